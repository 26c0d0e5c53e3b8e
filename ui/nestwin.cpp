/*
 * Builds and runs the modal nesting window: a canvas that draws the table, the sheet and each
 * nesting item where Save would put it, a settings group, run, save and close buttons with a
 * progress bar, and a step panel kept hidden. The NEST globals hold one world-to-pixel mapping:
 * NESTKALKSCALE takes a centre and a half-width, NESTWH the canvas rectangle, and NESTSCALEX and
 * NESTSCALEY map points through the world window these give. show builds new widgets and prepares
 * the working items from the job. btnall_cb runs NESTALL and handles events between placements.
 * btnsave_cb moves the job's parts only after a finished run of the same showing, and a close
 * during a run sets the stop flag that the run polls.
 */
#include "nestwin.h"

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "drawing.h"
#include "geom_points.h"
#include "lang.h"
#include "nestmodel.h"
#include "nestplace.h"
#include "notice.h"
#include "numtext.h"
#include "numrange.h"
#include "settings.h"
#include "sheetpainter.h"
#include "strutil.h"
#include "textfile.h"
#include "viewmap.h"

// Canvas rectangle in pixels, set by NESTWH; it stays zero until the canvas first paints.
int iNEST_X = 0, iNEST_Y = 0, iNEST_W = 0, iNEST_H = 0;
// View centre and half-width in world units, as last accepted by NESTKALKSCALE; zoom and pan read
// these and pass back changed values.
double NEST_xc = 0, NEST_yc = 0, NEST_left = 0;
// World window edges that view_window derives from the centre, the half-width and the canvas size;
// the two scale functions map through them.
double NEST_xx1 = 0, NEST_xx2 = 0, NEST_yy1 = 0, NEST_yy2 = 0;

// One window object for the program; its widgets are made on each show, not at construction.
CWinNEST winNEST;

// ---------------------------------------------------------------- mapping

void NESTWH(int x, int y, int w, int h) {
  // A rectangle with zero or negative width or height is ignored, so the mapping keeps the last
  // usable size.
  if (w <= 0 || h <= 0) return;
  iNEST_X = x;
  iNEST_Y = y;
  iNEST_W = w;
  iNEST_H = h;
}

void NESTKALKSCALE(double xc, double yc, double half) {
  // A non-finite value or a half-width of zero or less leaves the whole view unchanged, so later
  // zoom and pan start from the last good view.
  if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(half) || !(half > 0)) return;
  NEST_xc = xc;
  NEST_yc = yc;
  NEST_left = half;
  // Before the canvas has a rectangle the world window is taken square;
  // every drawing derives the height again from the canvas's own size.
  view_window(xc, yc, half, iNEST_W, iNEST_H, NEST_xx1, NEST_xx2, NEST_yy1, NEST_yy2);
}

int NESTSCALEX(double x) { return view_scale_x(x, iNEST_X, iNEST_W, NEST_xx1, NEST_xx2); }

int NESTSCALEY(double y) { return view_scale_y(y, iNEST_Y, iNEST_H, NEST_yy1, NEST_yy2); }

// Outline of a pixel rectangle through its four corners, drawn in the painter's current colour and
// line style.
void NESTcrtajbox(int x1, int y1, int x2, int y2) {
  Painter& p = sheet_painter();
  p.line(x1, y1, x2, y1);
  p.line(x2, y1, x2, y2);
  p.line(x2, y2, x1, y2);
  p.line(x1, y2, x1, y1);
}

// Each chord of the outline is moved by (dx, dy) and turned by angle degrees about (cx, cy), then
// scaled to pixels; the four bound arguments are not read.
void crtaj_N(const std::string& s, double, double, double, double, double dx, double dy, double angle, double cx,
             double cy) {
  Painter& p = sheet_painter();
  const double a = angle * NEST_DEG2RAD;
  for (const seg& c : outline_chords(s)) {
    double x1, y1, x2, y2;
    mov_rot_point(c.x1, c.y1, dx, dy, a, cx, cy, &x1, &y1);
    mov_rot_point(c.x2, c.y2, dx, dy, a, cx, cy, &x2, &y2);
    p.line(NESTSCALEX(x1), NESTSCALEY(y1), NESTSCALEX(x2), NESTSCALEY(y2));
  }
}

