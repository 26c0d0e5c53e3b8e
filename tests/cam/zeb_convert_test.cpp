// Conversion of the intermediate cutting code into numbered G-code: the
// rows of single records, parameter substitution, template placement,
// numbering, and whole jobs through the shipped machine, checked for
// consistent arcs and run through the packaged G-code interpreter.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cutparams.h"
#include "gcode_check.h"
#include "gcodeline.h"
#include "machines.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"
#include "zeb_fixtures.h"
#include "zebcode.h"

namespace {

struct Shipped : ::testing::Test {
  int unit = TABLE_im;
  double off = gOFF, dist = gDIST;
  void SetUp() override {
    testutil::copy_shipped_data();
    TABLE_im = 1;
    setoptions2();
    gOFF = 1;
    gDIST = 2;
  }
  void TearDown() override {
    TABLE_im = unit;
    setoptions2();
    gOFF = off;
    gDIST = dist;
    paramfile1.clear();
    paramfile2.clear();
  }
};

// The numbered G-code of a job through a shipped machine and the shipped
// parameter file, as the window shows it.
std::vector<std::string> program(const drawing& d, const std::string& in, const std::string& out,
                                 const std::string& machine = "plasma_mm") {
  std::vector<std::string> code = zeb_generate(d, in, out, PARAMETER_FILE);
  return zeb_number_rows(zeb_convert(code, read_templates(machine)) + "\n");
}

std::vector<std::string> texts_of(const std::vector<std::string>& rows) {
  std::vector<std::string> t;
  for (const std::string& r : rows) t.push_back(r.substr(r.find(' ') + 1));
  return t;
}

// Numbers N00005, N00010, ... in front; every arc consistent (the checker
// reads "N0000"-numbered lines); the interpreter accepts the program as the
// window's Save writes it.
void expect_accepted(const std::vector<std::string>& rows, const std::string& name) {
  std::string renumbered;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].substr(0, 7), zeb_row_number(5 * static_cast<long>(i + 1)) + " ") << rows[i];
    EXPECT_EQ(rows[i].find("nan"), std::string::npos) << rows[i];
    renumbered += line_number(i) + rows[i].substr(rows[i].find(' ')) + "\n";
  }
  std::vector<std::string> problems = gcodecheck::check_nc_text(renumbered);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  ASSERT_TRUE(textfile::write_whole(name, zeb_lines_text(rows)));
  std::string log;
  int rc = gcodecheck::run_interpreter(name, log);
  if (rc == -1) {
    // The install script provides the interpreter; a CI run without it is a fault.
    ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
    GTEST_SKIP() << "rs274 interpreter not installed";
  }
  EXPECT_EQ(rc, 0) << log;
}

}  // namespace

TEST(ZebConvert, RowsOfSingleRecords) {
  struct Case {
    std::string row, record;
  } cases[] = {
      {"G00 X3.0000 Y-3.0000\n", "MOVETO|3.0000|-3.0000"},
      {"G01 X5.0000 Y1.0000\n", "LI|3.0000 3.0000 0 5.0000 1.0000 0 D|"},
      {"G02 X50.0000 Y61.0000 I50.0000 J50.0000\n",
       "BBB|50.0000 50.0000 0 11.0000 270.0000 90.0000 - 50.0000 39.0000 50.0000 61.0000 A|"},
      {"G03 X5.0000 Y1.0000 I5.0000 J3.0000\n",
       "LI|5.0000 3.0000 0 2.0000 180.0000 270.0000 + 3.0000 3.0000 5.0000 1.0000 A|"},
      {"", "LI|"},
      {"", "LO||"},
      {"", "AAA|1.0000 2.0000 A|"},  // too few items for an arc
  };
  for (const Case& c : cases) {
    if (c.record.rfind("MOVETO", 0) == 0)
      EXPECT_EQ(MOVE_ENT(c.record), c.row);
    else
      EXPECT_EQ(ONE_ENT(c.record), c.row) << c.record;
  }
  EXPECT_EQ(MOVE_ENT("MOVETO|3.0000"), "");
  EXPECT_EQ(POLY_ENT("POLY|"), "");
  EXPECT_EQ(POLY_ENT("POLY|9.0000 1.0000 0 9.0000 9.0000 0 D|0.0000 0.0000 0 1.0000 90.0000 180.0000 + 0.0000 "
                     "1.0000 -1.0000 0.0000 A|"),
            "G01 X9.0000 Y9.0000\nG03 X-1.0000 Y0.0000 I0.0000 J0.0000\n");
}

