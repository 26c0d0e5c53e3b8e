#include "kerf_reach.h"

#include <algorithm>
#include <cmath>

#include "box_tree.h"
#include "kerf_path.h"

namespace {

const double PI = 3.14159265358979323846;

double to_segment(double x, double y, const entity& l) {
  const double vx = l.x2 - l.x1, vy = l.y2 - l.y1, ll = vx * vx + vy * vy;
  const double t = ll > 0 ? std::max(0.0, std::min(1.0, ((x - l.x1) * vx + (y - l.y1) * vy) / ll)) : 0;
  return std::hypot(l.x1 + t * vx - x, l.y1 + t * vy - y);
}

// The counter-clockwise stretch of angles an arc covers: its first angle
// and its length (radians); a circle covers every angle.
void arc_span(const entity& e, double& from, double& length) {
  if (e.type == "K") {
    from = 0;
    length = 2 * PI;
    return;
  }
  const double s = arc_sweep_deg(e) * PI / 180;
  from = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
  length = std::fabs(s);
  if (s < 0) from += s;
}

class reach {
 public:
  reach(const std::vector<entity>& path, double k) : far_(2.02 * k), step_(k / 4), near_(path), path_(path) {
    near_.make_index();
    std::vector<plane::box> boxes;
    for (const entity& e : path) {
      const bool round = e.type == "A" || e.type == "K";
      boxes.push_back(round ? plane::box{e.xc - e.r, e.yc - e.r, e.xc + e.r, e.yc + e.r}
                            : plane::box{std::min(e.x1, e.x2), std::min(e.y1, e.y2), std::max(e.x1, e.x2),
                                         std::max(e.y1, e.y2)});
    }
    tree_ = plane::box_tree(boxes);
  }

  // Whether every point of the contour element e lies within far_ of the
  // path.
  bool covers(const entity& e) const {
    std::vector<char> reached;
    return cover(e, reached);
  }

  // The same, and where the element is looked at point by point, whether
  // each point is reached (its ends first and last); `reached` is left
  // empty when the whole element is known reached at once.
  bool cover(const entity& e, std::vector<char>& reached) const {
    reached.clear();
    if (e.type == "D") return covers_line(e, reached);
    if ((e.type == "A" || e.type == "K") && e.r > 0 && std::isfinite(e.r)) return covers_arc(e, reached);
    return true;
  }

 private:
  double far_, step_;
  contour_distance near_;
  const std::vector<entity>& path_;
  plane::box_tree tree_;

  bool near(double x, double y) const { return near_.nearer_than(x, y, far_); }

  template <class Visit>
  void path_near(double x0, double y0, double x1, double y1, Visit visit) const {
    tree_.each_meeting({x0 - far_, y0 - far_, x1 + far_, y1 + far_}, visit);
  }

  // The distance from a point moving along a line to a line of the path
  // is convex: when both ends of e lie within reach of one line of the
  // path, so does every point between.  Otherwise e is looked at every
  // quarter of k.
  bool covers_line(const entity& e, std::vector<char>& reached) const {
    bool one = false;
    path_near(std::min(e.x1, e.x2), std::min(e.y1, e.y2), std::max(e.x1, e.x2), std::max(e.y1, e.y2),
              [&](std::size_t i) {
                const entity& p = path_[i];
                if (!one && p.type == "D" && to_segment(e.x1, e.y1, p) <= far_ && to_segment(e.x2, e.y2, p) <= far_)
                  one = true;
              });
    if (one) return true;
    const double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    const int n = std::max(1, std::min(100000, static_cast<int>(std::ceil(l / step_))));
    bool all = true;
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      reached.push_back(near(e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1)));
      all = all && reached.back();
    }
    return all;
  }

  // An arc or circle of the path about the same centre whose angles take in
  // all of e's lies |r - r'| from each of e's points.  Otherwise e is looked
  // at every quarter of k.
  bool covers_arc(const entity& e, std::vector<char>& reached) const {
    double from = 0, length = 0;
    arc_span(e, from, length);
    // The same centre within the rounding of the arithmetic about the
    // contour's own size, not its place: a part far from the origin is
    // judged as it is at the origin (where the centres differ, e is looked
    // at point by point below, which is exact, only slower).
    const double grain = 1e-9 * (1 + e.r);
    bool one = false;
    path_near(e.xc - e.r, e.yc - e.r, e.xc + e.r, e.yc + e.r, [&](std::size_t i) {
      const entity& p = path_[i];
      if (one || (p.type != "A" && p.type != "K") || std::fabs(p.xc - e.xc) > grain ||
          std::fabs(p.yc - e.yc) > grain || std::fabs(p.r - e.r) > far_)
        return;
      double pf = 0, pl = 0;
      arc_span(p, pf, pl);
      double d = std::fmod(from - pf, 2 * PI);
      if (d < 0) d += 2 * PI;
      if (pl >= 2 * PI - 1e-12 || d + length <= pl + 1e-9) one = true;
    });
    if (one) return true;
    const int n = std::max(1, std::min(100000, static_cast<int>(std::ceil(length * e.r / step_))));
    // Looked at in the direction of travel: a clockwise arc from its end.
    const bool backwards = e.type == "A" && arc_sweep_deg(e) < 0;
    bool all = true;
    for (int i = 0; i <= n; ++i) {
      const double a = from + length * (backwards ? n - i : i) / n;
      reached.push_back(near(e.xc + e.r * std::cos(a), e.yc + e.r * std::sin(a)));
      all = all && reached.back();
    }
    return all;
  }
};

