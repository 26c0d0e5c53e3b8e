// Parameter files written by hand, as shops write them, through both
// program windows by their own buttons (Generate, Convert, Save): each
// program written is read by the interpreter as the machine reads it, and
// every value the machine gets is measured from what the interpreter did.
// Each value is the file's (converted exactly for the other unit), or the
// file is refused naming its line, or the notice names the preset cut with.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "gcode_check.h"
#include "gcode_window_fixtures.h"
#include "gcodewin.h"
#include "globals.h"
#include "kerfsource.h"
#include "machines.h"
#include "numtext.h"
#include "lang.h"
#include "newfile_dialog.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "test_display.h"
#include "testutil.h"
#include "textfile.h"
#include "zebwin.h"

namespace {

// What the machine did, as the interpreter reports it.
struct machine_run {
  bool read = false;  // the interpreter read the whole program
  std::string log;
  std::set<long> feeds, dwells, heights;  // values in ten-thousandths
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;  // the cut at cutting height
  double pierce_x = 0, pierce_y = 0;  // where the first cut starts
};

long tenths(double v) { return std::lround(v * 10000); }

std::vector<double> args_of(const std::string& line) {
  std::vector<double> out;
  const std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return out;
  for (const std::string& a : split(line.substr(open + 1, close - open - 1), ','))
    out.push_back(std::atof(a.c_str()));
  return out;
}

machine_run run_on_machine(const std::string& nc) {
  machine_run m;
  const int rc = gcodecheck::run_interpreter(nc, m.log);
  if (rc == -1) {
    EXPECT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
    return m;
  }
  m.read = rc == 0;
  bool pierced = false;
  std::istringstream in(m.log);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<double> a = args_of(line);
    if (line.find("SET_FEED_RATE(") != std::string::npos && !a.empty()) m.feeds.insert(tenths(a[0]));
    if (line.find("DWELL(") != std::string::npos && !a.empty()) m.dwells.insert(tenths(a[0]));
    const bool feed = line.find("STRAIGHT_FEED(") != std::string::npos;
    if ((feed || line.find("STRAIGHT_TRAVERSE(") != std::string::npos) && a.size() >= 3) {
      m.heights.insert(tenths(a[2]));
      if (feed && !pierced) {
        pierced = true;
        m.pierce_x = a[0];
        m.pierce_y = a[1];
      }
      if (feed) {
        m.min_x = std::min(m.min_x, a[0]);
        m.max_x = std::max(m.max_x, a[0]);
        m.min_y = std::min(m.min_y, a[1]);
        m.max_y = std::max(m.max_y, a[1]);
      }
    }
  }
  m.feeds.erase(0);  // the interpreter's own reset, before the program
  return m;
}

// The values a program should give the machine, in the job's unit.
struct values {
  double goff, gdist, feed, plunge, pierce_z, cut_z, clear_z, pierce_delay, pause;
};

// The square hole's side in the job's unit: room for the longest lead.
double side() { return TABLE_im == 1 ? 40 : 4; }

void expect_machine_got(const machine_run& m, const values& v, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(m.read) << m.log;
  EXPECT_EQ(m.feeds, (std::set<long>{tenths(v.feed), tenths(v.plunge)}));
  EXPECT_EQ(m.dwells, (std::set<long>{tenths(v.pierce_delay), tenths(v.pause)}));
  EXPECT_EQ(m.heights, (std::set<long>{tenths(v.clear_z), tenths(v.pierce_z), tenths(v.cut_z)}));
  // The hole, cut inside its outline by the kerf offset all round.
  EXPECT_NEAR(m.min_x, v.goff, 1e-4);
  EXPECT_NEAR(m.max_x, side() - v.goff, 1e-4);
  EXPECT_NEAR(m.min_y, v.goff, 1e-4);
  EXPECT_NEAR(m.max_y, side() - v.goff, 1e-4);
  // The lead-in starts the lead distance off the cut.
  EXPECT_NEAR(m.pierce_y - m.min_y, v.gdist, 1e-4);
}

