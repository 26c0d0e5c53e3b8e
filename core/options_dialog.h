// The options dialog: unit, table size, colour scheme and theme (the
// settings file "m.txt"), the machine values of both units and the language
// of the next start.  OK writes the four files and applies the settings at
// once; the caller waits while the dialog is shown and then refreshes what
// depends on the settings.
#pragma once
#include <functional>
#include <string>

#include "options_settings.h"

class Fl_Window;
class Fl_Button;
class Fl_Box;
class Fl_Input;
class Fl_Output;
class Fl_Input_Choice;
class Fl_Widget;

class CWinOptions {
 public:
  // Widgets: they exist only between show() and hide().
  Fl_Window* win = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button* btn_inch = nullptr;
  Fl_Button* btn_mm = nullptr;
  Fl_Output* out_unit = nullptr;  // "0" inch or "1" millimetre; hidden
  Fl_Input* inp_width = nullptr;
  Fl_Input* inp_height = nullptr;
  Fl_Input* inp_scheme = nullptr;
  Fl_Input* inp_theme = nullptr;
  Fl_Box* box_unit = nullptr;
  Fl_Input* inp_inch[4] = {nullptr, nullptr, nullptr, nullptr};  // plunge rate, switch offset, rapid clearance, rapid rate
  Fl_Input* inp_mm[4] = {nullptr, nullptr, nullptr, nullptr};    // the same in millimetres
  Fl_Input_Choice* ch_lang = nullptr;

  // Tells the user why OK did not go through, or which file could not be
  // written.  Replaceable so that tests can read the messages.
  static std::function<void(const std::string&)> report;
  // Told after OK when the theme was changed.
  static const char* const THEME_CHANGE_NOTE;

  CWinOptions() = default;
  CWinOptions(const CWinOptions&) = delete;
  CWinOptions& operator=(const CWinOptions&) = delete;

  // Reads "m.txt" and both machine-value files, builds the modal dialog and
  // shows it; returns at once.
  void show();
  // Hides the window and destroys its widgets.
  void hide();
  // True while the dialog's window is shown.
  bool shown() const;

  // "Inch" / "mm": the table size into the other unit.  They beep and change
  // nothing when the unit is already the chosen one, and refuse a width or
  // height that is not a positive number.  The fields show the typed
  // numbers converted; switching back shows them as typed, and OK writes
  // the typed numbers exactly converted (options::typed_table_size).
  void to_inch();
  void to_mm();
  // OK: checks the table size and the language name (a refusal keeps the
  // dialog open and writes nothing), writes "m.txt", applies the settings,
  // writes both machine-value files and "lang/lang.txt", then hides.
  // Returns whether the dialog closed.
  bool confirm();

  static void btn_inch_cb(Fl_Widget* w, void* data);
  static void btn_mm_cb(Fl_Widget* w, void* data);
  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  // The window's close box: the same as Cancel.
  static void window_cb(Fl_Widget* w, void* data);

 private:
  void convert_unit(int from, int to, int box_text);
  // The table width and height as typed, across unit switches.
  options::typed_table_size typed_width_, typed_height_;
};

extern CWinOptions winoptions;
