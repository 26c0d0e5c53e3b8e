// Pieces the importers share when they nest contours and order holes: the
// box of a segment string, solver coordinates, and the check of a solver
// tour.
#pragma once
#include <string>
#include <vector>

struct ContourBox {
  bool valid = false;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;

  // Grows the box to hold the point (x, y); the first point makes it valid.
  void take(double x, double y);
  // Grows the box to hold box `o`, if that is valid.
  void take(const ContourBox& o);
};

// Box of the chords of a segment string; not valid when no chord reads.
ContourBox contour_box(const std::string& broken);

// Solver coordinate of a job-unit value: hundredths, truncated toward zero
// and kept inside the range of an int.
int solver_coordinate(double v);

// True when `order` (an order string) lists every id of `ids` exactly once
// and nothing else.
bool is_order_of(const std::string& order, std::vector<int> ids);
