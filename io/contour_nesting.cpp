#include "contour_nesting.h"

#include <algorithm>
#include <cmath>

#include "numtext.h"
#include "strutil.h"

void ContourBox::take(double x, double y) {
  if (!valid) {
    valid = true;
    xmin = xmax = x;
    ymin = ymax = y;
  } else {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
}

void ContourBox::take(const ContourBox& o) {
  if (!o.valid) return;
  if (!valid) {
    *this = o;
    return;
  }
  xmin = std::min(xmin, o.xmin);
  xmax = std::max(xmax, o.xmax);
  ymin = std::min(ymin, o.ymin);
  ymax = std::max(ymax, o.ymax);
}

ContourBox contour_box(const std::string& broken) {
  ContourBox b;
  for (const std::string& piece : split(broken, '|')) {
    std::vector<std::string> it = split(piece, ' ');
    if (it.size() < 4) continue;
    for (int k = 0; k < 4; k += 2) {
      double x = 0, y = 0;
      if (!numtext::parse_double_strict(it[k], x) || !numtext::parse_double_strict(it[k + 1], y))
        continue;
      b.take(x, y);
    }
  }
  return b;
}

int solver_coordinate(double v) {
  double h = std::trunc(v * 100);
  if (!(h > -1.0e9)) return -1000000000;
  if (!(h < 1.0e9)) return 1000000000;
  return static_cast<int>(h);
}

bool is_order_of(const std::string& order, std::vector<int> ids) {
  std::vector<int> got;
  for (const std::string& piece : split(order, '|')) {
    bool ok = false;
    int v = numtext::to_int(piece, &ok);
    if (!ok || piece.empty() || trim(piece) != piece) return false;
    got.push_back(v);
  }
  std::sort(got.begin(), got.end());
  std::sort(ids.begin(), ids.end());
  return got == ids;
}
