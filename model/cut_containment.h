// The containment rule of the cut order: no contour is cut after a contour
// that encloses it.  Cutting a closed contour frees what lies inside it (the
// slug of a hole, the blank of a part), so whatever is still to be cut there
// would be cut from loose metal.  Within a part the deeper contours come
// first (an island before the hole round it, holes before their outline);
// a part lying inside another part's outline (in one of its holes) is cut,
// whole, before that part.
//
// The order given (the user's, the solver's, the file's) is kept wherever
// it already keeps the rule; otherwise each contour or part that comes
// after one enclosing it moves to just before it, and nothing else moves.
#pragma once
#include <cstddef>
#include <vector>

#include "entity.h"

class part;
class drawing;

// One move of the reorder: item `moved` now comes just before item
// `before`, which encloses it.  Both are indices of the order given.
struct containment_move {
  std::size_t moved = 0;
  std::size_t before = 0;
};

// The cutting order of closed contours given in cutting order: a
// permutation of their indices in which none comes after a contour that
// encloses it, equal to the order given when that already holds.  The
// moves made are appended to `moves` when given.  A contour encloses
// another when it is closed, has the larger area and holds the other's
// points (those not on its own line) inside; contours that only overlap,
// or are alike, enclose nothing.
std::vector<std::size_t> containment_order(const std::vector<const std::vector<entity>*>& contours,
                                           std::vector<containment_move>* moves = nullptr);

// The contour order of a part under the rule (indices of its polylines).
std::vector<std::size_t> contour_cut_order(const part& p, std::vector<containment_move>* moves = nullptr);
// The part order of a job under the rule (indices of its parts), a part's
// place told by its outline, the last polyline.
std::vector<std::size_t> part_cut_order(const drawing& d, std::vector<containment_move>* moves = nullptr);

// Puts the polylines of a part, or the parts of a job, into the order the
// rule gives (nothing moves when the order keeps it).  Returns whether
// anything moved; the moves are appended to `moves` (indices of the order
// before).
bool put_in_cut_order(part& p, std::vector<containment_move>* moves = nullptr);
bool put_in_cut_order(drawing& d, std::vector<containment_move>* moves = nullptr);

// The cutting order of a whole job under the rule: its parts, and for each
// part (by its index in the job) its contours, with the moves made.
struct job_cut_order {
  std::vector<std::size_t> parts;
  std::vector<std::vector<std::size_t>> contours;
  std::vector<containment_move> part_moves;
  std::vector<std::vector<containment_move>> contour_moves;
};
job_cut_order cut_order_of(const drawing& d);

// Whether an order is the identity 0, 1, 2, ...
bool keeps_given_order(const std::vector<std::size_t>& order);
