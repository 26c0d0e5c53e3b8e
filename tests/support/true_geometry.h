// The true geometry of a job part for the tests' own measures: its contours'
// lines, arcs and circles as segments, the curves as chords no further than
// a given sag from them, read from the elements' numbers alone.
#pragma once
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "part.h"

namespace truegeo {

using Pt = std::pair<double, double>;
using Segment = std::pair<Pt, Pt>;

// The segments of one contour, in order.
inline std::vector<Segment> contour_segments(const polyline& pl, double sag) {
  const double pi = 3.14159265358979323846;
  std::vector<Segment> out;
  for (const entity& e : pl.entities) {
    if (e.type == "D") {
      out.push_back({{e.x1, e.y1}, {e.x2, e.y2}});
      continue;
    }
    if ((e.type != "A" && e.type != "K") || !(e.r > 0)) continue;
    double a0 = e.a0 * pi / 180, span = 2 * pi;
    if (e.type == "A") {
      a0 = e.a1 * pi / 180;
      span = std::fmod((e.a2 - e.a1) * pi / 180 + 4 * pi, 2 * pi);
      if (e.dir == "-") span -= 2 * pi;
      if (span == 0) span = e.dir == "-" ? -2 * pi : 2 * pi;  // equal angles: a whole turn
    }
    const double step = 2 * std::acos(std::max(-1.0, 1 - sag / e.r));
    const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / std::max(step, 1e-6))));
    for (int i = 0; i < k; ++i) {
      const double t0 = a0 + span * i / k, t1 = a0 + span * (i + 1) / k;
      out.push_back({{e.xc + e.r * std::cos(t0), e.yc + e.r * std::sin(t0)},
                     {e.xc + e.r * std::cos(t1), e.yc + e.r * std::sin(t1)}});
    }
  }
  return out;
}

// The segments of all contours of a part.
inline std::vector<Segment> part_segments(const part& p, double sag) {
  std::vector<Segment> out;
  for (const polyline& pl : p.polylines) {
    std::vector<Segment> s = contour_segments(pl, sag);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

inline double point_segment(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.first - a.first, vy = b.second - a.second, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second);
}

}  // namespace truegeo
