// Contours whose tool paths once entered the part, each with the sound
// result: the path keeps the kerf offset from the contour on the scrap side,
// sharp corners are rounded beyond a mitre of twice the kerf, features
// narrower than the tool are left uncut, a hole the tool does not fit into
// is marked, and the pierce point lies in the scrap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "kerf_reach.h"
#include "model_fixtures.h"
#include "polyline.h"

namespace {

using pts = std::vector<std::pair<double, double>>;
const double PI = 3.14159265358979323846;

// A part (counter-clockwise region) cut on `side` at kerf k and lead
// distance d, the lead where the lead rule puts it.
polyline cut(const std::vector<entity>& region, const std::string& side, double k, double d) {
  kerf::shape s{"fixture", region};
  polyline pl = kerf::contour_of(s, side, 0, 0);
  pl.findbestposition4lead();
  pl.generate_offset(false, k, d);
  return pl;
}

std::vector<entity> lines(const pts& p) {
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i)
    es.push_back(fx::line(p[i].first, p[i].second, p[(i + 1) % p.size()].first, p[(i + 1) % p.size()].second));
  return es;
}

// A spike of the given angle with its tip at (20, 50) on a 40 x 20 base.
std::vector<entity> spike(double deg) {
  double h = 30 * std::tan(deg * PI / 360);
  return lines({{0, 0}, {40, 0}, {40, 20}, {20 + h, 20}, {20, 50}, {20 - h, 20}, {0, 20}});
}

std::vector<entity> ngon(int n, double r) {
  pts p;
  for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * PI * i / n), r * std::sin(2 * PI * i / n)});
  return lines(p);
}

// Rectangle w x h with every corner rounded to r (counter-clockwise).
std::vector<entity> rounded(double w, double h, double r) {
  return {fx::line(r, 0, w - r, 0),     fx::arc(w - r, r, r, 270, 0, "+"),
          fx::line(w, r, w, h - r),     fx::arc(w - r, h - r, r, 0, 90, "+"),
          fx::line(w - r, h, r, h),     fx::arc(r, h - r, r, 90, 180, "+"),
          fx::line(0, h - r, 0, r),     fx::arc(r, r, r, 180, 270, "+")};
}

std::vector<entity> gear(int z, double R, double Rr, double gap) {
  pts p;
  double P = 2 * PI / z, g = gap / Rr, f = 0.1 * P;
  for (int j = 0; j < z; ++j) {
    double b = j * P;
    p.push_back({Rr * std::cos(b - g / 2), Rr * std::sin(b - g / 2)});
    p.push_back({Rr * std::cos(b + g / 2), Rr * std::sin(b + g / 2)});
    p.push_back({R * std::cos(b + g / 2 + f), R * std::sin(b + g / 2 + f)});
    p.push_back({R * std::cos(b + P - g / 2 - f), R * std::sin(b + P - g / 2 - f)});
  }
  return lines(p);
}

std::vector<entity> keyhole(double R, double w, double L) {
  double h = w / 2, y = -std::sqrt(R * R - h * h);
  double a1 = std::atan2(y, h) * 180 / PI + 360, a2 = std::atan2(y, -h) * 180 / PI + 360;
  entity a = fx::arc(0, 0, R, a1, a2, "+");
  return {a, fx::line(a.x2, a.y2, -h, y - L), fx::line(-h, y - L, h, y - L), fx::line(h, y - L, a.x1, a.y1)};
}

// An L bracket 60 x 40, legs 15 wide, its inner corner filleted to r.
std::vector<entity> bracket(double r) {
  return {fx::line(0, 0, 60, 0),       fx::line(60, 0, 60, 15),   fx::line(60, 15, 15 + r, 15),
          fx::arc(15 + r, 15 + r, r, 270, 180, "-"), fx::line(15, 15 + r, 15, 40),
          fx::line(15, 40, 0, 40),     fx::line(0, 40, 0, 0)};
}

}  // namespace

class KerfCasesTest : public fx::MmTest {};