const char* const SHIPPED[] = {"GOFF,0.75",      "GDIST,4",       "FEEDRATE,2500",   "PIERCEDELAY,0.4",
                               "PIERCEHEIGHT,3.8", "PAUSEATTHEEND,0", "CUTHEIGHT,1.5",    "PREHEATDELAY,0",
                               "PLUNGERATE,1000", "RAPIDCLEARANCE,10", "SWITCHOFFSET,0", "RAPIDRATE,10000"};

// The shipped lines with each line of `name` replaced (an empty `line`
// drops it), joined with `eol`.
std::string shipped_with(const std::vector<std::pair<std::string, std::string>>& changes,
                         const std::string& eol = "\n", const std::string& head = "") {
  std::string text = head;
  for (const char* l : SHIPPED) {
    std::string line = l;
    const std::string name = line.substr(0, line.find(','));
    for (const auto& c : changes)
      if (c.first == name) line = c.second;
    if (!line.empty()) text += line + eol;
  }
  for (const auto& c : changes)
    if (c.first.empty()) text += c.second + eol;
  return text + "UNIT,mm" + eol;
}

// The shipped file's values, in the job's unit: converted by 25.4 and
// written with four decimals in an inch job.
values shipped_values(int im, double goff = 0.75, double gdist = 4, double feed = 2500, double pierce_z = 3.8,
                      double cut_z = 1.5) {
  if (im == 1) return {goff, gdist, feed, 1000, pierce_z, cut_z, 10, 0.4, 0};
  auto in = [](double mm) { return std::round(mm / 25.4 * 10000) / 10000; };
  return {in(goff), in(gdist), in(feed), in(1000), in(pierce_z), in(cut_z), in(10), 0.4, 0};
}

// Both windows shown for the job (unit `im`), their messages caught.
struct windows {
  std::vector<std::string> told;
  explicit windows(int im) {
    TABLE_im = im;
    setoptions2();
    static std::vector<std::string>* catcher = nullptr;
    catcher = &told;
    winGCODE.tell = [this](const std::string& t) { told.push_back(t); };
    CgZEB::inform = [](const std::string& t) { catcher->push_back(t); };
    CgZEB::report = [](const std::string& t) { catcher->push_back(t); };
    CgZEB::confirm_replace = [](const std::string&) { return true; };
  }
  ~windows() {
    winGCODE.hide();
    winGCODE.tell = nullptr;
    winZEB.hide();
  }
};

// Presses Save (with the given button) and OK in the name dialog for the
// name `name`; returns the file's path.
std::string save_as(const std::string& name, void (*save)(Fl_Widget*, void*), void* window) {
  static std::string wanted;
  wanted = name;
  const std::string path = platform::current_dir() + "/jobs/" + name;
  platform::remove_file(path);
  Fl::add_timeout(0.02, [](void*) {
    if (!windownewfile.is_shown()) return Fl::repeat_timeout(0.02, nullptr);
    windownewfile.inp_name->value(wanted.c_str());
    CNewFile::btn_ok_cb(nullptr, &windownewfile);
  });
  save(nullptr, window);
  return path;
}

// The job: one square hole of side side(), its lead in the middle of its
// first side, for the machine of the job's unit.
void open_job(int im) {
  const std::string a = numtext::plain(side());
  polyline p;
  p.cut_type = "INSIDE";
  for (const std::string& e : {"0 0 0 " + a + " 0 0 D", a + " 0 0 " + a + " " + a + " 0 D",
                               a + " " + a + " 0 0 " + a + " 0 D", "0 " + a + " 0 0 0 0 D"})
    p.append(entity(e));
  p.lead_index = 0;
  p.lead_x = side() / 2;
  p.lead_y = 0;
  part pa;
  pa.polylines.push_back(p);
  drw = drawing();
  drw.parts.push_back(pa);
  ASSERT_TRUE(textfile::write_whole(MACHINE_FILE, im ? "plasma_mm\n" : "plasma_inch\n"));
  gFULLFILENAME = platform::current_dir() + "/jobs/part.jb";
  g_param_filename = PARAMETER_FILE;
  // The values in force as at start for the job's unit.
  gOFF = im ? 3 : 0.075;
  gDIST = im ? 3 : 0.1;
  kerfsource::start(PARAMETER_FILE, im);
}

