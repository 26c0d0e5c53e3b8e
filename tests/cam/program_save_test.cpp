// The Save buttons of both program windows on a private virtual X server,
// in every state of the window: never generated, generated, converted,
// refused, out of date and without a cut.  Only a program made from the job
// and values in force that cuts reaches the disk, and every file written is
// read by the interpreter exactly as written; otherwise the file there keeps
// its bytes and the window says why.  Also the templates' "%" rows and a
// foot without a program end, and every writer of the program against a
// read-only folder and a full disk.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "dxfwriter.h"
#include "convertjob.h"
#include "failing_folder.h"
#include "filesave.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "gcodewin.h"
#include "globals.h"
#include "job_cmds.h"
#include "jobfile.h"
#include "kerfsource.h"
#include "machines.h"
#include "mainwindow.h"
#include "newfile_dialog.h"
#include "platform.h"
#include "programwords.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "zeb_fixtures.h"
#include "zebcode.h"
#include "zebwin.h"

namespace {

// A 180 x 180 plate with a round hole of radius 20 at its middle.
drawing plate_with_hole() {
  return zebfix::job_of({{zebfix::contour("INSIDE", {"100 100 0 20 270 + K"}, 0, 100, 80),
                          zebfix::contour("OUTSIDE",
                                          {"10 10 0 10 190 0 D", "10 190 0 190 190 0 D", "190 190 0 190 10 0 D",
                                           "190 10 0 10 10 0 D"},
                                          0, 10, 100)}});
}

const std::string GOOD = "N0000 G21\nN0001 M30\n";  // what the file held before

std::vector<std::string> said;
void catch_said(const std::string& text) { said.push_back(text); }

void accept_name_dialog(void*) {
  if (!windownewfile.is_shown()) return Fl::repeat_timeout(0.05, accept_name_dialog);
  CNewFile::btn_ok_cb(nullptr, &windownewfile);
}

// Presses a Save button with the name dialog accepted should it come.
void press_save(const std::function<void()>& save) {
  said.clear();
  Fl::add_timeout(0.05, accept_name_dialog);
  save();
  Fl::remove_timeout(accept_name_dialog);
}

void expect_file_reads(const std::string& path, const std::string& what) {
  EXPECT_EQ(gcodecheck::interpreter_refusal(path), "") << what;
}

class ProgramSave : public MainWindowSuite {
 protected:
  std::string nc, cut;
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    testutil::copy_shipped_data();
    platform::make_dirs("jobs");
    gFULLFILENAME = platform::current_dir() + "/jobs/plate.jb";
    nc = platform::current_dir() + "/jobs/plate.nc";
    cut = platform::current_dir() + "/jobs/plate.CUT";
    g_param_filename = PARAMETER_FILE;
    winZEB.param_file.clear();
    TABLE_im = 1;
    setoptions2();
    ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
    drw = plate_with_hole();
    winGCODE.tell = catch_said;
    CgZEB::report = catch_said;
    CgZEB::confirm_replace = [](const std::string&) { return true; };
  }
  void TearDown() override {
    winZEB.hide();
    winGCODE.hide();
    winGCODE.tell = nullptr;
  }
};

// The states a window can be in when Save is pressed.
enum class State { never_generated, generated, converted, refused, out_of_date, no_cut };
const char* name_of(State s) {
  switch (s) {
    case State::never_generated: return "never generated";
    case State::generated: return "generated";
    case State::converted: return "converted";
    case State::refused: return "refused";
    case State::out_of_date: return "out of date";
    case State::no_cut: return "an empty job";
  }
  return "";
}

}  // namespace

