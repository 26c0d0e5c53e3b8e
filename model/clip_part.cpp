/*
 * Turns clipping results, text whose contours are split by '#' and whose chords are split by '|',
 * into polylines and parts made of line entities. usable_chords is the one parser behind
 * everything here. build_part uses it to drop contours with fewer than three chords and to find
 * the test point for containment. create_poly uses it to make one entity per chord. build_part
 * picks the outside contour by its largest absolute polyarea and appends it after every hole.
 */
#include "clip_part.h"

#include <cmath>
#include <vector>

#include "clip_bridge.h"
#include "geom_contour.h"
#include "geom_text.h"
#include "strutil.h"

namespace {

// The chords of a segment string that hold four numbers and have a length.
struct chord {
  double x1, y1, x2, y2;
};

// A piece is skipped silently when its first four numbers cannot be read or its two ends are
// equal, so the result can hold fewer chords than there are '|' pieces.
std::vector<chord> usable_chords(const std::string& s) {
  std::vector<chord> out;
  for (const std::string& piece : split(s, '|')) {
    double v[4];
    if (!entity_numbers(entity_items(piece), {0, 1, 2, 3}, v)) continue;
    if (v[0] == v[2] && v[1] == v[3]) continue;
    out.push_back({v[0], v[1], v[2], v[3]});
  }
  return out;
}

}  // namespace

polyline create_poly(const std::string& s, double area, const std::string& type) {
  polyline p;
  // For example, an area of -5 with type "O", or an area of 5 with type "I", reverses the string
  // before it is read; any other type never reverses it.
  bool invert = (area < 0 && type == "O") || (area > 0 && type == "I");
  for (const chord& c : usable_chords(invert ? INVERT_PPOLY(s) : s)) {
    entity e;
    // The entity is filled from text: each end gets a z of 0 and the entity gets the type D.
    e.fill_entity_from_string(num6(c.x1) + " " + num6(c.y1) + " 0 " + num6(c.x2) + " " +
                              num6(c.y2) + " 0 D");
    p.append(e);
  }
  if (type == "I") p.cut_type = "INSIDE";
  if (type == "O") p.cut_type = "OUTSIDE";
  p.findbestposition4lead();
  return p;
}

namespace {

// How many of the other contours contain contour i: tested at the middle
// of its longest chord, a point that lies on no other contour of a
// clipping result (they meet at most at single points).
int containing_count(const std::vector<std::string>& contours, std::size_t i) {
  // With no usable chord, best stays -1 and the test point is the origin.
  double mx = 0, my = 0, best = -1;
  for (const chord& c : usable_chords(contours[i])) {
    const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
    if (len > best) {
      best = len;
      mx = (c.x1 + c.x2) / 2;
      my = (c.y1 + c.y2) / 2;
    }
  }
  int count = 0;
  for (std::size_t j = 0; j < contours.size(); ++j)
    if (j != i && pip(contours[j], mx, my) == 1) ++count;
  return count;
}

bool build_part(const std::string& s, part& out, bool sides_by_containment) {
  out = part();
  std::vector<std::string> contours;
  for (const std::string& c : split(s, '#'))
    if (usable_chords(c).size() >= 3) contours.push_back(c);
  if (contours.empty()) return false;
  std::vector<double> areas;
  std::size_t outside = 0;
  // Any absolute area is above this start, so the first contour is always taken; the strict >
  // keeps the first of equal areas.
  double best = -100000;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    areas.push_back(polyarea(contours[i]));
    if (std::fabs(areas[i]) > best) {
      best = std::fabs(areas[i]);
      outside = i;
    }
  }
  auto type = [&](std::size_t i) {
    if (!sides_by_containment) return std::string(i == outside ? "O" : "I");
    return std::string(containing_count(contours, i) % 2 == 1 ? "I" : "O");
  };
  for (std::size_t i = 0; i < contours.size(); ++i)
    if (i != outside) out.append(create_poly(contours[i], areas[i], type(i)));
  out.append(create_poly(contours[outside], areas[outside], type(outside)));
  return true;
}

}  // namespace

bool create_part(const std::string& s, part& out) { return build_part(s, out, false); }

bool create_part_by_containment(const std::string& s, part& out) { return build_part(s, out, true); }

part create_part(const std::string& s) {
  part p;
  create_part(s, p);
  return p;
}
