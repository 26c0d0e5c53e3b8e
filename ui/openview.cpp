/*
 * Keeps the preview's pixel rectangle and world window in globals, and maps between them through
 * the shared view_scale and view_unscale helpers. The world height comes from the rectangle stored
 * at the time OPENKALKSCALE runs, so a later OPENWH does not reshape the window until the next
 * OPENKALKSCALE.
 */
#include "openview.h"

#include <cmath>
#include <cstdlib>

#include "settings.h"
#include "viewmap.h"

int iOPENCANVAS_x1 = 0, iOPENCANVAS_y1 = 0, iOPENCANVAS_w = 0, iOPENCANVAS_h = 0;
double OPEN_xc = 0, OPEN_yc = 0, OPEN_left = 0;
double OPEN_xx1 = 0, OPEN_xx2 = 0, OPEN_yy1 = 0, OPEN_yy2 = 0;

void OPENWH(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  iOPENCANVAS_x1 = x;
  iOPENCANVAS_y1 = y;
  iOPENCANVAS_w = w;
  iOPENCANVAS_h = h;
}

void OPENKALKSCALE(double xc, double yc, double half) {
  if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(half) || !(half > 0)) return;
  OPEN_xc = xc;
  OPEN_yc = yc;
  OPEN_left = half;
  OPEN_xx1 = xc - half;
  OPEN_xx2 = xc + half;
  // Before the preview has a rectangle the world window is taken square.
  double k = iOPENCANVAS_w > 0 ? half * (static_cast<double>(iOPENCANVAS_h) / iOPENCANVAS_w) : half;
  // With half 100 on a 400 by 200 preview, k is 50, so the world window is 200 wide and 100 high,
  // matching the pixel aspect.
  OPEN_yy1 = yc - k;
  OPEN_yy2 = yc + k;
}

// All globals start at zero, so this stays false until an OPENKALKSCALE call is accepted.
bool open_view_is_set() { return OPEN_left > 0 && OPEN_xx2 > OPEN_xx1 && OPEN_yy2 > OPEN_yy1; }

void open_view_table() { OPENKALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 * 1.03); }

int OPENSCALEX(double x) { return view_scale_x(x, iOPENCANVAS_x1, iOPENCANVAS_w, OPEN_xx1, OPEN_xx2); }

int OPENSCALEY(double y) { return view_scale_y(y, iOPENCANVAS_y1, iOPENCANVAS_h, OPEN_yy1, OPEN_yy2); }

double OPENUNSCALEX(int px) { return view_unscale_x(px, iOPENCANVAS_x1, iOPENCANVAS_w, OPEN_xx1, OPEN_xx2); }

double OPENUNSCALEY(int py) { return view_unscale_y(py, iOPENCANVAS_y1, iOPENCANVAS_h, OPEN_yy1, OPEN_yy2); }

double open_wheel_half(double half, int dy) {
  // With half 100, dy 2 gives 210 and dy -2 gives about 47.6.
  if (dy > 0) return half * (std::abs(dy) * 1.05);
  if (dy < 0) return half / (std::abs(dy) * 1.05);
  return half;
}
