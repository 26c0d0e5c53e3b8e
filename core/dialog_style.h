// Theme styling and the OK/Cancel and closing pattern shared by the small
// modal dialogs: widgets copy the theme colours of the moment they are built.
#pragma once
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <string>

#include "colors.h"
#include "notice.h"
#include "readable.h"

// A button with a bold label of `size` points in the theme's button colours.
inline void style_theme_button(Fl_Button* b, int size) {
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(size);
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
}

// An input (or anything with a text colour) in the theme's input colours.
template <class I>
void style_theme_input(I* in) {
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
}

// A Cancel or Close button: pink, with its label colour made readable on it.
inline void style_cancel_button(Fl_Button* b) {
  b->color(cancel_button_color());
  b->labelcolor(readable_on(b->labelcolor(), cancel_button_color()));
}

// A dialog's OK or Cancel button: `label` copied, a bold label of 16 points
// in the theme's button colours (a Cancel button in its own colour) and the
// callback `cb` with `data`.
inline Fl_Button* dialog_button(int x, int y, int w, int h, const std::string& label, Fl_Callback* cb, void* data,
                                bool cancel = false) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(label.c_str());
  style_theme_button(b, 16);
  b->labelcolor(readable_on(b->labelcolor(), b->color()));
  if (cancel) style_cancel_button(b);
  b->callback(cb, data);
  return b;
}

// The largest label size up to `wanted` at which a line of `font` is no
// taller than `room` pixels: a box of fixed height then holds its text
// whatever font the system serves for the name.
inline int label_size_to_fit(Fl_Font font, int wanted, int room) {
  int size = wanted;
  for (; size > 6; --size) {
    fl_font(font, size);
    if (fl_height() <= room) break;
  }
  return size;
}

// Ends the building of a dialog window and shows it modal, every text and
// symbol made readable on its ground.
inline void show_modal(Fl_Window* win) {
  win->end();
  make_readable(win);
  win->set_modal();
  win->show();
}

// Hides a dialog window and lets the toolkit delete it once the callback
// that hid it (if any) has returned; the pointer becomes null.
template <class W>
void drop_dialog_window(W*& win) {
  if (!win) return;
  win->hide();
  Fl::delete_widget(win);
  win = nullptr;
}

// A question whose other answer loses data (a file replaced, a job written
// over its file without some of its parts): the safe answer is the Return
// default and the rightmost button, and Escape and the close box give it
// too, so only a deliberate click on `risky` returns true.
inline bool ask_risky(const std::string& question, const std::string& safe, const std::string& risky) {
  return ask_question(question, nullptr, safe.c_str(), risky.c_str()) == 2;
}
