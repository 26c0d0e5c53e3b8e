/*
 * Two modal dialogs, window2 and window3, let the user reorder the lines of an order list.
 * order_dialog_of<true> and order_dialog_of<false> share order_dialog's code for building, moving
 * lines and producing the result, and differ in labels, button colour and whether the last line is
 * pinned. build creates the widgets; the template's show then attaches the static callbacks.
 * `result` is "N/A" until OK turns the browser lines into an order string with
 * order_string_from_lines; Cancel sets "N/A" again. Move targets and refusal texts come from the
 * cutorder functions.
 */
#include "orderwin.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <vector>

#include "colors.h"
#include "cutorder.h"
#include "dialog_style.h"
#include "dialogbeep.h"
#include "lang.h"
#include "notice.h"

CWin2 window2;
CWin3 window3;

// The default `tell` shows a refusal as a warning; the member can be replaced.
order_dialog::order_dialog() : tell([](const std::string& why) { show_warning(why); }) {}

void order_dialog::build(bool contours) {
  // Resetting `result` on each build means a dialog closed without OK or Cancel reads as
  // cancelled.
  result = "N/A";
  if (window) {  // closed by its title bar: the old window is still there
    delete window;
    window = nullptr;
  }
  window = new Fl_Double_Window(700, 50, 170, 650);
  // copy_label makes the window keep its own copy of the text.
  window->copy_label(L(contours ? 283 : 287).c_str());
  window->color(col_win);
  Fl_Color button_colour = contours ? fl_rgb_color(111, 111, 111) : col_btn;
  brwORDER = new Fl_Hold_Browser(10, 5, 100, 600);
  brwORDER->textfont(FL_COURIER);
  brwORDER->textsize(18);
  brwORDER->color(col_brw);
  btn_up = new Fl_Button(120, 200, 40, 40, "@+58->");
  btn_down = new Fl_Button(120, 310, 40, 40, "@+58<-");
  btn_ok = new Fl_Button(10, 610, 50, 30);
  btn_ok->copy_label(L(contours ? 284 : 288).c_str());
  btn_cancel = new Fl_Button(70, 610, 90, 30);
  btn_cancel->copy_label(L(contours ? 285 : 289).c_str());
  for (Fl_Button* b : {btn_up, btn_down, btn_ok, btn_cancel}) {
    b->color(button_colour);
    b->labelcolor(col_btn_fnt);
  }
  show_modal(window);
}

void order_dialog::hide() {
  if (!window) return;
  drop_dialog_window(window);
  // With the pointers cleared, add_line, move and accept do nothing once the dialog is gone.
  btn_ok = btn_cancel = btn_up = btn_down = nullptr;
  brwORDER = nullptr;
}

bool order_dialog::shown() const { return window && window->shown(); }

void order_dialog::add_line(const std::string& text) {
  // Lines given before build, or after hide, are dropped.
  if (brwORDER) brwORDER->add(text.c_str());
}

void order_dialog::move(bool up, bool last_pinned) {
  if (!brwORDER) return;
  // v is the 1-based selected line, 0 when none is selected.
  int v = brwORDER->value();
  int s = brwORDER->size();
  int to = up ? order_move_up_target(v, s, last_pinned) : order_move_down_target(v, s, last_pinned);
  // A target of 0 means the move is refused.
  if (to == 0) {
    dialog_beep();
    const std::string why = order_move_refusal(up, v, s, last_pinned);
    // A refusal with no reason only beeps.
    if (!why.empty() && tell) tell(why);
    return;
  }
  // The selection follows the moved line, so repeated presses keep moving the same line.
  brwORDER->swap(v, to);
  brwORDER->value(to);
}

void order_dialog::accept() {
  if (!brwORDER) return;
  std::vector<std::string> lines;
  // Browser lines are numbered from 1; a line without text is taken as "".
  for (int i = 1; i <= brwORDER->size(); ++i) lines.emplace_back(brwORDER->text(i) ? brwORDER->text(i) : "");
  result = order_string_from_lines(lines);
  hide();
}

void order_dialog::cancel() {
  result = "N/A";
  hide();
}

template <bool contours>
void order_dialog_of<contours>::show() {
  // build must come first: it creates the widgets whose callbacks are set here.
  build(contours);
  brwORDER->callback(brwORDER_cb, this);
  btn_up->callback(btn_up_cb, this);
  btn_down->callback(btn_down_cb, this);
  btn_ok->callback(btn_ok_cb, this);
  btn_cancel->callback(btn_cancel_cb, this);
}

template <bool contours>
void order_dialog_of<contours>::btn_up_cb(Fl_Widget*, void* data) {
  static_cast<order_dialog_of*>(data)->move(true, contours);
}
template <bool contours>
void order_dialog_of<contours>::btn_down_cb(Fl_Widget*, void* data) {
  static_cast<order_dialog_of*>(data)->move(false, contours);
}
template <bool contours>
void order_dialog_of<contours>::btn_ok_cb(Fl_Widget*, void* data) {
  static_cast<order_dialog_of*>(data)->accept();
}
template <bool contours>
void order_dialog_of<contours>::btn_cancel_cb(Fl_Widget*, void* data) {
  static_cast<order_dialog_of*>(data)->cancel();
}
template <bool contours>
void order_dialog_of<contours>::brwORDER_cb(Fl_Widget*, void*) {}

// The member templates are defined in this file, so both variants are instantiated here for other
// files to use.
template class order_dialog_of<true>;
template class order_dialog_of<false>;
