#include "winoffset.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "cutparamwin.h"
#include "dialogbeep.h"
#include "icons.h"
#include "lang.h"
#include "notice.h"
#include "numfield.h"
#include "numrange.h"
#include "settings.h"
#include "strutil.h"

CWinOffset winoffset;

namespace {
Fl_Button* make_button(int x, int y, int w, int h, const std::string& label, Fl_Callback* cb, void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(label.c_str());
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  // Bold: the small labels stay clear on the button.
  b->labelfont(FL_HELVETICA_BOLD);
  b->callback(cb, data);
  return b;
}

Fl_Input* make_input(int y, const std::string& label, Fl_Callback* cb, void* data) {
  auto* in = new Fl_Input(125, y, 110, 25);
  in->copy_label(label.c_str());
  in->textfont(FL_COURIER_BOLD);
  in->textsize(18);
  numfield::when_finished(in);
  in->callback(cb, data);
  return in;
}

CWinOffset* self(void* data) { return static_cast<CWinOffset*>(data); }

void refused(const std::string& text) {
  dialog_beep();
  if (CWinOffset::report) CWinOffset::report(text);
}

// Reads a field into `value`; a refused text is put back to `in_use`, the
// value the job is cut with, and said at once (`now`) or after the event.
bool take_field(Fl_Input* in, const numrange::range& r, double& value, double in_use, bool now) {
  return numfield::take(in, r, value, numrange::shown(in_use, r), now, refused);
}
}  // namespace

void CWinOffset::show() {
  ok = false;
  if (window) {  // closed by its title bar: the old window is still there
    delete window;
    clear_pointers();
  }
  window = new Fl_Double_Window((Fl::w() - 600) / 2, 200, 600, 250);
  window->copy_label(L(292).c_str());
  window->color(col_win);
  inp_offset = make_input(25, L(293), inp_offset_cb, this);
  inp_distance = make_input(60, L(294), inp_distance_cb, this);
  // The unit of both, under them: beside them there is no room.
  auto* unit = new Fl_Box(20, 88, 215, 20);
  unit->copy_label(("Lengths in " + numrange::kerf_offset().unit).c_str());
  unit->labelsize(12);
  unit->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_win));
  unit->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
  btnzerooffset = make_button(250, 25, 50, 25, "0.00", btnzerooffset_cb, this);
  btnzerodistance = make_button(250, 60, 50, 25, "0.00", btnzerodistance_cb, this);
  btnmindistance = make_button(310, 60, 50, 25, L(295), btnmindistance_cb, this);
  btn_ok = make_button(100, 185, 80, 40, L(288), btn_ok_cb, this);
  btn_cancel = make_button(190, 185, 80, 40, L(289), btn_cancel_cb, this);
  style_cancel_button(btn_cancel);
  btnplasma = make_button(450, 10, 115, 25, L(526), btnplasma_cb, this);
  btnwaterjet = make_button(450, 40, 115, 25, L(527), btnwaterjet_cb, this);
  btnflame = make_button(450, 70, 115, 25, L(528), btnflame_cb, this);
  btnlaser = make_button(450, 100, 115, 25, L(529), btnlaser_cb, this);
  btnparamfile = make_button(450, 130, 115, 55, L(530), btnparamfile_cb, this);
  if (material_pixmap) btnparamfile->image(material_pixmap);
  btnparamfile->labelcolor(63);
  window->end();
  window->set_modal();
  inp_offset->value(numrange::shown(gOFF, numrange::kerf_offset()).c_str());
  inp_distance->value(numrange::shown(gDIST, numrange::lead_distance()).c_str());
  make_readable(window);
  window->show();
}

void CWinOffset::hide() {
  if (!window) return;
  window->hide();
  Fl::delete_widget(window);  // may run inside one of its own callbacks
  clear_pointers();
}

bool CWinOffset::shown() const { return window && window->shown(); }

void CWinOffset::clear_pointers() {
  window = nullptr;
  btn_ok = btn_cancel = nullptr;
  btnplasma = btnwaterjet = btnflame = btnlaser = nullptr;
  btnparamfile = nullptr;
  btnzerooffset = btnzerodistance = btnmindistance = nullptr;
  inp_offset = inp_distance = nullptr;
}

void (*CWinOffset::report)(const std::string& text) = [](const std::string& text) { show_warning(text); };

void CWinOffset::btn_ok_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  if (!d->window) return;
  double off = 0, dist = 0;
  // Only numbers within their field's range become cutting values: anything
  // else (text, an empty field, a number out of range) is refused with the
  // message of the field, which shows the value in use again, and the
  // dialog stays open.
  if (!take_field(d->inp_offset, numrange::kerf_offset(), off, gOFF, true) ||
      !take_field(d->inp_distance, numrange::lead_distance(), dist, gDIST, true))
    return;
  d->offset = off;
  d->distance = dist;
  gOFF = off;
  gDIST = dist;
  d->ok = true;
  d->hide();
}

void CWinOffset::btn_cancel_cb(Fl_Widget*, void* data) { self(data)->hide(); }

void CWinOffset::btnzerooffset_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  if (!d->window) return;
  d->inp_offset->value("0.00");
  gOFF = 0;
}

void CWinOffset::btnzerodistance_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  if (!d->window) return;
  d->inp_distance->value("0.00");
  gDIST = 0;
}

void CWinOffset::btnmindistance_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  if (!d->window) return;
  const char* t = min_distance_text(TABLE_im);
  d->inp_distance->value(t);
  gDIST = zebstod(t);
}

void CWinOffset::apply_preset(kerf_preset p) {
  if (!window) return;
  kerf_texts t = kerf_preset_texts(p, TABLE_im);
  inp_offset->value(t.offset);
  inp_distance->value(t.distance);
  gOFF = zebstod(t.offset);
  gDIST = zebstod(t.distance);
}

void CWinOffset::btnplasma_cb(Fl_Widget*, void* data) { self(data)->apply_preset(kerf_preset::plasma); }
void CWinOffset::btnwaterjet_cb(Fl_Widget*, void* data) { self(data)->apply_preset(kerf_preset::waterjet); }
void CWinOffset::btnflame_cb(Fl_Widget*, void* data) { self(data)->apply_preset(kerf_preset::flame); }
void CWinOffset::btnlaser_cb(Fl_Widget*, void* data) { self(data)->apply_preset(kerf_preset::laser); }

void CWinOffset::btnparamfile_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  if (!d->window) return;
  // A table closed by its title bar must not count as an earlier OK.
  winCUTPARAMTABLE.ok = false;
  winCUTPARAMTABLE.show();
  while (winCUTPARAMTABLE.shown()) Fl::wait();
  if (!d->window || !winCUTPARAMTABLE.ok) return;
  d->inp_offset->value(numrange::shown(gOFF, numrange::kerf_offset()).c_str());
  d->inp_distance->value(numrange::shown(gDIST, numrange::lead_distance()).c_str());
}

void CWinOffset::inp_offset_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  double v = 0;
  if (d->window) take_field(d->inp_offset, numrange::kerf_offset(), v, gOFF, false);
}

void CWinOffset::inp_distance_cb(Fl_Widget*, void* data) {
  CWinOffset* d = self(data);
  double v = 0;
  if (d->window) take_field(d->inp_distance, numrange::lead_distance(), v, gDIST, false);
}
