/*
 * Builds DXF text for the reader tests out of lists of group code and value pairs. The entity
 * builders each return a list of pairs, operator+ joins lists, dxf_file wraps them in a HEADER and
 * an ENTITIES section, and pairs_text writes any list as alternating code and value lines.
 * set_unit changes the global TABLE_im, so a test that depends on the unit calls it before reading
 * anything. sides reads the cut type of every contour of a converted drawing back out, part by
 * part.
 */
#include "dxfreader_testutil.h"

#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"

namespace dxftest {

void set_unit(int table_im) {
  // The global is stored before setoptions2 runs, so the settings it derives see the new unit
  // rather than the old one.
  TABLE_im = table_im;
  setoptions2();
}

std::string num(double v) { return numtext::general(v, 17); }

std::string pairs_text(const Pairs& pairs, const std::string& eol) {
  std::string s;
  for (const auto& p : pairs) s += p.first + eol + p.second + eol;
  return s;
}

std::string dxf_file(const Pairs& entities, const std::string& eol) {
  // The HEADER holds only $ACADVER, and the ENTITIES section is left open here so the caller's
  // pairs go inside it before it is closed.
  Pairs all = {{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", "AC1009"},
               {"0", "ENDSEC"},  {"0", "SECTION"}, {"2", "ENTITIES"}};
  all = all + entities;
  all = all + Pairs{{"0", "ENDSEC"}, {"0", "EOF"}};
  return pairs_text(all, eol);
}

Pairs line(double x1, double y1, double x2, double y2) {
  return {{"0", "LINE"}, {"8", "0"},     {"10", num(x1)}, {"20", num(y1)},
          {"30", "0.0"}, {"11", num(x2)}, {"21", num(y2)}, {"31", "0.0"}};
}

Pairs arc(double xc, double yc, double r, double a1, double a2) {
  return {{"0", "ARC"},   {"8", "0"},     {"10", num(xc)}, {"20", num(yc)},
          {"30", "0.0"}, {"40", num(r)}, {"50", num(a1)}, {"51", num(a2)}};
}

Pairs circle(double x, double y, double r) {
  return {{"0", "CIRCLE"}, {"8", "0"}, {"10", num(x)}, {"20", num(y)}, {"30", "0.0"}, {"40", num(r)}};
}

Pairs lwpolyline(const std::vector<Vertex>& v, int flag70) {
  Pairs p = {{"0", "LWPOLYLINE"}, {"5", "2F"},  {"100", "AcDbEntity"},
             {"8", "0"},          {"100", "AcDbPolyline"}, {"90", int2string(static_cast<int>(v.size()))},
             {"70", int2string(flag70)}, {"43", "0.0"}};
  for (const Vertex& x : v) {
    p.push_back({"10", num(x.x)});
    p.push_back({"20", num(x.y)});
    // A zero bulge writes no 42 group, so a straight segment carries only its 10 and 20 groups,
    // and a bulged one carries three groups.
    if (x.bulge != 0) p.push_back({"42", num(x.bulge)});
  }
  return p;
}

Pairs operator+(Pairs a, const Pairs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> lines_of(const std::string& text) { return split(text, '\n'); }

std::vector<std::vector<std::string>> sides(const drawing& d) {
  std::vector<std::vector<std::string>> out;
  for (const part& p : d.parts) {
    out.emplace_back();
    for (const polyline& pl : p.polylines) out.back().push_back(pl.cut_type);
  }
  return out;
}

}  // namespace dxftest
