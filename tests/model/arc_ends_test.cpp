// An arc read from its entity string ends at the end points the string
// holds: its angles, rounded to six decimals as written, only say which way
// round it goes.  Seeded arcs of every size, written by the entity's own
// writer and read back, keep their sweep within the rounding of their
// texts and end, as their centre, radius, start angle and sweep place them,
// at their end points.  Set VAD_ARC_ENDS_RUNS for a longer run (the count
// of arcs).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "entity.h"
#include "geom_points.h"
#include "kerf_path.h"

namespace {

const double PI = 3.14159265358979323846;

// How far an arc's end, reckoned from its numbers as the cut reads them
// (pi to the double's precision), may lie from the end point it holds: the
// rounding of the centre, the radius and the end to six decimals.
const double END_GRAIN = 4e-6;

// The distance from the held start and end to the points the arc's centre,
// radius, start angle and sweep give.
double start_off(const entity& e) {
  const double a = e.a1 * PI / 180;
  return std::hypot(e.xc + e.r * std::cos(a) - e.x1, e.yc + e.r * std::sin(a) - e.y1);
}
double end_off(const entity& e) {
  const double b = (e.a1 + arc_sweep_deg(e)) * PI / 180;
  return std::hypot(e.xc + e.r * std::cos(b) - e.x2, e.yc + e.r * std::sin(b) - e.y2);
}

// The arc about (cx, cy) of radius r from angle a (degrees) sweeping s
// (degrees, negative clockwise), in the entity's own six-decimal form.
std::string arc_text(double cx, double cy, double r, double a, double s) {
  entity e;
  e.type = "A";
  e.dir = s > 0 ? "+" : "-";
  e.xc = cx;
  e.yc = cy;
  e.r = r;
  const double b = a + s;
  e.x1 = cx + r * std::cos(a * PI / 180);
  e.y1 = cy + r * std::sin(a * PI / 180);
  e.x2 = cx + r * std::cos(b * PI / 180);
  e.y2 = cy + r * std::sin(b * PI / 180);
  e.a1 = std::fmod(a + 360, 360.0);
  e.a2 = std::fmod(std::fmod(b, 360.0) + 360, 360.0);
  e.refresh_entity_string();
  return e.text;
}

}  // namespace

// Written arcs read back: a plate's edge of radius 2000 and a bulge's
// arc of radius 3.75e6, whose six-decimal angles put their ends 1e-5 and
// 0.01 from the end points, end at them; the text stays as written.
TEST(ArcEnds, ArcsOfLargeRadiusEndAtTheirEndPoints) {
  const char* const arcs[] = {
      "1999.374902 50.000000 0.000000 2000.000000 181.432544 178.567456 - 0.000000 0.000000 0.000000 100.000000 A",
      "150.000000 -1894.367068 0.000000 2000.000000 94.301222 85.698778 - 0.000000 100.000000 300.000000 "
      "100.000000 A",
      "150.000000 -3749899.998500 0.000000 3750000.001500 90.002292 89.997708 - 0.000000 100.000000 300.000000 "
      "100.000000 A",
      "150.000000 3749999.998500 0.000000 3750000.001500 270.002292 269.997708 - 300.000000 0.000000 0.000000 "
      "0.000000 A",
  };
  for (const char* t : arcs) {
    for (const entity& e : {entity(t), convert_from_string(t)}) {
      EXPECT_EQ(e.text, t);
      EXPECT_LE(start_off(e), END_GRAIN) << t;
      EXPECT_LE(end_off(e), END_GRAIN) << t;
      EXPECT_LT(arc_sweep_deg(e), 0) << t;
      EXPECT_GT(arc_sweep_deg(e), -10) << t;
    }
  }
}

// Arcs whose angles the ends do not tell keep their angles as written:
// equal angles (no sweep, or a circle alone), ends at one point (a whole
// turn), ends that lie further from the angles than six decimals can put
// them (angles written with two decimals, ends of another arc), and a
// direction word the ends cannot follow.
TEST(ArcEnds, AnglesTheEndsDoNotTellStayAsWritten) {
  const struct {
    const char* text;
    double a1, a2;
  } cases[] = {
      {"0 0 0 5 30 30 + 4.330127 2.5 4.330127 2.5 A", 30, 30},
      {"0 0 0 5 30 30 + 4.330127 2.5 4.330128 2.5 A", 30, 30},
      {"0 0 0 5 30.000001 30 + 4.330127 2.5 4.330127 2.5 A", 30.000001, 30},
      {"0 0 0 5 0 90.5 + 5 0 0 5 A", 0, 90.5},
      {"0 0 0 5 0 90.01 + 5 0 0 5 A", 0, 90.01},
      {"0 0 0 1 0 90 + 0 0 0 0 A", 0, 90},
      {"0 0 0 1 0 90 ? 1 0 0 1 A", 0, 90},
      // the ends would sweep the other way round
      {"0 0 0 1000 10 10.0000001 + 984.807753 173.648178 984.807753 173.648177 A", 10, 10.0000001},
  };
  for (const auto& c : cases) {
    const entity e(c.text);
    EXPECT_EQ(e.type, "A") << c.text;
    EXPECT_EQ(e.a1, c.a1) << c.text;
    EXPECT_EQ(e.a2, c.a2) << c.text;
  }
  // Ends that tell the arc: a quarter, and a keyhole that goes nearly all
  // the way round, keep their sweep.
  const entity quarter("0 0 0 5 0 90 + 5 0 0 5 A");
  EXPECT_NEAR(arc_sweep_deg(quarter), 90, 1e-9);
  const entity keyhole("0 0 0 1 12 10 + 0.978148 0.207912 0.984808 0.173648 A");
  EXPECT_NEAR(arc_sweep_deg(keyhole), 358, 1e-4);
}

