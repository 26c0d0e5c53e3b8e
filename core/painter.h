// The drawing primitives every canvas of the program paints with: a small
// interface, so that one paint pass can go to the screen, to nothing, or to a
// recorder in the tests.  Colours are toolkit colour values (palette index or
// packed RGB); line styles are the toolkit's style bits with a width in
// pixels, (0, 0) being the toolkit's default.
#pragma once
#include <string>

class BasicPainter {
 public:
  virtual ~BasicPainter() = default;
  virtual void color(unsigned c) = 0;
  virtual void line_style(int style, int width) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void rectf(int x, int y, int w, int h) = 0;
  // Font face (0 Helvetica) and size.
  virtual void font(int face, int size) = 0;
  // Text with its baseline starting at (x, y).
  virtual void text(const std::string& s, int x, int y) = 0;
  // The width the text is drawn in, in the font last set; 0 where nothing
  // is drawn.
  virtual int text_width(const std::string&) { return 0; }
  virtual void push_clip(int x, int y, int w, int h) = 0;
  virtual void pop_clip() = 0;
};
