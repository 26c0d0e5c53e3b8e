#include "geom_trim.h"

#include <cmath>
#include <vector>

#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "settings.h"

namespace {

struct line_items {
  double x1, y1, x2, y2;
};

struct arc_items {
  double xc, yc, r, a1, a2, x1, y1, x2, y2;
  std::string dir;
};

bool read_line(const std::string& s, line_items& l) {
  double v[4];
  if (!entity_numbers(entity_items(s), {0, 1, 3, 4}, v)) return false;
  l = {v[0], v[1], v[2], v[3]};
  return true;
}

bool read_arc(const std::string& s, arc_items& a) {
  std::vector<std::string> it = entity_items(s);
  double v[9];
  if (it.size() < 11 || !entity_numbers(it, {0, 1, 3, 4, 5, 7, 8, 9, 10}, v)) return false;
  a = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], it[6]};
  return true;
}

std::string line_text(double x1, double y1, double x2, double y2) {
  return num6(x1) + " " + num6(y1) + " 0 " + num6(x2) + " " + num6(y2) + " 0 D";
}

std::string arc_text(const arc_items& a) {
  return num6(a.xc) + " " + num6(a.yc) + " 0 " + num6(a.r) + " " + num6(a.a1) + " " + num6(a.a2) +
         " " + a.dir + " " + num6(a.x1) + " " + num6(a.y1) + " " + num6(a.x2) + " " + num6(a.y2) +
         " A";
}

bool finite_arc(const arc_items& a) {
  return all_finite({a.xc, a.yc, a.r, a.a1, a.a2, a.x1, a.y1, a.x2, a.y2});
}

// The candidate nearer to the reference point; the second wins a tie.
void nearer(double rx, double ry, double ax, double ay, double bx, double by, double& px,
            double& py) {
  if (calc_distance(rx, ry, ax, ay) < calc_distance(rx, ry, bx, by)) {
    px = ax;
    py = ay;
  } else {
    px = bx;
    py = by;
  }
}

// The joint of a line and an arc's circle nearer to (rx, ry).  A line whose
// two points coincide has no direction to cross the circle with; its point
// is the joint.  The joint always lies on the arc's circle: where the line
// only nearly touches the circle or misses it, the foot of the
// perpendicular is moved radially onto the circle, so that the arc keeps one
// radius from end to end (a line may end anywhere, an arc may not).
void line_circle_joint(const line_items& l, const arc_items& a, double rx, double ry, double& px,
                       double& py) {
  if (l.x1 == l.x2 && l.y1 == l.y2) {
    px = l.x1;
    py = l.y1;
  } else {
    double ax, ay, bx, by;
    d_LC_(l.x1, l.y1, l.x2, l.y2, a.xc, a.yc, a.r, ax, ay, bx, by, gTAU);
    nearer(rx, ry, ax, ay, bx, by, px, py);
  }
  double d = calc_distance(a.xc, a.yc, px, py);
  if (a.r > 0 && d > 0 && std::fabs(d - a.r) > 1e-9 * (1 + a.r)) {
    px = a.xc + a.r * (px - a.xc) / d;
    py = a.yc + a.r * (py - a.yc) / d;
  }
}

}  // namespace

void INTER_L_L(std::string& first, std::string& second) {
  line_items a, b;
  if (!read_line(first, a) || !read_line(second, b)) return;
  double px, py;
  d_LL_(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, px, py, gTAU);
  if (!all_finite({px, py})) return;
  first = line_text(a.x1, a.y1, px, py);
  second = line_text(px, py, b.x2, b.y2);
}

void INTER_L_A(std::string& first, std::string& second) {
  line_items l;
  arc_items a;
  if (!read_line(first, l) || !read_arc(second, a)) return;
  double px, py;
  line_circle_joint(l, a, l.x2, l.y2, px, py);
  a.a1 = ANGLE_DEG_2_POINTS(px, py, a.xc, a.yc);
  a.x1 = px;
  a.y1 = py;
  if (!finite_arc(a)) return;
  first = line_text(l.x1, l.y1, px, py);
  second = arc_text(a);
}

void INTER_A_L(std::string& first, std::string& second) {
  arc_items a;
  line_items l;
  if (!read_arc(first, a) || !read_line(second, l)) return;
  double px, py;
  line_circle_joint(l, a, l.x1, l.y1, px, py);
  a.a2 = ANGLE_DEG_2_POINTS(px, py, a.xc, a.yc);
  a.x2 = px;
  a.y2 = py;
  if (!finite_arc(a)) return;
  first = arc_text(a);
  second = line_text(px, py, l.x2, l.y2);
}

void INTER_A_A(std::string& first, std::string& second) {
  arc_items a, b;
  if (!read_arc(first, a) || !read_arc(second, b)) return;
  double ax, ay, bx, by, px, py;
  if (d_CC_(a.xc, a.yc, a.r, b.xc, b.yc, b.r, ax, ay, bx, by, gTAU) == 0) {
    px = a.x2;
    py = a.y2;
  } else {
    nearer(a.x2, a.y2, ax, ay, bx, by, px, py);
  }
  a.a2 = ANGLE_DEG_2_POINTS(px, py, a.xc, a.yc);
  a.x2 = px;
  a.y2 = py;
  b.a1 = ANGLE_DEG_2_POINTS(px, py, b.xc, b.yc);
  b.x1 = px;
  b.y1 = py;
  if (!finite_arc(a) || !finite_arc(b)) return;
  first = arc_text(a);
  second = arc_text(b);
}