TEST(ZebConvert, ParametersReplaceEveryOccurrenceInRecordOrder) {
  paramfile1 = {"GOFF", "FEED", "GAP"};
  paramfile2 = {"1.5", "2500", ""};
  EXPECT_EQ(REPLACEIT("G01 FFEEDRATE GOFF feed GAPGOFF"), "G01 F2500RATE 1.5 feed 1.5");
  paramfile1 = {"A", "B"};
  paramfile2 = {"B", "C"};  // later names apply to earlier values
  EXPECT_EQ(REPLACEIT("A"), "C");
  paramfile1.clear();
  paramfile2.clear();
}

TEST(ZebConvert, TemplatesParametersAndNumbering) {
  machine_templates t;
  t.head = "G90 (HEAD GOFF)\nF FEEDRATE\n";
  t.start = "M03 K=GDIST\n\nG04 P EMPTY";  // a blank line inside, no line end at the end
  t.end = "M05\n";
  t.foot = "M30\n";
  const std::vector<std::string> code = {"?|TABLE|MM|3000.0000 1500.0000 1930.0000 610.0000|",
                                         "#|GOFF|1.0000",
                                         "#|GDIST|2.0000",
                                         "#|FEEDRATE|2500",
                                         "#|EMPTY",
                                         "##|##|##",
                                         "HEAD|",
                                         "",
                                         "ANG|90.0000 10.0000 0.0000|",
                                         "MOVETO|3.0000|3.0000",
                                         "START|",
                                         "LI|3.0000 3.0000 0 5.0000 1.0000 0 D|",
                                         "BBB|5.0000 1.0000 0 9.0000 1.0000 0 D|",
                                         "POLY|9.0000 1.0000 0 9.0000 9.0000 0 D|",
                                         "AAA|9.0000 9.0000 0 5.0000 1.0000 0 D|",
                                         "LO|",
                                         "END|",
                                         "SKIPPED|PART: 0 POLY: 1|the contour has no elements",
                                         "",
                                         "FOOT|"};
  const std::string text = zeb_convert(code, t);
  // The kerf records are no template words: GOFF and GDIST stay as written,
  // and the refusal names them for what they are.
  EXPECT_EQ(text,
            "G90 (HEAD GOFF)\nF 2500\nG00 X3.0000 Y3.0000\nM03 K=GDIST\n\nG04 P G01 X5.0000 Y1.0000\n"
            "G01 X9.0000 Y1.0000\nG01 X9.0000 Y9.0000\nG01 X5.0000 Y1.0000\nM05\nM30\n");
  EXPECT_EQ(converted_refusal(text, "").rfind("The template word GOFF is the kerf offset", 0), 0u)
      << converted_refusal(text, "");
  EXPECT_EQ(paramfile1, (std::vector<std::string>{"FEEDRATE", "EMPTY"}));
  EXPECT_EQ(paramfile2, (std::vector<std::string>{"2500", ""}));
  EXPECT_EQ(zeb_number_rows(text + "\n"),
            (std::vector<std::string>{"N00005 G90 (HEAD GOFF)", "N00010 F 2500", "N00015 G00 X3.0000 Y3.0000",
                                      "N00020 M03 K=GDIST", "N00025 G04 P G01 X5.0000 Y1.0000",
                                      "N00030 G01 X9.0000 Y1.0000", "N00035 G01 X9.0000 Y9.0000",
                                      "N00040 G01 X5.0000 Y1.0000", "N00045 M05", "N00050 M30"}));
  // Converting twice gives the same text.
  EXPECT_EQ(zeb_convert(code, t), text);

  // A template placed before the parameter block ends keeps the names.
  std::vector<std::string> early = {"#|FEEDRATE|2500", "HEAD|", "##|##|##", "HEAD|"};
  EXPECT_EQ(zeb_convert(early, t), "G90 (HEAD GOFF)\nF FEEDRATE\nG90 (HEAD GOFF)\nF 2500\n");

  // Nothing generated yet: no rows.
  EXPECT_EQ(zeb_convert({}, t), "");
  EXPECT_TRUE(zeb_number_rows("\n").empty());
  EXPECT_EQ(zeb_number_rows("a\r\n\r\n  \nb"), (std::vector<std::string>{"N00005 a", "N00010   ", "N00015 b"}));
  EXPECT_EQ(zeb_row_number(99995), "N99995");
  EXPECT_EQ(zeb_row_number(100000), "N100000");
}

