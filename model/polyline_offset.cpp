// Kerf offset of a contour, its lead geometry and the corner joins.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geom_points.h"
#include "geom_text.h"
#include "kerf_path.h"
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

// The middle of an element of the kerf path, the point entity::midX and
// midY read from its text.  The path's elements hold exactly the numbers
// their texts say (each was read from its text), so the numbers are taken
// as they are instead of reading the text again.
entity_point middle_of(const entity& e) {
  entity_point m;
  if (e.type == "A") {
    if (!all_finite({e.xc, e.yc, e.r, e.a1, e.a2})) return m;
    double a = arc_factor2angle(e.a1, e.a2, e.dir, 0.5);
    m.x = e.xc + e.r * std::cos(a * GEO_DEG2RAD);
    m.y = e.yc + e.r * std::sin(a * GEO_DEG2RAD);
  } else if (e.type == "D") {
    if (!all_finite({e.x1, e.y1, e.x2, e.y2})) return m;
    m.x = (e.x1 + e.x2) / 2;
    m.y = (e.y1 + e.y2) / 2;
  } else if (e.type == "K") {
    if (!all_finite({e.xc, e.yc, e.r, e.a0})) return m;
    m.x = e.xc + e.r * std::cos(e.a0 * GEO_DEG2RAD);
    m.y = e.yc + e.r * std::sin(e.a0 * GEO_DEG2RAD);
  }
  if (!all_finite({m.x, m.y})) return entity_point{};
  return m;
}

// An entity reversed in place: the same element travelled the other way.
std::vector<entity> reversed(const std::vector<entity>& es) {
  std::vector<entity> r(es.rbegin(), es.rend());
  for (entity& e : r) e.invert();
  return r;
}

}  // namespace

void polyline::generate_offset(bool plain, double off, double dist) {
  generate_ent_off(plain, off, dist);
  generate_fixed_ent_off(plain);
}

// Places A, the lead-arc centre, the lead-in start and the lead-out end for
// a lead at point (px, py) of element e: C = A + dist * N with N the unit
// normal to the left of the direction of travel T, the lead-in start C -
// dist * T and the lead-out end C + dist * T, computed exactly so that both
// lie on the lead circle in every unit.
static void place_lead(polyline& pl, const entity& e, double px, double py, double dist) {
  pl.ax = pl.lcx = pl.lin_x = pl.lout_x = px;
  pl.ay = pl.lcy = pl.lin_y = pl.lout_y = py;
  if (!(dist > 0)) return;
  // N: across a line to its left; for an arc or circle along the radius,
  // towards the centre when it runs counter-clockwise.
  double nx = 0, ny = 0;
  if (e.type == "D") {
    nx = -(e.y2 - e.y1);
    ny = e.x2 - e.x1;
  } else if (e.type == "A" || e.type == "K") {
    double s = e.dir == "+" ? -1 : 1;
    nx = s * (px - e.xc);
    ny = s * (py - e.yc);
  }
  double len = std::hypot(nx, ny);
  if (!(len > 0) || !std::isfinite(len)) return;
  nx /= len;
  ny /= len;
  pl.lcx = px + dist * nx;
  pl.lcy = py + dist * ny;
  // T is N turned a quarter to the right.
  double tx = ny, ty = -nx;
  pl.lin_x = pl.lcx - dist * tx;
  pl.lin_y = pl.lcy - dist * ty;
  pl.lout_x = pl.lcx + dist * tx;
  pl.lout_y = pl.lcy + dist * ty;
}

// Every lead point at (x, y): a contour without a usable element.
static void lead_at_point(polyline& pl, double x, double y) {
  pl.ax = pl.lcx = pl.lin_x = pl.lout_x = x;
  pl.ay = pl.lcy = pl.lin_y = pl.lout_y = y;
}

