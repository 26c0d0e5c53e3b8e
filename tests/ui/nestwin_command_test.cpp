// The main window's nesting button and combine command: a small job nested
// through the window's buttons and saved back, the undo snapshots, the
// refusals, and the combination of the job into one part.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Menu_Bar.H>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogbeep.h"
#include "cutparams.h"
#include "gcodeline.h"
#include "gcodewin.h"
#include "globals.h"
#include "jobfile.h"
#include "job_cmds.h"
#include "lang.h"
#include "notice.h"
#include "mainwindow.h"
#include "nest_cmds.h"
#include "nest_jobgen.h"
#include "nestcombine.h"
#include "nestwin.h"
#include "settings.h"
#include "sheetview.h"
#include "test_display.h"
#include "testutil.h"
#include "textfile.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

int beeps = 0;
void count_beep() { ++beeps; }
std::vector<std::string> refusals;
std::vector<std::string> messages;

struct Box {
  double xmin, xmax, ymin, ymax;
};

// The box of a part's outside contour from its entities' end points.
Box contour_box(const part& p) {
  Box b{1e300, -1e300, 1e300, -1e300};
  for (const entity& e : p.polylines.back().entities) {
    for (const auto& pt : {std::make_pair(e.x1, e.y1), std::make_pair(e.x2, e.y2)}) {
      b.xmin = std::min(b.xmin, pt.first);
      b.xmax = std::max(b.xmax, pt.first);
      b.ymin = std::min(b.ymin, pt.second);
      b.ymax = std::max(b.ymax, pt.second);
    }
  }
  return b;
}

Box job_box(const drawing& d) {
  Box b{1e300, -1e300, 1e300, -1e300};
  for (const part& p : d.parts) {
    const Box q = contour_box(p);
    b.xmin = std::min(b.xmin, q.xmin);
    b.xmax = std::max(b.xmax, q.xmax);
    b.ymin = std::min(b.ymin, q.ymin);
    b.ymax = std::max(b.ymax, q.ymax);
  }
  return b;
}

class NestCommand : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    beeps = 0;
    dialog_beep_hook = count_beep;
    messages.clear();
    nest_message_hook = [](const std::string& s) { messages.push_back(s); };
    refusals.clear();
    refusal_hook = [](const std::string& s) { refusals.push_back(s); };
    reset_view_state();
    und.clear();
    gFULLFILENAME = "nestjob.jb";
    std::remove(gFULLFILENAME.c_str());
    // An inch job on a 48 x 24 sheet: a 20 x 20 square, a 3 x 30 strip
    // taller than the sheet (it has to turn) and a 10 x 8 rectangle.
    nestgen::unit_and_sheet(0, 48, 24);
    // Kerf offset and lead of an inch job: the nesting keeps their reach
    // from the sheet's edges.
    gOFF = 0.03;
    gDIST = 0.12;
    drw = drawing();
    drw.append(nestgen::rect_part(0, 0, 20, 20));
    drw.append(nestgen::rect_part(25, 0, 3, 30));
    drw.append(nestgen::rect_part(30, 0, 10, 8));
    win->canv1->repaint_now();
  }
  void TearDown() override {
    nestcmd::wait_nest = [](CWinNEST& w) {
      w.show();
      while (w.shown()) Fl::wait();
    };
    if (winNEST.window) winNEST.window->hide();
  }

  // Runs the nesting button with the window driven by `drive`.
  void nest(const std::function<void(CWinNEST&)>& drive) {
    nestcmd::wait_nest = [drive](CWinNEST& w) {
      w.show();
      drive(w);
      if (w.shown()) w.window->hide();
    };
    CMainWindow::btnnewnest_cb(win->btnnewnest, win);
  }

  // Every part's outline lies on its item's placed outline (0.2 around
  // it), the parts stand at least twice the gap apart and on the sheet.
  static void expect_nested_as_shown() {
    const double off = 0.8 * QUATERINCH;
    ASSERT_EQ(bestwdrw.items.size(), drw.parts.size());
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < drw.parts.size(); ++i) {
      WWpart it = bestwdrw.items[i];
      EXPECT_EQ(it.status, NEST_NESTED) << i;
      it.refresh_min_max();
      const Box b = contour_box(drw.parts[it.index]);
      EXPECT_NEAR(b.xmin, it.xmin + off, 2e-3) << i;
      EXPECT_NEAR(b.xmax, it.xmax - off, 2e-3) << i;
      EXPECT_NEAR(b.ymin, it.ymin + off, 2e-3) << i;
      EXPECT_NEAR(b.ymax, it.ymax - off, 2e-3) << i;
      EXPECT_GE(b.xmin, -1e-6) << i;
      EXPECT_GE(b.ymin, -1e-6) << i;
      EXPECT_LE(b.xmax, MATERIAL_w + 1e-6) << i;
      EXPECT_LE(b.ymax, MATERIAL_h + 1e-6) << i;
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        const double apart = std::max({b.xmin - a.xmax, a.xmin - b.xmax, b.ymin - a.ymax, a.ymin - b.ymax});
        EXPECT_GE(apart, 2 * off - 2e-3) << i << " " << j;
      }
    }
  }
};

