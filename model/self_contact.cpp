#include "self_contact.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "chain_loops.h"
#include "cut_containment.h"
#include "geom_points.h"
#include "kerf_path.h"
#include "plane_vec.h"
#include "polyline.h"
#include "settings.h"
#include "tolerances.h"

namespace {

const double PI = 3.14159265358979323846;

using plane::vec;

// A line from p to q, or an arc about c of radius r from angle a sweeping
// s radians (counter-clockwise positive).
struct element {
  bool arc = false;
  vec p, q, c;
  double r = 0, a = 0, s = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;

  double length() const { return arc ? r * std::fabs(s) : norm(q - p); }
  vec at(double t) const {
    if (!arc) return p + t * (q - p);
    const double b = a + t * s;
    return c + r * vec{std::cos(b), std::sin(b)};
  }
  // Unit direction of travel at t.
  vec tangent(double t) const {
    if (!arc) return (1 / norm(q - p)) * (q - p);
    const double b = a + t * s;
    return s > 0 ? vec{-std::sin(b), std::cos(b)} : vec{std::sin(b), -std::cos(b)};
  }
  // Parameter of a point on the element's line or circle, measured from
  // the start in the sense of travel (an arc: from just before its start).
  double param(vec v) const {
    if (!arc) {
      const vec d = q - p;
      return dot(v - p, d) / dot(d, d);
    }
    double b = std::remainder(std::atan2(v.y - c.y, v.x - c.x) - a, 2 * PI);
    if (s > 0 && b < -1e-12) b += 2 * PI;
    if (s < 0 && b > 1e-12) b -= 2 * PI;
    return b / s;
  }
  double distance(vec v) const {
    double t = param(v);
    if (t >= 0 && t <= 1) return norm(v - at(t));
    return std::min(norm(v - p), norm(v - q));
  }
};


// Points closer than this count as one: the texts' rounding, or a
// millionth of the contour's own size (the larger side of the box of its
// ends) where that is more; never more because of where it lies, and the
// same length in either unit.
double contact_snap(const std::vector<entity>& contour) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const entity& e : contour) {
    if (e.type != "D" && e.type != "A") continue;
    for (const auto& v : {std::make_pair(e.x1, e.y1), std::make_pair(e.x2, e.y2)})
      if (std::isfinite(v.first) && std::isfinite(v.second)) {
        x0 = std::min(x0, v.first);
        x1 = std::max(x1, v.first);
        y0 = std::min(y0, v.second);
        y1 = std::max(y1, v.second);
      }
  }
  const double size = x1 >= x0 ? std::max(x1 - x0, y1 - y0) : 0;
  // The texts' rounding of an inch job (the coarser unit) in the job's
  // unit: points that near count as one in either unit.
  const double grain = inches_in_unit(2e-6, TABLE_im);
  return std::max(grain, 1e-6 * size);
}

// A stretch of contour no longer than this, between two passes that meet,
// is a speck rather than a loop: the smallest length the flattening keeps,
// the same length in either unit.
double speck_length() { return gTENTHTAU; }
// The longest hairpin whose sides, running along each other, leave the
// contour's sides as they are: far below any tool (gTENTAU, the same
// length in either unit).  A longer one runs back along itself.
double hairpin_length() { return gTENTAU; }

bool finite(std::initializer_list<double> vs) {
  for (double v : vs)
    if (!std::isfinite(v)) return false;
  return true;
}

