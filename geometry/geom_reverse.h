// Reversal of the cutting direction of entities and contours held as text.
// Every number is written with six decimals (z included); each reversed
// entity ends with its type letter and "|", so it is a one-entity polyline
// string.  Direction words flip: "+" becomes "-", every other word "+".
// An entity string with too few items or a non-number gives "".
#pragma once
#include <string>

// "x1 y1 z1 x2 y2 z2 D" -> "x2 y2 z2 x1 y1 z1 D|".
std::string INVERT_LINE(std::string s);
// "xc yc z r a1 a2 dir x1 y1 x2 y2 A" -> "xc yc z r a2 a1 dir' x2 y2 x1 y1 A|".
std::string INVERT_ARC(std::string s);
// "xc yc z r a0 dir K" -> "xc yc z r a0 dir' K|".
std::string INVERT_CIRCLE(std::string s);
// The reversed entities of the contour from the last to the first.
std::string INVERT_POLY(std::string s);
