#include "drawn_loop.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <memory>
#include <sstream>

#include "dxf_jobs.h"

namespace drawnloop {

namespace {

const double PI = 3.14159265358979323846;

double seg_distance(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.first - a.first, vy = b.second - a.second, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second);
}

Pt on_arc(const Arc& a, double t) {
  const double ang = a.a0 + a.sweep * t;
  return {a.cx + a.r * std::cos(ang), a.cy + a.r * std::sin(ang)};
}

// Points of piece i: its start, then points towards its end (not included),
// `count` giving their number for its length and radius.
template <class Count>
void piece_points(const Loop& l, std::size_t i, Count count, std::vector<Pt>& out) {
  const Pt& a = l.pieces[i].from;
  const Pt& b = l.to(i);
  const double bulge = l.pieces[i].bulge;
  if (bulge == 0) {
    const int n = count(std::hypot(b.first - a.first, b.second - a.second), 0.0, 0.0);
    for (int j = 0; j < n; ++j)
      out.push_back({a.first + (b.first - a.first) * j / n, a.second + (b.second - a.second) * j / n});
    return;
  }
  const Arc arc = arc_of(a, b, bulge);
  const int n = count(std::fabs(arc.sweep) * arc.r, arc.r, std::fabs(arc.sweep));
  out.push_back(a);
  for (int j = 1; j < n; ++j) out.push_back(on_arc(arc, static_cast<double>(j) / n));
}

// Points of every piece of the loop in turn (piece_points).
template <class Count>
std::vector<Pt> loop_points(const Loop& l, Count count) {
  std::vector<Pt> out;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) piece_points(l, i, count, out);
  return out;
}

// The scale of the clipping library's integer points: a nanometre.
const double SCALE = 1e6;

ClipperLib::Path to_path(const std::vector<Pt>& pts) {
  ClipperLib::Path p;
  for (const Pt& q : pts)
    p.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(q.first * SCALE)),
                                     static_cast<ClipperLib::cInt>(std::llround(q.second * SCALE))));
  return p;
}

std::vector<Pt> from_path(const ClipperLib::Path& p) {
  std::vector<Pt> out;
  for (const ClipperLib::IntPoint& q : p) out.push_back({q.X / SCALE, q.Y / SCALE});
  return out;
}

ClipperLib::Paths offset(const std::vector<Pt>& flat, double delta, double k, bool mitre = false) {
  ClipperLib::ClipperOffset co(2, std::max(2e-4 * k, 1e-6) * SCALE);
  ClipperLib::Path p = to_path(flat);
  if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
  co.AddPath(p, mitre ? ClipperLib::jtMiter : ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths res;
  co.Execute(res, delta * SCALE);
  return res;
}

double area_mm(const ClipperLib::Path& p) { return ClipperLib::Area(p) / (SCALE * SCALE); }

}  // namespace

Arc arc_of(const Pt& a, const Pt& b, double bulge) {
  const double theta = 4 * std::atan(bulge);
  const double dx = b.first - a.first, dy = b.second - a.second, c = std::hypot(dx, dy);
  const double h = c / 2 / std::tan(theta / 2);
  const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
  Arc arc;
  arc.cx = mx - dy / c * h;
  arc.cy = my + dx / c * h;
  arc.r = std::hypot(a.first - arc.cx, a.second - arc.cy);
  arc.a0 = std::atan2(a.second - arc.cy, a.first - arc.cx);
  arc.sweep = theta;
  return arc;
}

namespace {

// How far an arc turns from its start, in its own sense, to the radius
// through p (radians, in [0, 2 pi)).
double turned_to(const Arc& arc, const Pt& p) {
  double t = std::atan2(p.second - arc.cy, p.first - arc.cx) - arc.a0;
  if (arc.sweep < 0) t = -t;
  return std::fmod(t + 4 * PI, 2 * PI);
}

}  // namespace

double piece_distance(const Loop& l, std::size_t i, const Pt& p) {
  const Pt& a = l.pieces[i].from;
  const Pt& b = l.to(i);
  if (l.pieces[i].bulge == 0) return seg_distance(p, a, b);
  const Arc arc = arc_of(a, b, l.pieces[i].bulge);
  if (turned_to(arc, p) <= std::fabs(arc.sweep)) return std::fabs(std::hypot(p.first - arc.cx, p.second - arc.cy) - arc.r);
  return std::min(std::hypot(p.first - a.first, p.second - a.second), std::hypot(p.first - b.first, p.second - b.second));
}