TEST_F(ProgramSave, EverySaveInEveryStateWritesOnlyAProgramThatCuts) {
  struct Save {
    const char* name;
    bool zeb, gcode_list;
    const std::string* path;
  };
  const Save saves[] = {{"G-code window, Save", false, true, &nc},
                        {"intermediate-code window, Save code", true, false, &cut},
                        {"intermediate-code window, Save G-code", true, true, &nc}};
  const State states[] = {State::never_generated, State::generated, State::converted,
                          State::refused,         State::out_of_date, State::no_cut};
  for (const Save& sv : saves) {
    for (State st : states) {
      if (!sv.zeb && st == State::converted) continue;  // the G-code window has no conversion
      SCOPED_TRACE(std::string(sv.name) + ", " + name_of(st));
      drw = st == State::no_cut ? drawing() : plate_with_hole();
      testutil::write_file(*sv.path, GOOD);
      auto press = [&] {
        if (!sv.zeb) press_save([] { CWinGCode::btn_savegcode_cb(nullptr, &winGCODE); });
        else if (sv.gcode_list) press_save([] { CgZEB::btn_savegcode2_cb(nullptr, &winZEB); });
        else press_save([] { CgZEB::btn_savegcode1_cb(nullptr, &winZEB); });
      };
      winGCODE.param_file = winZEB.param_file = g_param_filename;
      if (sv.zeb) winZEB.show();
      else winGCODE.show();
      if (st == State::refused) {
        testutil::write_file("broken.dat", "GOFF,0.75\nFEEDRATE,fast\n");
        (sv.zeb ? winZEB.param_file : winGCODE.param_file) = "broken.dat";
      }
      if (st != State::never_generated) {
        const std::string g = sv.zeb ? winZEB.generate() : winGCODE.generate();
        if (st == State::refused) {
          EXPECT_NE(g, "");
        }
        if (st == State::no_cut) {
          EXPECT_NE(g.find("holds no cut"), std::string::npos) << g;
        }
        if (sv.zeb && st != State::generated) winZEB.convert();
      }
      if (st == State::out_of_date) {
        drw.select_all();
        drw.move_selected(5, 0);
      }
      // What the window says, and what the disk holds: only a generated,
      // current program with a cut is written.
      const bool writes = st == State::converted || (st == State::generated && !(sv.zeb && sv.gcode_list)) ||
                          (st == State::generated && !sv.zeb);
      // The G-code window asks in its own message box before it replaces a
      // file: where it writes, the file is gone first.
      if (writes && !sv.zeb) platform::remove_file(*sv.path);
      press();
      if (writes) {
        EXPECT_TRUE(said.empty() || said[0].find("saved") != std::string::npos) << (said.empty() ? "" : said[0]);
        const std::string text = testutil::read_file(*sv.path);
        EXPECT_NE(text, GOOD);
        EXPECT_TRUE(program_holds_cut(sv.gcode_list ? text : zeb_convert_aside(textfile::read_lines(*sv.path),
                                                                                winZEB.templates())));
        if (sv.gcode_list) expect_file_reads(*sv.path, sv.name);
      } else {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(testutil::read_file(*sv.path), GOOD) << said[0];
        if (st == State::no_cut) {
          EXPECT_NE(said[0].find("holds no cut"), std::string::npos) << said[0];
        }
        if (st == State::out_of_date) {
          // Made again from the job in force: the next Save writes it.
          EXPECT_NE(said[0].find("again"), std::string::npos) << said[0];
          said.clear();
          if (!sv.zeb) platform::remove_file(*sv.path);
          press();
          expect_file_reads(sv.gcode_list ? *sv.path : nc, sv.name);
          EXPECT_NE(testutil::read_file(*sv.path), GOOD);
        }
      }
      winZEB.hide();
      winGCODE.hide();
      winGCODE.param_file.clear();
    }
  }
}

// A template's "%" rows go out as the template has them, unnumbered, and
// the interpreter reads the program; a foot without M2 or M30 is named at
// Generate in both windows in the same words.
TEST_F(ProgramSave, PercentRowsAreUnnumberedAndAFootWithoutAnEndIsNamed) {
  const std::string head = testutil::read_file("gcodedefinition/plasma_mm/head.txt");
  const std::string start = testutil::read_file("gcodedefinition/plasma_mm/start.txt");
  const std::string end = testutil::read_file("gcodedefinition/plasma_mm/end.txt");
  const std::string foot = testutil::read_file("gcodedefinition/plasma_mm/foot.txt");
  platform::make_dirs("gcodedefinition/percent");
  testutil::write_file("gcodedefinition/percent/head.txt", "%\n" + head);
  testutil::write_file("gcodedefinition/percent/start.txt", start);
  testutil::write_file("gcodedefinition/percent/end.txt", end);
  testutil::write_file("gcodedefinition/percent/foot.txt", foot + "%\n");
  testutil::write_file("gcodedefinition/machine.txt", "percent\n");
  platform::remove_file(nc);
  // The program written keeps the template's "%" rows first and last,
  // unnumbered, numbers its first row as the window does, and reads.
  auto expect_percent_rows = [this](const std::string& first_number, const std::string& what) {
    const std::vector<std::string> rows = textfile::read_lines(nc);
    ASSERT_GT(rows.size(), 2u) << what;
    EXPECT_EQ(rows.front(), "%") << what;
    EXPECT_EQ(rows.back(), "%") << what;
    EXPECT_EQ(rows[1].rfind(first_number + " ", 0), 0u) << what << ": " << rows[1];
    expect_file_reads(nc, what);
  };
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  EXPECT_EQ(winGCODE.generate(), "");
  press_save([] { CWinGCode::btn_savegcode_cb(nullptr, &winGCODE); });
  expect_percent_rows("N0001", "G-code window with % rows");
  winGCODE.hide();
  platform::remove_file(nc);
  winZEB.show();
  winZEB.generate();
  winZEB.convert();
  press_save([] { CgZEB::btn_savegcode2_cb(nullptr, &winZEB); });
  expect_percent_rows("N00005", "intermediate-code window with % rows");
  winZEB.hide();

  // The foot without its M30.
  std::string no_end;
  for (const std::string& r : textfile::read_lines("gcodedefinition/plasma_mm/foot.txt"))
    if (r.find("M30") == std::string::npos) no_end += r + "\n";
  testutil::write_file("gcodedefinition/percent/head.txt", head);
  testutil::write_file("gcodedefinition/percent/foot.txt", no_end);
  const std::string notice = foot_end_notice("percent", no_end);
  ASSERT_NE(notice, "");
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  const std::string gcode_said = winGCODE.generate();
  winGCODE.hide();
  winZEB.show();
  const std::string zeb_said = winZEB.generate();
  winZEB.hide();
  EXPECT_NE(gcode_said.find(notice), std::string::npos) << gcode_said;
  EXPECT_NE(zeb_said.find(notice), std::string::npos) << zeb_said;
}

