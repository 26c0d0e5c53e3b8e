// Flattening of one cubic Bezier segment into line entities.
#pragma once
#include <string>
#include <utility>

// a + (b - a) * t.
double getPt(double a, double b, double t);
// Point of the cubic Bezier curve P0, P1, P2, P3 at parameter t (de
// Casteljau).
std::pair<double, double> bez(double x0, double y0, double x1, double y1, double x2, double y2,
                              double x3, double y3, double t);
// The segment as a polyline string of lines "x y 0 x' y' 0 D|" (coordinates
// with six decimals, z the single digit 0):
// - start and end closer than 1e-5: the empty string;
// - both control points on the chord's line (each cross product of a
//   control point with the chord below 1e-5 square millimetres, the
//   coordinates being in units of `mm_per_unit` millimetres: 25.4 for
//   inches; a bound in the unit itself would let an inch job take a curve
//   645 times as bent for straight): one line from P0 to P3;
// - otherwise samples at t = 0, dt, 2dt, ... below 1 and always the end
//   point at t = 1, joined in order.
// dt is the parameter step (the SVG reader passes 0.1); a step that is not a
// positive number is refused (empty string), one below 1e-4 is raised to
// 1e-4.  Non-finite coordinates give the empty string.  With verbose set the
// classification is written to the standard output stream.
std::string bezier2string(double x0, double y0, double x1, double y1, double x2, double y2,
                          double x3, double y3, double dt, bool verbose, double mm_per_unit = 1);

// The parameter step 1 / n, n a whole number of steps from 1 to 10,000,
// with which bezier2string keeps every chord of the segment within
// `deviation` of the curve: the curve between two samples h apart lies
// within h * h / 8 times the largest |B''| of its chord, and B'' runs
// straight from 6 (P0 - 2 P1 + P2) to 6 (P1 - 2 P2 + P3), so n is the
// least with 0.75 * max(|P0 - 2 P1 + P2|, |P1 - 2 P2 + P3|) / n^2 <= deviation.
// A deviation that is not positive, or coordinates that are not finite,
// give 1.
double bezier_step(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                   double y3, double deviation);

// The step with which every reader of drawn curves flattens a cubic segment
// (SVG paths, the text tool's glyphs): bezier_step with the chord deviation
// (core/tolerances.h) in the unit table_im names (0 inch, 1 millimetre),
// for a segment drawn in units of which `per_unit` make one of that unit
// (1 when it is drawn in it).  A quadratic segment is given as the cubic
// with the control points two thirds of the way from its ends to its own.
double chord_step(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                  double y3, int table_im, double per_unit = 1);
