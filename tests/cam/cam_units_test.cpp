// Cutting values reach a program in the job's unit: the parameter file
// records its unit, values of the other unit are converted or refused, the
// machine's unit word is compared with the job's, and inch and millimetre
// jobs go through both shipped machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "gcode_check.h"
#include "gcode_window_fixtures.h"
#include "gcodegen.h"
#include "gcodewin.h"
#include "globals.h"
#include "machines.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"
#include "zebcode.h"
#include "zebwin.h"

namespace {

std::string value_of(const job_parameters& j, const std::string& name) {
  for (const param_pair& p : j.pairs)
    if (p.name == name) return p.value;
  return "(none)";
}

struct UnitCase {
  const char* name;
  const char* file;
  int table_im;
  // Expected: converted, problem word ("" for none), then name=value checks.
  bool converted;
  const char* problem;
  std::vector<std::pair<std::string, std::string>> values;
};

}  // namespace

TEST(ParameterUnits, ConvertedOrRefusedForTheJobUnit) {
  const std::string mm12 =
      "GOFF,0.75\nGDIST,4\nFEEDRATE,2500\nPIERCEDELAY,0.4\nPIERCEHEIGHT,3.8\nPAUSEATTHEEND,0\nCUTHEIGHT,1.5\n"
      "PREHEATDELAY,0\nPLUNGERATE,1000\nRAPIDCLEARANCE,10\nSWITCHOFFSET,0\nRAPIDRATE,10000\n";
  const std::vector<UnitCase> cases = {
      {"an older file without a unit is millimetres: kept for a millimetre job", "", 1, false, "",
       {{"GOFF", "0.75"}, {"FEEDRATE", "2500"}, {"RAPIDCLEARANCE", "10"}}},
      {"an older file in an inch job: lengths and rates divided by 25.4, times kept", "", 0, true, "",
       {{"GOFF", "0.0295"},
        {"GDIST", "0.1575"},
        {"FEEDRATE", "98.4252"},
        {"PIERCEDELAY", "0.4"},
        {"PIERCEHEIGHT", "0.1496"},
        {"PAUSEATTHEEND", "0"},
        {"CUTHEIGHT", "0.0591"},
        {"PLUNGERATE", "39.3701"},
        {"RAPIDCLEARANCE", "0.3937"},
        {"SWITCHOFFSET", "0"},
        {"RAPIDRATE", "393.7008"}}},
      {"a millimetre file in an inch job", "UNIT,mm\n", 0, true, "", {{"GOFF", "0.0295"}}},
      {"an inch file in an inch job", "UNIT , INCH \n", 0, false, "", {{"GOFF", "0.75"}, {"FEEDRATE", "2500"}}},
      {"an inch file in a millimetre job: multiplied by 25.4", "UNIT,inch\n", 1, true, "",
       {{"GOFF", "19.05"}, {"FEEDRATE", "63500"}, {"PIERCEDELAY", "0.4"}, {"RAPIDCLEARANCE", "254"}}},
      {"a value that is not a number stays for the readers to refuse", "UNIT,inch\nPIERCEHEIGHT,high\n", 1, true,
       "", {{"CUTHEIGHT", "38.1"}}},
      {"an unknown unit", "UNIT,cm\n", 1, false, "cm", {}},
      {"a name the program cannot convert", "UNIT,mm\nTORCHLIFT,3\n", 0, true, "TORCHLIFT", {}},
      {"an unknown name in the job's own unit", "UNIT,mm\nTORCHLIFT,3\n", 1, false, "TORCHLIFT", {}},
      {"an unknown name in an older file without a unit", "SAFEZ,3\n", 1, false, "SAFEZ", {}},
  };
  // A case's line of a name the file gives already takes that line's
  // place: a name given twice is refused (below).
  auto file_of = [&mm12](const std::string& extra) {
    std::string text = mm12, rest;
    for (const std::string& line : split(extra, '\n')) {
      if (line.empty()) continue;
      const std::string name = line.substr(0, line.find(','));
      const std::size_t at = text.find(name + ",");
      if (at == 0 || (at != std::string::npos && text[at - 1] == '\n'))
        text.replace(at, text.find('\n', at) - at, line);
      else
        rest += line + "\n";
    }
    return text + rest;
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(textfile::write_whole("p.dat", file_of(c.file)));
    const job_parameters j = read_job_parameters("p.dat", c.table_im);
    EXPECT_TRUE(j.found);
    EXPECT_EQ(j.converted, c.converted);
    if (*c.problem) {
      EXPECT_NE(j.problem.find(c.problem), std::string::npos) << j.problem;
      EXPECT_TRUE(j.pairs.empty());
      continue;
    }
    EXPECT_EQ(j.problem, "");
    for (const auto& v : c.values) EXPECT_EQ(value_of(j, v.first), v.second) << v.first;
    EXPECT_EQ(value_of(j, "UNIT"), "(none)");  // the unit line is no template value
    for (const param_pair& p : substitution_pairs(j.pairs)) EXPECT_NE(p.name, "UNIT");
  }
  ASSERT_TRUE(textfile::write_whole("p.dat", "PIERCEHEIGHT,3.8\nCUTHEIGHT,high\nUNIT,inch\n"));
  const job_parameters j = read_job_parameters("p.dat", 1);
  ASSERT_EQ(j.pairs.size(), 2u);
  EXPECT_EQ(j.pairs[0].value, "96.52");
  EXPECT_EQ(j.pairs[1].value, "high");
  EXPECT_NE(check_substitution_pairs(substitution_pairs(j.pairs)), "");
  EXPECT_EQ(parameter_source("p.dat", j), "From p.dat (inch, converted)");
  EXPECT_FALSE(read_job_parameters("missing.dat", 0).found);
}

