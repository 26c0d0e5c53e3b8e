/*
 * Builds exact reference geometry for the kerf tests. Line and arc entities become curves, each a
 * start angle and signed sweep or two end points, and the functions on curves answer where two
 * curves meet, how far apart they are, whether a closed chain is simple, its signed area, and a
 * winding number from a fine polygon. generate draws seeded random contours (stars with notches
 * and spikes, keyholes, stacks of semicircles, plates with huge-radius sides). It keeps only those
 * that turn into curves one for one, are simple and enclose positive area. offset_area flattens a
 * contour in the same way and hands it to kerf::offset_areas.
 */
#include "kerf_exact.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "kerf_fixtures.h"
#include "numtext.h"

namespace exact {

namespace {

const double PI = 3.14159265358979323846;

// Each helper advances rng once, so the order of calls in the generators fixes which contour a
// seed makes; reordering draws changes every recorded contour.
double uni(std::mt19937& rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
int pick(std::mt19937& rng, int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
bool chance(std::mt19937& rng, double p) { return uni(rng, 0, 1) < p; }

// Every generated entity goes through this text form, so its numbers are held to six decimals
// before any curve is built from it.
std::string n6(double v) { return numtext::f6(v); }

// Whether the angle t (radians) lies on the arc.
bool in_span(const curve& c, double t) {
  // d is the angle from the start, measured in the sweep's direction and reduced to [0, 2π). For
  // example a = 0, s = -π/2, t = -π/4 gives d = π/4 ≤ π/2, which is on the arc.
  double d = c.s > 0 ? t - c.a : c.a - t;
  d = std::fmod(d, 2 * PI);
  if (d < 0) d += 2 * PI;
  // The second test lets an angle that rounding put just under a full turn count as the start
  // itself.
  return d <= std::fabs(c.s) || d >= 2 * PI - 1e-15;
}

void end_points(const curve& c, double& px, double& py, double& qx, double& qy) {
  if (!c.arc) {
    px = c.px, py = c.py, qx = c.qx, qy = c.qy;
    return;
  }
  // Arc ends are worked out from centre, radius and angles, not read from px..qy, so they lie
  // where the angles put them.
  px = c.cx + c.r * std::cos(c.a), py = c.cy + c.r * std::sin(c.a);
  qx = c.cx + c.r * std::cos(c.a + c.s), qy = c.cy + c.r * std::sin(c.a + c.s);
}

// The points where u and v meet.
std::vector<std::pair<double, double>> meetings(const curve& u, const curve& v) {
  std::vector<std::pair<double, double>> out;
  if (!u.arc && !v.arc) {
    const double d1x = u.qx - u.px, d1y = u.qy - u.py, d2x = v.qx - v.px, d2y = v.qy - v.py;
    const double den = d1x * d2y - d1y * d2x;
    const double wx = v.px - u.px, wy = v.py - u.py;
    // Parallel lines, collinear overlapping ones too, report no meeting point.
    if (den == 0) return out;
    const double t = (wx * d2y - wy * d2x) / den, s = (wx * d1y - wy * d1x) / den;
    if (t >= 0 && t <= 1 && s >= 0 && s <= 1) out.push_back({u.px + t * d1x, u.py + t * d1y});
    return out;
  }
  if (u.arc && v.arc) {
    // From the smaller circle s: its points s.c + s.r e at b.r from the
    // larger one's centre, (s.c - b.c) . e = ((b.r - d)(b.r + d) - s.r^2) / (2 s.r),
    // which keeps its digits for a circle of a huge radius.
    const curve& sm = u.r <= v.r ? u : v;
    const curve& bg = u.r <= v.r ? v : u;
    const double dx = sm.cx - bg.cx, dy = sm.cy - bg.cy, d = std::hypot(dx, dy);
    // Concentric circles, separate circles, or one inside the other cannot cross; the negated test
    // also rejects a NaN distance.
    if (!(d > 0) || d > u.r + v.r || d < std::fabs(u.r - v.r)) return out;
    const double c = ((bg.r - d) * (bg.r + d) - sm.r * sm.r) / (2 * sm.r * d);
    // Rounding can push c just past ±1, and then there is no real crossing to report.
    if (c < -1 || c > 1) return out;
    // (1 - c)(1 + c) keeps sin's digits where c is near ±1. At a tangency h = 0 and both signs
    // push the same point.
    const double h = std::sqrt((1 - c) * (1 + c));
    const double nx = dx / d, ny = dy / d;
    for (int sg : {1, -1}) {
      const double x = sm.cx + sm.r * (c * nx - sg * h * ny), y = sm.cy + sm.r * (c * ny + sg * h * nx);
      if (in_span(u, std::atan2(y - u.cy, x - u.cx)) && in_span(v, std::atan2(y - v.cy, x - v.cx)))
        out.push_back({x, y});
    }
    return out;
  }
  const curve& l = u.arc ? v : u;
  const curve& g = u.arc ? u : v;
  // Points on the line are p + t·d. Setting |f + t·d| = r gives A t² + B t + C = 0, with C written
  // as (|f| - r)(|f| + r) to keep its digits.
  const double dx = l.qx - l.px, dy = l.qy - l.py, fx = l.px - g.cx, fy = l.py - g.cy;
  const double nf = std::hypot(fx, fy);
  const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = (nf - g.r) * (nf + g.r);
  const double D = B * B - 4 * A * C;
  // A zero-length line has A = 0 and gives no roots.
  if (D < 0 || !(A > 0)) return out;
  for (int sg : {-1, 1}) {
    const double t = (-B + sg * std::sqrt(D)) / (2 * A);
    if (t < 0 || t > 1) continue;
    const double x = l.px + t * dx, y = l.py + t * dy;
    if (in_span(g, std::atan2(y - g.cy, x - g.cx))) out.push_back({x, y});
  }
  return out;
}

}  // namespace

// A line needs finite, distinct ends. An arc needs r > 0, and coinciding ends mean a full turn
// only when it is the contour's only element; otherwise it is rejected. The sweep lands in (0, 2π]
// for "+" and [-2π, 0) for "-". For example, start 170° and end -170° with "+" give b - a = -340°,
// which becomes +20°.
bool curve_of(const entity& e, bool alone, curve& out) {
  out = curve{};
  if (e.type == "D") {
    out.px = e.x1, out.py = e.y1, out.qx = e.x2, out.qy = e.y2;
    return std::isfinite(out.px + out.py + out.qx + out.qy) && (out.px != out.qx || out.py != out.qy);
  }
  if (e.type != "A" || !(e.r > 0)) return false;
  out.arc = true;
  out.cx = e.xc, out.cy = e.yc, out.r = e.r;
  out.px = e.x1, out.py = e.y1, out.qx = e.x2, out.qy = e.y2;
  out.a = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
  const double b = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
  if (e.x1 == e.x2 && e.y1 == e.y2) {
    if (!alone) return false;
    out.s = e.dir == "+" ? 2 * PI : -2 * PI;
    return true;
  }
  double s = b - out.a;
  if (e.dir == "+") {
    while (s <= 0) s += 2 * PI;
    while (s > 2 * PI) s -= 2 * PI;
  } else {
    while (s >= 0) s -= 2 * PI;
    while (s < -2 * PI) s += 2 * PI;
  }
  out.s = s;
  return true;
}

std::vector<curve> curves_of(const std::vector<entity>& es) {
  // Lines and arcs are counted first so that curve_of knows whether an arc stands alone. Rejected
  // entities are dropped, so callers compare sizes to detect them.
  int n = 0;
  for (const entity& e : es)
    if (e.type == "D" || e.type == "A") ++n;
  std::vector<curve> out;
  for (const entity& e : es) {
    curve c;
    if (curve_of(e, n == 1, c)) out.push_back(c);
  }
  return out;
}

double point_distance(const curve& c, double x, double y) {
  if (!c.arc) {
    const double dx = c.qx - c.px, dy = c.qy - c.py, l2 = dx * dx + dy * dy;
    // A zero-length segment (l2 = 0) measures to its start. Otherwise the projection is clamped to
    // the segment.
    double t = l2 > 0 ? ((x - c.px) * dx + (y - c.py) * dy) / l2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(c.px + t * dx - x, c.py + t * dy - y);
  }
  // Inside the span the nearest point is radial. Outside it the nearer end is nearest.
  if (in_span(c, std::atan2(y - c.cy, x - c.cx))) return std::fabs(std::hypot(x - c.cx, y - c.cy) - c.r);
  double px, py, qx, qy;
  end_points(c, px, py, qx, qy);
  return std::min(std::hypot(x - px, y - py), std::hypot(x - qx, y - qy));
}

double distance(const curve& u, const curve& v) {
  // Crossing or touching curves are at distance 0. Otherwise the minimum lies at an end of one
  // curve or at a pair of inner points on a common normal, and all of these candidates are tried
  // below.
  if (!meetings(u, v).empty()) return 0;
  double best = 1e300;
  double e[2][4];
  end_points(u, e[0][0], e[0][1], e[0][2], e[0][3]);
  end_points(v, e[1][0], e[1][1], e[1][2], e[1][3]);
  for (int i = 0; i < 2; ++i) {
    best = std::min(best, point_distance(v, e[0][2 * i], e[0][2 * i + 1]));
    best = std::min(best, point_distance(u, e[1][2 * i], e[1][2 * i + 1]));
  }
  // Pairs of inner points nearest each other lie on a normal of both: the
  // foot of a centre on a line, or the line of two centres.
  auto line_arc = [&](const curve& l, const curve& g) {
    const double dx = l.qx - l.px, dy = l.qy - l.py, l2 = dx * dx + dy * dy;
    const double t = ((g.cx - l.px) * dx + (g.cy - l.py) * dy) / l2;
    // Only a foot strictly inside the line counts; the ends were already tried above. curve_of
    // never yields a zero-length line, so l2 > 0 here.
    if (t > 0 && t < 1) best = std::min(best, point_distance(g, l.px + t * dx, l.py + t * dy));
  };
  if (u.arc && !v.arc) line_arc(v, u);
  if (!u.arc && v.arc) line_arc(u, v);
  if (u.arc && v.arc) {
    const double dx = v.cx - u.cx, dy = v.cy - u.cy, d = std::hypot(dx, dy);
    if (d > 0) {
      for (int sg : {1, -1}) {
        // Both points of each circle on the line of centres, near side and far side, are
        // candidates if they lie on the arc.
        const double ux = u.cx + sg * u.r * dx / d, uy = u.cy + sg * u.r * dy / d;
        if (in_span(u, std::atan2(uy - u.cy, ux - u.cx))) best = std::min(best, point_distance(v, ux, uy));
        const double vx = v.cx + sg * v.r * dx / d, vy = v.cy + sg * v.r * dy / d;
        if (in_span(v, std::atan2(vy - v.cy, vx - v.cx))) best = std::min(best, point_distance(u, vx, vy));
      }
    } else if (in_span(u, v.a) || in_span(u, v.a + v.s) || in_span(v, u.a)) {
      best = std::min(best, std::fabs(u.r - v.r));
    }
  }
  return best;
}

double distance(const std::vector<curve>& path, const std::vector<curve>& contour) {
  // Every pair is tried, so the cost is the product of the sizes. The result is 1e300 if either
  // chain is empty.
  double best = 1e300;
  for (const curve& p : path)
    for (const curve& c : contour) best = std::min(best, distance(p, c));
  return best;
}

// Curves that are not neighbours must be strictly more than gap apart. Neighbours, including the
// last and first piece when there are more than two, may meet only at their shared joint. Two
// lines doubling back along each other, or two arcs of one circle with opposite sweeps, also make
// the chain not simple.
bool simple(const std::vector<curve>& chain, double gap) {
  const std::size_t n = chain.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const curve& u = chain[i];
      const curve& v = chain[j];
      const bool next = j == i + 1, wrap = i == 0 && j == n - 1 && n > 2;
      if (!next && !wrap) {
        // The negated comparison also rejects a NaN distance.
        if (!(distance(u, v) > gap)) return false;
        continue;
      }
      // Neighbours meet at their joint only.
      double jx = next ? u.qx : u.px, jy = next ? u.qy : u.py;
      for (const auto& m : meetings(u, v))
        if (std::hypot(m.first - jx, m.second - jy) > 1e-7 * (1 + std::fabs(jx) + std::fabs(jy))) return false;
      if (!u.arc && !v.arc) {
        const double ax = u.qx - u.px, ay = u.qy - u.py, bx = v.qx - v.px, by = v.qy - v.py;
        // A cross product that is tiny compared with the squared lengths, together with a negative
        // dot product, means the lines run back over each other.
        if (std::fabs(ax * by - ay * bx) <= 1e-12 * (ax * ax + ay * ay + bx * bx + by * by) && ax * bx + ay * by < 0)
          return false;
      }
      if (u.arc && v.arc && std::hypot(u.cx - v.cx, u.cy - v.cy) < 1e-9 && std::fabs(u.r - v.r) < 1e-9 &&
          u.s * v.s < 0)
        return false;
    }
  return true;
}

namespace {

// Lines give their start point and arcs give m points from their start. Each piece's end is the
// next piece's start, so the polygon closes without repeats.
std::vector<std::pair<double, double>> flat(const std::vector<curve>& chain, double sag) {
  std::vector<std::pair<double, double>> p;
  for (const curve& c : chain) {
    if (!c.arc) {
      p.push_back({c.px, c.py});
      continue;
    }
    // The chord over angle step has sagitta r(1 - cos(step/2)) = sag. For example r = 10, sag =
    // 1e-3 gives step ≈ 0.0283, so a full turn is cut into 223 chords. When r ≤ sag, quarter turns
    // are used.
    const double step = c.r > sag ? 2 * std::acos(1 - sag / c.r) : PI / 2;
    // There are at least two points per arc and at most 100000.
    const int m = std::max(2, std::min(100000, static_cast<int>(std::ceil(std::fabs(c.s) / step))));
    for (int i = 0; i < m; ++i) {
      const double t = c.a + c.s * i / m;
      p.push_back({c.cx + c.r * std::cos(t), c.cy + c.r * std::sin(t)});
    }
  }
  return p;
}

}  // namespace

flattened::flattened(const std::vector<curve>& chain, double sag) : p(flat(chain, sag)) {}

// Upward edges with the point strictly to their left add one, and downward edges with it to their
// right subtract one. The half-open rule a.y ≤ y < b.y keeps a vertex at height y from being
// counted twice, and a point exactly on an edge adds nothing.
int flattened::winding(double x, double y) const {
  int w = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    const double c = (b.first - a.first) * (y - a.second) - (x - a.first) * (b.second - a.second);
    if (a.second <= y) {
      if (b.second > y && c > 0) ++w;
    } else if (b.second <= y && c < 0) {
      --w;
    }
  }
  return w;
}

double area(const std::vector<curve>& chain) {
  double a = 0;
  for (const curve& c : chain) {
    double px, py, qx, qy;
    end_points(c, px, py, qx, qy);
    // A shoelace term for the chord, plus the signed circular segment between chord and arc. A
    // full circle has a zero chord term and a segment term of r²·2π/2 = πr². Counter-clockwise
    // chains come out positive.
    a += (px * qy - qx * py) / 2;
    if (c.arc) a += c.r * c.r * (c.s - std::sin(c.s)) / 2;
  }
  return a;
}

entity line(double px, double py, double qx, double qy) {
  // The entity is rebuilt from text, so its ends are rounded to six decimals.
  return convert_from_string(n6(px) + " " + n6(py) + " 0 " + n6(qx) + " " + n6(qy) + " 0 D");
}

entity arc_with_sagitta(double px, double py, double qx, double qy, double sagitta) {
  const double dx = qx - px, dy = qy - py, L = std::hypot(dx, dy);
  const double s = std::fabs(sagitta);
  // Radius from chord L and sagitta s. For example L = 2, s = 1 gives r = 1, a semicircle. A zero
  // sagitta would divide by zero; chain_of sends those edges to line instead.
  const double r = (L * L / 4 + s * s) / (2 * s);
  // Right of p -> q.
  const double rx = dy / L, ry = -dx / L;
  const double sg = sagitta > 0 ? 1 : -1;
  const double mx = (px + qx) / 2, my = (py + qy) / 2;
  // The centre sits r - s from the chord's midpoint, on the side away from the bulge. A positive
  // sagitta bulges to the right of p→q and is drawn counter-clockwise ("+").
  const double cx = mx - sg * (r - s) * rx, cy = my - sg * (r - s) * ry;
  auto deg = [&](double x, double y) {
    // Degrees in [0, 360), as the entity text holds them.
    double a = std::atan2(y - cy, x - cx) * 180 / PI;
    return a < 0 ? a + 360 : a;
  };
  return convert_from_string(n6(cx) + " " + n6(cy) + " 0 " + n6(r) + " " + n6(deg(px, py)) + " " + n6(deg(qx, qy)) +
                             " " + (sagitta > 0 ? "+" : "-") + " " + n6(px) + " " + n6(py) + " " + n6(qx) + " " +
                             n6(qy) + " A");
}

namespace {

using pt = std::pair<double, double>;

// The chain through the points, each edge a line or an arc of the sagitta
// given for it (0: a line).
std::vector<entity> chain_of(const std::vector<pt>& p, const std::vector<double>& sag) {
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    // The last edge returns to the first point, closing the chain. sag needs one entry per point.
    const pt& b = p[(i + 1) % p.size()];
    es.push_back(sag[i] == 0 ? line(a.first, a.second, b.first, b.second)
                             : arc_with_sagitta(a.first, a.second, b.first, b.second, sag[i]));
  }
  return es;
}

// A sagitta for an edge of length L: tiny, moderate either way, or of a
// huge radius.
double some_sagitta(std::mt19937& rng, double L, std::string& name) {
  // Each branch appends a letter to name, so a contour's name records its kinds of edges.
  const double sg = chance(rng, 0.5) ? 1 : -1;
  switch (pick(rng, 0, 2)) {
    case 0:
      name += "t";
      return sg * L * std::pow(10.0, uni(rng, -7, -3));
    case 1:
      name += "m";
      return sg * L * uni(rng, 0.02, 0.35);
    default: {
      name += "h";
      const double r = L * std::pow(10.0, uni(rng, 2, 5));
      // The sagitta of a chord L on a circle of radius r. For example L = 10, r = 1000 gives 1000
      // - √999975 ≈ 0.0125.
      return sg * (r - std::sqrt(r * r - L * L / 4));
    }
  }
}

// A polygon star-shaped about the origin, its corners at rising angles,
// with notches, spikes, blunt tips, slots and necks cut in or set on.
std::vector<pt> star(std::mt19937& rng, double k, std::string& name) {
  struct polar {
    double t, r;
  };
  // Corners lie at random angles, between 0.6R and R from the origin, with R from about 2.5k to
  // 100k.
  const double R = k * std::pow(10.0, uni(rng, 0.4, 2));
  std::vector<polar> v;
  const int n = pick(rng, 3, 9);
  for (int i = 0; i < n; ++i) v.push_back({uni(rng, 0, 2 * PI), R * uni(rng, 0.6, 1)});
  const int features = pick(rng, 1, 3);
  for (int f = 0; f < features; ++f) {
    const double t0 = uni(rng, 0, 2 * PI);
    const double rb = R * uni(rng, 0.6, 1);
    const double width = k * std::pow(10.0, uni(rng, -1.3, 0.8));
    // The half-angle the feature spans at radius rb is capped at 0.4 rad.
    const double half = std::min(std::asin(std::min(1.0, width / (2 * rb))), 0.4);
    std::vector<polar> add;
    const int kind = pick(rng, 0, 4);
    double tip;
    if (kind == 0 || kind == 2) {
      name += "n";  // into the region
      tip = std::max(0.15 * R, rb - k * std::pow(10.0, uni(rng, -0.5, 1.3)));
    } else if (kind == 4) {
      name += "k";  // deep, to make a neck with another
      tip = k * uni(rng, 0.05, 2.5);
    } else {
      name += "s";  // out of it
      tip = rb + k * std::pow(10.0, uni(rng, -0.5, 1.5));
    }
    add.push_back({t0 - half, rb});
    if (kind == 2 || kind == 3) {
      // A blunt tip or a slot: two corners at the tip.
      const double w = chance(rng, 0.5) ? half * std::pow(10.0, uni(rng, -3, -0.5)) : half * rb / tip;
      add.push_back({t0 - w, tip});
      add.push_back({t0 + w, tip});
      name += "b";
    } else {
      add.push_back({t0, tip});
    }
    add.push_back({t0 + half, rb});
    auto within = [&](double t) {
      double d = std::remainder(t - t0, 2 * PI);
      return std::fabs(d) <= half * 1.05;
    };
    // Corners already inside the feature's span, with 5% margin, are removed so the feature's
    // corners keep rising angles.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const polar& p) { return within(p.t); }), v.end());
    for (polar p : add) {
      p.t = std::fmod(p.t, 2 * PI);
      if (p.t < 0) p.t += 2 * PI;
      v.push_back(p);
    }
    // A neck pairs this deep notch with another about half a turn away, and uses up the next
    // feature's turn.
    if (kind == 4 && f + 1 < features) {
      // The other side of the neck.
      ++f;
      const double t1 = t0 + PI + uni(rng, -0.2, 0.2);
      const double h1 = std::min(std::asin(std::min(1.0, width / (2 * rb))), 0.4);
      auto within1 = [&](double t) { return std::fabs(std::remainder(t - t1, 2 * PI)) <= h1 * 1.05; };
      v.erase(std::remove_if(v.begin(), v.end(), [&](const polar& p) { return within1(p.t); }), v.end());
      for (polar p : {polar{t1 - h1, rb}, polar{t1, k * uni(rng, 0.05, 2.5)}, polar{t1 + h1, rb}}) {
        p.t = std::fmod(p.t, 2 * PI);
        if (p.t < 0) p.t += 2 * PI;
        v.push_back(p);
      }
    }
  }
  std::sort(v.begin(), v.end(), [](const polar& a, const polar& b) { return a.t < b.t; });
  std::vector<pt> p;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double gap = (i + 1 < v.size() ? v[i + 1].t : v[0].t + 2 * PI) - v[i].t;
    // Rejects the polygon if two sorted corners share an angle or leave a gap near half a turn or
    // more. The empty result makes generate try again.
    if (!(gap < PI * 0.95) || !(gap > 1e-9)) return {};
    p.push_back({v[i].r * std::cos(v[i].t), v[i].r * std::sin(v[i].t)});
  }
  return p;
}

