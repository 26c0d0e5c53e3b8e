/*
 * Binds the toolkit to CADCanvasCore. The constructor fills the core's callbacks with message
 * boxes, the beep, redraw and the modal scale dialog. draw hands over a painter that forwards each
 * call to an fl_ drawing function, and handle turns toolkit events into a CadEvent for
 * handle_event. The background image lives in mysharedimage, with one copy scaled for the current
 * view kept in scaled_image.
 */
#include "cadcanvas.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "cad_scale.h"
#include "cadpainter.h"
#include "notice.h"

Fl_Shared_Image* mysharedimage = nullptr;

namespace {

// The image scaled for the current view, rebuilt when the view changed.
Fl_Image* scaled_image = nullptr;
// Larger scaled copies are not made: the view is zoomed in so far that the
// image would take more memory than a drawing aid is worth.
constexpr int IMAGE_MAX_SIDE = 8000;

void drop_scaled() {
  delete scaled_image;
  scaled_image = nullptr;
}

class FlCadPainter : public CadPainter {
 public:
  void color(unsigned c) override { fl_color(static_cast<Fl_Color>(c)); }
  void line_style(int style, int width) override { fl_line_style(style, width); }
  void line(int x1, int y1, int x2, int y2) override { fl_line(x1, y1, x2, y2); }
  void rectf(int x, int y, int w, int h) override { fl_rectf(x, y, w, h); }
  // Draws an outline from four lines, where rectf fills the rectangle.
  void box(int x1, int y1, int x2, int y2) override {
    fl_line(x1, y1, x2, y1);
    fl_line(x2, y1, x2, y2);
    fl_line(x2, y2, x1, y2);
    fl_line(x1, y2, x1, y1);
  }
  void font(int face, int size) override { fl_font(face, size); }
  void text(const std::string& s, int x, int y) override { fl_draw(s.c_str(), x, y); }
  int text_width(const std::string& s) override { return static_cast<int>(fl_width(s.c_str())); }
  void push_clip(int x, int y, int w, int h) override { fl_push_clip(x, y, w, h); }
  void pop_clip() override { fl_pop_clip(); }
  bool image_size(int& w, int& h) override {
    // Reports the scaled copy's size once one exists, else the image's own size.
    Fl_Image* img = scaled_image ? scaled_image : mysharedimage;
    if (!img || img->w() <= 0 || img->h() <= 0) return false;
    w = img->w();
    h = img->h();
    return true;
  }
  void image(int x, int y, int w, int h, bool rescale) override {
    if (!mysharedimage || w <= 0 || h <= 0) return;
    // A new copy is made only when the caller asks for one or none exists; above IMAGE_MAX_SIDE no
    // copy is kept and nothing is drawn.
    if (rescale || !scaled_image) {
      drop_scaled();
      if (w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE) return;
      // The copy belongs to this file and is deleted by drop_scaled.
      scaled_image = mysharedimage->copy(w, h);
    }
    if (scaled_image) scaled_image->draw(x, y, w, h, 0, 0);
  }
};

}  // namespace

bool cad_load_image(const char* path) {
  cad_release_image();
  // Makes the toolkit's image formats known to Fl_Shared_Image::get.
  fl_register_images();
  mysharedimage = Fl_Shared_Image::get(path);
  return mysharedimage != nullptr;
}

void cad_release_image() {
  drop_scaled();
  // The shared image is released only while it still holds a reference.
  if (mysharedimage && mysharedimage->refcount() > 0) mysharedimage->release();
  mysharedimage = nullptr;
}

CADCanvas::CADCanvas(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label) {
  beep = [] { fl_beep(); };
  redraw_request = [this] { redraw(); };
  ask_input = [](const std::string& prompt, std::string& answer) {
    // A cancelled prompt returns null, which counts as no answer.
    const char* r = fl_input("%s", "", prompt.c_str());
    if (!r) return false;
    answer = r;
    return true;
  };
  ask_choice = [](const std::string& q, const std::string& a0, const std::string& a1,
                  const std::string& a2) {
    return ask_question(q, a0.c_str(), a1.c_str(), a2.c_str());
  };
  tell = [](const std::string& text) { show_warning(text); };
  ask_scale = [](double width, double& factor) {
    winscaleCAD.width = width;
    winscaleCAD.show();
    while (winscaleCAD.shown()) Fl::wait();
    // Closing the dialog with its window's close button counts as cancel.
    if (winscaleCAD.window) winscaleCAD.hide();
    // Read after the dialog is gone: ok stays false unless OK was pressed.
    if (!winscaleCAD.ok) return false;
    factor = winscaleCAD.factor;
    return true;
  };
}

CADCanvas::~CADCanvas() = default;

void CADCanvas::draw() {
  FlCadPainter p;
  draw_to(p, x(), y(), w(), h());
}

int CADCanvas::handle(int event) {
  CadEvent ev;
  ev.button = Fl::event_button();
  ev.x = Fl::event_x();
  ev.y = Fl::event_y();
  ev.shift = Fl::event_state(FL_SHIFT) != 0;
  ev.key = Fl::event_key();
  // The widget's origin, recorded on every event; pan subtracts it to work in widget-relative
  // pixels.
  cx0 = x();
  cy0 = y();
  switch (event) {
    case FL_PUSH:
      ev.kind = CadEvent::PUSH;
      // Keys reach the canvas once it has been clicked or entered.
      if (Fl::focus() != this) Fl::focus(this);
      break;
    case FL_DRAG: ev.kind = CadEvent::DRAG; break;
    case FL_RELEASE: ev.kind = CadEvent::RELEASE; break;
    case FL_MOVE: ev.kind = CadEvent::MOVE; break;
    case FL_MOUSEWHEEL:
      ev.kind = CadEvent::WHEEL;
      ev.dy = Fl::event_dy();
      break;
    case FL_KEYDOWN: ev.kind = CadEvent::KEYDOWN; break;
    case FL_KEYUP: ev.kind = CadEvent::KEYUP; break;
    case FL_ENTER:
      if (Fl::focus() != this) Fl::focus(this);
      // Entering the canvas takes the focus, and the event is not passed to the core.
      return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_LEAVE:
      // Returning 1 for FL_FOCUS accepts the focus, so key events arrive.
      return 1;
    default: ev.kind = CadEvent::OTHER; break;
  }
  int used = handle_event(ev);
  // Only events that the core reported as used reach the window's callback.
  if (used && after_event) after_event(after_event_data);
  return used;
}
