#include "contour_cleanup.h"

#include <cmath>
#include <utility>
#include <vector>

#include "chain_loops.h"
#include "geom_contour.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "settings.h"
#include "strutil.h"
#include "tolerances.h"

namespace {

// Span in degrees of the arc from a1 to a2 in direction dir, 0 < span <= 360
// (equal angles count as the full turn, as the arc length does).
double arc_span(double a1, double a2, const std::string& dir) {
  double s = dir == "-" ? a1 - a2 : a2 - a1;
  s = std::fmod(s, 360.0);
  if (s < 0) s += 360.0;
  return s == 0 ? 360.0 : s;
}

// Two arcs of one circle in the same direction merge only while together
// they stay clear of a full turn: the merged arc would start where it ends
// and read as nothing, or as a whole circle.
bool arcs_mergeable(const std::string& a, const std::string& b) {
  if (!cocircular(a, b)) return false;
  std::vector<std::string> ia = entity_items(a), ib = entity_items(b);
  if (ia.size() < 12 || ib.size() < 12 || ia[6] != ib[6]) return false;
  if (ia[6] != "+" && ia[6] != "-") return false;
  double va[5], vb[5];  // a1 a2 r x1 y1 / a1 a2 r x2 y2
  if (!entity_numbers(ia, {4, 5, 3, 7, 8}, va) || !entity_numbers(ib, {4, 5, 3, 9, 10}, vb))
    return false;
  // b is cut on a's circle: that circle stays within the chord deviation
  // of b's own.
  double ca[2], cb[2];
  if (!entity_numbers(ia, {0, 1}, ca) || !entity_numbers(ib, {0, 1}, cb)) return false;
  if (calc_distance(ca[0], ca[1], cb[0], cb[1]) + std::fabs(va[2] - vb[2]) > chord_deviation()) return false;
  double total = arc_span(va[0], va[1], ia[6]) + arc_span(vb[0], vb[1], ib[6]);
  // Compare along the circle: the gap left to the full turn, in length.
  double gap = (360.0 - total) * GEO_DEG2RAD * std::fabs(va[2]);
  if (total >= 360.0 || gap < gTENTAU) return false;
  if (calc_distance(va[3], va[4], vb[3], vb[4]) < gTENTAU) return false;
  return !append_arcs(a, b).empty();
}

}  // namespace

int colinear(const std::string& a, const std::string& b) {
  const EntityItems ia(a), ib(b);
  double p[4], q[2];
  if (!ia.numbers({0, 1, 3, 4}, p) || !ib.numbers({3, 4}, q)) return 0;
  // The cross product is an area: below gTENTAU times a millimetre in
  // either unit (in inches, gTENTAU / 25.4 square inches), so that a
  // drawing merges the same lines in both.  Against gTENTAU square inches
  // an inch job merged a 0.005 mm step at a sliver's tip that a
  // millimetre job kept, and called the sliver's end a sharp corner there
  // and a slot here.
  return std::fabs(vektor(p[0], p[1], p[2], p[3], q[0], q[1])) < mm_in_unit(gTENTAU, TABLE_im) ? 1 : 0;
}

int cocircular(const std::string& a, const std::string& b) {
  std::vector<std::string> ia = entity_items(a), ib = entity_items(b);
  double p[3], q[3];
  if (!entity_numbers(ia, {0, 1, 3}, p) || !entity_numbers(ib, {0, 1, 3}, q)) return 0;
  return std::fabs(p[0] - q[0]) < gTENTAU && std::fabs(p[1] - q[1]) < gTENTAU &&
                 std::fabs(p[2] - q[2]) < gTENTAU
             ? 1
             : 0;
}

std::string append_segs(const std::string& a, const std::string& b) {
  std::vector<std::string> ia = entity_items(a), ib = entity_items(b);
  double p[3], q[3];
  if (!entity_numbers(ia, {0, 1, 2}, p) || !entity_numbers(ib, {3, 4, 5}, q)) return "";
  return num6(p[0]) + " " + num6(p[1]) + " " + num6(p[2]) + " " + num6(q[0]) + " " + num6(q[1]) +
         " " + num6(q[2]) + " D";
}

std::string append_arcs(const std::string& a, const std::string& b) {
  std::vector<std::string> ia = entity_items(a), ib = entity_items(b);
  double p[7], q[3];
  if (ia.size() < 7 || !entity_numbers(ia, {0, 1, 2, 3, 4, 7, 8}, p) ||
      !entity_numbers(ib, {5, 9, 10}, q))
    return "";
  return num6(p[0]) + " " + num6(p[1]) + " " + num6(p[2]) + " " + num6(p[3]) + " " + num6(p[4]) +
         " " + num6(q[0]) + " " + ia[6] + " " + num6(p[5]) + " " + num6(p[6]) + " " + num6(q[1]) +
         " " + num6(q[2]) + " A";
}

