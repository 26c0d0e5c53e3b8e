/*
 * Keeps a part's cached data in step with its polylines and forwards edits to them. The update_*
 * and generate_poly_broken methods copy box, centre, strings, lead point and area from the last
 * polyline only, while the total methods add up over every polyline. The hit tests read those
 * copies: point_in_polygon uses outer_broken, and the rectangle tests use cx and cy. So
 * update_limits or generate_poly_broken must run after the geometry changes and before selecting
 * or calling MR. Reordering goes through parse_order_permutation, so the list changes only when
 * the order string is a full permutation.
 */
#include "part.h"

#include <cmath>
#include <utility>

#include "numtext.h"
#include "strutil.h"
#include "geom_contour.h"
#include "kerf_path.h"

part prt;
part activepart;

namespace {

// Degrees to radians with the program's value of pi.
constexpr double DEG2RAD = 0.017453292519944444;

// The empty box: no box test meets it, and every real box replaces it in
// a smallest/largest search.
constexpr double EMPTY_LOW = 100000;
constexpr double EMPTY_HIGH = -100000;

}  // namespace

std::string lead_point_list(const polyline& p) {
  const double pts[8] = {p.ax, p.ay, p.lcx, p.lcy, p.lin_x, p.lin_y, p.lout_x, p.lout_y};
  std::string s;
  for (int i = 0; i < 8; i += 2) {
    s += double_to_string(pts[i], 3) + " " + double_to_string(pts[i + 1], 3) + "|";
  }
  return s;
}

void part::update_limits() {
  if (polylines.empty()) {
    xmin = ymin = EMPTY_LOW;
    xmax = ymax = EMPTY_HIGH;
    cx = cy = 0;
    outer_poly.clear();
    outer_broken.clear();
    start_x = start_y = 0;
    area = 0;
    return;
  }
  // cx and cy are the centre of the box, not the centroid: a box from 0 to 10 in x and 0 to 4 in y
  // gives (5, 2).
  const polyline& L = polylines.back();
  xmin = L.xmin;
  xmax = L.xmax;
  ymin = L.ymin;
  ymax = L.ymax;
  cx = (xmin + xmax) / 2;
  cy = (ymin + ymax) / 2;
  outer_poly = L.poly;
  outer_broken = L.broken;
  start_x = L.lead_x;
  start_y = L.lead_y;
  area = L.area;
}

// Only the outside polyline is regenerated here; the other polylines keep their broken strings.
void part::generate_poly_broken(int n) {
  if (polylines.empty()) {
    outer_broken.clear();
    area = 0;
    return;
  }
  polyline& L = polylines.back();
  L.generate_poly_broken(n);
  outer_broken = L.broken;
  area = L.area;
}

// Only the area is refreshed; the box, centre and strings keep their last copies.
void part::update_ison_material() { area = polylines.empty() ? 0 : polylines.back().area; }

void part::update_broken_polylines_for_outside_cut() {
  if (polylines.empty()) {
    outline.clear();
    outline_off.clear();
    lead_points.clear();
    return;
  }
  const polyline& L = polylines.back();
  outline = L.broken;
  outline_off = L.broken_off;
  lead_points = lead_point_list(L);
}

void part::update_n_polies() {
  n_polylines = static_cast<int>(polylines.size());
  n_entities = 0;
  for (polyline& p : polylines) {
    p.update_n_entities();
    n_entities += static_cast<int>(p.n_entities);
  }
}

void part::calculate_length() {
  length = 0;
  for (polyline& p : polylines) {
    p.calculate_length();
    length += p.length;
  }
  n_polylines = static_cast<int>(polylines.size());
}

void part::countarcscircles() {
  n_arcs = 0;
  for (polyline& p : polylines) {
    p.countarcscircles();
    n_arcs += p.n_arcs;
  }
}

void part::kalkarea() {
  for (polyline& p : polylines) p.kalkarea();
}

bool contour_is_sided(const polyline& p) { return p.cut_type == "OUTSIDE" || p.cut_type == "INSIDE"; }

