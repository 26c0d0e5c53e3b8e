#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model_fixtures.h"
#include "polyline.h"

using fx::arc;
using fx::circle;
using fx::line;
using fx::polygon;

namespace {
const double DEG = 0.017453292519944444;
}

class CornerTest : public fx::InchTest {};

TEST_F(CornerTest, SquareCornersAreRightAngles) {
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "INSIDE");
  pl.calc_angles(0.25);
  for (const entity& e : pl.entities) EXPECT_NEAR(e.corner_angle, 90, 1e-9);
}

TEST_F(CornerTest, CornerBesideAnElementOfNoLengthIsStraightOnNotNaN) {
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, "INSIDE");
  pl.calc_angles(0.25);
  for (const entity& e : pl.entities) EXPECT_TRUE(std::isfinite(e.corner_angle));
  EXPECT_NEAR(pl.entities[0].corner_angle, 90, 1e-9) << "measured across the point";
  EXPECT_EQ(pl.entities[1].corner_angle, 180);
  // The element of no length is then merged away, the real corners stay.
  pl.remove_colinear();
  ASSERT_EQ(pl.entities.size(), 4u);
  pl.kalkarea();
  EXPECT_NEAR(std::fabs(pl.area), 100, 1e-9);
}

TEST_F(CornerTest, StraightContinuationsMergeAboveTheLimitOnly) {
  polyline pl;
  pl.append(line(0, 0, 5, 0));
  pl.append(line(5, 0, 10, 0));
  pl.calc_angles(0.25);
  EXPECT_NEAR(pl.entities[0].corner_angle, 180, 1e-9);
  polyline at_limit = pl;
  pl.remove_colinear();
  ASSERT_EQ(pl.entities.size(), 1u);
  EXPECT_DOUBLE_EQ(pl.entities[0].x2, 10);
  EXPECT_EQ(pl.entities[0].text, "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D");

  at_limit.entities[0].corner_angle = 179;
  at_limit.entities[1].corner_angle = 179;
  at_limit.remove_colinear();
  EXPECT_EQ(at_limit.entities.size(), 2u);

  polyline one;
  one.append(line(0, 0, 5, 0));
  one.entities[0].corner_angle = 180;
  one.remove_colinear();
  EXPECT_EQ(one.entities.size(), 1u);
  EXPECT_EQ(one.entities[0].text, "0.000000 0.000000 0 5.000000 0.000000 0 D");
}

// A square whose last side is split in two stays a square: the merged side
// takes over the corner of the part it absorbed, so the wrap-around step
// does not merge across the real corner.
TEST_F(CornerTest, MergedSideKeepsTheRealCorner) {
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, "INSIDE");
  pl.calc_angles(0.25);
  pl.remove_colinear();
  ASSERT_EQ(pl.entities.size(), 4u);
  pl.kalkarea();
  EXPECT_NEAR(std::fabs(pl.area), 100, 1e-9);
  EXPECT_DOUBLE_EQ(pl.entities[3].x1, 0);
  EXPECT_DOUBLE_EQ(pl.entities[3].y1, 10);
  EXPECT_DOUBLE_EQ(pl.entities[3].y2, 0);
  EXPECT_NEAR(pl.entities[3].corner_angle, 90, 1e-9);
}

TEST_F(CornerTest, ArcsOfOneCircleMerge) {
  struct Case {
    double dx;
    std::string dir2;
    double a2_1, a2_2;
    std::size_t left;
  } cases[] = {
      {0.0005, "+", 90, 180, 1},  // within 0.001: merged
      {0.002, "+", 90, 180, 2},   // apart
      {0, "-", 90, 0, 2},         // turns back: stays
      {0, "+", 180, 360, 2},      // would close the circle: stays
  };
  for (const Case& c : cases) {
    polyline pl;
    pl.append(arc(0, 0, 5, 0, c.a2_1, "+"));
    pl.append(c.dir2 == "+" ? arc(c.dx, 0, 5, c.a2_1, c.a2_2, "+")
                            : arc(c.dx, 0, 5, c.a2_1, c.a2_2, "-"));
    pl.remove_colinear();
    EXPECT_EQ(pl.entities.size(), c.left) << c.dx << c.dir2 << c.a2_2;
    if (c.left == 1) {
      EXPECT_NEAR(pl.entities[0].a2, 180, 1e-9);
      EXPECT_NEAR(pl.entities[0].x2, -5 + c.dx, 1e-6);
    }
  }
}

