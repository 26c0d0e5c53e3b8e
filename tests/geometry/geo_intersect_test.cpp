#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "geom_intersect.h"
#include "geom_points.h"
#include "geo_test_util.h"

TEST(GeoIntersect, DistToSegmentTable) {
  struct Case { double x1, y1, x2, y2, px, py, d, fx, fy; };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 5, 5, 5, 0},     {0, 0, 10, 0, -3, 4, 5, 0, 0},
      {0, 0, 10, 0, 13, 4, 5, 10, 0},   {0, 0, 0, 10, 4, 5, 4, 0, 5},
      {0, 0, 0, 10, 3, -4, 5, 0, 0},    {0, 10, 0, 0, 3, 14, 5, 0, 10},
      {0, 0, 10, 10, 0, 10, std::sqrt(50.0), 5, 5},
      {0, 0, 10, 10, -3, -4, 5, 0, 0},  {0, 0, 10, 10, 13, 14, 5, 10, 10},
      {2, 2, 2, 2, 5, 6, 5, 2, 2},
  };
  for (const auto& c : cases) {
    double fx = -1, fy = -1;
    double d = dist_2_segment(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 0.001, fx, fy);
    EXPECT_NEAR(d, c.d, 1e-12) << c.px << "," << c.py;
    EXPECT_NEAR(fx, c.fx, 1e-12);
    EXPECT_NEAR(fy, c.fy, 1e-12);
  }
  EXPECT_NEAR(dist_2_segment_short(0, 0, 10, 0, 5, 5), 5, 1e-12);
}

// A steep segment narrower than the tolerance is not a vertical one: the
// nearest point lies on the segment, at the true distance.
TEST(GeoIntersect, DistToSteepSegment) {
  double fx, fy;
  double d = dist_2_segment(0, 0, 0.2, 100, 0.2, 0, 0.254, fx, fy);
  EXPECT_NEAR(fx, 0.2 * 0.04 / (0.04 + 10000), 1e-15);
  EXPECT_NEAR(vektor(0, 0, 0.2, 100, fx, fy), 0, 1e-9);
  EXPECT_NEAR(d, 0.2 * 100 / std::hypot(0.2, 100.0), 1e-12);
  // Far beyond the end of a short slanted segment: the end, not a point on
  // its vertical.
  d = dist_2_segment(0, 0, 0.1, 0.1, 0.1, 50, 0.254, fx, fy);
  EXPECT_DOUBLE_EQ(fx, 0.1);
  EXPECT_DOUBLE_EQ(fy, 0.1);
  EXPECT_NEAR(d, 49.9, 1e-12);
}

TEST(GeoIntersect, CircleArcPerpendicular) {
  double fx, fy;
  EXPECT_NEAR(dist_2_circle(0, 0, 1, 3, 4, fx, fy), 4, 1e-12);
  EXPECT_NEAR(fx, 0.6, 1e-9);
  EXPECT_NEAR(fy, 0.8, 1e-9);
  EXPECT_NEAR(dist_2_circle(0, 0, 5, 0, 1, fx, fy), 4, 1e-12);
  // Outside the arc's angles: the nearer end (its start here).
  EXPECT_NEAR(dist_2_arc(0, 0, 1, 0, 90, "+", 0, -5, fx, fy), std::hypot(1.0, 5.0), 1e-9);
  EXPECT_NEAR(fx, 1, 1e-9);
  EXPECT_NEAR(fy, 0, 1e-9);
  // The same point lies on the "-" arc from 0 down through 270 to 90.
  EXPECT_NEAR(dist_2_arc(0, 0, 1, 0, 90, "-", 0, -5, fx, fy), 4, 1e-9);
  EXPECT_NEAR(fy, -1, 1e-9);
  // Ties go to the end.
  dist_2_arc(0, 0, 1, 0, 180, "+", 0, -5, fx, fy);
  EXPECT_NEAR(fx, -1, 1e-9);
  perpendicular(0, 0, 10, 0, 3, 7, fx, fy);
  EXPECT_NEAR(fx, 3, 1e-12);
  EXPECT_NEAR(fy, 0, 1e-12);
  perpendicular(0, 0, 2, 2, 0, 2, fx, fy);
  EXPECT_NEAR(fx, 1, 1e-12);
  EXPECT_NEAR(fy, 1, 1e-12);
}

