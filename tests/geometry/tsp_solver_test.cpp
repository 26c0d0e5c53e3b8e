#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "strutil.h"
#include "testutil.h"
#include "tsp_solver.h"

namespace {

std::string points_text(const std::vector<std::vector<int>>& pts) {
  std::string s;
  for (const auto& p : pts) s += int2string(p[0]) + " " + int2string(p[1]) + " " + int2string(p[2]) + "|";
  return s;
}

// Ids of an order string, in order.
std::vector<int> ids_of(const std::string& order) {
  std::vector<int> out;
  for (const auto& piece : split(order, '|')) out.push_back(std::stoi(piece));
  return out;
}

int rounded_dist(int x1, int y1, int x2, int y2) {
  float dx = float(x2) - float(x1), dy = float(y2) - float(y1);
  return int(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5f));
}

}  // namespace

TEST(TspSolver, SmallSetsWithKnownTours) {
  struct Case { const char* input; int length; const char* order; };
  const Case cases[] = {
      {"5 5 7|", 0, "7|"},
      {"0 0 3|10 0 5|", 20, "3|5|"},            // input order: the second start only ties
      {"10 0 5|0 0 3|", 20, "5|3|"},
      {"0 0 0|10 10 1|10 0 2|0 10 3|", 40, "0|2|1|3|"},
      {"0 10 3|0 0 0|10 10 1|10 0 2|", 40, "3|0|2|1|"},  // same square, other input order
      {"0 0 0|1 1 1|", 2, "0|1|"},              // sqrt 2 rounds to 1
      {"0 0 0|1 2 1|", 4, "0|1|"},              // sqrt 5 rounds to 2
      {"0 0 0|3 4 1|", 10, "0|1|"},
      {"12.7 0 4|0 0 9|", 24, "4|9|"},          // a leading integer is taken: 12.7 reads 12
  };
  for (const auto& c : cases) {
    tsp t;
    t.SETINPUTSTRING(c.input);
    EXPECT_TRUE(t.input_ok()) << c.input;
    EXPECT_EQ(t.nearest_neighbor(), c.length) << c.input;
    EXPECT_EQ(t.result, c.order) << c.input;
    EXPECT_TRUE(t.found()) << c.input;
  }
}

TEST(TspSolver, WritesSolutionFile) {
  tsp t;
  t.SETINPUTSTRING("0 0 0|10 10 1|10 0 2|0 10 3|");
  ASSERT_EQ(t.nearest_neighbor(), 40);
  EXPECT_EQ(testutil::read_file(OUTPUT_FN), "40\n0\n2\n1\n3\n");
  t.SETINPUTSTRING("5 5 7|");
  ASSERT_EQ(t.nearest_neighbor(), 0);
  EXPECT_EQ(testutil::read_file("tavro_solution.txt"), "0\n7\n");
}

TEST(TspSolver, UnwritableSolutionFileKeepsResult) {
  // Earlier tests of this program may have left the file in the shared folder.
  testutil::remove_tree("tavro_solution.txt");
  ASSERT_EQ(testutil::shell("mkdir -p tavro_solution.txt"), 0);  // a folder in its place
  tsp t;
  t.SETINPUTSTRING("0 0 1|0 5 2|");
  EXPECT_EQ(t.nearest_neighbor(), 10);
  EXPECT_EQ(t.result, "1|2|");
  EXPECT_TRUE(t.found());
  testutil::remove_tree("tavro_solution.txt");
}

TEST(TspSolver, TwoOptBeatsEveryGreedyTour) {
  // Six points where the best greedy tour over all starts is 45 long and
  // crosses itself; 2-opt reaches the optimum of 42 (checked by trying every
  // order).
  const std::vector<std::vector<int>> pts = {{10, 4, 0}, {12, 10, 1}, {19, 7, 2},
                                             {7, 10, 3},  {5, 7, 4},   {9, 17, 5}};
  tsp t;
  t.SETINPUTSTRING(points_text(pts));
  int best_greedy = TSP_NO_TOUR;
  for (int s = 0; s < t.n_cities; ++s) best_greedy = std::min(best_greedy, t.nearest_neighbor_basic(s));
  EXPECT_EQ(best_greedy, 45);
  EXPECT_EQ(t.nearest_neighbor(), 42);
  EXPECT_EQ(t.result, "0|4|3|5|1|2|");
  // the returned length is the length of the tour in `result`
  std::vector<int> ids = ids_of(t.result);
  int len = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& a = pts[ids[i]];
    const auto& b = pts[ids[(i + 1) % ids.size()]];
    len += rounded_dist(a[0], a[1], b[0], b[1]);
  }
  EXPECT_EQ(len, 42);
}

