// The part: copies from its outside contour, totals, hit tests, transforms,
// the polyline order, and a part without polylines.
#include <gtest/gtest.h>

#include "job_fixtures.h"

using jobfix::rect_part;
using jobfix::rect_poly;

// The lead points are the pairs ax/ay, lcx/lcy, lin_x/lin_y and lout_x/lout_y in that order. The
// outlines are copied from the last polyline.
TEST(Part, LeadPointListHasFourPointsWithThreeDecimals) {
  part pt = rect_part(0, 0, 4, 4);
  polyline& L = pt.polylines.back();
  L.ax = 1;
  L.ay = 2;
  L.lcx = 1;
  L.lcy = 2.1;
  L.lin_x = 0.9;
  L.lin_y = 2.1;
  L.lout_x = 1.1;
  L.lout_y = 2.1;
  L.broken_off = "off";
  pt.update_broken_polylines_for_outside_cut();
  EXPECT_EQ(pt.lead_points, "1.000 2.000|1.000 2.100|0.900 2.100|1.100 2.100|");
  EXPECT_EQ(pt.outline, L.broken);
  EXPECT_EQ(pt.outline_off, "off");
}

TEST(Part, UpdateLimitsCopiesTheLastPolylineOnly) {
  part pt;
  pt.append(rect_poly(1, 1, 2, 2, "INSIDE"));
  pt.append(rect_poly(0, 0, 10, 4));
  pt.polylines.back().lead_x = 3;
  pt.polylines.back().area = -40;
  // Only the last polyline, the outside rectangle, gives the box, the start and the area, so the
  // inside rectangle at 1 to 2 is ignored.
  pt.update_limits();
  EXPECT_DOUBLE_EQ(pt.xmin, 0);
  EXPECT_DOUBLE_EQ(pt.xmax, 10);
  EXPECT_DOUBLE_EQ(pt.cx, 5);
  EXPECT_DOUBLE_EQ(pt.cy, 2);
  EXPECT_DOUBLE_EQ(pt.start_x, 3);
  EXPECT_DOUBLE_EQ(pt.area, -40);
  EXPECT_EQ(pt.outer_poly, pt.polylines.back().poly);
  pt.update_n_polies();
  EXPECT_EQ(pt.n_polylines, 2);
  EXPECT_EQ(pt.n_entities, 8);
}

TEST(Part, ScaleMultipliesTheAreaOnceAndMoveLeavesTheCentre) {
  part pt;
  for (int i = 0; i < 3; ++i) pt.append(rect_poly(i, 0, i + 1, 1));
  pt.area = 2;
  // The area grows by the square of the factor once for the whole part, 2 × 9 = 18, however many
  // polylines it has.
  pt.scale_it(3, 0, 0);
  EXPECT_DOUBLE_EQ(pt.area, 18);

  part m = rect_part(0, 0, 2, 2);
  // The move shifts the box and the entities but leaves cx, the centre that MR turns about, at 1.
  m.move_it(5, 0);
  EXPECT_DOUBLE_EQ(m.xmin, 5);
  EXPECT_DOUBLE_EQ(m.xmax, 7);
  EXPECT_DOUBLE_EQ(m.cx, 1);
  EXPECT_DOUBLE_EQ(m.polylines[0].entities[0].x1, 5);
}

TEST(Part, SelectionByPointAndRectangle) {
  part pt = rect_part(0, 0, 4, 2);  // centre (2, 1)
  EXPECT_EQ(pt.point_in_polygon(1, 1), 1);
  EXPECT_EQ(pt.point_in_polygon(5, 1), 0);
  pt.select_or_deselect(1, 1);
  EXPECT_TRUE(pt.selected);
  pt.select_or_deselect(1, 1);
  EXPECT_FALSE(pt.selected);
  pt.select_or_deselect(9, 9);
  EXPECT_FALSE(pt.selected);
  // A closed contour is hit only from inside, so a point 0.5 beyond its edge is not picked even
  // with a pick distance of 1.
  pt.select_or_deselect(4.5, 1, 1);  // near a closed contour, outside it
  EXPECT_FALSE(pt.selected);

  // An open line has no inside: a point within the pick distance of it
  // takes the part.
  part line;
  polyline open;
  open.cut_type = "CENTRE";
  open.append(entity("0 0 0 10 0 0 D"));
  line.polylines.push_back(open);
  line.update_limits();
  // Points within the pick distance of the line take the part, even beyond its end. A pick
  // distance of 0 takes none.
  struct Case {
    double x, y, pick;
    bool hit;
  } cases[] = {{5, 0.4, 0.5, true}, {5, -0.5, 0.5, true}, {5, 0.6, 0.5, false}, {5, 0.1, 0, false},
               {10.3, 0, 0.5, true}, {11, 0, 0.5, false}};
  for (const Case& c : cases) {
    line.selected = false;
    line.select_or_deselect(c.x, c.y, c.pick);
    EXPECT_EQ(line.selected, c.hit) << c.x << " " << c.y << " " << c.pick;
  }

  // The centre (2, 1) must lie strictly inside the x range, so on the edge at 2 it neither selects
  // nor deselects.
  pt.select_by_rectangle(2, 5, -1, 3);  // centre on the left edge: unchanged
  EXPECT_FALSE(pt.selected);
  pt.select_by_rectangle(1.9, 5, -1, 3);
  EXPECT_TRUE(pt.selected);
  pt.deselect_by_rectangle(0, 2, -1, 3);  // on the right edge: unchanged
  EXPECT_TRUE(pt.selected);
  pt.deselect_by_rectangle(0, 2.1, -1, 3);
  EXPECT_FALSE(pt.selected);
}

