// Combining the whole job into one part: the material of every part (its
// outside contours minus its inside contours) joined into one region.  An
// inside contour also removes material of other parts wherever it crosses
// them, but a contour lying wholly inside a hole keeps its material there:
// a part placed in another part's hole stays in the combined part as an
// island.  The boundaries of the region become the new part's contours, the
// largest last; a boundary inside an odd number of the others is a hole
// (INSIDE), every other one, islands included, is cut from outside
// (OUTSIDE), in the cut order that no contour follows one enclosing it
// (put_in_cut_order).  Arcs and circles are flattened finely for the clipping and
// come back as arcs and circles wherever the combined outline follows
// them; centre cuts take no part.
#pragma once
#include <string>

#include <polyclipping/clipper.hpp>

#include "drawing.h"

// What a combination removed from the parts: for each part (by its number
// in the job, from 0) that lost material to an inside contour of another
// part, its number and the area lost, in job units squared.
struct CombineLoss {
  unsigned part = 0;
  double area = 0;
};

// The notice about material removed ("" when nothing was).
std::string combine_loss_text(const std::vector<CombineLoss>& losses);

// The combination of the job `drw` (the argument is not read: the main
// window passes a copy of the job).  Leaves the result region in `ssss` as a
// multi-polyline string.  The result holds exactly one part, or no part at
// all when the difference is empty (no outside contour, or every outside
// region removed by inside contours): a part without contours is never made.
// The second form also tells what the inside contours removed from other
// parts.
drawing combine(const drawing& unused);
drawing combine(const drawing& unused, std::vector<CombineLoss>& losses);
