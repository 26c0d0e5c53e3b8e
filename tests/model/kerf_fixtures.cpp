/*
 * Draws random closed test contours scaled by the kerf k and judges kerf paths made for them. Each
 * shape maker returns named entities running counter-clockwise; make_shape chooses one by kind,
 * and contour_of turns a shape into a polyline for a cut side, a starting element and a turn.
 * path_faults samples the polyline's offset elements against its contour entities, using
 * distance_to for clearance and a flattened contour for the side, and reports every fault as text.
 * offset_areas, peer_area and mitre_allowance give Clipper areas to compare against, and record_of
 * with expect_recorded checks hashed path summaries against fixture files or rewrites them.
 */
#include "kerf_fixtures.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "model_fixtures.h"
#include "testutil.h"
#include "text_hash.h"
#include "textfile.h"

namespace kerf {

namespace {

const double PI = 3.14159265358979323846;
using pt = std::pair<double, double>;

double uni(std::mt19937& rng, double a, double b) {
  return std::uniform_real_distribution<double>(a, b)(rng);
}
// Both ends are included: pick(rng, 0, 1) returns 0 or 1.
int pick(std::mt19937& rng, int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

double deg(double rad) { return rad * 180 / PI; }

// Lines through the points, closed.
std::vector<entity> polygon_of(const std::vector<pt>& p) {
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    // The modulo closes the loop with an edge from the last point back to the first; an empty list
    // gives no entities.
    const pt& b = p[(i + 1) % p.size()];
    es.push_back(fx::line(a.first, a.second, b.first, b.second));
  }
  return es;
}

// Arc about c from the point at angle a1 to the point at a2 (radians).
entity arc_of(double xc, double yc, double r, double a1, double a2, bool ccw) {
  // The angles go to fx::arc in degrees, with the direction as the sign "+" or "-".
  return fx::arc(xc, yc, r, deg(a1), deg(a2), ccw ? "+" : "-");
}

// A closed polygon whose corners are rounded with the given radii (0: a
// sharp corner); a radius too large for its edges is reduced.
std::vector<entity> rounded(const std::vector<pt>& p, const std::vector<double>& radius) {
  const std::size_t n = p.size();
  std::vector<pt> t1(n), t2(n);
  std::vector<entity> fillets(n);
  std::vector<bool> has(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const pt& a = p[(i + n - 1) % n];
    const pt& v = p[i];
    const pt& b = p[(i + 1) % n];
    double d1x = v.first - a.first, d1y = v.second - a.second;
    double d2x = b.first - v.first, d2y = b.second - v.second;
    double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
    d1x /= l1, d1y /= l1, d2x /= l2, d2y /= l2;
    // Signed turn from the incoming to the outgoing direction, positive for a left turn: at a
    // corner of a counter-clockwise square it is +pi/2.
    double turn = std::atan2(d1x * d2y - d1y * d2x, d1x * d2x + d1y * d2y);
    double r = radius[i];
    // Distance from the corner to where the fillet touches each edge; for a right-angle corner t
    // equals r.
    double t = r * std::tan(std::fabs(turn) / 2);
    // Each fillet may take at most 0.45 of either edge, so the two fillets at the ends of one edge
    // cannot overlap; r shrinks in proportion, e.g. r 5 with edges 8 and 20 gives tmax 3.6 and r
    // 3.6.
    double tmax = 0.45 * std::min(l1, l2);
    if (t > tmax) {
      r *= tmax / t;
      t = tmax;
    }
    t1[i] = {v.first - d1x * t, v.second - d1y * t};
    t2[i] = {v.first + d2x * t, v.second + d2y * t};
    // No radius (zero, negative or NaN) or a straight corner: both tangent points stay on the
    // vertex, so the lines meet there sharply.
    if (!(r > 0) || std::fabs(turn) < 1e-9) {
      t1[i] = t2[i] = v;
      continue;
    }
    double s = turn > 0 ? 1 : -1;
    // The centre lies r along the normal at t1, on the left for a left turn and on the right for a
    // right turn, which makes a concave fillet at a reflex corner.
    double xc = t1[i].first - s * r * d1y, yc = t1[i].second + s * r * d1x;
    double a1 = std::atan2(t1[i].second - yc, t1[i].first - xc);
    double a2 = std::atan2(t2[i].second - yc, t2[i].first - xc);
    fillets[i] = arc_of(xc, yc, r, a1, a2, turn > 0);
    // The arc's own end points, as its text holds them.
    t1[i] = {fillets[i].x1, fillets[i].y1};
    t2[i] = {fillets[i].x2, fillets[i].y2};
    has[i] = true;
  }
  // Each corner adds its fillet, if any, then the line from the fillet's end to the start of the
  // next corner's fillet.
  std::vector<entity> es;
  for (std::size_t i = 0; i < n; ++i) {
    if (has[i]) es.push_back(fillets[i]);
    const pt& b = t1[(i + 1) % n];
    es.push_back(fx::line(t2[i].first, t2[i].second, b.first, b.second));
  }
  return es;
}

shape polygon_circle(double k, std::mt19937& rng) {
  int n = pick(rng, 12, 360);
  double R = k * uni(rng, 3, 40);
  std::vector<pt> p;
  // n equally spaced vertices on the circle of radius R, counter-clockwise from angle 0.
  for (int i = 0; i < n; ++i) p.push_back({R * std::cos(2 * PI * i / n), R * std::sin(2 * PI * i / n)});
  return {"polygon circle " + std::to_string(n), polygon_of(p)};
}

shape spline(double k, std::mt19937& rng) {
  int n = pick(rng, 12, 360);
  double R = k * uni(rng, 6, 40), a = uni(rng, 0.05, 0.3), ph = uni(rng, 0, 2 * PI);
  int m = pick(rng, 2, 6);
  std::vector<pt> p;
  for (int i = 0; i < n; ++i) {
    // The radius swings between R(1 - a) and R(1 + a) with m lobes; since a stays at most 0.3 the
    // radius stays positive and each ray from the centre meets the outline once.
    double t = 2 * PI * i / n, r = R * (1 + a * std::sin(m * t + ph));
    p.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return {"spline " + std::to_string(n), polygon_of(p)};
}

shape gear(double k, std::mt19937& rng) {
  int z = pick(rng, 8, 24);
  double R = k * uni(rng, 15, 60), depth = k * uni(rng, 2, 6), Rr = R - depth;
  double P = 2 * PI / z;
  // Root gap and flank are angles: an arc length in k divided by the radius. The caps leave each
  // tip at least P - 0.3P - 2(0.15P) = 0.4P wide, so the vertex angles keep rising.
  double g = std::min(k * uni(rng, 0.5, 3) / Rr, 0.3 * P);  // root gap
  double f = std::min(k * uni(rng, 0.3, 2) / R, 0.15 * P);  // flank
  std::vector<pt> p;
  for (int j = 0; j < z; ++j) {
    double b = j * P;
    for (auto ra : {std::make_pair(Rr, b - g / 2), std::make_pair(Rr, b + g / 2),
                    std::make_pair(R, b + g / 2 + f), std::make_pair(R, b + P - g / 2 - f)})
      p.push_back({ra.first * std::cos(ra.second), ra.first * std::sin(ra.second)});
  }
  return {"gear " + std::to_string(z), polygon_of(p)};
}

// A rectangle with a spike out of its top edge, or a V-notch into it.
shape spike(double k, std::mt19937& rng, bool notch) {
  double W = k * uni(rng, 12, 40), H = k * uni(rng, 12, 40);
  double alpha = uni(rng, 3, 45) * PI / 180;
  double h = k * uni(rng, 3, 15);
  // A notch is at most 0.8 H deep, so its apex stays above the bottom edge.
  if (notch) h = std::min(h, 0.8 * H);
  // Base width of an isosceles triangle of apex angle alpha and height h: alpha 90 degrees and h 4
  // give b 8.
  double b = 2 * h * std::tan(alpha / 2), c = W / 2;
  double top = notch ? H - h : H + h;
  // Counter-clockwise corners; the top edge runs from right to left through the apex at (c, top).
  std::vector<pt> p = {{0, 0}, {W, 0}, {W, H}, {c + b / 2, H}, {c, top}, {c - b / 2, H}, {0, H}};
  std::ostringstream name;
  name << (notch ? "V-notch " : "spike ") << deg(alpha);
  return {name.str(), polygon_of(p)};
}

shape filleted(double k, std::mt19937& rng, bool ell) {
  double W = k * uni(rng, 12, 50), H = k * uni(rng, 12, 50);
  std::vector<pt> p = {{0, 0}, {W, 0}, {W, H}, {0, H}};
  if (ell) {
    double w = W * uni(rng, 0.3, 0.7), h = H * uni(rng, 0.3, 0.7);
    // An L: the rectangle with its upper right corner cut out, so the corner at (w, h) turns right
    // and gets a concave fillet.
    p = {{0, 0}, {W, 0}, {W, h}, {w, h}, {w, H}, {0, H}};
  }
  std::vector<double> r;
  // One radius per corner, 0.5 k to 5 k, which rounded reduces where edges are short.
  for (std::size_t i = 0; i < p.size(); ++i) r.push_back(k * uni(rng, 0.5, 5));
  return {ell ? "L with fillets" : "rectangle with fillets", rounded(p, r)};
}

shape notch(double k, std::mt19937& rng) {
  double w = k * uni(rng, 1.5, 10), d = k * uni(rng, 2, 10);
  double W = w + k * uni(rng, 10, 40), H = d + k * uni(rng, 5, 30), c = W * uni(rng, 0.3, 0.7);
  // A rectangular notch w wide and d deep down from the top edge at c. H = d + at least 5 k keeps
  // its floor above y = 0, and W = w + at least 10 k with c in 0.3 W to 0.7 W keeps its sides at
  // least k inside the side edges.
  std::vector<pt> p = {{0, 0}, {W, 0}, {W, H}, {c + w / 2, H}, {c + w / 2, H - d},
                       {c - w / 2, H - d}, {c - w / 2, H}, {0, H}};
  std::ostringstream name;
  name << "notch " << w / k << "k";
  return {name.str(), polygon_of(p)};
}

shape slot(double k, std::mt19937& rng) {
  double w = k * uni(rng, 1.5, 10), L = k * uni(rng, 3, 40), h = w / 2;
  // A stadium w wide: bottom line, right half circle about (L, h) from -90 to 90 degrees, top line
  // back, left half circle from 90 to 270 degrees.
  std::vector<entity> es = {fx::line(0, 0, L, 0), arc_of(L, h, h, -PI / 2, PI / 2, true),
                            fx::line(L, w, 0, w), arc_of(0, h, h, PI / 2, 3 * PI / 2, true)};
  std::ostringstream name;
  name << "slot " << w / k << "k";
  return {name.str(), es};
}

shape keyhole(double k, std::mt19937& rng) {
  double R = k * uni(rng, 3, 15), w = std::min(k * uni(rng, 1.5, 10), 1.6 * R), L = k * uni(rng, 3, 20);
  // y is the depth below the centre where the circle is w wide, so the circle meets the neck sides
  // x = h and x = -h there; w at most 1.6 R keeps h below R and the root real.
  double h = w / 2, y = -std::sqrt(R * R - h * h);
  // The start angle lies between -pi/2 and 0; adding 2 pi to the end angle makes the
  // counter-clockwise arc run the long way round the top.
  entity a = arc_of(0, 0, R, std::atan2(y, h), std::atan2(y, -h) + 2 * PI, true);
  // The lines start and end at the arc's stored end points, so the neck joins the arc exactly.
  std::vector<entity> es = {a, fx::line(a.x2, a.y2, -h, y - L), fx::line(-h, y - L, h, y - L),
                            fx::line(h, y - L, a.x1, a.y1)};
  std::ostringstream name;
  name << "keyhole " << w / k << "k";
  return {name.str(), es};
}

// A line running into an arc at a small angle, either way.
shape taper(double k, std::mt19937& rng) {
  // 1 to 15 degrees, its sign drawn at random, so the arc leaves the line turning up or down.
  double alpha = uni(rng, 1, 15) * PI / 180 * (pick(rng, 0, 1) ? 1 : -1);
  double W = k * uni(rng, 10, 40), R = k * uni(rng, 5, 30);
  // Arc from (W, 0) starting in the direction alpha, turning left by 180 -
  // alpha degrees so that it ends running in -x.
  double xc = W - R * std::sin(alpha), yc = R * std::cos(alpha);
  // With this centre the start angle alpha - pi/2 lands on (W, 0): xc + R sin(alpha) = W and yc -
  // R cos(alpha) = 0; the end is the top of the circle, where the arc runs in -x.
  double a1 = alpha - PI / 2, a2 = PI / 2;
  entity a = arc_of(xc, yc, R, a1, a2, true);
  std::vector<entity> es = {fx::line(0, 0, a.x1, a.y1), a, fx::line(a.x2, a.y2, 0, a.y2),
                            fx::line(0, a.y2, 0, 0)};
  std::ostringstream name;
  name << "taper " << deg(alpha);
  return {name.str(), es};
}

shape tiny(double k, std::mt19937& rng) {
  // Every tiny shape has an inradius below k: circle radius under 0.95 k, square half side under
  // 0.95 k, 12-gon radius under 0.95 k, so shrinking by k leaves no area.
  switch (pick(rng, 0, 2)) {
    case 0: {
      double r = k * uni(rng, 0.2, 0.95);
      return {"small circle", {fx::circle(0, 0, r, 0, "+")}};
    }
    case 1: {
      double s = k * uni(rng, 0.5, 1.9);
      return {"small square", polygon_of({{0, 0}, {s, 0}, {s, s}, {0, s}})};
    }
    default: {
      double r = k * uni(rng, 0.3, 0.95);
      std::vector<pt> p;
      for (int i = 0; i < 12; ++i) p.push_back({r * std::cos(2 * PI * i / 12), r * std::sin(2 * PI * i / 12)});
      return {"small 12-gon", polygon_of(p)};
    }
  }
}

double seg_dist(double x1, double y1, double x2, double y2, double px, double py) {
  double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
  // Parameter of the foot of the perpendicular, clamped to the segment; a segment of no length
  // measures from its start.
  double t = l2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(x1 + t * dx - px, y1 + t * dy - py);
}

// Signed sweep of an arc in radians (counter-clockwise positive), in
// (0, 2 pi] by size.
double sweep_of(const entity& e) {
  double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
  double s = a2 - a1;
  // The difference is moved into the arc's sense, so ends on one point give a whole turn: ends at
  // 170 and -170 degrees going "+" give -340 + 360 = 20 degrees.
  if (e.dir == "+") {
    while (s <= 1e-12) s += 2 * PI;
  } else {
    while (s >= -1e-12) s -= 2 * PI;
  }
  return s;
}

// The radius comes from the start point and the centre, not from e.r.
double arc_dist(const entity& e, double px, double py) {
  double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
  double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), s = sweep_of(e);
  double a = std::atan2(py - e.yc, px - e.xc) - a1;
  // Angle of P measured from the start in the arc's sense.
  if (s > 0) {
    while (a < 0) a += 2 * PI;
    while (a >= 2 * PI) a -= 2 * PI;
  } else {
    while (a > 0) a -= 2 * PI;
    while (a <= -2 * PI) a += 2 * PI;
  }
  // A point whose angle falls within the sweep is nearest the circle itself; otherwise the nearer
  // end point is.
  if (std::fabs(a) <= std::fabs(s)) return std::fabs(std::hypot(px - e.xc, py - e.yc) - r);
  return std::min(std::hypot(px - e.x1, py - e.y1), std::hypot(px - e.x2, py - e.y2));
}

// Point and unit tangent at fraction t of an element.
void point_at(const entity& e, double t, double& x, double& y, double& tx, double& ty) {
  // A line of no length gets a zero tangent.
  if (e.type == "D") {
    x = e.x1 + t * (e.x2 - e.x1);
    y = e.y1 + t * (e.y2 - e.y1);
    double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    tx = l > 0 ? (e.x2 - e.x1) / l : 0;
    ty = l > 0 ? (e.y2 - e.y1) / l : 0;
    return;
  }
  // A circle ("K") takes its radius and start angle a0 in degrees from its fields and sweeps a
  // whole turn; an arc derives them from its points.
  double r = e.type == "K" ? e.r : std::hypot(e.x1 - e.xc, e.y1 - e.yc);
  double a1 = e.type == "K" ? e.a0 * PI / 180 : std::atan2(e.y1 - e.yc, e.x1 - e.xc);
  double s = e.type == "K" ? (e.dir == "+" ? 2 * PI : -2 * PI) : sweep_of(e);
  double a = a1 + t * s;
  x = e.xc + r * std::cos(a);
  y = e.yc + r * std::sin(a);
  double sg = s > 0 ? 1 : -1;
  // The tangent is the radius direction turned a quarter turn in the sweep's sense.
  tx = -sg * std::sin(a);
  ty = sg * std::cos(a);
}

// An arc whose ends are one point among other elements: it has no length
// and counts for nothing.
bool counts_for_nothing(const entity& e, const std::vector<entity>& es) {
  // An arc on its own is a whole circle, so it is dropped only when other elements exist; ends
  // within 1e-6 count as one point.
  return e.type == "A" && es.size() > 1 && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < 1e-6;
}

}  // namespace

// make_shape has cases 0 to 12 and treats 13 by its default.
int kinds() { return 14; }

// A regular n-gon with its corners on the circle of radius R.
shape chord_circle(int n, double R) {
  std::vector<pt> p;
  for (int i = 0; i < n; ++i) p.push_back({R * std::cos(2 * PI * i / n), R * std::sin(2 * PI * i / n)});
  return {"chord circle " + std::to_string(n), polygon_of(p)};
}

shape wavy_outline(double R, std::mt19937& rng) {
  const double a = uni(rng, 0.02, 0.1), ph = uni(rng, 0, 2 * PI);
  const int m = pick(rng, 3, 12);
  std::vector<pt> p;
  // Stopping 0.02 / R of angle short of a full turn leaves the closing chord back to the first
  // point about as long as a step or longer.
  for (double t = 0; t < 2 * PI - 0.02 / R;) {
    double r = R * (1 + a * std::sin(m * t + ph));
    p.push_back({r * std::cos(t), r * std::sin(t)});
    // The chord to the next point is 0.01 to 0.02 long: the step along the
    // angle is that length over the speed of the curve there.
    double speed = std::hypot(r, R * a * m * std::cos(m * t + ph));
    t += uni(rng, 0.0101, 0.0199) / speed;
  }
  return {"wavy " + std::to_string(p.size()), polygon_of(p)};
}

// Kind 12 draws a second gear; any kind above 12 draws one more number to choose a spike or a
// V-notch.
shape make_shape(int kind, double k, std::mt19937& rng) {
  switch (kind) {
    case 0: return polygon_circle(k, rng);
    case 1: return spline(k, rng);
    case 2: return gear(k, rng);
    case 3: return spike(k, rng, false);
    case 4: return spike(k, rng, true);
    case 5: return filleted(k, rng, false);
    case 6: return filleted(k, rng, true);
    case 7: return notch(k, rng);
    case 8: return slot(k, rng);
    case 9: return keyhole(k, rng);
    case 10: return taper(k, rng);
    case 11: return tiny(k, rng);
    case 12: return gear(k, rng);
    default: return spike(k, rng, pick(rng, 0, 1) == 1);
  }
}

polyline contour_of(const shape& s, const std::string& side, double turn, std::size_t first) {
  polyline pl;
  pl.cut_type = side;
  std::vector<entity> es = s.es;
  // The shapes run counter-clockwise; for OUTSIDE the order of the elements is reversed and each
  // is inverted to turn the loop round.
  if (side == "OUTSIDE") {
    std::reverse(es.begin(), es.end());
    for (entity& e : es) e.invert();
  }
  // Element first modulo the count comes first, so callers can start the contour anywhere.
  if (!es.empty()) std::rotate(es.begin(), es.begin() + static_cast<long>(first % es.size()), es.end());
  for (const entity& e : es) pl.append(e);
  pl.rotate_it(turn, 0, 0);
  return pl;
}

double distance_to(const std::vector<entity>& es, double x, double y) {
  double best = 1e300;
  for (const entity& e : es) {
    if (counts_for_nothing(e, es)) continue;
    // Types other than D, A and K keep d at best and change nothing; with no counting element the
    // result stays 1e300.
    double d = best;
    if (e.type == "D") d = seg_dist(e.x1, e.y1, e.x2, e.y2, x, y);
    else if (e.type == "A") d = arc_dist(e, x, y);
    else if (e.type == "K") d = std::fabs(std::hypot(x - e.xc, y - e.yc) - e.r);
    best = std::min(best, d);
  }
  return best;
}

std::vector<std::pair<double, double>> flatten(const std::vector<entity>& es, double sag) {
  std::vector<pt> p;
  for (const entity& e : es) {
    if (counts_for_nothing(e, es)) continue;
    if (e.type == "D") {
      p.push_back({e.x1, e.y1});
      continue;
    }
    double r = e.type == "K" ? e.r : std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    double s = e.type == "K" ? 2 * PI : std::fabs(sweep_of(e));
    // A chord subtending angle theta sags r(1 - cos(theta / 2)), so theta = 2 acos(1 - sag / r): r
    // 10 and sag 0.01 give about 0.089 rad, 18 chords for a quarter turn. Radii not above sag use
    // a quarter turn.
    double step = r > sag ? 2 * std::acos(1 - sag / r) : PI / 2;
    // At least two chords per arc, and the step is floored at 1e-4 to bound the count.
    int n = std::max(2, static_cast<int>(std::ceil(s / std::max(step, 1e-4))));
    // Points for i from 0 to n - 1 only, like the start-only line points; each element's end is
    // the next element's start.
    for (int i = 0; i < n; ++i) {
      double x, y, tx, ty;
      point_at(e, static_cast<double>(i) / n, x, y, tx, ty);
      p.push_back({x, y});
    }
  }
  return p;
}

bool left_of_contour(const std::vector<pt>& p, double x, double y) {
  // Winding number: +1 inside a counter-clockwise loop, -1 inside a
  // clockwise one, 0 outside.
  int w = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    const pt& b = p[(i + 1) % p.size()];
    // Cross product of the edge with the point: positive when the point is left of a-b.
    double c = (b.first - a.first) * (y - a.second) - (x - a.first) * (b.second - a.second);
    if (a.second <= y) {
      if (b.second > y && c > 0) ++w;
    } else if (b.second <= y && c < 0) {
      --w;
    }
  }
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    const pt& b = p[(i + 1) % p.size()];
    area += a.first * b.second - b.first * a.second;
  }
  // The shoelace sign tells the loop's sense: inside a counter-clockwise loop or outside a
  // clockwise one is left of travel.
  return area > 0 ? w != 0 : w == 0;
}

