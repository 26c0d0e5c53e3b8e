#include "geom_intersect.h"

#include <cmath>

#include "geom_points.h"
#include "settings.h"

// Nearest point by the projection parameter along the segment, the same rule
// for every slope: before the start the start, beyond the end the end,
// otherwise the foot of the perpendicular.  Exactly horizontal and vertical
// segments give the foot as (px, y1) and (x1, py).
double dist_2_segment(double x1, double y1, double x2, double y2, double px, double py,
                      double tol, double& fx, double& fy) {
  double dx = x2 - x1, dy = y2 - y1;
  double d1 = calc_distance(px, py, x1, y1);
  double d2 = calc_distance(px, py, x2, y2);
  double len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) {
    fx = x1;
    fy = y1;
    return d1;
  }
  double u = ((px - x1) * dx + (py - y1) * dy) / len2;
  if (u < 0) {
    fx = x1;
    fy = y1;
    return d1;
  }
  if (u > 1) {
    fx = x2;
    fy = y2;
    return d2;
  }
  if (dy == 0) {
    fx = px;
    fy = y1;
    return std::fabs(py - y1);
  }
  if (dx == 0) {
    fx = x1;
    fy = py;
    return std::fabs(px - x1);
  }
  fx = x1 + u * dx;
  fy = y1 + u * dy;
  return calc_distance(fx, fy, px, py);
}

double dist_2_segment_short(double x1, double y1, double x2, double y2, double px, double py) {
  double fx, fy;
  return dist_2_segment(x1, y1, x2, y2, px, py, 0.001, fx, fy);
}

double dist_2_circle(double cx, double cy, double r, double px, double py, double& fx,
                     double& fy) {
  double a = ANGLE_DEG_2_POINTS(px, py, cx, cy) * GEO_DEG2RAD;
  fx = cx + r * std::cos(a);
  fy = cy + r * std::sin(a);
  return std::fabs(calc_distance(cx, cy, px, py) - r);
}

double dist_2_arc(double cx, double cy, double r, double a1, double a2, const std::string& dir,
                  double px, double py, double& fx, double& fy) {
  if (IN_ANGLE(px, py, cx, cy, a1, a2, dir)) return dist_2_circle(cx, cy, r, px, py, fx, fy);
  double sx = cx + r * std::cos(a1 * GEO_DEG2RAD), sy = cy + r * std::sin(a1 * GEO_DEG2RAD);
  double ex = cx + r * std::cos(a2 * GEO_DEG2RAD), ey = cy + r * std::sin(a2 * GEO_DEG2RAD);
  double ds = calc_distance(sx, sy, px, py), de = calc_distance(ex, ey, px, py);
  if (de <= ds) {
    fx = ex;
    fy = ey;
    return de;
  }
  fx = sx;
  fy = sy;
  return ds;
}

void perpendicular(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                   double& fy) {
  double dx = x2 - x1, dy = y2 - y1;
  double len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) {
    fx = x1;
    fy = y1;
    return;
  }
  double k = ((px - x1) * dy - (py - y1) * dx) / len2;
  fx = px - dy * k;
  fy = py + dx * k;
}

void circle3p(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
              double& cy, double& r) {
  cx = 0;
  cy = 0;
  r = CIRCLE3P_NO_RADIUS;
  double area = ((y1 - y2) * x3 + (y3 - y1) * x2 + (y2 - y3) * x1) / 2;
  if (!(std::fabs(area) >= 0.0001)) return;
  double x12 = x1 - x2, x13 = x1 - x3, y12 = y1 - y2, y13 = y1 - y3;
  double sx13 = x1 * x1 - x3 * x3, sy13 = y1 * y1 - y3 * y3;
  double sx21 = x2 * x2 - x1 * x1, sy21 = y2 * y2 - y1 * y1;
  double f = (x12 * (sx13 + sy13) + x13 * (sx21 + sy21)) / (2 * ((y3 - y1) * x12 - (y2 - y1) * x13));
  double g = (y12 * (sx13 + sy13) + y13 * (sx21 + sy21)) / (2 * ((x3 - x1) * y12 - (x2 - x1) * y13));
  double c = -x1 * x1 - y1 * y1 - 2 * g * x1 - 2 * f * y1;
  double rr = std::sqrt(g * g + f * f - c);
  if (!std::isfinite(rr) || !std::isfinite(f) || !std::isfinite(g)) return;
  cx = -g;
  cy = -f;
  r = rr;
}