TEST_F(KerfCasesTest, PathsKeepTheKerfFromThePart) {
  struct Case {
    const char* name;
    std::vector<entity> region;
    const char* side;
    double k, d;
  } cases[] = {
      {"10 degree spike", spike(10), "OUTSIDE", 1, 3},
      {"20 degree spike", spike(20), "OUTSIDE", 3, 3},
      {"36-gon r 20 at 1", ngon(36, 20), "OUTSIDE", 1, 3},
      {"36-gon r 20 at 3", ngon(36, 20), "OUTSIDE", 3, 3},
      {"36-gon hole at 3", ngon(36, 20), "INSIDE", 3, 3},
      {"hole with fillets 1.1", rounded(100, 50, 1.1), "INSIDE", 1, 3},
      {"14-tooth gear", gear(14, 40, 34, 4), "OUTSIDE", 3, 3},
      {"keyhole", keyhole(6, 3, 10), "INSIDE", 1, 3},
      {"L bracket, fillet 0.5", bracket(0.5), "OUTSIDE", 3, 3},
      {"hole radius 4", ngon(72, 4), "INSIDE", 3, 3},
      {"hole radius 3.2", ngon(72, 3.2), "INSIDE", 3, 3},
  };
  for (const Case& c : cases) {
    polyline pl = cut(c.region, c.side, c.k, c.d);
    EXPECT_FALSE(pl.offset_problem) << c.name;
    EXPECT_EQ(kerf::path_faults(pl, c.k, 0.001), "") << c.name;
  }
}

// Beyond a mitre of twice the kerf the path goes round the tip on an arc
// of radius k about it: no further out than k.
TEST_F(KerfCasesTest, SharpTipsAreRoundedNotMitredFar) {
  for (double deg : {10.0, 20.0}) {
    polyline pl = cut(spike(deg), "OUTSIDE", 3, 3);
    double top = -1e300;
    int round = 0;
    for (const entity& e : pl.offset_entities) {
      top = std::max({top, e.y1, e.y2});
      if (e.type == "A" && std::hypot(e.xc - 20, e.yc - 50) < 1e-6) {
        ++round;
        EXPECT_NEAR(e.r, 3, 1e-9);
      }
    }
    EXPECT_EQ(round, 1) << deg;
    EXPECT_LE(top, 53 + 1e-6) << deg;
  }
  // A right angle keeps its mitre.
  polyline sq = cut(lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), "OUTSIDE", 1, 1);
  ASSERT_EQ(sq.offset_entities.size(), 4u);
  for (const entity& e : sq.offset_entities) EXPECT_EQ(e.type, "D");
}

// A fillet whose offset radius stays above zero is kept as an arc, however
// small.
TEST_F(KerfCasesTest, SmallOffsetFilletStaysAnArc) {
  polyline pl = cut(rounded(100, 50, 1.1), "INSIDE", 1, 3);
  int arcs = 0;
  for (const entity& e : pl.offset_entities) {
    if (e.type != "A") continue;
    ++arcs;
    EXPECT_NEAR(e.r, 0.1, 1e-9);
  }
  EXPECT_EQ(arcs, 4);
}

// Holes the tool does not fit into, of any shape, have no path and are
// marked; a slot narrower than the tool likewise.
TEST_F(KerfCasesTest, HolesNarrowerThanTheToolVanish) {
  struct Case {
    const char* name;
    std::vector<entity> region;
  } cases[] = {
      {"4 x 4 square at 3", lines({{0, 0}, {4, 0}, {4, 4}, {0, 4}})},
      {"12-gon radius 2.5", ngon(12, 2.5)},
      {"slot 5 wide", {fx::line(0, 0, 20, 0), fx::arc(20, 2.5, 2.5, 270, 90, "+"), fx::line(20, 5, 0, 5),
                       fx::arc(0, 2.5, 2.5, 90, 270, "+")}},
  };
  for (const Case& c : cases) {
    polyline pl = cut(c.region, "INSIDE", 3, 3);
    EXPECT_TRUE(pl.offset_problem) << c.name;
    EXPECT_TRUE(pl.offset_entities.empty()) << c.name;
  }
  // The same outlines as parts are cut around.
  for (const Case& c : cases) {
    polyline pl = cut(c.region, "OUTSIDE", 3, 3);
    EXPECT_FALSE(pl.offset_problem) << c.name;
    EXPECT_EQ(kerf::path_faults(pl, 3, 0.001), "") << c.name;
  }
}

