// The question about the job's unsaved work (at Exit and before any command
// replaces the job): a small modal dialog with the three answers.  Unlike
// the toolkit's own choice dialog it tells "closed" apart from the first
// button: Escape and the close box mean "go back", never "go on".  "Back" is
// also the Return default and holds the focus, so that neither Return nor
// the space bar throws work away by accident.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "job_cmds.h"
#include "readable.h"

namespace {

struct UnsavedDialog {
  UnsavedAnswer answer = UnsavedAnswer::back;
  Fl_Window* win = nullptr;

  static void pick(Fl_Widget* w, void* data) {
    auto* self = static_cast<UnsavedDialog*>(w->window()->user_data());
    self->answer = static_cast<UnsavedAnswer>(reinterpret_cast<long>(data));
    self->win->hide();
  }
  static void closed(Fl_Widget* w, void*) {
    auto* self = static_cast<UnsavedDialog*>(w->user_data());
    self->answer = UnsavedAnswer::back;
    self->win->hide();
  }
};

}  // namespace

UnsavedAnswer ask_unsaved_in_window(const UnsavedQuestion& q) {
  UnsavedDialog dlg;
  // The question's height follows its lines (a long path wraps).
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int tw = 460, th = 0;
  fl_measure(q.text.c_str(), tw, th);
  const int w = 480, text_h = std::max(60, std::min(th + 10, Fl::h() / 2)), h = text_h + 70;
  dlg.win = new Fl_Window((Fl::w() - w) / 2, (Fl::h() - h) / 2, w, h, "VadAdeDav");
  dlg.win->xclass("VadAdeDavExit");
  dlg.win->user_data(&dlg);
  dlg.win->callback(UnsavedDialog::closed, &dlg);
  auto* msg = new Fl_Box(10, 10, w - 20, text_h);
  msg->copy_label(q.text.c_str());
  msg->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  const struct {
    const std::string* text;
    UnsavedAnswer answer;
  } buttons[] = {{&q.dont_save, UnsavedAnswer::dont_save}, {&q.save, UnsavedAnswer::save}, {&q.back, UnsavedAnswer::back}};
  int x = 10;
  Fl_Button* back = nullptr;
  for (const auto& b : buttons) {
    const bool is_back = b.answer == UnsavedAnswer::back;
    Fl_Button* btn = is_back ? new Fl_Return_Button(x, h - 45, 145, 35) : new Fl_Button(x, h - 45, 145, 35);
    if (is_back) back = btn;
    btn->copy_label(b.text->c_str());
    btn->callback(UnsavedDialog::pick, reinterpret_cast<void*>(static_cast<long>(b.answer)));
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
