// Snap points of the part designer.
#pragma once
#include <string>
#include <vector>

// One snap point: a row of the designer's points or intersections list.
struct pointdata {
  std::string line;  // the whole list row
  std::string name;  // its first word (P3, G7, I12 ...)
  double x = 0;      // its second word as a number
  double y = 0;      // its third word as a number
};

extern pointdata lp;                 // scratch record appended to all_pts
extern std::vector<pointdata> all_pts;  // the designer's snap points