// The same view the main window's nesting command sets before showing the window: centred on the
// table, with a half-width of half the table width plus TABLE_inch.
void nest_table_view() { NESTKALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch); }

// ---------------------------------------------------------------- canvas

NESTCanvas::NESTCanvas(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label) {}

NESTCanvas::~NESTCanvas() = default;

// Screen drawing goes through a toolkit painter; paint accepts any Painter.
void NESTCanvas::draw() {
  ToolkitPainter p;
  paint(p);
}

// Every event is reported as handled and nothing is done with it, so clicks and keys on the canvas
// have no effect.
int NESTCanvas::handle(int) { return 1; }

namespace {

// Nested, cancelled and selected items each get their own colour index; any other status gets the
// outside-contour colour.
unsigned status_color(const std::string& status) {
  if (status == NEST_NESTED) return 63;
  if (status == NEST_CANCELED) return 88;
  if (status == NEST_SELECTED) return 95;
  return COLOR_ZEB_OUTSIDE;
}

}  // namespace

void NESTCanvas::paint(Painter& p) {
  ++paints_;
  PainterScope scope(p);
  const int vx = x(), vy = y(), vw = w(), vh = h();
  // The rectangle is taken again on each paint, so a resized window keeps a correct mapping.
  NESTWH(vx, vy, vw, vh);
  // The view's height follows the canvas's present size.
  NESTKALKSCALE(NEST_xc, NEST_yc, NEST_left);
  // The clip keeps zoomed-in outlines inside the canvas, off the controls on its left.
  p.push_clip(vx, vy, vw, vh);
  p.color(56);
  p.rectf(vx, vy, vw, vh);

  p.color(63);
  // Table outline first, then the sheet outline, both from the world origin.
  NESTcrtajbox(NESTSCALEX(0), NESTSCALEY(0), NESTSCALEX(TABLE_w), NESTSCALEY(TABLE_h));
  NESTcrtajbox(NESTSCALEX(0), NESTSCALEY(0), NESTSCALEX(MATERIAL_w), NESTSCALEY(MATERIAL_h));

  for (WWpart& it : wdrw.items) {
    p.color(status_color(it.status));
    p.line_style(0, 2);
    // Bounds are refreshed before drawing because placement may have changed the item.
    it.refresh_min_max();
    // Each part is drawn where Save puts it.
    const NestPlacement at = nest_saved_placement(it);
    crtaj_N(it.outline, it.xmin, it.xmax, it.ymin, it.ymax, at.dx, at.dy, at.angle, it.cx, it.cy);
  }

  p.color(63);
  // The clip is popped and colour and line style set back, so later drawing does not inherit the
  // canvas's settings.
  p.pop_clip();
  p.color(216);
  p.line_style(0, 1);
  p.line_style(0, 0);
}

// ---------------------------------------------------------------- helpers

std::string nest_access_code() {
  // Only the first line of the code file counts; a missing file, an empty file or an empty first
  // line gives the default code.
  bool ok = false;
  const std::vector<std::string> lines = textfile::read_lines(NEST_CODE_FILE, &ok);
  if (!ok || lines.empty() || lines[0].empty()) return NEST_CODE_DEFAULT;
  return lines[0];
}

namespace {
void message_box(const std::string& text) { show_notice(text); }
}  // namespace

// Replaceable; if the hook is empty, nest_message drops the text.
std::function<void(const std::string&)> nest_message_hook = message_box;

void nest_message(const std::string& text) {
  if (nest_message_hook) nest_message_hook(text);
}

// The off-sheet count is added only when at least one part lies beyond the sheet.
std::string nest_run_message(const WWdrw& best, const NestRunReport& report) {
  std::string text = nest_closing_message(best);
  if (report.off_sheet > 0) text += "\nParts placed beyond the sheet's edge: " + std::to_string(report.off_sheet);
  return text;
}