double distance(const Loop& l, const Pt& p) {
  double best = HUGE_VAL;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) best = std::min(best, piece_distance(l, i, p));
  return best;
}

Pt point_along(const Loop& l, std::size_t i, double t) {
  const Pt& a = l.pieces[i].from;
  const Pt& b = l.to(i);
  if (l.pieces[i].bulge == 0) return {a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)};
  const Arc arc = arc_of(a, b, l.pieces[i].bulge);
  const double u = arc.a0 + t * arc.sweep;
  return {arc.cx + arc.r * std::cos(u), arc.cy + arc.r * std::sin(u)};
}

double piece_length(const Loop& l, std::size_t i) {
  const Pt& a = l.pieces[i].from;
  const Pt& b = l.to(i);
  if (l.pieces[i].bulge == 0) return std::hypot(b.first - a.first, b.second - a.second);
  const Arc arc = arc_of(a, b, l.pieces[i].bulge);
  return arc.r * std::fabs(arc.sweep);
}

namespace {

// Where each piece starts along the loop, and the loop's length last.
std::vector<double> starts_along(const Loop& l) {
  std::vector<double> at{0};
  for (std::size_t i = 0; i < l.pieces.size(); ++i) at.push_back(at.back() + piece_length(l, i));
  return at;
}

// The point at length s along the loop (taken round it).
Pt point_at(const Loop& l, const std::vector<double>& at, double s) {
  const double total = at.back();
  s = std::fmod(s, total);
  if (s < 0) s += total;
  const std::size_t i =
      std::min(l.pieces.size() - 1, static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin() - 1));
  const double len = at[i + 1] - at[i];
  return point_along(l, i, len > 0 ? (s - at[i]) / len : 0);
}

// How far along the loop a point of it lies: on its nearest piece.
double length_at(const Loop& l, const std::vector<double>& at, const Pt& p) {
  std::size_t best = 0;
  double d = HUGE_VAL;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    const double di = piece_distance(l, i, p);
    if (di < d) d = di, best = i;
  }
  const Pt& a = l.pieces[best].from;
  const Pt& b = l.to(best);
  double t = 0;
  if (l.pieces[best].bulge == 0) {
    const double vx = b.first - a.first, vy = b.second - a.second, ll = vx * vx + vy * vy;
    t = ll > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / ll : 0;
  } else {
    const Arc arc = arc_of(a, b, l.pieces[best].bulge);
    t = turned_to(arc, p) / std::fabs(arc.sweep);
  }
  return at[best] + std::max(0.0, std::min(1.0, t)) * (at[best + 1] - at[best]);
}

}  // namespace

std::vector<Wedge> sharp_corners(const Loop& l, bool hole, double k) {
  const std::vector<double> at = starts_along(l);
  std::vector<Wedge> out;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    // The angle between the chords to the points a kerf before and after
    // the vertex (a tip rounded by an arc smaller than that is the corner
    // it rounds), or a sixteenth or a quarter of one (a cusp between a side
    // and a small arc), the sharpest of them.  The sliver between the
    // chords is scrap or part.
    const Pt& v = l.pieces[i].from;
    double angle = HUGE_VAL;
    for (double w : {k, k / 4, k / 16}) {
      w = std::min(w, at.back() / 8);
      const Pt a = point_at(l, at, at[i] - w), b = point_at(l, at, at[i] + w);
      const double ax = a.first - v.first, ay = a.second - v.second, bx = b.first - v.first, by = b.second - v.second;
      const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
      if (!(la > 0) || !(lb > 0)) continue;
      const double open = std::acos(std::max(-1.0, std::min(1.0, (ax * bx + ay * by) / (la * lb))));
      const bool scrap = inside(l, {(a.first + b.first) / 2, (a.second + b.second) / 2}) == hole;
      angle = std::min(angle, scrap ? open : 2 * PI - open);
    }
    if (!(angle < 62 * PI / 180)) continue;
    out.push_back({v, std::min(1e9, k / std::tan(std::max(angle / 2, 1e-9)) + k), at[i]});
  }
  return out;
}

bool in_wedge(const Loop& l, const std::vector<Wedge>& wedges, const Pt& p, double tol) {
  if (wedges.empty()) return false;
  const std::vector<double> at = starts_along(l);
  const double s = length_at(l, at, p), total = at.back();
  for (const Wedge& wg : wedges) {
    double along = std::fabs(s - wg.along);
    along = std::min(along, total - along);
    if (std::hypot(p.first - wg.at.first, p.second - wg.at.second) <= wg.reach + tol && along <= 2 * wg.reach + tol)
      return true;
  }
  return false;
}

