// Derived data of the designer's construction: the intersections list, the
// arc-centre list and the snap points (pointdata.h), rebuilt whole at every
// call, and the two point helpers the canvas and the buttons share.
#pragma once
#include "cadlists.h"
#include "pointdata.h"

// Empties the arc-centre list, all_pts and the intersections list; copies
// the circles into the arc-centre list; adds an intersection row "I<n> x y"
// (four decimals) for every crossing of two construction lines, a line and a
// circle, two circles (pairs in the order lines then circles), then for the
// start and end of every line and arc element of the part-list contours;
// last fills all_pts from the points rows and the intersection rows.
// A construction row with too few fields or a field that is not a finite
// number takes part in no pair (it is skipped); such a points or
// intersection row gives no snap point.
void generate_intersections(cadlist& points, cadlist& lines, cadlist& circles,
                            cadlist& circles2, cadlist& intersections, cadlist& parts);
void generate_intersections(cadlists& l);

// The snap point of all_pts nearest to (x, y) (strictly nearer than 100000,
// the first of equals) into px, py; false with px, py untouched when none.
bool find_nearest_point(double x, double y, double& px, double& py);

// The segment replaced by the stretch of its line inside the circle of
// radius 100 * TABLE_inch about the origin: (x1, y1) the crossing ahead of
// P1 in the direction P1->P2, (x2, y2) the one behind.  Points closer than
// gTENTHTAU give four zeros; a line missing the circle gives both ends at
// the foot of the perpendicular from the origin.
void extendsegment(double& x1, double& y1, double& x2, double& y2);