namespace {

// Whether a lead of radius d at A on path element e stays in the scrap: its
// arcs and their chords keep the kerf offset k from the contour, so that
// they cannot cross it either.  Each point is asked only about the elements
// that can come that near to its arc or chord.
bool lead_fits(const contour_distance& contour, const entity& e, double ax, double ay, double d, double k) {
  polyline probe;
  place_lead(probe, e, ax, ay, d);
  const double keep = k * (1 - 1e-6);
  const double cx = probe.lcx, cy = probe.lcy;
  const std::vector<std::size_t> near_arc = contour.near_circle(cx, cy, d, keep);
  const int n = std::min(400, 8 + static_cast<int>(std::ceil(2 * d / (0.2 * k))));
  for (const entity_point& end : {entity_point{probe.lin_x, probe.lin_y}, entity_point{probe.lout_x, probe.lout_y}}) {
    const std::vector<std::size_t> near_chord = contour.near_segment(ax, ay, end.x, end.y, keep);
    if (near_arc.empty() && near_chord.empty()) continue;
    double a0 = std::atan2(ay - cy, ax - cx), a1 = std::atan2(end.y - cy, end.x - cx);
    double s = std::remainder(a1 - a0, 2 * 3.14159265358979323846);
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n;
      if (!near_arc.empty()) {
        double x = cx + d * std::cos(a0 + t * s), y = cy + d * std::sin(a0 + t * s);
        if (contour.nearer(x, y, keep, near_arc)) return false;
      }
      if (!near_chord.empty()) {
        double x = ax + t * (end.x - ax), y = ay + t * (end.y - ay);
        if (contour.nearer(x, y, keep, near_chord)) return false;
      }
    }
  }
  return true;
}

// How far the pierce point of a lead of radius d at A on path element e
// lies from the whole kerf path `cut`, up to the kerf offset k (k itself
// for any point farther, and without a lead, d 0, where the cut pierces at
// A as asked).
double pierce_clearance(const contour_distance& cut, const entity& e, double ax, double ay, double d, double k) {
  if (!(d > 0)) return k;
  polyline probe;
  place_lead(probe, e, ax, ay, d);
  return cut.distance_below(probe.lin_x, probe.lin_y, k);
}

// Whether a pierce that far from the path keeps the kerf offset k from it:
// its crater, wider than the kerf, then stays off the part.  A
// ten-thousandth of k is allowed for the rounding of the job's numbers, so
// that a pierce exactly k from the path (a lead of radius k beside a
// straight stretch) is taken in either unit.
bool pierce_clear(double clearance, double k) { return clearance >= k * (1 - 1e-4); }

// Whether a pierce that far from the path, though nearer than k, lies
// deep enough in the scrap to be better than one on the cut itself.
bool pierce_in_scrap(double clearance, double k) { return clearance > 0.01 * k; }

// The radii a lead is tried at, longest first: the lead distance, halved
// down to a thirty-second, then the radii between those in eighths of a
// halving (a hole may have room only for a lead between two halvings).
std::vector<double> lead_radii(double dist) {
  std::vector<double> r;
  if (!(dist > 0)) return {dist};
  for (int j = 0; j <= 5; ++j) r.push_back(std::ldexp(dist, -j));
  for (int j = 1; j < 40; ++j)
    if (j % 8 != 0) r.push_back(dist * std::exp2(-j / 8.0));
  return r;
}

// The first element of `path` nearest to (x, y), and its point nearest to
// it; false, and nothing written, when no element measures a distance.
bool nearest_element(const std::vector<entity>& path, double x, double y, std::size_t& at, double& px,
                     double& py) {
  double best = 1e300;
  bool found = false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    double nx = 0, ny = 0;
    const double d = path[i].distance2entity(x, y, gTAU, nx, ny);
    if (d < best) {
      best = d;
      at = i;
      px = nx;
      py = ny;
      found = true;
    }
  }
  return found;
}

}  // namespace

