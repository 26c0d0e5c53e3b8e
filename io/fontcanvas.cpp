/*
 * Shows and edits font outlines on an FLTK canvas. Globals hold the view: FONTWH records the
 * widget rectangle at each draw, and FONTKALKSCALE sets the font-space centre and half-width. The
 * scale functions use both to convert between font coordinates and pixels in either direction.
 * FONTCanvas::handle zooms with the wheel and pans with a right-button drag. Tool 1 adds points to
 * tacke, tool 2 inserts a point into the nearest segment, and tool 3 drags a point. Closing a
 * polygon narrower than FONT_BRIDGE_WIDTH runs the stencil cut.
 */
#include "fontcanvas.h"

#include <FL/Fl.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <cmath>

#include "colors.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "globals.h"
#include "lang.h"
#include "notice.h"
#include "numtext.h"
#include "strutil.h"

// The view starts as a half-width of 500 around the origin, until the first FONTWH and
// FONTKALKSCALE calls replace it.
int iFONT_X = 0, iFONT_Y = 0, iFONT_W = 1, iFONT_H = 1;
double FONT_xc = 0, FONT_yc = 0, FONT_left = 500;
double FONT_xx1 = -500, FONT_xx2 = 500, FONT_yy1 = -500, FONT_yy2 = 500;

int whattools = 4;
tacka tcka;
double lastx = FONT_NO_POINT, lasty = FONT_NO_POINT;
double nowx = 0, nowy = 0;

void FONTWH(int x, int y, int w, int h) {
  iFONT_X = x;
  iFONT_Y = y;
  iFONT_W = w;
  iFONT_H = h;
}

void FONTKALKSCALE(double xc, double yc, double half) {
  FONT_xc = xc;
  FONT_yc = yc;
  FONT_left = half;
  FONT_xx1 = xc - half;
  FONT_xx2 = xc + half;
  // The vertical half-extent is scaled by H / W so one font unit covers as many pixels both ways.
  // Example: W = 800, H = 400 and half = 500 give y from yc - 250 to yc + 250. A zero width falls
  // back to ratio 1.
  double ratio = (iFONT_W != 0) ? static_cast<double>(iFONT_H) / static_cast<double>(iFONT_W) : 1.0;
  FONT_yy1 = yc - half * ratio;
  FONT_yy2 = yc + half * ratio;
}

namespace {

// Pixels stay within what an int and the drawing calls take, however far
// the view is zoomed.
int to_pixel(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 1e8) return 100000000;
  if (v < -1e8) return -100000000;
  return static_cast<int>(v);
}

}  // namespace

int FONTSCALEX(double x) {
  double span = FONT_xx2 - FONT_xx1;
  if (span == 0) return iFONT_X;
  // Example: iFONT_X = 10, iFONT_W = 800 and x from -500 to 500 put x = 0 at 10 + 500 * 800 / 1000
  // = 410.
  return to_pixel(iFONT_X + (x - FONT_xx1) * iFONT_W / span);
}

int FONTSCALEY(double y) {
  double span = FONT_yy2 - FONT_yy1;
  if (span == 0) return iFONT_Y + iFONT_H;
  // Font y grows upward, so FONT_yy1 maps to the widget's bottom pixel row, iFONT_Y + iFONT_H.
  return to_pixel((iFONT_Y + iFONT_H) - (y - FONT_yy1) * iFONT_H / span);
}

double FONTUNSCALEX(int px) {
  if (iFONT_W == 0) return FONT_xx1;
  // This is the inverse of FONTSCALEX; handle uses it to turn the event pixel into a font point.
  return FONT_xx1 + (px - iFONT_X) * (FONT_xx2 - FONT_xx1) / iFONT_W;
}

double FONTUNSCALEY(int py) {
  if (iFONT_H == 0) return FONT_yy1;
  return FONT_yy1 + ((iFONT_Y + iFONT_H) - py) * (FONT_yy2 - FONT_yy1) / iFONT_H;
}