// The lines and arcs of the contour that have a length.
std::vector<element> read_elements(const std::vector<entity>& contour, std::vector<std::size_t>& source) {
  std::vector<element> out;
  out.reserve(contour.size());
  source.reserve(contour.size());
  std::size_t chained = 0;
  for (const entity& e : contour)
    if (e.type == "D" || e.type == "A") ++chained;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const entity& e = contour[i];
    element el;
    if (e.type == "D") {
      if (!finite({e.x1, e.y1, e.x2, e.y2})) continue;
      el.p = {e.x1, e.y1};
      el.q = {e.x2, e.y2};
      if (!(norm(el.q - el.p) > 0)) continue;
    } else if (e.type == "A") {
      if (!finite({e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.r, e.a1, e.a2}) || !(e.r > 0)) continue;
      el.arc = true;
      el.c = {e.xc, e.yc};
      el.r = e.r;
      el.p = {e.x1, e.y1};
      el.q = {e.x2, e.y2};
      el.a = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
      el.s = arc_sweep_deg(e) * PI / 180;
      // An arc that ends where it starts, among other elements, is an
      // element of no length.
      if (chained > 1 && e.x1 == e.x2 && e.y1 == e.y2) continue;
    } else {
      continue;
    }
    out.push_back(el);
    source.push_back(i);
  }
  return out;
}

void set_box(element& e, double grow) {
  e.xmin = std::min(e.p.x, e.q.x);
  e.xmax = std::max(e.p.x, e.q.x);
  e.ymin = std::min(e.p.y, e.q.y);
  e.ymax = std::max(e.p.y, e.q.y);
  if (e.arc) {
    double xs[4], ys[4];
    for (int k = 0, n = arc_axis_points(e.c.x, e.c.y, e.r, e.a, e.s, xs, ys); k < n; ++k) {
      e.xmin = std::min(e.xmin, xs[k]);
      e.xmax = std::max(e.xmax, xs[k]);
      e.ymin = std::min(e.ymin, ys[k]);
      e.ymax = std::max(e.ymax, ys[k]);
    }
  }
  e.xmin -= grow;
  e.ymin -= grow;
  e.xmax += grow;
  e.ymax += grow;
}

class finder {
 public:
  finder(const std::vector<element>& els, double snap, double speck)
      : e_(els), snap_(snap), speck_(speck), m_(els.size()), o_(els.empty() ? vec{} : els[0].p) {
    from_start_.reserve(m_ + 1);
    from_start_.push_back(0);
    area_to_.reserve(m_ + 1);
    area_to_.push_back(0);
    for (std::size_t i = 0; i < m_; ++i) {
      from_start_.push_back(from_start_.back() + e_[i].length());
      area_to_.push_back(area_to_.back() + area_of(i, 0, 1));
    }
  }

  self_contact result;
  // When given: for every touch, each pass through the middle of an
  // element, as (element, parameter).
  std::vector<std::pair<std::size_t, double>>* cuts = nullptr;

