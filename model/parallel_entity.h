// Offset of one entity: the entity string of the element parallel to a line,
// an arc or a circle, at a distance on side "L" or "R" of its direction of
// travel.  A line is shifted perpendicular to itself; an arc or a circle
// keeps its centre and angles and changes its radius.
#pragma once
#include <string>

class parallel_segment {
 public:
  std::string source;  // entity string given to setsegment
  std::string result;  // entity string of the offset line (calculate)
  std::string side;    // "L" or "R"
  double dist = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double z1 = 0, z2 = 0;
  double nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;
  double tol = 0;

  void setsegment(const std::string& s, double d, const std::string& side, double tol);
  void calculate();
};

class parallel_arc {
 public:
  std::string source, result, side;
  std::string dir;
  double dist = 0;
  double xc = 0, yc = 0, r = 0, a1 = 0, a2 = 0;  // calculate replaces r by the offset radius
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double z = 0;
  double nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;

  void setsegment(const std::string& s, double d, const std::string& side);
  void calculate();
};

class parallel_circle {
 public:
  std::string source, result, side, dir;
  double dist = 0;
  double xc = 0, yc = 0, r = 0, a0 = 0;  // calculate replaces r by the offset radius
  double z = 0;

  void setsegment(const std::string& s, double d, const std::string& side);
  void calculate();
};

// The radius of an arc or circle of radius r and direction dir after an
// offset by d to side "L" or "R" (any other side keeps r).  Left of a
// counter-clockwise element lies towards its centre.
double offset_radius(double r, const std::string& dir, double d, const std::string& side);

class entity;
// The offset circle as an entity, exactly as parallel_circle's setsegment
// and calculate followed by reading its result text make it: the circle
// read from `text` item by item, moved by d to `side`.  `radius` gets the
// offset radius before it is written (parallel_circle::r).
entity offset_circle_entity(const std::string& text, double d, const std::string& side, double& radius);
