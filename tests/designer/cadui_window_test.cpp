// The part-designer window on a private X server: opening, pages, buttons,
// canvas events, the help window, the scale dialog and the background image;
// and a part designed from scratch landing in the job.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad_help.h"
#include "cad_scale.h"
#include "cadcanvas.h"
#include "cadlogic.h"
#include "cadunsaved.h"
#include "cadview.h"
#include "cadwindow.h"
#include "colors.h"
#include "drawing.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "globals.h"
#include "lang.h"
#include "numfield.h"
#include "settings.h"
#include "testutil.h"
#include "test_display.h"
#include "ui_support.h"

namespace {

Fl_Widget* find_labelled(Fl_Group* g, const std::string& label) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (w->label() && label == w->label()) return w;
    if (Fl_Group* sub = w->as_group()) {
      if (Fl_Widget* found = find_labelled(sub, label)) return found;
    }
  }
  return nullptr;
}

// The questions the designer asked before discarding work, and the answer
// the test gives them.
std::vector<std::string> discard_questions;
bool discard_answer = false;
bool record_discard_question(const std::string& q) {
  discard_questions.push_back(q);
  return discard_answer;
}

class DesignerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(own_x_server(1920, 1200));
    load_shipped_settings();
    ask_in_window = CWinCAD::ask_discard;
  }
  static void TearDownTestSuite() { CWinCAD::ask_discard = ask_in_window; }
  // The designer's own question, in a message window.
  static inline bool (*ask_in_window)(const std::string&) = nullptr;
  void SetUp() override {
    if (!fl_display_open()) GTEST_SKIP() << "no display";
    discard_questions.clear();
    discard_answer = false;
    CWinCAD::ask_discard = record_discard_question;
    clip_board.clear();
    gsx.clear();
    gsy.clear();
    xpos = ypos = prevx = prevy = 0;
    unit(1);
    winCAD.show();
    Fl::check();
  }
  void TearDown() override {
    winCAD.hide();
    winHELP.hide();
    winscaleCAD.hide();
    imagefilename.clear();
    cad_release_image();
    Fl::check();
  }
  static bool fl_display_open() {
    Fl::check();
    return true;
  }
  static void unit(int im) {
    TABLE_im = im;
    setoptions2();
  }
  void reopen() {
    winCAD.hide();
    Fl::check();
    winCAD.show();
    Fl::check();
  }
  // Presses the window's button with this label.
  void click(const std::string& label) {
    Fl_Widget* w = find_labelled(winCAD.windowCAD, label);
    ASSERT_NE(w, nullptr) << label;
    w->do_callback();
    Fl::check();
  }
  void page(Fl_Group* g) {
    winCAD.tabs->value(g);
    winCAD.tabs->do_callback();
  }
  // A left press and release on the canvas at a world point.
  void canvas_click(double x, double y, bool shift = false) {
    Fl::e_x = CADSCALEX(x);
    Fl::e_y = CADSCALEY(y);
    Fl::e_keysym = FL_Button + 1;
    Fl::e_state = shift ? FL_SHIFT : 0;
    winCAD.canvas->handle(FL_PUSH);
    winCAD.canvas->handle(FL_RELEASE);
    Fl::e_state = 0;
  }
  void canvas_key(int key) {
    Fl::e_keysym = key;
    winCAD.canvas->handle(FL_KEYDOWN);
    winCAD.canvas->handle(FL_KEYUP);
  }
  static std::string row(Fl_Hold_Browser* b, int i) { return b->text(i) ? b->text(i) : ""; }
};

TEST_F(DesignerWindowTest, OpensWithDefaultsOfTheUnit) {
  struct Case {
    int unit;
    const char *step, *radius, *grid, *size;
    double box, half;
  } cases[] = {{1, "10", "10", "10", "50", 500, 200}, {0, "1", "0.375", "1", "3", 24, 6}};
  for (const Case& k : cases) {
    unit(k.unit);
    reopen();
    CWinCAD& w = winCAD;
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(std::string(w.windowCAD->label()), "REVUVU - Part Design");
    EXPECT_EQ(w.windowCAD->x(), 50);
    EXPECT_EQ(w.windowCAD->w(), Fl::w() - 100);
    EXPECT_EQ(w.canvas->x(), 420);
    EXPECT_EQ(w.canvas->w(), Fl::w() - 100 - 430);
    EXPECT_EQ(std::string(w.inp_step->value()), k.step);
    EXPECT_EQ(std::string(w.inp_radius->value()), k.radius);
    EXPECT_EQ(std::string(w.inp_grid->value()), k.grid);
    EXPECT_EQ(std::string(w.inp_size->value()), k.size);
    EXPECT_EQ(imageBOX, k.box);
    EXPECT_DOUBLE_EQ(CAD_left, k.half);
    EXPECT_EQ(CAD_xc, 0);
    ASSERT_EQ(w.brw_points->size(), 1);
    EXPECT_EQ(row(w.brw_points, 1), "P1 0 0");
    EXPECT_EQ(vv_cbB, 1);
    EXPECT_EQ(vv_cb1 + vv_cb2 + vv_cb3 + vv_cb4 + vv_cb5 + vv_cb6 + vv_cb7 + vv_cb8 + vv_cb9 + vv_cb0 + vv_cbA, 0);
    EXPECT_EQ(w.tool_buttons[11]->value(), 1);
    EXPECT_EQ(w.tabs->value(), w.tab_construction);
    EXPECT_EQ(w.canvas->mode, 0);
    EXPECT_EQ(w.canvas->message, L(446));
    EXPECT_EQ(w.btn_CCMD->menubutton()->size() - 1, 14);
  }
}

