/*
 * Runs the text window: a line of text is rendered in a chosen font by an external program into
 * glyph contours (fontdata), the user draws or shapes a frame polygon (tacke) around them, and
 * frame and letters are combined into a part appended to the drawing. show builds the window anew
 * and resets the shared tool state; visibiliti shows each control group only once glyphs or frame
 * points exist. The button callbacks edit the global fontdata and tacke, set lastx and lasty to
 * FONT_NO_POINT whenever the frame is replaced or cleared so no rubber line hangs from an old
 * point, and then redraw the canvas. hide defers deleting the window and nulls every widget
 * pointer.
 */
#include "fontwin.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Radio_Button.H>

#include <algorithm>
#include <cmath>

#include "clip_part.h"
#include "colors.h"
#include "drawing.h"
#include "fontcanvas.h"
#include "fontchooser.h"
#include "globals.h"
#include "glyphreader.h"
#include "icons.h"
#include "lang.h"
#include "notice.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "readable.h"

std::string gTEXTRENDERER = "hb-view";
const char* const DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
CWinFonts winFONTS;

// Four arguments: the program named by gTEXTRENDERER and three "--name=value" options, each a
// single element of the vector.
std::vector<std::string> renderer_command(const std::string& svg_out, const std::string& font,
                                          const std::string& text) {
  return {gTEXTRENDERER, "--output-file=" + svg_out, "--font-file=" + font, "--text=" + text};
}

// Returns an empty string on success and otherwise a message to show. The old output is removed
// first so that an earlier render's file is not taken as this run's result.
std::string render_text(const std::string& font, const std::string& text) {
  const std::string folder = hb_folder();
  platform::make_dirs(folder);
  const std::string out = folder + "/aaa.svg";
  platform::remove_file(out);
  int rc = platform::run_program(renderer_command(out, font, text));
  sleepcp(300);
  CF(out);
  // -1 is tested first and means the program could not be started; any other non-zero code or a
  // missing file means it ran but failed.
  if (rc == -1) return "The text renderer \"" + gTEXTRENDERER + "\" could not be started (package libharfbuzz-bin).";
  if (rc != 0 || !platform::file_exists(out))
    return "The text renderer could not draw the text in the font file\n" + font;
  // Whether fontdata is empty is checked after CF has run on the output; a blank or all-space text
  // is never reported even without outlines.
  if (fontdata.empty() && !trim(text).empty())
    return "The font file gave no letter outlines for this text:\n" + font;
  return "";
}

// Empty for zero or fewer letters, so no notice appears; for example 1 gives "1 letter lies ...
// merged it" and 3 gives "3 letters lie ... merged them".
std::string merged_letters_notice(int letters, bool holes_cut) {
  if (letters <= 0) return "";
  const std::string add = "\"" + L(263) + "\"", holes = "\"" + L(269) + "\"", bridge = "\"" + L(265) + "\"";
  return (letters == 1 ? std::string("1 letter lies") : int2string(letters) + " letters lie") +
         " inside the frame or touch it: " + add + " merged " + (letters == 1 ? "it" : "them") +
         " into the frame.\nThe part is the frame" +
         (holes_cut ? ", with only the letters' holes (their counters) cut out" : " alone") +
         ";\nno letter is cut on its own.\n\n"
         "To cut the letters out of the frame instead: Undo, open the text window again,\n"
         "render the text, press " + holes + " and then " + add + ": the frame becomes a plate\n"
         "with the letters cut out. The islands of letters such as O or A fall out;\n"
         "to keep one, first draw a narrow bridge across its letter with " + bridge + ".";
}

// Height of the union of all contour boxes, in job units. The first valid box seeds lo and hi; for
// example boxes -200..500 and 0..700 give 900 font units divided by FONT_UNITS_PER_JOB_UNIT.
// Returns 0 when no box is valid or the result is not finite.
double letters_height() {
  bool any = false;
  double lo = 0, hi = 0;
  for (const font_data& e : fontdata) {
    if (!(e.ymin <= e.ymax)) continue;  // a contour without points has no box
    lo = any ? std::min(lo, e.ymin) : e.ymin;
    hi = any ? std::max(hi, e.ymax) : e.ymax;
    any = true;
  }
  const double h = (hi - lo) / FONT_UNITS_PER_JOB_UNIT;
  return any && std::isfinite(h) ? h : 0;
}

// Frame edits -------------------------------------------------------------

