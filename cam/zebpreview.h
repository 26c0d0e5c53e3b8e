// The preview of the intermediate cutting code: its own view mapping
// between job units and pixels (y up), and the drawing of the code's
// records over the outlines of the machine table and the sheet.  Drawing
// goes through a small painter interface, so that the same drawing runs on
// the screen and into a recorder in the tests; nothing here needs a window.
#pragma once
#include "painter.h"
#include <string>
#include <vector>

// Pixel rectangle of the preview: left, top, width, height.
extern int iZEBCANVAS_x1, iZEBCANVAS_y1, iZEBCANVAS_w, iZEBCANVAS_h;
// View centre, half the visible width, visible x and y ranges (job units).
extern double ZEB_xc, ZEB_yc, ZEB_left, ZEB_xx1, ZEB_xx2, ZEB_yy1, ZEB_yy2;

void ZEBWH(int x, int y, int w, int h);
// Centre and half width; the visible height follows the pixel rectangle's
// shape (a rectangle without area counts as square).
void ZEBKALKSCALE(double xc, double yc, double half);
int ZEBSCALEX(double x);
int ZEBSCALEY(double y);
double ZEBUNSCALEX(int px);
double ZEBUNSCALEY(int py);
// Shows x1 .. x2 across the width, centred on the box's middle.
void ZEBZOOMSQ(double x1, double x2, double y1, double y2);
// True when a view with a width and a height has been set.
bool zeb_view_set();

// What the preview draws with.
using ZebPainter = BasicPainter;

// The painter the drawing functions below use: the one made current by a
// ZebPainterScope; without one, drawing does nothing.
ZebPainter& zeb_painter();

class ZebPainterScope {
 public:
  explicit ZebPainterScope(ZebPainter& p);
  ~ZebPainterScope();
  ZebPainterScope(const ZebPainterScope&) = delete;
  ZebPainterScope& operator=(const ZebPainterScope&) = delete;

 private:
  ZebPainter* previous_;
};

// Outline of the pixel rectangle with corners (x1, y1) and (x2, y2).
void ZEB_crtajbox(int x1, int y1, int x2, int y2);
// Every chord "x1 y1 x2 y2|" of a segment string, mapped to pixels.  Parts
// of chords far outside the preview are cut off before mapping, so that
// deep zooms never hand the toolkit coordinates it cannot draw.
void crtaj_POLY(const std::string& segments);
// Text at a pixel in the toolkit's font 0.
void ZEB_draw_text_int(int x, int y, const std::string& text, int size);

// The whole preview of a code list in the pixel rectangle (x, y, w, h):
// black area, table and sheet outlines, pierce points, leads, cut path,
// rings round sharp corners and small holes.  Before any view is set only
// the black area is drawn.
void zeb_draw_preview(const std::vector<std::string>& code, int x, int y, int w, int h);

// Wheel zoom by the vertical step dy about the view centre; returns
// whether the view changed (dy 0 changes nothing).
bool zeb_wheel(int dy);

// State of a right-button pan: the view and the pointer (relative to the
// preview's top left corner) when the button went down, and the pointer
// now.
struct ZebPanState {
  double view_xc = 0, view_yc = 0, view_left = 0;
  int press_x = 0, press_y = 0;
  int now_x = 0, now_y = 0;

  void press(int px, int py);
  // Moves the view so that the job point under the press stays under the
  // pointer; (ox, oy) is the preview's top left corner in window pixels.
  void drag(int nx, int ny, int ox, int oy);
};
