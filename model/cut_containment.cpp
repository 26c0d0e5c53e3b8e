#include "cut_containment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "drawing.h"
#include "geom_points.h"
#include "kerf_path.h"
#include "part.h"

namespace {

const double PI = 3.14159265358979323846;
const std::size_t NONE = static_cast<std::size_t>(-1);

bool finite_entity(const entity& e) {
  for (double v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.r})
    if (!std::isfinite(v)) return false;
  return true;
}

// The elements of a contour that take part: lines, arcs and circles with
// finite numbers (an arc or circle with a radius).
bool usable(const entity& e) {
  if (!finite_entity(e)) return false;
  if (e.type == "D") return true;
  return (e.type == "A" || e.type == "K") && e.r > 0;
}

// Start angle (radians) and signed sweep of an arc.
void arc_angles(const entity& e, double& a0, double& s) {
  a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
  s = arc_sweep_deg(e) * PI / 180;
}

// A closed contour as the rule sees it.
struct ring {
  const std::vector<entity>* es = nullptr;
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  double area = 0;  // absolute
  bool closed = false;
  bool any = false;  // holds an element that takes part

  void grow(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }

  explicit ring(const std::vector<entity>* contour) : es(contour) {
    if (!es) return;
    bool first = true;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bool circles_only = true;
    for (const entity& e : *es) {
      if (!usable(e)) continue;
      any = true;
      if (e.type == "K") {
        grow(e.xc - e.r, e.yc - e.r);
        grow(e.xc + e.r, e.yc + e.r);
        continue;
      }
      circles_only = false;
      if (first) sx = e.x1, sy = e.y1, first = false;
      ex = e.x2;
      ey = e.y2;
      grow(e.x1, e.y1);
      grow(e.x2, e.y2);
      if (e.type == "A") {
        double a0 = 0, s = 0;
        arc_angles(e, a0, s);
        double xs[4], ys[4];
        for (int k = 0, n = arc_axis_points(e.xc, e.yc, e.r, a0, s, xs, ys); k < n; ++k) grow(xs[k], ys[k]);
      }
    }
    area = std::fabs(contour_area(*es));
    const double size = std::max({xmax - xmin, ymax - ymin, 1e-9});
    closed = any && (circles_only || std::hypot(ex - sx, ey - sy) <= 1e-6 * std::max(1.0, size));
  }

  // Crossings of the ray from (px, py) towards +x with the contour, odd
  // when the point lies inside.  Arcs are taken in pieces that run up or
  // down only, each like a line: it counts when its ends lie on either
  // side of the ray (the upper end strictly above).
  bool inside(double px, double py) const {
    bool in = false;
    auto piece = [&](double y1, double y2, double xi) {
      if ((y1 > py) != (y2 > py) && xi > px) in = !in;
    };
    for (const entity& e : *es) {
      if (!usable(e)) continue;
      if (e.type == "D") {
        if ((e.y1 > py) != (e.y2 > py)) piece(e.y1, e.y2, e.x1 + (py - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1));
        continue;
      }
      const double h2 = e.r * e.r - (py - e.yc) * (py - e.yc);
      if (e.type == "K") {
        if (h2 <= 0) continue;
        const double h = std::sqrt(h2);
        if (e.xc + h > px) in = !in;
        if (e.xc - h > px) in = !in;
        continue;
      }
      double a0 = 0, s = 0;
      arc_angles(e, a0, s);
      // Cut at the top and the bottom of the circle.
      std::vector<double> cuts;
      for (int k = -5; k <= 5; ++k) {
        const double b = PI / 2 + k * PI;
        const double d = s > 0 ? b - a0 : a0 - b;
        if (d > 0 && d < std::fabs(s)) cuts.push_back(d);
      }
      std::sort(cuts.begin(), cuts.end());
      double from = 0, fy = e.y1;
      cuts.push_back(std::fabs(s));
      for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double to = cuts[i];
        const bool last = i + 1 == cuts.size();
        const double b = a0 + (s > 0 ? to : -to);
        const double ty = last ? e.y2 : e.yc + e.r * std::sin(b);
        const double mid = a0 + (s > 0 ? 1 : -1) * (from + to) / 2;
        const double h = h2 > 0 ? std::sqrt(h2) : 0;
        piece(fy, ty, std::cos(mid) >= 0 ? e.xc + h : e.xc - h);
        from = to;
        fy = ty;
      }
    }
    return in;
  }
};

