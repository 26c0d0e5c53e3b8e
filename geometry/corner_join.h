// Corners closed over a gap.  Where the chaining joins two drawn ends that
// lie apart, but within the joining tolerance, the cut bridges the gap
// straight; at a corner drawn with an overshoot (one element runs past the
// corner it should stop at) that bridge runs back along the element it
// leaves, and the contour runs along itself and has no side to cut on.
// Moving both ends to the corner where the two elements meet trims the
// overshoot and bridges an undershoot, so the contour stays simple.
#pragma once
#include <string>

// The polyline string `chain` (lines "D" and arcs "A") with every joint
// where an element's end lies more than SAME_POINT but less than `tol` from
// the next one's start (and, when the chain closes over such a gap, the
// joint of its last element with its first) moved to the point where the
// two elements' lines or circles meet (the crossing nearer to the joint):
// both ends move there when it lies within `tol` of each of them, within
// the chord deviation of the circle of each arc among them (circles, or a
// line and a circle, that only come within the tolerance of each other
// touch at no point of both: such a point may lie 0.12 off one circle),
// and neither element turns round or loses its length; an arc so moved
// runs through its ends (arc_held_by_ends).  Two parallel lines
// (side by side, or running back) and two arcs whose circles do not meet
// have no corner: their joint stays as drawn, the gap bridged straight.
// Other joints, circles and texts that cannot be read stay as they are;
// moved elements are written with six decimals.  Every element of the
// result is followed by "|".
std::string join_at_corners(const std::string& chain, double tol);

// Whether the joint from an element's end (px, py) to the next element's
// start (qx, qy) was bridged over a gap that join_at_corners works on: the
// ends lie more than SAME_POINT but less than `tol` apart.  join_at_corners
// passes on as it came a chain none of whose joints, its closing joint
// (last end to first start) included, is bridged so, the ends read as the
// chain's text gives them; a caller that wrote the chain and knows those
// values may leave such a chain out.
bool bridged_joint(double px, double py, double qx, double qy, double tol);
