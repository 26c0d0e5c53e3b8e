// The clean-up tools window: small contours and parts, and four node rules
// for contours made of very many short lines, each a button that takes an
// undo snapshot, runs one pass over the job and reports its count.
#pragma once
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Input;
class Fl_Widget;

class CWinTools {
 public:
  // Widgets: they exist only while the window is shown.
  Fl_Double_Window* win = nullptr;
  Fl_Box* box_msg = nullptr;
  Fl_Button *btn_1 = nullptr, *btn_2 = nullptr, *btn_3 = nullptr, *btn_4 = nullptr, *btn_5 = nullptr;
  Fl_Button *btn_undo = nullptr, *btn_cancel = nullptr;
  Fl_Input* inp_min = nullptr;

  CWinTools() = default;
  ~CWinTools();
  CWinTools(const CWinTools&) = delete;
  CWinTools& operator=(const CWinTools&) = delete;

  // Builds and shows the window (modal); the caller does not wait for it.
  void show();
  // Hides the window and destroys its widgets.
  void hide();
  bool shown() const;

  static void btn_1_cb(Fl_Widget* w, void* data);
  static void btn_2_cb(Fl_Widget* w, void* data);
  static void btn_3_cb(Fl_Widget* w, void* data);
  static void btn_4_cb(Fl_Widget* w, void* data);
  static void btn_5_cb(Fl_Widget* w, void* data);
  static void btn_undo_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  // The window's close box: the same as the cancel button.
  static void window_cb(Fl_Widget* w, void* data);

 private:
  std::string message_;
  void set_message(const std::string& text);
  void node_rule(int button);
};

extern CWinTools wintools;

// The message of the small-contour button: texts 199 and 200 round the count
// and the minimum area with four decimals.
std::string tools_small_message(int count, double min);
// The message of a node-rule button (2, 3, 4 or 5) with its count.
std::string tools_rule_message(int button, int count);
