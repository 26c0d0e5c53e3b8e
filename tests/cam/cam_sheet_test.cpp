// A program held against the sheet and the table: parts outside the sheet,
// pierce points and cuts off it, and moves beyond the table are named, the
// same by the G-code window's program and by the lead check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "numtext.h"
#include "settings.h"
#include "sheetcheck.h"

namespace {

using names = std::vector<std::string>;

// A fixed-seed generator of our own: uniform numbers from the top 53 bits.
struct lcg {
  unsigned long long s;
  double uniform(double a, double b) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * static_cast<double>(s >> 11) * (1.0 / 9007199254740992.0);
  }
};

// A clockwise square outline cut outside, its lead at (lx, ly) on side
// `side` (0 left, 1 top, 2 right, 3 bottom).
part square(double x, double y, double s, int side, double lx, double ly) {
  const double px[4] = {x, x, x + s, x + s}, py[4] = {y, y + s, y + s, y};
  polyline p;
  p.cut_type = "OUTSIDE";
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    p.append(entity(numtext::f6(px[i]) + " " + numtext::f6(py[i]) + " 0 " + numtext::f6(px[j]) + " " +
                    numtext::f6(py[j]) + " 0 D"));
  }
  p.lead_index = static_cast<unsigned>(side);
  p.lead_x = lx;
  p.lead_y = ly;
  part pa;
  pa.polylines.push_back(p);
  return pa;
}

// A circle outline cut outside, its lead at the top.
part disc(double xc, double yc, double r) {
  polyline p;
  p.cut_type = "OUTSIDE";
  p.append(entity(numtext::f6(xc) + " " + numtext::f6(yc) + " 0 " + numtext::f6(r) + " 0 - K"));
  p.lead_index = 0;
  p.lead_x = xc;
  p.lead_y = yc + r;
  part pa;
  pa.polylines.push_back(p);
  return pa;
}

struct sheet_case {
  const char* what;
  std::vector<part> parts;
  names outside, pierced_off, cut_off, beyond_table;
};

// Sheet 200 x 100, table 300 x 150, kerf offset 1, lead 2.
std::vector<sheet_case> sheet_cases() {
  return {
      {"clear of every edge", {square(50, 30, 40, 0, 50, 50)}, {}, {}, {}, {}},
      {"lead on the left side 2 from the edge: pierced at x -1, beyond the table's side too",
       {square(2, 30, 40, 0, 2, 50)}, {}, {"PART: 0 POLY: 0"}, {}, {"PART: 0 POLY: 0"}},
      {"0.5 from the edge, lead on the far side: the kerf path runs at x -0.5",
       {square(0.5, 30, 40, 2, 40.5, 50)}, {}, {}, {"PART: 0 POLY: 0"}, {"PART: 0 POLY: 0"}},
      {"parked above the sheet, on the table",
       {square(50, 30, 40, 0, 50, 50), square(50, 110, 20, 0, 50, 120)}, {"PART: 1"}, {}, {}, {}},
      {"partly beyond the right edge",
       {square(180, 30, 40, 1, 190, 70)}, {"PART: 0"}, {}, {}, {}},
      {"parked beyond the table, after a part on the sheet",
       {square(50, 30, 40, 0, 50, 50), square(250, 110, 60, 0, 250, 130)},
       {"PART: 1"}, {}, {}, {"PART: 1 POLY: 1"}},
      {"a disc whose kerf circle passes x -0.5 between its cut's ends (top and bottom)",
       {disc(45.5, 50, 45)}, {}, {}, {"PART: 0 POLY: 0"}, {"PART: 0 POLY: 0"}},
      {"a disc on the edge's inner side", {disc(46.5, 50, 45)}, {}, {}, {}, {}},
  };
}

const sheet_limits limits{200, 100, 300, 150};

drawing job_of(const std::vector<part>& parts) {
  drawing d;
  for (const part& p : parts) d.parts.push_back(p);
  return d;
}

void expect_findings(const sheet_findings& f, const sheet_case& c, const char* road) {
  EXPECT_EQ(f.outside, c.outside) << c.what << " (" << road << ")";
  EXPECT_EQ(f.pierced_off, c.pierced_off) << c.what << " (" << road << ")";
  EXPECT_EQ(f.cut_off, c.cut_off) << c.what << " (" << road << ")";
  EXPECT_EQ(f.beyond_table, c.beyond_table) << c.what << " (" << road << ")";
  EXPECT_EQ(f.empty(), c.outside.empty() && c.pierced_off.empty() && c.cut_off.empty() && c.beyond_table.empty())
      << c.what;
}

}  // namespace

// Each case through the program the G-code window builds (line and arc
// leads) and through the lead check's look at the job: the same names.
TEST(SheetCheck, NamesWhatLiesOffTheSheetOrBeyondTheTable) {
  const int unit = TABLE_im;
  TABLE_im = 1;
  for (const sheet_case& c : sheet_cases()) {
    const drawing d = job_of(c.parts);
    for (const char* lead : {"LINE", "ARC"}) {
      const program_result r = build_program(d, machine_templates{}, lead, lead, {}, 1, 2);
      ASSERT_EQ(r.skipped, 0) << c.what;
      ASSERT_EQ(r.spans.size(), static_cast<std::size_t>(r.contours)) << c.what;
      expect_findings(check_sheet(d, gcode_file, r.spans, limits), c, lead);
    }
    expect_findings(check_job_sheet(d, 1, 2, limits), c, "lead check");
  }
  TABLE_im = unit;
}

