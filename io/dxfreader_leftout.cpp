// The open contours that end where the reader left an entity out.
#include <cmath>

#include "dxfreader.h"
#include "geom_contour.h"
#include "strutil.h"

namespace {

// The text of a contour's last entity (its line without a closing bar).
std::string last_entity(std::string line) {
  while (!line.empty() && line.back() == '|') line.pop_back();
  const std::size_t bar = line.rfind('|');
  return bar == std::string::npos ? line : line.substr(bar + 1);
}

}  // namespace

void DXF::note_open_at_left_out(const std::vector<char>& written) {
  open_at_left_out.clear();
  if (!skipped_types.count("SPLINE") && !skipped_types.count("ELLIPSE") && !skipped_types.count("POLYLINE")) return;
  std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> open_ends;
  for (std::size_t i = 0; i < contours.size() && i < written.size(); ++i) {
    const AAA& c = contours[i];
    if (!written[i] || c.area != 0) continue;
    const std::string first = givemeleftof(c.line, "|"), last = last_entity(c.line);
    open_ends.push_back({{startX(first), startY(first)}, {endX(last), endY(last)}});
  }
  if (open_ends.empty()) return;
  open_at_left_out = find_open_at_left_out(left_out_ends(dxf_path), scale, open_ends, tol);
}
