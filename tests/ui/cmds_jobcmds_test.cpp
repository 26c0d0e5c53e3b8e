// The job commands through a stand-in main window and stand-in dialogs:
// path rules, fit to the parts, new, open, save, save as, export, and the
// part clipboard.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <unistd.h>

#include "cmds_fixtures.h"
#include "globals.h"
#include "jobfile.h"
#include "jobguard.h"
#include "job_cmds.h"
#include "lang.h"
#include "newfile_dialog.h"
#include "opendialog.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "userfolder.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

struct FakeWindow : JobWindow {
  int refreshes = 0, redraws = 0, paths = 0, gcode_offs = 0, squares = 0;
  void refresh() override {
    ++refreshes;
    for (part& p : drw.parts) {
      for (polyline& pl : p.polylines) {
        pl.generate_poly();
        pl.generate_poly_broken(24);
        pl.compute_box_from_contour();
      }
      p.update_limits();
    }
    drw.update_limits();
    drw.count_selected();
  }
  void redraw() override { ++redraws; }
  void show_path() override { ++paths; }
  void gcode_off() override { ++gcode_offs; }
  void node_squares_on() override { ++squares; }
};

class JobCommandsTest : public ::testing::Test {
 protected:
  FakeWindow win;
  std::string dir;
  std::vector<std::string> reports;
  std::vector<std::string> asked;
  bool consent = false;

  void SetUp() override {
    testutil::copy_shipped_data();
    readlang();
    cmds_set_unit(0);
    TABLE_w = 100;
    TABLE_h = 50;
    drw = drawing();
    drwcopy = drawing();
    und.clear();
    dir = platform::current_dir() + "/jobs";
    ASSERT_TRUE(platform::make_dirs(dir));
    gFOLDER = dir;
    gFULLFILENAME = dir + "/current.jb";
    windownewfile.name = windownewfile.folder = windownewfile.result = windownewfile.ext = "";
    jobcmd::report = [this](const std::string& t) { reports.push_back(t); };
    jobcmd::confirm_replace = [this](const std::string& p) {
      asked.push_back(p);
      return consent;
    };
    jobguard::opened("", {});
    jobguard::ask = [this](const std::string& q) {
      questions.push_back(q);
      return write_anyway;
    };
    jobguard::tell = [this](const std::string& t) { told.push_back(t); };
    // The question about unsaved work goes on without saving, unless a
    // test answers otherwise.
    jobcmd::ask_unsaved = [this](const UnsavedQuestion& q) {
      unsaved_asked.push_back(q.text);
      return unsaved_answer;
    };
  }
  void TearDown() override {
    jobguard::opened("", {});
    jobcmd::ask_unsaved = ask_unsaved_in_window;
  }
  std::vector<std::string> unsaved_asked;
  UnsavedAnswer unsaved_answer = UnsavedAnswer::dont_save;
  std::vector<std::string> questions, told;
  bool write_anyway = false;
  // The name-and-folder dialog answers OK with this name and folder, or
  // Cancel; `seen` receives the name and folder it was opened with.
  void newfile_answers(const std::string& result, const std::string& name, const std::string& folder,
                       std::string* seen = nullptr) {
    jobcmd::wait_newfile = [=](CNewFile& d) {
      if (seen) *seen = d.name + "|" + d.folder + "|" + d.ext;
      d.result = result;
      if (result == "OK") {
        d.name = name;
        d.folder = folder;
      }
    };
  }
  void open_answers(const std::string& result, const std::string& name, const std::string& folder) {
    jobcmd::wait_open = [=](CFileDia2& d) {
      EXPECT_EQ(d.ext, ".jb");
      d.result = result;
      d.name = name;
      d.folder = folder;
    };
  }
};

}  // namespace

