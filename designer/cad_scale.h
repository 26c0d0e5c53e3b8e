// The designer's scale dialog: shows the measured width, takes the wanted
// one and offers their quotient as the scale factor.
#pragma once
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Input;
class Fl_Widget;

class CWinSCALECAD {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Box* box_width = nullptr;   // the current width
  Fl_Box* box_result = nullptr;  // the factor
  Fl_Input* inpw = nullptr;      // the wanted width
  double width = 0;    // set by the caller before show
  double factor = 1;   // the result
  bool ok = false;     // confirmed with OK

  // Builds and shows the modal dialog.  Every opening starts from factor 1
  // (what the result box shows) and unconfirmed, so closing the dialog with
  // the window's own close button counts as cancel.
  void show();
  bool shown() const;
  // Hides the dialog and destroys its widgets.
  void hide();
  ~CWinSCALECAD();

  // The factor for the typed text: unchanged for an empty text, a text that
  // does not begin with a number, or a width of 0.
  void take_text(const char* text);

  // OK with a factor that is 0 or negative (a wanted width of 0 or below)
  // is refused as the job's scale dialog refuses it: a beep and the message
  // SCALE_FACTOR_NOT_POSITIVE (cadtext.h), the dialog staying open.
  // The message box, replaceable by tests.
  static void (*tell)(const std::string& text);

  static void inpw_cb(Fl_Widget* w, void* data);
  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
};

extern CWinSCALECAD winscaleCAD;
