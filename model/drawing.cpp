/*
 * Keeps a job's parts with their totals, limits and selection, and carries out each edit by
 * walking the parts and calling the part's own method. The drawing's totals and limits are
 * refreshed only by update_n_polies_and_ent and the update_limits methods, not by the edits. The
 * selection centre and limits those methods last stored are what scaling, rotating and mirroring
 * use. The find_max methods use step_search to find a shift along one axis at which a part's grown
 * box clears the other parts.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "settings.h"
#include "geom_points.h"

drawing drw;
drawing selection;
drawing drwopen;
drawing drwcopy;

namespace {

// The limits keep these values when no part has a place, so xmin then lies above xmax and the
// centre is reported as 0.
constexpr double EMPTY_LOW = 100000;
constexpr double EMPTY_HIGH = -100000;

struct Box {
  double xmin = EMPTY_LOW, xmax = EMPTY_HIGH, ymin = EMPTY_LOW, ymax = EMPTY_HIGH;
  bool any = false;
  void add(const part& p) {
    // A part without contours, or whose box was never measured, has no place.
    if (p.polylines.empty() || !(p.xmin <= p.xmax && p.ymin <= p.ymax)) return;
    if (!any) {
      xmin = p.xmin;
      xmax = p.xmax;
      ymin = p.ymin;
      ymax = p.ymax;
      any = true;
      return;
    }
    xmin = std::min(xmin, p.xmin);
    xmax = std::max(xmax, p.xmax);
    ymin = std::min(ymin, p.ymin);
    ymax = std::max(ymax, p.ymax);
  }
  double mid_x() const { return any ? (xmin + xmax) / 2 : 0; }
  double mid_y() const { return any ? (ymin + ymax) / 2 : 0; }
};

// Beyond this many steps a search position lies kilometres off the table:
// no place worth moving to, and a search that would take for ever.
constexpr double MAX_SEARCH_STEPS = 1e6;

// The step search shared by both directions: the first position P = 0, q,
// 2q ... below `low` at which the grown box [P, P + span] on the searched
// axis, and [cross_lo, cross_hi] on the other axis, overlaps none of `others`
// (strictly).  Returns P - low, or 0 when no sound search is possible.
double step_search(double low, double span, double cross_lo, double cross_hi, double q,
                   const std::vector<const part*>& others, bool along_x) {
  // A non-positive or non-finite input gives 0, as does a low edge more than MAX_SEARCH_STEPS
  // steps from 0; that bound keeps the loop short.
  if (!(q > 0) || !std::isfinite(q) || !std::isfinite(low) || !std::isfinite(span) ||
      !std::isfinite(cross_lo) || !std::isfinite(cross_hi))
    return 0;
  if (low / q > MAX_SEARCH_STEPS) return 0;
  double P = 0;
  // With q of 2.5 and low of 10, P is tried at 0, 2.5, 5 and 7.5; if 5 is the first free one, the
  // result is -5. When every try hits, P stops at the first multiple of q not below low.
  while (P < low) {
    bool hit = false;
    for (const part* o : others) {
      int overlap = along_x ? rectangles_overlapping2(P, P + span, cross_lo, cross_hi, o->xmin, o->xmax,
                                                       o->ymin, o->ymax)
                            : rectangles_overlapping2(cross_lo, cross_hi, P, P + span, o->xmin, o->xmax,
                                                      o->ymin, o->ymax);
      if (overlap) {
        hit = true;
        break;
      }
    }
    if (!hit) break;
    P += q;
  }
  return P - low;
}

}  // namespace

// Each part recounts itself, then the totals are summed from zero; big is set when one polyline
// holds more than BIG_CONTOUR_ENTITIES entities.
void drawing::update_n_polies_and_ent() {
  n_polylines = 0;
  n_entities = 0;
  max_entities = 0;
  for (part& p : parts) {
    p.update_n_polies();
    n_polylines += p.n_polylines;
    n_entities += p.n_entities;
    for (const polyline& pl : p.polylines) max_entities = std::max(max_entities, static_cast<int>(pl.n_entities));
  }
  n_parts = static_cast<int>(parts.size());
  big = max_entities > BIG_CONTOUR_ENTITIES;
}

void drawing::update_limits() {
  // Each part's limits are refreshed first, because update_limits_from_parts only reads them.
  for (part& p : parts) p.update_limits();
  update_limits_from_parts();
}

void drawing::update_limits_from_parts() {
  // The sel box takes selected parts only; with none selected, the sel limits keep the empty
  // values and sel_cx and sel_cy become 0.
  Box all, sel;
  for (const part& p : parts) {
    all.add(p);
    if (p.selected) sel.add(p);
  }
  xmin = all.xmin;
  xmax = all.xmax;
  ymin = all.ymin;
  ymax = all.ymax;
  cx = all.mid_x();
  cy = all.mid_y();
  sel_xmin = sel.xmin;
  sel_xmax = sel.xmax;
  sel_ymin = sel.ymin;
  sel_ymax = sel.ymax;
  sel_cx = sel.mid_x();
  sel_cy = sel.mid_y();
}

void drawing::kalkarea() {
  for (part& p : parts) p.kalkarea();
}

void drawing::count_selected() {
  n_selected = static_cast<int>(std::count_if(parts.begin(), parts.end(), [](const part& p) { return p.selected; }));
}

// When no part is selected, it returns 0 and leaves first_selected as it was.
int drawing::find_first_selected() {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].selected) {
      first_selected = static_cast<int>(i);
      return first_selected;
    }
  }
  return 0;
}

void drawing::select_all() {
  for (part& p : parts) p.selected = true;
}

void drawing::deselect_all() {
  for (part& p : parts) p.selected = false;
}

// Sets part i selected without clearing the others; an index past the end does nothing.
void drawing::select_only_this(unsigned i) {
  if (i < parts.size()) parts[i].selected = true;
}

void drawing::select_only_one(double x, double y, bool clear, double pick) {
  if (clear) deselect_all();
  for (part& p : parts) p.select_or_deselect(x, y, pick);
}

void drawing::select_by_rectangle(double x1, double x2, double y1, double y2) {
  for (part& p : parts) p.select_by_rectangle(x1, x2, y1, y2);
}

void drawing::deselect_by_rectangle(double x1, double x2, double y1, double y2) {
  for (part& p : parts) p.deselect_by_rectangle(x1, x2, y1, y2);
}

void drawing::move_selected(double mx, double my) {
  for (part& p : parts)
    if (p.selected) p.move_it(mx, my);
}

// Scales about sel_cx and sel_cy as last stored by update_limits_from_parts, so that call must
// follow any change to the selection.
void drawing::scale_selected(double s) {
  for (part& p : parts)
    if (p.selected) p.scale_it(s, sel_cx, sel_cy);
}

void drawing::rotate_selected(double a) {
  for (part& p : parts)
    if (p.selected) p.rotate_it(a, sel_cx, sel_cy);
}

void drawing::mirrorH_selected() {
  // A selection without width (a single vertical line) would give two equal
  // points, which name no line; any second point on y = sel_cy will do.
  const double bx = sel_xmin != sel_cx ? sel_xmin : sel_cx - 1;
  for (part& p : parts)
    if (p.selected) p.mirror_it(sel_cx, sel_cy, bx, sel_cy);
}

void drawing::mirrorV_selected() {
  // The mirror line is x = sel_cx, through the centre and the lower edge of the selection.
  for (part& p : parts)
    if (p.selected) p.mirror_it(sel_cx, sel_cy, sel_cx, sel_ymin);
}

void drawing::delete_selected() {
  // Runs from the end, so erasing a part never shifts one not yet visited.
  for (std::size_t i = parts.size(); i-- > 0;)
    if (parts[i].selected) parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
}

void drawing::move_by_index(unsigned i, double mx, double my) {
  if (i < parts.size()) parts[i].move_it(mx, my);
}

void drawing::move_rotate_all() {
  for (part& p : parts) p.MR();
}

void drawing::scale_all(double f) {
  if (f == 1) return;
  for (part& p : parts) p.scale_it(f, cx, cy);
}

void drawing::removeallwithsmallarea(double min) {
  // The absolute area is compared, so with a min of 5 a part of area -3 is removed.
  for (std::size_t i = parts.size(); i-- > 0;)
    if (std::fabs(parts[i].area) < min) parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
}

bool drawing::order_it_this_way(const std::string& order) {
  std::vector<std::size_t> idx;
  // An order that parse_order_permutation rejects leaves the parts untouched and returns false.
  if (!parse_order_permutation(order, parts.size(), idx)) return false;
  std::vector<part> fresh;
  fresh.reserve(idx.size());
  for (std::size_t k : idx) fresh.push_back(parts[k]);
  parts = std::move(fresh);
  return true;
}

void drawing::append(const part& p) { parts.push_back(p); }

void drawing::remove(int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < parts.size()) parts.erase(parts.begin() + i);
}

void drawing::remove_all() { parts.clear(); }

namespace {

// The pointers hold only while parts is not resized; a skip of -1 keeps every part.
std::vector<const part*> others_than(const std::vector<part>& parts, int skip) {
  std::vector<const part*> out;
  for (std::size_t k = 0; k < parts.size(); ++k)
    if (static_cast<int>(k) != skip) out.push_back(&parts[k]);
  return out;
}

}  // namespace

double drawing::find_max_dx_selected(unsigned i) {
  max_dx = 0;
  if (i >= parts.size() || parts[i].polylines.empty()) return max_dx;
  const part& p = parts[i];
  const double Q = QUATERINCH;
  // The box of the part, grown by Q on each side. The search moves its left edge L along x, keeps
  // its height from B to T, and tests it against every part except first_selected.
  const double L = p.xmin - Q, R = p.xmax + Q, B = p.ymin - Q, T = p.ymax + Q;
  max_dx = step_search(L, R - L, B, T, Q, others_than(parts, first_selected), true);
  return max_dx;
}

double drawing::find_max_dy_selected(unsigned i) {
  max_dy = 0;
  // An index past the end, or a part without contours, gives 0 without any search.
  if (i >= parts.size() || parts[i].polylines.empty()) return max_dy;
  const part& p = parts[i];
  const double Q = QUATERINCH;
  const double L = p.xmin - Q, R = p.xmax + Q, B = p.ymin - Q, T = p.ymax + Q;
  max_dy = step_search(B, T - B, L, R, Q, others_than(parts, first_selected), false);
  return max_dy;
}
