// The job commands and the G-code view from the real main window's menu and
// buttons, with the dialogs answered by stand-ins or by a timer.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Bar.H>
#include <gtest/gtest.h>

#include <functional>

#include "cmds_fixtures.h"
#include "cutparams.h"
#include "drawing.h"
#include "gcodeline.h"
#include "gcodeview.h"
#include "gcodewin.h"
#include "globals.h"
#include "job_cmds.h"
#include "jobfile.h"
#include "lang.h"
#include "numtext.h"
#include "mainwindow.h"
#include "newfile_dialog.h"
#include "opendialog.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "sheetpainter.h"
#include "testutil.h"
#include "toolswin.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

class CmdsWindowTest : public MainWindowSuite {
 protected:
  std::string dir;
  std::vector<std::string> reports;

  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    dir = platform::current_dir() + "/jobs";
    ASSERT_TRUE(platform::make_dirs(dir));
    gFOLDER = dir;
    gFULLFILENAME = dir + "/start.jb";
    drw = drawing();
    und.clear();
    jobcmd::report = [this](const std::string& t) { reports.push_back(t); };
    jobcmd::confirm_replace = [](const std::string&) { return false; };
    // The question about unsaved work goes on without saving.
    jobcmd::ask_unsaved = [](const UnsavedQuestion&) { return UnsavedAnswer::dont_save; };
  }
  void TearDown() override { jobcmd::ask_unsaved = ask_unsaved_in_window; }
  void menu(int text) {
    const Fl_Menu_Item* item = win->menu_bar->find_item(L(text).c_str());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->active());
    const_cast<Fl_Menu_Item*>(item)->do_callback(win->menu_bar);
  }
  bool panel_shown() {
    return win->grp_nestmove->visible() && win->grp_offset->visible() && win->grp_order->visible() &&
           win->grp_nest->visible();
  }
};

// Generates the program as soon as the G-code window is up, then closes it.
void generate_and_close(void*) {
  if (!winGCODE.shown()) {
    Fl::repeat_timeout(0.05, generate_and_close);
    return;
  }
  EXPECT_EQ(winGCODE.generate(), "");
  winGCODE.hide();
}

}  // namespace

TEST_F(CmdsWindowTest, MenuNewSaveAndOpen) {
  jobcmd::wait_newfile = [this](CNewFile& d) {
    d.result = "OK";
    d.name = "fresh";
    d.folder = dir;
  };
  win->gcodemodeON();
  drw.append(cmds_square(1, 1, 2));
  menu(0);
  EXPECT_EQ(testutil::read_file(dir + "/fresh.jb"), "TAVRO\n");
  EXPECT_STREQ(win->box_file->label(), (dir + "/fresh.jb").c_str());
  EXPECT_TRUE(drw.parts.empty());
  EXPECT_FALSE(gcodemode);
  EXPECT_FALSE(static_cast<Fl_Widget*>(win->brwGCODE)->visible());
  EXPECT_TRUE(panel_shown());

  drw.append(cmds_square(1, 1, 2));
  menu(2);
  EXPECT_EQ(readfile(dir + "/fresh.jb").parts.size(), 1u);

  drawing other;
  other.append(cmds_square(1, 1, 2));
  other.append(cmds_square(5, 1, 2));
  ASSERT_TRUE(save2tavro(other, dir + "/other.jb"));
  jobcmd::wait_open = [this](CFileDia2& d) {
    d.result = "OK";
    d.name = "other.jb";
    d.folder = dir;
  };
  menu(1);
  EXPECT_EQ(drw.parts.size(), 2u);
  EXPECT_STREQ(win->box_file->label(), (dir + "/other.jb").c_str());
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_TRUE(reports.empty());
}