namespace {

// Whether the line from a's start (x1, y1) to b's end (x2, y2) passes
// within the chord deviation of every joint it would drop: those of the run
// merged into a so far and a's end (jx, jy), which joins them when it does.
// The merge test alone bounds a cross product, which lets a run of short
// lines along a curve (a circle exported as many LINEs, the strokes of
// small lettering) turn into a coarse polygon; the joining tolerance would
// still let each merged line cut a quarter of a millimetre into the curve.
bool merged_line_keeps_joints(double x1, double y1, double jx, double jy, double x2, double y2,
                              std::vector<std::pair<double, double>>& joints) {
  joints.emplace_back(jx, jy);
  const double deviation = chord_deviation();
  for (const auto& j : joints) {
    if (dist_2_segment_short(x1, y1, x2, y2, j.first, j.second) > deviation) {
      joints.pop_back();
      return false;
    }
  }
  return true;
}

// The line that replaces lines a and b, "" when they stay apart.  Two lines
// merge when the second runs on in the direction of the first (the two
// directions less than a right angle apart), or when it runs back over the
// first no farther than the chord deviation: a line that runs back farther
// (a shared edge drawn twice, a return stroke) or turns off square would
// otherwise be replaced by a line from the first start to the second end,
// and the rest of the pair would be lost, while a spike that short (the
// overshoot of a stroke of lettering, drawn back to its corner) is nothing
// a cut can follow, and a contour that kept it would run back along itself
// there.  The second line's direction is its own, from its start to its
// end; a line of no length has none and stays as it is.  Nor do they merge
// when the merged line leaves a joint of the run, or the start of a line
// that runs back, behind (above).
std::string merged_lines(const std::string& a, const std::string& b,
                         std::vector<std::pair<double, double>>& joints) {
  if (!colinear(a, b)) return "";
  const EntityItems ia(a), ib(b);
  double p[4], q[4];
  if (!ia.numbers({0, 1, 3, 4}, p) || !ib.numbers({0, 1, 3, 4}, q)) return "";
  const double along = (p[2] - p[0]) * (q[2] - q[0]) + (p[3] - p[1]) * (q[3] - q[1]);
  if (!(along > 0) && !(along < 0 && dist_2_segment_short(p[0], p[1], q[2], q[3], q[0], q[1]) <= chord_deviation()))
    return "";
  std::string merged = append_segs(a, b);
  if (merged.empty() || !merged_line_keeps_joints(p[0], p[1], p[2], p[3], q[2], q[3], joints)) return "";
  return merged;
}

// merge_closing_lines on the entities `e` (the pieces of a polyline
// string); `joints` gets the joint the merged first line dropped.  True
// when they merged.
bool merge_closing(std::vector<std::string>& e, std::vector<std::pair<double, double>>& joints) {
  // The pieces of a string ending in a bar end in an empty one.
  std::size_t n = e.size();
  while (n > 0 && e[n - 1].empty()) --n;
  if (n < 3) return false;
  const std::string& last = e[n - 1];
  const std::string& first = e[0];
  if (entity_type_checked(last) != "D" || entity_type_checked(first) != "D") return false;
  if (!(calc_distance(endX(last), endY(last), startX(first), startY(first)) <= SAME_POINT)) return false;
  std::vector<std::pair<double, double>> dropped;
  std::string merged = merged_lines(last, first, dropped);
  if (merged.empty()) return false;
  e[0] = std::move(merged);
  e.erase(e.begin() + static_cast<std::ptrdiff_t>(n - 1));
  joints = std::move(dropped);
  return true;
}

}  // namespace

std::string merge_closing_lines(const std::string& s) {
  std::vector<std::string> e = polyline_pieces(s);
  std::vector<std::pair<double, double>> joints;
  if (!merge_closing(e, joints)) {
    if (!s.empty() && s.back() != '|') return s + "|";
    return s;
  }
  std::string out;
  for (const std::string& x : e) out += x + "|";
  return out;
}

std::string clean_polyline(const std::string& s) {
  std::vector<std::string> e = split(s, '|');
  static const std::string REMOVE = "REMOVE";
  // The joints dropped by the run of lines that ends in e[i].
  std::vector<std::pair<double, double>> joints;
  merge_closing(e, joints);
  for (std::size_t i = 0; i + 1 < e.size(); ++i) {
    const std::string& a = e[i];
    const std::string& b = e[i + 1];
    if (is_any(a, "A") && is_any(b, "A") && arcs_mergeable(a, b)) {
      e[i + 1] = append_arcs(a, b);
      e[i] = REMOVE;
      joints.clear();
      continue;
    }
    std::string merged = is_any(a, "D") && is_any(b, "D") ? merged_lines(a, b, joints) : std::string();
    if (merged.empty()) {
      joints.clear();
    } else {
      e[i + 1] = std::move(merged);
      e[i] = REMOVE;
    }
  }
  std::string out;
  for (const std::string& x : e)
    if (x != REMOVE) out += x + "|";
  return out;
}
