// Contours and jobs shared by the tests of the intermediate cutting code.
#pragma once
#include <string>
#include <vector>

#include "drawing.h"
#include "polyline.h"

namespace zebfix {

polyline contour(const std::string& side, const std::vector<std::string>& ents, unsigned lead, double lx,
                 double ly);
// 10 x 10 hole, counter-clockwise, lead on the bottom edge at (5, 0).
polyline square_hole();
// Outside circle of radius r about (50, 50), clockwise, lead at its bottom.
polyline outside_circle(double r = 10);
// A slot of two lines and two half circles round the origin, clockwise,
// lead on its top line.
polyline slot();
// A square cut along its centre line, its stored lead index on entity 2.
polyline centre_square();
drawing job_of(const std::vector<std::vector<polyline>>& parts);

}  // namespace zebfix