TEST_F(DesignerWindowTest, CloseButtonOnlyHidesEscapeIsIgnoredNextOpeningIsFresh) {
  click(L(390));  // clear points
  EXPECT_EQ(winCAD.brw_points->size(), 0);
  winCAD.inp_X->value("2");
  winCAD.inp_Y->value("3.50");
  // The point button: two rows named P0 then P1 after clearing.
  Fl_Widget* pb = nullptr;
  for (int i = 0; i < winCAD.tab_construction->children() && !pb; ++i) {
    Fl_Group* g = winCAD.tab_construction->child(i)->as_group();
    if (g && g->label() && L(369) == g->label()) pb = g->child(2);
  }
  ASSERT_NE(pb, nullptr);
  pb->do_callback();
  EXPECT_EQ(row(winCAD.brw_points, 1), "P0 2 3.50");
  EXPECT_EQ(xpos, 2);

  Fl::e_number = FL_KEYBOARD;
  winCAD.windowCAD->do_callback();
  EXPECT_TRUE(winCAD.shown()) << "Escape does not close the designer";
  EXPECT_TRUE(discard_questions.empty()) << "nor asks";
  discard_answer = true;  // the point is let go
  Fl::e_number = FL_CLOSE;
  winCAD.windowCAD->do_callback();
  Fl::e_number = 0;
  EXPECT_EQ(discard_questions.size(), 1u);
  EXPECT_FALSE(winCAD.shown());
  EXPECT_NE(winCAD.windowCAD, nullptr) << "hidden, not destroyed";
  winCAD.show();
  Fl::check();
  ASSERT_EQ(winCAD.brw_points->size(), 1);
  EXPECT_EQ(row(winCAD.brw_points, 1), "P1 0 0");
  EXPECT_EQ(xpos, 2) << "the pen survives closing";
}

namespace {

// The three ways out of the designer that would throw its work away.
enum class Way { cancel, close_box, ok_on_empty_part_list };

void leave(Way way) {
  switch (way) {
    case Way::cancel:
      find_labelled(winCAD.windowCAD, L(441))->do_callback();
      break;
    case Way::close_box:
      Fl::e_number = FL_CLOSE;
      winCAD.windowCAD->do_callback();
      Fl::e_number = 0;
      break;
    case Way::ok_on_empty_part_list:
      find_labelled(winCAD.windowCAD, L(423))->do_callback();
      break;
  }
  Fl::check();
}

const char* way_name(Way w) {
  return w == Way::cancel ? "cancel" : w == Way::close_box ? "close box" : "OK on an empty part list";
}

// Everything the window shows of its work: the rows of its seven lists and
// the program text.
std::vector<std::string> shown_work() {
  std::vector<std::string> out;
  for (Fl_Hold_Browser* b : {winCAD.brw_points, winCAD.brw_lines, winCAD.brw_circles, winCAD.brw_intersections,
                             winCAD.brw_circles2, winCAD.brw_polylines, winCAD.brw_parts}) {
    out.push_back("--");
    for (int i = 1; i <= b->size(); ++i) out.push_back(b->text(i) ? b->text(i) : "");
  }
  char* text = winCAD.textbuf->text();
  out.push_back(text ? text : "");
  free(text);
  return out;
}

}  // namespace

