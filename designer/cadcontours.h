// Row-level operations on drawn contours and construction rows behind the
// designer canvas's tools and keys: the nearest line or circle of a click,
// removal by click, the outer common tangent of two circles, turning a drawn
// element into an arc, and copying the drawn contour, a slot around one
// drawn element or a construction circle into the part list.  None of them
// redraws or rebuilds the intersections; the caller does.
#pragma once
#include <string>

#include "cadlists.h"

// The line row whose infinite line lies nearest to (x, y): its two points
// into the outputs.  Rows of no length or with unreadable fields are
// skipped; a row at `limit` or more is never taken.  False (outputs
// untouched) when no row is taken.
bool find_nearest_line(double x, double y, const cadlist& lines, double& x1, double& y1,
                       double& x2, double& y2, double limit = 100000);
// Row index (from 1) of that line, 0 for none, with its distance.
int nearest_line_row(double x, double y, const cadlist& lines, double& distance,
                     double limit = 100000);

// The circle row whose circumference lies nearest to (x, y), by
// |distance(centre, click) - r|; the same rules as the lines.
bool find_nearest_circle(double x, double y, const cadlist& circles, double& xc, double& yc,
                         double& r, double limit = 100000);

// Removes the first circle row whose circumference lies within
// QUATERINCH / 2 of the click and the nearest line row when its line lies
// within that distance.
void klik_remove(double x, double y, cadlist& circles, cadlist& lines);

// The touching points of the outer common tangent of two circles on the
// side of the line of centres where (p1x, p1y) lies: (ax, ay) on the larger
// circle, (bx, by) on the smaller.  False (outputs untouched) when p1 and p2
// lie on opposite sides, or when no such tangent exists (one circle inside
// the other, p1 on the line of centres).
bool tangent_to_two_circles(double p1x, double p1y, double p2x, double p2y, double c1x,
                            double c1y, double c1r, double c2x, double c2y, double c2r,
                            double& ax, double& ay, double& bx, double& by);

// The entity strings written here: six decimals, z the literal 0.
std::string cad_line_string(double x1, double y1, double x2, double y2);
std::string cad_arc_string(double xc, double yc, double r, double a1, double a2,
                           const std::string& dir, double x1, double y1, double x2, double y2);
std::string cad_circle_string(double xc, double yc, double r);

// True when a contour whose first and last elements are these entity
// strings returns to its start: the first element's start and the last
// element's end lie no more than gTAU apart.
bool cad_contour_closed(const std::string& first, const std::string& last);

// Largest distance of a segment's end from a circle's circumference at which
// the segment still becomes an arc of that circle: the tolerance with which
// the intersections put their points on circles.
double cad_arc_end_tolerance();

enum class arc_result {
  done,        // the element was changed
  nothing,     // nothing to do: no selected row, no centre or circle, an arc
  off_circle   // refused (beep): an end of the line is not on the circle
};

// The selected drawn element: a line becomes the clockwise arc about
// (gsx, gsy) ending at the line's end radius; an arc changes direction.
// Nothing happens without a selected row or without both centre texts (or
// with a centre that is no number or lies on an end of the line).  Refused
// when the line's start is not on the circle through its end (farther than
// cad_arc_end_tolerance from it).
arc_result convert2arc(cadlist& polylines);
// The selected drawn line becomes an arc on the circle nearest the click,
// bulging towards the click.  Arcs, no selection or no circle: nothing.
// Refused when either end of the line is farther than cad_arc_end_tolerance
// from that circle's circumference.
arc_result convert2arc_right_click(const cadlist& circles, cadlist& polylines, double x, double y);

// The drawn contour as a part-list row (cut type by its orientation,
// "CENTRE CUT" when open); the drawing list emptied and *last_x = -100000.
// An empty drawing list changes nothing.
void kopi3(cadlist& polylines, cadlist& parts, double* last_x);
// A closed slot of half width w around the first drawn element as an
// "INSIDE CUT" row; the drawing ended.  False (nothing changes) for an
// empty list or a width that is not a finite number above 0.
bool kopi2(cadlist& polylines, cadlist& parts, double* last_x, double w);
// The circle nearest the click (nearer than 10000) as a full-circle
// "INSIDE CUT" row.  False when no circle is taken or the nearest circle's
// radius is not above 0 (nothing to cut).
bool kopicircle(const cadlist& circles, cadlist& parts, double x, double y);
