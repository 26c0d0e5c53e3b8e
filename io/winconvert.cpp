/*
 * Builds and runs the conversion dialog: each of its three tabs (DXF, SVG, BMP) leads a file
 * through choosing it, converting it and showing the written path in a box, and Open hands the
 * last written job to the main window through `result`, `jb_name` and `cleanup`. Conversions run
 * on the UI thread, so set_running switches off the tabs and Open while progress_fn redraws and
 * handles events, letting Cancel or the close box set stop_requested. Questions to the user go
 * through the std::function members the constructor fills, so they can be replaced. show builds
 * every widget anew; hide deletes the window and nulls all widget pointers, which helpers such as
 * set_box and set_running check before use.
 */
#include "winconvert.h"

#include "numtext.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "colors.h"
#include "dialog_style.h"
#include "convertjob.h"
#include "lang.h"
#include "notice.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "userfolder.h"

// The one dialog object, declared extern in the header for the main window.
CWinConvert winCONVERT;

namespace {

// `data` is the `this` that show passes with every callback.
CWinConvert* self(void* data) { return static_cast<CWinConvert*>(data); }

std::string box_text(Fl_Box* b) { return (b && b->label()) ? b->label() : ""; }

// A null box is ignored, so calls made after hide do nothing; copy_label keeps its own copy of the
// text.
void set_box(Fl_Box* b, const std::string& text) {
  if (!b) return;
  b->copy_label(text.c_str());
  // A line wider than its box shows its end, a path's file name, cut at the
  // front.
  if (!(b->align() & FL_ALIGN_WRAP)) {
    // fl_width measures in the current font, so the box's font and size are set first.
    fl_font(b->labelfont(), b->labelsize());
    // The room is the box width less its frame and a 6-pixel margin: a 540-wide box with a frame
    // of width f takes text up to 534 - f pixels wide.
    const bool fits = fl_width(text.c_str()) <= b->w() - Fl::box_dw(b->box()) - 6;
    // Right alignment with clipping keeps the end of a long path visible; boxes that wrap, such as
    // the size line, keep their own alignment.
    b->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP | (fits ? FL_ALIGN_CENTER : FL_ALIGN_RIGHT));
  }
  b->redraw();
}

// The folder a chooser starts in: the one the dialog has always named, or
// the user's home folder where that does not exist.
std::string start_folder() {
  return platform::folder_exists("c:/") ? std::string("c:/") : platform::home_dir();
}

std::string native_choose(const char* filter, const std::string& title) {
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_FILE);
  const std::string dir = start_folder();
  chooser.directory(dir.c_str());
  chooser.filter(filter);
  chooser.title(title.c_str());
  if (chooser.show() != 0) return "";  // cancelled (1) or failed (-1)
  // A null file name is returned as "".
  const char* f = chooser.filename();
  return f ? f : "";
}

std::string native_choose_folder(const std::string& start) {
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.directory(start.c_str());
  chooser.title("Folder to write into");
  if (chooser.show() != 0) return "";
  const char* f = chooser.filename();
  return f ? f : "";
}

// New widgets join the group currently being built, so the make_ helpers are called between a
// group's creation and its end().
Fl_Button* make_button(int x, int y, int w, int h, const std::string& label) {
  Fl_Button* b = new Fl_Button(x, y, w, h);
  b->copy_label(label.c_str());
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  b->labelsize(16);
  return b;
}

Fl_Box* make_box(int x, int y, int w, int h) {
  Fl_Box* b = new Fl_Box(x, y, w, h);
  b->box(FL_THIN_DOWN_BOX);
  b->color(col_grp);
  b->labelsize(16);
  b->labelfont(FL_COURIER_BOLD);
  return b;
}

Fl_Group* make_tab(const char* label) {
  // All three tabs take the same rectangle inside the Fl_Tabs, below its row of tab labels.
  Fl_Group* g = new Fl_Group(10, 45, 740, 165, label);
  g->color(col_tabs_grp);
  g->selection_color(col_tabs_grp_selection);
  g->labelsize(16);
  return g;
}

}  // namespace

