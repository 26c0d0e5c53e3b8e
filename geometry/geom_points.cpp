#include "geom_points.h"

#include <algorithm>
#include <cmath>

#include "settings.h"

double calc_distance(double x1, double y1, double x2, double y2) {
  return std::sqrt(std::pow(x1 - x2, 2) + std::pow(y1 - y2, 2));
}

double vektor(double x1, double y1, double x2, double y2, double x3, double y3) {
  return (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
}

double dotproduct(double x1, double y1, double x2, double y2, double x3, double y3) {
  return (x1 - x2) * (x3 - x2) + (y1 - y2) * (y3 - y2);
}

int arc_axis_points(double cx, double cy, double r, double a0, double s, double xs[4], double ys[4]) {
  const double two_pi = 2 * 3.14159265358979323846, tol = 1e-9;
  const double lo = s >= 0 ? a0 : a0 + s, sweep = std::fabs(s);
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    double d = std::fmod(k * two_pi / 4 - lo, two_pi);
    if (d < 0) d += two_pi;
    if (d <= sweep + tol || d >= two_pi - tol) {
      // The axis points exactly, not through a cosine that misses 0.
      xs[n] = cx + r * (k == 0 ? 1 : k == 2 ? -1 : 0);
      ys[n] = cy + r * (k == 1 ? 1 : k == 3 ? -1 : 0);
      ++n;
    }
  }
  return n;
}

double angle(double x, double y) {
  if (x == 0) {
    if (y > 0) return GEO_HALFPI;
    if (y < 0) return 3 * GEO_HALFPI;
    return 0;  // the zero vector has no direction
  }
  if (y == 0) return x > 0 ? 0 : GEO_PI;
  double a = std::atan(y / x);
  if (a > 0 && x < 0) return a + GEO_PI;
  if (a < 0) return y > 0 ? a + GEO_PI : a + GEO_2PI;
  return a;
}

double ANGLE_DEG_2_POINTS(double x1, double y1, double x2, double y2) {
  return angle(x1 - x2, y1 - y2) * GEO_RAD2DEG;
}

void SwapDouble(double& a, double& b) {
  double t = a;
  a = b;
  b = t;
}

int point_in_rectangle(double x, double y, double xmin, double xmax, double ymin, double ymax) {
  return (xmin <= x && x <= xmax && ymin <= y && y <= ymax) ? 1 : 0;
}

int rectangles_overlapping(double axmin, double axmax, double aymin, double aymax,
                           double bxmin, double bxmax, double bymin, double bymax) {
  if (point_in_rectangle(axmin, aymin, bxmin, bxmax, bymin, bymax)) return 1;
  if (point_in_rectangle(axmax, aymin, bxmin, bxmax, bymin, bymax)) return 1;
  if (point_in_rectangle(axmax, aymax, bxmin, bxmax, bymin, bymax)) return 1;
  if (point_in_rectangle(axmin, aymax, bxmin, bxmax, bymin, bymax)) return 1;
  return 0;
}

int rectangles_overlapping2(double axmin, double axmax, double aymin, double aymax,
                            double bxmin, double bxmax, double bymin, double bymax) {
  if (bxmax <= axmin || axmax <= bxmin) return 0;
  if (aymax <= bymin || bymax <= aymin) return 0;
  return 1;
}

void mov_rot_point(double x, double y, double dx, double dy, double a, double cx, double cy,
                   double* ox, double* oy) {
  double c = std::cos(a), s = std::sin(a);
  *ox = c * (x - cx) - s * (y - cy) + cx + dx;
  *oy = c * (y - cy) + s * (x - cx) + cy + dy;
}

void scale_point(double x, double y, double s, double cx, double cy, double* ox, double* oy) {
  *ox = (x - cx) * s + cx;
  *oy = (y - cy) * s + cy;
}

// Reflection by the exact projection onto the line, so that a short or
// nearly vertical mirror line is not mistaken for a vertical one.  Exactly
// vertical and horizontal lines give the plain forms 2*x1 - px and 2*y1 - py.
void mirror_point_dist(double x1, double y1, double x2, double y2, double px, double py,
                       double* ox, double* oy, double* dist) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0) {  // vertical, or a single point: the vertical through it
    *dist = std::fabs(px - x1);
    *ox = 2 * x1 - px;
    *oy = py;
    return;
  }
  if (dy == 0) {
    *dist = std::fabs(py - y1);
    *ox = px;
    *oy = 2 * y1 - py;
    return;
  }
  double k = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
  double fx = x1 + k * dx, fy = y1 + k * dy;
  *dist = calc_distance(fx, fy, px, py);
  *ox = 2 * fx - px;
  *oy = 2 * fy - py;
}

