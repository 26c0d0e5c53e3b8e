#include "numtext.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace numtext {
namespace {

locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

std::string nonfinite(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  return v < 0 ? "-inf" : "inf";
}

}  // namespace

std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) return nonfinite(v);
  if (decimals < 0) decimals = 0;
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

double f6_value(double v) {
  const double a = std::fabs(v);
  // Below a quarter of the last decimal the text is 0.000000 or -0.000000.
  if (a < 0.25e-6) return std::copysign(0.0, v);
  if (a >= 1.0e-6 && a < 1.0e9) {
    // v * 10^6 is exactly p + err.  p - floor(p) is exact for |p| >= 1, and
    // so is its distance to one half; the product decides which integer N
    // the exact value is nearest to.
    const double p = v * 1.0e6;
    const double err = std::fma(v, 1.0e6, -p);
    const double f = std::floor(p);
    const double d = (p - f) - 0.5;
    // N / 10^6 is exact in its operands and rounded once, as reading the
    // text rounds the decimal once.
    if (d > -err) return (f + 1) / 1.0e6;
    if (d < -err) return f / 1.0e6;
    // A tie: the text decides.
  }
  return to_double(f6(v));
}

std::string general(double v, int significant) {
  if (!std::isfinite(v)) return nonfinite(v);
  if (significant <= 0) significant = 1;
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

namespace {

// The plain decimal form the program writes itself ("-12.5", "3e-07"),
// read by std::from_chars, which rounds exactly as strtod does; true when
// the text begins with such a number and nothing after it could make strtod
// read more (a hexadecimal "0x").  Every other text goes to strtod.
bool parse_plain(const char* begin, const char* stop, double& v, const char*& end) {
  const char* p = begin;
  if (p != stop && *p == '-') ++p;
  if (p == stop || !((*p >= '0' && *p <= '9') || *p == '.')) return false;
  auto r = std::from_chars(begin, stop, v, std::chars_format::general);
  if (r.ec != std::errc()) return false;
  if (r.ptr != stop && (*r.ptr == 'x' || *r.ptr == 'X')) return false;
  // Results at the lower end of the range (where strtod reports underflow)
  // are left to strtod, so the range flag stays its own.
  if (!(std::fabs(v) >= DBL_MIN))
    for (const char* q = begin; q != r.ptr; ++q)
      if (*q >= '1' && *q <= '9') return false;
  end = r.ptr;
  return true;
}

}  // namespace

bool parse_double(const std::string& s, double& out, std::size_t* used, bool* out_of_range) {
  const char* begin = s.c_str();
  {
    double v = 0;
    const char* end = nullptr;
    if (parse_plain(begin, begin + s.size(), v, end)) {
      if (out_of_range) *out_of_range = false;
      out = v;
      if (used) *used = static_cast<std::size_t>(end - begin);
      return true;
    }
  }
  char* end = nullptr;
  errno = 0;
  double v = strtod_l(begin, &end, c_locale());
  bool range = (errno == ERANGE);
  if (out_of_range) *out_of_range = range;
  if (end == begin) {
    out = 0;
    if (used) *used = 0;
    return false;
  }
  out = v;
  if (used) *used = static_cast<std::size_t>(end - begin);
  return true;
}

bool parse_double_strict(const std::string& s, double& out) {
  std::size_t used = 0;
  double v = 0;
  if (!parse_double(s, v, &used)) return false;
  for (std::size_t i = used; i < s.size(); ++i) {
    char c = s[i];
    if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')) return false;
  }
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_long(const std::string& s, long& out, std::size_t* used) {
  const char* begin = s.c_str();
  char* end = nullptr;
  errno = 0;
  long v = strtol_l(begin, &end, 10, c_locale());
  if (end == begin) {
    out = 0;
    if (used) *used = 0;
    return false;
  }
  out = v;
  if (used) *used = static_cast<std::size_t>(end - begin);
  return errno != ERANGE;
}

double to_double(const std::string& s, bool* ok) {
  double v = 0;
  bool range = false;
  bool good = parse_double(s, v, nullptr, &range) && !range;
  if (ok) *ok = good;
  return good ? v : 0.0;
}

int to_int(const std::string& s, bool* ok) {
  long v = 0;
  bool good = parse_long(s, v) && v >= INT_MIN && v <= INT_MAX;
  if (ok) *ok = good;
  return good ? static_cast<int>(v) : 0;
}

}  // namespace numtext
