// The scale dialog: resizes the selected parts of the job to a typed width
// or height, or by a preset factor.  It works on the job itself; the caller
// waits while it is shown and then redraws.
#pragma once

class Fl_Window;
class Fl_Button;
class Fl_Box;
class Fl_Group;
class Fl_Input;
class Fl_Input_Choice;
class Fl_Widget;

class CWinSCALE {
 public:
  Fl_Window* win = nullptr;
  Fl_Group* grp_size = nullptr;
  Fl_Box* box_width = nullptr;
  Fl_Box* box_height = nullptr;
  Fl_Input* inp_width = nullptr;
  Fl_Input* inp_height = nullptr;
  Fl_Box* box_factor = nullptr;
  Fl_Button* btn_OK = nullptr;
  Fl_Group* grp_preset = nullptr;
  Fl_Button* btn_apply = nullptr;
  Fl_Input_Choice* ch_preset = nullptr;
  Fl_Button* btn_close = nullptr;

  // The factor OK applies, as the factor box shows it: 1.0 at each showing;
  // 0 while a typed size asks for a factor outside the scale range.
  double factor = 1.0;

  CWinSCALE() = default;
  CWinSCALE(const CWinSCALE&) = delete;
  CWinSCALE& operator=(const CWinSCALE&) = delete;

  // Builds the modal dialog with the size of the selected parts and shows it.
  void show();
  bool shown() const;

  // The width and height of the selected parts, measured on the parts.
  static double selection_width();
  static double selection_height();

  static void inpw_cb(Fl_Widget* w, void* data);
  static void inph_cb(Fl_Widget* w, void* data);
  static void btn_OK_cb(Fl_Widget* w, void* data);
  static void scale_cb(Fl_Widget* w, void* data);
  static void btnclose_cb(Fl_Widget* w, void* data);
};

extern CWinSCALE winscale;
