// The chaining's mark of the chains it bridged over a gap, which pass D
// alone sends through the corner join: on generated drawings of rings of
// lines, arcs and open polylines whose joints meet, miss by less than the
// same-point distance, by about it, or by gaps and overshoots up to and past
// the tolerance, at coordinates near the origin and far from it.  Every mark
// is the one the chain's own text gives (read as the corner join reads it),
// and every chain left unmarked comes out of the corner join as it went in:
// the job is the same as with every chain joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chain_loops.h"
#include "corner_join.h"
#include "dxfreader.h"
#include "geom_contour.h"
#include "geom_text.h"
#include "settings.h"

namespace {

const double PI = 3.14159265358979323846;

// Whether a joint of the chain's text, the closing one included, is
// bridged over a gap, its ends read from the text as the corner join reads
// them.
bool text_bridged(const std::string& chain, double tol) {
  const std::vector<std::string> e = polyline_pieces(chain);
  for (std::size_t i = 0; i < e.size(); ++i) {
    const std::string& next = e[i + 1 < e.size() ? i + 1 : 0];
    if (bridged_joint(endX(e[i]), endY(e[i]), startX(next), startY(next), tol)) return true;
  }
  return false;
}

struct Drawing {
  std::vector<dxfseg> table;
  std::vector<std::vector<dxfseg>> polylines;
};

dxfseg line(double x1, double y1, double x2, double y2) {
  dxfseg s;
  s.type = 'D';
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  return s;
}

// An arc from (x1, y1) to (x2, y2) about a centre off their chord.
dxfseg arc(double x1, double y1, double x2, double y2, double bow) {
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  dxfseg s;
  s.type = 'A';
  s.dir = '+';
  s.xc = mx - (y2 - y1) * bow;
  s.yc = my + (x2 - x1) * bow;
  s.r = std::hypot(x1 - s.xc, y1 - s.yc);
  s.a1 = std::atan2(y1 - s.yc, x1 - s.xc) * 180 / PI;
  s.a2 = std::atan2(y2 - s.yc, x2 - s.xc) * 180 / PI;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  return s;
}

// Rings of three to six elements, each joint (the closing one included)
// meeting, missing by a gap of a size drawn from a list around the
// same-point distance and the tolerance, or overshot along the line; some
// rings left open, some partly drawn as an open polyline; the records
// shuffled and some turned round.
Drawing drawing(std::mt19937& rng, double tol, double far) {
  const double gaps[] = {0,      1e-9,   5e-7,         1.4e-6,    1.9e-6,       SAME_POINT,  2.1e-6, 3e-6,
                         1e-5,   0.001,  0.3 * tol,    0.9 * tol, 0.999 * tol,  tol,         1.01 * tol, 2 * tol};
  std::uniform_int_distribution<int> pick_gap(0, static_cast<int>(sizeof gaps / sizeof gaps[0]) - 1);
  std::uniform_real_distribution<double> unit(0, 1);
  Drawing d;
  const int rings = 3 + static_cast<int>(rng() % 6);
  for (int k = 0; k < rings; ++k) {
    const int m = 3 + static_cast<int>(rng() % 4);
    const double cx = far + 100 * k + unit(rng), cy = far - 37 * k + unit(rng), r = 5 + 15 * unit(rng);
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < m; ++i) {
      const double a = 2 * PI * (i + 0.3 * unit(rng)) / m;
      v.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Where each element starts and ends: at the vertices, then moved.
    std::vector<std::pair<double, double>> starts(v), ends(m);
    for (int i = 0; i < m; ++i) ends[i] = v[(i + 1) % m];
    const bool many_gaps = rng() % 3 == 0;
    for (int i = 0; i < m; ++i) {
      if (!many_gaps && rng() % 3 != 0) continue;
      const double g = gaps[pick_gap(rng)];
      if (g == 0) continue;
      std::pair<double, double>& end = ends[i];
      if (rng() % 2 == 0) {
        // A gap in any direction: the next element starts off the corner.
        const double a = 2 * PI * unit(rng);
        std::pair<double, double>& next = starts[(i + 1) % m];
        next.first += g * std::cos(a);
        next.second += g * std::sin(a);
      } else {
        // An overshoot: the element runs on past the corner.
        const double len = std::hypot(end.first - starts[i].first, end.second - starts[i].second);
        end.first += g * (end.first - starts[i].first) / len;
        end.second += g * (end.second - starts[i].second) / len;
      }
    }
    std::vector<dxfseg> ring;
    for (int i = 0; i < m; ++i) {
      if (rng() % 4 == 0)
        ring.push_back(arc(starts[i].first, starts[i].second, ends[i].first, ends[i].second, 0.2 + unit(rng)));
      else
        ring.push_back(line(starts[i].first, starts[i].second, ends[i].first, ends[i].second));
    }
    if (rng() % 5 == 0) ring.pop_back();  // left open
    if (ring.size() >= 3 && rng() % 4 == 0) {
      // The first elements as one open polyline, its pieces meeting exactly.
      const std::size_t n = 2 + rng() % (ring.size() - 2);
      std::vector<dxfseg> pieces(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(n));
      for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].type == 'A') pieces[i] = arc(pieces[i - 1].x2, pieces[i - 1].y2, pieces[i].x2, pieces[i].y2, 0.5);
        else pieces[i].x1 = pieces[i - 1].x2, pieces[i].y1 = pieces[i - 1].y2;
      }
      dxfseg p;
      p.type = 'P';
      p.dir = '+';
      p.poly = static_cast<int>(d.polylines.size());
      p.x1 = pieces.front().x1;
      p.y1 = pieces.front().y1;
      p.x2 = pieces.back().x2;
      p.y2 = pieces.back().y2;
      d.polylines.push_back(pieces);
      ring.erase(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(n));
      ring.push_back(p);
    }
    for (dxfseg& s : ring) {
      if (s.type != 'P' && rng() % 3 == 0) reverse_dxfseg(s);
      d.table.push_back(s);
    }
  }
  // Lines and arcs in any order, the polylines after them, as pass D lists
  // them.
  std::stable_partition(d.table.begin(), d.table.end(), [](const dxfseg& s) { return s.type != 'P'; });
  const auto polylines_from = std::find_if(d.table.begin(), d.table.end(), [](const dxfseg& s) { return s.type == 'P'; });
  std::shuffle(d.table.begin(), polylines_from, rng);
  return d;
}

}  // namespace

