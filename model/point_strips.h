// Points to find the nearest one within a radius of a point: the kerf
// path's joining walk asks it for the part that starts where the last one
// ends.  The points are sorted by x, and the questions come along the path,
// each near the one before, so the search for the first point in reach
// starts where the last one ended.  Where more than a few points lie within
// the radius along x (the tips of a comb's teeth, all at one x), the points
// are looked up in strips as wide as the radius, each sorted along y,
// instead: a question then looks at the points of two or three strips
// within the radius along y only.  Both ways give the same answer.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "plane_vec.h"

namespace plane {

class point_strips {
 public:
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

  // The points are not copied: they must outlive the index.
  point_strips(const std::vector<vec>& pts, double radius) : pts_(pts), radius_(radius) {
    order_.reserve(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) order_.push_back({pts[i].x, i});
    // Points along a curve come in long runs already sorted one way or the
    // other; a merge sort takes them as they are.  No two entries are equal,
    // so the order is the one any sort gives.
    std::stable_sort(order_.begin(), order_.end());
  }

  // The nearest point within the radius that `ok` accepts; NONE if none.
  // Of points equally near, the last in the order of x, then of place, wins.
  // A point is within the radius when its x lies within the radius of v's
  // (as v.x less and plus the radius work out) and its distance (hypot) is
  // no more than the radius.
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
  // Points within the radius along x beyond which the strips are asked.
  static constexpr std::size_t CROWD = 16;

  struct entry {
    double strip, y;
    std::size_t i;
  };

  // Whether point a comes after point b in the order of x, then of place.
  bool later(std::size_t a, std::size_t b) const {
    return pts_[a].x > pts_[b].x || (pts_[a].x == pts_[b].x && a > b);
  }

  // Calls visit(j, distance) for every point j within the radius of v
  // until visit returns true.
  template <class Visit>
  void each_near(vec v, Visit visit) const {
    const double x0 = v.x - radius_, x1 = v.x + radius_;
    const std::size_t from = first_from(x0);
    std::size_t to = from;
    while (to < order_.size() && order_[to].first <= x1 && to - from <= CROWD) ++to;
    if (to - from <= CROWD) {
      for (std::size_t at = from; at < to; ++at) {
        const std::size_t j = order_[at].second;
        const double d = norm(pts_[j] - v);
        if (d <= radius_ && visit(j, d)) return;
      }
      return;
    }
    in_strips(v, x0, x1, visit);
  }

  double strip(double x) const { return std::floor(x / width_); }

  // each_near by the strips, made at the first question that needs them.  A
  // point with a coordinate that is not a finite number is in none: it is
  // within no finite radius.
  template <class Visit>
  void in_strips(vec v, double x0, double x1, Visit visit) const {
    if (!made_) {
      made_ = true;
      width_ = radius_ > 0 && std::isfinite(radius_) ? radius_ : 1;
      // Taken in the order of x, the strips come one after the other; each
      // is then sorted along y.
      strips_.reserve(pts_.size());
      for (const auto& o : order_) {
        const vec& p = pts_[o.second];
        if (std::isfinite(p.x) && std::isfinite(p.y)) strips_.push_back({strip(p.x), p.y, o.second});
      }
      for (auto run = strips_.begin(); run != strips_.end();) {
        const double s = run->strip;
        const auto end = std::find_if(run, strips_.end(), [s](const entry& e) { return e.strip != s; });
        std::sort(run, end, [](const entry& a, const entry& b) { return a.y < b.y || (a.y == b.y && a.i < b.i); });
        run = end;
      }
    }
    if (!(x0 <= x1)) return;
    // A point within the radius lies within it along y too; the hypot of
    // the two differences, and v.y less and plus this, are rounded by less
    // than it allows.
    const double dy = radius_ * (1 + 1e-9) + 1e-15 * std::fabs(v.y);
    const double ylo = v.y - dy, yhi = v.y + dy;
    const double s1 = strip(x1);
    auto at = std::lower_bound(strips_.begin(), strips_.end(), strip(x0),
                               [](const entry& e, double s) { return e.strip < s; });
    while (at != strips_.end() && at->strip <= s1) {
      const double s = at->strip;
      at = std::lower_bound(at, strips_.end(), ylo,
                            [s](const entry& e, double y) { return e.strip < s || (e.strip == s && e.y < y); });
      for (; at != strips_.end() && at->strip == s && at->y <= yhi; ++at) {
        const vec& p = pts_[at->i];
        if (!(p.x >= x0 && p.x <= x1)) continue;
        const double d = norm(p - v);
        if (d <= radius_ && visit(at->i, d)) return;
      }
      // On to the next strip.
      at = std::lower_bound(at, strips_.end(), s, [](const entry& e, double t) { return e.strip <= t; });
    }
  }

  // The first entry whose x is not below x, as a binary search over all
  // would find it: galloping from the last answer, then halving.
  std::size_t first_from(double x) const {
    const std::size_t n = order_.size();
    auto below = [&](std::size_t i) { return order_[i].first < x; };
    // Every entry before lo is below x, none from hi on.
    std::size_t lo = 0, hi = n;
    const std::size_t h = std::min(hint_, n);
    if (h < n && below(h)) {
      lo = h + 1;
      for (std::size_t step = 1;; step *= 2) {
        const std::size_t probe = h + step;
        if (probe >= n) break;
        if (!below(probe)) {
          hi = probe;
          break;
        }
        lo = probe + 1;
      }
    } else {
      hi = h;
      for (std::size_t step = 1; hi > 0; step *= 2) {
        const std::size_t probe = h > step ? h - step : 0;
        if (below(probe)) {
          lo = probe + 1;
          break;
        }
        hi = probe;
      }
    }
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (below(mid)) lo = mid + 1;
      else hi = mid;
    }
    hint_ = lo;
    return lo;
  }

  const std::vector<vec>& pts_;
  double radius_;
  std::vector<std::pair<double, std::size_t>> order_;
  mutable std::size_t hint_ = 0;
  mutable bool made_ = false;
  mutable double width_ = 1;
  mutable std::vector<entry> strips_;
};

}  // namespace plane
