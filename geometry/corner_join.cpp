#include "corner_join.h"

#include <cmath>
#include <vector>

#include "arc_by_ends.h"
#include "chain_loops.h"
#include "geom_contour.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "geom_trim.h"
#include "settings.h"
#include "strutil.h"
#include "tolerances.h"

namespace {

struct end_points {
  double x1, y1, x2, y2;
};

end_points ends_of(const std::string& e) { return {startX(e), startY(e), endX(e), endY(e)}; }

// Degrees an arc sweeps from a1 to a2 in its direction, in (0, 360].
double sweep_of(const std::string& e) {
  std::vector<std::string> it = entity_items(e);
  double a[2];
  if (it.size() < 12 || !entity_numbers(it, {4, 5}, a)) return 0;
  double s = std::fmod(it[6] == "-" ? a[0] - a[1] : a[1] - a[0], 360.0);
  if (s <= 0) s += 360.0;
  return s;
}

double radius_of(const std::string& e) {
  double r = 0;
  return entity_item_number(entity_items(e), 3, r) ? std::fabs(r) : 0;
}

// Whether `after`, the element `before` became by moving one of its ends
// less than tol, still runs the same way: a line keeps its direction and
// some length, an arc sweeps about as far as before (not the long way
// round, nor nothing).
bool same_way(const std::string& type, const std::string& before, const std::string& after, double tol) {
  if (type == "A") {
    const double change = std::fabs(sweep_of(after) - sweep_of(before)) * GEO_DEG2RAD * radius_of(before);
    return sweep_of(after) > 0 && change < 2 * tol;
  }
  const end_points a = ends_of(before), b = ends_of(after);
  const double along = (a.x2 - a.x1) * (b.x2 - b.x1) + (a.y2 - a.y1) * (b.y2 - b.y1);
  return along > 0 && calc_distance(b.x1, b.y1, b.x2, b.y2) > SAME_POINT;
}

// Whether two elements have a corner to meet at: two lines that are
// parallel (or run back the way they came) have none, nor two arcs whose
// circles do not meet (concentric, apart, or one inside the other).  The
// intersection then falls back on the first one's end, and moving the
// second one's start there would swing it about its other end: two strokes
// of a hatch, side by side, would become a wedge.  Lines on one line and
// arcs on one circle are the exception: the first one's end is their
// joint, and the second one keeps its line or circle.  (Lines all but
// parallel meet far from the gap, beyond the tolerance.)
bool have_corner(const std::string& ta, const std::string& a, const std::string& tb, const std::string& b) {
  double x, y;
  if (ta == "D" && tb == "D") {
    const double ax = startX(a), ay = startY(a), bx = endX(a), by = endY(a);
    if (d_LL_(ax, ay, bx, by, startX(b), startY(b), endX(b), endY(b), x, y, gTAU) != 0) return true;
    double fx, fy;
    perpendicular(ax, ay, bx, by, startX(b), startY(b), fx, fy);
    return calc_distance(fx, fy, startX(b), startY(b)) <= SAME_POINT;
  }
  if (ta == "A" && tb == "A") {
    std::vector<std::string> ia = entity_items(a), ib = entity_items(b);
    double ca[3], cb[3];
    if (!entity_numbers(ia, {0, 1, 3}, ca) || !entity_numbers(ib, {0, 1, 3}, cb)) return false;
    double x2, y2;
    if (d_CC_(ca[0], ca[1], ca[2], cb[0], cb[1], cb[2], x, y, x2, y2, gTAU) != 0) return true;
    return calc_distance(ca[0], ca[1], cb[0], cb[1]) <= SAME_POINT && std::fabs(ca[2] - cb[2]) <= SAME_POINT;
  }
  return true;
}

// Whether (x, y) lies on the circle of the arc `e` within the chord
// deviation.
bool near_circle(const std::string& e, double x, double y) {
  double c[3];
  if (!entity_numbers(entity_items(e), {0, 1, 3}, c)) return false;
  return std::fabs(calc_distance(x, y, c[0], c[1]) - std::fabs(c[2])) <= chord_deviation();
}

// The arc `e` written through its ends (arc_held_by_ends) where they lie
// off its circle; false when its numbers do not read.
bool held_by_ends(std::string& e) {
  const std::vector<std::string> it = entity_items(e);
  double v[10];  // xc yc z r a1 a2 x1 y1 x2 y2
  if (it.size() < 12 || !entity_numbers(it, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}, v)) return false;
  if (!arc_held_by_ends(v[0], v[1], v[3], v[4], v[5], it[6], v[6], v[7], v[8], v[9])) return true;
  e.clear();
  for (int k = 0; k < 10; ++k) e += num6(v[k]) + (k == 5 ? " " + it[6] + " " : " ");
  e += "A";
  return true;
}

// Moves the joint of `first` and `second` to their corner where that is
// sound (join_at_corners).
// True when the joint moved.
bool join_corner(std::string& first, std::string& second, double tol) {
  // Most joints meet exactly: the gap is asked first, before the types.
  const double px = endX(first), py = endY(first), qx = startX(second), qy = startY(second);
  if (!bridged_joint(px, py, qx, qy, tol)) return false;
  const std::string ta = entity_type_checked(first), tb = entity_type_checked(second);
  if ((ta != "D" && ta != "A") || (tb != "D" && tb != "A")) return false;
  if (!have_corner(ta, first, tb, second)) return false;
  std::string a = first, b = second;
  if (ta == "D" && tb == "D") INTER_L_L(a, b);
  else if (ta == "D") INTER_L_A(a, b);
  else if (tb == "D") INTER_A_L(a, b);
  else INTER_A_A(a, b);
  const double jx = endX(a), jy = endY(a);
  if (!(calc_distance(jx, jy, px, py) < tol) || !(calc_distance(jx, jy, qx, qy) < tol)) return false;
  // Circles that only come within the tolerance of each other (or of a
  // line) give a point on one of them at most.  An arc may end there no
  // farther off its circle than the chord deviation, and then runs through
  // its ends (arc_held_by_ends), so that its ends and its radius tell one
  // arc; farther off, there is no corner.
  if ((ta == "A" && !near_circle(first, jx, jy)) || (tb == "A" && !near_circle(second, jx, jy))) return false;
  if (calc_distance(jx, jy, startX(b), startY(b)) > SAME_POINT) return false;
  if (!same_way(ta, first, a, tol) || !same_way(tb, second, b, tol)) return false;
  if ((ta == "A" && !held_by_ends(a)) || (tb == "A" && !held_by_ends(b))) return false;
  first = a;
  second = b;
  return true;
}

}  // namespace

bool bridged_joint(double px, double py, double qx, double qy, double tol) {
  const double gap = calc_distance(px, py, qx, qy);
  return gap > SAME_POINT && gap < tol;
}

std::string join_at_corners(const std::string& chain, double tol) {
  std::vector<std::string> e = polyline_pieces(chain);
  if (e.size() < 2 || !(tol > 0)) return chain;
  bool moved = false;
  for (std::size_t i = 0; i + 1 < e.size(); ++i) moved |= join_corner(e[i], e[i + 1], tol);
  if (e.size() > 2) moved |= join_corner(e.back(), e.front(), tol);
  // A chain whose joints all meet is passed on as it came.
  if (!moved) return chain;
  std::string out;
  for (const std::string& s : e) out += s + "|";
  return out;
}