// The point at t and its two side points by the exact direction of the
// segment, whatever its slope or length; only a segment of zero length has
// no sides.  For exactly vertical and horizontal segments the unit normal is
// exact, so the side points are P +- (d, 0) and P +- (0, d).
void PointOnLine2(double x1, double y1, double x2, double y2, double t, double d, double* px,
                  double* py, double* rx, double* ry, double* lx, double* ly, double tol) {
  double dx = x2 - x1, dy = y2 - y1;
  double X = x1 + dx * t, Y = y1 + dy * t;
  *px = X;
  *py = Y;
  double len = std::hypot(dx, dy);
  if (!(len > 0) || !std::isfinite(len)) {
    *rx = *lx = X;
    *ry = *ly = Y;
    return;
  }
  double ad = std::fabs(d);
  double nx = -dy / len, ny = dx / len;  // unit normal to the left
  *lx = X + ad * nx;
  *ly = Y + ad * ny;
  *rx = X - ad * nx;
  *ry = Y - ad * ny;
}

void PointOnLine3(double x1, double y1, double x2, double y2, double t, double& px, double& py) {
  double rx, ry, lx, ly;
  PointOnLine2(x1, y1, x2, y2, t, 1, &px, &py, &rx, &ry, &lx, &ly, gTENTAU);
}

void extendsegment_byfactor(double x1, double y1, double x2, double y2, double k, double& px,
                            double& py) {
  double rx, ry, lx, ly;
  PointOnLine2(x1, y1, x2, y2, k, 1, &px, &py, &rx, &ry, &lx, &ly, 0.001);
}

void paralellsegmentatdistance(double d, double x1, double y1, double x2, double y2, double& ax,
                               double& ay, double& bx, double& by) {
  if (!(d > 0) && !(d < 0)) return;
  double px, py, rx0, ry0, lx0, ly0, rx1, ry1, lx1, ly1;
  PointOnLine2(x1, y1, x2, y2, 0, d, &px, &py, &rx0, &ry0, &lx0, &ly0, 0.001);
  PointOnLine2(x1, y1, x2, y2, 1, d, &px, &py, &rx1, &ry1, &lx1, &ly1, 0.001);
  if (d > 0) {
    ax = lx0; ay = ly0; bx = lx1; by = ly1;
  } else {
    ax = rx0; ay = ry0; bx = rx1; by = ry1;
  }
}

void paralellsegmentthrughpoint(double px, double py, double x1, double y1, double x2, double y2,
                                double& ax, double& ay, double& bx, double& by) {
  double len = calc_distance(x1, y1, x2, y2);
  if (!(len > 0)) return;  // no line to move
  double d = vektor(x1, y1, x2, y2, px, py) / len;
  paralellsegmentatdistance(d, x1, y1, x2, y2, ax, ay, bx, by);
}

void segment4points(double d, double x1, double y1, double x2, double y2, double& ax, double& ay,
                    double& bx, double& by, double& cx, double& cy, double& dx, double& dy) {
  double px, py;
  PointOnLine2(x1, y1, x2, y2, 0, d, &px, &py, &ax, &ay, &dx, &dy, 0.001);
  PointOnLine2(x1, y1, x2, y2, 1, d, &px, &py, &bx, &by, &cx, &cy, 0.001);
}

double arc_angle2factor(double a1, double a2, double a, const std::string& dir) {
  if (a2 == a1) return -1000;
  if (a == a1) return 0;
  if (a == a2) return 1;
  if (dir == "+") {
    if (a1 < a2) {
      if (a < a1) return -100;
      if (a > a2) return -200;
      return (a - a1) / (a2 - a1);
    }
    if (a2 < a1) {
      double a2p = a2 + 360;
      if (a2 < a && a < a1) return -300;
      if (a1 < a && a <= 360) return (a - a1) / (a2p - a1);
      if (0 <= a && a < a2) return (a + 360 - a1) / (a2p - a1);
    }
  } else if (dir == "-") {
    if (a2 < a1) {
      if (a > a1) return -1000;
      if (a < a2) return -2000;
      return (a1 - a) / (a1 - a2);
    }
    if (a1 < a2) {
      double a1p = a1 + 360;
      if (a1 < a && a < a2) return -3000;
      if (a2 < a && a <= 360) return (a1p - a) / (a1p - a2);
      if (0 <= a && a < a1) return (a1p - (a + 360)) / (a1p - a2);
    }
  }
  return 1000;
}

