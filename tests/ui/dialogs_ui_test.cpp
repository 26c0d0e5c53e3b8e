// The job information, scale, sheet-size and about windows, and the main
// window commands that open them and the options dialog, on a virtual
// screen of 1600 x 1000 pixels.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Window.H>

#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "build_date.h"
#include "colors.h"
#include "dialogs_cmds.h"
#include "dialogs_info.h"
#include "dialogs_logic.h"
#include "dialogs_scale.h"
#include "dialogs_sheet.h"
#include "cutparams.h"
#include "drawing.h"
#include "globals.h"
#include "kerfsource.h"
#include "lang.h"
#include "mainwindow.h"
#include "options_dialog.h"
#include "numrange.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "testutil.h"
#include "test_display.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

std::vector<std::string> messages;
void record(const std::string& t) { messages.push_back(t); }

// Runs `action` (which waits for a dialog) while `answer` operates the
// dialog from a timer.
void with_dialog(const std::function<void()>& answer, const std::function<void()>& action) {
  static std::function<void()> pending;
  pending = answer;
  Fl::add_timeout(0.05, [](void*) { pending(); });
  action();
  Fl::check();
}

// Catches what a paste of the clipboard delivers.
class PasteCatcher : public Fl_Widget {
 public:
  std::string got;
  bool pasted = false;
  PasteCatcher() : Fl_Widget(0, 0, 1, 1) {}
  void draw() override {}
  int handle(int e) override {
    if (e != FL_PASTE) return 0;
    got.assign(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
    pasted = true;
    return 1;
  }
};

std::string clipboard_text() {
  PasteCatcher c;
  Fl::paste(c, 1);
  for (int i = 0; i < 50 && !c.pasted; ++i) Fl::wait(0.02);
  return c.got;
}

std::string label_of(const Fl_Widget* w) { return w->label() ? w->label() : ""; }

void expect_box(const Fl_Widget* w, int x, int y, int ww, int hh, const char* name) {
  EXPECT_EQ(w->x(), x) << name;
  EXPECT_EQ(w->y(), y) << name;
  EXPECT_EQ(w->w(), ww) << name;
  EXPECT_EQ(w->h(), hh) << name;
}

// A part with given stored counts, area and length (the report reads them).
part stored_part(int pierces, double area, double length) {
  part p;
  p.n_polylines = pierces;
  p.area = area;
  p.length = length;
  return p;
}

class DialogsTest : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    messages.clear();
    dialogs_report = record;
    CWinOptions::report = record;
    reset_view_state();
    drw = drawing();
    und.clear();
  }
  void TearDown() override {
    wininfo.hide();
    winmaterial.hide();
    winABOUT.hide();
    winoptions.hide();
    if (winscale.win) winscale.win->hide();
    drw = drawing();
    und.clear();
    Fl::check();
  }
  // Two 10 x 10 squares with a hole, the first one selected, painted so
  // that the boxes and the selected count are current.
  void two_squares_first_selected() {
    drw.append(square_with_hole(0, 0));
    drw.append(square_with_hole(20, 0));
    drw.parts[0].selected = true;
    win->canv1->repaint_now();
  }
};

}  // namespace

// ---------------------------------------------------------------- information

TEST(JobInfoReport, RowsTotalsAndLayout) {
  const int unit = TABLE_im;
  TABLE_im = 0;
  drawing d;
  d.append(stored_part(3, 12.5, 20));
  d.append(stored_part(1, 100, 40.004));
  d.append(stored_part(2, 0.126, 7.5));
  // Parts without contours have no material, whatever area they stored.
  EXPECT_EQ(job_info_report(d),
            "N\tPierces\tArea [in2]\tLength[in]\n"
            "\n"
            "PART 0\t3\t0.00\t20.00\n"
            "PART 1\t1\t0.00\t40.00\n"
            "PART 2\t2\t0.00\t7.50\n"
            "\n"
            "\n"
            "TOTAL\t6\t0.00\t67.50\n");
  TABLE_im = unit;
}