TEST(ParameterUnits, TheTableWritesTheJobUnit) {
  general_values v;
  v.goff = "0.03";
  v.gdist = "0.15";
  EXPECT_EQ(general_text(v).find("UNIT"), std::string::npos);
  v.unit = unit_word(0);
  const std::string text = general_text(v);
  EXPECT_EQ(text.substr(0, 10), "GOFF,0.03\n");
  EXPECT_EQ(text.substr(text.size() - 10), "UNIT,inch\n");
  EXPECT_EQ(unit_word(1), "mm");
}

TEST(MachineUnit, UnitWordsOfTheTemplates) {
  struct Case {
    const char* head;
    const char* start;
    const char* unit;
  } cases[] = {
      {"G21 (millimetres)\nG90\n", "", "mm"},
      {"(inches: G21 is not used)\nG20\n", "", "inch"},
      {"G90 ; G20 in a remark\n", "", ""},
      {"G17 G20.1 G210\n", "", ""},
      {"g21\n", "N10 G20 M03\n", "inch"},
      {"G0021\n", "", "mm"},
      {"X1 Y2\n", "", ""},
  };
  for (const Case& c : cases) {
    machine_templates t{c.head, c.start, "", ""};
    EXPECT_EQ(template_unit(t), c.unit) << c.head << c.start;
  }
  machine_templates inch{"G20\n", "", "", ""};
  EXPECT_EQ(unit_mismatch_warning("plasma_inch", inch, 0), "");
  const std::string w = unit_mismatch_warning("plasma_inch", inch, 1);
  EXPECT_NE(w.find("plasma_inch"), std::string::npos);
  EXPECT_NE(w.find("G20"), std::string::npos);
  EXPECT_NE(w.find("millimetres"), std::string::npos);
  EXPECT_EQ(unit_mismatch_warning("x", machine_templates{"G90\n", "", "", ""}, 1), "");
}

namespace {

// A square plate of side a with a round hole of radius r in its middle:
// the outside clockwise with its lead on the left edge, the hole
// counter-clockwise with its lead at its bottom.
drawing plate(double a, double r) {
  auto n = [](double v) { return numtext::f6(v); };
  polyline hole;
  hole.cut_type = "INSIDE";
  hole.append(entity(n(a / 2) + " " + n(a / 2) + " 0 " + n(r) + " 270 + K"));
  hole.lead_index = 0;
  hole.lead_x = a / 2;
  hole.lead_y = a / 2 - r;
  polyline out;
  out.cut_type = "OUTSIDE";
  for (const std::string& s : {"0 0 0 0 " + n(a) + " 0 D", "0 " + n(a) + " 0 " + n(a) + " " + n(a) + " 0 D",
                               n(a) + " " + n(a) + " 0 " + n(a) + " 0 0 D", n(a) + " 0 0 0 0 0 D"})
    out.append(entity(s));
  out.lead_index = 0;
  out.lead_x = 0;
  out.lead_y = a / 2;
  part p;
  p.polylines = {hole, out};
  drawing d;
  d.parts.push_back(p);
  return d;
}

bool has_row(const std::string& text) {
  for (const gcodeline& r : gcode_file)
    if (r.text == text) return true;
  return false;
}

}  // namespace