TEST(ZebConvert, AnArcIsEnteredFromItsOwnStart) {
  machine_templates none;
  const std::string arc = "10.0000 5.0000 0 5.0000 270.0000 90.0000 + 10.0000 0.0000 10.0000 10.0000 A|";
  // Continuous: the arc starts where the line ended.
  EXPECT_EQ(zeb_convert({"MOVETO|0.0000|0.0000", "POLY|0.0000 0.0000 0 10.0000 0.0000 0 D|" + arc}, none),
            "G00 X0.0000 Y0.0000\nG01 X10.0000 Y0.0000\nG03 X10.0000 Y10.0000 I10.0000 J5.0000\n");
  // A gap before the arc is closed by a straight move to its start.
  EXPECT_EQ(zeb_convert({"MOVETO|0.0000|0.0000", "BBB|" + arc}, none),
            "G00 X0.0000 Y0.0000\nG01 X10.0000 Y0.0000\nG03 X10.0000 Y10.0000 I10.0000 J5.0000\n");
  EXPECT_EQ(zeb_convert({"MOVETO|10.0000|-0.0000", "BBB|" + arc}, none),
            "G00 X10.0000 Y-0.0000\nG03 X10.0000 Y10.0000 I10.0000 J5.0000\n");
}

TEST_F(Shipped, LeadTypesShapeEachContoursRows) {
  drawing d = zebfix::job_of({{zebfix::square_hole()}});
  std::vector<std::string> t = texts_of(program(d, "NONE", "LINE"));
  // Head (6 rows), then G00 to point A, the start template, the first lead piece.
  ASSERT_GE(t.size(), 13u);
  EXPECT_EQ(t[6], "G00 X5.0000 Y1.0000");
  EXPECT_EQ(t[7], "G00 Z 3.8");
  EXPECT_EQ(t[11], "G01 F 2500");
  EXPECT_EQ(t[12], "G01 X9.0000 Y1.0000");
  EXPECT_EQ(t[16], "G01 X5.0000 Y1.0000");
  EXPECT_EQ(t[17], "G01 X7.0000 Y3.0000");
  EXPECT_EQ(t[18], "M05 (torch off)");

  // One circle: two half circles between the start and end templates.
  t = texts_of(program(zebfix::job_of({{zebfix::outside_circle()}}), "ARC", "ARC"));
  EXPECT_EQ(t[6], "G00 X52.0000 Y37.0000");
  EXPECT_EQ(std::vector<std::string>(t.begin() + 12, t.begin() + 16),
            (std::vector<std::string>{"G03 X50.0000 Y39.0000 I50.0000 J37.0000",
                                      "G02 X50.0000 Y61.0000 I50.0000 J50.0000",
                                      "G02 X50.0000 Y39.0000 I50.0000 J50.0000",
                                      "G03 X48.0000 Y37.0000 I50.0000 J37.0000"}));
  EXPECT_EQ(t[16], "M05 (torch off)");
}

TEST_F(Shipped, WholeJobsGiveConsistentArcsAndTheInterpreterAcceptsThem) {
  polyline slot_on_arc = zebfix::slot();
  slot_on_arc.lead_index = 3;
  slot_on_arc.lead_x = -13.5355339;
  slot_on_arc.lead_y = 3.5355339;
  polyline rounded = zebfix::contour(
      "OUTSIDE",
      {"0 200 0 0 230 0 D", "5 230 0 5 180 90 - 0 230 5 235 A", "5 235 0 45 235 0 D",
       "45 230 0 5 90 0 - 45 235 50 230 A", "50 230 0 50 200 0 D", "50 200 0 0 200 0 D"},
      3, 48.5355339, 233.5355339);
  drawing d = zebfix::job_of({{zebfix::square_hole(), zebfix::outside_circle(), zebfix::outside_circle(3)},
                              {zebfix::slot(), slot_on_arc},
                              {zebfix::centre_square(), zebfix::contour("CENTRE", {"0 0 0 20 0 + K"}, 0, 20, 0)},
                              {rounded},
                              {zebfix::contour("OUTSIDE", {"40 10 0 2.5 270 270.000006 - 40 7.5 40 7.5 A"}, 0, 42.5, 10),
                               zebfix::contour("CENTRE",
                                               {"7.5 7.5 0 1.04 225 224.99999427 + 6.764619 6.764619 6.764619 "
                                                "6.764619 A"},
                                               0, 0, 0)}});
  const char* types[] = {"LINE", "ARC", "NONE"};
  int n = 0;
  for (const char* in : types) {
    for (const char* out : types) {
      SCOPED_TRACE(std::string(in) + " " + out);
      std::vector<std::string> rows = program(d, in, out);
      EXPECT_GT(rows.size(), 80u);
      expect_accepted(rows, "job" + std::to_string(n++) + ".nc");
    }
  }
  // The inch machine as well.
  TABLE_im = 0;
  setoptions2();
  expect_accepted(program(zebfix::job_of({{zebfix::square_hole(), zebfix::slot()}}), "ARC", "ARC", "plasma_inch"),
                  "inch.nc");
}
