/*
 * Tests the plane-geometry helpers: angles in radians and degrees, cross and dot products, box
 * tests, rotate, scale and mirror transforms, points along and beside a segment, arc sweeps,
 * lengths and factors, and the axis points that bound an arc. Expected values come from the
 * program's rounded pi constants, so exact comparisons only hold while those constants stay as
 * pinned below. Tests written for a millimetre job call geo_test::units_mm() first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "geom_points.h"
#include "geom_text.h"
#include "geo_test_util.h"

TEST(GeoPoints, AngleTable) {
  // Each row gives a point and its angle from the +x axis, counterclockwise, in [0, 2π); for
  // example (1, -1) gives atan(-1) plus the rounded 2π, 6.28318530718, and (-1, 0) gives exactly
  // the rounded pi.
  struct Case { double x, y, want; };
  const Case cases[] = {
      {1, 0, 0},          {-1, 0, 3.14159265359},           {0, 1, 1.570796326795},
      {0, -2, 4.7123889803850005}, {1, -1, std::atan(-1.0) + 6.28318530718},
      {-1, 1, std::atan(-1.0) + 3.14159265359}, {-1, -1, std::atan(1.0) + 3.14159265359},
      {1, 1, std::atan(1.0)},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(angle(c.x, c.y), c.want) << c.x << "," << c.y;
  // The angle is of the first point seen from the second, in degrees: (5, 7) lies straight above
  // (5, 2), so 90.
  EXPECT_DOUBLE_EQ(ANGLE_DEG_2_POINTS(0, 1, 0, 0), 90);
  EXPECT_DOUBLE_EQ(ANGLE_DEG_2_POINTS(-1, 0, 0, 0), 180);
  EXPECT_DOUBLE_EQ(ANGLE_DEG_2_POINTS(5, 7, 5, 2), 90);
  // The origin has no direction, so only the range is checked, not a particular value.
  double a0 = angle(0, 0);
  EXPECT_TRUE(a0 >= 0 && a0 < 6.28318530718);
}

TEST(GeoPoints, ConstantsAreTheProgramsPi) {
  // EXPECT_EQ pins pi to 3.14159265359, not the exact value; GEO_DEG2RAD is that value over 180,
  // which is 0.017453292519944444.
  EXPECT_EQ(GEO_PI, 3.14159265359);
  EXPECT_EQ(GEO_2PI, 2 * GEO_PI);
  EXPECT_EQ(GEO_HALFPI, GEO_PI / 2);
  EXPECT_EQ(GEO_DEG2RAD, 0.017453292519944444);
  EXPECT_EQ(GEO_DEG2RAD, GEO_PI / 180);
  EXPECT_EQ(GEO_RAD2DEG, 57.29577951307855);
}

TEST(GeoPoints, VectorsAndBoxes) {
  // vektor is the signed cross product of p2 - p1 and p3 - p1: positive when the third point lies
  // left of the line from p1 to p2, zero when collinear.
  EXPECT_DOUBLE_EQ(vektor(0, 0, 1, 0, 1, 1), 1);
  EXPECT_DOUBLE_EQ(vektor(0, 0, 1, 0, 1, -1), -1);
  EXPECT_DOUBLE_EQ(vektor(0, 0, 1, 1, 2, 2), 0);
  // The middle point is the shared vertex: (2,0)-(0,0) dotted with (3,4)-(0,0) gives 6.
  EXPECT_DOUBLE_EQ(dotproduct(1, 0, 0, 0, 0, 1), 0);
  EXPECT_DOUBLE_EQ(dotproduct(2, 0, 0, 0, 3, 4), 6);
  EXPECT_DOUBLE_EQ(calc_distance(0, 0, 3, 4), 5);
  double a = 1, b = 2;
  SwapDouble(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  // Arguments after the point are xmin, xmax, ymin, ymax; a point on the edge counts as inside.
  EXPECT_EQ(point_in_rectangle(1, 1, 0, 1, 0, 1), 1);
  EXPECT_EQ(point_in_rectangle(1.1, 1, 0, 1, 0, 1), 0);
  // Boxes sharing only an edge or a corner do not overlap.
  EXPECT_EQ(rectangles_overlapping2(0, 1, 0, 1, 1, 2, 0, 1), 0);
  // The overlap must have positive area in both x and y; a box wholly inside the other still
  // overlaps.
  EXPECT_EQ(rectangles_overlapping2(0, 1, 0, 1, 0, 1, 1, 2), 0);
  EXPECT_EQ(rectangles_overlapping2(0, 1, 0, 1, 0.5, 2, 0.5, 2), 1);
  EXPECT_EQ(rectangles_overlapping2(0, 10, 0, 10, 2, 3, 2, 3), 1);
  EXPECT_EQ(rectangles_overlapping(0, 1, 0, 1, 0.5, 2, 0.5, 2), 1);
  EXPECT_EQ(rectangles_overlapping(0, 10, 0, 10, 2, 3, 2, 3), 0);  // corners of A only
}

TEST(GeoPoints, Transforms) {
  double ox, oy, d;
  // (x, y) is rotated about the last pair and then moved by the pair after it: (2, 1) turned by pi
  // about (1, 1) is (0, 1), plus (3, 4) gives (3, 5).
  mov_rot_point(1, 0, 0, 0, GEO_HALFPI, 0, 0, &ox, &oy);
  EXPECT_NEAR(ox, 0, 1e-12);
  EXPECT_NEAR(oy, 1, 1e-12);
  mov_rot_point(2, 1, 3, 4, GEO_PI, 1, 1, &ox, &oy);
  EXPECT_NEAR(ox, 0 + 3, 1e-12);
  EXPECT_NEAR(oy, 1 + 4, 1e-12);
  // Scaling about (1, 1) by 2 maps (3, 4) to (1 + 2·2, 1 + 2·3) = (5, 7).
  scale_point(3, 4, 2, 1, 1, &ox, &oy);
  EXPECT_DOUBLE_EQ(ox, 5);
  EXPECT_DOUBLE_EQ(oy, 7);
  // The three calls cover a vertical, a slanted and a horizontal mirror line; d is the point's
  // distance to the line, half the distance to its image.
  mirror_point_dist(1, 0, 1, 5, 3, 1, &ox, &oy, &d);
  EXPECT_DOUBLE_EQ(ox, -1);
  EXPECT_DOUBLE_EQ(oy, 1);
  EXPECT_DOUBLE_EQ(d, 2);
  mirror_point_dist(0, 0, 2, 2, 3, 1, &ox, &oy, &d);
  EXPECT_NEAR(ox, 1, 1e-12);
  EXPECT_NEAR(oy, 3, 1e-12);
  EXPECT_NEAR(d, std::sqrt(2.0), 1e-12);
  mirror_point_dist(0, 2, 5, 2, 3, 1, &ox, &oy, &d);
  EXPECT_DOUBLE_EQ(ox, 3);
  EXPECT_DOUBLE_EQ(oy, 3);
  EXPECT_DOUBLE_EQ(d, 1);
}

// A mirror line shorter than the tolerance in x is a slanted line, not a
// vertical one.
TEST(GeoPoints, MirrorAcrossShortSlantedLine) {
  geo_test::units_mm();
  double ox, oy, d;
  // The line's x extent of 0.001 is below the millimetre tolerance, yet it still mirrors across y
  // = x, matching the slanted case above.
  mirror_point_dist(0, 0, 0.001, 0.001, 3, 1, &ox, &oy, &d);
  EXPECT_NEAR(ox, 1, 1e-9);
  EXPECT_NEAR(oy, 3, 1e-9);
  EXPECT_NEAR(d, std::sqrt(2.0), 1e-9);
}

TEST(GeoPoints, PointOnLine2Table) {
  struct Case { double x1, y1, x2, y2, t, d, px, py, rx, ry, lx, ly; };
  // t is the fraction along the segment and may exceed 1; r lies right of the direction x1→x2 and
  // l left. The sign of d is ignored, and reversing the segment swaps the two sides.
  const Case cases[] = {
      {0, 0, 10, 0, 0.5, 2, 5, 0, 5, -2, 5, 2},
      {0, 0, 10, 0, 0.5, -2, 5, 0, 5, -2, 5, 2},
      {10, 0, 0, 0, 0.5, 2, 5, 0, 5, 2, 5, -2},
      {0, 0, 0, 10, 0, 1, 0, 0, 1, 0, -1, 0},
      {0, 10, 0, 0, 1, 3, 0, 0, -3, 0, 3, 0},
      {0, 0, 10, 0, 1.5, 1, 15, 0, 15, -1, 15, 1},
      {0, 0, 4, 4, 0.5, std::sqrt(2.0), 2, 2, 3, 1, 1, 3},
      {1, 1, 1, 1, 0.5, 2, 1, 1, 1, 1, 1, 1},  // a point has no sides
  };
  for (const auto& c : cases) {
    double px, py, rx, ry, lx, ly;
    PointOnLine2(c.x1, c.y1, c.x2, c.y2, c.t, c.d, &px, &py, &rx, &ry, &lx, &ly, 0.001);
    EXPECT_NEAR(px, c.px, 1e-12);
    EXPECT_NEAR(py, c.py, 1e-12);
    EXPECT_NEAR(rx, c.rx, 1e-12);
    EXPECT_NEAR(ry, c.ry, 1e-12);
    EXPECT_NEAR(lx, c.lx, 1e-12);
    EXPECT_NEAR(ly, c.ly, 1e-12);
  }
}

// Segments narrower than the tolerance in x: the point at t lies on the
// segment and the side points are square to it at the full distance.
TEST(GeoPoints, PointOnLine2SteepAndShortSegments) {
  struct Case { double x1, y1, x2, y2, t, d, tol; };
  const Case cases[] = {
      {-3.0, 0.009, -2.7, 100.0, 0, 1, 0.254},   // steep, 0.3 wide
      {0, 0, 0.2, 100.0, 0.25, 1, 0.254},        // nearly vertical
      {0, 0, 0.1, 0.1, 0.5, 1, 0.254},           // shorter than tol in x and y
      {5, 5, 5.02, 5.001, 1, 0.5, 0.0254},       // kerf tolerance of a mm job
  };
  for (const auto& c : cases) {
    double px, py, rx, ry, lx, ly;
    PointOnLine2(c.x1, c.y1, c.x2, c.y2, c.t, c.d, &px, &py, &rx, &ry, &lx, &ly, c.tol);
    // The point at t is plain interpolation; each side point lies at distance d, the left one with
    // a positive cross product and the right one negative.
    EXPECT_NEAR(px, c.x1 + (c.x2 - c.x1) * c.t, 1e-12);
    EXPECT_NEAR(py, c.y1 + (c.y2 - c.y1) * c.t, 1e-12);
    EXPECT_NEAR(calc_distance(px, py, lx, ly), c.d, 1e-12);
    EXPECT_NEAR(calc_distance(px, py, rx, ry), c.d, 1e-12);
    EXPECT_GT(vektor(c.x1, c.y1, c.x2, c.y2, lx, ly), 0);
    EXPECT_LT(vektor(c.x1, c.y1, c.x2, c.y2, rx, ry), 0);
    EXPECT_NEAR(dotproduct(lx, ly, px, py, c.x2, c.y2), 0, 1e-9);
  }
  geo_test::units_mm();
  double px, py;
  // A segment shorter than the tolerance still yields its true midpoint, not a snapped point.
  PointOnLine3(0, 0, 0.2, 0.2, 0.5, px, py);
  EXPECT_NEAR(px, 0.1, 1e-15);
  EXPECT_NEAR(py, 0.1, 1e-15);
  // Scaling by 2 from the first end keeps the tiny x step, giving (0.001, 2) rather than a
  // vertical line.
  extendsegment_byfactor(0, 0, 0.0005, 1, 2, px, py);
  EXPECT_NEAR(px, 0.001, 1e-15);
  EXPECT_NEAR(py, 2, 1e-15);
}

TEST(GeoPoints, MovedSegments) {
  double ax = 7, ay = 7, bx = 7, by = 7;
  // The distance comes first; zero leaves the outputs untouched, which is why they are preset to
  // 7.
  paralellsegmentatdistance(0, 0, 0, 10, 0, ax, ay, bx, by);
  EXPECT_EQ(ax, 7);
  EXPECT_EQ(by, 7);
  // A positive distance moves the segment to its left (+y for a segment along +x), a negative one
  // to its right.
  paralellsegmentatdistance(2, 0, 0, 10, 0, ax, ay, bx, by);
  EXPECT_NEAR(ax, 0, 1e-12); EXPECT_NEAR(ay, 2, 1e-12);
  EXPECT_NEAR(bx, 10, 1e-12); EXPECT_NEAR(by, 2, 1e-12);
  paralellsegmentatdistance(-2, 0, 0, 10, 0, ax, ay, bx, by);
  EXPECT_NEAR(ay, -2, 1e-12); EXPECT_NEAR(by, -2, 1e-12);
  // The copy keeps the segment's end x values and passes through the given y; a zero-length
  // segment leaves the outputs unchanged.
  paralellsegmentthrughpoint(3, -4, 0, 0, 10, 0, ax, ay, bx, by);
  EXPECT_NEAR(ax, 0, 1e-12); EXPECT_NEAR(ay, -4, 1e-12);
  EXPECT_NEAR(bx, 10, 1e-12); EXPECT_NEAR(by, -4, 1e-12);
  ax = ay = bx = by = 7;
  paralellsegmentthrughpoint(3, -4, 1, 1, 1, 1, ax, ay, bx, by);
  EXPECT_EQ(ax, 7);
  double p[8];
  // The corners run start-right, end-right, end-left, start-left, at half-width 1.
  segment4points(1, 0, 0, 10, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  const double want[8] = {0, -1, 10, -1, 10, 1, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(p[i], want[i], 1e-12) << i;
}

TEST(GeoPoints, ArcAngle2FactorTable) {
  struct Case { double a1, a2, a; const char* dir; double want; };
  // A hit gives the fraction of the sweep from a1 to a: 350→10 "+" at 0 is 10 of 20 degrees, so
  // 0.5. A miss gives a negative code whose value depends on the side and the direction; a zero
  // sweep, an unknown direction or an angle outside 0..360 gives its own code. 360 itself is
  // accepted.
  const Case cases[] = {
      {350, 10, 0, "+", 0.5},    {350, 10, 180, "+", -300},  {10, 350, 0, "-", 0.5},
      {90, 90, 90, "+", -1000},  {0, 90, 0, "+", 0},         {0, 90, 90, "+", 1},
      {10, 90, 50, "+", 0.5},    {10, 90, 5, "+", -100},     {10, 90, 95, "+", -200},
      {350, 10, 355, "+", 0.25}, {350, 10, 360, "+", 0.5},   {350, 10, 400, "+", 1000},
      {350, 10, -5, "+", 1000},  {90, 10, 50, "-", 0.5},     {90, 10, 95, "-", -1000},
      {90, 10, 5, "-", -2000},   {10, 350, 180, "-", -3000}, {10, 350, 355, "-", 0.75},
      {10, 350, 5, "-", 0.25},   {0, 90, 45, "x", 1000},     {0, 90, 0, "x", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(arc_angle2factor(c.a1, c.a2, c.a, c.dir), c.want)
        << c.a1 << " " << c.a2 << " " << c.a << " " << c.dir;
  // A zero sweep holds no angle, not even its own.
  EXPECT_TRUE(IN_ANGLE2(0, 350, 10, "+"));
  EXPECT_FALSE(IN_ANGLE2(180, 350, 10, "+"));
  EXPECT_FALSE(IN_ANGLE2(30, 30, 30, "+"));
  // The point's angle about the centre is tested: (0, -1) sits at 270, which only the clockwise
  // arc from 0 through 270 to 180 contains.
  EXPECT_TRUE(IN_ANGLE(0, 1, 0, 0, 0, 180, "+"));
  EXPECT_FALSE(IN_ANGLE(0, -1, 0, 0, 0, 180, "+"));
  EXPECT_TRUE(IN_ANGLE(0, -1, 0, 0, 0, 180, "-"));
}

TEST(GeoPoints, ArcLengthAndFactorTable) {
  struct Len { double a1, a2, r; const char* dir; double want; };
  // Equal angles mean a whole circle; "-" sweeps clockwise, so 0 to 90 "-" covers 270 degrees; an
  // unknown direction gives 0.
  const Len lens[] = {
      {0, 90, 1, "+", GEO_HALFPI},     {0, 90, 1, "-", 3 * GEO_HALFPI},
      {45, 45, 1, "+", GEO_2PI},       {45, 45, 2, "-", 2 * GEO_2PI},
      {350, 10, 1, "+", 20 * GEO_DEG2RAD}, {0, 90, 1, "?", 0},
  };
  for (const auto& c : lens) EXPECT_NEAR(arclen(c.a1, c.a2, c.r, c.dir), c.want, 1e-12);
  struct Fac { double a1, a2; const char* dir; double f, want; };
  // The inverse of arc_angle2factor: the result wraps into [0, 360), so half of 350→10 is 0, not
  // 360, except that an end of exactly 360 stays; a zero sweep or an unknown direction gives -999.
  const Fac facs[] = {
      {350, 10, "+", 0.5, 0}, {10, 350, "-", 0.5, 0}, {350, 10, "+", 1, 10},
      {0, 90, "+", 0.5, 45},  {90, 0, "-", 0.5, 45},  {30, 30, "+", 0.5, -999},
      {0, 90, "x", 0.5, -999}, {350, 10, "+", 0, 350}, {10, 350, "-", 1, 350},
      {0, 360, "+", 1, 360},   // 360 itself stays
  };
  for (const auto& c : facs)
    EXPECT_NEAR(arc_factor2angle(c.a1, c.a2, c.dir, c.f), c.want, 1e-12)
        << c.a1 << " " << c.a2 << " " << c.dir << " " << c.f;
  // Half of 0→90 is 45 degrees, on radius 3 about (1, 2).
  auto p = arc_factor2point(1, 2, 3, 0, 90, "+", 0.5);
  EXPECT_NEAR(p.first, 1 + 3 * std::cos(45 * GEO_DEG2RAD), 1e-12);
  EXPECT_NEAR(p.second, 2 + 3 * std::sin(45 * GEO_DEG2RAD), 1e-12);
}

// A cosine pushed just outside [-1, 1] by rounding still has an angle.
TEST(GeoPoints, ClampedArcCosine) {
  // One ulp above 1 gives 0 degrees instead of NaN.
  EXPECT_DOUBLE_EQ(clamped_acos_deg(1.0000000000000002), 0);
  EXPECT_NEAR(clamped_acos_deg(-1.0000000000000002), 180, 1e-9);
  EXPECT_NEAR(clamped_acos_deg(0), 90, 1e-9);
}

// The box of an arc's ends and its axis points holds every point of the
// arc, and is no larger than the arc: each axis point lies on it.  Seeded
// arcs of either direction, short and long, sweeping across 0 and across
// whole turns, with the quarter turns themselves among the start angles.
TEST(GeoPoints, ArcAxisPointsMakeTheArcsBox) {
  // Uses the exact pi, in radians, since the arc is sampled independently of the program's
  // constants.
  const double pi = 3.14159265358979323846;
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 4000; ++i) {
    const double cx = 200 * unit(rng) - 100, cy = 200 * unit(rng) - 100, r = 0.01 + 50 * unit(rng);
    // Every fourth arc starts on a quarter turn between -2π and 3π/2; the rest start anywhere in
    // [-2π, 2π).
    const double a0 = i % 4 == 0 ? (i / 4 % 8) * pi / 2 - 2 * pi : 4 * pi * unit(rng) - 2 * pi;
    // Every fifth arc sweeps more than a whole turn; among the rest, multiples of three sweep at
    // most a thousandth of a turn.
    const double turns = i % 5 == 0 ? 1 + unit(rng) : (i % 3 == 0 ? 1e-3 : 1) * unit(rng);
    const double s = (i % 2 ? 1 : -1) * 2 * pi * turns;
    double xs[4], ys[4];
    // At most four axis points are written; a sweep of a whole turn or more must produce all four.
    const int n = arc_axis_points(cx, cy, r, a0, s, xs, ys);
    SCOPED_TRACE(::testing::Message() << "arc " << i << " about " << cx << ", " << cy << " r " << r << " from " << a0
                                      << " sweeping " << s);
    if (std::fabs(s) >= 2 * pi) { EXPECT_EQ(n, 4); }
    double x0 = std::min(cx + r * std::cos(a0), cx + r * std::cos(a0 + s));
    double x1 = std::max(cx + r * std::cos(a0), cx + r * std::cos(a0 + s));
    double y0 = std::min(cy + r * std::sin(a0), cy + r * std::sin(a0 + s));
    double y1 = std::max(cy + r * std::sin(a0), cy + r * std::sin(a0 + s));
    for (int k = 0; k < n; ++k) {
      // On the circle, in an axis direction the arc passes.
      EXPECT_NEAR(std::hypot(xs[k] - cx, ys[k] - cy), r, 1e-9 * (1 + r));
      // The offset from the arc's lower-angle end, reduced to [0, 2π), must lie within the sweep,
      // allowing rounding just below a whole turn.
      double d = std::fmod(std::atan2(ys[k] - cy, xs[k] - cx) - (s >= 0 ? a0 : a0 + s), 2 * pi);
      if (d < 0) d += 2 * pi;
      EXPECT_TRUE(d <= std::fabs(s) + 1e-8 || d >= 2 * pi - 1e-8) << d;
      x0 = std::min(x0, xs[k]), x1 = std::max(x1, xs[k]), y0 = std::min(y0, ys[k]), y1 = std::max(y1, ys[k]);
    }
    // The slack grows with the coordinates' size, since rounding in cos and sin does too.
    const double slack = 1e-9 * (1 + r + std::fabs(cx) + std::fabs(cy));
    // 401 samples along the arc must all fall inside the box built from the ends and the axis
    // points.
    for (int j = 0; j <= 400; ++j) {
      const double a = a0 + s * j / 400;
      const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
      ASSERT_TRUE(px >= x0 - slack && px <= x1 + slack && py >= y0 - slack && py <= y1 + slack)
          << "point " << j << " at " << px << ", " << py << " outside " << x0 << ".." << x1 << " x " << y0 << ".."
          << y1;
    }
  }
}
