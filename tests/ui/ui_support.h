// Test helpers of the main window and sheet view: a painter that records
// what the paint draws, a small job, and a virtual X server of a fixed size.
#pragma once

class Fl_Window;
class Fl_Widget;
#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "sheetpainter.h"

struct PaintOp {
  std::string kind;  // "line", "rectf", "text", "overlay_rect", "push_clip", ...
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  unsigned color = 0;  // colour current when the op was drawn
  int style = 0, width = 0;
  int font_size = 0;
};

class RecordingPainter : public Painter {
 public:
  std::vector<PaintOp> ops;
  unsigned cur_color = 0;
  int cur_style = 0, cur_width = 0, cur_font = 0;

  void color(unsigned c) override { cur_color = c; }
  void line_style(int s, int w) override {
    cur_style = s;
    cur_width = w;
  }
  void line(int x1, int y1, int x2, int y2) override { add("line", x1, y1, x2, y2); }
  void rectf(int x, int y, int w, int h) override { add("rectf", x, y, w, h); }
  void font(int, int size) override { cur_font = size; }
  void text(const std::string& s, int x, int y) override { add("text", x, y, 0, 0, s); }
  void push_clip(int x, int y, int w, int h) override { add("push_clip", x, y, w, h); }
  void pop_clip() override { add("pop_clip"); }
  void overlay_rect(int x, int y, int w, int h) override { add("overlay_rect", x, y, w, h); }
  void overlay_clear() override { add("overlay_clear"); }

  std::vector<PaintOp> of(const std::string& kind) const;
  std::vector<PaintOp> lines_in(unsigned color) const;
  bool has_text(const std::string& s) const;

 private:
  void add(const char* kind, int a = 0, int b = 0, int c = 0, int d = 0, const std::string& t = "");
};

// A 10 x 10 square part (outside contour, clockwise, lead at (0, 5)) with a
// round hole of radius 2 at its centre (inside contour, lead at (7, 5)),
// placed with its lower-left corner at (ox, oy).
part square_with_hole(double ox = 0, double oy = 0);

// Resets the display flags and view globals the paint reads.
void reset_view_state();

// Loads the shipped language texts and settings into the test's folder.
void load_shipped_settings();

// Starts a private Xvfb of w x h pixels (once per process) and points
// DISPLAY at it.  False, and a test failure, when none could be started.
bool own_x_server(int w, int h);

// Saves a picture of a shown window as `name`.ppm for a person to look at,
// when VAD_WINDOW_PICTURES names a folder; nothing otherwise.
void save_picture(Fl_Window* win, const std::string& name);

// Runs `action`, which waits while modal windows are shown, while a timer
// offers the modal window on top to each handler in turn: a handler
// answers it and returns true, or returns false to be offered the next
// window.  A handler left unused is a test failure.
using ModalHandler = std::function<bool(Fl_Window*)>;
void answer_modals(const std::function<void()>& action, std::vector<ModalHandler> handlers);
// The child of a window with this label, null when none.
Fl_Widget* labelled_child(Fl_Window* w, const std::string& label);
// A key pressed in a window as the keyboard gives it (Return, Escape).
void key_in_window(Fl_Window* w, int key);
// Whether a message window shows its text whole: the text lies inside the
// window and shows no scroll bar.
bool message_shows_whole(Fl_Window* w);
