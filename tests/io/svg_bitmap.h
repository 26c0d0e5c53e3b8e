// Writes small monochrome test bitmaps as 24-bit BMP files, which the
// bitmap tracer reads.
#pragma once
#include <string>
#include <vector>

namespace svgtest {

// `rows` holds the picture from the top row down; '#' is black, anything
// else white.  All rows must have the same length.  The header states the
// resolution in pixels per metre across and up (2835: 72 dpi; 0: none).
bool write_bmp(const std::string& path, const std::vector<std::string>& rows, int ppm_x = 2835,
               int ppm_y = 2835);

// A w by h white picture with a black square from (x0, y0) of size s
// (pixels, top-left origin) and, when hole > 0, a white square hole of that
// size in its middle.
std::vector<std::string> square_with_hole(int w, int h, int x0, int y0, int s, int hole);

// A size by size white picture with a black disc of the given diameter in
// its middle, and a white round hole of diameter `hole` in the disc's middle.
std::vector<std::string> disc(int size, int diameter, int hole = 0);

}  // namespace svgtest
