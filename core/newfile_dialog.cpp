/*
 * Runs the shared name-and-folder dialog. show() builds the widgets anew each time and fills them
 * from `name`, `folder` and the favorites list. OK goes through confirm(), which checks the fields
 * and copies them back into `name` and `folder` before hide() drops the widgets. Cancel and the
 * close box set `result` to "CANCEL" instead. The folder field is read-only: it changes only
 * through a list row or the native folder chooser, whose callbacks reach the dialog through the
 * `this` given as their data.
 */
#include "newfile_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Pixmap.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "favorites.h"
#include "globals.h"
#include "lang.h"
#include "notice.h"
#include "platform.h"
#include "strutil.h"
#include "userfolder.h"

// The folder picture of the tool-bar icon set.  The icons belong to the main
// window's library; a program built without them (the tests of this folder)
// shows the button without a picture.
#include "icons.h"

CNewFile windownewfile;

// By default a refusal opens a warning window; assigning another function, as tests do, collects
// the messages instead.
std::function<void(const std::string&)> CNewFile::report = [](const std::string& text) {
  show_warning(text);
};

namespace {

void style_text_field(Fl_Input* f) {
  f->textfont(FL_COURIER_BOLD);
  f->textsize(18);
  f->color(col_inp);
  f->labelcolor(col_inp_lbfnt);
  f->textcolor(col_inp_fnt);
}

void style_button(Fl_Button* b) {
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(16);
  b->color(col_btn);
  b->labelcolor(readable_on(col_btn_fnt, col_btn));
}

}  // namespace

void CNewFile::show() {
  // A window still open is torn down first, so calling show() twice never leaves two sets of
  // widgets.
  if (win) hide();
  win = new Fl_Double_Window((Fl::w() - 700) / 2, 150, 690, 550);
  win->copy_label(L(110).c_str());
  win->color(col_win);
  win->callback(window_cb, this);

  inp_name = new Fl_Input(110, 5, 430, 30);
  inp_name->copy_label(L(111).c_str());
  style_text_field(inp_name);
  inp_name->value(name.c_str());

  out_folder = new Fl_Output(110, 45, 430, 30);
  out_folder->copy_label(L(112).c_str());
  style_text_field(out_folder);
  out_folder->value(folder.c_str());

  brw = new Fl_Hold_Browser(10, 90, 530, 450);
  brw->textfont(FL_COURIER);
  brw->textsize(18);
  brw->color(col_brw);
  brw->selection_color(static_cast<Fl_Color>(col_brw_pointer));
  brw->format_char(0);  // a folder is shown as it is, "@" included
  brw->callback(brw_cb, this);
  // Each favorite folder becomes one row, which brw_cb copies into the folder field when it is
  // picked.
  for (const std::string& row : favorites::read()) brw->add(row.c_str());

  btn_nat = new Fl_Button(550, 5, 130, 70);
  btn_nat->copy_label(L(113).c_str());
  style_button(btn_nat);
  if (treefolder_pixmap) {
    btn_nat->image(treefolder_pixmap);
    btn_nat->align(FL_ALIGN_IMAGE_OVER_TEXT | FL_ALIGN_INSIDE);
  }
  btn_nat->callback(btn_nat_cb, this);

  btn_ok = dialog_button(550, 350, 130, 40, L(114), btn_ok_cb, this);
  // Return after typing the name is OK, as in any file dialog: writing over
  // a file that exists is asked about after, with Cancel the default.
  btn_ok->shortcut(FL_Enter);
  btn_cancel = dialog_button(550, 500, 130, 40, L(115), btn_cancel_cb, this, /*cancel=*/true);
  show_modal(win);
}

void CNewFile::hide() {
  if (!win) return;
  drop_dialog_window(win);
  // Clearing the pointers lets later calls see that no widgets exist: set_folder_field then does
  // nothing and chooser_start falls back to `folder`.
  btn_ok = btn_cancel = btn_nat = nullptr;
  inp_name = nullptr;
  out_folder = nullptr;
  brw = nullptr;
}

bool CNewFile::is_shown() const { return win && win->shown(); }

bool CNewFile::confirm() {
  if (!win) return false;
  std::string typed = inp_name->value();
  std::string shown = out_folder->value();
  // A name of blanks only counts as empty. When both fields are empty, only the missing name is
  // reported, and focus goes to the name field; otherwise it goes to the folder button.
  if (trim(typed).empty() || trim(shown).empty()) {
    const bool no_name = trim(typed).empty();
    (no_name ? static_cast<Fl_Widget*>(inp_name) : btn_nat)->take_focus();
    report(no_name ? "The file needs a name: type one into \"" + L(111) + "\"."
                   : "The file needs a folder: choose one with \"" + L(113) + "\" or from the list.");
    return false;
  }
  // Nothing goes into the installed system's folders, whoever runs the
  // program.
  if (userfolder::is_system(shown)) {
    btn_nat->take_focus();
    report(userfolder::why_not_users(shown) + " Choose a folder of your own with \"" + L(113) +
           "\" or from the list.");
    return false;
  }
  // The name is kept as typed, surrounding blanks included; only the emptiness test trims it.
  name = typed;
  folder = shown;
  // `result` is set before hide(), so a caller polling is_shown() finds the answer as soon as the
  // window is gone.
  result = "OK";
  hide();
  return true;
}

void CNewFile::cancel() {
  result = "CANCEL";
  hide();
}

void CNewFile::set_folder_field(const std::string& path) {
  if (!out_folder) return;
  // For example, "C:\jobs\a" is shown as "C:/jobs/a".
  out_folder->value(replace_char_cpp(path, '\\', '/').c_str());
}

std::string CNewFile::chooser_start() const {
  // Without widgets, the folder to try first is the stored `folder`; a path that no longer exists
  // falls through to the job folder, then home.
  std::string shown = out_folder ? out_folder->value() : folder;
  if (platform::folder_exists(shown)) return shown;
  if (platform::folder_exists(gFOLDER)) return gFOLDER;
  return platform::home_dir();
}

void CNewFile::btn_ok_cb(Fl_Widget*, void* data) { static_cast<CNewFile*>(data)->confirm(); }

void CNewFile::btn_cancel_cb(Fl_Widget*, void* data) { static_cast<CNewFile*>(data)->cancel(); }

void CNewFile::window_cb(Fl_Widget*, void* data) { static_cast<CNewFile*>(data)->cancel(); }

void CNewFile::brw_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CNewFile*>(data);
  int row = self->brw->value();
  // Rows count from 1, and 0 means no row is selected, so a click that clears the selection leaves
  // the field unchanged.
  if (row > 0) {
    const char* text = self->brw->text(row);
    self->out_folder->value(text ? text : "");
  }
}

void CNewFile::btn_nat_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CNewFile*>(data);
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(L(109).c_str());
  std::string start = self->chooser_start();
  chooser.directory(start.c_str());
  if (chooser.show() != 0) return;  // cancelled or failed: nothing changes
  const char* picked = chooser.filename();
  // An empty or null pick leaves the field as it was.
  if (picked && *picked) self->set_folder_field(picked);
}