void frame_move_y(double s) {
  // Font units have y pointing up, so a positive s moves the frame up on screen.
  for (tacka& t : tacke) t.y += s;
}

namespace {

// Points on either side of the middle of the frame's range in one
// coordinate move apart by s; points exactly at the middle stay.
void frame_grow(double tacka::*coord, double s) {
  // Returning here keeps front() from being called on an empty frame.
  if (tacke.empty()) return;
  double lo = tacke.front().*coord, hi = lo;
  for (const tacka& t : tacke) {
    lo = std::min(lo, t.*coord);
    hi = std::max(hi, t.*coord);
  }
  // For example an x range of 100..300 gives c = 200; with s = 50, 100 becomes 50 and 300 becomes
  // 350, so the width grows by 2s; a negative s pulls the points towards the middle.
  double c = (hi + lo) / 2;
  for (tacka& t : tacke) {
    if (t.*coord > c) t.*coord += s;
    if (t.*coord < c) t.*coord -= s;
  }
}

}  // namespace

void frame_grow_y(double s) { frame_grow(&tacka::y, s); }

void frame_grow_x(double s) { frame_grow(&tacka::x, s); }

void frame_square() {
  // The margin is 1% of the glyphs' width, for example 10 units for fontXL 0 and fontXR 1000; the
  // fifth point repeats the first to close the rectangle.
  double m = (fontXR - fontXL) / 100;
  tacke = {{fontXL - m, fontYT + m}, {fontXR + m, fontYT + m}, {fontXR + m, fontYB - m},
           {fontXL - m, fontYB - m}, {fontXL - m, fontYT + m}};
}

namespace {

// Each press moves or resizes the frame by a twentieth of the glyphs' height.
double frame_step() { return (fontYT - fontYB) / 20; }

Fl_Group* make_group(int x, int y, int w, int h) {
  auto* g = new Fl_Group(x, y, w, h);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  return g;
}

Fl_Button* make_button(int x, int y, int w, int h, const std::string& label, Fl_Callback* cb, void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  b->copy_label(label.c_str());
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  b->labelsize(16);
  b->callback(cb, data);
  return b;
}

Fl_Input* make_input(int x, int y, int w, int h, int label, const char* text) {
  auto* in = new Fl_Input(x, y, w, h);
  in->copy_label(L(label).c_str());
  in->value(text);
  in->textfont(FL_COURIER_BOLD);
  in->textsize(16);
  in->labelfont(FL_COURIER_BOLD);
  in->labelsize(16);
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
  return in;
}

// The field starts far enough right that its label, drawn to its left,
// stays right of `left`; its right edge stays where it was.
void keep_label_right_of(Fl_Input* in, int left) {
  // For example with left 15 and a label 80 pixels wide, need is 98: a field at x 100 is left
  // alone, while one at x 90 moves to 98 and loses 8 pixels of width.
  int lw = 0, lh = 0;
  in->measure_label(lw, lh);
  const int need = left + lw + 3;  // the toolkit leaves 3 pixels before the field
  if (in->x() < need) in->resize(need, in->y(), in->w() - (need - in->x()), in->h());
}

CWinFonts* self(void* data) { return static_cast<CWinFonts*>(data); }

}  // namespace

CWinFonts::CWinFonts() { added = false; }

CWinFonts::~CWinFonts() = default;

