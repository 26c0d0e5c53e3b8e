// The material of the parts of a job as seen from a tool path: whether a
// point or a short path comes nearer than a distance to a part, counting
// the inside of its outline less its holes as the part.  Used to find
// leads and pierce points that reach a neighbouring part.
#pragma once
#include <memory>
#include <vector>

class part;

class part_nearness {
 public:
  explicit part_nearness(const std::vector<part>& parts);
  ~part_nearness();
  part_nearness(const part_nearness&) = delete;
  part_nearness& operator=(const part_nearness&) = delete;

  // The lowest index of a part other than `own` whose material holds the
  // point (x, y) or lies nearer to it than `keep`; -1 when there is none.
  int point_near(double x, double y, double keep, int own) const;
  // The same for the segment from (ax, ay) to (bx, by), looked at every
  // eighth of `keep` along it (at least at both ends).
  int segment_near(double ax, double ay, double bx, double by, double keep, int own) const;
  // The same for the arc about (cx, cy) from (ax, ay) to (bx, by),
  // counter-clockwise when ccw, else clockwise (a zero sweep is none).
  int arc_near(double cx, double cy, double ax, double ay, double bx, double by, bool ccw, double keep,
               int own) const;

 private:
  struct one;
  std::vector<std::unique_ptr<one>> parts_;
};
