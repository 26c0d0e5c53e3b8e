/*
 * A modal dialog that turns a measured width into a scale factor. show builds the widgets from
 * width and resets factor and ok. Every keystroke in the input recomputes factor through take_text
 * and relabels the result box. OK and Cancel set ok and tear the widgets down, which is what a
 * caller polling shown() waits for.
 */
#include "cad_scale.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include <cmath>
#include <string>

#include "cadtext.h"
#include "colors.h"
#include "dialog_style.h"
#include "lang.h"
#include "notice.h"
#include "numtext.h"

CWinSCALECAD winscaleCAD;

void (*CWinSCALECAD::tell)(const std::string&) = [](const std::string& text) {
  show_warning(text);
};

void CWinSCALECAD::show() {
  if (window) hide();
  factor = 1;
  ok = false;
  window = new Fl_Double_Window((Fl::w() - 580) / 2, 200, 580, 250);
  window->copy_label(L(233).c_str());
  window->color(col_win);

  box_width = new Fl_Box(20, 40, 260, 30);
  box_width->box(FL_UP_BOX);
  box_width->copy_label((L(532) + numtext::fixed(width, 4)).c_str());

  inpw = new Fl_Input(460, 40, 100, 30);
  inpw->copy_label(L(235).c_str());
  inpw->textfont(FL_COURIER_BOLD);
  inpw->textsize(20);
  // Calls back on each change, so the result follows the text while it is typed.
  inpw->when(FL_WHEN_CHANGED);
  inpw->callback(inpw_cb, this);

  box_result = new Fl_Box(20, 140, 540, 30);
  box_result->box(FL_SHADOW_BOX);
  box_result->labelfont(FL_HELVETICA_BOLD);
  box_result->labelsize(20);
  box_result->copy_label("1.00");

  btn_cancel = new Fl_Button(20, 185, 80, 40);
  btn_cancel->copy_label(L(236).c_str());
  style_cancel_button(btn_cancel);
  btn_cancel->callback(btn_cancel_cb, this);

  btn_ok = new Fl_Button(480, 185, 80, 40);
  btn_ok->copy_label(L(237).c_str());
  btn_ok->color(col_btn);
  btn_ok->callback(btn_ok_cb, this);

  window->end();
  make_readable(window);
  window->set_modal();
  window->show();
}

bool CWinSCALECAD::shown() const { return window && window->shown(); }

void CWinSCALECAD::hide() {
  if (!window) return;
  window->hide();
  // The toolkit deletes the window and its children later, so hide can be called from inside their
  // own callbacks.
  Fl::delete_widget(window);
  window = nullptr;
  btn_ok = btn_cancel = nullptr;
  box_width = box_result = nullptr;
  inpw = nullptr;
}

CWinSCALECAD::~CWinSCALECAD() {
  // Runs at the end of the process, when the toolkit may be gone: a window
  // still open is left to the operating system.
}

void CWinSCALECAD::take_text(const char* text) {
  std::string t = text ? text : "";
  double v = 0;
  if (!numtext::read_number(t, v)) return;
  // Guards the division; example: width 40 and the text "60" give factor 1.5.
  if (width == 0) return;
  factor = v / width;
  if (box_result) box_result->copy_label((L(233) + numtext::fixed(factor, 5)).c_str());
}

void CWinSCALECAD::inpw_cb(Fl_Widget* w, void* data) {
  static_cast<CWinSCALECAD*>(data)->take_text(static_cast<Fl_Input*>(w)->value());
}

void CWinSCALECAD::btn_ok_cb(Fl_Widget*, void* data) {
  auto* d = static_cast<CWinSCALECAD*>(data);
  // The negated comparison also refuses NaN, which fails every comparison.
  if (!std::isfinite(d->factor) || !(d->factor > 0)) {
    fl_beep();
    tell(SCALE_FACTOR_NOT_POSITIVE);
    return;
  }
  // Set before hide, so a caller waiting for the dialog to close reads the confirmed factor.
  d->ok = true;
  d->hide();
}

void CWinSCALECAD::btn_cancel_cb(Fl_Widget*, void* data) {
  auto* d = static_cast<CWinSCALECAD*>(data);
  d->ok = false;
  d->hide();
}
