// Reading the geometry of an SVG file: every shape of the document, in
// document order, as paths of cubic Bezier segments in a chosen length unit.
// No toolkit here; the parser itself lives in one translation unit
// (svgparse.cpp) because the SVG library it rests on compiles slowly.
#pragma once
#include <string>
#include <vector>

// One subpath: the start point x0 y0, then three points (first control
// point, second control point, end) per cubic segment.  Straight pieces,
// quadratic curves and arcs are all given as cubics.
struct QelSvgPath {
  std::vector<double> pts;  // x0 y0 x1 y1 ... (npts points)
  int npts = 0;
  // The subpath ended with a closepath, and so ends at its start: by a
  // closing line added, or, when its last end came back within the chord
  // deviation (core/tolerances.h) of the start, by that end (and its
  // control point) moved onto the start.
  bool closed = false;
};

// One drawing element (path, rect, circle, ellipse, line, polyline,
// polygon) with its subpaths in order.
struct QelSvgShape {
  std::string element;  // the element's name, for diagnostics
  std::string id;       // its id attribute, if any
  std::vector<QelSvgPath> paths;
};

struct QelSvgImage {
  double width = 0;   // size of the outermost viewport in the output unit
  double height = 0;
  std::vector<QelSvgShape> shapes;
  int use_elements = 0;  // <use> references, which are not read
  int text_elements = 0;   // <text>, whose letters are not converted
  int image_elements = 0;  // <image>, embedded pictures, not converted
  int clipped_elements = 0;   // drawn elements with a clip-path: read whole
  int css_transforms = 0;     // transforms given in CSS, which are not applied
  // Elements left out because a value of theirs could not be read, each
  // with the reason ("<path id="a">: ..."), and attributes passed over that
  // do not belong to their element ("href" on <path>), with their counts.
  std::vector<std::string> elements_left_out;
  std::vector<std::pair<std::string, int>> attributes_passed_over;
};

// Parses the SVG file at `path`.  `units` is the length unit of the result:
// "px", "pt", "pc", "mm", "cm" or "in"; `dpi` is the number of SVG user
// units (pixels) in one inch, so with ("in", 96) 96 user units become one
// inch.  Returns nullptr when the file cannot be read or is not a
// well-formed SVG document, with the reason in *error.  The caller frees the
// result with qelnsvgDelete.
QelSvgImage* qelnsvgParseFromFile(const std::string& path, const char* units, double dpi,
                                  std::string* error = nullptr);

// The same for a document held in memory.
QelSvgImage* qelnsvgParse(const std::string& text, const char* units, double dpi,
                          std::string* error = nullptr);

void qelnsvgDelete(QelSvgImage* image);
