// The drawing surface of the text window: the glyph contours, the frame
// points and the last clipping result, and four mouse tools on the frame
// points (1 draw a polygon, 2 insert a point, 3 drag a point, 4 zoom and pan
// only).  Its view maps font units (y up) to pixels.
#pragma once
#include <FL/Fl_Widget.H>

#include <string>

#include "glyphclip.h"

class Fl_Radio_Button;

// View: pixel rectangle, centre and half-width, visible ranges.
extern int iFONT_X, iFONT_Y, iFONT_W, iFONT_H;
extern double FONT_xc, FONT_yc, FONT_left;
extern double FONT_xx1, FONT_xx2, FONT_yy1, FONT_yy2;

// Tool state shared with the text window.
extern int whattools;          // active tool 1 to 4
extern tacka tcka;             // scratch point
extern double lastx, lasty;    // last frame point for the rubber line; 100001 none
extern double nowx, nowy;      // pointer in font units

// Marks "no last point" in lastx and lasty.
constexpr double FONT_NO_POINT = 100001;
// A closed polygon narrower than this (font units) is a stencil bridge.
constexpr double FONT_BRIDGE_WIDTH = 500;

void FONTWH(int x, int y, int w, int h);
void FONTKALKSCALE(double xc, double yc, double half);
int FONTSCALEX(double x);
int FONTSCALEY(double y);
double FONTUNSCALEX(int px);
double FONTUNSCALEY(int py);
void FONTZOOMSQ(double x1, double x2, double y1, double y2);

// Draws one glyph contour: outlines thick in the outside colour, holes thin
// in the inside colour.
void FONT_crtajpoly(const std::string& contour, int glyph, int hole);
// Draws every segment of a multi-polyline string in the current colour.
void crtajpolyFONT(const std::string& s);
void FONT_draw_text_int(int x, int y, const std::string& text, int size);
void FONTcrtajbox(int x1, int y1, int x2, int y2);
void FONT_draw_line(double x1, double y1, double x2, double y2);

// Largest minus smallest x of the frame points (searches start at -100000
// and 100000, so no points give -200000).
double tckewidth();

// Cuts the frame polygon out of the glyph under it (stencil_cut), showing
// the message when there is none or too few points were drawn.
void DO_STENCIL();

class FONTCanvas : public Fl_Widget {
 public:
  double save_xc = 0, save_yc = 0, save_left = 0;  // view at a right-button press
  int press_x = 0, press_y = 0;                    // pixel of that press, relative to the canvas
  int mouse_x = 0, mouse_y = 0;                    // latest pointer pixel, relative to the canvas
  int picked = -1;                                 // frame point picked by tool 3
  int picked_copy = -1;                            // the same, for drawing
  double picked_x0 = 0, picked_y0 = 0;             // its position at the press
  double drag_x = 0, drag_y = 0;                   // where it is being dragged
  Fl_Radio_Button *tool1 = nullptr, *tool2 = nullptr, *tool3 = nullptr, *tool4 = nullptr;

  FONTCanvas(int x, int y, int w, int h, const char* label = nullptr);
  ~FONTCanvas() override = default;
  void draw() override;
  int handle(int event) override;

  // Makes `t` the active tool, in step with its tool button.
  void set_tool(int t);

 private:
  void close_polygon(bool from_click);
};
