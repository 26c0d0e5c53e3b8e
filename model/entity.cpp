#include "entity.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "arc_by_ends.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "kerf_path.h"
#include "parallel_entity.h"
#include "settings.h"
#include "strutil.h"

namespace {

// The angle (degrees) of P about C; a point at the centre itself has no
// direction and keeps `fallback`.
double angle_about(double px, double py, double cx, double cy, double fallback) {
  if (px == cx && py == cy) return fallback;
  return ANGLE_DEG_2_POINTS(px, py, cx, cy);
}

// Reads the numbers at the positions idx into the fields; nothing is
// assigned unless every one of them is a finite number.
bool read_fields(const std::vector<std::string>& items, std::initializer_list<int> idx,
                 std::initializer_list<double*> fields) {
  double v[16];
  if (idx.size() > 16 || !entity_numbers(items, idx, v)) return false;
  std::size_t k = 0;
  for (double* f : fields) *f = v[k++];
  return true;
}

// Steps 1 to 3 of reading an entity string (without the start/end copies);
// `items` are the string's entity_items.
void parse_into(entity& e, const std::string& s, const std::vector<std::string>& items) {
  bool bad = false;
  bool any = false;
  // An arc whose circle its ends gave (arc_held_by_ends): its text is
  // written anew from its numbers, so that every reader of either meets
  // the same arc.
  bool held_by_ends = false;
  std::string type = e.type;
  if (is_any(s, "A")) {
    any = true;
    if (items.size() > 6 &&
        read_fields(items, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10},
                    {&e.xc, &e.yc, &e.z1, &e.r, &e.a1, &e.a2, &e.x1, &e.y1, &e.x2, &e.y2})) {
      e.dir = items[6];
      type = "A";
      // The ends are where the arc starts and ends: a radius or centre that
      // disagrees with them gives way (the cut runs from end to end), and
      // its angle items, rounded as written, only say which way round it
      // goes.
      held_by_ends = arc_held_by_ends(e.xc, e.yc, e.r, e.a1, e.a2, e.dir, e.x1, e.y1, e.x2, e.y2);
    } else {
      bad = true;
    }
  }
  if (is_any(s, "K")) {
    any = true;
    if (items.size() > 5 &&
        read_fields(items, {0, 1, 2, 3, 4}, {&e.xc, &e.yc, &e.z1, &e.r, &e.a0})) {
      e.dir = items[5];
      type = "K";
    } else {
      bad = true;
    }
  }
  if (is_any(s, "D")) {
    any = true;
    if (read_fields(items, {0, 1, 2, 3, 4, 5}, {&e.x1, &e.y1, &e.z1, &e.x2, &e.y2, &e.z2}))
      type = "D";
    else
      bad = true;
  }
  // A string without a type letter, or with an item that cannot be read,
  // leaves an entity of no known type: nothing builds geometry from it.
  e.type = (bad || !any) ? std::string() : type;
  e.text = s;
  if (held_by_ends && e.type == "A") e.refresh_entity_string();
}

}  // namespace

std::string flip_direction_word(const std::string& dir) { return dir == "+" ? "-" : "+"; }

entity make_line(double x1, double y1, double x2, double y2) {
  entity e;
  e.type = "D";
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.refresh_starts_and_ends();
  e.refresh_entity_string();
  return e;
}

entity::entity(const std::string& s) { fill_entity_from_string(s); }

bool entity::known_type() const { return type == "D" || type == "A" || type == "K"; }

void entity::refresh_entity_string() {
  if (type == "A") {
    text = num6(xc) + " " + num6(yc) + " " + num6(z1) + " " + num6(r) + " " + num6(a1) + " " +
           num6(a2) + " " + dir + " " + num6(x1) + " " + num6(y1) + " " + num6(x2) + " " +
           num6(y2) + " A";
  } else if (type == "K") {
    text = num6(xc) + " " + num6(yc) + " " + num6(z1) + " " + num6(r) + " " + num6(a0) + " " +
           dir + " K";
  } else if (type == "D") {
    text = num6(x1) + " " + num6(y1) + " " + num6(z1) + " " + num6(x2) + " " + num6(y2) + " " +
           num6(z2) + " D";
  } else {
    text.clear();
  }
}

