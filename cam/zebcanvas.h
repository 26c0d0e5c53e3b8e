// The preview widget of the intermediate-code window: draws the window's
// code list (zebpreview.h), zooms with the mouse wheel and pans with the
// right mouse button.
#pragma once
#include <FL/Fl_Widget.H>

#include "zebpreview.h"

class ZEBCanvas : public Fl_Widget, public ZebPanState {
 public:
  ZEBCanvas(int x, int y, int w, int h, const char* label = nullptr);
  void draw() override;
  // Wheel zoom and right-button pan; 1 for every event.
  int handle(int event) override;
};
