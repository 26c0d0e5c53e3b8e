/*
 * Builds line-only test geometry: single line entities, polylines through given points, square
 * parts with their area and limits computed, and the switch between inch and millimetre mode.
 */
#include "cmds_fixtures.h"

#include "settings.h"

entity cmds_line(double x1, double y1, double x2, double y2) {
  // The string only seeds the entity; every field is then overwritten and refresh_entity_string
  // rebuilds the text from them.
  entity e("0 0 0 1 0 0 D");
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.type = "D";
  e.refresh_entity_string();
  return e;
}

polyline cmds_path(const std::vector<std::pair<double, double>>& pts, const char* cut_type) {
  polyline p;
  p.cut_type = cut_type;
  // n points give n - 1 lines; fewer than two points give an empty polyline.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    p.append(cmds_line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second));
  return p;
}

part cmds_square(double x, double y, double s) {
  part pt;
  polyline o = cmds_path({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}, {x, y}});
  o.kalkarea();
  pt.append(o);
  pt.update_limits();
  pt.generate_poly_broken(24);
  return pt;
}

void cmds_set_unit(int im) {
  TABLE_im = im;
  setoptions2();
}
