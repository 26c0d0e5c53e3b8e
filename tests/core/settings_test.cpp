/*
 * Tests the settings loader and colour setters, which share global state. setoptions reads m.txt
 * line by line (unit, table width, table height, colour scheme, theme), then sets the
 * unit-dependent values and returns an empty notice on success. setoptions2 derives sizes from
 * TABLE_im alone. Globals carry over between tests, so each test sets what it checks.
 */
#include <gtest/gtest.h>

#include "colors.h"
#include "settings.h"
#include "testutil.h"

namespace {
Fl_Color grey(int g) { return fl_rgb_color(g, g, g); }
}

TEST(Settings, UnitDefaultsOfBothUnits) {
  TABLE_im = 0;
  // TABLE_im 0 selects inch values (TABLE_inch 1, a 48 by 24 table). TABLE_im 1 selects millimetre
  // values (TABLE_inch 25, QUATERINCH 6.35, which is 0.25 times 25.4).
  setoptions2();
  EXPECT_EQ(TABLE_inch, 1);
  EXPECT_EQ(MAIN_xc, 48); EXPECT_EQ(MAIN_yc, 24); EXPECT_EQ(MAIN_left, 50);
  EXPECT_EQ(MATERIAL_w, 76); EXPECT_EQ(MATERIAL_h, 24);
  EXPECT_EQ(QUATERINCH, 0.25);
  EXPECT_EQ(gOFF, 0.075); EXPECT_EQ(gDIST, 0.1);
  EXPECT_EQ(gTENTHTAU, 0.0001); EXPECT_EQ(gTAU, 0.001); EXPECT_EQ(gTENTAU, 0.01);
  EXPECT_EQ(gUNITlabel, "inch");
  TABLE_im = 1;
  setoptions2();
  EXPECT_EQ(TABLE_inch, 25);
  EXPECT_EQ(MAIN_xc, 1000); EXPECT_EQ(MAIN_yc, 500); EXPECT_EQ(MAIN_left, 2200);
  EXPECT_EQ(MATERIAL_w, 1930); EXPECT_EQ(MATERIAL_h, 610);
  EXPECT_EQ(QUATERINCH, 6.35);
  EXPECT_EQ(gOFF, 3); EXPECT_EQ(gDIST, 3);
  EXPECT_EQ(gTENTHTAU, 0.00254); EXPECT_EQ(gTAU, 0.254); EXPECT_EQ(gTENTAU, 0.254);
  EXPECT_EQ(gUNITlabel, "mm");
}

TEST(Settings, ReadsFileWithWindowsLineEnds) {
  // The CR of each CRLF is dropped, so "1\r" still reads as millimetres. Line four "1" gives
  // scheme 1 (outside colour 88), and line five "1" gives theme 1 (input grey 195).
  testutil::write_file("m.txt", "1\r\n3000\r\n1500\r\n1\r\n1\r\n");
  EXPECT_EQ(setoptions(), "");
  EXPECT_EQ(cadorcam, "CAM");
  EXPECT_EQ(TABLE_im, 1);
  EXPECT_EQ(TABLE_w, 3000);
  EXPECT_EQ(TABLE_h, 1500);
  EXPECT_EQ(clipperscale, 100);
  EXPECT_EQ(COLOR_ZEB_OUTSIDE, 88u);
  EXPECT_EQ(col_inp, grey(195));
}

TEST(Settings, UnitLineIsComparedExactly) {
  testutil::write_file("m.txt", "1 \n48\n24\n0\n0\n");
  EXPECT_EQ(setoptions(), "");
  EXPECT_EQ(TABLE_im, 0);  // "1 " is not "1"
  EXPECT_EQ(TABLE_inch, 1);
  // An inch file gives clipperscale 1000, where the millimetre file above gives 100.
  EXPECT_EQ(clipperscale, 1000);
  EXPECT_EQ(TABLE_w, 48);
}