// Inch and millimetre jobs through both shipped machines with the shipped
// parameter file: offset, leads, feed and clearance in the job's unit, a
// warning where the machine's unit word differs, and every program
// accepted by the arc check and the interpreter.
TEST(ShippedMachines, InchAndMillimetreJobs) {
  const int unit_before = TABLE_im;
  for (int table_im : {1, 0}) {
    for (const char* machine : {"plasma_mm", "plasma_inch"}) {
      const bool inch = table_im == 0;
      SCOPED_TRACE(std::string(inch ? "inch" : "millimetre") + " job on " + machine);
      testutil::copy_shipped_data();
      TABLE_im = table_im;
      setoptions2();
      platform::make_dirs("jobs");
      gFULLFILENAME = platform::current_dir() + "/jobs/plate.jb";
      g_param_filename = PARAMETER_FILE;
      const double a = inch ? 4 : 100, r = inch ? 0.8 : 20;
      drw = plate(a, r);

      CWinGCode w = gcodewindow::for_machine(machine);
      gOFF = 1.2;
      gDIST = 5;
      w.read_kerf_values(w.param_file, false);
      const double off = inch ? 0.0295 : 0.75, dist = inch ? 0.1575 : 4;
      EXPECT_DOUBLE_EQ(gOFF, off);
      EXPECT_DOUBLE_EQ(gDIST, dist);
      EXPECT_EQ(w.values_from,
                std::string("From ") + PARAMETER_FILE + (inch ? " (mm, converted)" : " (mm)"));

      const std::string msg = w.generate();
      const bool mismatch = inch != (std::string(machine) == "plasma_inch");
      if (mismatch) {
        EXPECT_NE(msg.find(inch ? "G21" : "G20"), std::string::npos) << msg;
      } else {
        // The plate lies in the sheet's corner with its lead on its left
        // edge: the window names that pierce point off the sheet, and
        // says nothing about units.
        EXPECT_EQ(msg.rfind("1 contour(s) have their pierce point off the ", 0), 0u) << msg;
        EXPECT_NE(msg.find(":\n  PART: 0 POLY: 1"), std::string::npos) << msg;
        EXPECT_EQ(msg.find("G2"), std::string::npos) << msg;
      }
      ASSERT_FALSE(gcode_file.empty());
      EXPECT_TRUE(has_row(inch ? "G00 Z 0.3937" : "G00 Z 10"));
      EXPECT_TRUE(has_row(inch ? "G01 F 98.4252" : "G01 F 2500"));
      EXPECT_TRUE(has_row(inch ? "G00 Z 0.1496" : "G00 Z 3.8"));

      // The outside contour is cut at the offset beyond the plate's edges,
      // the hole at the offset inside its circle; each lead is about the
      // lead distance long.
      double max_x = -1e9, min_hole = 1e9, max_hole = -1e9;
      int contour = -1;
      double pierce_x = 0, pierce_y = 0;
      for (const gcodeline& row : gcode_file) {
        if (row.tag == "T") ++contour;
        if (row.tag == "*") {
          pierce_x = row.x2;
          pierce_y = row.y2;
        }
        if (row.tag == "I") {
          const double lead = std::hypot(row.x2 - pierce_x, row.y2 - pierce_y);
          EXPECT_GT(lead, 0.3 * dist) << row.text;
          EXPECT_LT(lead, 2.5 * dist) << row.text;
        }
        if (row.tag != "C" && row.tag != "B" && row.tag != "A") continue;
        if (contour == 1) max_x = std::max(max_x, row.x2);
        if (contour == 0) {
          const double d = std::hypot(row.x2 - a / 2, row.y2 - a / 2);
          min_hole = std::min(min_hole, d);
          max_hole = std::max(max_hole, d);
        }
      }
      EXPECT_NEAR(max_x, a + off, 1e-3);
      EXPECT_NEAR(min_hole, r - off, 1e-3);
      EXPECT_NEAR(max_hole, r - off, 1e-3);

      const std::string nc = nc_text(gcode_file);
      const std::vector<std::string> problems = gcodecheck::check_nc_text(nc);
      EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
      EXPECT_TRUE(gcodecheck::check_rows(gcode_file).empty());
      const std::string name = std::string("jobs/") + machine + (inch ? "_inch" : "_mm") + ".nc";
      ASSERT_TRUE(textfile::write_whole(name, nc));
      std::string log;
      const int rc = gcodecheck::run_interpreter(name, log);
      if (rc == -1) {
        ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
        continue;
      }
      EXPECT_EQ(rc, 0) << log;
    }
  }
  TABLE_im = unit_before;
  setoptions2();
}

// A template word that is a parameter name without a value refuses the
// program and names the word; a parameter file that cannot be converted
// refuses it too.
TEST(ShippedMachines, RefusesWhatTheTemplatesCannotReceive) {
  testutil::copy_shipped_data();
  TABLE_im = 1;
  setoptions2();
  gFULLFILENAME = platform::current_dir() + "/plate.jb";
  drw = plate(100, 20);
  CWinGCode w = gcodewindow::for_machine("plasma_mm", "few.dat");
  ASSERT_TRUE(textfile::write_whole("few.dat", "GOFF,1\nGDIST,2\nFEEDRATE,2500\n"));
  const std::string msg = w.generate();
  EXPECT_NE(msg.find("RAPIDCLEARANCE"), std::string::npos) << msg;
  EXPECT_TRUE(gcode_file.empty());
  EXPECT_FALSE(w.can_save());

  EXPECT_NE(msg.find("few.dat"), std::string::npos) << msg;
  EXPECT_NE(unreplaced_parameter_message("FEEDRATE", "").find("no parameter file"), std::string::npos);
  EXPECT_NE(unreplaced_parameter_message("FEEDRATE", "gone.dat").find("gone.dat cannot be read"), std::string::npos);
  // The word that comes first in the text is named.
  EXPECT_EQ(unreplaced_parameter("G04 P PIERCEDELAY\nG01 F FEEDRATE"), "PIERCEDELAY");
  EXPECT_EQ(unreplaced_parameter("G01 F 2500"), "");

  ASSERT_TRUE(textfile::write_whole("odd.dat", "UNIT,inch\nGOFF,0.03\nTORCHLIFT,1\n"));
  w.param_file = "odd.dat";
  const double before = gOFF = 0.5;
  w.read_kerf_values(w.param_file, false);
  EXPECT_DOUBLE_EQ(gOFF, before);  // refused: nothing taken
  EXPECT_NE(w.param_problem.find("TORCHLIFT"), std::string::npos);
  EXPECT_NE(w.generate().find("TORCHLIFT"), std::string::npos);
}