TEST_F(CornerTest, HairpinIsCutBackAndBridged) {
  // (0,0) -> (10,0) -> back at 5 degrees -> (0,0)
  double px = 10 - 10 * std::cos(5 * DEG), py = 10 * std::sin(5 * DEG);
  polyline pl = polygon({{0, 0}, {10, 0}, {px, py}}, "INSIDE");
  pl.calc_angles(0.25);
  EXPECT_NEAR(pl.entities[0].corner_angle, 5, 1e-4);
  pl.calculated_angles_fix_sharp_corners(0.25);
  ASSERT_EQ(pl.entities.size(), 4u);
  EXPECT_XY(pl.entities[0].x2, pl.entities[0].y2, 9.875, 0, 1e-9);
  const entity& bridge = pl.entities[1];
  EXPECT_EQ(bridge.type, "D");
  EXPECT_DOUBLE_EQ(bridge.x1, pl.entities[0].x2);
  EXPECT_DOUBLE_EQ(bridge.x2, pl.entities[2].x1);
  EXPECT_DOUBLE_EQ(bridge.y2, pl.entities[2].y1);
  EXPECT_XY(pl.entities[2].x1, pl.entities[2].y1, 10 - 0.125 * std::cos(5 * DEG), 0.125 * std::sin(5 * DEG), 1e-6);
}

// An open contour has no corner at its open end: the repair neither trims
// its ends nor bridges the gap back to its start, and its last element is
// never merged into its first.  Corners between its own elements are still
// repaired and merged.
TEST_F(CornerTest, OpenContourKeepsItsOpenEnd) {
  struct Case {
    const char* name;
    std::vector<entity> elements;
    std::size_t after;  // element count after repair and merge
  } cases[] = {
      {"single line", {line(0, 0, 2, 0)}, 1},
      {"an L", {line(0, 0, 2, 0), line(2, 0, 2, 2)}, 2},
      {"last runs on into the first", {line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, -2, 0), line(-2, 0, -1, 0)}, 4},
      {"a hairpin inside", {line(0, 0, 10, 0), line(10, 0, 0, 1)}, 3},
      {"a straight continuation inside", {line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 2, 2)}, 2},
  };
  for (const Case& c : cases) {
    polyline pl;
    for (const entity& e : c.elements) pl.append(e);
    pl.calc_angles(0.25, true);
    EXPECT_EQ(pl.entities.back().corner_angle, 180) << c.name << ": no corner at the open end";
    pl.calculated_angles_fix_sharp_corners(0.25, true);
    pl.calc_angles(0.25, true);
    pl.remove_colinear(true);
    ASSERT_EQ(pl.entities.size(), c.after) << c.name;
    EXPECT_XY(pl.entities.front().x1, pl.entities.front().y1, c.elements.front().x1, c.elements.front().y1, 0);
    EXPECT_XY(pl.entities.back().x2, pl.entities.back().y2, c.elements.back().x2, c.elements.back().y2, 0);
    // The same elements taken as closed are bridged back to the start.
    polyline closed;
    for (const entity& e : c.elements) closed.append(e);
    closed.calc_angles(0.25);
    closed.calculated_angles_fix_sharp_corners(0.25);
    EXPECT_GT(closed.entities.size(), c.elements.size()) << c.name;
  }
}

