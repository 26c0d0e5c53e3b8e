#include "kerf_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "arc_by_ends.h"
#include "box_pairs.h"
#include "numtext.h"
#include "plane_vec.h"
#include "point_strips.h"
#include "settings.h"
#include "sweep_box.h"

double arc_sweep_deg(const entity& e) {
  double s = e.a2 - e.a1;
  if (e.dir == "+") {
    s = std::fmod(s, 360.0);
    if (s <= 0) s += 360;
  } else {
    s = std::fmod(-s, 360.0);
    if (s <= 0) s += 360;
    s = -s;
  }
  return s;
}

bool angles_sweep_nothing(double a1, double a2) { return a1 == a2; }

bool whole_turn(const entity& e) {
  if (angles_sweep_nothing(e.a1, e.a2)) return false;
  return std::fabs(arc_sweep_deg(e)) > 180;
}

bool set_whole_turn(entity& e) {
  entity turn = e;
  turn.a2 = e.a1 + (e.dir == "-" ? -360.0 : 360.0);
  // Rounding may take the sum a hair past the whole turn, which reads as a
  // sweep of next to nothing: a few steps back towards the start.
  for (int step = 0; step < 8 && std::isfinite(turn.a2) && !whole_turn(turn); ++step)
    turn.a2 = std::nextafter(turn.a2, turn.a1);
  if (!whole_turn(turn)) return false;
  e.a2 = turn.a2;
  return true;
}

bool whole_circle(const std::vector<entity>& contour, entity& circle) {
  const entity* arc = nullptr;
  std::size_t others = 0;
  for (const entity& e : contour) {
    if (e.type == "K") return false;
    if (e.type != "D" && e.type != "A") continue;
    for (double v : {e.x1, e.y1, e.x2, e.y2})
      if (!std::isfinite(v)) return false;
    if (e.type == "A" && std::isfinite(e.r) && e.r > 0 && std::isfinite(e.xc) && std::isfinite(e.yc) &&
        whole_turn(e)) {
      if (arc) return false;  // two arcs of more than half a turn
      arc = &e;
    } else {
      ++others;
    }
  }
  if (!arc || others == 0) return false;
  // The circle's own size, never where it lies.
  const double size = 2 * arc->r;
  const double grain = std::max({gTENTHTAU, 1e-6 * size, 2e-6});
  auto near_ends = [&](double x, double y) {
    return std::hypot(x - arc->x1, y - arc->y1) <= grain || std::hypot(x - arc->x2, y - arc->y2) <= grain;
  };
  if (!(std::hypot(arc->x2 - arc->x1, arc->y2 - arc->y1) <= grain)) return false;
  double closing = 0;
  for (const entity& e : contour) {
    if (&e == arc || (e.type != "D" && e.type != "A")) continue;
    if (!near_ends(e.x1, e.y1) || !near_ends(e.x2, e.y2)) return false;
    closing += e.type == "D" ? std::hypot(e.x2 - e.x1, e.y2 - e.y1)
                             : (e.a1 == e.a2 ? 0 : std::fabs(e.r * arc_sweep_deg(e)) * 3.14159265358979323846 / 180);
    if (!(closing <= grain)) return false;
  }
  circle = *arc;
  circle.x2 = circle.x1;
  circle.y2 = circle.y1;
  if (!set_whole_turn(circle)) return false;
  circle.refresh_entity_string();
  return true;
}

namespace {

const double PI = 3.14159265358979323846;
const double MITRE_LIMIT = 2;  // a mitre reaches at most this many distances from its corner
const double BRIDGE = 1e-5;    // offset ends closer than this are joined by a line
const double TEXT_GRAIN = 3e-6;  // the rounding of coordinates to six decimals, with room

// TEXT_GRAIN of an inch job's texts, the coarser unit, in the job's unit:
// a limit that two jobs of one part in different units must decide alike.
double inch_grain() { return inches_in_unit(TEXT_GRAIN, TABLE_im); }

using plane::box;
using plane::vec;
vec left(vec a) { return {-a.y, a.x}; }
vec unit_at(double a) { return {std::cos(a), std::sin(a)}; }

// A piece of the offset curve: a line from p to q, or an arc about c of
// radius r starting at angle a (radians) and sweeping s (counter-clockwise
// positive).
struct piece {
  bool arc = false;
  // A line of an inner corner through the corner itself: 1 running to the
  // corner, -1 running from it, 0 any other piece.
  signed char spoke = 0;
  vec p, q;
  vec c;
  double r = 0, a = 0, s = 0;
  int src = -1;

  vec at(double t) const { return arc ? c + r * unit_at(a + t * s) : p + t * (q - p); }
  double length() const { return arc ? r * std::fabs(s) : norm(q - p); }
  // Parameter of a point known to lie on the piece's line or circle.
  double param(vec v) const {
    if (!arc) {
      vec d = q - p;
      return dot(v - p, d) / dot(d, d);
    }
    double b = std::atan2(v.y - c.y, v.x - c.x) - a;
    b = std::remainder(b, 2 * PI);  // (-pi, pi]
    // Measured in the sense of the sweep, from just before the start.
    if (s > 0) {
      if (b < -1e-9) b += 2 * PI;
    } else {
      if (b > 1e-9) b -= 2 * PI;
    }
    return b / s;
  }
};

piece line_piece(vec p, vec q, int src) {
  piece l;
  l.p = p;
  l.q = q;
  l.src = src;
  return l;
}

piece arc_piece(vec c, double r, double a, double s, int src) {
  piece g;
  g.arc = true;
  g.c = c;
  g.r = r;
  g.a = a;
  g.s = s;
  g.p = g.at(0);
  g.q = g.at(1);
  g.src = src;
  return g;
}

// A contour element as the offset sees it: its ends and its directions of
// travel there.
struct element {
  bool arc = false;
  vec p, q, c;
  double r = 0, a = 0, s = 0;
  vec tp, tq;  // unit tangents at start and end
  int src = -1;
};

// The two ends of an arc lie on its circle within the six decimals of its
// text.  An arc written with fewer digits by another program is made to
// agree: the centre moves along the bisector of its chord (the point of
// the bisector nearest to the centre as written) and the radius is that of
// its ends, so that the path's pieces meet where the arc's neighbours do.
//
// The sweep is always taken from the ends (the one nearest to the sweep
// the angles say): the six decimals of an angle in degrees move the end of
// an arc of a kilometre's radius along it by up to 9 micrometres, its ends
// hold it to a micrometre.
void make_consistent(element& out, double sweep) {
  // The circle as every other reader of the arc takes it.
  double xc = out.c.x, yc = out.c.y, r = out.r;
  if (circle_held_by_ends(xc, yc, r, out.p.x, out.p.y, out.q.x, out.q.y)) {
    out.c = {xc, yc};
    out.r = r;
  }
  // The sweep from the ends about the centre, in the arc's direction,
  // the one nearest to the sweep its angles say.
  const double b = std::atan2(out.q.y - out.c.y, out.q.x - out.c.x) - std::atan2(out.p.y - out.c.y, out.p.x - out.c.x);
  double s = std::remainder(b - sweep, 2 * PI) + sweep;
  if (sweep > 0 && s <= 0) s += 2 * PI;
  if (sweep < 0 && s >= 0) s -= 2 * PI;
  out.s = s;
}

bool read_element(const entity& e, int i, element& out) {
  out.src = i;
  if (e.type == "D") {
    out.p = {e.x1, e.y1};
    out.q = {e.x2, e.y2};
    vec d = out.q - out.p;
    double l = norm(d);
    if (!(l > 0) || !std::isfinite(l)) return false;
    out.tp = out.tq = (1 / l) * d;
    return true;
  }
  if (e.type != "A" || !(e.r > 0) || !std::isfinite(e.r)) return false;
  out.arc = true;
  out.c = {e.xc, e.yc};
  out.r = e.r;
  out.p = {e.x1, e.y1};
  out.q = {e.x2, e.y2};
  out.s = arc_sweep_deg(e) * PI / 180;
  if (norm(out.q - out.p) <= TEXT_GRAIN) {
    // Ends that are one point: a whole turn, or an element of no length
    // that counts for nothing.
    if (!whole_turn(e)) return false;
    out.q = out.p;
    out.s = out.s > 0 ? 2 * PI : -2 * PI;
  } else {
    make_consistent(out, out.s);
  }
  out.a = std::atan2(out.p.y - out.c.y, out.p.x - out.c.x);
  double sg = out.s > 0 ? 1 : -1;
  vec u1 = unit_at(out.a), u2 = unit_at(out.a + out.s);
  out.tp = sg * left(u1);
  out.tq = sg * left(u2);
  return true;
}

// The element moved by k to its left.  An arc whose radius the distance
// exceeds turns over onto the far side of its centre (a negative radius):
// its ends stay where the element's ends move, so the curve stays connected.
piece offset_of(const element& e, double k) {
  if (!e.arc) return line_piece(e.p + k * left(e.tp), e.q + k * left(e.tq), e.src);
  double r = e.s > 0 ? e.r - k : e.r + k;
  if (r >= 0) return arc_piece(e.c, r, e.a, e.s, e.src);
  return arc_piece(e.c, -r, e.a + PI, e.s, e.src);
}

// Intersections of two pieces as parameter pairs.
void crossings(const piece& u, const piece& v, std::vector<std::pair<double, double>>& out) {
  const double slack = 1e-9;
  auto inside = [&](double t) { return t >= -slack && t <= 1 + slack; };
  auto add = [&](vec x) {
    double tu = u.param(x), tv = v.param(x);
    if (inside(tu) && inside(tv))
      out.push_back({std::min(1.0, std::max(0.0, tu)), std::min(1.0, std::max(0.0, tv))});
  };
  if (!u.arc && !v.arc) {
    vec d1 = u.q - u.p, d2 = v.q - v.p;
    double den = cross(d1, d2);
    if (den == 0) return;
    // Most pairs of boxes that overlap hold lines that do not meet: their
    // parameters are asked first, and the lengths only of lines that meet.
    vec w = v.p - u.p;
    double t = cross(w, d2) / den, s = cross(w, d1) / den;
    if (!(inside(t) && inside(s))) return;
    if (!(std::fabs(den) > 1e-13 * norm(d1) * norm(d2))) return;
    out.push_back({std::min(1.0, std::max(0.0, t)), std::min(1.0, std::max(0.0, s))});
    return;
  }
  if (u.arc && v.arc) {
    // Worked out from the smaller circle (g) and its distance to the
    // larger one's centre, so that a circle of a huge radius, all but a
    // line, crosses as exactly as one: the points x = g.c + g.r e with
    // |x - b.c| = b.r, that is (g.c - b.c) . e = ((b.r - dd)(b.r + dd) -
    // g.r^2) / (2 g.r), each factor a difference of numbers measured.
    const piece& g = u.r <= v.r ? u : v;
    const piece& b = u.r <= v.r ? v : u;
    vec d = g.c - b.c;
    double dd = norm(d);
    if (!(dd > 1e-12 * (u.r + v.r))) return;
    if (dd > u.r + v.r || dd < std::fabs(u.r - v.r)) {
      // Circles that only just touch still meet at one point.
      double gap = std::min(std::fabs(dd - u.r - v.r), std::fabs(dd - std::fabs(u.r - v.r)));
      if (gap > 1e-10 * (u.r + v.r)) return;
    }
    const vec n = (1 / dd) * d;
    const double c = std::max(-1.0, std::min(1.0, ((b.r - dd) * (b.r + dd) - g.r * g.r) / (2 * g.r * dd)));
    const double h = std::sqrt(std::max(0.0, (1 - c) * (1 + c)));
    const vec m = g.c + (g.r * c) * n, o = (g.r * h) * left(n);
    add(m + o);
    if (h > 0) add(m - o);
    return;
  }
  const piece& l = u.arc ? v : u;
  const piece& g = u.arc ? u : v;
  vec d = l.q - l.p, f = l.p - g.c;
  // |f|^2 - r^2 as a product of differences: exact enough for a circle of
  // a huge radius.
  const double nf = norm(f);
  double A = dot(d, d), B = 2 * dot(f, d), C = (nf - g.r) * (nf + g.r);
  double D = B * B - 4 * A * C;
  // Clamp a line that only just touches the circle onto it.
  if (D < 0) {
    if (D < -1e-10 * B * B - 1e-20) return;
    D = 0;
  }
  double sq = std::sqrt(D);
  for (double t : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
    add(l.p + t * d);
    if (sq == 0) break;
  }
}

// Intersections of two pieces of the raw curve.  A round about a corner
// has its ends set where its neighbours' offsets end, which may lie off
// its circle by the texts' grain (an end of an arc's text off the arc):
// it reaches them by a straight bridge that short, and what crosses the
// bridge crosses the round at that end.  Where the end lies within the
// parameters' slack of the circle, the crossing is found on the arc.
void crossings_bridged(const piece& u, const piece& v, std::vector<std::pair<double, double>>& out) {
  crossings(u, v, out);
  auto bridges = [&](const piece& a, const piece& b, bool a_first) {
    if (!a.arc) return;
    for (int end = 0; end < 2; ++end) {
      const vec on = a.at(end), drawn = end ? a.q : a.p;
      if (!(norm(drawn - on) > 1e-9 * a.length())) continue;
      std::vector<std::pair<double, double>> xs;
      crossings(line_piece(on, drawn, -1), b, xs);
      for (const auto& x : xs) out.push_back(a_first ? std::make_pair(double(end), x.second)
                                                     : std::make_pair(x.second, double(end)));
    }
  };
  bridges(u, v, true);
  bridges(v, u, false);
}

box box_of(const piece& p, double pad) {
  if (!p.arc)
    return {std::min(p.p.x, p.q.x) - pad, std::min(p.p.y, p.q.y) - pad, std::max(p.p.x, p.q.x) + pad,
            std::max(p.p.y, p.q.y) + pad};
  return {p.c.x - p.r - pad, p.c.y - p.r - pad, p.c.x + p.r + pad, p.c.y + p.r + pad};
}

// How far from a circle a point of a line of length L may lie and still be
// taken by crossings as a point where the line meets the circle: a line
// that only just misses it is clamped onto it where the square of the
// centre's distance from the line exceeds the radius's square by no more
// than 1e-10 of the square of the distance along the line to the line's
// start, and 2.5e-21 over L squared; and the rounding of a root at a
// flat crossing moves it along the line by some 1e-8 of the line.  This
// holds well over both.
double line_reach(double L) { return 1e-4 * L + 1e-10 / L; }

// A box holding every point where crossings_bridged may say that the piece
// meets another, and for an arc the point of its circle nearest to any
// such point of a line the arc meets: the box that box_of gives a line,
// grown by line_reach; an arc's box as sweep_box gives it for the sweep
// lengthened by the parameters' slack at either end (and the angle of an
// arc's start, which a point just before it is measured from), grown by
// what rounding and the clamping of circles that only just touch move a
// crossing off the circle (1e-10 of the two radii); and the box of each
// bridge crossings_bridged tries, grown by line_reach of its length.
// Where crossings_bridged finds a point, the two pieces' boxes meet there.
//
// False where line_reach would grow a line's box, or the box of an arc's
// bridge, by more than `most` (so short a line that the box would meet
// pieces far off: its crossings are asked of every piece its box_of
// meets), or where the numbers are out of range.
bool reach_of(const piece& p, double pad, double most, box& out) {
  const double L = p.length();
  if (!(L > 0)) return false;
  box b = box_of(p, pad);
  if (!p.arc) {
    if (!(line_reach(L) <= most)) return false;
    b = plane::grown(b, line_reach(L));
  } else {
    const double slack = 1e-8 * (std::fabs(p.s) + 1) + 1e-15 * std::fabs(p.a);
    const double from = p.s > 0 ? p.a - slack : p.a + slack;
    const double sweep = p.s > 0 ? p.s + 2 * slack : p.s - 2 * slack;
    const double off = 1e-7 * p.r + 1e-12 * (std::fabs(p.c.x) + std::fabs(p.c.y));
    b = plane::grown(plane::sweep_box(p.c, p.r, from, sweep), pad + off + slack * p.r);
    for (int end = 0; end < 2; ++end) {
      // The bridges crossings_bridged tries, as it finds them.
      const vec on = p.at(end), drawn = end ? p.q : p.p;
      if (!(norm(drawn - on) > 1e-9 * p.length())) continue;
      const double bridge = norm(drawn - on);
      if (!(line_reach(bridge) <= most)) return false;
      const box bb{std::min(on.x, drawn.x), std::min(on.y, drawn.y), std::max(on.x, drawn.x),
                   std::max(on.y, drawn.y)};
      b = plane::joined(b, plane::grown(bb, pad + line_reach(bridge)));
    }
  }
  if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) return false;
  out = b;
  return true;
}

