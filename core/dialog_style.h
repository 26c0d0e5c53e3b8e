// Theme styling shared by the small dialogs: widgets copy the theme colours
// of the moment they are built.
#pragma once
#include <FL/Fl_Button.H>

#include "colors.h"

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
