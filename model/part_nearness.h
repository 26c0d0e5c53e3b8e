// The material of the parts of a job as seen from a tool path: whether a
// point or a short path comes nearer than a distance to a part, counting
// the inside of its outline less its holes as the part.  Only the sided
// contours (outlines and holes) bound material: a part of lines cut along
// has none, and its lines are never near anything.  Used to find
// pierce points, leads and cuts that reach a neighbouring part.
//
// The parts, and the elements of each part, are kept in trees of boxes, so
// that a question is asked of the few parts near the path only: a job of
// ten times the parts takes about ten times as long to check.
#pragma once
#include <memory>
#include <vector>

class entity;
class part;

class part_nearness {
 public:
  // How the parts near a point are found: through the trees, or by trying
  // every part in turn (the plain search the trees must agree with).
  enum class search { indexed, every_part };

  explicit part_nearness(const std::vector<part>& parts, search how = search::indexed);
  ~part_nearness();
  part_nearness(const part_nearness&) = delete;
  part_nearness& operator=(const part_nearness&) = delete;

  // The lowest index of a part other than `own` whose material holds the
  // point (x, y) or lies nearer to it than `keep`; -1 when there is none.
  int point_near(double x, double y, double keep, int own) const;
  // The same for the segment from (ax, ay) to (bx, by), looked at every
  // eighth of `keep` along it (at least at both ends): the part found at
  // the first point that finds one.
  int segment_near(double ax, double ay, double bx, double by, double keep, int own) const;
  // The same for the arc about (cx, cy) from (ax, ay) to (bx, by),
  // counter-clockwise when ccw, else clockwise (a zero sweep is none).
  int arc_near(double cx, double cy, double ax, double ay, double bx, double by, bool ccw, double keep,
               int own) const;
  // The same for a tool path of lines, arcs and circles (a kerf path): the
  // part found by its first element that finds one.  A circle, or an arc
  // that is a whole turn, is looked at as two halves.
  int path_near(const std::vector<entity>& path, double keep, int own) const;

 private:
  struct one;
  struct index;
  std::vector<std::unique_ptr<one>> parts_;
  std::unique_ptr<index> index_;  // none for search::every_part

  // The parts that may be near some point of the box from (x0, y0) to
  // (x1, y1) at `keep`, other than `own`, lowest index first.
  void candidates(double x0, double y0, double x1, double y1, double keep, int own, std::vector<int>& out) const;
  // point_near asked of the given parts only.
  int near_among(double x, double y, double keep, const std::vector<int>& which) const;
};
