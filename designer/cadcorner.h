// Corner rounding and chamfering of a picked contour in the part list.
#pragma once
#include <string>
#include <vector>

#include "cadlists.h"
#include "entity.h"

enum class corner_result {
  done,       // the row was rewritten
  refused,    // beep: no number, nothing picked, not two lines, degenerate
  too_big     // beep, then the message CORNER_TOO_BIG
};

constexpr const char* CORNER_TOO_BIG = "Radius is too big";

// True when a button label makes an arc (it begins with "R").
bool cad_label_rounds(const std::string& label);

// The pick follows its contour through the changes of the part list: a pick
// is the contour (cut field `pick_type`, elements `pick_entities`) that row
// `pick_row` held when it was picked.  When that row no longer holds it
// (rows moved, removed, reversed, rearranged), pick_row becomes the first
// row that still holds the same cut field and polyline string; when none
// does, the pick is forgotten (row and element -1, no elements).  True while
// the pick stands.
bool cad_pick_follow(const cadlist& parts, int& pick_row, int& pick_element,
                     const std::string& pick_type, std::vector<entity>& pick_entities);

// The corner at the end of element `pick_element` of `pick_entities` (and the
// start of the next, the last joining the first) replaced by an arc (`arc`)
// or a chamfer line set back by the radius text from the corner.  The pick
// first follows its contour (cad_pick_follow).  On success the two lines are
// shortened, the new element inserted after element pick_element, and row
// pick_row of the part list rewritten as
// "<rows of the list>#<pick_type>#<elements>|".  Refused also, besides the
// cases of the result, when the set-back is no radius within
// numrange::design_radius (0 or below, beyond the sheet) or the two lines run on in
// one straight line (no corner to round), or when the picked contour is no
// longer in the part list.
corner_result cad_round_corner(cadlist& parts, int& pick_row, int& pick_element,
                               const std::string& pick_type, std::vector<entity>& pick_entities,
                               const std::string& radius_text, bool arc);