void FONTZOOMSQ(double x1, double x2, double y1, double y2) {
  // Only x1 and x2 set the half-width; y1 and y2 give only the centre, and the vertical span
  // follows the widget's aspect ratio.
  FONTKALKSCALE((x1 + x2) / 2, (y1 + y2) / 2, (x1 + x2) / 2 - x1);
}

namespace {

void draw_segments(const std::string& contour) {
  // A contour is pieces separated by '|', each holding "x1 y1 x2 y2" separated by spaces. A piece
  // with fewer than four items is skipped, and items after the fourth are ignored.
  for (const std::string& piece : split(contour, '|')) {
    std::vector<std::string> it = split(piece, ' ');
    if (it.size() < 4) continue;
    double v[4];
    for (int k = 0; k < 4; ++k) v[k] = numtext::to_double(it[static_cast<std::size_t>(k)]);
    fl_line(FONTSCALEX(v[0]), FONTSCALEY(v[1]), FONTSCALEX(v[2]), FONTSCALEY(v[3]));
  }
}

}  // namespace

void FONT_crtajpoly(const std::string& contour, int glyph, int hole) {
  // Outer contours are drawn 3 pixels wide in one colour, holes 1 pixel wide in another.
  if (hole == 0) {
    fl_color(COLOR_ZEB_OUTSIDE);
    fl_line_style(FL_SOLID, 3);
  } else {
    fl_color(COLOR_ZEB_INSIDE);
    fl_line_style(FL_SOLID, 1);
  }
  draw_segments(contour);
  // Resets the style so later drawing does not keep the width set here.
  fl_line_style(0);
}

void crtajpolyFONT(const std::string& s) {
  // s holds several contours separated by '#'.
  for (const std::string& contour : split(s, '#')) draw_segments(contour);
}

void FONT_draw_text_int(int x, int y, const std::string& text, int size) {
  fl_font(0, size);
  fl_draw(text.c_str(), x, y);
}

void FONTcrtajbox(int x1, int y1, int x2, int y2) {
  fl_line(x1, y1, x2, y1);
  fl_line(x2, y1, x2, y2);
  fl_line(x2, y2, x1, y2);
  fl_line(x1, y2, x1, y1);
}

void FONT_draw_line(double x1, double y1, double x2, double y2) {
  fl_line(FONTSCALEX(x1), FONTSCALEY(y1), FONTSCALEX(x2), FONTSCALEY(y2));
}

// This is the horizontal extent of tacke; with no points it is -100000 - 100000 = -200000.
double tckewidth() {
  double mx = -100000, mn = 100000;
  for (const tacka& t : tacke) {
    if (t.x > mx) mx = t.x;
    if (t.x < mn) mn = t.x;
  }
  return mx - mn;
}

void DO_STENCIL() {
  int r = stencil_cut();
  // Any result other than STENCIL_DONE is shown as the message text L(r).
  if (r != STENCIL_DONE) show_warning(L(r));
}

FONTCanvas::FONTCanvas(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label) {}

void FONTCanvas::set_tool(int t) {
  whattools = t;
  Fl_Radio_Button* b[] = {tool1, tool2, tool3, tool4};
  // A tool outside 1 to 4 only sets whattools and leaves the radio buttons as they are.
  if (t >= 1 && t <= 4 && b[t - 1]) b[t - 1]->setonly();
}

