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
// its corners (join_at_corners).  A chain that comes back within `tol` of
// its start, over two or more joints bridged over a gap (ends more than
// SAME_POINT apart; its closing joint counted), and that then crosses
// itself (contour_crosses_itself) is given up: `chain` becomes the first of
// its pieces as drawn, cut at those joints (elements that meet stay
// together, across the closing joint as well), and the others are appended
// to `more`, in chain order, each an open chain; true then.  A loop closed
// over one gap or none stays a loop, also when it crosses itself: its
// elements meet as drawn (a figure eight), and it is named as crossing.
bool close_at_corners(std::string& chain, double tol, std::vector<std::string>& more);