void CWinFonts::show() {
  // Only the tool state and the glyphs are reset; tacke is kept, so a frame left from before
  // reappears, together with its buttons.
  lastx = lasty = FONT_NO_POINT;
  fontdata.clear();
  whattools = 4;
  added = false;
  added_letter_height = 0;
  if (window) hide();

  // The layout below is placed relative to h, so the bottom frame group follows the screen height.
  const int w = Fl::w() - 100;
  const int h = Fl::h() - 100;
  window = new Fl_Double_Window(50, 10, w, h);
  window->copy_label(L(254).c_str());
  window->set_modal();
  window->color(col_win);
  window->callback(windowFONT_cb, this);

  grp_frame = make_group(220, h - 100, w - 230, 90);
  btn_sq1 = make_button(230, h - 90, 120, 65, L(255), btn_sq1_cb, this);
  btn_sq1->image(font11_pixmap);
  btn_sq1->align(FL_ALIGN_IMAGE_NEXT_TO_TEXT);
  btn_up = make_button(360, h - 90, 100, 30, L(256), btn_up_cb, this);
  btn_down = make_button(360, h - 55, 100, 30, L(257), btn_down_cb, this);
  btn_hplus = make_button(470, h - 90, 100, 30, L(258), btn_hplus_cb, this);
  btn_hminus = make_button(470, h - 55, 100, 30, L(259), btn_hminus_cb, this);
  btn_wplus = make_button(580, h - 90, 100, 30, L(260), btn_wplus_cb, this);
  btn_wminus = make_button(580, h - 55, 100, 30, L(261), btn_wminus_cb, this);
  btn_stencil = make_button(730, h - 55, 100, 30, "S", btn_stencil_cb, this);
  btn_stencil->tooltip("Stencil: cut the bridge drawn across a letter out of it, so that its islands hold");
  grp_frame->end();

  grp_close = make_group(10, 525, 200, 90);
  btn_close = make_button(20, 570, 180, 30, L(262), btn_close_cb, this);
  btn_close->color(fl_rgb_color(255, 153, 153));
  btn_close->labelcolor(FL_FOREGROUND_COLOR);
  btn_plus = make_button(20, 535, 80, 30, L(263), btn_plus_cb, this);
  btn_plus->hide();
  chk_cleanup = new Fl_Check_Button(110, 535, 110, 30);
  chk_cleanup->copy_label(L(264).c_str());
  chk_cleanup->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_grp));
  chk_cleanup->value(1);
  chk_cleanup->selection_color(63);
  chk_cleanup->hide();
  grp_close->end();

  grp_tools = make_group(10, 110, 200, 300);
  // The loop builds the four tools with labels L(265) to L(268); tool 4 has no icon. They all
  // share cb_XX_cb, which tells them apart by pointer.
  Fl_Radio_Button** tools[] = {&rb_tool1, &rb_tool2, &rb_tool3, &rb_tool4};
  Fl_Pixmap* icons[] = {font22_pixmap, font33_pixmap, font44_pixmap, nullptr};
  for (int i = 0; i < 4; ++i) {
    auto* b = new Fl_Radio_Button(20, 120 + 70 * i, 180, 60);
    b->copy_label(L(265 + i).c_str());
    b->color(col_btn);
    b->labelcolor(col_btn_fnt);
    b->labelsize(16);
    b->selection_color(fl_rgb_color(0, 128, 128));
    if (icons[i]) {
      b->image(icons[i]);
      b->align(FL_ALIGN_IMAGE_NEXT_TO_TEXT);
    }
    b->callback(cb_XX_cb, this);
    *tools[i] = b;
  }
  // Pressed to match whattools = 4 set above.
  rb_tool4->value(1);
  grp_tools->end();
  grp_tools->hide();

  grp_inout = make_group(10, 425, 200, 90);
  btn_inside = make_button(20, 435, 180, 30, L(269), btn_inside_cb, this);
  btn_inside->labelcolor(readable_on(COLOR_ZEB_INSIDE, col_btn));
  btn_outside = make_button(20, 475, 180, 30, L(270), btn_outside_cb, this);
  btn_outside->labelcolor(readable_on(COLOR_ZEB_OUTSIDE, col_btn));
  grp_inout->end();
  grp_inout->hide();

  grp_input = make_group(10, 10, w - 20, 90);
  inp_font = make_input(100, 20, 570, 30, 489, DEFAULT_FONT_FILE);
  inp_text = make_input(100, 60, 570, 30, 490, "VADADEDAV");
  for (Fl_Input* in : {inp_font, inp_text}) keep_label_right_of(in, grp_input->x() + 5);
  btn_generate = make_button(710, 60, 100, 30, L(271), btn_generate_cb, this);
  btn_choosefont = make_button(710, 20, 100, 30, L(272), btn_choosefont_cb, this);
  grp_input->end();

  canv = new FONTCanvas(220, 110, w - 230, h - 220);
  canv->copy_label("");
  // The canvas holds the tool buttons so its own set_tool keeps them in step with whattools.
  canv->tool1 = rb_tool1;
  canv->tool2 = rb_tool2;
  canv->tool3 = rb_tool3;
  canv->tool4 = rb_tool4;
  canv->callback(btn_canv1_cb, this);
  window->resizable(canv);
  window->end();
  make_readable(window);
  window->show();

  // The view is set from the canvas's geometry after the window is shown, centred on the origin
  // with a half-width of 500 font units.
  FONTWH(canv->x(), canv->y(), canv->w(), canv->h());
  FONTKALKSCALE(0, 0, 500);
  visibiliti();
}