namespace {
// The interpreter's verdict on one row, -1 when it is not installed.
int interpreter_reads(const std::string& row) {
  static int n = 0;
  const std::string name = "row" + std::to_string(n++) + ".nc";
  EXPECT_TRUE(textfile::write_whole(name, "G21\n" + row + "\nM2\n"));
  std::string log;
  const int rc = gcodecheck::run_interpreter(name, log);
  return rc == -1 ? -1 : rc == 0;
}
}  // namespace

// Rows are read by the interpreter's grammar, and the interpreter agrees
// with every verdict; an unreadable row is named by its blank-separated
// piece.
TEST(TemplateGrammar, RowsReadAsTheInterpreterReadsThem) {
  struct Case {
    const char* row;
    const char* word;  // "" for a row that reads
  } cases[] = {
      {"G00 Z 10", ""},
      {"g1 x1 y1 f100", ""},
      {"G04 P 0.4 (pierce delay)", ""},
      {"G00 Z - -5", ""},
      {"/N10 G00 Z.5", ""},
      {"G90.1 (a)(b) G17", ""},
      {"G00 Z5 ; note (open", ""},
      {"(only a comment)", ""},
      {"", ""},
      {"#<safe>=5 (set)", ""},
      {"G00 Z#1", ""},
      {"G00 X [2 ** 3] Y [7 MOD 4] Z[[1]]", ""},
      {"G00 X SIN[30] Y ATAN[1]/[2]", ""},
      {"G00 Z RAPIDCLEARENCE", "RAPIDCLEARENCE"},
      {"G00 Z SAFEZ", "SAFEZ"},
      {"G01 F1e3", "F1e3"},
      {"G01 F 1e300", "1e300"},
      {"G00 X1,5", "X1,5"},
      {"G00 Z", "Z"},
      {"G00 Z1.2.3", "Z1.2.3"},
      {"G00 Z5 @", "@"},
      {"G00 Z5 (open", "(open"},
      {"G00 Z5 (a (b) c)", "(a ("},
      {"G00 Z5 )", ")"},
      {"G00 Z[1+2", "Z[1+2"},
      {"G00 Z[1 % 2]", "%"},
      {"G00 Z FOO[1]", "FOO[1]"},
      {"#1", "#1"},
      {"O100 sub", "O100"},
      // Rows that read but whose values the interpreter refuses: a feed move
      // needs a feed above 0, a dwell its time of 0 or more.
      {"G01 X1 F -100", "F -100"},
      {"G01 X1 F0", "F0"},
      {"G01 X1 F 0.0", "F 0.0"},
      {"G01 X1 F--5", ""},
      {"G04 P -1", "P -1"},
      {"G04", "G04"},
      {"G4 X1", "G4"},
      {"G04 P 0", ""},
      {"G04 P0.4 (pierce delay)", ""},
      {"G04 P#1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const gcode_row_fault f = gcode_row_problem(c.row);
    EXPECT_EQ(f.word, c.word) << f.why;
    EXPECT_EQ(f.ok(), !*c.word);
    const int verdict = interpreter_reads(c.row);
    if (verdict == -1) {
      ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
      continue;
    }
    EXPECT_EQ(verdict, f.ok() ? 1 : 0);
  }
  // A line longer than the interpreter reads ("Command too long"), its
  // number and blank counted, is refused, naming its longest piece.
  for (std::size_t length : {GCODE_LINE_MAX - 1, GCODE_LINE_MAX, GCODE_LINE_MAX + 1, GCODE_LINE_MAX + 60}) {
    const std::string digits(length - 6, '1');
    const std::string row = "G01 F" + digits;  // one character short: the line's number
    for (std::size_t number : {std::size_t{0}, std::size_t{7}}) {
      SCOPED_TRACE(std::to_string(length) + " + " + std::to_string(number));
      const std::string line = number ? "N00005 " + row : row;
      const gcode_row_fault f = gcode_row_problem(row, number);
      EXPECT_EQ(f.ok(), row.size() + number <= GCODE_LINE_MAX);
      if (!f.ok()) { EXPECT_EQ(f.word, "F" + digits) << f.why; }
      const int verdict = interpreter_reads(line);
      if (verdict != -1) { EXPECT_EQ(verdict, f.ok() ? 1 : 0); }
    }
  }
  // Deep brackets are refused, not followed to the end of the stack.
  EXPECT_FALSE(gcode_row_problem("G00 Z" + std::string(100000, '[') + "1").ok());
  const std::string msg = unreadable_row_message("G00 Z SAFEZ", gcode_row_problem("G00 Z SAFEZ"));
  EXPECT_NE(msg.find("\"SAFEZ\""), std::string::npos) << msg;
}

// A machine whose head misspells a parameter name, or whose foot holds a
// word without value: both windows refuse the program by name and nothing
// is made or saved.  Without the check the interpreter would refuse it.
TEST(TemplateGrammar, MisspeltTemplateWordsRefuseTheProgram) {
  testutil::copy_shipped_data();
  TABLE_im = 1;
  setoptions2();
  gFULLFILENAME = platform::current_dir() + "/plate.jb";
  drw = plate(100, 20);
  platform::make_dirs("gcodedefinition/typo");
  const machine_templates paths = template_paths("typo");
  const machine_templates shipped = read_templates("plasma_mm");
  struct Case {
    const char* head_tail;
    const char* foot_front;
    const char* word;
  } cases[] = {{"G00 Z RAPIDCLEARENCE\n", "", "RAPIDCLEARENCE"}, {"", "G00 Z SAFEZ\n", "SAFEZ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const machine_templates t{shipped.head + c.head_tail, shipped.start, shipped.end, c.foot_front + shipped.foot};
    ASSERT_TRUE(textfile::write_whole(paths.head, t.head));
    ASSERT_TRUE(textfile::write_whole(paths.start, t.start));
    ASSERT_TRUE(textfile::write_whole(paths.end, t.end));
    ASSERT_TRUE(textfile::write_whole(paths.foot, t.foot));

    // The G-code window.
    CWinGCode w;
    w.machine = "typo";
    w.head = paths.head;
    w.start = paths.start;
    w.end = paths.end;
    w.foot = paths.foot;
    w.param_file = PARAMETER_FILE;
    const std::string msg = w.generate();
    EXPECT_NE(msg.find(std::string("\"") + c.word + "\""), std::string::npos) << msg;
    EXPECT_TRUE(gcode_file.empty());
    EXPECT_FALSE(w.can_save());

    // The intermediate code's conversion.
    const std::vector<std::string> code = zeb_generate(drw, "LINE", "LINE", PARAMETER_FILE);
    const std::string text = zeb_convert(code, t);
    const std::string refusal = converted_refusal(text, PARAMETER_FILE);
    EXPECT_NE(refusal.find(std::string("\"") + c.word + "\""), std::string::npos) << refusal;
    EXPECT_EQ(converted_refusal(zeb_convert(code, shipped), PARAMETER_FILE), "");

    // What the machine would have received.
    // As the window's Save writes it.
    ASSERT_EQ(CgZEB::save_lines("typo.nc", zeb_number_rows(text)), "");
    std::string log;
    const int rc = gcodecheck::run_interpreter("typo.nc", log);
    if (rc == -1) {
      ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
      continue;
    }
    EXPECT_NE(rc, 0) << log;
    EXPECT_NE(log.find("Unknown word"), std::string::npos) << log;
  }
}

namespace {
// The interpreter runs both programs, as their windows saved them:
// "plate.nc" and "converted.nc".
void expect_both_run() {
  for (const char* file : {"plate.nc", "converted.nc"}) {
    std::string log;
    const int rc = gcodecheck::run_interpreter(file, log);
    if (rc == -1) {
      EXPECT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
    } else {
      EXPECT_EQ(rc, 0) << file << "\n" << log;
    }
  }
}

// The shipped parameter file with the line of `name` replaced by `line`.
void write_parameter_variant(const std::string& name, const std::string& line) {
  std::string text;
  for (const std::string& l : textfile::read_lines(PARAMETER_FILE))
    text += (l.rfind(name + ",", 0) == 0 ? line : l) + "\n";
  ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, text));
}
}  // namespace

