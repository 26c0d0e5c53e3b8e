// The G-code window under a real display: opening reads the kerf values,
// Generate fills the table, Save writes only a fresh program.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/fl_draw.H>
#include <FL/Fl_Round_Button.H>

#include <cstdlib>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "gcode_window_fixtures.h"
#include "gcodeline.h"
#include "gcodetable.h"
#include "gcodewin.h"
#include "globals.h"
#include "jobfile.h"
#include "jobguard.h"
#include "lang.h"
#include "newfile_dialog.h"
#include "numfield.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "test_display.h"
#include "textfile.h"
#include "userfolder.h"
#include "zebwin.h"

namespace {
std::vector<std::string> field_messages;

using gcodewindow::one_square_hole;

// The shipped data and a parameter file with a kerf of 1 and a lead of 2.
void use_parameter_file() {
  readlang();
  testutil::copy_shipped_data();
  platform::make_dirs("jobs");
  g_param_filename = PARAMETER_FILE;
  textfile::write_whole(PARAMETER_FILE,
                        "GOFF,1\nGDIST,2\nFEEDRATE,2500\nPIERCEDELAY,0.4\nPIERCEHEIGHT,3.8\nPAUSEATTHEEND,0\n"
                        "CUTHEIGHT,1.5\nPREHEATDELAY,0\nPLUNGERATE,1000\nRAPIDCLEARANCE,10\nSWITCHOFFSET,0\n"
                        "RAPIDRATE,10000\n");
}
}  // namespace