TEST_F(NestCommand, NestAllAndSavePlaceEveryPartOnItsItemAndUndoTwice) {
  const drawing original = drw;
  nest([](CWinNEST& w) {
    CWinNEST::btnall_cb(w.btnall, &w);
    CWinNEST::btnsave_cb(w.btnsave, &w);
    EXPECT_FALSE(w.shown());
  });
  EXPECT_EQ(beeps, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(L(493) + "XR:", 0), 0u);
  // The strip had to turn.
  EXPECT_TRUE(bestwdrw.items[1].angle == 90 || bestwdrw.items[1].angle == 270) << bestwdrw.items[1].angle;
  expect_nested_as_shown();
  // Two snapshots, both taken before the window opened; none at save.
  EXPECT_EQ(und.states.size(), 2u);
  // The job file was written before anything else.
  bool ok = false;
  textfile::read_whole(gFULLFILENAME, &ok);
  EXPECT_TRUE(ok);
  // Undo: the parked job, then the job as it was.
  ASSERT_FALSE(und.empty());
  const drawing parked = und.undo();
  const Box pb = job_box(parked);
  EXPECT_NEAR(pb.xmin, 10 * TABLE_inch, 1e-9);
  EXPECT_NEAR(pb.ymin, MATERIAL_h + TABLE_inch, 1e-9);
  const drawing before = und.undo();
  const Box ob = job_box(before), oo = job_box(original);
  EXPECT_NEAR(ob.xmin, oo.xmin, 1e-9);
  EXPECT_NEAR(ob.ymin, oo.ymin, 1e-9);
  EXPECT_EQ(before.parts.size(), 3u);
}

TEST_F(NestCommand, OneUndoTakesTheWholeNestingBackAndRedoReturnsToIt) {
  // The parked job stays in the history, but the undo command steps over
  // it: one undo shows the job as it was, redo the job the command left
  // (nested and saved, or still parked when the window closed at once).
  struct Case {
    const char* what;
    std::function<void(CWinNEST&)> drive;
  } cases[] = {
      {"nested and saved",
       [](CWinNEST& w) {
         CWinNEST::btnall_cb(w.btnall, &w);
         CWinNEST::btnsave_cb(w.btnsave, &w);
       }},
      {"closed at once", [](CWinNEST&) {}},
  };
  for (const Case& c : cases) {
    SetUp();
    const drawing original = drw;
    nest(c.drive);
    const drawing after = drw;
    ASSERT_FALSE(same_job(after, original)) << c.what;
    ASSERT_EQ(und.states.size(), 2u) << c.what;
    EXPECT_TRUE(und.passing(1)) << c.what;
    for (int round = 0; round < 2; ++round) {
      CMainWindow::undo_it_cb(win->undo_it, win);
      EXPECT_TRUE(same_job(drw, original)) << c.what << " undo " << round;
      CMainWindow::redo_it_cb(win->redo_it, win);
      EXPECT_TRUE(same_job(drw, after)) << c.what << " redo " << round;
    }
    CMainWindow::undo_it_cb(win->undo_it, win);
    CMainWindow::undo_it_cb(win->undo_it, win);
    EXPECT_TRUE(same_job(drw, original)) << c.what << " nothing older";
    TearDown();
  }
}

