// The scale dialog: resizes the selected parts of the job to a typed width
// or height, or by a preset factor.  It works on the job itself; the caller
// waits while it is shown and then redraws.
#pragma once
#include <string>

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

  // The factor OK applies, as the factor box shows it: 1.0 at each showing,
  // then the factor of the last size typed that lies within the scale range.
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

  // The size fields, at every change and when the user finishes with one
  // (Enter, leaving it): a size within the range sets the factor and its
  // box at once; a text that is none is refused when the user finishes (the
  // message says which sizes are allowed, and the field shows the size the
  // factor in use gives); an empty field leaves the factor as it is.
  static void inpw_cb(Fl_Widget* w, void* data);
  static void inph_cb(Fl_Widget* w, void* data);
  static void btn_OK_cb(Fl_Widget* w, void* data);
  static void scale_cb(Fl_Widget* w, void* data);
  static void btnclose_cb(Fl_Widget* w, void* data);

 private:
  Fl_Input* factor_from = nullptr;  // the size field the factor was typed in
  // The factor and its box when a field was last finished: a refused text
  // takes back what its previews showed.
  double settled_factor = 1.0;
  Fl_Input* settled_from = nullptr;
  std::string settled_box;
  bool edited[2] = {false, false};  // width, height changed since the user finished with it
  bool size_typed(Fl_Input* in, bool finished, bool now);
  void show_sizes();
  void settle(bool keep);
  void scale_by(double f);
};

extern CWinSCALE winscale;
