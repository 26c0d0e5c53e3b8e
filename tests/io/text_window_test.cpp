// The text window, its font canvas and the font chooser under a real X
// display: the buttons' state changes, the canvas tools driven by pointer
// events, a real render by hb-view and the add into the job.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Radio_Button.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing.h"
#include "fontcanvas.h"
#include "fontchooser.h"
#include "fontwin.h"
#include "geom_contour.h"
#include "globals.h"
#include "glyphclip.h"
#include "lang.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "test_display.h"
#include "text_testutil.h"

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using texttest::entry;
using texttest::rect;

using Pt = std::pair<double, double>;
using Pts = std::vector<Pt>;

bool visible(Fl_Widget* w) { return w && w->visible(); }

class TextWindow : public ::testing::Test {
 protected:
  CWinFonts& f = winFONTS;

  void SetUp() override {
    if (!test_display()) GTEST_SKIP() << "no X display";
    testutil::copy_shipped_data();
    gcurfolder = platform::current_dir();
    readlang();
    TABLE_im = 0;
    setoptions2();
    clipperscale = 1000;
    drw.remove_all();
    tacke.clear();
    fontdata.clear();
    ssss.clear();
    f.tell = [this](const std::string& t) { told.push_back(t); };
    f.show();
    Fl::check();
  }
  void TearDown() override {
    f.hide();
    winFONTCHOOSER.hide();
    Fl::check();
  }

  // One unit per pixel, origin in the middle of the canvas.
  void unit_view() {
    FONTWH(f.canv->x(), f.canv->y(), f.canv->w(), f.canv->h());
    FONTKALKSCALE(0, 0, f.canv->w() / 2.0);
  }
  // A pointer event at the pixel of font point (x, y).
  int send(int event, double x, double y, int button = 1) {
    Fl::e_x = FONTSCALEX(x);
    Fl::e_y = FONTSCALEY(y);
    Fl::e_keysym = FL_Button + button;
    return f.canv->handle(event);
  }
  void click(double x, double y, int button = 1) {
    send(FL_PUSH, x, y, button);
    send(FL_RELEASE, x, y, button);
  }
  void enter_key() {
    Fl::e_keysym = FL_Enter;
    f.canv->handle(FL_KEYUP);
  }
  void choose_tool(Fl_Radio_Button* b) {
    b->setonly();
    CWinFonts::cb_XX_cb(b, &f);
  }

  std::vector<std::string> told;
};

}  // namespace

TEST_F(TextWindow, OpeningShowsDefaultsAndKeptFramePoints) {
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(std::string(f.window->label()), L(254));
  EXPECT_EQ(std::string(f.inp_font->value()), DEJAVU);
  EXPECT_EQ(std::string(f.inp_text->value()), "VADADEDAV");
  EXPECT_EQ(whattools, 4);
  EXPECT_EQ(f.rb_tool4->value(), 1);
  EXPECT_DOUBLE_EQ(FONT_left, 500);
  EXPECT_FALSE(visible(f.btn_sq1));
  EXPECT_FALSE(visible(f.grp_tools));
  EXPECT_FALSE(visible(f.grp_inout));
  EXPECT_FALSE(visible(f.btn_plus));
  EXPECT_FALSE(visible(f.btn_up));
  EXPECT_TRUE(visible(f.btn_stencil));
  // Its "S" says what it does when pointed at.
  EXPECT_STREQ(f.btn_stencil->label(), "S");
  ASSERT_NE(f.btn_stencil->tooltip(), nullptr);
  EXPECT_EQ(std::string(f.btn_stencil->tooltip()).rfind("Stencil: ", 0), 0u);
  EXPECT_TRUE(visible(f.btn_generate));

  // Frame points kept by the close button come back, glyphs do not.
  fontdata = {entry(0, 0, rect(0, 0, 10, 10))};
  tacke = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  CWinFonts::btn_close_cb(f.btn_close, &f);
  EXPECT_FALSE(f.shown());
  f.show();
  EXPECT_TRUE(fontdata.empty());
  EXPECT_EQ(tacke.size(), 4u);
  EXPECT_TRUE(visible(f.btn_plus));
  EXPECT_TRUE(visible(f.btn_up));
  EXPECT_FALSE(visible(f.btn_sq1));
}

