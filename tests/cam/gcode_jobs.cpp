/*
 * Builds the job of the G-code speed measurement: each part is three round holes and two squares
 * laid on a 60 grid, 40 to a row; the helpers write each contour as entity texts and set its lead
 * at a point on its first element.
 */
#include "gcode_jobs.h"

#include <string>

namespace gcodejobs {
namespace {

polyline square(const std::string& side, double x, double y, double s, bool ccw) {
  polyline p;
  p.cut_type = side;
  double xs[4] = {x, x + s, x + s, x}, ys[4] = {y, y, y + s, y + s};
  for (int i = 0; i < 4; ++i) {
    // For ccw the corners run 0→1→2→3→0; otherwise 0→3→2→1→0, so both directions start at corner
    // 0.
    int a = ccw ? i : (4 - i) % 4, b = ccw ? (i + 1) % 4 : (3 - i + 4) % 4;
    p.append(entity(std::to_string(xs[a]) + " " + std::to_string(ys[a]) + " 0 " + std::to_string(xs[b]) + " " +
                    std::to_string(ys[b]) + " 0 D"));
  }
  p.lead_index = 0;
  p.lead_x = (p.entities[0].x1 + p.entities[0].x2) / 2;
  p.lead_y = (p.entities[0].y1 + p.entities[0].y2) / 2;
  return p;
}

polyline hole(double cx, double cy, double r) {
  polyline p;
  p.cut_type = "INSIDE";
  p.append(entity(std::to_string(cx) + " " + std::to_string(cy) + " 0 " + std::to_string(r) + " 0 + K"));
  p.lead_index = 0;
  // The lead is the circle's point at angle 0, right of the centre.
  p.lead_x = cx + r;
  p.lead_y = cy;
  return p;
}

}  // namespace

drawing measured_job(int parts) {
  drawing d;
  for (int i = 0; i < parts; ++i) {
    // Part 41 lands at x 60, y 60: the second column of the second row.
    double x = (i % 40) * 60.0, y = (i / 40) * 60.0;
    part pa;
    pa.polylines.push_back(hole(x + 12, y + 12, 5));
    pa.polylines.push_back(hole(x + 38, y + 12, 5));
    pa.polylines.push_back(hole(x + 38, y + 38, 5));
    pa.polylines.push_back(square("INSIDE", x + 7, y + 30, 15, true));
    pa.polylines.push_back(square("OUTSIDE", x, y, 50, false));
    d.parts.push_back(pa);
  }
  return d;
}

}  // namespace gcodejobs
