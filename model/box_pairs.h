// Every two boxes of a set that overlap, found without trying every pair:
// the search the kerf path uses to find where its pieces cross.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plane {

// A closed box, x0 <= x1 and y0 <= y1.
struct box {
  double x0, y0, x1, y1;
};

// Boxes that share a point, their edges included.
inline bool overlap(const box& a, const box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Calls pair(i, j), i < j, exactly once for every two boxes that overlap, in
// no set order, except two boxes of one kind other than 0: `kind` gives a
// kind to each box (all are of kind 0 when it is empty, and at most
// KINDS - 1).  A box with a coordinate that is not a number overlaps none.
//
// The boxes are swept along x: a box is met at its left edge and stays in
// play until the sweep passes its right edge.  The boxes in play are kept
// in bands along y, so that a box is tried only against those in play in
// the bands it covers: long thin boxes that lie across many others along x
// (the spokes of a densely drawn curve) no longer meet all of them.  A box
// taller than a few bands is kept on a list of its own that every box is
// tried against.  Two boxes that overlap share the band of the higher of
// their lower edges, and are reported there only.  Each band keeps a list
// for each kind, so that boxes of a kind that are not to meet are never
// tried against each other.
const unsigned KINDS = 3;

inline bool kinds_meet(unsigned a, unsigned b) { return a == 0 || b == 0 || a != b; }

template <class Pair>
void overlapping_pairs(const std::vector<box>& boxes, const std::vector<unsigned char>& kind, Pair pair) {
  const std::size_t m = boxes.size();
  auto kind_of = [&](std::size_t i) -> unsigned { return kind.empty() ? 0 : std::min<unsigned>(kind[i], KINDS - 1); };
  if (m <= 32) {
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = i + 1; j < m; ++j)
        if (kinds_meet(kind_of(i), kind_of(j)) && overlap(boxes[i], boxes[j])) pair(i, j);
    return;
  }
  using index = std::uint32_t;
  std::vector<index> order;
  order.reserve(m);
  double ylo = HUGE_VAL, yhi = -HUGE_VAL, heights = 0;
  std::size_t finite = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const box& b = boxes[i];
    if (std::isnan(b.x0) || std::isnan(b.x1) || std::isnan(b.y0) || std::isnan(b.y1)) continue;
    order.push_back(static_cast<index>(i));
    if (std::isfinite(b.y0) && std::isfinite(b.y1)) {
      ylo = std::min(ylo, b.y0);
      yhi = std::max(yhi, b.y1);
      heights += b.y1 - b.y0;
      ++finite;
    }
  }
  // No two boxes share both left edge and place: any sort gives this order.
  // A merge sort takes the long sorted runs of a curve's pieces as they are.
  std::stable_sort(order.begin(), order.end(), [&](index a, index b) {
    return boxes[a].x0 < boxes[b].x0 || (boxes[a].x0 == boxes[b].x0 && a < b);
  });
  // Bands as high as the boxes are on average, at most two for each box.
  std::size_t bands = 1;
  double height = 1;
  if (finite > 0 && yhi > ylo && std::isfinite(yhi - ylo)) {
    height = std::max(heights / static_cast<double>(finite), (yhi - ylo) / static_cast<double>(2 * m));
    const double n = std::floor((yhi - ylo) / height) + 1;
    bands = n < static_cast<double>(2 * m) ? static_cast<std::size_t>(n) : 2 * m;
  }
  auto band = [&](double y) -> std::size_t {
    const double t = (y - ylo) / height;
    if (!(t > 0)) return 0;
    if (t >= static_cast<double>(bands - 1)) return bands - 1;
    return static_cast<std::size_t>(t);
  };
  const std::size_t TALL = 8;  // bands a box may cover and still be kept in them
  // A box in play as the sweep keeps it: what is asked of it, at hand.
  struct entry {
    double x1, y0, y1;
    index i;
    index first_band;
  };
  std::vector<std::vector<entry>> in_band(bands * KINDS);  // band b, kind k: in_band[b * KINDS + k]
  std::vector<entry> tall[KINDS];
  // Drops the boxes the sweep has passed at x from a list, and tries the
  // others against box a.  The band of the higher lower edge is the higher
  // of their first bands; `at_band` == bands asks for no band.
  auto meet = [&](std::vector<entry>& list, const entry& a, double x, std::size_t at_band) {
    for (std::size_t e = 0; e < list.size();) {
      const entry& b = list[e];
      if (b.x1 < x) {
        list[e] = list.back();
        list.pop_back();
        continue;
      }
      ++e;
      if (a.y0 <= b.y1 && b.y0 <= a.y1 && (at_band == bands || std::max(a.first_band, b.first_band) == at_band))
        pair(std::min(a.i, b.i), std::max(a.i, b.i));
    }
  };
  for (const index i : order) {
    const box& A = boxes[i];
    const unsigned ka = kind_of(i);
    const std::size_t b0 = band(A.y0), b1 = band(A.y1);
    const entry a{A.x1, A.y0, A.y1, i, static_cast<index>(b0)};
    for (unsigned kb = 0; kb < KINDS; ++kb) {
      if (!kinds_meet(ka, kb)) continue;
      meet(tall[kb], a, A.x0, bands);
      for (std::size_t b = b0; b <= b1; ++b) meet(in_band[b * KINDS + kb], a, A.x0, b);
    }
    if (b1 - b0 >= TALL) {
      tall[ka].push_back(a);
    } else {
      for (std::size_t b = b0; b <= b1; ++b) in_band[b * KINDS + ka].push_back(a);
    }
  }
}

// Every two boxes that overlap, all of one kind.
template <class Pair>
void overlapping_pairs(const std::vector<box>& boxes, Pair pair) {
  overlapping_pairs(boxes, std::vector<unsigned char>(), pair);
}

}  // namespace plane