// Generate and Save in the G-code window; "" and the program's path, or
// what Generate said when it made no program.
std::string gcode_window_program(windows& w, std::string& said) {
  winGCODE.param_file = PARAMETER_FILE;
  winGCODE.show();
  w.told.clear();
  CWinGCode::btn_generate1_cb(nullptr, &winGCODE);
  said = w.told.empty() ? "" : w.told[0];
  if (!winGCODE.can_save()) return "";
  w.told.clear();
  const std::string path = save_as("gcode.nc", CWinGCode::btn_savegcode_cb, &winGCODE);
  EXPECT_EQ(w.told, std::vector<std::string>{CWinGCode::saved_message(path)});
  return path;
}

// Generate, Convert and Save in the intermediate-code window.
std::string code_window_program(windows& w, std::string& said) {
  winZEB.param_file = PARAMETER_FILE;
  winZEB.show();
  w.told.clear();
  CgZEB::btn_generate1_cb(nullptr, &winZEB);
  said = w.told.empty() ? "" : w.told[0];
  if (!winZEB.brw_code || winZEB.brw_code->size() == 0) return "";
  w.told.clear();
  CgZEB::btn_generate2_cb(nullptr, &winZEB);
  EXPECT_EQ(w.told.empty() ? "" : w.told[0], said);
  w.told.clear();
  return save_as("converted.nc", CgZEB::btn_savegcode2_cb, &winZEB);
}

void prepare() {
  readlang();
  testutil::copy_shipped_data();
  platform::make_dirs("jobs");
}

}  // namespace