// The point of a contour's element to ask about: its middle.
std::pair<double, double> middle_of(const entity& e) {
  if (e.type == "D") return {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
  if (e.type == "K") {
    const double a = e.a0 * PI / 180 + PI;
    return {e.xc + e.r * std::cos(a), e.yc + e.r * std::sin(a)};
  }
  double a0 = 0, s = 0;
  arc_angles(e, a0, s);
  return {e.xc + e.r * std::cos(a0 + s / 2), e.yc + e.r * std::sin(a0 + s / 2)};
}

// Whether ring a encloses ring b.
bool encloses(const ring& a, const ring& b) {
  if (!a.closed || !b.any || !(a.area > b.area)) return false;
  const double size = std::max({a.xmax - a.xmin, a.ymax - a.ymin, std::fabs(a.xmin), std::fabs(a.xmax),
                                std::fabs(a.ymin), std::fabs(a.ymax), 1.0});
  const double eps = 1e-7 * size;
  if (b.xmin < a.xmin - eps || b.xmax > a.xmax + eps || b.ymin < a.ymin - eps || b.ymax > a.ymax + eps)
    return false;
  // The middle of one of b's elements (up to 16 spread along it) that is
  // clear of a's line decides.
  const std::vector<entity>& es = *b.es;
  const std::size_t m = es.size(), step = std::max<std::size_t>(1, m / 16);
  for (std::size_t i = 0; i < m; i += step) {
    if (!usable(es[i])) continue;
    const std::pair<double, double> p = middle_of(es[i]);
    if (distance_to_elements(*a.es, p.first, p.second) <= eps) continue;
    return a.inside(p.first, p.second);
  }
  return false;
}

// For each ring the enclosing ring of the least area, or NONE.
std::vector<std::size_t> nearest_enclosers(const std::vector<ring>& rings) {
  const std::size_t n = rings.size();
  std::vector<std::size_t> up(n, NONE);
  auto consider = [&](std::size_t a, std::size_t b) {
    if (a == b || (up[b] != NONE && !(rings[a].area < rings[up[b]].area))) return;
    if (encloses(rings[a], rings[b])) up[b] = a;
  };
  if (n <= 32) {
    for (std::size_t b = 0; b < n; ++b)
      for (std::size_t a = 0; a < n; ++a) consider(a, b);
    return up;
  }
  // Many contours (the parts of a job): a ring that encloses b covers the
  // middle of b's box, so only the rings listed in that cell of a grid are
  // asked, and the few rings too large to list cell by cell.
  double extent = 0;
  std::size_t counted = 0;
  for (const ring& r : rings)
    if (r.any) {
      extent += std::max(r.xmax - r.xmin, r.ymax - r.ymin);
      ++counted;
    }
  if (counted == 0) return up;
  const double cell = std::max(extent / static_cast<double>(counted), 1e-9);
  auto cell_of = [&](double v) {
    const double c = std::floor(v / cell);
    return static_cast<std::int64_t>(std::max(-1.0e15, std::min(1.0e15, c)));
  };
  auto key = [](std::int64_t cx, std::int64_t cy) {
    return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cy);
  };
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  std::vector<std::size_t> large;
  for (std::size_t a = 0; a < n; ++a) {
    const ring& r = rings[a];
    if (!r.closed) continue;
    const std::int64_t x0 = cell_of(r.xmin), x1 = cell_of(r.xmax), y0 = cell_of(r.ymin), y1 = cell_of(r.ymax);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
      large.push_back(a);
      continue;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx)
      for (std::int64_t cy = y0; cy <= y1; ++cy) cells[key(cx, cy)].push_back(a);
  }
  for (std::size_t b = 0; b < n; ++b) {
    const ring& r = rings[b];
    if (!r.any) continue;
    const auto it = cells.find(key(cell_of((r.xmin + r.xmax) / 2), cell_of((r.ymin + r.ymax) / 2)));
    if (it != cells.end())
      for (std::size_t a : it->second) consider(a, b);
    for (std::size_t a : large) consider(a, b);
  }
  return up;
}

