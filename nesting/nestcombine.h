// Combining the whole job into one part: the region covered by the outside
// contours of all parts minus the region covered by their inside contours,
// as one polygon difference.  The boundaries of that region become the new
// part's contours, the largest last; a boundary inside an odd number of the
// others is a hole (INSIDE), every other one, separate islands included, is
// cut from outside (OUTSIDE).  Arcs come back as chords, 24 per half turn;
// centre cuts take no part.
#pragma once
#include <polyclipping/clipper.hpp>

#include "drawing.h"

// The Clipper paths of the job's contours: every polyline's contour string
// and its 24-chord segment string are rebuilt (a side effect on `d`), the
// start point of every chord goes into Clipper units; outside contours go to
// `subject`, inside contours to `clip`.  A contour holding a point that does
// not fit Clipper's 32-bit coordinates is left out.
void combine_paths(drawing& d, ClipperLib::Paths& subject, ClipperLib::Paths& clip);

// The combination of the job `drw` (the argument is not read: the main
// window passes a copy of the job).  Leaves the result region in `ssss` as a
// multi-polyline string.  The result holds exactly one part, or no part at
// all when the difference is empty (no outside contour, or every outside
// region removed by inside contours): a part without contours is never made.
drawing combine(const drawing& unused);