TEST_F(NestCommand, AStoredCentreChangedBetweenFillAndSaveStillLandsRight) {
  nest([](CWinNEST& w) {
    CWinNEST::btnall_cb(w.btnall, &w);
    // What a repaint of the sheet view stores after the parts were parked.
    for (part& p : drw.parts) {
      p.cx += 7;
      p.cy -= 3;
    }
    CWinNEST::btnsave_cb(w.btnsave, &w);
  });
  ASSERT_TRUE(bestwdrw.items[1].angle != 0);
  expect_nested_as_shown();
}

TEST_F(NestCommand, APartWithoutAPlaceStaysUnturnedAtItsParkedPlaceAndIsCounted) {
  // The 20 x 18 rectangle finds no room beside the 40 x 20 one, in no
  // orientation.
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 40, 20));
  drw.append(nestgen::rect_part(50, 0, 20, 18));
  win->canv1->repaint_now();
  Box parked{};
  nest([&](CWinNEST& w) {
    parked = contour_box(drw.parts[1]);
    CWinNEST::btnall_cb(w.btnall, &w);
    CWinNEST::btnsave_cb(w.btnsave, &w);
  });
  ASSERT_EQ(bestwdrw.items[1].status, NEST_CANCELED);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\nParts not placed on the sheet: 1\nPart 1 was not placed"), std::string::npos)
      << messages[0];
  // Saved where it was parked, as it was: the angle where the search
  // stopped is no placement.
  const Box b = contour_box(drw.parts[1]);
  EXPECT_EQ(b.xmin, parked.xmin);
  EXPECT_EQ(b.xmax, parked.xmax);
  EXPECT_EQ(b.ymin, parked.ymin);
  EXPECT_EQ(b.ymax, parked.ymax);
}

// A millimetre job nested at the window's opening values on a 200 x 100
// sheet: the 250 x 50 plate is larger than the sheet less the edge distance
// its kerf and lead need, the 100 x 60 plate finds no room beside the
// 150 x 80 one, and both stay parked above the sheet; the 150 x 80 plate
// keeps the reach of its kerf and lead from the sheet's edges, with its
// lead on its left side.  Generate cuts all three and its notice names the
// two parts outside the sheet and their contours beyond the 400 x 200
// table; the placed plate's pierce point stays on the sheet.
TEST_F(NestCommand, GenerateNamesPartsNotPlacedAndPiercePointsOffTheSheet) {
  nestgen::unit_and_sheet(1, 200, 100);
  // Nested for kerf offset 3 and lead 3 (the nesting keeps their reach from
  // the sheet's edges); the program is then made with a longer lead.
  gOFF = 3;
  gDIST = 3;
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 150, 80));
  drw.append(nestgen::rect_part(200, 0, 100, 60));
  drw.append(nestgen::rect_part(350, 0, 250, 50));
  polyline& lead_left = drw.parts[0].polylines.back();
  lead_left.lead_index = 0;
  lead_left.lead_x = 0;
  lead_left.lead_y = 40;
  win->canv1->repaint_now();
  nest([](CWinNEST& w) {
    CWinNEST::btnall_cb(w.btnall, &w);
    CWinNEST::btnsave_cb(w.btnsave, &w);
  });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\nPart 1 was not placed: " + std::string(NEST_NO_ROOM) + ".\nPart 2 was not placed: it "
                             "is larger than the 200 x 100 sheet less the edge distance the kerf and leads need (6.718) in "
                             "all four orientations."),
            std::string::npos)
      << messages[0];
  ASSERT_EQ(bestwdrw.items[0].status, NEST_NESTED);

  g_param_filename = PARAMETER_FILE;
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  winGCODE.inp_off->value("3");
  winGCODE.inp_dist->value("3");
  const std::string notice = winGCODE.generate();
  winGCODE.hide();
  // Nothing is left out of the program: three contours, each named.
  int comments = 0;
  for (const gcodeline& r : gcode_file) comments += r.tag == "T";
  EXPECT_EQ(comments, 3);
  EXPECT_NE(notice.find("2 part(s) lie outside the 200 x 100 sheet, wholly or in part (not placed by the nesting, "
                        "or moved there)"),
            std::string::npos)
      << notice;
  EXPECT_NE(notice.find(":\n  PART: 1\n  PART: 2\n"), std::string::npos) << notice;
  EXPECT_EQ(notice.find("pierce point off"), std::string::npos) << notice;
  EXPECT_NE(notice.find("2 contour(s) are pierced or cut beyond the 400 x 200 table, where the machine cannot "
                        "reach:\n  PART: 1 POLY: 1\n  PART: 2 POLY: 2"),
            std::string::npos)
      << notice;
}

