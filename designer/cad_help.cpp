#include "cad_help.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include "colors.h"
#include "dialog_style.h"
#include "lang.h"

CHELPWindow winHELP;

void CHELPWindow::show() {
  if (window) hide();
  window = new Fl_Double_Window((Fl::w() - 1000) / 2, 10, 1000, 600);
  window->copy_label(L(338).c_str());
  window->color(col_win);
  view = new Fl_Help_View(10, 10, 980, 550);
  view->load(page.c_str());
  btn_close = new Fl_Button(280, 570, 140, 25);
  btn_close->copy_label(L(339).c_str());
  style_cancel_button(btn_close);
  btn_close->labelfont(FL_HELVETICA_BOLD);
  btn_close->labelsize(16);
  btn_close->callback(btn_close_cb, this);
  window->end();
  make_readable(window);
  window->set_modal();
  window->show();
}

void CHELPWindow::hide() {
  if (!window) return;
  window->hide();
  // Deleting the window deletes the view and the button with it.
  Fl::delete_widget(window);
  window = nullptr;
  view = nullptr;
  btn_close = nullptr;
}

CHELPWindow::~CHELPWindow() {
  // Runs at the end of the process, when the toolkit may be gone: a window
  // still open is left to the operating system.
}

void CHELPWindow::btn_close_cb(Fl_Widget*, void* data) { static_cast<CHELPWindow*>(data)->hide(); }
