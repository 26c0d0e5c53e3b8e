/*
 * Keeps a contour's entity list, builds its cached text forms, measures it and moves, turns,
 * scales or mirrors it. Each text form is stamped from one counter shared by the whole program
 * when it is rebuilt, so a holder of something made from a string can tell whether it is still
 * current. calculate_length reads `broken` as it stands, so generate_poly_broken must run first;
 * kalkarea runs it itself. The transforms change the entities and the lead point only.
 */
#include "polyline.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "geom_contour.h"
#include "geom_points.h"
#include "geom_text.h"
#include "strutil.h"

void polyline::append(const entity& e) { entities.push_back(e); }

void polyline::insertafter(unsigned i, const entity& e) {
  // An index at or past the last entity appends; with three entities, i = 1 inserts at position 2.
  if (i >= entities.size()) {
    entities.push_back(e);
    return;
  }
  entities.insert(entities.begin() + i + 1, e);
}

void polyline::remove(unsigned i) {
  if (i < entities.size()) entities.erase(entities.begin() + i);
}

void polyline::remove_all() { entities.clear(); }

void polyline::invertignore() { ignore = !ignore; }

void polyline::update_n_entities() { n_entities = static_cast<unsigned>(entities.size()); }

void polyline::countarcscircles() {
  n_arcs = 0;
  for (const entity& e : entities) {
    const std::string& t = e.type;
    // Only a type of exactly one character, A or K, is counted.
    if (t.size() == 1 && (t[0] == 'A' || t[0] == 'K')) ++n_arcs;
  }
}

void polyline::dumpent() {}

namespace {

// The strings are built at their exact size: a job keeps one of each for
// every contour.
unsigned join_texts(const std::vector<entity>& ents, std::string& out) {
  // Each known entity adds its text and one separator: texts of 10 and 12 characters reserve 24.
  std::size_t size = 0;
  for (const entity& e : ents)
    if (e.known_type()) size += e.text.size() + 1;
  std::string s;
  s.reserve(size);
  for (const entity& e : ents) {
    if (!e.known_type()) continue;  // an entity of no known type adds nothing
    s += e.text;
    s += "|";
  }
  out = std::move(s);
  // The count includes entities of unknown type that added nothing.
  return static_cast<unsigned>(ents.size());
}

// The entities' own `broken` strings are left alone: the contour's string
// is all that is kept.
unsigned join_broken(const std::vector<entity>& ents, int n, std::string& out) {
  thread_local std::string joined;  // reused: only the result is made at its size
  joined.clear();
  for (const entity& e : ents) joined += e.chords(n);
  // The result is a copy of only the joined characters; the thread buffer keeps its capacity for
  // the next call.
  std::string s(joined);
  out = std::move(s);
  // Above 1048576 bytes of capacity the buffer is released.
  if (joined.capacity() > (1u << 20)) std::string().swap(joined);  // a large contour's is not kept
  return static_cast<unsigned>(ents.size());
}

unsigned long next_text_stamp() {
  // The first call returns 1, which keeps 0 free to mean never stamped.
  static unsigned long last = 0;
  return ++last;
}

}  // namespace

unsigned polyline::generate_poly() {
  poly_stamp = next_text_stamp();
  return join_texts(entities, poly);
}
unsigned polyline::generate_poly_off() {
  offset_stamp = next_text_stamp();
  return join_texts(offset_entities, poly_off);
}
unsigned polyline::generate_poly_broken(int n) {
  broken_stamp = next_text_stamp();
  return join_broken(entities, n, broken);
}
unsigned polyline::generate_poly_broken_off(int n) {
  // The offset forms share offset_stamp with the other kerf-offset fields.
  offset_stamp = next_text_stamp();
  return join_broken(offset_entities, n, broken_off);
}

void polyline::renew_offset_stamp() { offset_stamp = next_text_stamp(); }

void polyline::calculate_length() {
  double sum = 0;
  // Pieces whose first four numbers do not parse are skipped; the others are chords from (c0, c1)
  // to (c2, c3).
  for (const std::string& piece : polyline_pieces(broken)) {
    std::vector<std::string> items = entity_items(piece);
    double c[4];
    if (!entity_numbers(items, {0, 1, 2, 3}, c)) continue;  // not a chord
    sum += calc_distance(c[0], c[1], c[2], c[3]);
  }
  length = sum;
}

void polyline::kalkarea() {
  generate_poly_broken(24);
  area = polyarea(broken);
}

void polyline::move_it(double dx, double dy) {
  for (entity& e : entities) e.move_rotate(dx, dy, 0, 0, 0);
  lead_x += dx;
  lead_y += dy;
}

void polyline::rotate_it(double a, double cx, double cy) {
  for (entity& e : entities) e.move_rotate(0, 0, a, cx, cy);
  double ox = 0, oy = 0;
  mov_rot_point(lead_x, lead_y, 0, 0, a, cx, cy, &ox, &oy);
  lead_x = ox;
  lead_y = oy;
}

void polyline::scale_it(double s, double cx, double cy) {
  for (entity& e : entities) e.scale(s, cx, cy);
  double ox = 0, oy = 0;
  scale_point(lead_x, lead_y, s, cx, cy, &ox, &oy);
  lead_x = ox;
  lead_y = oy;
  // Area grows with the square of the factor: s = 2 multiplies it by 4. Length is not changed.
  area *= s * s;
}

void polyline::mirror_it(double ax_, double ay_, double bx, double by) {
  for (entity& e : entities) {
    e.mirror(ax_, ay_, bx, by);
    // A reflection turns the contour's sense of travel; inverting each entity and reversing their
    // order from index 1 restores it.
    e.invert();
  }
  double ox = 0, oy = 0, d = 0;
  mirror_point_dist(ax_, ay_, bx, by, lead_x, lead_y, &ox, &oy, &d);
  lead_x = ox;
  lead_y = oy;
  std::size_t n = entities.size();
  if (n > 1) std::reverse(entities.begin() + 1, entities.end());
  // The lead index follows its entity: 0 stays 0, k becomes n - k.  An index
  // that names no entity is left for the kerf offset to repair.
  if (lead_index >= 1 && lead_index < n) lead_index = static_cast<unsigned>(n - lead_index);
  // Every entity's numbers changed, so its string is refreshed.
  for (entity& e : entities) e.refresh_entity_string();
}

double polyline::distance2polyline(double x, double y, double tol, unsigned& idx, double& nx,
                                   double& ny) const {
  // Only a strictly nearer entity replaces the start value, so callers treat a result of 100000 or
  // more as none found.
  double best = 100000;
  idx = 0;
  nx = 0;
  ny = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    double px = 0, py = 0;
    double d = entities[i].distance2entity(x, y, tol, px, py);
    if (d < best) {
      best = d;
      idx = static_cast<unsigned>(i);
      nx = px;
      ny = py;
    }
  }
  return best;
}