  // Looks at one pair of elements; true once a crossing is found.
  bool pair(std::size_t i, std::size_t j) {
    const element& a = e_[i];
    const element& b = e_[j];
    // Points where the two meet: true intersections, then ends of either
    // lying on the other.
    vec pts[8];
    int n = 0;
    bool overlap = false;
    if (!a.arc && !b.arc) {
      const vec d1 = a.q - a.p, d2 = b.q - b.p;
      const double den = cross(d1, d2);
      if (std::fabs(den) > 1e-12 * norm(d1) * norm(d2)) {
        const double t = cross(b.p - a.p, d2) / den;
        pts[n++] = a.p + t * d1;
      } else if (std::fabs(cross(d1, b.p - a.p)) / norm(d1) < snap_) {
        overlap = collinear_overlap(a, b);
      }
    } else if (a.arc != b.arc) {
      const element& l = a.arc ? b : a;
      const element& c = a.arc ? a : b;
      const vec d = (1 / norm(l.q - l.p)) * (l.q - l.p);
      const vec foot = l.p + dot(c.c - l.p, d) * d;
      const double h = norm(c.c - foot);
      if (h <= c.r + snap_) {
        const double w = std::sqrt(std::max(0.0, c.r * c.r - h * h));
        pts[n++] = foot + w * d;
        pts[n++] = foot - (w * d);
      }
    } else {
      const double d = norm(b.c - a.c);
      if (d < 1e-12 * (a.r + b.r)) {
        if (std::fabs(a.r - b.r) < snap_) overlap = arc_overlap(a, b) || arc_overlap(b, a);
      } else if (d <= a.r + b.r + snap_ && d >= std::fabs(a.r - b.r) - snap_) {
        const double x = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
        const double h = std::sqrt(std::max(0.0, a.r * a.r - x * x));
        const vec u = (1 / d) * (b.c - a.c);
        const vec base = a.c + x * u;
        pts[n++] = base + h * vec{-u.y, u.x};
        pts[n++] = base - h * vec{-u.y, u.x};
      }
    }
    if (overlap && !nothing_between({false, i, 0}, {false, j, 1}) && !nothing_between({false, j, 0}, {false, i, 1})) {
      found(self_contact_kind::crosses, i, j, a.p);
      return true;
    }
    // Intersections of the lines and circles count where they lie on both
    // elements.
    int kept = 0;
    for (int k = 0; k < n; ++k)
      if (a.distance(pts[k]) < snap_ && b.distance(pts[k]) < snap_) pts[kept++] = pts[k];
    n = kept;
    for (const vec& v : {a.p, a.q})
      if (b.distance(v) < snap_) pts[n++] = v;
    for (const vec& v : {b.p, b.q})
      if (a.distance(v) < snap_) pts[n++] = v;
    for (int k = 0; k < n; ++k) {
      const place pa = place_on(i, pts[k]), pb = place_on(j, pts[k]);
      if (pa.same_as(pb)) continue;  // the joint of neighbours
      if (nothing_between(pa, pb) || nothing_between(pb, pa)) continue;
      if (beside_sharp_joint(i, j, pts[k])) continue;
      const self_contact_kind kind = classify(pa, pb);
      if (kind == self_contact_kind::crosses) {
        found(kind, i, j, pts[k]);
        return true;
      }
      if (result.kind == self_contact_kind::none) found(kind, i, j, pts[k]);
      if (cuts) {
        for (const place& p : {pa, pb})
          if (!p.vertex) cuts->emplace_back(p.at, p.t);
      }
    }
    return false;
  }

 private:
  // A place on the contour: a vertex (the start of element `at`) or a
  // point inside element `at` at parameter t.
  struct place {
    bool vertex = false;
    std::size_t at = 0;
    double t = 0;
    bool same_as(const place& o) const { return vertex && o.vertex && at == o.at; }
  };

  place place_on(std::size_t i, vec v) const {
    const element& e = e_[i];
    place p;
    p.at = i;
    if (norm(v - e.p) < snap_) {
      p.vertex = true;
    } else if (norm(v - e.q) < snap_) {
      p.vertex = true;
      p.at = (i + 1) % m_;
    } else {
      p.t = std::min(1.0, std::max(0.0, e.param(v)));
    }
    return p;
  }

  // Whether v, where elements i and j meet, is the joint of neighbours
  // that turn back there (a spike, or a cusp): near such a joint the two
  // stay within the snap of each other for a short way, by how little they
  // part at first (the spike's angle) and by their bends, and where they
  // meet at a slight angle the texts' rounding of their common end moves
  // the point where their lines or circles meet along them, farther than
  // the snap.  An arc whose end was moved onto a joint over a gap (a
  // corner closed where the circles only touch) keeps its circle, which
  // passes that far from the joint: near a cusp the two circles then cross
  // where they part by that much.  What lies within two snaps, and the
  // distance of the joint from either circle up to the chord deviation, of
  // both that near the joint is the joint.  Two elements of a contour of two meet at two joints,
  // and either may be the one.  Two lines running along each other (no
  // angle, no bend) the overlap tests judge.
  bool beside_sharp_joint(std::size_t i, std::size_t j, vec v) const {
    bool near_joint = false;
    if ((i + 1) % m_ == j) near_joint = beside_sharp_joint_of(e_[i], e_[j], v);
    if (!near_joint && (j + 1) % m_ == i) near_joint = beside_sharp_joint_of(e_[j], e_[i], v);
    return near_joint;
  }

