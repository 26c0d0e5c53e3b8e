// Order strings, dialog moves, kerf presets and values, and the visit order
// of the automatic lead positions.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>

#include "cutorder.h"
#include "drawing.h"
#include "entity.h"
#include "numtext.h"
#include "polyline.h"

// Mode 2 accepts only the cases whose last entry is n-1; mode 3 accepts any order. Both reject
// duplicates, out-of-range or negative entries, empty fields, overflow and a count other than n. A
// trailing separator is optional, and leading spaces and trailing junk after a number are
// tolerated.
TEST(OrderString, Table) {
  struct Case {
    const char* s;
    unsigned n;
    int mode;
    bool valid;
  };
  const Case cases[] = {
      {"2|0|1|", 3, 3, true},    {"2|0|1|", 3, 2, false},  {"0|1|2|", 3, 2, true},
      {"0|1|2", 3, 2, true},     {"0|0|1|", 3, 3, false},  {"0|1|5|", 3, 3, false},
      {"0||1|", 3, 3, false},    {"0|1|", 2, 3, false},    {"0|1|", 2, 2, false},
      {"0|1|2|", 4, 3, false},   {" 1|0|2|", 3, 2, true},  {"1x|0|2|", 3, 2, true},
      {"99999999999|0|1|", 3, 3, false}, {"N/A", 3, 3, false}, {"N/A", 1, 3, false},
      {"", 0, 3, false},         {"-1|0|1|", 3, 3, false}, {"1|2|0|3|", 4, 2, true},
      {"3|2|1|0|", 4, 2, false}, {"3|2|1|0|", 4, 3, true}, {"x|0|1|", 3, 3, false},
  };
  // The failure message names the string, n and mode, so a broken row can be found in the table.
  for (const Case& c : cases) EXPECT_EQ(is_valid_order_string(c.s, c.n, c.mode), c.valid) << '"' << c.s << "\" n=" << c.n << " mode=" << c.mode;
}

TEST(OrderMoves, ContourLastLinePinnedPartsFree) {
  // Up: contours 2 <= v <= s-1, parts 2 <= v <= s.
  EXPECT_EQ(order_move_up_target(0, 4, true), 0);
  EXPECT_EQ(order_move_up_target(1, 4, true), 0);
  EXPECT_EQ(order_move_up_target(2, 4, true), 1);
  EXPECT_EQ(order_move_up_target(3, 4, true), 2);
  // With s=4 a contour at 4 is the last line and cannot rise, while a part at 4 can, giving 3.
  EXPECT_EQ(order_move_up_target(4, 4, true), 0);
  EXPECT_EQ(order_move_up_target(4, 4, false), 3);
  EXPECT_EQ(order_move_up_target(5, 4, false), 0);
  // Down: contours 1 <= v <= s-2, parts 1 <= v <= s-1.
  EXPECT_EQ(order_move_down_target(0, 4, false), 0);
  EXPECT_EQ(order_move_down_target(1, 4, true), 2);
  EXPECT_EQ(order_move_down_target(2, 4, true), 3);
  EXPECT_EQ(order_move_down_target(3, 4, true), 0);
  // Position 3 is s-1, so a contour may not move down to the pinned last line, but a part goes to
  // 4.
  EXPECT_EQ(order_move_down_target(3, 4, false), 4);
  EXPECT_EQ(order_move_down_target(4, 4, false), 0);
  // Each line is followed by a separator, so an empty list joins to an empty string.
  EXPECT_EQ(order_string_from_lines({"2", "0", "1"}), "2|0|1|");
  EXPECT_EQ(order_string_from_lines({}), "");
}

// Each tool's preset is one kerf in both units: the inch preset, in
// millimetres, within 2 % of the millimetre preset (flame was 0.022 inch,
// 0.559 mm for 0.65 mm).
TEST(KerfValues, PresetsMeanTheSameKerfInBothUnits) {
  for (kerf_preset p : {kerf_preset::plasma, kerf_preset::waterjet, kerf_preset::flame, kerf_preset::laser}) {
    // Index 0 gives the inch texts and 1 the millimetre texts; atof reads each offset string.
    const double inch = std::atof(kerf_preset_texts(p, 0).offset), mm = std::atof(kerf_preset_texts(p, 1).offset);
    // The ratio is 1 when both presets are the same kerf. For plasma, 0.075 inch becomes 1.905 mm
    // before dividing by the mm offset.
    EXPECT_NEAR(inch * 25.4 / mm, 1, 0.02)
        << kerf_preset_texts(p, 0).offset << " inch, " << kerf_preset_texts(p, 1).offset << " mm";
  }
}

