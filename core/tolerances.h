// The lengths that decide how far geometry may move on its way to the cut,
// each named for what it bounds, with the reason for its size.
//
// - Joining ends: gTENTAU (settings.h), 0.254 mm (0.01 inch).  Two drawn
//   ends closer than that are one point: drawings exported with rounded
//   coordinates or drafted by hand leave gaps of that order between
//   elements meant to meet.  It decides which ends meet and which loops
//   close; it never bounds how far a cut may stray from a drawn curve.
// - The same point: SAME_POINT (chain_loops.h), 2e-6.  Two ends written
//   with six decimals from one point lie this close.
// - The deviation of a chord from its curve: chord_deviation() below.
#pragma once

#include "settings.h"

// How far a chord may lie from the curve it stands for, in millimetres:
// every flattening of a curve into chords (Bezier segments of SVG paths,
// their arcs, circles and ellipses, traced bitmaps, the text tool's glyphs)
// takes as many chords as the curve's size needs to stay within it, the
// clean-up of a contour merges lines only while the merged line stays
// within it of every point it drops, and an SVG subpath closed over a gap
// no wider closes by moving its last end rather than by a line that short.
// 0.01 mm is a tenth of the positional accuracy of a good plasma or laser
// table and half the 0.02 mm a cut may stray from the drawn edge, leaving
// the other half to the kerf offset and the rounding of the written
// numbers; a chord of a circle of radius r then spans
// 2 * sqrt(2 * 0.01 * r), about 0.9 mm at r = 10 mm and 6.3 mm at
// r = 500 mm, so a curve takes chords in proportion to the square root of
// its size.
constexpr double CHORD_DEVIATION_MM = 0.01;

// CHORD_DEVIATION_MM in the unit table_im names (0 inch, 1 millimetre; by
// default the job's).
inline double chord_deviation(int table_im = TABLE_im) {
  return table_im == 0 ? CHORD_DEVIATION_MM / 25.4 : CHORD_DEVIATION_MM;
}