TEST(HandWrittenParameterFiles, BothWindowsCutTheFilesValuesOrRefuseNamingTheLine) {
  if (!test_display()) GTEST_SKIP() << "no display";
  struct Case {
    const char* what;
    std::string text;  // the parameter file, byte for byte
    int im;            // the job's unit
    values want;       // the values cut with, when no refusal
    std::vector<std::string> refusal;  // words of the refusal both windows give
    std::string notice;                // words the notice holds ("" none)
  };
  const std::vector<Case> cases = {
      {"as shipped", shipped_with({}), 1, shipped_values(1), {}, ""},
      {"blanks around names and values", shipped_with({{"GOFF", "  GOFF ,  0.8 "}, {"FEEDRATE", "FEEDRATE , 1800"}}),
       1, shipped_values(1, 0.8, 4, 1800), {}, ""},
      {"tabs around the comma", shipped_with({{"GOFF", "GOFF\t,\t0.8"}, {"GDIST", "\tGDIST,5\t"}}), 1,
       shipped_values(1, 0.8, 5), {}, ""},
      {"CRLF line ends", shipped_with({}, "\r\n"), 1, shipped_values(1), {}, ""},
      {"a byte order mark", shipped_with({}, "\n", "\xEF\xBB\xBF"), 1, shipped_values(1), {}, ""},
      {"a byte order mark and CRLF", shipped_with({{"GOFF", "GOFF,1.1"}}, "\r\n", "\xEF\xBB\xBF"), 1,
       shipped_values(1, 1.1), {}, ""},
      {"comments and blank lines",
       shipped_with({{"", "# kerf GOFF,9 and lead GDIST,9 were the old values"}, {"", ""}, {"", "   # indented"}},
                    "\n", "# plasma 40 A, mild steel\n\n"),
       1, shipped_values(1), {}, ""},
      {"a note line without a comma", shipped_with({}, "\n", "Plasma settings for 6 mm\n"), 1, shipped_values(1),
       {}, ""},
      {"GOFF with a blank", shipped_with({{"GOFF", "GOFF 0.8"}}), 1, {}, {"names GOFF on line 1, \"GOFF 0.8\""}, ""},
      {"GOFF with a semicolon", shipped_with({{"GOFF", "GOFF;0.8"}}), 1, {}, {"names GOFF on line 1, \"GOFF;0.8\""},
       ""},
      {"GOFF with a tab", shipped_with({{"GOFF", "GOFF\t0.8"}}), 0, {}, {"names GOFF on line 1"}, ""},
      {"FEEDRATE with a blank", shipped_with({{"FEEDRATE", "FEEDRATE 1800"}}), 1, {},
       {"names FEEDRATE on line 3, \"FEEDRATE 1800\""}, ""},
      {"a file separated by semicolons",
       "GOFF;0.75\nGDIST;4\nFEEDRATE;2500\nPIERCEDELAY;0.4\nPIERCEHEIGHT;3.8\nPAUSEATTHEEND;0\nCUTHEIGHT;1.5\n"
       "PREHEATDELAY;0\nPLUNGERATE;1000\nRAPIDCLEARANCE;10\nSWITCHOFFSET;0\nRAPIDRATE;10000\nUNIT;mm\n",
       1, {}, {"names GOFF on line 1, \"GOFF;0.75\"", "the name, a comma and the value"}, ""},
      {"a unit line with a blank", shipped_with({{"", ""}}, "\n", "UNIT mm\n"), 1, {}, {"names UNIT on line 1"}, ""},
      {"no GOFF", shipped_with({{"GOFF", ""}}), 1, shipped_values(1, 3), {},
       "gives no GOFF: the kerf offset is 3.000 mm, preset for mm."},
      {"no GDIST", shipped_with({{"GDIST", ""}}), 1, shipped_values(1, 0.75, 3), {},
       "gives no GDIST: the lead distance is 3.000 mm, preset for mm."},
      {"no GOFF in an inch job", shipped_with({{"GOFF", ""}}), 0, shipped_values(0, 0.075 * 25.4), {},
       "gives no GOFF: the kerf offset is 0.0750 inch, preset for inch."},
      {"a value given twice", shipped_with({{"", "FEEDRATE,1800"}}), 1, {},
       {"gives FEEDRATE twice: line 3 \"FEEDRATE,2500\" and line 13 \"FEEDRATE,1800\""}, ""},
      {"millimetre values in an inch job", shipped_with({}), 0, shipped_values(0), {}, ""},
      {"inch values in an inch file for a millimetre job",
       "GOFF,0.03\nGDIST,0.15\nFEEDRATE,100\nPIERCEDELAY,0.4\nPIERCEHEIGHT,0.15\nPAUSEATTHEEND,0\nCUTHEIGHT,0.06\n"
       "PREHEATDELAY,0\nPLUNGERATE,40\nRAPIDCLEARANCE,0.4\nSWITCHOFFSET,0\nRAPIDRATE,400\nUNIT,inch\n",
       1, {0.762, 3.81, 2540, 1016, 3.81, 1.524, 10.16, 0.4, 0}, {}, ""},
      {"inch values in a file that says mm: the file's values",
       "GOFF,0.03\nGDIST,0.15\nFEEDRATE,100\nPIERCEDELAY,0.4\nPIERCEHEIGHT,0.15\nPAUSEATTHEEND,0\nCUTHEIGHT,0.06\n"
       "PREHEATDELAY,0\nPLUNGERATE,40\nRAPIDCLEARANCE,0.4\nSWITCHOFFSET,0\nRAPIDRATE,400\nUNIT,mm\n",
       1, {0.03, 0.15, 100, 40, 0.15, 0.06, 0.4, 0.4, 0}, {}, ""},
      {"a converted value quoted as the file gives it", shipped_with({{"FEEDRATE", "FEEDRATE,0.0013"}}), 0, {},
       {"gives \"0.0013\" (0.00005118 inch/min for this inch job) on line 3"}, ""},
  };
  prepare();
  const int unit_before = TABLE_im;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, c.text));
    windows w(c.im);
    std::string said[2];
    open_job(c.im);
    const std::string gcode = gcode_window_program(w, said[0]);
    open_job(c.im);
    const std::string converted = code_window_program(w, said[1]);
    // Both windows say the same.
    EXPECT_EQ(said[0], said[1]);
    if (!c.refusal.empty()) {
      EXPECT_EQ(gcode, "");
      EXPECT_EQ(converted, "");
      for (const std::string& words : c.refusal)
        for (const std::string& s : said) EXPECT_NE(s.find(words), std::string::npos) << words << "\n" << s;
      continue;
    }
    for (const std::string& s : said)
      if (c.notice.empty()) EXPECT_EQ(s, "");
      else EXPECT_NE(s.find(c.notice), std::string::npos) << c.notice << "\n" << s;
    if (gcode.empty() || converted.empty()) {
      ADD_FAILURE() << "no program: " << said[0] << "\n" << said[1];
      continue;
    }
    expect_machine_got(run_on_machine(gcode), c.want, "G-code window");
    expect_machine_got(run_on_machine(converted), c.want, "intermediate-code window");
  }
  TABLE_im = unit_before;
  setoptions2();
}

