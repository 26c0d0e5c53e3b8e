#include "nestcombine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "clip_bridge.h"
#include "clip_part.h"
#include "cut_containment.h"
#include "geom_text.h"
#include "part.h"
#include "globals.h"
#include "nestmodel.h"
#include "settings.h"
#include "strutil.h"

namespace {

// Chords per half turn of the flattening kept in the job's strings.
constexpr int COMBINE_CHORDS = 24;

// The largest distance, in millimetres, between an arc and the chords that
// stand for it in the clipping.
constexpr double FLAT_TOLERANCE_MM = 0.002;

// Chord counts of one full turn: at least the strings' 48, at most this.
constexpr double MOST_CHORDS_PER_TURN = 8192;

// Material lost below this area (square millimetres) is rounding, not
// worth a word.
constexpr double LOSS_NOTICED_MM2 = 0.01;

constexpr double PI = 3.14159265358979323846;

std::uint64_t point_key(ClipperLib::cInt x, ClipperLib::cInt y) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(y));
}

// One arc or circle of the job as flattened for the clipping: chord point
// k lies at angle t0 + k × step (radians) on the circle.
struct ArcSource {
  double xc, yc, r, t0, step;
  long n;       // chords
  bool circle;  // a whole turn: point n is point 0
};

// A point of the clipping that lies on an arc: which arc, which point.
struct OnArc {
  std::size_t arc;
  long k;
};

// The job's contours flattened finely for the clipping, remembering which
// points lie on which arc so that the result can follow the arcs again.
class Flattener {
 public:
  Flattener() {
    const double mm = TABLE_im == 0 ? 1 / 25.4 : 1;
    tol_ = std::max(FLAT_TOLERANCE_MM * mm, 0.5 / std::fabs(clipperscale));
  }

  // The contour as a Clipper path; false when a point does not fit.
  bool contour(const polyline& pl, ClipperLib::Path& out) {
    out.clear();
    for (const entity& e : pl.entities) {
      if (e.type == "A" || e.type == "K") {
        if (!(e.r > 0) || !std::isfinite(e.r)) return false;
        const bool circle = e.type == "K";
        const double t0 = (circle ? e.a0 : e.a1) * PI / 180;
        double span = circle ? 2 * PI : arc_span(e);
        if (circle && e.dir == "-") span = -span;
        if (span == 0) {
          if (!add(e.x1, e.y1, &out, nullptr)) return false;
          continue;
        }
        const long n = chords(e.r, std::fabs(span));
        arcs_.push_back({e.xc, e.yc, e.r, t0, span / static_cast<double>(n), n, circle});
        const std::size_t id = arcs_.size() - 1;
        for (long k = 0; k <= n; ++k) {
          const double t = t0 + static_cast<double>(k) * arcs_[id].step;
          OnArc at{id, circle ? k % n : k};
          // The end point is the next element's start: only remembered.
          if (!add(e.xc + e.r * std::cos(t), e.yc + e.r * std::sin(t), k < n ? &out : nullptr, &at)) return false;
        }
      } else if (!add(e.x1, e.y1, &out, nullptr)) {
        return false;
      }
    }
    return out.size() >= 3;
  }

  // The arc point at (x, y) of a result written with clipperscale.
  const OnArc* at(double x, double y) const {
    const double X = std::round(x * clipperscale), Y = std::round(y * clipperscale);
    const auto it = where_.find(point_key(static_cast<ClipperLib::cInt>(X), static_cast<ClipperLib::cInt>(Y)));
    return it == where_.end() ? nullptr : &it->second;
  }
  const ArcSource& arc(std::size_t id) const { return arcs_[id]; }
  void point(const OnArc& a, double& x, double& y) const {
    const ArcSource& s = arcs_[a.arc];
    const double t = s.t0 + static_cast<double>(a.k) * s.step;
    x = s.xc + s.r * std::cos(t);
    y = s.yc + s.r * std::sin(t);
  }

 private:
  // Span of an arc in radians: counter-clockwise for "+", clockwise
  // (negative) for "-", within one turn.
  static double arc_span(const entity& e) {
    double s = std::fmod(e.a2 - e.a1, 360.0);
    if (e.dir == "-") {
      if (s > 0) s -= 360;
    } else if (s < 0) {
      s += 360;
    }
    return s * PI / 180;
  }