TEST_F(CmdsWindowTest, NewJobResetsTheStatusText) {
  jobcmd::wait_newfile = [this](CNewFile& d) {
    d.result = "OK";
    d.name = "renewed";
    d.folder = dir;
  };
  tb = 55;
  drw.append(cmds_square(1, 1, 2));
  drw.parts[0].selected = true;
  win->canv1->repaint_now();
  win->statusmsg();
  ASSERT_EQ(std::string(win->box_status->label()), L(89));  // "One part selected"
  menu(0);
  EXPECT_TRUE(drw.parts.empty());
  EXPECT_EQ(std::string(win->box_status->label()), L(88));
}

TEST_F(CmdsWindowTest, CleanUpUndoTakesBackOnePassAndRedoReturnsToIt) {
  part p = cmds_square(1, 1, 20);
  drw.append(p);
  polyline tiny = p.polylines.back();
  tiny.scale_it(0.01, 11, 11);
  tiny.cut_type = "INSIDE";
  tiny.kalkarea();
  drw.parts[0].polylines.insert(drw.parts[0].polylines.begin(), tiny);
  drw.kalkarea();
  win->canv1->repaint_now();
  menu(17);  // the tools window: one snapshot
  ASSERT_TRUE(wintools.shown());
  CWinTools::btn_1_cb(wintools.btn_1, &wintools);  // removes the tiny contour
  ASSERT_EQ(drw.parts.size(), 1u);
  ASSERT_EQ(drw.parts[0].polylines.size(), 1u);
  CWinTools::btn_undo_cb(wintools.btn_undo, &wintools);
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);
  // A second undo has nothing older to show than the job as opened.
  CWinTools::btn_undo_cb(wintools.btn_undo, &wintools);
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);
  CMainWindow::redo_it_cb(win->redo_it, win);
  EXPECT_EQ(drw.parts[0].polylines.size(), 1u);
  wintools.hide();
}

TEST_F(CmdsWindowTest, ToolsCommandTakesASnapshotAndShowsNodes) {
  drw.append(cmds_square(1, 1, 2));
  win->cb6->value(0);
  v_cb6 = 0;
  menu(17);
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_EQ(v_cb6, 1);
  EXPECT_EQ(win->cb6->value(), 1);
  EXPECT_TRUE(wintools.shown());
  wintools.hide();
}

TEST_F(CmdsWindowTest, GcodeRowsAfterGeneratingAJobAndThePickedRowsPreview) {
  gcode_file.clear();
  menu(20);  // no rows yet: told so, the mode stays off
  ASSERT_EQ(reports, std::vector<std::string>{L(487)});
  EXPECT_FALSE(gcodemode);

  part p = cmds_square(10, 10, 20);
  p.polylines[0].lead_x = 10;
  p.polylines[0].lead_y = 20;
  drw.append(p);
  g_param_filename = PARAMETER_FILE;
  Fl::add_timeout(0.05, generate_and_close);
  win->btn_GCODE->do_callback();
  Fl::remove_timeout(generate_and_close);
  ASSERT_GT(gcode_file.size(), 5u);
  EXPECT_STREQ(win->inp_off->value(), numtext::fixed(gOFF, 3).c_str());

  menu(20);
  EXPECT_TRUE(gcodemode);
  EXPECT_TRUE(static_cast<Fl_Widget*>(win->brwGCODE)->visible());
  EXPECT_FALSE(panel_shown());
  ASSERT_EQ(win->brwGCODE->size(), static_cast<int>(gcode_file.size()));
  for (unsigned i = 0; i < gcode_file.size(); ++i)
    EXPECT_EQ(std::string(win->brwGCODE->text(static_cast<int>(i) + 1)), gcode_list_line(i)) << i;

  // Pick the first cutting row: it is previewed highlighted.
  int cut = -1;
  for (unsigned i = 0; i < gcode_file.size() && cut < 0; ++i)
    if (is_IBCAO(i) && gcode_file[i].cmd == "G01") cut = static_cast<int>(i);
  ASSERT_GE(cut, 0);
  win->brwGCODE->select(cut + 1);
  win->brwGCODE->do_callback();
  EXPECT_EQ(iiiii, cut);
  RecordingPainter rec;
  {
    PainterScope scope(rec);
    draw_gcode_preview();
  }
  const gcodeline& r = gcode_file[static_cast<std::size_t>(cut)];
  std::vector<PaintOp> picked = rec.lines_in(88);
  ASSERT_FALSE(picked.empty());
  EXPECT_EQ(picked[0].a, SCALEX(r.x1));
  EXPECT_EQ(picked[0].d, SCALEY(r.y2));
  EXPECT_FALSE(rec.lines_in(49).empty());  // the rapid into the contour
  win->main_window->redraw_overlay();
  Fl::flush();  // the real overlay draws without trouble

  // Rows generated again with fewer rows: a list line beyond them previews nothing.
  gcode_file.resize(3);
  win->brwGCODE->select(win->brwGCODE->size());
  win->brwGCODE->do_callback();
  RecordingPainter none;
  {
    PainterScope scope(none);
    draw_gcode_preview();
  }
  EXPECT_TRUE(none.ops.empty());

  menu(21);
  EXPECT_FALSE(gcodemode);
  EXPECT_TRUE(panel_shown());
  gcode_file.clear();
  iiiii = -1;
}