TEST(JobPathRules, JobDxfAndOpen) {
  const char* job[][3] = {
      {"f", "noname.jb", "f/noname.jb"}, {"f", "a", "f/a.jb"},         {"f", "a.JB", "f/a.JB.jb"},
      {"f", "a.jbx", "f/a.jbx.jb"},      {"/x/y", "b.jb", "/x/y/b.jb"},
  };
  for (const auto& c : job) EXPECT_EQ(job_path_rule(c[0], c[1]), c[2]) << c[1];
  const char* dxf[][2] = {
      {"/t/x.dxf", "/t/x.dxf"}, {"/t/x.DXF", "/t/x.DXF"}, {"/t/x.Dxf", "/t/x.Dxf"},
      {"/t/x", "/t/x.dxf"},     {"/t/x.dx", "/t/x.dx.dxf"}, {"", ".dxf"},
  };
  for (const auto& c : dxf) EXPECT_EQ(dxf_path_rule(c[0]), c[1]) << c[0];
  struct O {
    const char* path;
    bool ok;
  } open[] = {{"/f/a.jb", true},   {"/f/a.JB", false}, {"/f/a.jb.bak", false},
              {"/f.jb/a", false},  {"/f/a", false},    {"/f/.jb", true}};
  for (const O& c : open) EXPECT_EQ(open_path_accepted(c.path), c.ok) << c.path;
}

TEST(FitToParts, CentredOnTheJobWhereverItLiesAndTheTableWithoutParts) {
  cmds_set_unit(0);
  TABLE_w = 100;
  TABLE_h = 50;
  // Wherever the job lies, the view is centred on it and its half width is
  // the box's larger half side plus an inch, times 2.5 (a job right of or
  // above the table's middle was once shown from far away).
  struct Case {
    const char* name;
    double xmin, ymin, cx, cy;
    double xc, yc, half;
  } cases[] = {
      {"on the table", 10, 0, 20, 10, 20, 10, (20 - 10 + 1) * 2.5},
      {"right of the middle", 60, 5, 70, 10, 70, 10, (10 + 1) * 2.5},
      {"in the upper half", 10, 36, 14, 40, 14, 40, (4 + 1) * 2.5},
      {"tall", 10, 0, 12, 20, 12, 20, (20 + 1) * 2.5},
      {"below the table", -5, -12, 5, -10, 5, -10, (10 + 1) * 2.5},
      {"left of the table", -30, 5, -20, 10, -20, 10, (10 + 1) * 2.5},
      {"centred on x = 0 above half the table", -2, 39, 0, 40, 0, 40, (2 + 1) * 2.5},
  };
  for (const Case& c : cases) {
    drawing d;
    d.parts.push_back(part());
    d.xmin = c.xmin;
    d.ymin = c.ymin;
    d.cx = c.cx;
    d.cy = c.cy;
    ViewWindow v = fit_to_parts_view(d);
    EXPECT_DOUBLE_EQ(v.xc, c.xc) << c.name;
    EXPECT_DOUBLE_EQ(v.yc, c.yc) << c.name;
    EXPECT_DOUBLE_EQ(v.half, c.half) << c.name;
  }
  // An empty job (limits of no part) shows the table.
  drawing empty;
  empty.update_limits();
  ViewWindow v = fit_to_parts_view(empty);
  EXPECT_DOUBLE_EQ(v.xc, 50);
  EXPECT_DOUBLE_EQ(v.yc, 25);
  EXPECT_DOUBLE_EQ(v.half, 51);
}

TEST_F(JobCommandsTest, NewJobWritesTheMagicLineAndRestartsEverything) {
  drw.append(cmds_square(1, 1, 2));
  und.append(drw);
  und.append(drw);
  std::string seen;
  newfile_answers("OK", "noname.jb", dir, &seen);
  new_job(win);
  EXPECT_EQ(seen, "noname.jb|" + dir + "|.jb");
  EXPECT_EQ(testutil::read_file(dir + "/noname.jb"), "TAVRO\n");
  EXPECT_EQ(gFULLFILENAME, dir + "/noname.jb");
  EXPECT_EQ(gFOLDER, dir);
  EXPECT_TRUE(drw.parts.empty());
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_TRUE(und.state(0).parts.empty());
  EXPECT_EQ(win.paths, 1);
  EXPECT_EQ(win.gcode_offs, 1);
  EXPECT_TRUE(asked.empty());
  // The job view: one unit step left, 2 units right of the table.
  EXPECT_DOUBLE_EQ(MAIN_xc, (TABLE_w + 2 - TABLE_inch) / 2);
  EXPECT_DOUBLE_EQ(MAIN_left, (TABLE_w + 2 + TABLE_inch) / 2);
}

