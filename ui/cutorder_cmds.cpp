// The right panel's cut planning commands of the main window: solver and
// manual order of contours and parts, lead-ins for all, the lead check and
// the kerf inputs and dialog.
#include "cutorder_cmds.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include "cutorder.h"
#include "cutorder_plan.h"
#include "cutparamwin.h"
#include "drawing.h"
#include "kerfsource.h"
#include "lang.h"
#include "mainwindow.h"
#include "notice.h"
#include "numfield.h"
#include "numrange.h"
#include "orderwin.h"
#include "settings.h"
#include "sheetcheck.h"
#include "sheetview.h"
#include "strutil.h"
#include "uiglobals.h"
#include "undodata.h"
#include "winoffset.h"

namespace {
void message_box(const std::string& text) { show_notice(text); }

CMainWindow* self(void* data) { return static_cast<CMainWindow*>(data); }

void redraw_view() {
  if (Gcanv1) Gcanv1->redraw();
}

void refresh_view() {
  if (Gcanv1) Gcanv1->repaint_now();
}

void set_box(Fl_Check_Button* box, int& flag, int on) {
  flag = on;
  if (box) box->value(on);
}

// Contour numbers and contour traverse lines on, the part marks off (or the
// other way round).
void show_order_marks(CMainWindow* w, bool contours) {
  set_box(w->cb1, v_cb1, contours ? 1 : 0);
  set_box(w->cb3, v_cb3, contours ? 1 : 0);
  set_box(w->cb2, v_cb2, contours ? 0 : 1);
  set_box(w->cb4, v_cb4, contours ? 0 : 1);
}

// Shows an order dialog listing the indices 0 .. n-1 and waits for it.
template <class D>
void run_order_dialog(D& dialog, std::size_t n) {
  dialog.show();
  for (std::size_t i = 0; i < n; ++i) dialog.add_line(std::to_string(i));
  while (dialog.shown()) Fl::wait();
}
}  // namespace

void (*cut_planning_message_hook)(const std::string& text) = message_box;

void cut_planning_message(const std::string& text) {
  if (cut_planning_message_hook) cut_planning_message_hook(text);
}

void CMainWindow::wire_cut_planning() {
  struct Command {
    Fl_Widget* widget;
    Fl_Callback* cb;
  };
  const Command commands[] = {
      {btn_cipele, btn_cipele_cb},       {btn_cipele2, btn_cipele2_cb},       {btn_bosenoge, btn_bosenoge_cb},
      {btn_bosenoge2, btn_bosenoge2_cb}, {btnleadinall, btnleadinall_cb},     {btncheckleads, btncheckleads_cb},
      {btnoffset, btnoffset_cb},         {inp_off, inp_off_cb},               {inp_dist, inp_dist_cb},
  };
  for (const Command& c : commands) {
    if (!c.widget) continue;
    c.widget->callback(c.cb, this);
    c.widget->activate();
  }
}

void CMainWindow::btn_cipele_cb(Fl_Widget*, void* data) {
  CMainWindow* w = self(data);
  drw.count_selected();
  if (drw.n_selected == 0) {
    cut_planning_message(L(538));
    return;
  }
  const int i = drw.find_first_selected();
  prt = drw.parts[i];
  if (prt.polylines.size() <= 2) {
    cut_planning_message(L(539));
    return;
  }
  std::string said;
  if (apply_contour_solver_order(prt, solver_order(contour_solver_input(prt)), &said)) {
    und.append(drw);
    drw.parts[i] = prt;
  }
  show_order_marks(w, true);
  redraw_view();
  if (!said.empty()) cut_planning_message(said);
}

void CMainWindow::btn_cipele2_cb(Fl_Widget*, void* data) {
  CMainWindow* w = self(data);
  const int n = static_cast<int>(drw.parts.size());
  if (n <= 2) return;
  und.append(drw);
  const std::string wait = solver_wait_text(n);
  if (!wait.empty()) cut_planning_message(wait);
  gALARM = true;
  refresh_view();
  std::string said;
  apply_part_solver_order(drw, solver_order(part_solver_input(drw)), &said);
  show_order_marks(w, false);
  gALARM = false;
  redraw_view();
  if (!said.empty()) cut_planning_message(said);
}

