/*
 * Builds the clean-up tools window when it is first shown and destroys it on hide, so its widget
 * pointers are null whenever the window is not up. Each action button takes an undo snapshot of
 * the job through und.append, runs one clean-up pass, writes the pass's count into the message box
 * and repaints the sheet view at once. The undo button restores the latest snapshot. The cancel
 * button and the window's close box both end in hide.
 */
#include "toolswin.h"

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include "cleanup_tools.h"
#include "colors.h"
#include "dialog_style.h"
#include "drawing.h"
#include "lang.h"
#include "numtext.h"
#include "numrange.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"
#include "undodata.h"

CWinTools wintools;

namespace {

// The sheet view is redrawn only when it exists; the flush makes the change show at once while the
// modal window stays open.
void repaint_sheet() {
  if (Gcanv1) Gcanv1->redraw();
  Fl::flush();
}

Fl_Button* make_button(int x, int y, int w, int h, int label, Fl_Callback* cb, void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(L(label).c_str());
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  b->labelsize(16);
  b->callback(cb, data);
  return b;
}

// Language texts before and after the count of each node-rule button.
struct RuleTexts {
  int before, after;
};
// Buttons 2, 3 and 4 have their own text pairs; any other number, 5 included, takes texts 207 and
// 208.
RuleTexts rule_texts(int button) {
  switch (button) {
    case 2: return {201, 202};
    case 3: return {203, 204};
    case 4: return {205, 206};
    default: return {207, 208};
  }
}

}  // namespace

std::string tools_small_message(int count, double min) {
  // For example, a count of 3 and a minimum of 0.0625 give text 199, then "3", then text 200, then
  // the minimum with four decimals.
  return L(199) + std::to_string(count) + L(200) + numtext::fixed(min, 4);
}

std::string tools_rule_message(int button, int count) {
  RuleTexts t = rule_texts(button);
  return L(t.before) + std::to_string(count) + L(t.after);
}

CWinTools::~CWinTools() {
  // The window belongs to the toolkit's display; at program end it is only
  // dropped.
  win = nullptr;
}

void CWinTools::show() {
  if (win) {
    win->show();
    return;
  }
  // The window is 470 by 410 pixels, centred across the screen and 200 pixels from its top.
  win = new Fl_Double_Window((Fl::w() - 470) / 2, 200, 470, 410);
  win->copy_label(L(209).c_str());
  win->color(col_win);
  win->callback(window_cb, this);

  box_msg = new Fl_Box(20, 20, 430, 50);
  box_msg->box(FL_UP_BOX);
  box_msg->labelsize(18);
  box_msg->labelcolor(216);
  box_msg->labelfont(FL_HELVETICA_BOLD_ITALIC);
  set_message(L(210));

  btn_1 = make_button(20, 90, 230, 40, 211, btn_1_cb, this);
  // The label sits left of the field, clear of the button beside it.
  inp_min = new Fl_Input(340, 92, 110, 30);
  inp_min->copy_label(L(212).c_str());
  inp_min->textfont(FL_COURIER_BOLD);
  inp_min->textsize(16);
  inp_min->color(col_inp);
  inp_min->labelcolor(col_inp_lbfnt);
  inp_min->textcolor(col_inp_fnt);
  // The starting minimum area is QUATERINCH squared, written with six decimals.
  inp_min->value(numtext::fixed(QUATERINCH * QUATERINCH, 6).c_str());
  // No room for the unit beside the label: the pointer shows it.
  inp_min->copy_tooltip(("Contours of a smaller area are removed; in " + numrange::length_unit(TABLE_im) +
                         "\xc2\xb2").c_str());
  btn_5 = make_button(20, 140, 430, 40, 213, btn_5_cb, this);
  btn_2 = make_button(20, 190, 430, 40, 214, btn_2_cb, this);
  btn_3 = make_button(20, 240, 430, 40, 215, btn_3_cb, this);
  btn_4 = make_button(20, 290, 430, 40, 216, btn_4_cb, this);
  btn_undo = make_button(20, 350, 80, 40, 217, btn_undo_cb, this);
  btn_cancel = make_button(200, 350, 80, 40, 218, btn_cancel_cb, this);
  style_cancel_button(btn_cancel);
  win->end();
  make_readable(win);
  win->set_modal();
  win->show();
}

void CWinTools::hide() {
  if (!win) return;
  win->hide();
  // The deletion waits until the toolkit is idle, so hide may run from the callback of one of the
  // window's own buttons; the pointers are cleared so that the next show builds the window anew.
  Fl::delete_widget(win);
  win = nullptr;
  box_msg = nullptr;
  btn_1 = btn_2 = btn_3 = btn_4 = btn_5 = btn_undo = btn_cancel = nullptr;
  inp_min = nullptr;
}

bool CWinTools::shown() const { return win && win->shown(); }

void CWinTools::set_message(const std::string& text) {
  // The box's label keeps only a pointer to the text, so the text must live in message_ for as
  // long as the box shows it.
  message_ = text;
  if (box_msg) {
    box_msg->label(message_.c_str());
    box_msg->redraw();
  }
}

void CWinTools::btn_1_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CWinTools*>(data);
  // An empty field only repaints the sheet: it takes no snapshot and runs no pass.
  const std::string text = self->inp_min ? self->inp_min->value() : "";
  if (text.empty()) {
    repaint_sheet();
    return;
  }
  double min = 0;
  if (!numtext::read_number(text, min)) {
    // A partial number ("-", ".") names no area: refused.
    fl_beep();
    return;
  }
  // The snapshot is taken only after the number has been read, so a refused entry leaves no undo
  // step.
  und.append(drw);
  // Two passes run with the same minimum, first over contours and then over whole parts; only the
  // first pass's count is reported.
  const int count = remove_small_polylines22(min);
  drw.removeallwithsmallarea(min);
  self->set_message(tools_small_message(count, min));
  repaint_sheet();
}

void CWinTools::node_rule(int button) {
  und.append(drw);
  int count = 0;
  switch (button) {
    // Buttons 2, 3 and 4 run the same rule in modes 0, 1 and 2 with a tolerance of half a
    // QUATERINCH.
    case 2: count = remove_pointsAAA(0, QUATERINCH / 2); break;
    case 3: count = remove_pointsAAA(1, QUATERINCH / 2); break;
    case 4: count = remove_pointsAAA(2, QUATERINCH / 2); break;
    default: count = remove_pointsCCC(); break;
  }
  set_message(tools_rule_message(button, count));
  repaint_sheet();
}

void CWinTools::btn_2_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->node_rule(2); }
void CWinTools::btn_3_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->node_rule(3); }
void CWinTools::btn_4_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->node_rule(4); }
void CWinTools::btn_5_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->node_rule(5); }

void CWinTools::btn_undo_cb(Fl_Widget*, void*) {
  // With an empty history the job stays as it is, but the sheet is still repainted.
  if (!und.empty()) drw = und.undo(drw);
  repaint_sheet();
}

void CWinTools::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->hide(); }
void CWinTools::window_cb(Fl_Widget*, void* data) { static_cast<CWinTools*>(data)->hide(); }
