/*
 * The open dialog: a modal window with a list of favorite folders, a list of the job files in the
 * chosen folder, a name field and a preview canvas. Clicking a favorite lists its files, or drops
 * the favorite when its folder is gone. Clicking a file reads it into drwopen and redraws the
 * preview, and Copy appends the selected parts of drwopen to drwcopy. OK stores name, folder and
 * result "OK", while Cancel or the title bar's close store "CANCEL"; both tear the window down.
 * The preview maps world to pixels through the OPEN view globals, which keep their view between
 * showings.
 */
#include "opendialog.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Output.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "drawing.h"
#include "favorites.h"
#include "jobfile.h"
#include "lang.h"
#include "numtext.h"
#include "openview.h"
#include "platform.h"
#include "segment_chords.h"
#include "settings.h"
#include "sheetpainter.h"
#include "strutil.h"

// The dialog object; every callback gets it back through its data pointer, which show() sets to
// this.
CFileDia2 FOPEN;

namespace {

// The name field holds this until a file is clicked or a name is typed; OK refuses it, so a bare
// OK can never open a job.
constexpr const char* NONAME = "noname";

std::string native_choose_folder(const std::string& start, const std::string& title) {
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.directory(start.c_str());
  chooser.title(title.c_str());
  // An empty result is what btn_plus_cb treats as "nothing chosen", so cancel, failure and a null
  // filename all end the same way.
  if (chooser.show() != 0) return "";  // cancelled (1) or failed (-1)
  const char* f = chooser.filename();
  return f ? f : "";
}

void style_list(Fl_Hold_Browser* b) {
  b->color(col_brw);
  b->selection_color(static_cast<Fl_Color>(col_brw_pointer));
  b->textfont(FL_COURIER);
  b->textsize(18);
  // Folder and file names are shown as they are: a name beginning with "@"
  // is no formatting code here.
  b->format_char(0);
}

Fl_Button* make_button(int x, int y, int w, int h, const char* label, Fl_Callback* cb, void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(label);
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  b->labelsize(16);
  b->callback(cb, data);
  return b;
}

Fl_Group* make_group(int x, int y, int w, int h, const char* label) {
  auto* g = new Fl_Group(x, y, w, h);
  if (label) g->copy_label(label);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  g->labelcolor(col_grp_fnt);
  return g;
}

// The outline of a pixel rectangle.
void open_box(Painter& p, int x1, int y1, int x2, int y2) {
  p.line(x1, y1, x2, y1);
  p.line(x2, y1, x2, y2);
  p.line(x2, y2, x1, y2);
  p.line(x1, y2, x1, y1);
}

// A segment string, one line per chord; pieces without four readable
// numbers are passed over.
void open_segments(Painter& p, const std::string& s) {
  for_each_chord(s, [&p](double x1, double y1, double x2, double y2) {
    p.line(OPENSCALEX(x1), OPENSCALEY(y1), OPENSCALEX(x2), OPENSCALEY(y2));
  });
}

}  // namespace

// btn_plus_cb calls through this function object, so any function with the same signature can
// replace the native chooser.
std::function<std::string(const std::string&, const std::string&)> CFileDia2::choose_folder = native_choose_folder;

// ---------------------------------------------------------------- pure parts

std::vector<std::string> list_job_files(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  dirent** list = nullptr;
  const int n = fl_filename_list(folder.c_str(), &list, fl_numericsort);
  if (n < 0) return names;
  for (int i = 0; i < n; ++i) {
    std::string entry = list[i]->d_name;
    // Entries the list marks as folders with a trailing slash are skipped at once; the others are
    // still checked on disk.
    const bool marked_dir = !entry.empty() && entry.back() == '/';
    if (!marked_dir && !fl_filename_isdir((folder + "/" + entry).c_str()) &&
        std::string(fl_filename_ext(entry.c_str())) == ext) {
      names.push_back(entry);
    }
  }
  fl_filename_free_list(&list, n);
  return names;
}

// Keeps every row except the one at index and any row that is blank after trimming; an index past
// the end drops only blanks. Example: {"a", " ", "b"} with index 0 gives {"b"}.
std::vector<std::string> favorites_without(const std::vector<std::string>& rows, std::size_t index) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i != index && !trim(rows[i]).empty()) kept.push_back(rows[i]);
  }
  return kept;
}

// For example, the prefix "ClipBoard:" with 3 parts in drwcopy gives "ClipBoard:3".
std::string clipboard_text(const std::string& prefix) { return prefix + std::to_string(drwcopy.parts.size()); }

// ---------------------------------------------------------------- dialog