void FONTCanvas::draw() {
  // This must run first, so the scale functions below use the widget's current rectangle.
  FONTWH(x(), y(), w(), h());
  fl_push_clip(x(), y(), w(), h());
  fl_color(56);
  fl_rectf(x(), y(), w(), h());

  fl_color(39);
  fl_line_style(FL_SOLID, 1);
  // The axes through the font origin span a fixed ±2000 pixels, and the clip cuts them to the
  // widget.
  fl_line(FONTSCALEX(0), 2000, FONTSCALEX(0), -2000);
  fl_line(-2000, FONTSCALEY(0), 2000, FONTSCALEY(0));

  fl_color(248);
  if (whattools >= 1 && whattools <= 4) FONT_draw_text_int(x() + 20, y() + 20, L(275 + whattools), 18);

  for (const font_data& e : fontdata) FONT_crtajpoly(e.contour, e.glyph, e.hole);

  fl_color(248);
  fl_line_style(FL_SOLID, 1);
  // The points are joined in order, and every point except the last gets a 4-pixel square.
  for (std::size_t i = 0; i + 1 < tacke.size(); ++i) {
    fl_line(FONTSCALEX(tacke[i].x), FONTSCALEY(tacke[i].y), FONTSCALEX(tacke[i + 1].x),
            FONTSCALEY(tacke[i + 1].y));
    fl_rectf(FONTSCALEX(tacke[i].x) - 2, FONTSCALEY(tacke[i].y) - 2, 4, 4);
  }
  // A rubber band runs from the pointer to the last point while tool 1 adds points.
  if (whattools == 1 && lastx < 100000)
    fl_line(FONTSCALEX(nowx), FONTSCALEY(nowy), FONTSCALEX(lastx), FONTSCALEY(lasty));

  const int n = static_cast<int>(tacke.size());
  if (whattools == 3 && picked_copy >= 0 && picked_copy < n) {
    fl_color(95);
    fl_line_style(FL_SOLID, 1);
    fl_rectf(FONTSCALEX(picked_x0) - 3, FONTSCALEY(picked_y0) - 3, 6, 6);
    fl_rectf(FONTSCALEX(drag_x) - 3, FONTSCALEY(drag_y) - 3, 6, 6);
    int prev = picked_copy - 1;
    // The last point repeats the first once a polygon is closed, so the point before index 0 is n
    // - 2. Example: with n = 5, picking 0 joins 3 and 1 to the dragged spot.
    if (prev == -1) prev = (n >= 2) ? n - 2 : n - 1;
    int next = picked_copy + 1;
    if (next >= n) next = 0;
    for (int k : {prev, next})
      fl_line(FONTSCALEX(tacke[k].x), FONTSCALEY(tacke[k].y), FONTSCALEX(drag_x), FONTSCALEY(drag_y));
  }

  fl_color(248);
  fl_line_style(FL_SOLID, 2);
  crtajpolyFONT(ssss);
  fl_pop_clip();
  fl_color(216);
  fl_line_style(0);
}

void FONTCanvas::close_polygon(bool from_click) {
  // The first point is appended again to close the outline; tckewidth then measures it.
  tacke.push_back(tacke.front());
  if (tckewidth() < FONT_BRIDGE_WIDTH) {
    DO_STENCIL();
    gselecteditem = -1;
    tacke.clear();
    lastx = lasty = FONT_NO_POINT;
    Fl::flush();
    redraw();
    if (from_click) do_callback();
    return;
  }
  set_tool(4);
  Fl::flush();
  redraw();
  do_callback();
}

