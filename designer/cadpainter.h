// What the designer canvas draws with: the common primitives and a box and
// the background image, so that one draw pass can go to the screen or to a
// recorder in the tests.  Line styles are the toolkit style bits (0 solid,
// cap and join flags added) with a width.
#pragma once
#include <string>

#include "painter.h"

class CadPainter : public BasicPainter {
 public:
  // Outline of the rectangle with corners (x1, y1) and (x2, y2).
  virtual void box(int x1, int y1, int x2, int y2) = 0;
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
