#include "dialogs_scale.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/fl_ask.H>

#include <string>

#include "colors.h"
#include "dialog_style.h"
#include "dialogs_cmds.h"
#include "dialogs_logic.h"
#include "drawing.h"
#include "lang.h"
#include "numrange.h"
#include "sheetview.h"
#include "strutil.h"
#include "uiglobals.h"
#include "undodata.h"

CWinSCALE winscale;

namespace {

Fl_Box* size_box(int y, const std::string& text) {
  auto* b = new Fl_Box(20, y, 280, 30);
  b->copy_label(text.c_str());
  b->box(FL_SHADOW_BOX);
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(18);
  return b;
}

Fl_Input* size_input(int y, int label, Fl_Callback* cb, void* data) {
  auto* in = new Fl_Input(460, y, 100, 30);
  in->copy_label(L(label).c_str());
  in->textfont(5);
  in->textsize(20);
  style_theme_input(in);
  in->when(FL_WHEN_CHANGED);
  in->callback(cb, data);
  return in;
}

Fl_Button* big_button(int x, int y, int w, int h, const std::string& text) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(text.c_str());
  style_theme_button(b, 22);
  return b;
}

void redraw_sheet() {
  if (Gcanv1) Gcanv1->redraw();
}

}  // namespace

double CWinSCALE::selection_width() {
  double w = 0, h = 0;
  selected_parts_size(drw, w, h);
  return w;
}

double CWinSCALE::selection_height() {
  double w = 0, h = 0;
  selected_parts_size(drw, w, h);
  return h;
}

namespace {

// A factor computed from a typed size goes into the factor box; outside the
// scale range OK refuses it with a message (factor 0).
void show_size_factor(CWinSCALE* s, double f, const std::string& prefix) {
  s->factor = numrange::within(f, numrange::scale_factor()) ? f : 0;
  s->box_factor->copy_label((prefix + double_to_string(f, 5)).c_str());
  s->box_factor->redraw();
}

}  // namespace

void CWinSCALE::show() {
  // Closing only hid the previous window; it goes now.
  drop_dialog_window(win);
  // OK applies what the factor box shows, and it starts with "1.00".
  factor = 1.0;
  win = new Fl_Double_Window((Fl::w() - 580) / 2, 200, 580, 340);
  win->copy_label(L(224).c_str());
  win->color(col_win);
  win->callback(btnclose_cb, this);

  grp_size = new Fl_Group(10, 20, 560, 170);
  grp_size->copy_label(L(225).c_str());
  grp_size->box(FL_ENGRAVED_FRAME);
  double width = 0, height = 0;
  selected_parts_size(drw, width, height);
  box_width = size_box(40, L(491) + double_to_string(width, 4));
  box_height = size_box(80, L(492) + double_to_string(height, 4));
  inp_width = size_input(40, 226, inpw_cb, this);
  inp_height = size_input(80, 227, inph_cb, this);
  box_factor = new Fl_Box(20, 145, 400, 30, "1.00");
  box_factor->box(FL_SHADOW_BOX);
  box_factor->labelfont(FL_HELVETICA_BOLD);
  box_factor->labelsize(18);
  btn_OK = big_button(480, 140, 80, 40, L(228));
  btn_OK->callback(btn_OK_cb, this);
  grp_size->end();

  grp_preset = new Fl_Group(10, 220, 560, 50);
  grp_preset->copy_label(L(229).c_str());
  grp_preset->box(FL_ENGRAVED_FRAME);
  btn_apply = big_button(480, 225, 80, 40, L(228));
  btn_apply->callback(scale_cb, this);
  ch_preset = new Fl_Input_Choice(20, 230, 270, 30);
  for (const char* f : {"2", "0.5", "25.4", "0.0393701"}) ch_preset->add(f);
  ch_preset->value(0);
  grp_preset->end();

  btn_close = big_button(10, 280, 180, 44, L(230));
  style_cancel_button(btn_close);
  btn_close->callback(btnclose_cb, this);

  show_modal(win);
}

bool CWinSCALE::shown() const { return win && win->shown(); }

void CWinSCALE::inpw_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  double f = 0;
  if (!factor_for_size(s->inp_width->value(), selection_width(), f)) return;
  show_size_factor(s, f, L(223));
}

void CWinSCALE::inph_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  double f = 0;
  if (!factor_for_size(s->inp_height->value(), selection_height(), f)) return;
  show_size_factor(s, f, "");
}

void CWinSCALE::btn_OK_cb(Fl_Widget*, void* data) {
  const double f = static_cast<CWinSCALE*>(data)->factor;
  if (f == 0) {
    fl_beep();
    dialogs_report(numrange::message(numrange::scale_factor()));
    return;
  }
  und.append(drw);
  drw.scale_selected(f);
  redraw_sheet();
}

void CWinSCALE::scale_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  double f = 0;
  const std::string problem = numrange::check(s->ch_preset->value(), numrange::scale_factor(), f);
  if (!problem.empty()) {
    fl_beep();
    dialogs_report(problem);
    return;
  }
  und.append(drw);
  drw.scale_selected(f);
  redraw_sheet();
}

void CWinSCALE::btnclose_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  if (s->win) s->win->hide();
}