TEST_F(TextWindow, RenderFrameAndAddLandInTheJob) {
  f.inp_font->value(DEJAVU);
  f.inp_text->value("AB8");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  EXPECT_TRUE(told.empty());
  ASSERT_EQ(fontdata.size(), 8u);  // A 1 + 1, B 1 + 2, 8 1 + 2
  EXPECT_EQ(whattools, 1);
  EXPECT_EQ(f.rb_tool1->value(), 1);
  EXPECT_TRUE(tacke.empty());
  EXPECT_DOUBLE_EQ(FONT_xx2 - FONT_xx1, 10000);
  EXPECT_TRUE(visible(f.btn_sq1));
  EXPECT_TRUE(visible(f.grp_tools));
  EXPECT_FALSE(visible(f.btn_plus));

  CWinFonts::btn_sq1_cb(f.btn_sq1, &f);
  ASSERT_EQ(tacke.size(), 5u);
  EXPECT_EQ(whattools, 4);
  EXPECT_TRUE(visible(f.btn_plus));
  EXPECT_TRUE(visible(f.chk_cleanup));
  EXPECT_EQ(f.chk_cleanup->value(), 1);

  // The reader's flags: letters merge with the frame, the five counters are
  // cut out; the clean-up box cleared leaves `added` false.
  f.chk_cleanup->value(0);
  CWinFonts::btn_plus_cb(f.btn_plus, &f);
  EXPECT_FALSE(f.shown());
  EXPECT_FALSE(f.added);
  EXPECT_TRUE(tacke.empty());
  EXPECT_EQ(whattools, 4);
  ASSERT_EQ(drw.parts.size(), 1u);
  const part& p = drw.parts[0];
  EXPECT_TRUE(p.selected);
  ASSERT_EQ(p.polylines.size(), 6u);
  EXPECT_EQ(p.polylines.back().cut_type, "OUTSIDE");
  // Scaled by 0.01 with the font origin at (24, 24) inch.
  for (const polyline& pl : p.polylines)
    for (const entity& e : pl.entities) {
      EXPECT_LE(std::fabs(e.x1 - 24), fontXR * 0.0102 + 0.001);
      EXPECT_LE(std::fabs(e.y1 - 24), fontYT * 0.01 + fontXR * 0.0002 + 0.001);
    }
  EXPECT_NE(p.polylines.back().offset_entities.size(), 0u);
  // The letters went into the frame: the window says so, and how to cut
  // them out of it instead.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], merged_letters_notice(3, true));
  EXPECT_EQ(told[0].rfind("3 letters lie inside the frame or touch it: \"" + L(263) + "\" merged them into the frame.\n", 0), 0u)
      << told[0];
  EXPECT_NE(told[0].find("press \"" + L(269) + "\" and then \"" + L(263) + "\""), std::string::npos);
  told.clear();

  // All as holes, with the clean-up box: a plate with the three letters
  // cut out, and `added` set.
  f.show();
  EXPECT_FALSE(f.added);
  f.inp_text->value("AB8");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  CWinFonts::btn_sq1_cb(f.btn_sq1, &f);
  CWinFonts::btn_inside_cb(f.btn_inside, &f);
  for (const font_data& e : fontdata) EXPECT_EQ(e.hole, 1);
  CWinFonts::btn_plus_cb(f.btn_plus, &f);
  EXPECT_TRUE(f.added);
  ASSERT_EQ(drw.parts.size(), 2u);
  EXPECT_EQ(drw.parts[1].polylines.size(), 4u);
  EXPECT_TRUE(told.empty()) << told[0];

  // All as outlines, frame beside the text: frame and letters, counters
  // filled.
  f.show();
  f.inp_text->value("AB8");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  CWinFonts::btn_outside_cb(f.btn_outside, &f);
  for (const font_data& e : fontdata) EXPECT_EQ(e.hole, 0);
  tacke = {{fontXR + 100, 0}, {fontXR + 900, 0}, {fontXR + 900, 800}, {fontXR + 100, 800}, {fontXR + 100, 0}};
  CWinFonts::btn_plus_cb(f.btn_plus, &f);
  ASSERT_EQ(drw.parts.size(), 3u);
  EXPECT_EQ(drw.parts[2].polylines.size(), 4u);
  EXPECT_TRUE(told.empty()) << told[0];

  // All as outlines inside the frame: the part is the frame alone.
  f.show();
  f.inp_text->value("AB8");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  CWinFonts::btn_sq1_cb(f.btn_sq1, &f);
  CWinFonts::btn_outside_cb(f.btn_outside, &f);
  CWinFonts::btn_plus_cb(f.btn_plus, &f);
  ASSERT_EQ(drw.parts.size(), 4u);
  EXPECT_EQ(drw.parts[3].polylines.size(), 1u);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], merged_letters_notice(3, false));
  EXPECT_NE(told[0].find("The part is the frame alone;\nno letter"), std::string::npos) << told[0];
}

