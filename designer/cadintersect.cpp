/*
 * Rebuilds the construction's derived data: the pairwise crossings of lines and circles, the end
 * points of part-list contour elements, and the snap-point list all_pts. generate_intersections
 * reads each line and circle row once into a crow, runs every unordered pair through the d_LL_,
 * d_CC_ and d_LC_ solvers, appends the contour ends, and only then fills all_pts, so
 * find_nearest_point sees the new intersection rows. lp and all_pts are globals written here.
 */
#include "cadintersect.h"

#include <cmath>

#include "cadrows.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "settings.h"
#include "strutil.h"

namespace {

// One construction row of the working sequence, read once.
struct crow {
  char kind = 0;  // 'L' or 'C'
  // A line holds x1 y1 x2 y2; a circle holds centre x, centre y and radius, and leaves the fourth
  // slot at 0.
  double v[4] = {0, 0, 0, 0};
};

void add_point(cadlist& intersections, double x, double y) {
  // Non-finite solver results are dropped rather than written as rows.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  // Names come from the list's size before the add, so the first row is I0 and the next I1.
  intersections.add(intersections.next_name("I") + " " + double_to_string(x, 4) + " " +
                    double_to_string(y, 4));
}

void add_crossings(const std::vector<crow>& s, cadlist& intersections) {
  const double tol = gTENTAU;
  for (std::size_t k = 0; k < s.size(); ++k) {
    // m starts after k, so each pair is tested once. The lines list is read before the circles
    // list, and a mixed pair is handled only as kind L first, then kind C.
    for (std::size_t m = k + 1; m < s.size(); ++m) {
      const crow& t = s[k];
      const crow& u = s[m];
      double ax = 0, ay = 0, bx = 0, by = 0;
      if (t.kind == 'L' && u.kind == 'L') {
        int r = d_LL_(t.v[0], t.v[1], t.v[2], t.v[3], u.v[0], u.v[1], u.v[2], u.v[3], ax, ay,
                      tol);
        if (r > 0) add_point(intersections, ax, ay);
      } else if (t.kind == 'C' && u.kind == 'C') {
        int r = d_CC_(t.v[0], t.v[1], t.v[2], u.v[0], u.v[1], u.v[2], ax, ay, bx, by, tol);
        // Result 1 places one point in ax, ay and result 2 places two; any other result adds none.
        if (r == 1 || r == 2) add_point(intersections, ax, ay);
        if (r == 2) add_point(intersections, bx, by);
      } else if (t.kind == 'L' && u.kind == 'C') {
        int r = d_LC_(t.v[0], t.v[1], t.v[2], t.v[3], u.v[0], u.v[1], u.v[2], ax, ay, bx, by,
                      tol);
        if (r == 1 || r == 2) add_point(intersections, ax, ay);
        if (r == 2) add_point(intersections, bx, by);
      }
    }
  }
}

void add_contour_ends(const cadlist& parts, cadlist& intersections) {
  for (const std::string& row : parts.rows) {
    std::vector<std::string> f = split(row, '#');
    if (f.size() < 3) continue;
    for (const std::string& piece : split(f[2], '|')) {
      std::vector<std::string> w = split(piece, ' ');
      double p[4];
      if (is_any(piece, "D")) {
        if (entity_numbers(w, {0, 1, 3, 4}, p)) {
          add_point(intersections, p[0], p[1]);
          add_point(intersections, p[2], p[3]);
        }
      } else if (is_any(piece, "A")) {
        // Arc elements keep their ends in words 7 to 10, after the centre, zero word, radius, two
        // angles and direction, as cad_round_corner writes them.
        if (entity_numbers(w, {7, 8, 9, 10}, p)) {
          add_point(intersections, p[0], p[1]);
          add_point(intersections, p[2], p[3]);
        }
      }
    }
  }
}

void add_snap_points(const cadlist& rows) {
  for (const std::string& row : rows.rows) {
    std::vector<std::string> w = split(row, ' ');
    double p[2];
    if (w.empty() || !entity_numbers(w, {1, 2}, p)) continue;
    // lp is reset for each row, so no field carries over from the previous point.
    lp = pointdata();
    lp.line = row;
    lp.name = w[0];
    lp.x = p[0];
    lp.y = p[1];
    all_pts.push_back(lp);
  }
}

}  // namespace

void generate_intersections(cadlist& points, cadlist& lines, cadlist& circles,
                            cadlist& circles2, cadlist& intersections, cadlist& parts) {
  // All three outputs are cleared first, so repeated calls do not accumulate rows.
  circles2.clear();
  all_pts.clear();
  intersections.clear();

  std::vector<crow> s;
  std::vector<double> v;
  for (const std::string& row : lines.rows) {
    // The kind is the row's first character; a row without four good numbers is left out of the
    // pairs.
    if (row.empty() || !cad_row_numbers(row, 4, v)) continue;
    crow c;
    c.kind = row[0];
    for (int i = 0; i < 4; ++i) c.v[i] = v[static_cast<std::size_t>(i)];
    s.push_back(c);
  }
  for (const std::string& row : circles.rows) {
    // Every circle row is copied, even one skipped below, so circles2 keeps the same numbering as
    // circles.
    circles2.add(row);
    if (row.empty() || !cad_row_numbers(row, 3, v)) continue;
    crow c;
    c.kind = row[0];
    for (int i = 0; i < 3; ++i) c.v[i] = v[static_cast<std::size_t>(i)];
    s.push_back(c);
  }

  add_crossings(s, intersections);
  add_contour_ends(parts, intersections);
  add_snap_points(points);
  add_snap_points(intersections);
}

void generate_intersections(cadlists& l) {
  generate_intersections(l.points, l.lines, l.circles, l.circles2, l.intersections, l.parts);
}

bool find_nearest_point(double x, double y, double& px, double& py) {
  // The search starts at 100000, so a snap point at that distance or farther is never found.
  double best = 100000;
  bool found = false;
  for (const pointdata& p : all_pts) {
    double d = calc_distance(x, y, p.x, p.y);
    if (d < best) {
      best = d;
      px = p.x;
      py = p.y;
      found = true;
    }
  }
  return found;
}

void extendsegment(double& x1, double& y1, double& x2, double& y2) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  // The line is cut with a circle about the origin; with TABLE_inch equal to 1 its radius is 100.
  d_LC_(x1, y1, x2, y2, 0, 0, 100 * TABLE_inch, ax, ay, bx, by, gTENTHTAU);
  x1 = ax;
  y1 = ay;
  x2 = bx;
  y2 = by;
}
