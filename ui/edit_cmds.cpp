// The main window's commands that edit the selected parts and the view: the
// move pad and its centre button, copy and move, rotate, mirror, array,
// delete, select and deselect all, undo and redo, sliding one part into free
// space, moving everything out, moving the selection to the origin corner
// and the zoom buttons.  Each ends with an immediate repaint, which makes
// the boxes and the selected count the next command reads current.
#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include "drawing.h"
#include "edit_ops.h"
#include "job_cmds.h"
#include "mainwindow.h"
#include "notice.h"
#include "settings.h"
#include "sheetview.h"
#include "sheetview_input.h"
#include "undodata.h"

namespace {

CMainWindow* self(void* data) { return static_cast<CMainWindow*>(data); }

void refresh(CMainWindow* w) {
  w->canv1->repaint_now();
  w->statusmsg();
}

// A move-pad arrow: snapshot, move the selection one step in the keypad
// direction k, repaint.
void move_pad(void* data, int k) {
  CMainWindow* w = self(data);
  const double s = edit_value(w->inp_step->value() ? w->inp_step->value() : "");
  double dx = 0, dy = 0;
  keypad_move(k, s, s, dx, dy);
  snapshot();
  drw.move_selected(dx, dy);
  refresh(w);
}

// A copy-and-move arrow.
void copy_move(void* data, int k) {
  snapshot();
  copy_and_move(k);
  refresh(self(data));
}

// Rotation by the angle field, counter-clockwise for sign +1.
void rotate(void* data, double sign) {
  CMainWindow* w = self(data);
  const double a = edit_value(w->inp_angle->value() ? w->inp_angle->value() : "");
  snapshot();
  drw.rotate_selected(sign * a * DEG_TO_RAD);
  refresh(w);
}

// Slides the one selected part to the first free place to the left or down.
void slide(void* data, bool left) {
  snapshot();
  if (drw.n_selected == 1) {
    const int i = drw.find_first_selected();
    const unsigned u = static_cast<unsigned>(i);
    const double d = left ? drw.find_max_dx_selected(u) : drw.find_max_dy_selected(u);
    if (left)
      drw.move_by_index(u, d, 0);
    else
      drw.move_by_index(u, 0, d);
    drw.deselect_all();
    drw.select_only_this(u);
  }
  refresh(self(data));
}

// Whether the selected parts have a measured box; without one (nothing
// selected, or only parts without contours) there is no corner to move by.
bool selection_box_known() { return drw.sel_xmin <= drw.sel_xmax && drw.sel_ymin <= drw.sel_ymax; }

std::string field_text(const Fl_Input_* in) { return in && in->value() ? in->value() : ""; }

}  // namespace

void CMainWindow::ar11_cb(Fl_Widget*, void* d) { move_pad(d, 1); }
void CMainWindow::ar22_cb(Fl_Widget*, void* d) { move_pad(d, 2); }
void CMainWindow::ar33_cb(Fl_Widget*, void* d) { move_pad(d, 3); }
void CMainWindow::ar44_cb(Fl_Widget*, void* d) { move_pad(d, 4); }
void CMainWindow::ar66_cb(Fl_Widget*, void* d) { move_pad(d, 6); }
void CMainWindow::ar77_cb(Fl_Widget*, void* d) { move_pad(d, 7); }
void CMainWindow::ar88_cb(Fl_Widget*, void* d) { move_pad(d, 8); }
void CMainWindow::ar99_cb(Fl_Widget*, void* d) { move_pad(d, 9); }

void CMainWindow::sbtnMOVE_cb(Fl_Widget*, void* d) {
  CMainWindow* w = self(d);
  snapshot();
  drw.move_selected(12 * TABLE_inch * w->sbtnMOVE->fx, 12 * TABLE_inch * w->sbtnMOVE->fy);
  w->canv1->redraw();
}

void CMainWindow::ar111_cb(Fl_Widget*, void* d) { copy_move(d, 1); }
void CMainWindow::ar222_cb(Fl_Widget*, void* d) { copy_move(d, 2); }
void CMainWindow::ar333_cb(Fl_Widget*, void* d) { copy_move(d, 3); }
void CMainWindow::ar444_cb(Fl_Widget*, void* d) { copy_move(d, 4); }
void CMainWindow::ar666_cb(Fl_Widget*, void* d) { copy_move(d, 6); }
void CMainWindow::ar777_cb(Fl_Widget*, void* d) { copy_move(d, 7); }
void CMainWindow::ar888_cb(Fl_Widget*, void* d) { copy_move(d, 8); }
void CMainWindow::ar999_cb(Fl_Widget*, void* d) { copy_move(d, 9); }

void CMainWindow::rot1_cb(Fl_Widget*, void* d) { rotate(d, -1); }
void CMainWindow::rot2_cb(Fl_Widget*, void* d) { rotate(d, +1); }

