/*
 * Builds the rectangles and chains that the drawing and part tests share, writing each line as
 * text and reading it back into an entity.
 */
#include "job_fixtures.h"

#include "numtext.h"

namespace jobfix {

namespace {
std::string line(double ax, double ay, double bx, double by) {
  return numtext::general(ax) + " " + numtext::general(ay) + " 0 " + numtext::general(bx) + " " +
         numtext::general(by) + " 0 D";
}
}  // namespace

// The box and the lead point, at the middle of the bottom edge, are set before the outline and the
// area are computed.
polyline rect_poly(double x0, double y0, double x1, double y1, const std::string& cut) {
  polyline p;
  p.cut_type = cut;
  p.label = "POLYLINE_DATA";
  p.append(convert_from_string(line(x0, y0, x1, y0)));
  p.append(convert_from_string(line(x1, y0, x1, y1)));
  p.append(convert_from_string(line(x1, y1, x0, y1)));
  p.append(convert_from_string(line(x0, y1, x0, y0)));
  p.xmin = x0;
  p.xmax = x1;
  p.ymin = y0;
  p.ymax = y1;
  p.lead_x = (x0 + x1) / 2;
  p.lead_y = y0;
  p.generate_poly();
  p.kalkarea();
  return p;
}

part rect_part(double x0, double y0, double x1, double y1, const std::string& text) {
  part pt;
  pt.text = text;
  pt.append(rect_poly(x0, y0, x1, y1));
  pt.update_limits();
  return pt;
}

// The lines run from (i, 0) to (i + 1, 0), and no box is set.
polyline chain(int n) {
  polyline p;
  p.cut_type = "CENTRE";
  for (int i = 0; i < n; ++i) p.append(convert_from_string(line(i, 0, i + 1, 0)));
  return p;
}

}  // namespace jobfix