// Every row of a span lies between its comment rows: the rapid move to the
// pierce point first, nothing of another contour.
TEST(SheetCheck, SpansHoldTheRowsOfTheirContour) {
  const drawing d = job_of({square(50, 30, 40, 0, 50, 50), disc(150, 50, 30), square(10, 10, 5, 0, 10, 12)});
  const program_result r = build_program(d, machine_templates{"%\n", "M03\n", "M05\n", "M30\n"}, "LINE", "LINE",
                                         {}, 1, 2);
  ASSERT_EQ(r.spans.size(), 3u);
  for (std::size_t i = 0; i < r.spans.size(); ++i) {
    const contour_span& s = r.spans[i];
    EXPECT_EQ(s.part, static_cast<int>(i));
    EXPECT_EQ(s.poly, static_cast<int>(i));
    ASSERT_LT(s.first, s.last);
    ASSERT_LE(s.last, gcode_file.size());
    EXPECT_EQ(gcode_file[s.first - 2].text, "(PART: " + std::to_string(i) + " POLY: " + std::to_string(i) + ")");
    EXPECT_EQ(gcode_file[s.first].tag, "*");
    EXPECT_EQ(gcode_file[s.last - 1].tag, "E");
    for (std::size_t k = s.first; k < s.last; ++k) EXPECT_NE(gcode_file[k].tag, "T");
  }
}

// A sheet or table of no size is not held against; the notice gives each
// kind its count, what it means with the sizes, and the names.
TEST(SheetCheck, NoticeAndUnsizedLimits) {
  const drawing d = job_of({square(2, 30, 40, 0, 2, 50), square(250, 110, 60, 0, 250, 130)});
  const program_result r = build_program(d, machine_templates{}, "LINE", "LINE", {}, 1, 2);
  EXPECT_TRUE(check_sheet(d, gcode_file, r.spans, sheet_limits{}).empty());
  const sheet_findings table_only = check_sheet(d, gcode_file, r.spans, sheet_limits{0, 0, 300, 150});
  EXPECT_TRUE(table_only.outside.empty());
  // Pierced at x -1: off the table's side at 0 too.
  EXPECT_EQ(table_only.beyond_table, (names{"PART: 0 POLY: 0", "PART: 1 POLY: 1"}));

  const sheet_findings f = check_sheet(d, gcode_file, r.spans, limits);
  EXPECT_EQ(f.parts, (std::vector<int>{0, 1}));
  EXPECT_EQ(sheet_notice(f, limits),
            "1 part(s) lie outside the 200 x 100 sheet, wholly or in part (not placed by the nesting, or moved "
            "there): what lies off the sheet is pierced and cut where there is no plate:\n  PART: 1\n"
            "1 contour(s) have their pierce point off the 200 x 100 sheet, where there is no plate (the part lies "
            "too near the sheet's edge for its lead):\n  PART: 0 POLY: 0\n"
            "2 contour(s) are pierced or cut beyond the 300 x 150 table, where the machine cannot reach:\n"
            "  PART: 0 POLY: 0\n  PART: 1 POLY: 1");
  EXPECT_EQ(sheet_notice(sheet_findings{}, limits), "");
}

// The arcs of generated discs: a disc is named as cut off the sheet exactly
// when its kerf circle, sampled densely, leaves the sheet by more than the
// rows print.
TEST(SheetCheck, ArcReachAgreesWithSampledCircles) {
  lcg rng{38};
  int off = 0, on = 0;
  for (int i = 0; i < 200; ++i) {
    const double r = rng.uniform(5, 40);
    // Most of them within 2 of the left or right edge.
    const double side = rng.uniform(0, 3);
    const double xc = side < 1 ? r + rng.uniform(-0.5, 2) : side < 2 ? 200 - r - rng.uniform(-0.5, 2)
                                                                   : rng.uniform(r, 200 - r);
    const double yc = rng.uniform(r + 2.5, 100 - r - 2.5);
    const drawing d = job_of({disc(xc, yc, r)});
    if (!(xc - r >= 0 && xc + r <= 200)) continue;  // the part itself on the sheet
    const program_result res = build_program(d, machine_templates{}, "NONE", "NONE", {}, 1, 2);
    const sheet_findings f = check_sheet(d, gcode_file, res.spans, limits);
    bool leaves = false;
    for (int k = 0; k < 3600; ++k) {
      const double a = k * 3.14159265358979323846 / 1800;
      const double x = xc + (r + 1) * std::cos(a);
      leaves = leaves || x < -0.0001 || x > 200.0001;
    }
    const bool near_edge = std::fabs(xc - r - 1) < 0.0001 || std::fabs(xc + r + 1 - 200) < 0.0001;
    if (near_edge) continue;
    EXPECT_EQ(!f.cut_off.empty(), leaves) << xc << " " << yc << " " << r;
    (leaves ? off : on)++;
  }
  EXPECT_GT(off, 10);
  EXPECT_GT(on, 10);
}
