#include "gcodeline.h"

#include <cstdio>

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
  char buf[32];
  std::snprintf(buf, sizeof buf, "N%04lu", static_cast<unsigned long>(i));
  return buf;
}