TEST(GeoIntersect, Circle3p) {
  double cx, cy, r;
  circle3p(1, 0, 0, 1, -1, 0, cx, cy, r);
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  circle3p(3, 2, 1, 4, -1, 2, cx, cy, r);
  EXPECT_NEAR(cx, 1, 1e-12);
  EXPECT_NEAR(cy, 2, 1e-12);
  EXPECT_NEAR(r, 2, 1e-12);
  circle3p(0, 0, 1, 1, 2, 2, cx, cy, r);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
  EXPECT_EQ(r, 100000);
}

TEST(GeoIntersect, LineLineTable) {
  geo_test::units_inch();
  struct Case { double x[8]; double tol; int code; double ix, iy; };
  const Case cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, 0.001, 2, 1, 1},
      {{0, 0, 1, 1, 3, 0, 4, -1}, 0.001, 1, 1.5, 1.5},
      {{0, 0, 1, 1, 5, 0, 6, 1}, 0.001, 0, 1, 1},            // parallel slanted
      {{0, 0, 0, 5, 3, 0, 3, 5}, 0.001, 0, 0, 5},            // both vertical
      {{0, 0, 5, 0, 0, 3, 5, 3}, 0.001, 0, 5, 0},            // both horizontal
      {{0, 0, 0, 5, -1, 2, 1, 4}, 0.001, 2, 0, 3},           // first vertical
      {{-1, 2, 1, 4, 0, 0, 0, 5}, 0.001, 2, 0, 3},           // second vertical
      {{0, 0, 0, 1, 3, 5, 5, 5}, 0.001, 1, 0, 5},            // vertical meets horizontal
      {{0, 0, 10, 0, 11, 1, 11, 10}, 0.254, 1, 11, 0},
      {{0, 0, 12, 0, 11, -1, 11, 10}, 0.254, 2, 11, 0},
      {{1, 1, 1, 1, 0, 0, 5, 5}, 0.001, 0, 1, 1},            // a point has no line
  };
  for (const auto& c : cases) {
    double ix = -7, iy = -7;
    int code = d_LL_(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.x[6], c.x[7], ix, iy, c.tol);
    EXPECT_EQ(code, c.code) << c.x[0] << " " << c.x[1] << " " << c.x[4];
    EXPECT_NEAR(ix, c.ix, 1e-12);
    EXPECT_NEAR(iy, c.iy, 1e-12);
  }
  double ix, iy;
  EXPECT_EQ(np_2_LINES(0, 0, 2, 2, 0, 2, 2, 0, ix = 1, iy = 1), 2);
  EXPECT_EQ(np_2_LINES(0, 0, 1, 1, 3, 0, 4, -1, ix = 1.5, iy = 1.5), 1);
}

// A short slanted offset line against a steep one in a millimetre job: the
// joint is the true crossing of the two lines, not a point hundreds of
// millimetres up the steep line.
TEST(GeoIntersect, LineLineShortAgainstSteep) {
  geo_test::units_mm();
  double ix, iy;
  int code = d_LL_(-2.22, 2.02, -2.12, 2.12, -3.00, 0.009, -2.70, 100.0, ix, iy, 0.254);
  EXPECT_EQ(code, 1);
  // On both lines.
  EXPECT_NEAR(vektor(-2.22, 2.02, -2.12, 2.12, ix, iy), 0, 1e-9);
  EXPECT_NEAR(vektor(-3.00, 0.009, -2.70, 100.0, ix, iy), 0, 1e-9);
  EXPECT_NEAR(ix, -2.996296, 1e-6);
  EXPECT_NEAR(iy, 1.243704, 1e-6);
  // Nearly vertical lines crossing within both segments cross there, however
  // small their angle.
  code = d_LL_(0, 0, 0.2, 10, 0.2, 0, 0, 10, ix, iy, 0.254);
  EXPECT_EQ(code, 2);
  EXPECT_NEAR(ix, 0.1, 1e-12);
  EXPECT_NEAR(iy, 5, 1e-9);
  // Steep lines a ten-thousandth of a radian apart still cross, far away:
  // only lines parallel to the rounding limit are parallel.
  code = d_LL_(0, 0, 0.001, 10, 1, 0, 1, 10, ix, iy, 0.001);
  EXPECT_EQ(code, 1);
  EXPECT_NEAR(ix, 1, 1e-9);
  EXPECT_NEAR(iy, 10000, 1e-6);
  code = d_LL_(0, 0, 1, 1, 5, 5 + 1e-15, 6, 6 + 1e-15, ix, iy, 0.001);
  EXPECT_EQ(code, 0);
  // Huge coordinates never give a non-finite point.
  code = d_LL_(0, 0, 1e308, 1e308, 0, 1, -1e308, 1e308, ix, iy, 0.001);
  EXPECT_TRUE(std::isfinite(ix) && std::isfinite(iy));
}

