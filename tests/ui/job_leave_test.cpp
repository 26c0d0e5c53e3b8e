// The guard of the job on the real main window: every command that ends or
// replaces the job asks the question about unsaved work, answered through
// the question's own window with each of its buttons, Return, Escape and
// the close box; the job file, the job and Undo are checked after each.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "cmds_fixtures.h"
#include "convertcmd.h"
#include "drawing.h"
#include "failing_folder.h"
#include "globals.h"
#include "job_cmds.h"
#include "jobfile.h"
#include "jobguard.h"
#include "lang.h"
#include "mainwindow.h"
#include "newfile_dialog.h"
#include "opendialog.h"
#include "platform.h"
#include "testutil.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"
#include "winconvert.h"

namespace {

int exits = 0;
void record_exit(int) { ++exits; }

// A 100 x 50 plate with a round hole, as a drawing program writes it.
std::string dxf_plate() {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  const double p[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    s += "0\nLINE\n8\n0\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) + "\n11\n" +
         std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
  return s + "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n10\n0\nENDSEC\n0\nEOF\n";
}

// Converts the plate and presses Open once the conversion dialog is up.
void convert_and_open(void*) {
  if (!winCONVERT.shown()) {
    Fl::repeat_timeout(0.05, convert_and_open);
    return;
  }
  CWinConvert::btn_chooseDXF_cb(nullptr, &winCONVERT);
  CWinConvert::btn_DXF2JB_cb(nullptr, &winCONVERT);
  CWinConvert::btn_open_cb(nullptr, &winCONVERT);
}

// How the question is answered.
enum class Way { save, dont_save, back, escape, enter, close_box };
const char* name_of(Way w) {
  switch (w) {
    case Way::save: return "Save";
    case Way::dont_save: return "Don't save";
    case Way::back: return "Back";
    case Way::escape: return "Escape";
    case Way::enter: return "Return";
    case Way::close_box: return "close box";
  }
  return "";
}

class JobLeaveTest : public MainWindowSuite {
 protected:
  std::string dir, work, original_text;
  drawing original, moved;

  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    dir = platform::current_dir();
    work = dir + "/work.jb";
    jobcmd::ask_unsaved = ask_unsaved_in_window;
    jobcmd::report = [](const std::string&) {};
    jobcmd::confirm_replace = [](const std::string&) { return true; };
    jobcmd::wait_newfile = [this](CNewFile& d) {
      d.result = "OK";
      d.name = "fresh";
      d.folder = dir;
    };
    jobcmd::wait_open = [this](CFileDia2& d) {
      d.result = "OK";
      d.name = "other.jb";
      d.folder = dir;
    };
    drawing other;
    other.append(cmds_square(1, 1, 2));
    other.append(cmds_square(5, 1, 2));
    ASSERT_TRUE(save2tavro(other, dir + "/other.jb"));
    testutil::write_file("plate.dxf", dxf_plate());
    winCONVERT.tell = [](const std::string&) {};
    winCONVERT.confirm = [](const std::string&) { return true; };
    winCONVERT.choose = [this](const char*, const std::string&) { return dir + "/plate.dxf"; };
    end_program = record_exit;
    exits = 0;
  }
  void TearDown() override {
    end_program = std::exit;
    jobguard::opened("", {});
    drw = drawing();
    und.clear();
  }

  // The job opened from work.jb, then moved 100 mm with its snapshot taken,
  // as the move pad does: the job differs from its file.
  void open_and_move() {
    original = drawing();
    original.append(cmds_square(0, 0, 10));
    ASSERT_TRUE(save2tavro(original, work));
    original_text = testutil::read_file(work);
    drw = original;
    gFULLFILENAME = work;
    jobguard::opened(work, {});
    und.clear();
    und.append(drw);
    und.append(drw);
    drw.select_all();
    drw.move_selected(100, 0);
    moved = drw;
    platform::remove_file(dir + "/fresh.jb");
    platform::remove_file(dir + "/plate.jb");
  }

  static ModalHandler answer(JobLeaver who, Way way) {
    const UnsavedQuestion q = unsaved_question(who);
    return [q, way](Fl_Window* w) {
      if (!labelled_child(w, q.back) || !labelled_child(w, q.save)) return false;
      switch (way) {
        case Way::save: labelled_child(w, q.save)->do_callback(); break;
        case Way::dont_save: labelled_child(w, q.dont_save)->do_callback(); break;
        case Way::back: labelled_child(w, q.back)->do_callback(); break;
        case Way::escape: key_in_window(w, FL_Escape); break;
        case Way::enter: key_in_window(w, FL_Enter); break;
        case Way::close_box: w->do_callback(); break;
      }
      return true;
    };
  }
};

struct Command {
  JobLeaver who;
  const char* name;
  std::function<void()> run;
  // What the job is once the command went through.
  std::function<bool()> done;
};

}  // namespace

