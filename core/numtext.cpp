#include "numtext.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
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

namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
constexpr uint64_t kPow10i[] = {1ULL,          10ULL,          100ULL,          1000ULL,
                                10000ULL,      100000ULL,      1000000ULL,      10000000ULL,
                                100000000ULL,  1000000000ULL,  10000000000ULL};

// The integer N nearest to v * 10^decimals (0 <= decimals <= 10), the
// number of units of the last decimal that the exactly rounded text of v
// shows; false when that cannot be told here (a product beyond 2^52, a
// value between a quarter and one unit, an exact tie), where the text
// itself decides.
inline bool last_decimal_units(double v, int decimals, double& n) {
  const double scale = kPow10[decimals];
  const double a = std::fabs(v) * scale;
  if (!(a < 4.0e15)) return false;
  if (a < 0.25) {
    n = 0;
    return true;
  }
  if (a < 1) return false;
  // v * scale is exactly p + err; p - floor(p) is exact for |p| >= 1, and
  // so is its distance to one half.
  const double p = v * scale;
  const double err = std::fma(v, scale, -p);
  const double f = std::floor(p);
  const double d = (p - f) - 0.5;
  if (d > -err) n = f + 1;
  else if (d < -err) n = f;
  else return false;
  return true;
}

}  // namespace

std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) return nonfinite(v);
  if (decimals < 0) decimals = 0;
  double units = 0;
  if (decimals <= 10 && last_decimal_units(v, decimals, units)) {
    // The digits of the integer, the point before the last `decimals`.
    uint64_t u = static_cast<uint64_t>(std::fabs(units));
    char digits[32];
    int len = 0;
    do {
      digits[len++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u > 0);
    while (len < decimals + 1) digits[len++] = '0';
    char text[40];
    int at = 0;
    if (std::signbit(v)) text[at++] = '-';
    for (int i = len - 1; i >= 0; --i) {
      text[at++] = digits[i];
      if (i == decimals && decimals > 0) text[at++] = '.';
    }
    return std::string(text, static_cast<std::size_t>(at));
  }
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

double f6_value(double v) {
  double units = 0;
  if (std::isfinite(v) && last_decimal_units(v, 6, units)) {
    // -0.000000 reads as -0.  Otherwise N / 10^6 is exact in its operands
    // and rounded once, as reading the text rounds the decimal once.
    if (units == 0) return std::copysign(0.0, v);
    return units / 1.0e6;
  }
  return to_double(f6(v));
}

std::string general(double v, int significant) {
  if (!std::isfinite(v)) return nonfinite(v);
  if (significant <= 0) significant = 1;
  const double a = std::fabs(v);
  if (significant <= 10 && a >= 1 && a < kPow10[significant]) {
    // 10^e <= |v| < 10^(e+1) with 0 <= e < significant: the form without
    // exponent with significant - 1 - e decimals, when the rounding does
    // not carry into the next power of ten, less the trailing zeros of the
    // fraction and a point left alone.
    int e = 0;
    while (e + 1 < significant && a >= kPow10[e + 1]) ++e;
    const int decimals = significant - 1 - e;
    double units = 0;
    if (last_decimal_units(v, decimals, units) && std::fabs(units) < kPow10[significant]) {
      std::string out = fixed(v, decimals);
      if (decimals > 0) {
        std::size_t end = out.size();
        while (out[end - 1] == '0') --end;
        if (out[end - 1] == '.') --end;
        out.resize(end);
      }
      return out;
    }
  }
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
