/*
 * Computes the numbers behind the job information, scale and sheet dialogs from the job's parts
 * alone. The report adds up each part's material, pierces and stored cut length, and the size
 * queries share one contour walk that a predicate narrows to the selected parts or opens to all of
 * them.
 */
#include "dialogs_logic.h"

#include <algorithm>
#include <cmath>

#include "drawing.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

double material_area(const part& p) {
  double a = 0;
  // Each polyline is taken by value, so kalkarea fills in the area of a copy and the part itself
  // is left untouched.
  for (polyline pl : p.polylines) {
    if (pl.cut_type != "OUTSIDE" && pl.cut_type != "INSIDE") continue;
    pl.kalkarea();
    // The outside contour adds and each hole subtracts, whatever the winding: an outside of 100
    // with holes of 20 and 5 gives 75.
    a += (pl.cut_type == "OUTSIDE" ? 1 : -1) * std::fabs(pl.area);
  }
  return a;
}

std::string job_info_report(const drawing& d) {
  // TABLE_im 0 names inches; any other value names millimetres.
  const std::string unit = TABLE_im == 0 ? "in" : "mm";
  std::string out = "N\tPierces\tArea [" + unit + "2]\tLength[" + unit + "]\n\n";
  long pierces = 0;
  double area = 0, length = 0;
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    const part& p = d.parts[i];
    const double a = material_area(p);
    out += "PART " + part_number(i) + "\t" + int2string(p.n_polylines) + "\t" + double_to_string(a, 2) + "\t" +
           double_to_string(p.length, 2) + "\n";
    // Pierces are counted as the part's polylines, one pierce each.
    pierces += p.n_polylines;
    area += a;
    length += p.length;
  }
  out += "\n\n";
  out += "TOTAL\t" + std::to_string(pierces) + "\t" + double_to_string(area, 2) + "\t" +
         double_to_string(length, 2) + "\n";
  return out;
}

bool typed_positive_number(const std::string& text, double& out) { return numtext::read_positive_number(text, out); }

bool factor_for_size(const std::string& text, double size, double& factor) {
  double v = 0;
  // A size of 0 is refused before the division.
  if (size == 0 || !typed_positive_number(text, v)) return false;
  // Typing 50 for a selection 200 wide gives a factor of 0.25.
  const double f = v / size;
  // Catches a quotient that overflows to infinity when the size is tiny.
  if (!std::isfinite(f) || f <= 0) return false;
  factor = f;
  return true;
}

namespace {

// Width and height of the parts `counts` takes, over their contours.
template <class Counts>
void parts_size(const drawing& d, Counts counts, double& width, double& height) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  bool any = false;
  for (const part& p : d.parts) {
    if (!counts(p)) continue;
    for (polyline pl : p.polylines) {
      // The copy's box is reset before it is recomputed, so a stale box is never measured;
      // polylines whose box stays unset are skipped.
      pl.xmin = pl.ymin = 100000;
      pl.xmax = pl.ymax = -100000;
      pl.compute_box_from_contour();
      if (!pl.box_is_set()) continue;
      // The first measured box seeds the bounds and later ones widen them.
      x1 = any ? std::min(x1, pl.xmin) : pl.xmin;
      x2 = any ? std::max(x2, pl.xmax) : pl.xmax;
      y1 = any ? std::min(y1, pl.ymin) : pl.ymin;
      y2 = any ? std::max(y2, pl.ymax) : pl.ymax;
      any = true;
    }
  }
  // Nothing measured gives 0 by 0 rather than a size from the seed values.
  width = any ? x2 - x1 : 0;
  height = any ? y2 - y1 : 0;
}

}  // namespace

void selected_parts_size(const drawing& d, double& width, double& height) {
  parts_size(d, [](const part& p) { return p.selected; }, width, height);
}

void job_size(const drawing& d, double& width, double& height) {
  parts_size(d, [](const part&) { return true; }, width, height);
}
