#include "part_nearness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "box_tree.h"
#include "geom_points.h"
#include "kerf_path.h"
#include "part.h"

namespace {

const double PI = 3.14159265358979323846;

struct chord {
  double ax, ay, bx, by;
};

// The chords of an element for the inside test, no further from it than
// `sag`; a line is its own chord.
void add_chords(const entity& e, double sag, std::vector<chord>& out) {
  if (e.type == "D") {
    out.push_back({e.x1, e.y1, e.x2, e.y2});
    return;
  }
  if ((e.type != "A" && e.type != "K") || !(e.r > 0) || !std::isfinite(e.r)) return;
  double a0 = 0, s = 2 * PI;
  if (e.type == "A") {
    a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    s = arc_sweep_deg(e) * PI / 180;
  }
  // A chord of angle t lies r (1 - cos(t / 2)) from its arc.
  const double t = sag < e.r ? 2 * std::acos(1 - sag / e.r) : PI / 2;
  const int n = std::max(1, std::min(4096, static_cast<int>(std::ceil(std::fabs(s) / std::max(t, 1e-9)))));
  double px = e.type == "A" ? e.x1 : e.xc + e.r, py = e.type == "A" ? e.y1 : e.yc;
  for (int i = 1; i <= n; ++i) {
    double x = e.xc + e.r * std::cos(a0 + s * i / n), y = e.yc + e.r * std::sin(a0 + s * i / n);
    if (i == n && e.type == "A") x = e.x2, y = e.y2;
    out.push_back({px, py, x, y});
    px = x;
    py = y;
  }
}

bool finite_box(const plane::box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

// A little more than the rounding of a distance or a sample point can
// change among numbers of the size of `scale`: boxes grown by it hold
// every point and every element they are asked about.
double grain(double scale) { return 1e-9 * (1 + scale); }

// How many steps a path of length l is looked at in: every eighth of keep.
int steps(double l, double keep, int without_keep) {
  return keep > 0 ? std::max(1, std::min(4096, static_cast<int>(std::ceil(8 * l / keep)))) : without_keep;
}

}  // namespace

struct part_nearness::one {
  std::vector<entity> elements;  // every contour's entities
  std::unique_ptr<contour_distance> distance;
  std::vector<chord> chords;  // for the inside test
  double sag = 0;             // how far the chords may lie from the contours
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;

  bool items_made = false;  // the elements' tree (made when first asked)

  // The chords in bands along y (made with the chords): a chord lies in
  // every band its ends span; those that are not all numbers lie in none
  // and are always tried.
  double band_y0 = 0, band_h = 1;
  std::vector<std::vector<std::uint32_t>> bands;
  std::vector<std::uint32_t> loose_chords;

  bool toggles(const chord& c, double x, double y) const {
    return (c.ay > y) != (c.by > y) && x < c.ax + (y - c.ay) * (c.bx - c.ax) / (c.by - c.ay);
  }

  // Inside the outline and outside the holes: an odd number of contours
  // crossed on the way out to the right.  A chord crossed lies in the band
  // of y (its ends lie on both sides of y), so the bands give the same
  // count as all chords.
  bool holds(double x, double y, bool indexed) const {
    bool in = false;
    if (!indexed || bands.empty()) {
      for (const chord& c : chords)
        if (toggles(c, x, y)) in = !in;
      return in;
    }
    for (std::uint32_t i : bands[band(y)])
      if (toggles(chords[i], x, y)) in = !in;
    for (std::uint32_t i : loose_chords)
      if (toggles(chords[i], x, y)) in = !in;
    return in;
  }

  std::size_t band(double y) const {
    const double t = std::floor((y - band_y0) / band_h);
    if (!(t > 0)) return 0;
    if (t >= static_cast<double>(bands.size() - 1)) return bands.size() - 1;
    return static_cast<std::size_t>(t);
  }