TEST_F(TextWindow, FrameSquareAndItsButtons) {
  fontXL = -2000;
  fontXR = 2000;
  fontYB = -300;
  fontYT = 300;
  fontdata = {entry(0, 0, rect(-2000, -300, 2000, 300))};
  CWinFonts::btn_sq1_cb(f.btn_sq1, &f);
  auto pts = [] {
    std::vector<double> v;
    for (const tacka& t : tacke) v.insert(v.end(), {t.x, t.y});
    return v;
  };
  EXPECT_EQ(pts(), (std::vector<double>{-2040, 340, 2040, 340, 2040, -340, -2040, -340, -2040, 340}));
  CWinFonts::btn_hplus_cb(f.btn_hplus, &f);
  EXPECT_EQ(pts(), (std::vector<double>{-2040, 370, 2040, 370, 2040, -370, -2040, -370, -2040, 370}));
  CWinFonts::btn_wplus_cb(f.btn_wplus, &f);
  EXPECT_EQ(pts(), (std::vector<double>{-2070, 370, 2070, 370, 2070, -370, -2070, -370, -2070, 370}));
  CWinFonts::btn_wminus_cb(f.btn_wminus, &f);
  CWinFonts::btn_hminus_cb(f.btn_hminus, &f);
  CWinFonts::btn_up_cb(f.btn_up, &f);
  EXPECT_EQ(pts(), (std::vector<double>{-2040, 370, 2040, 370, 2040, -310, -2040, -310, -2040, 370}));
  CWinFonts::btn_down_cb(f.btn_down, &f);
  CWinFonts::btn_down_cb(f.btn_down, &f);
  EXPECT_EQ(pts(), (std::vector<double>{-2040, 310, 2040, 310, 2040, -370, -2040, -370, -2040, 310}));
}

TEST_F(TextWindow, ToolButtonsNeedAFrameForInsertAndMove) {
  choose_tool(f.rb_tool3);
  EXPECT_EQ(whattools, 1);
  EXPECT_EQ(f.rb_tool1->value(), 1);
  tacke = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
  choose_tool(f.rb_tool2);
  EXPECT_EQ(whattools, 2);
  EXPECT_EQ(tacke.size(), 4u);
  choose_tool(f.rb_tool1);  // starts a new polygon
  EXPECT_TRUE(tacke.empty());
  EXPECT_EQ(lastx, FONT_NO_POINT);
}

TEST_F(TextWindow, CanvasToolOneCutsBridgesAndKeepsFrames) {
  unit_view();
  // A square "O" and a narrow bridge across its top bar.
  fontdata = {entry(0, 0, rect(-300, -300, 300, 300)), entry(0, 1, rect(-200, -200, 200, 200))};
  f.visibiliti();
  CWinFonts::btn_canv1_cb(f.canv, &f);
  f.set_tool(1);
  for (const Pt& p : Pts{{-30, 150}, {30, 150}, {30, 400}, {-30, 400}}) click(p.first, p.second);
  EXPECT_EQ(tacke.size(), 4u);
  click(-20, 160);  // within 50 units of the first point: closes
  EXPECT_TRUE(tacke.empty());
  EXPECT_EQ(lastx, FONT_NO_POINT);
  ASSERT_EQ(fontdata.size(), 1u);  // the counter opened to the outside
  EXPECT_EQ(fontdata[0].hole, 0);
  EXPECT_EQ(whattools, 1);

  // A wide polygon stays as a frame; tool 4 follows, the add button shows.
  for (const Pt& p : Pts{{-700, -350}, {700, -350}, {700, 350}}) click(p.first, p.second);
  click(-690, -340);
  ASSERT_EQ(tacke.size(), 4u);
  EXPECT_DOUBLE_EQ(tacke.back().x, tacke.front().x);
  EXPECT_EQ(whattools, 4);
  EXPECT_EQ(f.rb_tool4->value(), 1);
  EXPECT_TRUE(visible(f.btn_plus));

  // Enter with two points ends tool 1 without closing.
  choose_tool(f.rb_tool1);
  click(-100, 500);
  click(100, 500);
  enter_key();
  EXPECT_EQ(tacke.size(), 2u);
  EXPECT_EQ(whattools, 4);
  // Enter with three wide points closes them as a frame.
  choose_tool(f.rb_tool1);
  for (const Pt& p : Pts{{-700, -350}, {700, -350}, {700, 350}}) click(p.first, p.second);
  enter_key();
  EXPECT_EQ(tacke.size(), 4u);
  EXPECT_EQ(whattools, 4);

  // The pointer's move updates the rubber line's ends.
  send(FL_MOVE, 10, 20);
  EXPECT_NEAR(nowx, 10, 1);
  EXPECT_NEAR(nowy, 20, 1);
  EXPECT_DOUBLE_EQ(lastx, tacke.back().x);
}

