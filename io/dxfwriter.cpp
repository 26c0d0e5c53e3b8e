/*
 * Builds the whole DXF text in memory in a dxf_text and saves it with one filesave::write call.
 * The constructor opens the ENTITIES section, add_part appends a record for each entity of each
 * polyline, and write appends ENDSEC and EOF before saving, so write is the last call on a writer.
 * The full flag decides whether each record also gets a handle, an owner, the layer and the
 * subclass markers, or only its name and geometry groups.
 */
#include "dxfwriter.h"

#include "filesave.h"

#include "geom_text.h"
#include "numtext.h"
#include "textfile.h"

namespace {

class dxf_text {
 public:
  explicit dxf_text(bool full) : full_(full) { add({"0", "SECTION", "2", "ENTITIES"}); }

  void add_part(const part& p) {
    for (const polyline& pl : p.polylines)
      for (const entity& e : pl.entities) add_entity(e);
  }

  bool write(const std::string& path) {
    add({"0", "ENDSEC", "0", "EOF"});
    // filesave::write gives an empty result on success; any other result makes the writer return
    // false.
    return filesave::write("The DXF file", path, text_).empty();
  }

 private:
  void add(std::initializer_list<const char*> items) {
    for (const char* s : items) {
      text_ += s;
      text_ += '\n';
    }
  }
  void add(const char* code, double v) {
    text_ += code;
    text_ += '\n';
    text_ += numtext::general(v);
    text_ += '\n';
  }
  // The record's head up to its subclass marker.
  void head(const char* name, const char* subclass) {
    add({"0", name});
    // Without full_ a record is just "0" and its name, followed directly by the geometry groups.
    if (!full_) return;
    add({"5"});
    // Each record takes the next handle, so the first is "21", the next "22", and so on.
    text_ += hex(next_handle_++);
    text_ += '\n';
    add({"330", "18", "100", "AcDbEntity", "8", "default", "100", subclass});
  }

  void add_entity(const entity& e) {
    if (e.type == "D") {
      if (!finite({e.x1, e.y1, e.z1, e.x2, e.y2, e.z2})) return;
      head("LINE", "AcDbLine");
      add("10", e.x1);
      add("20", e.y1);
      add("30", e.z1);
      add("11", e.x2);
      add("21", e.y2);
      add("31", e.z2);
    } else if (e.type == "A") {
      if (!finite({e.xc, e.yc, e.r, e.a1, e.a2})) return;
      head("ARC", "AcDbCircle");
      circle_groups(e);
      if (full_) add({"100", "AcDbArc"});
      // DXF arcs run counter-clockwise from 50 to 51.
      bool ccw = e.dir == "+";
      // Example: a "-" arc from 90 to 0 is written as 50 = 0 and 51 = 90; running
      // counter-clockwise from 0 to 90 covers the same points.
      add("50", ccw ? e.a1 : e.a2);
      add("51", ccw ? e.a2 : e.a1);
    } else if (e.type == "K") {
      if (!finite({e.xc, e.yc, e.r})) return;
      head("CIRCLE", "AcDbCircle");
      circle_groups(e);
    }
  }
  void circle_groups(const entity& e) {
    add("10", e.xc);
    add("20", e.yc);
    // The centre's z is always 0, whatever the entity holds.
    add({"30", "0"});
    add("40", e.r);
  }
  static bool finite(std::initializer_list<double> values) { return all_finite(values); }
  // A handle is a hexadecimal number in capitals.
  static std::string hex(unsigned v) {
    std::string s;
    do {
      // Digits are inserted at the front, least significant first: 0x2A gives 42 % 16 = 10, so
      // 'A', then 42 / 16 = 2, so '2', which makes "2A".
      s.insert(s.begin(), "0123456789ABCDEF"[v % 16]);
      v /= 16;
    } while (v);
    return s;
  }

  bool full_;
  unsigned next_handle_ = 0x21;
  std::string text_;
};

}  // namespace

bool tavro2dxf(drawing& d, std::string path) {
  dxf_text t(true);
  for (const part& p : d.parts) t.add_part(p);
  return t.write(path);
}

bool one_part2dxf_sheetcam(part* p, std::string path) {
  if (!p) return false;
  dxf_text t(true);
  t.add_part(*p);
  return t.write(path);
}

bool one_part2dxf(part* p, std::string path) {
  if (!p) return false;
  dxf_text t(false);
  t.add_part(*p);
  return t.write(path);
}