// Part [t0, t1] of a piece.
piece part_of(const piece& p, double t0, double t1) {
  if (!p.arc) return line_piece(p.at(t0), p.at(t1), p.src);
  return arc_piece(p.c, p.r, p.a + t0 * p.s, (t1 - t0) * p.s, p.src);
}

double distance_to_element(const element& e, vec x) {
  if (!e.arc) {
    vec d = e.q - e.p;
    double t = std::min(1.0, std::max(0.0, dot(x - e.p, d) / dot(d, d)));
    return norm(e.p + t * d - x);
  }
  piece g = arc_piece(e.c, e.r, e.a, e.s, -1);
  double t = g.param(x);
  if (t >= 0 && t <= 1) return std::fabs(norm(x - e.c) - e.r);
  return std::min(norm(x - e.p), norm(x - e.q));
}

// Distance from x to a piece.
double distance_to_piece(const piece& g, vec x) {
  if (!g.arc) {
    vec d = g.q - g.p;
    const double dd = dot(d, d);
    double t = dd > 0 ? std::min(1.0, std::max(0.0, dot(x - g.p, d) / dd)) : 0;
    return norm(g.p + t * d - x);
  }
  double t = g.param(x);
  if (t >= 0 && t <= 1) return std::fabs(norm(x - g.c) - g.r);
  return std::min(norm(x - g.p), norm(x - g.q));
}

piece piece_of(const element& e) { return e.arc ? arc_piece(e.c, e.r, e.a, e.s, e.src) : line_piece(e.p, e.q, e.src); }

