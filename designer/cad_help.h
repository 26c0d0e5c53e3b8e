// The designer's help window: one HTML page of the working folder shown
// unchanged, with a close button.
#pragma once
#include <string>

class Fl_Button;
class Fl_Double_Window;
class Fl_Help_View;

class CHELPWindow {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_close = nullptr;
  Fl_Help_View* view = nullptr;
  std::string page;  // file to show, relative to the working folder

  // Builds and shows the modal window with `page` loaded.  A window left
  // from an earlier use (closed with its own close button, which only hides
  // it) is destroyed first.
  void show();
  // Hides the window and destroys its widgets.
  void hide();
  ~CHELPWindow();

 private:
  static void btn_close_cb(class Fl_Widget* w, void* data);
};

extern CHELPWindow winHELP;