int CWinFonts::shown() { return window ? window->shown() : 0; }

void CWinFonts::forget_widgets() {
  window = nullptr;
  btn_close = btn_plus = btn_inside = btn_outside = nullptr;
  canv = nullptr;
  grp_close = grp_tools = grp_inout = grp_frame = grp_input = nullptr;
  btn_sq1 = btn_up = btn_down = btn_stencil = nullptr;
  btn_hplus = btn_hminus = btn_wplus = btn_wminus = nullptr;
  rb_tool1 = rb_tool2 = rb_tool3 = rb_tool4 = nullptr;
  inp_font = inp_text = nullptr;
  btn_generate = btn_choosefont = nullptr;
  chk_cleanup = nullptr;
}

void CWinFonts::hide() {
  if (!window) return;
  window->hide();
  // Deleted once the callback that closed it has returned.
  Fl::delete_widget(window);
  // Every pointer is nulled so shown(), visibiliti and later callbacks see no deleted widget.
  forget_widgets();
}

void CWinFonts::set_tool(int t) {
  // Without a canvas only the shared tool number changes.
  if (canv)
    canv->set_tool(t);
  else
    whattools = t;
}

void CWinFonts::redraw_canvas() {
  if (canv) canv->redraw();
}

void CWinFonts::visibiliti() {
  if (!window) return;
  const bool glyphs = !fontdata.empty();
  const bool points = !tacke.empty();
  // Three rules: these need glyphs, the next group needs frame points, and the last group is
  // always shown; flushing makes the change visible before the callback returns.
  for (Fl_Widget* wd : {static_cast<Fl_Widget*>(btn_sq1), static_cast<Fl_Widget*>(grp_tools),
                        static_cast<Fl_Widget*>(grp_inout)})
    glyphs ? wd->show() : wd->hide();
  for (Fl_Widget* wd : {static_cast<Fl_Widget*>(btn_up), static_cast<Fl_Widget*>(btn_down),
                        static_cast<Fl_Widget*>(btn_hplus), static_cast<Fl_Widget*>(btn_hminus),
                        static_cast<Fl_Widget*>(btn_wplus), static_cast<Fl_Widget*>(btn_wminus),
                        static_cast<Fl_Widget*>(btn_plus), static_cast<Fl_Widget*>(chk_cleanup)})
    points ? wd->show() : wd->hide();
  for (Fl_Widget* wd : {static_cast<Fl_Widget*>(btn_stencil), static_cast<Fl_Widget*>(btn_generate),
                        static_cast<Fl_Widget*>(btn_choosefont), static_cast<Fl_Widget*>(btn_close)})
    wd->show();
  Fl::flush();
}

void CWinFonts::btn_generate_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  const std::string font = f->inp_font->value();
  const std::string text = f->inp_text->value();
  // The view, tool and frame are reset whether or not rendering worked, and any problem is
  // reported only after the redraw.
  std::string problem = render_text(font, text);
  // A half-width of 5000 font units, ten times the empty window's view, to frame rendered letters.
  FONTKALKSCALE(0, 0, 5000);
  f->set_tool(1);
  tacke.clear();
  lastx = lasty = FONT_NO_POINT;
  f->visibiliti();
  Fl::flush();
  f->redraw_canvas();
  if (!problem.empty()) {
    if (f->tell)
      f->tell(problem);
    else
      show_warning(problem);
  }
}

void CWinFonts::btn_choosefont_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  winFONTCHOOSER.show();
  while (winFONTCHOOSER.shown()) Fl::wait();
  if (winFONTCHOOSER.result == "OK" && f->inp_font)
    f->inp_font->value((winFONTCHOOSER.folder + winFONTCHOOSER.name).c_str());
  f->redraw_canvas();
}

void CWinFonts::btn_sq1_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  // The rectangle replaces any drawn frame, and tool 4 is chosen since no point is being drawn.
  frame_square();
  lastx = lasty = FONT_NO_POINT;
  f->set_tool(4);
  f->visibiliti();
  Fl::flush();
  f->redraw_canvas();
}

