// The box of an arc: the least box holding every point of the circle about
// c of radius r from the angle a on through the sweep s (radians,
// counter-clockwise positive), as the points are worked out in doubles.
// An arc of a huge radius that sweeps a few thousandths of a turn has a
// box as small as its chord's, where its whole circle's would lie across
// the drawing.
#pragma once
#include <algorithm>
#include <cmath>

#include "box_pairs.h"
#include "plane_vec.h"

namespace plane {

// The box of the arc; the whole circle's box where the sweep is a whole
// turn or more, or the angles are not numbers.  The ends are taken as
// cos and sin give them at a and a + s; the circle's points farthest left,
// right, down and up are taken where their angle lies within the sweep.
inline box sweep_box(vec c, double r, double a, double s) {
  const double turn = 2 * 3.14159265358979323846;
  const box whole{c.x - r, c.y - r, c.x + r, c.y + r};
  if (!(std::fabs(s) < turn) || !std::isfinite(a)) return whole;
  const vec p = c + r * vec{std::cos(a), std::sin(a)}, q = c + r * vec{std::cos(a + s), std::sin(a + s)};
  box b{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  // The sweep from the start to the angle t, measured in the arc's
  // direction, in [0, a whole turn).
  auto swept = [&](double t) {
    double d = std::fmod(s > 0 ? t - a : a - t, turn);
    if (d < 0) d += turn;
    return d;
  };
  const double quarter = turn / 4;
  if (swept(0) <= std::fabs(s)) b.x1 = c.x + r;
  if (swept(quarter) <= std::fabs(s)) b.y1 = c.y + r;
  if (swept(2 * quarter) <= std::fabs(s)) b.x0 = c.x - r;
  if (swept(3 * quarter) <= std::fabs(s)) b.y0 = c.y - r;
  return b;
}

// The box grown by d on every side.
inline box grown(const box& b, double d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

// The least box holding both.
inline box joined(const box& a, const box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace plane
