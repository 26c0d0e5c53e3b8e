// Small glyph fixtures shared by the text tests.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "glyphreader.h"

namespace texttest {

// A closed rectangle as a segment string, clockwise (y up) unless `ccw`.
std::string rect(double x1, double y1, double x2, double y2, bool ccw = false);
// A glyph contour with its box.
font_data entry(int glyph, int hole, const std::string& contour);
// Per glyph number of fontdata: how many outer contours and how many holes.
std::map<int, std::pair<int, int>> census();

}  // namespace texttest
