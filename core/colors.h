// Interface theme colours and drawing colour schemes.
#pragma once
#include <FL/Enumerations.H>

// Interface theme (widgets copy these when they are built).
extern Fl_Color col_win, col_menu, col_menu_fnt, col_tabs_sel, col_tabs_label, col_tabs,
    col_tabs_grp_selection, col_tabs_grp, col_inp, col_inp_lbfnt, col_inp_fnt, col_grp, col_grp_fnt,
    col_btn, col_btn_fnt, col_brw;
extern int col_brw_pointer;

// Drawing colours (canvases read them at every draw).
extern Fl_Color COLOR_ZEB_OUTSIDE, COLOR_ZEB_INSIDE, COLOR_ZEB_CENTER, COLOR_ZEB_SELECT, COLOR_ZEB_DRAW,
    COLOR_ZEB_CONSTRUCTION, COLOR_ZEB_TEXTLABEL, COLOR_ZEB_POLYLINE, COLOR_ZEB_AXIS;

// Theme 0 or 1; any other value changes nothing.
void setcolors2(int theme);
// Scheme 0, or scheme 1 for any other value.
void setcolors(int scheme);
