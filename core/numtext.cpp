#include "numtext.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace numtext {
namespace {

locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

const char* nonfinite(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  return v < 0 ? "-inf" : "inf";
}

const std::uint64_t POW10[] = {1,         10,         100,         1000,         10000,      100000,
                               1000000,   10000000,   100000000,   1000000000,   10000000000};
const int FAST_DECIMALS = 10;
const std::uint64_t FAST_LIMIT = std::uint64_t{1} << 53;

// |v| times 10^decimals rounded to a whole number as printf rounds it: the
// exact binary value to the nearest, a tie to the even one.  False when
// that number is 2^53 or more (the digits are then left to the library).
bool scaled(double v, int decimals, std::uint64_t& q) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;  // |v| = m * 2^e
  if (field != 0) {
    m |= std::uint64_t{1} << 52;
    e = field - 1075;
  }
  // m * 5^d * 2^(e + d): m * 5^d stays below 2^77.
  const unsigned __int128 x = static_cast<unsigned __int128>(m) * (POW10[decimals] >> decimals);
  const int shift = -(e + decimals);
  unsigned __int128 r = 0;
  if (shift <= 0) {
    if (shift < -40) return false;  // 2^40 and more: far past the limit
    r = x << -shift;
  } else if (shift >= 127) {
    r = 0;  // below 2^67 / 2^127: nearer to 0 than to 1
  } else {
    r = x >> shift;
    const unsigned __int128 rest = x - (r << shift), half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (r & 1) != 0)) ++r;
  }
  if (r >= FAST_LIMIT) return false;
  q = static_cast<std::uint64_t>(r);
  return true;
}

// The digits of q with a point before the last `decimals` of them.
std::size_t write_scaled(char* buf, bool minus, std::uint64_t q, int decimals) {
  char digits[32];
  char* const end = digits + sizeof digits;
  char* p = end;
  for (int i = 0; i < decimals; ++i, q /= 10) *--p = static_cast<char>('0' + q % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  if (minus) *--p = '-';
  const std::size_t n = static_cast<std::size_t>(end - p);
  std::memcpy(buf, p, n);
  return n;
}

// The units q of the last of `decimals` decimals that the exactly rounded
// text of v shows, when the program writes that text itself (a finite v,
// at most FAST_DECIMALS decimals, q below 2^53).
bool fast_units(double v, int decimals, std::uint64_t& q) {
  return std::isfinite(v) && decimals <= FAST_DECIMALS && scaled(v, decimals, q);
}

// The number the text of q units of the last decimal says: q and 10^d are
// exact doubles and their quotient is rounded once, as the reading of the
// decimal text rounds it; a negative text of zero reads as -0.
double units_value(std::uint64_t q, int decimals, bool minus) {
  const double said = static_cast<double>(q) / static_cast<double>(POW10[decimals]);
  return minus ? -said : said;
}

// The text fixed(v, decimals) written to buf, which holds FIXED_CHARS
// characters; returns its length (no terminating zero is written).
constexpr std::size_t FIXED_CHARS = 400;
std::size_t fixed_chars(char* buf, double v, int decimals) {
  if (!std::isfinite(v)) {
    const char* t = nonfinite(v);
    std::size_t n = 0;
    for (; t[n]; ++n) buf[n] = t[n];
    return n;
  }
  std::uint64_t q = 0;
  if (fast_units(v, decimals, q)) return write_scaled(buf, std::signbit(v), q, decimals);
  auto r = std::to_chars(buf, buf + FIXED_CHARS, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    buf[0] = '0';
    return 1;
  }
  return static_cast<std::size_t>(r.ptr - buf);
}

}  // namespace

std::string fixed(double v, int decimals) {
  char buf[FIXED_CHARS];
  return std::string(buf, fixed_chars(buf, v, std::max(decimals, 0)));
}

