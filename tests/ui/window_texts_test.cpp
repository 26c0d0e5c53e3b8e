// The window texts can be read: each label measured in its widget's font
// fits the room the widget gives it, and labels stand out from the colour
// they are drawn on by a contrast of at least 4.5:1, in both themes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include "cadwindow.h"
#include "colors.h"
#include "convertjob.h"
#include "dialogs_scale.h"
#include "dialogs_sheet.h"
#include "drawing.h"
#include "dxfunits.h"
#include "fontwin.h"
#include "gcodeline.h"
#include "gcodetable.h"
#include "lang.h"
#include "mainwindow.h"
#include "newfile_dialog.h"
#include "options_dialog.h"
#include "sheetview.h"
#include "toolswin.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "convertjob.h"
#include "dxfunits.h"
#include "winconvert.h"
#include "winoffset.h"

namespace {

std::string text_of(const Fl_Widget* w) { return w->label() ? w->label() : ""; }

// Width of a widget's label in its own font and size.
int label_width(const Fl_Widget* w) {
  fl_font(w->labelfont(), w->labelsize());
  int lw = 0, lh = 0;
  fl_measure(text_of(w).c_str(), lw, lh, 0);
  return lw;
}

// The room of a check button's label: right of the check mark, which is as
// wide as the label size and sits two pixels in from the box.
int check_label_room(const Fl_Widget* w) {
  const int bx = Fl::box_dx(w->box());
  const int lx = bx + 2 + w->labelsize() + 2;
  return w->w() - lx - bx;
}

// The room of a button's label inside its box, less an image beside it.
int button_label_room(const Fl_Widget* w) {
  const Fl_Image* img = const_cast<Fl_Widget*>(w)->image();
  return w->w() - Fl::box_dw(w->box()) - (img ? img->w() : 0);
}

void expect_fits(int width, int room, const Fl_Widget* w) {
  EXPECT_LE(width, room) << '"' << text_of(w) << "\" is " << width << " pixels wide in " << room;
}

void check_label_fits(const Fl_Widget* w) { expect_fits(label_width(w), check_label_room(w), w); }

void expect_readable(Fl_Color label, Fl_Color ground, const std::string& what) {
  EXPECT_GE(contrast_ratio(label, ground), READABLE_CONTRAST) << what;
}

class WindowTexts : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    setcolors2(0);
  }
  void TearDown() override { setcolors2(0); }

  // The display check boxes of a main window: each label fits beside its
  // check mark and reads on the box.
  static void check_boxes(CMainWindow* w, const char* theme) {
    for (Fl_Check_Button* b : {w->cb1, w->cb2, w->cb3, w->cb4, w->cb5, w->cb6, w->cb7}) {
      expect_fits(label_width(b), check_label_room(b), b);
      expect_readable(b->labelcolor(), b->color(), std::string(theme) + " " + text_of(b));
    }
  }
};

}  // namespace

TEST(Contrast, RatiosAndReadableShades) {
  EXPECT_NEAR(contrast_ratio(FL_BLACK, FL_WHITE), 21, 1e-6);
  EXPECT_NEAR(contrast_ratio(FL_WHITE, FL_WHITE), 1, 1e-9);
  // The light grey label on the pink of Cancel could hardly be read.
  const Fl_Color grey155 = fl_rgb_color(155, 155, 155);
  EXPECT_LT(contrast_ratio(grey155, cancel_button_color()), 2.0);
  struct Case {
    Fl_Color wanted, ground;
  } cases[] = {
      {grey155, cancel_button_color()},
      {fl_rgb_color(0, 255, 255), fl_rgb_color(175, 175, 175)},  // cyan on theme 1 buttons
      {FL_BLACK, fl_rgb_color(44, 44, 44)},                      // black on theme 0 windows
      {216, fl_rgb_color(175, 175, 175)},
      {FL_BLACK, fl_rgb_color(120, 120, 120)},
  };
  for (const Case& c : cases) {
    const Fl_Color r = readable_on(c.wanted, c.ground);
    EXPECT_GE(contrast_ratio(r, c.ground), READABLE_CONTRAST) << c.wanted;
  }
  // A colour that reads already stays as it is.
  EXPECT_EQ(readable_on(FL_BLACK, cancel_button_color()), FL_BLACK);
  EXPECT_EQ(readable_on(fl_rgb_color(0, 255, 255), fl_rgb_color(77, 77, 77)), fl_rgb_color(0, 255, 255));
}

