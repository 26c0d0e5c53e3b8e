// Area, containment and points of contours held as text.
#pragma once
#include <string>
#include <utility>

#include "geom_flatten.h"

// Signed area of a segment string: positive for a clockwise contour (y up),
// negative for a counter-clockwise one; 0 when the last chord ends more than
// gTENTAU from the start of the first (open), for an empty text, or when a
// chord cannot be read.  The area is that of the closed contour as it is
// cut: the gaps between one chord's end and the next one's start, and from
// the last end back to the first start, count as straight chords.
double polyarea(std::string s);
// The same of chords already read (flatten_chords).
double chords_area(const std::vector<FlatChord>& c);
// Whether a closed contour with these chords and signed area (as
// chords_area gives it) encloses no area to the drawing's precision: what
// it encloses is on average narrower than gTENTHTAU (twice the area over
// the length of the chords), as when a contour runs back over itself (one
// arc drawn twice, there and back).  Such a contour has no inside and no
// outside: it is a line.  An area of exactly 0 is that of an open contour
// (chords_area), unless its ends meet at the very point (SAME_POINT): a
// loop drawn there and back along the very same points, which encloses no
// area too.
bool chords_enclose_no_area(const std::vector<FlatChord>& c, double area);
// The same of a segment string.
bool encloses_no_area(const std::string& s, double area);
// 1 when (x, y) lies inside the closed segment string, else 0 (parity of the
// crossings of an upward ray from the point shifted right and up by
// gTENTHTAU).
int pip(std::string s, double x, double y);
// 1 when the upward ray from (px, py), shifted by gTENTHTAU, crosses the
// chord: the chord covers X half-open (its lower x included, its upper x
// excluded) and lies strictly above Y at X.  Vertical chords are never crossed.
int INTERSEKT(double px, double py, double x1, double y1, double x2, double y2);

// Start point of an entity string (no trailing "|"): line its start, arc its
// stored start (items 7, 8), circle (xc + r, yc).  0 for no known type.
double startX(std::string s);
double startY(std::string s);
// End point: line its end, arc its stored end (items 9, 10), circle
// (xc + r, yc).  0 for no known type.
double endX(std::string s);
double endY(std::string s);
// Middle point: line the midpoint, arc the point halfway along it in its
// direction, circle the point at its start angle.  0 for no known type.
double middleX(std::string s);
double middleY(std::string s);
// The point at parameter k: a line from its start (k = 0) to its end (k = 1),
// an arc at the fraction k of its span in its direction; a circle or any
// other text (0, 0).
std::pair<double, double> tackaatkoef(std::string s, double k);