TEST_F(JobCommandsTest, NewJobAsksBeforeReplacingAJob) {
  testutil::write_file(dir + "/old.jb", "TAVRO\nBEGINPART\n");
  drw.append(cmds_square(1, 1, 2));
  newfile_answers("OK", "old", dir);
  consent = false;
  new_job(win);
  EXPECT_EQ(asked, std::vector<std::string>{dir + "/old.jb"});
  EXPECT_EQ(testutil::read_file(dir + "/old.jb"), "TAVRO\nBEGINPART\n");
  EXPECT_EQ(gFULLFILENAME, dir + "/current.jb");
  EXPECT_EQ(drw.parts.size(), 1u);
  consent = true;
  new_job(win);
  EXPECT_EQ(testutil::read_file(dir + "/old.jb"), "TAVRO\n");
  EXPECT_EQ(gFULLFILENAME, dir + "/old.jb");
}

TEST_F(JobCommandsTest, NewJobCancelledOrUnwritableChangesNothing) {
  drw.append(cmds_square(1, 1, 2));
  newfile_answers("CANCEL", "", "");
  new_job(win);
  EXPECT_EQ(win.redraws, 1);
  newfile_answers("OK", "x", dir + "/missing/folder");
  new_job(win);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(gFULLFILENAME, dir + "/current.jb");
  EXPECT_EQ(drw.parts.size(), 1u);
}

TEST_F(JobCommandsTest, OpenLoadsOnlyExactJobFilesWithTheMagicLine) {
  drawing job;
  job.append(cmds_square(1, 1, 2));
  job.append(cmds_square(5, 1, 2));
  ASSERT_TRUE(save2tavro(job, dir + "/two.jb"));
  testutil::write_file(dir + "/upper.JB", job_file_text(job));
  testutil::write_file(dir + "/nomagic.jb", "HELLO\n");
  drw.append(cmds_square(1, 1, 2));
  und.append(drw);
  und.append(drw);

  struct Case {
    const char* result;
    const char* name;
    int refreshes;
  } unchanged[] = {{"CANCEL", "two.jb", 0}, {"OK", "upper.JB", 0}, {"OK", "nomagic.jb", 1}, {"OK", "gone.jb", 1}};
  for (const Case& c : unchanged) {
    win.refreshes = 0;
    open_answers(c.result, c.name, dir);
    open_job(win);
    EXPECT_EQ(drw.parts.size(), 1u) << c.name;
    EXPECT_EQ(gFULLFILENAME, dir + "/current.jb") << c.name;
    EXPECT_EQ(und.states.size(), 2u) << c.name;
    EXPECT_EQ(win.refreshes, c.refreshes) << c.name;
  }
  open_answers("OK", "two.jb", dir);
  open_job(win);
  EXPECT_EQ(drw.parts.size(), 2u);
  EXPECT_EQ(gFULLFILENAME, dir + "/two.jb");
  EXPECT_EQ(gFOLDER, dir);
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_EQ(win.paths, 1);
  // A chosen ".jb" file that gives no job says why nothing was opened.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("does not begin with the line TAVRO"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find(dir + "/gone.jb\nthe file does not exist"), std::string::npos) << reports[1];
}

TEST_F(JobCommandsTest, SaveAsAppendsTheExtensionAndNeverReplacesUnasked) {
  drw.append(cmds_square(1, 1, 2));
  newfile_answers("OK", "plate", dir);
  save_as_job(win);
  EXPECT_EQ(gFULLFILENAME, dir + "/plate.jb");
  EXPECT_EQ(readfile(dir + "/plate.jb").parts.size(), 1u);
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_TRUE(asked.empty());

  // The same name again, refused: the file keeps the first job.
  drw.append(cmds_square(5, 1, 2));
  consent = false;
  save_as_job(win);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(readfile(dir + "/plate.jb").parts.size(), 1u);
  consent = true;
  save_as_job(win);
  EXPECT_EQ(readfile(dir + "/plate.jb").parts.size(), 2u);

  // The dialog proposes the open job's name and folder, not what an earlier
  // use (the G-code save of a converted drawing) left in it.
  std::string seen;
  windownewfile.name = "screw.nc";
  windownewfile.folder = platform::current_dir();
  newfile_answers("CANCEL", "", "", &seen);
  save_as_job(win);
  EXPECT_EQ(seen, "plate.jb|" + dir + "|.jb");
  // A job in a folder that is not the user's: its name in the working
  // folder.
  gFULLFILENAME = "/usr/share/librecad/library/misc/screw.jb";
  save_as_job(win);
  EXPECT_EQ(seen, "screw.jb|" + userfolder::working() + "|.jb");
}

