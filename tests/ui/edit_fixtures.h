// Jobs and helpers of the selection-editing and sheet-view input tests.
#pragma once
#include <string>

#include "drawing.h"

class MainCanvas;

// A closed rectangle contour of w x h at (x, y) made of n >= 4 lines:
// n - 3 equal lines up the left side, then one line each along the top, the
// right side and the bottom (clockwise with y up).
polyline edit_ring(double x, double y, double w, double h, int n, const char* cut_type = "OUTSIDE");
// A part of one such outside contour.
part edit_part(double x, double y, double w, double h, int n = 4);
// The same with a square inside contour of side 2 centred in it.
part edit_part_with_hole(double x, double y, double w, double h, int n = 4);

// The box of a part's outside contour as its entities lie now (measured
// from the contour itself, not from any stored box).
struct EditBox {
  double xmin, xmax, ymin, ymax;
};
EditBox edit_box(const part& p);
// Expects the outside contour's box of p to be the given one.
void expect_box(const part& p, double xmin, double ymin, double xmax, double ymax, const std::string& what);

// Paints the job once without drawing, so that the boxes, limits and the
// selected count are current.
void edit_refresh(MainCanvas& c);
