// Where a closed contour meets itself.  A contour whose path comes back to
// a point it has passed before either only touches itself there (its two
// passes stay on their own sides: loops joined at a point) or crosses over
// (the passes change sides, as in a figure eight drawn through its waist,
// or run along each other).  The side of a crossing contour is not defined:
// one of its lobes turns the other way, so a kerf offset to its left would
// run inside the part there.
#pragma once
#include <cstddef>
#include <vector>

#include "entity.h"

enum class self_contact_kind { none, touches, crosses };

struct self_contact {
  self_contact_kind kind = self_contact_kind::none;
  // The first contact found of that kind (every crossing is found before
  // a touch is reported): the two elements and the point.
  std::size_t first = 0, second = 0;
  double x = 0, y = 0;
};

// The contact of the closed chain `contour` of lines ("D") and arcs ("A")
// with itself, apart from the joints of neighbouring elements.  Other
// elements, and lines and arcs of no length among others, are passed over;
// a contour that is one whole circle (whole_circle) has none.
// Points closer than a millionth of the contour's size (the larger side
// of the box of its ends; at least 2e-6 inch, the same in a millimetre
// job) count as one, so that ends written with six decimals still meet.  Two passes that meet after a stretch of
// the contour no longer than the smallest length the flattening keeps
// (gTENTHTAU: a hairpin or twist far below any tool), or after a stretch
// no longer than gTENTAU that encloses no more than a sliver as wide as
// points that count as one (a hairpin whose sides run along each other),
// do not meet.  The
// work grows about linearly with the number of elements for contours whose
// elements are spread evenly.
self_contact find_self_contact(const std::vector<entity>& contour);

// Whether the contour crosses itself (find_self_contact says crosses).
bool contour_crosses_itself(const std::vector<entity>& contour);

class polyline;

// The loops of a contour that touches itself at points it passes twice
// (two holes drawn as one contour through their common corner), each a
// contour of its own to be cut on its own: its elements in the contour's
// order and direction of travel, so that every loop keeps the side of the
// contour it came from (the scrap on its left), its cut side named by its
// turn (INSIDE counter-clockwise, OUTSIDE clockwise), its lead on the
// contour's lead point when that lies on it and otherwise placed anew.
// The loops come in cutting order: a loop lying inside another first.
// A touch in the middle of an element first cuts the element there.
// Empty when the contour is not an OUTSIDE or INSIDE chain of lines and
// arcs that touches itself, or when a loop would not close on itself or
// would still meet itself.
std::vector<polyline> touching_loops(const polyline& contour);
