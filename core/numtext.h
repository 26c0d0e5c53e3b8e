// Number <-> text conversions used by every reader and writer of the program.
// Always C locale (a decimal point, never a comma), whatever the toolkit or
// the environment set, and never throwing.
#pragma once
#include <cstddef>
#include <string>

namespace numtext {

// Fixed-point with exactly `decimals` digits after the point, rounded like
// printf's "%.Nf" (so -0.00004 with 4 decimals is "-0.0000").
std::string fixed(double v, int decimals);

// printf "%f": six decimals.
inline std::string f6(double v) { return fixed(v, 6); }

// The text fixed(v, decimals) appended to `out`, without a string of its
// own.  Returns the number that text says, as to_double reads it (not a
// number when the text says none).
double append_fixed(std::string& out, double v, int decimals);

// The number f6(v) reads back as (to_double of f6(v)), bit for bit, for
// every v, mostly without making the text: the exactly rounded decimal
// N / 10^6 as a double, -0 for a negative v that rounds to zero.
double f6_value(double v);

// The default form of a C++ output stream: printf "%g" with `significant`
// significant digits (6 unless the stream was told otherwise).
std::string general(double v, int significant = 6);

// Like strtod in the C locale: leading white space skipped, optional sign,
// the longest number at the start taken.  Returns false when the text does
// not begin with a number; `*used` gets the count of characters consumed.
// A number out of range yields +-HUGE_VAL or 0 and sets *out_of_range.
bool parse_double(const std::string& s, double& out, std::size_t* used = nullptr,
                  bool* out_of_range = nullptr);

// The whole text (less surrounding white space) must be one finite number.
bool parse_double_strict(const std::string& s, double& out);

// Like strtol in base 10.
bool parse_long(const std::string& s, long& out, std::size_t* used = nullptr);

// The standard string-to-double of the C++ library, without exceptions:
// leading number or 0 with ok=false.
double to_double(const std::string& s, bool* ok = nullptr);
// The same for the characters [begin, end).
double to_double(const char* begin, const char* end, bool* ok = nullptr);

// The standard string-to-int, without exceptions.
int to_int(const std::string& s, bool* ok = nullptr);

}  // namespace numtext
