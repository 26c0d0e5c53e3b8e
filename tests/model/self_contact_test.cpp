// Contours that meet themselves: generated simple contours meet themselves
// nowhere, generated polygons cross themselves exactly where a plain check
// of every pair of sides says so, and drawn fixtures (a bow tie, loops
// joined at a corner, a frame with its title block) are told apart.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geom_text.h"
#include "kerf_fixtures.h"
#include "numtext.h"
#include "self_contact.h"
#include "settings.h"

namespace {

std::vector<entity> lines_through(const std::vector<std::pair<double, double>>& pts) {
  std::vector<entity> es;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    es.emplace_back(numtext::f6(a.first) + " " + numtext::f6(a.second) + " 0 " + numtext::f6(b.first) + " " +
                    numtext::f6(b.second) + " 0 D");
  }
  return es;
}

double orient(std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c) {
  return (b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first);
}

// Whether two sides that share no end cross (points in general position).
bool sides_cross(std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c,
                 std::pair<double, double> d) {
  return (orient(a, b, c) > 0) != (orient(a, b, d) > 0) && (orient(c, d, a) > 0) != (orient(c, d, b) > 0);
}

}  // namespace

TEST(SelfContact, GeneratedSimpleContoursMeetThemselvesNowhere) {
  for (int kind = 0; kind < kerf::kinds(); ++kind)
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::mt19937 rng(seed * 7919u + static_cast<unsigned>(kind));
      const double k = 0.5 + seed % 5;
      const kerf::shape s = kerf::make_shape(kind, k, rng);
      for (const char* side : {"OUTSIDE", "INSIDE"}) {
        const polyline pl = kerf::contour_of(s, side, 0.3 * seed, seed % s.es.size());
        const self_contact c = find_self_contact(pl.entities);
        EXPECT_EQ(c.kind, self_contact_kind::none)
            << s.name << " seed " << seed << " " << side << " at " << c.x << " " << c.y << " elements " << c.first
            << " " << c.second;
      }
    }
}

TEST(SelfContact, GeneratedPolygonsCrossThemselvesWhereTheirSidesDo) {
  int crossing = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-50, 50);
    std::uniform_int_distribution<int> count(3, 12);
    std::vector<std::pair<double, double>> pts(static_cast<std::size_t>(count(rng)));
    for (auto& p : pts) p = {numtext::f6_value(coord(rng)), numtext::f6_value(coord(rng))};
    const std::size_t n = pts.size();
    bool expected = false;
    for (std::size_t i = 0; i < n && !expected; ++i)
      for (std::size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j + 1 == n) continue;  // neighbours across the start
        if (sides_cross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
          expected = true;
          break;
        }
      }
    crossing += expected;
    EXPECT_EQ(contour_crosses_itself(lines_through(pts)), expected) << "seed " << seed;
  }
  EXPECT_GT(crossing, 100);  // both answers are tried
}

