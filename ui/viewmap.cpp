/*
 * Derives the world window from a centre and a half width, and inverts the pixel mappings.
 */
#include "viewmap.h"

#include <cmath>

void view_window(double xc, double yc, double half, int w, int h, double& xx1, double& xx2, double& yy1,
                 double& yy2) {
  xx1 = xc - half;
  xx2 = xc + half;
  // Example: a half width of 10 on a 200 by 100 pixel canvas gives k = 5, so y runs from yc - 5 to
  // yc + 5.
  const double k = w > 0 ? half * static_cast<double>(h) / static_cast<double>(w) : half;
  yy1 = yc - k;
  yy2 = yc + k;
}

double view_unscale_x(int x, int px, int pw, double xx1, double xx2) {
  const double f = static_cast<double>(pw) / (xx2 - xx1);
  return xx1 + (x - px) / f;
}

double view_unscale_y(int y, int py, int ph, double yy1, double yy2) {
  // g is negative because pixel rows grow downward while world y grows upward; row py + ph maps to
  // yy1.
  const double g = -static_cast<double>(ph) / (yy2 - yy1);
  return yy1 + (y - (py + ph)) / g;
}
