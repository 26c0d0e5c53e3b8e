#include "cadlogic_fixture.h"

#include "textfile.h"

class Program : public CadTest {
 protected:
  std::vector<std::string> messages;
  // Runs the program text through the program file, as the RUN button does.
  void run(const std::string& text) {
    messages.clear();
    ASSERT_TRUE(cad_run_program(l, text, messages));
  }
  std::string last_point() const { return l.points.text(l.points.size()); }
};

TEST_F(Program, PointsCirclesAndPenMoves) {
  run("p 1 2\nP 1 2 \nCD 3\nCR abc\n");
  ASSERT_EQ(l.points.size(), 3);
  EXPECT_EQ(l.points.text(2), "P1 1.000000 2.000000");
  EXPECT_EQ(l.points.text(3), "P2 1.000000 2.000000");
  EXPECT_EQ(l.circles.rows,
            std::vector<std::string>({"C0 1.000000 2.000000 1.500000", "C1 1.000000 2.000000 0.000000"}));
  EXPECT_EQ(xpos, 1);
  EXPECT_EQ(ypos, 2);
  // The text was written to the program file and the intersections rebuilt.
  EXPECT_EQ(textfile::read_whole(CAD_PROGRAM_FILE), "p 1 2\nP 1 2 \nCD 3\nCR abc\n");
  EXPECT_EQ(l.circles2.rows, l.circles.rows);
  // The radius that is no number is read as 0 and said so.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Line 4: \"ABC\" is not a number and was read as 0");
}

TEST_F(Program, LinesThatAreNotUnderstoodChangeNothingAndSayWhy) {
  run("P 1  2\n P 1 2\nCR 2 3\nQ 5\nP\t1\t2\n\nCA 5\n");
  // only CA acted: the lists are empty
  EXPECT_TRUE(l.points.empty());
  EXPECT_EQ(xpos, 0);
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], "Line 1: two blanks in a row; the line was not run");
  EXPECT_EQ(messages[1], "Line 2: a blank before the command; the line was not run");
  EXPECT_EQ(messages[2], "Line 3: \"CR\" takes 1 number; the line was not run");
  EXPECT_EQ(messages[3], "Line 4: unknown command \"Q\"");
  EXPECT_EQ(messages[4], "Line 5: unknown command \"P\t1\t2\"");
}

TEST_F(Program, TurnsAnglesAndStarredSteps) {
  run("P 0 0\nR 10\nAL 90 5");
  EXPECT_EQ(last_point(), "P3 10.000000 5.000000");
  use_unit(0);
  run("P 0 0\nR 10\nAR 90 5");
  EXPECT_EQ(last_point(), "P3 10.000000 -5.000000");
  use_unit(0);
  run("P 0 0\nR 10\nAL 180 5");
  EXPECT_EQ(last_point(), "P3 15.000000 0.000000");
  // U* adds a point but leaves the pen and its previous point: AL still turns
  // relative to the last real move.
  use_unit(0);
  run("P 0 0\nR 10\nU* 3\nAL 90 5");
  EXPECT_EQ(l.points.text(4), "P3 10.000000 3.000000");
  EXPECT_EQ(last_point(), "P4 10.000000 5.000000");
  use_unit(0);
  run("A 90 10\nP 0 0\nA 180 10");
  EXPECT_EQ(l.points.text(2), "P1 -0.000000 10.000000");
  EXPECT_EQ(last_point(), "P3 -10.000000 -0.000000");
  // With the pen on its previous point the turn takes the heading 0.
  use_unit(0);
  run("AL 90 5");
  EXPECT_EQ(last_point(), "P1 -0.000000 5.000000");
  // U with no number adds a point at the pen and counts as a move.
  use_unit(0);
  run("P 4 4\nU abc");
  EXPECT_EQ(last_point(), "P2 4.000000 4.000000");
  EXPECT_EQ(prevx, 4);
}

