// One kerf offset and lead distance in force for the whole program, on a
// private virtual X server: at start those of the parameter file in force;
// shown alike, with their source, in the main window and in both program
// windows; a typed value kept whichever window opens; the programs of both
// windows cut a hole of radius 20 at 20 - k.  And a program in the other
// unit than the job's is saved only on the user's word, in both windows.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Round_Button.H>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cutparams.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "gcodetable.h"
#include "gcodeview.h"
#include "gcodewin.h"
#include "globals.h"
#include "kerfsource.h"
#include "lang.h"
#include "machines.h"
#include "machinewin.h"
#include "mainwindow.h"
#include "newfile_dialog.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "test_display.h"
#include "testutil.h"
#include "textfile.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "zeb_fixtures.h"
#include "zebcode.h"
#include "zebwin.h"

namespace {

constexpr double HOLE_X = 100, HOLE_Y = 100, HOLE_R = 20;
const std::string FILE_SOURCE = std::string("From ") + PARAMETER_FILE + " (mm)";

// A 180 x 180 plate with a round hole of radius 20 at its middle.
drawing plate_with_hole() {
  return zebfix::job_of({{zebfix::contour("INSIDE", {"100 100 0 20 270 + K"}, 0, HOLE_X, HOLE_Y - HOLE_R),
                          zebfix::contour("OUTSIDE",
                                          {"10 10 0 10 190 0 D", "10 190 0 190 190 0 D", "190 190 0 190 10 0 D",
                                           "190 10 0 10 10 0 D"},
                                          0, 10, 100)}});
}

// The number after the first `letter` of a row, NAN without one.
double word(const std::string& row, char letter) {
  const std::size_t at = row.find(letter);
  if (at == std::string::npos) return NAN;
  return std::strtod(row.c_str() + at + 1, nullptr);
}

// The distances from the hole's centre (cx, cy) at which a program's arc
// rows near the hole end: the radius the hole is cut at.
std::vector<double> hole_radii(const std::vector<std::string>& rows, double cx = HOLE_X, double cy = HOLE_Y) {
  std::vector<double> out;
  for (const std::string& r : rows) {
    if (r.find("G02") == std::string::npos && r.find("G03") == std::string::npos) continue;
    const double d = std::hypot(word(r, 'X') - cx, word(r, 'Y') - cy);
    if (d < HOLE_R + 5) out.push_back(d);
  }
  return out;
}

// The interpreter reads a program as its window saves it: the G-code
// window's rows numbered "N0000 ", the intermediate-code window's G-code
// list as it stands.
// The interpreter reads the file at `path` exactly as it was written.
void expect_file_reads(const std::string& path, const std::string& what) {
  EXPECT_EQ(gcodecheck::interpreter_refusal(path), "") << what;
}

void expect_read_as_saved(const std::string& text, const std::string& what) {
  ASSERT_TRUE(textfile::write_whole("saved.nc", text));
  expect_file_reads("saved.nc", what);
}

void expect_cut_at(const std::vector<std::string>& rows, double radius, const std::string& what, double cx = HOLE_X,
                   double cy = HOLE_Y) {
  const std::vector<double> radii = hole_radii(rows, cx, cy);
  ASSERT_FALSE(radii.empty()) << what;
  for (double d : radii) EXPECT_NEAR(d, radius, 1e-3) << what;
}

std::string label(const Fl_Widget* w) { return w && w->label() ? w->label() : ""; }

// The G-code window opened as the main window opens it: what it shows, and
// the rows it generates.
struct shown_values {
  std::string off, dist, source;
  std::vector<std::string> rows;
};

shown_values through_gcode_window() {
  shown_values s;
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  s.off = winGCODE.inp_off->value();
  s.dist = winGCODE.inp_dist->value();
  s.source = label(winGCODE.box_source);
  winGCODE.generate();
  if (winGCODE.can_save()) expect_read_as_saved(nc_text(gcode_file), "G-code window");
  for (const gcodeline& g : gcode_file) s.rows.push_back(g.text);
  winGCODE.hide();
  return s;
}

shown_values through_zeb_window() {
  shown_values s;
  winZEB.show();
  s.off = winZEB.inp_off->value();
  s.dist = winZEB.inp_dist->value();
  s.source = label(winZEB.box_source);
  winZEB.generate();
  winZEB.convert();
  s.rows = CgZEB::lines_of(winZEB.brw_gcode);
  if (!s.rows.empty()) expect_read_as_saved(CgZEB::lines_text(s.rows), "intermediate-code window");
  winZEB.hide();
  return s;
}

// Accepts the name dialog when it comes.
void accept_name_dialog(void*) {
  if (!windownewfile.is_shown()) return Fl::repeat_timeout(0.05, accept_name_dialog);
  CNewFile::btn_ok_cb(nullptr, &windownewfile);
}

class KerfInForce : public MainWindowSuite {
 protected:
  CMainWindow*& main = win;
  void SetUp() override {
    if (!main) GTEST_SKIP() << "no virtual X server";
    testutil::copy_shipped_data();
    platform::make_dirs("jobs");
    gFULLFILENAME = platform::current_dir() + "/jobs/plate.jb";
    g_param_filename = PARAMETER_FILE;
    winZEB.param_file.clear();
    TABLE_im = 1;
    setoptions2();  // the unit's preset: 3 and 3
    drw = plate_with_hole();
  }
  void TearDown() override {
    winZEB.hide();
    winGCODE.hide();
  }
};

}  // namespace

