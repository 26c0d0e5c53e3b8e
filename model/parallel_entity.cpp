/*
 * Offsets single entity strings (lines "D", arcs "A", circles "K") sideways by a distance and
 * writes the result as entity text of the same item layout with six-decimal numbers. Each
 * parallel_* object is filled by setsegment from the source string's items and then calculate
 * fills `result`. Lines move both ends perpendicular through PointOnLine2, while arcs and circles
 * keep their centre and change only the radius through offset_radius. offset_circle_entity does
 * the circle case straight into an entity.
 */
#include "parallel_entity.h"

#include <cmath>
#include <vector>

#include "geom_points.h"
#include "entity.h"
#include "geom_text.h"
#include "numtext.h"

namespace {

double item(const std::vector<std::string>& items, std::size_t i) {
  double v = 0;
  entity_item_number(items, i, v);  // a missing or unreadable item counts 0
  return v;
}

// An item past the end reads as an empty word, so a missing direction makes offset_radius treat
// the arc as counter-clockwise.
std::string word(const std::vector<std::string>& items, std::size_t i) {
  return i < items.size() ? items[i] : std::string();
}

// Centre, radius and first angle (item 4) of an arc or circle string.
std::vector<std::string> read_round(const std::string& s, double& xc, double& yc, double& r,
                                    double& a) {
  std::vector<std::string> items = entity_items(s);
  xc = item(items, 0);
  yc = item(items, 1);
  r = item(items, 3);
  a = item(items, 4);
  return items;
}

}  // namespace

// Left of travel is toward the centre on a counter-clockwise arc and away from it on a clockwise
// one: r=10, d=2, "+" and "L" gives 8, while "-" and "L" gives 12. Any side other than "L" or "R"
// keeps r.
double offset_radius(double r, const std::string& dir, double d, const std::string& side) {
  bool ccw = dir != "-";
  if (side == "L") return ccw ? r - d : r + d;
  if (side == "R") return ccw ? r + d : r - d;
  return r;
}

void parallel_segment::setsegment(const std::string& s, double d, const std::string& sd,
                                  double t) {
  dist = d;
  source = s;
  side = sd;
  tol = t;
  // Item 2 (the start's z) is skipped: the ends are items 0-1 and 3-4.
  std::vector<std::string> items = entity_items(s);
  x1 = item(items, 0);
  y1 = item(items, 1);
  x2 = item(items, 3);
  y2 = item(items, 4);
}

void parallel_segment::calculate() {
  double px = 0, py = 0, rx = 0, ry = 0, lx = 0, ly = 0;
  // Parameter 0 is the segment's start and 1 its end; both ends are shifted by dist to the chosen
  // side.
  PointOnLine2(x1, y1, x2, y2, 0, dist, &px, &py, &rx, &ry, &lx, &ly, tol);
  if (side == "L") {
    nx1 = lx;
    ny1 = ly;
  } else if (side == "R") {
    nx1 = rx;
    ny1 = ry;
  }
  PointOnLine2(x1, y1, x2, y2, 1, dist, &px, &py, &rx, &ry, &lx, &ly, tol);
  if (side == "L") {
    nx2 = lx;
    ny2 = ly;
  } else if (side == "R") {
    nx2 = rx;
    ny2 = ry;
  }
  result = num6(nx1) + " " + num6(ny1) + " " + num6(z1) + " " + num6(nx2) + " " + num6(ny2) +
           " " + num6(z2) + " D";
}

void parallel_arc::setsegment(const std::string& s, double d, const std::string& sd) {
  dist = d;
  source = s;
  side = sd;
  // The layout is centre x and y, z, r, a1, a2, direction, then the two end points.
  std::vector<std::string> items = read_round(s, xc, yc, r, a1);
  a2 = item(items, 5);
  dir = word(items, 6);
  x1 = item(items, 7);
  y1 = item(items, 8);
  x2 = item(items, 9);
  y2 = item(items, 10);
}

void parallel_arc::calculate() {
  // The member r is overwritten, so each further call moves the radius by dist again.
  r = offset_radius(r, dir, dist, side);
  // The new ends are taken from the unchanged angles on the new radius, not from the source ends.
  nx1 = xc + r * std::cos(a1 * GEO_DEG2RAD);
  ny1 = yc + r * std::sin(a1 * GEO_DEG2RAD);
  nx2 = xc + r * std::cos(a2 * GEO_DEG2RAD);
  ny2 = yc + r * std::sin(a2 * GEO_DEG2RAD);
  result = num6(xc) + " " + num6(yc) + " " + num6(z) + " " + num6(r) + " " + num6(a1) + " " +
           num6(a2) + " " + dir + " " + num6(nx1) + " " + num6(ny1) + " " + num6(nx2) + " " +
           num6(ny2) + " A";
}

void parallel_circle::setsegment(const std::string& s, double d, const std::string& sd) {
  dist = d;
  source = s;
  side = sd;
  dir = word(read_round(s, xc, yc, r, a0), 5);
}

void parallel_circle::calculate() {
  r = offset_radius(r, dir, dist, side);
  result = num6(xc) + " " + num6(yc) + " " + num6(z) + " " + num6(r) + " " + num6(a0) + " " + dir +
           " K";
}

entity offset_circle_entity(const std::string& text, double d, const std::string& side, double& radius) {
  // The first six items of the text as entity_items splits it, each read
  // as entity_item_number reads it (0 for one missing or unreadable).
  std::size_t at[6] = {}, len[6] = {}, n = 0, start = 0;
  // Splits on single spaces, so two spaces in a row give an empty item, which number reads as 0.
  while (start < text.size() && n < 6) {
    const std::size_t p = text.find(' ', start);
    const std::size_t stop = p == std::string::npos ? text.size() : p;
    at[n] = start;
    len[n] = stop - start;
    ++n;
    if (p == std::string::npos) break;
    start = p + 1;
  }
  auto number = [&](std::size_t i) {
    if (i >= n) return 0.0;
    bool ok = false;
    const double v = numtext::to_double(text.data() + at[i], text.data() + at[i] + len[i], &ok);
    return ok && std::isfinite(v) ? v : 0.0;
  };
  const std::string dir = n > 5 ? text.substr(at[5], len[5]) : std::string();
  const double xc = number(0), yc = number(1), r = number(3), a0 = number(4);
  radius = offset_radius(r, dir, d, side);
  // parallel_circle::calculate's text, keeping the numbers it says.
  std::string result;
  result.reserve(64 + dir.size());
  double said[5];
  bool numbers = true;
  // The z of the new circle is always written as 0.
  const double values[5] = {xc, yc, 0.0, radius, a0};
  for (int i = 0; i < 5; ++i) {
    // append_fixed gives back the value its six decimals say, so the entity built below carries
    // exactly the numbers of its own text.
    said[i] = numtext::append_fixed(result, values[i], 6);
    if (!std::isfinite(said[i])) numbers = false;
    result += ' ';
  }
  result += dir;
  result += " K";
  // Any other direction word, or a number that is none, is left to the
  // entity reader.
  if (!numbers || (dir != "+" && dir != "-")) return entity(result);
  // With a "+" or "-" direction and finite numbers, the entity is filled directly without reading
  // its text again.
  entity e;
  e.text = std::move(result);
  e.type = "K";
  e.dir = dir;
  e.xc = said[0];
  e.yc = said[1];
  e.z1 = said[2];
  e.r = said[3];
  e.a0 = said[4];
  return e;
}