TEST(TspSolver, ConvexPointsGiveTheirPerimeter) {
  // 2-opt removes every crossing; on points in convex position the only tour
  // without crossings is the polygon itself, which is the optimum.
  const int n = 16;
  std::vector<std::vector<int>> pts;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    pts.push_back({int(std::lround(1000 * std::cos(a))), int(std::lround(1000 * std::sin(a))), i});
  }
  int perimeter = 0;
  for (int i = 0; i < n; ++i)
    perimeter += rounded_dist(pts[i][0], pts[i][1], pts[(i + 1) % n][0], pts[(i + 1) % n][1]);
  std::vector<std::vector<int>> shuffled = pts;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  tsp t;
  t.SETINPUTSTRING(points_text(shuffled));
  EXPECT_EQ(t.nearest_neighbor(), perimeter);
  std::vector<int> ids = ids_of(t.result);
  ASSERT_EQ(int(ids.size()), n);
  EXPECT_EQ(ids[0], shuffled[0][2]);  // the tour starts at its start point
  for (int i = 0; i < n; ++i) {
    int step = (ids[(i + 1) % n] - ids[i] + n) % n;
    EXPECT_TRUE(step == 1 || step == n - 1) << t.result;
  }
}

TEST(TspSolver, NoTourLeavesNoStaleResult) {
  tsp t;
  t.SETINPUTSTRING("0 0 0|10 10 1|10 0 2|0 10 3|");
  ASSERT_EQ(t.nearest_neighbor(), 40);

  // empty input: no tour, and the earlier order is gone
  t.SETINPUTSTRING("");
  EXPECT_EQ(t.nearest_neighbor(), TSP_NO_TOUR);
  EXPECT_FALSE(t.found());
  EXPECT_EQ(t.result, "");

  // input that is not "X Y id": nothing is loaded
  for (const char* bad : {"1 2|", "0 0 0|a 1 1|", "0 0 0||1 1 1|", " 0 0 0|"}) {
    t.SETINPUTSTRING(bad);
    EXPECT_FALSE(t.input_ok()) << bad;
    EXPECT_EQ(t.n_cities, 0) << bad;
    EXPECT_EQ(t.nearest_neighbor(), TSP_NO_TOUR) << bad;
    EXPECT_EQ(t.order_or_input_order(), "") << bad;
  }
}

TEST(TspSolver, StoppedRun) {
  tsp t;
  t.SETINPUTSTRING("0 0 4|10 10 5|10 0 6|0 10 7|");
  ASSERT_EQ(t.nearest_neighbor(), 40);
  ASSERT_EQ(t.result, "4|6|5|7|");

  // A limit that has run out at once: the first greedy tour of the new
  // points is kept unimproved, no further start is tried, and nothing of the
  // earlier run's order is left.
  const char* six = "10 4 0|12 10 1|19 7 2|7 10 3|5 7 4|9 17 5|";
  t.SETINPUTSTRING(six);
  int greedy0 = t.nearest_neighbor_basic(0);
  std::string greedy_order;
  for (const city* c : t.tour) greedy_order += int2string(c->id) + "|";
  ASSERT_GT(greedy0, 42);
  t.set_time_limit(1e-12);
  EXPECT_EQ(t.nearest_neighbor(), greedy0);
  EXPECT_TRUE(t.stopped());
  EXPECT_TRUE(t.found());
  EXPECT_EQ(t.result, greedy_order);
  EXPECT_EQ(testutil::read_file(OUTPUT_FN), int2string(greedy0) + "\n" + replaceAll2(greedy_order, "|", "\n"));

  // the stop flag is cleared when the next run begins; limits of no use
  // (absurdly long, not a number) mean no limit
  t.set_time_limit(1e300);
  t.stop();
  EXPECT_EQ(t.nearest_neighbor(), 42);
  t.set_time_limit(std::nan(""));
  EXPECT_EQ(t.nearest_neighbor(), 42);
  t.set_time_limit(0);
  t.stop();
  EXPECT_EQ(t.nearest_neighbor(), 42);
  EXPECT_FALSE(t.stopped());
  EXPECT_EQ(t.order_or_input_order(), "0|4|3|5|1|2|");

  // no tour: the caller takes the input order
  t.SETINPUTSTRING("");
  EXPECT_EQ(t.nearest_neighbor(), TSP_NO_TOUR);
  EXPECT_EQ(t.order_or_input_order(), "");
}