// The least distance between a part of the path and an element of the
// contour: 0 where they meet, else at an end of one of them or at a pair
// of inner points on a normal of both (the foot of a centre on a line,
// points on the line through two centres).
double gap_between(const piece& u, const element& e) {
  if (!u.arc && !e.arc) {
    // Segments that do not cross are nearest at an end of one of them.
    const vec d1 = u.q - u.p, d2 = e.q - e.p;
    const double a = cross(d1, e.p - u.p), b = cross(d1, e.q - u.p);
    const double c = cross(d2, u.p - e.p), d = cross(d2, u.q - e.p);
    if (((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) && ((c <= 0 && d >= 0) || (c >= 0 && d <= 0))) return 0;
    return std::min({distance_to_element(e, u.p), distance_to_element(e, u.q), distance_to_piece(u, e.p),
                     distance_to_piece(u, e.q)});
  }
  const piece v = piece_of(e);
  static thread_local std::vector<std::pair<double, double>> xs;
  xs.clear();
  crossings(u, v, xs);
  if (!xs.empty()) return 0;
  double best = std::min({distance_to_element(e, u.p), distance_to_element(e, u.q), distance_to_piece(u, e.p),
                          distance_to_piece(u, e.q)});
  auto foot = [&](const piece& l, const piece& g, bool l_is_part) {
    const vec d = l.q - l.p;
    const double dd = dot(d, d);
    if (!(dd > 0)) return;
    const double t = dot(g.c - l.p, d) / dd;
    if (!(t > 0 && t < 1)) return;
    const vec f = l.p + t * d;
    best = std::min(best, l_is_part ? distance_to_element(e, f) : distance_to_piece(u, f));
  };
  if (!u.arc && v.arc) foot(u, v, true);
  if (u.arc && !v.arc) foot(v, u, false);
  if (u.arc && v.arc) {
    const vec d = v.c - u.c;
    const double dd = norm(d);
    if (dd > 0) {
      for (double sg : {1.0, -1.0}) {
        const vec a = u.c + (sg * u.r / dd) * d, b = v.c + (sg * v.r / dd) * d;
        const double ta = u.param(a), tb = v.param(b);
        if (ta >= 0 && ta <= 1) best = std::min(best, distance_to_element(e, a));
        if (tb >= 0 && tb <= 1) best = std::min(best, distance_to_piece(u, b));
      }
    } else {
      // About one centre: the radii apart where the arcs share an angle.
      auto on = [](const piece& g, vec x) {
        const double t = g.param(x);
        return t >= 0 && t <= 1;
      };
      if (on(u, v.p) || on(u, v.q) || on(v, u.p)) best = std::min(best, std::fabs(u.r - v.r));
    }
  }
  return best;
}

// Adds the signed area a piece sweeps about the point o (the origin
// unless given) to `a`.
void add_area(double& a, const piece& p, vec o = {}) {
  a += cross(p.p - o, p.q - o) / 2;
  if (p.arc) a += p.r * p.r * (p.s - std::sin(p.s)) / 2;
}

double loop_area(const std::vector<piece>& loop, vec o = {}) {
  double a = 0;
  for (const piece& p : loop) add_area(a, p, o);
  return a;
}

// The angle of v about c in degrees, in [0, 360) as its text of six
// decimals reads too: an angle a hair short of 360 is 0.  An arc of the
// path that sweeps a hair across the angle 0 then reads so, and never as
// the whole turn that angles of 0 and 360 would say.
double deg_of(vec v, vec c) {
  double a = std::atan2(v.y - c.y, v.x - c.x) * 180 / PI;
  if (a < 0) a += 360;
  return a >= 359.999999 && numtext::f6_value(a) >= 360 ? 0.0 : a;
}

// The text of an entity being written, and the numbers it says.
struct entity_text {
  std::string text;
  double v[10];
  int n = 0;
  bool numbers = true;  // every number reads back as a finite number

  // A number with six decimals and a blank.
  void put(double x) {
    const double back = numtext::append_fixed(text, x, 6);
    if (!std::isfinite(back)) numbers = false;
    v[n++] = back;
    text += ' ';
  }
};

// The entity of a piece: its text with six decimals, and the numbers of
// that text, as convert_from_string reads them.
entity to_entity(const piece& p) {
  entity_text t;
  t.text.reserve(p.arc ? 128 : 72);
  if (!p.arc) {
    t.put(p.p.x);
    t.put(p.p.y);
    t.text += "0 ";
    t.put(p.q.x);
    t.put(p.q.y);
    t.text += "0 D";
  } else {
    t.put(p.c.x);
    t.put(p.c.y);
    t.text += "0 ";
    t.put(p.r);
    t.put(deg_of(p.p, p.c));
    t.put(deg_of(p.q, p.c));
    t.text += p.s > 0 ? "+ " : "- ";
    t.put(p.p.x);
    t.put(p.p.y);
    t.put(p.q.x);
    t.put(p.q.y);
    t.text += 'A';
  }
  // A number that is not one (the kerf of a contour out of all range) is
  // left to the reader to refuse.
  if (!t.numbers) return convert_from_string(t.text);
  entity e;
  e.text = std::move(t.text);
  if (!p.arc) {
    e.type = "D";
    e.x1 = t.v[0];
    e.y1 = t.v[1];
    e.x2 = t.v[2];
    e.y2 = t.v[3];
  } else {
    e.type = "A";
    e.dir = p.s > 0 ? "+" : "-";
    e.xc = t.v[0];
    e.yc = t.v[1];
    e.r = t.v[2];
    e.a1 = t.v[3];
    e.a2 = t.v[4];
    e.x1 = t.v[5];
    e.y1 = t.v[6];
    e.x2 = t.v[7];
    e.y2 = t.v[8];
  }
  return e;
}

// How far from their joint the element a and the element b starting where
// a ends meet again within both their lengths, or 0 where they do not
// (within the texts' grain of the joint they meet there).  Two circles
// through the joint meet again at its mirror image across the line
// through their centres, a line and a circle at its mirror image across
// the foot of the centre on the line; two lines meet nowhere else.
double meets_again_at(const element& a, const element& b) {
  if (!a.arc && !b.arc) return 0;
  const vec v = a.q;
  vec o, d;  // the mirror's line: through o along d
  if (a.arc && b.arc) {
    o = a.c;
    d = b.c - a.c;
  } else {
    const element& l = a.arc ? b : a;
    const element& g = a.arc ? a : b;
    o = g.c;
    d = left(l.q - l.p);
  }
  const double dd = dot(d, d);
  if (!(dd > 0)) return 0;
  const vec x = 2.0 * (o + (dot(v - o, d) / dd) * d) - v;
  const double far = norm(x - v);
  if (!(far > TEXT_GRAIN)) return 0;
  auto within = [&](const element& e) {
    const double t = piece_of(e).param(x);
    return t > 0 && t < 1;
  };
  return within(a) && within(b) ? far : 0;
}

// Which side a corner turning back on itself lies: a, ending where b
// starts, with b leaving all but straight back along a.  Where the turn is
// so near a half turn that the elements' bends decide which of them lies
// on which side before either ends, the bends say it: +1 where b bends
// away from a's left (the thin wedge between them lies on the right, the
// corner is outer), -1 where it bends into a's left (inner).  A turn read
// the other way would have the two cross within their lengths, which no
// simple contour does: the slight turn is what the texts' rounding leaves
// of a cusp.  0 where the turn itself decides: the bends are equal and
// opposite (two lines), or the elements part before their bends meet.
// "Near a half turn" is within a tenth of a radian, where a circle
// leaving a line at an angle d off it meets it again 2 r sin d from the
// corner, within the 2 d r the test below takes: the rounding of six
// decimals turns the sides of a tab a few thousandths of an inch wide by a
// few thousandths of a radian, and a drawing scaled from inches to mm
// keeps that turn.
//
// Farther from a half turn, or farther along the elements, the two are
// asked where they meet again: where that lies within both their lengths
// and the sliver between them from the joint (no wider than a quarter of
// the turn's distance from a half turn times its length) lies within the
// texts' grain, the bends say it too.  A concave arc of a radius far below
// k cutting the tip off a spike is so read where its text turns it across
// the spike's side 1.4e-5 inch from the tip, 0.11 rad off a half turn.
int cusp_side(const element& a, const element& b) {
  const double cr = cross(a.tq, b.tp), dt = dot(a.tq, b.tp);
  if (!(dt < 0)) return 0;
  auto bend = [](const element& e) { return e.arc ? (e.s > 0 ? 1 : -1) / e.r : 0.0; };
  auto length = [](const element& e) { return e.arc ? std::fabs(e.s) * e.r : norm(e.q - e.p); };
  const double bends = bend(a) + bend(b);
  if (!(std::fabs(bends) > 0)) return 0;
  const int side = bends > 0 ? 1 : -1;
  const double apart = std::atan2(std::fabs(cr), -dt);  // how far from a half turn
  // Within a tenth of the shorter element, where the curves still follow
  // their bends closely.
  if (apart < 0.1 && 2 * apart < 0.1 * std::min(length(a), length(b)) * std::fabs(bends)) return side;
  const double again = meets_again_at(a, b);
  if (again > 0 && again * apart <= 4 * TEXT_GRAIN) return side;
  return 0;
}

// Whether two neighbours meet tangent as far as their texts can tell, at
// the joint v where the offset aq of the one ends and the offset bp of the
// other starts, tq and tp their directions there.  The turn the directions
// give is set against the turn the offset ends make about the joint: the
// two agree where the texts are exact, and differ by what their rounding
// moves (ends a few nanometres apart; the last decimal of a large arc's
// angles, which moves its end along it by some hundredths of a micrometre
// per metre of radius).  A turn no larger than that difference is no turn
// that the texts hold: a corner piece built on it may run the wrong way
// round, an outer arc of all but a whole turn about the joint, or an inner
// corner whose offsets never cross.
bool tangent_within_rounding(vec v, vec tq, vec tp, vec aq, vec bp) {
  const double turn = std::atan2(cross(tq, tp), dot(tq, tp));
  if (!(std::fabs(turn) < PI / 2)) return false;
  const double ends = std::atan2(cross(aq - v, bp - v), dot(aq - v, bp - v));
  return std::fabs(std::remainder(ends - turn, 2 * PI)) >= std::fabs(turn);
}

// The raw offset curve: the offset elements with the corner pieces between
// them.  An outer corner of lines is mitred only where both lines it
// lengthens keep the distance from the whole contour (`clear`): then no
// other piece crosses them, and the mitre only takes from the path's room
// the corner between it and the round, which touches nothing else.  Where
// one does not (a mitre reaching across a neck to near another corner, or
// crossed by the offset of a side beyond a narrow notch), a mitre could
// close a neck the tool passes or join pieces that do not meet on the
// exact offset, and the corner gets the round.
// A mitred corner: the corner and the box of the triangles between it,
// the ends of its neighbours' offsets and the mitre's point, which hold
// the round about the corner that the mitre leaves out.
struct mitre {
  vec v;
  box b;
};

// The corners mitred are added to `mitred`.
template <class Clear>
std::vector<piece> raw_curve(const std::vector<element>& el, double k, double tiny, Clear clear,
                             std::vector<mitre>& mitred) {
  std::vector<piece> off;
  off.reserve(el.size());
  for (const element& e : el) off.push_back(offset_of(e, k));
  const std::size_t n = el.size();
  // Corner pieces after each element i: corner[first[i]] up to
  // corner[first[i + 1]]; mitres move the line ends first.
  std::vector<piece> corner;
  corner.reserve(2 * n);
  std::vector<std::size_t> first(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    first[i] = corner.size();
    std::size_t j = (i + 1) % n;
    piece& a = off[i];
    piece& b = off[j];
    vec v = el[i].q;
    double gap = norm(a.q - b.p);
    if (gap <= tiny) continue;
    double cr = cross(el[i].tq, el[j].tp), dt = dot(el[i].tq, el[j].tp);
    if (gap <= BRIDGE || (std::fabs(cr) <= 1e-9 && dt > 0) ||
        tangent_within_rounding(v, el[i].tq, el[j].tp, a.q, b.p)) {
      // Neighbours that run on smoothly (or all but meet, as the six
      // decimals of their texts leave them): a straight bridge.
      corner.push_back(line_piece(a.q, b.p, -1));
      continue;
    }
    bool outer = cr < -1e-12 || (std::fabs(cr) <= 1e-12 && dt < 0);
    if (const int side = cusp_side(el[i], el[j])) outer = side > 0;
    if (!outer) {
      // An inner corner: through the corner itself, which lies on the
      // contour, so that these pieces drop out with the loop they close.
      corner.push_back(line_piece(a.q, v, -1));
      corner.back().spoke = 1;
      corner.push_back(line_piece(v, b.p, -1));
      corner.back().spoke = -1;
      continue;
    }
    if (!a.arc && !b.arc) {
      vec d1 = a.q - a.p, d2 = b.q - b.p;
      double den = cross(d1, d2);
      if (std::fabs(den) > 1e-12 * norm(d1) * norm(d2)) {
        double t = cross(b.p - a.p, d2) / den;
        vec m = a.p + t * d1;
        if (t >= 1 && norm(m - v) <= MITRE_LIMIT * k && clear(i, a.q, m, b.p)) {
          mitred.push_back({v, {std::min({v.x, a.q.x, m.x, b.p.x}), std::min({v.y, a.q.y, m.y, b.p.y}),
                                std::max({v.x, a.q.x, m.x, b.p.x}), std::max({v.y, a.q.y, m.y, b.p.y})}});
          a.q = m;
          b.p = m;
          continue;
        }
      }
    }
    double a0 = std::atan2(a.q.y - v.y, a.q.x - v.x), a1 = std::atan2(b.p.y - v.y, b.p.x - v.x);
    double s = std::remainder(a1 - a0, 2 * PI);
    if (s > 0) s -= 2 * PI;  // clockwise round the outer corner
    corner.push_back(arc_piece(v, k, a0, s, -1));
    corner.back().p = a.q;
    corner.back().q = b.p;
  }
  first[n] = corner.size();
  std::vector<piece> curve;
  curve.reserve(n + corner.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (off[i].length() > tiny) curve.push_back(off[i]);
    for (std::size_t c = first[i]; c < first[i + 1]; ++c)
      if (corner[c].length() > tiny) curve.push_back(corner[c]);
  }
  return curve;
}

// Calls meet(i, j), i < j, once for every two pieces of the curve whose
// boxes overlap and that can cross where it matters; every other pair is
// passed over.
//
// The spokes of inner corners are what makes a dense curve slow: a curve
// of short pieces with a large distance has thousands of long spokes side
// by side, and their boxes overlap by the million.  But a spoke lies
// nearer to its corner, which is on the contour, than the distance all
// along, but for a short head at its far end: every part of it that a
// crossing in its tail bounds is dropped, whatever the crossing.  So two
// spokes need to be tried against each other only where one may be crossed
// within its head, and the head's box (with room for the rounding of the
// crossing) then overlaps the other spoke's box.  Spokes that run all but
// parallel are the exception: there the rounding can place a crossing far
// from where the spokes come near, and every two of them whose boxes
// overlap are tried.  Pairs of other pieces, and of a spoke with another
// piece, are all tried.
//
// Pairs that are not both spokes are found by the pieces' reach boxes
// (reach_of, given `pad`), which are small where an arc of a huge radius
// sweeps little, and only those whose boxes `boxes` overlap too are met:
// the pairs met are those the boxes alone give, less pairs that cannot
// cross.
//
// `keep`: the distance a part must keep from the contour; `pad`: the room
// the boxes were given.
template <class Meet>
void crossing_candidates(const std::vector<piece>& curve, const std::vector<box>& boxes, double keep, double pad,
                         double extent, Meet meet) {
  const std::size_t m = curve.size();
  std::vector<unsigned char> kind(m, 0);
  std::vector<std::size_t> spokes;
  std::vector<box> heads;
  double longest = 0;
  // Where a spoke's part is nearer its corner than keep, with room for an
  // arc whose end lies off its circle within the text's grain and for the
  // rounding of the part's middle and of the distance.
  const double reach = keep - 2 * TEXT_GRAIN - 1e-9 * extent;
  for (std::size_t i = 0; i < m; ++i) {
    const piece& p = curve[i];
    if (p.spoke == 0 || p.arc) continue;
    const double L = norm(p.q - p.p);
    if (!(L > 0) || !std::isfinite(L) || !std::isfinite(p.p.x + p.p.y + p.q.x + p.q.y)) continue;
    // A part whose middle lies more than mu of the spoke from the head's
    // end is dropped; a part that a crossing beyond twice that bounds has
    // its middle there.
    const double mu = 1 - reach / L;
    const double head = 2 * mu + 1e-6;
    if (!(head < 0.5)) continue;
    kind[i] = 1;
    spokes.push_back(i);
    longest = std::max(longest, L);
    const vec a = p.spoke > 0 ? p.p : p.at(1 - head), b = p.spoke > 0 ? p.at(head) : p.q;
    heads.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  // Pairs of pieces that are not both spokes: by their reach boxes, and a
  // piece that has none by its box against every other's.  (A box that is
  // not a number meets none.)  A reach box grows a line by at most a
  // thousandth of the curve's width.
  box all_boxes{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const box& b : boxes) all_boxes = plane::joined(all_boxes, b);
  const double most = 1e-3 * std::max(all_boxes.x1 - all_boxes.x0, all_boxes.y1 - all_boxes.y0);
  std::vector<box> reaches(m);
  std::vector<std::size_t> loose;
  for (std::size_t i = 0; i < m; ++i)
    if (!reach_of(curve[i], pad, most, reaches[i])) {
      loose.push_back(i);
      reaches[i] = {NAN, NAN, NAN, NAN};
    }
  plane::overlapping_pairs(reaches, kind, [&](std::size_t i, std::size_t j) {
    if (plane::overlap(boxes[i], boxes[j])) meet(i, j);
  });
  if (!loose.empty()) {
    const plane::box_tree all(boxes);
    for (const std::size_t i : loose)
      all.each_meeting(boxes[i], [&](std::size_t j) {
        // A pair of two such pieces is met from the first of them.
        if (j == i || (std::isnan(reaches[j].x0) && j < i) || !plane::kinds_meet(kind[i], kind[j])) return;
        meet(std::min(i, j), std::max(i, j));
      });
  }
#ifndef NDEBUG
  // A build with checks tries the pairs the reach boxes pass over as well,
  // on curves of a few thousand pieces: none of them crosses.
  if (m <= 2000) {
    std::vector<std::pair<double, double>> xs;
    plane::overlapping_pairs(boxes, kind, [&](std::size_t i, std::size_t j) {
      if (std::isnan(reaches[i].x0) || std::isnan(reaches[j].x0) || plane::overlap(reaches[i], reaches[j])) return;
      xs.clear();
      crossings_bridged(curve[i], curve[j], xs);
      assert(xs.empty());
    });
  }
#endif
  const std::size_t ns = spokes.size();
  if (ns < 2) return;
  // Room for the rounding of a crossing of spokes that are not all but
  // parallel.  The parameters of a crossing of lines at an angle a are off
  // by some 1e-16 / sin a of their lengths; at the angle below which spokes
  // count as parallel that is below 1e-7 of the longest spoke on either
  // line, hundreds of times less than this room.
  const double room = 1e-4 * longest + 8 * pad;
  for (box& h : heads) h = {h.x0 - room, h.y0 - room, h.x1 + room, h.y1 + room};
  auto head_meets = [&](std::size_t a, std::size_t b) { return plane::overlap(heads[a], boxes[spokes[b]]); };
  // Heads against spokes: a pair met through both heads is taken through
  // the head of the one first along the curve.
  {
    std::vector<box> both(heads);
    both.reserve(2 * ns);
    std::vector<unsigned char> kinds(ns, 1);
    kinds.resize(2 * ns, 2);
    for (std::size_t s : spokes) both.push_back(boxes[s]);
    overlapping_pairs(both, kinds, [&](std::size_t h, std::size_t t) {
      const std::size_t a = h, b = t - ns;
      if (a == b) return;
      if (a > b && head_meets(b, a)) return;
      const std::size_t i = spokes[a], j = spokes[b];
      if (plane::overlap(boxes[i], boxes[j])) meet(std::min(i, j), std::max(i, j));
    });
  }
  // Spokes all but parallel, less the pairs a head has met already.
  const double PARALLEL = 2e-8;
  // The direction of each spoke, in [0, half a turn).
  std::vector<double> angle(ns);
  std::vector<std::pair<double, std::size_t>> by_angle;
  by_angle.reserve(ns);
  for (std::size_t a = 0; a < ns; ++a) {
    const piece& p = curve[spokes[a]];
    double phi = std::atan2(p.q.y - p.p.y, p.q.x - p.p.x);
    if (phi < 0) phi += PI;
    if (phi >= PI) phi -= PI;
    angle[a] = phi;
    by_angle.push_back({phi, a});
  }
  std::stable_sort(by_angle.begin(), by_angle.end());
  auto apart = [&](double u, double v) {
    const double d = std::fabs(u - v);
    return std::min(d, PI - d);
  };
  // Runs of spokes each all but parallel to the one before; the last run
  // goes on into the first when the angles meet across half a turn.
  std::vector<std::size_t> starts{0};
  for (std::size_t r = 1; r < ns; ++r)
    if (!(by_angle[r].first - by_angle[r - 1].first < PARALLEL)) starts.push_back(r);
  const bool wraps = starts.size() > 1 && by_angle[0].first + PI - by_angle[ns - 1].first < PARALLEL;
  std::vector<std::size_t> run;
  std::vector<box> run_boxes;
  for (std::size_t g = wraps ? 1 : 0; g < starts.size(); ++g) {
    run.clear();
    const std::size_t end = g + 1 < starts.size() ? starts[g + 1] : ns;
    for (std::size_t r = starts[g]; r < end; ++r) run.push_back(by_angle[r].second);
    if (wraps && g + 1 == starts.size())
      for (std::size_t r = 0; r < starts[1]; ++r) run.push_back(by_angle[r].second);
    if (run.size() < 2) continue;
    run_boxes.clear();
    for (std::size_t a : run) run_boxes.push_back(boxes[spokes[a]]);
    overlapping_pairs(run_boxes, [&](std::size_t u, std::size_t v) {
      const std::size_t a = run[u], b = run[v];
      if (!(apart(angle[a], angle[b]) < PARALLEL)) return;
      if (head_meets(a, b) || head_meets(b, a)) return;
      const std::size_t i = spokes[a], j = spokes[b];
      meet(std::min(i, j), std::max(i, j));
    });
  }
}

// Sorts the cuts (piece, parameter) of m pieces as std::sort would: by
// piece in one pass, then each piece's few parameters.  No parameter is
// -0 or not a number, so equal cuts are alike in every bit and the order
// is the one any sort gives.
void sort_cuts(std::vector<std::pair<std::size_t, double>>& cuts, std::size_t m) {
  std::vector<std::size_t> first(m + 1, 0);
  for (const auto& c : cuts) ++first[c.first + 1];
  for (std::size_t i = 0; i < m; ++i) first[i + 1] += first[i];
  std::vector<double> t(cuts.size());
  std::vector<std::size_t> at(first.begin(), first.end() - 1);
  for (const auto& c : cuts) t[at[c.first]++] = c.second;
  for (std::size_t i = 0; i < m; ++i) {
    std::sort(t.begin() + static_cast<long>(first[i]), t.begin() + static_cast<long>(first[i + 1]));
    for (std::size_t q = first[i]; q < first[i + 1]; ++q) cuts[q] = {i, t[q]};
  }
}

// The box of an element: a line's ends, an arc's whole circle.
box box_of(const element& e) {
  if (!e.arc)
    return {std::min(e.p.x, e.q.x), std::min(e.p.y, e.q.y), std::max(e.p.x, e.q.x), std::max(e.p.y, e.q.y)};
  return {e.c.x - e.r, e.c.y - e.r, e.c.x + e.r, e.c.y + e.r};
}

// The contour's elements in a tree of boxes over runs of neighbouring
// elements, to ask whether one of them lies nearer than a distance to a
// point without asking every element.  The answer is the one asking every
// element gives.  Neighbours along the contour lie near each other, so the
// boxes of the runs stay small however short the elements are against the
// distance.
class element_bins {
 public:
  element_bins(const std::vector<element>& el, double keep) : el_(el) {
    const std::size_t n = el.size();
    if (n <= 16 || !std::isfinite(keep)) return;
    std::vector<box> boxes;
    std::vector<capsule> caps;
    boxes.reserve(n);
    caps.reserve(n);
    double scale = 0;
    for (const element& e : el) {
      box b = box_of(e);
      scale = std::max({scale, std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)});
      boxes.push_back(b);
      // An arc lies within its sagitta of its chord while it sweeps half a
      // turn at most, and within its radius of its centre always.
      if (!e.arc) caps.push_back({e.p, e.q, 0});
      else if (std::fabs(e.s) <= PI) caps.push_back({e.p, e.q, e.r * (1 - std::cos(e.s / 2))});
      else caps.push_back({e.c, e.c, e.r});
    }
    if (!std::isfinite(scale)) return;
    // A distance is at least the distance to the element's box; what the
    // rounding of either can change is far below the margin.
    pad_ = 1e-9 * scale + 1e-300;
    const double grain = 1e-12 * scale;
    for (capsule& c : caps) c.r += grain;
    // Level 0: the boxes of the elements; each level above holds the
    // boxes of pairs of the level below, and the capsules round them: the
    // line from the first point of the pair's run to its last, and how far
    // the run strays from it.
    levels_.push_back(std::move(boxes));
    capsules_.push_back(std::move(caps));
    while (levels_.back().size() > 1) {
      const std::vector<box>& below = levels_.back();
      const std::vector<capsule>& under = capsules_.back();
      std::vector<box> up;
      std::vector<capsule> round;
      up.reserve((below.size() + 1) / 2);
      round.reserve((below.size() + 1) / 2);
      for (std::size_t i = 0; i < below.size(); i += 2) {
        box b = below[i];
        capsule c = under[i];
        if (i + 1 < below.size()) {
          const box& d = below[i + 1];
          b = {std::min(b.x0, d.x0), std::min(b.y0, d.y0), std::max(b.x1, d.x1), std::max(b.y1, d.y1)};
          const capsule& u = under[i];
          const capsule& v = under[i + 1];
          c = {u.a, v.b, 0};
          // Within a capsule's radius of its line, and so within that
          // radius plus the farther of its ends from the new line.
          for (const capsule* w : {&u, &v})
            c.r = std::max(c.r, std::max(to_line(w->a, c.a, c.b), to_line(w->b, c.a, c.b)) + w->r);
          c.r = c.r * (1 + 1e-12) + grain;
        }
        up.push_back(b);
        round.push_back(c);
      }
      levels_.push_back(std::move(up));
      capsules_.push_back(std::move(round));
    }
    binned_ = true;
  }

  // Whether some element comes nearer than keep to some point of the part
  // p.  Every point of p lies within half its length of its middle, so
  // only elements nearer than keep and that half to the middle can; those
  // are measured exactly.
  bool any_nearer(const piece& p, double keep) const {
    if (!binned_) {
      for (const element& e : el_)
        if (gap_between(p, e) < keep) return true;
      return false;
    }
    const vec mid = p.at(0.5);
    const double half = p.length() / 2 * (1 + 1e-12);
    return search(mid, keep + half, [&](std::size_t i) {
      // One that lies that far from the middle keeps keep from every point.
      return !(distance_to_element(el_[i], mid) >= keep + half) && gap_between(p, el_[i]) < keep;
    });
  }

  // Whether some element lies nearer than keep to x.
  bool any_nearer(vec x, double keep) const {
    if (!binned_) {
      for (const element& e : el_)
        if (distance_to_element(e, x) < keep) return true;
      return false;
    }
    // The element found near the last point asked is asked first: the
    // points come along the path, and a point near one element is mostly
    // near the one before.
    if (witness_ < el_.size() && distance_to_element(el_[witness_], x) < keep) return true;
    const double far2 = keep > 1e-100 && keep < 1e100 ? keep * keep * (1 + 1e-9) : 0;
    return search(x, keep, [&](std::size_t i) {
      const element& e = el_[i];
      if (!e.arc && far2 > 0) {
        // A line whose nearest point lies clearly farther than keep (its
        // square, a few roundings off, is far above keep's square) is
        // passed over without measuring the distance itself.
        const vec d = e.q - e.p;
        const double t = std::min(1.0, std::max(0.0, dot(x - e.p, d) / dot(d, d)));
        const vec v = e.p + t * d - x;
        if (dot(v, v) > far2) return false;
        // Otherwise its distance is that of v, as distance_to_element
        // measures it for a line.
        if (norm(v) < keep) {
          witness_ = i;
          return true;
        }
        return false;
      }
      if (distance_to_element(e, x) < keep) {
        witness_ = i;
        return true;
      }
      return false;
    });
  }

  // Whether the elements are in the tree (more than a few, at a finite
  // distance).
  bool binned() const { return binned_; }

  // Whether some element outside the run of `count` neighbours from
  // element `from` on (on round the end of the list to its start) has a
  // box that meets q: false only where every other element lies outside
  // q.  Always true without the tree.
  bool any_box_outside(const box& q, std::size_t from, std::size_t count) const {
    if (!binned_) return true;
    const std::size_t n = el_.size();
    const box g{q.x0 - pad_, q.y0 - pad_, q.x1 + pad_, q.y1 + pad_};
    std::pair<std::size_t, std::size_t> stack[128];
    std::size_t top = 0;
    stack[top++] = {levels_.size() - 1, 0};
    while (top > 0) {
      const auto at = stack[--top];
      if (!plane::overlap(levels_[at.first][at.second], g)) continue;
      // The elements lo .. hi - 1 under the box: passed over when all lie
      // in the run (their places after `from` go up one by one to within
      // it; a box that holds the element before `from` and `from` itself
      // has one at place n - 1).
      const std::size_t lo = at.second << at.first, hi = std::min(n, (at.second + 1) << at.first);
      if ((lo + n - from) % n + (hi - lo) <= count) continue;
      if (at.first == 0) return true;
      const std::size_t ch = 2 * at.second;
      if (ch + 1 < levels_[at.first - 1].size()) stack[top++] = {at.first - 1, ch + 1};
      stack[top++] = {at.first - 1, ch};
    }
    return false;
  }

 private:
  // Whether `near` says true of some element that may lie nearer than
  // `within` to x.  Only elements whose box comes nearer than that (and a
  // grain more than rounding can change) can; a run whose box lies
  // farther holds none, nor does a run whose capsule does.
  template <class Near>
  bool search(vec x, double within, Near near) const {
    const double reach = std::max(within, 0.0) + pad_;
    const double reach2 = reach * reach;
    std::pair<std::size_t, std::size_t> stack[128];
    std::size_t top = 0;
    stack[top++] = {levels_.size() - 1, 0};
    while (top > 0) {
      const auto at = stack[--top];
      const box& b = levels_[at.first][at.second];
      const double dx = std::max({b.x0 - x.x, x.x - b.x1, 0.0}), dy = std::max({b.y0 - x.y, x.y - b.y1, 0.0});
      if (!(dx * dx + dy * dy < reach2)) continue;
      if (at.first == 0) {
        if (near(at.second)) return true;
        continue;
      }
      const capsule& c = capsules_[at.first][at.second];
      const double out = reach + c.r;
      if (square_to_line(x, c.a, c.b) > out * out * (1 + 1e-9)) continue;
      const std::vector<box>& below = levels_[at.first - 1];
      const std::size_t ch = 2 * at.second;
      if (ch + 1 < below.size()) stack[top++] = {at.first - 1, ch + 1};
      stack[top++] = {at.first - 1, ch};
    }
    return false;
  }

  // The points within r of the line from a to b.
  struct capsule {
    vec a, b;
    double r;
  };
  static double square_to_line(vec x, vec a, vec b) {
    const vec d = b - a;
    const double dd = dot(d, d);
    const double t = dd > 0 ? std::min(1.0, std::max(0.0, dot(x - a, d) / dd)) : 0;
    const vec v = a + t * d - x;
    return dot(v, v);
  }
  static double to_line(vec x, vec a, vec b) { return std::sqrt(square_to_line(x, a, b)); }

  const std::vector<element>& el_;
  bool binned_ = false;
  double pad_ = 0;
  std::vector<std::vector<box>> levels_;
  std::vector<std::vector<capsule>> capsules_;
  mutable std::size_t witness_ = static_cast<std::size_t>(-1);
};

// A quick proof that the lines of a mitre keep the distance, for the long
// runs of lines that all turn the corners' way (the chords of a curve),
// where asking the elements about every mitre costs most of the path's
// time.  It proves only what the question of the elements would answer the
// same way; where it proves nothing, that question decides.
//
// A run of lines, each starting where the one before ends, each corner
// turning clockwise (outer) and all of them together by less than a half
// turn, lies on the right of every line of it (of the whole line through
// it, not only the element).  The mitre's two lines lie on the lines at
// the distance k to the left of its corner's elements, so every element
// of such a run around the corner lies k from them at least.  Every other
// element is asked once for a block of neighbouring corners: none of them
// meets the box of the block's corners grown by the reach of a mitre and
// k, so each lies more than k from each mitre of the block.  Both hold
// with the rounding of every step: k is larger than keep by more than a
// millionth of k, and the proof is not used where the coordinates are so
// large that their rounding comes near that.
class mitre_shortcut {
 public:
  mitre_shortcut(const std::vector<element>& el, const element_bins& bins, double k, double keep, double extent)
      : el_(el), bins_(bins), rho_(MITRE_LIMIT * k), reach_(MITRE_LIMIT * k + k + 1e-9 * extent) {
    usable_ = bins.binned() && k > 0 && std::isfinite(reach_) && k - keep > 1e-11 * extent;
  }

  // Whether the mitre of the corner after element i, from aq over m to
  // bp, surely keeps the distance from every element.
  bool keeps(std::size_t i, vec aq, vec m, vec bp) {
    if (!usable_) return false;
    if (!(i >= from_ && i <= to_)) settle(i);
    if (!proven_) return false;
    const vec v = el_[i].q;
    return std::max({dot(aq - v, aq - v), dot(m - v, m - v), dot(bp - v, bp - v)}) <= rho_ * rho_;
  }

 private:
  // The turn of the corner after element t when it is one a run may hold:
  // two lines meeting end to start that turn clockwise clearly more than
  // the rounding of their directions; else -1.
  double turn(std::size_t t) const {
    const element& a = el_[t];
    const element& b = el_[(t + 1) % el_.size()];
    if (a.arc || b.arc || !(a.q.x == b.p.x && a.q.y == b.p.y)) return -1;
    const vec d1 = a.q - a.p, d2 = b.q - b.p;
    const double c = cross(d1, d2);
    if (!(c < 0 && c * c > 1e-26 * dot(d1, d1) * dot(d2, d2))) return -1;
    return std::atan2(-c, dot(d1, d2));
  }

  // The block of corners from i on, and whether its mitres are proven.
  void settle(std::size_t i) {
    const std::size_t n = el_.size();
    from_ = to_ = i;
    proven_ = false;
    double turned = turn(i);
    if (turned < 0) return;
    // The corners on while their box stays within the reach.
    box b{el_[i].q.x, el_[i].q.y, el_[i].q.x, el_[i].q.y};
    while (to_ + 1 < n) {
      const vec v = el_[to_ + 1].q;
      const box w{std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
      if (!(std::max(w.x1 - w.x0, w.y1 - w.y0) <= reach_)) break;
      const double t = turn(to_ + 1);
      if (t < 0) break;
      turned += t;
      b = w;
      ++to_;
    }
    const box q{b.x0 - reach_, b.y0 - reach_, b.x1 + reach_, b.y1 + reach_};
    // The run: the block's elements and their neighbours on either side as
    // far as these meet q, at most a few times the block.
    std::size_t first = from_, last = (to_ + 1) % n, count = to_ - from_ + 2;
    if (count >= n) return;
    const std::size_t most = std::min(n - 1, 8 * count + 64);
    auto grow = [&](std::size_t corner, std::size_t next) {
      const element& e = el_[next];
      if (!e.arc && !plane::overlap(box_of(e), q)) return false;
      const double t = turn(corner);
      if (t < 0 || count >= most) {
        turned = 1e300;
        return false;
      }
      turned += t;
      ++count;
      return true;
    };
    while (turned < 3) {
      const std::size_t before = (first + n - 1) % n;
      if (!grow(before, before)) break;
      first = before;
    }
    while (turned < 3) {
      const std::size_t after = (last + 1) % n;
      if (!grow(last, after)) break;
      last = after;
    }
    proven_ = turned < 3 && !bins_.any_box_outside(q, first, count);
  }

  const std::vector<element>& el_;
  const element_bins& bins_;
  double rho_, reach_;
  bool usable_ = false;
  std::size_t from_ = 1, to_ = 0;  // the corners of the block settled last
  bool proven_ = false;
};

const std::size_t NONE = static_cast<std::size_t>(-1);


}  // namespace

double distance_to_elements(const std::vector<entity>& es, double x, double y) {
  double best = 1e300;
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& e = es[i];
    if (e.type == "K") {
      best = std::min(best, std::fabs(std::hypot(x - e.xc, y - e.yc) - e.r));
      continue;
    }
    element el;
    if (read_element(e, static_cast<int>(i), el)) best = std::min(best, distance_to_element(el, {x, y}));
    else if (e.type == "D") best = std::min(best, std::hypot(x - e.x1, y - e.y1));
  }
  return best;
}

