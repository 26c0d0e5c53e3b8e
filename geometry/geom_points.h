// Points, vectors and angles: the free functions on plain doubles that the
// whole geometry stands on.
//
// Conventions: the y axis points up; angles turn counter-clockwise from +x.
// `angle` works in radians; the arc functions take and give degrees.  Pi is
// the constant GEO_PI throughout the geometry, with the factors below.
// Direction words: "+" counter-clockwise (angle increasing), "-" clockwise;
// any other word is neither.
#pragma once
#include <string>
#include <utility>

constexpr double GEO_PI = 3.14159265359;
constexpr double GEO_2PI = 6.28318530718;
constexpr double GEO_HALFPI = 1.570796326795;
constexpr double GEO_DEG2RAD = 0.017453292519944444;  // GEO_PI / 180
constexpr double GEO_RAD2DEG = 57.29577951307855;     // 180 / GEO_PI

// Error code of arc_factor2angle for an arc without span or direction.
constexpr double ARC_ANGLE_NONE = -999;

// sqrt((x1 - x2)^2 + (y1 - y2)^2).
double calc_distance(double x1, double y1, double x2, double y2);
// Cross product of P1P2 and P2P3: positive when P3 lies left of the
// direction P1->P2, zero when collinear; twice the signed triangle area.
double vektor(double x1, double y1, double x2, double y2, double x3, double y3);
// Dot product of the vectors P2->P1 and P2->P3.
double dotproduct(double x1, double y1, double x2, double y2, double x3, double y3);
// Direction of the vector (x, y) in radians, 0 <= a < 2*GEO_PI.  The zero
// vector gives 0.
double angle(double x, double y);
// Direction of the vector from (x2, y2) to (x1, y1) in degrees, 0 <= a < 360.
// Pass (point, centre) for the angle of a point on an arc.
double ANGLE_DEG_2_POINTS(double x1, double y1, double x2, double y2);
void SwapDouble(double& a, double& b);

// The points of the circle about (cx, cy) of radius r in the four axis
// directions (angles 0, 90, 180 and 270 degrees) that the arc from angle
// a0 sweeping s (radians, positive counter-clockwise; a sweep of a whole
// turn or more passes all four) passes, a direction within a billionth of
// a radian of its ends included: with the arc's two ends they make its
// box, no point of the arc lying beyond it by more than rounding.  Writes
// them to xs and ys and returns how many there are.
int arc_axis_points(double cx, double cy, double r, double a0, double s, double xs[4], double ys[4]);

// 1 when xmin <= x <= xmax and ymin <= y <= ymax, else 0.
int point_in_rectangle(double x, double y, double xmin, double xmax, double ymin, double ymax);
// 1 when one of the four corners of box A lies in box B, else 0.
int rectangles_overlapping(double axmin, double axmax, double aymin, double aymax,
                           double bxmin, double bxmax, double bymin, double bymax);
// 1 when the boxes overlap with a positive area; boxes that only touch give 0.
int rectangles_overlapping2(double axmin, double axmax, double aymin, double aymax,
                            double bxmin, double bxmax, double bymin, double bymax);

// Rotates (x, y) about (cx, cy) by a radians counter-clockwise, then moves it
// by (dx, dy).
void mov_rot_point(double x, double y, double dx, double dy, double a, double cx, double cy,
                   double* ox, double* oy);
// Scales (x, y) about (cx, cy) by the factor s.
void scale_point(double x, double y, double s, double cx, double cy, double* ox, double* oy);
// Reflection of P across the line through P1 and P2, and the distance of P
// from that line.
void mirror_point_dist(double x1, double y1, double x2, double y2, double px, double py,
                       double* ox, double* oy, double* dist);

// The point P at parameter t on the line P1P2 (t = 0 start, 1 end), the
// point R at distance |d| right of the direction P1->P2 beside P, and the
// point L at |d| left of it, the sign of d not mattering.  Exact for every
// slope and length; only a segment of zero length gives P for all three.
// tol is kept for the callers' signature.
void PointOnLine2(double x1, double y1, double x2, double y2, double t, double d, double* px,
                  double* py, double* rx, double* ry, double* lx, double* ly, double tol);