// Default ways of talking to the user, built on the toolkit's dialogs; any of them may be replaced
// afterwards.
CWinConvert::CWinConvert() {
  tell = [](const std::string& text) { show_warning(text); };
  ask = [](const std::string& q, const std::string& b0, const std::string& b1) {
    return ask_question(q, b0.c_str(), b1.c_str(), nullptr);
  };
  ask_scale = [](const std::string& q, const std::string& keep, const std::string& scale, bool scale_default) {
    // Return answers the default; closing the window keeps the scale.
    if (scale_default) return ask_question(q, keep.c_str(), scale.c_str(), nullptr) == 1;
    // Scaling is chosen only when the returned index is the scale button's place: 1 in the first
    // layout, 2 in this one.
    return ask_question(q, nullptr, keep.c_str(), scale.c_str()) == 2;
  };
  // Subtracting 1 maps the buttons onto ask_where's answers: Cancel 0 gives -1, "Write it there" 1
  // gives 0, "Choose a folder..." 2 gives 1.
  ask_where = [](const std::string& q) { return ask_question(q, "Cancel", "Write it there", "Choose a folder...") - 1; };
  confirm = [](const std::string& q) {
    return ask_risky(q, L(162), L(114));
  };
  choose = native_choose;
  choose_folder = native_choose_folder;
}

CWinConvert::~CWinConvert() = default;

