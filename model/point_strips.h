// Points in strips as wide as a radius, to find the nearest one within that
// radius of a point: the kerf path's joining walk asks it for the part that
// starts where the last one ends.  Each strip is sorted along y, so that a
// question looks at the points of two or three strips within the radius
// along y only, however many points share an x (the tips of a comb's teeth).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "plane_vec.h"

namespace plane {

class point_strips {
 public:
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

  // The points are not copied: they must outlive the index.  A point with a
  // coordinate that is not a finite number is never found.
  point_strips(const std::vector<vec>& pts, double radius) : pts_(pts), radius_(radius) {
    width_ = radius > 0 && std::isfinite(radius) ? radius : 1;
    order_.reserve(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
      if (std::isfinite(pts[i].x) && std::isfinite(pts[i].y)) order_.push_back({strip(pts[i].x), pts[i].y, i});
    std::sort(order_.begin(), order_.end(), [](const entry& a, const entry& b) {
      return a.strip < b.strip || (a.strip == b.strip && (a.y < b.y || (a.y == b.y && a.i < b.i)));
    });
  }

  // The nearest point within the radius that `ok` accepts; NONE if none.
  // Of points equally near, the one with the largest x wins, and of those
  // the last given.  A point is within the radius when its x lies within
  // the radius of v's (as v.x less and plus the radius work out) and its
  // distance (hypot) is no more than the radius.
  template <class Ok>
  std::size_t nearest(vec v, Ok ok) const {
    std::size_t best = NONE;
    double bd = radius_;
    each_near(v, [&](std::size_t j, double d) {
      if (d > bd) return false;
      if (d == bd && best != NONE && !later(j, best)) return false;
      if (!ok(j)) return false;
      bd = d;
      best = j;
      return false;
    });
    return best;
  }

  // Whether a point `ok` accepts lies within the radius: whether nearest
  // finds one.
  template <class Ok>
  bool any(vec v, Ok ok) const {
    bool found = false;
    each_near(v, [&](std::size_t j, double) { return found = ok(j); });
    return found;
  }

 private:
  struct entry {
    double strip, y;
    std::size_t i;
  };

  double strip(double x) const { return std::floor(x / width_); }

  // Whether point a comes after point b in the order of x, then of place.
  bool later(std::size_t a, std::size_t b) const {
    return pts_[a].x > pts_[b].x || (pts_[a].x == pts_[b].x && a > b);
  }

  // Calls visit(j, distance) for every point j within the radius of v, as
  // nearest reads it, until visit returns true.
  template <class Visit>
  void each_near(vec v, Visit visit) const {
    const double x0 = v.x - radius_, x1 = v.x + radius_;
    if (!(x0 <= x1)) return;
    // A point within the radius lies within it along y too; the hypot of
    // the two differences, and v.y less and plus this, are rounded by less
    // than it allows.
    const double dy = radius_ * (1 + 1e-9) + 1e-15 * std::fabs(v.y);
    const double ylo = v.y - dy, yhi = v.y + dy;
    const double s1 = strip(x1);
    auto at = std::lower_bound(order_.begin(), order_.end(), strip(x0),
                               [](const entry& e, double s) { return e.strip < s; });
    while (at != order_.end() && at->strip <= s1) {
      const double s = at->strip;
      at = std::lower_bound(at, order_.end(), ylo,
                            [s](const entry& e, double y) { return e.strip < s || (e.strip == s && e.y < y); });
      for (; at != order_.end() && at->strip == s && at->y <= yhi; ++at) {
        const vec& p = pts_[at->i];
        if (!(p.x >= x0 && p.x <= x1)) continue;
        const double d = norm(p - v);
        if (d <= radius_ && visit(at->i, d)) return;
      }
      // On to the next strip.
      at = std::lower_bound(at, order_.end(), s, [](const entry& e, double t) { return e.strip <= t; });
    }
  }

  const std::vector<vec>& pts_;
  double radius_, width_ = 1;
  std::vector<entry> order_;
};

}  // namespace plane
