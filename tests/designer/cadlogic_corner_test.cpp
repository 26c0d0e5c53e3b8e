#include "cadlogic_fixture.h"

#include <cmath>

#include "geom_reverse.h"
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
    pick_row = 1;
    pick_element = element;
  }
  corner_result press(const std::string& radius, bool arc) {
    return cad_round_corner(l.parts, pick_row, pick_element, type, ents, radius, arc);
  }
  int pick_row = 1, pick_element = -1;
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
  // A radius below 0 would cut a notch outside the contour; one beyond the
  // sheet is no radius of this scale.
  for (const char* r : {"-1", "-0.5", "1e300", "77"}) {
    EXPECT_EQ(press(r, true), corner_result::refused) << r;
    EXPECT_EQ(press(r, false), corner_result::refused) << r;
  }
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
  EXPECT_TRUE(cad_label_rounds("Round"));
  EXPECT_FALSE(cad_label_rounds("round"));
  EXPECT_FALSE(cad_label_rounds(""));
}

// The pick follows its contour through every change of the part list, or is
// forgotten when the contour is gone; it never rounds the contour that has
// taken its row number.
TEST_F(Corner, PickFollowsItsContourThroughPartListChanges) {
  const std::string outer = "0#OUTSIDE CUT#" + INVERT_POLY(ccw_square(0, 0, 50));
  const std::string hole = "1#INSIDE CUT#" + ccw_square(20, 20, 10);
  const std::string open = "2#CENTRE CUT#" + std::string("60 0 0 70 0 0 D|70 0 0 70 10 0 D|");
  struct Case {
    const char* name;
    int selected;
    bool (*change)(cadlist&);
    int row_after;  // where the outer square is rounded; -1 refused
  } cases[] = {
      {"up", 2, cad_part_up, 2},
      {"down", 1, cad_part_down, 2},
      {"remove another row", 2, cad_part_remove, 1},
      {"remove the picked row", 1, cad_part_remove, -1},
      {"reverse the picked row", 1, cad_invert_selected, -1},
      {"reverse another row", 2, cad_invert_selected, 1},
      {"arrange", 0, arangepart4contourcutting, 3},
      {"to clipboard", 1, cad_copy_to_clipboard, -1},
      {"remove all", 0, [](cadlist& p) { p.clear(); return true; }, -1},
      {"a row added", 0, [](cadlist& p) { p.add("3#INSIDE CUT#" + ccw_square(5, 5, 2)); return true; }, 1},
  };
  for (const Case& k : cases) {
    l.parts.rows = {outer, hole, open};
    l.parts.select(0);
    double px = 0, py = 0;
    tab2mouseklik(l.parts, 50, 0, type, pick_row, pick_element, px, py, ents);
    ASSERT_EQ(pick_row, 1) << k.name;
    ASSERT_EQ(px, 50) << k.name;
    l.parts.select(k.selected);
    ASSERT_TRUE(k.change(l.parts)) << k.name;
    const std::vector<std::string> before = l.parts.rows;
    corner_result r = press("5", true);
    if (k.row_after < 0) {
      EXPECT_EQ(r, corner_result::refused) << k.name;
      EXPECT_EQ(l.parts.rows, before) << k.name;
      EXPECT_EQ(pick_row, -1) << k.name << ": forgotten";
      EXPECT_EQ(press("5", true), corner_result::refused) << k.name;
      continue;
    }
    ASSERT_EQ(r, corner_result::done) << k.name;
    EXPECT_EQ(pick_row, k.row_after) << k.name;
    ASSERT_EQ(l.parts.size(), static_cast<int>(before.size())) << k.name;
    for (int i = 1; i <= l.parts.size(); ++i) {
      if (i == k.row_after) continue;
      EXPECT_EQ(l.parts.text(i), before[static_cast<std::size_t>(i - 1)]) << k.name << " row " << i;
    }
    std::vector<std::string> f = split(l.parts.text(k.row_after), '#');
    ASSERT_EQ(f.size(), 3u) << k.name;
    EXPECT_EQ(f[1], "OUTSIDE CUT") << k.name;
    EXPECT_EQ(polyline_pieces(f[2]).size(), 5u) << k.name << ": the outer square, rounded once";
    EXPECT_NE(f[2].find(" A|"), std::string::npos) << k.name;
  }
}

// The case as reported: a 50 x 50 square and a 10 x 10 square inside it,
// corner (50, 0) picked, row 2 moved up, Round with 10: the hole stays a
// square and the outer square is not doubled.
TEST_F(Corner, UpAfterPickingLeavesTheHoleAlone) {
  l.parts.rows = {"0#INSIDE CUT#" + ccw_square(0, 0, 50), "1#INSIDE CUT#" + ccw_square(20, 20, 10)};
  double px = 0, py = 0;
  tab2mouseklik(l.parts, 50, 0, type, pick_row, pick_element, px, py, ents);
  l.parts.select(2);
  ASSERT_TRUE(cad_part_up(l.parts));
  const std::string hole = l.parts.text(1);
  ASSERT_EQ(press("10", true), corner_result::done);
  EXPECT_EQ(l.parts.text(1), hole);
  EXPECT_NE(l.parts.text(2).find(" A|"), std::string::npos);
  EXPECT_EQ(pick_row, 2);
}
