// The nesting window driven through its callbacks under a virtual X server:
// layout, fields, apply and its refusals, the access code and the step
// panel, the view buttons, the canvas drawing, closing.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Tabs.H>

#include <cmath>
#include <string>
#include <vector>

#include "colors.h"
#include "dialogbeep.h"
#include "lang.h"
#include "notice.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "nestwin.h"
#include "numtext.h"
#include "numrange.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "ui_support.h"
#include "readable.h"

namespace {

int beeps = 0;
void count_beep() { ++beeps; }
std::vector<std::string> refusals;
std::vector<std::string> messages;

std::vector<std::string> menu_items(Fl_Input_Choice* c) {
  std::vector<std::string> out;
  const Fl_Menu_Item* m = c->menubutton()->menu();
  for (int i = 0; m && m[i].label(); ++i) out.push_back(m[i].label());
  return out;
}

void expect_geometry(const Fl_Widget* w, int x, int y, int ww, int hh, const std::string& what) {
  ASSERT_NE(w, nullptr) << what;
  EXPECT_EQ(w->x(), x) << what;
  EXPECT_EQ(w->y(), y) << what;
  EXPECT_EQ(w->w(), ww) << what;
  EXPECT_EQ(w->h(), hh) << what;
}

// Three parked rectangles of an inch job on a 48 x 24 sheet.
void three_part_job() {
  nestgen::unit_and_sheet(0, 48, 24);
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 10, 8));
  drw.append(nestgen::rect_part(12, 0, 6, 4));
  drw.append(nestgen::ring_part(20, 0, 6));
  nestgen::park(drw, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  drw.update_n_polies_and_ent();
}

// Eight parked rectangles of growing width of an inch job on a 48 x 24
// sheet: a run long enough to be interrupted.
void eight_part_job() {
  nestgen::unit_and_sheet(0, 48, 24);
  drw = drawing();
  for (int i = 0; i < 8; ++i) drw.append(nestgen::rect_part(8 * i, 0, 3 + 0.25 * i, 2));
  nestgen::park(drw, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  drw.update_n_polies_and_ent();
}

class NestWindow : public ::testing::Test {
 protected:
  static bool have_x;
  static void SetUpTestSuite() {
    if (!own_x_server(1600, 1000)) return;
    have_x = true;
    load_shipped_settings();
    reset_view_state();
  }
  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
    beeps = 0;
    dialog_beep_hook = count_beep;
    messages.clear();
    nest_message_hook = [](const std::string& s) { messages.push_back(s); };
    refusals.clear();
    refusal_hook = [](const std::string& s) { refusals.push_back(s); };
    std::remove(NEST_CODE_FILE);
    three_part_job();
    nest_table_view();
  }
  void TearDown() override {
    if (winNEST.window) winNEST.window->hide();
    Fl::flush();
  }
};
bool NestWindow::have_x = false;

std::vector<std::string> statuses() {
  std::vector<std::string> s;
  for (const WWpart& p : wdrw.items) s.push_back(p.status);
  return s;
}