  long chords(double r, double span) const {
    const double h = tol_ < r ? 2 * std::acos(1 - tol_ / r) : PI / 2;
    double n = std::ceil(span / std::min(h, PI / COMBINE_CHORDS) - 1e-9);
    n = std::min(std::max(n, 1.0), std::ceil(MOST_CHORDS_PER_TURN * span / (2 * PI)));
    return static_cast<long>(std::max(n, 1.0));
  }

  // Adds the point to `out` (when given and not a repeat of the last one)
  // and remembers it as arc point `on` (when given; the first arc to claim
  // a point keeps it).
  bool add(double x, double y, ClipperLib::Path* out, const OnArc* on) {
    ClipperLib::cInt X = 0, Y = 0;
    if (!to_clipper_unit(x, X) || !to_clipper_unit(y, Y)) return false;
    if (on) where_.emplace(point_key(X, Y), *on);
    if (out && (out->empty() || out->back().X != X || out->back().Y != Y)) out->emplace_back(X, Y);
    return true;
  }

  double tol_ = 0;
  std::vector<ArcSource> arcs_;
  std::unordered_map<std::uint64_t, OnArc> where_;
};

struct Box {
  ClipperLib::cInt x0, y0, x1, y1;
};

Box box_of(const ClipperLib::Path& p) {
  Box b{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (const ClipperLib::IntPoint& v : p) {
    b.x0 = std::min(b.x0, v.X);
    b.y0 = std::min(b.y0, v.Y);
    b.x1 = std::max(b.x1, v.X);
    b.y1 = std::max(b.y1, v.Y);
  }
  return b;
}

double area_of(const ClipperLib::Paths& ps) {
  double a = 0;
  for (const ClipperLib::Path& p : ps) a += ClipperLib::Area(p);
  return a;
}

ClipperLib::Paths clip(const ClipperLib::Paths& a, const ClipperLib::Paths& b, ClipperLib::ClipType type,
                       ClipperLib::PolyFillType fill_a = ClipperLib::pftNonZero,
                       ClipperLib::PolyFillType fill_b = ClipperLib::pftNonZero) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(type, out, fill_a, fill_b);
  return out;
}

// A contour of the job in Clipper units, with its part.
struct JobPath {
  ClipperLib::Path path;
  Box box;
  std::size_t part;
  bool main;  // the part's last contour, its outline
};

// Whether hole h holds the whole of contour s.
bool holds(const JobPath& h, const JobPath& s) {
  // A part's own hole round its outline is no hole of it.
  if (h.part == s.part && s.main) return false;
  if (h.box.x0 > s.box.x0 || h.box.y0 > s.box.y0 || h.box.x1 < s.box.x1 || h.box.y1 < s.box.y1) return false;
  return area_of(clip({s.path}, {h.path}, ClipperLib::ctDifference)) == 0;
}

// The material of the outside contours `outside` less the holes: every
// hole removes material, except from a contour lying wholly inside it.
// Only holes of part `only` count when it is given.
ClipperLib::Paths material(const std::vector<JobPath>& outside, const std::vector<JobPath>& holes,
                           const std::vector<std::vector<std::size_t>>& held_by, std::size_t only) {
  const bool all = only == static_cast<std::size_t>(-1);
  ClipperLib::Paths top, cut, pieces;
  for (const JobPath& h : holes) {
    if (all || h.part == only) cut.push_back(h.path);
  }
  for (std::size_t i = 0; i < outside.size(); ++i) {
    if (!all && outside[i].part != only) continue;
    bool nested = false;
    for (std::size_t h : held_by[i]) nested = nested || all || holes[h].part == only;
    if (!nested) {
      top.push_back(outside[i].path);
      continue;
    }
    ClipperLib::Paths rest;
    for (std::size_t h = 0; h < holes.size(); ++h) {
      if (!all && holes[h].part != only) continue;
      if (std::find(held_by[i].begin(), held_by[i].end(), h) == held_by[i].end()) rest.push_back(holes[h].path);
    }
    const ClipperLib::Paths inner = clip({outside[i].path}, rest, ClipperLib::ctDifference);
    pieces.insert(pieces.end(), inner.begin(), inner.end());
  }
  ClipperLib::Paths region = clip(top, cut, ClipperLib::ctDifference);
  if (pieces.empty()) return region;
  region.insert(region.end(), pieces.begin(), pieces.end());
  return clip(region, {}, ClipperLib::ctUnion, ClipperLib::pftPositive, ClipperLib::pftPositive);
}