// The area column is the material in the job's unit: the outline's area
// less the holes', an open line none; a millimetre job says mm2 and mm.
TEST(JobInfoReport, AreaIsTheMaterialInTheJobsUnit) {
  const int unit = TABLE_im;
  part with_hole = square_with_hole(0, 0);
  with_hole.n_polylines = 2;
  with_hole.area = 100;  // the outline's alone, as stored
  with_hole.length = 52.57;
  part plain = with_hole;
  plain.polylines.erase(plain.polylines.begin());
  plain.n_polylines = 1;
  part line = plain;
  line.polylines[0].cut_type = "CENTRE";
  drawing d;
  d.append(with_hole);
  d.append(plain);
  d.append(line);
  // The hole of radius 2 is measured on its 48 chords: 12.53.
  const std::string rows =
      "\n"
      "PART 0\t2\t87.47\t52.57\n"
      "PART 1\t1\t100.00\t52.57\n"
      "PART 2\t1\t0.00\t52.57\n"
      "\n"
      "\n"
      "TOTAL\t4\t187.47\t157.71\n";
  TABLE_im = 1;
  EXPECT_EQ(job_info_report(d), "N\tPierces\tArea [mm2]\tLength[mm]\n" + rows);
  TABLE_im = 0;
  EXPECT_EQ(job_info_report(d), "N\tPierces\tArea [in2]\tLength[in]\n" + rows);
  TABLE_im = unit;
}

TEST_F(DialogsTest, InfoButtonRefusesAnEmptyJob) {
  CMainWindow::btn_info_cb(win->btn_info, win);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L(488));
  EXPECT_FALSE(wininfo.shown());
}

TEST_F(DialogsTest, InfoButtonCountsAndShowsTheReportOnTheClipboard) {
  two_squares_first_selected();
  drw.parts[1].n_polylines = 0;  // stale: the button recounts
  CMainWindow::btn_info_cb(win->btn_info, win);
  ASSERT_TRUE(wininfo.shown());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(drw.parts[1].n_polylines, 2);
  EXPECT_NEAR(drw.parts[0].length, 40 + 2 * 3.14159265359 * 2, 0.05);
  const std::string report = job_info_report(drw);
  EXPECT_NE(report.find("PART 1\t2\t"), std::string::npos);
  char* shown = wininfo.buffer->text();
  EXPECT_EQ(std::string(shown), report);
  free(shown);
  EXPECT_EQ(clipboard_text(), report);
  EXPECT_EQ(wininfo.buffer->tab_distance(), 4);
  EXPECT_TRUE(wininfo.buffer->selected());

  expect_box(wininfo.win, (Fl::w() - 540) / 2, 100, 540, 480, "window");
  EXPECT_EQ(label_of(wininfo.win), L(243));
  EXPECT_TRUE(wininfo.win->modal());
  EXPECT_EQ(wininfo.win->color(), fl_rgb_color(77, 77, 77));
  expect_box(wininfo.editor, 10, 10, 520, 400, "editor");
  EXPECT_EQ(wininfo.editor->textfont(), 5);
  EXPECT_EQ(wininfo.editor->textsize(), 18);
  EXPECT_EQ(wininfo.editor->color(), fl_rgb_color(155, 155, 155));
  expect_box(wininfo.box, 10, 425, 420, 40, "box");
  EXPECT_EQ(label_of(wininfo.box), L(244));
  expect_box(wininfo.btn_cancel, 450, 425, 80, 40, "close");
  EXPECT_EQ(label_of(wininfo.btn_cancel), L(245));

  // Closing destroys the window; the clipboard keeps the report and the
  // next showing builds a new one.
  CWinINFO::btn_cancel_cb(wininfo.btn_cancel, &wininfo);
  Fl::check();
  EXPECT_FALSE(wininfo.shown());
  EXPECT_EQ(wininfo.buffer, nullptr);
  EXPECT_EQ(clipboard_text(), report);
  CMainWindow::btn_info_cb(win->btn_info, win);
  EXPECT_TRUE(wininfo.shown());
}

// ---------------------------------------------------------------- scale

