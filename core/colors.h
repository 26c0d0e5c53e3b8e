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

// The pink of every Cancel and Close button.
constexpr unsigned CANCEL_BUTTON_RGB[3] = {255, 153, 153};
Fl_Color cancel_button_color();

// Contrast ratio of two colours, from 1 (equal) to 21 (black on white), by
// their relative luminance.
double contrast_ratio(Fl_Color a, Fl_Color b);

// The least contrast a label needs on its background.
constexpr double READABLE_CONTRAST = 4.5;

// `wanted` when it reads on `background` (contrast at least `need`, 4.5:1
// for a text); otherwise the nearest shade of it, towards black or towards
// white, that does.
Fl_Color readable_on(Fl_Color wanted, Fl_Color background, double need = READABLE_CONTRAST);
