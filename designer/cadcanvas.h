// The designer canvas widget: the toolkit's events and drawing handed to
// CADCanvasCore, and the background image of the designer.
#pragma once
#include <FL/Fl_Widget.H>

#include "cadcanvas_core.h"

class Fl_Shared_Image;

// The loaded background image (none when null); it survives closing the
// designer window.
extern Fl_Shared_Image* mysharedimage;
// Loads `path` as the background image (no resizing); the previous image is
// released.  False when it could not be loaded (no image then).
bool cad_load_image(const char* path);
// Releases the background image, if one is loaded.
void cad_release_image();

class CADCanvas : public Fl_Widget, public CADCanvasCore {
 public:
  CADCanvas(int x, int y, int w, int h, const char* label = nullptr);
  ~CADCanvas() override;
  void draw() override;
  int handle(int event) override;
  // Called after every event the canvas used, so the window can show what
  // the event changed in the lists.
  void (*after_event)(void* data) = nullptr;
  void* after_event_data = nullptr;
};