// One value of the shipped parameter file changed at a time, through the
// G-code window's Generate and the intermediate code's Generate and
// Convert, in a millimetre job (plasma_mm) and an inch job (plasma_inch,
// the file's values converted): a value outside the range of its name, no
// decimal number, two values on one line, or more decimals than a row
// keeps, is refused by name in both, before any program is made; a value
// within it reaches the rows of both as the number read, and the
// interpreter runs both programs.
TEST(ParameterValues, EachValueIsRefusedByNameOrWrittenAsTheNumberRead) {
  struct Case {
    std::string name, value;
    std::string row;   // a row of the millimetre program, "" when refused, "-" for any
    std::string note;  // also in the refusal, when given
  };
  std::vector<Case> cases = {
      {"FEEDRATE", "-100", "", ""},         {"FEEDRATE", "0", "", ""},          {"FEEDRATE", "0x10", "", ""},
      {"FEEDRATE", "2mm", "", ""},          {"PIERCEDELAY", "-1", "", ""},      {"PIERCEDELAY", "nan", "", ""},
      {"CUTHEIGHT", "-5", "", ""},          {"PIERCEHEIGHT", "-3.8", "", ""},   {"PIERCEHEIGHT", "0x3", "", ""},
      {"RAPIDCLEARANCE", "0x5", "", ""},    {"RAPIDCLEARANCE", "0", "", ""},    {"PLUNGERATE", "inf", "", ""},
      {"RAPIDRATE", "1e300", "", ""},       {"PAUSEATTHEEND", "-0.5", "", ""},  {"CUTHEIGHT", "1e2x", "", ""},
      // The kerf values are read like every other value.
      {"GOFF", "2.5mm", "", ""},  {"GOFF", "0x10", "", ""},  {"GOFF", "inf", "", ""},  {"GOFF", "nan", "", ""},
      {"GOFF", "", "", ""},       {"GOFF", "-1", "", ""},    {"GOFF", "1e300", "", ""},  {"GDIST", "0x4", "", ""},
      {"GDIST", "", "", ""},      {"GOFF", "1e-300", "", "4 decimals"},
      // Two values on one line: a decimal comma is named with the point.
      {"FEEDRATE", "2,5", "", "The decimal sign is a point: 2.5, not 2,5."},
      {"PIERCEDELAY", "2,5", "", "The decimal sign is a point: 2.5, not 2,5."},
      {"CUTHEIGHT", "3,8", "", "The decimal sign is a point: 3.8, not 3,8."},
      {"FEEDRATE", "2500,100", "", ""},
      {"FEEDRATE", "", "", ""},
      // A feed no machine moves at, and numbers longer than a row keeps.
      {"FEEDRATE", "0.00001", "", ""},      {"FEEDRATE", "2.5", "", ""},
      {"FEEDRATE", "1e-300", "", ""},       {"PIERCEDELAY", "1e-300", "", "4 decimals"},
      {"CUTHEIGHT", "1e-300", "", "4 decimals"},  {"PIERCEDELAY", "0.00001", "", "4 decimals"},
      {"CUTHEIGHT", "1e300", "", ""},
      {"PIERCEHEIGHT", "3.80", "G00 Z 3.8", ""},   {"FEEDRATE", "2.5e3", "G01 F 2500", ""},
      {"RAPIDCLEARANCE", " 12 ", "G00 Z 12", ""},  {"PIERCEDELAY", "-0", "G04 P 0 (pierce delay)", ""},
      {"CUTHEIGHT", "0", "G01 Z 0 F 1000", ""},    {"FEEDRATE", "2.54", "G01 F 2.54", ""},
      {"PIERCEDELAY", "0.0001", "G04 P 0.0001 (pierce delay)", ""},  {"GOFF", "0", "-", ""},
  };
  // Every value of the shipped parameter file is taken as it stands.
  testutil::copy_shipped_data();
  for (const std::string& l : textfile::read_lines(PARAMETER_FILE)) {
    const std::size_t comma = l.find(',');
    if (comma != std::string::npos && l.compare(0, comma, PARAM_UNIT_NAME) != 0)
      cases.push_back({l.substr(0, comma), l.substr(comma + 1), "-", ""});
  }
  const int unit_before = TABLE_im;
  for (const Case& c : cases) {
    for (int im : {1, 0}) {
      SCOPED_TRACE(c.name + "," + c.value + (im ? " (mm)" : " (inch)"));
      testutil::copy_shipped_data();
      TABLE_im = im;
      setoptions2();
      gFULLFILENAME = platform::current_dir() + "/plate.jb";
      g_param_filename = PARAMETER_FILE;
      drw = plate(im ? 100 : 4, im ? 20 : 0.8);
      drw.parts[0].move_it(im ? 50 : 2, im ? 50 : 2);  // on the sheet, clear of its edges
      write_parameter_variant(c.name, c.name + "," + c.value);
      gcode_file.clear();
      const std::string machine = im ? "plasma_mm" : "plasma_inch";
      CWinGCode w = gcodewindow::for_machine(machine);
      const std::string msg = w.generate();
      std::string problem, notice;
      const std::vector<std::string> code = zeb_generate(drw, "LINE", "LINE", PARAMETER_FILE, &problem, &notice);
      if (c.row.empty()) {
        EXPECT_EQ(msg.rfind("The cutting parameter " + c.name + " ", 0), 0u) << msg;
        // (An inch job gives the converted number.)
        if (im) { EXPECT_NE(msg.find("gives \"" + c.value + "\""), std::string::npos) << msg; }
        EXPECT_NE(msg.find("no program was made"), std::string::npos) << msg;
        if (!c.note.empty()) { EXPECT_NE(msg.find(c.note), std::string::npos) << msg; }
        EXPECT_TRUE(gcode_file.empty());
        EXPECT_FALSE(w.can_save());
        EXPECT_EQ(problem, msg);
        EXPECT_TRUE(code.empty());
        continue;
      }
      // At a lead no longer than the kerf offset (the unit's defaults in
      // millimetres, 3 and 3) the round hole's pierce cannot keep the
      // offset from its cut: it is pierced as deep as the lead allows and
      // named for that alone.
      if (gDIST <= gOFF) {
        const std::string head = "1 contour(s) have no room to pierce a kerf offset clear of their cut, and are pierced "
                                 "as far into the scrap as their lead allows (the nearest ";
        const std::string tail = " mm from its cut):\n  PART: 0 POLY: 0";
        EXPECT_EQ(msg.rfind(head, 0), 0u) << msg;
        EXPECT_TRUE(msg.size() > head.size() + tail.size() &&
                    msg.compare(msg.size() - tail.size(), tail.size(), tail) == 0)
            << msg;
      } else {
        EXPECT_EQ(msg, "");
      }
      EXPECT_EQ(problem, "");
      EXPECT_EQ(notice, msg);
      if (im && c.row != "-") { EXPECT_TRUE(has_row(c.row)); }
      ASSERT_TRUE(w.can_save());
      EXPECT_EQ(w.write_program("plate.nc"), "");
      // The intermediate code converted through the same machine.
      const std::string text = zeb_convert(code, read_templates(machine));
      EXPECT_EQ(converted_refusal(text, PARAMETER_FILE), "");
      if (im && c.row != "-") { EXPECT_NE(text.find(c.row + "\n"), std::string::npos) << text; }
      // As the window's Save writes it.
      ASSERT_EQ(CgZEB::save_lines("converted.nc", zeb_number_rows(text)), "");
      expect_both_run();
    }
  }
  TABLE_im = unit_before;
  setoptions2();
}

