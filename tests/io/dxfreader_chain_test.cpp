// The chaining of lines and arcs against a direct transcription of its rule
// (go round every later record for each record the chain takes), on random
// drawings full of shared, nearly shared and repeated end points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "contour_nesting.h"
#include "dxfreader.h"
#include "geom_points.h"

namespace {

struct link {
  int rec;
  bool reversed;
};

// A chain split where it comes back to an open vertex, as written: each
// record's far end is compared with every open vertex, the earliest within
// the tolerance closes a loop of two records or more reaching more than
// four tolerances away (or the whole chain) that is taken out, when the
// rest of the chain leaves the vertex again (beyond four tolerances, or
// beyond two millionths where it came back to the very point); what is
// left comes last.
std::vector<std::string> split_direct(const std::vector<dxfseg>& t, const std::vector<link>& links, double tol) {
  std::vector<std::vector<link>> loops;
  if (links.size() < 3 || !(tol > 0)) {
    loops.push_back(links);
  } else {
    auto start = [&](const link& l) {
      const dxfseg& s = t[l.rec];
      return std::make_pair(l.reversed ? s.x2 : s.x1, l.reversed ? s.y2 : s.y1);
    };
    auto end = [&](const link& l) {
      const dxfseg& s = t[l.rec];
      return std::make_pair(l.reversed ? s.x1 : s.x2, l.reversed ? s.y1 : s.y2);
    };
    std::vector<std::pair<double, double>> open{start(links[0])};
    std::vector<link> kept;
    for (std::size_t i = 0; i < links.size(); ++i) {
      kept.push_back(links[i]);
      const auto v = end(links[i]);
      std::size_t back = open.size();
      for (std::size_t j = 0; j < open.size() && back == open.size(); ++j)
        if (calc_distance(v.first, v.second, open[j].first, open[j].second) < tol) back = j;
      const bool whole = back == 0 && i + 1 == links.size();
      bool reaches_out = false;
      for (std::size_t k = back; k < kept.size(); ++k)
        if (calc_distance(v.first, v.second, start(kept[k]).first, start(kept[k]).second) > 4 * tol) reaches_out = true;
      bool rest_leaves = false;
      if (back < open.size()) {
        const double r =
            calc_distance(v.first, v.second, open[back].first, open[back].second) <= 2e-6 ? 2e-6 : 4 * tol;
        for (std::size_t j = i + 1; j < links.size(); ++j)
          if (calc_distance(v.first, v.second, end(links[j]).first, end(links[j]).second) > r) rest_leaves = true;
      }
      if (back < open.size() && (whole || (kept.size() - back >= 2 && reaches_out && rest_leaves))) {
        loops.emplace_back(kept.begin() + static_cast<std::ptrdiff_t>(back), kept.end());
        kept.resize(back);
        open.resize(back + 1);
      } else {
        open.push_back(v);
      }
    }
    if (!kept.empty()) loops.push_back(kept);
  }
  std::vector<std::string> out;
  for (const std::vector<link>& loop : loops) {
    std::string chain;
    for (const link& l : loop) chain += dxfseg_string(t[l.rec], l.reversed);
    out.push_back(chain);
  }
  return out;
}

// How near an end lies to the open end, as the chaining weighs it: ends
// closer than a millionth meet exactly (0), ends not closer than the
// tolerance are out of reach (infinite).
double weigh(double ox, double oy, double x, double y, double tol) {
  const double d = calc_distance(ox, oy, x, y);
  if (!(d < tol)) return HUGE_VAL;
  return d < 1e-6 ? 0 : d;
}

// The rule as written: count the later end points near q's end (used
// records too), reverse q when there are none, then let the chain take,
// again and again, of the unused later records with an end within the
// tolerance of its open end the one whose end lies nearest (of records as
// near the first met going round the later records from the one after the
// record taken last), from its nearer end; the chain is then split at the
// vertices it comes back to (split_direct).  With `first_met` the chain
// takes the first record met within the tolerance instead, from its start
// when that is within it: the rule before ends were weighed.
std::vector<std::string> chain_direct(std::vector<dxfseg> t, double tol, bool first_met = false) {
  std::vector<std::string> out;
  const int n = static_cast<int>(t.size());
  for (int q = 0; q < n; ++q) {
    if (t[q].used) continue;
    int count = 0;
    for (int p = q + 1; p < n; ++p) {
      if (calc_distance(t[p].x1, t[p].y1, t[q].x2, t[q].y2) < tol) ++count;
      if (calc_distance(t[p].x2, t[p].y2, t[q].x2, t[q].y2) < tol) ++count;
    }
    if (count == 0) reverse_dxfseg(t[q]);
    std::vector<link> chain{{q, false}};
    double ox = t[q].x2, oy = t[q].y2;
    const int later = n - q - 1;
    for (int from = q + 1; later > 0;) {
      int best = -1;
      double best_weight = 0;
      bool best_reversed = false;
      for (int i = 0; i < later; ++i) {
        const int p = q + 1 + (from - q - 1 + i) % later;
        if (t[p].used) continue;
        const double ws = weigh(ox, oy, t[p].x1, t[p].y1, tol), we = weigh(ox, oy, t[p].x2, t[p].y2, tol);
        const double w = std::min(ws, we);
        if (w == HUGE_VAL || (best >= 0 && !(w < best_weight))) continue;
        best = p;
        best_weight = w;
        best_reversed = first_met ? ws == HUGE_VAL : we < ws;
        if (first_met) break;
      }
      if (best < 0) break;
      t[best].used = 1;
      chain.push_back({best, best_reversed});
      ox = best_reversed ? t[best].x1 : t[best].x2;
      oy = best_reversed ? t[best].y1 : t[best].y2;
      from = best + 1;
    }
    for (std::string& c : split_direct(t, chain, tol)) out.push_back(std::move(c));
    t[q].used = 1;
  }
  return out;
}

dxfseg rec(std::mt19937& rng, int grid, double tol) {
  std::uniform_int_distribution<int> g(0, grid);
  std::uniform_int_distribution<int> kind(0, 3);
  // Jitter: none, well inside the tolerance, or just around it.
  std::uniform_real_distribution<double> jit(-1, 1);
  auto coord = [&]() {
    double v = g(rng) * 10.0;
    switch (kind(rng)) {
      case 0: return v;
      case 1: return v + jit(rng) * tol * 0.3;
      case 2: return v + jit(rng) * tol * 1.05;
      default: return v;
    }
  };
  dxfseg s;
  s.type = kind(rng) == 0 ? 'A' : 'D';
  s.x1 = coord();
  s.y1 = coord();
  s.x2 = coord();
  s.y2 = coord();
  if (s.type == 'A') {
    s.dir = '+';
    s.xc = (s.x1 + s.x2) / 2;
    s.yc = (s.y1 + s.y2) / 2;
    s.r = 5;
    s.a1 = g(rng) * 30;
    s.a2 = g(rng) * 30;
  } else {
    s.dir = '?';
  }
  return s;
}

TEST(DxfChain, SameChainsAsTheDirectScansOnRandomDrawings) {
  std::mt19937 rng(20261214);
  int checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const double tol = (trial % 3 == 0) ? 0.254 : 0.01;
    const int grid = 1 + trial % 5;  // few distinct points: many meetings
    const int n = 1 + static_cast<int>(rng() % 70);
    std::vector<dxfseg> segs;
    for (int i = 0; i < n; ++i) segs.push_back(rec(rng, grid, tol));
    // Now and then a record repeated exactly, or one of no length.
    if (n > 3) segs[n - 1] = segs[n / 2];
    std::vector<dxfseg> copy = segs;
    std::vector<std::string> want = chain_direct(segs, tol);
    std::vector<std::string> got = chain_dxfsegs(copy, tol);
    ASSERT_EQ(got, want) << "trial " << trial << " with " << n << " records";
    ++checked;
  }
  EXPECT_EQ(checked, 400);
}