// The stable reorder: items are taken in the order given; one whose
// encloser (or an encloser further out) is placed already goes just
// before the nearest of them, every other one at the end.  What is placed
// keeps its deeper items before it, so the order stays sound at each step.
std::vector<std::size_t> enclosed_first(const std::vector<std::size_t>& up, std::vector<containment_move>* moves) {
  const std::size_t n = up.size();
  // Every encloser later than what it encloses (and so, link by link,
  // every encloser further out): the order given keeps the rule.
  bool kept = true;
  for (std::size_t x = 0; x < n && kept; ++x) kept = up[x] == NONE || up[x] > x;
  if (kept) {
    std::vector<std::size_t> same(n);
    for (std::size_t x = 0; x < n; ++x) same[x] = x;
    return same;
  }
  std::list<std::size_t> out;
  std::vector<std::list<std::size_t>::iterator> at(n);
  std::vector<char> placed(n, 0);
  for (std::size_t x = 0; x < n; ++x) {
    std::size_t a = up[x];
    for (std::size_t steps = 0; a != NONE && !placed[a] && steps < n; ++steps) a = up[a];
    if (a == NONE || !placed[a]) {
      at[x] = out.insert(out.end(), x);
    } else {
      at[x] = out.insert(at[a], x);
      if (moves) moves->push_back({x, a});
    }
    placed[x] = 1;
  }
  return std::vector<std::size_t>(out.begin(), out.end());
}

}  // namespace

std::vector<std::size_t> containment_order(const std::vector<const std::vector<entity>*>& contours,
                                           std::vector<containment_move>* moves) {
  std::vector<ring> rings;
  rings.reserve(contours.size());
  for (const std::vector<entity>* c : contours) rings.emplace_back(c);
  return enclosed_first(nearest_enclosers(rings), moves);
}

std::vector<std::size_t> contour_cut_order(const part& p, std::vector<containment_move>* moves) {
  std::vector<const std::vector<entity>*> contours;
  contours.reserve(p.polylines.size());
  for (const polyline& pl : p.polylines) contours.push_back(&pl.entities);
  return containment_order(contours, moves);
}

std::vector<std::size_t> part_cut_order(const drawing& d, std::vector<containment_move>* moves) {
  std::vector<const std::vector<entity>*> outlines;
  outlines.reserve(d.parts.size());
  for (const part& p : d.parts) outlines.push_back(p.polylines.empty() ? nullptr : &p.polylines.back().entities);
  return containment_order(outlines, moves);
}

namespace {

template <class T>
bool rearrange(std::vector<T>& items, const std::vector<std::size_t>& order) {
  if (keeps_given_order(order)) return false;
  std::vector<T> fresh;
  fresh.reserve(items.size());
  for (std::size_t k : order) fresh.push_back(std::move(items[k]));
  items = std::move(fresh);
  return true;
}

}  // namespace

bool put_in_cut_order(part& p, std::vector<containment_move>* moves) {
  return rearrange(p.polylines, contour_cut_order(p, moves));
}

bool put_in_cut_order(drawing& d, std::vector<containment_move>* moves) {
  return rearrange(d.parts, part_cut_order(d, moves));
}

job_cut_order cut_order_of(const drawing& d) {
  job_cut_order o;
  o.parts = part_cut_order(d, &o.part_moves);
  o.contours.resize(d.parts.size());
  o.contour_moves.resize(d.parts.size());
  for (std::size_t i = 0; i < d.parts.size(); ++i) o.contours[i] = contour_cut_order(d.parts[i], &o.contour_moves[i]);
  return o;
}

bool keeps_given_order(const std::vector<std::size_t>& order) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] != i) return false;
  return true;
}