// Sources changed between Generate and Save: Save makes the program again
// and writes nothing; the next Save writes a program whose every value is
// of the sources as they are then, the kerf offset and lead distance too,
// and the fields and their source line say so.  In both windows.
TEST(HandWrittenParameterFiles, AProgramMadeAgainTakesEveryValueFromItsSourcesAsTheyAreNow) {
  if (!test_display()) GTEST_SKIP() << "no display";
  prepare();
  const int unit_before = TABLE_im;
  const std::string edited = shipped_with({{"GOFF", "GOFF,1.2"},
                                           {"GDIST", "GDIST,5"},
                                           {"FEEDRATE", "FEEDRATE,1800"},
                                           {"PIERCEHEIGHT", "PIERCEHEIGHT,4.2"},
                                           {"CUTHEIGHT", "CUTHEIGHT,1.7"}});
  for (const bool gcode_window : {true, false}) {
    SCOPED_TRACE(gcode_window ? "G-code window" : "intermediate-code window");
    ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, shipped_with({})));
    windows w(1);
    open_job(1);
    std::string said;
    const std::string first = gcode_window ? gcode_window_program(w, said) : code_window_program(w, said);
    ASSERT_NE(first, "") << said;
    expect_machine_got(run_on_machine(first), shipped_values(1), "before the file was edited");
    Fl_Input* off = gcode_window ? winGCODE.inp_off : winZEB.inp_off;
    Fl_Input* dist = gcode_window ? winGCODE.inp_dist : winZEB.inp_dist;
    // Save after a change: the window says what changed and writes nothing;
    // Save again writes the program made again, which the machine reads
    // with the values `want`.  The program's text.
    auto save_twice = [&](const std::string& changed, const values& want, const char* what) {
      SCOPED_TRACE(what);
      const std::string path = platform::current_dir() + "/jobs/" + (gcode_window ? "gcode.nc" : "converted.nc");
      platform::remove_file(path);
      w.told.clear();
      if (gcode_window) CWinGCode::btn_savegcode_cb(nullptr, &winGCODE);
      else CgZEB::btn_savegcode2_cb(nullptr, &winZEB);
      EXPECT_EQ(w.told.size(), 1u);
      const std::string told = w.told.empty() ? "" : w.told[0];
      EXPECT_NE(told.find(changed), std::string::npos) << told;
      EXPECT_NE(told.find(" changed after it was made"), std::string::npos) << told;
      EXPECT_FALSE(platform::file_exists(path));
      if (gcode_window) save_as("gcode.nc", CWinGCode::btn_savegcode_cb, &winGCODE);
      else save_as("converted.nc", CgZEB::btn_savegcode2_cb, &winZEB);
      EXPECT_TRUE(platform::file_exists(path));
      expect_machine_got(run_on_machine(path), want, what);
      return testutil::read_file(path);
    };

    // The parameter file edited on disk while the window is open: the
    // fields show the values of the file as it is now.
    ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, edited));
    save_twice("the cutting parameters", shipped_values(1, 1.2, 5, 1800, 4.2, 1.7), "after the edit");
    EXPECT_STREQ(off->value(), "1.200");
    EXPECT_STREQ(dist->value(), "5.000");
    EXPECT_EQ(kerfsource::text(), "From " + std::string(PARAMETER_FILE) + " (mm)");

    // A kerf typed between Generate and Save: the program made again cuts
    // with it and the file's other values.
    off->value("1.1");
    off->do_callback();
    EXPECT_EQ(kerfsource::text(), kerfsource::TYPED);
    save_twice("the kerf offset", shipped_values(1, 1.1, 5, 1800, 4.2, 1.7), "after typing");

    // A template edited: the program made again holds the edited row and
    // the values in force.
    const machine_templates paths = template_paths("plasma_mm");
    const std::string start = textfile::read_whole(paths.start);
    ASSERT_TRUE(textfile::write_whole(paths.start, start + "(edited start)\n"));
    const std::string templ =
        save_twice("the machine's templates", shipped_values(1, 1.1, 5, 1800, 4.2, 1.7), "after the template");
    EXPECT_NE(templ.find("(edited start)"), std::string::npos);
    ASSERT_TRUE(textfile::write_whole(paths.start, start));

    // Another parameter file chosen (as the parameters button takes the
    // table's choice): its values replace the typed kerf, and the program
    // made again has every value from it.
    const std::string other = "gcodedefinition/other.dat";
    ASSERT_TRUE(textfile::write_whole(other, shipped_with({{"GOFF", "GOFF,0.9"},
                                                          {"GDIST", "GDIST,4.5"},
                                                          {"FEEDRATE", "FEEDRATE,2000"},
                                                          {"CUTHEIGHT", "CUTHEIGHT,1.2"}})));
    if (gcode_window) {
      winGCODE.param_file = other;
      winGCODE.read_kerf_values(other, true);
    } else {
      winZEB.param_file = other;
      EXPECT_EQ(winZEB.read_kerf_values(other), "");
    }
    EXPECT_STREQ(off->value(), "0.900");
    EXPECT_EQ(kerfsource::text(), "From " + other + " (mm)");
    save_twice("the cutting parameters", shipped_values(1, 0.9, 4.5, 2000, 3.8, 1.2), "another file chosen");
    winZEB.param_file.clear();
  }
  TABLE_im = unit_before;
  setoptions2();
}