  void make_chords(double s) {
    chords.clear();
    sag = s;
    for (const entity& e : elements) add_chords(e, s, chords);
    bands.clear();
    loose_chords.clear();
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const chord& c : chords)
      if (std::isfinite(c.ax) && std::isfinite(c.ay) && std::isfinite(c.bx) && std::isfinite(c.by)) {
        lo = std::min({lo, c.ay, c.by});
        hi = std::max({hi, c.ay, c.by});
      }
    const std::size_t n = std::max<std::size_t>(1, std::min<std::size_t>(4096, chords.size() / 4));
    band_y0 = lo;
    band_h = hi > lo && std::isfinite(hi - lo) ? (hi - lo) / static_cast<double>(n) : 1;
    if (!(band_h > 0) || !std::isfinite(band_h)) band_h = 1;
    bands.assign(n, {});
    for (std::size_t i = 0; i < chords.size(); ++i) {
      const chord& c = chords[i];
      if (!(std::isfinite(c.ax) && std::isfinite(c.ay) && std::isfinite(c.bx) && std::isfinite(c.by))) {
        loose_chords.push_back(static_cast<std::uint32_t>(i));
        continue;
      }
      for (std::size_t b = band(std::min(c.ay, c.by)), last = band(std::max(c.ay, c.by)); b <= last; ++b)
        bands[b].push_back(static_cast<std::uint32_t>(i));
    }
  }

  // Whether an element lies nearer than keep > 0 to (x, y).  Through the
  // tree only the elements near the point are asked; the answer is the same.
  bool edge_near(double x, double y, double keep, bool indexed) {
    if (!indexed) return distance->distance(x, y) < keep;
    if (!items_made) {
      distance->make_index();
      items_made = true;
    }
    return distance->nearer_than(x, y, keep);
  }
};

struct part_nearness::index {
  plane::box_tree parts;
  std::vector<int> loose;  // parts whose box is not all numbers: always tried
};

part_nearness::part_nearness(const std::vector<part>& parts, search how) {
  std::vector<plane::box> boxes;
  for (const part& p : parts) {
    auto o = std::make_unique<one>();
    // Material is bounded by the outlines and holes only: a line cut along
    // ("CENTRE") has no inside and no material beside it to take from.
    for (const polyline& pl : p.polylines)
      if (contour_is_sided(pl))
        for (const entity& e : pl.entities) o->elements.push_back(e);
    o->distance = std::make_unique<contour_distance>(o->elements);
    for (const entity& e : o->elements) {
      std::vector<chord> c;
      add_chords(e, 1e300, c);
      for (const chord& k : c) {
        o->xmin = std::min({o->xmin, k.ax, k.bx});
        o->xmax = std::max({o->xmax, k.ax, k.bx});
        o->ymin = std::min({o->ymin, k.ay, k.by});
        o->ymax = std::max({o->ymax, k.ay, k.by});
      }
      if (e.type == "A" || e.type == "K") {
        o->xmin = std::min(o->xmin, e.xc - e.r);
        o->xmax = std::max(o->xmax, e.xc + e.r);
        o->ymin = std::min(o->ymin, e.yc - e.r);
        o->ymax = std::max(o->ymax, e.yc + e.r);
      }
    }
    boxes.push_back({o->xmin, o->ymin, o->xmax, o->ymax});
    parts_.push_back(std::move(o));
  }
  if (how == search::every_part) return;
  index_ = std::make_unique<index>();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const plane::box& b = boxes[i];
    // A part without elements keeps its empty box and is never near.
    if (b.x0 > b.x1 || b.y0 > b.y1) continue;
    if (!finite_box(b)) {
      index_->loose.push_back(static_cast<int>(i));
      boxes[i] = {1, 1, 0, 0};  // left out of the tree
    }
  }
  index_->parts = plane::box_tree(boxes);
}

part_nearness::~part_nearness() = default;

void part_nearness::candidates(double x0, double y0, double x1, double y1, double keep, int own,
                               std::vector<int>& out) const {
  out.clear();
  if (!index_) {
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (static_cast<int>(i) != own) out.push_back(static_cast<int>(i));
    return;
  }
  // Every part whose box grown by keep holds a point of the box, and a
  // grain more: the test of each point against each part's box follows.
  const double r = keep + grain(std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1), keep}));
  // Beyond any coordinate of a job (or not a number) every part is tried.
  if (!(r < 1e250)) {
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (static_cast<int>(i) != own) out.push_back(static_cast<int>(i));
    return;
  }
  index_->parts.each_meeting({x0 - r, y0 - r, x1 + r, y1 + r}, [&](std::size_t i) {
    if (static_cast<int>(i) != own) out.push_back(static_cast<int>(i));
  });
  for (int i : index_->loose)
    if (i != own) out.push_back(i);
  std::sort(out.begin(), out.end());
}