double path_area(const std::vector<entity>& es) {
  double a = 0;
  for (const entity& e : es) {
    if (counts_for_nothing(e, es)) continue;
    if (e.type == "K") {
      a += (e.dir == "+" ? 1 : -1) * PI * e.r * e.r;
      continue;
    }
    // Each element adds the shoelace term of its chord; an arc adds its circular segment, r
    // squared (s - sin s) / 2, signed by its sweep. A ccw half circle of radius 1 from (1, 0) to
    // (-1, 0) adds 0 + pi/2.
    a += (e.x1 * e.y2 - e.x2 * e.y1) / 2;
    if (e.type == "A") {
      double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc), s = sweep_of(e);
      a += r * r * (s - std::sin(s)) / 2;
    }
  }
  return a;
}

// Returns an empty string when no fault is found, or the counts of each fault followed by "; ".
std::string path_faults(const polyline& pl, double k, double tol) {
  std::ostringstream out;
  const std::vector<entity>& oe = pl.offset_entities;
  const std::vector<entity>& ce = pl.entities;
  // Elements that carry the path (a line of no length carries nothing).
  std::vector<entity> path;
  for (const entity& e : oe)
    if (e.type == "A" || e.type == "K" || (e.type == "D" && std::hypot(e.x2 - e.x1, e.y2 - e.y1) > 0))
      path.push_back(e);
  if (path.empty()) return "no path";
  int gaps = 0, off_circle = 0, reversed = 0, close = 0, wrong_side = 0;
  const std::vector<pt> flat = flatten(ce, 1e-3 * k);
  double worst = 1e300;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const entity& e = path[i];
    const entity& f = path[(i + 1) % path.size()];
    // Gaps are checked cyclically from each end to the next start, over 1e-5; whole circles have
    // no ends and are skipped.
    if (e.type != "K" && f.type != "K" && std::hypot(e.x2 - f.x1, e.y2 - f.y1) > 1e-5) ++gaps;
    // Counts arcs with no positive radius or with an end more than 1e-5 off that radius.
    if (e.type == "A" && (!(e.r > 0) || std::fabs(std::hypot(e.x1 - e.xc, e.y1 - e.yc) - e.r) > 1e-5 ||
                          std::fabs(std::hypot(e.x2 - e.xc, e.y2 - e.yc) - e.r) > 1e-5))
      ++off_circle;
    if (e.type == "K" && !(e.r > 0)) ++off_circle;
    // Nine samples per element, at t = 0, 1/8, ..., 1.
    const int n = 8;
    for (int s = 0; s <= n; ++s) {
      double x, y, tx, ty;
      point_at(e, static_cast<double>(s) / n, x, y, tx, ty);
      double d = distance_to(ce, x, y);
      worst = std::min(worst, d);
      // A point nearer than k - tol is too close; otherwise only odd samples, which are never the
      // joints, are tested for the side.
      if (d < k - tol) {
        ++close;
      } else if (s % 2 == 1 && !left_of_contour(flat, x, y)) {
        ++wrong_side;
      }
      if (s == n / 2) {
        // Beside the inner part of one element the path runs the same way.
        for (const entity& c : ce) {
          double cx, cy, ctx, cty;
          if (c.type == "D") {
            double dx = c.x2 - c.x1, dy = c.y2 - c.y1, l2 = dx * dx + dy * dy;
            if (!(l2 > 0)) continue;
            double t = ((x - c.x1) * dx + (y - c.y1) * dy) / l2;
            // Only the inner 98 percent of a line counts, so corners shared by two lines are not
            // judged.
            if (t < 0.01 || t > 0.99) continue;
            point_at(c, t, cx, cy, ctx, cty);
          } else {
            continue;
          }
          // Only a line whose foot point lies k from the sample, within 1e-4 (1 + k), is the one
          // the path runs beside.
          if (std::fabs(std::hypot(x - cx, y - cy) - k) > 1e-4 * (1 + k)) continue;
          if (tx * ctx + ty * cty < 0) ++reversed;
        }
      }
    }
  }
  if (gaps) out << gaps << " gaps; ";
  if (off_circle) out << off_circle << " arcs off their circle; ";
  if (reversed) out << reversed << " reversed elements; ";
  // worst is the least distance over all samples, not only over those that failed.
  if (close) out << close << " points closer than k (nearest " << worst << " at k " << k << "); ";
  if (wrong_side) out << wrong_side << " points on the part side; ";
  // The pierce point (lin_x, lin_y) needs the same clearance and side as the path.
  double pd = distance_to(ce, pl.lin_x, pl.lin_y);
  if (pd < k - tol) out << "pierce point " << pd << " from the contour; ";
  else if (!left_of_contour(flat, pl.lin_x, pl.lin_y)) out << "pierce point on the part; ";
  return out.str();
}