TEST(GcodeWindow, GenerateFillsTableAndSaveNeedsFreshProgram) {
  if (!test_display()) GTEST_SKIP() << "no display";
  gFULLFILENAME = platform::current_dir() + "/jobs/part.jb";
  use_parameter_file();
  // A millimetre job for the millimetre machine and parameter file.
  const int unit = TABLE_im;
  TABLE_im = 1;
  drw = one_square_hole();
  gcode_file.assign(3, gcodeline());  // rows of an earlier job
  gOFF = 0;
  gDIST = 0;
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  ASSERT_TRUE(winGCODE.shown());
  EXPECT_EQ(winGCODE.table->rows(), 0);
  EXPECT_DOUBLE_EQ(gOFF, 1);
  EXPECT_DOUBLE_EQ(gDIST, 2);
  EXPECT_STREQ(winGCODE.inp_dist->value(), "2.000");
  EXPECT_FALSE(winGCODE.can_save());  // the old rows are not this job's program

  EXPECT_EQ(winGCODE.generate(), "");
  EXPECT_EQ(winGCODE.table->rows(), static_cast<int>(gcode_file.size()));
  EXPECT_EQ(gcode_file.size(), 27u);
  EXPECT_TRUE(platform::file_exists(gFULLFILENAME));  // the job was saved first
  EXPECT_EQ(MyTable::cell_text(0, 0), "N0000");
  EXPECT_EQ(MyTable::cell_text(8, 1), "G00 X3.0000 Y3.0000(move to startpoint)");
  EXPECT_EQ(MyTable::cell_text(1, 4), "-888.0000");
  EXPECT_EQ(MyTable::cell_text(6, 4), "-1000.0000");
  EXPECT_EQ(MyTable::cell_text(6, 6), "0.0000");
  EXPECT_EQ(MyTable::cell_text(8, 4), "0.0000");
  Fl::check();
  EXPECT_TRUE(winGCODE.can_save());

  std::string nc = CWinGCode::nc_path(platform::current_dir() + "/jobs", "part.jb");
  EXPECT_EQ(nc, platform::current_dir() + "/jobs/part.nc");
  EXPECT_EQ(CWinGCode::write_program(nc), "");
  EXPECT_EQ(testutil::read_file(nc).substr(0, 42), "N0000 (plasma cutting table, millimetres)\n");
  EXPECT_NE(CWinGCode::write_program(platform::current_dir() + "/no/such/folder/x.nc"), "");
  // An existing file is replaced only after the user agrees.
  testutil::write_file(nc, "keep");
  std::string asked;
  EXPECT_EQ(CWinGCode::save_program(nc, [&](const std::string& p) { asked = p; return false; }), "");
  EXPECT_EQ(asked, nc);
  EXPECT_EQ(testutil::read_file(nc), "keep");
  EXPECT_EQ(CWinGCode::save_program(nc, [](const std::string&) { return true; }), "");
  EXPECT_EQ(testutil::read_file(nc).substr(0, 5), "N0000");

  // Save: the dialog shows the name that will be written, and the window
  // says where the program went.
  platform::remove_file(nc);
  std::vector<std::string> told;
  winGCODE.tell = [&](const std::string& t) { told.push_back(t); };
  static std::string shown_name, shown_folder;
  shown_name.clear();
  auto save_with_ok = [] {
    Fl::add_timeout(0.05, [](void*) {
      if (!windownewfile.is_shown()) return Fl::repeat_timeout(0.05, nullptr);
      shown_name = windownewfile.inp_name->value();
      shown_folder = windownewfile.out_folder->value();
      CNewFile::btn_ok_cb(nullptr, &windownewfile);
    });
    CWinGCode::btn_savegcode_cb(nullptr, &winGCODE);
  };
  save_with_ok();
  EXPECT_EQ(shown_name, "part.nc");
  EXPECT_EQ(shown_folder, platform::current_dir() + "/jobs");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The G-code was saved to\n" + nc);
  EXPECT_EQ(testutil::read_file(nc).substr(0, 5), "N0000");

  // A job in a folder of the installed system (opened from there): the job
  // is not saved there, and Save proposes the working folder, whoever runs
  // the program.
  told.clear();
  const std::string job_path = gFULLFILENAME;
  std::vector<std::string> guard_told;
  auto keep_tell = jobguard::tell;
  jobguard::tell = [&](const std::string& t) { guard_told.push_back(t); };
  gFULLFILENAME = "/usr/share/librecad/library/misc/part.jb";
  EXPECT_EQ(winGCODE.generate(), "");
  jobguard::tell = keep_tell;
  ASSERT_EQ(guard_told.size(), 1u);
  EXPECT_FALSE(platform::file_exists(gFULLFILENAME));
  ASSERT_TRUE(winGCODE.can_save());
  save_with_ok();
  EXPECT_EQ(shown_name, "part.nc");
  EXPECT_EQ(shown_folder, userfolder::working());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The G-code was saved to\n" + userfolder::working() + "/part.nc");
  EXPECT_FALSE(platform::file_exists("/usr/share/librecad/library/misc/part.nc"));
  gFULLFILENAME = job_path;
  winGCODE.tell = nullptr;

  // Another job opened: the program is stale and cannot be saved under its name.
  gFULLFILENAME = platform::current_dir() + "/jobs/other.jb";
  EXPECT_FALSE(winGCODE.can_save());

  // Lead words from the radio buttons; arc leads change the program.
  EXPECT_EQ(winGCODE.lead_in_word(), "LINE");
  winGCODE.rb_in_arc->setonly();
  winGCODE.rb_out_none->setonly();
  EXPECT_EQ(winGCODE.lead_in_word(), "ARC");
  EXPECT_EQ(winGCODE.lead_out_word(), "NONE");

  // The offset field when the user finishes with it: a lone "-" is refused
  // with the message and the value in use comes back; a number is taken.
  auto keep = numfield::report;
  numfield::report = [](const std::string& t) { field_messages.push_back(t); };
  type_into(winGCODE.inp_off, "-");
  press_key(winGCODE.inp_off, FL_Enter);
  Fl::check();
  EXPECT_DOUBLE_EQ(gOFF, 1);
  EXPECT_STREQ(winGCODE.inp_off->value(), "1.000");
  EXPECT_EQ(field_messages, std::vector<std::string>{"The kerf offset must be a number from 0 to 25.4 mm."});
  type_into(winGCODE.inp_off, "1.25");
  press_key(winGCODE.inp_off, FL_Tab);
  Fl::check();
  EXPECT_DOUBLE_EQ(gOFF, 1.25);
  EXPECT_STREQ(winGCODE.inp_off->value(), "1.250");
  // Generate cuts with what the fields show: one holding no number within
  // the range is refused first (the value in use comes back).
  field_messages.clear();
  winGCODE.inp_dist->value("99");
  EXPECT_EQ(winGCODE.generate(), "");
  EXPECT_EQ(field_messages, std::vector<std::string>{"The lead distance must be a number from 0 to 50.8 mm."});
  EXPECT_STREQ(winGCODE.inp_dist->value(), "2.000");
  numfield::report = keep;
  winGCODE.hide();
  EXPECT_FALSE(winGCODE.shown());
  TABLE_im = unit;
}

