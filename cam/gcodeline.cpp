#include "gcodeline.h"

#include <charconv>

std::vector<gcodeline> gcode_file;

gcodeline template_row(const std::string& tag, const std::string& text) {
  gcodeline r;
  r.tag = tag;
  r.text = text;
  r.x1 = r.y1 = r.x2 = r.y2 = r.I = r.J = GC_TEMPLATE;
  return r;
}

gcodeline comment_row(const std::string& tag, const std::string& text, double area) {
  gcodeline r;
  r.kind = 7;
  r.tag = tag;
  r.text = text;
  r.x1 = r.y1 = r.x2 = r.y2 = r.z2 = r.I = r.J = GC_COMMENT;
  r.z1 = 0.0;
  r.area = area;
  return r;
}

bool is_cutting_tag(const std::string& tag) {
  return tag == "I" || tag == "B" || tag == "C" || tag == "A" || tag == "O";
}

bool is_IBCAO(unsigned i) { return is_cutting_tag(gcode_file[i].tag); }

std::string line_number(std::size_t i) {
  // "N%04lu" written directly: the digits, with zeros in front up to four.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(i));
  const std::size_t n = static_cast<std::size_t>(r.ptr - digits);
  std::string s;
  s.reserve(1 + (n < 4 ? 4 : n));
  s += 'N';
  if (n < 4) s.append(4 - n, '0');
  s.append(digits, n);
  return s;
}
