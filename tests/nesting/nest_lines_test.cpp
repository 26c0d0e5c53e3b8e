// Parts of lines cut along (straight, L-shaped and branching line work, an
// open arc) nested among plates, some plates holding an engraved line: on
// seeded jobs, at the nesting window's opening values and at a set gap, in
// millimetres and in inches, every part is placed on the sheet and no
// part's true geometry comes within twice the gap of another's; the
// program cut from the nested sheet pierces, leads and cuts on the sheet
// only (every point of every move it writes, read from its text), names no
// pierce, lead or cut near another part, and the RS-274 interpreter
// accepts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cutparams.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "geom_contour.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "nestrun.h"
#include "sheetcheck.h"
#include "textfile.h"
#include "true_geometry.h"

namespace {

using Pt = std::pair<double, double>;
using nestgen::n6;

const double PI = 3.14159265358979323846;

entity line_entity(double x1, double y1, double x2, double y2) {
  return convert_from_string(n6(x1) + " " + n6(y1) + " 0 " + n6(x2) + " " + n6(y2) + " 0 D");
}

entity arc_entity(double xc, double yc, double r, double a1, double a2, const std::string& dir) {
  const double k = PI / 180;
  return convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) + " " + dir + " " +
                             n6(xc + r * std::cos(a1 * k)) + " " + n6(yc + r * std::sin(a1 * k)) + " " +
                             n6(xc + r * std::cos(a2 * k)) + " " + n6(yc + r * std::sin(a2 * k)) + " A");
}

// An open contour through the points, cut along.
polyline open_line(const std::vector<Pt>& pts) {
  polyline pl;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    pl.append(line_entity(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second));
  pl.cut_type = "CENTRE";
  return pl;
}