TEST(GcodeWindow, ConvertedValuesShowWithFourDecimalsAndTheirSourceLineIsWhole) {
  if (!test_display()) GTEST_SKIP() << "no display";
  use_parameter_file();
  textfile::write_whole(PARAMETER_FILE, "UNIT,mm\nGOFF,0.75\nGDIST,4\n");
  const int unit = TABLE_im;
  TABLE_im = 0;  // an inch job takes the millimetre values converted
  gOFF = gDIST = 0;
  winGCODE.param_file = PARAMETER_FILE;
  winGCODE.show();
  EXPECT_DOUBLE_EQ(gOFF, 0.0295);
  EXPECT_DOUBLE_EQ(gDIST, 0.1575);
  EXPECT_STREQ(winGCODE.inp_off->value(), "0.0295");
  EXPECT_STREQ(winGCODE.inp_dist->value(), "0.1575");
  // The source line, as drawn in its box, fits the box and ends above the
  // lead-in frame's label.
  const Fl_Box* b = winGCODE.box_source;
  const std::string text = b->label();
  EXPECT_EQ(text, std::string("From ") + PARAMETER_FILE + " (mm, converted)");
  fl_font(b->labelfont(), b->labelsize());
  int w = b->w(), h = 0;
  fl_measure(text.c_str(), w, h, 0);
  EXPECT_LE(w, b->w());
  EXPECT_LE(h, b->h());
  fl_font(winGCODE.grp_leadin->labelfont(), winGCODE.grp_leadin->labelsize());
  EXPECT_LE(b->y() + b->h(), winGCODE.grp_leadin->y() - fl_height());
  EXPECT_GE(b->y(), winGCODE.grp_offset->y() + winGCODE.grp_offset->h());
  winGCODE.hide();
  // The intermediate-code window opened afterwards shows the same values.
  winZEB.show();
  EXPECT_STREQ(winZEB.inp_off->value(), "0.0295");
  EXPECT_STREQ(winZEB.inp_dist->value(), "0.1575");
  winZEB.hide();
  TABLE_im = unit;
}

TEST(GcodeWindow, RefusesBadMachineAndBadParameters) {
  if (!test_display()) GTEST_SKIP() << "no display";
  readlang();
  testutil::copy_shipped_data();
  gFULLFILENAME = platform::current_dir() + "/refuse.jb";
  drw = one_square_hole();
  // A parameter value that is not a number never reaches the program.
  textfile::write_whole("bad.dat", "GOFF,abc\nFEEDRATE,fast\n");
  double off = gOFF = 0.5;
  winGCODE.param_file = "bad.dat";
  winGCODE.show();
  EXPECT_DOUBLE_EQ(gOFF, off);  // GOFF,abc is not taken
  gcode_file.clear();
  // The kerf value is read like every other value, and named first.
  EXPECT_EQ(winGCODE.generate().rfind("The cutting parameter GOFF must be", 0), 0u);
  EXPECT_TRUE(gcode_file.empty());
  EXPECT_FALSE(winGCODE.can_save());
  winGCODE.hide();
  // A machine name that is not one folder of the machine folder.
  for (const char* bad : {"", "..", "../gcodedefinition", "plasma_mm/../plasma_mm", "missing"}) {
    textfile::write_whole("gcodedefinition/machine.txt", std::string(bad) + "\n");
    winGCODE.param_file = PARAMETER_FILE;
    winGCODE.show();
    EXPECT_NE(winGCODE.generate(), "") << bad;
    EXPECT_TRUE(gcode_file.empty()) << bad;
    winGCODE.hide();
  }
}

TEST(GcodeWindow, GenerateAsksBeforeWritingADamagedJobOverItsFileAndGeneratesEitherWay) {
  if (!test_display()) GTEST_SKIP() << "no display";
  use_parameter_file();
  const int unit = TABLE_im;
  TABLE_im = 1;
  gFULLFILENAME = platform::current_dir() + "/jobs/damaged.jb";
  const std::string damaged = "TAVRO\nBEGINPART\nlost\nBEGINPOLYLINE\n";
  testutil::write_file(gFULLFILENAME, damaged);
  jobguard::opened(gFULLFILENAME, {"part 1, from line 2"});
  // The first question is answered No, every later one Yes.
  static std::vector<std::string> questions;
  questions.clear();
  jobguard::ask = [](const std::string& q) {
    questions.push_back(q);
    return questions.size() > 1;
  };
  static std::vector<std::string> told;
  told.clear();
  jobguard::tell = [](const std::string& t) { told.push_back(t); };
  drw = one_square_hole();
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  gcode_file.clear();
  EXPECT_EQ(winGCODE.generate(), "");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("part 1, from line 2"), std::string::npos);
  EXPECT_EQ(testutil::read_file(gFULLFILENAME), damaged);
  EXPECT_EQ(told, std::vector<std::string>{jobguard::not_saved_text(gFULLFILENAME)});
  EXPECT_FALSE(gcode_file.empty());
  EXPECT_EQ(winGCODE.generate(), "");
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(readfile(gFULLFILENAME).parts.size(), 1u);
  jobguard::tell = jobguard::tell_in_window;
  jobguard::opened("", {});
  winGCODE.hide();
  TABLE_im = unit;
}
