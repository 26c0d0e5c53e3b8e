/*
 * Lists TrueType font files and runs the modal chooser dialog that offers them. collect walks one
 * folder with fl_filename_list, descending into sub-folders within a depth and file-count cap, and
 * names each file by its path below the starting folder; font_files_in and fillfontsintobrowser
 * wrap it. show builds a fresh window each time and fills the browser from all system font
 * folders, while list_folders records in line_folders_ the folder of each browser line, so the OK
 * callback can pair the chosen line with its folder. hide deletes the window and nulls every
 * widget pointer, which ends the caller's wait on shown().
 */
#include "fontchooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/filename.H>

#include <cstring>

#include "colors.h"
#include "dialog_style.h"
#include "globals.h"
#include "lang.h"
#include "platform.h"

CFontChooser winFONTCHOOSER;

namespace {

// Limits of the sub-folder search: links may loop, and a font tree is never
// this deep or this large.
constexpr int MAX_FONT_DEPTH = 8;
constexpr std::size_t MAX_FONT_FILES = 20000;

// Only these two exact spellings match, so "font.Ttf" is not listed; a name without a dot has an
// empty extension and matches neither.
bool is_font_name(const char* name) {
  const char* ext = fl_filename_ext(name);
  return std::strcmp(ext, ".ttf") == 0 || std::strcmp(ext, ".TTF") == 0;
}

// `folder` must end in "/" because names are appended to it directly; for example
// "/usr/share/fonts/" holding "dejavu/DejaVuSans.ttf" yields the name "dejavu/DejaVuSans.ttf" when
// `prefix` starts empty.
void collect(const std::string& folder, const std::string& prefix, bool recursive, int depth,
             std::vector<std::string>& out) {
  dirent** list = nullptr;
  int n = fl_filename_list(folder.c_str(), &list, fl_numericsort);
  // A negative count is freed as zero entries, so an unreadable folder adds nothing and leaks no
  // list.
  if (n <= 0 || !list) {
    if (list) fl_filename_free_list(&list, n < 0 ? 0 : n);
    return;
  }
  // The cap is tested before every entry and again inside each nested call, so the list stops
  // growing once it holds MAX_FONT_FILES names.
  for (int i = 0; i < n && out.size() < MAX_FONT_FILES; ++i) {
    std::string name = list[i]->d_name;
    // The toolkit may mark folders with a trailing "/"; stripping it keeps joined paths free of a
    // double slash.
    if (!name.empty() && name.back() == '/') name.pop_back();
    if (name.empty() || name == "." || name == "..") continue;
    std::string full = folder + name;
    // Folders are never listed as fonts, even with a ".ttf" name, and are skipped entirely when
    // not recursive.
    if (fl_filename_isdir(full.c_str())) {
      // The starting folder is depth 0, so at most MAX_FONT_DEPTH levels of sub-folders below it
      // are searched.
      if (recursive && depth < MAX_FONT_DEPTH) collect(full + "/", prefix + name + "/", true, depth + 1, out);
      continue;
    }
    if (is_font_name(name.c_str())) out.push_back(prefix + name);
  }
  fl_filename_free_list(&list, n);
}

std::string with_slash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

Fl_Button* make_button(int x, int y, int w, int h, int text) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(L(text).c_str());
  b->labelsize(16);
  b->labelfont(1);
  return b;
}

}  // namespace

std::vector<std::string> system_font_folders() {
  const std::string home = with_slash(platform::home_dir());
  return {"/usr/share/fonts/", home + ".fonts/", home + ".local/share/fonts/"};
}

std::vector<std::string> font_files_in(const std::string& folder, bool recursive) {
  std::vector<std::string> out;
  // An empty folder yields nothing instead of becoming "/" and listing the root.
  if (!folder.empty()) collect(with_slash(folder), "", recursive, 0, out);
  return out;
}

void fillfontsintobrowser(const std::string& folder, Fl_Browser* browser) {
  browser->clear();
  // Format character 0 keeps names that start with "@" from being read as formatting codes.
  browser->format_char(0);
  for (const std::string& n : font_files_in(folder, false)) browser->add(n.c_str());
}

