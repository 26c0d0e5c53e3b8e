// Where the entities the DXF reader leaves out (SPLINE, ELLIPSE, old-style
// POLYLINE) end, so that the conversion can say which open contours stop
// there: an outline drawn partly with such an entity keeps only its other
// lines, written open and cut as open lines, and the part it bounds is never
// cut free.
#pragma once
#include <string>
#include <utility>
#include <vector>

// One end of an entity left out, in the drawing's own coordinates.
struct LeftOutEnd {
  std::string type;  // "SPLINE", "ELLIPSE", "POLYLINE"
  double x = 0, y = 0;
};

// The ends of the SPLINE, ELLIPSE and old-style POLYLINE entities of the
// ENTITIES section of the DXF file at `path`: a spline's first and last fit
// points (its first and last control points without them), an elliptic
// arc's ends, a polyline's first and last vertex.  Closed ones (a closed or
// periodic spline, a whole ellipse, a closed polyline) have none.  Nothing
// for a file that cannot be read.
std::vector<LeftOutEnd> left_out_ends(const std::string& path);

// The open contours of one type of entity left out: how many end where one
// of its ends lies, and there (at most a few, in job coordinates).
struct OpenAtLeftOut {
  std::string type;
  int contours = 0;
  std::vector<std::pair<double, double>> at;
};

// The open contours, each given by its two ends in job coordinates, that
// end within `tol` of an end of `ends` scaled by `scale`, by type of the
// entity, in the order of the types' first ends.
std::vector<OpenAtLeftOut> find_open_at_left_out(const std::vector<LeftOutEnd>& ends, double scale,
                                            const std::vector<std::pair<std::pair<double, double>,
                                                                        std::pair<double, double>>>& open_ends,
                                            double tol);

// The lines of the conversion's message for them: "N open contour(s) end
// where a SPLINE was left out, at (x, y) ...: they are cut as open lines
// and the outline they belong to is not cut whole."
std::string open_at_left_out_text(const std::vector<OpenAtLeftOut>& found);

// The most places a line of that message names.
constexpr std::size_t LEFT_OUT_PLACES_NAMED = 5;
