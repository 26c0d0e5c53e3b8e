// One element of a contour: a straight line ("D"), an arc ("A") or a full
// circle ("K"), kept as numbers and, in step with them, as its entity string.
//
// Conventions: y points up; angles are degrees, counter-clockwise from +x
// about the centre; "+" travels with increasing angle (counter-clockwise),
// "-" with decreasing angle.  An arc runs from (x1, y1) at a1 to (x2, y2) at
// a2; a circle starts and ends at its point at a0.
#pragma once
#include <string>
#include <vector>

// A plain point returned by the point queries of an entity.
struct entity_point {
  double x = 0;
  double y = 0;
};

class entity {
 public:
  // Every number starts at 0 and every string empty.
  double sx = 0, sy = 0;  // start point as cut (copy, nothing reads it)
  double ex = 0, ey = 0;  // end point as cut (copy, nothing reads it)
  double z1 = 0;          // z of the first point (travels in the text only)
  double z2 = 0;          // z of a line's end point
  double x1 = 0, y1 = 0;  // start point of a line or arc
  double x2 = 0, y2 = 0;  // end point of a line or arc
  double xc = 0, yc = 0;  // centre of an arc or circle
  double a0 = 0;          // start angle of a circle
  double r = 0;           // radius of an arc or circle
  double a1 = 0, a2 = 0;  // start and end angle of an arc
  // Angle towards the next entity of the polyline at their common point,
  // 180 meaning straight on (written by polyline::calc_angles).
  double corner_angle = 0;
  std::string broken;  // segment string of the chords (break_it)
  std::string text;    // entity string
  std::string type;    // "D", "A" or "K"; anything else is no known type
  std::string dir;     // "+" or "-" for arcs and circles

  entity() = default;
  explicit entity(const std::string& s);
  entity(const entity&) = default;
  entity& operator=(const entity&) = default;
  entity(entity&&) = default;
  entity& operator=(entity&&) = default;
  ~entity() = default;

  // Text forms.
  void refresh_entity_string();
  // Parses an entity string.  The letters "A", "K" and "D" found anywhere in
  // s assign their fields (the text itself is kept as `text`).  A string
  // whose items are too few for its type, or hold something other than a
  // finite number where a number belongs, assigns nothing and leaves the
  // entity without a known type, so that no geometry is built from it.
  void fill_entity_from_string(const std::string& s);
  void refresh_starts_and_ends();

  // Transforms; each rewrites `text`.
  void move_rotate(double dx, double dy, double a, double cx, double cy);
  void scale(double s, double cx, double cy);
  void mirror(double ax, double ay, double bx, double by);
  void invert();

  // Points, lengths and distances.
  entity_point tackaatkoef(double k) const;
  // Point at distance d after the start / before the end.  On an entity of
  // length zero these give its start / its end.
  entity_point tackaA(double d) const;
  entity_point tackaB(double d) const;
  // Shortens the entity by d at its end (which == 0) or at its start.
  void cutit2(double d, int which);
  double lng() const;
  double midX() const;
  double midY() const;
  // The point at distance d beside the entity next to its point (px, py), on
  // side "L" or "R"; any other side word gives the point on the entity.
  void point_offset(double px, double py, double d, const std::string& side, double& ox,
                    double& oy) const;
  // Distance from (px, py) to the entity and its nearest point.  An entity of
  // no known type is 100000 away, its nearest point (px, py).
  double distance2entity(double px, double py, double tol, double& nx, double& ny) const;

  // Flattening: the segment string break_that(text, type, n cut to an
  // integer); break_it stores it in `broken`.
  std::string chords(double n) const;
  void break_it(double n);

  // True for "D", "A" and "K".
  bool known_type() const;
};

// A new entity read from an entity string (a circle gets x1, y1, x2, y2 = 0).
entity convert_from_string(const std::string& s);
// The same with the string's items (entity_items) already cut.
entity convert_from_string(const std::string& s, const std::vector<std::string>& items);
// The entity string of e exactly as refresh_entity_string builds it.
std::string convert_to_string(const entity& e);
// The segment string of one entity string of the given type, n chords per
// half turn; empty for an unknown type.
std::string break_that(const std::string& ent, const std::string& type, int n);

// A line entity from (x1, y1) to (x2, y2) at z 0, its text written.
entity make_line(double x1, double y1, double x2, double y2);

// "+" becomes "-", every other direction word "+".
std::string flip_direction_word(const std::string& dir);
