// The order dialogs: the contours of one part (CWin2, the outside contour
// pinned last) and the parts of the job (CWin3).  The caller fills the order
// list with the indices 0 .. n-1, waits while shown() holds, then reads
// `result`: an order string, or "N/A" when the dialog ended without OK.
#pragma once
#include <functional>
#include <string>

class Fl_Button;
class Fl_Double_Window;
class Fl_Hold_Browser;
class Fl_Widget;

// The members and the ending shared by both dialogs.
class order_dialog {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button* btn_up = nullptr;
  Fl_Button* btn_down = nullptr;
  Fl_Hold_Browser* brwORDER = nullptr;
  std::string result;
  // Tells why a move was refused (a notice unless replaced; tests record).
  std::function<void(const std::string&)> tell;

  order_dialog();
  order_dialog(const order_dialog&) = delete;
  order_dialog& operator=(const order_dialog&) = delete;

  // Hides the window and lets the toolkit delete it and its widgets once the
  // current callback has returned; no widget pointer is used afterwards.
  void hide();
  bool shown() const;
  // Adds one line to the order list.
  void add_line(const std::string& text);

 protected:
  // Sets result to "N/A" and builds the dialog (a window left from a close
  // by the title bar is deleted first).
  void build(bool contours);
  // Up and down; `last_pinned` keeps the last line in place.
  void move(bool up, bool last_pinned);
  void accept();
  void cancel();
};

// One dialog kind: `contours` pins the last line (the outside contour) and
// picks the contour dialog's title, labels and grey buttons.
template <bool contours>
class order_dialog_of : public order_dialog {
 public:
  void show();
  static void btn_up_cb(Fl_Widget* w, void* data);
  static void btn_down_cb(Fl_Widget* w, void* data);
  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  static void brwORDER_cb(Fl_Widget* w, void* data);
};

class CWin2 : public order_dialog_of<true> {};   // contours of one part
class CWin3 : public order_dialog_of<false> {};  // parts of the job

extern CWin2 window2;
extern CWin3 window3;