TEST_F(JobCommandsTest, SaveAndExportReportFailures) {
  drw.append(cmds_square(1, 1, 2));
  gFULLFILENAME = dir + "/missing/job.jb";
  save_job(win);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(gFULLFILENAME), std::string::npos);

  jobcmd::choose_dxf = [](const std::string&) { return std::string(); };
  export_dxf(win);
  EXPECT_EQ(reports.size(), 1u);

  jobcmd::choose_dxf = [this](const std::string& title) {
    EXPECT_EQ(title, L(132));
    return dir + "/plate";
  };
  export_dxf(win);
  EXPECT_TRUE(platform::file_exists(dir + "/plate.dxf"));
  const std::string first = testutil::read_file(dir + "/plate.dxf");
  drw.append(cmds_square(5, 1, 2));
  consent = false;
  export_dxf(win);
  EXPECT_EQ(testutil::read_file(dir + "/plate.dxf"), first);
  jobcmd::choose_dxf = [this](const std::string&) { return dir + "/missing/plate.DXF"; };
  export_dxf(win);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_FALSE(platform::file_exists(dir + "/missing/plate.DXF.dxf"));
}

TEST_F(JobCommandsTest, AJobOpenedWithPartsLeftOutIsNeverWrittenOverItsFileUnasked) {
  drawing sound;
  sound.append(cmds_square(1, 1, 2));
  sound.parts[0].text = "plate 1";
  // The second part's circle has a negative radius: the open leaves it out.
  const std::string text = job_file_text(sound) +
                           "BEGINPART\nplate 2\nBEGINPOLYLINE\nL\n-78.5 INSIDE 0 0 0 0 0 0 0 0 0\n"
                           "20 15 0 -5 0 + K\nENDPOLYLINE\nENDPART\n";
  const std::string damaged = dir + "/damaged.jb";
  testutil::write_file(damaged, text);
  open_answers("OK", "damaged.jb", dir);
  open_job(win);
  ASSERT_EQ(drw.parts.size(), 1u);
  ASSERT_EQ(reports.size(), 1u);  // the open told what it left out
  EXPECT_NE(reports[0].find("radius"), std::string::npos) << reports[0];

  // Save: the question says what will be lost; No keeps the file.
  save_job(win);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("1 part of this job could not be read when it was opened and will be lost"),
            std::string::npos)
      << questions[0];
  // The part is named by its number in the file, not by its data line.
  const std::size_t line = std::count(text.begin(), text.begin() + text.find("plate 2"), '\n');
  EXPECT_NE(questions[0].find("part 2, from line " + std::to_string(line)), std::string::npos) << questions[0];
  EXPECT_EQ(questions[0].find("plate 2"), std::string::npos) << questions[0];
  EXPECT_NE(questions[0].find(damaged), std::string::npos) << questions[0];
  EXPECT_EQ(testutil::read_file(damaged), text);
  // After No the user is told that nothing was saved.
  EXPECT_EQ(told, std::vector<std::string>{"The job was not saved:\n" + damaged + "\nis left as it was."});

  // Save as onto the same file asks the same after the replace question.
  consent = true;
  newfile_answers("OK", "damaged.jb", dir);
  save_as_job(win);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(testutil::read_file(damaged), text);

  // Another name loses nothing: no question, and saves there ask nothing.
  newfile_answers("OK", "copy", dir);
  save_as_job(win);
  EXPECT_EQ(gFULLFILENAME, dir + "/copy.jb");
  save_job(win);
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(readfile(dir + "/copy.jb").parts.size(), 1u);

  // Yes writes over the damaged file; from then on it holds the job and
  // nothing more is asked.
  gFULLFILENAME = damaged;
  write_anyway = true;
  save_job(win);
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(told.size(), 2u);  // written: nothing to tell
  EXPECT_EQ(readfile(damaged).parts.size(), 1u);
  save_job(win);
  EXPECT_EQ(questions.size(), 3u);

  // A sound job opened over it forgets the losses of the one before.
  testutil::write_file(damaged, text);
  open_job(win);
  ASSERT_TRUE(platform::file_exists(dir + "/copy.jb"));
  open_answers("OK", "copy.jb", dir);
  open_job(win);
  gFULLFILENAME = damaged;
  save_job(win);
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_TRUE(reports.size() == 2u) << reports.size();

  // A repair loses no part: the open says so, and a save asks nothing.
  std::string repaired = job_file_text(sound);
  repaired.replace(repaired.find("OUTSIDE"), 7, "SIDEWAYS");
  testutil::write_file(damaged, repaired);
  open_answers("OK", "damaged.jb", dir);
  open_job(win);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].rfind("Some lines of the job file were doubtful", 0), 0u) << reports[2];
  EXPECT_NE(reports[2].find("SIDEWAYS"), std::string::npos) << reports[2];
  save_job(win);
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(told.size(), 2u);  // written: nothing to tell
  EXPECT_EQ(readfile(damaged).parts.size(), 1u);
}

