// Text forms of clipping results.  Clipping runs on integer coordinates:
// callers multiply job coordinates by clipperscale and truncate them; the
// results come back here, divided by clipperscale.
//
// Multi-polyline string: for each closed contour its segment string (chords
// "x1 y1 x2 y2|", the last one ending where the first begins) followed by
// "#", the last contour included.
#pragma once
#include <polyclipping/clipper.hpp>

#include <string>

// One segment string per path, each followed by "#": the chord from every
// vertex to the next, and the closing chord from the last vertex back to the
// first, numbers in job units with six decimals.  Chords of zero length
// (repeated vertices) are left out, and a path that keeps fewer than three
// chords (fewer than three distinct points) gives no contour at all, so
// that nothing downstream builds zero-length lines or empty contours.
std::string convertclippersolution2polylinestring(const ClipperLib::Paths& paths);

// The segment string running through the same points the other way round:
// chords from the last to the first, each with its ends swapped.  A chord
// that does not hold four numbers is left out.
std::string INVERT_PPOLY(const std::string& s);