namespace {
// Sine of the angle below which two lines are taken as parallel: a few
// units of the last place of a double.
constexpr double PARALLEL_SINE = 1e-14;
// Relative difference of distance and radius below which a line touches a
// circle.
constexpr double TOUCH_RELATIVE = 1e-12;
bool between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }
}  // namespace

int np_2_LINES(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, double& ix, double& iy) {
  if (between(ix, x1, x2) && between(ix, x3, x4) && between(iy, y1, y2) && between(iy, y3, y4))
    return 2;
  return 1;
}

// The crossing by the parameters along both segments.  Lines count as
// parallel only when the sine of the angle between them (their cross product
// scaled by both lengths) is at the rounding limit of the arithmetic, the
// same for every unit and slope: tol is a distance and plays no part in it.
// Exactly vertical or horizontal input keeps the plain forms.
int d_LL_(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
          double& ix, double& iy, double tol) {
  auto parallel = [&]() {
    ix = x2;
    iy = y2;
    return 0;
  };
  if (x1 == x2 && x3 == x4) return parallel();
  if (y1 == y2 && y3 == y4) return parallel();
  double d1x = x2 - x1, d1y = y2 - y1, d2x = x4 - x3, d2y = y4 - y3;
  double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
  if (!(l1 > 0) || !(l2 > 0)) return parallel();  // a point has no line
  double den = d1x * d2y - d2x * d1y;
  double qx = x1 - x3, qy = y1 - y3;
  double t = (qy * d2x - qx * d2y) / den;
  double s = (qy * d1x - qx * d1y) / den;
  double X, Y;
  if (t >= 0 && t <= 1 && s >= 0 && s <= 1) {
    X = x1 + t * d1x;
    Y = y1 + t * d1y;
  } else {
    if (!(std::fabs(den) > PARALLEL_SINE * l1 * l2)) return parallel();
    if (x1 == x2) {
      X = x2;
      Y = y3 + d2y * (x2 - x3) / d2x;
    } else if (x3 == x4) {
      X = x4;
      Y = y1 + d1y * (x4 - x1) / d1x;
    } else {
      X = x1 + t * d1x;
      Y = y1 + t * d1y;
    }
  }
  if (!std::isfinite(X) || !std::isfinite(Y)) return parallel();
  ix = X;
  iy = Y;
  return np_2_LINES(x1, y1, x2, y2, x3, y3, x4, y4, ix, iy);
}

// A line only fails to give a direction when its two points coincide, and
// a circle only when its radius is not positive: short lines and small
// circles are intersected like any other.  Whether the line touches the
// circle is decided by the distance h of the centre from the line relative
// to the radius, the same in every unit (tol, a distance, plays no part):
// |h - r| within a few units of the last place of r is a touch.  The two
// points are found from the foot of the perpendicular F, as F -+ w along the
// line with w = sqrt(r^2 - h^2).
int d_LC_(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& ax,
          double& ay, double& bx, double& by, double tol) {
  (void)tol;
  double len = calc_distance(x1, y1, x2, y2);
  if (!(len > 0) || !(r > 0) || !std::isfinite(len) || !std::isfinite(r)) {
    ax = bx = cx;
    ay = by = cy;
    return -100;
  }
  double fx, fy;
  perpendicular(x1, y1, x2, y2, cx, cy, fx, fy);
  double h = calc_distance(cx, cy, fx, fy);
  ax = bx = fx;
  ay = by = fy;
  if (std::fabs(h - r) <= TOUCH_RELATIVE * r) return 1;
  if (h > r) return 0;
  double w = std::sqrt((r - h) * (r + h));
  double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  ax = fx + w * ux;
  ay = fy + w * uy;
  bx = fx - w * ux;
  by = fy - w * uy;
  return 2;
}