TEST_F(JobCommandsTest, TheDamagedFileIsRecognisedWhateverItsSpelling) {
  const std::string text =
      "TAVRO\nBEGINPART\nplate 2\nBEGINPOLYLINE\nL\n-78.5 INSIDE 0 0 0 0 0 0 0 0 0\n20 15 0 -5 0 + K\n"
      "ENDPOLYLINE\nENDPART\n";
  const std::string damaged = dir + "/damaged.jb";
  testutil::write_file(damaged, text);
  ASSERT_TRUE(platform::make_dirs(dir + "/sub"));
  ASSERT_EQ(symlink("../damaged.jb", (dir + "/sub/link.jb").c_str()), 0);
  consent = true;  // "Replace" on the question that the file exists
  // Opened as (folder, name), then saved with Save as to (folder, name).
  const struct {
    std::string open_folder, open_name, save_folder, save_name;
  } cases[] = {{dir + "/sub/..", "damaged.jb", dir, "damaged.jb"},
               {dir, "damaged.jb", dir + "/sub/..", "damaged"},
               {dir + "/sub", "link.jb", dir, "damaged.jb"},
               {dir, "damaged.jb", dir + "/sub", "link.jb"},
               {"jobs/sub", "link.jb", dir + "/./sub/../", "damaged.jb"}};
  for (const auto& c : cases) {
    questions.clear();
    open_answers("OK", c.open_name, c.open_folder);
    open_job(win);
    ASSERT_EQ(gFULLFILENAME, c.open_folder + "/" + c.open_name);
    newfile_answers("OK", c.save_name, c.save_folder);
    save_as_job(win);
    EXPECT_EQ(questions.size(), 1u) << c.open_folder << " " << c.save_folder;
    EXPECT_EQ(testutil::read_file(damaged), text) << c.open_folder << " " << c.save_folder;
  }
  // Yes under one spelling clears the guard for every spelling.
  write_anyway = true;
  newfile_answers("OK", "link.jb", dir + "/sub");
  save_as_job(win);
  EXPECT_EQ(questions.size(), 2u);
  gFULLFILENAME = dir + "/sub/../damaged.jb";
  save_job(win);
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(testutil::read_file(damaged), "TAVRO\n");
  EXPECT_TRUE(platform::file_exists(dir + "/sub/link.jb"));
}

TEST_F(JobCommandsTest, TheNotesOfABadlyDamagedJobFitOnTheScreen) {
  // 300 parts whose circles have a negative radius.
  std::string text = "TAVRO\n";
  for (int k = 0; k < 300; ++k)
    text += "BEGINPART\nplate " + std::to_string(k) +
            "\nBEGINPOLYLINE\nL\n-78.5 INSIDE 0 0 0 0 0 0 0 0 0\n20 15 0 -5 0 + K\nENDPOLYLINE\nENDPART\n";
  testutil::write_file(dir + "/bad300.jb", text);
  open_answers("OK", "bad300.jb", dir);
  open_job(win);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_LE(std::count(reports[0].begin(), reports[0].end(), '\n'), 12) << reports[0];
  EXPECT_NE(reports[0].find("\nand 590 more"), std::string::npos) << reports[0];
  save_job(win);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("300 parts"), std::string::npos);
  EXPECT_NE(questions[0].find("\nand 290 more"), std::string::npos);
}