void CWinConvert::show() {
  // Reset so an Open from an earlier showing is not taken as this one's answer.
  result = false;
  // A window still open is torn down first; show always starts from fresh widgets.
  if (window) hide();
  // Centred across the screen, 300 pixels from its top.
  window = new Fl_Double_Window((Fl::w() - 760) / 2, 300, 760, 270);
  window->copy_label(L(151).c_str());
  window->color(col_win);
  window->set_modal();

  tabs = new Fl_Tabs(10, 10, 740, 200);
  tabs->selection_color(col_tabs_sel);
  tabs->labelcolor(col_tabs_label);
  tabs->color(col_tabs);
  tabs->callback(tabs_cb, this);
  // The size lines described files of the previous window, whose path boxes are gone.
  size_line_dxf.clear();
  size_line_bmp.clear();

  grp_dxf = make_tab("DXF");
  btn_chooseDXF = make_button(20, 55, 170, 40, L(152));
  box_dxf_path = make_box(200, 55, 540, 40);
  btn_checkDXFunit = make_button(20, 105, 170, 40, L(153));
  // The unit boxes reach to the scale field's label: their texts are set in
  // the proportional font, at most 12 points, the longest a declared unit
  // with the job's ("Declared in US survey inches", "... as the job").  The
  // two share the 40 pixels beside the check button, each as tall as its
  // text in the font served.
  {
    // Two boxes share 40 pixels with a 2-pixel gap: most is 19, and room is what is left inside a
    // box's frame for the text.
    const int most = (40 - 2) / 2, room = most - Fl::box_dh(FL_THIN_DOWN_BOX);
    const int size = label_size_to_fit(FL_HELVETICA, 12, room);
    fl_font(FL_HELVETICA, size);
    const int h = std::min(most, fl_height() + Fl::box_dh(FL_THIN_DOWN_BOX));
    // Box A is pushed down by 19 - h so that it ends at 124, just above box B at 126, however
    // short the font makes them.
    box_unitA = make_box(200, 105 + (most - h), 260, h);
    box_unitB = make_box(200, 105 + most + 2, 260, h);
    for (Fl_Box* b : {box_unitA, box_unitB}) {
      b->labelfont(FL_HELVETICA);
      b->labelsize(size);
    }
  }
  inp_scale = new Fl_Input(520, 113, 110, 30);
  inp_scale->copy_label(L(154).c_str());
  inp_scale->color(fl_rgb_color(155, 155, 155));
  inp_scale->textfont(FL_COURIER_BOLD);
  inp_scale->value("1.00");
  btn_DXF2JB = make_button(20, 155, 170, 40, L(155));
  box_dxf_job = make_box(200, 155, 540, 40);
  grp_dxf->end();

  grp_svg = make_tab("SVG");
  btn_chooseSVG = make_button(20, 55, 170, 40, L(156));
  box_svg_path = make_box(200, 55, 540, 40);
  btn_SVG_TO_JB = make_button(20, 105, 170, 40, L(157));
  box_svg_job = make_box(200, 105, 540, 40);
  grp_svg->end();

  grp_bmp = make_tab("BMP");
  btn_chooseBMP = make_button(20, 55, 170, 40, L(158));
  box_bmp_path = make_box(200, 55, 540, 40);
  btn_BMP2SVG = make_button(20, 105, 170, 40, L(159));
  box_traced_svg = make_box(200, 105, 540, 40);
  btn_SVG2JB = make_button(20, 155, 170, 40, L(160));
  // Narrower than the other job boxes to leave room for the clean-up check button beside it.
  box_bmp_job = make_box(200, 155, 420, 40);
  chk_cleanup = new Fl_Check_Button(630, 155, 110, 40);
  chk_cleanup->copy_label(L(163).c_str());
  chk_cleanup->color(col_btn);
  chk_cleanup->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_btn));
  chk_cleanup->selection_color(FL_GREEN);
  chk_cleanup->box(FL_UP_BOX);
  // Clean-up is ticked by default; btn_open_cb reads it into `cleanup`.
  chk_cleanup->value(1);
  grp_bmp->end();
  tabs->end();

  // The size line and the progress bar share this place; set_running shows one and hides the
  // other.
  box_bmp_size = new Fl_Box(100, 220, 560, 40);
  box_bmp_size->box(FL_NO_BOX);
  box_bmp_size->labelsize(13);
  box_bmp_size->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_win));
  box_bmp_size->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);

  progress = new Fl_Progress(100, 225, 560, 30);
  progress->minimum(0);
  progress->maximum(100);
  // Light colours of its own under dark text, in either theme.
  progress->color(fl_rgb_color(225, 225, 225));
  progress->selection_color(fl_rgb_color(150, 215, 150));
  progress->labelcolor(FL_BLACK);
  progress->labelsize(13);
  progress->hide();

  btn_open = make_button(670, 220, 80, 40, L(161));
  btn_cancel = make_button(10, 220, 80, 40, L(162));
  style_cancel_button(btn_cancel);
  window->end();

  btn_chooseDXF->callback(btn_chooseDXF_cb, this);
  btn_checkDXFunit->callback(btn_checkDXFunit_cb, this);
  btn_DXF2JB->callback(btn_DXF2JB_cb, this);
  btn_chooseSVG->callback(btn_chooseSVG_cb, this);
  btn_SVG_TO_JB->callback(btn_SVG_TO_JB_cb, this);
  btn_chooseBMP->callback(btn_chooseBMP_cb, this);
  btn_BMP2SVG->callback(btn_BMP2SVG_cb, this);
  btn_SVG2JB->callback(btn_SVG2JB_cb, this);
  btn_open->callback(btn_open_cb, this);
  btn_cancel->callback(btn_cancel_cb, this);
  // The window callback also runs on Escape and the close box, so both act as Cancel.
  window->callback(window_cb, this);
  make_readable(window);
  window->show();
}

// 0 when no window exists.
int CWinConvert::shown() { return window ? window->shown() : 0; }

void CWinConvert::hide() {
  if (!window) return;
  window->hide();
  // Deleted once the callback that closed it has returned.
  Fl::delete_widget(window);
  // Every pointer is nulled so later calls find null rather than widgets about to be deleted.
  window = nullptr;
  tabs = nullptr;
  grp_dxf = grp_svg = grp_bmp = nullptr;
  btn_chooseDXF = btn_checkDXFunit = btn_DXF2JB = nullptr;
  btn_chooseSVG = btn_SVG_TO_JB = nullptr;
  btn_chooseBMP = btn_BMP2SVG = btn_SVG2JB = nullptr;
  btn_open = btn_cancel = nullptr;
  chk_cleanup = nullptr;
  inp_scale = nullptr;
  box_dxf_path = box_unitA = box_unitB = box_dxf_job = nullptr;
  box_svg_path = box_svg_job = nullptr;
  box_bmp_path = box_traced_svg = box_bmp_job = nullptr;
  box_bmp_size = nullptr;
  progress = nullptr;
}

