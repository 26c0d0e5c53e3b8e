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
#include "numfield.h"
#include "numrange.h"
#include "numtext.h"
#include "settings.h"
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

// A size of the selection as its box shows it: the label, the value with 4
// decimals and the job's unit.
std::string size_text(int label, double value) {
  return L(label) + double_to_string(value, 4) + " " + numrange::length_unit(TABLE_im);
}

Fl_Input* size_input(int y, int label, Fl_Callback* cb, void* data) {
  auto* in = new Fl_Input(460, y, 100, 30);
  in->copy_label(numrange::labelled(L(label), numrange::length_unit(TABLE_im)).c_str());
  in->textfont(5);
  in->textsize(20);
  style_theme_input(in);
  in->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE_ALWAYS | FL_WHEN_ENTER_KEY_ALWAYS);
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

// Whether a size field's callback runs because the user finished with the
// field (Enter, or focus leaving it) rather than for a change of its text.
bool finished_field_event() {
  const int e = Fl::event();
  if (e == FL_UNFOCUS) return true;
  return e == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
}

void refused(const std::string& text) {
  fl_beep();
  dialogs_report(text);
}

}  // namespace

void CWinSCALE::show_sizes() {
  double width = 0, height = 0;
  selected_parts_size(drw, width, height);
  box_width->copy_label(size_text(491, width).c_str());
  box_height->copy_label(size_text(492, height).c_str());
  box_width->redraw();
  box_height->redraw();
}

// Keeps the factor and its box as the ones in use (`keep`), or takes back
// the previews since they were kept.
void CWinSCALE::settle(bool keep) {
  if (keep) {
    settled_factor = factor;
    settled_from = factor_from;
    settled_box = box_factor->label() ? box_factor->label() : "";
    return;
  }
  factor = settled_factor;
  factor_from = settled_from;
  box_factor->copy_label(settled_box.c_str());
  box_factor->redraw();
}

bool CWinSCALE::size_typed(Fl_Input* in, bool finished, bool now) {
  if (!win || !in) return false;
  const bool width = in == inp_width;
  bool& changed = edited[width ? 0 : 1];
  if (!finished) {
    changed = true;
  } else if (!changed) {
    return true;  // passed through without a change: nothing new to take
  }
  const double size = width ? selection_width() : selection_height();
  if (trim(in->value()).empty()) {  // nothing typed: the factor stays
    if (finished) {
      changed = false;
      settle(true);
    }
    return true;
  }
  if (!(size > 0)) {
    // Said by OK only, as no factor can come from this field.
    if (!now) return false;
    in->value("");
    changed = false;
    settle(false);
    refused(width ? "The selected parts have no width to scale." : "The selected parts have no height to scale.");
    return false;
  }
  const numrange::range r = numrange::scaled_size(width ? "The new width" : "The new height", size);
  double v = 0;
  if (!finished) {
    // While the user types, a size within the range shows its factor; any
    // other text leaves the factor in use until the field is finished.
    if (!numrange::check(in->value(), r, v).empty()) return false;
  } else if (!numrange::check(in->value(), r, v).empty()) {
    // Refused: the factor goes back to the one in use before the previews
    // of this text, and the field to the size that factor gives.
    settle(false);
    numfield::take(in, r, v, numtext::general(factor * size), now, refused);
    // A refusal said later leaves the field to be refused again by an OK
    // that comes first.
    if (now) changed = false;
    return false;
  } else {
    in->value(numrange::shown(v, r).c_str());
    changed = false;
  }
  factor = v / size;
  factor_from = in;
  box_factor->copy_label(((width ? L(223) : std::string()) + double_to_string(factor, 5)).c_str());
  box_factor->redraw();
  if (finished) settle(true);
  return true;
}

void CWinSCALE::scale_by(double f) {
  und.append(drw);
  drw.scale_selected(f);
  redraw_sheet();
  // The boxes tell the size the parts have now.
  show_sizes();
}

void CWinSCALE::show() {
  // Closing only hid the previous window; it goes now.
  drop_dialog_window(win);
  // OK applies what the factor box shows, and it starts with "1.00".
  factor = 1.0;
  factor_from = nullptr;
  edited[0] = edited[1] = false;
  win = new Fl_Double_Window((Fl::w() - 580) / 2, 200, 580, 340);
  win->copy_label(L(224).c_str());
  win->color(col_win);
  win->callback(btnclose_cb, this);

  grp_size = new Fl_Group(10, 20, 560, 170);
  grp_size->copy_label(L(225).c_str());
  grp_size->box(FL_ENGRAVED_FRAME);
  double width = 0, height = 0;
  selected_parts_size(drw, width, height);
  box_width = size_box(40, size_text(491, width));
  box_height = size_box(80, size_text(492, height));
  inp_width = size_input(40, 226, inpw_cb, this);
  inp_height = size_input(80, 227, inph_cb, this);
  box_factor = new Fl_Box(20, 145, 400, 30, "1.00");
  box_factor->box(FL_SHADOW_BOX);
  box_factor->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  box_factor->labelfont(FL_HELVETICA_BOLD);
  box_factor->labelsize(18);
  settle(true);
  btn_OK = big_button(480, 140, 80, 40, L(228));
  btn_OK->callback(btn_OK_cb, this);
  grp_size->end();

  grp_preset = new Fl_Group(10, 220, 560, 50);
  grp_preset->copy_label(L(229).c_str());
  grp_preset->box(FL_ENGRAVED_FRAME);
  btn_apply = big_button(480, 225, 80, 40, L(228));
  btn_apply->callback(scale_cb, this);
  ch_preset = new Fl_Input_Choice(20, 230, 270, 30);
  for (const char* f : {"2", "0.5", "25.4", "0.03937007874015748"}) ch_preset->add(f);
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
  s->size_typed(s->inp_width, finished_field_event(), false);
}

void CWinSCALE::inph_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  s->size_typed(s->inp_height, finished_field_event(), false);
}

void CWinSCALE::btn_OK_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  if (!s->win) return;
  // OK scales by the factor the box shows; a size field holding anything
  // but a size within the range is refused first.
  // The field the factor comes from goes last, so that it keeps its word.
  Fl_Input* last = s->factor_from == s->inp_height ? s->inp_height : s->inp_width;
  Fl_Input* first = last == s->inp_width ? s->inp_height : s->inp_width;
  for (Fl_Input* in : {first, last})
    if (!s->size_typed(in, true, true)) return;
  s->scale_by(s->factor);
}

void CWinSCALE::scale_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  double f = 0;
  const std::string problem = numrange::check(s->ch_preset->value(), numrange::scale_factor(), f);
  if (!problem.empty()) {
    refused(problem);
    return;
  }
  s->scale_by(f);
}

void CWinSCALE::btnclose_cb(Fl_Widget*, void* data) {
  auto* s = static_cast<CWinSCALE*>(data);
  if (s->win) s->win->hide();
}
