// Corner angles, sharp-corner repair, merging of straight continuations,
// vertex removal and the choice of the lead position.
#include <algorithm>
#include <cmath>
#include <string>

#include "entity.h"
#include "geom_points.h"
#include "geom_text.h"
#include "polyline.h"

namespace {

constexpr double STRAIGHT_ON = 179;       // lines merge above this corner angle
constexpr double SHARP_CORNER = 10;       // corners below this are repaired
constexpr double SAME_CIRCLE = 0.001;     // centre and radius agreement of arcs to merge
constexpr double GAP_TO_BRIDGE = 0.0001;  // gaps wider than this get a line
// A corner whose angle cannot be measured (the element itself has no length,
// so its probe point falls on the vertex) counts as straight on.
constexpr double UNMEASURED_CORNER = 180;

// Angular span of an arc in degrees, 0 < span <= 360 (equal angles: 360).
double arc_span(const entity& e) { return arclen(e.a1, e.a2, 1, e.dir) * GEO_RAD2DEG; }

}  // namespace

void polyline::calc_angles(double d, bool open) {
  std::size_t n = entities.size();
  double t = d / 5;
  for (std::size_t i = 0; i < n; ++i) {
    entity& ei = entities[i];
    if (open && i + 1 == n) {
      ei.corner_angle = UNMEASURED_CORNER;
      continue;
    }
    // An element of no length holds no direction: the corner is measured
    // across it, towards the first element after it that has a length.
    std::size_t j = (i + 1) % n;
    for (std::size_t k = 1; k < n && !(entities[j].lng() > 0); ++k) j = (i + 1 + k) % n;
    const entity& ej = entities[j];
    entity_point p = ei.tackaB(t);
    entity_point q = ej.tackaA(t);
    double vx = ei.x2, vy = ei.y2;
    double pv = calc_distance(p.x, p.y, vx, vy);
    double qv = calc_distance(q.x, q.y, vx, vy);
    if (!(pv > 0) || !(qv > 0)) {
      ei.corner_angle = UNMEASURED_CORNER;
      continue;
    }
    double c = ((p.x - vx) * (q.x - vx) + (p.y - vy) * (q.y - vy)) / (pv * qv);
    if (!std::isfinite(c)) {
      ei.corner_angle = UNMEASURED_CORNER;
      continue;
    }
    c = std::max(-1.0, std::min(1.0, c));
    ei.corner_angle = std::acos(c) * GEO_RAD2DEG;
  }
}

void polyline::calculated_angles_fix_sharp_corners(double d, bool open) {
  std::size_t n = entities.size();
  // The pairs (element, next element) that meet at a corner: the last element
  // of an open contour meets none.
  const std::size_t corners = (open && n > 0) ? n - 1 : n;
  for (std::size_t i = 0; i < corners; ++i) {
    std::size_t j = (i + 1) % n;
    if (!(entities[i].corner_angle < SHARP_CORNER)) continue;
    // Never cut back more than an element holds: a shorter element shrinks
    // to a point instead of running backwards past its other end.
    entities[i].cutit2(std::min(d / 2, entities[i].lng()), 0);
    entities[j].cutit2(std::min(d / 2, entities[j].lng()), 1);
  }
  for (std::size_t k = corners; k-- > 0;) {
    std::size_t j = (k + 1 == entities.size()) ? 0 : k + 1;
    const entity& a = entities[k];
    const entity& b = entities[j];
    if (calc_distance(a.x2, a.y2, b.x1, b.y1) > GAP_TO_BRIDGE)
      insertafter(static_cast<unsigned>(k), make_line(a.x2, a.y2, b.x1, b.y1));
  }
}

void polyline::remove_colinear(bool open) {
  std::size_t n = entities.size();
  for (std::size_t r = n; r-- > 0;) {
    if (r >= entities.size() || entities.size() < 2) continue;
    // The first element of an open contour follows no element.
    if (open && r == 0) continue;
    std::size_t s = r;
    std::size_t p = (r == 0) ? entities.size() - 1 : r - 1;
    if (p == s) continue;
    entity& ep = entities[p];
    const entity& es = entities[s];
    if (ep.type == "D" && es.type == "D") {
      if (!(ep.corner_angle > STRAIGHT_ON)) continue;
      ep.x2 = es.x2;
      ep.y2 = es.y2;
    } else if (ep.type == "A" && es.type == "A") {
      if (!(calc_distance(ep.xc, ep.yc, es.xc, es.yc) < SAME_CIRCLE)) continue;
      if (!(std::fabs(ep.r - es.r) < SAME_CIRCLE)) continue;
      // Arcs of one circle that run opposite ways turn back on each other,
      // and two arcs that close the circle would become one arc without span.
      if (ep.dir != es.dir) continue;
      if (arc_span(ep) + arc_span(es) >= 360 - 1e-9) continue;
      ep.x2 = es.x2;
      ep.y2 = es.y2;
      ep.a2 = es.a2;
    } else {
      continue;
    }
    // The merged element ends where the absorbed one ended, so it takes
    // over that element's corner.
    ep.corner_angle = es.corner_angle;
    ep.refresh_starts_and_ends();
    ep.refresh_entity_string();
    remove(static_cast<unsigned>(s));
  }
}

