// The greedy tour's nearest search in its spatial index against the rule it
// replaces, a look at every remaining point in input order: the same point
// (smallest whole-unit distance, the first in input order among equal
// distances) at every step, over seeded sets full of equal distances,
// repeated points, points on one line, clusters and coordinates large
// enough for the float rounding of the distance to matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "nearest_index.h"
#include "strutil.h"
#include "tsp_solver.h"

namespace {

// The distance as the solver has always taken it, written out here.
int reference_dist(int x, int y, int ox, int oy) {
  float dx = static_cast<float>(ox) - static_cast<float>(x);
  float dy = static_cast<float>(oy) - static_cast<float>(y);
  float d = std::floor(std::sqrt(dx * dx + dy * dy) + 0.5f);
  if (!(d < static_cast<float>(1 << 30))) return 1 << 30;
  return static_cast<int>(d);
}

using Points = std::vector<nearest_index::point>;

// The kinds of sets: `spread` is the coordinate range round `base`.
enum class Kind { Spread, Clusters, OneLine, Repeats };

Points make_points(std::mt19937& rng, int n, Kind kind, int base, int spread) {
  // base + a draw in 0..range, kept within int.
  auto at = [&](long long from, int range) {
    const long long v = from + static_cast<long long>(rng() % (static_cast<std::uint64_t>(range) + 1));
    return static_cast<int>(std::min<long long>(v, INT_MAX));
  };
  Points pts;
  std::vector<nearest_index::point> centres;
  for (int k = 0; k < 5; ++k) centres.push_back({at(base, spread), at(base, spread)});
  for (int i = 0; i < n; ++i) {
    switch (kind) {
      case Kind::Spread:
        pts.push_back({at(base, spread), at(base, spread)});
        break;
      case Kind::Clusters: {
        const auto& c = centres[static_cast<std::size_t>(i) % centres.size()];
        pts.push_back({at(c.x, spread / 50 + 1), at(c.y, spread / 50 + 1)});
        break;
      }
      case Kind::OneLine:
        pts.push_back({base, static_cast<int>(std::min<long long>(
                                 base + 200LL * (rng() % (static_cast<std::uint64_t>(spread) / 200 + 2)), INT_MAX))});
        break;
      case Kind::Repeats:
        // A few places, most points repeating one of them.
        pts.push_back(centres[rng() % centres.size()]);
        break;
    }
  }
  return pts;
}

// The greedy tour from `start` by the old rule: the remaining points in
// input order, the first with the strictly smallest distance taken.
std::vector<int> reference_tour(const Points& pts, int start, long long& closed) {
  std::deque<int> rest;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) rest.push_back(i);
  std::vector<int> t{start};
  rest.erase(rest.begin() + start);
  closed = 0;
  while (!rest.empty()) {
    const nearest_index::point& last = pts[static_cast<std::size_t>(t.back())];
    std::size_t bi = 0;
    int bd = reference_dist(last.x, last.y, pts[static_cast<std::size_t>(rest[0])].x,
                            pts[static_cast<std::size_t>(rest[0])].y);
    for (std::size_t i = 1; i < rest.size(); ++i) {
      const auto& p = pts[static_cast<std::size_t>(rest[i])];
      const int di = reference_dist(last.x, last.y, p.x, p.y);
      if (di < bd) {
        bd = di;
        bi = i;
      }
    }
    closed += bd;
    t.push_back(rest[bi]);
    rest.erase(rest.begin() + static_cast<long>(bi));
  }
  const auto& a = pts[static_cast<std::size_t>(t.back())];
  const auto& b = pts[static_cast<std::size_t>(t.front())];
  closed += reference_dist(a.x, a.y, b.x, b.y);
  return t;
}

struct SetCase {
  int n;
  Kind kind;
  int base, spread;
};

// Sets where distances tie often (small ranges, one line, repeats), where
// the float rounding of coordinates near 2^27 and 2^30 makes distances
// uneven, and where points lie more than 2^30 apart (distances at the cap,
// all equal).
const SetCase kSets[] = {
    {300, Kind::Spread, 0, 6},           {300, Kind::Spread, 0, 40},
    {500, Kind::Spread, -50000, 100000}, {400, Kind::Clusters, 0, 200000},
    {400, Kind::OneLine, 1000, 400000},  {300, Kind::Repeats, 0, 1000},
    {400, Kind::Spread, 134217000, 600}, {400, Kind::Clusters, 1073741000, 50000},
    {300, Kind::Spread, -2147483647, INT_MAX}, {200, Kind::Spread, -2000000000, 2000000000},
};

}  // namespace