int FONTCanvas::handle(int event) {
  const int ex = Fl::event_x(), ey = Fl::event_y();
  const double px = FONTUNSCALEX(ex), py = FONTUNSCALEY(ey);

  if (event == FL_MOUSEWHEEL) {
    int dy = Fl::event_dy();
    // The factor is |dy| * 1.05: scrolling down widens the view (zoom out) and scrolling up
    // narrows it.
    double f = std::abs(dy) * 1.05;
    if (dy > 0)
      FONTKALKSCALE(FONT_xc, FONT_yc, FONT_left * f);
    else if (dy < 0)
      FONTKALKSCALE(FONT_xc, FONT_yc, FONT_left / f);
    redraw();
    return 1;
  }

  if (Fl::event_button() == FL_RIGHT_MOUSE) {
    if (event == FL_PUSH) {
      press_x = ex - x();
      press_y = ey - y();
      // The view at the press is saved, and each drag or release offsets from it, so small moves
      // do not add up.
      save_xc = FONT_xc;
      save_yc = FONT_yc;
      save_left = FONT_left;
      take_focus();
      return 1;
    }
    if (event == FL_DRAG || event == FL_RELEASE) {
      // The font point under the press pixel comes under the pointer.
      double ux = (iFONT_W != 0) ? (FONT_xx2 - FONT_xx1) / iFONT_W : 0;
      double uy = (iFONT_H != 0) ? (FONT_yy2 - FONT_yy1) / iFONT_H : 0;
      // ux is font units per pixel. Example: ux = 1.25 and a 10-pixel move right shift the centre
      // 12.5 units left.
      double dxf = ((ex - x()) - press_x) * ux;
      double dyf = -((ey - y()) - press_y) * uy;
      FONTKALKSCALE(save_xc - dxf, save_yc - dyf, save_left);
      redraw();
      return 1;
    }
  }

  if (event == FL_MOVE) {
    mouse_x = ex - x();
    mouse_y = ey - y();
    nowx = px;
    nowy = py;
    // The rubber band's far end follows the last point of tacke.
    if (!tacke.empty()) {
      lastx = tacke.back().x;
      lasty = tacke.back().y;
    }
    redraw();
    return 1;
  }

  if (event == FL_PUSH) take_focus();

  switch (whattools) {
    case 1:
      if (event == FL_RELEASE && Fl::event_button() != FL_RIGHT_MOUSE) {
        // A click within 50 font units of the first point closes the outline once there are more
        // than two points.
        if (tacke.size() > 2 && calc_distance(px, py, tacke.front().x, tacke.front().y) < 50) {
          close_polygon(true);
        } else {
          tcka.x = px;
          tcka.y = py;
          tacke.push_back(tcka);
          redraw();
        }
      } else if (event == FL_KEYUP && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
        // Enter closes the outline if there are more than two points; otherwise it only leaves the
        // add tool.
        if (tacke.size() > 2) {
          close_polygon(false);
        } else {
          set_tool(4);
          Fl::flush();
          redraw();
          do_callback();
        }
      }
      break;
    case 2:
      if (event == FL_RELEASE && Fl::event_button() != FL_RIGHT_MOUSE && tacke.size() >= 2) {
        double best = 100000;
        std::size_t at = 0;
        bool found = false;
        for (std::size_t i = 0; i + 1 < tacke.size(); ++i) {
          // Segments 100000 or more away never count; the new point goes right after the start of
          // the nearest segment.
          double d = dist_2_segment_short(tacke[i].x, tacke[i].y, tacke[i + 1].x, tacke[i + 1].y, px, py);
          if (d < best) {
            best = d;
            at = i;
            found = true;
          }
        }
        if (found) {
          tcka.x = px;
          tcka.y = py;
          tacke.insert(tacke.begin() + static_cast<long>(at) + 1, tcka);
        }
        redraw();
      }
      break;
    case 3:
      if (event == FL_PUSH && Fl::event_button() != FL_RIGHT_MOUSE) {
        double best = 100000;
        picked = -1;
        for (std::size_t i = 0; i < tacke.size(); ++i) {
          double d = calc_distance(px, py, tacke[i].x, tacke[i].y);
          if (d < best) {
            best = d;
            picked = static_cast<int>(i);
          }
        }
        // picked_copy keeps the index for draw, which shows the old place, the dragged place and
        // the neighbour lines.
        picked_copy = picked;
        if (picked >= 0) {
          picked_x0 = drag_x = tacke[static_cast<std::size_t>(picked)].x;
          picked_y0 = drag_y = tacke[static_cast<std::size_t>(picked)].y;
        }
        redraw();
      } else if (event == FL_DRAG && picked >= 0) {
        drag_x = px;
        drag_y = py;
        redraw();
      } else if (event == FL_RELEASE && picked >= 0) {
        if (static_cast<std::size_t>(picked) < tacke.size()) {
          tacke[static_cast<std::size_t>(picked)] = tacka{px, py};
          // Moving the first point also moves its closing copy at the end, so the outline stays
          // closed.
          if (picked == 0 && tacke.size() > 1) tacke.back() = tacka{px, py};
        }
        picked = -1;
        picked_copy = -1;
        redraw();
      }
      break;
    default:
      break;
  }
  // Every event is reported as handled, so the canvas takes all the events that reach it.
  return 1;
}
