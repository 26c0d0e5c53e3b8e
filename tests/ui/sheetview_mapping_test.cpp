// The sheet view's world-to-pixel mapping and the small pure rules of the
// main window: status texts, the move-pad click, colours, chord counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include <FL/Fl_Pixmap.H>

#include "colors.h"
#include "icons.h"
#include "lang.h"
#include "mainwindow.h"
#include "settings.h"
#include "sheetview.h"

namespace {

void view(int x, int y, int w, int h, double xc, double yc, double half) {
  WH(x, y, w, h);
  KALKSCALE(xc, yc, half);
}

}  // namespace

TEST(SheetMapping, EdgesMapToTheViewRectangle) {
  view(135, 80, 1290, 863, 1000, 500, 1025);
  EXPECT_EQ(SCALEX(MAIN_xx1), 135);
  EXPECT_EQ(SCALEY(MAIN_yy1), 80 + 863);
  EXPECT_EQ(SCALEY(MAIN_yy2), 80);
  EXPECT_DOUBLE_EQ(MAIN_yy2 - MAIN_yy1, 2 * 1025 * (863.0 / 1290.0));
  const double px_width = (MAIN_xx2 - MAIN_xx1) / 1290;
  for (double x : {-3.7, 0.0, 12.5, 999.9, 2011.0}) {
    EXPECT_LT(std::fabs(UNSCALEX(SCALEX(x)) - x), px_width) << x;
    EXPECT_LT(std::fabs(UNSCALEY(SCALEY(x)) - x), px_width) << x;
  }
}

TEST(SheetMapping, PixelsAreTruncatedTowardZero) {
  // 100 pixels for 10 units: 10 pixels a unit, view at the window origin.
  view(0, 0, 100, 100, 5, 5, 5);
  EXPECT_EQ(SCALEX(0.27), 2);    // 2.7 -> 2
  EXPECT_EQ(SCALEX(-0.27), -2);  // -2.7 -> -2, not -3
  EXPECT_EQ(SCALEY(9.73), 2);    // 100 - 97.3 = 2.7 -> 2
  EXPECT_EQ(SCALEY(10.27), -2);  // -2.7 -> -2
}

TEST(SheetMapping, ZoomOnABoxTakesOnlyItsWidth) {
  view(0, 0, 1000, 500, 0, 0, 1);
  ZOOMSQ(0, 10, 0, 100);
  EXPECT_DOUBLE_EQ(MAIN_xc, 5);
  EXPECT_DOUBLE_EQ(MAIN_yc, 50);
  EXPECT_DOUBLE_EQ(MAIN_left, 5);
  EXPECT_DOUBLE_EQ(MAIN_yy1, 47.5);
  EXPECT_DOUBLE_EQ(MAIN_yy2, 52.5);
}

TEST(SheetMapping, RefusesAViewWithoutWidthAndKeepsThePreviousOne) {
  view(10, 20, 400, 300, 50, 60, 40);
  const double xx1 = MAIN_xx1, xx2 = MAIN_xx2, yy1 = MAIN_yy1, yy2 = MAIN_yy2;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  KALKSCALE(50, 60, 0);
  KALKSCALE(50, 60, -5);
  KALKSCALE(50, 60, nan);
  KALKSCALE(nan, 60, 10);
  KALKSCALE(50, inf, 10);
  ZOOMSQ(7, 7, 0, 10);  // a box without width
  WH(0, 0, 0, 300);
  WH(0, 0, 300, -1);
  EXPECT_EQ(iCANVAS_x1, 10);
  EXPECT_EQ(iCANVAS_w, 400);
  EXPECT_EQ(iCANVAS_h, 300);
  EXPECT_DOUBLE_EQ(MAIN_xx1, xx1);
  EXPECT_DOUBLE_EQ(MAIN_xx2, xx2);
  EXPECT_DOUBLE_EQ(MAIN_yy1, yy1);
  EXPECT_DOUBLE_EQ(MAIN_yy2, yy2);
  // Huge or non-finite world values still give defined pixels.
  EXPECT_EQ(SCALEX(nan), 0);
  EXPECT_GT(SCALEX(1e300), 0);
  EXPECT_LT(SCALEY(1e300), 0);
}

