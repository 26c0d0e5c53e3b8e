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

// The one reader of a number a user types or a settings or parameter file
// holds: an optional sign, decimal digits with at most one point (at least
// one digit), and an optional exponent (e or E, an optional sign, digits).
// Nothing else: no hexadecimal, no inf or nan, no comma, no unit or other
// text behind the number.  White space around the number is allowed and
// read past (" 2" reads 2, as blanks change no digit), none inside it.
// The number must be finite: 1e400 is refused, as is a number too small to
// be told from 0 (1e-400).  -0 reads as 0.  False, `out` left alone, for
// any other text, the empty one included.
bool read_number(const std::string& s, double& out);

// What read_number reads, or 0 for a text it refuses (fields that never
// refuse, as the move buttons).
double number_or_zero(const std::string& s);

// Whether read_number reads a number above 0; `out` gets it, else is left
// alone (sizes of a sheet or a table).
bool read_positive_number(const std::string& s, double& out);

// Whether a text refused by read_number uses a comma where the number needs
// a decimal point ("1,5"), so that the message can say so.
bool has_decimal_comma(const std::string& s);

// The number as the program writes it into settings, parameter files and
// G-code rows: fixed-point, as few digits as read back to the same double
// (2500, 0.4, 3.8, 1e-3 as 0.001), never an exponent; 0 for -0.
std::string plain(double v);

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