// An element as distance_to_elements reads it: a circle, a line or arc that
// read_element takes, or the start point of a line it refuses.  Entities
// of no other kind count for nothing and are not kept.
struct contour_distance::item {
  enum kind_t { CIRCLE, ELEMENT, POINT } kind = POINT;
  element el;          // ELEMENT
  vec c;               // CIRCLE: centre; POINT: the point
  double r = 0;        // CIRCLE: radius
  box b{0, 0, 0, 0};   // holds the element (a whole circle for an arc)

  void make_box() {
    vec centre;
    double radius = 0;
    if (ring(centre, radius))
      b = {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    else if (kind == ELEMENT)
      b = {std::min(el.p.x, el.q.x), std::min(el.p.y, el.q.y), std::max(el.p.x, el.q.x), std::max(el.p.y, el.q.y)};
    else
      b = {c.x, c.y, c.x, c.y};
  }

  // The circle of a circle or an arc.
  bool ring(vec& centre, double& radius) const {
    if (kind == CIRCLE) {
      centre = c;
      radius = r;
      return true;
    }
    if (kind == ELEMENT && el.arc) {
      centre = el.c;
      radius = el.r;
      return true;
    }
    return false;
  }

  double distance(vec x) const {
    if (kind == CIRCLE) return std::fabs(std::hypot(x.x - c.x, x.y - c.y) - r);
    if (kind == ELEMENT) return distance_to_element(el, x);
    return std::hypot(x.x - c.x, x.y - c.y);
  }
};

contour_distance::contour_distance(const std::vector<entity>& es) {
  auto grow = [&](double v) {
    if (std::fabs(v) > extent_) extent_ = std::fabs(v);
  };
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& e = es[i];
    item it;
    if (e.type == "K") {
      it.kind = item::CIRCLE;
      it.c = {e.xc, e.yc};
      it.r = e.r;
      grow(e.xc + e.r);
      grow(e.xc - e.r);
      grow(e.yc + e.r);
      grow(e.yc - e.r);
    } else if (read_element(e, static_cast<int>(i), it.el)) {
      it.kind = item::ELEMENT;
      for (double v : {it.el.p.x, it.el.p.y, it.el.q.x, it.el.q.y}) grow(v);
      if (it.el.arc)
        for (double v : {it.el.c.x + it.el.r, it.el.c.x - it.el.r, it.el.c.y + it.el.r, it.el.c.y - it.el.r}) grow(v);
    } else if (e.type == "D") {
      it.kind = item::POINT;
      it.c = {e.x1, e.y1};
      grow(e.x1);
      grow(e.y1);
    } else {
      continue;
    }
    it.make_box();
    items_.push_back(it);
  }
}

