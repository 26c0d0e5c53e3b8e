#include "part_nearness.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

struct part_nearness::one {
  std::vector<entity> elements;  // every contour's entities
  std::unique_ptr<contour_distance> distance;
  std::vector<chord> chords;  // for the inside test
  double sag = 0;             // how far the chords may lie from the contours
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;

  // Inside the outline and outside the holes: an odd number of contours
  // crossed on the way out to the right.
  bool holds(double x, double y) const {
    bool in = false;
    for (const chord& c : chords)
      if ((c.ay > y) != (c.by > y) && x < c.ax + (y - c.ay) * (c.bx - c.ax) / (c.by - c.ay)) in = !in;
    return in;
  }
};

part_nearness::part_nearness(const std::vector<part>& parts) {
  for (const part& p : parts) {
    auto o = std::make_unique<one>();
    for (const polyline& pl : p.polylines)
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
    parts_.push_back(std::move(o));
  }
}

part_nearness::~part_nearness() = default;

int part_nearness::point_near(double x, double y, double keep, int own) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (static_cast<int>(i) == own) continue;
    one& o = *parts_[i];
    if (x < o.xmin - keep || x > o.xmax + keep || y < o.ymin - keep || y > o.ymax + keep) continue;
    if (keep > 0 && o.distance->distance(x, y) < keep) return static_cast<int>(i);
    // The chords are made once, fine enough for the nearest distance asked
    // about: a point further than that from the contours lies on the same
    // side of them as of their chords.
    const double sag = keep > 0 ? keep / 4 : 1e-6;
    if (o.chords.empty() || sag < o.sag) {
      o.chords.clear();
      o.sag = sag;
      for (const entity& e : o.elements) add_chords(e, sag, o.chords);
    }
    if (o.holds(x, y)) return static_cast<int>(i);
  }
  return -1;
}

int part_nearness::segment_near(double ax, double ay, double bx, double by, double keep, int own) const {
  const double l = std::hypot(bx - ax, by - ay);
  const int n = keep > 0 ? std::max(1, std::min(4096, static_cast<int>(std::ceil(8 * l / keep)))) : 1;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const int hit = point_near(ax + t * (bx - ax), ay + t * (by - ay), keep, own);
    if (hit >= 0) return hit;
  }
  return -1;
}

int part_nearness::arc_near(double cx, double cy, double ax, double ay, double bx, double by, bool ccw,
                            double keep, int own) const {
  const double r = std::hypot(ax - cx, ay - cy);
  const double a0 = std::atan2(ay - cy, ax - cx), a1 = std::atan2(by - cy, bx - cx);
  double s = std::fmod(a1 - a0, 2 * PI);
  if (ccw && s < 0) s += 2 * PI;
  if (!ccw && s > 0) s -= 2 * PI;
  const double l = r * std::fabs(s);
  const int n = keep > 0 ? std::max(1, std::min(4096, static_cast<int>(std::ceil(8 * l / keep)))) : 8;
  for (int i = 0; i <= n; ++i) {
    const double t = a0 + s * i / n;
    const int hit = point_near(i == n ? bx : cx + r * std::cos(t), i == n ? by : cy + r * std::sin(t), keep, own);
    if (hit >= 0) return hit;
  }
  return -1;
}
