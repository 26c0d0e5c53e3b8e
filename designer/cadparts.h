// The designer's part list: arranging, inverting, the contour clipboard and
// the conversion of the list into a part (appended to the job or written as
// DXF).
#pragma once
#include <string>

#include "cadlists.h"
#include "part.h"

// One row of the part list taken apart.
struct partdata {
  std::string name, cut, poly;
  double area = 0;  // polyarea of BREAK_POLY(poly, 24): > 0 clockwise
};

// Splits a part-list row at "#" (missing fields empty) and computes its area.
partdata cad_part_row(const std::string& row);
// "name#cut#poly".
std::string cad_part_row_text(const partdata& d);

// Largest contour last and clockwise ("OUTSIDE CUT"), every other clockwise
// one reversed to "INSIDE CUT".  False (beep) for an empty list.
bool arangepart4contourcutting(cadlist& parts);

// Reverses the selected row; INSIDE and OUTSIDE swap.  False when none is
// selected (nothing happens, no beep).
bool cad_invert_selected(cadlist& parts);

// The selected row's contour, moved so that its first element starts at the
// origin, becomes clip_board and the row is removed.  False (beep) when no
// row is selected.
bool cad_copy_to_clipboard(cadlist& parts);

// The part made of all rows, in row order: each polyline with its cut type,
// area, label "Nothing here", corners and lead prepared; text "Nothing Here".
// A row whose cut field is none of the three gets "CENTRE" (open contours
// are cut on their centre line).  An open contour (cad_contour_closed false)
// keeps its open end and its full length: its sharp corners are repaired and
// its straight continuations merged only between its own elements.  Circle
// elements of radius 0 or less are left out (a row left without elements
// gives no contour).
part brw2part(const cadlist& parts);

// OK: false (beep) for an empty list; else the part is appended to drw.
bool cad_ok(const cadlist& parts);

// The chosen DXF name with ".dxf" appended unless it already ends in ".DXF"
// in any case.
std::string cad_dxf_name(const std::string& chosen);
// DXF: writes the part of all rows to the name (after cad_dxf_name); false
// when the file could not be written.
bool cad_write_dxf(const cadlist& parts, const std::string& chosen);
