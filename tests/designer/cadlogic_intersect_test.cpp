#include "cadlogic_fixture.h"

using Intersections = CadTest;

TEST_F(Intersections, EmptyConstructionGivesOnlyThePointRowsAsSnapPoints) {
  generate_intersections(l);
  EXPECT_TRUE(l.intersections.empty());
  EXPECT_TRUE(l.circles2.empty());
  ASSERT_EQ(all_pts.size(), 1u);
  EXPECT_EQ(all_pts[0].line, "P1 0 0");
  EXPECT_EQ(all_pts[0].name, "P1");
}

TEST_F(Intersections, CrossingsOfLinesAndCircles) {
  struct tcase {
    std::vector<std::string> lines, circles;
    std::vector<std::string> rows;
  };
  const std::vector<tcase> cases = {
      // crossing beyond both drawn segments still counts; written with 4 decimals
      {{"L0 0 -1 1 -1", "L1 2.5 5 2.5 6"}, {}, {"I0 2.5000 -1.0000"}},
      // parallel and identical lines give nothing
      {{"L0 0 0 1 0", "L1 0 1 1 1", "L2 0 0 1 0"}, {}, {}},
      // three lines through one point: three rows, consecutive names
      {{"L0 -1 0 1 0", "L1 0 -1 0 1", "L2 -1 -1 1 1"},
       {},
       {"I0 0.0000 0.0000", "I1 0.0000 0.0000", "I2 0.0000 0.0000"}},
      // line through a circle: two points, the one further along the line first
      {{"L0 -5 0 5 0"}, {"C0 0 0 2"}, {"I0 2.0000 0.0000", "I1 -2.0000 0.0000"}},
      // line touching a circle: one point, the foot from the centre
      {{"L0 -5 2 5 2"}, {"C0 0 0 2"}, {"I0 0.0000 2.0000"}},
      // circles touching from outside: one row; concentric copies: none
      {{}, {"C0 0 0 1", "C1 3 0 2", "C2 0 0 1"}, {"I0 1.0000 -0.0000", "I1 1.0000 -0.0000"}},
      // a row that is no number takes part in no pair
      {{"L0 a 0 1 0", "L1 0 -1 0 1"}, {}, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    l.lines.rows = cases[i].lines;
    l.circles.rows = cases[i].circles;
    generate_intersections(l);
    EXPECT_EQ(l.intersections.rows, cases[i].rows) << i;
    EXPECT_EQ(l.circles2.rows, l.circles.rows) << i;
  }
}

TEST_F(Intersections, ContourEndPointsAndSnapPointOrder) {
  l.parts.add("0#OUTSIDE CUT#" + ccw_square(0, 0, 10));
  l.parts.add("1#INSIDE CUT#1 1 0 1 0 0 + 2 1 1 2 A|");
  l.parts.add("2#INSIDE CUT#5 5 0 1 0 + K|");
  l.points.add("G1 7 7");
  generate_intersections(l);
  ASSERT_EQ(l.intersections.size(), 8 + 2);
  EXPECT_EQ(l.intersections.text(1), "I0 0.0000 0.0000");
  EXPECT_EQ(l.intersections.text(2), "I1 10.0000 0.0000");
  EXPECT_EQ(l.intersections.text(9), "I8 2.0000 1.0000");
  EXPECT_EQ(l.intersections.text(10), "I9 1.0000 2.0000");
  ASSERT_EQ(all_pts.size(), 2u + 10u);
  EXPECT_EQ(all_pts[1].name, "G1");
  EXPECT_EQ(all_pts[2].name, "I0");
  EXPECT_EQ(all_pts[11].x, 1);
  EXPECT_EQ(all_pts[11].y, 2);
}

TEST_F(Intersections, NearestPointAndTheLongConstructionLine) {
  l.points.rows = {"P0 1 0", "P1 0 1", "P2 5 5"};
  generate_intersections(l);
  double px = -7, py = -7;
  ASSERT_TRUE(find_nearest_point(0, 0, px, py));  // equal distance: the first listed
  EXPECT_EQ(px, 1);
  EXPECT_EQ(py, 0);
  ASSERT_TRUE(find_nearest_point(900, 900, px, py));  // however far away
  EXPECT_EQ(px, 5);
  all_pts.clear();
  px = -7;
  EXPECT_FALSE(find_nearest_point(0, 0, px, py));
  EXPECT_EQ(px, -7);

  double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
  extendsegment(x1, y1, x2, y2);
  EXPECT_NEAR(x1, 100, 1e-9);
  EXPECT_NEAR(x2, -100, 1e-9);
  EXPECT_NEAR(y1, 0, 1e-9);
  x1 = y1 = x2 = y2 = 3;
  extendsegment(x1, y1, x2, y2);
  EXPECT_EQ(x1 + y1 + x2 + y2, 0);
}
