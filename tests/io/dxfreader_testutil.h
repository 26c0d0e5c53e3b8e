// Helpers of the DXF reader tests: DXF text built from group pairs, and a
// whole conversion run the way the conversion dialog runs it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "dxfreader.h"

namespace dxftest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Sets the unit (0 inch, 1 millimetre) and every tolerance that follows it.
void set_unit(int table_im);

// Number in the shortest form that reads back exactly.
std::string num(double v);

// Each pair as a code line and a value line, each ended by `eol`.
std::string pairs_text(const Pairs& pairs, const std::string& eol = "\n");

// A minimal file: a HEADER section, the ENTITIES section holding
// `entities`, and EOF.
std::string dxf_file(const Pairs& entities, const std::string& eol = "\n");

// Entities without subclass markers (the older form).
Pairs line(double x1, double y1, double x2, double y2);
Pairs arc(double xc, double yc, double r, double a1, double a2);
Pairs circle(double x, double y, double r);
struct Vertex {
  double x, y, bulge;
};
// LWPOLYLINE with handle, layer and subclass markers (the newer form).
Pairs lwpolyline(const std::vector<Vertex>& v, int flag70);

Pairs operator+(Pairs a, const Pairs& b);

std::vector<std::string> lines_of(const std::string& text);

// The sides (cut types) of each part's contours of a converted job, in job
// order.
std::vector<std::vector<std::string>> sides(const drawing& d);

}  // namespace dxftest