TEST(GreedyTour, NearestSearchAgreesWithALookAtEveryPoint) {
  // Random queries from random places while points are taken out in a
  // random order.
  std::mt19937 rng(44);
  for (const SetCase& c : kSets) {
    const Points pts = make_points(rng, c.n, c.kind, c.base, c.spread);
    nearest_index index(pts);
    std::vector<char> alive(pts.size(), 1);
    std::vector<int> order;
    for (int i = 0; i < c.n; ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), rng);
    for (int step = 0; step <= c.n; ++step) {
      for (int q = 0; q < 3; ++q) {
        const auto& from = pts[rng() % pts.size()];
        int want = -1, want_d = 0;
        for (int i = 0; i < c.n; ++i) {
          if (!alive[static_cast<std::size_t>(i)]) continue;
          const auto& p = pts[static_cast<std::size_t>(i)];
          const int d = reference_dist(from.x, from.y, p.x, p.y);
          if (want < 0 || d < want_d) {
            want = i;
            want_d = d;
          }
        }
        int got_d = -7;
        const int got = index.nearest(from.x, from.y, got_d);
        ASSERT_EQ(got, want) << "base " << c.base << " spread " << c.spread << " step " << step;
        if (want >= 0) {
          ASSERT_EQ(got_d, want_d);
        }
      }
      if (step < c.n) {
        index.remove(order[static_cast<std::size_t>(step)]);
        alive[static_cast<std::size_t>(order[static_cast<std::size_t>(step)])] = 0;
      }
    }
    EXPECT_EQ(index.remaining(), 0u);
  }
}

TEST(GreedyTour, SolverToursAgreeWithTheOldRule) {
  // The solver's greedy tour (without its tables, as beyond 3000 points)
  // from several starts; and one set of 4,000 points on which the solver
  // keeps no tables of its own accord.
  std::mt19937 rng(45);
  auto check = [](const Points& pts, int start, bool tables_off) {
    std::string input;
    for (std::size_t i = 0; i < pts.size(); ++i)
      input += int2string(pts[i].x) + " " + int2string(pts[i].y) + " " + int2string(static_cast<int>(i)) + "|";
    tsp t;
    if (tables_off) t.use_tables(false);
    t.SETINPUTSTRING(input);
    const int len = t.nearest_neighbor_basic(start);
    long long want_len = 0;
    const std::vector<int> want = reference_tour(pts, start, want_len);
    ASSERT_EQ(t.tour.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) ASSERT_EQ(t.tour[k]->id, want[k]) << "position " << k;
    EXPECT_EQ(len, want_len > INT_MAX ? INT_MAX : static_cast<int>(want_len));
  };
  for (const SetCase& c : kSets) {
    const Points pts = make_points(rng, c.n, c.kind, c.base, c.spread);
    for (int start : {0, c.n / 2, c.n - 1}) check(pts, start, true);
  }
  check(make_points(rng, 4000, Kind::Spread, 0, 3000), 17, false);
  check(make_points(rng, 4000, Kind::OneLine, 0, 400000), 3999, false);
}

TEST(GreedyTour, StopCheckEndsATwoOptScanBetweenRows) {
  // Random points, whose greedy tour from the first point leaves moves for
  // the 2-opt to make.  A stop check that says stop at once leaves the
  // greedy tour as it is (the first scan is left before its first row's
  // move); without one the scan makes its moves.  The check is asked
  // between rows, and no more once the run is stopped.
  std::mt19937 rng(46);
  std::string input;
  for (int i = 0; i < 300; ++i)
    input += int2string(static_cast<int>(rng() % 100000)) + " " + int2string(static_cast<int>(rng() % 100000)) + " " +
             int2string(i) + "|";
  for (bool check : {false, true}) {
    tsp t;
    t.use_tables(false);
    t.SETINPUTSTRING(input);
    const int greedy = t.nearest_neighbor_basic(0);
    std::string greedy_order;
    for (const city* c : t.tour) greedy_order += int2string(c->id) + "|";
    int asked = 0;
    if (check) t.set_stop_check([&asked] { return ++asked > 0; });
    const int len = t.two_change();
    std::string order;
    for (const city* c : t.tour) order += int2string(c->id) + "|";
    if (check) {
      EXPECT_EQ(asked, 1);
      EXPECT_TRUE(t.stopped());
      EXPECT_EQ(len, greedy);
      EXPECT_EQ(order, greedy_order);
    } else {
      EXPECT_LT(len, greedy);
      EXPECT_NE(order, greedy_order);
    }
  }
}