TEST_F(WindowTexts, MainWindowCheckBoxesAndStatusLineInBothThemes) {
  check_boxes(win, "theme 0");
  // The status boxes hold their text's full height: underscores stay.
  for (Fl_Box* b : {win->box_status, win->box_file}) {
    fl_font(b->labelfont(), b->labelsize());
    EXPECT_LE(fl_height(), b->h() - Fl::box_dh(b->box())) << text_of(b);
  }
  win->box_status->copy_label("h_cl");
  setcolors2(1);
  CMainWindow* light = new CMainWindow();
  check_boxes(light, "theme 1");
  delete light;
}

TEST_F(WindowTexts, CancelAndCloseButtonsReadOnTheirPinkInBothThemes) {
  drw = drawing();
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  win->canv1->repaint_now();
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " ";
    wintools.show();
    expect_readable(wintools.btn_cancel->labelcolor(), wintools.btn_cancel->color(), t + "clean-up tools");
    wintools.hide();
    winscale.show();
    expect_readable(winscale.btn_close->labelcolor(), winscale.btn_close->color(), t + "scale");
    winscale.win->hide();
    winmaterial.show();
    expect_readable(winmaterial.btn_cancel->labelcolor(), winmaterial.btn_cancel->color(), t + "sheet size");
    winmaterial.hide();
    winoptions.show();
    expect_readable(winoptions.btn_cancel->labelcolor(), winoptions.btn_cancel->color(), t + "options");
    winoptions.hide();
    winoffset.show();
    expect_readable(winoffset.btn_cancel->labelcolor(), winoffset.btn_cancel->color(), t + "kerf");
    winoffset.hide();
    // The name-and-folder dialog: its Cancel and its OK.
    windownewfile.show();
    expect_readable(windownewfile.btn_cancel->labelcolor(), windownewfile.btn_cancel->color(), t + "name");
    expect_readable(windownewfile.btn_ok->labelcolor(), windownewfile.btn_ok->color(), t + "name OK");
    windownewfile.hide();
  }
  drw = drawing();
}

TEST_F(WindowTexts, MinimumAreaLabelStaysClearOfItsButton) {
  wintools.show();
  const Fl_Input* in = wintools.inp_min;
  const Fl_Button* b = wintools.btn_1;
  EXPECT_EQ(text_of(in), L(212));
  // The label is drawn right-aligned against the field's left edge.
  EXPECT_LE(label_width(in), in->x() - (b->x() + b->w())) << "\"" << L(212) << "\"";
  wintools.hide();
}

TEST_F(WindowTexts, TextWindowToolsFitAndItsLabelsReadInBothThemes) {
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " ";
    winFONTS.show();
    for (Fl_Radio_Button* b : {winFONTS.rb_tool1, winFONTS.rb_tool2, winFONTS.rb_tool3, winFONTS.rb_tool4})
      expect_fits(label_width(b), button_label_room(b), b);
    for (Fl_Button* b : {winFONTS.btn_inside, winFONTS.btn_outside})
      expect_readable(b->labelcolor(), b->color(), t + text_of(b));
    expect_readable(winFONTS.chk_cleanup->labelcolor(), winFONTS.chk_cleanup->parent()->color(), t + "Clean up");
    expect_readable(winFONTS.btn_close->labelcolor(), winFONTS.btn_close->color(), t + "close");
    winFONTS.hide();
  }
}

