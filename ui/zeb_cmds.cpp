// The main window's button of the intermediate-code window.
#include <FL/Fl_Button.H>

#include "mainwindow.h"
#include "sheetview.h"
#include "zebwin.h"

// Shows the window and returns: it is not modal, so the main window stays
// usable while it is open.
void CMainWindow::btn_GCODE2_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  winZEB.show();
  self->canv1->redraw();
}

void CMainWindow::wire_zeb() {
  btn_GCODE2->callback(btn_GCODE2_cb, this);
  btn_GCODE2->activate();
}