double arclen(double a1, double a2, double r, const std::string& dir) {
  double A1 = a1 * GEO_DEG2RAD, A2 = a2 * GEO_DEG2RAD;
  if (dir == "+") return A2 <= A1 ? GEO_2PI * r - (A1 - A2) * r : (A2 - A1) * r;
  if (dir == "-") return A1 <= A2 ? GEO_2PI * r - (A2 - A1) * r : (A1 - A2) * r;
  return 0;
}

bool IN_ANGLE2(double a, double a1, double a2, const std::string& dir) {
  double f = arc_angle2factor(a1, a2, a, dir);
  return f >= 0 && f <= 1;
}

bool IN_ANGLE(double px, double py, double cx, double cy, double a1, double a2,
              const std::string& dir) {
  return IN_ANGLE2(ANGLE_DEG_2_POINTS(px, py, cx, cy), a1, a2, dir);
}

double arc_factor2angle(double a1, double a2, const std::string& dir, double f) {
  if (a1 == a2) return ARC_ANGLE_NONE;
  double a;
  if (dir == "+") {
    if (a1 < a2)
      a = a1 + (a2 - a1) * f;
    else
      a = (a1 - 360) + (a2 - (a1 - 360)) * f;
  } else if (dir == "-") {
    if (a2 < a1) {
      a = a1 - (a1 - a2) * f;
    } else {
      double s = a1 - a2 + 360;
      a = (a2 - 360) + s * (1 - f);
    }
  } else {
    return ARC_ANGLE_NONE;
  }
  if (a > 360)
    a -= 360;
  else if (a < 0)
    a += 360;
  return a;
}

std::pair<double, double> arc_factor2point(double xc, double yc, double r, double a1, double a2,
                                           const std::string& dir, double f) {
  double a = arc_factor2angle(a1, a2, dir, f) * GEO_DEG2RAD;
  return {xc + r * std::cos(a), yc + r * std::sin(a)};
}

double clamped_acos_deg(double c) {
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::acos(c) * GEO_RAD2DEG;
}

namespace {

// Degrees in [0, 360) of the direction `rad` (radians, from atan2).
double turn_degrees(double rad, double pi) {
  double d = rad * 180 / pi;
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  return d;
}

// The sweep in degrees from a1 to a2 in direction "+" (up) or "-" (down),
// in (0, 360] or [-360, 0).
double sweep_degrees(double a1, double a2, bool up) {
  double s = std::fmod(up ? a2 - a1 : a1 - a2, 360.0);
  if (s <= 0) s += 360;
  return up ? s : -s;
}

}  // namespace

bool arc_end_angles(double xc, double yc, double a1, double a2, const std::string& dir, double x1,
                    double y1, double x2, double y2, double& b1, double& b2) {
  const double pi = 3.14159265358979323846;
  if (dir != "+" && dir != "-") return false;
  for (double v : {xc, yc, a1, a2, x1, y1, x2, y2})
    if (!std::isfinite(v)) return false;
  if (a1 == a2 || (x1 == xc && y1 == yc) || (x2 == xc && y2 == yc)) return false;
  const bool up = dir == "+";
  const double said = sweep_degrees(a1, a2, up);
  const double s1 = std::atan2(y1 - yc, x1 - xc), s2 = std::atan2(y2 - yc, x2 - xc);
  const double sweep = said + std::remainder((s2 - s1) * 180 / pi - said, 360.0);
  if (up ? !(sweep > 0 && sweep < 360) : !(sweep < 0 && sweep > -360)) return false;
  // Ends and angles tell one arc when they differ by no more than six
  // decimals can: the sweep of the angles by ARC_TEXT_DEGREES, and each
  // end's direction by ARC_TEXT_LENGTH at the end and at the centre over
  // the end's distance from the centre.
  const double reach = std::min(std::hypot(x1 - xc, y1 - yc), std::hypot(x2 - xc, y2 - yc));
  if (!(std::fabs(sweep - said) <= ARC_TEXT_DEGREES + 4 * ARC_TEXT_LENGTH / reach * 180 / pi)) return false;
  const double e1 = turn_degrees(s1, pi), e2 = turn_degrees(s2, pi);
  // Angles a rounding apart from a whole turn would read as no sweep, or as
  // the other way round: the angles stay.
  if (e1 == e2 || std::fabs(sweep_degrees(e1, e2, up) - sweep) > 1e-9 * 360) return false;
  b1 = e1;
  b2 = e2;
  return true;
}
