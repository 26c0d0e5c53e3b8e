// View mapping of the open dialog's preview: the same family as the sheet
// view's, on globals of its own that keep their values from one opening of
// the dialog to the next.  No toolkit here.
#pragma once

extern int iOPENCANVAS_x1, iOPENCANVAS_y1, iOPENCANVAS_w, iOPENCANVAS_h;  // pixel rectangle
extern double OPEN_xc, OPEN_yc, OPEN_left;                                 // centre and half width
extern double OPEN_xx1, OPEN_xx2, OPEN_yy1, OPEN_yy2;                      // world edges

// The preview's pixel rectangle; one without width or height is refused.
void OPENWH(int x, int y, int w, int h);
// Centre and half width; a half width that is not a positive finite number,
// or a centre that is not finite, is refused and the previous view stays.
void OPENKALKSCALE(double xc, double yc, double half);
// True once the preview has a usable world window.
bool open_view_is_set();
// The view a file click sets: the table, 3 % wider than half the table.
void open_view_table();

int OPENSCALEX(double x);
int OPENSCALEY(double y);
double OPENUNSCALEX(int px);
double OPENUNSCALEY(int py);

// New half width after a wheel event of vertical amount dy: dy > 0 zooms
// out by |dy| x 1.05, dy < 0 zooms in by it, dy = 0 keeps it.
double open_wheel_half(double half, int dy);