// The shipped parameter file says 0.75 and 4: from the start the main
// window shows them and names the file, and both windows, whichever opens
// first, show the same and cut the hole of radius 20 at 19.25.
TEST_F(KerfInForce, FromTheStartEveryWindowShowsAndCutsTheParameterFilesValues) {
  for (bool zeb_first : {true, false}) {
    SCOPED_TRACE(zeb_first ? "intermediate-code window first" : "G-code window first");
    setoptions2();
    EXPECT_DOUBLE_EQ(gOFF, 3);
    EXPECT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
    EXPECT_DOUBLE_EQ(gOFF, 0.75);
    EXPECT_DOUBLE_EQ(gDIST, 4);
    EXPECT_STREQ(main->inp_off->value(), "0.750");
    EXPECT_STREQ(main->inp_dist->value(), "4.000");
    EXPECT_EQ(label(main->box_kerf_source), FILE_SOURCE);
    for (int k = 0; k < 2; ++k) {
      const bool zeb = (k == 0) == zeb_first;
      const shown_values s = zeb ? through_zeb_window() : through_gcode_window();
      const std::string what = zeb ? "intermediate-code window" : "G-code window";
      EXPECT_EQ(s.off, "0.750") << what;
      EXPECT_EQ(s.dist, "4.000") << what;
      EXPECT_EQ(s.source, FILE_SOURCE) << what;
      expect_cut_at(s.rows, HOLE_R - 0.75, what);
    }
    EXPECT_STREQ(main->inp_off->value(), "0.750");
  }
  // A missing parameter file leaves the unit's preset, and says so.
  setoptions2();
  const std::string said = kerfsource::start("gone.dat", TABLE_im);
  EXPECT_NE(said.find("gone.dat could not be read"), std::string::npos) << said;
  EXPECT_DOUBLE_EQ(gOFF, 3);
  EXPECT_EQ(label(main->box_kerf_source), kerfsource::preset_text(TABLE_im));
}

