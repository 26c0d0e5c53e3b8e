/*
 * Glyph fixtures for the text tests: rectangle contours as segment strings, entries with their
 * boxes, and per-glyph counts over fontdata.
 */
#include "text_testutil.h"

#include <algorithm>
#include <vector>

#include "strutil.h"

namespace texttest {

std::string rect(double x1, double y1, double x2, double y2, bool ccw) {
  std::vector<std::pair<double, double>> p = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
  if (ccw) std::reverse(p.begin(), p.end());
  std::string s;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    // The modulo wraps the last segment back to the first corner, closing the rectangle.
    const auto& b = p[(i + 1) % p.size()];
    s += double_to_string(a.first, 3) + " " + double_to_string(a.second, 3) + " " +
         double_to_string(b.first, 3) + " " + double_to_string(b.second, 3) + "|";
  }
  return s;
}

font_data entry(int glyph, int hole, const std::string& contour) {
  font_data e;
  e.glyph = glyph;
  e.hole = hole;
  e.contour = contour;
  refreshminmax(e.contour, e.xmin, e.xmax, e.ymin, e.ymax, e.xc, e.yc);
  return e;
}

std::map<int, std::pair<int, int>> census() {
  std::map<int, std::pair<int, int>> m;
  // Any nonzero hole counts as a hole, so a ring glyph gives (1, 1).
  for (const font_data& e : fontdata) (e.hole ? m[e.glyph].second : m[e.glyph].first)++;
  return m;
}

}  // namespace texttest