TEST_F(TextWindow, CanvasInsertsAndDragsFramePoints) {
  unit_view();
  fontdata = {entry(0, 0, rect(-300, -300, 300, 300))};
  fontXL = -300;
  fontXR = 300;
  fontYB = -300;
  fontYT = 300;
  CWinFonts::btn_sq1_cb(f.btn_sq1, &f);
  ASSERT_EQ(tacke.size(), 5u);

  f.set_tool(2);
  click(0, 310);  // near the middle of the top edge: between points 0 and 1
  ASSERT_EQ(tacke.size(), 6u);
  EXPECT_NEAR(tacke[1].x, 0, 1);
  EXPECT_NEAR(tacke[1].y, 310, 1);

  // Dragging point 0 moves the closing copy too.
  f.set_tool(3);
  send(FL_PUSH, -300, 300);
  EXPECT_EQ(f.canv->picked, 0);
  send(FL_DRAG, -350, 350);
  EXPECT_NEAR(f.canv->drag_x, -350, 1);
  send(FL_RELEASE, -400, 400);
  EXPECT_EQ(f.canv->picked, -1);
  EXPECT_NEAR(tacke.front().x, -400, 1);
  EXPECT_DOUBLE_EQ(tacke.back().x, tacke.front().x);
  EXPECT_DOUBLE_EQ(tacke.back().y, tacke.front().y);
  // Dragging the closing copy moves only the copy: the nearest point wins,
  // the first among equals, so move point 0 away first.
  tacke.front() = tacka{-500, 500};
  send(FL_PUSH, -400, 400);
  EXPECT_EQ(f.canv->picked, 5);
  send(FL_RELEASE, -410, 410);
  EXPECT_NEAR(tacke.back().x, -410, 1);
  EXPECT_DOUBLE_EQ(tacke.front().x, -500);
  // A release with nothing picked changes nothing.
  const std::vector<tacka> before = tacke;
  send(FL_RELEASE, 0, 0);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(tacke[i].x, before[i].x);
  f.canv->redraw();
  Fl::check();  // draws with a picked point gone
}

TEST_F(TextWindow, CanvasWheelAndRightButtonPan) {
  unit_view();
  const double half = FONT_left;
  Fl::e_dy = 0;
  f.canv->handle(FL_MOUSEWHEEL);
  EXPECT_DOUBLE_EQ(FONT_left, half);
  Fl::e_dy = 2;
  f.canv->handle(FL_MOUSEWHEEL);
  EXPECT_DOUBLE_EQ(FONT_left, half * 2.1);
  Fl::e_dy = -2;
  f.canv->handle(FL_MOUSEWHEEL);
  EXPECT_DOUBLE_EQ(FONT_left, half);
  EXPECT_DOUBLE_EQ(FONT_xc, 0);

  // The point under the press follows the pointer; no frame point is made.
  f.set_tool(1);
  const int px = FONTSCALEX(0), py = FONTSCALEY(0);
  Fl::e_keysym = FL_Button + 3;
  Fl::e_x = px;
  Fl::e_y = py;
  f.canv->handle(FL_PUSH);
  Fl::e_x = px + 100;
  Fl::e_y = py - 50;
  f.canv->handle(FL_DRAG);
  f.canv->handle(FL_RELEASE);
  EXPECT_NEAR(FONT_xc, -100, 0.001);
  EXPECT_NEAR(FONT_yc, -50, 0.001);
  EXPECT_DOUBLE_EQ(FONT_left, half);
  EXPECT_TRUE(tacke.empty());
  EXPECT_NEAR(FONTUNSCALEX(px + 100), 0, 0.001);
}

TEST_F(TextWindow, FramePointWidthAndMappingInverse) {
  tacke.clear();
  EXPECT_DOUBLE_EQ(tckewidth(), -200000);
  tacke = {{-5, 0}, {7, 1}, {2, 2}};
  EXPECT_DOUBLE_EQ(tckewidth(), 12);
  FONTWH(100, 50, 800, 400);
  FONTKALKSCALE(10, 20, 400);
  EXPECT_DOUBLE_EQ(FONT_yy1, 20 - 200);
  EXPECT_DOUBLE_EQ(FONT_yy2, 20 + 200);
  EXPECT_EQ(FONTSCALEX(10), 500);
  EXPECT_EQ(FONTSCALEY(20), 250);
  EXPECT_EQ(FONTSCALEY(220), 50);  // larger y is higher on the screen
  EXPECT_DOUBLE_EQ(FONTUNSCALEX(500), 10);
  EXPECT_DOUBLE_EQ(FONTUNSCALEY(50), 220);
}