  // beside_sharp_joint at the joint where a ends and b starts.
  bool beside_sharp_joint_of(const element& a, const element& b, vec v) const {
    const vec ta = a.tangent(1), tb = b.tangent(0);
    const double dt = dot(ta, tb);
    if (!(dt < 0)) return false;
    auto bend = [](const element& e) { return e.arc ? (e.s > 0 ? 1 : -1) / e.r : 0.0; };
    // How far the joint lies off an arc's circle.
    auto off = [](const element& e, vec end) { return e.arc ? std::fabs(norm(end - e.c) - e.r) : 0.0; };
    // (No farther than the chord deviation: circles that cross deeper
    // cross as drawn.)
    double moved = std::max(off(a, a.q), off(b, b.p));
    if (!(moved <= chord_deviation())) moved = 0;
    const double bends = std::fabs(bend(a) + bend(b));
    const double s = std::fabs(cross(ta, tb)), near = 2 * (snap_ + moved);
    // How far from the joint they part by no more than `near`:
    // t * s + t * t * bends / 2 = near.
    double reach = 0;
    if (bends > 0) reach = 2 * near / (s + std::sqrt(s * s + 2 * bends * near));
    else if (s > 0) reach = near / s;
    if (!(reach > 0)) return false;
    return norm(v - a.q) <= std::min({reach, a.length(), b.length()});
  }

  // Directions leaving a place: backwards along the way in, forwards
  // along the way out.
  void rays(const place& p, double& in, double& out) const {
    vec o, i;
    if (p.vertex) {
      o = e_[p.at].tangent(0);
      i = -1 * e_[(p.at + m_ - 1) % m_].tangent(1);
    } else {
      o = e_[p.at].tangent(p.t);
      i = -1 * o;
    }
    in = std::atan2(i.y, i.x);
    out = std::atan2(o.y, o.x);
  }

  self_contact_kind classify(const place& pa, const place& pb) const {
    double a_in, a_out, b_in, b_out;
    rays(pa, a_in, a_out);
    rays(pb, b_in, b_out);
    // Counter-clockwise turn from a_in.
    auto turn = [&](double x) {
      double d = std::fmod(x - a_in, 2 * PI);
      if (d < 0) d += 2 * PI;
      return d;
    };
    const double span = turn(a_out);
    const double t1 = turn(b_in), t2 = turn(b_out);
    const double eps = 1e-7;
    // A pass along the other's direction runs along it: no side is kept.
    for (double t : {t1, t2})
      if (t < eps || t > 2 * PI - eps || std::fabs(t - span) < eps) return self_contact_kind::crosses;
    return (t1 < span) != (t2 < span) ? self_contact_kind::crosses : self_contact_kind::touches;
  }

  // How far along the contour a place lies from its start.
  double along(const place& p) const { return from_start_[p.at] + (p.vertex ? 0 : p.t * e_[p.at].length()); }
  // The signed area (counter-clockwise positive) that element i from
  // parameter t0 to t1 adds, about the point o_.
  double area_of(std::size_t i, double t0, double t1) const {
    const element& e = e_[i];
    const vec a = e.at(t0) - o_, b = e.at(t1) - o_;
    double sum = cross(a, b) / 2;
    if (e.arc) {
      const double s = (t1 - t0) * e.s;
      sum += e.r * e.r / 2 * (s - std::sin(s));
    }
    return sum;
  }
  // Whether the contour from place a on to place b, the way it runs, is
  // nothing that could have a side of its own: a speck no longer than
  // `speck_` (a hairpin or a twist far below any tool), or a sliver no
  // longer than hairpin_length() whose area, closed by a line from b back
  // to a, is no more than the snap times its length (a hairpin whose sides
  // run along each other).  Such a stretch leaves the sides of the rest as
  // they are.
  bool nothing_between(const place& a, const place& b) const {
    const double all = from_start_.back(), la = along(a), lb = along(b);
    const double len = lb >= la ? lb - la : all - la + lb;
    if (len <= speck_) return true;
    if (len > hairpin_length()) return false;
    const double ta = a.vertex ? 0 : a.t, tb = b.vertex ? 0 : b.t;
    double area = 0;
    if (a.at == b.at && lb >= la) {
      area = area_of(a.at, ta, tb);
    } else {
      area = area_of(a.at, ta, 1) + area_of(b.at, 0, tb);
      const std::size_t from = (a.at + 1) % m_, to = b.at;
      area += to >= from ? area_to_[to] - area_to_[from] : area_to_[m_] - area_to_[from] + area_to_[to];
    }
    area += cross(e_[b.at].at(tb) - o_, e_[a.at].at(ta) - o_) / 2;
    return std::fabs(area) <= snap_ * len;
  }