double append_fixed(std::string& out, double v, int decimals) {
  char buf[FIXED_CHARS];
  if (decimals < 0) decimals = 0;
  std::uint64_t q = 0;
  if (fast_units(v, decimals, q)) {
    out.append(buf, write_scaled(buf, std::signbit(v), q, decimals));
    return units_value(q, decimals, std::signbit(v));
  }
  const std::size_t n = fixed_chars(buf, v, decimals);
  out.append(buf, n);
  bool ok = false;
  const double said = to_double(buf, buf + n, &ok);
  return ok ? said : std::nan("");
}

double f6_value(double v) {
  std::uint64_t q = 0;
  if (fast_units(v, 6, q)) return units_value(q, 6, std::signbit(v));
  return to_double(f6(v));
}

std::string general(double v, int significant) {
  if (!std::isfinite(v)) return std::string(nonfinite(v));
  if (significant <= 0) significant = 1;
  const double a = std::fabs(v);
  if (significant <= FAST_DECIMALS && a >= 1 && a < static_cast<double>(POW10[significant])) {
    // 10^e <= |v| < 10^(e+1) with 0 <= e < significant: the form without
    // exponent with significant - 1 - e decimals, when the rounding does
    // not carry into the next power of ten, less the trailing zeros of the
    // fraction and a point left alone.
    int e = 0;
    while (e + 1 < significant && a >= static_cast<double>(POW10[e + 1])) ++e;
    const int decimals = significant - 1 - e;
    std::uint64_t q = 0;
    if (scaled(v, decimals, q) && q < POW10[significant]) {
      char text[32];
      std::size_t end = write_scaled(text, std::signbit(v), q, decimals);
      if (decimals > 0) {
        while (text[end - 1] == '0') --end;
        if (text[end - 1] == '.') --end;
      }
      return std::string(text, end);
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

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double number_or_zero(const std::string& s) {
  double v = 0;
  return read_number(s, v) ? v : 0;
}

bool read_positive_number(const std::string& s, double& out) {
  double v = 0;
  if (!read_number(s, v) || !(v > 0)) return false;
  out = v;
  return true;
}

bool read_number(const std::string& s, double& out) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  // The grammar, checked here, before the library converts the digits.
  std::size_t i = b;
  bool minus = false;
  if (i < e && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  const std::size_t digits_at = i;
  std::size_t digits = 0;
  while (i < e && is_digit(s[i])) ++i, ++digits;
  if (i < e && s[i] == '.') {
    ++i;
    while (i < e && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < e && is_digit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != e) return false;
  // from_chars takes no plus sign, and its sign is the one read above.
  double v = 0;
  const char* first = s.data() + digits_at;
  const char* last = s.data() + e;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
  if (v == 0) {
    // 1e-400 is no zero that was typed: some digit of the mantissa is not 0.
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
      if (*p >= '1' && *p <= '9') return false;
    out = 0.0;
    return true;
  }
  out = minus ? -v : v;
  return true;
}

bool has_decimal_comma(const std::string& s) {
  const std::size_t c = s.find(',');
  if (c == std::string::npos) return false;
  std::string pointed = s;
  pointed[c] = '.';
  double v = 0;
  return read_number(pointed, v);
}

std::string plain(double v) {
  if (!std::isfinite(v)) return std::string(nonfinite(v));
  if (v == 0) return "0";
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return fixed(v, 6);
  return std::string(buf, r.ptr);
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

double to_double(const char* begin, const char* end, bool* ok) {
  // The plain decimals the program writes are read in place; anything else
  // goes through the string form, which strtod needs ending in a zero.
  double v = 0;
  const char* stop = nullptr;
  if (parse_plain(begin, end, v, stop) && stop == end) {
    if (ok) *ok = true;
    return v;
  }
  return to_double(std::string(begin, end), ok);
}

int to_int(const std::string& s, bool* ok) {
  long v = 0;
  bool good = parse_long(s, v) && v >= INT_MIN && v <= INT_MAX;
  if (ok) *ok = good;
  return good ? static_cast<int>(v) : 0;
}

}  // namespace numtext