ProgressFn CWinConvert::progress_fn() {
  // Shared so that every copy of the returned function throttles against the same time; it starts
  // at the clock's epoch, so the first report is drawn at once.
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  return [this, last](const std::string& step, double done) {
    const auto now = std::chrono::steady_clock::now();
    // Redraws at most once per 100 ms, and not at all once a stop was requested.
    if (!stop_requested && now - *last >= std::chrono::milliseconds(100)) {
      *last = now;
      if (progress) {
        // `done` is a fraction: 0.42 shows as 42 on the 0 to 100 bar.
        progress->value(static_cast<float>(100 * done));
        progress->copy_label((step + " ... (" + L(162) + " stops the conversion)").c_str());
      }
      Fl::flush();
      // Handling pending events here is what lets a Cancel click reach btn_cancel_cb while the
      // conversion still holds the thread.
      Fl::check();
    }
    // True tells the conversion to stop.
    return stop_requested;
  };
}

void CWinConvert::set_running(bool on) {
  running = on;
  // Cleared only when a run starts, so a request left from the previous run cannot stop the new
  // one.
  if (on) stop_requested = false;
  // Switching off the tabs switches off every button on them; Cancel stays on so it can stop the
  // run.
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(tabs), static_cast<Fl_Widget*>(btn_open)}) {
    if (!w) continue;
    if (on) {
      w->deactivate();
    } else {
      w->activate();
    }
  }
  if (progress) {
    // Cleared both ways so a new run never starts from the last run's value and text.
    progress->value(0);
    progress->copy_label("");
    if (on) {
      progress->show();
    } else {
      progress->hide();
    }
  }
  if (box_bmp_size) {
    if (on) {
      box_bmp_size->hide();
    } else {
      box_bmp_size->show();
    }
  }
}

void CWinConvert::window_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  // During a run closing only asks the conversion to stop; the window stays until it returns.
  if (d->running) {
    d->stop_requested = true;
    return;
  }
  btn_cancel_cb(nullptr, data);
}

void CWinConvert::tabs_cb(Fl_Widget*, void* data) { self(data)->show_size_line(); }

void CWinConvert::set_size_line(Fl_Group* tab, const std::string& text) {
  (tab == grp_dxf ? size_line_dxf : size_line_bmp) = text;
  show_size_line();
}

void CWinConvert::show_size_line() {
  if (!tabs) return;
  const Fl_Widget* front = tabs->value();
  // The SVG tab, or any other in front, shows an empty line.
  set_box(box_bmp_size, front == grp_dxf ? size_line_dxf : front == grp_bmp ? size_line_bmp : std::string());
}

void CWinConvert::failed(Fl_Box* job_box, const std::string& message) {
  // Open must never load a job that this step did not write, nor an older
  // one of the same name.
  jb_name.clear();
  set_box(job_box, "");
  // An empty message clears the boxes without telling the user anything.
  if (!message.empty() && tell) tell(message);
}

bool CWinConvert::output_folder(const std::string& source, const std::string& what, std::string& folder) {
  // "job" comes from a drawing, anything else (the traced SVG) from a bitmap.
  const std::string source_kind = what == "job" ? "drawing" : "bitmap";
  folder.clear();
  // A missing source is named by the step itself.
  if (trim(source).empty() || !platform::file_exists(source)) return true;
  const std::string own = userfolder::folder_of(source);
  // A source in the user's own folder gets its output written beside it.
  if (userfolder::is_users(own)) return true;
  const std::string other = userfolder::for_file_from(source);
  // Without a proposed folder or a way to ask, the user goes straight to the folder chooser.
  if (!other.empty() && ask_where) {
    const int answer =
        ask_where(userfolder::why_not_users(own) + "\nThe " + what + " cannot be written beside the " + source_kind +
                  ".\n\n" + "Write it to " + userfolder::called(other) + "\n" + other + "\nor choose a folder?");
    // -1 (Cancel, Escape, close box) gives up the step.
    if (answer < 0) return false;
    // 0 returns with `folder` empty, leaving the place to the conversion's rule; 1 falls through
    // to the chooser.
    if (answer == 0) return true;
  }
  if (!choose_folder) return true;
  folder = choose_folder(other.empty() ? platform::home_dir() : other);
  // A cancelled chooser gives "" and so gives up the step.
  return !folder.empty();
}