TEST(TspSolver, StopFromAnotherThreadDuringASearchOnSeveralThreads) {
  // A set large enough for the starts to run side by side, stopped while
  // they run: the run ends with a whole tour of the starts it finished,
  // written to the solution file, and the next run clears the stop.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(0, 100000);
  const int n = 1500;
  std::vector<std::vector<int>> pts;
  for (int i = 0; i < n; ++i) pts.push_back({coord(rng), coord(rng), i});
  tsp t;
  t.SETINPUTSTRING(points_text(pts));
  const int greedy0 = t.nearest_neighbor_basic(0);
  std::thread stopper([&t] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    t.stop();
  });
  const int len = t.nearest_neighbor();
  stopper.join();
  EXPECT_TRUE(t.stopped());
  ASSERT_TRUE(t.found());
  EXPECT_LE(len, greedy0);
  std::vector<int> ids = ids_of(t.result);
  ASSERT_EQ(int(ids.size()), n);
  long long total = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& a = pts[static_cast<std::size_t>(ids[i])];
    const auto& b = pts[static_cast<std::size_t>(ids[(i + 1) % ids.size()])];
    total += rounded_dist(a[0], a[1], b[0], b[1]);
  }
  EXPECT_EQ(total, len);
  EXPECT_EQ(testutil::read_file(OUTPUT_FN).substr(0, int2string(len).size() + 1), int2string(len) + "\n");
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < n; ++i) ASSERT_EQ(ids[static_cast<std::size_t>(i)], i);
}

TEST(TspSolver, TimeLimitStillGivesATour) {
  // A limit far shorter than the first start's improvement takes, however
  // fast the machine: the first start's tour is kept, improved as far as the
  // time allowed, and no later start begins.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(0, 100000);
  const int n = 400;
  std::vector<std::vector<int>> pts;
  for (int i = 0; i < n; ++i) pts.push_back({coord(rng), coord(rng), 1000 + i});
  tsp t;
  t.SETINPUTSTRING(points_text(pts));
  int greedy0 = t.nearest_neighbor_basic(0);
  t.set_time_limit(1e-6);
  int len = t.nearest_neighbor();
  EXPECT_TRUE(t.found());
  EXPECT_LE(len, greedy0);
  std::vector<int> ids = ids_of(t.result);
  ASSERT_EQ(int(ids.size()), n);
  EXPECT_EQ(ids[0], 1000);
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < n; ++i) EXPECT_EQ(ids[i], 1000 + i);
}

TEST(TspSolver, CopyCityDequeMakesOwnCopies) {
  std::deque<city*> src{new city(1, 2, 3, 1, false), new city(4, 5, 6, 4, true)};
  std::deque<city*> dst{new city(9, 9, 9, 9, false)};
  EXPECT_EQ(copy_city_deque(src, dst), 2);
  ASSERT_EQ(dst.size(), 2u);
  EXPECT_NE(dst[0], src[0]);
  EXPECT_EQ(dst[1]->id, 4);
  EXPECT_EQ(dst[1]->y, 6);
  EXPECT_TRUE(dst[1]->flag);
  for (city* c : src) delete c;
  for (city* c : dst) delete c;
}

