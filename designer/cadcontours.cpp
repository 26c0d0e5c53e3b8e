/*
 * Works on construction rows and drawn entity strings as text. Rows are split on spaces and read
 * as numbers, and a row that fails to parse is skipped rather than ending a search. The
 * nearest-line and nearest-circle searches serve removal by click, right-click arc conversion and
 * copying a circle. The string builders write the line, arc and circle word layouts that
 * convert2arc reads back by position. The copy functions append "index#cut#contour" rows to the
 * part list and, where a contour is used, reset *last_x to -100000, the value
 * CADCanvasCore::last_x starts at.
 */
#include "cadcontours.h"

#include <cmath>
#include <vector>

#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "globals.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace {

// Numbers 1..n of a construction row (its name is word 0); false when the
// row has too few words or one of them is no finite number.
bool row_numbers(const std::string& row, int n, double* out) {
  std::vector<std::string> w = split(row, ' ');
  // Words after word n are ignored, so a row may carry trailing fields.
  if (static_cast<int>(w.size()) < n + 1) return false;
  for (int i = 0; i < n; ++i) {
    double v = 0;
    if (!numtext::parse_double(w[i + 1], v) || !std::isfinite(v)) return false;
    out[i] = v;
  }
  return true;
}

// Words of an entity string as numbers at the given positions.
bool words_at(const std::vector<std::string>& w, std::initializer_list<int> idx, double* out) {
  // out is filled in the order of idx, not by word position; an index past the end fails the read,
  // though earlier outputs stay written.
  int k = 0;
  for (int i : idx) {
    double v = 0;
    if (i >= static_cast<int>(w.size()) || !numtext::parse_double(w[i], v) || !std::isfinite(v))
      return false;
    out[k++] = v;
  }
  return true;
}

