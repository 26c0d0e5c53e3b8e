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
  bool invert = (area < 0 && type == "O") || (area > 0 && type == "I");
  for (const chord& c : usable_chords(invert ? INVERT_PPOLY(s) : s)) {
    entity e;
    e.fill_entity_from_string(num6(c.x1) + " " + num6(c.y1) + " 0 " + num6(c.x2) + " " +
                              num6(c.y2) + " 0 D");
    p.append(e);
  }
  if (type == "I") p.cut_type = "INSIDE";
  if (type == "O") p.cut_type = "OUTSIDE";
  p.findbestposition4lead();
  return p;
}

bool create_part(const std::string& s, part& out) {
  out = part();
  std::vector<std::string> contours;
  for (const std::string& c : split(s, '#'))
    if (usable_chords(c).size() >= 3) contours.push_back(c);
  if (contours.empty()) return false;
  std::vector<double> areas;
  std::size_t outside = 0;
  double best = -100000;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    areas.push_back(polyarea(contours[i]));
    if (std::fabs(areas[i]) > best) {
      best = std::fabs(areas[i]);
      outside = i;
    }
  }
  for (std::size_t i = 0; i < contours.size(); ++i)
    if (i != outside) out.append(create_poly(contours[i], areas[i], "I"));
  out.append(create_poly(contours[outside], areas[outside], "O"));
  return true;
}

part create_part(const std::string& s) {
  part p;
  create_part(s, p);
  return p;
}