// Every writer against a read-only folder and a full disk: the old file
// keeps its bytes, no temporary file is left, and the message gives the
// system's reason and says the old file is kept.
TEST_F(ProgramSave, EveryWriterKeepsTheOldFileAndSaysTheSystemsReason) {
  const std::string old = "TAVRO\nold bytes\n";
  // Each writer: writes `name` in `dir`; returns the message it gives.
  struct Writer {
    const char* name;
    const char* file;
    std::function<std::string(const std::string& path)> write;
  };
  const drawing job = plate_with_hole();
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  ASSERT_EQ(winGCODE.generate(), "");
  winGCODE.hide();
  const std::vector<std::string> code = zeb_generate(job, "LINE", "LINE", PARAMETER_FILE);
  const Writer writers[] = {
      {"job", "plate.jb",
       [&](const std::string& path) {
         std::vector<std::string> reports;
         const auto keep = jobcmd::report;
         jobcmd::report = [&](const std::string& t) { reports.push_back(t); };
         gFULLFILENAME = path;
         drw = job;
         save_job_file();
         jobcmd::report = keep;
         return reports.empty() ? std::string() : reports[0];
       }},
      {"G-code", "plate.nc", [](const std::string& path) { return CWinGCode::write_program(path); }},
      {"intermediate code", "plate.CUT",
       [&](const std::string& path) { return CgZEB::save_lines(path, code, "The code"); }},
      {"parameter file", "general.dat",
       [](const std::string& path) {
         general_values v;
         for (std::string* f : {&v.goff, &v.gdist, &v.feedrate, &v.piercedelay, &v.pierceheight, &v.pauseattheend,
                                &v.cutheight, &v.preheatdelay, &v.plungerate, &v.rapidclearance, &v.switchoffset,
                                &v.rapidrate})
           *f = "1";
         std::string why;
         write_general(path, v, &why);
         return why;
       }},
      {"template", "head.txt",
       [](const std::string& path) {
         std::string why;
         write_template_bytes(path, "G21\n", &why);
         return why;
       }},
      {"DXF export", "plate.dxf",
       [&](const std::string& path) {
         drawing d = job;
         return tavro2dxf(d, path) ? std::string() : filesave::failed_text("The DXF file", path);
       }},
      {"conversion's job", "drawing.jb",
       [](const std::string& path) {
         testutil::write_file("drawing.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n10\n"
                                             "0\nENDSEC\n0\nEOF\n");
         DXF reader;
         const std::string folder = path.substr(0, path.rfind('/'));
         return convert_dxf(reader, "drawing.dxf", "1", [](const std::string&) { return true; }, folder).message;
       }},
  };
  std::string skipped;
  for (FailingFolder::Kind kind : {FailingFolder::read_only, FailingFolder::full}) {
    for (const Writer& w : writers) {
      FailingFolder folder(kind, {{w.file, old}});
      if (folder.path().empty()) {
        skipped = folder.why_not();
        continue;
      }
      SCOPED_TRACE(std::string(w.name) + " into " + folder.path());
      const std::string path = folder.path() + "/" + w.file;
      const std::string msg = w.write(path);
      // The conversion looks at a read-only folder before it converts.
      const bool looked_first = msg.find("cannot be written") != std::string::npos && kind == FailingFolder::read_only;
      if (!looked_first) {
        EXPECT_NE(msg.find(folder.reason()), std::string::npos) << msg;
        EXPECT_NE(msg.find("kept as it was"), std::string::npos) << msg;
      }
      EXPECT_EQ(testutil::read_file(path), old);
      EXPECT_FALSE(platform::file_exists(textfile::temp_path_for(path)));
    }
  }
  drw = drawing();
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}