// A disc of radius about k with a slot out of it: a near-full arc and
// three lines.
std::vector<entity> keyhole(std::mt19937& rng, double k, std::string& name) {
  name = "keyhole";
  const double r = k * std::pow(10.0, uni(rng, -0.15, 0.3));
  // h < r keeps x = √(r² - h²) real, so the slot leaves the circle where its sides meet it.
  const double h = r * std::pow(10.0, uni(rng, -2, -0.1));
  const double L = k * std::pow(10.0, uni(rng, -1.5, 0.7));
  const double x = std::sqrt(r * r - h * h);
  // The arc from (x, h) round to (x, -h), counter-clockwise.
  std::vector<entity> es;
  // The slot's outer end is traversed upward, then its top back to the circle, the arc round the
  // far side, and the bottom out again, which is a counter-clockwise order.
  es.push_back(line(x + L, -h, x + L, h));
  es.push_back(line(x + L, h, x, h));
  const double a1 = std::atan2(h, x) * 180 / PI, a2 = 360 - a1;
  es.push_back(convert_from_string(n6(0) + " " + n6(0) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) + " + " +
                                   n6(x) + " " + n6(h) + " " + n6(x) + " " + n6(-h) + " A"));
  es.push_back(line(x, -h, x + L, -h));
  return es;
}