// line_folders_ grows by one entry per added browser line, so browser line v (counted from 1) has
// its folder at index v - 1.
void CFontChooser::list_folders(const std::vector<std::string>& folders, bool recursive) {
  brw->clear();
  line_folders_.clear();
  for (const std::string& f : folders) {
    for (const std::string& n : font_files_in(f, recursive)) {
      brw->add(n.c_str());
      line_folders_.push_back(with_slash(f));
    }
  }
}

void CFontChooser::show() {
  result.clear();
  if (window) hide();
  // Centred horizontally on the screen width, 10 pixels from the top.
  window = new Fl_Double_Window((Fl::w() - 790) / 2, 10, 790, 600);
  window->copy_label(L(249).c_str());
  window->set_modal();
  window->color(col_win);

  grp_buttons = new Fl_Group(601, 10, 180, 580);
  grp_buttons->box(FL_GTK_UP_BOX);
  grp_buttons->color(col_grp);
  btn_myfonts = make_button(620, 30, 140, 40, 250);
  btn_myfonts->color(col_btn);
  btn_myfonts->labelcolor(col_btn_fnt);
  btn_myfonts->callback(btn_myfonts_cb, this);
  btn_ok = make_button(620, 300, 140, 40, 251);
  btn_ok->color(col_btn);
  btn_ok->labelcolor(col_btn_fnt);
  btn_ok->callback(btn_ok_cb, this);
  btn_cancel = make_button(620, 460, 140, 40, 252);
  style_cancel_button(btn_cancel);
  btn_cancel->callback(btn_cancel_cb, this);
  grp_buttons->end();

  grp_list = new Fl_Group(10, 10, 580, 580);
  grp_list->box(FL_GTK_UP_BOX);
  grp_list->color(col_grp);
  brw = new Fl_Hold_Browser(20, 20, 560, 560);
  brw->textfont(FL_COURIER);
  brw->textsize(22);
  brw->color(col_brw);
  brw->selection_color(static_cast<Fl_Color>(col_brw_pointer));
  brw->format_char(0);  // file names are shown as they are, "@" included
  grp_list->end();
  window->end();

  // Every system font folder, sub-folders included: fonts live in folders
  // of their own below them.
  const std::vector<std::string> sys = system_font_folders();
  // Only a default; OK replaces it with the folder of the chosen line.
  folder = sys.front();
  list_folders(sys, true);
  make_readable(window);
  window->show();
}

int CFontChooser::shown() { return window ? window->shown() : 0; }

void CFontChooser::hide() {
  if (!window) return;
  window->hide();
  // Deletion is deferred by the toolkit; the pointers are nulled at once so shown() returns 0 and
  // no stale widget is reached.
  Fl::delete_widget(window);
  window = nullptr;
  btn_ok = btn_cancel = btn_myfonts = nullptr;
  brw = nullptr;
  grp_buttons = grp_list = nullptr;
}

void CFontChooser::btn_ok_cb(Fl_Widget*, void* data) {
  auto* c = static_cast<CFontChooser*>(data);
  int v = c->brw ? c->brw->value() : 0;
  // Value 0 means no line is selected: `result` then stays empty from show, and the window closes
  // as if cancelled.
  if (v > 0 && static_cast<std::size_t>(v) <= c->line_folders_.size()) {
    c->name = c->brw->text(v);
    c->folder = c->line_folders_[static_cast<std::size_t>(v) - 1];
    c->result = "OK";
  }
  c->hide();
}

void CFontChooser::btn_cancel_cb(Fl_Widget*, void* data) {
  auto* c = static_cast<CFontChooser*>(data);
  c->result = "CANCEL";
  c->hide();
}

void CFontChooser::btn_myfonts_cb(Fl_Widget*, void* data) {
  auto* c = static_cast<CFontChooser*>(data);
  // Replaces the list with the files of this one folder only, without sub-folders.
  c->folder = gcurfolder + "/fonts/";
  c->list_folders({c->folder}, false);
}
