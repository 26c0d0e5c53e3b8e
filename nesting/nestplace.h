// No-fit-polygon placement on the nesting model: Minkowski sums of the
// reflected outline of the item being placed with the paths of the placed
// items (no-fit polygons) and with the sheet (whose hole is the inner-fit
// polygon), the free region between them and its vertices as candidates.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "nestmodel.h"

// One path of the Minkowski sum of pattern A and closed path B.  A single
// path is returned whatever the mode; of several, mode 0 returns the one of
// largest signed area / 1000 (strictly greater than -1,000,000 and than
// every earlier one), mode 1 the one of smallest (strictly below 1,000,000
// and every earlier one).  No such path, an empty input or another mode
// give an empty path.
ClipperLib::Path ZEB_NFP(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode);
// The same; an exception of the clipping library gives an empty path and
// its text in `failure`, which is otherwise left as it is.
ClipperLib::Path ZEB_NFP(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode,
                         std::string& failure);

// The Minkowski sum of pattern A and closed path B, the same paths in the
// same order as ClipperLib::MinkowskiSum (A, B, out, true) gives, with the
// working memory kept per thread between calls.  Throws what the clipping
// library throws.
void nest_minkowski_sum(const ClipperLib::Path& A, const ClipperLib::Path& B, ClipperLib::Paths& out);

// The path ZEB_NFP returns from the paths of a sum.
ClipperLib::Path nest_pick_path(const ClipperLib::Paths& sum, unsigned mode);

// The path moved by (dx, dy).
ClipperLib::Path nest_moved_path(const ClipperLib::Path& p, ClipperLib::cInt dx, ClipperLib::cInt dy);

// No-fit sums reused between outlines that hold the same points.  A sum
// depends on the two paths' points only: when both paths hold the points of
// an earlier pair moved by whole Clipper units, their sum is that pair's
// sum moved by the two moves.  Shapes are therefore keyed on their points
// relative to their first point (never on the item they belong to), and a
// sum is computed by ZEB_NFP the first time its pair of shapes comes up.
// Sums are kept for the orbiting shapes of the last few items placed (the
// copies of one part are placed one after the other, being of equal area).
class NestNfpCache {
 public:
  // Called before each item is placed: forgets the sums of orbiting shapes
  // that no recent item used.
  void begin_item();
  // The key of the pair and mode; 0 (never stored) when a path is empty.
  std::uint64_t key(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode);
  // The same in two steps: the number of a path's shape (0 for an empty
  // path; a shape keeps its number as long as the store lives), and the key
  // of two shape numbers and the mode.
  std::uint32_t shape(const ClipperLib::Path& p);
  static std::uint64_t key(std::uint32_t a, std::uint32_t b, unsigned mode);
  // The stored sum of the key moved to A and B; false when none is stored.
  bool find(std::uint64_t key, const ClipperLib::Path& A, const ClipperLib::Path& B,
            ClipperLib::Path& out);
  // Keeps the sum of A and B under the key (nothing for key 0).
  void store(std::uint64_t key, const ClipperLib::Path& A, const ClipperLib::Path& B,
             const ClipperLib::Path& sum);
  // The same in two steps: the sum as kept (moved back by A's and B's first
  // points), which needs no access to the store, and keeping it.
  static ClipperLib::Path relative(const ClipperLib::Path& A, const ClipperLib::Path& B, const ClipperLib::Path& sum);
  void keep(std::uint64_t key, ClipperLib::Path&& relative_sum);
  // ZEB_NFP (A, B, mode, failure) through the store; the second form with
  // the pair's key.
  ClipperLib::Path sum(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode, std::string& failure);
  ClipperLib::Path sum(std::uint64_t key, const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode,
                       std::string& failure);

  std::size_t hits = 0, misses = 0;

 private:
  struct ShapeHash {
    std::size_t operator()(const ClipperLib::Path& p) const;
  };
  // Sums of one orbiting shape by key, and the item that used them last.
  struct Bucket {
    std::size_t item = 0;
    std::unordered_map<std::uint64_t, ClipperLib::Path> sums;
  };
  Bucket* bucket(std::uint32_t orbiting, bool make);

  std::unordered_map<ClipperLib::Path, std::uint32_t, ShapeHash> shapes_;
  std::unordered_map<std::uint32_t, Bucket> buckets_;
  std::size_t item_ = 0;
};

// FREERANGEAREA (angle) on w, the no-fit sums through `cache` when given.
void nest_free_range_area(WWdrw& w, double angle, NestNfpCache* cache);

// One candidate per vertex of every path, in order: X and Y divided by
// clipperscale, the given angle, the scores 0.
std::vector<NFP> convertclippersolution2vectorofpoints(const ClipperLib::Paths& paths, double angle);

// The free region: the inner-fit path minus the no-fit paths (non-zero
// filling for both).
ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Paths& no_fit);
ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Paths& no_fit,
                                   std::string& failure);
// The same with the no-fit paths no_fit[0] .. no_fit[count - 1].
ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Path* no_fit,
                                   std::size_t count, std::string& failure);

// How far a placed outline may pass the sheet's edges: Clipper's rounding,
// one unit.
double nest_sheet_tolerance();

// Cancels the item at current because the clipping failed, and adds the
// text naming its part to w.failures.
void nest_give_up(WWdrw& w, const std::string& failure);

// The scoring and placement of TRY on w's candidates.  `set_sel_rect`
// (angle) turns the item at current to the angle and leaves its box in
// w.sel_xmin .. w.sel_ymax; TRY computes it with SELECTED_RECT.  When
// w.clip_failure is set the item is given up (nest_give_up) instead.
void nest_try_candidates(WWdrw& w, const std::function<void(double)>& set_sel_rect);