namespace {

CWinNEST* self(void* data) { return static_cast<CWinNEST*>(data); }

// A group of the window: GTK up box in the theme's group colour, no label.
Fl_Group* make_group(int x, int y, int w, int h) {
  // The FLTK group constructor begins the group, so widgets made after it go into it until its
  // end() is called.
  auto* g = new Fl_Group(x, y, w, h);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  return g;
}

Fl_Button* make_button(int x, int y, int w, int h, const std::string& label, int size, Fl_Callback* cb,
                       void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  // The label is copied, so a temporary string may be passed.
  b->copy_label(label.c_str());
  b->color(col_btn);
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(size);
  b->callback(cb, data);
  return b;
}

Fl_Input_Choice* make_choice(int y, int label, std::initializer_list<const char*> items, const char* initial) {
  // Every choice sits at x 100 with width 100; only its row and the language label differ.
  auto* c = new Fl_Input_Choice(100, y, 100, 25);
  c->copy_label(L(label).c_str());
  c->color(col_inp);
  c->labelcolor(col_inp_lbfnt);
  c->textcolor(col_inp_fnt);
  c->input()->color(col_inp);
  c->input()->textcolor(col_inp_fnt);
  c->menubutton()->color(col_inp);
  for (const char* s : items) c->add(s);
  c->value(initial);
  return c;
}

// Step text: a whole number from 1 to 1000.  Gap text: a finite number of at
// least 0.
bool read_step(const char* text, int& n) {
  double v = 0;
  if (!text || !numtext::read_number(text, v)) return false;
  // The whole-number test compares with floor: "12" gives 12, while "2.5", "0" and "1001" are
  // refused and n is left untouched.
  if (v != std::floor(v) || v < 1 || v > 1000) return false;
  n = static_cast<int>(v);
  return true;
}

bool read_gap(const char* text, double& g) {
  double v = 0;
  // "0" is accepted and "-1" is refused; g changes only on success.
  if (!text || !numtext::read_number(text, v) || v < 0) return false;
  g = v;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- window

bool CWinNEST::shown() const { return window && window->shown(); }

void CWinNEST::redraw_canvas() {
  if (canvas) canvas->redraw();
}

void CWinNEST::build() {
  // The window is 100 pixels smaller than the screen each way, placed at (50, 10).
  const int W = Fl::w() - 100;
  const int H = Fl::h() - 100;
  window = new Fl_Double_Window(50, 10, W, H);
  window->copy_label(L(342).c_str());
  window->color(col_win);
  window->callback(windowNEST_cb, this);

  canvas = new NESTCanvas(220, 10, W - 230, H - 20);

  grp_settings = make_group(10, 15, 200, 175);
  inp_step = make_choice(25, 343, {"6", "12", "24"}, "6");
  // A TABLE_im of 0 offers the first list of gaps and any other value the second; the label then
  // gets the unit name from numrange.
  if (TABLE_im == 0) {
    inp_gap = make_choice(60, 344, {"0.2500", "0.2", "0.1250"}, "0.2");
  } else {
    inp_gap = make_choice(60, 344, {"6.35", "5", "3"}, "5");
  }
  inp_gap->copy_label(numrange::labelled(L(344), numrange::length_unit(TABLE_im)).c_str());
  // Simplify defaults to "No" for jobs of at most 100 entities and "Yes" above that.
  inp_simplify = make_choice(95, 345, {"Yes", "No"}, drw.max_entities <= 100 ? "No" : "Yes");
  btnreset = make_button(100, 130, 100, 25, L(346), 18, btnreset_cb, this);
  btnreset->labelcolor(216);
  grp_settings->end();

  grp_actions = make_group(10, 200, 200, 345);
  // The run reports progress on a 0 to 100 scale.
  progress = new Fl_Progress(20, 210, 180, 50);
  progress->minimum(0);
  progress->maximum(100);
  progress->value(0);
  progress->color(216);
  progress->selection_color(63);
  btnall = make_button(20, 265, 180, 44, L(347), 32, btnall_cb, this);
  btnall->labelcolor(216);
  btnclose = make_button(20, 440, 180, 44, L(349), 32, btnclose_cb, this);
  style_cancel_button(btnclose);
  btnsave = make_button(20, 490, 180, 44, L(348), 32, btnsave_cb, this);
  btnsave->labelcolor(216);
  gap_note = new Fl_Box(20, 315, 180, 120);
  gap_note->box(FL_FLAT_BOX);
  gap_note->color(col_grp);
  // Red, darkened or lightened as far as the theme's grey needs to be read.
  gap_note->labelcolor(readable_on(88, col_grp));
  gap_note->labelsize(12);
  gap_note->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_TOP_LEFT);
  grp_actions->end();
  // With FL_WHEN_CHANGED the gap note is refreshed on every keystroke, not only on Enter.
  inp_gap->callback(inp_gap_cb, this);
  inp_gap->when(FL_WHEN_CHANGED);

  // The step panel comes last so that, once revealed, it lies above the
  // settings it covers.
  tabs = new Fl_Tabs(10, 10, 400, 190);
  tabs->color(255);
  tabs->labelcolor(255);
  tabs->selection_color(fl_rgb_color(0, 102, 51));
  // Four tab pages are made; only the first gets controls.
  Fl_Group** slots[] = {&tab1, &tab2, &tab3, &tab4};
  const char* names[] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    Fl_Group* g = new Fl_Group(10, 45, 400, 155, names[i]);
    g->color(255);
    g->labelcolor(255);
    g->selection_color(fl_rgb_color(0, 102, 51));
    *slots[i] = g;
    if (i == 0) {
      btn_1 = make_button(160, 50, 70, 44, "Redraw", 12, btn_1_cb, this);
      btn_2 = make_button(240, 50, 70, 44, "ZoomIn", 12, btn_2_cb, this);
      btn_3 = make_button(320, 50, 70, 44, "ZoomOut", 12, btn_3_cb, this);
      for (Fl_Button* b : {btn_1, btn_2, btn_3}) b->labelcolor(39);
      // Pan arrows, each moving the view by 6 TABLE_inch (see the ar callbacks).
      struct Arrow {
        Fl_Button** slot;
        int x, y;
        const char* symbol;
        Fl_Callback* cb;
      } arrows[] = {{&ar8888, 60, 50, "@+58>|", ar8888_cb},
                    {&ar6666, 95, 85, "@+5>|", ar6666_cb},
                    {&ar2222, 60, 120, "@+58|<", ar2222_cb},
                    {&ar4444, 25, 85, "@+5|<", ar4444_cb}};
      for (const Arrow& a : arrows) {
        auto* b = new Fl_Button(a.x, a.y, 35, 35);
        b->copy_label(a.symbol);
        b->labelcolor(39);
        b->color(col_btn);
        b->callback(a.cb, this);
        *a.slot = b;
      }
      // Single steps of the placement on the working items, meant to be pressed in the order their
      // labels number.
      btndofirst = make_button(20, 160, 170, 25, "0-DOFIRST", 12, btndofirst_cb, this);
      btnfindnext = make_button(220, 110, 170, 25, "1-FINDNEXT", 12, btnfindnext_cb, this);
      btnfreearea = make_button(220, 140, 170, 25, "2-FREEAREA", 12, btnfreearea_cb, this);
      btntry = make_button(220, 170, 170, 25, "3-TRY", 12, btntry_cb, this);
    }
    g->end();
  }
  tabs->end();