namespace {

// The search written out step by step, as slowly as it reads: greedy tour
// from every start, then 2-opt that recounts the length and starts again
// from the first pair after every move.  Only the distances are worked out
// once beforehand.
struct ReferenceSearch {
  std::vector<std::vector<int>> pts;
  std::vector<int> table;
  int d(int a, int b) const { return table[std::size_t(a) * pts.size() + std::size_t(b)]; }
  int closed(const std::vector<int>& t) const {
    int s = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) s += d(t[i], t[i + 1]);
    return s + d(t[0], t.back());
  }
  std::string run(int& best) {
    const int n = int(pts.size());
    table.assign(std::size_t(n) * std::size_t(n), 0);
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) table[std::size_t(a) * std::size_t(n) + std::size_t(b)] =
          rounded_dist(pts[a][0], pts[a][1], pts[b][0], pts[b][1]);
    best = TSP_NO_TOUR;
    std::string order;
    for (int start = 0; start < n; ++start) {
      std::vector<int> rest;
      for (int i = 0; i < n; ++i) rest.push_back(i);
      std::vector<int> t{start};
      rest.erase(rest.begin() + start);
      while (!rest.empty()) {
        std::size_t bi = 0;
        for (std::size_t i = 1; i < rest.size(); ++i)
          if (d(t.back(), rest[i]) < d(t.back(), rest[bi])) bi = i;
        t.push_back(rest[bi]);
        rest.erase(rest.begin() + long(bi));
      }
      int len = closed(t);
      for (bool again = true; again;) {
        again = false;
        for (int i = 1; i < n && !again; ++i)
          for (int j = i + 1; j <= n - 2 && !again; ++j)
            if (d(t[i - 1], t[j]) + d(t[i], t[j + 1]) < d(t[i - 1], t[i]) + d(t[j], t[j + 1])) {
              std::reverse(t.begin() + i, t.begin() + j + 1);
              len = closed(t);
              again = true;
            }
      }
      if (len < best) {
        best = len;
        order.clear();
        for (int i : t) order += int2string(pts[i][2]) + "|";
      }
    }
    return order;
  }
};

// Random points: `grid` is the coordinate range (small ranges give many equal
// distances), `clusters` > 0 gathers them round that many centres, and
// every `dup`-th point repeats the one before it (0: none).
std::vector<std::vector<int>> random_points(std::mt19937& rng, int n, int grid, int clusters, int dup) {
  std::uniform_int_distribution<int> coord(0, grid);
  std::vector<std::vector<int>> centres;
  for (int k = 0; k < clusters; ++k) centres.push_back({coord(rng), coord(rng)});
  std::uniform_int_distribution<int> near(-grid / 20, grid / 20);
  std::vector<std::vector<int>> pts;
  for (int i = 0; i < n; ++i) {
    if (dup > 0 && i > 0 && i % dup == 0) {
      pts.push_back({pts.back()[0], pts.back()[1], 100 + i});
    } else if (clusters > 0) {
      const auto& c = centres[std::size_t(i) % centres.size()];
      pts.push_back({c[0] + near(rng), c[1] + near(rng), 100 + i});
    } else {
      pts.push_back({coord(rng), coord(rng), 100 + i});
    }
  }
  return pts;
}

// Each set is solved with the tables (up to 3000 points) and, for the
// smaller sets, without them (as beyond 3000 points): both must give the
// step-by-step search's tour and length.
struct RandomSet { int n, grid, clusters, dup; };

void expect_same_tours(const std::vector<RandomSet>& sets, unsigned seed) {
  std::mt19937 rng(seed);
  for (const RandomSet& s : sets) {
    ReferenceSearch ref;
    ref.pts = random_points(rng, s.n, s.grid, s.clusters, s.dup);
    int want_len = 0;
    std::string want = ref.run(want_len);
    for (bool tables : {true, false}) {
      if (!tables && s.n > 61) continue;
      tsp t;
      t.use_tables(tables);
      t.SETINPUTSTRING(points_text(ref.pts));
      EXPECT_EQ(t.nearest_neighbor(), want_len) << "n=" << s.n << " grid=" << s.grid << " tables=" << tables;
      EXPECT_EQ(t.result, want) << "n=" << s.n << " grid=" << s.grid << " tables=" << tables;
    }
  }
}

}  // namespace

TEST(TspSolver, SameToursAsTheStepByStepSearch) {
  std::vector<RandomSet> sets;
  for (int round = 0; round < 30; ++round) sets.push_back({3 + round * 2, round % 2 ? 50 : 5000, 0, 0});
  expect_same_tours(sets, 5);
}

