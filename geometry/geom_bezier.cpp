#include "geom_bezier.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "geom_points.h"
#include "geom_text.h"
#include "numtext.h"
#include "tolerances.h"

double getPt(double a, double b, double t) { return a + (b - a) * t; }

std::pair<double, double> bez(double x0, double y0, double x1, double y1, double x2, double y2,
                              double x3, double y3, double t) {
  double xa = getPt(x0, x1, t), ya = getPt(y0, y1, t);
  double xb = getPt(x1, x2, t), yb = getPt(y1, y2, t);
  double xc = getPt(x2, x3, t), yc = getPt(y2, y3, t);
  double xm = getPt(xa, xb, t), ym = getPt(ya, yb, t);
  double xn = getPt(xb, xc, t), yn = getPt(yb, yc, t);
  return {getPt(xm, xn, t), getPt(ym, yn, t)};
}

namespace {
const double MIN_STEP = 1e-4;
const double MAX_STEPS = 1 / MIN_STEP;

std::string line_text(double xa, double ya, double xb, double yb) {
  return num6(xa) + " " + num6(ya) + " 0 " + num6(xb) + " " + num6(yb) + " 0 D|";
}
}  // namespace

// A segment is one line only when both control points lie on the chord's
// line: a curve with one handle retracted onto the chord still bends.  The
// samples always end with the end point itself, whatever the step.
std::string bezier2string(double x0, double y0, double x1, double y1, double x2, double y2,
                          double x3, double y3, double dt, bool verbose, double mm_per_unit) {
  if (!all_finite({x0, y0, x1, y1, x2, y2, x3, y3, dt}) || !(dt > 0)) return "";
  if (dt < MIN_STEP) dt = MIN_STEP;
  if (calc_distance(x0, y0, x3, y3) < 0.00001) return "";
  // The cross products are areas: measured in square millimetres, so that
  // a curve counts as straight by the same bound in every unit.
  const double mm2 = mm_per_unit * mm_per_unit;
  double c1 = std::fabs(vektor(x0, y0, x1, y1, x3, y3)) * mm2;
  double c2 = std::fabs(vektor(x0, y0, x2, y2, x3, y3)) * mm2;
  bool straight = c1 < 0.00001 && c2 < 0.00001;
  if (verbose)
    std::cout << (straight ? "line" : "curve") << " " << numtext::general(c1) << " "
              << numtext::general(c2) << "\n";
  if (straight) return all_finite({x0, y0, x3, y3}) ? line_text(x0, y0, x3, y3) : "";
  std::vector<std::pair<double, double>> pts;
  // The accumulated t of a step that divides 1 lands a rounding step below
  // 1; that sample is the end point and is taken as such.
  for (double t = 0; t < 1 - dt * 1e-6; t += dt) pts.push_back(bez(x0, y0, x1, y1, x2, y2, x3, y3, t));
  pts.push_back({x3, y3});
  std::string out;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const auto& a = pts[i - 1];
    const auto& b = pts[i];
    if (!all_finite({a.first, a.second, b.first, b.second})) return "";
    out += line_text(a.first, a.second, b.first, b.second);
  }
  return out;
}

double bezier_step(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                   double y3, double deviation) {
  if (!all_finite({x0, y0, x1, y1, x2, y2, x3, y3}) || !(deviation > 0)) return 1;
  const double d = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                            std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
  const double n = std::ceil(std::sqrt(0.75 * d / deviation));
  if (!(n > 1)) return 1;
  return 1 / std::min(n, MAX_STEPS);
}

double chord_step(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                  double y3, int table_im, double per_unit) {
  return bezier_step(x0, y0, x1, y1, x2, y2, x3, y3, chord_deviation(table_im) * per_unit);
}
