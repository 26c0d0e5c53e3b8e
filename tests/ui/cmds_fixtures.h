// Small jobs for the tests of the job commands, clean-up tools, open dialog
// and G-code view.
#pragma once
#include <utility>
#include <vector>

#include "drawing.h"

// A line entity with exact end points.
entity cmds_line(double x1, double y1, double x2, double y2);
// A polyline of lines through the points in order (not closed unless the
// last point repeats the first).
polyline cmds_path(const std::vector<std::pair<double, double>>& pts, const char* cut_type = "OUTSIDE");
// A closed axis-parallel square part of side s at (x, y), outside contour only.
part cmds_square(double x, double y, double s);
// Puts the program into inch or millimetre mode.
void cmds_set_unit(int im);