namespace {

// The shipped parameter file with, for each line of `lines`, the line of
// its name replaced, or the line added when the name is not there yet (or,
// for the last line, when `add_last` says so: a name given twice).
void write_parameter_lines(const std::vector<std::string>& lines, bool add_last) {
  std::vector<std::string> file = textfile::read_lines(PARAMETER_FILE);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool add = add_last && i + 1 == lines.size();
    const std::string name = line.substr(0, line.find(',') + 1);
    bool replaced = false;
    for (std::string& l : file)
      if (!add && !replaced && l.rfind(name, 0) == 0) {
        l = line;
        replaced = true;
      }
    if (!replaced) file.push_back(line);
  }
  std::string text;
  for (const std::string& l : file) text += l + "\n";
  ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, text));
}

// Both programs of the plate for the job unit `im` with the parameter file
// as it stands: the G-code window's Generate and the intermediate-code
// window's Generate, whose messages must agree; when neither refuses, both
// programs, as their windows save them, run through the interpreter.
struct both_programs {
  std::string refusal;           // the refusal both gave, "" when none
  std::string gcode, converted;  // the saved programs
};

both_programs run_both(int im) {
  both_programs b;
  TABLE_im = im;
  setoptions2();
  gFULLFILENAME = platform::current_dir() + "/plate.jb";
  g_param_filename = PARAMETER_FILE;
  drw = plate(im ? 100 : 4, im ? 20 : 0.8);
  drw.parts[0].move_it(im ? 50 : 2, im ? 50 : 2);
  // The kerf values the file gives, as a window opening for the job takes
  // them.
  take_kerf_values(PARAMETER_FILE, im, false, "");
  const std::string machine = im ? "plasma_mm" : "plasma_inch";
  gcode_file.clear();
  CWinGCode w = gcodewindow::for_machine(machine);
  const std::string msg = w.generate();
  std::string problem, notice;
  const std::vector<std::string> code = zeb_generate(drw, "LINE", "LINE", PARAMETER_FILE, &problem, &notice);
  const machine_templates t = read_templates(machine);
  if (problem.empty()) problem = code_refusal(code, t, PARAMETER_FILE);
  EXPECT_EQ(problem.empty(), w.can_save()) << msg << "\n" << problem;
  if (!problem.empty()) {
    EXPECT_EQ(msg, problem);
    EXPECT_TRUE(gcode_file.empty());
    b.refusal = problem;
    return b;
  }
  EXPECT_EQ(msg, notice);
  EXPECT_EQ(w.write_program("plate.nc"), "");
  EXPECT_EQ(CgZEB::save_lines("converted.nc", zeb_number_rows(zeb_convert(code, t) + "\n")), "");
  b.gcode = testutil::read_file("plate.nc");
  b.converted = testutil::read_file("converted.nc");
  expect_both_run();
  return b;
}

}  // namespace