bool part_has_outline(const part& p) { return !p.polylines.empty() && contour_is_sided(p.polylines.back()); }

int part::point_in_polygon(double x, double y) const { return pip(outer_broken, x, y); }

void part::select_or_deselect(double x, double y, double pick) {
  // Only a pip result of 1 counts as a hit.
  bool hit = point_in_polygon(x, y) == 1;
  // The distance fallback applies only when pick is positive and the outside contour is "CENTRE",
  // which has no inside for pip to find.
  if (!hit && pick > 0 && !polylines.empty() && polylines.back().cut_type == "CENTRE")
    hit = distance_to_elements(polylines.back().entities, x, y) <= pick;
  if (hit) selected = !selected;
}

void part::select_by_rectangle(double x1, double x2, double y1, double y2) {
  // The comparisons are strict and assume x1 < x2 and y1 < y2. A centre on the rectangle's edge,
  // or a rectangle given with swapped corners, selects nothing.
  if (x1 < cx && cx < x2 && y1 < cy && cy < y2) selected = true;
}

void part::deselect_by_rectangle(double x1, double x2, double y1, double y2) {
  if (x1 < cx && cx < x2 && y1 < cy && cy < y2) selected = false;
}

void part::move_it(double mx, double my) {
  if (polylines.empty()) return;  // the empty box stays empty
  for (polyline& p : polylines) p.move_it(mx, my);
  // The box follows the move here, but cx, cy and the copied strings change only at the next
  // update_limits.
  xmin += mx;
  xmax += mx;
  ymin += my;
  ymax += my;
}

void part::rotate_it(double a, double rx, double ry) {
  for (polyline& p : polylines) p.rotate_it(a, rx, ry);
}

void part::scale_it(double s, double sx, double sy) {
  for (polyline& p : polylines) p.scale_it(s, sx, sy);
  // Area grows by the square of the factor: s = 2 gives four times the area.
  area *= s * s;
}

void part::mirror_it(double ax, double ay, double bx, double by) {
  for (polyline& p : polylines) p.mirror_it(ax, ay, bx, by);
}

void part::MR() {
  for (polyline& p : polylines) {
    // Each polyline is rotated about the cached centre before it is moved. Moving first would turn
    // it about a point that no longer lies at its centre.
    p.rotate_it(angle * DEG2RAD, cx, cy);
    p.move_it(dx, dy);
  }
}

void part::append(const polyline& p) { polylines.push_back(p); }

// The index is unsigned, so a negative value passed in wraps to a large one and is ignored.
void part::remove(unsigned i) {
  if (i < polylines.size()) polylines.erase(polylines.begin() + i);
}

void part::remove_all() { polylines.clear(); }

void part::invertignore(unsigned i) {
  if (i < polylines.size()) polylines[i].invertignore();
}

bool parse_order_permutation(const std::string& order, std::size_t n, std::vector<std::size_t>& out) {
  out.clear();
  std::vector<std::string> pieces = split(order, '|');
  if (pieces.size() != n) return false;
  std::vector<bool> seen(n, false);
  std::vector<std::size_t> idx;
  idx.reserve(n);
  for (const std::string& piece : pieces) {
    bool ok = false;
    int k = numtext::to_int(piece, &ok);
    // Checking seen before marking it rejects duplicates: with n = 3, "0|0|1" fails at the second
    // 0.
    if (!ok || k < 0 || static_cast<std::size_t>(k) >= n || seen[k]) return false;
    seen[k] = true;
    idx.push_back(static_cast<std::size_t>(k));
  }
  // out is assigned only on success, so every failure above leaves it empty.
  out = std::move(idx);
  return true;
}

bool part::order_it_this_way(const std::string& order) {
  std::vector<std::size_t> idx;
  if (!parse_order_permutation(order, polylines.size(), idx)) return false;
  // The new list is built apart and moved in only after parsing succeeds, so a rejected order
  // leaves polylines untouched.
  std::vector<polyline> fresh;
  fresh.reserve(idx.size());
  for (std::size_t k : idx) fresh.push_back(polylines[k]);
  polylines = std::move(fresh);
  return true;
}
