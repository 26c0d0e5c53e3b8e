// The main window's side of the G-code view: the G-code window's button,
// the view mode with its row list, and picking a row.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/fl_ask.H>

#include "cutorder_cmds.h"
#include "drawing.h"
#include "gcodeline.h"
#include "gcodeview.h"
#include "gcodewin.h"
#include "globals.h"
#include "job_cmds.h"
#include "lang.h"
#include "mainwindow.h"
#include "notice.h"
#include "numtext.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"

void CMainWindow::gcodemodeON() {
  grp_nestmove->hide();
  grp_offset->hide();
  box_kerf_source->hide();
  grp_order->hide();
  grp_nest->hide();
  brwGCODE->show();
  gcodemode = true;
}

void CMainWindow::gcodemodeOFF() {
  grp_nestmove->show();
  grp_offset->show();
  box_kerf_source->show();
  grp_order->show();
  grp_nest->show();
  brwGCODE->hide();
  gcodemode = false;
}

namespace {

// The G-code list shows the rows of gcode_file, all of them or none.
void list_rows(CMainWindow* self) {
  self->brwGCODE->clear();
  for (unsigned i = 0; i < gcode_file.size(); ++i) self->brwGCODE->add(gcode_list_line(i).c_str());
}

}  // namespace

void CMainWindow::gcode1_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  if (gcode_file.empty()) {
    jobcmd::report(L(487));
    return;
  }
  // Rows that came without a record of their job belong to the job shown,
  // with the values in force.
  if (!gcode_rows_source_known()) gcode_rows_made_from(basis_in_force(drw, "", "", g_param_filename));
  self->gcodemodeON();
  list_rows(self);
  self->canv1->redraw();
  Fl::flush();
}

void CMainWindow::gcode2_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  self->gcodemodeOFF();
  self->canv1->redraw();
  // The preview lives on the overlay plane: it goes with the mode.
  self->redraw_over();
  Fl::flush();
}

void CMainWindow::btn_GCODE_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  if (gFULLFILENAME.empty()) {
    show_warning("Nothing is open?");
    return;
  }
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  while (winGCODE.shown()) Fl::wait();
  if (winGCODE.generated) gcode_rows_made_from(winGCODE.made_from);
  // The list shows the rows the window left: those of its last Generate,
  // none after a refused one.
  if (gcodemode) list_rows(self);
  show_kerf_values(self);
  self->canv1->redraw();
  Fl::flush();
}

void CMainWindow::brwGCODE_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  const int v = self->brwGCODE->value();
  if (v <= 0) return;
  iiiii = v - 1;
  if (static_cast<std::size_t>(v - 1) >= gcode_file.size()) fl_beep();
  self->canv1->redraw();
  self->redraw_over();
  Fl::flush();
}
