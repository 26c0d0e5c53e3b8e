// Kerf offset of a contour, its lead geometry and the corner joins.
#include <cmath>
#include <string>
#include <vector>

#include "geom_points.h"
#include "geom_trim.h"
#include "parallel_entity.h"
#include "polyline.h"
#include "settings.h"

namespace {

// The point where the element starts to be cut (a circle: its point at a0).
entity_point start_of(const entity& e) {
  entity_point p;
  if (e.type == "K") {
    p.x = e.xc + e.r * std::cos(e.a0 * GEO_DEG2RAD);
    p.y = e.yc + e.r * std::sin(e.a0 * GEO_DEG2RAD);
  } else {
    p.x = e.x1;
    p.y = e.y1;
  }
  return p;
}

// The point where the element's cut ends (a circle: its point at a0).
entity_point end_of(const entity& e) {
  if (e.type == "K") return start_of(e);
  entity_point p;
  p.x = e.x2;
  p.y = e.y2;
  return p;
}

// An offset element that the tool path can follow.  A line of (nearly) no
// length has no direction: an arc whose offset radius vanished is left as
// such a line, and so is a source line of no length.  The joins pass over
// these and connect their neighbours instead.
bool path_element(const entity& e) {
  if (!e.known_type()) return false;
  if (e.type == "D") return e.lng() >= gTENTHTAU;
  return true;
}

// A zero-length line at (x, y).
entity point_line(double x, double y) { return make_line(x, y, x, y); }

// Index of the next path element after k (cyclic), or -1 when there is none
// other than k itself.
long next_path_element(const std::vector<entity>& ents, std::size_t k) {
  std::size_t n = ents.size();
  for (std::size_t step = 1; step < n; ++step) {
    std::size_t j = (k + step) % n;
    if (path_element(ents[j])) return static_cast<long>(j);
  }
  return -1;
}

// The line-circle intersection tells a crossing from a touch by a
// discriminant that shrinks with the square of the line's length, so a short
// line (shorter than one job unit) would be taken for a tangent, or for no
// line at all, and its joint would land off the arc or at the arc's centre.
// Such a line is handed to the join lengthened to one unit along its own
// direction at the end that the join keeps (the far end); the crossing of
// its line is the same.  Returns true when it did.
bool lengthen_short_line(entity& l, bool far_end_is_start) {
  const double unit = 1.0;
  double len = l.lng();
  if (!(len > 0) || len >= unit) return false;
  double k = unit / len;
  double& fx = far_end_is_start ? l.x1 : l.x2;
  double& fy = far_end_is_start ? l.y1 : l.y2;
  double nx = far_end_is_start ? l.x2 : l.x1;
  double ny = far_end_is_start ? l.y2 : l.y1;
  fx = nx + (fx - nx) * k;
  fy = ny + (fy - ny) * k;
  l.refresh_entity_string();
  return true;
}

// Joins the end of element a to the start of element b at their
// intersection.  Pairs with a circle are left alone.
void join_pair(entity& a, entity& b) {
  const std::string ta = a.type, tb = b.type;
  if ((ta != "D" && ta != "A") || (tb != "D" && tb != "A")) return;
  entity la = a, lb = b;
  bool stretched_a = ta == "D" && tb == "A" && lengthen_short_line(la, true);
  bool stretched_b = ta == "A" && tb == "D" && lengthen_short_line(lb, false);
  std::string s1 = la.text, s2 = lb.text;
  if (ta == "D" && tb == "D") INTER_L_L(s1, s2);
  else if (ta == "D") INTER_L_A(s1, s2);
  else if (tb == "D") INTER_A_L(s1, s2);
  else INTER_A_A(s1, s2);
  entity oa = a, ob = b;
  a.fill_entity_from_string(s1);
  b.fill_entity_from_string(s2);
  // The lengthened line gets its own far end back.
  if (stretched_a) {
    a.x1 = oa.x1;
    a.y1 = oa.y1;
    a.refresh_starts_and_ends();
    a.refresh_entity_string();
  }
  if (stretched_b) {
    b.x2 = ob.x2;
    b.y2 = ob.y2;
    b.refresh_starts_and_ends();
    b.refresh_entity_string();
  }
}

}  // namespace

void polyline::generate_offset(bool plain, double off, double dist) {
  generate_ent_off(plain, off, dist);
  generate_fixed_ent_off(plain);
}

// Places A, the lead-arc centre, the lead-in start and the lead-out end for
// a lead at point (px, py) of element e.
static void place_lead(polyline& pl, const entity& e, double px, double py, double dist) {
  pl.ax = px;
  pl.ay = py;
  e.point_offset(px, py, dist, "L", pl.lcx, pl.lcy);
  double cx = 0, cy = 0;
  PointOnLine2(pl.ax, pl.ay, pl.lcx, pl.lcy, 1, dist, &cx, &cy, &pl.lout_x, &pl.lout_y, &pl.lin_x,
               &pl.lin_y, gTAU);
}

// Every lead point at (x, y): a contour without a usable element.
static void lead_at_point(polyline& pl, double x, double y) {
  pl.ax = pl.lcx = pl.lin_x = pl.lout_x = x;
  pl.ay = pl.lcy = pl.lin_y = pl.lout_y = y;
}

