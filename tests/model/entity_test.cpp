/*
 * Checks the entity type on its three text forms: a line (D: two points with z), an arc (A:
 * centre, z, radius, two angles, direction, two end points) and a circle (K: centre, z, radius,
 * start angle, direction). Each transform, inversion, length, point, cut, offset, distance and
 * flattening is tried on a small shape whose answer follows by hand. Malformed text must leave an
 * entity of no type that every method passes over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "entity.h"
#include "model_fixtures.h"

using fx::InchTest;

namespace {
const double PI_ = 3.14159265359;
}

class EntityTest : public InchTest {};

TEST_F(EntityTest, ParsedLineKeepsItsTextUntilRewritten) {
  entity e("1 2 0 3 4 0 D");
  EXPECT_EQ(e.type, "D");
  EXPECT_DOUBLE_EQ(e.x1, 1);
  EXPECT_DOUBLE_EQ(e.y1, 2);
  EXPECT_DOUBLE_EQ(e.x2, 3);
  EXPECT_DOUBLE_EQ(e.y2, 4);
  EXPECT_DOUBLE_EQ(e.sx, 1);
  EXPECT_DOUBLE_EQ(e.ey, 4);
  EXPECT_EQ(e.text, "1 2 0 3 4 0 D");
  // Parsing keeps the text as given, but even a zero move rewrites it with six decimals.
  e.move_rotate(0, 0, 0, 0, 0);
  EXPECT_EQ(e.text, "1.000000 2.000000 0.000000 3.000000 4.000000 0.000000 D");
}

TEST_F(EntityTest, WriterFormsOfEachType) {
  entity a("0 0 0 5 0 90.5 + 5 0 0 5 A");
  a.refresh_entity_string();
  EXPECT_EQ(a.text,
            "0.000000 0.000000 0.000000 5.000000 0.000000 90.500000 + 5.000000 0.000000 "
            "0.000000 5.000000 A");
  entity k("1 2 0 3 45.00 - K");
  k.refresh_entity_string();
  EXPECT_EQ(k.text, "1.000000 2.000000 0.000000 3.000000 45.000000 - K");
  // A value that rounds to zero keeps its minus sign.
  entity tiny("-0.0000001 0 0 1 1 0 D");
  tiny.refresh_entity_string();
  EXPECT_EQ(tiny.text.substr(0, 9), "-0.000000");
  EXPECT_EQ(convert_to_string(a), a.text);
  entity none;
  none.refresh_entity_string();
  EXPECT_EQ(none.text, "");
}

TEST_F(EntityTest, NumbersStartAtZero) {
  entity e;
  fx::expect_finite(e);
  EXPECT_EQ(e.corner_angle, 0);
  EXPECT_EQ(e.type, "");
}

TEST_F(EntityTest, CopyKeepsEveryFieldWithTheCornerAngle) {
  entity e("0 0 0 5 0 90 + 5 0 0 5 A");
  e.corner_angle = 33;
  e.break_it(24);
  entity c = e;
  EXPECT_EQ(c.corner_angle, 33);
  EXPECT_EQ(c.text, e.text);
  EXPECT_EQ(c.broken, e.broken);
  EXPECT_EQ(c.dir, "+");
}

TEST_F(EntityTest, CircleReadersDifferInTheEndPoints) {
  // convert_from_string leaves a circle's end points at zero, while fill_entity_from_string into a
  // line keeps its old x1 and y2 (7 and 10).
  entity fresh = convert_from_string("1 2 0 3 45 + K");
  EXPECT_EQ(fresh.type, "K");
  EXPECT_EQ(fresh.x1, 0);
  EXPECT_EQ(fresh.y2, 0);
  entity old("7 8 0 9 10 0 D");
  old.fill_entity_from_string("1 2 0 3 45 + K");
  EXPECT_EQ(old.type, "K");
  EXPECT_DOUBLE_EQ(old.x1, 7);
  EXPECT_DOUBLE_EQ(old.y2, 10);
  EXPECT_DOUBLE_EQ(old.a0, 45);
  EXPECT_EQ(old.dir, "+");
}

TEST_F(EntityTest, InvertTwiceRestoresAndCircleTurnsOnlyItsDirection) {
  entity a("0 0 0 5 0 90 + 5 0 0 5 A");
  entity b = a;
  // Inverting swaps the ends and the angles, so the arc now starts at (0, 5) at angle 90 and turns
  // clockwise.
  b.invert();
  EXPECT_EQ(b.dir, "-");
  EXPECT_DOUBLE_EQ(b.a1, 90);
  EXPECT_DOUBLE_EQ(b.x1, 0);
  EXPECT_DOUBLE_EQ(b.y1, 5);
  b.invert();
  EXPECT_EQ(b.dir, "+");
  EXPECT_DOUBLE_EQ(b.a1, a.a1);
  EXPECT_DOUBLE_EQ(b.a2, a.a2);
  EXPECT_DOUBLE_EQ(b.x2, a.x2);

  entity l("1 2 3 4 5 6 D");
  l.invert();
  EXPECT_EQ(l.text, "4.000000 5.000000 6.000000 1.000000 2.000000 3.000000 D");

  entity k("1 2 0 3 45 + K");
  k.invert();
  EXPECT_EQ(k.text, "1.000000 2.000000 0.000000 3.000000 45.000000 - K");

  entity odd("0 0 0 5 0 90 x 5 0 0 5 A");
  odd.invert();
  EXPECT_EQ(odd.dir, "+");
}

TEST_F(EntityTest, MirroredAndReversedCircleStaysCounterClockwise) {
  entity k("3 0 0 1 0 + K");  // starts at (4, 0)
  // The centre (3, 0) goes to (-3, 0) and the start (4, 0) to (-4, 0). The mirror makes the circle
  // clockwise, inverting turns it back, and its start angle is now 180.
  k.mirror(0, 0, 0, 1);       // across the y axis
  EXPECT_EQ(k.dir, "-");
  k.invert();
  EXPECT_EQ(k.dir, "+");
  EXPECT_NEAR(k.xc, -3, 1e-9);
  EXPECT_XY(k.sx, k.sy, -4, 0, 1e-9);
  EXPECT_NEAR(k.a0, 180, 1e-9);
}

TEST_F(EntityTest, ScaledCircleKeepsItsStartAngle) {
  entity k("1 1 0 2 30 + K");
  // Scaling is about (5, -3): the centre (1, 1) goes to (5 + 2 × (1 - 5), -3 + 2 × (1 + 3)) = (-3,
  // 5), and the radius 2 becomes 4.
  k.scale(2, 5, -3);
  EXPECT_NEAR(k.r, 4, 1e-12);
  EXPECT_XY(k.xc, k.yc, -3, 5, 1e-12);
  EXPECT_NEAR(k.a0, 30, 1e-9);
  EXPECT_NEAR(std::hypot(k.sx - k.xc, k.sy - k.yc), 4, 1e-9);
}

TEST_F(EntityTest, NegativeScaleFactorKeepsTheRadiusALength) {
  entity a("0 0 0 5 0 90 + 5 0 0 5 A");
  // A factor of -2 is a half turn and a doubling: (5, 0) goes to (-10, 0), the angles 0 and 90
  // become 180 and 270, and the radius stays positive at 10.
  a.scale(-2, 0, 0);
  EXPECT_NEAR(a.r, 10, 1e-12);
  EXPECT_NEAR(a.x1, -10, 1e-9);
  EXPECT_NEAR(a.a1, 180, 1e-9);
  EXPECT_NEAR(a.a2, 270, 1e-9);
}

TEST_F(EntityTest, TransformsOfAnArcRecomputeItsAngles) {
  entity a("0 0 0 5 0 90 + 5 0 0 5 A");
  // The results match a quarter turn about (0, 0) followed by a move of (10, 0): the start (5, 0)
  // goes to (0, 5) and then to (10, 5).
  a.move_rotate(10, 0, PI_ / 2, 0, 0);
  EXPECT_NEAR(a.xc, 10, 1e-9);
  EXPECT_XY(a.x1, a.y1, 10, 5, 1e-9);
  EXPECT_NEAR(a.a1, 90, 1e-6);
  EXPECT_NEAR(a.a2, 180, 1e-6);
  EXPECT_DOUBLE_EQ(a.r, 5);
}

TEST_F(EntityTest, Lengths) {
  EXPECT_NEAR(entity("0 0 0 1 45 45 + 1 0 1 0 A").lng(), 2 * PI_, 1e-9);
  EXPECT_NEAR(entity("0 0 0 2 45 + K").lng(), 2 * 2 * PI_, 1e-12);
  EXPECT_NEAR(entity("0 0 0 3 4 0 D").lng(), 5, 1e-12);
  EXPECT_EQ(entity().lng(), 0);
}

TEST_F(EntityTest, PointsAlongTheEntity) {
  entity k("0 0 0 2 45 + K");
  // A circle gives (0, 0) from either end. A line measures from its start for tackaA and from its
  // end for tackaB.
  entity_point a = k.tackaA(1), b = k.tackaB(1);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  entity l("0 0 0 10 0 0 D");
  EXPECT_NEAR(l.tackaA(2).x, 2, 1e-12);
  EXPECT_NEAR(l.tackaB(2).x, 8, 1e-12);
  entity arc("0 0 0 1 0 90 + 1 0 0 1 A");
  entity_point m = arc.tackaatkoef(0.5);
  EXPECT_XY(m.x, m.y, std::sqrt(0.5), std::sqrt(0.5), 1e-9);
}

TEST_F(EntityTest, CutArcLosesSpanAtItsEnd) {
  entity a("0 0 0 10 0 90 + 10 0 0 10 A");
  // A length of 1 on radius 10 is 0.1 radian, about 5.73 degrees, cut from the end angle. A second
  // argument of 1 cuts from the start instead, and a circle is left alone.
  a.cutit2(1, 0);
  EXPECT_NEAR(a.a2, 90 - 0.1 * 57.29577951307855, 1e-6);
  EXPECT_NEAR(a.a1, 0, 1e-12);
  EXPECT_NEAR(std::hypot(a.x2, a.y2), 10, 1e-9);
  a.cutit2(1, 1);
  EXPECT_NEAR(a.a1, 0.1 * 57.29577951307855, 1e-6);
  entity k("0 0 0 2 45 + K");
  std::string before = k.text;
  k.cutit2(1, 0);
  EXPECT_EQ(k.text, before);
}

TEST_F(EntityTest, SidePoints) {
  // An arc or circle travelled counter-clockwise has its left side toward the centre, and a
  // clockwise one has it away from the centre. A line along +x has its left at +y, and a side
  // other than L or R returns the point itself.
  struct Case {
    std::string ent, side;
    double px, py, d, ox, oy;
  } cases[] = {
      {"0 0 0 10 0 90 + 10 0 0 10 A", "L", 0, 10, 1, 0, 9},
      {"0 0 0 10 0 90 + 10 0 0 10 A", "R", 0, 10, 1, 0, 11},
      {"0 0 0 10 90 0 - 0 10 10 0 A", "L", 0, 10, 1, 0, 11},
      {"0 0 0 10 0 + K", "L", 10, 0, 2, 8, 0},
      {"0 0 0 10 0 0 D", "L", 4, 0, 3, 4, 3},
      {"0 0 0 10 0 0 D", "R", 4, 0, 3, 4, -3},
      {"0 0 0 10 0 0 D", "X", 4, 0, 3, 4, 0},
  };
  for (const Case& c : cases) {
    double ox = 0, oy = 0;
    entity(c.ent).point_offset(c.px, c.py, c.d, c.side, ox, oy);
    EXPECT_NEAR(ox, c.ox, 1e-9) << c.ent << " " << c.side;
    EXPECT_NEAR(oy, c.oy, 1e-9) << c.ent << " " << c.side;
  }
}

TEST_F(EntityTest, DistancesToEachType) {
  double nx = 0, ny = 0;
  // Each distance is to the nearest point of the entity. For the quarter arc seen from (0, -5)
  // that is its start (1, 0), so the distance is hypot(1, 5).
  EXPECT_NEAR(entity("0 0 0 10 0 0 D").distance2entity(5, 5, 0.001, nx, ny), 5, 1e-12);
  EXPECT_NEAR(nx, 5, 1e-12);
  EXPECT_NEAR(entity("0 0 0 1 0 + K").distance2entity(3, 0, 0.001, nx, ny), 2, 1e-12);
  EXPECT_NEAR(nx, 1, 1e-12);
  EXPECT_NEAR(entity("0 0 0 1 0 90 + 1 0 0 1 A").distance2entity(0, -5, 0.001, nx, ny),
              std::hypot(1, 5), 1e-9);
  EXPECT_NEAR(nx, 1, 1e-9);
  EXPECT_EQ(entity().distance2entity(1, 2, 0.001, nx, ny), 100000);
}

TEST_F(EntityTest, FlatteningByType) {
  entity l("0 0 0 10.5 0 0 D");
  l.break_it(24);
  // A line flattens to its end points followed by a bar. A circle flattened at 24.9 gives 48
  // pieces, and an unknown type gives nothing.
  EXPECT_EQ(l.broken, "0 0 10.5 0|");
  entity k("0 0 0 1 0 + K");
  k.break_it(24.9);
  EXPECT_EQ(std::count(k.broken.begin(), k.broken.end(), '|'), 48);
  EXPECT_EQ(break_that("0 0 0 1 0 + K", "X", 24), "");
}

// Malformed entity strings leave an entity of no known type that nothing
// builds geometry from, and never crash or produce NaN.
TEST_F(EntityTest, MalformedStringsGiveNoKnownType) {
  // The cases are too few fields, non-numbers, NaN, an overflowing value, a short arc, a short
  // circle and a double space.
  const char* bad[] = {"",
                       "1 2 3",
                       "1 2 D",
                       "1 2 0 abc 4 0 D",
                       "nan 0 0 1 1 0 D",
                       "0 0 0 1e999 0 1 D",
                       "0 0 0 5 0 90 + 5 0 A",
                       "0 0 0 5 K",
                       "NAN INF",
                       "1  2 0 3 4 0 D"};
  for (const char* s : bad) {
    entity e(s);
    EXPECT_EQ(e.type, "") << s;
    EXPECT_EQ(e.text, s);
    entity c = convert_from_string(s);
    EXPECT_EQ(c.type, "") << s;
    e.move_rotate(1, 1, 1, 0, 0);
    e.scale(2, 0, 0);
    e.mirror(0, 0, 1, 1);
    e.cutit2(1, 0);
    EXPECT_EQ(e.text, s) << "left unchanged";
    EXPECT_EQ(e.lng(), 0);
    entity_point p = e.tackaA(1);
    EXPECT_EQ(p.x, 0);
    e.break_it(24);
    EXPECT_EQ(e.broken, "");
    fx::expect_numbers_finite(e);
  }
}

TEST_F(EntityTest, AnyDecimalFormIsRead) {
  entity a("0 0 0 5 0.00 90.00 + 5.0 0 0 5e0 A");
  EXPECT_EQ(a.type, "A");
  EXPECT_DOUBLE_EQ(a.a2, 90);
  EXPECT_DOUBLE_EQ(a.y2, 5);
}

TEST_F(EntityTest, ZeroLengthLineStaysFinite) {
  // A line of zero length and an arc of radius 0 have no direction, so these calls only need to
  // stay finite.
  entity z("2 3 0 2 3 0 D");
  entity_point a = z.tackaA(1), b = z.tackaB(1);
  EXPECT_DOUBLE_EQ(a.x, 2);
  EXPECT_DOUBLE_EQ(b.y, 3);
  z.cutit2(0.5, 0);
  z.cutit2(0.5, 1);
  double ox = 0, oy = 0;
  z.point_offset(2, 3, 1, "L", ox, oy);
  EXPECT_TRUE(std::isfinite(ox) && std::isfinite(oy));
  fx::expect_finite(z);
  entity zr("1 1 0 0 0 90 + 1 1 1 1 A");  // radius 0
  zr.cutit2(0.5, 0);
  zr.move_rotate(1, 0, 0.3, 0, 0);
  zr.mirror(0, 0, 1, 0);
  fx::expect_finite(zr);
}

TEST_F(EntityTest, MiddlePointFromTheText) {
  // The minus direction runs clockwise from 0 to 90, the long way round, so the middle lies at 225
  // degrees. For the circle, the expected x is its point at the start angle of 45 degrees.
  entity a("0 0 0 1 0 90 - 1 0 0 1 A");
  EXPECT_NEAR(a.midX(), -std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(a.midY(), -std::sqrt(0.5), 1e-5);
  entity k("1 2 0 3 45 + K");
  EXPECT_NEAR(k.midX(), 1 + 3 * std::cos(PI_ / 4), 1e-9);
}
