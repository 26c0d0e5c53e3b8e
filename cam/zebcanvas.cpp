/*
 * Draws the intermediate-code preview and lets the user zoom and pan it. During draw() a painter
 * object that forwards each call to the toolkit's drawing functions is held by a ZebPainterScope
 * while zeb_draw_preview renders the window's code lines into the widget's rectangle. handle()
 * feeds the wheel to zeb_wheel and right-button pushes and drags to the inherited ZebPanState,
 * redrawing after each change.
 */
#include "zebcanvas.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "zebwin.h"

namespace {

// Draws with the toolkit into the window being drawn.
class ToolkitZebPainter : public ZebPainter {
 public:
  void color(unsigned c) override { fl_color(static_cast<Fl_Color>(c)); }
  void line_style(int style, int width) override { fl_line_style(style, width); }
  void line(int x1, int y1, int x2, int y2) override { fl_line(x1, y1, x2, y2); }
  void rectf(int x, int y, int w, int h) override { fl_rectf(x, y, w, h); }
  void font(int face, int size) override { fl_font(static_cast<Fl_Font>(face), size); }
  void text(const std::string& s, int x, int y) override { fl_draw(s.c_str(), static_cast<int>(s.size()), x, y); }
  void push_clip(int x, int y, int w, int h) override { fl_push_clip(x, y, w, h); }
  void pop_clip() override { fl_pop_clip(); }
};

}  // namespace

ZEBCanvas::ZEBCanvas(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label) {}

void ZEBCanvas::draw() {
  ToolkitZebPainter painter;
  ZebPainterScope scope(painter);
  zeb_draw_preview(CgZEB::lines_of(brwZEBcode1), x(), y(), w(), h());
}

int ZEBCanvas::handle(int event) {
  if (event == FL_MOUSEWHEEL) {
    // Redraws only when zeb_wheel reports true for the wheel step.
    if (zeb_wheel(Fl::event_dy())) redraw();
    return 1;
  }
  // Every other event, the left and middle buttons included, is still claimed with 1 and does
  // nothing.
  if (Fl::event_button() != FL_RIGHT_MOUSE) return 1;
  switch (event) {
    case FL_PUSH:
      // Positions are passed relative to the widget's top-left corner, so press and drag share one
      // origin.
      press(Fl::event_x() - x(), Fl::event_y() - y());
      break;
    case FL_DRAG:
    case FL_RELEASE:
      drag(Fl::event_x() - x(), Fl::event_y() - y(), x(), y());
      redraw();
      break;
    default:
      break;
  }
  return 1;
}
