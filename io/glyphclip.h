// Stencil bridges and frames on the glyph contours of the text window, by
// polygon clipping on integer coordinates (font units times clipperscale).
// No toolkit here: the text window shows the messages.
#pragma once
#include <string>
#include <vector>

#include "glyphreader.h"

// A frame point in font units.
struct tacka {
  double x = 0, y = 0;
};

extern std::vector<tacka> tacke;  // frame points; a closed polygon repeats its first point
extern int gselecteditem;         // glyph chosen by the last stencil, -1 none

// Outcome of a stencil cut: 0 done, otherwise the index of the language
// text to show (274 too few frame points, 275 no glyph under the bridge).
constexpr int STENCIL_DONE = 0;
constexpr int STENCIL_TOO_FEW_POINTS = 274;
constexpr int STENCIL_NO_GLYPH = 275;

// Cuts the frame polygon out of the glyph whose x range holds the mean x of
// the frame points and replaces that glyph's contours in fontdata by the
// pieces that remain.  Every piece that lies inside no other piece is an
// outer contour with a glyph number of its own; pieces inside one are its
// holes.  A glyph whose contours are all marked as holes is cut by the
// nesting of its contours, and its pieces stay holes.  Returns STENCIL_DONE
// or the message to show (fontdata unchanged).
int stencil_cut();

// Glyph outlines and the frame minus the holes, as a multi-polyline string;
// also stored in ssss.  With no frame points: "" and nothing changes.
std::string combinefontplus();

// The glyphs whose outlines (hole flag 0) overlap the area of the closed
// frame: combinefontplus unites them with the frame, so they are no longer
// cut as letters of their own.  0 with no frame points.
int glyphs_merged_into_frame();

// Outlines of glyph gselecteditem minus its holes and minus the frame, as a
// multi-polyline string.  With no frame points: "".
std::string combinefontminus();
