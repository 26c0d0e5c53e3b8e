#include "svgunits.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "svgparse.h"

namespace {

using Image = std::unique_ptr<QelSvgImage, void (*)(QelSvgImage*)>;

Image read_at(const std::string& path, double dpi) {
  return Image(qelnsvgParseFromFile(path, "in", dpi), qelnsvgDelete);
}

// The same length read at both sizes of the pixel, to the last digits
// doubles keep of it.
bool same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool same_shapes(const QelSvgImage& a, const QelSvgImage& b) {
  // The shapes alone: the conversion takes nothing else of the drawing.
  if (a.shapes.size() != b.shapes.size()) return false;
  for (std::size_t i = 0; i < a.shapes.size(); ++i) {
    const auto& pa = a.shapes[i].paths;
    const auto& pb = b.shapes[i].paths;
    if (pa.size() != pb.size()) return false;
    for (std::size_t k = 0; k < pa.size(); ++k) {
      if (pa[k].pts.size() != pb[k].pts.size()) return false;
      for (std::size_t j = 0; j < pa[k].pts.size(); ++j)
        if (!same(pa[k].pts[j], pb[k].pts[j])) return false;
    }
  }
  return true;
}

}  // namespace

bool svg_reads_px(const std::string& path) {
  const Image css = read_at(path, SVG_PX_PER_INCH), other = read_at(path, 2 * SVG_PX_PER_INCH);
  return !css || !other || !same_shapes(*css, *other);
}