TEST(TspSolver, SameToursOnLargerSets) {
  expect_same_tours({{80, 30, 0, 0}, {100, 100000, 0, 7}, {120, 200000, 4, 0}, {150, 60, 0, 0}}, 6);
}

TEST(TspSolver, SameToursOnSetsOf200And300) {
  expect_same_tours({{200, 1000000, 0, 0}, {300, 40, 0, 3}}, 7);
}

// Clusters with repeated points: many equal distances, many zero ones.
TEST(TspSolver, SameToursOnClusteredSetOf250) { expect_same_tours({{250, 4000, 6, 5}}, 9); }

TEST(TspSolver, SameToursOnClusteredSetOf300) { expect_same_tours({{300, 200000, 12, 4}}, 10); }

TEST(TspSolver, GreedyTourAndTwoChangeOnTheirOwn) {
  // The two steps called one by one give the same tours with and without
  // the tables.
  std::mt19937 rng(8);
  for (int n : {1, 2, 3, 4, 9, 40}) {
    const std::string input = points_text(random_points(rng, n, 30, 0, 4));
    for (int start = 0; start < n; ++start) {
      std::string orders[2];
      int lens[2][2];
      for (int k = 0; k < 2; ++k) {
        tsp t;
        t.use_tables(k == 0);
        t.SETINPUTSTRING(input);
        lens[k][0] = t.nearest_neighbor_basic(start);
        lens[k][1] = t.two_change();
        EXPECT_EQ(lens[k][1], t.get_solution_distance());
        for (const city* c : t.tour) orders[k] += int2string(c->id) + "|";
      }
      EXPECT_EQ(lens[0][0], lens[1][0]) << "n=" << n << " start=" << start;
      EXPECT_EQ(lens[0][1], lens[1][1]) << "n=" << n << " start=" << start;
      EXPECT_EQ(orders[0], orders[1]) << "n=" << n << " start=" << start;
    }
  }
}

namespace {

// Points for the recorded tours, drawn from the raw generator output alone
// (the same numbers with every standard library): `grid` is the coordinate
// range, `clusters` > 0 gathers them round that many centres (spread a
// twentieth of the range), and every `dup`-th point repeats the one before.
std::vector<std::vector<int>> seeded_points(unsigned seed, int n, int grid, int clusters, int dup) {
  std::mt19937 rng(seed);
  auto draw = [&](int range) { return int(rng() % std::uint32_t(range + 1)); };
  std::vector<std::vector<int>> centres;
  for (int k = 0; k < clusters; ++k) centres.push_back({draw(grid), draw(grid)});
  const int spread = grid / 20;
  std::vector<std::vector<int>> pts;
  for (int i = 0; i < n; ++i) {
    if (dup > 0 && i > 0 && i % dup == 0) {
      pts.push_back({pts.back()[0], pts.back()[1], i});
    } else if (clusters > 0) {
      const auto& c = centres[std::size_t(i) % centres.size()];
      pts.push_back({c[0] + draw(2 * spread) - spread, c[1] + draw(2 * spread) - spread, i});
    } else {
      pts.push_back({draw(grid), draw(grid / 2), i});
    }
  }
  return pts;
}

}  // namespace

TEST(TspSolver, RecordedToursOfLargerSets) {
  // Tours of 1,000 points as the search gave them before it was made faster
  // (fixtures/tsp_tours.txt: a line "seed n grid clusters dup length", then
  // the order): spread out, on a coarse grid full of equal distances, in
  // clusters with repeated points, and packed so tight that most points
  // share their place with others.
  std::istringstream in(testutil::read_file(std::string(VAD_SOURCE_DIR) + "/tests/geometry/fixtures/tsp_tours.txt"));
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream head(line);
    unsigned seed = 0;
    int n = 0, grid = 0, clusters = 0, dup = 0, length = 0;
    head >> seed >> n >> grid >> clusters >> dup >> length;
    std::string order;
    ASSERT_TRUE(head && std::getline(in, order)) << line;
    tsp t;
    t.SETINPUTSTRING(points_text(seeded_points(seed, n, grid, clusters, dup)));
    EXPECT_EQ(t.nearest_neighbor(), length) << "seed " << seed;
    EXPECT_EQ(t.result, order) << "seed " << seed;
    ++checked;
  }
  EXPECT_EQ(checked, 4);
}