TEST(DxfBridged, UnmarkedChainsLeaveTheCornerJoinAsTheyCame) {
  TABLE_im = 1;  // millimetres: the tolerances the corner join reads
  setoptions2();
  std::mt19937 rng(20261215);
  int marked = 0, unmarked = 0, joined = 0, closed_unmarked = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const double tol = trial % 3 == 2 ? 0.01 : 0.254;
    const double fars[] = {0, 123.456789, 1e5 + 0.3, 3e8};
    Drawing d = drawing(rng, tol, fars[trial % 4]);
    std::vector<unsigned char> bridged{9};  // cleared by the chaining
    const std::vector<std::string> chains = chain_dxfsegs(d.table, tol, d.polylines, &bridged);
    ASSERT_EQ(bridged.size(), chains.size()) << "trial " << trial;
    for (std::size_t i = 0; i < chains.size(); ++i) {
      const std::string& c = chains[i];
      ASSERT_EQ(bridged[i] != 0, text_bridged(c, tol)) << "trial " << trial << ": " << c;
      const std::string out = join_at_corners(c, tol);
      if (bridged[i]) {
        ++marked;
        joined += out != c;
      } else {
        ++unmarked;
        ASSERT_EQ(out, c) << "trial " << trial;
        const std::vector<std::string> e = polyline_pieces(c);
        closed_unmarked += e.size() > 2 && endX(e.back()) == startX(e.front()) && endY(e.back()) == startY(e.front());
      }
    }
  }
  // Both kinds occur often, and the join moves many of the marked chains.
  EXPECT_GT(marked, 1000);
  EXPECT_GT(unmarked, 1000);
  EXPECT_GT(joined, 500);
  EXPECT_GT(closed_unmarked, 300);
}

// A chain passed without the mark still gets one mark per chain, and a
// tolerance that is not positive marks nothing.
TEST(DxfBridged, OneMarkPerChainAtAnyTolerance) {
  std::vector<dxfseg> segs{line(0, 0, 10, 0), line(10, 0.05, 10, 10), line(10, 10, 0, 0)};
  for (double tol : {0.254, 0.01, 0.0, -1.0}) {
    std::vector<dxfseg> copy = segs;
    std::vector<unsigned char> bridged;
    const std::vector<std::string> chains = chain_dxfsegs(copy, tol, {}, &bridged);
    ASSERT_EQ(bridged.size(), chains.size()) << tol;
    for (std::size_t i = 0; i < chains.size(); ++i) EXPECT_EQ(bridged[i] != 0, text_bridged(chains[i], tol)) << tol;
    if (tol == 0.254) {
      EXPECT_EQ(bridged, std::vector<unsigned char>{1});
    }
    if (!(tol > 0)) {
      EXPECT_EQ(std::count(bridged.begin(), bridged.end(), 1), 0);
    }
  }
}