// A value typed in the main window stays when either window opens, and is
// cut; a value typed in a program window shows in the main window and in
// the other window, which cuts it too; a value typed in the main window
// while the intermediate-code window is open shows there at once and is
// cut, never the field's old text.
TEST_F(KerfInForce, ATypedValueIsShownEverywhereAndCutWhicheverWindowOpens) {
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  type_into(main->inp_off, "1.5");
  press_key(main->inp_off, FL_Enter);
  Fl::check();
  EXPECT_DOUBLE_EQ(gOFF, 1.5);
  EXPECT_EQ(label(main->box_kerf_source), kerfsource::TYPED);
  for (int k = 0; k < 2; ++k) {
    const shown_values s = k == 0 ? through_gcode_window() : through_zeb_window();
    EXPECT_EQ(s.off, "1.500") << k;
    EXPECT_EQ(s.dist, "4.000") << k;
    EXPECT_EQ(s.source, kerfsource::TYPED) << k;
    expect_cut_at(s.rows, HOLE_R - 1.5, std::to_string(k));
  }
  EXPECT_DOUBLE_EQ(gOFF, 1.5);  // opening the windows replaced nothing

  // Typed in the G-code window: the main window follows at once.
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  EXPECT_EQ(label(winGCODE.box_source), kerfsource::TYPED);
  type_into(winGCODE.inp_off, "2");
  press_key(winGCODE.inp_off, FL_Enter);
  Fl::check();
  EXPECT_STREQ(main->inp_off->value(), "2.000");
  winGCODE.hide();
  shown_values s = through_zeb_window();
  EXPECT_EQ(s.off, "2.000");
  expect_cut_at(s.rows, HOLE_R - 2, "after typing in the G-code window");
  s = through_gcode_window();  // opened again: still the typed value
  EXPECT_EQ(s.off, "2.000");
  expect_cut_at(s.rows, HOLE_R - 2, "G-code window opened again");

  // Typed in the main window while the intermediate-code window is open.
  winZEB.show();
  type_into(main->inp_off, "1.25");
  press_key(main->inp_off, FL_Enter);
  Fl::check();
  EXPECT_STREQ(winZEB.inp_off->value(), "1.250");
  winZEB.generate();
  winZEB.convert();
  expect_cut_at(CgZEB::lines_of(winZEB.brw_gcode), HOLE_R - 1.25, "typed in the main window meanwhile");
  // And typed there: the main window follows.
  type_into(winZEB.inp_off, "0.5");
  press_key(winZEB.inp_off, FL_Enter);
  Fl::check();
  EXPECT_STREQ(main->inp_off->value(), "0.500");
  EXPECT_EQ(label(main->box_kerf_source), kerfsource::TYPED);

  // Choosing the cutting parameters (the parameters button after the
  // table's OK) takes the file's values over the typed ones, and every
  // window names the file.
  EXPECT_EQ(winZEB.read_kerf_values(PARAMETER_FILE), "");
  EXPECT_DOUBLE_EQ(gOFF, 0.75);
  EXPECT_STREQ(main->inp_off->value(), "0.750");
  EXPECT_EQ(label(main->box_kerf_source), FILE_SOURCE);
  EXPECT_EQ(label(winZEB.box_source), FILE_SOURCE);
  winZEB.hide();
  // Typing the value already in force is no new source.
  type_into(main->inp_off, "0.75");
  press_key(main->inp_off, FL_Enter);
  Fl::check();
  EXPECT_EQ(label(main->box_kerf_source), FILE_SOURCE);
}

// The job is in millimetres and the machine selects inches: Save asks, and
// only a deliberate "Save anyway" writes the program, in both windows.
TEST_F(KerfInForce, AProgramInTheOtherUnitIsSavedOnlyOnTheUsersWord) {
  ASSERT_TRUE(textfile::write_whole("gcodedefinition/machine.txt", "plasma_inch\n"));
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  static std::vector<std::string> questions;
  static bool answer = false;
  auto keep = ask_unit_save;
  ask_unit_save = [](const std::string& q) {
    questions.push_back(q);
    return answer;
  };
  auto accept_name = [] { Fl::add_timeout(0.05, accept_name_dialog); };
  const std::string nc = platform::current_dir() + "/jobs/plate.nc";
  for (bool zeb : {false, true}) {
    SCOPED_TRACE(zeb ? "intermediate-code window" : "G-code window");
    platform::remove_file(nc);
    if (zeb) {
      winZEB.show();
      winZEB.generate();
      EXPECT_NE(winZEB.convert().find("G20"), std::string::npos);
    } else {
      winGCODE.param_file = g_param_filename;
      winGCODE.show();
      EXPECT_NE(winGCODE.generate().find("G20"), std::string::npos);
    }
    auto save = [&] {
      if (zeb) CgZEB::btn_savegcode2_cb(nullptr, &winZEB);
      else CWinGCode::btn_savegcode_cb(nullptr, &winGCODE);
    };
    questions.clear();
    answer = false;
    save();  // the safe answer: nothing asked for a name, nothing written
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("G20 (inches)"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("millimetres"), std::string::npos) << questions[0];
    EXPECT_FALSE(windownewfile.is_shown());
    EXPECT_FALSE(platform::file_exists(nc));
    answer = true;
    winGCODE.tell = [](const std::string&) {};
    accept_name();
    save();
    winGCODE.tell = nullptr;
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(platform::file_exists(nc));
    if (zeb) winZEB.hide();
    else winGCODE.hide();
  }
  // The job's own unit: nothing is asked.
  ASSERT_TRUE(textfile::write_whole("gcodedefinition/machine.txt", "plasma_mm\n"));
  questions.clear();
  platform::remove_file(nc);
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  winGCODE.generate();
  winGCODE.tell = [](const std::string&) {};
  accept_name();
  CWinGCode::btn_savegcode_cb(nullptr, &winGCODE);
  winGCODE.tell = nullptr;
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(platform::file_exists(nc));
  winGCODE.hide();
  ask_unit_save = keep;
  EXPECT_EQ(unit_save_question("N0000 G21\nN0001 M30\n", "m", 1), "");
  EXPECT_EQ(unit_save_question("N0000 (G20 in a comment)\n", "m", 1), "");
  EXPECT_NE(unit_save_question("00005 G20\n", "m", 1), "");
}

