// Distances to and intersections of lines and circles.
//
// Conventions as in geom_points.h.  Every function returns its points
// through reference out-parameters.
#pragma once
#include <string>

// Sentinel coordinate of d_CC_ when two circles have no common point.
constexpr double CIRCLES_NO_POINT = -11111;
// Radius circle3p gives for (nearly) collinear points.
constexpr double CIRCLE3P_NO_RADIUS = 100000;

// Distance from P to the segment P1P2; (fx, fy) the nearest point of the
// segment.  Exact for every slope; tol is kept for the callers' signature
// (a segment of zero length is its start point).
double dist_2_segment(double x1, double y1, double x2, double y2, double px, double py,
                      double tol, double& fx, double& fy);
// dist_2_segment with tol 0.001, the nearest point dropped.
double dist_2_segment_short(double x1, double y1, double x2, double y2, double px, double py);
// |distance(C, P) - r|; (fx, fy) the point of the circle on the ray from C
// through P.
double dist_2_circle(double cx, double cy, double r, double px, double py, double& fx,
                     double& fy);
// Distance from P to the arc (angles in degrees, direction dir); (fx, fy) the
// nearest point of the arc.
double dist_2_arc(double cx, double cy, double r, double a1, double a2, const std::string& dir,
                  double px, double py, double& fx, double& fy);
// Foot F of the perpendicular from P onto the line through P1 and P2.  A
// segment of zero length gives P1.
void perpendicular(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                   double& fy);
// The circle through three points; nearly collinear points give the centre
// (0, 0) and the radius CIRCLE3P_NO_RADIUS.
void circle3p(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
              double& cy, double& r);
// 2 when (ix, iy) lies within the coordinate ranges of both segments P1P2
// and P3P4 (ends included, no tolerance), else 1.
int np_2_LINES(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, double& ix, double& iy);
// Intersection of the lines through segments P1P2 and P3P4:
//   0  parallel (or both vertical, or both horizontal): (ix, iy) = (x2, y2)
//   1  the lines cross outside the range of at least one segment
//   2  the crossing lies within both segments
// The crossing is found by the parameters along both segments.  When it
// lies outside a segment, lines whose angle has a sine at the rounding limit
// of the arithmetic count as parallel, whatever the unit; tol is kept for
// the callers' signature.
int d_LL_(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
          double& ix, double& iy, double tol);
// Intersections of the line through P1P2 with the circle (C, r):
//   -100  the segment has no length, or r is not positive: both points = C
//      0  no intersection: both points = foot of the perpendicular from C
//      1  the line touches the circle (the centre's distance from the line
//         equals r to the rounding limit): both points = that foot
//      2  two intersections, first at the larger line parameter
int d_LC_(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& ax,
          double& ay, double& bx, double& by, double tol);
// Intersections of two circles:
//   0  concentric (centres closer than gTENTHTAU), apart, or one inside the
//      other: all four coordinates CIRCLES_NO_POINT
//   1  the circles touch (within tol): both points = the touching point
//   2  two intersections: first right of the direction C1->C2, second left
int d_CC_(double x1, double y1, double r1, double x2, double y2, double r2, double& ax,
          double& ay, double& bx, double& by, double tol);
// Touching point of two circles that touch from outside: the point of
// circle b in the direction of centre a.
void TWO_CIRCLES_ONE_INTERSECTION_POINT(double xa, double ya, double ra, double xb, double yb,
                                        double rb, double& ox, double& oy, double tol);
// The same for circle a inside circle b.
void TWO_CIRCLES_ONE_INSIDE_OTHER_AND_ONE_INTERSECTION_POINT(double xa, double ya, double ra,
                                                              double xb, double yb, double rb,
                                                              double& ox, double& oy,
                                                              double tol);
// Distance of P from the line through P1 and P2 (a segment of zero length:
// the distance from P1).
double distance_2_line(double x1, double y1, double x2, double y2, double px, double py,
                       double tol);
// The same, and the reflection (mx, my) of P across that line.
double distance_2_line_and_mirror_point(double x1, double y1, double x2, double y2, double px,
                                        double py, double tol, double& mx, double& my);