// Work not added to the job: cancel, the close box and OK on an empty part
// list each ask first; going on keeps the window open with all its work,
// and only discarding closes it (the next opening is fresh).
TEST_F(DesignerWindowTest, LeavingWithUnsavedWorkAsksAndGoingOnKeepsIt) {
  // A rectangle's corners as snap points, from the program.
  auto corners = [this] {
    page(winCAD.tab_program);
    winCAD.textbuf->text("CA\nP 0 0\nR 100\nU 60\nL 100\n");
    click(L(434));
  };
  // Only the drawing left: the construction and the program cleared.
  auto only_the_drawing = [this] {
    click(L(387));  // clear the construction
    click(L(435));  // clear the program
  };
  const struct Work {
    const char* name;
    std::function<void()> make;
    const char* said;
    bool part_rows;
  } works[] = {
      {"a program typed", [] { winCAD.textbuf->text("P 0 0\n  \nCR 10\n"); }, "the program: 2 lines", false},
      {"a construction", [&] { corners(); click(L(435)); }, "the construction: 4 points", false},
      {"a contour being drawn",
       [&] {
         corners();
         page(winCAD.tab_draw);
         canvas_click(0.5, -0.5);
         canvas_click(99, 1);
         canvas_click(101, 59);
         only_the_drawing();
       },
       "the contour being drawn: 2 elements", false},
      {"a part list",
       [&] {
         corners();
         page(winCAD.tab_draw);
         for (auto p : {std::pair{0.5, -0.5}, {99.0, 1.0}, {101.0, 59.0}, {1.0, 61.0}, {0.0, 0.0}})
           canvas_click(p.first, p.second);
         canvas_key(FL_Enter);
         only_the_drawing();
       },
       "the part list: 1 contour", true},
  };
  for (const Work& work : works) {
    for (Way way : {Way::cancel, Way::close_box, Way::ok_on_empty_part_list}) {
      if (work.part_rows && way == Way::ok_on_empty_part_list) continue;
      SCOPED_TRACE(std::string(work.name) + ", " + way_name(way));
      reopen();
      work.make();
      const std::vector<std::string> before = shown_work();
      discard_questions.clear();
      discard_answer = false;
      leave(way);
      ASSERT_EQ(discard_questions.size(), 1u) << "asked before the work is lost";
      const std::string& q = discard_questions[0];
      EXPECT_NE(q.find(work.said), std::string::npos) << q;
      std::size_t named = 0;
      for (std::size_t at = q.find("\n  the "); at != std::string::npos; at = q.find("\n  the ", at + 1)) ++named;
      EXPECT_EQ(named, 1u) << "only the work there is is named:\n" << q;
      EXPECT_EQ(way == Way::ok_on_empty_part_list, q.find("nothing is added to the job") != std::string::npos) << q;
      ASSERT_TRUE(winCAD.shown()) << "going on keeps the window open";
      EXPECT_EQ(shown_work(), before) << "and all its work";

      discard_answer = true;
      leave(way);
      EXPECT_EQ(discard_questions.size(), 2u);
      EXPECT_FALSE(winCAD.shown()) << "discarding closes";
      winCAD.show();
      Fl::check();
      ASSERT_EQ(winCAD.brw_points->size(), 1);
      EXPECT_EQ(winCAD.brw_parts->size(), 0);
      EXPECT_EQ(winCAD.brw_polylines->size(), 0);
    }
  }
}

// Nothing that closing would lose: no question, the window closes at once.
TEST_F(DesignerWindowTest, LeavingWithNothingUnsavedAsksNothing) {
  const struct {
    const char* name;
    std::function<void()> make;
  } states[] = {{"as opened", [] {}},
                {"the points cleared, a blank program", [&] {
                   click(L(390));
                   winCAD.textbuf->text(" \n\n");
                 }},
                {"every page visited", [&] {
                   for (Fl_Group* g : {winCAD.tab_draw, winCAD.tab_parts, winCAD.tab_image, winCAD.tab_program,
                                       winCAD.tab_lists})
                     page(g);
                 }}};
  for (const auto& st : states) {
    for (Way way : {Way::cancel, Way::close_box, Way::ok_on_empty_part_list}) {
      SCOPED_TRACE(std::string(st.name) + ", " + way_name(way));
      reopen();
      st.make();
      leave(way);
      EXPECT_TRUE(discard_questions.empty());
      EXPECT_FALSE(winCAD.shown());
    }
  }
}

// The question in its window: Return and Escape go on drawing, only a
// click on the discard button closes the designer.  Its text shows whole.
TEST_F(DesignerWindowTest, ReturnAndEscapeOnTheQuestionGoOnDrawing) {
  CWinCAD::ask_discard = ask_in_window;
  winCAD.textbuf->text("P 0 0\nCR 10\n");
  bool whole = false;
  auto key = [&whole](int k) {
    return [&whole, k](Fl_Window* w) {
      if (!labelled_child(w, CAD_GO_ON) || !labelled_child(w, CAD_DISCARD)) return false;
      save_picture(w, "designer_discard_question");
      whole = message_shows_whole(w);
      key_in_window(w, k);
      return true;
    };
  };
  for (Way way : {Way::cancel, Way::close_box}) {
    for (int k : {FL_Enter, FL_Escape}) {
      SCOPED_TRACE(std::string(way_name(way)) + (k == FL_Enter ? ", Return" : ", Escape"));
      whole = false;
      answer_modals([way] { leave(way); }, {key(k)});
      EXPECT_TRUE(whole);
      ASSERT_TRUE(winCAD.shown());
      EXPECT_EQ(std::string(winCAD.textbuf->text()), "P 0 0\nCR 10\n");
    }
  }
  answer_modals([] { leave(Way::cancel); }, {[](Fl_Window* w) {
                  Fl_Widget* b = labelled_child(w, CAD_DISCARD);
                  if (!b) return false;
                  b->do_callback();
                  return true;
                }});
  EXPECT_FALSE(winCAD.shown());
}

TEST_F(DesignerWindowTest, PagesSetCanvasModeListsPageKeepsIt) {
  struct Case {
    Fl_Group* CWinCAD::*page;
    int mode;
  } cases[] = {{&CWinCAD::tab_draw, 1},  {&CWinCAD::tab_lists, 1},   {&CWinCAD::tab_parts, 2},
               {&CWinCAD::tab_image, 8}, {&CWinCAD::tab_program, 9}, {&CWinCAD::tab_construction, 0}};
  for (const Case& k : cases) {
    winCAD.canvas->first_point = true;
    page(winCAD.*(k.page));
    EXPECT_EQ(winCAD.canvas->mode, k.mode);
    EXPECT_FALSE(winCAD.canvas->first_point);
  }
  // Tool buttons: one flag at a time.
  winCAD.tool_buttons[2]->setonly();
  winCAD.tool_buttons[2]->do_callback();
  EXPECT_EQ(vv_cb3, 1);
  EXPECT_EQ(vv_cbB, 0);
}