// The direction of travel of e at its start (at_end false) or its end;
// (0, 0) where it has none.
void travel(const entity& e, bool at_end, double& dx, double& dy) {
  dx = dy = 0;
  if (e.type == "D") {
    dx = e.x2 - e.x1;
    dy = e.y2 - e.y1;
  } else if (e.type == "A") {
    const double px = at_end ? e.x2 : e.x1, py = at_end ? e.y2 : e.y1;
    const double s = arc_sweep_deg(e) < 0 ? -1 : 1;  // counter-clockwise: the radius turned left
    dx = -s * (py - e.yc);
    dy = s * (px - e.xc);
  }
}

// How far the contour turns at the vertex where a ends and b starts, in
// radians (0 where either has no direction there).
double turn_between(const entity& a, const entity& b) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  travel(a, true, ax, ay);
  travel(b, false, bx, by);
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (!(la > 0) || !(lb > 0) || !std::isfinite(la * lb)) return 0;
  return std::acos(std::max(-1.0, std::min(1.0, (ax * bx + ay * by) / (la * lb))));
}

}  // namespace

bool kerf_path_leaves_out(const std::vector<entity>& contour, const std::vector<entity>& path, double k) {
  k = std::fabs(k);
  if (!(k > 0) || !std::isfinite(k) || path.empty()) return false;
  const reach r(path, k);
  // The contour as one round of marks in the order of travel: each point
  // looked at, reached or not, and each vertex, a corner or not.  A stretch
  // of points not reached, with the vertices among them, is what the path
  // passes by; one on the two elements of a single sharp corner only is
  // the wedge that no round tool reaches there, any other (running on
  // past another vertex, however smooth, or at a wider corner, which a
  // tool in the corner would reach) a slot or neck.
  enum mark : char { reached, missed, vertex, sharp_vertex };
  std::vector<char> marks, points;
  bool any_missed = false;
  std::vector<std::size_t> sided;  // the lines and arcs, in order
  for (std::size_t i = 0; i < contour.size(); ++i)
    if (contour[i].type == "D" || contour[i].type == "A" || contour[i].type == "K") sided.push_back(i);
  for (std::size_t j = 0; j < sided.size(); ++j) {
    const entity& e = contour[sided[j]];
    if (r.cover(e, points)) {
      marks.push_back(reached);
    } else {
      any_missed = true;
      for (char p : points) marks.push_back(p ? reached : missed);
    }
    const entity& next = contour[sided[(j + 1) % sided.size()]];
    // Sharp: its sides meet at less than 62 degrees (a turn of more than
    // 118), where a round tool in the corner itself leaves the vertex
    // more than 2 k from its centre.  A vertex the path passes round
    // (the part's own corner) is reached.
    marks.push_back(e.type != "K" && next.type != "K" && turn_between(e, next) > 118 * PI / 180 ? sharp_vertex : vertex);
  }
  if (!any_missed) return false;
  // Each stretch between reached points, round the end too.
  const std::size_t n = marks.size();
  std::size_t first = 0;
  while (first < n && marks[first] != reached) ++first;
  // Nothing reached at all is no wedge.
  if (first == n) return true;
  int sharp = 0, vertices = 0;
  bool stretch_missed = false;
  for (std::size_t step = 1; step <= n; ++step) {
    const char m = marks[(first + step) % n];
    if (m == reached) {
      if (stretch_missed && !(sharp == 1 && vertices == 1)) return true;
      sharp = vertices = 0;
      stretch_missed = false;
    } else {
      sharp += m == sharp_vertex;
      vertices += m == sharp_vertex || m == vertex;
      stretch_missed = stretch_missed || m == missed;
    }
  }
  return false;
}