TEST(SelfContact, DrawnFixtures) {
  struct Case {
    const char* name;
    std::vector<std::string> es;
    self_contact_kind kind;
  };
  const std::vector<Case> cases = {
      {"bow tie", {"0 0 0 40 40 0 D", "40 40 0 40 0 0 D", "40 0 0 0 40 0 D", "0 40 0 0 0 0 D"},
       self_contact_kind::crosses},
      {"bow tie with its waist as a vertex",
       {"0 0 0 20 20 0 D", "20 20 0 40 40 0 D", "40 40 0 40 0 0 D", "40 0 0 20 20 0 D", "20 20 0 0 40 0 D",
        "0 40 0 0 0 0 D"},
       self_contact_kind::crosses},
      {"two squares through their common corner, one turning each way",
       {"0 0 0 0 10 0 D", "0 10 0 10 10 0 D", "10 10 0 20 10 0 D", "20 10 0 20 20 0 D", "20 20 0 10 20 0 D",
        "10 20 0 10 10 0 D", "10 10 0 10 0 0 D", "10 0 0 0 0 0 D"},
       self_contact_kind::crosses},
      {"a square with a second square hanging at its corner",
       {"0 0 0 0 10 0 D", "0 10 0 10 10 0 D", "10 10 0 10 20 0 D", "10 20 0 20 20 0 D", "20 20 0 20 10 0 D",
        "20 10 0 10 10 0 D", "10 10 0 10 0 0 D", "10 0 0 0 0 0 D"},
       self_contact_kind::touches},
      {"frame and title block through their common corner, ends a little apart",
       {"20 287 0 410 287 0 D", "410 287 0 410 10 0 D", "410 10 0 222.800018 10.000101 0 D",
        "222.800018 10.000101 0 222.800018 65.250086 0 D", "222.800018 65.250086 0 410.000061 65.250181 0 D",
        "410.000061 65.250181 0 410 10 0 D", "410 10 0 20 10 0 D", "20 10 0 20 287 0 D"},
       self_contact_kind::crosses},
      {"a triangle hanging at a vertex of a side",
       {"0 0 0 0 20 0 D", "0 20 0 20 20 0 D", "20 20 0 20 10 0 D", "20 10 0 30 15 0 D", "30 15 0 30 5 0 D",
        "30 5 0 20 10 0 D", "20 10 0 20 0 0 D", "20 0 0 0 0 0 D"},
       self_contact_kind::touches},
      {"a hairpin running back along itself",
       {"0 0 0 10 0 0 D", "10 0 0 5 0 0 D", "5 0 0 5 5 0 D", "5 5 0 0 0 0 D"}, self_contact_kind::crosses},
      {"an arc crossing a line", {"-10 0 0 10 0 0 D", "0 0 0 10 0 180 + 10 0 -10 0 A", "-10 0 0 -10 -5 0 D",
                                  "-10 -5 0 5 5 0 D", "5 5 0 -10 0 0 D"},
       self_contact_kind::crosses},
      {"a lens of two arcs, their ends some micrometres off the radius",
       {"20 -20 0 36.055520 123.690068 56.309932 - 0 10 40 10 A",
        "20 40 0 36.055520 303.690068 236.309932 - 40 10 0 10 A"},
       self_contact_kind::none},
      {"a slot with half circles", {"-10 5 0 10 5 0 D", "10 0 0 5 90 270 - 10 5 10 -5 A", "10 -5 0 -10 -5 0 D",
                                    "-10 0 0 5 270 90 - -10 -5 -10 5 A"},
       self_contact_kind::none},
      {"a circle", {"0 0 0 5 0 + K"}, self_contact_kind::none},
      // A half circle leaves the line before it straight back at the
      // cusp, and stays within the snap of it for some hundredths of a
      // millimetre.
      {"a line turning back into a half circle at a cusp",
       {"118.995748 105.880262 0.000000 119.644232 111.266815 0.000000 D",
        "119.644232 111.266815 0.000000 136.344564 109.256271 0.000000 D",
        "136.344564 109.256271 0.000000 118.759586 142.002568 0.000000 D",
        "118.759586 142.002568 0.000000 106.799101 112.813233 0.000000 D",
        "106.799101 112.813233 0.000000 115.469726 111.769381 0.000000 D",
        "115.469726 111.769381 0.000000 114.821241 106.382829 0.000000 D",
        "116.908494 106.131545 0.000000 2.102325 173.135230 353.135230 - 114.821241 106.382829 118.995748 105.880262 A"},
       self_contact_kind::none},
      // A spike of 3.4 degrees between an arc and a line: the rounding of
      // their common end moves where the line meets the arc's circle some
      // hundredths of a thousandth along them, beyond the snap.
      {"a spike between an arc and a line",
       {"9.131277 0.203994 0.000000 1.456355 115.176193 23.650714 - 8.511738 1.522001 10.465309 0.788225 A",
        "10.465309 0.788225 0.000000 10.059558 1.887530 0.000000 D", "10.059558 1.887530 0 8.511738 2.5 0 D",
        "8.511738 2.5 0 8.511738 1.522001 0 D"},
       self_contact_kind::none},
      // A crescent of two arcs meeting at tips of 8 degrees, in inches:
      // their circles meet some millionths of an inch from the written
      // ends, at either tip.
      {"a crescent of two arcs",
       {"0.787402 0.098425 0 0.347986 351.869898 188.130102 + 1.131890 0.049213 0.442913 0.049213 A",
        "0.787402 0.147638 0 0.358273 195.945396 344.054604 - 0.442913 0.049213 1.131890 0.049213 A"},
       self_contact_kind::none},
      // Arcs meeting at cusps, the small radius drawn rounded (1.66 for
      // 1.656854): the corner join put each joint on the large circle, 0.003
      // off the small one, and the two circles cross 0.09 from the cusp.
      {"a ring of arcs meeting at cusps, ends moved off the small circles",
       {"5.000000 -3.000000 0.000000 4.000000 45.000000 135.000000 + 7.828427 -0.171573 2.171573 -0.171573 A",
        "1.000000 1.000000 0 1.660000 315.000000 135.000000 + 2.171573 -0.171573 -0.171573 2.171573 A",
        "-3.000000 5.000000 0.000000 4.000000 315.000000 45.000000 + -0.171573 2.171573 -0.171573 7.828427 A",
        "1.000000 9.000000 0 1.660000 225.000000 45.000000 + -0.171573 7.828427 2.171573 10.171573 A",
        "5.000000 13.000000 0.000000 4.000000 225.000000 315.000000 + 2.171573 10.171573 7.828427 10.171573 A",
        "9.000000 9.000000 0 1.660000 135.000000 315.000000 + 7.828427 10.171573 10.171573 7.828427 A",
        "13.000000 5.000000 0.000000 4.000000 135.000000 225.000000 + 10.171573 7.828427 10.171573 2.171573 A",
        "9.000000 1.000000 0 1.660000 45.000000 225.000000 + 10.171573 2.171573 7.828427 -0.171573 A"},
       self_contact_kind::none},
      // The same with a small radius of 1.9 written, the ends lying 0.24
      // inside that circle: read from its text, each small arc runs
      // through its ends, as the cut runs it (about a centre on their
      // bisector, radius 1.66), and the ring meets itself nowhere.  (Kept
      // as written, it crosses: below.)
      {"a ring of arcs meeting at cusps, ends 0.24 off the small circles",
       {"5.000000 -3.000000 0.000000 4.000000 45.000000 135.000000 + 7.828427 -0.171573 2.171573 -0.171573 A",
        "1.000000 1.000000 0 1.900000 315.000000 135.000000 + 2.171573 -0.171573 -0.171573 2.171573 A",
        "-3.000000 5.000000 0.000000 4.000000 315.000000 45.000000 + -0.171573 2.171573 -0.171573 7.828427 A",
        "1.000000 9.000000 0 1.900000 225.000000 45.000000 + -0.171573 7.828427 2.171573 10.171573 A",
        "5.000000 13.000000 0.000000 4.000000 225.000000 315.000000 + 2.171573 10.171573 7.828427 10.171573 A",
        "9.000000 9.000000 0 1.900000 135.000000 315.000000 + 7.828427 10.171573 10.171573 7.828427 A",
        "13.000000 5.000000 0.000000 4.000000 135.000000 225.000000 + 10.171573 7.828427 10.171573 2.171573 A",
        "9.000000 1.000000 0 1.900000 45.000000 225.000000 + 10.171573 2.171573 7.828427 -0.171573 A"},
       self_contact_kind::none},
      {"a tail ending in a half circle with a cusp at each end, beside an arc of 1.8 km radius",
       {"2017.533691 1005.729988 0 2008.640008 992.049709 0 D", "2008.640008 992.049709 0 2010.545839 990.810710 0 D",
        "2010.126240 990.165282 0 0.769831 56.971713 236.971713 + 2010.545839 990.810710 2009.706641 989.519854 A",
        "2009.706641 989.519854 0 2007.800810 990.758853 0 D", "2007.800810 990.758853 0 2002.781671 983.038405 0 D",
        "1516814.497224 1044471.530287 0 1839435.447703 214.561281 214.560422 - 2002.781671 983.038404 1987.124268 "
        "1005.768314 A",
        "1987.124268 1005.768314 0 1998.184198 1012.814850 0 D",
        "2001.137695 1000.580905 0 12.585411 103.572538 60.354997 - 1998.184198 1012.814850 2007.362749 1011.518970 A",
        "2007.362749 1011.518970 0 2017.533691 1005.729988 0 D"},
       self_contact_kind::none},
  };
  // The fixtures' numbers are millimetres (the crescent's, inches, meet
  // themselves nowhere in either unit).
  const int unit = TABLE_im;
  TABLE_im = 1;
  for (const Case& c : cases) {
    std::vector<entity> es;
    for (const std::string& s : c.es) es.emplace_back(s);
    EXPECT_EQ(static_cast<int>(find_self_contact(es).kind), static_cast<int>(c.kind)) << c.name;
    // The answer does not depend on the element the contour starts with.
    for (std::size_t turn = 1; turn < es.size(); ++turn) {
      std::vector<entity> r(es.begin() + static_cast<std::ptrdiff_t>(turn), es.end());
      r.insert(r.end(), es.begin(), es.begin() + static_cast<std::ptrdiff_t>(turn));
      EXPECT_EQ(static_cast<int>(find_self_contact(r).kind), static_cast<int>(c.kind)) << c.name << " from "
                                                                                        << turn;
    }
  }
  // The ring kept as written, each small arc about its written centre with
  // the radius 1.9 and its ends 0.24 inside that circle: the circles cross
  // 0.24 deep, farther than any rounding moves a curve.
  const Case& off = cases[cases.size() - 2];
  std::vector<entity> es;
  for (const std::string& s : off.es) {
    es.emplace_back(s);
    if (entity_items(s)[3] == "1.900000") {
      const std::vector<std::string> it = entity_items(s);
      es.back().xc = numtext::to_double(it[0]);
      es.back().yc = numtext::to_double(it[1]);
      es.back().r = 1.9;
      es.back().a1 = numtext::to_double(it[4]);
      es.back().a2 = numtext::to_double(it[5]);
    }
  }
  for (std::size_t turn = 0; turn < es.size(); ++turn) {
    std::vector<entity> r(es.begin() + static_cast<std::ptrdiff_t>(turn), es.end());
    r.insert(r.end(), es.begin(), es.begin() + static_cast<std::ptrdiff_t>(turn));
    EXPECT_EQ(find_self_contact(r).kind, self_contact_kind::crosses) << "kept as written, from " << turn;
  }
  TABLE_im = unit;
}

