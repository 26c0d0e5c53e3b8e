#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geom_points.h"
#include "geom_text.h"
#include "geom_trim.h"
#include "geo_test_util.h"
#include "strutil.h"

namespace {
double item(const std::string& s, int i) { return zebstod(split(s, ' ')[i]); }
}  // namespace

TEST(GeoTrim, LineLineTable) {
  geo_test::units_mm();
  struct Case { const char* a; const char* b; const char* want_a; const char* want_b; };
  const Case cases[] = {
      {"0 0 0 10 0 0 D", "11 1 0 11 10 0 D", "0.000000 0.000000 0 11.000000 0.000000 0 D",
       "11.000000 0.000000 0 11.000000 10.000000 0 D"},
      {"0 0 0 12 0 0 D", "11 -1 0 11 10 0 D", "0.000000 0.000000 0 11.000000 0.000000 0 D",
       "11.000000 0.000000 0 11.000000 10.000000 0 D"},
      {"0 0 0 10 0 0 D", "10 1 0 20 1 0 D", "0.000000 0.000000 0 10.000000 0.000000 0 D",
       "10.000000 0.000000 0 20.000000 1.000000 0 D"},
      {"0 0 7 10 0 7 D", "11 1 3 11 10 3 D", "0.000000 0.000000 0 11.000000 0.000000 0 D",
       "11.000000 0.000000 0 11.000000 10.000000 0 D"},
  };
  for (const auto& c : cases) {
    std::string a = c.a, b = c.b;
    INTER_L_L(a, b);
    EXPECT_EQ(a, c.want_a) << c.a << " / " << c.b;
    EXPECT_EQ(b, c.want_b) << c.a << " / " << c.b;
  }
}

// The offset fixture of a short slanted line before a steep one in a
// millimetre job: the joint is the crossing of the two lines, near the
// corner, not hundreds of millimetres away.
TEST(GeoTrim, ShortLineBeforeSteepLine) {
  geo_test::units_mm();
  std::string a = "-2.22 2.02 0 -2.12 2.12 0 D", b = "-3.00 0.009 0 -2.70 100.0 0 D";
  INTER_L_L(a, b);
  EXPECT_NEAR(item(a, 3), -2.996296, 1e-6);
  EXPECT_NEAR(item(a, 4), 1.243704, 1e-6);
  EXPECT_EQ(split(b, ' ')[0], split(a, ' ')[3]);
  EXPECT_EQ(split(b, ' ')[1], split(a, ' ')[4]);
  EXPECT_EQ(split(b, ' ')[3], "-2.700000");
  EXPECT_EQ(split(b, ' ')[4], "100.000000");
}

TEST(GeoTrim, LineArc) {
  geo_test::units_inch();
  // The line's extension crosses the circle of radius 5 about (0, 0) at
  // x = -5 and x = 5; the crossing nearer to the line's end wins.
  std::string line = "-10 0 0 -6 0 0 D", arc = "0 0 0 5 170 90 - -4.92 0.87 0 5 A";
  INTER_L_A(line, arc);
  EXPECT_EQ(line, "-10.000000 0.000000 0 -5.000000 0.000000 0 D");
  EXPECT_EQ(arc, "0.000000 0.000000 0 5.000000 180.000000 90.000000 - -5.000000 0.000000 "
                 "0.000000 5.000000 A");
  // Arc then line: nearer to the line's start, not to the arc's end.
  std::string arc2 = "0 0 0 5 90 -10 - 0 5 4.92 -0.87 A", line2 = "-1 0 0 -20 0 0 D";
  INTER_A_L(arc2, line2);
  EXPECT_EQ(split(arc2, ' ')[9], "-5.000000");
  EXPECT_EQ(split(arc2, ' ')[5], "180.000000");
  EXPECT_EQ(line2, "-5.000000 0.000000 0 -20.000000 0.000000 0 D");
  // A line that touches the circle: the touching point.
  std::string l3 = "-10 5 0 -1 5 0 D", a3 = "0 0 0 5 90 0 - 0 5 5 0 A";
  INTER_L_A(l3, a3);
  EXPECT_EQ(l3, "-10.000000 5.000000 0 0.000000 5.000000 0 D");
  EXPECT_EQ(split(a3, ' ')[4], "90.000000");
}