namespace {

// The shipped parameter file with the line of each name of `lines`
// replaced; `added` lines are put at its end.
void write_parameters(const std::vector<std::string>& lines, const std::vector<std::string>& added = {}) {
  std::string text;
  for (const std::string& l : textfile::read_lines(PARAMETER_FILE)) {
    std::string out = l;
    for (const std::string& line : lines)
      if (l.rfind(line.substr(0, line.find(',') + 1), 0) == 0) out = line;
    text += out + "\n";
  }
  for (const std::string& line : added) text += line + "\n";
  ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, text));
}

// What each window's Generate says, and the code and G-code lists of the
// intermediate-code window afterwards.
struct generated {
  std::string gcode_said, zeb_said;
  int code_lines = 0;
  bool can_save = false;  // the G-code window has a program to save
};

generated generate_in_both() {
  generated g;
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  g.gcode_said = winGCODE.generate();
  g.can_save = winGCODE.can_save();
  winGCODE.hide();
  winZEB.show();
  g.zeb_said = winZEB.generate();
  g.code_lines = winZEB.brw_code->size();
  winZEB.hide();
  return g;
}

}  // namespace

// A kerf offset and lead distance of four decimals are shown with them in
// every window, cut as read, and reading the fields back at Generate leaves
// them and their source alone.  A fifth decimal is refused by name.
TEST_F(KerfInForce, FourDecimalsAreShownAndCutAsReadAndStayTheFilesValues) {
  write_parameters({"GOFF,0.7504", "GDIST,4.0005"});
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  EXPECT_STREQ(main->inp_off->value(), "0.7504");
  EXPECT_STREQ(main->inp_dist->value(), "4.0005");
  for (int k = 0; k < 2; ++k) {
    const std::string what = k == 0 ? "G-code window" : "intermediate-code window";
    const shown_values s = k == 0 ? through_gcode_window() : through_zeb_window();
    EXPECT_EQ(s.off, "0.7504") << what;
    EXPECT_EQ(s.dist, "4.0005") << what;
    EXPECT_EQ(s.source, FILE_SOURCE) << what;
    expect_cut_at(s.rows, HOLE_R - 0.7504, what);
    // Generate read the fields back: nothing changed, nothing typed.
    EXPECT_EQ(gOFF, 0.7504) << what;
    EXPECT_EQ(gDIST, 4.0005) << what;
    EXPECT_FALSE(kerfsource::typed()) << what;
    EXPECT_EQ(label(main->box_kerf_source), FILE_SOURCE) << what;
  }
  // The file's values are taken again by a window that opens.
  gOFF = 1;
  kerfsource::taken(kerfsource::preset_text(TABLE_im));
  EXPECT_EQ(through_gcode_window().off, "0.7504");

  write_parameters({"GOFF,0.75049"});
  const std::string said = kerfsource::start(g_param_filename, TABLE_im);
  EXPECT_NE(said.find("GOFF takes at most 4 decimals"), std::string::npos) << said;
  const generated g = generate_in_both();
  EXPECT_NE(g.gcode_said.find("GOFF takes at most 4 decimals"), std::string::npos) << g.gcode_said;
  EXPECT_EQ(g.zeb_said, g.gcode_said);
  EXPECT_FALSE(g.can_save);
  EXPECT_EQ(g.code_lines, 0);
}

