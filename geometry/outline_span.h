// How far a line that replaces a run of an outline's vertices lies from
// them: the measure a clean-up keeps within its limit, so that thinning the
// nodes of a contour moves no part of it by more than the limit.
#pragma once
#include <utility>
#include <vector>

// The vertices of a closed outline, in order, as they were before a clean-up.
class outline_span {
 public:
  explicit outline_span(std::vector<std::pair<double, double>> vertices) : v_(std::move(vertices)) {}

  // The largest distance from the segment (px, py)-(rx, ry) of the vertices
  // the outline passes between its vertex (px, py) and its next vertex
  // (rx, ry) after it (both found exactly, going round), which a line from
  // one to the other would replace.  As the outline between two vertices
  // within a distance of a segment lies within it too, and the segment then
  // within it of the outline, this is how far the line moves the outline.
  // A negative number when the two are not vertices of the outline.
  double replaced_distance(double px, double py, double rx, double ry) const;

 private:
  std::vector<std::pair<double, double>> v_;
};

// The distance of the point (x, y) from the segment (ax, ay)-(bx, by).
double point_segment_distance(double x, double y, double ax, double ay, double bx, double by);