TEST_F(JobCommandsTest, CopyPastePaste) {
  part a = cmds_square(1, 1, 2);
  a.selected = true;
  drw.append(a);
  drw.append(cmds_square(10, 1, 2));
  copy_parts(win);
  ASSERT_EQ(drwcopy.parts.size(), 1u);
  paste_parts(win);
  ASSERT_EQ(drw.parts.size(), 3u);
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_EQ(und.state(0).parts.size(), 2u);
  const entity& e = drw.parts[2].polylines[0].entities[0];
  EXPECT_DOUBLE_EQ(e.x1, 1 + TABLE_inch);
  EXPECT_DOUBLE_EQ(e.y1, 1 + TABLE_inch);
  EXPECT_TRUE(drw.parts[2].selected);
  EXPECT_TRUE(drwcopy.parts.empty());
  paste_parts(win);
  EXPECT_EQ(drw.parts.size(), 3u);
  EXPECT_EQ(win.gcode_offs, 3);

  copy_parts(win);
  clear_clipboard(win);
  EXPECT_TRUE(drwcopy.parts.empty());
}

TEST_F(JobCommandsTest, BackgroundSwitch) {
  const bool was = blackbackground;
  toggle_background(win);
  EXPECT_EQ(blackbackground, !was);
  toggle_background(win);
  EXPECT_EQ(blackbackground, was);
}

namespace {

// A part whose outside contour is a polygon of n lines round (cx, cy).
part polygon_part(int n, double cx, double cy, double r) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i <= n; ++i) {
    const double a = -2 * M_PI * (i % n) / n;  // clockwise
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  part p;
  polyline o = cmds_path(pts);
  o.kalkarea();
  p.append(o);
  return p;
}

}  // namespace

TEST_F(JobCommandsTest, LargeImportsAreCleanedUpOnlyAbove500EntitiesAndWhenAsked) {
  struct Case {
    int entities;
    bool loaded, flag, cleaned;
  } cases[] = {{500, true, true, false}, {501, true, true, true}, {501, true, false, false}, {501, false, true, false}};
  for (const Case& c : cases) {
    drawing d;
    d.append(polygon_part(c.entities, 5, 5, 2));
    d.update_n_polies_and_ent();
    EXPECT_EQ(needs_import_cleanup(d, c.loaded, c.flag), c.cleaned) << c.entities << c.loaded << c.flag;
  }
}

TEST_F(JobCommandsTest, LargeImportCleanupScalesTo24UnitsAndMovesToTheCorner) {
  for (int unit : {0, 1}) {
    cmds_set_unit(unit);
    TABLE_w = unit ? 3000 : 120;
    TABLE_h = unit ? 1500 : 60;
    drw = drawing();
    // The squares at both ends hold the box; the node rules leave them.
    drw.append(cmds_square(10, 20, 4));
    drw.append(polygon_part(600, 40, 30, 3));
    drw.append(cmds_square(70, 22, 4));
    cleanup_large_import(win);
    win.refresh();
    EXPECT_NEAR(drw.xmax - drw.xmin, 24 * TABLE_inch, 1e-6 * TABLE_inch) << unit;
    EXPECT_NEAR(drw.xmin, QUATERINCH, 1e-9 * TABLE_inch) << unit;
    EXPECT_NEAR(drw.ymin, QUATERINCH, 1e-9 * TABLE_inch) << unit;
    EXPECT_EQ(drw.n_selected, 0);
    // The node rules thinned the big contour.
    EXPECT_LT(drw.parts[1].polylines[0].entities.size(), 600u) << unit;
  }
}

// A job opened from a folder of the installed system is never saved back
// there, also when root runs the program: the user is told why and where to
// save it instead.
TEST_F(JobCommandsTest, AJobInASystemFolderIsNotSavedThere) {
  drw.append(cmds_square(1, 1, 2));
  const std::string path = "/usr/share/vadadedav-test-" + std::to_string(getpid()) + ".jb";
  gFULLFILENAME = path;
  save_job(win);
  EXPECT_FALSE(platform::file_exists(path));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The folder /usr/share belongs to the installed system (a folder of its programs and "
                     "packages).\nThe job was not saved there: save it with File > Save job as in a folder of "
                     "your own.");
  EXPECT_TRUE(reports.empty());
}
