/*
 * Wraps numtext::read_number for row fields and typed inputs; cad_number and cad_typed_number
 * write their outputs only after a successful read.
 */
#include "cadrows.h"

#include <cmath>

#include "numtext.h"
#include "strutil.h"

bool cad_number(const std::string& s, double& v) {
  double r = 0;
  if (!numtext::read_number(s, r)) return false;
  v = r;
  return true;
}

bool cad_typed_number(const std::string& s, std::string& typed, double& v) {
  double r = 0;
  if (!numtext::read_number(s, r)) return false;
  typed = trim(s);
  v = r;
  return true;
}

bool cad_row_numbers(const std::string& row, int count, std::vector<double>& out) {
  std::vector<std::string> w = split(row, ' ');
  // Field 0 is the row's name and extra fields are ignored: "P1 2 3" with count 2 gives 2 and 3.
  if (static_cast<int>(w.size()) < count + 1) return false;
  out.assign(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i)
    if (!cad_number(w[static_cast<std::size_t>(i + 1)], out[static_cast<std::size_t>(i)]))
      return false;
  return true;
}
