// Chains closed over gaps.  The chaining joins drawn ends that lie apart
// within the joining tolerance, and a chain whose last end comes back that
// near its first start is read as a loop.  Separate strokes of a
// cross-hatch, whose ends lie near one another, chain so into a "loop" that
// crosses its own strokes: it has no side to cut on, yet no loop was drawn
// there.  Such a chain is given up, and its strokes kept as the open lines
// they are.
#pragma once
#include <string>
#include <vector>

// The chain `chain` (a polyline string of lines "D" and arcs "A") closed at
// its corners (join_at_corners).  It is given up when all of these hold:
// - it comes back within `tol` of its start, over two or more joints
//   bridged over a gap (ends more than SAME_POINT apart; its closing joint
//   counted);
// - closed at its corners it crosses itself (contour_crosses_itself), and
//   two of its lines that are not neighbours in it cross as drawn, at a
//   point inside both: strokes drawn across each other, not a crossing
//   that only the closing makes (a bridge, an end moved to its corner, an
//   end touching another element);
// - each of its pieces as drawn, cut at those joints (elements that meet
//   stay together, across the closing joint as well), is an open line: its
//   ends lie farther apart than `tol`, or it is one line.
// Then `chain` becomes the first piece and the others are appended to
// `more`, in chain order; true.  Any other chain, a loop whose elements all
// meet as drawn (a figure eight) among them, stays a loop and is named as
// crossing if it crosses.
bool close_at_corners(std::string& chain, double tol, std::vector<std::string>& more);