// A job of plates and line work, sizes in millimetres times u, laid out in
// a row and parked above the sheet.
drawing mixed_job(unsigned seed, double u) {
  nestgen::Rng g(seed);
  drawing d;
  double x = 0;
  const int n = 8 + static_cast<int>(g.uniform(0, 5));
  for (int i = 0; i < n; ++i) {
    const int kind = static_cast<int>(g.uniform(0, 7));
    const double a = g.uniform(0, 2 * PI), len = g.uniform(20, 250) * u;
    const double c = std::cos(a), s = std::sin(a);
    part p;
    switch (kind) {
      case 0:  // a straight line
        p.append(open_line({{x, 0}, {x + len * c, len * s}}));
        break;
      case 1: {  // an L-shaped line
        const double leg = g.uniform(10, 120) * u;
        p.append(open_line({{x, 0}, {x + len * c, len * s}, {x + len * c - leg * s, len * s + leg * c}}));
        break;
      }
      case 2: {  // branching line work: a centre line and three branches
        const Pt o{x, 0};
        for (int b = 0; b < 3; ++b) {
          const double t = a + b * 2 * PI / 3 + g.uniform(-0.3, 0.3), l = g.uniform(10, 100) * u;
          p.append(open_line({o, {x + l * std::cos(t), l * std::sin(t)}}));
        }
        p.append(open_line({{x - len / 2 * c, -len / 2 * s}, {x + len / 2 * c, len / 2 * s}}));
        break;
      }
      case 3: {  // an open arc
        polyline pl;
        const double a1 = g.uniform(0, 360), a2 = a1 + g.uniform(30, 300);
        pl.append(arc_entity(x, 0, len / 2, a1, std::fmod(a2, 360.0), "+"));
        pl.cut_type = "CENTRE";
        p.append(pl);
        break;
      }
      case 4: {  // a plate with an engraved line inside
        const double w = g.uniform(40, 200) * u, h = g.uniform(40, 200) * u;
        p = nestgen::rect_part(x, 0, w, h);
        polyline mark = open_line({{x + 0.3 * w, 0.5 * h}, {x + 0.7 * w, 0.5 * h}, {x + 0.7 * w, 0.8 * h}});
        p.polylines.insert(p.polylines.begin(), mark);
        break;
      }
      case 5:
        p = nestgen::l_part(x, 0, g.uniform(30, 200) * u, g.uniform(30, 200) * u, g.uniform(10, 25) * u);
        break;
      default:
        p = nestgen::ring_part(x, 0, g.uniform(20, 200) * u);
        break;
    }
    nestgen::finish(p);
    d.append(p);
    x += 350 * u;
  }
  nestgen::park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

std::vector<std::pair<Pt, Pt>> segments(const part& p, double sag) { return truegeo::part_segments(p, sag); }

using truegeo::point_segment;

double segment_segment(const std::pair<Pt, Pt>& s, const std::pair<Pt, Pt>& t) {
  const auto cross = [](const Pt& o, const Pt& a, const Pt& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  const double d1 = cross(s.first, s.second, t.first), d2 = cross(s.first, s.second, t.second);
  const double d3 = cross(t.first, t.second, s.first), d4 = cross(t.first, t.second, s.second);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0) return 0;
  return std::min({point_segment(s.first, t.first, t.second), point_segment(s.second, t.first, t.second),
                   point_segment(t.first, s.first, s.second), point_segment(t.second, s.first, s.second)});
}

// The least distance between the true geometry of two parts, and whether a
// point of one lies inside the other's outline.
double part_distance(const std::vector<std::pair<Pt, Pt>>& a, const std::vector<std::pair<Pt, Pt>>& b) {
  double best = HUGE_VAL;
  for (const auto& s : a)
    for (const auto& t : b) best = std::min(best, segment_segment(s, t));
  return best;
}

bool inside_outline(const part& p, const Pt& q) {
  if (!part_has_outline(p)) return false;
  polyline outer = p.polylines.back();
  outer.generate_poly_broken(24);
  return pip(outer.broken, q.first, q.second) == 1;
}

struct Setting {
  const char* name;
  bool window;  // the window's opening values, else the set gap
};

void nest_and_check(int unit, unsigned seed, const Setting& s) {
  const double u = unit == 1 ? 1 : 1 / 25.4;
  nestgen::unit_and_sheet(unit, 1930 * u, 610 * u);
  drw = mixed_job(seed, u);
  const std::size_t count = drw.parts.size();
  double gap = 0.8 * QUATERINCH;
  if (s.window) {
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
  } else {
    gap = nest_needed_gap(gOFF, gDIST) * 1.5;
    ASSERT_TRUE(PREPARE_drw_for_nestig(12, gap, gap * 0.5));
  }
  const NestRunReport r = NESTALL("No");
  ASSERT_EQ(r.nested, count) << nest_closing_message(bestwdrw);
  EXPECT_EQ(r.canceled, 0u);
  EXPECT_EQ(r.off_sheet, 0u);
  nest_apply(bestwdrw, drw);

  // True geometry: on the sheet, and twice the gap (less the rounding of
  // the placement) from every other part.
  const double W = MATERIAL_w, H = MATERIAL_h, sag = 0.001 * u;
  const double tol = 3 / clipperscale + sag;
  std::vector<std::vector<std::pair<Pt, Pt>>> geo;
  for (const part& p : drw.parts) geo.push_back(segments(p, sag));
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& sg : geo[i])
      for (const Pt& q : {sg.first, sg.second})
        ASSERT_TRUE(q.first >= 0 && q.first <= W && q.second >= 0 && q.second <= H)
            << "part " << i << " at " << q.first << " " << q.second;
    for (std::size_t j = i + 1; j < count; ++j) {
      EXPECT_GE(part_distance(geo[i], geo[j]), 2 * gap - tol) << "parts " << i << " and " << j;
      EXPECT_FALSE(inside_outline(drw.parts[j], geo[i][0].first)) << "part " << i << " in part " << j;
      EXPECT_FALSE(inside_outline(drw.parts[i], geo[j][0].first)) << "part " << j << " in part " << i;
    }
  }

  // The program at the kerf and lead in force.
  const machine_templates t{unit == 1 ? "G21\nG90\nG90.1\n" : "G20\nG90\nG90.1\n", "M03\nG01 F100\n", "M05\n", "M30\n"};
  const program_result pr = build_program(drw, t, "ARC", "ARC", {}, gOFF, gDIST);
  EXPECT_EQ(pr.skipped, 0);
  EXPECT_TRUE(pr.near_part.empty()) << pr.near_part[0];
  EXPECT_TRUE(pr.cut_near.empty()) << pr.cut_near[0];
  const sheet_findings f = check_sheet(drw, gcode_file, pr.spans, sheet_limits{W, H, 2 * W, 2 * H});
  EXPECT_TRUE(f.empty()) << sheet_notice(f, sheet_limits{W, H, 2 * W, 2 * H});
  const std::string nc = nc_text(gcode_file);
  // Every point of every pierce, lead and cut, as the text says it: the
  // rapid moves aside, on the sheet within the rows' last decimal.
  double x = 0, y = 0;
  int moves = 0;
  const double edge = unit == 1 ? 0.0005 : 0.00005;
  for (const gcodeline& row : gcode_file) {
    std::vector<Pt> pts;
    double x1 = 0, y1 = 0;
    if (!gcodecheck::move_points(row.text, x, y, 0.05 * u, pts, x1, y1)) continue;
    if (row.text.compare(0, 3, "G00") != 0) {
      ++moves;
      for (const Pt& q : pts)
        ASSERT_TRUE(q.first >= -edge && q.first <= W + edge && q.second >= -edge && q.second <= H + edge)
            << row.text << " passes " << q.first << " " << q.second;
    }
    x = x1;
    y = y1;
  }
  EXPECT_GT(moves, static_cast<int>(count));
  EXPECT_TRUE(gcodecheck::check_nc_text(nc).empty());
  const std::string path = "nest_lines_" + std::to_string(unit) + "_" + std::to_string(seed) + ".nc";
  ASSERT_TRUE(textfile::write_whole(path, nc));
  std::string log;
  const int rc = gcodecheck::run_interpreter(path, log);
  if (rc == -1) {
    ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
  } else {
    EXPECT_EQ(rc, 0) << log;
  }
  std::remove(path.c_str());
}

}  // namespace

