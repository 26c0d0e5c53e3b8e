/*
 * Builds the range of each typed number field and checks typed text against it. Lengths are given
 * in inch, and in_unit multiplies both limits by 25.4 when the unit is 1 (mm), naming that unit.
 * Helpers then set the decimals, open the lower limit or replace the limits. check reads the text
 * with numtext::read_number, then tests within and then the decimals limit. message and
 * decimals_message word the refusals, and shown formats an accepted value for its field.
 */
#include "numrange.h"

#include <algorithm>
#include <cmath>

#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace numrange {

std::string length_unit(int im) { return im == 1 ? "mm" : "inch"; }

std::string labelled(const std::string& label, const std::string& unit) {
  return unit.empty() ? label : label + " (" + unit + ")";
}

namespace {

constexpr double MM_PER_INCH = 25.4;

// Any `im` other than 1 counts as inch. For example, table_width(1) turns 0 to 1000 inch into 0 to
// 25400 "mm", and feed appends `per` to give "mm/min".
range in_unit(const std::string& what, double lo_inch, double hi_inch, int im, const std::string& per = "") {
  const bool mm = im == 1;
  const double f = mm ? MM_PER_INCH : 1.0;
  range r{what, lo_inch * f, hi_inch * f, length_unit(im) + per};
  return r;
}

// Kerf values are shown to a ten-thousandth of an inch or a thousandth of
// a millimetre, which also keeps the widest of them within their fields.
range kerf_value(const std::string& what, double hi_inch, int im = TABLE_im) {
  range r = in_unit(what, 0, hi_inch, im);
  // With max_decimals at VALUE_DECIMALS (4), shown widens a mm value such as 0.7504 to 4 digits
  // instead of cutting it to 0.750.
  r.decimals = im == 1 ? 3 : 4;
  r.max_decimals = VALUE_DECIMALS;
  return r;
}

range above_zero(range r) {
  r.lo_open = true;
  return r;
}

range seconds(const std::string& what, double hi) { return {what, 0, hi, "s"}; }

// A feed from the slowest a machine moves at (MIN_FEED_INCH_PER_MIN) up to
// `hi_inch` inch/min.
range feed(const std::string& what, double hi_inch, int im) {
  return in_unit(what, MIN_FEED_INCH_PER_MIN, hi_inch, im, "/min");
}

// The limits in a number of the message: as the stream writes it, but a
// small limit as its decimals (0.000001 rather than 1e-06).
std::string limit_text(double v) {
  // general writes 6 significant digits, so 0.000001 would come out as "1e-06"; any text with an
  // exponent is replaced by the plain form.
  const std::string g = numtext::general(v);
  return g.find('e') == std::string::npos ? g : numtext::plain(v);
}

}  // namespace

range kerf_offset() { return kerf_value("The kerf offset", 1); }
range lead_distance() { return kerf_value("The lead distance", 2); }
range scale_factor() { return {"The scale factor", 0.001, 1000, ""}; }
range scaled_size(const std::string& what, double size) {
  const range f = scale_factor();
  // in_unit is called only for the unit name, and both limits are then replaced. For example, for
  // parts 50 long, the range is 0.05 to 50000.
  range r = in_unit(what, 0, 0, TABLE_im);
  r.lo = f.lo * size;
  r.hi = f.hi * size;
  return r;
}

range theme() { return {"The theme", 0, 1, "", true}; }
range color_scheme() { return {"The colour scheme", 0, 1, "", true}; }
range table_width(int im) { return above_zero(in_unit("The table width", 0, 1000, im)); }
range table_height(int im) { return above_zero(in_unit("The table height", 0, 1000, im)); }

range machine_value(int index, int im) {
  switch (index) {
    case 0: return feed("The plunge rate", 1000, im);
    case 1: return in_unit("The switch offset", 0, 1, im);
    case 2: return above_zero(in_unit("The rapid clearance", 0, 10, im));
    // Index 3 and any index outside 0 to 2 give the rapid rate.
    default: return feed("The rapid rate", 5000, im);
  }
}