// Lets the user pick a source file; when one was picked it goes into the
// tab's path box, the boxes of that tab's later steps are cleared and its
// folder joins the favourites.  False when nothing was picked.
bool CWinConvert::choose_source(const char* filter, const std::string& title, Fl_Box* path_box,
                                std::initializer_list<Fl_Box*> cleared) {
  // With no chooser set nothing can be picked.
  const std::string path = choose ? choose(filter, title) : "";
  if (path.empty()) return false;
  set_box(path_box, path);
  for (Fl_Box* b : cleared) set_box(b, "");
  append2favorites(GetFolderName(path));
  return true;
}

void CWinConvert::btn_chooseDXF_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  // Only the job box is cleared: the job it named came from the earlier drawing.
  if (!d->choose_source("DXF Files\t*.{dxf}\n", L(135), d->box_dxf_path, {d->box_dxf_job})) return;
  set_box(d->box_unitA, L(job_unit_text(TABLE_im)));
  set_box(d->box_unitB, L(138));
  d->set_size_line(d->grp_dxf, "");  // that of the drawing chosen before
}

void CWinConvert::btn_chooseSVG_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  d->choose_source("SVG Files\t*.{svg}\n", L(149), d->box_svg_path, {d->box_svg_job});
}

void CWinConvert::btn_chooseBMP_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  if (!d->choose_source("BMP Files\t*.{bmp}\n", L(150), d->box_bmp_path, {d->box_traced_svg, d->box_bmp_job}))
    return;
  // The size line is read from the bitmap just chosen.
  d->set_size_line(d->grp_bmp, bitmap_size_text(read_bitmap_size(box_text(d->box_bmp_path)), TABLE_im));
}

void CWinConvert::btn_checkDXFunit_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  const std::string path = box_text(d->box_dxf_path);
  if (trim(path).empty()) {
    if (d->tell) d->tell("Choose a file first.");
    return;
  }
  fl_cursor(FL_CURSOR_WAIT);
  // Flush so the wait cursor shows before measuring blocks the thread.
  Fl::flush();
  measure_dxf(d->dxf, path);
  fl_cursor(FL_CURSOR_DEFAULT);
  // A file that holds no drawing to read is named as such; its unit is not
  // asked about.
  const std::string not_read = d->dxf.not_a_drawing();
  if (!not_read.empty()) {
    set_box(d->box_unitB, "");
    // This label is cleared directly and not through the stored line, so size_line_dxf keeps its
    // old text.
    if (d->box_bmp_size) d->box_bmp_size->copy_label("");
    if (d->tell) d->tell(trim(not_read));
    return;
  }
  // The scale goes back to 1 first so that the proposal is made from the drawing's unscaled size.
  d->dxf.scale = 1;
  if (d->inp_scale) d->inp_scale->value(double_to_string(1, 5).c_str());
  const UnitProposal u = unit_proposal(TABLE_im, dxf_declared_units(path), d->dxf.width, d->dxf.height);
  set_box(d->box_unitB, u.result);
  d->set_size_line(d->grp_dxf, u.size);
  // The proposed scale is taken only when the proposal asks and the user chooses scaling.
  if (u.ask && d->ask_scale && d->ask_scale(u.question + "\n\n" + u.size, u.keep_button, u.scale_button, u.scale_default))
    d->dxf.scale = u.proposed_scale;
  // The factor as it is, 1/25.4 to the last digit: the field's text is
  // what the conversion reads.
  if (d->inp_scale) {
    const std::string five = double_to_string(d->dxf.scale, 5);
    // 1 is kept as its five-digit text, which reads back as 1; 1/25.4 = 0.0393700787... does not
    // survive "0.03937", so the plain full text is used.
    d->inp_scale->value((numtext::to_double(five) == d->dxf.scale ? five : numtext::plain(d->dxf.scale)).c_str());
  }
}