void polyline::generate_ent_off(bool plain, double off, double dist) {
  // A distance that is not a number gives no offset rather than a path of NaN.
  if (!std::isfinite(off)) off = 0;
  if (!std::isfinite(dist)) dist = 0;
  poly_off.clear();
  broken_off.clear();
  offset_entities.clear();
  offset_problem = false;

  if (cut_type == "CENTRE") {
    for (const entity& e : entities) {
      entity c(e.text);
      c.fill_entity_from_string(e.text);
      offset_entities.push_back(c);
    }
  } else if (plain) {
    offset_entities = entities;
  } else {
    // A line moves by |off| to the named side whatever the sign, an arc by
    // the signed distance: a negative kerf offset is taken as the distance
    // |off| to the right for every element, so the elements stay together.
    const std::string side = off < 0 ? "R" : "L";
    const double d = std::fabs(off);
    parallel_segment seg;
    parallel_arc arc;
    parallel_circle circ;
    for (const entity& e : entities) {
      if (e.type == "D") {
        seg.setsegment(e.text, d, side, gTENTAU / 10);
        seg.calculate();
        offset_entities.push_back(entity(seg.result));
      } else if (e.type == "A") {
        arc.setsegment(e.text, d, side);
        arc.calculate();
        if (arc.r < gTAU) {
          // The offset swallows the arc (a fillet smaller than the kerf on
          // the scrap side): it shrinks to a point, and the joins connect
          // its neighbours directly.
          offset_entities.push_back(point_line(arc.xc, arc.yc));
        } else {
          offset_entities.push_back(entity(arc.result));
        }
      } else if (e.type == "K") {
        circ.setsegment(e.text, d, side);
        circ.calculate();
        entity c(circ.result);
        if (!(circ.r > 0)) {
          // A hole smaller than the kerf cannot be cut: the path is left as
          // the point at its centre and the contour is marked.
          c.r = 0;
          c.refresh_entity_string();
          offset_problem = true;
        }
        offset_entities.push_back(c);
      } else {
        // No geometry to offset; the copy keeps the offset contour's
        // indices equal to the contour's, which the lead index relies on.
        offset_entities.push_back(e);
      }
    }
  }

  // Lead geometry, placed on the offset element before the joins.  The
  // lead arcs' radius is a length; the leads always go to the scrap side.
  dist = std::fabs(dist);
  if (cut_type == "CENTRE") {
    if (entities.empty()) {
      lead_at_point(*this, lead_x, lead_y);
      return;
    }
    if (lead_index >= entities.size()) lead_index = 0;
    entity_point s = start_of(entities[0]);
    lead_x = s.x;
    lead_y = s.y;
    lead_at_point(*this, s.x, s.y);
    return;
  }
  std::size_t n = offset_entities.size();
  if (lead_index >= n || !offset_entities[lead_index].known_type()) {
    // The lead index names no element of this contour: the lead goes to the
    // element nearest to the lead point.
    unsigned idx = 0;
    double nx = 0, ny = 0;
    if (n == 0 || distance2polyline(lead_x, lead_y, gTAU, idx, nx, ny) >= 100000 ||
        idx >= n || !offset_entities[idx].known_type()) {
      lead_at_point(*this, lead_x, lead_y);
      return;
    }
    lead_index = idx;
  }
  const entity& lead = offset_entities[lead_index];
  if (!path_element(lead)) {
    // The lead element vanished in the offset: the lead is placed at the
    // start of the next element; the joins move it to the joint.
    long q = next_path_element(offset_entities, lead_index);
    if (q < 0) {
      entity_point s = start_of(lead);
      lead_at_point(*this, s.x, s.y);
      return;
    }
    const entity& next = offset_entities[static_cast<std::size_t>(q)];
    entity_point s = start_of(next);
    place_lead(*this, next, s.x, s.y, dist);
    return;
  }
  double nx = 0, ny = 0;
  lead.distance2entity(lead_x, lead_y, gTAU, nx, ny);
  place_lead(*this, lead, nx, ny, dist);
}

void polyline::generate_fixed_ent_off(bool plain) {
  if (plain || cut_type == "CENTRE") return;
  // Which elements the path follows is decided before the joins, which may
  // leave an element very short without taking it off the path.
  std::size_t n = offset_entities.size();
  std::vector<std::size_t> path;
  std::vector<bool> on_path(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (!path_element(offset_entities[i])) continue;
    path.push_back(i);
    on_path[i] = true;
  }
  // A single element is not joined to itself: that would only move its
  // start onto its end.
  if (path.size() >= 2) {
    for (std::size_t m = 0; m < path.size(); ++m)
      join_pair(offset_entities[path[m]], offset_entities[path[(m + 1) % path.size()]]);
  }
  if (path.empty()) return;
  // Elements that vanished sit as points where their neighbours now meet.
  std::size_t last = path.back();
  for (std::size_t i = 0; i < n; ++i) {
    if (on_path[i]) {
      last = i;
      continue;
    }
    if (!offset_entities[i].known_type()) continue;
    entity_point p = end_of(offset_entities[last]);
    offset_entities[i] = point_line(p.x, p.y);
  }
  if (lead_index >= n || !offset_entities[lead_index].known_type()) return;
  const entity& lead = offset_entities[lead_index];
  double d = calc_distance(ax, ay, lcx, lcy);  // the lead distance as placed
  if (!on_path[lead_index]) {
    std::size_t q = path.front();  // the next element of the path after it
    for (std::size_t i : path)
      if (i > lead_index) {
        q = i;
        break;
      }
    place_lead(*this, offset_entities[q], lead.x1, lead.y1, d);
    return;
  }
  // Where the joins cut the lead element back (a corner on the inner side of
  // the path), A placed before them can lie beyond the element's new end;
  // the cut would run past the joint into the part.  A then goes to the
  // nearest point of the element as it is now.  Where A is still on the
  // element nothing changes.
  double nx = 0, ny = 0;
  lead.distance2entity(lead_x, lead_y, gTAU, nx, ny);
  if (calc_distance(nx, ny, ax, ay) > gTENTHTAU) place_lead(*this, lead, nx, ny, d);
}