contour_distance::~contour_distance() = default;

void contour_distance::make_index() {
  std::vector<box> boxes;
  boxes.reserve(items_.size());
  loose_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const box& b = items_[i].b;
    boxes.push_back(b);
    // One the tree would pass over (not all numbers, or turned inside out
    // by a negative radius) is always asked.
    if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1)) || b.x0 > b.x1 ||
        b.y0 > b.y1)
      loose_.push_back(i);
  }
  index_ = plane::box_tree(boxes);
  indexed_ = true;
}

std::vector<std::size_t> contour_distance::asked_within(double x, double y, double keep, bool& all) const {
  const double scale = std::max({extent_, std::fabs(x), std::fabs(y), std::fabs(keep)});
  const double r = keep + 1e-9 * (1 + scale);
  all = !indexed_ || !(keep < 1e300) || !std::isfinite(r);
  if (all) return {};
  std::vector<std::size_t> which(loose_);
  index_.each_meeting({x - r, y - r, x + r, y + r}, [&](std::size_t i) { which.push_back(i); });
  return which;
}

bool contour_distance::nearer_than(double x, double y, double keep) const {
  bool all = false;
  const std::vector<std::size_t> which = asked_within(x, y, keep, all);
  if (all) return distance(x, y) < keep;
  return nearer(x, y, keep, which);
}

