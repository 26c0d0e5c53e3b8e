/*
 * Holds the sheet-size dialog, which shows MATERIAL_w and MATERIAL_h in two fields and writes them
 * back only when both are valid, and the about box with its title and build date. Both windows
 * follow the same cycle: show drops any earlier window and builds a modal one, the window's close
 * box runs the cancel callback, and hide drops the window through drop_dialog_window and clears
 * every widget pointer.
 */
#include "dialogs_sheet.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include "build_date.h"
#include "colors.h"
#include "dialog_style.h"
#include "dialogs_cmds.h"
#include "dialogs_logic.h"
#include "lang.h"
#include "numrange.h"
#include "settings.h"
#include "strutil.h"

CWinMaterial winmaterial;
CAbout winABOUT;

namespace {

// Builds one sheet field: its label carries the job's length unit, and it starts with the current
// value written to three decimals.
Fl_Input* sheet_input(int y, int label, double value) {
  auto* in = new Fl_Input(125, y, 190, 25);
  in->copy_label(numrange::labelled(L(label), numrange::length_unit(TABLE_im)).c_str());
  in->textfont(5);
  in->textsize(16);
  style_theme_input(in);
  in->value(double_to_string(value, 3).c_str());
  return in;
}

}  // namespace

// ---------------------------------------------------------------- sheet size

void CWinMaterial::show() {
  // A second show replaces the open window instead of stacking another one.
  if (win) hide();
  win = new Fl_Double_Window((Fl::w() - 340) / 2, 200, 340, 250);
  win->copy_label(L(178).c_str());
  win->color(col_win);
  // The close box goes through cancel, so closing the window also clears the widget pointers.
  win->callback(btn_cancel_cb, this);
  inp_width = sheet_input(25, 179, MATERIAL_w);
  inp_height = sheet_input(60, 180, MATERIAL_h);
  btn_ok = dialog_button(100, 185, 80, 40, L(181), btn_ok_cb, this);
  btn_cancel = dialog_button(190, 185, 80, 40, L(182), btn_cancel_cb, this, /*cancel=*/true);
  show_modal(win);
}

void CWinMaterial::hide() {
  // The pointers are cleared so that nothing reaches the dropped widgets.
  drop_dialog_window(win);
  btn_ok = btn_cancel = nullptr;
  inp_width = inp_height = nullptr;
}

bool CWinMaterial::shown() const { return win && win->shown(); }

bool CWinMaterial::confirm() {
  // Returns false when no dialog is open.
  if (!win) return false;
  double w = 0, h = 0;
  std::string problem = numrange::check(inp_width->value(), numrange::sheet_width(), w);
  // Height is checked only once the width has passed, so the message names the first field that
  // fails.
  if (problem.empty()) problem = numrange::check(inp_height->value(), numrange::sheet_height(), h);
  if (!problem.empty()) {
    fl_beep();
    // The sheet stays as it was; for example a width of "48in" is refused and neither dimension
    // changes.
    dialogs_report(problem + " The sheet size is unchanged.");
    return false;
  }
  // Both dimensions are assigned together, and only after both checks have passed.
  MATERIAL_w = w;
  MATERIAL_h = h;
  // The values are read from the fields before hide drops them.
  hide();
  return true;
}

void CWinMaterial::btn_ok_cb(Fl_Widget*, void* data) { static_cast<CWinMaterial*>(data)->confirm(); }
void CWinMaterial::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CWinMaterial*>(data)->hide(); }

// ---------------------------------------------------------------- about

void CAbout::show() {
  if (win) hide();
  // Centred on the screen both ways, unlike the sheet dialog, which sits at a fixed height.
  win = new Fl_Double_Window((Fl::w() - 440) / 2, (Fl::h() - 430) / 2, 440, 430);
  win->copy_label(L(336).c_str());
  win->color(col_win);
  win->callback(btn_cancel_cb, this);

  box_title = new Fl_Box(10, 10, 420, 120, "VadAdeDav");
  box_title->box(FL_UP_BOX);
  box_title->labelfont(FL_HELVETICA_BOLD);
  box_title->labelsize(24);
  box_title->color(col_btn);
  box_title->labelcolor(col_btn_fnt);

  box_version = new Fl_Box(10, 164, 420, 35);
  // Shows the build date from vad_build_date.
  box_version->copy_label((std::string("Version compiled on ") + vad_build_date + ".").c_str());
  box_version->box(FL_UP_BOX);
  box_version->labelfont(FL_HELVETICA_BOLD);
  box_version->labelsize(16);
  box_version->color(col_btn);
  box_version->labelcolor(col_btn_fnt);

  btn_cancel = dialog_button(280, 260, 140, 40, L(335), btn_cancel_cb, this);
  show_modal(win);
}

void CAbout::hide() {
  // Uses the same drop-and-clear steps as the sheet dialog's hide.
  drop_dialog_window(win);
  btn_cancel = nullptr;
  box_title = box_version = nullptr;
}

bool CAbout::shown() const { return win && win->shown(); }

void CAbout::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CAbout*>(data)->hide(); }
