// An arc as its end points hold it.  An arc is written with its centre,
// radius, angles and both end points; the cut runs from end to end about
// the centre (a machine reads an arc row by its end and its centre), so
// where the written radius disagrees with the ends (a job damaged by hand
// or by a program that wrote a radius of 3 for a bore of 30, or a corner
// joined where two circles only come near each other), the ends and the
// centre decide, and every reader of the arc (the kerf offset, the
// verdicts on the cut, the drawing, the job written) takes the same
// circle.
#pragma once
#include <string>

// How far an arc's ends, written with six decimals, may lie off the circle
// its six-decimal centre and radius give: half a unit of the sixth
// decimal on each coordinate of an end and of the centre and on the
// radius (1.9e-6), with room.  The kerf offset takes the ends the same
// way from there on.
constexpr double ARC_END_GRAIN = 3e-6;

// The circle of an arc from (x1, y1) to (x2, y2) about (xc, yc) of
// radius r, where the ends lie off it further than ARC_END_GRAIN: the
// centre moves onto the perpendicular bisector of the ends, to its point
// nearest the written centre (it stays where both ends lie equally far
// from it), and the radius becomes the ends' distance from there; ends
// that are one point (a whole turn) keep the centre and give the radius.
// The angles a1 and a2 (degrees) become those of the ends as
// arc_end_angles reads them (so for every arc, also one whose circle
// stands), or, about a centre that moved and where that reading fails,
// the ends' own angles about it.  True when xc, yc and r were changed;
// false, with them unchanged, when the ends lie on the circle within the
// grain, or when the numbers are not finite or the ends lie at the centre
// (no circle to take).
bool arc_held_by_ends(double& xc, double& yc, double& r, double& a1, double& a2, const std::string& dir,
                      double x1, double y1, double x2, double y2);

// The circle alone, as arc_held_by_ends takes it: true, with xc, yc and r
// changed, when the ends lie off it further than ARC_END_GRAIN.
bool circle_held_by_ends(double& xc, double& yc, double& r, double x1, double y1, double x2, double y2);