// A blank GOFF leaves the preset offset: the source line says so for the
// offset and names the file for the distance, in every window; Generate
// refuses the blank value by name in both windows.
TEST_F(KerfInForce, TheSourceLineSaysWhereEachValueCameFrom) {
  write_parameters({"GOFF,"});
  const std::string said = kerfsource::start(g_param_filename, TABLE_im);
  EXPECT_NE(said.find("GOFF"), std::string::npos) << said;
  EXPECT_DOUBLE_EQ(gOFF, 3);
  EXPECT_DOUBLE_EQ(gDIST, 4);
  const std::string both = std::string("Offset preset for mm; distance from ") + PARAMETER_FILE + " (mm)";
  EXPECT_EQ(label(main->box_kerf_source), both);
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  EXPECT_EQ(label(winGCODE.box_source), both);
  winGCODE.hide();
  winZEB.show();
  EXPECT_EQ(label(winZEB.box_source), both);
  winZEB.hide();
  const generated g = generate_in_both();
  EXPECT_EQ(g.gcode_said.rfind("The cutting parameter GOFF ", 0), 0u) << g.gcode_said;
  EXPECT_EQ(g.zeb_said, g.gcode_said);
  EXPECT_EQ(g.code_lines, 0);
  // A typed value is typed, wherever the other came from.
  type_into(main->inp_off, "1.5");
  press_key(main->inp_off, FL_Enter);
  Fl::check();
  EXPECT_EQ(label(main->box_kerf_source), kerfsource::TYPED);
}

// A parameter given twice is refused by name in both windows, with both
// lines named; no program is made.
TEST_F(KerfInForce, ANameGivenTwiceIsRefusedInBothWindows) {
  for (const auto& c : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"FEEDRATE,1000"}, "gives FEEDRATE twice: line 3 \"FEEDRATE,2500\" and line 14 \"FEEDRATE,1000\""},
           {{"GOFF,0.75"}, "gives GOFF twice: line 1 \"GOFF,1\" and line 14 \"GOFF,0.75\""}}) {
    SCOPED_TRACE(c.second);
    testutil::copy_shipped_data();
    write_parameters({"GOFF,1"}, c.first);
    const std::string said = kerfsource::start(g_param_filename, TABLE_im);
    EXPECT_NE(said.find(c.second), std::string::npos) << said;
    const generated g = generate_in_both();
    EXPECT_NE(g.gcode_said.find(c.second), std::string::npos) << g.gcode_said;
    EXPECT_EQ(g.zeb_said, g.gcode_said);
    EXPECT_FALSE(g.can_save);
    EXPECT_EQ(g.code_lines, 0);
  }
}

