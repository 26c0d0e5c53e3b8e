// Contour clean-up: neighbouring lines that run on in one straight line, and
// neighbouring arcs of one circle, are merged into one entity.  Works on the
// text forms: a polyline string in, a polyline string out.  Numbers are read
// with the standard text-to-double conversion and merged entities are
// written with six decimals.  The tolerance of the two tests is gTENTAU;
// what a merge may move is bounded by the chord deviation (tolerances.h).
#pragma once
#include <string>

// 1 when |cross product (a's start, a's end, b's end)| < gTENTAU times a
// millimetre (0.254 square millimetres in either unit), else 0.
// b is taken to begin where a ends.  0 when an item cannot be read.
int colinear(const std::string& a, const std::string& b);
// 1 when the centres (x and y each) and the radii differ by less than gTENTAU,
// else 0.  Directions and angles are not compared.  0 when an item cannot be
// read.
int cocircular(const std::string& a, const std::string& b);
// The line from a's start to b's end ("" when an item cannot be read).
std::string append_segs(const std::string& a, const std::string& b);
// The arc from a's start to b's end on a's circle, in a's direction ("" when
// an item cannot be read).
std::string append_arcs(const std::string& a, const std::string& b);

// Walks the contour once and merges each entity into the next where they
// are one: two lines when colinear and the second runs on in the first's
// direction (less than a right angle off it), or runs back over it no
// farther than the chord deviation (tolerances.h) (a line that runs back
// farther, turns off square or has no length is kept as its own, and a run
// of lines merges only while the merged line passes within the chord
// deviation of every joint it drops), two arcs when cocircular, their
// circles within the chord deviation of each other, of the same
// direction word, and together less than a full turn (a circle drawn as two
// half arcs stays two arcs).  A run of mergeable neighbours becomes one
// entity in the place of the run's last member.  The last and the first
// entity are merged first where merge_closing_lines merges them (the first
// line then keeps the joint it dropped for the run it starts); circles
// never are.  Entities not merged keep their text.  Every entity of the
// result is followed by "|".
std::string clean_polyline(const std::string& s);

// The closed contour `s` (its last element ends within SAME_POINT of where
// its first starts) with its last and first line made one where the one
// only runs on from the other straight, as two neighbouring lines merge
// above: a contour that starts in the middle of a straight edge, or whose
// path ends with a stub of 0.0009 mm continuing its first line (the
// rounding of a drawing's closing point) starts at the edge's corner
// instead; a stub that short would meet the element after it within the
// crossing test's snap and read as running along itself.  The merged line comes first,
// from the last line's start to the first line's end.  Contours of fewer
// than three elements, open ones and any other come back as they are.
// Every entity of the result is followed by "|".
std::string merge_closing_lines(const std::string& s);
