#include "cadview.h"

#include <cmath>

#include "settings.h"

int iCAD_X = 0, iCAD_Y = 0, iCAD_W = 0, iCAD_H = 0;
double CAD_xc = 0, CAD_yc = 0, CAD_left = 6;
double CAD_xx1 = -6, CAD_xx2 = 6, CAD_yy1 = -6, CAD_yy2 = 6;

void CADWH(int x, int y, int w, int h) {
  iCAD_X = x;
  iCAD_Y = y;
  iCAD_W = w;
  iCAD_H = h;
}

void CADKALKSCALE(double xc, double yc, double half) {
  if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(half) || !(half > 0)) return;
  CAD_xc = xc;
  CAD_yc = yc;
  CAD_left = half;
  CAD_xx1 = xc - half;
  CAD_xx2 = xc + half;
  // Before the canvas has a rectangle the world window is taken square.
  double k = iCAD_W > 0 ? half * (static_cast<double>(iCAD_H) / iCAD_W) : half;
  CAD_yy1 = yc - k;
  CAD_yy2 = yc + k;
}

namespace {
// Truncation toward zero, held at a large finite bound; 0 for a value that
// is not a number.
int to_pixel(double v) {
  constexpr double bound = 1.0e9;
  if (std::isnan(v)) return 0;
  if (v > bound) v = bound;
  if (v < -bound) v = -bound;
  return static_cast<int>(v);
}
}  // namespace

int CADSCALEX(double x) {
  double w = iCAD_W;
  return to_pixel(iCAD_X + (x - CAD_xx1) * w / (CAD_xx2 - CAD_xx1));
}

int CADSCALEY(double y) {
  double h = iCAD_H;
  return to_pixel((iCAD_Y + h) - (y - CAD_yy1) * h / (CAD_yy2 - CAD_yy1));
}

double CADUNSCALEX(int px) {
  if (iCAD_W <= 0) return CAD_xc;
  return CAD_xx1 + (px - iCAD_X) * (CAD_xx2 - CAD_xx1) / iCAD_W;
}

double CADUNSCALEY(int py) {
  if (iCAD_H <= 0) return CAD_yc;
  return CAD_yy1 + ((iCAD_Y + iCAD_H) - py) * (CAD_yy2 - CAD_yy1) / iCAD_H;
}

void cad_default_view(int x, int y, int w, int h) {
  CADWH(x, y, w, h);
  CADKALKSCALE(0, 0, TABLE_im == 0 ? 6 : 200);
}