// Plates spread far apart, as large drawings are, their records in a
// random order: the end points' cells then take many bits to tell apart
// (the grid sorts them in several passes), neighbouring cells lie on
// either side of a cell's border, and most ends meet one other end alone,
// some a few (a plate drawn twice, jitter about the tolerance).
TEST(DxfChain, WideDrawingsChainAsTheDirectScans) {
  std::mt19937 rng(20261216);
  std::uniform_real_distribution<double> jit(-1, 1);
  for (const double tol : {0.01, 0.254}) {
    for (const double pitch : {30.0, 7919.0}) {
      std::vector<dxfseg> segs;
      auto square = [&](double x, double y, double side) {
        const double p[5][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
        for (int i = 0; i < 4; ++i) {
          dxfseg s;
          s.type = 'D';
          s.dir = '?';
          s.x1 = p[i][0];
          s.y1 = p[i][1];
          s.x2 = p[i + 1][0];
          s.y2 = p[i + 1][1];
          // Now and then an end off its corner by about the tolerance.
          if (rng() % 5 == 0) s.x2 += jit(rng) * tol * 1.2;
          if (rng() % 2) reverse_dxfseg(s);
          segs.push_back(s);
        }
      };
      for (int i = 0; i < 150; ++i) {
        // Corners on cells' borders for the smaller tolerance (multiples of
        // 0.08), and off them.
        const double x = (i % 13) * pitch + (i % 3) * 0.04, y = (i / 13) * pitch * 1.5;
        square(x, y, 20);
        square(x + 5, y + 5, 10);
        if (i % 17 == 0) square(x, y, 20);
      }
      for (std::size_t i = segs.size(); i > 1; --i) std::swap(segs[i - 1], segs[rng() % i]);
      std::vector<dxfseg> copy = segs;
      ASSERT_EQ(chain_dxfsegs(copy, tol), chain_direct(segs, tol)) << "tolerance " << tol << ", pitch " << pitch;
    }
  }
}

// Where every end meets others exactly or lies far from them, the nearest
// end is the first one met: the chains are those of the rule before ends
// were weighed.
TEST(DxfChain, ExactMeetingsChainAsInTableOrder) {
  std::mt19937 rng(20261215);
  for (int trial = 0; trial < 300; ++trial) {
    const double tol = (trial % 2 == 0) ? 0.254 : 0.01;
    const int grid = 1 + trial % 4;
    const int n = 1 + static_cast<int>(rng() % 60);
    std::vector<dxfseg> segs;
    for (int i = 0; i < n; ++i) {
      dxfseg s = rec(rng, grid, 0);  // no jitter: points on the grid only
      segs.push_back(s);
    }
    std::vector<dxfseg> copy = segs;
    ASSERT_EQ(chain_dxfsegs(copy, tol), chain_direct(segs, tol, true)) << "trial " << trial;
  }
}

// Whether the chains are one of n entities, each starting where the one
// before it ends, the last ending where the first starts.
bool one_closed_loop(const std::vector<std::string>& chains, int n) {
  if (chains.size() != 1) return false;
  const std::string& c = chains[0];
  std::size_t at = 0;
  int entities = 0;
  double px = 0, py = 0, fx = 0, fy = 0;
  while (at < c.size()) {
    const std::size_t bar = c.find('|', at);
    std::istringstream e(c.substr(at, bar - at));
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0;
    e >> x1 >> y1 >> z1 >> x2 >> y2;
    if (entities == 0) {
      fx = x1;
      fy = y1;
    } else if (std::fabs(x1 - px) > 1e-6 || std::fabs(y1 - py) > 1e-6) {
      return false;
    }
    px = x2;
    py = y2;
    ++entities;
    at = bar + 1;
  }
  return entities == n && std::fabs(px - fx) <= 1e-6 && std::fabs(py - fy) <= 1e-6;
}

// A loop of records shorter than the tolerance, listed so that the first
// record met within the tolerance of an open end is rarely the one that
// meets it: every end is taken where it meets exactly, and the loop comes
// out whole and closed.
TEST(DxfChain, LoopOfShortRecordsTakesTheRecordThatMeets) {
  const double tol = 0.254;
  const int n = 120;
  std::vector<dxfseg> loop;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, b = 6.283185307179586 * (i + 1) / n;
    dxfseg s;
    s.type = 'D';
    s.x1 = 2 * std::cos(a);
    s.y1 = 2 * std::sin(a);
    s.x2 = 2 * std::cos(b);
    s.y2 = 2 * std::sin(b);
    if (i % 3 == 1) reverse_dxfseg(s);  // drawn the other way
    loop.push_back(s);
  }
  // The first record, then the others backwards round the loop.
  std::vector<dxfseg> segs{loop[0]};
  for (int i = n - 1; i > 0; --i) segs.push_back(loop[i]);
  std::vector<dxfseg> copy = segs;
  const std::vector<std::string> got = chain_dxfsegs(copy, tol);
  EXPECT_EQ(got, chain_direct(segs, tol));
  EXPECT_TRUE(one_closed_loop(got, n));
  // The rule before ends were weighed jumps across the loop.
  EXPECT_FALSE(one_closed_loop(chain_direct(segs, tol, true), n));
}