TEST(ScaleFactor, TypedSizes) {
  struct Case {
    const char* text;
    double size;
    bool ok;
    double factor;
  };
  const Case cases[] = {{"10", 4, true, 2.5},   {"1", 2, true, 0.5},   {"12.5mm", 5, false, 7},
                        {" 8", 4, true, 2},     {"", 4, false, 7},     {"-", 4, false, 7},
                        {".", 4, false, 7},     {"abc", 4, false, 7},  {"0", 4, false, 7},
                        {"-8", 4, false, 7},    {"10", 0, false, 7},   {"1e400", 4, false, 7},
                        {"1e-320", 1e300, false, 7}, {"0x10", 4, false, 7}, {"1,5", 1, false, 7}};
  for (const Case& c : cases) {
    double f = 7;
    EXPECT_EQ(factor_for_size(c.text, c.size, f), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(f, c.factor) << c.text;
  }
}

TEST_F(DialogsTest, ScaleButtonRefusesWithoutSelection) {
  drw.append(square_with_hole(0, 0));
  CMainWindow::btn_scale2fit_cb(win->btn_scale2fit, win);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L(538));  // "No part selected!", not "Not enough parts"
  EXPECT_FALSE(winscale.shown());
}

TEST_F(DialogsTest, ScaleDialogLayoutAndTypedSizes) {
  two_squares_first_selected();
  winscale.factor = 1.0;
  winscale.show();
  ASSERT_TRUE(winscale.shown());
  expect_box(winscale.win, (Fl::w() - 580) / 2, 200, 580, 340, "window");
  EXPECT_EQ(label_of(winscale.win), L(224));
  EXPECT_TRUE(winscale.win->modal());
  EXPECT_EQ(label_of(winscale.box_width), L(491) + "10.0000 " + numrange::length_unit(TABLE_im));
  EXPECT_EQ(label_of(winscale.box_height), L(492) + "10.0000 " + numrange::length_unit(TABLE_im));
  EXPECT_EQ(label_of(winscale.box_factor), "1.00");
  expect_box(winscale.inp_width, 460, 40, 100, 30, "width input");
  expect_box(winscale.inp_height, 460, 80, 100, 30, "height input");
  expect_box(winscale.btn_OK, 480, 140, 80, 40, "OK");
  expect_box(winscale.btn_apply, 480, 225, 80, 40, "apply");
  expect_box(winscale.ch_preset, 20, 230, 270, 30, "preset");
  expect_box(winscale.btn_close, 10, 280, 180, 44, "close");
  EXPECT_STREQ(winscale.ch_preset->value(), "2");
  EXPECT_EQ(winscale.ch_preset->menubutton()->size(), 5);
  EXPECT_EQ(winscale.btn_close->color(), fl_rgb_color(255, 153, 153));

  winscale.inp_width->value("25");
  CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
  EXPECT_DOUBLE_EQ(winscale.factor, 2.5);
  EXPECT_EQ(label_of(winscale.box_factor), L(223) + "2.50000");
  winscale.inp_height->value("5");
  CWinSCALE::inph_cb(winscale.inp_height, &winscale);
  EXPECT_DOUBLE_EQ(winscale.factor, 0.5);
  EXPECT_EQ(label_of(winscale.box_factor), "0.50000");
  // Cleared, partial or zero entries leave factor and box as they were.
  for (const char* t : {"", "-", ".", "0", "abc"}) {
    winscale.inp_width->value(t);
    CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
    winscale.inp_height->value(t);
    CWinSCALE::inph_cb(winscale.inp_height, &winscale);
    EXPECT_DOUBLE_EQ(winscale.factor, 0.5) << t;
    EXPECT_EQ(label_of(winscale.box_factor), "0.50000") << t;
  }
}

