// The main window's side of the options, sheet-size, about, job information
// and scale windows.
#include "dialogs_cmds.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_ask.H>

#include "cutorder_cmds.h"
#include "dialogs_info.h"
#include "dialogs_scale.h"
#include "dialogs_sheet.h"
#include "drawing.h"
#include "globals.h"
#include "job_cmds.h"
#include "kerfsource.h"
#include "numrange.h"
#include "lang.h"
#include "mainwindow.h"
#include "notice.h"
#include "options_dialog.h"
#include "dialog_style.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "undodata.h"
#include "unit_switch.h"

std::function<void(const std::string&)> dialogs_report = [](const std::string& text) {
  show_notice(text);
};

std::function<bool(const std::string&, const std::string&, const std::string&)> dialogs_ask_unit =
    [](const std::string& text, const std::string& scale_button, const std::string& keep_button) {
      // Scaling is the safe answer, given to Return, Escape and the close
      // box: the parts keep the size the user has been seeing and measuring
      // on the sheet.  Reading the numbers
      // in the new unit changes every part 25.4 times over, which only a
      // user who knows the job was drawn in that unit asks for by a click.
      return !ask_risky(text, scale_button, keep_button);
    };

namespace {

// The open job after a switch of the unit from `from` to TABLE_im: scaled
// to keep its real size, or read in the new unit, as the user answers.
void settle_job_unit(int from) {
  if (drw.parts.empty()) return;
  const unitswitch::Question q = unitswitch::question(drw, from, TABLE_im);
  if (!dialogs_ask_unit(q.text, q.scale_button, q.keep_button)) return;
  unitswitch::scale_job(drw, unitswitch::keep_size_factor(from, TABLE_im));
}

}  // namespace

void CMainWindow::options_cb(Fl_Widget*, void* data) {
  auto* mw = static_cast<CMainWindow*>(data);
  const int unit = TABLE_im;
  const double off = gOFF, dist = gDIST;
  winoptions.show();
  while (winoptions.shown()) Fl::wait();
  // Applying the settings puts the unit's preset into the kerf values: in
  // the same unit the values in force stay; in the other unit they are the
  // parameter file's again, and the user is told.
  if (TABLE_im == unit) {
    gOFF = off;
    gDIST = dist;
  } else {
    settle_job_unit(unit);
    // Every state of the history holds numbers of the other unit: Undo
    // would give them to the machine under this unit's G20 or G21.
    restart_history();
    std::string said = kerfsource::unit_changed(g_param_filename, TABLE_im);
    said += std::string(said.empty() ? "" : "\n") + "The job unit is now " + unit_word(TABLE_im) +
            ": the kerf offset is " + numrange::shown(gOFF, numrange::kerf_offset()) + " and the lead distance " +
            numrange::shown(gDIST, numrange::lead_distance()) + " (" + kerfsource::text() + ").";
    dialogs_report(said);
  }
  show_kerf_values(mw);
  mw->fill_step_list();
  mw->canv1->redraw();
}

void CMainWindow::material_cb(Fl_Widget*, void* data) {
  auto* mw = static_cast<CMainWindow*>(data);
  winmaterial.show();
  while (winmaterial.shown()) Fl::wait();
  mw->canv1->redraw();
}

void CMainWindow::about_cb(Fl_Widget*, void*) { winABOUT.show(); }

void CMainWindow::btn_info_cb(Fl_Widget*, void* data) {
  auto* mw = static_cast<CMainWindow*>(data);
  if (drw.parts.empty()) {
    dialogs_report(L(488));
    return;
  }
  for (part& p : drw.parts) p.calculate_length();
  wininfo.show();
  mw->canv1->redraw();
}

void CMainWindow::btn_scale2fit_cb(Fl_Widget*, void* data) {
  auto* mw = static_cast<CMainWindow*>(data);
  // The dialog reads the selection box and count of the latest paint.
  mw->canv1->repaint_now();
  if (drw.n_selected == 0) {
    dialogs_report(L(538));
    return;
  }
  winscale.show();
  while (winscale.shown()) Fl::wait();
  mw->canv1->redraw();
}

void CMainWindow::wire_dialogs() {
  struct Item {
    int text;
    Fl_Callback* cb;
  };
  const Item items[] = {{10, options_cb}, {11, material_cb}, {24, about_cb}};
  for (const Item& it : items) {
    auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(it.text).c_str()));
    if (!m) continue;
    m->callback(it.cb, this);
    m->activate();
  }
  btn_info->callback(btn_info_cb, this);
  btn_info->activate();
  btn_scale2fit->callback(btn_scale2fit_cb, this);
  btn_scale2fit->activate();
}
