// The arithmetic shared by the canvases' world-to-pixel mappings: each
// canvas keeps its own globals and calls these.
#pragma once

#include <cmath>

// A pixel value truncated toward zero; values beyond any pixel are held at
// a large finite bound, and a value that is not a number gives 0.  (Inline,
// as the two mappings below: a paint maps every chord's end points.)
inline int view_pixel(double v) {
  constexpr double bound = 1.0e9;
  if (std::isnan(v)) return 0;
  if (v > bound) return static_cast<int>(bound);
  if (v < -bound) return -static_cast<int>(bound);
  return static_cast<int>(v);
}

// The world window for a centre and half width on a w x h pixel rectangle:
// x from xc - half to xc + half, y from yc - k to yc + k with
// k = half x h / w (half itself, a square window, before the canvas has a
// width).
void view_window(double xc, double yc, double half, int w, int h, double& xx1, double& xx2, double& yy1,
                 double& yy2);

// Pixel column and row of world x and y (y up).
inline int view_scale_x(double x, int px, int pw, double xx1, double xx2) {
  return view_pixel(px + (x - xx1) * pw / (xx2 - xx1));
}
inline int view_scale_y(double y, int py, int ph, double yy1, double yy2) {
  return view_pixel(py + ph - (y - yy1) * ph / (yy2 - yy1));
}

// World x and y (y up) of a pixel column and row: the inverse of the two
// mappings above.
double view_unscale_x(int x, int px, int pw, double xx1, double xx2);
double view_unscale_y(int y, int py, int ph, double yy1, double yy2);
