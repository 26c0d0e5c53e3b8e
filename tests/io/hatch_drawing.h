// A generated DXF hatch for the conversion's tests and benchmark.
#pragma once
#include <string>

namespace dxfdrawings {

// A rectangular frame of four LINEs holding `n` parallel LINEs 2 units long,
// 1 unit apart in rows of `per_row` lines, the rows 3 units apart, 5 units
// in from the frame: every line an open contour inside the frame.
std::string hatch(int n, int per_row);

}  // namespace dxfdrawings