// A notch narrower than the tool is bridged: the path passes over it at
// the kerf from both its lips, and none of its elements turns back.
TEST_F(KerfCasesTest, NarrowNotchIsBridged) {
  polyline pl = cut(lines({{0, 0}, {40, 0}, {40, 20}, {22, 20}, {22, 10}, {18, 10}, {18, 20}, {0, 20}}),
                    "OUTSIDE", 3, 3);
  EXPECT_EQ(kerf::path_faults(pl, 3, 0.001), "");
  // Over the notch the arcs of radius 3 about its lips meet at
  // (20, 20 + sqrt(5)): nothing dips lower between x = 15 and 25.
  for (const entity& e : pl.offset_entities)
    for (auto p : {std::make_pair(e.x1, e.y1), std::make_pair(e.x2, e.y2)})
      if (p.first > 15 && p.first < 25) {
        EXPECT_GE(p.second, 20 + std::sqrt(5.0) - 1e-6) << e.text;
      }
}

// A hole whose neck is narrower than the tool splits into two regions the
// tool fits into: the path runs round one of them, and the contour says
// that the other stays uncut.  A hole with a wide enough neck, and the same
// outline cut from outside, are one path.
TEST_F(KerfCasesTest, NeckNarrowerThanTheToolIsNamed) {
  auto dumbbell = [](double neck) {
    const double lo = 10 - neck / 2, hi = 10 + neck / 2;
    return lines({{0, 0}, {20, 0}, {20, lo}, {30, lo}, {30, 0}, {50, 0}, {50, 20}, {30, 20}, {30, hi}, {20, hi},
                  {20, 20}, {0, 20}});
  };
  polyline split = cut(dumbbell(2), "INSIDE", 1.5, 1);
  EXPECT_FALSE(split.offset_problem);
  EXPECT_TRUE(split.offset_split);
  EXPECT_FALSE(split.offset_entities.empty());
  EXPECT_EQ(kerf::path_faults(split, 1.5, 0.001), "");
  for (const auto& c : {std::make_pair(dumbbell(4), "INSIDE"), std::make_pair(dumbbell(2), "OUTSIDE")}) {
    polyline whole = cut(c.first, c.second, 1.5, 1);
    EXPECT_FALSE(whole.offset_split) << c.second;
    EXPECT_EQ(kerf::path_faults(whole, 1.5, 0.001), "") << c.second;
  }
}

