// The sheet-size dialog (the size of the sheet parts are nested on and
// drawn with) and the about box.
#pragma once

class Fl_Window;
class Fl_Button;
class Fl_Box;
class Fl_Input;
class Fl_Widget;

class CWinMaterial {
 public:
  Fl_Window* win = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Input* inp_width = nullptr;
  Fl_Input* inp_height = nullptr;

  CWinMaterial() = default;
  CWinMaterial(const CWinMaterial&) = delete;
  CWinMaterial& operator=(const CWinMaterial&) = delete;

  // Builds and shows the modal dialog with MATERIAL_w and MATERIAL_h
  // written with three decimals; returns at once.
  void show();
  void hide();
  bool shown() const;

  // OK: both inputs must be numbers within numrange::sheet_width and
  // sheet_height (the whole text a decimal number: "48in" is refused); then
  // MATERIAL_w and MATERIAL_h take them and the dialog closes.  Anything
  // else is refused with the range's message and the dialog stays open with
  // the size unchanged.  Returns whether it closed.
  bool confirm();

  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
};

class CAbout {
 public:
  Fl_Window* win = nullptr;
  Fl_Button* btn_cancel = nullptr;  // the close button
  Fl_Box* box_title = nullptr;
  Fl_Box* box_version = nullptr;

  CAbout() = default;
  CAbout(const CAbout&) = delete;
  CAbout& operator=(const CAbout&) = delete;

  void show();
  void hide();
  bool shown() const;

  static void btn_cancel_cb(Fl_Widget* w, void* data);
};

extern CWinMaterial winmaterial;
extern CAbout winABOUT;