TEST_F(TextWindow, CloseBoxForgetsGlyphsAndFrameEscapeDoesNothing) {
  fontdata = {entry(0, 0, rect(0, 0, 10, 10))};
  tacke = {{0, 0}, {1, 1}};
  Fl::e_number = FL_SHORTCUT;
  Fl::e_keysym = FL_Escape;
  CWinFonts::windowFONT_cb(f.window, &f);
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(fontdata.size(), 1u);
  Fl::e_number = FL_CLOSE;
  Fl::e_keysym = 0;
  CWinFonts::windowFONT_cb(f.window, &f);
  EXPECT_FALSE(f.shown());
  EXPECT_TRUE(fontdata.empty());
  EXPECT_TRUE(tacke.empty());
  EXPECT_FALSE(f.added);
}

TEST_F(TextWindow, RenderFailureIsToldAndShowsNoOldText) {
  f.inp_text->value("O");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  ASSERT_FALSE(fontdata.empty());
  f.inp_font->value("/no/such/font.ttf");
  CWinFonts::btn_generate_cb(f.btn_generate, &f);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("/no/such/font.ttf"), std::string::npos);
  EXPECT_TRUE(fontdata.empty());
  EXPECT_FALSE(visible(f.btn_sq1));
}

TEST_F(TextWindow, FontChooserListsTrueTypeFilesAndHandsBackThePath) {
  platform::make_dirs("fonts/sub");
  for (const char* n : {"Arial.TTF", "arial.ttf", "Arial.Ttf", "arial.otf", "sub/deep.ttf"})
    testutil::write_file(std::string("fonts/") + n, "x");
  Fl_Hold_Browser b(0, 0, 100, 100);
  fillfontsintobrowser("fonts/", &b);
  ASSERT_EQ(b.size(), 2);
  std::vector<std::string> listed = {b.text(1), b.text(2)};
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Arial.TTF", "arial.ttf"}));
  fillfontsintobrowser("no-such-folder/", &b);
  EXPECT_EQ(b.size(), 0);
  std::vector<std::string> all = font_files_in("/usr/share/fonts/", true);
  EXPECT_NE(std::find(all.begin(), all.end(), "truetype/dejavu/DejaVuSans.ttf"), all.end());

  CFontChooser& c = winFONTCHOOSER;
  auto pick = [&c](const std::string& name) {
    for (int i = 1; i <= c.brw->size(); ++i)
      if (c.brw->text(i) == name) c.brw->value(i);
  };
  c.show();
  EXPECT_EQ(c.folder, "/usr/share/fonts/");
  EXPECT_EQ(c.result, "");
  pick("truetype/dejavu/DejaVuSans.ttf");
  CFontChooser::btn_ok_cb(c.btn_ok, &c);
  EXPECT_FALSE(c.shown());
  EXPECT_EQ(c.result, "OK");
  EXPECT_EQ(c.folder + c.name, DEJAVU);

  // OK without a line and Cancel end with another result, after a choice.
  c.show();
  CFontChooser::btn_ok_cb(c.btn_ok, &c);
  EXPECT_EQ(c.result, "");
  c.show();
  CFontChooser::btn_cancel_cb(c.btn_cancel, &c);
  EXPECT_EQ(c.result, "CANCEL");

  // The working folder's fonts; the next opening lists the system again.
  c.show();
  CFontChooser::btn_myfonts_cb(c.btn_myfonts, &c);
  EXPECT_EQ(c.folder, gcurfolder + "/fonts/");
  EXPECT_EQ(c.brw->size(), 2);
  pick("arial.ttf");
  CFontChooser::btn_ok_cb(c.btn_ok, &c);
  EXPECT_EQ(c.folder + c.name, gcurfolder + "/fonts/arial.ttf");
  c.show();
  EXPECT_EQ(c.folder, "/usr/share/fonts/");
  c.hide();

  // The text window's chooser button writes the chosen path.
  Fl::add_timeout(0.05, [](void*) {
    CFontChooser& w = winFONTCHOOSER;
    for (int i = 1; i <= w.brw->size(); ++i)
      if (std::string(w.brw->text(i)) == "truetype/dejavu/DejaVuSans-Bold.ttf") w.brw->value(i);
    CFontChooser::btn_ok_cb(w.btn_ok, &w);
  });
  CWinFonts::btn_choosefont_cb(f.btn_choosefont, &f);
  EXPECT_EQ(std::string(f.inp_font->value()), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}