void CMainWindow::mirrorV_cb(Fl_Widget*, void* d) {
  snapshot();
  drw.mirrorV_selected();
  refresh(self(d));
}

void CMainWindow::mirrorH_cb(Fl_Widget*, void* d) {
  snapshot();
  drw.mirrorH_selected();
  refresh(self(d));
}

void CMainWindow::grid1_cb(Fl_Widget*, void* d) {
  CMainWindow* w = self(d);
  snapshot();
  // Counts that cannot be read, or an array too large to make, leave the
  // job as it is, and the user is told why.
  const std::string why = array_command(field_text(w->inp_nx), field_text(w->inp_ny));
  if (!why.empty()) show_refusal(why);
  refresh(w);
}

void CMainWindow::btn_delete_selected_cb(Fl_Widget*, void* d) {
  snapshot();
  drw.delete_selected();
  refresh(self(d));
}

void CMainWindow::btn_select_all_cb(Fl_Widget*, void* d) {
  drw.select_all();
  refresh(self(d));
}

void CMainWindow::btn_deselect_all_cb(Fl_Widget*, void* d) {
  drw.deselect_all();
  refresh(self(d));
}

void CMainWindow::undo_it_cb(Fl_Widget*, void* d) {
  if (!und.empty()) drw = und.undo(drw);
  refresh(self(d));
}

void CMainWindow::redo_it_cb(Fl_Widget*, void* d) {
  if (!und.empty()) drw = und.redo(drw);
  refresh(self(d));
}

void CMainWindow::nest_left_cb(Fl_Widget*, void* d) { slide(d, true); }
void CMainWindow::nest_down_cb(Fl_Widget*, void* d) { slide(d, false); }

void CMainWindow::btnmoveoutup_cb(Fl_Widget*, void* d) {
  snapshot();
  drw.select_all();
  drw.update_limits();
  if (selection_box_known()) drw.move_selected(QUATERINCH - drw.sel_xmin, TABLE_h);
  drw.deselect_all();
  KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 * 1.2);
  refresh(self(d));
}

void CMainWindow::btnmovezero_cb(Fl_Widget*, void* d) {
  snapshot();
  if (selection_box_known()) drw.move_selected(QUATERINCH - drw.sel_xmin, QUATERINCH - drw.sel_ymin);
  drw.deselect_all();
  refresh(self(d));
}

void CMainWindow::btn_zoom_in_cb(Fl_Widget*, void* d) {
  KALKSCALE(MAIN_xc, MAIN_yc, MAIN_left / 1.2);
  refresh(self(d));
}

void CMainWindow::btn_zoom_out_cb(Fl_Widget*, void* d) {
  KALKSCALE(MAIN_xc, MAIN_yc, MAIN_left * 1.2);
  refresh(self(d));
}

void CMainWindow::btn_zoom_parts_cb(Fl_Widget*, void* d) {
  drw.update_limits();
  fit_view_to_parts();
  refresh(self(d));
}

void CMainWindow::btn_zoom_table_cb(Fl_Widget*, void* d) {
  KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
  refresh(self(d));
}

void CMainWindow::wire_edit_commands() {
  struct Command {
    Fl_Widget* widget;
    Fl_Callback* cb;
  };
  const Command commands[] = {
      {ar11, ar11_cb},
      {ar22, ar22_cb},
      {ar33, ar33_cb},
      {ar44, ar44_cb},
      {ar66, ar66_cb},
      {ar77, ar77_cb},
      {ar88, ar88_cb},
      {ar99, ar99_cb},
      {sbtnMOVE, sbtnMOVE_cb},
      {ar111, ar111_cb},
      {ar222, ar222_cb},
      {ar333, ar333_cb},
      {ar444, ar444_cb},
      {ar666, ar666_cb},
      {ar777, ar777_cb},
      {ar888, ar888_cb},
      {ar999, ar999_cb},
      {rot1, rot1_cb},
      {rot2, rot2_cb},
      {mirrorV, mirrorV_cb},
      {mirrorH, mirrorH_cb},
      {grid1, grid1_cb},
      {btn_delete_selected, btn_delete_selected_cb},
      {btn_select_all, btn_select_all_cb},
      {btn_deselect_all, btn_deselect_all_cb},
      {undo_it, undo_it_cb},
      {redo_it, redo_it_cb},
      {nest_left, nest_left_cb},
      {nest_down, nest_down_cb},
      {btnmoveoutup, btnmoveoutup_cb},
      {btnmovezero, btnmovezero_cb},
      {btn_zoom_in, btn_zoom_in_cb},
      {btn_zoom_out, btn_zoom_out_cb},
      {btn_zoom_parts, btn_zoom_parts_cb},
      {btn_zoom_table, btn_zoom_table_cb},
  };
  for (const Command& c : commands) {
    if (!c.widget) continue;
    c.widget->callback(c.cb, this);
    c.widget->activate();
  }
}