std::vector<Pt> flatten(const Loop& l, double sag) {
  return loop_points(l, [&](double, double r, double sweep) {
    if (r == 0) return 1;
    const double step = 2 * std::acos(std::max(-1.0, 1 - sag / r));
    return std::max(2, static_cast<int>(std::ceil(sweep / std::max(step, 1e-7))));
  });
}

std::vector<Pt> samples(const Loop& l, double step) {
  return loop_points(l, [&](double length, double, double) {
    return std::max(1, static_cast<int>(std::min(1e6, std::ceil(length / step))));
  });
}

bool inside(const Loop& l, const Pt& q) {
  // Crossings of the ray from p towards +x: of a line, when its ends lie
  // either side; of an arc, at the crossings of its circle within its
  // sweep.  The ray runs a hair above the point, so that it meets no end
  // (drawn numbers are round; this one is not): only points that close to
  // the edge could change side.
  const Pt p{q.first, q.second + 1.2345678901e-10 * (1 + std::fabs(q.second))};
  bool in = false;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    const Pt& a = l.pieces[i].from;
    const Pt& b = l.to(i);
    if (l.pieces[i].bulge == 0) {
      if ((a.second > p.second) != (b.second > p.second) &&
          p.first < (b.first - a.first) * (p.second - a.second) / (b.second - a.second) + a.first)
        in = !in;
      continue;
    }
    const Arc arc = arc_of(a, b, l.pieces[i].bulge);
    const double dy = p.second - arc.cy;
    if (std::fabs(dy) >= arc.r) continue;
    const double dx = std::sqrt(arc.r * arc.r - dy * dy);
    for (double x : {arc.cx - dx, arc.cx + dx}) {
      if (x <= p.first) continue;
      double t = std::atan2(dy, x - arc.cx) - arc.a0;
      if (arc.sweep < 0) t = -t;
      t = std::fmod(t + 4 * PI, 2 * PI);
      if (t < std::fabs(arc.sweep)) in = !in;
    }
  }
  return in;
}

double length(const Loop& l) {
  double s = 0;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    const Pt& a = l.pieces[i].from;
    const Pt& b = l.to(i);
    if (l.pieces[i].bulge == 0) {
      s += std::hypot(b.first - a.first, b.second - a.second);
    } else {
      const Arc arc = arc_of(a, b, l.pieces[i].bulge);
      s += arc.r * std::fabs(arc.sweep);
    }
  }
  return s;
}

double area(const std::vector<Pt>& flat) {
  double a = 0;
  for (std::size_t i = 0, j = flat.size() - 1; i < flat.size(); j = i++)
    a += (flat[j].first - flat[i].first) * (flat[j].second + flat[i].second);
  return a / 2;
}

Loop reversed(const Loop& l) {
  Loop r;
  const std::size_t n = l.pieces.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Piece n-1-i run backwards: from its end, bulge negated.
    const std::size_t j = n - 1 - i;
    r.pieces.push_back({l.to(j), -l.pieces[j].bulge});
  }
  return r;
}

Loop moved(const Loop& l, double dx, double dy) {
  Loop r = l;
  for (Piece& p : r.pieces) p.from = {p.from.first + dx, p.from.second + dy};
  return r;
}

std::pair<Pt, Pt> box(const Loop& l) {
  const std::vector<Pt> f = flatten(l, 1e-3);
  Pt lo = f[0], hi = f[0];
  for (const Pt& p : f) {
    lo = {std::min(lo.first, p.first), std::min(lo.second, p.second)};
    hi = {std::max(hi.first, p.first), std::max(hi.second, p.second)};
  }
  return {lo, hi};
}

