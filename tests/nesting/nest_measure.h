// Measures of a nesting result against the parts' true outlines (their
// outside contours flattened finely and placed as their items are): the
// distance between two placed parts, overlaps, and parts off the sheet.
// Shared by the nesting property tests and the nesting benchmark.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "geom_points.h"
#include "nestmodel.h"

namespace nestmeasure {

using Pt = std::pair<double, double>;
using Ring = std::vector<Pt>;

// Points of a segment string (the start of every chord).
inline Ring ring_of(const std::string& chords) {
  Ring r;
  for (const seg& c : outline_chords(chords)) r.emplace_back(c.x1, c.y1);
  return r;
}

inline double seg_dist(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second);
}

inline bool crosses(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  auto side = [](const Pt& p, const Pt& q, const Pt& r) {
    return (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
  };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

inline bool inside(const Ring& poly, const Pt& p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    if ((a.second > p.second) != (b.second > p.second) &&
        p.first < (b.first - a.first) * (p.second - a.second) / (b.second - a.second) + a.first)
      in = !in;
  }
  return in;
}

// Distance between two closed polygons; 0 when they cross or one holds the
// other.
inline double ring_distance(const Ring& a, const Ring& b) {
  if (inside(b, a[0]) || inside(a, b[0])) return 0;
  double d = 1e300;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Pt& p = a[i];
    const Pt& q = a[(i + 1) % a.size()];
    for (std::size_t k = 0; k < b.size(); ++k) {
      const Pt& r = b[k];
      const Pt& s = b[(k + 1) % b.size()];
      if (crosses(p, q, r, s)) return 0;
      d = std::min({d, seg_dist(p, r, s), seg_dist(r, p, q)});
    }
  }
  return d;
}

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};
inline Box box_of(const Ring& r) {
  Box b;
  for (const Pt& p : r) {
    b.x0 = std::min(b.x0, p.first);
    b.y0 = std::min(b.y0, p.second);
    b.x1 = std::max(b.x1, p.first);
    b.y1 = std::max(b.y1, p.second);
  }
  return b;
}

// The part's outside contour flattened finely (720 chords a turn), placed
// as the item is.
inline Ring true_outline(const part& p, const WWpart& item) {
  polyline pl = p.polylines.back();
  pl.generate_poly_broken(360);
  Ring r;
  for (const Pt& q : ring_of(pl.broken)) {
    double x = 0, y = 0;
    mov_rot_point(q.first, q.second, item.dx, item.dy, item.angle * NEST_DEG2RAD, item.cx, item.cy, &x, &y);
    r.emplace_back(x, y);
  }
  return r;
}

// What a result shows when its placed parts are measured.
struct Measure {
  unsigned placed = 0;    // "NESTED" items
  unsigned overlaps = 0;  // pairs of placed parts that cross or hold one another
  unsigned close = 0;     // pairs apart but closer than the gap (less the tolerance)
  unsigned off_sheet = 0; // placed parts whose box leaves the sheet by more than the tolerance
  double least = 1e300;   // least distance between two placed parts whose boxes come within the gap
  std::vector<std::string> faults;  // one line per fault, naming the items
};

// The placed parts of `result` (whose items belong to the parts of `job`)
// measured against each other and the sheet with tolerance `tol`.
inline Measure measure(const drawing& job, const WWdrw& result, double gap, double tol) {
  Measure m;
  std::vector<Ring> placed;
  std::vector<Box> boxes;
  std::vector<std::size_t> which;
  for (std::size_t i = 0; i < result.items.size(); ++i) {
    const WWpart& it = result.items[i];
    if (it.status != NEST_NESTED || it.index >= job.parts.size()) continue;
    ++m.placed;
    placed.push_back(true_outline(job.parts[it.index], it));
    boxes.push_back(box_of(placed.back()));
    which.push_back(i);
    const Box& b = boxes.back();
    if (b.x0 < -tol || b.y0 < -tol || b.x1 > result.W + tol || b.y1 > result.H + tol) {
      ++m.off_sheet;
      m.faults.push_back("item " + std::to_string(i) + " leaves the sheet");
    }
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const Box& p = boxes[a];
      const Box& q = boxes[b];
      if (p.x1 + gap < q.x0 || q.x1 + gap < p.x0 || p.y1 + gap < q.y0 || q.y1 + gap < p.y0) continue;
      const double d = ring_distance(placed[a], placed[b]);
      m.least = std::min(m.least, d);
      const std::string pair = "items " + std::to_string(which[a]) + " and " + std::to_string(which[b]);
      if (d <= 0) {
        ++m.overlaps;
        m.faults.push_back(pair + " overlap");
      } else if (d < gap - tol) {
        ++m.close;
        m.faults.push_back(pair + " only " + std::to_string(d) + " apart");
      }
    }
  }
  return m;
}

}  // namespace nestmeasure