TEST(Part, MRRotatesAboutTheStoredCentreThenMoves) {
  part pt = rect_part(0, 0, 4, 2);  // centre (2, 1)
  pt.move_it(100, 0);               // the box moves, the centre stays at (2, 1)
  pt.move_it(-100, 0);
  pt.angle = 90;
  pt.dx = 10;
  // MR turns counter-clockwise by angle degrees about the stored centre and then moves by dx.
  pt.MR();
  // A quarter turn about (2, 1) takes (0, 0) to (3, -1) and (4, 0) to (3, 3).
  const entity& e = pt.polylines[0].entities[0];
  EXPECT_NEAR(e.x1, 13, 1e-9);
  EXPECT_NEAR(e.y1, -1, 1e-9);
  EXPECT_NEAR(e.x2, 13, 1e-9);
  EXPECT_NEAR(e.y2, 3, 1e-9);
  EXPECT_DOUBLE_EQ(pt.angle, 90);  // the placement keeps its values
  EXPECT_DOUBLE_EQ(pt.dx, 10);
}

TEST(Part, OnlyACompletePermutationReordersThePolylines) {
  part pt;
  for (const char* cut : {"INSIDE", "CENTRE", "OUTSIDE"}) pt.append(rect_poly(0, 0, 1, 1, cut));
  // Each place takes the polyline the list names: OUTSIDE, then INSIDE, then CENTRE.
  EXPECT_TRUE(pt.order_it_this_way("2|0|1|"));
  EXPECT_EQ(pt.polylines[0].cut_type, "OUTSIDE");
  EXPECT_EQ(pt.polylines[2].cut_type, "CENTRE");

  // The refused lists are too short, too long, a repeat, an index past the end, a negative, a
  // non-number, an empty field and an empty list. Each leaves the order untouched.
  const char* refused[] = {"0|1|", "0|1|2|3|", "0|0|1|", "0|1|3|", "-1|0|1|", "a|0|1|", "0||1|", ""};
  for (const char* order : refused) {
    EXPECT_FALSE(pt.order_it_this_way(order)) << order;
    ASSERT_EQ(pt.polylines.size(), 3u);
    EXPECT_EQ(pt.polylines[0].cut_type, "OUTSIDE") << order;
    EXPECT_EQ(pt.polylines[1].cut_type, "INSIDE") << order;
  }
}

TEST(Part, APartWithoutPolylinesIsSafeEverywhere) {
  part pt;
  pt.text = "empty";
  // Every call below must run on a part with no polylines, and its box stays empty, xmin above
  // xmax, even after a move.
  pt.update_limits();
  EXPECT_GT(pt.xmin, pt.xmax);  // the empty box
  EXPECT_DOUBLE_EQ(pt.area, 0);
  EXPECT_TRUE(pt.outer_broken.empty());
  pt.generate_poly_broken(24);
  pt.update_ison_material();
  pt.update_broken_polylines_for_outside_cut();
  EXPECT_TRUE(pt.lead_points.empty());
  pt.update_n_polies();
  pt.calculate_length();
  pt.countarcscircles();
  pt.kalkarea();
  EXPECT_EQ(pt.n_polylines, 0);
  EXPECT_EQ(pt.point_in_polygon(0, 0), 0);
  pt.move_it(3, 3);
  EXPECT_GT(pt.xmin, pt.xmax);
  pt.angle = 45;
  pt.MR();
  pt.remove(0);
  pt.invertignore(5);
  // With no polylines, the empty list is a complete permutation.
  EXPECT_TRUE(pt.order_it_this_way(""));  // the empty permutation
}