std::vector<double> offset_areas(const std::vector<std::pair<double, double>>& flat, double delta, double k) {
  // Coordinates are scaled so k becomes 1e5 integer units for Clipper; k 0.2 gives scale 5e5.
  const double scale = 1e5 / k;
  ClipperLib::Path path;
  for (const pt& p : flat)
    path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.first * scale)),
                                        static_cast<ClipperLib::cInt>(std::llround(p.second * scale))));
  // Mitre limit 2 and arc tolerance 1e-4 k in scaled units; round joins make the mitre limit
  // unused.
  ClipperLib::ClipperOffset co(2, 1e-4 * k * scale);
  co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths res;
  co.Execute(res, delta * scale);
  std::vector<double> areas;
  // Areas come back signed and divided by scale squared into the contour's units.
  for (const ClipperLib::Path& p : res) areas.push_back(ClipperLib::Area(p) / (scale * scale));
  return areas;
}

double peer_area(const std::vector<entity>& region, double delta, double k) {
  double best = 0;
  // Flattened to 1e-5 k and judged by the largest absolute area among Clipper's result paths.
  for (double a : offset_areas(flatten(region, 1e-5 * k), delta, k)) best = std::max(best, std::fabs(a));
  return best;
}

double mitre_allowance(const std::vector<entity>& es, double k) {
  double a = 0;
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& p = es[i];
    const entity& q = es[(i + 1) % es.size()];
    if (p.type != "D" || q.type != "D") continue;
    double ux = p.x2 - p.x1, uy = p.y2 - p.y1, vx = q.x2 - q.x1, vy = q.y2 - q.y1;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0) || !(lv > 0)) continue;
    // A turn to the right opens the scrap side (the left).
    double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // Only right turns between two lines add to the allowance.
    if (turn >= 0) continue;
    double t = std::min(-turn, 2.1);
    // Area between a sharp corner offset by k and its round join: mitre k squared tan(t/2) minus
    // sector k squared t/2, e.g. 0.215 k squared for a right angle; t is capped at 2.1 rad, where
    // tan would grow without bound.
    a += k * k * (std::tan(t / 2) - t / 2);
  }
  return a;
}