TEST_F(NestWindow, LayoutTextsColoursAndInitialState) {
  winNEST.show();
  CWinNEST& w = winNEST;
  const int W = Fl::w() - 100, H = Fl::h() - 100;
  expect_geometry(w.window, 50, 10, W, H, "window");
  EXPECT_EQ(std::string(w.window->label()), L(342));
  EXPECT_TRUE(w.window->modal());
  EXPECT_EQ(w.window->color(), col_win);
  EXPECT_EQ(w.window->resizable(), w.canvas);
  expect_geometry(w.canvas, 220, 10, W - 230, H - 20, "canvas");

  expect_geometry(w.tabs, 10, 10, 400, 190, "tabs");
  EXPECT_FALSE(w.tabs->visible());
  const char* names[] = {"1", "2", "3", "4"};
  Fl_Group* tabs[] = {w.tab1, w.tab2, w.tab3, w.tab4};
  for (int i = 0; i < 4; ++i) {
    expect_geometry(tabs[i], 10, 45, 400, 155, names[i]);
    EXPECT_STREQ(tabs[i]->label(), names[i]);
    EXPECT_EQ(tabs[i]->color(), 255u);
    EXPECT_EQ(tabs[i]->labelcolor(), 255u);
    EXPECT_EQ(tabs[i]->selection_color(), fl_rgb_color(0, 102, 51));
    EXPECT_EQ(tabs[i]->children(), i == 0 ? 11 : 0);
  }
  struct B {
    Fl_Button* b;
    int x, y, w, h;
    const char* label;
    Fl_Callback* cb;
  } steps[] = {
      {w.btn_1, 160, 50, 70, 44, "Redraw", CWinNEST::btn_1_cb},
      {w.btn_2, 240, 50, 70, 44, "ZoomIn", CWinNEST::btn_2_cb},
      {w.btn_3, 320, 50, 70, 44, "ZoomOut", CWinNEST::btn_3_cb},
      {w.ar8888, 60, 50, 35, 35, "@+58>|", CWinNEST::ar8888_cb},
      {w.ar6666, 95, 85, 35, 35, "@+5>|", CWinNEST::ar6666_cb},
      {w.ar2222, 60, 120, 35, 35, "@+58|<", CWinNEST::ar2222_cb},
      {w.ar4444, 25, 85, 35, 35, "@+5|<", CWinNEST::ar4444_cb},
      {w.btndofirst, 20, 160, 170, 25, "0-DOFIRST", CWinNEST::btndofirst_cb},
      {w.btnfindnext, 220, 110, 170, 25, "1-FINDNEXT", CWinNEST::btnfindnext_cb},
      {w.btnfreearea, 220, 140, 170, 25, "2-FREEAREA", CWinNEST::btnfreearea_cb},
      {w.btntry, 220, 170, 170, 25, "3-TRY", CWinNEST::btntry_cb},
  };
  for (const B& b : steps) {
    expect_geometry(b.b, b.x, b.y, b.w, b.h, b.label);
    EXPECT_STREQ(b.b->label(), b.label);
    EXPECT_EQ(b.b->callback(), b.cb) << b.label;
    EXPECT_EQ(b.b->user_data(), &winNEST) << b.label;
    if (b.w == 35) {
      // Grey 39, in the shade that stands out on the button.
      EXPECT_GE(contrast_ratio(b.b->labelcolor(), b.b->color()), SYMBOL_CONTRAST) << b.label;
    } else {
      EXPECT_EQ(b.b->labelfont(), FL_HELVETICA_BOLD) << b.label;
      EXPECT_EQ(b.b->labelsize(), 12) << b.label;
    }
  }
  for (Fl_Button* b : {w.btn_1, w.btn_2, w.btn_3})
    EXPECT_GE(contrast_ratio(b->labelcolor(), b->color()), b->label()[0] == '@' ? SYMBOL_CONTRAST : READABLE_CONTRAST);

  expect_geometry(w.grp_settings, 10, 15, 200, 175, "settings");
  expect_geometry(w.grp_actions, 10, 200, 200, 345, "actions");
  for (Fl_Group* g : {w.grp_settings, w.grp_actions}) {
    EXPECT_EQ(g->box(), FL_GTK_UP_BOX);
    EXPECT_EQ(g->color(), col_grp);
    EXPECT_EQ(g->label(), nullptr);
  }
  expect_geometry(w.inp_step, 100, 25, 100, 25, "step");
  expect_geometry(w.inp_gap, 100, 60, 100, 25, "gap");
  expect_geometry(w.inp_simplify, 100, 95, 100, 25, "simplify");
  EXPECT_EQ(std::string(w.inp_step->label()), L(343));
  EXPECT_EQ(std::string(w.inp_gap->label()), L(344) + " (" + numrange::length_unit(TABLE_im) + ")");
  EXPECT_EQ(std::string(w.inp_simplify->label()), L(345));
  EXPECT_EQ(menu_items(w.inp_step), (std::vector<std::string>{"6", "12", "24"}));
  EXPECT_STREQ(w.inp_step->value(), "6");
  EXPECT_EQ(menu_items(w.inp_simplify), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(w.inp_step->input()->color(), col_inp);

  struct A {
    Fl_Button* b;
    int x, y, w, h, text, size;
    Fl_Callback* cb;
  } actions[] = {{w.btnreset, 100, 130, 100, 25, 346, 18, CWinNEST::btnreset_cb},
                 {w.btnall, 20, 265, 180, 44, 347, 32, CWinNEST::btnall_cb},
                 {w.btnclose, 20, 440, 180, 44, 349, 32, CWinNEST::btnclose_cb},
                 {w.btnsave, 20, 490, 180, 44, 348, 32, CWinNEST::btnsave_cb}};
  for (const A& a : actions) {
    expect_geometry(a.b, a.x, a.y, a.w, a.h, L(a.text));
    EXPECT_EQ(std::string(a.b->label()), L(a.text));
    EXPECT_EQ(a.b->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(a.b->labelsize(), a.size);
    EXPECT_EQ(a.b->callback(), a.cb);
  }
  EXPECT_GE(contrast_ratio(w.btnreset->labelcolor(), w.btnreset->color()), READABLE_CONTRAST);  // blue, in a readable shade
  EXPECT_GE(contrast_ratio(w.btnall->labelcolor(), w.btnall->color()), READABLE_CONTRAST);  // blue, in a readable shade
  EXPECT_GE(contrast_ratio(w.btnsave->labelcolor(), w.btnsave->color()), READABLE_CONTRAST);  // blue, in a readable shade
  EXPECT_EQ(w.btnclose->color(), fl_rgb_color(255, 153, 153));
  EXPECT_EQ(w.btnsave->color(), col_btn);
  expect_geometry(w.progress, 20, 210, 180, 50, "progress");
  EXPECT_EQ(w.progress->minimum(), 0.f);
  EXPECT_EQ(w.progress->maximum(), 100.f);
  EXPECT_EQ(w.progress->color(), 216u);
  EXPECT_EQ(w.progress->selection_color(), 63u);
  EXPECT_EQ(w.window->callback(), CWinNEST::windowNEST_cb);

  // Opening prepared the outlines at 0.8 x QUATERINCH and filled the model.
  ASSERT_EQ(wdrw.items.size(), 3u);
  EXPECT_EQ(statuses(), (std::vector<std::string>{"NEW", "NEW", "NEW"}));
  WWpart first = wdrw.items[0];
  first.refresh_min_max();
  EXPECT_NEAR(first.xmin, drw.parts[0].xmin - 0.8 * QUATERINCH, 1e-3);
  EXPECT_NEAR(first.ymax, drw.parts[0].ymax + 0.8 * QUATERINCH, 1e-3);
}

TEST_F(NestWindow, GapChoicesPerUnitAndSimplifyByEntityCount) {
  struct U {
    int unit;
    std::vector<std::string> gaps;
    const char* initial;
  } units[] = {{0, {"0.2500", "0.2", "0.1250"}, "0.2"}, {1, {"6.35", "5", "3"}, "5"}};
  for (const U& u : units) {
    nestgen::unit_and_sheet(u.unit, 48, 24);
    winNEST.show();
    EXPECT_EQ(menu_items(winNEST.inp_gap), u.gaps) << u.unit;
    EXPECT_STREQ(winNEST.inp_gap->value(), u.initial) << u.unit;
  }
  for (int n : {100, 101}) {
    drw.max_entities = n;
    winNEST.show();
    EXPECT_STREQ(winNEST.inp_simplify->value(), n <= 100 ? "No" : "Yes") << n;
    // The first model of a showing is never thinned: every item is "NEW"
    // with the full outline.
    EXPECT_EQ(wdrw.items[0].outline, drw.parts[0].outline_off);
  }
}

TEST_F(NestWindow, NewShowingDeletesThePreviousWindow) {
  winNEST.show();
  Fl_Widget_Tracker old(winNEST.window);
  winNEST.show();
  EXPECT_TRUE(old.deleted());
  EXPECT_TRUE(winNEST.shown());
}

TEST_F(NestWindow, ApplyRebuildsOutlinesAndModelFromTheFields) {
  winNEST.show();
  wdrw.items[1].status = NEST_NESTED;
  winNEST.inp_step->value("12");
  winNEST.inp_gap->value("0.3");
  CWinNEST::btnreset_cb(winNEST.btnreset, &winNEST);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(statuses(), (std::vector<std::string>{"NEW", "NEW", "NEW"}));
  // Outline at offset 0.3 around the 10 x 8 rectangle.
  WWpart r = wdrw.items[0];
  r.refresh_min_max();
  EXPECT_NEAR(r.xmin, drw.parts[0].xmin - 0.3, 1e-3);
  EXPECT_NEAR(r.xmax, drw.parts[0].xmax + 0.3, 1e-3);
  // The ring's circle: 12 chords per half turn touching the circle of
  // radius 3.3 from outside (corners at 3.3 / cos 7.5 degrees), after the
  // chord from its start point on the circle.
  const std::vector<seg> ring = outline_chords(wdrw.items[2].outline);
  EXPECT_EQ(ring.size(), 25u);
  const part& rp = drw.parts[2];
  const double xc = (rp.xmin + rp.xmax) / 2, yc = (rp.ymin + rp.ymax) / 2;
  ASSERT_FALSE(ring.empty());
  EXPECT_NEAR(std::hypot(ring[0].x1 - xc, ring[0].y1 - yc), 3.3, 1e-3);
  for (std::size_t i = 1; i < ring.size(); ++i)
    EXPECT_NEAR(std::hypot(ring[i].x1 - xc, ring[i].y1 - yc), 3.3 / std::cos(3.14159265358979 / 24), 1e-3);
  // Lead distance 0.15, half the offset: no lead that short takes its
  // pierce point the offset from the path, so the whole lead, which pierces
  // deepest, is taken and the contour marked with its depth: the lead
  // points are A, the lead centre 0.15 from it and both lead ends 0.15
  // times the root of 2 from it.
  const polyline& outside = drw.parts[0].polylines.back();
  EXPECT_FALSE(outside.lead_problem);
  EXPECT_NEAR(outside.pierce_shallow, 0.15, 1e-6);
  std::vector<double> v;
  for (const std::string& pt : split(drw.parts[0].lead_points, '|'))
    for (const std::string& n : split(pt, ' ')) v.push_back(numtext::to_double(n));
  ASSERT_EQ(v.size(), 8u);
  const double from_a[] = {0, 0.15, 0.15 * std::sqrt(2.0), 0.15 * std::sqrt(2.0)};
  for (std::size_t i = 0; i < 8; i += 2)
    EXPECT_NEAR(std::hypot(v[i] - outside.ax, v[i + 1] - outside.ay), from_a[i / 2], 2e-3);
}

TEST_F(NestWindow, ApplyRefusesStepsAndGapsThatAreNotUsable) {
  winNEST.show();
  const std::string outline_before = drw.parts[0].outline_off;
  wdrw.items[1].status = NEST_NESTED;
  struct R {
    const char* step;
    const char* gap;
  } refused[] = {{"0", "0.2"},  {"-3", "0.2"}, {"abc", "0.2"}, {"1e999", "0.2"}, {"12.5", "0.2"},
                 {"1001", "0.2"}, {"", "0.2"},   {"6", "abc"},   {"6", "-0.1"},    {"6", "1e999"},
                 {"6", "nan"},    {"6", ""}};
  for (const R& r : refused) {
    refusals.clear();
    winNEST.inp_step->value(r.step);
    winNEST.inp_gap->value(r.gap);
    CWinNEST::btnreset_cb(winNEST.btnreset, &winNEST);
    // Refused in words: which field, what it takes, what was typed.
    ASSERT_EQ(refusals.size(), 1u) << r.step << " / " << r.gap;
    const bool step_bad = std::string(r.gap) == "0.2";
    const std::string expected =
        step_bad ? "\"" + L(343) + "\" must be a whole number from 1 to 1000: \"" + r.step + "\" is not one."
                 : "\"" + L(344) + "\" must be a number of 0 or more: \"" + r.gap + "\" is not one.";
    EXPECT_EQ(refusals[0], expected + " The outlines are unchanged.");
    EXPECT_EQ(wdrw.items[1].status, NEST_NESTED) << r.step << " / " << r.gap;
    EXPECT_EQ(drw.parts[0].outline_off, outline_before) << r.step << " / " << r.gap;
  }
  // The limits themselves are accepted.
  for (const char* step : {"1", "1000"}) {
    refusals.clear();
    winNEST.inp_step->value(step);
    winNEST.inp_gap->value("0");
    CWinNEST::btnreset_cb(winNEST.btnreset, &winNEST);
    EXPECT_TRUE(refusals.empty()) << step;
  }
}

TEST_F(NestWindow, AccessCodeShowsTheStepPanelAndLeavesTheModel) {
  struct C {
    const char* file;  // nullptr: no file
    const char* typed;
    bool panel;
  } cases[] = {{nullptr, "tolvera", true}, {"", "tolvera", true},     {"sesame\n", "sesame", true},
               {"sesame\n", "tolvera", false}, {nullptr, "Tolvera", false}, {nullptr, "tolvera ", false}};
  for (const C& c : cases) {
    std::remove(NEST_CODE_FILE);
    if (c.file) testutil::write_file(NEST_CODE_FILE, c.file);
    winNEST.show();
    ASSERT_FALSE(winNEST.tabs->visible());
    wdrw.items[1].status = NEST_NESTED;
    winNEST.inp_simplify->value(c.typed);
    CWinNEST::btnreset_cb(winNEST.btnreset, &winNEST);
    EXPECT_EQ(winNEST.tabs->visible() != 0, c.panel) << c.typed;
    // With the code the model stays; otherwise apply refilled it.
    EXPECT_EQ(wdrw.items[1].status, c.panel ? NEST_NESTED : NEST_NEW) << c.typed;
  }
  std::remove(NEST_CODE_FILE);
}

TEST_F(NestWindow, ViewButtonsZoomPanAndReturnToTheTable) {
  winNEST.show();
  nest_table_view();
  const double xc = NEST_xc, yc = NEST_yc, half = NEST_left;
  EXPECT_DOUBLE_EQ(half, TABLE_w / 2 + TABLE_inch);
  CWinNEST::btn_2_cb(nullptr, &winNEST);
  CWinNEST::btn_2_cb(nullptr, &winNEST);
  EXPECT_NEAR(NEST_left, half / 1.44, 1e-9);
  CWinNEST::btn_3_cb(nullptr, &winNEST);
  CWinNEST::btn_3_cb(nullptr, &winNEST);
  EXPECT_NEAR(NEST_left, half, 1e-9);
  CWinNEST::ar8888_cb(nullptr, &winNEST);
  CWinNEST::ar6666_cb(nullptr, &winNEST);
  EXPECT_DOUBLE_EQ(NEST_yc, yc + 6 * TABLE_inch);
  EXPECT_DOUBLE_EQ(NEST_xc, xc + 6 * TABLE_inch);
  CWinNEST::ar2222_cb(nullptr, &winNEST);
  CWinNEST::ar4444_cb(nullptr, &winNEST);
  CWinNEST::ar4444_cb(nullptr, &winNEST);
  EXPECT_DOUBLE_EQ(NEST_xc, xc - 6 * TABLE_inch);
  EXPECT_DOUBLE_EQ(NEST_yc, yc);
  CWinNEST::btn_2_cb(nullptr, &winNEST);
  CWinNEST::btn_1_cb(nullptr, &winNEST);
  EXPECT_DOUBLE_EQ(NEST_xc, TABLE_w / 2);
  EXPECT_DOUBLE_EQ(NEST_yc, TABLE_h / 2);
  EXPECT_DOUBLE_EQ(NEST_left, half);
}

TEST_F(NestWindow, StepButtonsWorkOnTheModelNeverOnTheResult) {
  winNEST.show();
  bestwdrw = WWdrw();
  bestwdrw.xmax = 12345;
  CWinNEST::btndofirst_cb(nullptr, &winNEST);
  EXPECT_EQ(wdrw.items[0].status, NEST_NESTED);
  CWinNEST::btnfindnext_cb(nullptr, &winNEST);
  EXPECT_EQ(wdrw.items[2].status, NEST_SELECTED);  // the ring (36) before the 6 x 4 (24)
  EXPECT_EQ(wdrw.current, 2u);
  // "3-TRY" without candidates cancels the item, which the canvas draws red.
  ASSERT_TRUE(wdrw.candidates.empty());
  CWinNEST::btntry_cb(nullptr, &winNEST);
  EXPECT_EQ(wdrw.items[2].status, NEST_CANCELED);
  RecordingPainter rec;
  winNEST.canvas->paint(rec);
  EXPECT_FALSE(rec.lines_in(88).empty());
  EXPECT_FALSE(rec.lines_in(63).empty());
  // "2-FREEAREA" then "3-TRY" places the next one.
  CWinNEST::btnfindnext_cb(nullptr, &winNEST);
  EXPECT_EQ(wdrw.items[1].status, NEST_SELECTED);
  CWinNEST::btnfreearea_cb(nullptr, &winNEST);
  EXPECT_FALSE(wdrw.candidates.empty());
  for (const NFP& c : wdrw.candidates) EXPECT_EQ(c.angle, 0);
  CWinNEST::btntry_cb(nullptr, &winNEST);
  EXPECT_EQ(wdrw.items[1].status, NEST_NESTED);
  CWinNEST::btnfindnext_cb(nullptr, &winNEST);
  EXPECT_TRUE(wdrw.done);
  // Once done, the steps but the first do nothing.
  const WWdrw snapshot = wdrw;
  CWinNEST::btnfreearea_cb(nullptr, &winNEST);
  CWinNEST::btntry_cb(nullptr, &winNEST);
  EXPECT_EQ(statuses(), (std::vector<std::string>{"NESTED", "NESTED", "CANCELED"}));
  EXPECT_EQ(wdrw.candidates.size(), snapshot.candidates.size());
  EXPECT_TRUE(bestwdrw.items.empty());
  EXPECT_EQ(bestwdrw.xmax, 12345);
}

TEST_F(NestWindow, CanvasDrawsTableSheetAndItemsByStatus) {
  winNEST.show();
  wdrw.items[0].status = NEST_NESTED;
  wdrw.items[1].status = NEST_SELECTED;
  RecordingPainter rec;
  winNEST.canvas->paint(rec);
  const NESTCanvas* c = winNEST.canvas;
  ASSERT_FALSE(rec.ops.empty());
  EXPECT_EQ(rec.ops[0].kind, "push_clip");
  EXPECT_EQ(rec.ops[0].a, c->x());
  EXPECT_EQ(rec.ops[0].c, c->w());
  EXPECT_EQ(rec.ops[1].kind, "rectf");
  EXPECT_EQ(rec.ops[1].color, 56u);
  EXPECT_EQ(rec.ops.back().kind, "pop_clip");
  EXPECT_EQ(rec.cur_color, 216u);
  EXPECT_EQ(rec.cur_width, 0);
  // Table and sheet boxes: eight green lines of width 1 before the items.
  int boxes = 0;
  for (std::size_t i = 2; i < 10; ++i) {
    EXPECT_EQ(rec.ops[i].kind, "line");
    EXPECT_EQ(rec.ops[i].color, 63u);
    ++boxes;
  }
  EXPECT_EQ(boxes, 8);
  EXPECT_EQ(rec.ops[2].a, NESTSCALEX(0));
  EXPECT_EQ(rec.ops[2].b, NESTSCALEY(0));
  EXPECT_EQ(rec.ops[2].c, NESTSCALEX(TABLE_w));
  // Items: NESTED green, SELECTED yellow, NEW in the outside colour, width 2.
  EXPECT_EQ(rec.lines_in(95).size(), outline_chords(wdrw.items[1].outline).size());
  EXPECT_EQ(rec.lines_in(COLOR_ZEB_OUTSIDE).size(), outline_chords(wdrw.items[2].outline).size());
  for (const PaintOp& op : rec.lines_in(95)) EXPECT_EQ(op.width, 2);
  // An item's chord is drawn at its placement.
  wdrw.items[0].dx = 1;
  wdrw.items[0].angle = 90;
  RecordingPainter moved;
  winNEST.canvas->paint(moved);
  const seg s = outline_chords(wdrw.items[0].outline)[0];
  double x1, y1, x2, y2;
  wdrw.items[0].place(s.x1, s.y1, x1, y1);
  wdrw.items[0].place(s.x2, s.y2, x2, y2);
  const std::vector<PaintOp> green = moved.lines_in(63);
  ASSERT_GT(green.size(), 8u);
  EXPECT_EQ(green[8].a, NESTSCALEX(x1));
  EXPECT_EQ(green[8].b, NESTSCALEY(y1));
  EXPECT_EQ(green[8].c, NESTSCALEX(x2));
  EXPECT_EQ(green[8].d, NESTSCALEY(y2));

  // An item that found no place keeps, from the search, the place and turn
  // it was last tried at; Save leaves its part parked, unmoved and unturned,
  // and the canvas draws it there.
  WWpart& left = wdrw.items[2];
  left.status = NEST_CANCELED;
  left.dx = 7;
  left.dy = -3;
  left.angle = 90;
  RecordingPainter parked;
  winNEST.canvas->paint(parked);
  const std::vector<seg> chords = outline_chords(left.outline);
  const std::vector<PaintOp> red = parked.lines_in(88);
  ASSERT_EQ(red.size(), chords.size());
  for (std::size_t k = 0; k < chords.size(); ++k) {
    EXPECT_EQ(red[k].a, NESTSCALEX(chords[k].x1)) << k;
    EXPECT_EQ(red[k].b, NESTSCALEY(chords[k].y1)) << k;
    EXPECT_EQ(red[k].c, NESTSCALEX(chords[k].x2)) << k;
    EXPECT_EQ(red[k].d, NESTSCALEY(chords[k].y2)) << k;
  }
  // Where Save puts that part: its outline where it was, unturned.
  drawing saved = drw;
  nest_apply(wdrw, saved);
  EXPECT_EQ(saved.parts[2].dx, 0);
  EXPECT_EQ(saved.parts[2].dy, 0);
  EXPECT_EQ(saved.parts[2].angle, 0);
}

TEST_F(NestWindow, ViewHeightFollowsTheCanvasSize) {
  winNEST.show();
  // A view set before any canvas existed is square; the first drawing
  // derives the height from the canvas.
  iNEST_W = iNEST_H = 0;
  NESTKALKSCALE(10, 5, 20);
  EXPECT_DOUBLE_EQ(NEST_yy2 - NEST_yy1, 40);
  RecordingPainter rec;
  winNEST.canvas->paint(rec);
  const NESTCanvas* c = winNEST.canvas;
  EXPECT_NEAR(NEST_yy2 - NEST_yy1, 40.0 * c->h() / c->w(), 1e-9);
  EXPECT_DOUBLE_EQ(NEST_xc, 10);
  EXPECT_DOUBLE_EQ(NEST_left, 20);
  // Unusable views are refused; the mapping stays finite.
  NESTKALKSCALE(10, 5, 0);
  NESTKALKSCALE(std::nan(""), 5, 3);
  EXPECT_DOUBLE_EQ(NEST_left, 20);
  EXPECT_EQ(NESTSCALEX(1e300), 1000000000);
}

TEST_F(NestWindow, CloseButtonTitleBarAndEscape) {
  const drawing before = drw;
  winNEST.show();
  // Escape does nothing.
  Fl::e_number = FL_SHORTCUT;
  Fl::e_keysym = FL_Escape;
  winNEST.window->do_callback();
  EXPECT_TRUE(winNEST.shown());
  // The title bar's close button hides the window.
  Fl::handle(FL_CLOSE, winNEST.window);
  EXPECT_FALSE(winNEST.shown());
  winNEST.show();
  CWinNEST::btnall_cb(winNEST.btnall, &winNEST);
  CWinNEST::btnclose_cb(winNEST.btnclose, &winNEST);
  EXPECT_FALSE(winNEST.shown());
  // Closing leaves every part at its parked place.
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    drw.parts[i].update_limits();
    EXPECT_EQ(drw.parts[i].polylines.back().entities[0].x1, before.parts[i].polylines.back().entities[0].x1);
  }
}

TEST_F(NestWindow, NestAllShowsProgressAndTheClosingMessage) {
  winNEST.show();
  winNEST.window->wait_for_expose();
  Fl::flush();
  const unsigned long paints = winNEST.canvas->paints();
  // A new gap without apply: the run nests the outlines prepared on
  // opening, at 0.8 x QUATERINCH.
  winNEST.inp_gap->value("3");
  CWinNEST::btnall_cb(winNEST.btnall, &winNEST);
  for (std::size_t i = 0; i < 2; ++i) {
    WWpart it = bestwdrw.items[i];
    it.dx = it.dy = it.angle = 0;
    it.refresh_min_max();
    EXPECT_NEAR(it.xmax - it.xmin, drw.parts[i].xmax - drw.parts[i].xmin + 1.6 * QUATERINCH, 1e-3) << i;
  }
  // A drawing when the model is filled and one per placed item.
  EXPECT_GE(winNEST.canvas->paints() - paints, 3u);
  EXPECT_EQ(winNEST.progress->value(), 100.f);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L(493) + nest_used_length_text(bestwdrw.xmax));
  EXPECT_TRUE(winNEST.run_done);
  for (const WWpart& p : bestwdrw.items) EXPECT_EQ(p.status, NEST_NESTED);
}

