// Corner trimming of neighbouring offset entities: the end of the entity
// before the corner (first argument) and the start of the entity after it
// (second argument) move to one common joint point.  Both texts are
// replaced; numbers are written with six decimals, the z items as "0", no
// "|" behind the type letter.  The tolerance of the intersections is gTAU.
// A text that cannot be read (too few items, a non-number) leaves both
// arguments unchanged.
#pragma once
#include <string>

// Line then line: the crossing of the two lines (parallel lines: the end of
// the first line).
void INTER_L_L(std::string& first, std::string& second);
// Line then arc: the crossing of the line with the arc's circle nearer to the
// line's end.
void INTER_L_A(std::string& first, std::string& second);
// Arc then line: the crossing nearer to the line's start.
void INTER_A_L(std::string& first, std::string& second);
// Arc then arc: the crossing of both circles nearer to the first arc's
// stored end; circles without a common point: that stored end.
void INTER_A_A(std::string& first, std::string& second);