  bool collinear_overlap(const element& a, const element& b) const {
    const vec d = a.q - a.p;
    const double l = norm(d);
    double s0 = dot(b.p - a.p, d) / l, s1 = dot(b.q - a.p, d) / l;
    if (s0 > s1) std::swap(s0, s1);
    return std::min(l, s1) - std::max(0.0, s0) > snap_;
  }

  // Whether arc b, on the same circle as a, has a point well inside a.
  bool arc_overlap(const element& a, const element& b) const {
    const double margin = snap_ / a.r / std::fabs(a.s);
    for (double t : {0.0, 0.5, 1.0}) {
      const double u = a.param(b.at(t));
      if (u > margin && u < 1 - margin) return true;
    }
    return false;
  }

  void found(self_contact_kind kind, std::size_t i, std::size_t j, vec v) {
    result.kind = kind;
    result.first = i;
    result.second = j;
    result.x = v.x;
    result.y = v.y;
  }

  const std::vector<element>& e_;
  double snap_, speck_;
  std::size_t m_;
  vec o_;                           // the point areas are taken about: the contour's first point
  std::vector<double> from_start_;  // from_start_[i]: the length of the elements before element i
  std::vector<double> area_to_;     // area_to_[i]: the area the elements before element i add
};

}  // namespace

namespace {

// find_self_contact, also telling (when `cuts` is given) where touches
// pass through the middle of an element: (entity index, parameter along
// the element).
self_contact scan_self_contact(const std::vector<entity>& contour,
                               std::vector<std::pair<std::size_t, double>>* cuts) {
  // A circle drawn as a near-full arc closed by next to nothing meets
  // itself nowhere, though its short element lies closer to both ends of
  // the arc than points that count as one.
  entity circle;
  if (whole_circle(contour, circle)) return self_contact();
  std::vector<std::size_t> source;
  std::vector<element> els = read_elements(contour, source);
  const std::size_t m = els.size();
  self_contact none;
  if (m < 2) return none;
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (element& e : els) {
    set_box(e, 0);
    xmin = std::min(xmin, e.xmin);
    xmax = std::max(xmax, e.xmax);
    ymin = std::min(ymin, e.ymin);
    ymax = std::max(ymax, e.ymax);
  }
  const double snap = contact_snap(contour);
  for (element& e : els) set_box(e, snap);

  // Pairs whose grown boxes share a cell of a grid with cells about the
  // size of an element (coarser while the boxes would take too many
  // cells); a pair is looked at in the cell that holds the low corner of
  // the overlap of its boxes only.
  const double w = std::max(xmax - xmin, ymax - ymin) + 4 * snap;
  double mean = 0;
  for (const element& e : els) mean += std::max(e.xmax - e.xmin, e.ymax - e.ymin);
  mean /= static_cast<double>(m);
  double cell = std::max(mean, w / static_cast<double>(m));
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
  auto cell_of = [&](double v, double lo) { return static_cast<std::int64_t>(std::floor((v - lo) / cell)); };
  const double x0 = xmin - 2 * snap, y0 = ymin - 2 * snap;
  keys.reserve(4 * m);
  for (;;) {
    keys.clear();
    bool too_many = false;
    for (std::size_t i = 0; i < m && !too_many; ++i) {
      const element& e = els[i];
      const std::int64_t cx0 = cell_of(e.xmin, x0), cx1 = cell_of(e.xmax, x0);
      const std::int64_t cy0 = cell_of(e.ymin, y0), cy1 = cell_of(e.ymax, y0);
      for (std::int64_t cx = cx0; cx <= cx1 && !too_many; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
          keys.emplace_back((static_cast<std::uint64_t>(cx) << 32) | static_cast<std::uint64_t>(cy),
                            static_cast<std::uint32_t>(i));
          if (keys.size() > 16 * m + 64) {
            too_many = true;
            break;
          }
        }
    }
    if (!too_many) break;
    cell *= 2;
  }
  std::sort(keys.begin(), keys.end());
  finder f(els, snap, speck_length());
  f.cuts = cuts;
  for (std::size_t lo = 0; lo < keys.size();) {
    std::size_t hi = lo;
    while (hi < keys.size() && keys[hi].first == keys[lo].first) ++hi;
    const std::int64_t cx = static_cast<std::int64_t>(keys[lo].first >> 32);
    const std::int64_t cy = static_cast<std::int64_t>(keys[lo].first & 0xffffffffULL);
    for (std::size_t u = lo; u < hi; ++u)
      for (std::size_t v = u + 1; v < hi; ++v) {
        const element& a = els[keys[u].second];
        const element& b = els[keys[v].second];
        if (a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin) continue;
        if (cell_of(std::max(a.xmin, b.xmin), x0) != cx || cell_of(std::max(a.ymin, b.ymin), y0) != cy) continue;
        if (f.pair(keys[u].second, keys[v].second)) {
          f.result.first = source[f.result.first];
          f.result.second = source[f.result.second];
          return f.result;
        }
      }
    lo = hi;
  }
  if (f.result.kind != self_contact_kind::none) {
    f.result.first = source[f.result.first];
    f.result.second = source[f.result.second];
  }
  if (cuts)
    for (auto& c : *cuts) c.first = source[c.first];
  return f.result;
}

}  // namespace