TEST_F(Program, NumbersOutOfRangeNeverReachARow) {
  run("P 1e999 nan\nP 1e308 0\nR 1e308\nCD inf\n");
  for (const std::string& r : l.points.rows) EXPECT_EQ(r.find("inf"), std::string::npos) << r;
  for (const std::string& r : l.points.rows) EXPECT_EQ(r.find("nan"), std::string::npos) << r;
  // A word naming no finite number stops its line; the overflowing step is
  // refused.
  EXPECT_EQ(l.points.size(), 2);
  EXPECT_EQ(l.points.text(2).substr(0, 8), "P1 10000");
  EXPECT_EQ(xpos, 1e308);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Line 1: \"1E999\" is no finite number; the line was not run");
  EXPECT_EQ(messages[1], "Line 3: the result lies at no finite position; nothing was added");
  EXPECT_EQ(messages[2], "Line 4: \"INF\" is no finite number; the line was not run");
  EXPECT_TRUE(l.circles.empty());
}

// Each line alone from the origin: what it adds and what it says.  A radius
// or diameter below 0 and a number no position has stop the line; negative
// coordinates are positions like any other; a word that is no decimal
// number (hexadecimal, a decimal comma, a unit behind it) reads as 0 and is
// named.
TEST_F(Program, NumberWordsTable) {
  struct Case {
    const char* line;
    const char* row;  // the row added ("" for none)
    const char* message;
  } cases[] = {
      {"CD -10", "", "Line 1: a diameter below 0; the line was not run"},
      {"CR -0.5", "", "Line 1: a radius below 0; the line was not run"},
      {"CR INF", "", "Line 1: \"INF\" is no finite number; the line was not run"},
      {"CR NAN", "", "Line 1: \"NAN\" is no finite number; the line was not run"},
      {"CR 1E400", "", "Line 1: \"1E400\" is no finite number; the line was not run"},
      {"CR 1e308", "", "Line 1: a radius above 76, larger than the sheet; the line was not run"},
      {"CD 152.5", "", "Line 1: a diameter above 152, larger than the sheet; the line was not run"},
      {"CD 152", "C0 0.000000 0.000000 76.000000", ""},
      {"P -INF 0", "", "Line 1: \"-INF\" is no finite number; the line was not run"},
      {"P 0 NAN", "", "Line 1: \"NAN\" is no finite number; the line was not run"},
      {"CR 0X10", "C0 0.000000 0.000000 0.000000", "Line 1: \"0X10\" is not a number and was read as 0"},
      {"P 1,5 2", "P1 0.000000 2.000000", "Line 1: \"1,5\" is not a number and was read as 0"},
      {"U 2MM", "P1 0.000000 0.000000", "Line 1: \"2MM\" is not a number and was read as 0"},
      {"P -5 -7.25", "P1 -5.000000 -7.250000", ""},
      {"CR -0", "C0 0.000000 0.000000 0.000000", ""},
      {"CD 3E0", "C0 0.000000 0.000000 1.500000", ""},
      {"P +1.5 .5", "P1 1.500000 0.500000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    use_unit(0);
    const int points = l.points.size(), circles = l.circles.size();
    run(std::string(c.line) + "\n");
    const std::string added = l.circles.size() > circles ? l.circles.text(l.circles.size())
                              : l.points.size() > points ? l.points.text(l.points.size())
                                                         : "";
    EXPECT_EQ(added, c.row);
    if (*c.message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
}

TEST_F(Program, TemplatesAndAnEmptyProgram) {
  const std::vector<std::string>& names = cad_command_names();
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "CLEARALL");
  EXPECT_EQ(names.back(), "ANGLE");
  EXPECT_EQ(cad_command_template("POINT"), "P x y");
  EXPECT_EQ(cad_command_template("CLEARLINES"), "CL");
  EXPECT_EQ(cad_command_template("ANGLERIGHT"), "AR ang dist");
  EXPECT_EQ(cad_command_template("point"), "");
  run(cad_command_template("POINT") + "\n");
  EXPECT_EQ(last_point(), "P1 0.000000 0.000000");
  l.lines.add("L0 0 0 1 1");
  l.lines.add("L1 0 1 1 0");
  run("");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(l.intersections.size(), 1);
}