bool simple(const Loop& l, double margin) {
  const std::vector<Pt> flat = flatten(l, margin / 20);
  if (flat.size() < 3) return false;
  ClipperLib::Clipper c;
  c.StrictlySimple(true);
  ClipperLib::Path p = to_path(flat);
  c.AddPath(p, ClipperLib::ptSubject, true);
  ClipperLib::Paths res;
  c.Execute(ClipperLib::ctUnion, res, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  if (res.size() != 1 ||
      std::fabs(std::fabs(area_mm(res[0])) - std::fabs(area(flat))) > 1e-9 * std::fabs(area(flat)) + 1e-9)
    return false;
  return offset(flat, -margin, margin).size() == 1 && offset(flat, margin, margin).size() == 1;
}

Chain::Chain(const std::vector<Pt>& ring, bool closed) : ring_(ring) {
  if (ring.empty()) return;
  lo_ = hi_ = ring[0];
  for (const Pt& p : ring) {
    lo_ = {std::min(lo_.first, p.first), std::min(lo_.second, p.second)};
    hi_ = {std::max(hi_.first, p.first), std::max(hi_.second, p.second)};
  }
  const double w = std::max(hi_.first - lo_.first, hi_.second - lo_.second);
  n_ = std::max(1, std::min(512, static_cast<int>(std::sqrt(static_cast<double>(ring.size())))));
  cell_ = std::max(w / n_, 1e-9);
  cells_.assign(static_cast<std::size_t>(n_) * n_, {});
  const std::size_t segs = closed ? ring.size() : ring.size() - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    const Pt& a = ring[i];
    const Pt& b = ring[(i + 1) % ring.size()];
    const int x0 = cx(std::min(a.first, b.first)), x1 = cx(std::max(a.first, b.first));
    const int y0 = cy(std::min(a.second, b.second)), y1 = cy(std::max(a.second, b.second));
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) cells_[static_cast<std::size_t>(x) * n_ + y].push_back(i);
  }
}

double Chain::distance(const Pt& p) const {
  if (ring_.empty()) return HUGE_VAL;
  if (ring_.size() == 1) return std::hypot(p.first - ring_[0].first, p.second - ring_[0].second);
  // Rings of cells about the point's cell, until the nearest found lies
  // nearer than any cell farther out.
  const int px = cx(p.first), py = cy(p.second);
  double best = HUGE_VAL;
  for (int ring = 0; ring <= 2 * n_; ++ring) {
    if ((ring - 1) * cell_ > best) break;
    for (int x = px - ring; x <= px + ring; ++x)
      for (int y = py - ring; y <= py + ring; ++y) {
        if (std::max(std::abs(x - px), std::abs(y - py)) != ring || x < 0 || y < 0 || x >= n_ || y >= n_) continue;
        for (std::size_t i : cells_[static_cast<std::size_t>(x) * n_ + y])
          best = std::min(best, seg_distance(p, ring_[i], ring_[(i + 1) % ring_.size()]));
      }
  }
  return best;
}

int Chain::cx(double x) const { return std::max(0, std::min(n_ - 1, static_cast<int>((x - lo_.first) / cell_))); }
int Chain::cy(double y) const { return std::max(0, std::min(n_ - 1, static_cast<int>((y - lo_.second) / cell_))); }

double Reach::distance_to_path_region(const Pt& p) const { return near ? near->distance(p) : HUGE_VAL; }

Reach reach(const Loop& l, bool hole, double k, bool mitre) {
  Reach r;
  const std::vector<Pt> flat = flatten(l, std::max(2e-4 * k, 1e-6));
  const ClipperLib::Paths res = offset(flat, hole ? -k : k, k, mitre);
  // Pieces smaller than a disc of a thousandth of k are rounding only.
  const double least = PI * 1e-6 * k * k;
  std::size_t best = res.size();
  for (std::size_t i = 0; i < res.size(); ++i) {
    const double a = area_mm(res[i]);
    if (std::fabs(a) <= least) continue;
    if (a > 0 && (best == res.size() || a > area_mm(res[best]))) best = i;
  }
  for (std::size_t i = 0; i < res.size(); ++i) {
    const double a = area_mm(res[i]);
    if (std::fabs(a) <= least) continue;
    // About an outline the tool stands outside the outer ring and in the
    // pockets (the holes of the offset); in a hole, in every piece.
    if (hole ? a > 0 : (a < 0 || i == best)) ++r.pieces;
    r.rings.push_back(from_path(res[i]));
  }
  if (best < res.size()) {
    r.largest = area_mm(res[best]);
    r.largest_ring = from_path(res[best]);
    r.near = std::make_shared<const Chain>(r.largest_ring, true);
  }
  return r;
}

double farthest_from_reach(const Loop& l, const Reach& r, double step) {
  if (r.largest_ring.empty()) return HUGE_VAL;
  double worst = 0;
  for (const Pt& p : samples(l, step)) worst = std::max(worst, r.distance_to_path_region(p));
  return worst;
}