// The loops of a contour that touches itself: each closes on itself and
// meets itself nowhere, the loops together hold every stretch of the
// contour once (their lengths add up to its length), each keeps the
// direction of travel (its side named by its turn), and a loop inside
// another comes first.  A contour that crosses itself, or does not meet
// itself at all, has no loops; neither has a centre cut.
TEST(SelfContact, TouchingContourSplitsIntoItsLoops) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<std::string> sides;  // of the loops in order; empty: none
  };
  const std::vector<Case> cases = {
      {"figure eight through a corner", {{0, 0}, {20, 0}, {20, 20}, {30, 20}, {30, 30}, {20, 30}, {20, 20}, {0, 20}},
       {"INSIDE", "INSIDE"}},
      {"a diamond hanging from a hole's side",
       {{0, 0}, {20, 0}, {15, 10}, {20, 20}, {25, 10}, {20, 0}, {40, 0}, {40, 40}, {0, 40}},
       {"OUTSIDE", "INSIDE"}},
      {"a corner on the middle of the first side", {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {15, 20}, {20, 0}, {5, 15}},
       {"INSIDE", "INSIDE"}},
      {"figure eight through its waist (crossing)", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, {}},
      {"a square", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    polyline pl;
    pl.cut_type = "INSIDE";
    pl.entities = lines_through(c.points);
    pl.lead_x = (c.points[0].first + c.points[1].first) / 2;
    pl.lead_y = (c.points[0].second + c.points[1].second) / 2;
    const std::vector<polyline> loops = touching_loops(pl);
    ASSERT_EQ(loops.size(), c.sides.size());
    double whole = 0, parts = 0;
    for (const entity& e : pl.entities) whole += e.lng();
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const std::vector<entity>& l = loops[i].entities;
      EXPECT_EQ(loops[i].cut_type, c.sides[i]) << i;
      ASSERT_FALSE(l.empty());
      EXPECT_NEAR(l.back().x2, l.front().x1, 1e-9);
      EXPECT_NEAR(l.back().y2, l.front().y1, 1e-9);
      for (std::size_t k = 0; k + 1 < l.size(); ++k) {
        EXPECT_NEAR(l[k].x2, l[k + 1].x1, 1e-9);
        EXPECT_NEAR(l[k].y2, l[k + 1].y1, 1e-9);
      }
      EXPECT_EQ(find_self_contact(l).kind, self_contact_kind::none) << i;
      for (const entity& e : l) parts += e.lng();
    }
    if (!loops.empty()) { EXPECT_NEAR(parts, whole, 1e-6); }
  }
  polyline centre;
  centre.cut_type = "CENTRE";
  centre.entities = lines_through(cases[0].points);
  EXPECT_TRUE(touching_loops(centre).empty());
}