namespace {

// The messages a window gave, caught.
std::vector<std::string> said;
void catch_said(const std::string& text) { said.push_back(text); }

// Presses a Save button with the name dialog accepted should it come;
// what it said is in `said` (cleared first).
void press_save(const std::function<void()>& save) {
  said.clear();
  Fl::add_timeout(0.05, accept_name_dialog);
  save();
  Fl::remove_timeout(accept_name_dialog);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A written program cuts the plate where it lies, `dx` right of its first
// place, and its hole at `radius`: every move stays on the plate and its
// leads, and the interpreter reads the file as written.
void expect_program_file(const std::string& path, double radius, double dx, const std::string& what) {
  ASSERT_TRUE(platform::file_exists(path)) << what;
  const std::vector<std::string> rows = textfile::read_lines(path);
  expect_cut_at(rows, radius, what, HOLE_X + dx, HOLE_Y);
  for (const std::string& r : rows) {
    const double x = word(r, 'X'), y = word(r, 'Y');
    if (std::isnan(x) || (x == 0 && y == 0)) continue;  // no move, or the way home
    EXPECT_GE(x, dx) << what << ": " << r;
    EXPECT_LE(x, 200 + dx) << what << ": " << r;
  }
  expect_file_reads(path, what);
}

// A change made after a program was generated, the words naming it and the
// program that is then in force: its hole radius and the plate's shift.
struct later_change {
  const char* what;
  std::function<void(CMainWindow*)> act;
  const char* named;
  double radius, dx;
};

const std::vector<later_change>& main_window_changes() {
  static const std::vector<later_change> c = {
      {"kerf 2 typed in the main window",
       [](CMainWindow* m) {
         type_into(m->inp_off, "2");
         press_key(m->inp_off, FL_Enter);
         Fl::check();
       },
       "the kerf offset", HOLE_R - 2, 0},
      {"plate moved 100 mm to the right",
       [](CMainWindow* m) {
         drw.select_all();
         m->canv1->repaint_now();
         m->inp_step->value("100");
         m->ar66->do_callback();
       },
       "the job", HOLE_R - 0.75, 100},
  };
  return c;
}

}  // namespace

// The intermediate-code window stays open while the job and the values
// change in the main window.  Convert and both Saves never take a code list
// older than the job and values in force: Convert generates the code again
// first, a Save generates (and converts) again and writes nothing until it
// is pressed again on lists that are current; each says so, naming what
// changed.  The saved program cuts the hole at the kerf in force and the
// plate where it lies.
// Both Saves of the intermediate-code window ask before they write over a
// file, as the G-code window does: declined, the file keeps what it held;
// agreed, it holds the list shown.
TEST_F(KerfInForce, TheIntermediateCodeWindowAsksBeforeItReplacesAFile) {
  static std::vector<std::string> asked;
  static bool agree = false;
  auto keep_confirm = CgZEB::confirm_replace;
  CgZEB::confirm_replace = [](const std::string& path) {
    asked.push_back(path);
    return agree;
  };
  auto keep_report = CgZEB::report;
  CgZEB::report = catch_said;
  setoptions2();
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  drw = plate_with_hole();
  winZEB.show();
  winZEB.generate();
  winZEB.convert();
  const struct {
    const char* ext;
    void (*save)(Fl_Widget*, void*);
    Fl_Hold_Browser* list;
  } saves[] = {{"CUT", CgZEB::btn_savegcode1_cb, winZEB.brw_code}, {"nc", CgZEB::btn_savegcode2_cb, winZEB.brw_gcode}};
  for (const auto& sv : saves) {
    SCOPED_TRACE(sv.ext);
    const std::string path = platform::current_dir() + "/jobs/plate." + sv.ext;
    for (bool yes : {false, true}) {
      testutil::write_file(path, "kept\n");
      asked.clear();
      agree = yes;
      press_save([&] { sv.save(nullptr, &winZEB); });
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], path);
      if (yes)
        EXPECT_EQ(textfile::read_lines(path), CgZEB::lines_of(sv.list));
      else
        EXPECT_EQ(testutil::read_file(path), "kept\n");
    }
  }
  winZEB.hide();
  CgZEB::report = keep_report;
  CgZEB::confirm_replace = keep_confirm;
}