TEST_F(CmdsWindowTest, GcodePreviewSaysItIsOutOfDateWhenTheJobChangesUnderIt) {
  // A square moved once, then the program made: the rows belong to the
  // moved job and the kerf in force.  Whenever the job shown is another one
  // (undo, an edit), or another kerf offset is in force, the preview draws
  // no marks and says why; back at the rows' job and kerf the marks return.
  part p = cmds_square(10, 10, 20);
  p.polylines[0].lead_x = 10;
  p.polylines[0].lead_y = 20;
  drw.append(p);
  restart_history();
  drw.select_all();
  win->canv1->repaint_now();
  win->ar66->do_callback();
  g_param_filename = PARAMETER_FILE;
  Fl::add_timeout(0.05, generate_and_close);
  win->btn_GCODE->do_callback();
  Fl::remove_timeout(generate_and_close);
  ASSERT_GT(gcode_file.size(), 5u);
  menu(20);
  ASSERT_TRUE(gcodemode);
  int cut = -1;
  for (unsigned i = 0; i < gcode_file.size() && cut < 0; ++i)
    if (is_IBCAO(i)) cut = static_cast<int>(i);
  ASSERT_GE(cut, 0);
  win->brwGCODE->select(cut + 1);
  win->brwGCODE->do_callback();
  const std::string kerf_then = win->inp_off->value();
  auto kerf_typed = [this](const std::string& text) {
    win->inp_off->value(text.c_str());
    win->inp_off->do_callback();
  };

  struct Step {
    const char* what;
    std::function<void()> act;
    bool current;
  } steps[] = {
      {"as made", [] {}, true},
      {"undo", [this] { win->undo_it->do_callback(); }, false},
      {"redo", [this] { win->redo_it->do_callback(); }, true},
      {"a move", [this] {
         drw.select_all();
         win->canv1->repaint_now();
         win->ar88->do_callback();
       }, false},
      {"view off and on", [this] {
         menu(21);
         menu(20);
       }, false},
      {"undo of the move", [this] { win->undo_it->do_callback(); }, true},
      {"another kerf offset", [&] { kerf_typed("2.5"); }, false},
      {"the kerf offset back", [&] { kerf_typed(kerf_then); }, true},
  };
  for (const Step& st : steps) {
    st.act();
    RecordingPainter rec;
    {
      PainterScope scope(rec);
      draw_gcode_preview();
    }
    EXPECT_EQ(gcode_preview_out_of_date(), !st.current) << st.what;
    EXPECT_EQ(rec.has_text(L(486)), !st.current) << st.what;
    EXPECT_EQ(rec.of("line").empty(), !st.current) << st.what;
    win->main_window->redraw_overlay();
    Fl::flush();  // the real overlay draws the notice without trouble
  }
  menu(21);
  gcode_file.clear();
  iiiii = -1;
}