  // Only the canvas grows when the window is resized.
  window->resizable(canvas);
  window->end();
  // Modal: the main window takes no input while this one is shown.
  window->set_modal();
}

void CWinNEST::show() {
  // A run still unwinding from a close keeps its widgets until it ends.
  if (running) return;
  // Every showing builds new widgets; the previous showing's go.
  if (window) {
    window->hide();
    delete window;
    window = nullptr;
  }
  // A new showing forgets the previous run, so Save needs a fresh run.
  run_done = false;
  stop_requested = false;
  last_report = NestRunReport();
  build();
  make_readable(window);
  update_gap_note();
  // The step panel stays hidden until the access code is entered in the simplify field and reset
  // is pressed.
  tabs->hide();
  window->show();
  // Flushing draws the window before the preparation runs.
  Fl::flush();
  // The first preparation uses step 6 and fixed gaps of 0.8 and 0.7 QUATERINCH, copied without
  // simplifying; reset then prepares with the typed values.
  PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH);
  COPYdrw2wdrw("No");
  redraw_canvas();
}

// ---------------------------------------------------------------- callbacks

void CWinNEST::btnreset_cb(Fl_Widget*, void* data) {
  CWinNEST* w = self(data);
  if (w->running) return;
  const std::string simplify = w->inp_simplify->value() ? w->inp_simplify->value() : "";
  // Typing the access code into the simplify field reveals the step panel and prepares nothing.
  if (simplify == nest_access_code()) {
    w->tabs->show();
    return;
  }
  int n = 0;
  double g = 0;
  const char* step = w->inp_step->value();
  const char* gap = w->inp_gap->value();
  if (!read_step(step, n)) {
    show_refusal("\"" + L(343) + "\" must be a whole number from 1 to 1000: \"" + std::string(step ? step : "") +
                 "\" is not one. The outlines are unchanged.");
    return;
  }
  if (!read_gap(gap, g)) {
    show_refusal("\"" + L(344) + "\" must be a number of 0 or more: \"" + std::string(gap ? gap : "") +
                 "\" is not one. The outlines are unchanged.");
    return;
  }
  // The second gap passed is half the typed one: gap 5 gives 5 and 2.5.
  PREPARE_drw_for_nestig(n, g, g * 0.5);
  COPYdrw2wdrw(simplify);
  w->redraw_canvas();
}