// Generate's notice of a job with hundreds of parts off the sheet is far
// taller than the screen: its window stays on the screen, and Return closes
// it as its Close button does.
TEST_F(NestCommand, GenerateNoticeOfManyPartsOffTheSheetFitsTheScreen) {
  nestgen::unit_and_sheet(1, 200, 100);
  drw = drawing();
  for (int i = 0; i < 300; ++i) drw.append(nestgen::rect_part(300 + 20 * (i % 20), 20 * (i / 20), 10, 10));
  win->canv1->repaint_now();
  g_param_filename = PARAMETER_FILE;
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  const ShownWindow n =
      shown_modal([] { CWinGCode::btn_generate1_cb(winGCODE.btn_generate, &winGCODE); }, "generate_notice");
  winGCODE.hide();
  int X = 0, Y = 0, W = 0, H = 0;
  Fl::screen_work_area(X, Y, W, H);
  ASSERT_TRUE(n.seen);
  EXPECT_GE(n.x, X);
  EXPECT_GE(n.y, Y);
  EXPECT_LE(n.x + n.w, X + W) << n.w << " wide";
  EXPECT_LE(n.y + n.h, Y + H) << n.h << " tall";
}

TEST_F(NestCommand, SaveWithoutARunOfThisShowingChangesNothing) {
  // A result from an earlier showing (or an earlier job) is not saved.
  nest([](CWinNEST& w) { CWinNEST::btnall_cb(w.btnall, &w); });
  ASSERT_EQ(bestwdrw.items.size(), 3u);
  und.clear();
  nest([](CWinNEST& w) {
    const drawing parked = drw;
    CWinNEST::btnsave_cb(w.btnsave, &w);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "Nothing to save yet: press \"" + L(347) + "\" first; \"" + L(348) +
                               "\" then puts the parts where that run placed them.");
    EXPECT_TRUE(w.shown());
    const Box a = job_box(drw), b = job_box(parked);
    EXPECT_EQ(a.xmin, b.xmin);
    EXPECT_EQ(a.ymin, b.ymin);
    for (const part& p : drw.parts) {
      EXPECT_EQ(p.dx, 0);
      EXPECT_EQ(p.angle, 0);
    }
  });
}

TEST_F(NestCommand, FewerThanTwoPartsAreRefusedAfterTheJobIsWritten) {
  drw.parts.resize(1);
  const Box before = job_box(drw);
  bool opened = false;
  nestcmd::wait_nest = [&](CWinNEST&) { opened = true; };
  CMainWindow::btnnewnest_cb(win->btnnewnest, win);
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages, (std::vector<std::string>{L(488)}));
  EXPECT_TRUE(und.empty());
  EXPECT_EQ(job_box(drw).xmin, before.xmin);
  bool ok = false;
  const std::string written = textfile::read_whole(gFULLFILENAME, &ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(save2tavro(drw, "expected.jb"));
  EXPECT_EQ(written, textfile::read_whole("expected.jb"));
}