void polyline::remove_node(unsigned i) {
  std::size_t n = entities.size();
  if (n <= 5 || i < 2 || i > n - 2) return;
  if (entities[i - 1].type != "D" || entities[i].type != "D") return;
  lead_index = 0;
  lead_x = (entities[0].x1 + entities[0].x2) / 2;
  lead_y = (entities[0].y1 + entities[0].y2) / 2;
  remove(i);
  entity& prev = entities[i - 1];
  prev.x2 = entities[i].x1;
  prev.y2 = entities[i].y1;
  prev.refresh_starts_and_ends();
  prev.refresh_entity_string();
}

void polyline::shake_it_baby() {
  if (entities.empty()) return;
  for (int k = 0; k < 3; ++k) {
    entity first = entities[0];
    entities.push_back(first);
    entities.erase(entities.begin());
  }
  lead_index = 0;
  const entity& e = entities[0];
  if (e.type == "A" || e.type == "K") {
    // The middle of the arc itself: a circle has no chord (its end points
    // are 0), and the chord of an arc runs off the contour.
    lead_x = e.midX();
    lead_y = e.midY();
  } else {
    lead_x = (e.x1 + e.x2) / 2;
    lead_y = (e.y1 + e.y2) / 2;
  }
}

double polyline::mindist2boundingbox(double x, double y) const {
  return std::min(std::min(std::fabs(xmin - x), std::fabs(xmax - x)),
                  std::min(std::fabs(ymax - y), std::fabs(ymin - y)));
}

bool polyline::box_is_set() const { return xmin <= xmax && ymin <= ymax; }

void polyline::compute_box_from_contour() {
  double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  bool any = false;
  for (const entity& e : entities) {
    for (const std::string& chord : polyline_pieces(break_that(e.text, e.type, 24))) {
      double c[4];
      if (!entity_numbers(entity_items(chord), {0, 1, 2, 3}, c)) continue;
      for (int k = 0; k < 4; k += 2) {
        if (!any) {
          bx0 = bx1 = c[k];
          by0 = by1 = c[k + 1];
          any = true;
        }
        bx0 = std::min(bx0, c[k]);
        bx1 = std::max(bx1, c[k]);
        by0 = std::min(by0, c[k + 1]);
        by1 = std::max(by1, c[k + 1]);
      }
    }
  }
  if (!any) return;
  xmin = bx0;
  xmax = bx1;
  ymin = by0;
  ymax = by1;
}

void polyline::findbestposition4lead() {
  if (entities.empty()) return;
  if (entities.size() == 1 && entities[0].type == "K") {
    lead_index = 0;
    lead_x = entities[0].midX();
    lead_y = entities[0].midY();
    return;
  }
  if (cut_type == "OUTSIDE" || cut_type == "INSIDE") {
    // A contour that was never drawn has no stored box yet.
    if (cut_type == "OUTSIDE" && !box_is_set()) compute_box_from_contour();
    double best = -100000;
    bool found = false;
    unsigned best_i = 0;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const entity& e = entities[i];
      if (!e.known_type()) continue;
      double v = cut_type == "OUTSIDE" ? mindist2boundingbox(e.midX(), e.midY())
                                       : calc_distance(e.x1, e.y1, e.x2, e.y2);
      if (v > best) {
        best = v;
        best_i = static_cast<unsigned>(i);
        found = true;
      }
    }
    if (found) {
      lead_index = best_i;
      lead_x = entities[best_i].midX();
      lead_y = entities[best_i].midY();
    }
  } else if (cut_type == "CENTRE") {
    lead_index = 0;
    lead_x = entities[0].x1;
    lead_y = entities[0].y1;
  }
  p1x = p2x = p3x = lead_x;
  p1y = p2y = p3y = lead_y;
}