void CWinNEST::update_gap_note() {
  if (!gap_note) return;
  double g = 0;
  // An unreadable gap gives no note; a readable one is checked against gOFF and gDIST, and an
  // empty warning hides the note as well.
  const std::string text = read_gap(inp_gap->value(), g) ? nest_gap_warning(g, gOFF, gDIST) : "";
  gap_note->copy_label(text.c_str());
  if (text.empty()) {
    gap_note->hide();
  } else {
    gap_note->show();
  }
  if (grp_actions) grp_actions->redraw();
}

void CWinNEST::set_busy(bool busy) {
  // Settings, run, save and the step panel are greyed during a run; close stays active so the run
  // can be stopped.
  for (Fl_Widget* wd : {static_cast<Fl_Widget*>(grp_settings), static_cast<Fl_Widget*>(btnall),
                        static_cast<Fl_Widget*>(btnsave), static_cast<Fl_Widget*>(tabs)}) {
    if (!wd) continue;
    if (busy) {
      wd->deactivate();
    } else {
      wd->activate();
    }
  }
}

void CWinNEST::close() {
  // Closing only sets the flag; the run sees it through options.stop and the progress callback,
  // and the widgets live on until btnall_cb returns.
  if (running) stop_requested = true;
  if (window) window->hide();
}

void CWinNEST::btnall_cb(Fl_Widget*, void* data) {
  CWinNEST* w = self(data);
  if (w->running) return;
  const std::string simplify = w->inp_simplify->value() ? w->inp_simplify->value() : "";
  // A run always starts from the table view, whatever the zoom was.
  nest_table_view();
  w->running = true;
  w->stop_requested = false;
  w->set_busy(true);
  NestRunOptions options;
  options.stop = [w] { return w->stop_requested; };
  // Events are handled between placements: close stops the run, and keys
  // pressed meanwhile go to this window (which ignores them) instead of
  // waiting for the closing message.
  w->last_report = NESTALL(
      simplify,
      [w](const WWdrw&, double bar) {
        // After a close the callback no longer touches the progress bar or the canvas.
        if (w->stop_requested) return;
        w->progress->value(static_cast<float>(bar));
        w->redraw_canvas();
        Fl::flush();
        // Pending events, a close among them, are handled here between placements.
        Fl::check();
      },
      options);
  if (!w->stop_requested) Fl::check();
  w->running = false;
  w->set_busy(false);
  // Either the run reports itself stopped, or a close came after its last check.
  if (w->last_report.stopped || w->stop_requested) {
    // Closed while it ran: nothing to save, the job keeps its parked parts.
    w->run_done = false;
    return;
  }
  w->run_done = true;
  w->redraw_canvas();
  nest_message(nest_run_message(bestwdrw, w->last_report));
}

void CWinNEST::btnsave_cb(Fl_Widget*, void* data) {
  CWinNEST* w = self(data);
  if (w->running) return;
  // Only the result of a run of this showing belongs to the job as it
  // stands; anything else would move parts wrongly.
  if (!w->run_done) {
    show_refusal("Nothing to save yet: press \"" + L(347) + "\" first; \"" + L(348) +
                 "\" then puts the parts where that run placed them.");
    return;
  }
  // A count mismatch means the job's parts differ from the ones this run placed, so the result is
  // refused.
  if (bestwdrw.items.size() != drw.parts.size()) {
    show_refusal("The job's parts changed since the nesting ran: press \"" + L(347) + "\" again before \"" +
                 L(348) + "\".");
    return;
  }
  // nest_apply moves the job's parts to the best result's placements; hiding the window then ends
  // wait_nest.
  nest_apply(bestwdrw, drw);
  w->window->hide();
}