TEST(GeoIntersect, LineCircleTable) {
  struct Case { double x1, y1, x2, y2, cx, cy, r; int code; double ax, ay, bx, by; };
  const Case cases[] = {
      {-5, 0, 5, 0, 0, 0, 1, 2, 1, 0, -1, 0},
      {5, 0, -5, 0, 0, 0, 1, 2, -1, 0, 1, 0},
      {-5, 0, 5, 0, 0, 1, 1, 1, 0, 0, 0, 0},       // tangent
      {-5, 0, 5, 0, 0, 3, 1, 0, 0, 0, 0, 0},       // miss: the foot
      {-5, 0, 5, 0, 0, 0.9995, 1, 2, std::sqrt(1 - 0.9995 * 0.9995), 0, -std::sqrt(1 - 0.9995 * 0.9995), 0},
      {1, 1, 1, 1, 0, 0, 1, -100, 0, 0, 0, 0},     // no line
      {-5, 0, 5, 0, 2, 3, 0, -100, 2, 3, 2, 3},    // no radius
      {-5, 2, 5, 2, 0, 0, 2, 1, 0, 2, 0, 2},
  };
  for (const auto& c : cases) {
    double ax, ay, bx, by;
    int code = d_LC_(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r, ax, ay, bx, by, 0.001);
    EXPECT_EQ(code, c.code) << c.cy << " r " << c.r;
    EXPECT_NEAR(ax, c.ax, 1e-9);
    EXPECT_NEAR(ay, c.ay, 1e-9);
    EXPECT_NEAR(bx, c.bx, 1e-9);
    EXPECT_NEAR(by, c.by, 1e-9);
  }
}

// A line shorter than the tolerance still has a direction: its crossings
// with the circle are found instead of answering with the centre.
TEST(GeoIntersect, LineCircleShortLine) {
  double ax, ay, bx, by;
  int code = d_LC_(-0.05, 0, 0.05, 0, 0, 0, 1, ax, ay, bx, by, 0.254);
  EXPECT_EQ(code, 2);
  EXPECT_NEAR(ax, 1, 1e-9);
  EXPECT_NEAR(bx, -1, 1e-9);
}

// Lines meeting at small angles in a millimetre job cross where they cross,
// whatever the tolerance: the angle decides, not the unit's distance.
TEST(GeoIntersect, LinesAtSmallAnglesCrossInMillimetres) {
  geo_test::units_mm();
  for (double deg : {0.5, 1.0, 5.0, 10.0, 14.0}) {
    const double a = deg * 3.14159265358979323846 / 180;
    // Both lines end before their crossing at (20, 50).
    double ix, iy;
    int code = d_LL_(20 - 30 * std::sin(a / 2), 50 - 30 * std::cos(a / 2), 20 - 10 * std::sin(a / 2),
                     50 - 10 * std::cos(a / 2), 20 + 10 * std::sin(a / 2), 50 - 10 * std::cos(a / 2),
                     20 + 30 * std::sin(a / 2), 50 - 30 * std::cos(a / 2), ix, iy, 0.254);
    EXPECT_EQ(code, 1) << deg;
    EXPECT_NEAR(ix, 20, 1e-9) << deg;
    EXPECT_NEAR(iy, 50, 1e-9) << deg;
  }
}

// A line that cuts a circle at a small angle crosses it twice, however near
// to tangency in the unit's tolerance: a 6 degree chord of a circle of
// radius 50 mm lies 0.07 mm inside its tangent.
TEST(GeoIntersect, LineCuttingACircleAtASmallAngleCrossesIt) {
  geo_test::units_mm();
  const double a = 3 * 3.14159265358979323846 / 180, r = 50;
  double ax, ay, bx, by;
  int code = d_LC_(-60, r * std::cos(a), 60, r * std::cos(a), 0, 0, r, ax, ay, bx, by, 0.254);
  EXPECT_EQ(code, 2);
  EXPECT_NEAR(ax, r * std::sin(a), 1e-9);
  EXPECT_NEAR(bx, -r * std::sin(a), 1e-9);
  EXPECT_NEAR(ay, r * std::cos(a), 1e-9);
  // A true tangent stays a tangent.
  code = d_LC_(-60, r, 60, r, 0, 0, r, ax, ay, bx, by, 0.254);
  EXPECT_EQ(code, 1);
  EXPECT_NEAR(ax, 0, 1e-9);
  EXPECT_NEAR(ay, r, 1e-9);
}

