// The nearest remaining point of a fixed set, by the point-order solver's
// whole-unit distance, with points taken out as they are used: what a greedy
// tour asks once for every point it appends.
//
// The points are held in a k-d tree whose every node knows its box and how
// many of its points remain, so a search passes over emptied branches and
// over every box that lies farther than the best point found so far.  The
// answer is exactly the one a look at every remaining point in input order
// gives (the smallest distance, the lowest input position among equal
// distances): a box is passed over only when no point in it can come as
// near as the best one, with the rounding of the distance allowed for.
#pragma once
#include <cstddef>
#include <vector>

// Distance from (x, y) to (ox, oy) in whole units: the float square root of
// the float differences, plus 0.5, rounded down; at most 2^30.
int whole_unit_dist(int x, int y, int ox, int oy);

class nearest_index {
 public:
  struct point {
    int x, y;
  };
  // The points by input position; all of them remain.
  explicit nearest_index(const std::vector<point>& points);

  // Takes out the point at input position i (once).
  void remove(int i);
  std::size_t remaining() const { return remaining_; }

  // The remaining point nearest to (x, y), by whole_unit_dist(x, y, ...),
  // the lowest input position among equal distances; its distance in
  // `dist`.  -1 when none remains.
  int nearest(int x, int y, int& dist);

 private:
  struct node {
    int lo, hi;           // its points: order_[lo..hi)
    int left, right;      // children, -1 for a leaf
    int parent;           // -1 for the root
    int live;             // its points that remain
    int x0, y0, x1, y1;   // the box of its points
    // A leaf whose points all lie in one place holds them by input
    // position; those before `first` are taken out.
    bool one_place;
    int first;
  };
  int build(int lo, int hi, int parent);

  std::vector<point> pts_;
  std::vector<int> order_;    // input positions, grouped by node
  std::vector<node> nodes_;
  std::vector<int> leaf_of_;  // by input position
  std::vector<char> alive_;
  std::size_t remaining_ = 0;
  double largest_ = 0;        // the largest coordinate, in size
  std::vector<int> stack_;
};