// A line entity between two points.
entity line_entity(double x1, double y1, double x2, double y2) {
  entity e;
  e.fill_entity_from_string(num6(x1) + " " + num6(y1) + " 0 " + num6(x2) + " " + num6(y2) + " 0 D");
  return e;
}

// The contour's runs of chords that follow one arc of the job, turned back
// into that arc (a whole circle when the contour is one).  Corner points
// of such runs move onto the arc; other points stay.
void restore_arcs(polyline& pl, const Flattener& f) {
  const std::size_t m = pl.entities.size();
  if (m < 2) return;
  std::vector<const OnArc*> on(m);
  std::vector<std::pair<double, double>> node(m);
  for (std::size_t i = 0; i < m; ++i) {
    const entity& e = pl.entities[i];
    if (e.type != "D") return;
    on[i] = f.at(e.x1, e.y1);
    node[i] = {e.x1, e.y1};
    if (on[i]) f.point(*on[i], node[i].first, node[i].second);
  }
  // step[i]: +1 or -1 when edge i (node i to node i + 1) runs along an arc
  // from one of its points to the next, 0 otherwise.
  std::vector<int> step(m, 0);
  for (std::size_t i = 0; i < m; ++i) {
    const OnArc* a = on[i];
    const OnArc* b = on[(i + 1) % m];
    if (!a || !b || a->arc != b->arc) continue;
    const ArcSource& s = f.arc(a->arc);
    long d = b->k - a->k;
    if (s.circle) d = ((d % s.n) + s.n) % s.n == 1 ? 1 : ((d % s.n) + s.n) % s.n == s.n - 1 ? -1 : 0;
    if (d == 1 || d == -1) step[i] = static_cast<int>(d);
  }
  const auto same_run = [&](std::size_t i, std::size_t j) {
    return step[i] != 0 && step[i] == step[j] && on[i]->arc == on[j]->arc;
  };
  // A whole circle: every edge along one circle.
  bool whole = true;
  for (std::size_t i = 0; i < m && whole; ++i) whole = same_run(i, 0);
  if (whole && f.arc(on[0]->arc).circle) {
    const ArcSource& s = f.arc(on[0]->arc);
    const double a0 = std::atan2(node[0].second - s.yc, node[0].first - s.xc) * 180 / PI;
    const bool ccw = (step[0] > 0) == (s.step > 0);
    entity e;
    e.fill_entity_from_string(num6(s.xc) + " " + num6(s.yc) + " 0 " + num6(s.r) + " " + num6(a0 < 0 ? a0 + 360 : a0) +
                              " " + (ccw ? "+" : "-") + " K");
    pl.entities.clear();
    pl.append(e);
    pl.findbestposition4lead();
    return;
  }
  if (whole) return;
  // Start where a run begins or a plain edge lies, so no run wraps round.
  std::size_t first = 0;
  while (first < m && same_run((first + m - 1) % m, first)) ++first;
  if (first == m) return;
  std::vector<entity> out;
  for (std::size_t n = 0; n < m;) {
    const std::size_t i = (first + n) % m;
    std::size_t len = 1;
    if (step[i] != 0) {
      while (n + len < m && same_run(i, (i + len) % m)) ++len;
    }
    const auto& a = node[i];
    const auto& b = node[(i + len) % m];
    if (step[i] != 0 && len >= 1) {
      const ArcSource& s = f.arc(on[i]->arc);
      const bool ccw = (step[i] > 0) == (s.step > 0);
      double a1 = std::atan2(a.second - s.yc, a.first - s.xc) * 180 / PI;
      double a2 = std::atan2(b.second - s.yc, b.first - s.xc) * 180 / PI;
      if (a1 < 0) a1 += 360;
      if (a2 < 0) a2 += 360;
      entity e;
      e.fill_entity_from_string(num6(s.xc) + " " + num6(s.yc) + " 0 " + num6(s.r) + " " + num6(a1) + " " +
                                num6(a2) + " " + (ccw ? "+" : "-") + " " + num6(a.first) + " " + num6(a.second) +
                                " " + num6(b.first) + " " + num6(b.second) + " A");
      out.push_back(e);
    } else if (a != b) {
      out.push_back(line_entity(a.first, a.second, b.first, b.second));
    }
    n += len;
  }
  pl.entities.clear();
  for (const entity& e : out) pl.append(e);
  pl.findbestposition4lead();
}

}  // namespace

