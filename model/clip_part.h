// Polylines and parts built from clipping results (multi-polyline strings of
// clip_bridge.h): every chord becomes a line entity.
#pragma once
#include <string>

#include "part.h"
#include "polyline.h"

// A polyline of line entities from the segment string s.  An outside
// contour (type "O") ends up clockwise and a hole (type "I") counter-
// clockwise: s is reversed when `area` (its polyarea) says otherwise; an
// area of 0 keeps the order.  cut_type becomes "OUTSIDE" or "INSIDE" (any
// other type leaves it empty) and the lead is placed.  Chords of zero length
// and chords that do not hold four numbers are left out.
polyline create_poly(const std::string& s, double area, const std::string& type);

// A part from a multi-polyline string: the contour of largest absolute area
// (the first among equals) is the outside and comes last; the others are
// holes, in text order.  Contours with fewer than three usable chords are
// left out.  Only the polylines are filled; totals, area, limits and strings
// are the caller's.  A text without a usable contour gives a part without
// polylines, which no caller may add to a job: the second form tells it.
part create_part(const std::string& s);
// The same; false (and `out` without polylines) when the text holds no
// usable contour.
bool create_part(const std::string& s, part& out);
// The same order of contours, but each contour's side comes from where it
// lies: one inside an odd number of the others is a hole (INSIDE), any
// other an outside contour (OUTSIDE), so that separate islands are cut
// from outside.
bool create_part_by_containment(const std::string& s, part& out);