namespace {

double uni(std::mt19937& rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
double logu(std::mt19937& rng, double a, double b) { return std::pow(10.0, uni(rng, std::log10(a), std::log10(b))); }
int pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
double sign(std::mt19937& rng) { return pick(rng, 2) ? 1.0 : -1.0; }

Pt add(const Pt& a, const Pt& d, double s) { return {a.first + d.first * s, a.second + d.second * s}; }

// The bulge of the arc from a to b whose tangent at a points at `angle`.
double bulge_leaving(const Pt& a, const Pt& b, double angle) {
  double psi = std::atan2(b.second - a.second, b.first - a.first) - angle;
  psi = std::remainder(psi, 2 * PI);
  return std::tan(psi / 2);  // sweep 2 psi: the tangent of a quarter of it
}

// Replaces the straight edge a -> b (interior on the left) by a feature:
// its pieces, from a up to (not including) b, and the feature's name.
std::string feature(std::mt19937& rng, const Pt& a, const Pt& b, double k, double room, std::vector<Piece>& out) {
  const double L = std::hypot(b.first - a.first, b.second - a.second);
  const Pt u{(b.first - a.first) / L, (b.second - a.second) / L};
  const Pt right{u.second, -u.first};  // outward
  const double side = sign(rng);       // +1 outward, -1 inward
  const Pt N{right.first * side, right.second * side};
  const double deep = side > 0 ? 3 * room : room;
  switch (pick(rng, 7)) {
    case 0:
      out.push_back({a, 0});
      return "line";
    case 1: {
      // A tiny bulge (a huge radius on a long edge) or a moderate one.
      const bool tiny = pick(rng, 2) != 0;
      const double bulge = sign(rng) * (tiny ? logu(rng, 1e-7, 1e-2) : uni(rng, 0.05, 0.45));
      if (bulge < 0 && std::fabs(bulge) * L / 2 > room) {
        out.push_back({a, 0});
        return "line";
      }
      out.push_back({a, bulge});
      return tiny ? "tiny-bulge" : "bulge";
    }
    case 2:
    case 3: {
      // A notch (inward) or spike (outward), its tip sharp or a tiny arc.
      const double w = std::max(0.02, std::min(0.6 * L, k * logu(rng, 0.03, 5)));
      const double h = std::min(deep, k * logu(rng, 0.1, 15));
      const double t = uni(rng, 0.2, 0.8 - w / L);
      const Pt m0 = add(a, u, t * L), m1 = add(a, u, t * L + w);
      const Pt tip = add(add(a, u, t * L + w * uni(rng, 0.2, 0.8)), N, h);
      out.push_back({a, 0});
      out.push_back({m0, 0});
      if (pick(rng, 3) == 0) {
        const double e = std::min(w / 4, logu(rng, 0.001, 0.2));
        out.push_back({add(tip, u, -e / 2), side * uni(rng, 0.1, 1.2)});
        out.push_back({add(tip, u, e / 2), 0});
      } else {
        out.push_back({tip, 0});
      }
      out.push_back({m1, 0});
      return side > 0 ? "spike" : "notch";
    }
    case 4: {
      // A slot or neck, its end straight or a keyhole's bulb.
      const double w = std::max(0.02, std::min(0.5 * L, k * logu(rng, 0.05, 4)));
      const double t = uni(rng, 0.2, 0.8 - w / L);
      const bool bulb = pick(rng, 2) != 0;
      const double rho = bulb ? std::min(0.2 * L, w / 2 * logu(rng, 1.05, 8)) : 0;
      const double h = std::min(deep - 2 * rho, k * logu(rng, 0.3, 12));
      if (h <= 0.01 || (bulb && rho <= w / 2 * 1.01)) {
        out.push_back({a, 0});
        return "line";
      }
      const Pt m0 = add(a, u, t * L), m1 = add(a, u, t * L + w);
      const Pt e0 = add(m0, N, h), e1 = add(m1, N, h);
      out.push_back({a, 0});
      out.push_back({m0, 0});
      if (bulb) {
        // The near-full arc about a centre beyond the slot's end.
        const Pt c = add(add(m0, u, w / 2), N, h + std::sqrt(rho * rho - w * w / 4));
        double sweep = 2 * PI - 2 * std::asin(w / 2 / rho);
        // Seen from outside the region the bulb runs as the loop does.
        const double turn =
            (e0.first - c.first) * (e1.second - c.second) - (e0.second - c.second) * (e1.first - c.first);
        if (turn > 0) sweep = -sweep;
        out.push_back({e0, std::tan(sweep / 4)});
      } else {
        out.push_back({e0, 0});
      }
      out.push_back({e1, 0});
      out.push_back({m1, 0});
      return bulb ? "keyhole" : "slot";
    }
    case 5: {
      // A tail ending in tangent half circles from a 180 degree cusp.
      const int m = 1 + pick(rng, 3);
      const double rho = std::min(L * 0.6 / (2 * m), k * logu(rng, 0.3, 8));
      const double len = std::min(deep - rho, rho * uni(rng, 1.6, 6));
      if (len <= 1.2 * rho) {
        out.push_back({a, 0});
        return "line";
      }
      const double t = uni(rng, 0.1, 0.9 - 2 * m * rho / L);
      const Pt p0 = add(a, u, t * L);
      Pt x = add(p0, N, len);
      out.push_back({a, 0});
      out.push_back({p0, 0});
      // The first half circle leaves x back towards the edge (-N): counter-
      // clockwise when -N is the outward normal, as each following one
      // turns the other way.
      double s = (-side > 0) ? 1 : -1;
      for (int i = 0; i < m; ++i) {
        out.push_back({x, s});
        x = add(x, u, 2 * rho);
        s = -s;
      }
      out.push_back({x, 0});
      out.push_back({add(p0, u, 2 * m * rho), 0});
      return "cusp-tail";
    }
    default: {
      // A line and an arc meeting a hair off tangent.
      const Pt mid = add(add(a, u, L * uni(rng, 0.3, 0.7)), N, std::min(deep, L * uni(rng, 0.02, 0.2)));
      const double eps = sign(rng) * logu(rng, 1e-9, 1e-3);
      const double dir = std::atan2(mid.second - a.second, mid.first - a.first) + eps;
      out.push_back({a, 0});
      out.push_back({mid, bulge_leaving(mid, b, dir)});
      return "near-tangent";
    }
  }
}

}  // namespace

Generated generate(std::mt19937& rng, double k) {
  for (int attempt = 0;; ++attempt) {
    const double R = std::max(1.5, std::min(150.0, k * logu(rng, 4, 80)));
    const int n = 3 + pick(rng, 6);
    std::vector<Pt> v;
    for (int i = 0; i < n; ++i) {
      const double ang = 2 * PI * (i + uni(rng, -0.3, 0.3)) / n;
      const double r = R * uni(rng, 0.6, 1);
      v.push_back({r * std::cos(ang), r * std::sin(ang)});
    }
    Generated g;
    // Inward features stay within a quarter of the least radius.
    const double room = 0.25 * 0.6 * R * std::cos(PI * 0.8 / n);
    for (int i = 0; i < n; ++i) {
      std::string f = attempt > 30 ? (g.loop.pieces.push_back({v[i], 0}), "line")
                                   : feature(rng, v[i], v[(i + 1) % n], k, room, g.loop.pieces);
      if (f != "line") g.features += (g.features.empty() ? "" : ",") + f;
    }
    if (g.features.empty()) g.features = "polygon";
    if (simple(g.loop, 0.002)) return g;
  }
}

std::string dxf_entities(const Loop& l, bool polyline) {
  if (polyline) {
    std::vector<Pt> points;
    std::vector<double> bulges;
    for (const Piece& p : l.pieces) {
      points.push_back(p.from);
      bulges.push_back(p.bulge);
    }
    return dxfjobs::dxf_bulged_polyline(points, bulges);
  }
  std::string s;
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    const Pt& a = l.pieces[i].from;
    const Pt& b = l.to(i);
    if (l.pieces[i].bulge == 0) {
      s += dxfjobs::dxf_line(a.first, a.second, b.first, b.second, 15);
      continue;
    }
    const Arc arc = arc_of(a, b, l.pieces[i].bulge);
    double a1 = arc.a0 * 180 / PI, a2 = (arc.a0 + arc.sweep) * 180 / PI;
    if (arc.sweep < 0) std::swap(a1, a2);
    s += dxfjobs::dxf_arc(arc.cx, arc.cy, arc.r, std::fmod(a1 + 720, 360.0), std::fmod(a2 + 720, 360.0));
  }
  return s;
}

std::string to_text(const Loop& l) {
  std::ostringstream o;
  o.precision(17);
  for (const Piece& p : l.pieces) o << p.from.first << " " << p.from.second << " " << p.bulge << ";";
  return o.str();
}

Loop from_text(const std::string& text) {
  Loop l;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    std::istringstream one(item);
    Piece p;
    if (one >> p.from.first >> p.from.second >> p.bulge) l.pieces.push_back(p);
  }
  return l;
}

}  // namespace drawnloop
