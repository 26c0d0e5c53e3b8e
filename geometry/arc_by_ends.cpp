#include "arc_by_ends.h"

#include <cmath>
#include <initializer_list>

#include "geom_points.h"

bool circle_held_by_ends(double& xc, double& yc, double& r, double x1, double y1, double x2, double y2) {
  for (double v : {xc, yc, r, x1, y1, x2, y2})
    if (!std::isfinite(v)) return false;
  const double r1 = std::hypot(x1 - xc, y1 - yc), r2 = std::hypot(x2 - xc, y2 - yc);
  if (std::fabs(r1 - r) <= ARC_END_GRAIN && std::fabs(r2 - r) <= ARC_END_GRAIN) return false;
  double cx = xc, cy = yc;
  const double dx = x2 - x1, dy = y2 - y1, dd = dx * dx + dy * dy;
  if (dd > 0) {
    // The bisector runs through the middle of the ends, square to them:
    // the centre moves along the chord onto it.
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const double along = ((xc - mx) * -dy + (yc - my) * dx) / dd;
    cx = mx - along * dy;
    cy = my + along * dx;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
  }
  const double held = std::hypot(x1 - cx, y1 - cy);
  if (!(held > 0) || !std::isfinite(held)) return false;
  xc = cx;
  yc = cy;
  r = held;
  return true;
}

bool arc_held_by_ends(double& xc, double& yc, double& r, double& a1, double& a2, const std::string& dir,
                      double x1, double y1, double x2, double y2) {
  const double written_xc = xc, written_yc = yc;
  const bool held = circle_held_by_ends(xc, yc, r, x1, y1, x2, y2);
  const bool moved = xc != written_xc || yc != written_yc;
  if (!arc_end_angles(xc, yc, a1, a2, dir, x1, y1, x2, y2, a1, a2) && moved) {
    // The ends are two points off the centre (a whole turn keeps its
    // centre; the ends lie at the circle's radius from it).
    a1 = ANGLE_DEG_2_POINTS(x1, y1, xc, yc);
    a2 = ANGLE_DEG_2_POINTS(x2, y2, xc, yc);
  }
  return held;
}