// Names given twice, values of four and five decimals, and heights that
// the job's unit would round to nothing, in a millimetre and an inch job:
// refused by name, with the same words, by both windows' Generate, or
// written as read into both programs, which the interpreter runs as the
// windows save them.
TEST(ParameterValues, TwiceGivenNamesDecimalsAndHeightsThatRoundToNothing) {
  struct Case {
    std::vector<std::string> lines;  // lines put into the shipped file
    bool twice;                      // the last line is added, not put in place
    // Per unit (millimetre job, inch job): a row both programs hold, or
    // "!" and the words every refusal holds, separated by "|".
    std::string mm, inch;
  };
  const std::vector<Case> cases = {
      {{"FEEDRATE,1000"}, true,
       "!gives FEEDRATE twice: line 3 \"FEEDRATE,2500\" and line 14 \"FEEDRATE,1000\"",
       "!gives FEEDRATE twice: line 3 \"FEEDRATE,2500\" and line 14 \"FEEDRATE,1000\""},
      {{"GOFF,1", "GOFF,0.75"}, true, "!gives GOFF twice: line 1 \"GOFF,1\" and line 14 \"GOFF,0.75\"",
       "!gives GOFF twice: line 1 \"GOFF,1\" and line 14 \"GOFF,0.75\""},
      {{"GOFF,0.7504"}, false, "#|GOFF|0.7504", "#|GOFF|0.0295"},
      {{"GOFF,0.75049"}, false, "!GOFF takes at most 4 decimals", "!GOFF takes at most 4 decimals"},
      {{"GDIST,4.0005"}, false, "#|GDIST|4.0005", "#|GDIST|0.1575"},
      // (In inches the value, left unconverted, is refused by its range.)
      {{"GDIST,4.00051"}, false, "!GDIST takes at most 4 decimals", "!The cutting parameter GDIST |\"4.00051\""},
      {{"CUTHEIGHT,1.5004"}, false, "G01 Z 1.5004 F 1000", "G01 Z 0.0591 F 39.3701"},
      {{"CUTHEIGHT,1.50041"}, false, "!CUTHEIGHT takes at most 4 decimals", "!CUTHEIGHT takes at most 4 decimals"},
      {{"PIERCEDELAY,0.4004"}, false, "G04 P 0.4004 (pierce delay)", "G04 P 0.4004 (pierce delay)"},
      {{"PIERCEDELAY,0.40041"}, false, "!PIERCEDELAY takes at most 4 decimals",
       "!PIERCEDELAY takes at most 4 decimals"},
      // Heights of a millimetre file that an inch job would write as 0.
      {{"CUTHEIGHT,0.001"}, false, "G01 Z 0.001 F 1000",
       "!CUTHEIGHT is 0.001 mm|line 7 \"CUTHEIGHT,0.001\"|would write as 0"},
      {{"PIERCEHEIGHT,0.0012"}, false, "G00 Z 0.0012", "!PIERCEHEIGHT is 0.0012 mm|would write as 0"},
      {{"CUTHEIGHT,0"}, false, "G01 Z 0 F 1000", "G01 Z 0 F 39.3701"},
      // A feed below the slowest that the inch job's decimals would round
      // up to it.
      {{"FEEDRATE,2.539"}, false, "!FEEDRATE must be a number from 2.54",
       "!FEEDRATE is 2.539 mm/min|0.09996063 inch/min|from 0.1 to 5000 inch/min"},
      {{"FEEDRATE,2.54"}, false, "G01 F 2.54", "G01 F 0.1"},
      // An inch file: its smallest height is no 0 in millimetres; five
      // decimals are refused in either job.
      {{"UNIT,inch", "GOFF,0.03", "GDIST,0.15", "FEEDRATE,100", "PIERCEHEIGHT,0.15", "CUTHEIGHT,0.0001",
        "PLUNGERATE,40", "RAPIDCLEARANCE,0.4", "RAPIDRATE,400"},
       false, "G01 Z 0.003 F 1016", "G01 Z 0.0001 F 40"},
      {{"UNIT,inch", "GOFF,0.03", "GDIST,0.15", "FEEDRATE,100", "PIERCEHEIGHT,0.15", "CUTHEIGHT,0.00001",
        "PLUNGERATE,40", "RAPIDCLEARANCE,0.4", "RAPIDRATE,400"},
       false, "!CUTHEIGHT takes at most 4 decimals", "!CUTHEIGHT takes at most 4 decimals"},
  };
  const int unit_before = TABLE_im;
  for (const Case& c : cases) {
    for (int im : {1, 0}) {
      SCOPED_TRACE(::testing::PrintToString(c.lines) + (im ? " (mm)" : " (inch)"));
      testutil::copy_shipped_data();
      write_parameter_lines(c.lines, c.twice);
      const both_programs b = run_both(im);
      const std::string& want = im ? c.mm : c.inch;
      if (want[0] == '!') {
        for (const std::string& words : split(want.substr(1), '|'))
          EXPECT_NE(b.refusal.find(words), std::string::npos) << words << "\n" << b.refusal;
        continue;
      }
      EXPECT_EQ(b.refusal, "");
      if (want[0] == '#') {
        // The kerf values: the code carries them as read.
        std::vector<std::string> code = zeb_generate(drw, "LINE", "LINE", PARAMETER_FILE);
        EXPECT_NE(std::find(code.begin(), code.end(), want), code.end()) << want;
        continue;
      }
      EXPECT_NE(b.gcode.find(" " + want + "\n"), std::string::npos) << want << "\n" << b.gcode;
      EXPECT_NE(b.converted.find(" " + want + "\n"), std::string::npos) << want << "\n" << b.converted;
    }
  }
  TABLE_im = unit_before;
  setoptions2();
}

// With no FEEDRATE in the file, the intermediate-code window's Generate
// refuses as its Convert and the G-code window do, in the same words.
TEST(ParameterValues, AWordWithoutValueIsRefusedAlikeByBothWindowsGenerate) {
  testutil::copy_shipped_data();
  std::string text;
  for (const std::string& l : textfile::read_lines(PARAMETER_FILE))
    if (l.rfind("FEEDRATE,", 0) != 0) text += l + "\n";
  ASSERT_TRUE(textfile::write_whole(PARAMETER_FILE, text));
  const both_programs b = run_both(1);
  EXPECT_EQ(b.refusal.rfind("The template word FEEDRATE has no value: the parameter file " +
                            std::string(PARAMETER_FILE) + " has no line FEEDRATE,value.",
                            0),
            0u)
      << b.refusal;
  CgZEB z;
  z.machine = "plasma_mm";
  const machine_templates paths = template_paths(z.machine);
  z.head = paths.head;
  z.start = paths.start;
  z.end = paths.end;
  z.foot = paths.foot;
  z.param_file = PARAMETER_FILE;
  EXPECT_EQ(z.generate(), b.refusal);
  TABLE_im = 1;
  setoptions2();
}