TEST(MainWindowRules, StatusTextForEachToolAndSelection) {
  readlang();
  struct Case {
    int tool, selected;
    std::string text;
  } cases[] = {
      {11, 0, L(84)}, {22, 3, L(85)}, {33, 0, L(86)}, {44, 0, L(87)}, {55, 0, L(88)},
      {55, 1, L(89)}, {55, 2, L(90)}, {55, 7, L(90)}, {66, 1, ""},    {77, 0, ""},
      {88, 0, ""},    {99, 2, ""},    {44, 1, L(89)}, {44, 3, L(90)}, {33, 1, L(89)},
      {33, 2, L(90)},
  };
  for (const Case& c : cases) EXPECT_EQ(status_text_for(c.tool, c.selected), c.text) << c.tool << " " << c.selected;
}

TEST(MainWindowRules, MovePadClickFractions) {
  struct Case {
    int ex, ey;
    double fx, fy;
  } cases[] = {
      {48 + 19, 125 + 19, 0, 0},   // the centre: no movement
      {48, 125, -1, 1},            // top-left corner
      {48 + 38, 125 + 38, 1, -1},  // bottom-right corner
      {48 + 38, 125, 1, 1},        // top-right corner
      {48 + 19, 125 + 38, 0, -1},  // middle of the bottom edge
  };
  for (const Case& c : cases) {
    double fx = 9, fy = 9;
    speedbutton::click_fraction(c.ex, c.ey, 48, 125, 38, 38, fx, fy);
    EXPECT_DOUBLE_EQ(fx, c.fx);
    EXPECT_DOUBLE_EQ(fy, c.fy);
  }
}

TEST(SheetRules, ContourColourPrecedence) {
  for (int scheme : {0, 1}) {
    setcolors(scheme);
    struct Case {
      const char* cut;
      bool ignored, selected, problem;
      unsigned want;
    } cases[] = {
        {"OUTSIDE", false, false, false, COLOR_ZEB_OUTSIDE},
        {"INSIDE", false, false, false, COLOR_ZEB_INSIDE},
        {"CENTRE", false, false, false, COLOR_ZEB_CENTER},
        {"INSIDE", true, false, false, 39},
        {"OUTSIDE", true, true, false, COLOR_ZEB_SELECT},  // ignored contour of a selected part
        {"OUTSIDE", false, true, true, 248},               // selected part with a problem
        {"CENTRE", true, false, true, 248},
    };
    for (const Case& c : cases)
      EXPECT_EQ(contour_color(c.cut, c.ignored, c.selected, c.problem), c.want)
          << scheme << " " << c.cut << c.ignored << c.selected << c.problem;
  }
  setcolors(0);
}

TEST(SheetRules, ChordsPerHalfTurnFollowTheArcCount) {
  EXPECT_EQ(chords_for_arcs(0, 18), 18);  // none: unchanged
  EXPECT_EQ(chords_for_arcs(1, 12), 24);
  EXPECT_EQ(chords_for_arcs(2, 24), 18);
  EXPECT_EQ(chords_for_arcs(3, 24), 12);
  EXPECT_EQ(chords_for_arcs(500, 24), 12);
}

TEST(Icons, SixtyOneIconsOfTheirSizes) {
  std::set<Fl_Pixmap*> seen;
  for (int i = 0; i < ICON_COUNT; ++i) {
    Fl_Pixmap* p = *icon_slot(i);
    ASSERT_NE(p, nullptr) << i;
    const int size = p == centriraj2_pixmap ? 16 : 32;
    EXPECT_EQ(p->w(), size) << i;
    EXPECT_EQ(p->h(), size) << i;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 61u);
  EXPECT_EQ(icon_slot(61), nullptr);
  EXPECT_EQ(icon_slot(-1), nullptr);
  EXPECT_TRUE(seen.count(griddd_pixmap));
  EXPECT_TRUE(seen.count(p21_pixmap));
  EXPECT_TRUE(seen.count(font44_pixmap));
}