TEST_F(WindowTexts, ConversionDialogUnitTextsFitTheirBoxes) {
  for (int theme : {0, 1}) {
    setcolors2(theme);
    CWinConvert light;
    light.show();
    expect_readable(light.chk_cleanup->labelcolor(), light.chk_cleanup->color(),
                    "theme " + std::to_string(theme) + " conversion clean-up");
    check_label_fits(light.chk_cleanup);
    light.hide();
  }
  setcolors2(0);
  CWinConvert d;
  d.show();
  // Every text the unit check can put into its two boxes: the guesses and
  // the unit each code of a drawing's header declares, in both job units.
  std::vector<std::string> texts;
  for (int text : {136, 137, 138, 145, 146, 147, 148}) texts.push_back(L(text));
  for (int code = 0; code <= 25; ++code)
    for (int table_im : {0, 1}) texts.push_back(unit_proposal(table_im, dxf_units_of_code(code), 10, 10).result);
  for (const std::string& text : texts) {
    for (Fl_Box* b : {d.box_unitA, d.box_unitB}) {
      b->copy_label(text.c_str());
      expect_fits(label_width(b), b->w() - Fl::box_dw(b->box()), b);
    }
  }
  // Beside the scale field's label, not under it.
  int lw = 0, lh = 0;
  d.inp_scale->measure_label(lw, lh);
  EXPECT_LT(d.box_unitB->x() + d.box_unitB->w(), d.inp_scale->x() - lw - 3);
  // And their height: a line of the font served fits inside the frame, and
  // the two boxes stay beside the check button without touching.
  for (Fl_Box* b : {d.box_unitA, d.box_unitB}) {
    fl_font(b->labelfont(), b->labelsize());
    EXPECT_LE(fl_height(), b->h() - Fl::box_dh(b->box())) << text_of(b) << " at size " << b->labelsize();
    EXPECT_GE(b->y(), d.btn_checkDXFunit->y());
    EXPECT_LE(b->y() + b->h(), d.btn_checkDXFunit->y() + d.btn_checkDXFunit->h());
  }
  EXPECT_LT(d.box_unitA->y() + d.box_unitA->h(), d.box_unitB->y());
  expect_readable(d.btn_cancel->labelcolor(), d.btn_cancel->color(), "conversion cancel");
  d.hide();
}

TEST_F(WindowTexts, DesignerListsShowARowsNameAndTheStartOfItsFirstNumber) {
  winCAD.show();
  ASSERT_NE(winCAD.windowCAD, nullptr);
  // The widest name of a short construction and a sign: "C10 -1".
  for (Fl_Hold_Browser* b : {winCAD.brw_points, winCAD.brw_lines, winCAD.brw_circles, winCAD.brw_intersections,
                             winCAD.brw_circles2, winCAD.brw_polylines, winCAD.brw_parts}) {
    fl_font(b->textfont(), b->textsize());
    const int bar = b->scrollbar_size() ? b->scrollbar_size() : Fl::scrollbar_size();
    const int room = b->w() - Fl::box_dw(b->box()) - bar;
    EXPECT_LE(static_cast<int>(fl_width("C10 -1")), room) << "list at " << b->x() << "," << b->y() << " of width "
                                                          << b->w();
  }
  winCAD.hide();
}

namespace {
// The G-code table with its inner area open to the test.
struct OpenGcodeTable : MyTable {
  using MyTable::MyTable;
  using Fl_Table::find_cell;
  using Fl_Table::hscrollbar;
  using Fl_Table::tiw;
  using Fl_Table::tix;
};
}  // namespace

TEST_F(WindowTexts, GcodeTableHeadersShowWholeWhenScrolledToEitherEnd) {
  gcode_file.clear();
  for (int i = 0; i < 60; ++i) gcode_file.push_back(template_row("C", "G01 X1 Y2"));
  Fl_Double_Window w(870, 680);
  OpenGcodeTable* table = new OpenGcodeTable(10, 10, 860, 670);
  w.end();
  table->rr(static_cast<int>(gcode_file.size()));
  // The cell places follow the scroll bars without a drawing.
  for (bool right : {false, true}) {
    table->hscrollbar->value(right ? static_cast<int>(table->hscrollbar->maximum()) : 0);
    table->hscrollbar->do_callback();
    for (int c = 0; c < table->cols(); ++c) {
      if (table->col_width(c) == 0) continue;
      int X, Y, W, H;
      if (table->find_cell(Fl_Table::CONTEXT_COL_HEADER, 0, c, X, Y, W, H) != 0) continue;  // scrolled away
      if (X + W <= table->tix || X >= table->tix + table->tiw) continue;
      // A header cell partly shown is one at the scrolled edge: the last
      // one shows whole when the table is scrolled to the right end, and
      // in the unscrolled view no header is cut at the scroll bar.
      if (right && c == table->cols() - 1) { EXPECT_LE(X + W, table->tix + table->tiw) << "last column header"; }
      if (!right) { EXPECT_LE(X + W, table->tix + table->tiw) << "column header " << c << " unscrolled"; }
    }
  }
  gcode_file.clear();
}
