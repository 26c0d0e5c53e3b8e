// Small parts and contours for the tests of parts, drawings and job files.
#pragma once
#include <string>

#include "drawing.h"

namespace jobfix {

// A closed rectangle of four lines from (x0, y0), counter-clockwise, with
// its box stored as the sheet view would store it.
polyline rect_poly(double x0, double y0, double x1, double y1, const std::string& cut = "OUTSIDE");

// A part of one outside rectangle, its limits copied.
part rect_part(double x0, double y0, double x1, double y1, const std::string& text = "PART_DATA");

// A polyline of n short lines.
polyline chain(int n);

}  // namespace jobfix