double contour_distance::distance_below(double x, double y, double keep) const {
  bool all = false;
  const std::vector<std::size_t> which = asked_within(x, y, keep, all);
  double best = all ? distance(x, y) : 1e300;
  for (std::size_t i : which) best = std::min(best, items_[i].distance({x, y}));
  return std::min(best, keep);
}

double contour_distance::distance(double x, double y) const {
  double best = 1e300;
  for (const item& it : items_) best = std::min(best, it.distance({x, y}));
  return best;
}

bool contour_distance::nearer(double x, double y, double keep, const std::vector<std::size_t>& which) const {
  // The least of the distances is below keep exactly when one of them is
  // (a distance that is not a number is passed over by the least as well).
  for (std::size_t i : which)
    if (items_[i].distance({x, y}) < keep) return true;
  return false;
}

namespace {

// Distance from x to the segment from a to b.
double to_segment(vec x, vec a, vec b) {
  vec d = b - a;
  double dd = dot(d, d);
  double t = dd > 0 ? std::min(1.0, std::max(0.0, dot(x - a, d) / dd)) : 0;
  return norm(a + t * d - x);
}

// Distance from a circle's points, each at a distance from its centre c
// between lo and hi, to the circle about c of radius r.
double ring_gap(double lo, double hi, double r) {
  if (r < lo) return lo - r;
  if (r > hi) return r - hi;
  return 0;
}

// Whether a and b lie clearly on one side of the line through p and q.
bool one_side(vec p, vec q, vec a, vec b, double grain) {
  vec d = q - p;
  double tol = grain * (norm(d) + 1);
  double sa = cross(d, a - p), sb = cross(d, b - p);
  return (sa > tol && sb > tol) || (sa < -tol && sb < -tol);
}

}  // namespace

namespace {

// The positions of the items whose bound (a distance that no point in
// question comes nearer than) is not clearly `need` or more.
// The gap between two boxes along x or y, the larger: no point of one is
// nearer than that to a point of the other.
double box_gap(const box& a, const box& b) {
  return std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1});
}

// Every point in question lies in the box `around`; the boxes of the items
// are asked first.
template <class Bound>
std::vector<std::size_t> items_near(const std::vector<contour_distance::item>& items, const box& around, double need,
                                    Bound bound) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!(box_gap(around, items[i].b) >= need) && !(bound(items[i]) >= need)) out.push_back(i);
  return out;
}

}  // namespace

// The bounds are worked out in the same arithmetic as the distances
// themselves; a margin of a hundred-thousandth of a millionth of the
// largest coordinate, many times what their rounding can change, keeps
// every element whose bound comes near keep.
std::vector<std::size_t> contour_distance::near_circle(double cx, double cy, double r, double keep) const {
  const vec C{cx, cy};
  const double scale = std::max({extent_, std::fabs(cx) + r, std::fabs(cy) + r, std::fabs(keep)});
  const box around{cx - r, cy - r, cx + r, cy + r};
  return items_near(items_, around, keep + 1e-11 * scale, [&](const item& it) {
    vec c;
    double rr = 0;
    if (it.ring(c, rr)) {
      double dc = norm(C - c);
      return ring_gap(std::fabs(dc - r), dc + r, rr);
    }
    if (it.kind == item::ELEMENT) return to_segment(C, it.el.p, it.el.q) - r;
    return norm(C - it.c) - r;
  });
}

std::vector<std::size_t> contour_distance::near_segment(double ax, double ay, double bx, double by,
                                                        double keep) const {
  const vec A{ax, ay}, B{bx, by};
  const double scale =
      std::max({extent_, std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), std::fabs(keep)});
  const double grain = 1e-11 * scale;
  const box around{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  return items_near(items_, around, keep + grain, [&](const item& it) {
    vec c;
    double rr = 0;
    if (it.ring(c, rr)) return ring_gap(to_segment(c, A, B), std::max(norm(A - c), norm(B - c)), rr);
    if (it.kind != item::ELEMENT) return to_segment(it.c, A, B);
    // Segments that do not cross are nearest at an end of one of them.
    const vec p = it.el.p, q = it.el.q;
    if (!one_side(p, q, A, B, grain) && !one_side(A, B, p, q, grain)) return 0.0;
    return std::min({to_segment(A, p, q), to_segment(B, p, q), to_segment(p, A, B), to_segment(q, A, B)});
  });
}