TEST_F(DesignerWindowTest, ZoomButtonsAndArcCentrePick) {
  click(L(442));
  EXPECT_NEAR(CAD_left, 200 / 1.2, 1e-9);
  click(L(443));
  EXPECT_NEAR(CAD_left, 200, 1e-9);
  EXPECT_EQ(CAD_xc, 0);

  winCAD.inp_XC->value("1.25");
  winCAD.inp_YC->value("-2");
  winCAD.inp_step3->value("0.5");
  Fl_Widget* circle = nullptr;
  for (int i = 0; i < winCAD.tab_construction->children() && !circle; ++i) {
    Fl_Group* g = winCAD.tab_construction->child(i)->as_group();
    if (g && g->label() && L(384) == g->label()) circle = g->child(4);
  }
  ASSERT_NE(circle, nullptr);
  circle->do_callback();
  EXPECT_EQ(std::string(winCAD.inp_R->value()), "2.0000");
  ASSERT_EQ(winCAD.brw_circles2->size(), 1);
  EXPECT_EQ(row(winCAD.brw_circles2, 1), row(winCAD.brw_circles, 1));
  winCAD.brw_circles2->value(1);
  winCAD.brw_circles2->do_callback();
  EXPECT_EQ(gsx, "1.25");
  EXPECT_EQ(gsy, "-2");
}

TEST_F(DesignerWindowTest, RectangleWithHoleBecomesAPartOfTheJob) {
  const size_t parts_before = drw.parts.size();
  page(winCAD.tab_program);
  winCAD.textbuf->text("CA\nP 0 0\nR 100\nU 60\nL 100\nP 50 30\nCR 10\n");
  click(L(434));
  EXPECT_EQ(winCAD.brw_points->size(), 5);
  EXPECT_EQ(winCAD.brw_circles->size(), 1);

  page(winCAD.tab_draw);
  ASSERT_EQ(winCAD.canvas->mode, 1);
  canvas_click(0.5, -0.5);
  canvas_click(99, 1);
  canvas_click(101, 59);
  canvas_click(1, 61);
  canvas_click(0, 0);
  EXPECT_EQ(winCAD.brw_polylines->size(), 4) << "the browser shows the drawn elements";
  canvas_key(FL_Enter);
  EXPECT_EQ(winCAD.brw_polylines->size(), 0);
  ASSERT_EQ(winCAD.brw_parts->size(), 1);
  EXPECT_EQ(row(winCAD.brw_parts, 1).substr(0, 13), "0#INSIDE CUT#") << "drawn counter-clockwise";
  canvas_click(60.5, 30, true);  // the hole: the circle copied
  ASSERT_EQ(winCAD.brw_parts->size(), 2);
  EXPECT_EQ(row(winCAD.brw_parts, 2), "1#INSIDE CUT#50.000000 30.000000 0 10.000000 45 + K");

  page(winCAD.tab_parts);
  click(L(419));  // arrange: the outside contour last and clockwise
  EXPECT_EQ(row(winCAD.brw_parts, 1).substr(0, 13), "1#INSIDE CUT#");
  EXPECT_EQ(row(winCAD.brw_parts, 2).substr(0, 14), "0#OUTSIDE CUT#");
  click(L(423));  // OK
  Fl::check();
  EXPECT_EQ(winCAD.windowCAD, nullptr) << "OK closes the designer";

  ASSERT_EQ(drw.parts.size(), parts_before + 1);
  const part& p = drw.parts.back();
  EXPECT_EQ(p.text, "Nothing Here");
  ASSERT_EQ(p.polylines.size(), 2u);
  const polyline& hole = p.polylines[0];
  const polyline& outside = p.polylines[1];
  EXPECT_EQ(hole.cut_type, "INSIDE");
  EXPECT_EQ(outside.cut_type, "OUTSIDE");
  EXPECT_EQ(outside.label, "Nothing here");
  ASSERT_EQ(hole.entities.size(), 1u);
  EXPECT_EQ(hole.entities[0].type, "K");
  EXPECT_NEAR(hole.entities[0].r, 10, 1e-9);
  ASSERT_EQ(outside.entities.size(), 4u);
  std::string poly;
  double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
  for (const entity& e : outside.entities) {
    poly += e.text + "|";
    minx = std::min({minx, e.x1, e.x2});
    maxx = std::max({maxx, e.x1, e.x2});
    miny = std::min({miny, e.y1, e.y2});
    maxy = std::max({maxy, e.y1, e.y2});
  }
  EXPECT_GT(polyarea(BREAK_POLY(poly, 24)), 0) << "clockwise";
  EXPECT_NEAR(polyarea(BREAK_POLY(poly, 24)), 6000, 1e-6);
  EXPECT_EQ(minx, 0);
  EXPECT_EQ(maxx, 100);
  EXPECT_EQ(miny, 0);
  EXPECT_EQ(maxy, 60);
  drw.parts.pop_back();
}