void CWinNEST::btnclose_cb(Fl_Widget*, void* data) { self(data)->close(); }

void CWinNEST::inp_gap_cb(Fl_Widget*, void* data) { self(data)->update_gap_note(); }

void CWinNEST::windowNEST_cb(Fl_Widget*, void* data) {
  // FLTK also calls the window callback on Escape; only a real close event closes the window.
  if (Fl::event() == FL_CLOSE) self(data)->close();
}

void CWinNEST::btn_1_cb(Fl_Widget*, void* data) {
  nest_table_view();
  self(data)->redraw_canvas();
}

void CWinNEST::btn_2_cb(Fl_Widget*, void* data) {
  // Zooming in divides the half-width by 1.2, e.g. 60 becomes 50; zooming out multiplies it by
  // 1.2.
  NESTKALKSCALE(NEST_xc, NEST_yc, NEST_left / 1.2);
  self(data)->redraw_canvas();
}

void CWinNEST::btn_3_cb(Fl_Widget*, void* data) {
  NESTKALKSCALE(NEST_xc, NEST_yc, NEST_left * 1.2);
  self(data)->redraw_canvas();
}

void CWinNEST::ar8888_cb(Fl_Widget*, void* data) {
  // Up adds 6 TABLE_inch to the centre's y; the other arrows move it right, down and left by the
  // same amount.
  NESTKALKSCALE(NEST_xc, NEST_yc + 6 * TABLE_inch, NEST_left);
  self(data)->redraw_canvas();
}

void CWinNEST::ar6666_cb(Fl_Widget*, void* data) {
  NESTKALKSCALE(NEST_xc + 6 * TABLE_inch, NEST_yc, NEST_left);
  self(data)->redraw_canvas();
}

void CWinNEST::ar2222_cb(Fl_Widget*, void* data) {
  NESTKALKSCALE(NEST_xc, NEST_yc - 6 * TABLE_inch, NEST_left);
  self(data)->redraw_canvas();
}

void CWinNEST::ar4444_cb(Fl_Widget*, void* data) {
  NESTKALKSCALE(NEST_xc - 6 * TABLE_inch, NEST_yc, NEST_left);
  self(data)->redraw_canvas();
}

// The step buttons change the working items directly, one step per press, and do nothing during a
// run.
void CWinNEST::btndofirst_cb(Fl_Widget*, void* data) {
  if (self(data)->running) return;
  wdrw.do_first();
  wdrw.NESTED_RECT();
  self(data)->redraw_canvas();
}

void CWinNEST::btnfindnext_cb(Fl_Widget*, void* data) {
  if (self(data)->running) return;
  // Once the placement is done, further steps are ignored.
  if (wdrw.done) return;
  wdrw.find_next();
  self(data)->redraw_canvas();
}

void CWinNEST::btnfreearea_cb(Fl_Widget*, void* data) {
  if (self(data)->running) return;
  if (wdrw.done) return;
  wdrw.NESTED_RECT();
  wdrw.SELECTED_RECT();
  wdrw.PREPARE4FREERANGEAREA();
  wdrw.FREERANGEAREA(0);
  self(data)->redraw_canvas();
}

void CWinNEST::btntry_cb(Fl_Widget*, void* data) {
  if (self(data)->running) return;
  if (wdrw.done) return;
  // With candidates present TRY is run; with none, the current item, if its index is in range, is
  // marked cancelled for lack of room.
  if (!wdrw.candidates.empty()) {
    wdrw.TRY();
  } else if (wdrw.current < wdrw.items.size()) {
    wdrw.items[wdrw.current].status = NEST_CANCELED;
    wdrw.items[wdrw.current].unplaced = NEST_NO_ROOM;
  }
  wdrw.NESTED_RECT();
  self(data)->redraw_canvas();
}
