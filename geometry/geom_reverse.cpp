/*
 * Reverses the cut direction of entities and contours held as text: each INVERT_ function reads
 * its numbers with entity_numbers, writes them back through num6 with the ends swapped and the
 * direction flipped, or gives "" when one cannot be read.
 */
#include "geom_reverse.h"

#include <vector>

#include "geom_text.h"
#include "strutil.h"

namespace {
std::string flip_dir(const std::string& d) { return d == "+" ? "-" : "+"; }
}  // namespace

std::string INVERT_LINE(std::string s) {
  double v[6];
  // The type letter is not checked; six leading numbers are enough.
  if (!entity_numbers(entity_items(s), {0, 1, 2, 3, 4, 5}, v)) return "";
  return num6(v[3]) + " " + num6(v[4]) + " " + num6(v[5]) + " " + num6(v[0]) + " " + num6(v[1]) +
         " " + num6(v[2]) + " D|";
}

std::string INVERT_ARC(std::string s) {
  std::vector<std::string> it = entity_items(s);
  double v[10];
  if (it.size() < 11 || !entity_numbers(it, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}, v)) return "";
  return num6(v[0]) + " " + num6(v[1]) + " " + num6(v[2]) + " " + num6(v[3]) + " " + num6(v[5]) +
         " " + num6(v[4]) + " " + flip_dir(it[6]) + " " + num6(v[8]) + " " + num6(v[9]) + " " +
         num6(v[6]) + " " + num6(v[7]) + " A|";
}

std::string INVERT_CIRCLE(std::string s) {
  std::vector<std::string> it = entity_items(s);
  double v[5];
  if (it.size() < 6 || !entity_numbers(it, {0, 1, 2, 3, 4}, v)) return "";
  return num6(v[0]) + " " + num6(v[1]) + " " + num6(v[2]) + " " + num6(v[3]) + " " + num6(v[4]) +
         " " + flip_dir(it[5]) + " K|";
}

std::string INVERT_POLY(std::string s) {
  std::vector<std::string> pieces = split(s, '|');
  std::string out;
  // Taking the pieces from last to first and reversing each runs the whole contour backward; an
  // unreadable piece adds "" and drops out.
  for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
    if (is_any(*p, "K")) out += INVERT_CIRCLE(*p);
    if (is_any(*p, "A")) out += INVERT_ARC(*p);
    if (is_any(*p, "D")) out += INVERT_LINE(*p);
  }
  return out;
}