static void nest_and_check_seeds(int unit) {
  for (const Setting& s : {Setting{"window", true}, Setting{"gap", false}}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(unit ? "mm " : "inch ") + s.name + " seed " + std::to_string(seed));
      nest_and_check(unit, seed, s);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(NestLines, LinePartsArePlacedOnTheSheetClearOfTheOthersAndCutThereInMillimetres) { nest_and_check_seeds(1); }

TEST(NestLines, LinePartsArePlacedOnTheSheetClearOfTheOthersAndCutThereInInches) { nest_and_check_seeds(0); }

// The job of the first report: two 200 x 100 plates and one open line
// (10,10)-(150,10), and the same with an L-shaped line; at the window's
// opening values on the shipped 1930 x 610 sheet every part is placed, on
// the sheet, clear of the plates.
TEST(NestLines, ALineBesideTwoPlatesIsPlaced) {
  for (bool l_shape : {false, true}) {
    SCOPED_TRACE(l_shape ? "L-shaped line" : "straight line");
    nestgen::unit_and_sheet(1, 1930, 610);
    drw = drawing();
    drw.append(nestgen::rect_part(0, 700, 200, 100));
    drw.append(nestgen::rect_part(250, 700, 200, 100));
    part line;
    line.append(l_shape ? open_line({{10, 10}, {150, 10}, {150, 60}}) : open_line({{10, 10}, {150, 10}}));
    nestgen::finish(line);
    drw.append(line);
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
    const NestRunReport r = NESTALL("No");
    EXPECT_EQ(r.nested, 3u) << nest_closing_message(bestwdrw);
    EXPECT_EQ(nest_closing_message(bestwdrw).find("not placed"), std::string::npos);
    nest_apply(bestwdrw, drw);
    const std::vector<std::pair<Pt, Pt>> l = segments(drw.parts[2], 0.01);
    for (const auto& sg : l)
      for (const Pt& q : {sg.first, sg.second})
        EXPECT_TRUE(q.first >= 0 && q.first <= 1930 && q.second >= 0 && q.second <= 610) << q.first << " " << q.second;
    for (int k = 0; k < 2; ++k) EXPECT_GE(part_distance(l, segments(drw.parts[k], 0.01)), 2 * 0.8 * QUATERINCH - 0.03);
  }
}

// A part of lines is given its true reason when it does not fit: a line
// longer than the sheet in every orientation is larger than the sheet.
TEST(NestLines, ALineLongerThanTheSheetIsNamedSo) {
  nestgen::unit_and_sheet(1, 1930, 610);
  drw = drawing();
  drw.append(nestgen::rect_part(0, 700, 200, 100));
  part line;
  line.append(open_line({{0, 0}, {2500, 0}}));
  nestgen::finish(line);
  drw.append(line);
  ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
  const NestRunReport r = NESTALL("No");
  EXPECT_EQ(r.nested, 1u);
  const std::string m = nest_closing_message(bestwdrw);
  EXPECT_NE(m.find("Part 1 was not placed: it is larger than the 1930 x 610 sheet"), std::string::npos) << m;
}

// Plates only, nested at the window's opening values with the kerf offset
// and lead distance the program starts with, in millimetres and inches:
// no pierce point, lead or cut of the program leaves the sheet, also of
// the first part in the sheet's corner.
TEST(NestLines, ADefaultNestKeepsEveryPierceAndLeadOnTheSheet) {
  for (int unit : {1, 0}) {
    SCOPED_TRACE(unit ? "mm" : "inch");
    const double u = unit == 1 ? 1 : 1 / 25.4;
    nestgen::unit_and_sheet(unit, 1930 * u, 610 * u);
    drw = nestgen::make_job(30, 11);
    if (unit == 0)
      for (part& p : drw.parts) {
        p.scale_it(u, 0, 0);
        nestgen::finish(p);
      }
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
    const NestRunReport r = NESTALL("No");
    EXPECT_GT(r.nested, 10u);
    nest_apply(bestwdrw, drw);
    // The placed parts only: those not placed stay parked above the sheet.
    drawing placed;
    for (const WWpart& it : bestwdrw.items)
      if (it.status == NEST_NESTED) placed.append(drw.parts[it.index]);
    const machine_templates t{"G90\nG90.1\n", "M03\nG01 F100\n", "M05\n", "M30\n"};
    const program_result pr = build_program(placed, t, "ARC", "ARC", {}, gOFF, gDIST);
    const sheet_limits lim{MATERIAL_w, MATERIAL_h, 2 * MATERIAL_w, 2 * MATERIAL_h};
    const sheet_findings f = check_sheet(placed, gcode_file, pr.spans, lim);
    EXPECT_TRUE(f.empty()) << sheet_notice(f, lim);
  }
}

namespace {

struct PartBox {
  double xmin, xmax, ymin, ymax;
};

PartBox part_box(const part& p) {
  PartBox b{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
  for (const auto& sg : segments(p, 0.001))
    for (const Pt& q : {sg.first, sg.second}) {
      b.xmin = std::min(b.xmin, q.first);
      b.xmax = std::max(b.xmax, q.first);
      b.ymin = std::min(b.ymin, q.second);
      b.ymax = std::max(b.ymax, q.second);
    }
  return b;
}

}  // namespace

// Parts the nesting could not place are saved where they were parked, as
// they were: two 480 x 280 plates fill a 1000 x 300 sheet, and beside them
// wait a 1200 mm line, two 80 x 120 plates and a 1200 x 20 plate, none of
// which finds room.  After the save their boxes are the parked ones, and
// no part touches another.
TEST(NestLines, PartsNotPlacedStayParkedUnturnedAtSave) {
  nestgen::unit_and_sheet(1, 1000, 300);
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 480, 280));
  drw.append(nestgen::rect_part(500, 0, 480, 280));
  part line;
  line.append(open_line({{0, 400}, {1200, 400}}));
  nestgen::finish(line);
  drw.append(line);
  drw.append(nestgen::rect_part(1000, 0, 80, 120));
  drw.append(nestgen::rect_part(1100, 0, 80, 120));
  drw.append(nestgen::rect_part(0, 450, 1200, 20));
  nestgen::park(drw, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  std::vector<PartBox> parked;
  for (const part& p : drw.parts) parked.push_back(part_box(p));
  ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
  const NestRunReport r = NESTALL("No");
  EXPECT_EQ(r.nested, 2u) << nest_closing_message(bestwdrw);
  ASSERT_EQ(r.canceled, 4u) << nest_closing_message(bestwdrw);
  const std::string m = nest_closing_message(bestwdrw);
  for (int k : {2, 3, 4, 5}) EXPECT_NE(m.find("\nPart " + std::to_string(k) + " was not placed: "), std::string::npos) << m;
  nest_apply(bestwdrw, drw);
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    if (bestwdrw.items[i].status != NEST_CANCELED) continue;
    SCOPED_TRACE("part " + std::to_string(i + 1));
    const PartBox b = part_box(drw.parts[i]);
    EXPECT_EQ(b.xmin, parked[i].xmin);
    EXPECT_EQ(b.xmax, parked[i].xmax);
    EXPECT_EQ(b.ymin, parked[i].ymin);
    EXPECT_EQ(b.ymax, parked[i].ymax);
  }
  std::vector<std::vector<std::pair<Pt, Pt>>> geo;
  for (const part& p : drw.parts) geo.push_back(segments(p, 0.001));
  for (std::size_t i = 0; i < geo.size(); ++i)
    for (std::size_t j = i + 1; j < geo.size(); ++j) {
      EXPECT_GT(part_distance(geo[i], geo[j]), 1.0) << "parts " << i + 1 << " and " << j + 1;
      EXPECT_FALSE(inside_outline(drw.parts[j], geo[i][0].first)) << "part " << i + 1 << " in part " << j + 1;
      EXPECT_FALSE(inside_outline(drw.parts[i], geo[j][0].first)) << "part " << j + 1 << " in part " << i + 1;
    }
}