double contour_area(const std::vector<entity>& es) {
  // Trapezoids measured from the height of the first point, so that a
  // contour far from the origin keeps its digits.
  bool started = false;
  vec first, last;
  double y0 = 0, sum = 0;
  auto straight = [&](vec a, vec b) {
    if (a.x != b.x) sum += ((a.y - y0) + (b.y - y0)) / 2 * (b.x - a.x);
  };
  auto visit = [&](vec p, vec q) {
    if (!started) {
      started = true;
      y0 = p.y;
      first = p;
    } else {
      straight(last, p);
    }
    straight(p, q);
    last = q;
  };
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& e = es[i];
    if (e.type == "K") {
      const vec p{e.xc + e.r * std::cos(e.a0 * PI / 180), e.yc + e.r * std::sin(e.a0 * PI / 180)};
      visit(p, p);
      sum += (e.dir == "+" ? -PI : PI) * e.r * e.r;
      continue;
    }
    element el;
    if (!read_element(e, static_cast<int>(i), el)) continue;
    visit(el.p, el.q);
    // The segment between the chord and the arc: on the chord's right for
    // an arc that runs counter-clockwise.
    if (el.arc) sum -= el.r * el.r / 2 * (el.s - std::sin(el.s));
  }
  if (started) straight(last, first);
  return std::isfinite(sum) ? sum : 0;
}

namespace {

// The path of the elements `el` (closed, each ending where the next
// starts) at distance k, their size `extent`, drawn about `origin`: the
// path's elements are written where the contour lies.  Outer corners
// of lines are mitred only where the mitre's lines keep the distance from
// the contour.
kerf_path offset_elements(const std::vector<element>& el, double k, double extent, vec origin) {
  kerf_path out;
  const double tiny = 1e-10 * extent;
  // The texts hold six decimals: what lies that little nearer still keeps
  // the distance.  The grain is an inch job's in either unit, so that a
  // line that only just keeps the distance (a mitre passing the next
  // tooth's corner) is decided alike in both: with a millimetre job's own
  // grain, mitres 7e-5 mm too near were taken in inches only.
  const double keep = k * (1 - 1e-6) - inch_grain();
  const element_bins bins(el, keep);
  const bool finite_keep = std::isfinite(keep) && keep < 1e300;
  std::vector<mitre> mitred;
  // Whether a line of a mitre keeps the distance all along.  One whose
  // ends do can come nearer between them only into the round of a corner
  // or of an arc it passes, by at most an eighth of its length squared
  // over the distance: a short line (the mitre of a small turn) is asked
  // at its ends only, where that is a ten-millionth of k or less.
  auto asked = [&](vec aq, vec m, vec bp) {
    const double L = std::max(norm(m - aq), norm(bp - m));
    if (L * L <= 8e-7 * k * k)
      return !bins.any_nearer(m, keep) && !bins.any_nearer(aq, keep) && !bins.any_nearer(bp, keep);
    return !bins.any_nearer(line_piece(aq, m, -1), keep) && !bins.any_nearer(line_piece(m, bp, -1), keep);
  };
  // Mitres of runs of chords proven quickly, the rest asked; a build with
  // checks asks the proven ones too.
  mitre_shortcut shortcut(el, bins, k, keep, extent);
  auto clear = [&](std::size_t i, vec aq, vec m, vec bp) {
    if (!finite_keep) return false;
    if (shortcut.keeps(i, aq, m, bp)) {
      assert(asked(aq, m, bp));
      return true;
    }
    return asked(aq, m, bp);
  };
  std::vector<piece> curve = raw_curve(el, k, tiny, clear, mitred);
  // The corners mitred, to ask which lie near a part.
  plane::box_tree corners;
  std::vector<box> at;  // the boxes of the corners in the tree
  if (!mitred.empty()) {
    at.reserve(mitred.size());
    const double pad = 1e-9 * extent;
    for (const mitre& c : mitred) at.push_back({c.b.x0 - pad, c.b.y0 - pad, c.b.x1 + pad, c.b.y1 + pad});
    corners = plane::box_tree(at);
  }
  const std::size_t m = curve.size();

  // Split every piece where another one crosses it: the cuts of piece i
  // are the parameters t of the entries (i, t).
  std::vector<std::pair<std::size_t, double>> cuts;
  cuts.reserve(3 * m);
  for (std::size_t i = 0; i < m; ++i) {
    cuts.push_back({i, 0.0});
    cuts.push_back({i, 1.0});
  }
  std::vector<box> boxes;
  boxes.reserve(m);
  for (const piece& p : curve) boxes.push_back(box_of(p, 1e-9 * extent));
  std::vector<std::pair<double, double>> xs;
  crossing_candidates(curve, boxes, keep, 1e-9 * extent, extent, [&](std::size_t i, std::size_t j) {
    xs.clear();
    crossings_bridged(curve[i], curve[j], xs);
    bool next = j == i + 1, wrap = i == 0 && j == m - 1;
    for (const auto& x : xs) {
      // Neighbours meet at their common end: no crossing.
      if (next && x.first > 1 - 1e-9 && x.second < 1e-9) continue;
      if (wrap && x.first < 1e-9 && x.second > 1 - 1e-9) continue;
      cuts.push_back({i, x.first});
      cuts.push_back({j, x.second});
    }
  });
  sort_cuts(cuts, m);

  // The parts of the pieces that keep the distance from the contour.
  struct kept {
    piece p;
    std::size_t from;  // index of the piece it came from
    bool used = false;
    bool cut = false;  // starts where another piece crosses its own
  };
  std::vector<kept> parts;
  parts.reserve(cuts.size());
  // A part is kept when the least distance of its middle to the elements
  // is keep or more: for a finite keep, when no element lies nearer than
  // keep (a distance that is not a number counts for nothing in the least).
  for (std::size_t q = 0; q + 1 < cuts.size(); ++q) {
    if (cuts[q + 1].first != cuts[q].first) continue;
    const std::size_t i = cuts[q].first;
    const double t0 = cuts[q].second, t1 = cuts[q + 1].second;
    if (t1 - t0 < 1e-12) continue;
    piece p = part_of(curve[i], t0, t1);
    if (p.length() <= tiny) continue;
    const vec mid = p.at(0.5);
    bool far = false;
    if (finite_keep) {
      // A part keeps the distance all along when its middle does, but for
      // one way in: where a corner is mitred, the curve holds no piece on
      // the round about the corner, and a part that runs in past the mitre
      // may dip into the round between its ends.  So its distance to every
      // mitred corner whose triangles it meets is measured too (elsewhere
      // the round lies within an offset of the corner's neighbours, which
      // would have cut the part).
      // An arc's corners are looked for near its sweep: a corner farther
      // than keep from every point of it is none that comes nearer.
      far = !bins.any_nearer(mid, keep);
      if (far && !mitred.empty()) {
        const box whole = box_of(p, 0);
        box near = whole;
        if (p.arc && reach_of(p, 0, HUGE_VAL, near)) near = plane::grown(near, keep * (1 + 1e-9));
        corners.each_meeting(near, [&](std::size_t c) {
          if (far && plane::overlap(at[c], whole) && distance_to_piece(p, mitred[c].v) < keep) far = false;
        });
#ifndef NDEBUG
        // A build with checks asks every corner whose box meets the arc's
        // whole circle too: the answer is the same.
        bool all_far = true;
        corners.each_meeting(whole, [&](std::size_t c) {
          if (distance_to_piece(p, mitred[c].v) < keep) all_far = false;
        });
        assert(all_far == far);
#endif
      }
    } else {
      double d = 1e300;
      for (const element& e : el) d = std::min(d, distance_to_element(e, mid));
      far = d >= keep;
    }
    if (far) parts.push_back({p, i, false, t0 > 0});
  }

  // Joined again end to start into loops.  A part that nothing continues,
  // or that continues nothing (a sliver left where two pieces cross at a
  // very flat angle), is dropped first.  Ends within `link` of each other
  // are one point, so that a loop no longer than twice that lies within
  // link of its own start: it is a point, no loop (a hole that the tool
  // only just fits), and a part that short does not continue itself.
  const double link = std::max(1e-7 * extent, TEXT_GRAIN);
  const double closes = 2 * link;
  std::vector<vec> starts, ends;
  starts.reserve(parts.size());
  ends.reserve(parts.size());
  for (const kept& k2 : parts) {
    starts.push_back(k2.p.p);
    ends.push_back(k2.p.q);
  }
  const plane::point_strips at_start(starts, link), at_end(ends, link);
  std::vector<bool> alive(parts.size(), true);
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!alive[i]) continue;
      auto live = [&](std::size_t j) { return alive[j] && (j != i || parts[i].p.length() > closes); };
      if (!at_start.any(parts[i].p.q, live) || !at_end.any(parts[i].p.p, live)) {
        alive[i] = false;
        changed = true;
      }
    }
  }
  // Whether a loop encloses more than a sliver narrower than the joins
  // close on the side `sign` says (1 on its left): more than `link` times
  // its length.  Its area is taken about its own first point: about a far
  // origin a loop closed only within the join tolerance seems to enclose
  // much.
  auto wider_than = [&](const std::vector<piece>& l, double sign, double width) {
    double len = 0;
    for (const piece& p : l) len += p.length();
    return loop_area(l, l.front().p) * sign > width * len;
  };
  auto encloses = [&](const std::vector<piece>& l, double sign) { return wider_than(l, sign, link); };
  // A loop is a path, or a piece that a neck splits off, where it is wider
  // than a sliver by the grain of the texts of an inch job (the coarser
  // unit): a room the tool only just fills is decided alike in either unit.
  const double sliver = std::max(link, inch_grain());
  auto holds = [&](const std::vector<piece>& l, double sign) { return wider_than(l, sign, sliver); };
  // How far x lies from what the piece g keeps k away: the element it is
  // the offset of, or the corner a round goes about; none for a bridge or
  // a spoke.
  std::vector<std::size_t> element_at;  // by the element's place in the contour
  for (std::size_t i = 0; i < el.size(); ++i)
    if (el[i].src >= 0) {
      const std::size_t at = static_cast<std::size_t>(el[i].src);
      if (element_at.size() <= at) element_at.resize(at + 1, NONE);
      element_at[at] = i;
    }
  auto from_owner = [&](const piece& g, vec x) {
    if (g.src >= 0) return distance_to_element(el[element_at[static_cast<std::size_t>(g.src)]], x);
    if (g.arc && g.spoke == 0) return norm(x - g.c);
    return 1e300;
  };
  // Whether part d runs on past the crossing where it and part c start
  // into the room that c's owner leaves: the two start at one point (within
  // the arithmetic's grain), d lies k from its own element or corner (a
  // mitre's line beyond its element lies farther, and a mitre's tip crossed
  // by another offset is left as it was), and d's middle lies nearer than k
  // (by more than that grain) to c's element or corner.
  const double grain = 1e-9 * extent;
  auto runs_past = [&](std::size_t d, std::size_t c) {
    const vec mid = parts[d].p.at(0.5);
    return norm(parts[c].p.p - parts[d].p.p) <= grain && std::fabs(from_owner(parts[d].p, mid) - k) <= grain &&
           from_owner(parts[c].p, mid) < k - grain;
  };
  std::vector<std::vector<piece>> loops;
  std::vector<std::size_t> place(parts.size(), NONE);  // position in the loop being joined
  std::vector<double> run;  // run[t]: the length of the first t parts of the loop
  for (std::size_t s = 0; s < parts.size(); ++s) {
    if (parts[s].used || !alive[s]) continue;
    std::vector<piece> loop;
    std::size_t cur = s;
    parts[cur].used = true;
    place[cur] = 0;
    std::vector<std::size_t> members{cur};
    loop.push_back(parts[cur].p);
    run.assign({0.0, parts[cur].p.length()});
    bool closed = false;
    auto free = [&](std::size_t t) { return alive[t] && !parts[t].used; };
    // Every step takes a part that was free or sets one aside for good.
    for (std::size_t guard = 0; guard <= 2 * parts.size(); ++guard) {
      vec end = loop.back().q;
      if (loop.size() > 1 && run.back() > closes && norm(end - parts[s].p.p) <= link) {
        closed = true;
        break;
      }
      // The following part of the same curve wins; otherwise the nearest
      // unused start.  But where that part runs on past a crossing into the
      // room another part starting there keeps k from, the other one: the
      // first is kept only as the texts' rounding allows (beyond a crossing
      // at a flat angle, or a lens where an arc crosses a line twice), and
      // the loop would follow it into a sliver, or round both sides of a
      // neck the tool does not pass.
      std::size_t next = cur + 1;
      if (!(next < parts.size() && free(next) && norm(parts[next].p.p - end) <= link))
        next = at_start.nearest(end, free);
      if (next != NONE && parts[next].cut) {
        const std::size_t other =
            at_start.nearest(end, [&](std::size_t t) { return t != next && free(t) && runs_past(next, t); });
        if (other != NONE) next = other;
      }
      if (next == NONE) {
        // Back at a part of this loop other than its first: the loop is
        // what lies from there on (the parts before it end in a sliver),
        // where that is longer than the joins close, unless that is a
        // sliver itself.
        const std::size_t back = at_start.nearest(
            end, [&](std::size_t t) { return place[t] != NONE && run.back() - run[place[t]] > closes; });
        if (back != NONE) {
          const auto from = loop.begin() + static_cast<long>(place[back]);
          const std::vector<piece> rest(from, loop.end());
          if (place[back] == 0 || encloses(rest, 1) || encloses(rest, -1)) {
            loop.erase(loop.begin(), from);
            closed = true;
            break;
          }
        }
        // A dead end, or a sliver where three offsets cross within the
        // join tolerance and the part of the same curve ran into it rather
        // than on along the other: the last part leads nowhere from here.
        // It is set aside (it stays used) and the walk goes on from the
        // end of the part before it.
        place[cur] = NONE;
        members.pop_back();
        loop.pop_back();
        run.pop_back();
        if (members.empty()) break;
        cur = members.back();
        continue;
      }
      parts[next].used = true;
      cur = next;
      place[cur] = loop.size();
      members.push_back(cur);
      loop.push_back(parts[cur].p);
      run.push_back(run.back() + parts[cur].p.length());
    }
    for (std::size_t t : members) place[t] = NONE;
    if (closed) loops.push_back(std::move(loop));
  }

  // The loop that runs the contour's way round and encloses the most.
  double want = 0;
  {
    double area = 0;
    for (const element& e : el) add_area(area, e.arc ? arc_piece(e.c, e.r, e.a, e.s, -1) : line_piece(e.p, e.q, -1));
    want = area > 0 ? 1 : -1;
  }
  // Loops whose areas differ by no more than their ends' joins move them
  // (link along their length) are alike: of those the one that runs along
  // the contour's earliest element is taken, the same one wherever the
  // contour lies and in either unit.  A sliver (a loop of a few pieces
  // where neighbouring offsets cross at a flat angle, or a slot the tool
  // only just fills) holds nothing: no path, and it splits nothing.
  const std::vector<piece>* best = nullptr;
  double best_area = 0;
  int best_first = 0;
  auto first_element = [](const std::vector<piece>& l) {
    int f = std::numeric_limits<int>::max();
    for (const piece& p : l)
      if (p.src >= 0) f = std::min(f, p.src);
    return f;
  };
  for (const auto& l : loops) {
    if (!holds(l, want)) continue;
    const double a = loop_area(l, l.front().p) * want;
    double len = 0;
    for (const piece& p : l) len += p.length();
    const int f = first_element(l);
    if (!best || a > best_area + 2 * link * len || (a >= best_area - 2 * link * len && f < best_first)) {
      best_area = a;
      best = &l;
      best_first = f;
    }
  }
  if (!best) {
    out.vanished = true;
    return out;
  }
  for (const auto& l : loops)
    if (&l != best && holds(l, want)) {
      ++out.loops_left_out;
      // The box of points along the loop (an arc's, eight to its sweep).
      box b{l.front().p.x, l.front().p.y, l.front().p.x, l.front().p.y};
      for (const piece& p : l)
        for (int t = 0; t <= 8; ++t) {
          const vec v = p.at(t / 8.0);
          b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
        }
      out.pieces_left.push_back({b.x0 - k + origin.x, b.y0 - k + origin.y, b.x1 + k + origin.x, b.y1 + k + origin.y});
    }

  // Parts of one piece that follow each other become one element again;
  // every element starts exactly where the one before it ends.
  std::vector<piece> path;
  path.reserve(best->size());
  for (const piece& p : *best) {
    if (!path.empty()) {
      piece& b = path.back();
      bool same = b.src == p.src && b.arc == p.arc &&
                  (b.arc ? norm(b.c - p.c) <= tiny && std::fabs(b.r - p.r) <= tiny && b.s * p.s > 0
                         : std::fabs(cross(b.q - b.p, p.q - p.p)) <= 1e-12 * norm(b.q - b.p) * norm(p.q - p.p) &&
                               dot(b.q - b.p, p.q - p.p) > 0);
      if (same && std::fabs(b.s + p.s) < 2 * PI - 1e-9) {
        if (b.arc) b.s += p.s;
        b.q = p.q;
        continue;
      }
    }
    path.push_back(p);
  }
  if (path.size() > 1) {
    // The loop may start in the middle of an element.
    piece& f = path.front();
    piece& b = path.back();
    bool same = b.src == f.src && b.arc == f.arc && b.src >= 0 &&
                (b.arc ? norm(b.c - f.c) <= tiny && std::fabs(b.r - f.r) <= tiny && b.s * f.s > 0
                       : std::fabs(cross(b.q - b.p, f.q - f.p)) <= 1e-12 * norm(b.q - b.p) * norm(f.q - f.p));
    if (same && std::fabs(b.s + f.s) < 2 * PI - 1e-9) {
      if (b.arc) b.s += f.s;
      b.q = f.q;
      path.erase(path.begin());
    }
  }
  // Elements too short for the six decimals of the text are left out.
  std::vector<piece> clean;
  clean.reserve(path.size());
  for (const piece& p : path)
    if (p.length() > 2e-6 || path.size() == 1) clean.push_back(p);
  if (clean.empty()) {
    out.vanished = true;
    return out;
  }
  for (std::size_t i = 0; i < clean.size(); ++i) clean[(i + 1) % clean.size()].p = clean[i].q;
  out.elements.reserve(clean.size() + 1);
  for (piece& p : clean) {
    p.p = p.p + origin;
    p.q = p.q + origin;
    p.c = p.c + origin;
  }
  for (const piece& p : clean) {
    if (p.arc && std::fabs(p.s) > PI && norm(p.q - p.p) <= BRIDGE) {
      // An arc of all but a whole turn, whose ends print alike: two halves,
      // so that no reader takes it for no arc at all.
      piece h1 = part_of(p, 0, 0.5), h2 = part_of(p, 0.5, 1);
      h1.p = p.p;
      h2.p = h1.q;
      h2.q = p.q;
      out.elements.push_back(to_entity(h1));
      out.elements.push_back(to_entity(h2));
      continue;
    }
    entity e = to_entity(p);
    // A line whose ends print alike is no element (its neighbours meet
    // where it lies).
    if (e.type == "D" && e.x1 == e.x2 && e.y1 == e.y2 && clean.size() > 1) continue;
    out.elements.push_back(std::move(e));
  }
  return out;
}

}  // namespace

