// The main window's nesting button and combine command.
#include "nest_cmds.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include "cutorder.h"
#include "dialogbeep.h"
#include "drawing.h"
#include "globals.h"
#include "job_cmds.h"
#include "lang.h"
#include "mainwindow.h"
#include "nestcombine.h"
#include "nestwin.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

void wait_for_window(CWinNEST& w) {
  w.show();
  while (w.shown()) Fl::wait();
}

void refresh_view() {
  if (Gcanv1) Gcanv1->repaint_now();
}

void redraw_view() {
  if (Gcanv1) Gcanv1->redraw();
}

}  // namespace

namespace nestcmd {
std::function<void(CWinNEST&)> wait_nest = wait_for_window;
}  // namespace nestcmd

const char* const COMBINE_EMPTY_TEXT =
    "Nothing to combine: the outside contours minus the inside contours leave no material. The job is unchanged.";

void CMainWindow::wire_nesting() {
  if (auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(18).c_str()))) {
    m->callback(combine_cb, this);
    m->activate();
  }
  btnnewnest->callback(btnnewnest_cb, this);
  btnnewnest->activate();
}

void CMainWindow::btnnewnest_cb(Fl_Widget*, void*) {
  // The job is written first, also when the command then refuses; a job
  // that cannot be written is not rearranged: the failure is reported.
  if (!save_job_file()) return;
  GPL = true;
  refresh_view();
  if (drw.parts.size() < 2) {
    nest_message(L(488));
    return;
  }
  snapshot();
  // Park the job above the sheet: its box's lower-left corner at
  // (10 x TABLE_inch, MATERIAL_h + TABLE_inch).
  drw.select_all();
  drw.update_limits();
  const double mx = 10 * TABLE_inch - drw.xmin, my = MATERIAL_h - drw.ymin + TABLE_inch;
  drw.move_selected(mx, my);
  // The stored centres move with the parts: the nesting items turn about
  // them, and a part left without a place turns about its parked centre.
  for (part& p : drw.parts) {
    if (p.polylines.empty()) continue;
    p.cx += mx;
    p.cy += my;
  }
  drw.deselect_all();
  // The parked job is kept, but the undo command steps over it: one undo
  // takes the whole nesting back.
  und.append_passing(drw);
  NESTKALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
  nestcmd::wait_nest(winNEST);
  GPL = true;
  refresh_view();
}

void CMainWindow::combine_cb(Fl_Widget*, void* data) {
  CMainWindow* mw = static_cast<CMainWindow*>(data);
  GPL = true;
  if (drw.parts.empty()) {
    dialog_beep();
    return;
  }
  // The snapshot is the job before the command; it enters the history only
  // when the command changes the job.
  const drawing before = drw;
  v_cb5 = 0;
  if (mw && mw->cb5) mw->cb5->value(0);
  refresh_view();
  std::vector<CombineLoss> losses;
  drawing combined = combine(drw, losses);
  if (combined.parts.empty()) {
    nest_message(COMBINE_EMPTY_TEXT);
    redraw_view();
    return;
  }
  und.append(before);
  drw = combined;
  drw.kalkarea();
  refresh_view();
  set_lead_ins();
  redraw_view();
  // Material of one part that another part's hole took is named.
  if (!losses.empty()) nest_message(combine_loss_text(losses));
}
