// What the sheet view's paint draws with: a small interface so that the one
// paint pass can go to the screen, to nothing (a refresh of the values the
// paint stores, when no window is mapped) or to a recorder in the tests.
#pragma once
#include <string>
#include <vector>

#include "painter.h"

class Painter : public BasicPainter {
 public:
  // Rubber-band rectangle drawn without touching the painted scene, and its
  // erase.
  virtual void overlay_rect(int x, int y, int w, int h) = 0;
  virtual void overlay_clear() = 0;
};

// The words of `text` in lines no wider than `width` in the painter's font
// (a word wider than that on a line of its own); the text as one line where
// the painter measures nothing.
std::vector<std::string> lines_within(Painter& p, const std::string& text, int width);

// The largest font size from `size` down to `least` at which `text` is no
// wider than `width`; sets it.
int font_to_fit(Painter& p, int face, int size, int least, const std::string& text, int width);

// Texts along the top of a view, each at its own place where it lies
// inside the view (`left` to `right`) and clear of the texts placed before
// it on its line; else moved left into the view, then down a line at a
// time until it is clear.
class NoticeRows {
 public:
  NoticeRows(Painter& p, int left, int right, int line_height) : p_(p), left_(left), right_(right), line_(line_height) {}
  void text(const std::string& t, int x, int y);

 private:
  struct Placed {
    int x, y, w;
  };
  Painter& p_;
  int left_, right_, line_;
  std::vector<Placed> placed_;
};

// Draws nothing: a paint through it only stores its values.
class NullPainter : public Painter {
 public:
  void color(unsigned) override {}
  void line_style(int, int) override {}
  void line(int, int, int, int) override {}
  void rectf(int, int, int, int) override {}
  void font(int, int) override {}
  void text(const std::string&, int, int) override {}
  void push_clip(int, int, int, int) override {}
  void pop_clip() override {}
  void overlay_rect(int, int, int, int) override {}
  void overlay_clear() override {}
};

// Draws with the toolkit into the current window.
class ToolkitPainter : public Painter {
 public:
  void color(unsigned c) override;
  void line_style(int style, int width) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectf(int x, int y, int w, int h) override;
  void font(int face, int size) override;
  void text(const std::string& s, int x, int y) override;
  int text_width(const std::string& s) override;
  void push_clip(int x, int y, int w, int h) override;
  void pop_clip() override;
  void overlay_rect(int x, int y, int w, int h) override;
  void overlay_clear() override;
};

// The painter the sheet view's drawing helpers (draw_line, crtaj_all) use:
// the one of the paint in progress, else the toolkit's.
Painter& sheet_painter();

// Makes `p` the sheet painter for the lifetime of this object.
class PainterScope {
 public:
  explicit PainterScope(Painter& p);
  ~PainterScope();
  PainterScope(const PainterScope&) = delete;
  PainterScope& operator=(const PainterScope&) = delete;

 private:
  Painter* previous_;
};