bool cutting_parameter(const std::string& name, int im, range& out) {
  const std::string what = "The cutting parameter " + name;
  if (name == "GOFF") out = kerf_value(what, 1, im);
  else if (name == "GDIST") out = kerf_value(what, 2, im);
  else if (name == "FEEDRATE") out = feed(what, 5000, im);
  else if (name == "PIERCEDELAY" || name == "PAUSEATTHEEND") out = seconds(what, 60);
  else if (name == "PREHEATDELAY") out = seconds(what, 600);
  else if (name == "PIERCEHEIGHT" || name == "CUTHEIGHT") out = in_unit(what, 0, 4, im);
  else if (name == "PLUNGERATE") out = machine_value(0, im);
  else if (name == "SWITCHOFFSET") out = machine_value(1, im);
  else if (name == "RAPIDCLEARANCE") out = machine_value(2, im);
  else if (name == "RAPIDRATE") out = machine_value(3, im);
  else return false;
  // This overrides the name each builder set (machine_value names its own field), and every
  // parameter, seconds included, gets the four-decimal limit.
  out.what = what;
  out.max_decimals = VALUE_DECIMALS;
  return true;
}

range design_radius() {
  range r = in_unit("The radius", 0, 0, TABLE_im);
  // The limits are set at each call: 10^-6 = 0.000001, up to the larger of MATERIAL_w and
  // MATERIAL_h as they stand then.
  r.lo = std::pow(10.0, -DESIGN_DECIMALS);
  r.hi = std::max(MATERIAL_w, MATERIAL_h);
  return r;
}

namespace {
range sheet_side(const std::string& what) {
  range r = in_unit(what, 0, 1000, TABLE_im);
  // The lower limit is 0.001 in whichever unit the job uses, while the upper limit is 1000 inch
  // converted.
  r.lo = 0.001;
  r.decimals = 3;
  return r;
}
}  // namespace

range sheet_width() { return sheet_side("The sheet width"); }
range sheet_height() { return sheet_side("The sheet height"); }

int decimals_of(double v) {
  // This counts the characters after the point in plain's text: 0.7504 gives 4, and 2500 gives 0.
  const std::string written = numtext::plain(v);
  const std::size_t point = written.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(written.size() - point - 1);
}

bool within(double v, const range& r) {
  // isfinite refuses nan and inf before the comparisons. With lo_open, for example for the table
  // width, 0 itself is refused.
  return std::isfinite(v) && (r.lo_open ? v > r.lo : v >= r.lo) && v <= r.hi &&
         (!r.integer || v == std::floor(v));
}

std::string problem(double v, const range& r) { return within(v, r) ? "" : message(r); }

std::string message(const range& r) {
  const std::string unit = r.unit.empty() ? "" : " " + r.unit;
  const std::string lo = limit_text(r.lo), hi = limit_text(r.hi);
  if (r.integer) return r.what + " must be a whole number from " + lo + " to " + hi + ".";
  if (r.lo_open) return r.what + " must be a number above " + lo + ", up to " + hi + unit + ".";
  return r.what + " must be a number from " + lo + " to " + hi + unit + ".";
}

std::string check(const std::string& text, const range& r, double& out) {
  double v = 0;
  if (!numtext::read_number(text, v)) {
    // When the text only fails because of a comma, the message also shows the text with its first
    // comma made a point. For example, "1,5" adds "The decimal sign is a point: 1.5, not 1,5."
    if (!numtext::has_decimal_comma(text)) return message(r);
    std::string pointed = trim(text);
    pointed[pointed.find(',')] = '.';
    return message(r) + " The decimal sign is a point: " + pointed + ", not " + trim(text) + ".";
  }
  if (!within(v, r)) return message(r);
  // The number is written as read, so it must fit the rows' decimals:
  // 1e-300 would be some 300 digits no machine reads.
  if (r.max_decimals >= 0 && decimals_of(v) > r.max_decimals) return decimals_message(r);
  // `out` is written only after all three checks pass.
  out = v;
  return "";
}

std::string decimals_message(const range& r) {
  return r.what + " takes at most " + std::to_string(r.max_decimals) + " decimals, as the program's rows write it.";
}

std::string shown(double v, const range& r) {
  if (r.decimals < 0) return numtext::general(v);
  // d = max(decimals, min(digits of v, max_decimals)). For the kerf in mm (3 decimals, at most 4),
  // 0.75 gives 3 and "0.750", while 0.7504 gives 4 and "0.7504".
  const int d = std::max(r.decimals, std::min(decimals_of(v), r.max_decimals));
  return numtext::fixed(v, d);
}

}  // namespace numrange
