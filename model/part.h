// One piece to be cut from the sheet: its contours with the outside contour
// always last, cached totals and text forms of the outside contour, its
// selection state and a placement (move and rotation) that nesting writes
// and MR applies.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "polyline.h"

class part {
 public:
  int n_arcs = 0;            // arcs and circles of all polylines
  bool problem = false;      // a lead point lies inside another part
  double area = 0;           // area of the outside polyline as last copied (signed)
  double length = 0;         // cut length of all polylines
  std::string text;          // free text line stored after "BEGINPART"
  std::string outer_poly;    // polyline string of the outside polyline as last copied
  int n_polylines = 0;       // polylines, which is the number of pierces
  int n_entities = 0;        // entities of all polylines
  std::string outer_broken;  // segment string of the outside polyline as last copied
  double start_x = 0, start_y = 0;  // lead point of the outside polyline as last copied
  std::string lead_points;   // A, lead-arc centre, lead-in start, lead-out end: "x y|" x4
  // Box of the outside polyline as last copied and its centre.  A part
  // without polylines, and a new part, have the empty box (xmin 100000,
  // xmax -100000, likewise in y), which no box test ever meets.
  double xmin = 100000, xmax = -100000, ymin = 100000, ymax = -100000;
  double cx = 0, cy = 0;
  std::vector<polyline> polylines;  // the outside contour is the last element
  bool selected = false;
  double dx = 0, dy = 0;     // placement move
  double angle = 0;          // placement rotation, degrees counter-clockwise
  std::string outline;       // segment string of the outside polyline
  std::string outline_off;   // segment string of its offset path (what nesting places)

  part() = default;
  part(const part&) = default;
  part(part&&) = default;
  part& operator=(const part&) = default;
  part& operator=(part&&) = default;
  ~part() = default;

  // Copies from the outside polyline (the last one).  On a part without
  // polylines they set the empty box, empty strings, area 0 and the lead
  // point (0, 0).
  void update_limits();
  void generate_poly_broken(int n);
  void update_ison_material();
  void update_broken_polylines_for_outside_cut();

  // Totals over all polylines.
  void update_n_polies();
  void calculate_length();
  void countarcscircles();
  void kalkarea();

  // Selection and hit tests.
  int point_in_polygon(double x, double y) const;
  // Toggles the selection when (x, y) lies inside the outside contour, or,
  // for a part whose outside contour is open (cut along its centre line,
  // with no inside to click), within `pick` of that line.
  void select_or_deselect(double x, double y, double pick = 0);
  void select_by_rectangle(double x1, double x2, double y1, double y2);
  void deselect_by_rectangle(double x1, double x2, double y1, double y2);

  // Transforms (angles in radians, counter-clockwise).
  void move_it(double dx, double dy);
  void rotate_it(double a, double cx, double cy);
  void scale_it(double s, double cx, double cy);
  void mirror_it(double ax, double ay, double bx, double by);
  // Applies the placement: rotation by `angle` degrees about (cx, cy) as the
  // last update_limits left them, then the move by (dx, dy).
  void MR();

  // Polyline list.  An index outside the list changes nothing.
  void append(const polyline& p);
  void remove(unsigned i);
  void remove_all();
  void invertignore(unsigned i);
  // Rebuilds the list in the order of an order string ("2|0|1|").  Only a
  // complete permutation of the polyline indices is applied; any other
  // order string changes nothing.  Returns whether it was applied.
  bool order_it_this_way(const std::string& order);
};

// Whether a contour has a side to cut on ("OUTSIDE" or "INSIDE"): a closed
// outline or hole that bounds material.  A "CENTRE" contour is a line cut
// along: it bounds nothing.
bool contour_is_sided(const polyline& p);
// Whether the part has material: its outside contour (the last) is sided.
// A part of lines cut along ("CENTRE" contours only) has none.
bool part_has_outline(const part& p);

// The zero-based indices of an order string (each followed by "|") when they
// are a permutation of 0 .. n-1; otherwise false and `out` is left empty.
bool parse_order_permutation(const std::string& order, std::size_t n, std::vector<std::size_t>& out);

// The lead point list of a polyline: point A, the lead-arc centre, the
// lead-in start and the lead-out end, each "x y|" with three decimals.
std::string lead_point_list(const polyline& p);

// A part's number as the user reads it everywhere: its index in the job,
// counted from 0 (the sheet's labels, the job information, the nesting's
// notices and the program's comment rows alike).
inline std::string part_number(std::size_t index) { return std::to_string(index); }

extern part prt;         // scratch part of the order dialogs
extern part activepart;  // the part being dragged in the sheet view
