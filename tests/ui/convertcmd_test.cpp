// The conversion command of the main window on a virtual screen: the dialog
// converts a drawing and the main window takes the job over.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>

#include <string>

#include "convertcmd.h"
#include "job_cmds.h"
#include "drawing.h"
#include "globals.h"
#include "mainwindow.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "testutil.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"
#include "winconvert.h"

namespace {

// Builds a DXF text with a 100 x 50 rectangle of four LINE entities on layer 0 and a CIRCLE of
// radius 10 centred at (50, 25) inside it, so the conversion finds one part with two contours.
std::string dxf_square_with_circle() {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  const double p[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
  // Each LINE runs from corner i to corner i + 1; the fifth point repeats the first, so the fourth
  // line closes the outline.
  for (int i = 0; i < 4; ++i)
    s += "0\nLINE\n8\n0\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) +
         "\n11\n" + std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
  s += "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n10\n";
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

// Steps the dialog takes while the command waits for it.
std::function<void()> dialog_steps;
// Timer callback that polls every 0.05 s until the convert dialog is shown, then plays the
// prepared steps once; convert_command blocks while the dialog runs, so the steps must come from a
// timer.
void run_steps(void*) {
  if (!winCONVERT.shown()) {
    Fl::repeat_timeout(0.05, run_steps);
    return;
  }
  dialog_steps();
}

class ConvertCommand : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    dir = platform::current_dir();
    winCONVERT.tell = [this](const std::string& t) { told.push_back(t); };
    winCONVERT.confirm = [](const std::string&) { return true; };
    // Returns whatever pick holds when the dialog asks, so the steps set pick before pressing a
    // choose button.
    winCONVERT.choose = [this](const char*, const std::string&) { return pick; };
    // The question about unsaved work goes on without saving.
    jobcmd::ask_unsaved = [](const UnsavedQuestion&) { return UnsavedAnswer::dont_save; };
  }
  // Puts back the real unsaved-work question so later suites do not inherit the automatic answer.
  void TearDown() override { jobcmd::ask_unsaved = ask_unsaved_in_window; }
  void run_command(std::function<void()> steps) {
    dialog_steps = steps;
    // The timer must be armed before convert_command, because that call waits for the dialog and
    // the steps run inside the wait.
    Fl::add_timeout(0.05, run_steps);
    convert_command(win);
  }
  std::string dir, pick;
  std::vector<std::string> told;
};

}  // namespace

TEST_F(ConvertCommand, DxfConvertedInTheDialogBecomesTheJob) {
  testutil::write_file("plate.dxf", dxf_square_with_circle());
  drw = drawing();
  gFULLFILENAME = dir + "/old.jb";
  run_command([this] {
    pick = dir + "/plate.dxf";
    CWinConvert::btn_chooseDXF_cb(nullptr, &winCONVERT);
    CWinConvert::btn_DXF2JB_cb(nullptr, &winCONVERT);
    CWinConvert::btn_open_cb(nullptr, &winCONVERT);
  });
  ASSERT_EQ(told.size(), 1u);
  // One part with two contours, the rectangle and the circle; the job file takes the drawing's
  // name with .jb.
  EXPECT_EQ(told[0], "Converted 1 part with 2 contours into the job\n" + dir + "/plate.jb");
  EXPECT_EQ(gFULLFILENAME, dir + "/plate.jb");
  ASSERT_EQ(drw.parts.size(), 1u);
  ASSERT_EQ(drw.parts[0].polylines.size(), 2u);
  // The rectangle enclosing the circle is cut OUTSIDE and the circle INSIDE, and the outline sits
  // second in the list.
  EXPECT_EQ(drw.parts[0].polylines[1].cut_type, "OUTSIDE");
  EXPECT_EQ(drw.parts[0].polylines[0].cut_type, "INSIDE");
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_NE(std::string(win->box_file->label()).find("plate.jb"), std::string::npos);
  EXPECT_EQ(drw.max_entities, 4);
  // The sheet view painted the job: its paint stores each contour's box.
  Fl::flush();
  // The first flush shows the window; the redraw and second flush force a paint of the sheet view.
  Gcanv1->redraw();
  Fl::flush();
  EXPECT_TRUE(drw.parts[0].polylines[1].box_is_set());
}

TEST_F(ConvertCommand, CancelOrFailedConversionKeepsTheJob) {
  // An SVG path whose L has no coordinates, so the conversion writes no job.
  testutil::write_file("broken.svg", "<svg><path d=\"M0 0 L\"/></svg>");
  drawing before;
  before.parts.push_back(square_with_hole());
  drw = before;
  gFULLFILENAME = dir + "/kept.jb";
  // Cancel before any conversion leaves the drawing and the file name untouched.
  run_command([] { CWinConvert::btn_cancel_cb(nullptr, &winCONVERT); });
  EXPECT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(gFULLFILENAME, dir + "/kept.jb");

  run_command([this] {
    pick = dir + "/broken.svg";
    CWinConvert::btn_chooseSVG_cb(nullptr, &winCONVERT);
    CWinConvert::btn_SVG_TO_JB_cb(nullptr, &winCONVERT);
    // Open without a job written: refused in words, the dialog stays.
    CWinConvert::btn_open_cb(nullptr, &winCONVERT);
    EXPECT_TRUE(winCONVERT.shown());
    CWinConvert::btn_cancel_cb(nullptr, &winCONVERT);
  });
  ASSERT_EQ(told.size(), 2u);
  // rfind at position 0 checks only that the message starts with the refusal text.
  EXPECT_EQ(told[1].rfind("Nothing to open yet: no drawing was converted.", 0), 0u) << told[1];
  EXPECT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(gFULLFILENAME, dir + "/kept.jb");
}