void CFileDia2::show() {
  // A second show() first tears down the earlier window, so at most one exists.
  if (win) hide();
  const int WW = Fl::w() - 100;
  const int HH = Fl::h() - 100;
  // hh is the height of each of the two left groups; a screen 1080 high gives HH 980 and hh 440.
  const int hh = (HH - 100) / 2;

  win = new Fl_Double_Window(50, 10, WW, HH);
  win->copy_label(L(122).c_str());
  win->color(col_win);
  win->callback(window_cb, this);

  // On a narrow screen the clipboard's count and Select all go on a second
  // row of the top group, and the preview starts below it.
  const bool two_rows = WW - 470 < 1110 - 460;
  const int row2 = two_rows ? 45 : 0;
  canv = new OPENCanvas(460, 100 + row2, WW - 470, HH - 110 - row2);

  grp_top = make_group(460, 20, WW - 470, 70 + row2, nullptr);
  btn_copy = make_button(480, 35, 180, 40, L(123).c_str(), btn_copy_cb, this);
  btn_clear = make_button(670, 35, 140, 40, L(124).c_str(), btn_clear_cb, this);
  // On two rows x2 is -340, which puts the count box at x 480 under Copy and Select all at x 640,
  // both 45 pixels lower.
  const int x2 = two_rows ? 480 - 820 : 0;
  box_clip = new Fl_Box(820 + x2, 35 + row2, 150, 40);
  box_clip->box(FL_SHADOW_BOX);
  box_clip->labelfont(FL_HELVETICA_BOLD);
  box_clip->labelsize(16);
  box_clip->labelcolor(216);
  box_clip->copy_label(L(125).c_str());
  btn_selectall = make_button(980 + x2, 35 + row2, 120, 40, L(126).c_str(), btn_selectall_cb, this);
  btn_selectall->labelfont(FL_HELVETICA_BOLD);
  grp_top->end();

  grp_fav = make_group(10, 20, 440, hh, L(127).c_str());
  brw = new Fl_Hold_Browser(21, 30, 420, hh - 50);
  style_list(brw);
  brw->callback(brw_cb, this);
  out_folder = new Fl_Output(20, hh - 15, 360, 25);
  out_folder->color(col_inp);
  out_folder->labelcolor(col_inp_lbfnt);
  out_folder->textcolor(col_inp_fnt);
  out_folder->textfont(FL_COURIER_BOLD);
  out_folder->textsize(18);
  btn_plus = make_button(385, hh - 15, 25, 25, "+", btn_plus_cb, this);
  btn_plus->labelfont(FL_HELVETICA_BOLD);
  btn_plus->labelsize(18);
  btn_minus = make_button(415, hh - 15, 25, 25, "-", btn_minus_cb, this);
  btn_minus->labelfont(FL_HELVETICA_BOLD);
  btn_minus->labelsize(18);
  grp_fav->end();

  grp_files = make_group(10, hh + 35, 440, hh + 10, L(128).c_str());
  fbrw = new Fl_Hold_Browser(20, hh + 45, 420, hh - 40);
  style_list(fbrw);
  fbrw->callback(fbrw_cb, this);
  inp_name = new Fl_Input(20, 2 * hh + 10, 420, 25);
  inp_name->color(col_inp);
  inp_name->labelcolor(col_inp_lbfnt);
  inp_name->textcolor(col_inp_fnt);
  inp_name->textfont(FL_COURIER_BOLD);
  inp_name->textsize(18);
  inp_name->value(NONAME);
  grp_files->end();

  btn_ok = make_button(200, HH - 50, 250, 40, L(129).c_str(), btn_ok_cb, this);
  btn_cancel = make_button(10, HH - 50, 170, 40, L(130).c_str(), btn_cancel_cb, this);
  style_cancel_button(btn_cancel);
  win->end();
  win->set_modal();

  load_favorites();
  // The preview starts empty on each showing until a file is clicked.
  drwopen.remove_all();
  set_clip_label(clipboard_text("ClipBoard:"));

  // The preview keeps its view from the last opening; before the first file
  // click of the run it shows the table, so its mapping never divides by 0.
  OPENWH(canv->x(), canv->y(), canv->w(), canv->h());
  if (!open_view_is_set()) open_view_table();
  make_readable(win);
  win->show();
}

// Returns 1 only while the window exists and is shown.
int CFileDia2::shown() const { return win && win->shown() ? 1 : 0; }