TEST_F(JobLeaveTest, EveryCommandThatReplacesTheJobAsksAndEachAnswerDoesWhatItSays) {
  const std::string fresh = dir + "/fresh.jb", plate = dir + "/plate.jb";
  const Command commands[] = {
      {JobLeaver::new_job, "New job", [] { CMainWindow::new_job_cb(nullptr, win); },
       [&] { return drw.parts.empty() && gFULLFILENAME == fresh; }},
      {JobLeaver::open_job, "Open job", [] { CMainWindow::open_job2_cb(nullptr, win); },
       [&] { return drw.parts.size() == 2 && gFULLFILENAME == dir + "/other.jb"; }},
      {JobLeaver::import_open, "Import, Open",
       [] {
         Fl::add_timeout(0.05, convert_and_open);
         convert_menu_cb(nullptr, win);
         Fl::remove_timeout(convert_and_open);
       },
       [&] { return drw.parts.size() == 1 && drw.parts[0].polylines.size() == 2 && gFULLFILENAME == plate; }},
      {JobLeaver::exit_program, "Exit", [] { CMainWindow::exit_cb(nullptr, win); }, [] { return exits == 1; }},
      {JobLeaver::exit_program, "close box", [] { CMainWindow::window_cb(nullptr, win); },
       [] { return exits == 1; }},
  };
  const Way ways[] = {Way::save, Way::dont_save, Way::back, Way::escape, Way::enter, Way::close_box};
  for (const Command& c : commands) {
    for (Way way : ways) {
      SCOPED_TRACE(std::string(c.name) + " answered with " + name_of(way));
      open_and_move();
      answer_modals(c.run, {answer(c.who, way)});
      const bool goes_on = way == Way::save || way == Way::dont_save;
      EXPECT_EQ(c.done(), goes_on);
      // Save wrote the moved job first; any other answer left the file.
      if (way == Way::save) EXPECT_TRUE(job_matches_file(moved, work));
      else EXPECT_EQ(testutil::read_file(work), original_text);
      if (goes_on && c.who != JobLeaver::exit_program) {
        // The replaced job is the history's only state.
        EXPECT_EQ(und.states.size(), 1u);
        EXPECT_TRUE(same_job(und.undo(drw), drw));
      } else if (!goes_on) {
        // The job stays as it was, and Undo takes the move back.
        EXPECT_TRUE(same_job(drw, moved));
        EXPECT_EQ(gFULLFILENAME, work);
        EXPECT_FALSE(platform::file_exists(fresh));
        EXPECT_FALSE(platform::file_exists(plate));
        EXPECT_TRUE(same_job(und.undo(drw), original));
      }
      exits = 0;
    }
  }
}

// A job just as its file holds it, and an untouched empty job whose file
// was never written, lose nothing: no command asks about them.
TEST_F(JobLeaveTest, NothingIsAskedWhenNothingWouldBeLost) {
  const std::function<void()> runs[] = {
      [] { CMainWindow::new_job_cb(nullptr, win); },
      [] { CMainWindow::open_job2_cb(nullptr, win); },
      [] { CMainWindow::exit_cb(nullptr, win); },
  };
  int asked = 0;
  jobcmd::ask_unsaved = [&asked](const UnsavedQuestion&) {
    ++asked;
    return UnsavedAnswer::back;
  };
  for (const auto& run : runs) {
    open_and_move();
    drw = original;  // as its file holds it
    run();
    drw = drawing();  // the program as it starts: empty, untitled, no file
    gFULLFILENAME = dir + "/" + DEFAULT_JOB_NAME;
    platform::remove_file(gFULLFILENAME);
    run();
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(exits, 2);
  EXPECT_FALSE(platform::file_exists(dir + "/" + DEFAULT_JOB_NAME));
}

// Save that cannot write (a read-only folder, a full disk) keeps the job,
// says the system's reason and that the file there is kept, and the
// command does not go on.
TEST_F(JobLeaveTest, ASaveThatFailsKeepsTheJobAndSaysWhy) {
  std::vector<std::string> reports;
  jobcmd::report = [&reports](const std::string& t) { reports.push_back(t); };
  std::string skipped;
  for (FailingFolder::Kind kind : {FailingFolder::read_only, FailingFolder::full}) {
    open_and_move();
    FailingFolder folder(kind, {{"work.jb", original_text}});
    if (folder.path().empty()) {
      skipped += folder.why_not() + "\n";
      continue;
    }
    SCOPED_TRACE(folder.path());
    const std::string job = folder.path() + "/work.jb";
    gFULLFILENAME = job;
    jobguard::opened(job, {});
    reports.clear();
    answer_modals([] { CMainWindow::open_job2_cb(nullptr, win); }, {answer(JobLeaver::open_job, Way::save)});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(folder.reason()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("kept as it was"), std::string::npos) << reports[0];
    EXPECT_EQ(testutil::read_file(job), original_text);
    EXPECT_TRUE(same_job(drw, moved));
    EXPECT_EQ(gFULLFILENAME, job);
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}