void entity::fill_entity_from_string(const std::string& s) {
  parse_into(*this, s, entity_items(s));
  refresh_starts_and_ends();
}

void entity::refresh_starts_and_ends() {
  if (type == "D" || type == "A") {
    sx = x1;
    sy = y1;
    ex = x2;
    ey = y2;
  }
}

entity convert_from_string(const std::string& s) { return convert_from_string(s, entity_items(s)); }

entity convert_from_string(const std::string& s, const std::vector<std::string>& items) {
  entity e;
  parse_into(e, s, items);
  if (e.type == "K") e.x1 = e.y1 = e.x2 = e.y2 = 0;
  return e;
}

std::string convert_to_string(const entity& e) {
  entity c = e;
  c.refresh_entity_string();
  return c.text;
}

namespace {

// Applies a point transform to the defining points of e (see the transforms
// of entity): line ends, arc ends and centre, circle centre and start point.
template <class F>
void transform_entity(entity& e, F point) {
  if (e.type == "D") {
    point(e.x1, e.y1);
    point(e.x2, e.y2);
    e.refresh_starts_and_ends();
  } else if (e.type == "A") {
    // Ends that are one point give one angle: a whole turn keeps its own.
    const bool whole = e.x1 == e.x2 && e.y1 == e.y2 && whole_turn(e);
    point(e.x1, e.y1);
    point(e.x2, e.y2);
    point(e.xc, e.yc);
    e.a1 = angle_about(e.x1, e.y1, e.xc, e.yc, e.a1);
    e.a2 = angle_about(e.x2, e.y2, e.xc, e.yc, e.a2);
    if (whole && e.x1 == e.x2 && e.y1 == e.y2) set_whole_turn(e);
    e.refresh_starts_and_ends();
  } else if (e.type == "K") {
    double sx = e.xc + e.r * std::cos(e.a0 * GEO_DEG2RAD);
    double sy = e.yc + e.r * std::sin(e.a0 * GEO_DEG2RAD);
    point(e.xc, e.yc);
    point(sx, sy);
    e.a0 = angle_about(sx, sy, e.xc, e.yc, e.a0);
    e.sx = e.ex = sx;
    e.sy = e.ey = sy;
  }
}

}  // namespace

void entity::move_rotate(double dx, double dy, double a, double cx, double cy) {
  if (!known_type()) return;
  transform_entity(*this, [&](double& x, double& y) {
    double ox = 0, oy = 0;
    mov_rot_point(x, y, dx, dy, a, cx, cy, &ox, &oy);
    x = ox;
    y = oy;
  });
  refresh_entity_string();
}

void entity::scale(double s, double cx, double cy) {
  if (!known_type()) return;
  transform_entity(*this, [&](double& x, double& y) {
    double ox = 0, oy = 0;
    scale_point(x, y, s, cx, cy, &ox, &oy);
    x = ox;
    y = oy;
  });
  // A negative factor is a half turn about (cx, cy) as well: the radius
  // stays a length.
  if (type == "A" || type == "K") r *= std::fabs(s);
  refresh_entity_string();
}

void entity::mirror(double ax, double ay, double bx, double by) {
  if (!known_type()) return;
  const bool whole = type == "A" && x1 == x2 && y1 == y2 && whole_turn(*this);
  transform_entity(*this, [&](double& x, double& y) {
    double ox = 0, oy = 0, d = 0;
    mirror_point_dist(ax, ay, bx, by, x, y, &ox, &oy, &d);
    x = ox;
    y = oy;
  });
  if (type == "A" || type == "K") dir = flip_direction_word(dir);
  // A whole turn runs the other way round now.
  if (whole && x1 == x2 && y1 == y2) set_whole_turn(*this);
  refresh_entity_string();
}

