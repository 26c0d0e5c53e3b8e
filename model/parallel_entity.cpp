#include "parallel_entity.h"

#include <cmath>
#include <vector>

#include "geom_points.h"
#include "geom_text.h"

namespace {

double item(const std::vector<std::string>& items, std::size_t i) {
  double v = 0;
  entity_item_number(items, i, v);  // a missing or unreadable item counts 0
  return v;
}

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
  std::vector<std::string> items = entity_items(s);
  x1 = item(items, 0);
  y1 = item(items, 1);
  x2 = item(items, 3);
  y2 = item(items, 4);
}

void parallel_segment::calculate() {
  double px = 0, py = 0, rx = 0, ry = 0, lx = 0, ly = 0;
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
  std::vector<std::string> items = read_round(s, xc, yc, r, a1);
  a2 = item(items, 5);
  dir = word(items, 6);
  x1 = item(items, 7);
  y1 = item(items, 8);
  x2 = item(items, 9);
  y2 = item(items, 10);
}

void parallel_arc::calculate() {
  r = offset_radius(r, dir, dist, side);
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