TEST_F(KerfInForce, TheIntermediateCodeIsNeverConvertedOrSavedOlderThanTheJobAndValues) {
  auto keep_report = CgZEB::report;
  CgZEB::report = catch_said;
  const std::string nc = platform::current_dir() + "/jobs/plate.nc";
  const std::string cut = platform::current_dir() + "/jobs/plate.CUT";
  enum class when { before_convert, before_save, before_code_save };
  for (const later_change& c : main_window_changes()) {
    for (when w : {when::before_convert, when::before_save, when::before_code_save}) {
      const std::string what = std::string(c.what) + (w == when::before_convert ? ", then Convert and Save"
                                                      : w == when::before_save  ? " after Convert, then Save"
                                                                                : ", then Save code");
      SCOPED_TRACE(what);
      setoptions2();
      ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
      drw = plate_with_hole();
      platform::remove_file(nc);
      platform::remove_file(cut);
      winZEB.show();
      winZEB.generate();
      ASSERT_GT(winZEB.brw_code->size(), 0);
      if (w == when::before_save) winZEB.convert();
      c.act(main);
      if (w == when::before_code_save) {
        press_save([] { CgZEB::btn_savegcode1_cb(nullptr, &winZEB); });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(has(said[0], c.named) && has(said[0], "generated again")) << said[0];
        EXPECT_FALSE(platform::file_exists(cut));
        // The code list shown is that of the job and values in force.
        EXPECT_EQ(CgZEB::lines_of(winZEB.brw_code), zeb_generate(drw, "LINE", "LINE", winZEB.param_file));
        press_save([] { CgZEB::btn_savegcode1_cb(nullptr, &winZEB); });
        EXPECT_TRUE(said.empty()) << said[0];
        EXPECT_EQ(textfile::read_lines(cut), CgZEB::lines_of(winZEB.brw_code));
      }
      if (w != when::before_save) {
        const std::string msg = winZEB.convert();
        const bool remade = has(msg, c.named) && has(msg, "generated again");
        EXPECT_EQ(remade, w == when::before_convert) << msg;
      }
      auto save_gcode = [] { CgZEB::btn_savegcode2_cb(nullptr, &winZEB); };
      press_save(save_gcode);
      if (w == when::before_save) {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(has(said[0], c.named) && has(said[0], "generated again")) << said[0];
        EXPECT_FALSE(platform::file_exists(nc));
        expect_cut_at(CgZEB::lines_of(winZEB.brw_gcode), c.radius, what, HOLE_X + c.dx, HOLE_Y);
        press_save(save_gcode);
      }
      EXPECT_TRUE(said.empty()) << said[0];
      expect_program_file(nc, c.radius, c.dx, what);
      winZEB.hide();
    }
  }
  CgZEB::report = keep_report;
}

// The G-code window keeps its program while the values change in it: Save
// generates again and writes nothing when the program is older than the
// kerf, the lead types or the cutting parameters in force, and says so; the
// next Save writes the program of the values in force.
TEST_F(KerfInForce, TheGcodeWindowSavesOnlyTheProgramOfTheValuesInForce) {
  const std::string nc = platform::current_dir() + "/jobs/plate.nc";
  const std::vector<later_change> changes = {
      {"kerf 2 typed in the window",
       [](CMainWindow*) {
         type_into(winGCODE.inp_off, "2");
         press_key(winGCODE.inp_off, FL_Enter);
         Fl::check();
       },
       "the kerf offset", HOLE_R - 2, 0},
      {"lead-in arc chosen", [](CMainWindow*) { winGCODE.rb_in_arc->setonly(); }, "the lead-in type",
       HOLE_R - 0.75, 0},
      {"feed rate 1800 chosen in the parameters", [](CMainWindow*) { write_parameters({"FEEDRATE,1800"}); },
       "the cutting parameters", HOLE_R - 0.75, 0},
  };
  for (const later_change& c : changes) {
    SCOPED_TRACE(c.what);
    testutil::copy_shipped_data();
    setoptions2();
    ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
    platform::remove_file(nc);
    winGCODE.param_file = g_param_filename;
    winGCODE.show();
    winGCODE.generate();
    ASSERT_TRUE(winGCODE.can_save());
    c.act(main);
    winGCODE.tell = catch_said;
    auto save = [] { CWinGCode::btn_savegcode_cb(nullptr, &winGCODE); };
    press_save(save);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(has(said[0], c.named) && has(said[0], "generated again")) << said[0];
    EXPECT_FALSE(platform::file_exists(nc));
    platform::remove_file(nc);  // a replace question would wait for an answer
    press_save(save);
    winGCODE.tell = nullptr;
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], CWinGCode::saved_message(nc));
    expect_program_file(nc, c.radius, c.dx, c.what);
    if (has(c.what, "feed rate")) {
      EXPECT_TRUE(has(textfile::read_whole(nc), "F 1800"));
    }
    winGCODE.hide();
  }
}

