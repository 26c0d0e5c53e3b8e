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
  if (tag.size() != 1) return false;
  const char c = tag[0];
  return c == 'I' || c == 'B' || c == 'C' || c == 'A' || c == 'O';
}

bool is_IBCAO(unsigned i) { return is_cutting_tag(gcode_file[i].tag); }

std::size_t line_number_chars(char* buf, std::size_t i) {
  // "N%04lu" written directly: the digits, with zeros in front up to four.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(i));
  const std::size_t n = static_cast<std::size_t>(r.ptr - digits);
  std::size_t at = 0;
  buf[at++] = 'N';
  for (std::size_t z = n; z < 4; ++z) buf[at++] = '0';
  for (std::size_t d = 0; d < n; ++d) buf[at++] = digits[d];
  return at;
}

std::string line_number(std::size_t i) {
  char buf[LINE_NUMBER_CHARS];
  return std::string(buf, line_number_chars(buf, i));
}
