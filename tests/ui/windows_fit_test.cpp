// Every command within reach on a small (1024 x 768) and a usual
// (1600 x 1000) screen: in the main window, the open-job window and the text
// window each widget lies inside its window and inside its group, no label
// runs out of its group, and the tool bar's groups do not overlap.  Built
// once for each screen size (SCREEN_W, SCREEN_H).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "cad_help.h"
#include "caddraw.h"
#include "cadcanvas.h"
#include "cadpainter.h"
#include "cad_scale.h"
#include "cadwindow.h"
#include "cutparamwin.h"
#include "dialogs_info.h"
#include "dialogs_scale.h"
#include "dialogs_sheet.h"
#include "fontchooser.h"
#include "fontwin.h"
#include "gcodewin.h"
#include "machinewin.h"
#include "nestwin.h"
#include "newfile_dialog.h"
#include "options_dialog.h"
#include "orderwin.h"
#include "toolswin.h"
#include "winconvert.h"
#include "winoffset.h"
#include "zebwin.h"
#include "gcodeline.h"
#include "gcodeview.h"
#include "globals.h"
#include "programbasis.h"
#include "numtext.h"
#include "settings.h"
#include "uiglobals.h"
#include "lang.h"
#include "mainwindow.h"
#include "opendialog.h"
#include "sheetview.h"
#include "ui_support.h"

#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define FIT_SUITE CAT(WindowsFit, SCREEN_W)

namespace {

class FIT_SUITE : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    have_x = own_x_server(SCREEN_W, SCREEN_H);
    if (!have_x) return;
    load_shipped_settings();
    reset_view_state();
    Fl::scheme("gtk+");
  }
  static bool have_x;
  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
  }
};
bool FIT_SUITE::have_x = false;

std::string name_of(const Fl_Widget* w) {
  if (w->label() && *w->label()) return w->label();
  if (w->tooltip()) return w->tooltip();
  return "(unlabelled)";
}

// The left edge of what a widget draws: its label when that stands to its
// left, outside it.
int drawn_left(Fl_Widget* w) {
  const Fl_Align a = w->align();
  if (!w->label() || !*w->label() || (a & FL_ALIGN_INSIDE) || !(a & FL_ALIGN_LEFT) || (a & (FL_ALIGN_TOP | FL_ALIGN_BOTTOM)))
    return w->x();
  int lw = 0, lh = 0;
  w->measure_label(lw, lh);
  return w->x() - 3 - lw;  // the toolkit leaves 3 pixels before the widget
}

// Every shown widget inside `g` lies, with its label, inside `g`'s box (a
// window's own box is (0, 0, w, h)), at every depth.
void expect_inside(Fl_Group* g, const std::string& where) {
  const bool window = g->as_window() != nullptr;
  const int gx = window ? 0 : g->x(), gy = window ? 0 : g->y();
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (!c->visible()) continue;
    const std::string what = where + " / " + name_of(c);
    EXPECT_GE(drawn_left(c), gx) << what;
    EXPECT_GE(c->y(), gy) << what;
    EXPECT_LE(c->x() + c->w(), gx + g->w()) << what << " ends at " << c->x() + c->w();
    EXPECT_LE(c->y() + c->h(), gy + g->h()) << what << " ends at " << c->y() + c->h();
    // Into plain groups: lists and fields place their own parts when drawn.
    if (Fl_Group* inner = c->as_group())
      if (typeid(*inner) == typeid(Fl_Group)) expect_inside(inner, what);
  }
}

// A text as drawn: where, and how wide in the font it was drawn in.
struct DrawnText {
  std::string text;
  int x, y, width;
};

// The width of a text in a painter's font, measured as the screen draws it.
int drawn_width(int face, int size, const std::string& t) {
  fl_font(face, size);
  return static_cast<int>(fl_width(t.c_str()));
}

