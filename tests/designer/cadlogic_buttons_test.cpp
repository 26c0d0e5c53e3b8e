/*
 * Exercises the button handlers that add points, pen moves, lines and circles: the row texts they
 * write, the pen globals and the fields they advance, and that refused input changes nothing.
 */
#include "cadlogic_fixture.h"

using Buttons = CadTest;

TEST_F(Buttons, PointsAndPenMoves) {
  prevx = prevy = -1;
  // Row 1 is the point the opened lists start with; the new row keeps the texts as typed.
  ASSERT_TRUE(cad_point_xy(l, "2", "3.50"));
  EXPECT_EQ(fields(l.points.text(2)), std::vector<std::string>({"2", "3.50"}));
  EXPECT_EQ(xpos, 2);
  EXPECT_EQ(ypos, 3.5);
  EXPECT_EQ(prevx, -1);  // the absolute point leaves the previous point

  use_unit(0);
  // Direction 8 with step 1 moves the pen from (0, 0) to (0, 1), written with four decimals, and
  // (0, 0) becomes the previous point.
  ASSERT_TRUE(cad_arrow(l, 8, "1"));
  EXPECT_EQ(fields(l.points.text(2)), std::vector<std::string>({"0.0000", "1.0000"}));
  EXPECT_EQ(ypos, 1);
  EXPECT_EQ(prevy, 0);
  ASSERT_TRUE(cad_arrow(l, 4, "abc"));  // no number: a step of 0
  EXPECT_EQ(fields(l.points.text(3)), std::vector<std::string>({"0.0000", "1.0000"}));

  use_unit(0);
  // Angle 90 and distance 2 give (0, 2) with six decimals; x is a value within rounding of zero
  // and prints as -0.000000.
  ASSERT_TRUE(cad_angle_distance(l, "90", "2"));
  EXPECT_EQ(fields(l.points.text(2)), std::vector<std::string>({"-0.000000", "2.000000"}));

  // Turns after the pen moved from (0, 0) to (10, 0).
  for (bool left : {true, false}) {
    use_unit(0);
    xpos = 10;
    // After moving from (0, 0) to (10, 0), a 90 degree turn of 5 ends at (10, 5) turning left and
    // (10, -5) turning right.
    ASSERT_TRUE(cad_turn(l, left, "90", "5"));
    EXPECT_EQ(fields(l.points.text(2)),
              std::vector<std::string>({"10.000000", left ? "5.000000" : "-5.000000"}));
    EXPECT_EQ(prevx, 10);
  }
}

TEST_F(Buttons, LinesAndCirclesAdvanceTheirFields) {
  std::string d;
  ASSERT_TRUE(cad_vline(l, "2", "0", d));
  EXPECT_EQ(fields(l.lines.text(1)), std::vector<std::string>({"2", "-10000", "2", "10000"}));
  for (const char* D : {"-3", "-2.7500", "-2.5000"}) {
    // Each press writes its line and raises d by the step 0.25, so after -2.5000 the field holds
    // -2.2500.
    ASSERT_TRUE(cad_hline(l, D, "0.25", d));
  }
  EXPECT_EQ(l.lines.text(4), "L3 -10000 -2.5000 10000 -2.5000");
  EXPECT_EQ(d, "-2.2500");

  std::string r;
  ASSERT_TRUE(cad_circle(l, "0", "0", "1.5", "0.5", r));
  EXPECT_EQ(fields(l.circles.text(1)), std::vector<std::string>({"0", "0", "1.5"}));
  EXPECT_EQ(r, "2.0000");

  ASSERT_TRUE(cad_line2p(l, "0", "0", "1", "1"));
  // The line through (0, 0) and (1, 1) is drawn 100 each way from the first point: 100 × cos 45° =
  // 70.710678.
  EXPECT_EQ(fields(l.lines.text(5)),
            std::vector<std::string>({"70.710678", "70.710678", "-70.710678", "-70.710678"}));
  std::string a;
  ASSERT_TRUE(cad_line_angle(l, "0", "0", "0", "22.5", a));
  EXPECT_EQ(fields(l.lines.text(6)),
            std::vector<std::string>({"100.000000", "0.000000", "-100.000000", "0.000000"}));
  EXPECT_EQ(a, "22.5000");
  // Intersections rebuilt: the lines cross the circle.
  EXPECT_FALSE(l.intersections.empty());
}

TEST_F(Buttons, RefusedPressesChangeNothing) {
  std::string out = "unchanged";
  const std::vector<std::string> bad = {"", "-", ".", "abc", "1e999", "nan", "inf"};
  for (const std::string& b : bad) {
    EXPECT_FALSE(cad_point_xy(l, b, "1")) << b;
    EXPECT_FALSE(cad_point_xy(l, "1", b)) << b;
    EXPECT_FALSE(cad_hline(l, b, "1", out)) << b;
    EXPECT_FALSE(cad_vline(l, b, "1", out)) << b;
    EXPECT_FALSE(cad_line2p(l, "0", "0", "1", b)) << b;
    EXPECT_FALSE(cad_line_angle(l, "0", b, "1", "0", out)) << b;
    EXPECT_FALSE(cad_circle(l, "0", "0", b, "0", out)) << b;
  }
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(l.points.size(), 1);
  EXPECT_TRUE(l.lines.empty());
  EXPECT_TRUE(l.circles.empty());
  EXPECT_EQ(xpos, 0);
  // A step that would leave the finite numbers is refused too.
  xpos = 1e308;
  // 1e308 + 1e308 overflows to infinity, so both moves are refused and the pen stays put.
  EXPECT_FALSE(cad_arrow(l, 6, "1e308"));
  EXPECT_FALSE(cad_angle_distance(l, "0", "1e308"));
  EXPECT_EQ(l.points.size(), 1);
  EXPECT_EQ(xpos, 1e308);
}

TEST_F(Buttons, TypedTextEntersTheRowOnlyAsItsNumber) {
  std::string r;
  // Text behind a number, a hexadecimal or a comma number is no number.
  for (const char* bad : {"3abc", "1.0 x", "0x3", "1,5"}) EXPECT_FALSE(cad_circle(l, " +2", bad, "1.0", "0", r)) << bad;
  EXPECT_FALSE(cad_circle(l, " +2", "3", "0x1", "0", r));
  EXPECT_TRUE(l.circles.empty());
  ASSERT_TRUE(cad_circle(l, " +2", "3 ", "1.0", "0", r));
  EXPECT_EQ(l.circles.text(1), "C0 +2 3 1.0");
  EXPECT_EQ(r, "1.0000");
}