TEST_F(DesignerWindowTest, OkWithEmptyPartListAddsNothing) {
  const size_t before = drw.parts.size();
  page(winCAD.tab_parts);
  click(L(423));
  EXPECT_EQ(winCAD.windowCAD, nullptr);
  EXPECT_EQ(drw.parts.size(), before);
}

TEST_F(DesignerWindowTest, PartListButtonsAndCornerRounding) {
  page(winCAD.tab_parts);
  winCAD.lists.parts.add("0#INSIDE CUT#0 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|");
  winCAD.lists.parts.add("1#CENTRE CUT#20 0 0 30 0 0 D|");
  winCAD.refresh();
  // Up on the first row is refused; up on row 2 makes it row 1, selected.
  winCAD.brw_parts->value(1);
  winCAD.brw_parts->do_callback();
  click("@+58->");
  EXPECT_EQ(row(winCAD.brw_parts, 1).substr(0, 2), "0#");
  winCAD.brw_parts->value(2);
  winCAD.brw_parts->do_callback();
  click("@+58->");
  EXPECT_EQ(row(winCAD.brw_parts, 1).substr(0, 2), "1#");
  EXPECT_EQ(winCAD.brw_parts->value(), 1);
  click("@+58<-");
  EXPECT_EQ(row(winCAD.brw_parts, 2).substr(0, 2), "1#");

  // Pick the end of the square's first line and round it with set-back 2.
  canvas_click(10.2, 0.1);
  EXPECT_EQ(winCAD.canvas->pick_row, 1);
  EXPECT_EQ(winCAD.canvas->pick_element, 0);
  winCAD.inp_radius->value("2");
  Fl_Button* rounding = L(421).substr(0, 1) == "R" ? winCAD.btn_radius : winCAD.btn_radius2;
  rounding->do_callback();
  std::string r1 = row(winCAD.brw_parts, 1);
  EXPECT_EQ(std::count(r1.begin(), r1.end(), '|'), 5) << r1;
  EXPECT_NE(r1.find(" A|"), std::string::npos);

  click(L(425));  // remove all
  EXPECT_EQ(winCAD.brw_parts->size(), 0);
}

namespace {
Fl_Widget* find_tooltip(Fl_Group* g, const std::string& tip) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (w->tooltip() && tip == w->tooltip()) return w;
    if (Fl_Group* sub = w->as_group())
      if (Fl_Widget* found = find_tooltip(sub, tip)) return found;
  }
  return nullptr;
}
std::vector<std::string> radius_messages;
}  // namespace

