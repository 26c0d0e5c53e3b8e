// What the designer canvas draws with: a small interface so that one draw
// pass can go to the screen or to a recorder in the tests.  Colours are
// toolkit colour values (palette index or packed RGB); line styles are the
// toolkit's style bits (0 solid, cap and join flags added) with a width.
#pragma once
#include <string>

class CadPainter {
 public:
  virtual ~CadPainter() = default;
  virtual void color(unsigned c) = 0;
  virtual void line_style(int style, int width) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void rectf(int x, int y, int w, int h) = 0;
  // Outline of the rectangle with corners (x1, y1) and (x2, y2).
  virtual void box(int x1, int y1, int x2, int y2) = 0;
  // Font face (0 Helvetica) and size.
  virtual void font(int face, int size) = 0;
  // Text with its baseline starting at (x, y).
  virtual void text(const std::string& s, int x, int y) = 0;
  virtual void push_clip(int x, int y, int w, int h) = 0;
  virtual void pop_clip() = 0;
  // Size in pixels of the loaded background image; false when none is
  // loaded.
  virtual bool image_size(int& w, int& h) = 0;
  // Draws the background image into the box w x h at (x, y), first scaling
  // it to that size when `rescale` is set.
  virtual void image(int x, int y, int w, int h, bool rescale) = 0;
};

// Line styles used by the designer (the toolkit's values).
constexpr int CAD_SOLID = 0;
constexpr int CAD_CAP_ROUND = 0x200;