TEST(NestRunMessage, AddsTheCountOfPartsBeyondTheSheet) {
  WWdrw best;
  best.xmax = 45.5;
  NestRunReport r;
  r.canceled = 1;  // named by the closing message itself
  EXPECT_EQ(nest_run_message(best, r), nest_closing_message(best));
  r.off_sheet = 2;
  EXPECT_EQ(nest_run_message(best, r), nest_closing_message(best) + "\nParts placed beyond the sheet's edge: 2");
}

// Events are handled while a run works.  Close pressed during the run
// stops it at the next placement: the window goes, nothing is saved or
// reported, the result of the last finished run stays, the parts stay
// parked.  Escape pressed during a run is taken by the window (which
// ignores it): the run ends and its message comes.
// The nesting command reached again while a closed run still unwinds (its
// window is no longer modal): the run keeps its widgets until it ends,
// and only the next showing builds new ones.
TEST_F(NestWindow, ShowingAgainWhileAClosedRunUnwindsKeepsItsWidgets) {
  eight_part_job();
  winNEST.show();
  CWinNEST& w = winNEST;
  const Fl_Window* first = w.window;
  const Fl_Group* settings = w.grp_settings;
  Fl::add_timeout(0.0, [](void*) {
    winNEST.btnclose->do_callback();
    winNEST.show();
  }, nullptr);
  CWinNEST::btnall_cb(w.btnall, &w);
  EXPECT_FALSE(w.running);
  EXPECT_EQ(w.window, first);
  EXPECT_EQ(w.grp_settings, settings);
  EXPECT_TRUE(w.grp_settings->active());
  // The next showing builds its own.
  w.show();
  EXPECT_TRUE(w.shown());
  w.btnclose->do_callback();
}

