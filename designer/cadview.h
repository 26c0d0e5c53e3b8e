// The part designer's view: which world window its canvas shows.  The same
// mapping family as the sheet view, on the designer's own globals.  World
// values are job units with y up; pixels are window coordinates.
#pragma once

extern int iCAD_X, iCAD_Y, iCAD_W, iCAD_H;  // pixel rectangle of the canvas
extern double CAD_xc, CAD_yc;                // world point at the view centre
extern double CAD_left;                      // half of the visible world width
extern double CAD_xx1, CAD_xx2;              // visible world x range
extern double CAD_yy1, CAD_yy2;              // visible world y range

// Stores the canvas rectangle.
void CADWH(int x, int y, int w, int h);
// Sets the view to centre (xc, yc) and half width `half` and derives the
// world window from the stored rectangle.  A value that is not finite, or a
// half width that is not positive, leaves the view as it was.
void CADKALKSCALE(double xc, double yc, double half);
// World to pixel, truncated toward zero.
int CADSCALEX(double x);
int CADSCALEY(double y);
// Pixel to world, unrounded.
double CADUNSCALEX(int px);
double CADUNSCALEY(int py);
// The first view of the designer: the canvas rectangle, centre (0, 0), half
// width 6 in inch mode and 200 in millimetre mode.
void cad_default_view(int x, int y, int w, int h);
