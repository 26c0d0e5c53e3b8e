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
  // the first line reads both as 0; the overflowing step is refused
  EXPECT_EQ(l.points.text(2), "P1 0.000000 0.000000");
  EXPECT_EQ(l.points.size(), 3);
  EXPECT_EQ(xpos, 1e308);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Line 1: \"1E999\" is out of range and was read as 0");
  EXPECT_EQ(messages[1], "Line 3: the result lies at no finite position; nothing was added");
  // CD with a diameter that is no finite number makes a circle of radius 0.
  ASSERT_EQ(l.circles.size(), 1);
  EXPECT_EQ(l.circles.text(1).substr(0, 8), "C0 10000");
  EXPECT_EQ(l.circles.text(1).substr(l.circles.text(1).size() - 18), " 0.000000 0.000000");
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
