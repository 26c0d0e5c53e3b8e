#include "dialogs_info.h"

#include <cstdlib>
#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include "dialogs_logic.h"
#include "drawing.h"
#include "lang.h"
#include "readable.h"

CWinINFO wininfo;

namespace {

// The editor refers to its buffer until the editor itself is gone, so the
// window owns the buffer and deletes it after its children.
class InfoWindow : public Fl_Double_Window {
 public:
  Fl_Text_Buffer* owned = nullptr;
  InfoWindow(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h) {}
  ~InfoWindow() override {
    clear();
    delete owned;
  }
};

}  // namespace

void CWinINFO::show() {
  if (win) hide();
  auto* w = new InfoWindow((Fl::w() - 540) / 2, 100, 540, 480);
  win = w;
  win->copy_label(L(243).c_str());
  win->color(fl_rgb_color(77, 77, 77));

  buffer = new Fl_Text_Buffer();
  buffer->tab_distance(4);
  w->owned = buffer;
  editor = new Fl_Text_Editor(10, 10, 520, 400);
  editor->color(fl_rgb_color(155, 155, 155));
  editor->textfont(5);
  editor->textsize(18);
  editor->buffer(buffer);

  box = new Fl_Box(10, 425, 420, 40);
  box->copy_label(L(244).c_str());
  box->box(FL_SHADOW_BOX);
  box->labelfont(FL_HELVETICA_BOLD);
  box->labelsize(20);

  btn_cancel = new Fl_Button(450, 425, 80, 40);
  btn_cancel->copy_label(L(245).c_str());
  btn_cancel->callback(btn_cancel_cb, this);

  win->end();
  win->callback(btn_cancel_cb, this);

  const std::string report = job_info_report(drw);
  buffer->text(report.c_str());
  buffer->select(0, buffer->length());
  char* selected = buffer->selection_text();
  Fl::copy(selected, static_cast<int>(std::strlen(selected)), 1);
  std::free(selected);

  make_readable(win);
  win->set_modal();
  win->show();
}

void CWinINFO::hide() {
  if (!win) return;
  win->hide();
  // Hidden from its own close button: the toolkit deletes the window (its
  // widgets, then the buffer) once that callback has returned.
  Fl::delete_widget(win);
  win = nullptr;
  btn_cancel = nullptr;
  box = nullptr;
  editor = nullptr;
  buffer = nullptr;
}

bool CWinINFO::shown() const { return win && win->shown(); }

void CWinINFO::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CWinINFO*>(data)->hide(); }