// What the kerf path passes by: edge slots 4 and 5.99 wide at kerf 3 (a
// tool 6 wide), with a square, round or pointed end, and a keyhole's stem
// 0.7 wide at kerf 1 and more are left out, and said to be; the same slots
// a little wider than the tool, inside corners of 90 and 60 degrees,
// fillets and round holes are cut, and are not.  Nor are sharp corners
// that no round tool reaches (an inside corner of 30 or 10 degrees, a
// triangular hole's apex of 53 degrees, a lens's tips): the path cuts there
// what a round tool cuts, and the part keeps only the wedge at the one
// corner.  The slots are 10 deep in a 40 x 20 plate, cut from outside; the
// keyhole is a hole of radius 5 with its stem 8 long.
TEST_F(KerfCasesTest, FeaturesNarrowerThanTheToolAreFound) {
  auto slot = [](double w) {
    const double a = 20 - w / 2, b = 20 + w / 2;
    return lines({{0, 0}, {40, 0}, {40, 20}, {b, 20}, {b, 10}, {a, 10}, {a, 20}, {0, 20}});
  };
  auto keyhole = [](double stem) {
    // Round the circle from the stem's right side back to its left side,
    // then down the stem and back: counter-clockwise round the hole.
    const double h = stem / 2, a = std::asin(h / 5) * 180 / PI;
    return std::vector<entity>{fx::arc(0, 0, 5, 90 + a, 90 - a + 360, "+"), fx::line(h, 5 * std::cos(a * PI / 180), h, 13),
                               fx::line(h, 13, -h, 13), fx::line(-h, 13, -h, 5 * std::cos(a * PI / 180))};
  };
  // The slot 4 wide ending in a half circle or in a point 4 deep.
  const std::vector<entity> round_end{fx::line(0, 0, 40, 0),  fx::line(40, 0, 40, 20), fx::line(40, 20, 22, 20),
                                      fx::line(22, 20, 22, 10), fx::arc(20, 10, 2, 0, 180, "-"), fx::line(18, 10, 18, 20),
                                      fx::line(18, 20, 0, 20),  fx::line(0, 20, 0, 0)};
  const std::vector<entity> pointed_end =
      lines({{0, 0}, {40, 0}, {40, 20}, {22, 20}, {22, 10}, {20, 6}, {18, 10}, {18, 20}, {0, 20}});
  // A lens between two arcs of radius 20 whose centres are 36 apart: tips
  // of about 52 degrees, 4 wide in the middle.
  const double tip = std::sqrt(20.0 * 20 - 18 * 18), up = std::atan2(18, tip) * 180 / PI;
  const std::vector<entity> lens{fx::arc(0, -18, 20, up, 180 - up, "+"), fx::arc(0, 18, 20, 180 + up, 360 - up, "+")};
  auto corner = [](double deg) {  // an inside corner deg degrees wide at (10, 10)
    return lines({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10 + 30 / std::tan(deg * PI / 180), 40}, {0, 40}});
  };
  struct Case {
    const char* name;
    std::vector<entity> region;
    const char* side;
    double k;
    bool left_out;
  } cases[] = {
      {"slot 4 at kerf 3", slot(4), "OUTSIDE", 3, true},
      {"slot 5.99 at kerf 3", slot(5.99), "OUTSIDE", 3, true},
      {"slot 6.2 at kerf 3", slot(6.2), "OUTSIDE", 3, false},
      {"slot 4 at kerf 1.5", slot(4), "OUTSIDE", 1.5, false},
      {"keyhole stem 0.7 at kerf 1", keyhole(0.7), "INSIDE", 1, true},
      {"keyhole stem 0.7 at kerf 2", keyhole(0.7), "INSIDE", 2, true},
      {"keyhole stem 0.7 at kerf 0.3", keyhole(0.7), "INSIDE", 0.3, false},
      {"plate with rounded corners as a hole", rounded(40, 20, 1), "INSIDE", 3, false},
      {"plate with rounded corners", rounded(40, 20, 1), "OUTSIDE", 3, false},
      {"square hole", lines({{0, 0}, {30, 0}, {30, 30}, {0, 30}}), "INSIDE", 3, false},
      {"round hole", {fx::circle(0, 0, 10, 0, "+")}, "INSIDE", 3, false},
      {"inside corner of 90 degrees", corner(90), "OUTSIDE", 3, false},
      {"inside corner of 61 degrees", corner(61), "OUTSIDE", 3, false},
      {"inside corner of 30 degrees", corner(30), "OUTSIDE", 3, false},
      {"inside corner of 10 degrees", corner(10), "OUTSIDE", 3, false},
      {"triangular hole with an apex of 53 degrees", lines({{0, 0}, {40, 0}, {20, 40}}), "INSIDE", 3, false},
      {"lens with tips of 52 degrees", lens, "INSIDE", 0.5, false},
      {"slot 4 with a round end at kerf 3", round_end, "OUTSIDE", 3, true},
      {"slot 4 with a pointed end at kerf 3", pointed_end, "OUTSIDE", 3, true},
      // Only the bottom's two square corners lie beyond 2 k, each alone:
      // a tool in either corner would reach it, this one cannot get in.
      {"slot 4.9 wide and 4 deep at kerf 2.96",
       lines({{0, 0}, {40, 0}, {40, 20}, {22.45, 20}, {22.45, 16}, {17.55, 16}, {17.55, 20}, {0, 20}}), "OUTSIDE", 2.96,
       true},
  };
  for (const Case& c : cases) {
    const polyline pl = cut(c.region, c.side, c.k, c.k);
    ASSERT_FALSE(pl.offset_entities.empty()) << c.name;
    EXPECT_FALSE(pl.offset_split) << c.name;
    EXPECT_EQ(kerf_path_leaves_out(pl.entities, pl.offset_entities, c.k), c.left_out) << c.name;
  }
}