TEST_F(CornerTest, ShortArmShrinksInsteadOfRunningBackwards) {
  double px = 10 - 0.05 * std::cos(5 * DEG), py = 0.05 * std::sin(5 * DEG);
  polyline pl;
  pl.append(line(0, 0, 10, 0));
  pl.append(line(10, 0, px, py));
  pl.append(line(px, py, 10, 3));
  pl.append(line(10, 3, 0, 0));
  pl.calc_angles(0.25);
  ASSERT_LT(pl.entities[0].corner_angle, 10);
  pl.calculated_angles_fix_sharp_corners(0.25);
  for (const entity& e : pl.entities) fx::expect_finite(e);
  // The short arm (0.05 long) keeps its direction or shrinks to a point.
  bool found = false;
  for (const entity& e : pl.entities) {
    if (std::fabs(e.x2 - px) < 1e-6 && std::fabs(e.y2 - py) < 1e-6 && e.lng() < 0.06) {
      found = true;
      EXPECT_LE(e.x2 - e.x1, 1e-12);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(CornerTest, RemoveNodeActsOnlyWithinItsRange) {
  polyline six = polygon({{0, 0}, {5, -1}, {10, 0}, {10, 10}, {5, 11}, {0, 10}}, "INSIDE");
  polyline five = polygon({{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}}, "INSIDE");
  for (unsigned i : {0u, 1u, 5u, 6u, 99u}) {
    polyline p = six;
    p.remove_node(i);
    EXPECT_EQ(p.entities.size(), 6u) << i;
  }
  for (unsigned i : {2u, 3u}) {
    polyline p = five;
    p.remove_node(i);
    EXPECT_EQ(p.entities.size(), 5u) << i;
  }
  polyline p = six;
  p.lead_index = 4;
  p.remove_node(2);  // the vertex (10, 0) goes
  ASSERT_EQ(p.entities.size(), 5u);
  EXPECT_DOUBLE_EQ(p.entities[1].x1, 5);
  EXPECT_DOUBLE_EQ(p.entities[1].x2, 10);
  EXPECT_DOUBLE_EQ(p.entities[1].y2, 10);
  EXPECT_EQ(p.lead_index, 0u);
  EXPECT_DOUBLE_EQ(p.lead_x, 2.5);
  EXPECT_DOUBLE_EQ(p.lead_y, -0.5);
}

TEST_F(CornerTest, ShakeRotatesTheStartByThree) {
  polyline pl = polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, "INSIDE");
  pl.lead_index = 2;
  pl.shake_it_baby();
  EXPECT_DOUBLE_EQ(pl.entities[0].x1, 3);
  EXPECT_DOUBLE_EQ(pl.entities[4].x1, 2);
  EXPECT_EQ(pl.lead_index, 0u);
  EXPECT_DOUBLE_EQ(pl.lead_x, 3.5);
}

// The clean-up passes shake every contour: a circular hole's lead stays on
// the circle (it has no chord: its end points are 0), an arc's lead on the
// arc.
TEST_F(CornerTest, ShakeKeepsTheLeadOnACircleOrAnArc) {
  struct Case {
    const char* text;
    double x, y;
  } cases[] = {
      {"5 7 0 2 0 + K", 7, 7},        // circle centre (5, 7), r 2, starting at 0 degrees
      {"5 7 0 2 90 + K", 5, 9},       // starting at 90 degrees
      {"0 0 0 1 0 180 + 1 0 -1 0 A", 0, 1},  // half circle through (0, 1)
  };
  for (const Case& c : cases) {
    polyline pl;
    pl.cut_type = "INSIDE";
    pl.append(entity(c.text));
    pl.shake_it_baby();
    EXPECT_NEAR(pl.lead_x, c.x, 1e-9) << c.text;
    EXPECT_NEAR(pl.lead_y, c.y, 1e-9) << c.text;
    EXPECT_EQ(pl.lead_index, 0u);
  }
}

TEST_F(CornerTest, LeadChoiceByCutSide) {
  polyline in = polygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, "INSIDE");
  in.findbestposition4lead();
  EXPECT_EQ(in.lead_index, 0u);
  EXPECT_DOUBLE_EQ(in.lead_x, 5);
  EXPECT_DOUBLE_EQ(in.lead_y, 0);
  EXPECT_DOUBLE_EQ(in.p3x, 5);

  // Clockwise square with a notch from the top down to y = 5, never drawn:
  // the box comes from the contour itself.
  polyline out = polygon(
      {{0, 0}, {0, 10}, {4, 10}, {4, 5}, {6, 5}, {6, 10}, {10, 10}, {10, 0}}, "OUTSIDE");
  ASSERT_FALSE(out.box_is_set());
  out.findbestposition4lead();
  EXPECT_EQ(out.lead_index, 3u);
  EXPECT_DOUBLE_EQ(out.lead_x, 5);
  EXPECT_DOUBLE_EQ(out.lead_y, 5);
  EXPECT_DOUBLE_EQ(out.xmin, 0);
  EXPECT_DOUBLE_EQ(out.ymax, 10);
  EXPECT_DOUBLE_EQ(out.p1y, 5);

  // A stored box is read as it stands.
  polyline stored = out;
  stored.xmin = -1000;
  stored.xmax = 1000;
  stored.ymin = -1000;
  stored.ymax = 10;
  stored.findbestposition4lead();
  EXPECT_EQ(stored.lead_index, 7u) << "the element farthest below the box's top";

  polyline centre = in;
  centre.cut_type = "CENTRE";
  centre.lead_index = 3;
  centre.findbestposition4lead();
  EXPECT_EQ(centre.lead_index, 0u);
  EXPECT_DOUBLE_EQ(centre.lead_x, 0);
  EXPECT_DOUBLE_EQ(centre.lead_y, 0);

  polyline other = in;
  other.cut_type = "SOMETHING";
  other.lead_x = 42;
  other.findbestposition4lead();
  EXPECT_DOUBLE_EQ(other.lead_x, 42);
  EXPECT_DOUBLE_EQ(other.p2x, 42);
}

TEST_F(CornerTest, LoneCircleLeadsAtItsStartAngleAndKeepsTheCopies) {
  polyline pl;
  pl.cut_type = "INSIDE";
  pl.append(circle(1, 2, 3, 90, "+"));
  pl.p1x = 7;
  pl.findbestposition4lead();
  EXPECT_EQ(pl.lead_index, 0u);
  EXPECT_XY(pl.lead_x, pl.lead_y, 1, 5, 1e-9);
  EXPECT_EQ(pl.p1x, 7);
}

TEST_F(CornerTest, EmptyPolylineSurvivesEveryOperation) {
  polyline pl;
  pl.cut_type = "OUTSIDE";
  pl.calc_angles(0.25);
  pl.calculated_angles_fix_sharp_corners(0.25);
  pl.remove_colinear();
  pl.remove_node(2);
  pl.shake_it_baby();
  pl.findbestposition4lead();
  pl.compute_box_from_contour();
  EXPECT_FALSE(pl.box_is_set());
  EXPECT_TRUE(pl.entities.empty());
  fx::expect_finite(pl);
}