// The joint of a line and an arc lies on the arc's circle even where the
// line misses the circle or only nearly touches it, so the arc keeps one
// radius from end to end.
TEST(GeoTrim, LineArcJointOnTheCircle) {
  geo_test::units_mm();
  struct Case { const char* line; const char* arc; double jx, jy; };
  const Case cases[] = {
      {"-10 7 0 -1 7 0 D", "0 0 0 5 90 0 - 0 5 5 0 A", 0, 5},         // misses: the nearest point
      {"-10 5.1 0 -1 5.1 0 D", "0 0 0 5 90 0 - 0 5 5 0 A", 0, 5},     // within tol of touching
      // A secant, however near to a tangent, meets the circle where it
      // crosses it.
      {"-10 4.9 0 -1 4.9 0 D", "0 0 0 5 90 0 - 0 5 5 0 A", -std::sqrt(25 - 4.9 * 4.9), 4.9},
  };
  for (const auto& c : cases) {
    std::string l = c.line, a = c.arc;
    INTER_L_A(l, a);
    EXPECT_NEAR(item(l, 3), c.jx, 1e-6) << c.line;
    EXPECT_NEAR(item(l, 4), c.jy, 1e-6) << c.line;
    EXPECT_NEAR(calc_distance(item(a, 7), item(a, 8), 0, 0), 5, 1e-6) << c.line;
    std::string a2 = c.arc, l2 = std::string(c.line);
    INTER_A_L(a2, l2);
    EXPECT_NEAR(calc_distance(item(a2, 9), item(a2, 10), 0, 0), 5, 1e-6) << c.line;
  }
}

// A line shorter than the tolerance next to an arc joins on the arc's
// circle, not at its centre.
TEST(GeoTrim, ShortLineBeforeArc) {
  geo_test::units_mm();
  std::string line = "-4.5 -0.1 0 -4.5 0.1 0 D", arc = "0 0 0 5 180 90 - -5 0 0 5 A";
  INTER_L_A(line, arc);
  double px = item(line, 3), py = item(line, 4);
  EXPECT_NEAR(calc_distance(px, py, 0, 0), 5, 1e-6);
  EXPECT_NEAR(px, -4.5, 1e-9);
  EXPECT_NEAR(py, std::sqrt(25 - 4.5 * 4.5), 1e-6);
  EXPECT_EQ(split(arc, ' ')[7], split(line, ' ')[3]);
}

TEST(GeoTrim, ArcArc) {
  geo_test::units_inch();
  // Circles of radius 1 about (0, 0) and (1, 0) cross at (0.5, -+0.866);
  // the crossing nearer to the first arc's stored end wins.
  std::string a = "0 0 0 1 180 80 - -1 0 0.17 0.98 A", b = "1 0 0 1 100 0 - 0.83 0.98 2 0 A";
  INTER_A_A(a, b);
  EXPECT_NEAR(item(a, 9), 0.5, 1e-6);
  EXPECT_NEAR(item(a, 10), std::sqrt(0.75), 1e-6);
  EXPECT_EQ(split(a, ' ')[5], "60.000000");
  EXPECT_EQ(split(b, ' ')[4], "120.000000");
  EXPECT_EQ(split(b, ' ')[5], "0.000000");
  EXPECT_EQ(split(b, ' ')[9], "2.000000");
  // Touching circles: the touching point.
  std::string c = "0 0 0 1 180 0 - -1 0 1 0 A", d = "2 0 0 1 180 0 - 1 0 3 0 A";
  INTER_A_A(c, d);
  // With the program's pi the touching point lies a rounding step below the
  // x axis, so its angle shows as 360.
  EXPECT_EQ(c, "0.000000 0.000000 0 1.000000 180.000000 360.000000 - -1.000000 0.000000 "
               "1.000000 -0.000000 A");
  EXPECT_EQ(split(d, ' ')[7], "1.000000");
  // Circles that do not meet: the first arc keeps its stored end, its end
  // angle taken from it; the second starts there.
  std::string e = "0 0 0 1 180 0 - -1 0 1 0 A", f = "5 0 3 1 180 0 + 4 0 6 0 A";
  INTER_A_A(e, f);
  EXPECT_EQ(e, "0.000000 0.000000 0 1.000000 180.000000 0.000000 - -1.000000 0.000000 "
               "1.000000 0.000000 A");
  EXPECT_EQ(f, "5.000000 0.000000 0 1.000000 180.000000 0.000000 + 1.000000 0.000000 "
               "6.000000 0.000000 A");
}

// Texts that cannot be read are left as they were.
TEST(GeoTrim, UnreadableTextsStay) {
  geo_test::units_inch();
  std::string a = "0 0 0 10 D", b = "11 1 0 11 10 0 D";
  INTER_L_L(a, b);
  EXPECT_EQ(a, "0 0 0 10 D");
  EXPECT_EQ(b, "11 1 0 11 10 0 D");
  std::string c = "0 0 0 10 0 0 D", d = "0 0 0 nan 0 90 + 1 0 0 1 A";
  INTER_L_A(c, d);
  EXPECT_EQ(c, "0 0 0 10 0 0 D");
  INTER_A_L(d, c);
  EXPECT_EQ(c, "0 0 0 10 0 0 D");
  INTER_A_A(d, d);
  EXPECT_EQ(d, "0 0 0 nan 0 90 + 1 0 0 1 A");
}
