/*
 * Writes a DXF ENTITIES section of plain LINE records on layer 0, coordinates to three decimals: a
 * frame around a grid of short vertical lines.
 */
#include "hatch_drawing.h"

#include <cstdio>

namespace dxfdrawings {

namespace {

void line(std::string& out, double x0, double y0, double x1, double y1) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n%.3f\n20\n%.3f\n11\n%.3f\n21\n%.3f\n", x0, y0, x1, y1);
  out += buf;
}

}  // namespace

std::string hatch(int n, int per_row) {
  if (per_row < 1) per_row = 1;
  // Rows are rounded up: n = 7 and per_row = 3 give 3 rows, so the frame is 13 wide and 19 high.
  const int rows = (n + per_row - 1) / per_row;
  const double w = per_row + 10.0, h = rows * 3.0 + 10.0;
  std::string out = "0\nSECTION\n2\nENTITIES\n";
  line(out, 0, 0, w, 0);
  line(out, w, 0, w, h);
  line(out, w, h, 0, h);
  line(out, 0, h, 0, 0);
  for (int k = 0; k < n; ++k) {
    const double x = 5.0 + (k % per_row), y = 5.0 + 3.0 * (k / per_row);
    line(out, x, y, x, y + 2.0);
  }
  out += "0\nENDSEC\n0\nEOF\n";
  return out;
}

}  // namespace dxfdrawings
