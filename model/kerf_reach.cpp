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
    if (e.type == "D") return covers_line(e);
    if ((e.type == "A" || e.type == "K") && e.r > 0 && std::isfinite(e.r)) return covers_arc(e);
    return true;
  }

 private:
  double far_, step_;
  contour_distance near_;
  const std::vector<entity>& path_;
  plane::box_tree tree_;

  bool reached(double x, double y) const { return near_.nearer_than(x, y, far_); }

  template <class Visit>
  void path_near(double x0, double y0, double x1, double y1, Visit visit) const {
    tree_.each_meeting({x0 - far_, y0 - far_, x1 + far_, y1 + far_}, visit);
  }

  // The distance from a point moving along a line to a line of the path
  // is convex: when both ends of e lie within reach of one line of the
  // path, so does every point between.  Otherwise e is looked at every
  // quarter of k.
  bool covers_line(const entity& e) const {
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
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      if (!reached(e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1))) return false;
    }
    return true;
  }

  // An arc or circle of the path about the same centre whose angles take in
  // all of e's lies |r - r'| from each of e's points.  Otherwise e is looked
  // at every quarter of k.
  bool covers_arc(const entity& e) const {
    double from = 0, length = 0;
    arc_span(e, from, length);
    const double grain = 1e-9 * (1 + std::fabs(e.xc) + std::fabs(e.yc) + e.r);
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
    for (int i = 0; i <= n; ++i) {
      const double a = from + length * i / n;
      if (!reached(e.xc + e.r * std::cos(a), e.yc + e.r * std::sin(a))) return false;
    }
    return true;
  }
};

}  // namespace

bool kerf_path_leaves_out(const std::vector<entity>& contour, const std::vector<entity>& path, double k) {
  k = std::fabs(k);
  if (!(k > 0) || !std::isfinite(k) || path.empty()) return false;
  const reach r(path, k);
  for (const entity& e : contour)
    if (!r.covers(e)) return true;
  return false;
}