TEST_F(DialogsTest, OkAndApplyScaleTheSelectionEachWithOneUndoStep) {
  two_squares_first_selected();
  winscale.show();
  winscale.inp_width->value("25");
  CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
  CWinSCALE::btn_OK_cb(winscale.btn_OK, &winscale);
  // Scaled by 2.5 about the selection's centre (5, 5); the other part stays.
  const entity& e = drw.parts[0].polylines[1].entities[0];
  EXPECT_NEAR(e.x1, -7.5, 1e-9);
  EXPECT_NEAR(e.y1, -7.5, 1e-9);
  EXPECT_NEAR(drw.parts[1].polylines[1].entities[0].x1, 20, 1e-9);
  ASSERT_EQ(und.states.size(), 1u);  // OK is undone like Apply
  EXPECT_NEAR(und.state(0).parts[0].polylines[1].entities[0].x1, 0, 1e-9);
  EXPECT_TRUE(winscale.shown());  // stays open

  win->canv1->repaint_now();
  const drawing before = drw;
  winscale.ch_preset->value("25.4");
  CWinSCALE::scale_cb(winscale.btn_apply, &winscale);
  EXPECT_EQ(und.states.size(), 2u);
  EXPECT_NEAR(drw.parts[0].polylines[1].entities[0].x1, 5 + (-12.5) * 25.4, 1e-6);
  drawing back = und.undo();
  EXPECT_NEAR(back.parts[0].polylines[1].entities[0].x1, before.parts[0].polylines[1].entities[0].x1, 1e-12);

  // A preset that is not a number within 0.001 .. 1000 changes nothing and
  // says what the field takes.
  const char* bad[] = {"abc", "0", "-2", "", "1e300", "1001", "0.0009"};
  for (const char* t : bad) {
    const double x = drw.parts[0].polylines[1].entities[0].x1;
    winscale.ch_preset->value(t);
    CWinSCALE::scale_cb(winscale.btn_apply, &winscale);
    EXPECT_EQ(drw.parts[0].polylines[1].entities[0].x1, x) << t;
    EXPECT_EQ(und.states.size(), 2u) << t;
  }
  ASSERT_EQ(messages.size(), std::size(bad));
  EXPECT_EQ(messages.back(), "The scale factor must be a number from 0.001 to 1000.");
}

TEST_F(DialogsTest, OkAppliesWhatTheFactorBoxShows) {
  two_squares_first_selected();
  winscale.show();
  winscale.inp_width->value("20");
  CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
  CWinSCALE::btnclose_cb(winscale.btn_close, &winscale);
  EXPECT_FALSE(winscale.shown());
  EXPECT_NE(winscale.win, nullptr);  // closing only hides
  // A new showing says "1.00" and OK applies 1.00, not the 2 of before.
  winscale.show();
  EXPECT_EQ(label_of(winscale.box_factor), "1.00");
  EXPECT_DOUBLE_EQ(winscale.factor, 1.0);
  CWinSCALE::btn_OK_cb(winscale.btn_OK, &winscale);
  EXPECT_NEAR(drw.parts[0].polylines[1].entities[0].x1, 0, 1e-9);
  // A typed size that asks for a factor outside the range: OK refuses it
  // with the message of the sizes allowed and changes nothing.
  winscale.inp_width->value("1e300");
  CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
  const std::size_t logged = und.states.size();
  CWinSCALE::btn_OK_cb(winscale.btn_OK, &winscale);
  EXPECT_NEAR(drw.parts[0].polylines[1].entities[0].x1, 0, 1e-9);
  EXPECT_EQ(und.states.size(), logged);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "The new width must be a number from 0.01 to 10000 mm.");
}