TEST_F(NestCommand, AJobThatCannotBeWrittenIsReportedAndNotRearranged) {
  gFULLFILENAME = "no_such_folder/nestjob.jb";
  std::vector<std::string> reports;
  auto keep = jobcmd::report;
  jobcmd::report = [&](const std::string& s) { reports.push_back(s); };
  const Box before = job_box(drw);
  bool opened = false;
  nestcmd::wait_nest = [&](CWinNEST&) { opened = true; };
  CMainWindow::btnnewnest_cb(win->btnnewnest, win);
  jobcmd::report = keep;
  // The same report as File > Save gives.
  EXPECT_EQ(reports, (std::vector<std::string>{"The job could not be written to\n" + gFULLFILENAME +
                                                "\nNo such file or directory."}));
  EXPECT_FALSE(opened);
  EXPECT_TRUE(und.empty());
  EXPECT_EQ(job_box(drw).xmin, before.xmin);
  EXPECT_EQ(job_box(drw).ymin, before.ymin);
}

TEST_F(NestCommand, WidgetsAreActiveWithTheirCommands) {
  EXPECT_TRUE(win->btnnewnest->active());
  EXPECT_EQ(win->btnnewnest->callback(), &CMainWindow::btnnewnest_cb);
  const Fl_Menu_Item* m = win->menu_bar->find_item(L(18).c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->active());
  EXPECT_EQ(m->callback(), &CMainWindow::combine_cb);
}

TEST_F(NestCommand, CombineReplacesTheJobByOnePart) {
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 10, 10));
  drw.append(nestgen::rect_part(5, 5, 10, 10));
  v_cb5 = 1;
  win->cb5->value(1);
  CMainWindow::combine_cb(nullptr, win);
  EXPECT_EQ(v_cb5, 0);
  EXPECT_EQ(win->cb5->value(), 0);
  ASSERT_EQ(drw.parts.size(), 1u);
  ASSERT_EQ(drw.parts[0].polylines.size(), 1u);
  EXPECT_NEAR(std::fabs(drw.parts[0].polylines[0].area), 175, 1e-6);
  EXPECT_FALSE(ssss.empty());
  ASSERT_FALSE(und.empty());
  EXPECT_EQ(und.undo().parts.size(), 2u);
}

// Material that one part's hole cuts from another part is named after the
// job was combined; a combination that takes nothing says nothing.
TEST_F(NestCommand, CombineNamesWhatAHoleCutAway) {
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 10, 10));
  drw.append(nestgen::rect_part(20, 0, 10, 10));
  CMainWindow::combine_cb(nullptr, win);
  EXPECT_TRUE(messages.empty());
  drw = drawing();
  part plate;
  plate.append(nestgen::lines_contour({{6, 3}, {9, 3}, {9, 7}, {6, 7}}, "INSIDE"));
  plate.append(nestgen::lines_contour({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "OUTSIDE"));
  nestgen::finish(plate);
  drw.append(plate);
  drw.append(nestgen::rect_part(8, 0, 12, 10));
  CMainWindow::combine_cb(nullptr, win);
  ASSERT_EQ(drw.parts.size(), 1u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], combine_loss_text({{1, 4}}));  // 1 by 4 of part 1 (the second)
}

TEST_F(NestCommand, CombineRefusals) {
  // No parts: a beep, no snapshot.
  drw = drawing();
  CMainWindow::combine_cb(nullptr, win);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(und.empty());
  // Nothing left of the material: the job stays, a message says why.
  part holes;
  holes.append(nestgen::lines_contour({{0, 0}, {0, 5}, {5, 5}, {5, 0}}, "INSIDE"));
  nestgen::finish(holes);
  drw.append(holes);
  CMainWindow::combine_cb(nullptr, win);
  EXPECT_EQ(messages, (std::vector<std::string>{COMBINE_EMPTY_TEXT}));
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(drw.parts[0].polylines.size(), 1u);
  EXPECT_EQ(drw.parts[0].polylines[0].cut_type, "INSIDE");
  EXPECT_TRUE(und.empty());
}

}  // namespace