self_contact find_self_contact(const std::vector<entity>& contour) { return scan_self_contact(contour, nullptr); }

bool contour_crosses_itself(const std::vector<entity>& contour) {
  return find_self_contact(contour).kind == self_contact_kind::crosses;
}

namespace {

// A number for an entity string, closer than the contact tolerance.
std::string fixed12(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.12f", v);
  return b;
}

double degrees_in_turn(double rad) {
  double d = std::fmod(rad * 180 / PI, 360.0);
  if (d < 0) d += 360;
  return d;
}

// The piece of a line or arc between parameters t0 < t1 (0 and 1 keep the
// element's own ends).
entity element_piece(const entity& e, double t0, double t1) {
  if (e.type == "D") {
    const double x0 = t0 == 0 ? e.x1 : e.x1 + t0 * (e.x2 - e.x1), y0 = t0 == 0 ? e.y1 : e.y1 + t0 * (e.y2 - e.y1);
    const double x1 = t1 == 1 ? e.x2 : e.x1 + t1 * (e.x2 - e.x1), y1 = t1 == 1 ? e.y2 : e.y1 + t1 * (e.y2 - e.y1);
    entity l;
    l.fill_entity_from_string(fixed12(x0) + " " + fixed12(y0) + " 0 " + fixed12(x1) + " " + fixed12(y1) + " 0 D");
    return l;
  }
  const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc), sw = arc_sweep_deg(e) * PI / 180;
  const double b0 = a + t0 * sw, b1 = a + t1 * sw;
  const double x0 = t0 == 0 ? e.x1 : e.xc + e.r * std::cos(b0), y0 = t0 == 0 ? e.y1 : e.yc + e.r * std::sin(b0);
  const double x1 = t1 == 1 ? e.x2 : e.xc + e.r * std::cos(b1), y1 = t1 == 1 ? e.y2 : e.yc + e.r * std::sin(b1);
  const double a1 = t0 == 0 ? e.a1 : degrees_in_turn(b0), a2 = t1 == 1 ? e.a2 : degrees_in_turn(b1);
  entity arc;
  arc.fill_entity_from_string(fixed12(e.xc) + " " + fixed12(e.yc) + " 0 " + fixed12(e.r) + " " + fixed12(a1) + " " +
                              fixed12(a2) + " " + (e.dir == "+" ? "+" : "-") + " " + fixed12(x0) + " " +
                              fixed12(y0) + " " + fixed12(x1) + " " + fixed12(y1) + " A");
  return arc;
}