// A Generate that is refused leaves no program: the G-code window's table
// and the main window's G-code list show no rows of the generation before,
// and Save writes none of them.  A later Generate that succeeds shows its
// own rows in the main window's list.
TEST_F(KerfInForce, ARefusedGenerateLeavesNoOldRowsToShowOrSave) {
  const std::string nc = platform::current_dir() + "/jobs/plate.nc";
  ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
  platform::remove_file(nc);
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  winGCODE.generate();
  ASSERT_GT(winGCODE.table->rows(), 0);
  write_parameters({}, {"FEEDRATE,1000"});
  EXPECT_TRUE(has(winGCODE.generate(), "gives FEEDRATE twice"));
  EXPECT_EQ(winGCODE.table->rows(), 0);
  EXPECT_TRUE(gcode_file.empty());
  EXPECT_FALSE(winGCODE.can_save());
  winGCODE.tell = catch_said;
  press_save([] { CWinGCode::btn_savegcode_cb(nullptr, &winGCODE); });
  winGCODE.tell = nullptr;
  EXPECT_EQ(said, std::vector<std::string>{L(487)});
  EXPECT_FALSE(platform::file_exists(nc));
  winGCODE.hide();

  // Opened from the main window with its G-code view on.
  static std::string generated_said;
  auto through_main = [this] {
    Fl::add_timeout(0.05, [](void*) {
      generated_said = winGCODE.generate();
      winGCODE.hide();
    });
    main->btn_GCODE->do_callback();
  };
  testutil::copy_shipped_data();
  through_main();
  ASSERT_FALSE(gcode_file.empty());
  CMainWindow::gcode1_cb(nullptr, main);
  ASSERT_EQ(main->brwGCODE->size(), static_cast<int>(gcode_file.size()));
  write_parameters({}, {"FEEDRATE,1000"});
  through_main();
  EXPECT_TRUE(has(generated_said, "gives FEEDRATE twice")) << generated_said;
  EXPECT_EQ(main->brwGCODE->size(), 0);
  testutil::copy_shipped_data();
  part second = drw.parts[0];  // a second plate: more rows than before
  second.move_it(200, 0);
  drw.append(second);
  through_main();
  ASSERT_FALSE(gcode_file.empty());
  ASSERT_EQ(main->brwGCODE->size(), static_cast<int>(gcode_file.size()));
  for (unsigned i = 0; i < gcode_file.size(); ++i)
    EXPECT_EQ(std::string(main->brwGCODE->text(static_cast<int>(i) + 1)), gcode_list_line(i)) << i;
  CMainWindow::gcode2_cb(nullptr, main);
}

// A program out of date whose job and values are now refused (a parameter
// given twice) cannot be made again: Save says so, with the refusal, and
// writes nothing, and neither window keeps the old rows.
TEST_F(KerfInForce, AProgramThatCannotBeMadeAgainIsNotSaved) {
  const std::string nc = platform::current_dir() + "/jobs/plate.nc";
  auto keep_report = CgZEB::report;
  CgZEB::report = catch_said;
  for (bool zeb : {false, true}) {
    SCOPED_TRACE(zeb ? "intermediate-code window" : "G-code window");
    testutil::copy_shipped_data();
    ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
    platform::remove_file(nc);
    if (zeb) {
      winZEB.show();
      winZEB.generate();
      winZEB.convert();
      ASSERT_GT(winZEB.brw_gcode->size(), 0);
    } else {
      winGCODE.param_file = g_param_filename;
      winGCODE.show();
      winGCODE.generate();
      ASSERT_TRUE(winGCODE.can_save());
      winGCODE.tell = catch_said;
    }
    write_parameters({}, {"FEEDRATE,1000"});
    press_save([zeb] {
      if (zeb) CgZEB::btn_savegcode2_cb(nullptr, &winZEB);
      else CWinGCode::btn_savegcode_cb(nullptr, &winGCODE);
    });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(has(said[0], "the cutting parameters changed") && has(said[0], "could not be") &&
                has(said[0], "gives FEEDRATE twice"))
        << said[0];
    EXPECT_FALSE(platform::file_exists(nc));
    if (zeb) {
      EXPECT_EQ(winZEB.brw_code->size(), 0);
      EXPECT_EQ(winZEB.brw_gcode->size(), 0);
      winZEB.hide();
    } else {
      EXPECT_TRUE(gcode_file.empty());
      EXPECT_FALSE(winGCODE.can_save());
      winGCODE.tell = nullptr;
      winGCODE.hide();
    }
  }
  CgZEB::report = keep_report;
}