// A rectangle whose right side is a chain of tangent semicircles, the
// first one leaving the bottom side at a cusp (turned back by half a turn)
// or running on from it.
std::vector<entity> semicircles(std::mt19937& rng, double k, std::string& name) {
  name = "semicircles";
  const int m = pick(rng, 1, 6);
  std::vector<double> r;
  double up = 0;
  for (int i = 0; i < m; ++i) {
    r.push_back(k * std::pow(10.0, uni(rng, -0.7, 1)));
    up += 2 * r.back();
  }
  // The width leaves room for the bulges, and the top lies a positive margin above the stack.
  const double W = up * uni(rng, 0.5, 3) + 3 * r[0], H = up + k * std::pow(10.0, uni(rng, -1, 1.5));
  const bool cusp = chance(rng, 0.7);
  if (cusp) name += " cusp";
  std::vector<entity> es;
  es.push_back(line(0, 0, W, 0));
  double y = 0;
  for (int i = 0; i < m; ++i) {
    // Bulging left (clockwise) for the cusp, then the sides alternate.
    const bool left = (i % 2 == 0) == cusp;
    const double yc = y + r[i];
    const std::string dir = left ? "-" : "+";
    es.push_back(convert_from_string(n6(W) + " " + n6(yc) + " 0 " + n6(r[i]) + " 270 90 " + dir + " " + n6(W) + " " +
                                     n6(y) + " " + n6(W) + " " + n6(y + 2 * r[i]) + " A"));
    y += 2 * r[i];
  }
  if (H > y) es.push_back(line(W, y, W, H));
  es.push_back(line(W, std::max(H, y), 0, std::max(H, y)));
  es.push_back(line(0, std::max(H, y), 0, 0));
  return es;
}

}  // namespace