// The sheet view's painter, measuring every text it draws.
struct MeasuringPainter : RecordingPainter {
  int size = 12, face = 0;
  std::vector<DrawnText> drawn;
  void font(int f, int s) override {
    RecordingPainter::font(f, s);
    face = f;
    size = s;
  }
  int text_width(const std::string& t) override { return drawn_width(face, size, t); }
  void text(const std::string& t, int x, int y) override {
    RecordingPainter::text(t, x, y);
    drawn.push_back({t, x, y, text_width(t)});
  }
};

// The designer canvas's painter, measuring every text it draws.
struct MeasuringCadPainter : CadPainter {
  int size = 12, face = 0;
  std::vector<DrawnText> drawn;
  void color(unsigned) override {}
  void line_style(int, int) override {}
  void line(int, int, int, int) override {}
  void rectf(int, int, int, int) override {}
  void box(int, int, int, int) override {}
  bool image_size(int&, int&) override { return false; }
  void image(int, int, int, int, bool) override {}
  void push_clip(int, int, int, int) override {}
  void pop_clip() override {}
  void font(int f, int s) override {
    face = f;
    size = s;
  }
  int text_width(const std::string& t) override { return drawn_width(face, size, t); }
  void text(const std::string& t, int x, int y) override { drawn.push_back({t, x, y, text_width(t)}); }
};

// Every text drawn lies whole between `left` and `right`, and texts on
// one line do not run into each other.
void expect_whole(const std::vector<DrawnText>& drawn, int left, int right, const std::string& where) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const DrawnText& t = drawn[i];
    EXPECT_GE(t.x, left) << where << ": \"" << t.text << "\"";
    EXPECT_LE(t.x + t.width, right) << where << ": \"" << t.text << "\" is " << t.width << " wide from " << t.x;
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const DrawnText& u = drawn[j];
      if (u.y != t.y) continue;
      EXPECT_TRUE(t.x + t.width <= u.x || u.x + u.width <= t.x)
          << where << ": \"" << t.text << "\" and \"" << u.text << "\" run into each other";
    }
  }
}

bool overlap(const Fl_Widget* a, const Fl_Widget* b) {
  return a->x() < b->x() + b->w() && b->x() < a->x() + a->w() && a->y() < b->y() + b->h() &&
         b->y() < a->y() + a->h();
}

}  // namespace

TEST_F(FIT_SUITE, MainWindowHasEveryButtonOnTheScreen) {
  CMainWindow win;
  win.show();
  Fl::flush();
  Fl_Window* w = win.main_window;
  save_picture(w, "main_window_" + std::to_string(SCREEN_W));
  EXPECT_LE(w->w(), Fl::w());
  EXPECT_LE(w->h(), Fl::h());
  expect_inside(w, "main window");
  // The groups of the window do not cover one another, nor the sheet view.
  std::vector<Fl_Widget*> groups;
  for (int i = 0; i < w->children(); ++i)
    if (w->child(i)->as_group() && w->child(i)->visible()) groups.push_back(w->child(i));
  groups.push_back(win.canv1);
  for (std::size_t i = 0; i < groups.size(); ++i)
    for (std::size_t j = i + 1; j < groups.size(); ++j)
      EXPECT_FALSE(overlap(groups[i], groups[j])) << name_of(groups[i]) << " and " << name_of(groups[j]) << " at "
                                                  << groups[i]->x() << "," << groups[i]->y() << " and "
                                                  << groups[j]->x() << "," << groups[j]->y();
  // Both G buttons and the job information among them, told apart.
  for (Fl_Widget* b : {static_cast<Fl_Widget*>(win.btn_GCODE), static_cast<Fl_Widget*>(win.btn_GCODE2),
                       static_cast<Fl_Widget*>(win.btn_info)}) {
    EXPECT_TRUE(b->visible());
    EXPECT_LE(b->x() + b->w(), w->w()) << name_of(b);
  }
  EXPECT_STRNE(win.btn_GCODE->tooltip(), win.btn_GCODE2->tooltip());
  // The sheet view's room below the tool bar, left column and status line.
  EXPECT_GE(win.canv1->y(), win.grp_info->y() + win.grp_info->h());
  EXPECT_LE(win.canv1->y() + win.canv1->h(), win.box_file->y());
  EXPECT_LE(win.grp_undo->y() + win.grp_undo->h(), win.box_file->y());

  // The sheet view's notices, drawn as on the screen, stay inside it.
  struct Measured : RecordingPainter {
    int size = 12, face = 0;
    void font(int f, int s) override {
      RecordingPainter::font(f, s);
      face = f;
      size = s;
    }
    int text_width(const std::string& t) override {
      fl_font(face, size);
      return static_cast<int>(fl_width(t.c_str()));
    }
    std::vector<std::pair<PaintOp, int>> drawn;
    void text(const std::string& t, int x, int y) override {
      RecordingPainter::text(t, x, y);
      drawn.push_back({ops.back(), text_width(t)});
    }
  } rec;
  win.canv1->paint(rec, 0, 0);
  bool clipboard_seen = false;
  for (const auto& [op, width] : rec.drawn) {
    if (op.text.rfind(L(100), 0) != 0) continue;
    clipboard_seen = true;
    EXPECT_LE(op.a + width, win.canv1->x() + win.canv1->w()) << op.text;
  }
  EXPECT_TRUE(clipboard_seen);
}