int nearest_circle_row(double x, double y, const cadlist& circles, double limit) {
  // Starting at limit with a strict < means a row exactly at limit is never taken and the first
  // row wins a tie; 0 means none.
  double best = limit;
  int found = 0;
  for (int i = 1; i <= circles.size(); ++i) {
    double c[3];
    if (!row_numbers(circles.text(i), 3, c)) continue;
    // Distance from the circumference: centre (0,0), r = 2, click (3,0) gives |3 - 2| = 1; a click
    // at the centre gives r.
    double d = std::fabs(calc_distance(c[0], c[1], x, y) - c[2]);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

const std::string f6(double v) { return numtext::fixed(v, 6); }

}  // namespace

int nearest_line_row(double x, double y, const cadlist& lines, double& distance, double limit) {
  double best = limit;
  int found = 0;
  for (int i = 1; i <= lines.size(); ++i) {
    double p[4];
    if (!row_numbers(lines.text(i), 4, p)) continue;
    double len = calc_distance(p[0], p[1], p[2], p[3]);
    // A zero-length row gives no line to measure against, and !(len > 0) drops a NaN length too.
    if (!(len > 0)) continue;
    // The vektor value divided by the length is the distance to the infinite line, so a click far
    // past an end of a short segment can still pick it.
    double d = std::fabs(vektor(p[0], p[1], p[2], p[3], x, y)) / len;
    if (d < best) {
      best = d;
      found = i;
    }
  }
  // With no row taken, distance comes back as limit itself.
  distance = best;
  return found;
}

bool find_nearest_line(double x, double y, const cadlist& lines, double& x1, double& y1, double& x2,
                       double& y2, double limit) {
  double d = 0;
  int i = nearest_line_row(x, y, lines, d, limit);
  double p[4];
  // The row is parsed again because nearest_line_row returns only its index.
  if (i == 0 || !row_numbers(lines.text(i), 4, p)) return false;
  x1 = p[0];
  y1 = p[1];
  x2 = p[2];
  y2 = p[3];
  return true;
}

bool find_nearest_circle(double x, double y, const cadlist& circles, double& xc, double& yc,
                         double& r, double limit) {
  int i = nearest_circle_row(x, y, circles, limit);
  double c[3];
  if (i == 0 || !row_numbers(circles.text(i), 3, c)) return false;
  xc = c[0];
  yc = c[1];
  r = c[2];
  return true;
}

void klik_remove(double x, double y, cadlist& circles, cadlist& lines) {
  const double t = QUATERINCH / 2;
  for (int i = 1; i <= circles.size(); ++i) {
    double c[3];
    if (!row_numbers(circles.text(i), 3, c)) continue;
    if (std::fabs(calc_distance(c[0], c[1], x, y) - c[2]) < t) {
      circles.remove(i);
      // Only the first circle in range goes; stopping also keeps the loop off rows that remove has
      // shifted.
      break;
    }
  }
  double d = 0;
  // The search uses the default limit and the tolerance is checked here, so at most one line is
  // removed.
  int li = nearest_line_row(x, y, lines, d);
  if (li > 0 && d < t) lines.remove(li);
}

bool tangent_to_two_circles(double p1x, double p1y, double p2x, double p2y, double c1x, double c1y,
                            double c1r, double c2x, double c2y, double c2r, double& ax, double& ay,
                            double& bx, double& by) {
  // B the larger circle, S the other (circle 2 when the radii are equal).
  bool one_is_big = c1r > c2r;
  double Bx = one_is_big ? c1x : c2x, By = one_is_big ? c1y : c2y, Br = one_is_big ? c1r : c2r;
  double Sx = one_is_big ? c2x : c1x, Sy = one_is_big ? c2y : c1y, Sr = one_is_big ? c2r : c1r;
  if (!(Sr > 0) || !(Br > 0)) return false;
  // k = Br / (Br - Sr) puts H where the outer tangents cross the line of centres: Br = 3, Sr = 1
  // gives k = 1.5. Radii within a ratio of 1.0001 have nearly parallel tangents, so k = 1000000
  // sends H far along the line instead of dividing by a near-zero difference.
  double q = Br / Sr - 1;
  double k = q >= 0.0001 ? Br / (Br - Sr) : 1000000;
  double Hx = 0, Hy = 0;
  extendsegment_byfactor(Bx, By, Sx, Sy, k, Hx, Hy);
  double s1 = vektor(Bx, By, Sx, Sy, p1x, p1y);
  double s2 = vektor(Bx, By, Sx, Sy, p2x, p2y);
  // A point on the line of centres gives 0 here and is refused later, because no touching point
  // then has a positive side product.
  if (s1 * s2 < 0) return false;

  // The touching point on a circle (cx, cy, r): where it meets the circle
  // whose diameter runs from its centre to H, on p1's side.
  auto touching = [&](double cx, double cy, double r, double& tx, double& ty) {
    // By Thales, points of this circle see the segment centre-to-H at a right angle, so where it
    // meets circle (cx, cy, r) a tangent from H touches; the two meetings mirror each other across
    // the line of centres, so at most one is on p1's side.
    double mx = (cx + Hx) / 2, my = (cy + Hy) / 2;
    double mr = calc_distance(mx, my, Hx, Hy);
    double qx1 = 0, qy1 = 0, qx2 = 0, qy2 = 0;
    // No meeting (H inside the circle, as when one circle contains the other) means no tangent.
    if (d_CC_(cx, cy, r, mx, my, mr, qx1, qy1, qx2, qy2, gTAU) == 0) return false;
    bool found = false;
    if (s1 * vektor(Bx, By, Sx, Sy, qx1, qy1) > 0) {
      tx = qx1;
      ty = qy1;
      found = true;
    }
    if (s1 * vektor(Bx, By, Sx, Sy, qx2, qy2) > 0) {
      tx = qx2;
      ty = qy2;
      found = true;
    }
    return found;
  };
  double tax = 0, tay = 0, tbx = 0, tby = 0;
  // Outputs are written only after both touching points are found, so a failure leaves them
  // untouched.
  if (!touching(Bx, By, Br, tax, tay) || !touching(Sx, Sy, Sr, tbx, tby)) return false;
  ax = tax;
  ay = tay;
  bx = tbx;
  by = tby;
  return true;
}

std::string cad_line_string(double x1, double y1, double x2, double y2) {
  // Seven words, x1 y1 0 x2 y2 0 D; convert2arc reads the numbers at positions 0, 1, 3 and 4.
  return f6(x1) + " " + f6(y1) + " 0 " + f6(x2) + " " + f6(y2) + " 0 D";
}

std::string cad_arc_string(double xc, double yc, double r, double a1, double a2,
                           const std::string& dir, double x1, double y1, double x2, double y2) {
  // Words xc yc 0 r a1 a2 dir x1 y1 x2 y2 A: direction at 6, numbers at 0, 1, 3, 4, 5, 7, 8, 9,
  // 10, where convert2arc reads them.
  return f6(xc) + " " + f6(yc) + " 0 " + f6(r) + " " + f6(a1) + " " + f6(a2) + " " + dir + " " +
         f6(x1) + " " + f6(y1) + " " + f6(x2) + " " + f6(y2) + " A";
}

std::string cad_circle_string(double xc, double yc, double r) {
  return f6(xc) + " " + f6(yc) + " 0 " + f6(r) + " 45 + K";
}

bool cad_contour_closed(const std::string& first, const std::string& last) {
  // Ends exactly gTAU apart still count as closed.
  return !(calc_distance(startX(first), startY(first), endX(last), endY(last)) > gTAU);
}

double cad_arc_end_tolerance() { return gTENTAU; }

namespace {
bool on_circle(double cx, double cy, double r, double x, double y) {
  return std::fabs(calc_distance(cx, cy, x, y) - r) <= cad_arc_end_tolerance();
}
}  // namespace

arc_result convert2arc(cadlist& polylines) {
  // gsx and gsy are the centre texts; either one empty means no centre.
  if (gsx.empty() || gsy.empty()) return arc_result::nothing;
  int v = polylines.value();
  if (v < 1 || v > polylines.size()) return arc_result::nothing;
  std::string row = polylines.text(v);
  std::vector<std::string> w = split(row, ' ');
  if (is_any(row, "D")) {
    double p[4], cx = 0, cy = 0;
    if (!words_at(w, {0, 1, 3, 4}, p)) return arc_result::nothing;
    if (!numtext::parse_double(gsx, cx) || !numtext::parse_double(gsy, cy)) return arc_result::nothing;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return arc_result::nothing;
    // A centre on an end of the line gives that end no angle.
    if (calc_distance(cx, cy, p[0], p[1]) < gTENTHTAU || calc_distance(cx, cy, p[2], p[3]) < gTENTHTAU)
      return arc_result::nothing;
    // The radius comes from the end, so only the start is tested: centre (0,0), line (3,0) to
    // (0,3) gives r = 3 and the start lies on it.
    double r = calc_distance(cx, cy, p[2], p[3]);
    if (!on_circle(cx, cy, r, p[0], p[1])) return arc_result::off_circle;
    double a1 = ANGLE_DEG_2_POINTS(p[0], p[1], cx, cy);
    double a2 = ANGLE_DEG_2_POINTS(p[2], p[3], cx, cy);
    polylines.replace(v, cad_arc_string(cx, cy, r, a1, a2, "-", p[0], p[1], p[2], p[3]));
    return arc_result::done;
  }
  if (is_any(row, "A")) {
    double n[10];
    if (!words_at(w, {0, 1, 3, 4, 5, 7, 8, 9, 10}, n) || w.size() < 7) return arc_result::nothing;
    // Only the direction word flips; every other field is rewritten from its parsed number with
    // six decimals.
    std::string dir = w[6] == "+" ? "-" : "+";
    polylines.replace(v, cad_arc_string(n[0], n[1], n[2], n[3], n[4], dir, n[5], n[6], n[7], n[8]));
    return arc_result::done;
  }
  return arc_result::nothing;
}

arc_result convert2arc_right_click(const cadlist& circles, cadlist& polylines, double x, double y) {
  int v = polylines.value();
  if (v < 1 || v > polylines.size()) return arc_result::nothing;
  std::string row = polylines.text(v);
  if (!is_any(row, "D")) return arc_result::nothing;
  double p[4];
  if (!words_at(split(row, ' '), {0, 1, 3, 4}, p)) return arc_result::nothing;
  // The click's side of the line from start to end picks the direction, so the arc bulges towards
  // the click.
  std::string dir = vektor(p[0], p[1], p[2], p[3], x, y) > 0 ? "-" : "+";
  double cx = 0, cy = 0, r = 0;
  // The circle is found from the click, not from the line's ends, and both ends are tested next.
  if (!find_nearest_circle(x, y, circles, cx, cy, r)) return arc_result::nothing;
  if (!on_circle(cx, cy, r, p[0], p[1]) || !on_circle(cx, cy, r, p[2], p[3]))
    return arc_result::off_circle;
  double a1 = ANGLE_DEG_2_POINTS(p[0], p[1], cx, cy);
  double a2 = ANGLE_DEG_2_POINTS(p[2], p[3], cx, cy);
  polylines.replace(v, cad_arc_string(cx, cy, r, a1, a2, dir, p[0], p[1], p[2], p[3]));
  return arc_result::done;
}

void kopi3(cadlist& polylines, cadlist& parts, double* last_x) {
  if (polylines.empty()) return;
  std::string poly;
  // Every row is followed by "|", so the contour string ends with one.
  for (const std::string& row : polylines.rows) poly += row + "|";
  double area = polyarea(BREAK_POLY(poly, 12));
  std::string cut;
  // Positive area means an outside cut, negative an inside cut; a closed contour of area exactly 0
  // gets an empty cut text.
  if (area > 0) cut = "OUTSIDE CUT";
  if (area < 0) cut = "INSIDE CUT";
  // An open contour is a centre cut whatever its area.
  if (!cad_contour_closed(polylines.rows.front(), polylines.rows.back())) cut = "CENTRE CUT";
  // The part number is the list size before the add: into a list of two rows the new row starts
  // "2#".
  parts.add(int2string(parts.size()) + "#" + cut + "#" + poly);
  polylines.clear();
  *last_x = -100000;
}

bool kopi2(cadlist& polylines, cadlist& parts, double* last_x, double w) {
  if (polylines.empty() || !std::isfinite(w) || !(w > 0)) return false;
  const std::string row = polylines.text(1);
  double x1 = startX(row), y1 = startY(row), x2 = endX(row), y2 = endY(row);
  double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, dx = 0, dy = 0;
  segment4points(w, x1, y1, x2, y2, ax, ay, bx, by, cx, cy, dx, dy);
  // The corners are joined A, B, C, D and back to A, so the slot always closes.
  std::string poly = cad_line_string(ax, ay, bx, by) + "|" + cad_line_string(bx, by, cx, cy) + "|" +
                     cad_line_string(cx, cy, dx, dy) + "|" + cad_line_string(dx, dy, ax, ay) + "|";
  parts.add(int2string(parts.size()) + "#INSIDE CUT#" + poly);
  polylines.clear();
  *last_x = -100000;
  return true;
}

bool kopicircle(const cadlist& circles, cadlist& parts, double x, double y) {
  double cx = 0, cy = 0, r = 0;
  // A wider limit than the default, so a click within 10000 of any circumference copies that
  // circle.
  if (!find_nearest_circle(x, y, circles, cx, cy, r, 10000)) return false;
  if (!(r > 0)) return false;
  parts.add(int2string(parts.size()) + "#INSIDE CUT#" + cad_circle_string(cx, cy, r));
  return true;
}
