/*
 * For each exact copy of the start vertex, walks forward round the outline to the first exact copy
 * of the end, keeping the largest distance of the vertices between from the chord; the smallest
 * such run is returned, or -1 when none completes.
 */
#include "outline_span.h"

#include <algorithm>
#include <cmath>

double point_segment_distance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // A zero-length segment gives t = 0, so the result is the distance to (ax, ay).
  double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

double outline_span::replaced_distance(double px, double py, double rx, double ry) const {
  const std::size_t n = v_.size();
  double best = -1;
  for (std::size_t j = 0; j < n; ++j) {
    if (v_[j].first != px || v_[j].second != py) continue;
    // From this copy of the start round to the first copy of the end.
    double far = 0;
    for (std::size_t s = 1; s < n; ++s) {
      const auto& q = v_[(j + s) % n];
      if (q.first == rx && q.second == ry) {
        if (best < 0 || far < best) best = far;
        break;
      }
      far = std::max(far, point_segment_distance(q.first, q.second, px, py, rx, ry));
    }
  }
  return best;
}