contour generate(std::mt19937& rng, double k, double unit) {
  // Shapes are drawn in millimetres and divided by unit afterwards, so inch contours keep the same
  // proportions to the kerf.
  const double km = k * unit;  // millimetres
  contour out;
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::string name;
    std::vector<entity> es;
    const int kind = pick(rng, 0, 9);
    if (kind <= 5) {
      name = "star ";
      std::vector<pt> p = star(rng, km, name);
      if (p.empty()) continue;
      std::vector<double> sag(p.size(), 0);
      // Kinds 0 and 1 keep all edges straight. The others bend each edge with a probability drawn
      // here.
      const double share = kind <= 1 ? 0 : uni(rng, 0.1, 1);
      name += " ";
      for (std::size_t i = 0; i < p.size(); ++i) {
        const pt& a = p[i];
        const pt& b = p[(i + 1) % p.size()];
        if (chance(rng, share)) sag[i] = some_sagitta(rng, std::hypot(b.first - a.first, b.second - a.second), name);
      }
      for (pt& q : p) q = {q.first / unit, q.second / unit};
      for (double& s : sag) s /= unit;
      es = chain_of(p, sag);
    } else if (kind <= 7) {
      es = keyhole(rng, km, name);
    } else if (kind == 8) {
      es = semicircles(rng, km, name);
    } else {
      // A plate whose sides are arcs of huge radius, either way.
      name = "huge ";
      // The plate's size depends on neither k nor unit.
      const double W = uni(rng, 5, 300), H = uni(rng, 5, 300);
      std::vector<pt> p = {{0, 0}, {W, 0}, {W, H}, {0, H}};
      std::vector<double> sag;
      for (int i = 0; i < 4; ++i) sag.push_back(some_sagitta(rng, i % 2 ? H : W, name));
      es = chain_of(p, sag);
    }
    if (kind > 5) {
      // Those were drawn in millimetres.
      for (entity& e : es) {
        // In millimetres nothing needs redrawing. Arcs keep their degree angles because dividing
        // every length by unit leaves the angles unchanged.
        if (unit == 1) break;
        std::string t;
        if (e.type == "D") {
          e = line(e.x1 / unit, e.y1 / unit, e.x2 / unit, e.y2 / unit);
        } else {
          e = convert_from_string(n6(e.xc / unit) + " " + n6(e.yc / unit) + " 0 " + n6(e.r / unit) + " " + n6(e.a1) +
                                  " " + n6(e.a2) + " " + e.dir + " " + n6(e.x1 / unit) + " " + n6(e.y1 / unit) + " " +
                                  n6(e.x2 / unit) + " " + n6(e.y2 / unit) + " A");
        }
      }
    }
    const std::vector<curve> cs = curves_of(es);
    // An entity that curves_of dropped, such as a degenerate arc, rejects the attempt.
    if (cs.size() != es.size()) continue;
    double size = 0;
    for (const curve& c : cs) size = std::max({size, std::fabs(c.px), std::fabs(c.py), std::fabs(c.qx), std::fabs(c.qy)});
    // The gap scales with the contour's extent. Positive area demands counter-clockwise order.
    if (!simple(cs, 1e-5 * size + 1e-5) || !(area(cs) > 0)) continue;
    out.name = name;
    out.es = es;
    return out;
  }
  // After 20 rejected attempts the contour is empty. Attempts consume draws, so later draws from
  // rng depend on how many were made.
  return out;
}

double offset_area(const std::vector<entity>& es, double delta, double k, double least, int& regions) {
  double best = 0;
  regions = 0;
  // Arcs are flattened to within 1e-4·k. The largest positive area is returned (0 if none), and
  // regions counts the positive areas above least.
  for (double a : kerf::offset_areas(flat(curves_of(es), 1e-4 * k), delta, k))
    if (a > 0) {
      best = std::max(best, a);
      if (a > least) ++regions;
    }
  return best;
}

}  // namespace exact