void CFileDia2::hide() {
  if (!win) return;
  win->hide();
  // The deletion is deferred until control returns to the event loop, so hide() can run inside the
  // window's own callbacks.
  Fl::delete_widget(win);
  win = nullptr;
  // Every widget pointer is cleared, so the guards in update, set_clip_label and load_favorites
  // see that there is no window.
  btn_ok = btn_cancel = btn_plus = btn_minus = btn_copy = btn_clear = btn_selectall = nullptr;
  inp_name = nullptr;
  out_folder = nullptr;
  brw = fbrw = nullptr;
  grp_top = grp_fav = grp_files = nullptr;
  canv = nullptr;
  box_clip = nullptr;
}

// Appends without clearing; callers clear fbrw first.
void CFileDia2::update(const std::string& dir) {
  if (!fbrw) return;
  for (const std::string& n : list_job_files(dir, ext)) fbrw->add(n.c_str());
}

void CFileDia2::set_clip_label(const std::string& text) {
  // Fl_Box::label keeps the pointer without copying it, so the text lives in clip_label_ for as
  // long as the box shows it.
  clip_label_ = text;
  if (box_clip) {
    box_clip->label(clip_label_.c_str());
    box_clip->redraw();
  }
}

void CFileDia2::load_favorites() {
  if (!brw) return;
  brw->clear();
  for (const std::string& row : favorites::read()) brw->add(row.c_str());
}

void CFileDia2::brw_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  // Browser rows count from 1, and 0 means no row is selected.
  const int v = self->brw->value();
  if (v <= 0) return;
  const std::string dir = self->brw->text(v) ? self->brw->text(v) : "";
  if (folderexist(dir)) {
    self->out_folder->value(dir.c_str());
    self->fbrw->clear();
    self->update(dir);
  } else {
    // The missing folder's row (v - 1 counted from zero) is dropped along with any blank rows, the
    // favorites are rewritten and the list is reloaded.
    std::vector<std::string> rows;
    for (int i = 1; i <= self->brw->size(); ++i) rows.push_back(self->brw->text(i) ? self->brw->text(i) : "");
    favorites::rewrite(favorites_without(rows, static_cast<std::size_t>(v - 1)));
    self->load_favorites();
  }
  // Reset in both cases, so OK cannot accept a file name left from an earlier folder.
  self->inp_name->value(NONAME);
}

void CFileDia2::fbrw_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  const int v = self->fbrw->value();
  if (v <= 0) return;
  self->inp_name->value(self->fbrw->text(v));
  const std::string path = std::string(self->out_folder->value()) + "/" + self->inp_name->value();
  // Only a dialog for ".jb" files reads the file; each click also resets the view to the whole
  // table.
  if (self->ext == ".jb") drwopen = readfile(path);
  open_view_table();
  self->canv->redraw();
}

void CFileDia2::btn_plus_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  // The chooser starts in the folder shown, else in the user's home.
  std::string start = self->out_folder->value();
  if (!folderexist(start)) start = platform::home_dir();
  std::string dir = choose_folder(start, L(121));
  if (dir.empty()) return;
  // Backslashes become forward slashes, so the folder joins paths with "/" and matches favorite
  // rows as text.
  for (char& c : dir)
    if (c == '\\') c = '/';
  self->fbrw->clear();
  self->update(dir);
  self->out_folder->value(dir.c_str());
  bool listed = false;
  for (int i = 1; i <= self->brw->size(); ++i) {
    const char* t = self->brw->text(i);
    if (t && dir == t) listed = true;
  }
  // The folder is added only when no favorite row equals it exactly.
  if (!listed) {
    favorites::add(dir, favorites::Match::Exact);
    self->load_favorites();
  }
}

void CFileDia2::btn_minus_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  const int v = self->brw->value();
  // Removes the shown row only; the stored favorites are not rewritten here.
  if (v > 0) self->brw->remove(v);
}

void CFileDia2::btn_copy_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  // Each press appends the selected parts again, so repeated presses copy them again.
  for (const part& p : drwopen.parts)
    if (p.selected) drwcopy.append(p);
  self->set_clip_label(clipboard_text(L(120)));
}

void CFileDia2::btn_clear_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  drwcopy.remove_all();
  self->set_clip_label(clipboard_text(L(120)));
}

void CFileDia2::btn_selectall_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  drwopen.select_all();
  self->set_clip_label(clipboard_text(L(120)));
  self->canv->redraw();
}

void CFileDia2::btn_ok_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  const std::string typed = self->inp_name->value();
  // A refused name leaves the dialog open. A hand-typed name is accepted as well as a clicked one.
  if (typed == NONAME) {
    show_refusal(std::string("No job is chosen: \"") + NONAME +
                 "\" names no job file. Click a job file in the list, then press \"" + L(129) + "\".");
    return;
  }
  self->name = typed;
  self->folder = self->out_folder->value();
  self->result = "OK";
  self->hide();
}

