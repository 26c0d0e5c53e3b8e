#include "cadlogic_fixture.h"

#include <cmath>

using TextMoves = CadTest;

TEST_F(TextMoves, MovesOfEntityAndPolylineStrings) {
  EXPECT_EQ(movedxdy("1 2 0 3 4 0 D", 1, -1),
            "2.000000 1.000000 0.000000 4.000000 3.000000 0.000000 D");
  EXPECT_EQ(movedxdy("0 0 0 1 0 90 + 1 0 0 1 A", 2, 3),
            "2.000000 3.000000 0.000000 1.000000 0.000000 90.000000 + 3.000000 3.000000 "
            "2.000000 4.000000 A");
  // A full circle keeps its contour: it moves by its centre.
  EXPECT_EQ(movedxdy("5 5 0 1 0 - K", 1, 1),
            "6.000000 6.000000 0.000000 1.000000 0.000000 - K");
  EXPECT_EQ(movepolydxdy("5 5 0 1 0 - K|", -5, -5),
            "0.000000 0.000000 0.000000 1.000000 0.000000 - K|");
  EXPECT_EQ(movedxdy("x 2 0 3 4 0 D", 1, 1), "");
  EXPECT_EQ(movepolydxdy("0 0 0 1 0 0 D|1 0 0 1 1 0 D|", 1, 0),
            "1.000000 0.000000 0.000000 2.000000 0.000000 0.000000 D|"
            "2.000000 0.000000 0.000000 2.000000 1.000000 0.000000 D|");
  EXPECT_EQ(movedxdy("1 2 0 3 4 0 D", 1e308, 1e308 * 10), "");
}

TEST_F(TextMoves, ScaleAllScalesTheConstructionAboutTheOrigin) {
  l.points.rows = {"P3 1.5 2", "G1 -1 -1"};
  l.lines.rows = {"L1 0 0 1 1"};
  l.circles.rows = {"C1 1 1 0.5"};
  l.intersections.rows = {"I0 1 1"};
  ASSERT_TRUE(scale_all(2, l.circles, l.points, l.lines));
  EXPECT_EQ(l.points.rows,
            std::vector<std::string>({"P3 3.000000 4.000000", "G1 -2.000000 -2.000000"}));
  EXPECT_EQ(l.lines.text(1), "L1 0.000000 0.000000 2.000000 2.000000");
  EXPECT_EQ(l.circles.text(1), "C1 2.000000 2.000000 1.000000");
  EXPECT_EQ(l.intersections.text(1), "I0 1 1");
  EXPECT_EQ(imageBOX, 48);
  // A factor that is no number, or products that overflow, change nothing.
  EXPECT_FALSE(scale_all(std::nan(""), l.circles, l.points, l.lines));
  EXPECT_FALSE(scale_all(1e307, l.circles, l.points, l.lines));
  // 0 would collapse the construction onto the origin, a negative factor
  // turn it over.
  EXPECT_FALSE(scale_all(0, l.circles, l.points, l.lines));
  EXPECT_FALSE(scale_all(-1, l.circles, l.points, l.lines));
  EXPECT_EQ(l.points.text(1), "P3 3.000000 4.000000");
  EXPECT_EQ(imageBOX, 48);
}

TEST_F(TextMoves, PickingTakesTheNearestEndPoint) {
  l.parts.add("0#OUTSIDE CUT#" + ccw_square(0, 0, 10));
  l.parts.add("1#INSIDE CUT#5 5 0 1 0 + K|");
  l.parts.add("2#INSIDE CUT#" + ccw_square(0, 0, 10));
  std::string type = "old";
  int row = 0, element = 0;
  double px = 0, py = 0;
  std::vector<entity> ents;
  // Near the start of the closed contour: its last element ends there; the
  // first of two equal rows wins.
  tab2mouseklik(l.parts, 0.1, 0.1, type, row, element, px, py, ents);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(element, 3);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(type, "OUTSIDE CUT");
  ASSERT_EQ(ents.size(), 4u);
  EXPECT_EQ(ents[1].type, "D");
  // A circle is never picked; no candidate leaves type and point alone.
  cadlist circles;
  circles.add("1#INSIDE CUT#5 5 0 1 0 + K|");
  tab2mouseklik(circles, 6, 5, type, row, element, px, py, ents);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(element, -1);
  EXPECT_TRUE(ents.empty());
  EXPECT_EQ(type, "OUTSIDE CUT");
  EXPECT_EQ(px, 0);
}
