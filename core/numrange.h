// The sane ranges of the number fields a user types into, and the one check
// they share.  Lengths are given in inch and follow the job's unit, so the
// same field allows 1 inch in an inch job and 25.4 mm in a millimetre job.
#pragma once
#include <string>

namespace numrange {

struct range {
  std::string what;  // the field's name as the message says it
  double lo = 0, hi = 0;  // the allowed values, both included
  std::string unit;  // "inch", "mm" or empty for a plain number
  bool integer = false;  // only whole numbers
};

// Ranges of the fields, in the job's unit (TABLE_im) where they are lengths.
range kerf_offset();    // half the kerf width: 0 to 1 inch
range lead_distance();  // lead length: 0 to 2 inch
range scale_factor();   // 0.001 to 1000
range theme();          // 0 or 1

// Reads the number at the start of `text` as the fields read it ("12.5mm"
// reads 12.5; a whole-number field takes only a whole number as its text).  Returns an empty text, with `out` set, when it is a number
// within the range; otherwise the message that says what the field takes,
// with `out` left alone.
std::string check(const std::string& text, const range& r, double& out);

// Whether a number lies within the range.
bool within(double v, const range& r);

// Empty when the number lies within the range, else the range's message.
std::string problem(double v, const range& r);

// The message for a value outside the range.
std::string message(const range& r);

}  // namespace numrange