// An arc whose radius (or centre) its ends disagree with beyond the
// rounding of its texts runs through its ends, as the cut runs it: the
// centre moves onto the ends' bisector, nearest where it was written, the
// radius is the ends' distance from it, the angles are the ends', and the
// text is written anew from those numbers.  Within the rounding the arc
// stays as written; a whole turn stays one.
TEST(ArcEnds, ArcsWhoseRadiusTheEndsDisagreeWithRunThroughTheirEnds) {
  const struct {
    const char* text;
    double xc, yc, r, a1, a2;
    bool rewritten;
  } cases[] = {
      // a bore of 30 written with the radius 3
      {"50 50 0 3 0 180 + 80 50 20 50 A", 50, 50, 30, 0, 180, true},
      // ends of another arc: the half circle between them
      {"0 0 0 1 0 90 + 7 7 8 8 A", 7.5, 7.5, std::sqrt(0.5), 225, 45, true},
      // a whole turn about its written centre
      {"0 0 0 3 0 360 + 30 0 30 0 A", 0, 0, 30, 0, 360, true},
      // within the rounding of six decimals
      {"0 0 0 5.000002 0 90 + 5 0 0 5 A", 0, 0, 5.000002, 0, 90, false},
  };
  for (const auto& c : cases) {
    const entity e(c.text);
    ASSERT_EQ(e.type, "A") << c.text;
    EXPECT_NEAR(e.xc, c.xc, 1e-12) << c.text;
    EXPECT_NEAR(e.yc, c.yc, 1e-12) << c.text;
    EXPECT_NEAR(e.r, c.r, 1e-12) << c.text;
    EXPECT_NEAR(e.a1, c.a1, 1e-9) << c.text;
    EXPECT_NEAR(e.a2, c.a2, 1e-9) << c.text;
    EXPECT_EQ(e.text != c.text, c.rewritten) << c.text << " -> " << e.text;
    EXPECT_NEAR(std::hypot(e.x1 - e.xc, e.y1 - e.yc), e.r, 3e-6) << c.text;
    EXPECT_NEAR(std::hypot(e.x2 - e.xc, e.y2 - e.yc), e.r, 3e-6) << c.text;
    // Read again, the text written anew gives the same arc.
    const entity again(e.text);
    EXPECT_NEAR(again.r, e.r, 1e-6) << e.text;
    EXPECT_EQ(again.text, e.text);
  }
  EXPECT_TRUE(whole_turn(entity("0 0 0 3 0 360 + 30 0 30 0 A")));
}

// Seeded arcs: radii from 0.01 to 1e7, centres up to 1e4 away, sweeps of
// every size either way round (tiny, ordinary, all but a whole turn).
// Written and read back, each keeps its sweep within the rounding of its
// texts, and each whose ends lie apart ends at them.
TEST(ArcEnds, WrittenArcsReadBackEndingAtTheirEnds) {
  long runs = 20000;
  if (const char* n = std::getenv("VAD_ARC_ENDS_RUNS")) runs = std::atol(n);
  std::mt19937_64 rng(51);
  std::uniform_real_distribution<double> unit(0, 1);
  long checked_ends = 0;
  for (long i = 0; i < runs; ++i) {
    const double r = std::pow(10.0, -2 + 9 * unit(rng));
    const double cx = (unit(rng) - 0.5) * 2e4, cy = (unit(rng) - 0.5) * 2e4;
    const double a = 360 * unit(rng);
    double s = 0;
    switch (i % 3) {
      case 0: s = std::pow(10.0, -6 + 6 * unit(rng)); break;            // tiny
      case 1: s = 1 + 358 * unit(rng); break;                           // ordinary
      default: s = 360 - std::pow(10.0, -6 + 6 * unit(rng)); break;     // all but a whole turn
    }
    if (unit(rng) < 0.5) s = -s;
    const std::string t = arc_text(cx, cy, r, a, s);
    const entity e(t);
    ASSERT_EQ(e.type, "A") << t;
    // The rounding of the texts: two angles, and the directions of two ends
    // each moved at the end and at the centre.
    const double slack = ARC_TEXT_DEGREES + 4 * ARC_TEXT_LENGTH / r * 180 / PI;
    const double got = arc_sweep_deg(e);
    // A sweep of next to nothing can read as none at all (its angles equal
    // as written).
    if (!(e.a1 == e.a2 && std::fabs(s) <= ARC_TEXT_DEGREES)) {
      ASSERT_LE(std::fabs(got - s), slack) << t << " written for a sweep of " << s;
    }
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < 1e-4) continue;
    ++checked_ends;
    ASSERT_LE(start_off(e), END_GRAIN) << t;
    ASSERT_LE(end_off(e), END_GRAIN) << t;
  }
  EXPECT_GT(checked_ends, runs / 2);
}