void CWinFonts::btn_up_cb(Fl_Widget*, void* data) {
  frame_move_y(frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_down_cb(Fl_Widget*, void* data) {
  frame_move_y(-frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_hplus_cb(Fl_Widget*, void* data) {
  frame_grow_y(frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_hminus_cb(Fl_Widget*, void* data) {
  frame_grow_y(-frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_wplus_cb(Fl_Widget*, void* data) {
  frame_grow_x(frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_wminus_cb(Fl_Widget*, void* data) {
  frame_grow_x(-frame_step());
  self(data)->redraw_canvas();
}

void CWinFonts::btn_stencil_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  // The frame drawn as a bridge is used up: it is cleared and tool 1 is chosen so the next bridge
  // can be drawn.
  DO_STENCIL();
  gselecteditem = -1;
  tacke.clear();
  lastx = lasty = FONT_NO_POINT;
  f->set_tool(1);
  f->visibiliti();
  Fl::flush();
  f->redraw_canvas();
}

void CWinFonts::btn_inside_cb(Fl_Widget*, void* data) {
  // Every contour becomes a hole (hole 1); btn_plus_cb reads this to tell whether the holes were
  // cut.
  for (font_data& e : fontdata) e.hole = 1;
  self(data)->redraw_canvas();
}

void CWinFonts::btn_outside_cb(Fl_Widget*, void* data) {
  for (font_data& e : fontdata) e.hole = 0;
  self(data)->redraw_canvas();
}

void CWinFonts::btn_plus_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  // The letters the frame takes in are kept as they are merged, but said.
  const int merged = glyphs_merged_into_frame();
  const bool holes_cut =
      std::any_of(fontdata.begin(), fontdata.end(), [](const font_data& e) { return e.hole != 0; });
  std::string s = combinefontplus();
  part p;
  // A combination without any contour adds nothing: an empty part has no
  // place in a job.
  const bool usable = create_part(s, p);
  if (usable) {
    p.selected = true;
    // Scaling by the reciprocal turns font units into job units; the part is then moved with 24
    // TABLE_inch in x and in y.
    p.scale_it(1 / FONT_UNITS_PER_JOB_UNIT, 0, 0);
    p.move_it(24 * TABLE_inch, 24 * TABLE_inch);
    for (polyline& pl : p.polylines) {
      // Each polyline's derived data is rebuilt, with 24 for the broken form and the global gOFF
      // and gDIST for the offset.
      pl.generate_poly();
      pl.generate_poly_broken(24);
      pl.generate_offset(true, gOFF, gDIST);
    }
    drw.append(p);
    drw.kalkarea();
  }
  gselecteditem = -1;
  tacke.clear();
  lastx = lasty = FONT_NO_POINT;
  f->set_tool(4);
  if (f->sheet_redraw) f->sheet_redraw();
  Fl::flush();
  // Read before the window is hidden; `added` is true only when a part was appended and the box is
  // ticked.
  const bool cleanup = f->chk_cleanup && f->chk_cleanup->value();
  if (f->window) f->window->hide();
  f->added = usable && cleanup;
  f->added_letter_height = usable ? letters_height() : 0;
  f->redraw_canvas();
  const std::string notice = usable ? merged_letters_notice(merged, holes_cut) : "";
  if (!notice.empty()) {
    if (f->tell)
      f->tell(notice);
    else
      show_notice(notice);
  }
}

void CWinFonts::btn_close_cb(Fl_Widget*, void* data) { self(data)->hide(); }

void CWinFonts::cb_XX_cb(Fl_Widget* w, void* data) {
  CWinFonts* f = self(data);
  int t = 4;
  if (w == f->rb_tool1) t = 1;
  if (w == f->rb_tool2) t = 2;
  if (w == f->rb_tool3) t = 3;
  // Tools 2 and 3 need a frame of at least three points; with two or fewer the choice falls back
  // to tool 1, which starts a new frame.
  if ((t == 2 || t == 3) && tacke.size() <= 2) t = 1;
  f->set_tool(t);
  if (t == 1) {
    tacke.clear();
    lastx = lasty = FONT_NO_POINT;
  }
  f->visibiliti();
  f->redraw_canvas();
}

void CWinFonts::btn_canv1_cb(Fl_Widget*, void* data) {
  CWinFonts* f = self(data);
  f->visibiliti();
  f->redraw_canvas();
}

void CWinFonts::windowFONT_cb(Fl_Widget*, void* data) {
  // Only the close box ends the window here; Escape does nothing.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  CWinFonts* f = self(data);
  // Closing discards glyphs and frame; the window is only hidden, not deleted, so its pointers
  // stay valid until the next show calls hide.
  fontdata.clear();
  tacke.clear();
  lastx = lasty = FONT_NO_POINT;
  if (f->window) f->window->hide();
}