TEST_F(NestWindow, CloseStopsARunningNestingAndKeysDoNotEndIt) {
  eight_part_job();
  const drawing parked = drw;

  winNEST.show();
  CWinNEST& w = winNEST;
  bestwdrw = WWdrw();
  bestwdrw.xmax = 7;
  int presses = 0;
  // Close, pressed while the first progress is shown.
  Fl::add_timeout(0.0, [](void* d) {
    ++*static_cast<int*>(d);
    EXPECT_TRUE(winNEST.running);
    // The widgets that start work are off meanwhile.
    EXPECT_FALSE(winNEST.btnall->active_r());
    EXPECT_FALSE(winNEST.btnsave->active_r());
    EXPECT_FALSE(winNEST.btnreset->active_r());
    EXPECT_TRUE(winNEST.btnclose->active_r());
    winNEST.btnclose->do_callback();
  }, &presses);
  CWinNEST::btnall_cb(w.btnall, &w);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(w.last_report.stopped);
  EXPECT_FALSE(w.running);
  EXPECT_FALSE(w.shown());
  EXPECT_FALSE(w.run_done);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(bestwdrw.xmax, 7);
  std::size_t fresh = 0;
  for (const WWpart& p : wdrw.items) fresh += p.status == NEST_NEW;
  EXPECT_GT(fresh, 0u);
  ASSERT_EQ(drw.parts.size(), parked.parts.size());
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    EXPECT_EQ(drw.parts[i].polylines.back().entities[0].text, parked.parts[i].polylines.back().entities[0].text);
  }

  // Escape during a run.
  winNEST.show();
  presses = 0;
  Fl::add_timeout(0.0, [](void* d) {
    ++*static_cast<int*>(d);
    Fl::e_number = FL_SHORTCUT;
    Fl::e_keysym = FL_Escape;
    winNEST.window->do_callback();
  }, &presses);
  CWinNEST::btnall_cb(w.btnall, &w);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(w.last_report.stopped);
  EXPECT_TRUE(w.shown());
  EXPECT_TRUE(w.run_done);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(L(493) + "XR:", 0), 0u);
  EXPECT_TRUE(w.btnall->active_r());
  // The title bar's close stops a run the same way.
  presses = 0;
  messages.clear();
  Fl::add_timeout(0.0, [](void* d) {
    ++*static_cast<int*>(d);
    Fl::handle(FL_CLOSE, winNEST.window);
  }, &presses);
  CWinNEST::btnall_cb(w.btnall, &w);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(w.last_report.stopped);
  EXPECT_FALSE(w.shown());
  EXPECT_FALSE(w.run_done);
  EXPECT_TRUE(messages.empty());
}