int d_CC_(double x1, double y1, double r1, double x2, double y2, double r2, double& ax,
          double& ay, double& bx, double& by, double tol) {
  auto none = [&]() {
    ax = ay = bx = by = CIRCLES_NO_POINT;
    return 0;
  };
  double d = calc_distance(x1, y1, x2, y2);
  if (!std::isfinite(d) || !std::isfinite(r1) || !std::isfinite(r2)) return none();
  if (d < gTENTHTAU) return none();
  bool inside = std::fabs(d - std::fabs(r1 - r2)) < tol;
  if (inside || std::fabs(d - std::fabs(r1 + r2)) < tol) {
    // Touching: the circle of smaller radius is a (circle 1 on a tie).
    auto touch = inside ? TWO_CIRCLES_ONE_INSIDE_OTHER_AND_ONE_INTERSECTION_POINT
                        : TWO_CIRCLES_ONE_INTERSECTION_POINT;
    double ox, oy;
    if (r1 <= r2)
      touch(x1, y1, r1, x2, y2, r2, ox, oy, tol);
    else
      touch(x2, y2, r2, x1, y1, r1, ox, oy, tol);
    ax = bx = ox;
    ay = by = oy;
    return 1;
  }
  if (d <= r1 + r2 && std::fabs(r1 - r2) <= d) {
    // The crossings' chord stands at `a` from the centre of the smaller
    // circle, towards the other one, and reaches h to either side.  Both
    // are taken from differences of lengths, never of their squares: a
    // circle of 80 km, whose square has units of a whole square millimetre
    // in its last digit, still meets one of 15 mm to a millionth.
    const bool first_small = r1 <= r2;
    const double rs = first_small ? r1 : r2, ro = first_small ? r2 : r1;
    const double a = ((d - ro) * (d + ro) + rs * rs) / (2 * d);
    const double h = std::sqrt(std::fmax(0.0, (rs - a) * (rs + a)));
    const double ux = (x2 - x1) / d, uy = (y2 - y1) / d;  // from centre 1 to centre 2
    const double mx = first_small ? x1 + a * ux : x2 - a * ux;
    const double my = first_small ? y1 + a * uy : y2 - a * uy;
    ax = mx + h * uy;
    ay = my - h * ux;
    bx = mx - h * uy;
    by = my + h * ux;
    return 2;
  }
  return none();
}

namespace {
// The point of circle b in the direction of centre a.  Centres exactly one
// above the other give (xa, yb -+ rb); otherwise the direction is taken
// exactly, however close the centres lie in x.
void touching_point(double xa, double ya, double xb, double yb, double rb, double& ox,
                    double& oy) {
  if (xa == xb) {
    ox = xa;
    oy = ya <= yb ? yb - rb : yb + rb;
    return;
  }
  double th = angle(xa - xb, ya - yb);
  ox = xb + rb * std::cos(th);
  oy = yb + rb * std::sin(th);
}
}  // namespace

void TWO_CIRCLES_ONE_INTERSECTION_POINT(double xa, double ya, double ra, double xb, double yb,
                                        double rb, double& ox, double& oy, double tol) {
  touching_point(xa, ya, xb, yb, rb, ox, oy);
}

void TWO_CIRCLES_ONE_INSIDE_OTHER_AND_ONE_INTERSECTION_POINT(double xa, double ya, double ra,
                                                              double xb, double yb, double rb,
                                                              double& ox, double& oy,
                                                              double tol) {
  touching_point(xa, ya, xb, yb, rb, ox, oy);
}

double distance_2_line(double x1, double y1, double x2, double y2, double px, double py,
                       double tol) {
  double len = calc_distance(x1, y1, x2, y2);
  if (!(len > 0)) return calc_distance(x1, y1, px, py);
  return std::fabs(vektor(x1, y1, x2, y2, px, py)) / len;
}

double distance_2_line_and_mirror_point(double x1, double y1, double x2, double y2, double px,
                                        double py, double tol, double& mx, double& my) {
  double d;
  mirror_point_dist(x1, y1, x2, y2, px, py, &mx, &my, &d);
  return d;
}
