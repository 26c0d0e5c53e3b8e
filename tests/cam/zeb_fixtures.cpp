/*
 * Builds test contours from entity text and wraps them into drawings. contour parses each string
 * into an entity, appends it in order, and stores the cut side, the lead index and the lead point.
 * The named shapes call contour with fixed entities. job_of makes one part per inner vector and
 * keeps the parts in order.
 */
#include "zeb_fixtures.h"

namespace zebfix {

polyline contour(const std::string& side, const std::vector<std::string>& ents, unsigned lead, double lx,
                 double ly) {
  polyline p;
  p.cut_type = side;
  for (const std::string& s : ents) p.append(entity(s));
  p.lead_index = lead;
  p.lead_x = lx;
  p.lead_y = ly;
  return p;
}

polyline square_hole() {
  return contour("INSIDE", {"0 0 0 10 0 0 D", "10 0 0 10 10 0 D", "10 10 0 0 10 0 D", "0 10 0 0 0 0 D"}, 0, 5, 0);
}

// std::to_string writes the radius with six decimals, and the lead point sits r below the centre:
// r = 10 gives (50, 40).
polyline outside_circle(double r) {
  return contour("OUTSIDE", {"50 50 0 " + std::to_string(r) + " 270 - K"}, 0, 50, 50 - r);
}

polyline slot() {
  return contour("OUTSIDE",
                 {"-10 5 0 10 5 0 D", "10 0 0 5 90 270 - 10 5 10 -5 A", "10 -5 0 -10 -5 0 D",
                  "-10 0 0 5 270 90 - -10 -5 -10 5 A"},
                 0, 0, 5);
}

polyline centre_square() {
  return contour("CENTRE",
                 {"100 100 0 120 100 0 D", "120 100 0 120 120 0 D", "120 120 0 100 120 0 D",
                  "100 120 0 100 100 0 D"},
                 2, 110, 120);
}

// An empty outer vector gives a drawing with no parts, and an empty inner vector gives a part with
// no polylines.
drawing job_of(const std::vector<std::vector<polyline>>& parts) {
  drawing d;
  for (const auto& ps : parts) {
    part p;
    p.polylines = ps;
    d.parts.push_back(p);
  }
  return d;
}

}  // namespace zebfix
