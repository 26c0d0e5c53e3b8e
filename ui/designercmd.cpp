// The main window's part-designer command.
#include <FL/Fl_Menu_Bar.H>

#include "cadwindow.h"
#include "lang.h"
#include "mainwindow.h"
#include "sheetview.h"

// The designer window is modal: the main window stays blocked until it
// closes, so nothing here waits for it.
void CMainWindow::CAD_cb(Fl_Widget*, void* data) {
  auto* mw = static_cast<CMainWindow*>(data);
  winCAD.show();
  if (mw->canv1) mw->canv1->redraw();
}

void CMainWindow::wire_designer() {
  auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(22).c_str()));
  if (!m) return;
  m->callback(CAD_cb, this);
  m->activate();
}