TEST(GeoIntersect, CircleCircleTable) {
  geo_test::units_inch();
  const double h = std::sqrt(0.75);
  struct Case { double x1, y1, r1, x2, y2, r2; int code; double ax, ay, bx, by; };
  const Case cases[] = {
      {0, 0, 1, 2, 0, 1, 1, 1, 0, 1, 0},           // touching outside
      {0, 0, 1, 1, 0, 1, 2, 0.5, -h, 0.5, h},      // right of C1->C2 first
      {1, 0, 1, 0, 0, 1, 2, 0.5, h, 0.5, -h},
      {0, 0, 1, 0, 0, 2, 0, -11111, -11111, -11111, -11111},  // concentric
      {0, 0, 1, 5, 0, 1, 0, -11111, -11111, -11111, -11111},  // apart
      {0, 0, 1, 0.5, 0, 3, 0, -11111, -11111, -11111, -11111},  // inside
      {0, 0, 3, 2, 0, 1, 1, 3, 0, 3, 0},           // touching inside
      {0, 0, 1, 0, 2, 1, 1, 0, 1, 0, 1},           // one above the other
      {0, 0, 1, 0, -3, 2, 1, 0, -1, 0, -1},
  };
  for (const auto& c : cases) {
    double ax, ay, bx, by;
    int code = d_CC_(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, ax, ay, bx, by, 0.001);
    EXPECT_EQ(code, c.code) << c.x2 << "," << c.y2;
    EXPECT_NEAR(ax, c.ax, 1e-9);
    EXPECT_NEAR(ay, c.ay, 1e-9);
    EXPECT_NEAR(bx, c.bx, 1e-9);
    EXPECT_NEAR(by, c.by, 1e-9);
  }
}

// Centres close in x but side by side are not taken as one above the other.
TEST(GeoIntersect, TouchingPointOfNearlyAlignedCentres) {
  double ox, oy;
  TWO_CIRCLES_ONE_INTERSECTION_POINT(0, 0, 0.05, 0.1, 0, 0.05, ox, oy, 0.254);
  EXPECT_NEAR(ox, 0.05, 1e-12);
  EXPECT_NEAR(oy, 0, 1e-12);
  TWO_CIRCLES_ONE_INSIDE_OTHER_AND_ONE_INTERSECTION_POINT(0, 3, 1, 0, 5, 3, ox, oy, 0.001);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 2);
  EXPECT_NEAR(distance_2_line(0, 0, 10, 0, 3, -4, 0.001), 4, 1e-12);
  double mx, my;
  EXPECT_NEAR(distance_2_line_and_mirror_point(0, 0, 10, 0, 3, -4, 0.001, mx, my), 4, 1e-12);
  EXPECT_NEAR(mx, 3, 1e-12);
  EXPECT_NEAR(my, 4, 1e-12);
}

// Circles meet where both of them run, however large a radius: an arc of
// 82 km (a drawn edge all but straight) and one of 15 mm, given in either
// order, cross within a millionth of both circles, as do one of 40 km
// about a centre on the y axis and one of 5 mm about (3, 0).
TEST(GeoIntersect, CirclesOfAnyRadiusMeetOnBothCircles) {
  geo_test::units_mm();
  struct Circle { double x, y, r; };
  const Circle huge{82115073.077475, -8691027.416836, 82573556.301322}, small{190.690271, 121.444620, 15.531563};
  const Circle far{0, 4e7, 4e7}, near{3, 0, 5};
  const std::pair<Circle, Circle> cases[] = {{huge, small}, {small, huge}, {far, near}, {near, far}};
  // How far (x, y) lies off the circle, in long double.
  auto off = [](const Circle& c, double x, double y) {
    const long double dx = static_cast<long double>(x) - c.x, dy = static_cast<long double>(y) - c.y;
    return static_cast<double>(std::fabs(std::sqrt(dx * dx + dy * dy) - c.r));
  };
  for (const auto& p : cases) {
    const Circle &a = p.first, &b = p.second;
    double ax, ay, bx, by;
    ASSERT_EQ(d_CC_(a.x, a.y, a.r, b.x, b.y, b.r, ax, ay, bx, by, gTAU), 2) << a.r << " and " << b.r;
    for (const Circle& c : {a, b}) {
      EXPECT_LT(off(c, ax, ay), 1e-6) << "first crossing of " << a.r << " and " << b.r << " off " << c.r;
      EXPECT_LT(off(c, bx, by), 1e-6) << "second crossing of " << a.r << " and " << b.r << " off " << c.r;
    }
  }
}