std::string combine_loss_text(const std::vector<CombineLoss>& losses) {
  if (losses.empty()) return "";
  std::string text = "Inside contours of other parts cut material away from ";
  text += losses.size() == 1 ? "one part:" : std::to_string(losses.size()) + " parts:";
  for (const CombineLoss& l : losses) {
    text += "\nPart " + part_number(l.part) + ": " + double_to_string(l.area, 3) + " " + gUNITlabel + "\xc2\xb2";
  }
  return text;
}

drawing combine(const drawing& unused) {
  std::vector<CombineLoss> losses;
  return combine(unused, losses);
}

drawing combine(const drawing&, std::vector<CombineLoss>& losses) {
  losses.clear();
  // The job's strings as the rest of the program expects them after a
  // combination: every contour string and its 24-chord segment string
  // rebuilt.
  for (part& p : drw.parts) {
    for (polyline& pl : p.polylines) {
      pl.generate_poly();
      pl.generate_poly_broken(COMBINE_CHORDS);
    }
  }

  Flattener flat;
  std::vector<JobPath> outside, holes;
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    for (const polyline& pl : drw.parts[i].polylines) {
      if (pl.cut_type != "OUTSIDE" && pl.cut_type != "INSIDE") continue;
      JobPath jp;
      if (!flat.contour(pl, jp.path)) continue;
      jp.box = box_of(jp.path);
      jp.part = i;
      jp.main = &pl == &drw.parts[i].polylines.back();
      (pl.cut_type == "OUTSIDE" ? outside : holes).push_back(std::move(jp));
    }
  }
  ClipperLib::Paths region;
  try {
    // The holes each outside contour lies in wholly.
    std::vector<std::vector<std::size_t>> held_by(outside.size());
    for (std::size_t i = 0; i < outside.size(); ++i) {
      for (std::size_t h = 0; h < holes.size(); ++h) {
        if (holds(holes[h], outside[i])) held_by[i].push_back(h);
      }
    }
    region = material(outside, holes, held_by, static_cast<std::size_t>(-1));

    // What the holes of other parts took: each part's own material less
    // the combined region.
    const double mm2 = TABLE_im == 0 ? 1 / (25.4 * 25.4) : 1;
    const double scale2 = clipperscale * clipperscale;
    std::vector<ClipperLib::Paths> own(drw.parts.size());
    ClipperLib::Paths every;
    for (std::size_t i = 0; i < drw.parts.size(); ++i) {
      own[i] = material(outside, holes, held_by, i);
      every.insert(every.end(), own[i].begin(), own[i].end());
    }
    const ClipperLib::Paths lost =
        clip(every, region, ClipperLib::ctDifference, ClipperLib::pftPositive, ClipperLib::pftPositive);
    if (std::fabs(area_of(lost)) / scale2 >= LOSS_NOTICED_MM2 * mm2) {
      for (std::size_t i = 0; i < drw.parts.size(); ++i) {
        if (own[i].empty()) continue;
        const double a =
            std::fabs(area_of(clip(own[i], lost, ClipperLib::ctIntersection, ClipperLib::pftPositive,
                                   ClipperLib::pftPositive))) / scale2;
        if (a >= LOSS_NOTICED_MM2 * mm2) losses.push_back({static_cast<unsigned>(i), a});
      }
    }
  } catch (const std::exception&) {
    // The clipping failed: the plain difference of the Part, as before.
    ClipperLib::Paths subject, cut;
    for (const JobPath& s : outside) subject.push_back(s.path);
    for (const JobPath& h : holes) cut.push_back(h.path);
    region = clip(subject, cut, ClipperLib::ctDifference);
    losses.clear();
  }
  ssss = convertclippersolution2polylinestring(region);

  drawing out;
  part lines;
  if (!create_part_by_containment(ssss, lines)) return out;
  part p;
  for (polyline pl : lines.polylines) {
    restore_arcs(pl, flat);
    p.append(pl);
  }
  // No contour after one that encloses it: a hole before the island round
  // it, an island before the hole it lies in (the largest stays last).
  put_in_cut_order(p);
  out.append(p);
  return out;
}
