#include "fontcmd.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include "cleanup_tools.h"
#include "drawing.h"
#include "fontwin.h"
#include "globals.h"
#include "lang.h"
#include "mainwindow.h"
#include "sheetview.h"
#include "uiglobals.h"
#include "undodata.h"

void font_command(CMainWindow*) {
  GPL = true;
  und.append(drw);
  ssss.clear();
  winFONTS.sheet_redraw = [] {
    if (Gcanv1) Gcanv1->redraw();
  };
  winFONTS.show();
  while (winFONTS.shown()) Fl::wait();
  drw.deselect_all();
  if (winFONTS.added) cleanup_chain(CLEANUP_RULES_TEXT);
  if (Gcanv1) Gcanv1->redraw();
}

void CMainWindow::font_cb(Fl_Widget*, void* data) { font_command(static_cast<CMainWindow*>(data)); }

void CMainWindow::wire_text_command() {
  auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(19).c_str()));
  if (!m) return;
  m->callback(font_cb, this);
  m->activate();
}