// The contour with its elements cut where a touch passes through their
// middle, so that every touch lies at a vertex.
std::vector<entity> cut_at_touches(const std::vector<entity>& es, std::vector<std::pair<std::size_t, double>> cuts,
                                   double snap) {
  std::sort(cuts.begin(), cuts.end());
  std::vector<entity> out;
  out.reserve(es.size() + cuts.size());
  std::size_t c = 0;
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& e = es[i];
    const double len = e.lng();
    double from = 0;
    for (; c < cuts.size() && cuts[c].first == i; ++c) {
      const double t = cuts[c].second;
      // Nothing of no length, at either end or beside the last cut.
      if (!(len > 0) || (t - from) * len <= snap || (1 - t) * len <= snap) continue;
      out.push_back(element_piece(e, from, t));
      from = t;
    }
    out.push_back(from == 0 ? e : element_piece(e, from, 1));
  }
  return out;
}

}  // namespace

std::vector<polyline> touching_loops(const polyline& contour) {
  std::vector<polyline> out;
  if (contour.cut_type != "OUTSIDE" && contour.cut_type != "INSIDE") return out;
  if (contour.entities.size() < 2) return out;
  for (const entity& e : contour.entities)
    if (e.type != "D" && e.type != "A") return out;
  std::vector<std::pair<std::size_t, double>> cuts;
  if (scan_self_contact(contour.entities, &cuts).kind != self_contact_kind::touches) return out;
  const double snap = contact_snap(contour.entities);
  const std::vector<entity> es = cuts.empty() ? contour.entities : cut_at_touches(contour.entities, cuts, snap);
  std::vector<std::pair<double, double>> vertices;
  vertices.reserve(es.size() + 1);
  for (const entity& e : es) vertices.emplace_back(e.x1, e.y1);
  vertices.emplace_back(es.back().x2, es.back().y2);
  const std::vector<std::vector<std::size_t>> pieces = split_at_touching_vertices(vertices, snap);
  if (pieces.size() < 2) return out;
  std::vector<std::vector<entity>> loops;
  for (const std::vector<std::size_t>& piece : pieces) {
    std::vector<entity> loop;
    for (std::size_t i : piece) loop.push_back(es[i]);
    // Every piece must close on itself, and touch nothing of itself again.
    if (loop.empty() || std::hypot(loop.back().x2 - loop.front().x1, loop.back().y2 - loop.front().y1) > snap ||
        find_self_contact(loop).kind != self_contact_kind::none)
      return out;
    loops.push_back(std::move(loop));
  }
  std::vector<const std::vector<entity>*> refs;
  for (const std::vector<entity>& l : loops) refs.push_back(&l);
  for (std::size_t i : containment_order(refs)) {
    polyline p = contour;
    p.entities = loops[i];
    p.update_n_entities();
    p.offset_entities.clear();
    // Counter-clockwise (negative as contour_area reckons it): a hole.
    p.cut_type = contour_area(p.entities) < 0 ? "INSIDE" : "OUTSIDE";
    unsigned idx = 0;
    double nx = 0, ny = 0;
    if (p.distance2polyline(contour.lead_x, contour.lead_y, gTAU, idx, nx, ny) <= snap && idx < p.entities.size()) {
      p.lead_index = idx;
    } else {
      // The box stored was the whole contour's.
      p.xmin = p.ymin = 100000;
      p.xmax = p.ymax = -100000;
      p.findbestposition4lead();
    }
    out.push_back(std::move(p));
  }
  return out;
}