void CMainWindow::btn_bosenoge_cb(Fl_Widget*, void* data) {
  CMainWindow* w = self(data);
  drw.count_selected();
  if (drw.n_selected != 1) {
    cut_planning_message(L(540));
    return;
  }
  const int i = drw.find_first_selected();
  prt = drw.parts[i];
  const std::size_t n = prt.polylines.size();
  show_order_marks(w, true);
  redraw_view();
  run_order_dialog(window2, n);
  // The job cannot change while the modal dialog is open, but the part is
  // looked up again rather than trusted.
  if (static_cast<std::size_t>(i) >= drw.parts.size()) return;
  prt = drw.parts[i];
  const std::string& result = window2.result;
  std::string said;
  if (result != "N/A" && is_valid_order_string(result, static_cast<unsigned>(n), 2) &&
      prt.polylines.size() == n && prt.order_it_this_way(result)) {
    // An order that would cut a contour after one enclosing it is
    // corrected, and the user told.
    said = keep_cut_order(prt, result);
    und.append(drw);
    drw.parts[i] = prt;
  }
  redraw_view();
  if (!said.empty()) cut_planning_message(said);
}

void CMainWindow::btn_bosenoge2_cb(Fl_Widget*, void* data) {
  CMainWindow* w = self(data);
  const std::size_t n = drw.parts.size();
  show_order_marks(w, false);
  redraw_view();
  run_order_dialog(window3, n);
  const std::string& result = window3.result;
  std::string said;
  if (result != "N/A" && drw.parts.size() == n && is_valid_order_string(result, static_cast<unsigned>(n), 3)) {
    const drawing before = drw;
    if (drw.order_it_this_way(result)) {
      said = keep_cut_order(drw, result);
      und.append(before);
    }
  }
  redraw_view();
  if (!said.empty()) cut_planning_message(said);
}

void CMainWindow::btnleadinall_cb(Fl_Widget*, void*) {
  und.append(drw);
  set_lead_ins();
  refresh_view();
}

void CMainWindow::btncheckleads_cb(Fl_Widget*, void* data) {
  GPL = true;
  gALARM = true;
  refresh_view();
  prepare_lead_check(drw, gOFF, gDIST);
  mark_lead_problems(drw);
  std::string reaching = mark_reaching_leads(drw, gOFF);
  const std::string off_sheet = mark_off_sheet(drw, gOFF, gDIST, settings_sheet_limits());
  if (!off_sheet.empty()) reaching += (reaching.empty() ? "" : "\n") + off_sheet;
  gALARM = false;
  drw.deselect_all();
  // The status text follows the selection the check cleared.
  refresh_view();
  if (data) self(data)->statusmsg();
  if (!reaching.empty()) cut_planning_message(reaching);
}

void CMainWindow::btnoffset_cb(Fl_Widget*, void* data) {
  CMainWindow* w = self(data);
  winoffset.show();
  while (winoffset.shown()) Fl::wait();
  if (winoffset.ok) {
    gOFF = winoffset.offset;
    gDIST = winoffset.distance;
  }
  // The dialog's presets set the values even when it is cancelled; values
  // that are not those of their source were typed.
  kerfsource::note_typed();
  show_kerf_values(w);
  redraw_view();
}

void show_kerf_values(CMainWindow* w) {
  if (w) show_kerf_in_force(w->inp_off, w->inp_dist, w->box_kerf_source);
}

namespace {

// A kerf field the user finished with: a number within the field's range
// becomes the value; anything else is refused with the range's message and
// the field shows the value in use again.
void take_kerf_field(Fl_Widget* wd, double& target, const numrange::range& r) {
  if (numfield::take_value(static_cast<Fl_Input*>(wd), r, target, false, cut_planning_message))
    kerfsource::note_typed();
}

}  // namespace

void CMainWindow::inp_off_cb(Fl_Widget* wd, void*) {
  take_kerf_field(wd, gOFF, numrange::kerf_offset());
  redraw_view();
}

void CMainWindow::inp_dist_cb(Fl_Widget* wd, void*) {
  take_kerf_field(wd, gDIST, numrange::lead_distance());
  redraw_view();
}