// The window says when the gap field holds 0 or less than the kerf offset
// and lead distance need, and says nothing otherwise.
TEST_F(NestWindow, GapNoteFollowsTheGapField) {
  const double off = gOFF, dist = gDIST;
  gOFF = 0.06;
  gDIST = 0.1;
  winNEST.show();
  CWinNEST& w = winNEST;
  ASSERT_NE(w.gap_note, nullptr);
  EXPECT_FALSE(w.gap_note->visible());  // 0.2 covers the need of 0.125
  for (const char* text : {"0", "0.1", "0.2", "x"}) {
    w.inp_gap->value(text);
    w.inp_gap->do_callback();
    double g = 0;
    const bool number = numtext::parse_double_strict(text, g);
    const std::string want = number ? nest_gap_warning(g, gOFF, gDIST) : "";
    EXPECT_EQ(w.gap_note->visible() != 0, !want.empty()) << text;
    EXPECT_EQ(std::string(w.gap_note->label() ? w.gap_note->label() : ""), want) << text;
  }
  gOFF = off;
  gDIST = dist;
}

// The gap note reads on its grey in both themes.
TEST_F(NestWindow, GapNoteReadsInBothThemes) {
  for (int theme : {0, 1}) {
    setcolors2(theme);
    winNEST.show();
    ASSERT_NE(winNEST.gap_note, nullptr);
    EXPECT_GE(contrast_ratio(winNEST.gap_note->labelcolor(), winNEST.gap_note->color()), READABLE_CONTRAST)
        << "theme " << theme;
    winNEST.window->hide();
  }
  setcolors2(0);
}

}  // namespace
