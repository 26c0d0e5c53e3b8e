/*
 * Runs a modal options dialog for the unit, the table size, the colour scheme, the theme, the
 * language, and the four machine values in inch and in mm. show reads the settings and both
 * machine-value files, builds the widgets filled with their texts, and records how the table sizes
 * were typed. The Inch and mm buttons convert the two table fields and change the hidden unit
 * output. OK checks every text through options::read_before_writing, then writes the files and
 * reports failures. hide drops the window and clears every widget pointer.
 */
#include "options_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Output.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "lang.h"
#include "notice.h"
#include "numtext.h"
#include "options_settings.h"
#include "settings.h"

// This is the one dialog object that the widget callbacks reach through their data pointer.
CWinOptions winoptions;

const char* const CWinOptions::THEME_CHANGE_NOTE =
    "The new theme is used by the windows and dialogs opened from now on; the main window takes it at the next "
    "start of the program.";

// Every message the dialog gives goes through this replaceable function, which shows a notice by
// default.
std::function<void(const std::string&)> CWinOptions::report = [](const std::string& text) {
  show_notice(text);
};

namespace {

void style_button(Fl_Button* b) { style_theme_button(b, 16); }

Fl_Input* settings_input(int y, int label, const std::string& value) {
  auto* in = new Fl_Input(355, y, 125, 25);
  in->copy_label(L(label).c_str());
  in->textfont(FL_COURIER_BOLD);
  in->textsize(16);
  style_theme_input(in);
  in->value(value.c_str());
  return in;
}

// Builds four fields 30 pixels apart, labelled label0 to label0+3, in the index order of
// machine_values4.
void machine_inputs(Fl_Input* (&inputs)[4], int y0, int label0, const options::machine_values4& v) {
  for (int i = 0; i < 4; ++i) {
    inputs[i] = new Fl_Input(355, y0 + 30 * i, 120, 25);
    inputs[i]->copy_label(L(label0 + i).c_str());
    style_theme_input(inputs[i]);
    inputs[i]->value(v[static_cast<std::size_t>(i)].c_str());
  }
}

options::machine_values4 machine_texts(Fl_Input* const (&inputs)[4]) {
  options::machine_values4 v;
  for (int i = 0; i < 4; ++i) v[static_cast<std::size_t>(i)] = inputs[i]->value();
  return v;
}

}  // namespace

void CWinOptions::show() {
  // A second show first drops the open window, so the fields are rebuilt from the files as they
  // are now.
  if (win) hide();
  const options::settings_lines s = options::read_settings();
  const options::machine_values4 inch = options::read_machine_values4(options::MACHINE_VALUES_INCH_FILE);
  const options::machine_values4 mm = options::read_machine_values4(options::MACHINE_VALUES_MM_FILE);

  win = new Fl_Double_Window((Fl::w() - 500) / 2, 20, 500, 610);
  win->copy_label(L(167).c_str());
  win->color(col_win);
  win->callback(window_cb, this);

  box_unit = new Fl_Box(20, 10, 460, 50);
  // The unit text "0" means inch; any other text is treated as mm, here and at the unit choice
  // below.
  box_unit->copy_label(L(s.unit == "0" ? 165 : 166).c_str());
  box_unit->box(FL_UP_BOX);
  box_unit->labelsize(18);
  box_unit->labelfont(FL_HELVETICA_BOLD_ITALIC);
  box_unit->labelcolor(216);

  btn_inch = new Fl_Button(20, 70, 210, 40, "Inch");
  style_button(btn_inch);
  btn_inch->callback(btn_inch_cb, this);
  btn_mm = new Fl_Button(250, 70, 230, 40, "mm");
  style_button(btn_mm);
  btn_mm->callback(btn_mm_cb, this);

  ch_lang = new Fl_Input_Choice(355, 115, 125, 25);
  ch_lang->copy_label(L(504).c_str());
  for (const char* name : options::LANGUAGE_FILES) ch_lang->add(name);
  ch_lang->value(gLANG.c_str());
  style_theme_input(ch_lang);
  ch_lang->input()->color(col_inp);
  ch_lang->input()->textcolor(col_inp_fnt);
  ch_lang->menubutton()->color(col_inp);

  out_unit = new Fl_Output(355, 155, 110, 15);
  out_unit->copy_label(L(168).c_str());
  out_unit->value(s.unit.c_str());
  // This hidden output holds the unit in use, "0" or "1"; convert_unit compares against it and
  // confirm writes it.
  out_unit->hide();

  const int unit = s.unit == "0" ? 0 : 1;
  // These records are replaced only when both fields convert (convert_unit), and confirm reads
  // them to turn a field's text into a number.
  typed_width_ = options::typed_as_shown(s.width, unit);
  typed_height_ = options::typed_as_shown(s.height, unit);
  inp_width = settings_input(150, 169, s.width);
  inp_height = settings_input(180, 170, s.height);
  inp_scheme = settings_input(210, 171, s.scheme);
  inp_theme = settings_input(240, 172, s.theme);

  // The inch values start at row 280 with labels 496 to 499, and the mm values start at row 420
  // with labels 500 to 503.
  machine_inputs(inp_inch, 280, 496, inch);
  machine_inputs(inp_mm, 420, 500, mm);

  btn_ok = dialog_button(180, 550, 80, 40, L(173), btn_ok_cb, this);
  btn_cancel = dialog_button(270, 550, 80, 40, L(174), btn_cancel_cb, this, /*cancel=*/true);
  show_modal(win);
}

