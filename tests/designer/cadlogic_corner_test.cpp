#include "cadlogic_fixture.h"

#include <cmath>

#include "geom_text.h"

class Corner : public CadTest {
 protected:
  std::string type = "OUTSIDE CUT";
  std::vector<entity> ents;
  // Puts the polyline string as the only part-list row and picks its
  // element `element` the way the canvas does.
  void pick(const std::string& poly, int element) {
    l.parts.clear();
    l.parts.add("0#" + type + "#" + poly);
    ents.clear();
    for (const std::string& p : split(poly, '|')) ents.push_back(entity(p));
    pick_element = element;
  }
  corner_result press(const std::string& radius, bool arc) {
    return cad_round_corner(l.parts, 1, pick_element, type, ents, radius, arc);
  }
  int pick_element = -1;
};

TEST_F(Corner, RoundingAndChamferOfASquareCorner) {
  pick(ccw_square(0, 0, 10), 0);
  ASSERT_EQ(press("2", true), corner_result::done);
  ASSERT_EQ(ents.size(), 5u);
  EXPECT_EQ(ents[0].x2, 8);
  EXPECT_EQ(ents[2].x1, 10);
  EXPECT_EQ(ents[2].y1, 2);
  const entity& a = ents[1];
  EXPECT_EQ(a.type, "A");
  EXPECT_EQ(a.dir, "+");
  EXPECT_NEAR(a.r, 2, 1e-9);
  EXPECT_NEAR(a.xc, 8, 1e-9);
  EXPECT_NEAR(a.yc, 2, 1e-9);
  EXPECT_EQ(a.text, "8.000000 2.000000 0 2.000000 270.000000 0.000000 + 8.000000 0.000000 "
                    "10.000000 2.000000 A");
  std::vector<std::string> row = split(l.parts.text(1), '#');
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], "OUTSIDE CUT");
  EXPECT_EQ(polyline_pieces(row[2]).size(), 5u);
  // Pressing again at once looks at the new arc: refused.
  EXPECT_EQ(press("2", true), corner_result::refused);

  pick(ccw_square(0, 0, 10), 0);
  ASSERT_EQ(press("2", false), corner_result::done);
  EXPECT_EQ(ents[1].text, "8.000000 0.000000 0 10.000000 2.000000 0 D");

  // The corner at the end of the last line joins it to the first one; the
  // new element goes to the end.
  pick(ccw_square(0, 0, 10), 3);
  ASSERT_EQ(press("2", false), corner_result::done);
  ASSERT_EQ(ents.size(), 5u);
  EXPECT_EQ(ents[4].text, "0.000000 2.000000 0 2.000000 0.000000 0 D");
  EXPECT_EQ(ents[0].x1, 2);
}

TEST_F(Corner, SetBackLimitsAndRefusals) {
  pick(ccw_square(0, 0, 10), 0);
  EXPECT_EQ(press("5.0001", true), corner_result::too_big);
  EXPECT_EQ(press("abc", true), corner_result::refused);
  EXPECT_EQ(press("", true), corner_result::refused);
  EXPECT_EQ(press("0", true), corner_result::refused);
  EXPECT_EQ(ents.size(), 4u);
  EXPECT_EQ(press("5", true), corner_result::done);

  pick(ccw_square(0, 0, 10), -1);
  EXPECT_EQ(press("1", true), corner_result::refused);
  // Line followed by an arc, a single line, collinear lines, an open contour.
  const std::vector<std::string> refused = {
      "0 0 0 10 0 0 D|10 1 0 1 270 90 + 10 0 10 2 A|",
      "0 0 0 10 0 0 D|",
      "0 0 0 5 0 0 D|5 0 0 10 0 0 D|",
      "0 0 0 10 0 0 D|10 0 0 10 10 0 D|",
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    pick(refused[i], i == 3 ? 1 : 0);
    std::string before = l.parts.text(1);
    EXPECT_EQ(press("1", true), corner_result::refused) << i;
    EXPECT_EQ(l.parts.text(1), before) << i;
  }
}

TEST_F(Corner, RadiusFollowsTheCornerAngle) {
  // Interior angle 120 degrees at (10, 0): the arc's radius is tan(60).
  double ex = 10 + 10 * std::cos(60 * M_PI / 180), ey = 10 * std::sin(60 * M_PI / 180);
  std::string poly = "0 0 0 10 0 0 D|10 0 0 " + double_to_string(ex, 9) + " " +
                     double_to_string(ey, 9) + " 0 D|" + double_to_string(ex, 9) + " " +
                     double_to_string(ey, 9) + " 0 0 0 0 D|";
  pick(poly, 0);
  ASSERT_EQ(press("1", true), corner_result::done);
  EXPECT_NEAR(ents[1].r, std::tan(60 * M_PI / 180), 1e-5);
  // A negative set-back lies beyond the corner on the lines' extensions.
  pick(ccw_square(0, 0, 10), 0);
  ASSERT_EQ(press("-1", false), corner_result::done);
  EXPECT_EQ(ents[0].x2, 11);
  EXPECT_EQ(ents[2].y1, -1);
  EXPECT_TRUE(cad_label_rounds("Round"));
  EXPECT_FALSE(cad_label_rounds("round"));
  EXPECT_FALSE(cad_label_rounds(""));
}
