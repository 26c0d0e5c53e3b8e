// A fixed set of boxes kept in a tree of boxes, to find the few that meet a
// given box without trying them all: the parts of a job near a tool path,
// the elements of a part near a point.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "box_pairs.h"

namespace plane {

class box_tree {
 public:
  box_tree() = default;

  // The boxes are numbered as given.  A box with a coordinate that is not a
  // number, or whose low edge lies above its high edge (an empty set),
  // meets none.
  explicit box_tree(const std::vector<box>& boxes) {
    std::vector<std::uint32_t> ids;
    ids.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const box& b = boxes[i];
      if (std::isnan(b.x0) || std::isnan(b.x1) || std::isnan(b.y0) || std::isnan(b.y1)) continue;
      if (b.x0 > b.x1 || b.y0 > b.y1) continue;
      ids.push_back(static_cast<std::uint32_t>(i));
    }
    if (ids.empty()) return;
    leaves_.reserve(ids.size());
    nodes_.reserve(4 * ids.size() / LEAF + 2);
    nodes_.emplace_back();
    build(0, boxes, ids, 0, ids.size());
  }

  // Calls visit(i) for every box i that shares a point with q, edges
  // included, each once and in no set order.
  template <class Visit>
  void each_meeting(const box& q, Visit visit) const {
    if (nodes_.empty()) return;
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const node& n = nodes_[stack[--top]];
      if (!overlap(n.b, q)) continue;
      if (n.leaf) {
        for (std::uint32_t i = n.first; i < n.first + n.count; ++i)
          if (overlap(leaves_[i].b, q)) visit(static_cast<std::size_t>(leaves_[i].id));
        continue;
      }
      stack[top++] = n.first;      // the left child
      stack[top++] = n.first + 1;  // the right child, made just after it
    }
  }

 private:
  static constexpr std::size_t LEAF = 8;
  struct leaf {
    box b;
    std::uint32_t id;
  };
  struct node {
    box b;
    std::uint32_t first = 0, count = 0;  // a leaf's boxes, or the first of two children
    bool leaf = false;
  };
  std::vector<node> nodes_;
  std::vector<leaf> leaves_;

  static double middle(double lo, double hi) {
    const double m = lo / 2 + hi / 2;
    return std::isfinite(m) ? m : 0;
  }

  // Fills node `at` with ids[lo, hi).  The halves split at the median of
  // the boxes' middles along the longer side, so the tree is about
  // log2(n / LEAF) deep.
  void build(std::uint32_t at, const std::vector<box>& boxes, std::vector<std::uint32_t>& ids, std::size_t lo,
             std::size_t hi) {
    box b = boxes[ids[lo]];
    double mx0 = HUGE_VAL, mx1 = -HUGE_VAL, my0 = HUGE_VAL, my1 = -HUGE_VAL;
    for (std::size_t i = lo; i < hi; ++i) {
      const box& c = boxes[ids[i]];
      b = {std::min(b.x0, c.x0), std::min(b.y0, c.y0), std::max(b.x1, c.x1), std::max(b.y1, c.y1)};
      const double mx = middle(c.x0, c.x1), my = middle(c.y0, c.y1);
      mx0 = std::min(mx0, mx);
      mx1 = std::max(mx1, mx);
      my0 = std::min(my0, my);
      my1 = std::max(my1, my);
    }
    nodes_[at].b = b;
    if (hi - lo <= LEAF) {
      nodes_[at].leaf = true;
      nodes_[at].first = static_cast<std::uint32_t>(leaves_.size());
      nodes_[at].count = static_cast<std::uint32_t>(hi - lo);
      for (std::size_t i = lo; i < hi; ++i) leaves_.push_back({boxes[ids[i]], ids[i]});
      return;
    }
    const bool along_x = mx1 - mx0 >= my1 - my0;
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(ids.begin() + static_cast<std::ptrdiff_t>(lo), ids.begin() + static_cast<std::ptrdiff_t>(mid),
                     ids.begin() + static_cast<std::ptrdiff_t>(hi), [&](std::uint32_t a, std::uint32_t c) {
                       const box &A = boxes[a], &C = boxes[c];
                       const double ka = along_x ? middle(A.x0, A.x1) : middle(A.y0, A.y1);
                       const double kc = along_x ? middle(C.x0, C.x1) : middle(C.y0, C.y1);
                       return ka < kc || (ka == kc && a < c);
                     });
    // The two children sit side by side, the left one at `first`.
    const std::uint32_t children = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[at].first = children;
    build(children, boxes, ids, lo, mid);
    build(children + 1, boxes, ids, mid, hi);
  }
};

}  // namespace plane