// The lead on the kerf path: at the point of the path nearest to the lead
// point when the lead fits there; otherwise at the middle of the nearest path
// element where it fits; otherwise shortened, halving its radius down to a
// thirty-second, and then at the radii between those.  A lead fits where it
// keeps to the scrap (lead_fits) and its pierce point, whose crater is wider
// than the kerf, keeps the kerf offset from the whole path (pierce_clear).
// Where no lead's pierce keeps that far, the lead in the scrap whose pierce
// lies farthest from the path is taken, if that is deep enough in the scrap
// (pierce_in_scrap), and the contour is marked with its distance
// (pierce_shallow).  When no lead fits, the cut pierces at A without leads
// and the contour is marked (lead_problem).
void polyline::place_lead_on_path(double k, double dist) {
  renew_offset_stamp();
  pierce_shallow = 0;
  const std::vector<entity>& path = offset_entities;
  struct spot {
    std::size_t i;
    double x, y;
    double from_first;  // distance from the first spot, the sort key
  };
  std::vector<spot> spots;
  // The lead point as it lies on its element of the contour.
  double tx = lead_x, ty = lead_y;
  if (lead_index < entities.size() && entities[lead_index].known_type())
    entities[lead_index].distance2entity(lead_x, lead_y, gTAU, tx, ty);
  {
    std::size_t at = 0;
    double nx = 0, ny = 0;
    if (nearest_element(path, tx, ty, at, nx, ny)) spots.push_back({at, nx, ny, 0});
  }
  if (spots.empty()) {
    lead_at_point(*this, lead_x, lead_y);
    return;
  }
  // A at the end of one element and the start of the next belongs to the
  // next: its cut then starts there whole.
  {
    spot& f = spots.front();
    const entity& e = path[f.i];
    if (path.size() > 1 && e.type != "K" && calc_distance(f.x, f.y, e.x2, e.y2) <= 1e-9) {
      f.i = (f.i + 1) % path.size();
      f.x = path[f.i].x1;
      f.y = path[f.i].y1;
    }
  }
  const spot first = spots.front();
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i].lng() > 0) {
      entity_point m = middle_of(path[i]);
      spots.push_back({i, m.x, m.y, calc_distance(m.x, m.y, first.x, first.y)});
    }
  std::stable_sort(spots.begin() + 1, spots.end(),
                   [](const spot& a, const spot& b) { return a.from_first < b.from_first; });
  // The nearest elements are enough: a lead that fits nowhere near the lead
  // point is shortened there rather than moved far round the contour.
  const std::size_t NEAREST = 64;
  if (spots.size() > NEAREST + 1) spots.resize(NEAREST + 1);
  const contour_distance contour(entities);
  contour_distance cut(path);
  cut.make_index();
  // The leads whose pierce is nearer than k to the path, in the order
  // tried: if none is clear, the one that pierces deepest in the scrap.
  struct shallow {
    const spot* at;
    double d, clearance;
  };
  std::vector<shallow> shallows;
  auto place_at = [&](double d) {
    for (const spot& s : spots) {
      const double c = pierce_clearance(cut, path[s.i], s.x, s.y, d, k);
      if (!pierce_clear(c, k)) {
        if (pierce_in_scrap(c, k)) shallows.push_back({&s, d, c});
        continue;
      }
      if (!lead_fits(contour, path[s.i], s.x, s.y, d, k)) continue;
      offset_lead = static_cast<unsigned>(s.i);
      place_lead(*this, path[s.i], s.x, s.y, d);
      return true;
    }
    return false;
  };
  for (double d : lead_radii(dist))
    if (place_at(d)) return;
  // Deepest first; clearances alike to a millionth of k count as equal, so
  // that the first tried of them is taken in either unit.
  auto grain = [k](const shallow& s) { return std::floor(s.clearance / (1e-6 * k)); };
  std::stable_sort(shallows.begin(), shallows.end(),
                   [&](const shallow& a, const shallow& b) { return grain(a) > grain(b); });
  for (const shallow& s : shallows) {
    const spot& at = *s.at;
    if (!lead_fits(contour, path[at.i], at.x, at.y, s.d, k)) continue;
    offset_lead = static_cast<unsigned>(at.i);
    place_lead(*this, path[at.i], at.x, at.y, s.d);
    pierce_shallow = s.clearance;
    return;
  }
  lead_problem = dist > 0;
  offset_lead = static_cast<unsigned>(first.i);
  lead_at_point(*this, first.x, first.y);
}

void polyline::generate_ent_off(bool plain, double off, double dist) {
  // The scrap lies outside an outline and inside a hole, whichever way the
  // contour was written: one that runs the other way round (an outline
  // counter-clockwise, a hole clockwise) is offset and cut travelled the
  // other way, so that the path and its leads keep to the scrap.  Its
  // elements are left as they were.
  const double turn = cut_type == "OUTSIDE" ? 1 : (cut_type == "INSIDE" ? -1 : 0);
  if (turn != 0 && turn * contour_area(entities) < 0) {
    const std::size_t n = entities.size();
    std::vector<entity> written = std::move(entities);
    entities = reversed(written);
    if (lead_index < n) lead_index = static_cast<unsigned>(n - 1 - lead_index);
    offset_as_travelled(plain, off, dist);
    if (lead_index < n) lead_index = static_cast<unsigned>(n - 1 - lead_index);
    entities = std::move(written);
    return;
  }
  offset_as_travelled(plain, off, dist);
}