kerf_path offset_closed_contour(const std::vector<entity>& contour, double k) {
  {
    entity circle;
    if (whole_circle(contour, circle)) return offset_closed_contour({circle}, k);
  }
  kerf_path out;
  std::vector<element> el;
  el.reserve(contour.size() + 1);
  for (std::size_t i = 0; i < contour.size(); ++i) {
    element e;
    if (!read_element(contour[i], static_cast<int>(i), e)) continue;
    el.push_back(e);
  }
  if (el.empty() || !(k > 0)) {
    out.vanished = true;
    return out;
  }
  // The contour is worked about the middle of its box, a whole number so
  // that every coordinate moves exactly: the arithmetic's grain, and every
  // limit taken from the contour's size, are the same wherever it lies.
  box b{el[0].p.x, el[0].p.y, el[0].p.x, el[0].p.y};
  for (const element& e : el)
    for (vec v : {e.p, e.q}) b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
  const vec origin{std::round((b.x0 + b.x1) / 2), std::round((b.y0 + b.y1) / 2)};
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::fabs(origin.x) > 1e15 ||
      std::fabs(origin.y) > 1e15)
    return offset_elements(el, k, std::max({k, std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)}),
                           {0, 0});
  for (element& e : el) {
    e.p = e.p - origin;
    e.q = e.q - origin;
    if (e.arc) e.c = e.c - origin;
  }
  const double extent = std::max({k, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2});
  // A contour left open is closed by a line from its end to its start, as
  // is any other gap between neighbours.
  for (std::size_t i = el.size(); i-- > 0;) {
    const element& a = el[i];
    const element& b = el[(i + 1) % el.size()];
    if (!(norm(b.p - a.q) > BRIDGE)) continue;
    element gap;
    gap.p = a.q;
    gap.q = b.p;
    gap.tp = gap.tq = (1 / norm(gap.q - gap.p)) * (gap.q - gap.p);
    el.insert(el.begin() + static_cast<long>(i) + 1, gap);
  }
  return offset_elements(el, k, extent, origin);
}