TEST_F(DialogsTest, ScaleSizesAreCheckedWhenFinishedAndOkRefusesWhatTheyDoNotTake) {
  two_squares_first_selected();  // 10 x 10 selected (a millimetre job)
  winscale.show();
  const std::string refusal = "The new width must be a number from 0.01 to 10000 mm.";
  // Typed and ended with Tab or Enter, or typed and OK clicked: what is
  // refused brings the message and the size the factor in use gives; the
  // factor box always shows the factor OK applies.
  struct Case {
    const char* typed;
    int end;  // FL_Tab, FL_Enter, or 0 for a click on OK
    const char* shown;
    const char* factor_box;
    std::string message;
    double width_after;
  };
  const Case cases[] = {
      {"1e300", FL_Tab, "10", "1.00", refusal, 10},
      {"400", FL_Enter, "400", "40.00000", "", 10},
      {"abc", 0, "400", "40.00000", refusal, 10},
      {"", 0, "", "40.00000", "", 400},  // an empty field leaves the factor
      // The parts are 400 wide now: factor 40 makes them 16000.
      {"-1", FL_Tab, "16000", "40.00000", "The new width must be a number from 0.4 to 400000 mm.", 400},
      {"200", 0, "200", "0.50000", "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.clear();
    type_into(winscale.inp_width, c.typed);
    if (c.end)
      press_key(winscale.inp_width, c.end);
    else
      click(winscale.btn_OK);
    Fl::check();
    EXPECT_STREQ(winscale.inp_width->value(), c.shown);
    const std::string box = label_of(winscale.box_factor);
    EXPECT_EQ(box.substr(box.size() - std::string(c.factor_box).size()), c.factor_box);
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(label_of(winscale.box_width), L(491) + double_to_string(c.width_after, 4) + " " + numrange::length_unit(TABLE_im));
    double w = 0, h = 0;
    selected_parts_size(drw, w, h);
    EXPECT_NEAR(w, c.width_after, 1e-9);
  }
}

TEST_F(DialogsTest, ScaleToSizeMeasuresThePartsNotTheKerfPath) {
  two_squares_first_selected();
  v_cb5 = 1;  // kerf display on: the paint stores the box of the offset path
  gOFF = 0.75;
  gDIST = 0;
  win->canv1->repaint_now();
  ASSERT_GT(drw.sel_xmax - drw.sel_xmin, 10.5);
  winscale.show();
  EXPECT_EQ(label_of(winscale.box_width), L(491) + "10.0000 " + numrange::length_unit(TABLE_im));
  EXPECT_EQ(label_of(winscale.box_height), L(492) + "10.0000 " + numrange::length_unit(TABLE_im));
  winscale.inp_width->value("20");
  CWinSCALE::inpw_cb(winscale.inp_width, &winscale);
  EXPECT_DOUBLE_EQ(winscale.factor, 2.0);
  v_cb5 = 0;
}

TEST_F(DialogsTest, ScaleButtonWaitsForTheDialogThenRedraws) {
  two_squares_first_selected();
  winscale.factor = 1.0;
  const unsigned long paints = win->canv1->paints();
  with_dialog(
      [] {
        winscale.inp_height->value("30");
        CWinSCALE::inph_cb(winscale.inp_height, &winscale);
        CWinSCALE::btn_OK_cb(winscale.btn_OK, &winscale);
        CWinSCALE::btnclose_cb(winscale.btn_close, &winscale);
      },
      [&] { CMainWindow::btn_scale2fit_cb(win->btn_scale2fit, win); });
  EXPECT_FALSE(winscale.shown());
  EXPECT_NEAR(drw.parts[0].polylines[1].entities[0].x1, -10, 1e-9);  // 3x about (5, 5)
  EXPECT_GT(win->canv1->paints(), paints);
}

// ---------------------------------------------------------------- sheet size

TEST_F(DialogsTest, SheetSizeDialogShowsTheSizeAndSetsIt) {
  for (int unit = 0; unit < 2; ++unit) {
    TABLE_im = unit;
    setoptions2();
    winmaterial.show();
    ASSERT_TRUE(winmaterial.shown());
    EXPECT_STREQ(winmaterial.inp_width->value(), unit ? "1930.000" : "76.000");
    EXPECT_STREQ(winmaterial.inp_height->value(), unit ? "610.000" : "24.000");
    winmaterial.hide();
  }
  winmaterial.show();
  expect_box(winmaterial.win, (Fl::w() - 340) / 2, 200, 340, 250, "window");
  EXPECT_EQ(label_of(winmaterial.win), L(178));
  EXPECT_TRUE(winmaterial.win->modal());
  expect_box(winmaterial.inp_width, 125, 25, 190, 25, "width");
  expect_box(winmaterial.inp_height, 125, 60, 190, 25, "height");
  EXPECT_EQ(label_of(winmaterial.inp_width), L(179) + " (" + numrange::length_unit(TABLE_im) + ")");
  EXPECT_EQ(winmaterial.inp_width->textfont(), 5);
  EXPECT_EQ(winmaterial.inp_width->color(), col_inp);
  expect_box(winmaterial.btn_ok, 100, 185, 80, 40, "OK");
  expect_box(winmaterial.btn_cancel, 190, 185, 80, 40, "cancel");
  EXPECT_EQ(winmaterial.btn_cancel->color(), fl_rgb_color(255, 153, 153));
  winmaterial.inp_width->value("48");
  winmaterial.inp_height->value(" 96 ");
  CWinMaterial::btn_ok_cb(winmaterial.btn_ok, &winmaterial);
  EXPECT_FALSE(winmaterial.shown());
  EXPECT_EQ(MATERIAL_w, 48);
  EXPECT_EQ(MATERIAL_h, 96);
}

TEST_F(DialogsTest, SheetSizeCancelAndRefusedInputKeepTheSize) {
  MATERIAL_w = 76;
  MATERIAL_h = 24;
  winmaterial.show();
  winmaterial.inp_width->value("100");
  CWinMaterial::btn_cancel_cb(winmaterial.btn_cancel, &winmaterial);
  EXPECT_FALSE(winmaterial.shown());
  EXPECT_EQ(MATERIAL_w, 76);
  // A text with a unit behind the number, a hexadecimal or comma number, and
  // sizes no sheet has (below the dialog's thousandth, beyond the table's
  // limit) are refused as well.
  for (const char* bad : {"", "abc", "0", "-48", ".", "1e999", "96in", "0x10", "1,5", "inf", "1e300", "1e-300",
                          "0.0004"}) {
    messages.clear();
    winmaterial.show();
    winmaterial.inp_height->value(bad);
    CWinMaterial::btn_ok_cb(winmaterial.btn_ok, &winmaterial);
    EXPECT_TRUE(winmaterial.shown()) << bad;
    EXPECT_EQ(messages.size(), 1u) << bad;
    EXPECT_EQ(MATERIAL_w, 76) << bad;
    EXPECT_EQ(MATERIAL_h, 24) << bad;
    winmaterial.win->do_callback();  // the close box is Cancel
    EXPECT_FALSE(winmaterial.shown());
  }
}

TEST_F(DialogsTest, SheetSizeCommandWaitsThenRedraws) {
  const unsigned long paints = win->canv1->paints();
  with_dialog(
      [] {
        winmaterial.inp_width->value("48");
        winmaterial.inp_height->value("96");
        CWinMaterial::btn_ok_cb(winmaterial.btn_ok, &winmaterial);
      },
      [&] { CMainWindow::material_cb(nullptr, win); });
  EXPECT_EQ(MATERIAL_w, 48);
  EXPECT_EQ(MATERIAL_h, 96);
  Fl::flush();
  Fl::check();
  EXPECT_GT(win->canv1->paints(), paints);
}

// ---------------------------------------------------------------- about

TEST_F(DialogsTest, AboutBoxShowsWithoutWaitAndCloses) {
  CMainWindow::about_cb(nullptr, win);
  ASSERT_TRUE(winABOUT.shown());
  expect_box(winABOUT.win, (Fl::w() - 440) / 2, (Fl::h() - 430) / 2, 440, 430, "window");
  EXPECT_EQ(label_of(winABOUT.win), L(336));
  EXPECT_TRUE(winABOUT.win->modal());
  expect_box(winABOUT.box_title, 10, 10, 420, 120, "title");
  EXPECT_EQ(label_of(winABOUT.box_title), "VadAdeDav");
  EXPECT_EQ(winABOUT.box_title->labelsize(), 24);
  expect_box(winABOUT.box_version, 10, 164, 420, 35, "version");
  // The day this build made the program: that of the test program's own
  // link, or the day before when the build ran over midnight.
  EXPECT_EQ(label_of(winABOUT.box_version), std::string("Version compiled on ") + vad_build_date + ".");
  struct stat self {};
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  auto day_text = [](std::time_t t) {
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", std::gmtime(&t));
    return std::string(text);
  };
  const std::string built = vad_build_date;
  EXPECT_TRUE(built == day_text(self.st_mtime) || built == day_text(self.st_mtime - 24 * 3600))
      << built << " is not the day the program was built, " << day_text(self.st_mtime);
  expect_box(winABOUT.btn_cancel, 280, 260, 140, 40, "close");
  EXPECT_EQ(label_of(winABOUT.btn_cancel), L(335));
  CAbout::btn_cancel_cb(winABOUT.btn_cancel, &winABOUT);
  Fl::check();
  EXPECT_FALSE(winABOUT.shown());
  EXPECT_EQ(winABOUT.win, nullptr);
}

// ---------------------------------------------------------------- options

TEST_F(DialogsTest, OptionsCommandRefreshesKerfInputsAndStepList) {
  // The values in force: the shipped parameter file's (0.75 and 4 mm) at
  // start, then an offset typed.
  testutil::copy_shipped_data();
  g_param_filename = PARAMETER_FILE;
  ASSERT_EQ(TABLE_im, 1);
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  type_into(win->inp_off, "1.5");
  press_key(win->inp_off, FL_Enter);
  Fl::check();
  EXPECT_STREQ(win->inp_off->value(), "1.500");
  // OK in the same unit applies the settings, whose unit preset would
  // replace the typed value unseen: it stays.
  with_dialog([] { CWinOptions::btn_ok_cb(winoptions.btn_ok, &winoptions); },
              [&] { CMainWindow::options_cb(nullptr, win); });
  EXPECT_TRUE(messages.empty());
  EXPECT_DOUBLE_EQ(gOFF, 1.5);
  EXPECT_STREQ(win->inp_off->value(), "1.500");
  EXPECT_EQ(label_of(win->box_kerf_source), kerfsource::TYPED);
  // Another unit: the parameter file's values, converted, and a word.
  with_dialog(
      [] {
        CWinOptions::btn_inch_cb(winoptions.btn_inch, &winoptions);
        CWinOptions::btn_ok_cb(winoptions.btn_ok, &winoptions);
      },
      [&] { CMainWindow::options_cb(nullptr, win); });
  EXPECT_FALSE(winoptions.shown());
  EXPECT_EQ(TABLE_im, 0);
  EXPECT_STREQ(win->inp_off->value(), "0.0295");
  EXPECT_STREQ(win->inp_dist->value(), "0.1575");
  EXPECT_EQ(label_of(win->box_kerf_source), std::string("From ") + PARAMETER_FILE + " (mm, converted)");
  ASSERT_EQ(messages.size(), 1u);
  // The typed values are dropped, and the word says so first.
  EXPECT_EQ(messages[0], std::string("The kerf offset 1.5 and the lead distance 4 you typed were in the other unit; "
                                     "they are dropped.\nThe job unit is now inch: the kerf offset is 0.0295 and "
                                     "the lead distance 0.1575 (From ") +
                             PARAMETER_FILE + " (mm, converted)).");
  messages.clear();
  EXPECT_STREQ(win->inp_step->value(), "12.0");
  EXPECT_EQ(win->inp_step->menubutton()->size(), 11);
  // The 2000 x 1000 mm table as typed, converted exactly.
  EXPECT_EQ(testutil::read_file("m.txt"), "0\n78.74015748031496\n39.37007874015748\n0\n0\n");

  // Back to millimetres; Cancel afterwards changes nothing.
  with_dialog(
      [] {
        CWinOptions::btn_mm_cb(winoptions.btn_mm, &winoptions);
        CWinOptions::btn_ok_cb(winoptions.btn_ok, &winoptions);
      },
      [&] { CMainWindow::options_cb(nullptr, win); });
  EXPECT_STREQ(win->inp_off->value(), "0.750");
  EXPECT_STREQ(win->inp_step->value(), "100");
  EXPECT_EQ(testutil::read_file("m.txt"), "1\n2000\n1000\n0\n0\n");
  gDIST = 7;
  with_dialog([] { CWinOptions::btn_cancel_cb(winoptions.btn_cancel, &winoptions); },
              [&] { CMainWindow::options_cb(nullptr, win); });
  EXPECT_STREQ(win->inp_dist->value(), "7.000");
  EXPECT_EQ(TABLE_im, 1);
}

TEST_F(DialogsTest, MenuItemsAndButtonsOpenTheirWindows) {
  struct Item {
    int text;
    Fl_Callback* cb;
  };
  for (const Item& it : {Item{10, &CMainWindow::options_cb}, Item{11, &CMainWindow::material_cb},
                         Item{24, &CMainWindow::about_cb}}) {
    const Fl_Menu_Item* m = win->menu_bar->find_item(L(it.text).c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->active());
    EXPECT_EQ(m->callback(), it.cb);
    EXPECT_EQ(m->user_data(), win);
  }
  EXPECT_TRUE(win->btn_info->active());
  EXPECT_EQ(win->btn_info->callback(), &CMainWindow::btn_info_cb);
  EXPECT_TRUE(win->btn_scale2fit->active());
  EXPECT_EQ(win->btn_scale2fit->callback(), &CMainWindow::btn_scale2fit_cb);
  EXPECT_EQ(win->btn_scale2fit->user_data(), win);
}