TEST(DxfChain, NonPositiveToleranceReversesEveryRecordAndJoinsNothing) {
  std::mt19937 rng(7);
  std::vector<dxfseg> segs;
  for (int i = 0; i < 20; ++i) segs.push_back(rec(rng, 1, 0.01));
  for (double tol : {0.0, -1.0}) {
    std::vector<dxfseg> copy = segs;
    EXPECT_EQ(chain_dxfsegs(copy, tol), chain_direct(segs, tol));
    EXPECT_EQ(chain_dxfsegs(copy, tol).size(), 0u);  // all used now
  }
}

TEST(DxfChain, StarOfManyRecordsAtOnePointStaysExact) {
  // Many lines from one centre: every chain meets the crowded point.
  std::vector<dxfseg> segs;
  for (int i = 0; i < 300; ++i) {
    dxfseg s;
    s.type = 'D';
    s.x1 = (i % 2) ? 0 : 100 + i;
    s.y1 = (i % 2) ? 0 : i;
    s.x2 = (i % 2) ? 100 + i : 0;
    s.y2 = (i % 2) ? i : 0;
    segs.push_back(s);
  }
  std::vector<dxfseg> copy = segs;
  EXPECT_EQ(chain_dxfsegs(copy, 0.01), chain_direct(segs, 0.01));
}