void CFileDia2::btn_cancel_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CFileDia2*>(data);
  self->result = "CANCEL";
  self->hide();
}

// Closing the window counts as Cancel.
void CFileDia2::window_cb(Fl_Widget* w, void* data) { btn_cancel_cb(w, data); }

// ---------------------------------------------------------------- preview

void OPENCanvas::paint(Painter& p) {
  // The mapping is refreshed on every paint, so it follows the canvas's present size.
  OPENWH(x(), y(), w(), h());
  // The clip keeps lines beyond the canvas off the left-hand groups.
  p.push_clip(x(), y(), w(), h());
  p.color(56);
  p.rectf(x(), y(), w(), h());
  // The hint stands out from the preview's black as a label would.
  p.color(readable_on(39, 56, READABLE_CONTRAST * CONTRAST_AIM));
  p.font(0, 18);
  p.text(L(119), x() + 20, y() + 20);
  p.color(COLOR_ZEB_AXIS);
  open_box(p, OPENSCALEX(0), OPENSCALEY(0), OPENSCALEX(TABLE_w), OPENSCALEY(TABLE_h));
  open_box(p, OPENSCALEX(0), OPENSCALEY(0), OPENSCALEX(MATERIAL_w), OPENSCALEY(MATERIAL_h));
  for (part& pt : drwopen.parts) {
    // Each part and each of its polylines rebuilds its broken segment string on every paint before
    // it is drawn.
    pt.generate_poly_broken(24);
    for (polyline& pl : pt.polylines) {
      pl.generate_poly();
      pl.generate_poly_broken(24);
      Fl_Color c = COLOR_ZEB_OUTSIDE;
      if (pl.cut_type == "INSIDE") c = COLOR_ZEB_INSIDE;
      if (pl.cut_type == "CENTRE") c = COLOR_ZEB_CENTER;
      // Selection overrides the colour of the cut type.
      if (pt.selected) c = COLOR_ZEB_SELECT;
      p.color(c);
      p.line_style(0, 1);
      open_segments(p, pl.broken);
      p.line_style(0, 0);
    }
  }
  p.pop_clip();
}

void OPENCanvas::draw() {
  ToolkitPainter p;
  paint(p);
}

// Takes the event data as arguments, so it can be driven without the toolkit's event state. Every
// event is consumed (returns 1).
int OPENCanvas::handle_event(int event, int button, int ex, int ey, int wheel_dy) {
  switch (event) {
    case FL_PUSH:
      if (button == FL_LEFT_MOUSE) {
        drwopen.count_selected();
        // A left click selects only the part at the clicked world point.
        drwopen.select_only_one(OPENUNSCALEX(ex), OPENUNSCALEY(ey), true);
        redraw();
      } else if (button == FL_RIGHT_MOUSE) {
        // The press point is kept relative to the canvas, together with the view at the press, so
        // a drag always starts from that view and the offsets do not pile up.
        press_x = ex - x();
        press_y = ey - y();
        pan_xc = OPEN_xc;
        pan_yc = OPEN_yc;
        pan_left = OPEN_left;
      }
      break;
    case FL_MOUSEWHEEL:
      // The zoom keeps the centre; only the half width changes, by open_wheel_half.
      OPENKALKSCALE(OPEN_xc, OPEN_yc, open_wheel_half(OPEN_left, wheel_dy));
      redraw();
      break;
    case FL_DRAG:
    case FL_RELEASE:
      if (button == FL_RIGHT_MOUSE) {
        drag_x = ex - x();
        drag_y = ey - y();
        // Both points are unscaled with the present mapping. Since the half width stays pan_left,
        // their difference is the drag length in world units, and moving the centre back by it
        // makes the drawing follow the mouse.
        const double p1x = OPENUNSCALEX(press_x + x()), p1y = OPENUNSCALEY(press_y + y());
        const double p2x = OPENUNSCALEX(drag_x + x()), p2y = OPENUNSCALEY(drag_y + y());
        OPENKALKSCALE(pan_xc - (p2x - p1x), pan_yc - (p2y - p1y), pan_left);
        redraw();
      }
      break;
    default:
      break;
  }
  return 1;
}

int OPENCanvas::handle(int event) {
  // Passes the toolkit's present event data on to handle_event.
  return handle_event(event, Fl::event_button(), Fl::event_x(), Fl::event_y(), Fl::event_dy());
}