void CWinConvert::btn_DXF2JB_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  const std::string path = box_text(d->box_dxf_path);
  // The field's text is passed as it stands; the conversion reads the factor from it.
  const std::string scale = d->inp_scale && d->inp_scale->value() ? d->inp_scale->value() : "";
  std::string folder;
  // False means the user gave up on choosing a folder; nothing is converted.
  if (!d->output_folder(path, "job", folder)) return;
  fl_cursor(FL_CURSOR_WAIT);
  d->set_running(true);
  Fl::flush();
  // `dxf` carries what the unit check measured, and the progress function lets Cancel stop the
  // run.
  ConvertResult r = convert_dxf(d->dxf, path, scale, d->confirm, folder, d->progress_fn());
  d->set_running(false);
  fl_cursor(FL_CURSOR_DEFAULT);
  if (!r.ok) return d->failed(d->box_dxf_job, r.message);
  set_box(d->box_dxf_job, r.path);
  // Only a successful conversion sets the job Open will load.
  d->jb_name = r.path;
  if (d->tell) d->tell(conversion_summary(r));
}

// Shared by the SVG tab and the BMP tab's second step, which converts the traced SVG.
void CWinConvert::convert_svg_box(Fl_Box* source, Fl_Box* job_box) {
  const std::string path = box_text(source);
  std::string folder;
  if (!output_folder(path, "job", folder)) return;
  fl_cursor(FL_CURSOR_WAIT);
  set_running(true);
  Fl::flush();
  // TABLE_h sets where the file's top edge lands, TABLE_im the job's unit.
  ConvertResult r = convert_svg(path, TABLE_h, TABLE_im, confirm, folder, progress_fn());
  set_running(false);
  fl_cursor(FL_CURSOR_DEFAULT);
  if (!r.ok) return failed(job_box, r.message);
  set_box(job_box, r.path);
  jb_name = r.path;
  if (tell) tell(conversion_summary(r));
}

void CWinConvert::btn_SVG_TO_JB_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  d->convert_svg_box(d->box_svg_path, d->box_svg_job);
}

void CWinConvert::btn_BMP2SVG_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  const std::string bitmap = box_text(d->box_bmp_path);
  // The size line tells what this tracing makes of the bitmap as it is now.
  if (!trim(bitmap).empty()) d->set_size_line(d->grp_bmp, bitmap_size_text(read_bitmap_size(bitmap), TABLE_im));
  std::string folder;
  if (!d->output_folder(bitmap, "SVG file", folder)) return;
  fl_cursor(FL_CURSOR_WAIT);
  Fl::flush();
  // Tracing runs without set_running: no progress bar and no way to stop it.
  ConvertResult r = trace_bitmap(bitmap, d->confirm, folder);
  fl_cursor(FL_CURSOR_DEFAULT);
  // Any job shown there came from the previous tracing, so it is cleared whatever the outcome.
  set_box(d->box_bmp_job, "");
  if (!r.ok) {
    set_box(d->box_traced_svg, "");
    if (!r.message.empty() && d->tell) d->tell(r.message);
    return;
  }
  set_box(d->box_traced_svg, r.path);
}

void CWinConvert::btn_SVG2JB_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  d->convert_svg_box(d->box_traced_svg, d->box_bmp_job);
}

void CWinConvert::btn_open_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  if (d->jb_name.empty()) {
    // Without a job written by a conversion there is nothing to open: the
    // dialog stays, and says what to do first.
    if (d->tell)
      d->tell("Nothing to open yet: no drawing was converted. Choose a drawing and press \"" + L(155) + "\" (or \"" +
              L(157) + "\" on the SVG tab, \"" + L(159) + "\" then \"" + L(160) + "\" on the BMP tab); \"" +
              L(161) + "\" then puts the job on the sheet.");
    return;
  }
  // Read before hide, which nulls chk_cleanup.
  d->cleanup = d->chk_cleanup && d->chk_cleanup->value() != 0;
  d->result = true;
  // The main window waits while the dialog is shown and then reads `result`, `jb_name` and
  // `cleanup`.
  d->hide();
}

void CWinConvert::btn_cancel_cb(Fl_Widget*, void* data) {
  CWinConvert* d = self(data);
  if (d->running) {
    // During a run Cancel only requests the stop; the dialog stays open.
    d->stop_requested = true;
    return;
  }
  d->result = false;
  d->hide();
}