// P of PointOnLine2 at parameter t.
void PointOnLine3(double x1, double y1, double x2, double y2, double t, double& px, double& py);
// P of PointOnLine2 at parameter k: k = 0 the start, 1 the end, k > 1 beyond.
void extendsegment_byfactor(double x1, double y1, double x2, double y2, double k, double& px,
                            double& py);
// The segment moved sideways by |d|: left of its direction for d > 0, right
// for d < 0; d = 0 leaves the outputs untouched.
void paralellsegmentatdistance(double d, double x1, double y1, double x2, double y2, double& ax,
                               double& ay, double& bx, double& by);
// The segment moved sideways so that its line passes through (px, py).
void paralellsegmentthrughpoint(double px, double py, double x1, double y1, double x2, double y2,
                                double& ax, double& ay, double& bx, double& by);
// Corners of the band of half-width |d| around the segment, turning
// counter-clockwise: right at start, right at end, left at end, left at start.
void segment4points(double d, double x1, double y1, double x2, double y2, double& ax, double& ay,
                    double& bx, double& by, double& cx, double& cy, double& dx, double& dy);

// Fraction 0 <= f <= 1 of the arc a1 -> a2 (degrees, direction dir) at which
// the angle a lies; otherwise a code outside [0, 1]: -1000 (equal angles, or
// beyond the start of a "-" arc), -100, -200, -300, -2000, -3000, or 1000
// (no direction, or an angle outside 0..360).
double arc_angle2factor(double a1, double a2, double a, const std::string& dir);
// Length of the arc of radius r; equal angles give the full circle, an
// unknown direction word 0.
double arclen(double a1, double a2, double r, const std::string& dir);
// True when the angle a (degrees) lies on the arc, ends included.
bool IN_ANGLE2(double a, double a1, double a2, const std::string& dir);
// True when the direction of (px, py) seen from (cx, cy) lies on the arc.
bool IN_ANGLE(double px, double py, double cx, double cy, double a1, double a2,
              const std::string& dir);
// Angle (degrees) at the fraction f of the arc's span, or ARC_ANGLE_NONE for
// equal angles or an unknown direction word.
double arc_factor2angle(double a1, double a2, const std::string& dir, double f);
// The point of the arc about (xc, yc) with radius r at the fraction f.
std::pair<double, double> arc_factor2point(double xc, double yc, double r, double a1, double a2,
                                           const std::string& dir, double f);

// How far the numbers of an arc written with six decimals may lie from
// the arc they were written from, with room: the sweep between its two
// angles, in degrees (each angle half a unit of the sixth decimal), and
// each point (half a unit in x and in y).
constexpr double ARC_TEXT_DEGREES = 2e-6;
constexpr double ARC_TEXT_LENGTH = 7.5e-7;

// The angles (degrees, 0 <= b < 360) of an arc's end points (x1, y1) and
// (x2, y2) about its centre, for an arc whose angle items a1 and a2 travel
// in the direction dir ("+" or "-").  The ends say where the arc starts
// and ends; its angles, rounded as written, only say which way round it
// goes from one to the other: the sweep from b1 to b2 is taken as the one
// in the arc's direction nearest to the sweep from a1 to a2.  So an arc
// whose angles were rounded (six decimals move the end of an arc of radius
// 2000 by 2e-5, of radius 3.75e6 by 0.03) ends where its end points are.
// Pi is taken to the double's precision here, so that the sweep turned
// back into radians with that pi runs exactly from end to end.  False, and
// b1, b2 untouched, when the ends do not tell the arc: a direction word
// other than "+" and "-", equal angles (an arc of no sweep, or a whole
// circle), an end at the centre, ends whose sweep that way round is none
// or a whole turn (ends at one point), ends and angles further apart than
// the six decimals of their texts can put them (ARC_TEXT_DEGREES on each
// angle, ARC_TEXT_LENGTH on each coordinate), and numbers that are not
// finite.
bool arc_end_angles(double xc, double yc, double a1, double a2, const std::string& dir, double x1,
                    double y1, double x2, double y2, double& b1, double& b2);

// Arc cosine in degrees of a cosine that rounding may have pushed just
// outside [-1, 1]: the value is clamped first, so the result is never NaN
// for a finite input.
double clamped_acos_deg(double c);
