#include "numrange.h"

#include <cmath>

#include "numtext.h"
#include "settings.h"

namespace numrange {

namespace {

range length_range(const std::string& what, double lo_inch, double hi_inch) {
  const bool mm = TABLE_im == 1;
  const double f = mm ? 25.4 : 1.0;
  return {what, lo_inch * f, hi_inch * f, mm ? "mm" : "inch", false};
}

}  // namespace

range kerf_offset() { return length_range("The kerf offset", 0, 1); }
range lead_distance() { return length_range("The lead distance", 0, 2); }
range scale_factor() { return {"The scale factor", 0.001, 1000, "", false}; }
range theme() { return {"The theme", 0, 1, "", true}; }

bool within(double v, const range& r) {
  return std::isfinite(v) && v >= r.lo && v <= r.hi && (!r.integer || v == std::floor(v));
}

std::string problem(double v, const range& r) { return within(v, r) ? "" : message(r); }

std::string message(const range& r) {
  const std::string unit = r.unit.empty() ? "" : " " + r.unit;
  if (r.integer)
    return r.what + " must be a whole number from " + numtext::general(r.lo) + " to " + numtext::general(r.hi) +
           ".";
  return r.what + " must be a number from " + numtext::general(r.lo) + " to " + numtext::general(r.hi) + unit + ".";
}

std::string check(const std::string& text, const range& r, double& out) {
  double v = 0;
  bool too_big = false;
  // A whole-number field takes only a whole number as its text; the others
  // read the number the text starts with.
  const bool read = r.integer ? numtext::parse_double_strict(text, v)
                              : numtext::parse_double(text, v, nullptr, &too_big);
  if (!read || too_big || !within(v, r))
    return message(r);
  out = v;
  return "";
}

}  // namespace numrange
