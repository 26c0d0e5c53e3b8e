/*
 * Construction buttons that turn typed field texts into rows of the point, line and circle lists.
 * Points placed relative to the pen go through add_moving_point. It checks the coordinates, writes
 * the row and moves the pen globals xpos and ypos, keeping the old pen in prevx and prevy for the
 * next turn. Lines through two points go through add_long_line. generate_intersections runs after
 * every added row.
 */
#include "cadbuttons.h"

#include <cmath>

#include "cadintersect.h"
#include "cadrows.h"
#include "geom_points.h"
#include "numrange.h"
#include "numtext.h"
#include "strutil.h"

namespace {

void move_pen(double x, double y) {
  // The old pen becomes the origin of the heading that cad_turn_point uses.
  prevx = xpos;
  prevy = ypos;
  xpos = x;
  ypos = y;
}

// A point row with the given decimals; the pen moves there.  False for a
// point that is not finite.
bool add_moving_point(cadlists& l, double x, double y, int decimals) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  l.points.add(l.points.next_name("P") + " " + double_to_string(x, decimals) + " " +
               double_to_string(y, decimals));
  move_pen(x, y);
  generate_intersections(l);
  return true;
}

// A field read by the buttons that never refuse: the number it is, else 0.
double soft(const std::string& s) { return numtext::number_or_zero(s); }

// "value + step" with four decimals, or the field's own text when the sum is
// not finite.
std::string advanced(const std::string& field, double value, const std::string& step) {
  // A step that is no number adds 0.
  double v = value + soft(step);
  if (!std::isfinite(v)) return field;
  return double_to_string(v, 4);
}

bool add_long_line(cadlists& l, double x1, double y1, double x2, double y2) {
  // The finite check runs after stretching, so the stored coordinates are the stretched ones.
  extendsegment(x1, y1, x2, y2);
  for (double v : {x1, y1, x2, y2})
    if (!std::isfinite(v)) return false;
  l.lines.add(l.lines.next_name("L") + " " + numtext::f6(x1) + " " + numtext::f6(y1) + " " +
              numtext::f6(x2) + " " + numtext::f6(y2));
  generate_intersections(l);
  return true;
}

}  // namespace

void cad_turn_point(bool left, double a, double s, double& px, double& py) {
  // Example: previous pen (0,0) and pen (10,0) give heading 0. A left turn with a = 90 gives t =
  // 90 and the point (10, s); a right turn gives t = -90 and (10, -s). With a = 180 the pen goes
  // straight on.
  double t = 180 - a;
  if (!left) t = -t;
  double h = ANGLE_DEG_2_POINTS(xpos, ypos, prevx, prevy);
  double x = xpos, y = ypos;
  px = x + s * std::cos((h + t) * GEO_DEG2RAD);
  py = y + s * std::sin((h + t) * GEO_DEG2RAD);
}

bool cad_point_xy(cadlists& l, const std::string& X, const std::string& Y) {
  std::string tx, ty;
  double x = 0, y = 0;
  if (!cad_typed_number(X, tx, x) || !cad_typed_number(Y, ty, y)) return false;
  l.points.add(l.points.next_name("P") + " " + tx + " " + ty);
  // Unlike the other point buttons, the previous pen point stays, so a later turn uses the heading
  // from prevx, prevy to this point.
  xpos = x;
  ypos = y;
  generate_intersections(l);
  return true;
}

bool cad_arrow(cadlists& l, int direction, const std::string& step) {
  double s = soft(step);
  double x = xpos, y = ypos;
  switch (direction) {
    case 8: y += s; break;
    case 2: y -= s; break;
    case 6: x += s; break;
    case 4: x -= s; break;
    // An unknown direction adds nothing and moves no pen.
    default: return false;
  }
  return add_moving_point(l, x, y, 4);
}

bool cad_angle_distance(cadlists& l, const std::string& angle, const std::string& dist) {
  // Example: angle 90 and distance 5 from the pen at (1,1) give (1,6).
  double a = soft(angle) * GEO_DEG2RAD, s = soft(dist);
  return add_moving_point(l, xpos + s * std::cos(a), ypos + s * std::sin(a), 6);
}

bool cad_turn(cadlists& l, bool left, const std::string& angle, const std::string& dist) {
  double px = 0, py = 0;
  cad_turn_point(left, soft(angle), soft(dist), px, py);
  return add_moving_point(l, px, py, 6);
}

namespace {

bool axis_line(cadlists& l, bool horizontal, const std::string& D, const std::string& step,
               std::string& new_D) {
  std::string td;
  double d = 0;
  if (!cad_typed_number(D, td, d)) return false;
  // The typed text td goes into the row, not the parsed number.
  std::string row = l.lines.next_name("L");
  if (horizontal)
    row += " -10000 " + td + " 10000 " + td;
  else
    row += " " + td + " -10000 " + td + " 10000";
  l.lines.add(row);
  generate_intersections(l);
  // Computed only after the row was added, so a refused press leaves new_D as it was.
  new_D = advanced(D, d, step);
  return true;
}

}  // namespace

bool cad_hline(cadlists& l, const std::string& D, const std::string& step, std::string& new_D) {
  return axis_line(l, true, D, step, new_D);
}

bool cad_vline(cadlists& l, const std::string& D, const std::string& step, std::string& new_D) {
  return axis_line(l, false, D, step, new_D);
}

bool cad_line2p(cadlists& l, const std::string& X1, const std::string& Y1,
                const std::string& X2, const std::string& Y2) {
  std::string t;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // t only serves the parse: these rows are written from the numbers with six decimals.
  if (!cad_typed_number(X1, t, x1) || !cad_typed_number(Y1, t, y1) ||
      !cad_typed_number(X2, t, x2) || !cad_typed_number(Y2, t, y2))
    return false;
  return add_long_line(l, x1, y1, x2, y2);
}

bool cad_line_angle(cadlists& l, const std::string& XS, const std::string& YS,
                    const std::string& LA, const std::string& step, std::string& new_LA) {
  std::string t;
  double xs = 0, ys = 0, la = 0;
  if (!cad_typed_number(XS, t, xs) || !cad_typed_number(YS, t, ys) ||
      !cad_typed_number(LA, t, la))
    return false;
  double a = la * GEO_DEG2RAD;
  // The second point lies 10 units further along x at the slope tan(LA); example: LA = 45 from
  // (0,0) gives (10,10) before stretching.
  if (!add_long_line(l, xs, ys, xs + 10, ys + 10 * std::tan(a))) return false;
  new_LA = advanced(LA, la, step);
  return true;
}

bool cad_circle(cadlists& l, const std::string& XC, const std::string& YC, const std::string& R,
                const std::string& step, std::string& new_R) {
  std::string tx, ty, tr;
  double xc = 0, yc = 0, r = 0;
  // The radius must both parse as a number and lie within design_radius.
  if (!cad_typed_number(XC, tx, xc) || !cad_typed_number(YC, ty, yc) ||
      !cad_typed_number(R, tr, r) || !numrange::within(r, numrange::design_radius()))
    return false;
  l.circles.add(l.circles.next_name("C") + " " + tx + " " + ty + " " + tr);
  generate_intersections(l);
  new_R = advanced(R, r, step);
  return true;
}