// A kerf word in a template row or comment is refused by both windows in
// the same words, naming it for what it is; neither writes a program.
TEST(HandWrittenParameterFiles, KerfWordsInATemplateAreRefusedAlikeNamingThem) {
  if (!test_display()) GTEST_SKIP() << "no display";
  prepare();
  const int unit_before = TABLE_im;
  const machine_templates paths = template_paths("plasma_mm");
  const std::string start = textfile::read_whole(paths.start);
  const std::string head = textfile::read_whole(paths.head);
  struct Case {
    std::string path, text, word;
  };
  const std::vector<Case> cases = {
      {paths.start, start + "G01 X GOFF\n", "GOFF is the kerf offset"},
      {paths.head, head + "(kerf GOFF lead GDIST)\n", "GOFF is the kerf offset"},
      {paths.start, start + "(lead GDIST)\n", "GDIST is the lead distance"},
      // A byte order mark in front of a template is no part of its row.
      {paths.head, "\xEF\xBB\xBF" + head, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, shipped_with({})));
    ASSERT_TRUE(textfile::write_whole(c.path, c.text));
    windows w(1);
    std::string said[2];
    open_job(1);
    const std::string gcode = gcode_window_program(w, said[0]);
    open_job(1);
    const std::string converted = code_window_program(w, said[1]);
    EXPECT_EQ(said[0], said[1]);
    if (c.word.empty()) {
      EXPECT_EQ(said[0], "");
      ASSERT_NE(gcode, "");
      ASSERT_NE(converted, "");
      expect_machine_got(run_on_machine(gcode), shipped_values(1), "G-code window");
      expect_machine_got(run_on_machine(converted), shipped_values(1), "intermediate-code window");
    } else {
      EXPECT_EQ(gcode, "");
      EXPECT_EQ(converted, "");
      EXPECT_EQ(said[0].rfind("The template word " + c.word, 0), 0u) << said[0];
    }
    ASSERT_TRUE(textfile::write_whole(paths.start, start));
    ASSERT_TRUE(textfile::write_whole(paths.head, head));
  }
  TABLE_im = unit_before;
  setoptions2();
}
