/*
 * Builds rectangular test parts through cmds_path, with each contour's lead point set on the
 * middle of its left side, and measures a part's box from the entity end points of its last
 * contour only. Parts with a hole append the hole first, so that last contour is always the
 * outside ring.
 */
#include "edit_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cmds_fixtures.h"
#include "sheetpainter.h"
#include "sheetview.h"

polyline edit_ring(double x, double y, double w, double h, int n, const char* cut_type) {
  std::vector<std::pair<double, double>> pts;
  // The left side gets up lines, one for each gap between its up + 1 points; for example n = 40
  // gives 37 lines of h / 37 each.
  const int up = n - 3;
  for (int k = 0; k <= up; ++k) pts.emplace_back(x, y + h * k / up);
  pts.emplace_back(x + w, y + h);
  pts.emplace_back(x + w, y);
  pts.emplace_back(x, y);
  polyline p = cmds_path(pts, cut_type);
  p.lead_x = x;
  p.lead_y = y + h / 2;
  return p;
}

part edit_part(double x, double y, double w, double h, int n) {
  part p;
  p.append(edit_ring(x, y, w, h, n));
  return p;
}

part edit_part_with_hole(double x, double y, double w, double h, int n) {
  part p;
  const double cx = x + w / 2, cy = y + h / 2;
  p.append(cmds_path({{cx - 1, cy - 1}, {cx + 1, cy - 1}, {cx + 1, cy + 1}, {cx - 1, cy + 1}, {cx - 1, cy - 1}},
                     "INSIDE"));
  // The hole is polylines[0] here because it was appended before the ring.
  p.polylines[0].lead_x = cx - 1;
  p.polylines[0].lead_y = cy;
  p.append(edit_ring(x, y, w, h, n));
  return p;
}

EditBox edit_box(const part& p) {
  // These extremes let the first entity set the box; a contour with no entities leaves it
  // inverted.
  EditBox b{1e300, -1e300, 1e300, -1e300};
  for (const entity& e : p.polylines.back().entities) {
    b.xmin = std::min({b.xmin, e.x1, e.x2});
    b.xmax = std::max({b.xmax, e.x1, e.x2});
    b.ymin = std::min({b.ymin, e.y1, e.y2});
    b.ymax = std::max({b.ymax, e.y1, e.y2});
  }
  return b;
}

void expect_box(const part& p, double xmin, double ymin, double xmax, double ymax, const std::string& what) {
  EditBox b = edit_box(p);
  EXPECT_NEAR(b.xmin, xmin, 1e-9) << what;
  EXPECT_NEAR(b.ymin, ymin, 1e-9) << what;
  EXPECT_NEAR(b.xmax, xmax, 1e-9) << what;
  EXPECT_NEAR(b.ymax, ymax, 1e-9) << what;
}

void edit_refresh(MainCanvas& c) {
  NullPainter p;
  c.paint(p, 0, 0);
}
