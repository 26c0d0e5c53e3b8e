#include <gtest/gtest.h>

#include <cmath>

#include "geom_contour.h"
#include "geom_points.h"
#include "geo_test_util.h"

namespace {
const char* SQUARE_CCW = "0 0 1 0|1 0 1 1|1 1 0 1|0 1 0 0|";
const char* SQUARE_CW = "0 0 0 1|0 1 1 1|1 1 1 0|1 0 0 0|";
}  // namespace

TEST(GeoContour, AreaTable) {
  geo_test::units_inch();
  struct Case { const char* s; double want; };
  const Case cases[] = {
      {SQUARE_CCW, -1},
      {SQUARE_CW, 1},
      {"", 0},
      {"2 2 2 2|", 0},
      {"0 0 10 0|10 0 10 10|10 10 0 10|", 0},                  // open
      {"0 0 1 0|1 0 1 1|1 1 0 1|0 1 0.02 0|", 0},             // 0.02 gap: open in inches
      {"0 0 4 0|4 0 4 3|4 3 0 0|", -6},
      {"0 0 1 0||1 0 1 1|1 1 0 1|0 1 0 0|", -1},              // doubled bar carries nothing
      {"0 0 1 0|1 0 x 1|1 1 0 1|0 1 0 0|", 0},                // unreadable chord
      {"0 0 1e200 0|1e200 0 1e200 1e200|1e200 1e200 0 0|", 0},  // overflow
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(polyarea(c.s), c.want) << c.s;
  geo_test::units_mm();
  // The same 0.02 gap closes within the millimetre tolerance: the trapezoid sum.
  EXPECT_NEAR(polyarea("0 0 1 0|1 0 1 1|1 1 0 1|0 1 0.02 0|"), -1 + 0.5 * 0.02, 1e-12);
  // Gaps the chaining joined are crossed straight, at the end and between
  // chords: far from the origin the sum keeps its size and sign.
  const Case gapped[] = {
      {"1000 1000 1010 1000|1010 1000 1010 1010|1010 1010 1000.2 1010|1000 1010 1000 1000|", -100},
      {"1000 1000 1000 1010|1000.2 1010 1010 1010|1010 1010 1010 1000|1010 1000 1000 1000|", 100},
      {"1000 1000 1000 1010|1000 1010 1010 1010|1010 1010 1010 1000|1010 1000 1000.2 1000|", 100},
      {"1000 1000 1010 1000.1|", 0},  // a chord there and back encloses nothing
  };
  for (const auto& c : gapped) EXPECT_NEAR(polyarea(c.s), c.want, 1e-9) << c.s;
}

TEST(GeoContour, PointInPolygonTable) {
  geo_test::units_inch();
  struct Case { const char* s; double x, y; int want; };
  const Case cases[] = {
      {SQUARE_CCW, 0.5, 0.5, 1}, {SQUARE_CW, 0.5, 0.5, 1},
      {SQUARE_CCW, 0, 0.5, 1},   {SQUARE_CCW, 0.5, 0, 1},    // left and bottom edges inside
      {SQUARE_CCW, 1, 0.5, 0},   {SQUARE_CCW, 0.5, 1, 0},    // right and top edges outside
      {SQUARE_CCW, 0, 0, 1},     {SQUARE_CCW, 1, 1, 0},
      {SQUARE_CCW, 2, 0.5, 0},   {SQUARE_CCW, 0.5, -1, 0},
      {"0 0 0 1|0 1 0 0|", 0, 0.5, 0},                        // vertical chords only
      {"", 0, 0, 0},
      {SQUARE_CCW, NAN, 0.5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pip(c.s, c.x, c.y), c.want) << c.s << " " << c.x << "," << c.y;
  EXPECT_EQ(INTERSEKT(0.5, 0.5, 0, 1, 1, 1), 1);
  EXPECT_EQ(INTERSEKT(0.5, 0.5, 1, 1, 0, 1), 1);
  EXPECT_EQ(INTERSEKT(0.5, 0.5, 0, 0, 1, 0), 0);
  EXPECT_EQ(INTERSEKT(0.5, 0.5, 0.5, 0, 0.5, 1), 0);
}

// The upward ray through a vertex where the contour turns back in x touches
// the contour there without crossing it.
TEST(GeoContour, PointInPolygonAtTurningVertex) {
  geo_test::units_inch();
  const char* notch = "0 0 4 0|4 0 4 1|4 1 2 2|2 2 4 3|4 3 4 4|4 4 0 4|0 4 0 0|";
  EXPECT_EQ(1.9999 + gTENTHTAU, 2.0);  // the shifted ray meets the vertex (2, 2)
  EXPECT_EQ(pip(notch, 1.9999, 0.5), 1);
  EXPECT_EQ(pip(notch, 1.9999, 3.5), 1);
  EXPECT_EQ(pip(notch, 3, 2), 0);
  EXPECT_EQ(pip(notch, 1, 2), 1);
  // The same shape reflected (turning back to the left).
  const char* notch2 = "0 0 -4 0|-4 0 -4 1|-4 1 -2 2|-2 2 -4 3|-4 3 -4 4|-4 4 0 4|0 4 0 0|";
  EXPECT_EQ(pip(notch2, -2.0001, 0.5), 1);
}

TEST(GeoContour, EntityPointsTable) {
  struct Case { const char* s; double sx, sy, ex, ey, mx, my; };
  const double c45 = 3 * std::cos(45 * GEO_DEG2RAD), s45 = 3 * std::sin(45 * GEO_DEG2RAD);
  const double r2 = std::sqrt(0.5);
  const Case cases[] = {
      {"1 2 0 3 4 0 D", 1, 2, 3, 4, 2, 3},
      {"1 2 0 3 45 + K", 4, 2, 4, 2, 1 + c45, 2 + s45},
      {"0 0 0 1 0 90 + 1 0 0 1 A", 1, 0, 0, 1, r2, r2},
      {"0 0 0 1 0 90 - 1 0 0 1 A", 1, 0, 0, 1, -r2, -r2},
      {"0 0 0 1 0 90 + 7 8 9 10 A", 7, 8, 9, 10, r2, r2},  // stored ends, middle by angles
      {"1 2 3", 0, 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
      {"a b 0 c d 0 D", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(startX(c.s), c.sx, 1e-9) << c.s;
    EXPECT_NEAR(startY(c.s), c.sy, 1e-9) << c.s;
    EXPECT_NEAR(endX(c.s), c.ex, 1e-9) << c.s;
    EXPECT_NEAR(endY(c.s), c.ey, 1e-9) << c.s;
    EXPECT_NEAR(middleX(c.s), c.mx, 1e-9) << c.s;
    EXPECT_NEAR(middleY(c.s), c.my, 1e-9) << c.s;
  }
  auto p = tackaatkoef("0 0 0 10 0 0 D", 0.25);
  EXPECT_NEAR(p.first, 2.5, 1e-12);
  EXPECT_NEAR(p.second, 0, 1e-12);
  p = tackaatkoef("0 0 0 1 0 90 + 1 0 0 1 A", 0.5);
  EXPECT_NEAR(p.first, r2, 1e-9);
  p = tackaatkoef("1 2 0 3 45 + K", 0.5);
  EXPECT_EQ(p.first, 0);
  EXPECT_EQ(p.second, 0);
}
