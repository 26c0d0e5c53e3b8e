// The exit question: a small modal dialog with the three answers.  Unlike
// the toolkit's own choice dialog it tells "closed" apart from the first
// button: Escape and the close box mean "go back", never "exit".  "Back" is
// also the Return default and holds the focus, so that neither Return nor
// the space bar ends the program by accident.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include "lang.h"
#include "mainwindow.h"
#include "readable.h"

namespace {

struct ExitDialog {
  ExitAnswer answer = ExitAnswer::go_back;
  Fl_Window* win = nullptr;

  static void pick(Fl_Widget* w, void* data) {
    auto* self = static_cast<ExitDialog*>(w->window()->user_data());
    self->answer = static_cast<ExitAnswer>(reinterpret_cast<long>(data));
    self->win->hide();
  }
  static void closed(Fl_Widget* w, void*) {
    auto* self = static_cast<ExitDialog*>(w->user_data());
    self->answer = ExitAnswer::go_back;
    self->win->hide();
  }
};

}  // namespace

ExitAnswer ask_exit_question() {
  ExitDialog dlg;
  const int w = 480, h = 130;
  dlg.win = new Fl_Window((Fl::w() - w) / 2, (Fl::h() - h) / 2, w, h, "VadAdeDav");
  dlg.win->xclass("VadAdeDavExit");
  dlg.win->user_data(&dlg);
  dlg.win->callback(ExitDialog::closed, &dlg);
  auto* msg = new Fl_Box(10, 10, w - 20, 60);
  msg->copy_label(L(330).c_str());
  msg->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  const struct {
    int text;
    ExitAnswer answer;
  } buttons[] = {{331, ExitAnswer::exit_without_saving}, {332, ExitAnswer::save_and_exit}, {333, ExitAnswer::go_back}};
  int x = 10;
  Fl_Button* back = nullptr;
  for (const auto& b : buttons) {
    const bool is_back = b.answer == ExitAnswer::go_back;
    Fl_Button* btn = is_back ? new Fl_Return_Button(x, h - 45, 145, 35) : new Fl_Button(x, h - 45, 145, 35);
    if (is_back) back = btn;
    btn->copy_label(L(b.text).c_str());
    btn->callback(ExitDialog::pick, reinterpret_cast<void*>(static_cast<long>(b.answer)));
    x += 155;
  }
  dlg.win->end();
  make_readable(dlg.win);
  dlg.win->set_modal();
  dlg.win->show();
  back->take_focus();
  while (dlg.win->shown()) Fl::wait();
  delete dlg.win;
  return dlg.answer;
}