void entity::invert() {
  if (type == "D") {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(z1, z2);
    std::swap(sx, ex);
    std::swap(sy, ey);
  } else if (type == "A") {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(a1, a2);
    std::swap(sx, ex);
    std::swap(sy, ey);
    dir = flip_direction_word(dir);
  } else if (type == "K") {
    dir = flip_direction_word(dir);
  }
  refresh_entity_string();
}

entity_point entity::tackaatkoef(double k) const {
  entity_point p;
  if (type == "D") {
    PointOnLine3(x1, y1, x2, y2, k, p.x, p.y);
  } else if (type == "A") {
    std::pair<double, double> q = arc_factor2point(xc, yc, r, a1, a2, dir, k);
    p.x = q.first;
    p.y = q.second;
  }
  return p;
}

double entity::lng() const {
  if (type == "K") return 2 * r * GEO_PI;
  if (type == "A") return arclen(a1, a2, r, dir);
  if (type == "D") return calc_distance(x1, y1, x2, y2);
  return 0;
}

entity_point entity::tackaA(double d) const {
  double len = lng();
  if (!(len > 0)) return tackaatkoef(0);
  return tackaatkoef(d / len);
}

entity_point entity::tackaB(double d) const {
  double len = lng();
  if (!(len > 0)) return tackaatkoef(1);
  return tackaatkoef((len - d) / len);
}

void entity::cutit2(double d, int which) {
  if (type != "D" && type != "A") return;
  if (which == 0) {
    entity_point p = tackaB(d);
    x2 = p.x;
    y2 = p.y;
    if (type == "A") a2 = angle_about(x2, y2, xc, yc, a2);
  } else {
    entity_point p = tackaA(d);
    x1 = p.x;
    y1 = p.y;
    if (type == "A") a1 = angle_about(x1, y1, xc, yc, a1);
  }
  refresh_starts_and_ends();
  refresh_entity_string();
}

double entity::midX() const { return middleX(text); }
double entity::midY() const { return middleY(text); }

void entity::point_offset(double px, double py, double d, const std::string& side, double& ox,
                          double& oy) const {
  ox = px;
  oy = py;
  if (side != "L" && side != "R") return;
  if (type == "D") {
    double len = lng();
    double t = len > 0 ? calc_distance(x1, y1, px, py) / len : 0;
    double qx = 0, qy = 0, rx = 0, ry = 0, lx = 0, ly = 0;
    PointOnLine2(x1, y1, x2, y2, t, d, &qx, &qy, &rx, &ry, &lx, &ly, gTAU);
    ox = side == "L" ? lx : rx;
    oy = side == "L" ? ly : ry;
  } else if (type == "A" || type == "K") {
    double a = angle_about(px, py, xc, yc, type == "A" ? a1 : a0) * GEO_DEG2RAD;
    double rr = offset_radius(r, dir, d, side);
    ox = xc + rr * std::cos(a);
    oy = yc + rr * std::sin(a);
  }
}

double entity::distance2entity(double px, double py, double tol, double& nx, double& ny) const {
  if (type == "D") return dist_2_segment(x1, y1, x2, y2, px, py, tol, nx, ny);
  if (type == "K") return dist_2_circle(xc, yc, r, px, py, nx, ny);
  if (type == "A") return dist_2_arc(xc, yc, r, a1, a2, dir, px, py, nx, ny);
  nx = px;
  ny = py;
  return 100000;
}

std::string entity::chords(double n) const {
  // Whole chord counts; a count the flattening would refuse stays refused.
  int whole = 0;
  if (n >= FLATTEN_MAX_N) whole = static_cast<int>(FLATTEN_MAX_N);
  else if (n > 0) whole = static_cast<int>(n);
  return break_that(text, type, whole);
}

void entity::break_it(double n) { broken = chords(n); }

std::string break_that(const std::string& ent, const std::string& type, int n) {
  if (type == "A") return BREAK_ARC(ent, n);
  if (type == "K") return BREAK_CIRCLE(ent, n);
  if (type == "D") return BREAK_LINE(ent);
  return std::string();
}