TEST(DxfChain, FarAwayCoordinatesStillMeet) {
  std::vector<dxfseg> segs(2);
  segs[0].type = segs[1].type = 'D';
  segs[0].x1 = 1e15;
  segs[0].x2 = 1e15 + 1;
  segs[1].x1 = 1e15 + 1;
  segs[1].y2 = 1e12;
  segs[1].x2 = 1e15 + 1;
  std::vector<dxfseg> copy = segs;
  auto got = chain_dxfsegs(copy, 0.01);
  EXPECT_EQ(got, chain_direct(segs, 0.01));
  EXPECT_EQ(got.size(), 1u);
}

// Where a chain is split into loops: only where it passes through a vertex
// and leaves it again.  A round hole whose start lies within the tolerance
// of its last vertex but one closes whole; loops joined at a corner, or at
// points within the tolerance whose both loops reach out, come apart.
TEST(DxfChain, SplitOnlyWhereTheChainLeavesTheVertexAgain) {
  typedef std::vector<std::pair<double, double>> Path;
  auto circle = [](double cx, double cy, double r, int n) {
    Path p;
    for (int i = 0; i <= n; ++i) {
      const double a = 2 * 3.14159265358979323846 * (i % n) / n;
      p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
  };
  auto join = [](Path a, const Path& b) {
    a.insert(a.end(), b.begin() + 1, b.end());
    return a;
  };
  const Path frame{{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}};
  // The same frame, then a 10 x 10 square drawn from a point 0.1 away from
  // its corner: two loops that touch within the tolerance.
  const Path near_corner{{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0.1, 0.05}, {-10, 0.05}, {-10, -10}, {0, -10}, {0, 0}};
  // A loop back to its start, then a short tail of 0.5 at that very point
  // or a stub of no length.
  const Path tail = join(frame, {{0, 0}, {0.5, 0.5}});
  const Path stub = join(frame, {{0, 0}, {0, 0}});
  Path short_hole = circle(0, 0, 2, 64);
  short_hole.back().second -= 0.05;
  struct Case {
    const char* what;
    Path path;
    double tol;
    std::vector<std::size_t> sizes;  // elements of each piece
  } cases[] = {
      {"4 mm hole of 64 lines", circle(1000, 1000, 2, 64), 0.254, {64}},
      {"3 mm hole of 60 chords", circle(20, 20, 1.5, 60), 0.254, {60}},
      {"5 mm hole of 60 chords", circle(20, 20, 2.5, 60), 0.254, {60}},
      {"0.2 inch hole of 64 lines", circle(40, 40, 0.08, 64), 0.01, {64}},
      {"4 mm hole whose last line stops 0.05 short", short_hole, 0.254, {64}},
      {"frame and block through a corner", join(frame, {{0, 0}, {-10, 0}, {-10, -10}, {0, -10}, {0, 0}}), 0.254,
       {4, 4}},
      {"loops touching within the tolerance", near_corner, 0.254, {4, 4}},
      {"loop and a tail at its very start", tail, 0.254, {4, 1}},
      {"loop and a stub of no length", stub, 0.254, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::vector<std::size_t>> pieces = split_at_touching_vertices(c.path, c.tol);
    std::vector<std::size_t> sizes;
    std::size_t next = 0;
    for (const std::vector<std::size_t>& p : pieces) {
      sizes.push_back(p.size());
      for (std::size_t i : p) EXPECT_LT(i, c.path.size() - 1);
      next += p.size();
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(next, c.path.size() - 1);  // every element in one piece
  }
}

}  // namespace