TEST(KerfValues, PresetTextsAndLeadingNumbers) {
  EXPECT_STREQ(kerf_preset_texts(kerf_preset::plasma, 0).offset, "0.075");
  EXPECT_STREQ(kerf_preset_texts(kerf_preset::plasma, 0).distance, "0.25");
  EXPECT_STREQ(kerf_preset_texts(kerf_preset::waterjet, 1).offset, "0.45");
  EXPECT_STREQ(kerf_preset_texts(kerf_preset::laser, 1).distance, "5");
  EXPECT_STREQ(min_distance_text(0), "0.1");
  EXPECT_STREQ(min_distance_text(1), "3");

  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // The start value is 7, so the rows with 7 show that a failed read leaves the output untouched.
  // Only a plain decimal is accepted, optionally with leading space; units, hex, commas, nan,
  // infinities and overflow all fail.
  const Case cases[] = {{"2.5mm", false, 7}, {" -0.3", true, -0.3}, {"0x1", false, 7}, {"1,5", false, 7}, {"0", true, 0}, {"0.", true, 0},
                        {".5", true, 0.5},    {"", false, 7},       {"-", false, 7}, {"mm", false, 7},
                        {"nan", false, 7},    {"inf", false, 7},    {"-inf", false, 7}, {"1e999", false, 7}};
  for (const Case& c : cases) {
    double v = 7;
    EXPECT_EQ(read_kerf_value(c.text, v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

namespace {
// A closed square contour of side a at (x, y), as a polyline of four lines.
polyline square(double x, double y, double a, const char* cut) {
  polyline p;
  p.cut_type = cut;
  const double px[] = {x, x, x + a, x + a};
  const double py[] = {y, y + a, y + a, y};
  for (int i = 0; i < 4; ++i) {
    using numtext::f6;
    p.append(entity(f6(px[i]) + " " + f6(py[i]) + " 0 " + f6(px[(i + 1) % 4]) + " " + f6(py[(i + 1) % 4]) +
                    " 0 D"));
  }
  return p;
}
}  // namespace

TEST(LeadIns, VisitsPartsThenContoursInListOrder) {
  drawing d;
  // Part c has no polylines and adds nothing, so four contours are visited.
  part a, b, c;
  a.polylines = {square(2, 2, 1, "INSIDE"), square(5, 5, 1, "INSIDE"), square(0, 0, 10, "OUTSIDE")};
  b.polylines = {square(20, 0, 10, "OUTSIDE")};
  d.parts = {a, b, c};
  std::vector<const polyline*> seen;
  for_each_contour_in_order(d, [&](polyline& p) { seen.push_back(&p); });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], &d.parts[0].polylines[0]);
  EXPECT_EQ(seen[1], &d.parts[0].polylines[1]);
  EXPECT_EQ(seen[2], &d.parts[0].polylines[2]);
  EXPECT_EQ(seen[3], &d.parts[1].polylines[0]);

  // The job-wide command puts every lead point on its own contour.
  drw = d;
  for (part& p : drw.parts)
    for (polyline& pl : p.polylines) {
      pl.compute_box_from_contour();
      // -99 lies outside every square, which span 0 to 30. The box checks therefore prove that
      // each lead was moved.
      pl.lead_x = pl.lead_y = -99;
    }
  set_lead_ins();
  for (const part& p : drw.parts)
    for (const polyline& pl : p.polylines) {
      EXPECT_TRUE(pl.lead_x >= pl.xmin - 1e-9 && pl.lead_x <= pl.xmax + 1e-9) << pl.lead_x;
      EXPECT_TRUE(pl.lead_y >= pl.ymin - 1e-9 && pl.lead_y <= pl.ymax + 1e-9) << pl.lead_y;
    }
  // Resetting the global leaves an empty job.
  drw = drawing();
  set_lead_ins();  // empty job: nothing to do
  EXPECT_TRUE(drw.parts.empty());
}