TEST(Settings, ConfirmingAgainResetsTheKerfOffset) {
  testutil::write_file("m.txt", "0\n96\n48\n0\n0\n");
  setoptions();
  gOFF = 0.05;
  // A second load sets gOFF again from the unit, so a value set by hand does not survive it.
  setoptions();
  EXPECT_EQ(gOFF, 0.075);
}

TEST(Settings, MissingOrBadFileGivesShippedDefaultsWithNotice) {
  // The null entry stands for no file at all. The others have a non-numeric width, a blank height,
  // a negative width and "nan". Each one falls back to the millimetre defaults of 2000 by 1000 and
  // returns a notice.
  for (const char* content : {(const char*)nullptr, "0\nwide\n48\n0\n0\n", "0\n96\n\n", "0\n-5\n48\n", "0\nnan\n48\n"}) {
    std::remove("m.txt");
    if (content) testutil::write_file("m.txt", content);
    // The sizes are zeroed first so a pass shows the defaults were really written.
    TABLE_w = TABLE_h = 0;
    std::string notice = setoptions();
    EXPECT_FALSE(notice.empty()) << (content ? content : "(missing)");
    EXPECT_EQ(TABLE_im, 1);
    EXPECT_EQ(TABLE_w, 2000);
    EXPECT_EQ(TABLE_h, 1000);
    EXPECT_EQ(gTAU, 0.254);
  }
}

TEST(Settings, ShippedFileIsTheDefault) {
  testutil::copy_shipped_data();
  // The shipped m.txt matches DEFAULT_SETTINGS_TEXT byte for byte and loads with no notice.
  EXPECT_EQ(testutil::read_file("m.txt"), DEFAULT_SETTINGS_TEXT);
  EXPECT_EQ(setoptions(), "");
}

TEST(Colours, SchemesAndThemes) {
  setcolors(0);
  EXPECT_EQ(COLOR_ZEB_OUTSIDE, 216u);
  EXPECT_EQ(COLOR_ZEB_INSIDE, fl_rgb_color(0, 255, 255));
  EXPECT_EQ(COLOR_ZEB_SELECT, 95u);
  EXPECT_EQ(COLOR_ZEB_DRAW, 63u);
  EXPECT_EQ(COLOR_ZEB_CONSTRUCTION, 88u);
  setcolors(7);  // any other value is scheme 1
  EXPECT_EQ(COLOR_ZEB_OUTSIDE, 88u);
  EXPECT_EQ(COLOR_ZEB_INSIDE, 95u);
  EXPECT_EQ(COLOR_ZEB_CENTER, 255u);
  EXPECT_EQ(COLOR_ZEB_AXIS, 63u);
  setcolors2(0);
  EXPECT_EQ(col_inp, grey(55));
  EXPECT_EQ(col_inp_fnt, grey(254));
  EXPECT_EQ(col_tabs_sel, fl_rgb_color(0, 102, 51));
  setcolors2(1);
  EXPECT_EQ(col_inp, grey(195));
  EXPECT_EQ(col_inp_fnt, FL_BLACK);
  EXPECT_EQ(col_tabs, 248u);
  EXPECT_EQ(col_tabs_grp_selection, fl_rgb_color(153, 255, 153));
  Fl_Color before = col_win;
  setcolors2(2);  // not a theme: nothing changes
  EXPECT_EQ(col_win, before);
  // Theme 2 also leaves col_brw_pointer at 56.
  EXPECT_EQ(col_brw_pointer, 56);
}

TEST(Colours, LineFiveNeitherThemeKeepsStartupColours) {
  testutil::write_file("m.txt", "1\n2000\n1000\n2\n7\n");
  Fl_Color win = col_win, inp = col_inp;
  setcolors(0);
  setoptions();
  EXPECT_EQ(col_win, win);
  EXPECT_EQ(col_inp, inp);
  EXPECT_EQ(COLOR_ZEB_OUTSIDE, 216u);  // "2" leaves scheme 0
}
