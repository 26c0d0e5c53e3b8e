#include "nearest_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Distances are capped here, far below INT_MAX, so that no sum of a tour
// can overflow.
constexpr int MAX_WHOLE_DIST = 1 << 30;

// A leaf holds at most this many points.
constexpr int LEAF_POINTS = 8;

}  // namespace

int whole_unit_dist(int x, int y, int ox, int oy) {
  float dx = static_cast<float>(ox) - static_cast<float>(x);
  float dy = static_cast<float>(oy) - static_cast<float>(y);
  float d = std::floor(std::sqrt(dx * dx + dy * dy) + 0.5f);
  if (!(d < static_cast<float>(MAX_WHOLE_DIST))) return MAX_WHOLE_DIST;
  return static_cast<int>(d);
}

nearest_index::nearest_index(const std::vector<point>& points)
    : pts_(points), leaf_of_(points.size(), -1), alive_(points.size(), 1), remaining_(points.size()) {
  order_.resize(pts_.size());
  for (std::size_t i = 0; i < pts_.size(); ++i) {
    order_[i] = static_cast<int>(i);
    largest_ = std::max({largest_, std::fabs(static_cast<double>(pts_[i].x)), std::fabs(static_cast<double>(pts_[i].y))});
  }
  nodes_.reserve(2 * pts_.size() / LEAF_POINTS + 2);
  if (!pts_.empty()) build(0, static_cast<int>(pts_.size()), -1);
}

int nearest_index::build(int lo, int hi, int parent) {
  const int at = static_cast<int>(nodes_.size());
  node nd{lo, hi, -1, -1, parent, hi - lo, pts_[order_[lo]].x, pts_[order_[lo]].y, pts_[order_[lo]].x,
          pts_[order_[lo]].y, false, lo};
  for (int k = lo + 1; k < hi; ++k) {
    const point& p = pts_[order_[k]];
    nd.x0 = std::min(nd.x0, p.x);
    nd.y0 = std::min(nd.y0, p.y);
    nd.x1 = std::max(nd.x1, p.x);
    nd.y1 = std::max(nd.y1, p.y);
  }
  nd.one_place = nd.x0 == nd.x1 && nd.y0 == nd.y1;
  nodes_.push_back(nd);
  if (hi - lo <= LEAF_POINTS || nd.one_place) {
    if (nd.one_place) std::sort(order_.begin() + lo, order_.begin() + hi);
    for (int k = lo; k < hi; ++k) leaf_of_[order_[k]] = at;
    return at;
  }
  // Split the wider side at its median.
  const bool by_x = static_cast<long long>(nd.x1) - nd.x0 >= static_cast<long long>(nd.y1) - nd.y0;
  const int mid = lo + (hi - lo) / 2;
  std::nth_element(order_.begin() + lo, order_.begin() + mid, order_.begin() + hi, [&](int a, int b) {
    const int ka = by_x ? pts_[a].x : pts_[a].y, kb = by_x ? pts_[b].x : pts_[b].y;
    return ka != kb ? ka < kb : a < b;
  });
  const int left = build(lo, mid, at);
  const int right = build(mid, hi, at);
  nodes_[at].left = left;
  nodes_[at].right = right;
  return at;
}

void nearest_index::remove(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= pts_.size() || !alive_[i]) return;
  alive_[i] = 0;
  --remaining_;
  for (int n = leaf_of_[i]; n >= 0; n = nodes_[n].parent) --nodes_[n].live;
}

int nearest_index::nearest(int x, int y, int& dist) {
  dist = 0;
  if (remaining_ == 0) return -1;
  int best = -1, best_d = 0;
  // whole_unit_dist works in float: each coordinate and each difference is
  // rounded to 24 bits, so the square root it takes can fall short of the
  // true distance D by a few parts in 10^7 of D and of the coordinates, and
  // the rounding to a whole unit takes up to one unit more.  The allowance
  // is about ten times that: a point at the true distance D lies at a
  // whole-unit distance of at least D (1 - 2e-6) - slack.
  const double slack =
      2e-6 * std::max({largest_, std::fabs(static_cast<double>(x)), std::fabs(static_cast<double>(y))}) + 1.5;
  // Whether no point of box n can come as near as the best one: only while
  // the best lies below the cap (points at the cap all tie with it).
  auto beyond = [&](const node& n) {
    if (best < 0 || best_d >= MAX_WHOLE_DIST) return false;
    const double qx = x, qy = y;
    const double gx = std::max({0.0, n.x0 - qx, qx - n.x1});
    const double gy = std::max({0.0, n.y0 - qy, qy - n.y1});
    const double lower = std::sqrt(gx * gx + gy * gy) * (1 - 2e-6) - slack;
    return lower > best_d;
  };
  auto gap2 = [&](const node& n) {
    const double qx = x, qy = y;
    const double gx = std::max({0.0, n.x0 - qx, qx - n.x1});
    const double gy = std::max({0.0, n.y0 - qy, qy - n.y1});
    return gx * gx + gy * gy;
  };
  stack_.clear();
  stack_.push_back(0);
  while (!stack_.empty()) {
    node& n = nodes_[stack_.back()];
    stack_.pop_back();
    if (n.live == 0 || beyond(n)) continue;
    if (n.one_place) {
      // Every point here lies at the same distance: the first remaining
      // one by input position stands for them all.
      while (!alive_[order_[n.first]]) ++n.first;
      const int i = order_[n.first];
      const int d = whole_unit_dist(x, y, pts_[i].x, pts_[i].y);
      if (best < 0 || d < best_d || (d == best_d && i < best)) {
        best = i;
        best_d = d;
      }
      continue;
    }
    if (n.left < 0) {
      for (int k = n.lo; k < n.hi; ++k) {
        const int i = order_[k];
        if (!alive_[i]) continue;
        const int d = whole_unit_dist(x, y, pts_[i].x, pts_[i].y);
        if (best < 0 || d < best_d || (d == best_d && i < best)) {
          best = i;
          best_d = d;
        }
      }
      continue;
    }
    // The nearer child is searched first (pushed last).
    const int a = n.left, b = n.right;
    if (gap2(nodes_[a]) <= gap2(nodes_[b])) {
      stack_.push_back(b);
      stack_.push_back(a);
    } else {
      stack_.push_back(a);
      stack_.push_back(b);
    }
  }
  dist = best_d;
  return best;
}