TEST_F(DesignerWindowTest, RadiiAreCheckedWhenFinishedAndByTheirButtons) {
  auto keep = numfield::report;
  numfield::report = [](const std::string& t) { radius_messages.push_back(t); };
  // From the six decimals of the designer's rows up to the sheet of a mm job.
  const std::string refusal = "The radius must be a number from 0.000001 to 1930 mm.";
  page(winCAD.tab_construction);
  Fl_Widget* circle = find_tooltip(winCAD.windowCAD, L(545));
  ASSERT_NE(circle, nullptr);
  // The circle radius, ended with Enter or Tab or read by the circle button
  // (0): refused texts bring the message and the radius in use back.
  struct Case {
    const char* typed;
    int end;
    const char* shown;  // nullptr: the next radius the button proposes
    int circles;
    std::string message;
  };
  const Case cases[] = {
      {"1e300", FL_Enter, "1.5", 0, refusal}, {"-1", 0, "1.5", 0, refusal}, {"", FL_Tab, "1.5", 0, refusal},
      {"0", 0, "1.5", 0, refusal},            {"2000", 0, "1.5", 0, refusal}, {"1e-300", 0, "1.5", 0, refusal},
      {"1,5", FL_Enter, "1.5", 0, refusal + " The decimal sign is a point: 1.5, not 1,5."},
      {"0x10", 0, "1.5", 0, refusal},         {"2.5", 0, nullptr, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    radius_messages.clear();
    type_into(winCAD.inp_R, c.typed);
    if (c.end)
      press_key(winCAD.inp_R, c.end);
    else
      ::click(circle);
    Fl::check();
    if (c.shown) { EXPECT_STREQ(winCAD.inp_R->value(), c.shown); }
    EXPECT_EQ(winCAD.brw_circles->size(), c.circles);
    EXPECT_EQ(radius_messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  EXPECT_NE(row(winCAD.brw_circles, 1).find(" 2.5"), std::string::npos);

  // A corner radius of -1 is refused the same way and the square stays.
  page(winCAD.tab_parts);
  const std::string square = "0#INSIDE CUT#0 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|";
  winCAD.lists.parts.add(square);
  winCAD.refresh();
  canvas_click(10.2, 0.1);
  const std::string before = row(winCAD.brw_parts, 1);
  Fl_Button* rounding = L(421).substr(0, 1) == "R" ? winCAD.btn_radius : winCAD.btn_radius2;
  radius_messages.clear();
  type_into(winCAD.inp_radius, "-1");
  ::click(rounding);
  Fl::check();
  EXPECT_EQ(radius_messages, std::vector<std::string>{refusal});
  EXPECT_STREQ(winCAD.inp_radius->value(), "10");
  EXPECT_EQ(row(winCAD.brw_parts, 1), before);
  type_into(winCAD.inp_radius, "2");
  ::click(rounding);
  Fl::check();
  EXPECT_NE(row(winCAD.brw_parts, 1).find(" A|"), std::string::npos);
  numfield::report = keep;
}

TEST_F(DesignerWindowTest, ScaleDialogFactorFromTypedWidth) {
  winscaleCAD.width = 2;
  winscaleCAD.show();
  Fl::check();
  EXPECT_EQ(std::string(winscaleCAD.box_width->label()), L(532) + "2.0000");
  EXPECT_EQ(std::string(winscaleCAD.box_result->label()), "1.00");
  winscaleCAD.inpw->value("abc");
  winscaleCAD.inpw->do_callback();
  EXPECT_EQ(winscaleCAD.factor, 1) << "no number: unchanged";
  winscaleCAD.inpw->value("5");
  winscaleCAD.inpw->do_callback();
  EXPECT_EQ(std::string(winscaleCAD.box_result->label()), L(233) + "2.50000");
  winscaleCAD.btn_ok->do_callback();
  EXPECT_TRUE(winscaleCAD.ok);
  EXPECT_EQ(winscaleCAD.factor, 2.5);
  EXPECT_EQ(winscaleCAD.window, nullptr);
  // A new opening starts from 1 and unconfirmed; a zero width changes nothing.
  winscaleCAD.width = 0;
  winscaleCAD.show();
  EXPECT_FALSE(winscaleCAD.ok);
  winscaleCAD.inpw->value("5");
  winscaleCAD.inpw->do_callback();
  EXPECT_EQ(winscaleCAD.factor, 1);
  winscaleCAD.btn_cancel->do_callback();
  EXPECT_FALSE(winscaleCAD.ok);
}

// The reported case through the window: a 50 x 50 square with a 10 x 10
// square inside it, corner (50, 0) picked, row 2 moved up, Round with 10.
// The pick follows the outer square; the hole stays as it was.
TEST_F(DesignerWindowTest, RoundingAfterUpRoundsThePickedContour) {
  page(winCAD.tab_parts);
  const std::string outer = "0#INSIDE CUT#0 0 0 50 0 0 D|50 0 0 50 50 0 D|50 50 0 0 50 0 D|0 50 0 0 0 0 D|";
  const std::string hole = "1#INSIDE CUT#20 20 0 30 20 0 D|30 20 0 30 30 0 D|30 30 0 20 30 0 D|20 30 0 20 20 0 D|";
  winCAD.lists.parts.add(outer);
  winCAD.lists.parts.add(hole);
  winCAD.refresh();
  canvas_click(50, 0);
  ASSERT_EQ(winCAD.canvas->pick_row, 1);
  winCAD.brw_parts->value(2);
  winCAD.brw_parts->do_callback();
  click("@+58->");
  ASSERT_EQ(row(winCAD.brw_parts, 1), hole);
  winCAD.inp_radius->value("10");
  Fl_Button* rounding = L(421).substr(0, 1) == "R" ? winCAD.btn_radius : winCAD.btn_radius2;
  rounding->do_callback();
  EXPECT_EQ(row(winCAD.brw_parts, 1), hole) << "the hole is not written over";
  std::string rounded = row(winCAD.brw_parts, 2);
  EXPECT_EQ(std::count(rounded.begin(), rounded.end(), '|'), 5) << rounded;
  EXPECT_NE(rounded.find(" A|"), std::string::npos);
  EXPECT_EQ(winCAD.canvas->pick_row, 2);
  // The picked contour removed: the pick is forgotten, Round refuses.
  winCAD.brw_parts->value(2);
  winCAD.brw_parts->do_callback();
  click(L(417));
  ASSERT_EQ(winCAD.brw_parts->size(), 1);
  rounding->do_callback();
  EXPECT_EQ(row(winCAD.brw_parts, 1), hole);
  EXPECT_EQ(winCAD.canvas->pick_row, -1);
}

// Every text button of the designer shows its whole label: the label,
// measured in the button's font, fits inside the button's box.
TEST_F(DesignerWindowTest, ButtonLabelsFitTheirButtons) {
  std::vector<Fl_Button*> buttons;
  std::vector<Fl_Group*> groups = {winCAD.windowCAD};
  while (!groups.empty()) {
    Fl_Group* g = groups.back();
    groups.pop_back();
    for (int i = 0; i < g->children(); ++i) {
      Fl_Widget* w = g->child(i);
      if (Fl_Group* sub = w->as_group()) groups.push_back(sub);
      auto* b = dynamic_cast<Fl_Button*>(w);
      if (b && b->label() && b->label()[0] != '@' && b->label()[0] != 0) buttons.push_back(b);
    }
  }
  ASSERT_GT(buttons.size(), 20u);
  for (Fl_Button* b : buttons) {
    fl_font(b->labelfont(), b->labelsize());
    int tw = 0, th = 0;
    fl_measure(b->label(), tw, th);
    EXPECT_LE(tw, b->w() - Fl::box_dw(b->box())) << b->label() << " size " << b->labelsize();
    EXPECT_TRUE(cad_label_fits(b)) << b->label();
  }
  // The clipboard buttons keep the layout's size (18 and 16) or, where the
  // font the machine serves is wider, the largest size at which the text
  // fits the button.
  const std::pair<int, int> layout[] = {{416, 18}, {413, 16}};
  for (const auto& [text, size] : layout) {
    auto* b = dynamic_cast<Fl_Button*>(find_labelled(winCAD.windowCAD, L(text)));
    ASSERT_NE(b, nullptr) << L(text);
    EXPECT_LE(b->labelsize(), size) << L(text);
    EXPECT_TRUE(cad_label_fits(b)) << L(text) << " size " << b->labelsize();
    if (b->labelsize() < size) {
      Fl_Button larger(b->x(), b->y(), b->w(), b->h(), b->label());
      larger.box(b->box());
      larger.labelfont(b->labelfont());
      larger.labelsize(b->labelsize() + 1);
      EXPECT_FALSE(cad_label_fits(&larger)) << L(text) << " size " << b->labelsize() << " where one more fits";
    }
  }
  // A text longer than any button is shrunk until it fits.
  Fl_Button wide(0, 0, 100, 40, "A text far too long for this button");
  wide.labelfont(FL_HELVETICA_BOLD);
  wide.labelsize(18);
  cad_fit_label(&wide);
  EXPECT_LT(wide.labelsize(), 18);
  EXPECT_GE(wide.labelsize(), 8);
}

// A wanted width of 0 or below gives a factor the job's scale dialog would
// refuse: OK refuses it with the same message and the dialog stays open.
TEST_F(DesignerWindowTest, ScaleDialogRefusesFactorsNotAboveZero) {
  static std::vector<std::string> told;
  told.clear();
  CWinSCALECAD::tell = [](const std::string& t) { told.push_back(t); };
  winscaleCAD.width = 2;
  winscaleCAD.show();
  Fl::check();
  for (const char* wanted : {"0", "-3"}) {
    winscaleCAD.inpw->value(wanted);
    winscaleCAD.inpw->do_callback();
    winscaleCAD.btn_ok->do_callback();
    EXPECT_FALSE(winscaleCAD.ok) << wanted;
    EXPECT_TRUE(winscaleCAD.shown()) << wanted;
  }
  EXPECT_EQ(told, std::vector<std::string>(2, "The scale factor must be a positive number."));
  winscaleCAD.inpw->value("4");
  winscaleCAD.inpw->do_callback();
  winscaleCAD.btn_ok->do_callback();
  EXPECT_TRUE(winscaleCAD.ok);
  EXPECT_EQ(winscaleCAD.factor, 2);
  CWinSCALECAD::tell = [](const std::string& t) { fl_alert("%s", t.c_str()); };
}

// The pink Cancel and Close buttons of the designer, its scale dialog and
// its help window read as well as the other dialogs' ones.
TEST_F(DesignerWindowTest, CancelAndCloseLabelsReadOnTheirPink) {
  auto reads = [](const Fl_Button* b, const char* name) {
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->color(), cancel_button_color()) << name;
    EXPECT_GE(contrast_ratio(b->labelcolor(), b->color()), READABLE_CONTRAST) << name;
  };
  reads(dynamic_cast<Fl_Button*>(find_labelled(winCAD.windowCAD, L(441))), "designer cancel");
  winscaleCAD.width = 2;
  winscaleCAD.show();
  reads(winscaleCAD.btn_cancel, "scale cancel");
  winscaleCAD.btn_cancel->do_callback();
  page(winCAD.tab_program);
  click(L(436));
  ASSERT_NE(winHELP.window, nullptr);
  reads(winHELP.btn_close, "help close");
  winHELP.btn_close->do_callback();
}

TEST_F(DesignerWindowTest, HelpButtonShowsTheShippedPage) {
  page(winCAD.tab_program);
  click(L(436));
  ASSERT_NE(winHELP.window, nullptr);
  EXPECT_TRUE(winHELP.window->shown());
  EXPECT_EQ(winHELP.page, "hlp001.htm");
  ASSERT_NE(winHELP.view->value(), nullptr);
  std::string html = winHELP.view->value();
  EXPECT_NE(html.find("AL a s"), std::string::npos);
  EXPECT_EQ(std::string(winHELP.window->label()), L(338));
  winHELP.btn_close->do_callback();
  EXPECT_EQ(winHELP.window, nullptr);
  EXPECT_TRUE(winCAD.shown());
}

TEST_F(DesignerWindowTest, ProgramTemplatesAppendOneLineEach) {
  page(winCAD.tab_program);
  winCAD.btn_CCMD->value("POINT");
  winCAD.btn_CCMD->do_callback();
  winCAD.btn_CCMD->value("NOT A NAME");
  winCAD.btn_CCMD->do_callback();
  char* t = winCAD.textbuf->text();
  EXPECT_EQ(std::string(t), "P x y\n\n");
  free(t);
  static std::string told;
  CWinCAD::show_program_messages = [](const std::string& text) { told = text; };
  click(L(434));
  EXPECT_EQ(row(winCAD.brw_points, 2), "P1 0.000000 0.000000");
  EXPECT_NE(told.find("Line 1"), std::string::npos) << "the placeholder words were read as 0";
  winCAD.textbuf->text("P 1 2\nP  1 2\nFOO\n");
  told.clear();
  click(L(434));
  EXPECT_EQ(winCAD.brw_points->size(), 3);
  EXPECT_EQ(told.find("Line 1"), std::string::npos);
  EXPECT_NE(told.find("Line 2"), std::string::npos);
  EXPECT_NE(told.find("Line 3"), std::string::npos);
  click(L(435));
  t = winCAD.textbuf->text();
  EXPECT_EQ(std::string(t), "");
  free(t);
}

// A 4 x 2 red PNG written by the test: RGB, no filter, one stored deflate
// block.
uint32_t crc32_of(const std::string& s) {
  uint32_t c = 0xffffffffu;
  for (unsigned char ch : s) {
    c ^= ch;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}
std::string be32(uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32_of(type + data));
}
void write_png(const std::string& path) {
  std::string raw;
  for (int row = 0; row < 2; ++row) {
    raw += '\0';
    for (int px = 0; px < 4; ++px) raw += std::string("\xff\x00\x00", 3);
  }
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  uint16_t n = static_cast<uint16_t>(raw.size());
  std::string z = std::string("\x78\x01\x01", 3) + char(n & 0xff) + char(n >> 8) + char(~n & 0xff) +
                  char((~n >> 8) & 0xff) + raw + be32((b << 16) | a);
  std::string ihdr = be32(4) + be32(2) + std::string("\x08\x02\x00\x00\x00", 5);
  testutil::write_file(path, std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                                 chunk("IDAT", z) + chunk("IEND", ""));
}

TEST_F(DesignerWindowTest, BackgroundImageSurvivesReopeningUntilRemoved) {
  write_png("bg.png");
  CWinCAD::choose_image_file = [] { return std::string("bg.png"); };
  page(winCAD.tab_image);
  click(L(428));
  EXPECT_EQ(imagefilename, "bg.png");
  EXPECT_EQ(std::string(winCAD.inp_image->value()), "bg.png");
  ASSERT_NE(mysharedimage, nullptr);
  EXPECT_EQ(mysharedimage->w(), 4);
  winCAD.canvas->redraw();
  Fl::check();
  click(L(441));  // cancel
  winCAD.show();
  Fl::check();
  EXPECT_NE(mysharedimage, nullptr);
  EXPECT_EQ(std::string(winCAD.inp_image->value()), "");
  page(winCAD.tab_image);
  click(L(429));
  EXPECT_EQ(imagefilename, "");
  EXPECT_EQ(mysharedimage, nullptr);
  // Nothing left to remove: refused.
  click(L(429));
  EXPECT_EQ(imagefilename, "");
  // A file that is no image: the name is kept, no image is loaded.
  testutil::write_file("not.png", "text");
  CWinCAD::choose_image_file = [] { return std::string("not.png"); };
  click(L(428));
  EXPECT_EQ(imagefilename, "not.png");
  EXPECT_EQ(mysharedimage, nullptr);
  winCAD.canvas->redraw();
  Fl::check();
  CWinCAD::choose_image_file = [] { return std::string(); };
}

// Reopening the designer sets a new view: the background image is scaled
// for it again instead of drawing the copy scaled for the view it was closed
// with.
TEST_F(DesignerWindowTest, BackgroundImageIsScaledAgainAfterReopening) {
  write_png("bg.png");
  CWinCAD::choose_image_file = [] { return std::string("bg.png"); };
  page(winCAD.tab_image);
  click(L(428));
  CWinCAD::choose_image_file = [] { return std::string(); };
  ASSERT_NE(mysharedimage, nullptr);
  // Zoomed far out: the image's scaled copy is small.
  for (int i = 0; i < 12; ++i) click(L(443));
  // Whether the canvas shows the image's red at a world point, read back
  // from the screen once the window has settled.
  auto red_at = [](double x, double y) {
    std::unique_ptr<uchar[]> px;
    for (int round = 0; round < 2; ++round) {
      winCAD.canvas->redraw();
      Fl::flush();
      for (int i = 0; i < 5; ++i) Fl::wait(0.05);
      winCAD.windowCAD->make_current();
      px.reset(fl_read_image(nullptr, CADSCALEX(x), CADSCALEY(y), 1, 1));
    }
    return px && px[0] == 255 && px[1] == 0 && px[2] == 0;
  };
  EXPECT_TRUE(red_at(-300, -200)) << "inside the small copy";
  EXPECT_FALSE(red_at(CADUNSCALEX(winCAD.canvas->x() + 20), 0)) << "left of the small copy";
  zoomchanged = false;
  click(L(441));  // cancel
  winCAD.show();
  Fl::check();
  EXPECT_TRUE(zoomchanged) << "reopening is a view change";
  // The first view (half width 200 mm) lies inside the image (half width
  // 500): every corner of the canvas shows it.
  const int x0 = winCAD.canvas->x() + 20, x1 = winCAD.canvas->x() + winCAD.canvas->w() - 20;
  const int y0 = winCAD.canvas->y() + winCAD.canvas->h() - 20;
  EXPECT_TRUE(red_at(CADUNSCALEX(x0), CADUNSCALEY(y0)));
  EXPECT_TRUE(red_at(CADUNSCALEX(x1), CADUNSCALEY(y0)));
}

}  // namespace
