#include "colors.h"

#include "settings.h"

namespace {
Fl_Color grey(unsigned char g) { return fl_rgb_color(g, g, g); }
}  // namespace

Fl_Color col_win = grey(98);
Fl_Color col_menu = grey(155);
Fl_Color col_menu_fnt = grey(155);
Fl_Color col_tabs_sel = fl_rgb_color(0, 102, 51);
Fl_Color col_tabs_label = grey(222);
Fl_Color col_tabs = grey(122);
Fl_Color col_tabs_grp_selection = grey(111);
Fl_Color col_tabs_grp = grey(122);
Fl_Color col_inp = grey(155);
Fl_Color col_inp_lbfnt = fl_rgb_color(0, 0, 0);
Fl_Color col_inp_fnt = fl_rgb_color(0, 0, 0);
Fl_Color col_grp = grey(122);
Fl_Color col_grp_fnt = grey(222);
Fl_Color col_btn = grey(122);
Fl_Color col_btn_fnt = fl_rgb_color(0, 0, 0);
Fl_Color col_brw = grey(77);
int col_brw_pointer = 56;

Fl_Color COLOR_ZEB_OUTSIDE = 0, COLOR_ZEB_INSIDE = 0, COLOR_ZEB_CENTER = 0, COLOR_ZEB_SELECT = 0,
         COLOR_ZEB_DRAW = 0, COLOR_ZEB_CONSTRUCTION = 0, COLOR_ZEB_TEXTLABEL = 0, COLOR_ZEB_POLYLINE = 0,
         COLOR_ZEB_AXIS = 0;

void setcolors2(int theme) {
  if (theme == 0) {
    col_win = grey(44);
    col_menu = grey(55);
    col_menu_fnt = grey(155);
    col_tabs_sel = fl_rgb_color(0, 102, 51);
    col_tabs_label = grey(222);
    col_tabs = grey(122);
    col_tabs_grp_selection = grey(111);
    col_tabs_grp = grey(44);
    col_inp = grey(55);
    col_inp_lbfnt = grey(155);
    col_inp_fnt = grey(254);
    col_grp = grey(44);
    col_grp_fnt = grey(177);
    col_btn = grey(77);
    col_btn_fnt = grey(155);
    col_brw = grey(77);
    col_brw_pointer = 56;
  } else if (theme == 1) {
    col_win = grey(155);
    col_menu = grey(175);
    col_menu_fnt = fl_rgb_color(0, 0, 0);
    col_tabs_sel = 60;
    col_tabs_label = 95;
    col_tabs = 248;
    col_tabs_grp_selection = fl_rgb_color(153, 255, 153);
    col_tabs_grp = grey(155);
    col_inp = grey(195);
    col_inp_lbfnt = fl_rgb_color(0, 0, 0);
    col_inp_fnt = fl_rgb_color(0, 0, 0);
    col_grp = grey(155);
    col_grp_fnt = fl_rgb_color(0, 0, 0);
    col_btn = grey(175);
    col_btn_fnt = fl_rgb_color(0, 0, 0);
    col_brw = grey(177);
    col_brw_pointer = 56;
  }
}

void setcolors(int scheme) {
  if (scheme == 0) {
    COLOR_ZEB_OUTSIDE = 216;
    COLOR_ZEB_INSIDE = fl_rgb_color(0, 255, 255);
    COLOR_ZEB_CENTER = 255;
    COLOR_ZEB_SELECT = 95;
    COLOR_ZEB_DRAW = 63;
    COLOR_ZEB_CONSTRUCTION = 88;
    COLOR_ZEB_TEXTLABEL = 255;
    COLOR_ZEB_POLYLINE = 63;
    COLOR_ZEB_AXIS = 63;
  } else {
    COLOR_ZEB_OUTSIDE = 88;
    COLOR_ZEB_INSIDE = 95;
    COLOR_ZEB_CENTER = 255;
    COLOR_ZEB_SELECT = 63;
    COLOR_ZEB_DRAW = 216;
    COLOR_ZEB_CONSTRUCTION = 216;
    COLOR_ZEB_TEXTLABEL = 255;
    COLOR_ZEB_POLYLINE = 216;
    COLOR_ZEB_AXIS = 63;
  }
}

namespace {
void apply_scheme_and_theme(int scheme, int theme) {
  if (scheme >= 0) setcolors(scheme);
  if (theme >= 0) setcolors2(theme);
}
// The settings reader calls this once the colours are part of the program.
const bool settings_apply_colors = (apply_color_settings = apply_scheme_and_theme, true);
}  // namespace