TEST_F(FIT_SUITE, OpenJobWindowHasItsClipboardButtonsOnTheScreen) {
  FOPEN.show();
  Fl::flush();
  ASSERT_NE(FOPEN.win, nullptr);
  EXPECT_LE(FOPEN.win->x() + FOPEN.win->w(), Fl::w());
  save_picture(FOPEN.win, "open_job_" + std::to_string(SCREEN_W));
  expect_inside(FOPEN.win, "open-job window");
  EXPECT_FALSE(overlap(FOPEN.grp_top, FOPEN.canv));
  FOPEN.hide();
}

TEST_F(FIT_SUITE, TextWindowHasEveryGroupAndLabelOnTheScreen) {
  winFONTS.show();
  Fl::flush();
  ASSERT_NE(winFONTS.window, nullptr);
  EXPECT_LE(winFONTS.window->x() + winFONTS.window->w(), Fl::w());
  save_picture(winFONTS.window, "text_window_" + std::to_string(SCREEN_W));
  expect_inside(winFONTS.window, "text window");
  winFONTS.hide();
}

// Every window the program opens lies on the screen, whole, with every
// widget inside it: a window wider than the screen hides the buttons at its
// far side from a user who has no means to move it there.
TEST_F(FIT_SUITE, EveryWindowLiesOnTheScreenWithAllItsWidgets) {
  struct Shown {
    const char* name;
    std::function<void()> show;
    std::function<Fl_Window*()> window;
  };
  const std::vector<Shown> windows = {
      {"G-code", [] { winGCODE.show(); }, [] { return winGCODE.window; }},
      {"intermediate code", [] { winZEB.show(); }, [] { return winZEB.window; }},
      {"conversion", [] { winCONVERT.show(); }, [] { return winCONVERT.window; }},
      {"kerf settings", [] { winoffset.show(); }, [] { return winoffset.window; }},
      {"cutting parameters", [] { winCUTPARAMTABLE.show(); }, [] { return winCUTPARAMTABLE.window; }},
      {"machines", [] { MACHINES.show(); }, [] { return MACHINES.window; }},
      {"post-processor templates", [] { winPP.show(); }, [] { return winPP.window; }},
      {"contour order", [] { window2.show(); }, [] { return window2.window; }},
      {"part order", [] { window3.show(); }, [] { return window3.window; }},
      {"nesting", [] { winNEST.show(); }, [] { return winNEST.window; }},
      {"part designer", [] { winCAD.show(); }, [] { return winCAD.windowCAD; }},
      {"designer help", [] { winHELP.show(); }, [] { return winHELP.window; }},
      {"designer scale", [] { winscaleCAD.show(); }, [] { return winscaleCAD.window; }},
      {"font chooser", [] { winFONTCHOOSER.show(); }, [] { return winFONTCHOOSER.window; }},
      {"options", [] { winoptions.show(); }, [] { return winoptions.win; }},
      {"new job", [] { windownewfile.show(); }, [] { return windownewfile.win; }},
      {"tools", [] { wintools.show(); }, [] { return wintools.win; }},
      {"material", [] { winmaterial.show(); }, [] { return winmaterial.win; }},
      {"about", [] { winABOUT.show(); }, [] { return winABOUT.win; }},
      {"scale", [] { winscale.show(); }, [] { return winscale.win; }},
      {"job information", [] { wininfo.show(); }, [] { return wininfo.win; }},
  };
  // Where the kerf values come from, in the small print of both G-code
  // windows: a parameter file's path wraps and must show whole.
  const std::string source = "From gcodedefinition/general.dat (mm)";
  auto expect_source_fits = [&](Fl_Box* b, const char* where) {
    ASSERT_NE(b, nullptr) << where;
    b->copy_label(source.c_str());
    fl_font(b->labelfont(), b->labelsize());
    int w = b->w(), h = 0;
    fl_measure(source.c_str(), w, h);
    EXPECT_LE(h, b->h()) << where << ": " << source;
    EXPECT_LE(w, b->w()) << where << ": " << source;
  };
  for (const Shown& s : windows) {
    SCOPED_TRACE(s.name);
    s.show();
    Fl::flush();
    Fl_Window* w = s.window();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->x(), 0);
    EXPECT_GE(w->y(), 0);
    EXPECT_LE(w->x() + w->w(), Fl::w()) << "from x " << w->x() << ", " << w->w() << " wide";
    EXPECT_LE(w->y() + w->h(), Fl::h()) << "from y " << w->y() << ", " << w->h() << " high";
    expect_inside(w, s.name);
    if (w == winGCODE.window) expect_source_fits(winGCODE.box_source, s.name);
    if (w == winZEB.window) expect_source_fits(winZEB.box_source, s.name);
    std::string picture = std::string(s.name) + "_" + std::to_string(SCREEN_W);
    for (char& c : picture)
      if (c == ' ') c = '_';
    save_picture(w, picture);
    w->hide();
    Fl::flush();
  }
}