void polyline::offset_as_travelled(bool plain, double off, double dist) {
  // A distance that is not a number gives no offset rather than a path of NaN.
  if (!std::isfinite(off)) off = 0;
  if (!std::isfinite(dist)) dist = 0;
  renew_offset_stamp();
  poly_off.clear();
  broken_off.clear();
  offset_entities.clear();
  offset_problem = false;
  lead_problem = false;
  pierce_shallow = 0;
  offset_split = false;
  offset_pieces_left.clear();
  offset_lead = lead_index;
  // The lead arcs' radius is a length; the leads always go to the scrap side.
  dist = std::fabs(dist);

  if (cut_type == "CENTRE") {
    // The path is the contour as its texts say (the reading is the same
    // every time, so once is enough).
    offset_entities.reserve(entities.size());
    for (const entity& e : entities) offset_entities.emplace_back(e.text);
    if (entities.empty()) {
      lead_at_point(*this, lead_x, lead_y);
      return;
    }
    if (lead_index >= entities.size()) lead_index = 0;
    offset_lead = lead_index;
    entity_point s = start_of(entities[0]);
    lead_x = s.x;
    lead_y = s.y;
    lead_at_point(*this, s.x, s.y);
    return;
  }

  if (plain || off == 0) {
    // The path is the contour itself.
    offset_entities = entities;
    std::size_t n = offset_entities.size();
    if (lead_index >= n || !offset_entities[lead_index].known_type()) {
      // The lead index names no element of this contour: the lead goes to the
      // element nearest to the lead point.
      unsigned idx = 0;
      double nx = 0, ny = 0;
      if (n == 0 || distance2polyline(lead_x, lead_y, gTAU, idx, nx, ny) >= 100000 || idx >= n ||
          !offset_entities[idx].known_type()) {
        lead_at_point(*this, lead_x, lead_y);
        return;
      }
      lead_index = idx;
    }
    offset_lead = lead_index;
    const entity& lead = offset_entities[lead_index];
    double nx = 0, ny = 0;
    lead.distance2entity(lead_x, lead_y, gTAU, nx, ny);
    place_lead(*this, lead, nx, ny, dist);
    return;
  }

  // A negative kerf offset puts the path on the right: the contour is
  // offset travelled the other way and the path turned back.
  const double k = std::fabs(off);
  const bool right = off < 0;
  std::vector<entity> chain, circles;
  // A contour of lines and arcs only, offset to the left, is its own chain.
  bool own_chain = !right;
  for (const entity& e : entities)
    if (e.type != "D" && e.type != "A") own_chain = false;
  for (const entity& e : entities) {
    if (e.type == "K") {
      double radius = 0;
      entity c = offset_circle_entity(e.text, k, right ? "R" : "L", radius);
      if (!(radius > 0)) {
        // A hole smaller than the kerf cannot be cut: the path is left as the
        // point at its centre and the contour is marked.
        c.r = 0;
        c.refresh_entity_string();
        offset_problem = true;
      }
      circles.push_back(std::move(c));
    } else if (!own_chain && (e.type == "D" || e.type == "A")) {
      chain.push_back(e);
    }
  }
  const std::vector<entity>& whole = own_chain ? entities : chain;
  if (!whole.empty()) {
    kerf_path kp = offset_closed_contour(right ? reversed(whole) : whole, k);
    if (kp.vanished) offset_problem = true;
    if (kp.loops_left_out > 0) offset_split = true;
    offset_pieces_left = std::move(kp.pieces_left);
    offset_entities = right ? reversed(kp.elements) : std::move(kp.elements);
  }
  // A circle among other elements is offset on its own, not joined.
  for (entity& c : circles) offset_entities.push_back(std::move(c));
  if (offset_entities.empty()) {
    lead_at_point(*this, lead_x, lead_y);
    return;
  }
  if (lead_index >= entities.size() || !entities[lead_index].known_type()) {
    unsigned idx = 0;
    double nx = 0, ny = 0;
    if (distance2polyline(lead_x, lead_y, gTAU, idx, nx, ny) < 100000 && idx < entities.size()) lead_index = idx;
  }
  if (right) {
    // A path on the right has no scrap side of its own: the lead is placed
    // as given, to the left.
    unsigned idx = 0;
    double nx = 0, ny = 0;
    if (distance2polyline(lead_x, lead_y, gTAU, idx, nx, ny) < 100000) {
      std::size_t best = 0;
      double bx = nx, by = ny;
      nearest_element(offset_entities, nx, ny, best, bx, by);
      offset_lead = static_cast<unsigned>(best);
      place_lead(*this, offset_entities[best], bx, by, dist);
    }
    return;
  }
  place_lead_on_path(k, dist);
}

// The corners are joined as the path is built (generate_ent_off); nothing
// is left to do here.
void polyline::generate_fixed_ent_off(bool plain) { (void)plain; }