void CWinOptions::hide() {
  if (!win) return;
  drop_dialog_window(win);
  // The pointers are cleared so that none of them still points at a widget of the dropped window.
  btn_ok = btn_cancel = btn_inch = btn_mm = nullptr;
  out_unit = nullptr;
  inp_width = inp_height = inp_scheme = inp_theme = nullptr;
  box_unit = nullptr;
  for (int i = 0; i < 4; ++i) inp_inch[i] = inp_mm[i] = nullptr;
  ch_lang = nullptr;
}

bool CWinOptions::shown() const { return win && win->shown(); }

void CWinOptions::convert_unit(int from, int to, int box_text) {
  if (!win) return;
  // Pressing the button of the unit already in use (Inch while the unit is "0") only beeps.
  if (std::string(out_unit->value()) != (from == 0 ? "0" : "1")) {
    fl_beep();
    return;
  }
  // The conversion works on copies, so a failure in either field leaves both records and both
  // fields as they were.
  options::typed_table_size tw = typed_width_, th = typed_height_;
  std::string w, h;
  if (!options::switch_table_size(tw, inp_width->value(), from, to, w) ||
      !options::switch_table_size(th, inp_height->value(), from, to, h)) {
    fl_beep();
    report("The table width and height must be positive numbers before the unit can be changed.");
    return;
  }
  typed_width_ = tw;
  typed_height_ = th;
  box_unit->copy_label(L(box_text).c_str());
  box_unit->redraw();
  out_unit->value(to == 0 ? "0" : "1");
  inp_width->value(w.c_str());
  inp_height->value(h.c_str());
}

void CWinOptions::to_inch() { convert_unit(1, 0, 165); }
void CWinOptions::to_mm() { convert_unit(0, 1, 166); }

bool CWinOptions::confirm() {
  if (!win) return false;
  options::settings_lines s{out_unit->value(), inp_width->value(), inp_height->value(), inp_scheme->value(),
                            inp_theme->value()};
  options::machine_values4 inch = machine_texts(inp_inch), mm = machine_texts(inp_mm);
  // The table as typed, in the unit chosen; a field that does not hold a
  // table size is left for the check to refuse.
  const int unit = s.unit == "0" ? 0 : 1;
  // A field that still matches its record is replaced by its number in plain form; any other text
  // goes on unchanged, for the check to refuse.
  double v = 0;
  if (options::table_size_number(typed_width_, s.width, unit, v)) s.width = numtext::plain(v);
  if (options::table_size_number(typed_height_, s.height, unit, v)) s.height = numtext::plain(v);
  // The files get the numbers read, as the program writes them.
  const std::string problem = options::read_before_writing(s, ch_lang->value(), inch, mm);
  // On a refusal, the dialog stays open and nothing is written.
  if (!problem.empty()) {
    report(problem);
    return false;
  }
  // The main window keeps the colours it was built with.
  bool theme_changed = options::read_settings().theme != s.theme;
  std::string failed;
  if (!options::write_settings(s)) {
    failed += std::string("\n") + options::SETTINGS_FILE;
    theme_changed = false;
  }
  // setoptions runs after the settings file is written and before the machine-value files; its
  // message is shown only after the window is gone.
  const std::string notice = setoptions();
  if (!options::write_machine_values4(options::MACHINE_VALUES_MM_FILE, mm))
    failed += std::string("\n") + options::MACHINE_VALUES_MM_FILE;
  if (!options::write_machine_values4(options::MACHINE_VALUES_INCH_FILE, inch))
    failed += std::string("\n") + options::MACHINE_VALUES_INCH_FILE;
  if (!options::write_language_choice(ch_lang->value()))
    failed += std::string("\n") + options::LANGUAGE_CHOICE_FILE;
  // The window is dropped before the reports, which follow in this order: failed files, the
  // setoptions notice, then the theme note.
  hide();
  if (!failed.empty()) report("These files could not be written:" + failed);
  if (!notice.empty()) report(notice);
  if (theme_changed) report(THEME_CHANGE_NOTE);
  return true;
}

// Each callback casts `data` back to the dialog passed at registration.
void CWinOptions::btn_inch_cb(Fl_Widget*, void* data) { static_cast<CWinOptions*>(data)->to_inch(); }
void CWinOptions::btn_mm_cb(Fl_Widget*, void* data) { static_cast<CWinOptions*>(data)->to_mm(); }
void CWinOptions::btn_ok_cb(Fl_Widget*, void* data) { static_cast<CWinOptions*>(data)->confirm(); }
void CWinOptions::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CWinOptions*>(data)->hide(); }
// Closing the window acts as Cancel: it drops the dialog and writes nothing.
void CWinOptions::window_cb(Fl_Widget*, void* data) { static_cast<CWinOptions*>(data)->hide(); }