// Every status line and notice a window draws shows whole: the main
// window's status line for every tool, the sheet view's notices, the
// G-code view's notice, the open-job window's hint and the designer's hint
// for every tool and page.
TEST_F(FIT_SUITE, StatusLinesAndNoticesShowWhole) {
  CMainWindow win;
  win.show();
  Fl::flush();

  // The status line: the text of each tool, with the most parts selected.
  Fl_Box* status = win.box_status;
  auto expect_status_fits = [&](const std::string& what) {
    const std::string text = status->label() ? status->label() : "";
    EXPECT_LE(drawn_width(status->labelfont(), status->labelsize(), text), status->w() - Fl::box_dw(status->box()))
        << what << ": \"" << text << "\"";
  };
  const std::pair<const char*, Fl_Callback*> tools[] = {
      {"zoom centre", CMainWindow::r_btn_zoom_center_cb},
      {"zoom rectangle", CMainWindow::r_btn_zoom_rectangle_cb},
      {"deselect", CMainWindow::r_btn_deselect_all_part_cb},
      {"select", CMainWindow::r_btn_select_parts_rectangle_cb},
      {"one part", CMainWindow::r_btn_select_one_cb},
      {"lead", CMainWindow::r_btn_set_lead_cb},
      {"node", CMainWindow::r_btn_node_cb},
      {"contour", CMainWindow::r_btn_poly_cb},
      {"edit", CMainWindow::r_btn_edit_cb},
  };
  for (const auto& [what, cb] : tools) {
    cb(nullptr, &win);
    expect_status_fits(what);
  }
  for (int tool : {11, 22, 33, 44, 55, 66, 77, 88, 99})
    for (int selected : {0, 1, 99999}) {
      status->copy_label(status_text_for(tool, selected).c_str());
      expect_status_fits("tool " + std::to_string(tool) + ", " + std::to_string(selected) + " selected");
    }

  // The sheet view's notices, all at once: busy, the table and sheet of an
  // unlikely size for the unit, a contour of many elements, the clipboard.
  const int unit = TABLE_im;
  const double table_w = TABLE_w, sheet_w = MATERIAL_w;
  TABLE_im = 0;
  TABLE_w = MATERIAL_w = 400;
  gALARM = true;
  drawing job = drw;
  part many;
  polyline round;
  round.cut_type = "OUTSIDE";
  const int n = 150;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n, b = 2 * 3.141592653589793 * (i + 1) / n;
    round.append(entity(numtext::general(10 + 5 * std::cos(a)) + " " + numtext::general(10 + 5 * std::sin(a)) +
                        " 0 " + numtext::general(10 + 5 * std::cos(b)) + " " + numtext::general(10 + 5 * std::sin(b)) +
                        " 0 D"));
  }
  many.append(round);
  drw.parts.assign(1, many);
  MeasuringPainter sheet;
  win.canv1->paint(sheet, 0, 0);
  for (const std::string& t : {L(94), L(95), L(96), L(99) + std::to_string(n)}) EXPECT_TRUE(sheet.has_text(t)) << t;
  expect_whole(sheet.drawn, win.canv1->x(), win.canv1->x() + win.canv1->w(), "sheet view");

  // The G-code view's notice of a preview out of date.
  gALARM = false;
  gcode_file.assign(1, gcodeline());
  gcode_file[0].text = "G00 X0 Y0";
  program_basis other;
  other.known = true;
  other.unit = 1 - TABLE_im;
  gcode_rows_made_from(other);
  gcodemode = true;
  MeasuringPainter preview;
  {
    PainterScope scope(preview);
    draw_gcode_preview();
  }
  gcodemode = false;
  gcode_file.clear();
  ASSERT_FALSE(preview.drawn.empty());
  expect_whole(preview.drawn, win.canv1->x(), win.canv1->x() + win.canv1->w(), "G-code view");
  drw = job;
  TABLE_im = unit;
  TABLE_w = table_w;
  MATERIAL_w = sheet_w;

  // The open-job window's hint.
  FOPEN.show();
  Fl::flush();
  ASSERT_NE(FOPEN.canv, nullptr);
  MeasuringPainter open;
  FOPEN.canv->paint(open);
  ASSERT_FALSE(open.drawn.empty());
  expect_whole(open.drawn, FOPEN.canv->x(), FOPEN.canv->x() + FOPEN.canv->w(), "open-job window");
  FOPEN.hide();

  // The designer's hints, each as the canvas draws it, and the page drawn
  // whole as it opens.
  winCAD.show();
  Fl::flush();
  CADCanvas* c = winCAD.canvas;
  ASSERT_NE(c, nullptr);
  for (int text = 459; text <= 483; ++text) {
    MeasuringCadPainter hint;
    {
      CadPainterScope scope(hint);
      CAD_draw_hint(c->x(), c->y(), c->w(), L(text));
    }
    expect_whole(hint.drawn, c->x(), c->x() + c->w(), "designer hint " + std::to_string(text));
  }
  MeasuringCadPainter page;
  c->draw_to(page, c->x(), c->y(), c->w(), c->h());
  ASSERT_FALSE(page.drawn.empty());
  expect_whole(page.drawn, c->x(), c->x() + c->w(), "designer canvas");
  winCAD.hide();
}
