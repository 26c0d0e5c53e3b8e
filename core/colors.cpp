/*
 * Holds the interface theme colours and drawing colours as globals, sets them by theme or scheme
 * number, and measures and repairs label contrast. setcolors2 and setcolors overwrite the globals
 * in place, so only widgets built, or canvases drawn, afterwards see a change. The settings reader
 * reaches both through the hook registered at the end. Contrast is judged from the red, green and
 * blue the toolkit reports for a colour, so an index colour counts as its current table entry.
 */
#include "colors.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>

#include "settings.h"

namespace {
// An opaque grey with the same level in all three channels, from 0 for black to 255 for white.
Fl_Color grey(unsigned char g) { return fl_rgb_color(g, g, g); }
}  // namespace

// Start values, in force until a theme is applied. They match neither theme completely: col_win is
// grey 98 here, 44 in theme 0 and 155 in theme 1.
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

// Every drawing colour stays 0 until setcolors runs.
Fl_Color COLOR_ZEB_OUTSIDE = 0, COLOR_ZEB_INSIDE = 0, COLOR_ZEB_CENTER = 0, COLOR_ZEB_SELECT = 0,
         COLOR_ZEB_DRAW = 0, COLOR_ZEB_CONSTRUCTION = 0, COLOR_ZEB_TEXTLABEL = 0, COLOR_ZEB_POLYLINE = 0,
         COLOR_ZEB_AXIS = 0;

// Each theme sets all seventeen interface globals, so a switch leaves nothing behind from the
// previous theme.
void setcolors2(int theme) {
  if (theme == 0) {
    col_win = grey(44);
    col_menu = grey(55);
    col_menu_fnt = grey(200);
    col_tabs_sel = fl_rgb_color(0, 102, 51);
    col_tabs_label = grey(222);
    col_tabs = grey(122);
    col_tabs_grp_selection = grey(130);
    col_tabs_grp = grey(44);
    col_inp = grey(55);
    col_inp_lbfnt = grey(155);
    col_inp_fnt = grey(254);
    col_grp = grey(44);
    col_grp_fnt = grey(177);
    col_btn = grey(77);
    col_btn_fnt = grey(200);
    col_brw = grey(77);
    col_brw_pointer = 56;
  } else if (theme == 1) {
    col_win = grey(155);
    col_menu = grey(175);
    col_menu_fnt = fl_rgb_color(0, 0, 0);
    col_tabs_sel = fl_rgb_color(0, 100, 0);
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

// Both schemes assign all nine drawing colours, so a change of scheme replaces every one of them.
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

Fl_Color cancel_button_color() {
  return fl_rgb_color(CANCEL_BUTTON_RGB[0], CANCEL_BUTTON_RGB[1], CANCEL_BUTTON_RGB[2]);
}

namespace {

// Turns an 8-bit channel into linear light. The channel is scaled from 0..255 to 0..1; the low end
// is divided by 12.92 and the rest goes through the 2.4 power curve.
double channel(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(unsigned char r, unsigned char g, unsigned char b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double luminance(Fl_Color c) {
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(c, r, g, b);
  return luminance(r, g, b);
}

// The lighter luminance over the darker, each plus 0.05. Black on white gives 1.05 / 0.05 = 21,
// and equal colours give 1.
double ratio(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

}  // namespace

double contrast_ratio(Fl_Color a, Fl_Color b) { return ratio(luminance(a), luminance(b)); }

Fl_Color readable_on(Fl_Color wanted, Fl_Color background, double need) {
  if (contrast_ratio(wanted, background) >= need) return wanted;
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(wanted, r, g, b);
  const double lb = luminance(background);
  // Towards the end of the scale that lies farther from the background.
  const int target = ratio(0, lb) >= ratio(1, lb) ? 0 : 255;
  Fl_Color best = fl_rgb_color(static_cast<unsigned char>(target), static_cast<unsigned char>(target),
                               static_cast<unsigned char>(target));
  // Each step blends every channel another 5% of the way towards the target and keeps the first
  // blend that reaches `need`. Step 20 is the target itself, so when even that falls short the
  // result is pure black or pure white.
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    auto mix = [&](unsigned char c) { return static_cast<unsigned char>(std::lround(c + (target - c) * t)); };
    const unsigned char mr = mix(r), mg = mix(g), mb = mix(b);
    if (ratio(luminance(mr, mg, mb), lb) >= need) {
      best = fl_rgb_color(mr, mg, mb);
      break;
    }
  }
  return best;
}

namespace {
// A negative number leaves that part as it is, so the reader can set the scheme and the theme
// separately.
void apply_scheme_and_theme(int scheme, int theme) {
  if (scheme >= 0) setcolors(scheme);
  if (theme >= 0) setcolors2(theme);
}
// The settings reader calls this once the colours are part of the program.
const bool settings_apply_colors = (apply_color_settings = apply_scheme_and_theme, true);
}  // namespace
