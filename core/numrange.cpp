#include "numrange.h"

#include <algorithm>
#include <cmath>

#include "numtext.h"
#include "settings.h"

namespace numrange {

namespace {

constexpr double MM_PER_INCH = 25.4;

range in_unit(const std::string& what, double lo_inch, double hi_inch, int im, const std::string& per = "") {
  const bool mm = im == 1;
  const double f = mm ? MM_PER_INCH : 1.0;
  range r{what, lo_inch * f, hi_inch * f, (mm ? "mm" : "inch") + per};
  return r;
}

// Kerf values are shown to a ten-thousandth of an inch or a thousandth of
// a millimetre, which also keeps the widest of them within their fields.
range kerf_value(const std::string& what, double hi_inch) {
  range r = in_unit(what, 0, hi_inch, TABLE_im);
  r.decimals = TABLE_im == 1 ? 3 : 4;
  return r;
}

range above_zero(range r) {
  r.lo_open = true;
  return r;
}

range whole_text(range r) {
  r.strict = true;
  return r;
}

}  // namespace

range kerf_offset() { return kerf_value("The kerf offset", 1); }
range lead_distance() { return kerf_value("The lead distance", 2); }
range scale_factor() { return {"The scale factor", 0.001, 1000, ""}; }
range scaled_size(const std::string& what, double size) {
  const range f = scale_factor();
  range r = in_unit(what, 0, 0, TABLE_im);
  r.lo = f.lo * size;
  r.hi = f.hi * size;
  return r;
}

range theme() { return {"The theme", 0, 1, "", true}; }
range color_scheme() { return {"The colour scheme", 0, 1, "", true}; }
range table_width(int im) { return whole_text(above_zero(in_unit("The table width", 0, 1000, im))); }
range table_height(int im) { return whole_text(above_zero(in_unit("The table height", 0, 1000, im))); }

range machine_value(int index, int im) {
  switch (index) {
    case 0: return whole_text(above_zero(in_unit("The plunge rate", 0, 1000, im, "/min")));
    case 1: return whole_text(in_unit("The switch offset", 0, 1, im));
    case 2: return whole_text(above_zero(in_unit("The rapid clearance", 0, 10, im)));
    default: return whole_text(above_zero(in_unit("The rapid rate", 0, 5000, im, "/min")));
  }
}

range design_radius() {
  range r = above_zero(in_unit("The radius", 0, 0, TABLE_im));
  r.hi = std::max(MATERIAL_w, MATERIAL_h);
  return r;
}

bool within(double v, const range& r) {
  return std::isfinite(v) && (r.lo_open ? v > r.lo : v >= r.lo) && v <= r.hi &&
         (!r.integer || v == std::floor(v));
}

std::string problem(double v, const range& r) { return within(v, r) ? "" : message(r); }

std::string message(const range& r) {
  const std::string unit = r.unit.empty() ? "" : " " + r.unit;
  const std::string lo = numtext::general(r.lo), hi = numtext::general(r.hi);
  if (r.integer) return r.what + " must be a whole number from " + lo + " to " + hi + ".";
  if (r.lo_open) return r.what + " must be a number above " + lo + ", up to " + hi + unit + ".";
  return r.what + " must be a number from " + lo + " to " + hi + unit + ".";
}

std::string check(const std::string& text, const range& r, double& out) {
  double v = 0;
  bool too_big = false;
  // A whole-number field, and one whose text goes into a file, take only a
  // number as their text; the others read the number the text starts with.
  const bool read = r.integer || r.strict ? numtext::parse_double_strict(text, v)
                                          : numtext::parse_double(text, v, nullptr, &too_big);
  if (!read || too_big || !within(v, r)) return message(r);
  out = v;
  return "";
}

std::string shown(double v, const range& r) {
  return r.decimals >= 0 ? numtext::fixed(v, r.decimals) : numtext::general(v);
}

}  // namespace numrange