int part_nearness::near_among(double x, double y, double keep, const std::vector<int>& which) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  const bool indexed = index_ != nullptr;
  for (int i : which) {
    one& o = *parts_[static_cast<std::size_t>(i)];
    if (x < o.xmin - keep || x > o.xmax + keep || y < o.ymin - keep || y > o.ymax + keep) continue;
    if (keep > 0 && o.edge_near(x, y, keep, indexed)) return i;
    // The chords are made once, fine enough for the nearest distance asked
    // about: a point further than that from the contours lies on the same
    // side of them as of their chords.
    const double sag = keep > 0 ? keep / 4 : 1e-6;
    if (o.chords.empty() || sag < o.sag) o.make_chords(sag);
    if (o.holds(x, y, indexed)) return i;
  }
  return -1;
}

int part_nearness::point_near(double x, double y, double keep, int own) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  std::vector<int> which;
  candidates(x, y, x, y, keep, own, which);
  return near_among(x, y, keep, which);
}

int part_nearness::segment_near(double ax, double ay, double bx, double by, double keep, int own) const {
  const double l = std::hypot(bx - ax, by - ay);
  const int n = steps(l, keep, 1);
  std::vector<int> which;
  if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))
    candidates(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), keep, own, which);
  else
    candidates(-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL, keep, own, which);
  if (which.empty()) return -1;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const int hit = near_among(ax + t * (bx - ax), ay + t * (by - ay), keep, which);
    if (hit >= 0) return hit;
  }
  return -1;
}

namespace {

// The box of the points of the arc about c of radius r from angle a0
// sweeping s (radians), its end (bx, by) included: its ends and the
// points where it passes an axis direction (give or take a little, so
// that no point of it lies beyond the box by more than rounding).
plane::box arc_box(double cx, double cy, double r, double a0, double s, double ax, double ay, double bx, double by) {
  plane::box b{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  double xs[4], ys[4];
  for (int k = 0, n = arc_axis_points(cx, cy, r, a0, s, xs, ys); k < n; ++k)
    b = {std::min(b.x0, xs[k]), std::min(b.y0, ys[k]), std::max(b.x1, xs[k]), std::max(b.y1, ys[k])};
  return b;
}

}  // namespace

int part_nearness::arc_near(double cx, double cy, double ax, double ay, double bx, double by, bool ccw,
                            double keep, int own) const {
  const double r = std::hypot(ax - cx, ay - cy);
  const double a0 = std::atan2(ay - cy, ax - cx), a1 = std::atan2(by - cy, bx - cx);
  double s = std::fmod(a1 - a0, 2 * PI);
  if (ccw && s < 0) s += 2 * PI;
  if (!ccw && s > 0) s -= 2 * PI;
  const double l = r * std::fabs(s);
  const int n = steps(l, keep, 8);
  std::vector<int> which;
  const plane::box b = arc_box(cx, cy, r, a0, s, ax, ay, bx, by);
  if (finite_box(b))
    candidates(b.x0, b.y0, b.x1, b.y1, keep, own, which);
  else
    candidates(-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL, keep, own, which);
  if (which.empty()) return -1;
  for (int i = 0; i <= n; ++i) {
    const double t = a0 + s * i / n;
    const int hit = near_among(i == n ? bx : cx + r * std::cos(t), i == n ? by : cy + r * std::sin(t), keep, which);
    if (hit >= 0) return hit;
  }
  return -1;
}

int part_nearness::path_near(const std::vector<entity>& path, double keep, int own) const {
  for (const entity& e : path) {
    int hit = -1;
    if (e.type == "D") {
      hit = segment_near(e.x1, e.y1, e.x2, e.y2, keep, own);
    } else if (e.type == "K" || (e.type == "A" && e.x1 == e.x2 && e.y1 == e.y2)) {
      if (e.type == "A" && !whole_turn(e)) continue;
      // Two halves, through the point opposite the start.
      const double sx = e.type == "K" ? e.xc + e.r : e.x1, sy = e.type == "K" ? e.yc : e.y1;
      const double ox = 2 * e.xc - sx, oy = 2 * e.yc - sy;
      hit = arc_near(e.xc, e.yc, sx, sy, ox, oy, e.dir == "+", keep, own);
      if (hit < 0) hit = arc_near(e.xc, e.yc, ox, oy, sx, sy, e.dir == "+", keep, own);
    } else if (e.type == "A") {
      hit = arc_near(e.xc, e.yc, e.x1, e.y1, e.x2, e.y2, e.dir == "+", keep, own);
    }
    if (hit >= 0) return hit;
  }
  return -1;
}