std::string record_of(const kerf_path& path) {
  std::string t;
  for (const entity& e : path.elements) t += e.text + "|";
  // One line per path: vanished, loops left out, element count and the FNV-1a hash of the element
  // texts joined with "|".
  return std::to_string(path.vanished) + " " + std::to_string(path.loops_left_out) + " " +
         std::to_string(path.elements.size()) + " " + std::to_string(testutil::fnv1a(t));
}

void expect_recorded(const std::string& got, const std::string& name, const char* record_to) {
  // When the environment variable named by record_to is set, got is written to that file instead
  // of being compared.
  if (const char* out = std::getenv(record_to)) {
    ASSERT_TRUE(textfile::write_whole(out, got));
    return;
  }
  const std::string file = std::string(VAD_SOURCE_DIR) + "/tests/model/fixtures/" + name;
  const std::string want = testutil::read_file(file);
  ASSERT_FALSE(want.empty()) << file;
  std::istringstream a(got), b(want);
  std::string la, lb;
  int differ = 0, lines = 0;
  // Lines are compared in order, missing lines of got count as empty, and only the first 20
  // differences are reported.
  while (std::getline(b, lb)) {
    ++lines;
    if (!std::getline(a, la)) la.clear();
    if (la != lb && ++differ <= 20) ADD_FAILURE() << "now  " << la << "\nwas  " << lb;
  }
  EXPECT_EQ(differ, 0) << "of " << lines << " paths";
  // Lines of got beyond the recorded ones fail too.
  EXPECT_FALSE(std::getline(a, la)) << "more paths than recorded: " << la;
}

}  // namespace kerf
