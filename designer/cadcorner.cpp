/*
 * Rounds or chamfers the corner between two consecutive line elements of a picked part-list
 * contour. cad_pick_follow first finds the picked contour again by comparing each row's cut field
 * and rebuilt polyline string with the pick, and clears the pick when no row matches.
 * cad_round_corner then checks the set-back, trims the end of element pick_element and the start
 * of the next one, inserts an arc or line between them and writes the row back. The pick arguments
 * are shared in-out state: both functions may change pick_row, and the corner function edits
 * pick_entities in place.
 */
#include "cadcorner.h"

#include <cmath>

#include "cadrows.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "numrange.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

bool cad_label_rounds(const std::string& label) { return !label.empty() && label[0] == 'R'; }

bool cad_pick_follow(const cadlist& parts, int& pick_row, int& pick_element,
                     const std::string& pick_type, std::vector<entity>& pick_entities) {
  bool stands = false;
  if (pick_element >= 0 && !pick_entities.empty()) {
    std::string poly;
    // The polyline string is rebuilt the way a row stores it, each element text followed by '|',
    // so a row matches only if every element text is identical and in the same order.
    for (const entity& e : pick_entities) poly += e.text + "|";
    auto holds = [&](int row) {
      std::vector<std::string> f = split(parts.text(row), '#');
      return f.size() == 3 && f[1] == pick_type && f[2] == poly;
    };
    // The remembered row is tried first, so when several rows hold the same contour the pick stays
    // on its own row; otherwise the first matching row wins.
    stands = pick_row >= 1 && pick_row <= parts.size() && holds(pick_row);
    for (int row = 1; !stands && row <= parts.size(); ++row) {
      if (holds(row)) {
        pick_row = row;
        stands = true;
      }
    }
  }
  if (!stands) {
    pick_row = -1;
    pick_element = -1;
    pick_entities.clear();
  }
  return stands;
}

corner_result cad_round_corner(cadlist& parts, int& pick_row, int& pick_element,
                               const std::string& pick_type, std::vector<entity>& pick_entities,
                               const std::string& radius_text, bool arc) {
  using numtext::f6;
  double r = 0;
  // The set-back lies off the corner, within the sheet's scale: a radius of
  // 0 or below would cut outside the contour.
  if (!cad_number(radius_text, r) || !numrange::within(r, numrange::design_radius())) return corner_result::refused;
  if (!cad_pick_follow(parts, pick_row, pick_element, pick_type, pick_entities))
    return corner_result::refused;
  const int n = static_cast<int>(pick_entities.size());
  const int i = pick_element;
  if (i < 0 || i >= n) return corner_result::refused;
  // The element after the last wraps to the first, so with three elements, picking element 2
  // rounds the corner between elements 2 and 0.
  const int j = (i == n - 1) ? 0 : i + 1;
  // A contour of one element has no corner between two elements.
  if (i == j) return corner_result::refused;
  entity& a = pick_entities[static_cast<std::size_t>(i)];
  entity& b = pick_entities[static_cast<std::size_t>(j)];
  if (a.type != "D" || b.type != "D") return corner_result::refused;

  const double L1 = calc_distance(a.x1, a.y1, a.x2, a.y2);
  const double L2 = calc_distance(b.x1, b.y1, b.x2, b.y2);
  if (r > L1 / 2 || r > L2 / 2) return corner_result::too_big;
  // Both lines must meet at the corner (the last and the first line of an
  // open contour do not), have a length, and the set-back must move off it.
  if (!(L1 > gTENTHTAU) || !(L2 > gTENTHTAU) || r == 0) return corner_result::refused;
  if (calc_distance(a.x2, a.y2, b.x1, b.y1) > gTENTAU) return corner_result::refused;

  double p1x, p1y, r1x, r1y, l1x, l1y;
  double p2x, p2y, r2x, r2y, l2x, l2y;
  // P1 lies at fraction (L1 - r) / L1 along the first line, which is r before its end; P2 lies at
  // r / L2 along the second line, which is r after its start. The extra output pairs are the lines
  // whose crossing d_LL_ takes as the arc centre.
  PointOnLine2(a.x1, a.y1, a.x2, a.y2, (L1 - r) / L1, 1, &p1x, &p1y, &r1x, &r1y, &l1x, &l1y,
               gTENTAU);
  PointOnLine2(b.x1, b.y1, b.x2, b.y2, r / L2, 1, &p2x, &p2y, &r2x, &r2y, &l2x, &l2y, gTENTAU);
  double cx = 0, cy = 0;
  // Two lines running on in one straight line have no corner to round.
  if (d_LL_(r1x, r1y, l1x, l1y, r2x, r2y, l2x, l2y, cx, cy, gTENTAU) == 0)
    return corner_result::refused;
  // The radius is measured from the centre to P2 only.
  const double R = calc_distance(cx, cy, p2x, p2y);
  for (double v : {p1x, p1y, p2x, p2y, cx, cy, R})
    if (!std::isfinite(v)) return corner_result::refused;

  // The uncut start and corner of the first line are saved before it is shortened, because the arc
  // direction below is judged from them.
  const double sx = a.x1, sy = a.y1, kx = a.x2, ky = a.y2;
  a.x2 = p1x;
  a.y2 = p1y;
  a.refresh_entity_string();
  a.refresh_starts_and_ends();
  b.x1 = p2x;
  b.y1 = p2y;
  b.refresh_entity_string();
  b.refresh_starts_and_ends();

  std::string text;
  if (arc) {
    double a1 = ANGLE_DEG_2_POINTS(p1x, p1y, cx, cy);
    double a2 = ANGLE_DEG_2_POINTS(p2x, p2y, cx, cy);
    // The sign of vektor over the old start, the old corner and the second line's end selects the
    // direction written as '+' or '-'.
    std::string dir = vektor(sx, sy, kx, ky, b.x2, b.y2) > 0 ? "+" : "-";
    text = f6(cx) + " " + f6(cy) + " 0 " + f6(R) + " " + f6(a1) + " " + f6(a2) + " " + dir + " " +
           f6(p1x) + " " + f6(p1y) + " " + f6(p2x) + " " + f6(p2y) + " A";
  } else {
    text = f6(p1x) + " " + f6(p1y) + " 0 " + f6(p2x) + " " + f6(p2y) + " 0 D";
  }
  entity e;
  e.fill_entity_from_string(text);
  // The new element goes right after element i. When the corner wraps, this appends it at the end,
  // which is between the last element and the first.
  pick_entities.insert(pick_entities.begin() + (i + 1), e);

  std::string row = int2string(parts.size()) + "#" + pick_type + "#";
  for (const entity& x : pick_entities) row += x.text + "|";
  parts.replace(pick_row, row);
  return corner_result::done;
}
