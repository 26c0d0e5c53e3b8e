/*
 * Tests for polyline: the state of a new polyline, adding and removing entities, the text it
 * writes for its entities, area and length, and the move, scale, rotate and mirror transforms.
 * They also check the search for the nearest entity. Each test builds its own polylines with the
 * fx helpers, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_fixtures.h"
#include "polyline.h"

using fx::line;
using fx::polygon;

class PolylineTest : public fx::InchTest {};

TEST_F(PolylineTest, NewPolylineIsInitialised) {
  polyline pl;
  EXPECT_EQ(pl.n_arcs, 0);
  EXPECT_EQ(pl.lead_index, 0u);
  EXPECT_FALSE(pl.ignore);
  EXPECT_FALSE(pl.offset_problem);
  EXPECT_FALSE(pl.box_is_set());
  fx::expect_finite(pl);
  // An empty polyline writes no entities, so generate_poly returns 0 and poly stays empty.
  EXPECT_EQ(pl.generate_poly(), 0u);
  EXPECT_EQ(pl.poly, "");
  pl.calculate_length();
  EXPECT_EQ(pl.length, 0);
}

TEST_F(PolylineTest, StorageOperations) {
  polyline pl;
  pl.append(line(0, 0, 1, 0));
  pl.append(line(1, 0, 2, 0));
  pl.insertafter(0, line(5, 5, 6, 6));
  // With three entities, index 2 is the last one, so this line goes to index 3, the end.
  pl.insertafter(2, line(7, 7, 8, 8));  // after the last: at the end
  ASSERT_EQ(pl.entities.size(), 4u);
  EXPECT_DOUBLE_EQ(pl.entities[1].x1, 5);
  EXPECT_DOUBLE_EQ(pl.entities[3].x1, 7);
  pl.remove(1);
  // Index 1 held the (5,5) line. Index 99 names no entity, so the count stays at 3.
  pl.remove(99);  // no such entity: nothing happens
  EXPECT_EQ(pl.entities.size(), 3u);
  pl.update_n_entities();
  EXPECT_EQ(pl.n_entities, 3u);
  pl.append(fx::circle(0, 0, 1, 0, "+"));
  pl.append(fx::arc(0, 0, 1, 0, 90, "+"));
  // countarcscircles counts both the circle and the arc, which gives 2.
  pl.countarcscircles();
  EXPECT_EQ(pl.n_arcs, 2);
  pl.invertignore();
  EXPECT_TRUE(pl.ignore);
  pl.remove_all();
  EXPECT_TRUE(pl.entities.empty());
  // remove_all clears the entities but leaves n_arcs at 2 until the arcs are counted again.
  EXPECT_EQ(pl.n_arcs, 2);
}

TEST_F(PolylineTest, TextFormsAndMeasurements) {
  // generate_poly writes each side as "x1 y1 0 x2 y2 0 D|" with six decimals. Four sides give 4.
  polyline pl = polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "OUTSIDE");  // clockwise
  EXPECT_EQ(pl.generate_poly(), 4u);
  EXPECT_EQ(pl.poly,
            "0.000000 0.000000 0 0.000000 1.000000 0 D|0.000000 1.000000 0 1.000000 1.000000 0 "
            "D|1.000000 1.000000 0 1.000000 0.000000 0 D|1.000000 0.000000 0 0.000000 0.000000 0 "
            "D|");
  pl.kalkarea();
  EXPECT_NEAR(pl.area, 1, 1e-12);
  pl.calculate_length();
  EXPECT_NEAR(pl.length, 4, 1e-12);
  // The length is still 4 after text that cannot be read is added to broken, so calculate_length
  // does not read broken.
  pl.broken += "garbage|";
  pl.calculate_length();
  EXPECT_NEAR(pl.length, 4, 1e-12);
}

TEST_F(PolylineTest, TransformsLeaveTheCachesAlone) {
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "INSIDE");
  pl.lead_x = 5;
  pl.generate_poly();
  pl.generate_poly_broken(24);
  pl.generate_offset(false, 1, 1);
  std::string poly = pl.poly, broken = pl.broken;
  double ax = pl.ax, ay = pl.ay, first_off = pl.offset_entities[0].x1;
  // The entities and the lead point move by (100, 50): x1 goes from 0 to 100 and lead_x from 5 to
  // 105. poly, broken, ax, ay and offset_entities keep their old values.
  pl.move_it(100, 50);
  EXPECT_EQ(pl.poly, poly);
  EXPECT_EQ(pl.broken, broken);
  EXPECT_EQ(pl.ax, ax);
  EXPECT_EQ(pl.ay, ay);
  EXPECT_EQ(pl.offset_entities[0].x1, first_off);
  EXPECT_DOUBLE_EQ(pl.entities[0].x1, 100);
  EXPECT_DOUBLE_EQ(pl.lead_x, 105);
  EXPECT_DOUBLE_EQ(pl.lead_y, 50);
}

TEST_F(PolylineTest, ScaleMultipliesTheAreaBySquare) {
  for (double area : {3.0, -3.0}) {
    polyline pl = polygon({{0, 0}, {10, 0}, {10, 10}}, "INSIDE");
    pl.area = area;
    pl.lead_x = 2;
    // Scaling by 2 multiplies the area by 4 and keeps its sign (3 becomes 12, -3 becomes -12). It
    // also doubles lead_x from 2 to 4.
    pl.scale_it(2, 0, 0);
    EXPECT_DOUBLE_EQ(pl.area, area * 4);
    EXPECT_DOUBLE_EQ(pl.lead_x, 4);
  }
}

TEST_F(PolylineTest, RotateMovesTheLeadPointWithTheContour) {
  polyline pl = polygon({{1, 0}, {2, 0}, {2, 1}}, "INSIDE");
  pl.lead_x = 1.5;
  pl.lead_y = 0;
  // A quarter turn about the origin takes (1.5, 0) to (0, 1.5) and (1, 0) to (0, 1).
  pl.rotate_it(3.14159265359 / 2, 0, 0);
  EXPECT_XY(pl.lead_x, pl.lead_y, 0, 1.5, 1e-9);
  EXPECT_NEAR(pl.entities[0].y1, 1, 1e-9);
}

TEST_F(PolylineTest, MirrorKeepsTheSenseAndTheLeadOnItsEntity) {
  // e0 (0,0)-(10,0), e1 (10,0)-(10,5), e2 (10,5)-(0,5), e3 (0,5)-(0,0)
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, "INSIDE");
  pl.lead_index = 1;
  pl.lead_x = 10;
  pl.lead_y = 2;
  pl.kalkarea();
  double area = pl.area;
  // Mirroring keeps e0 first, then takes the other entities in reverse order and reverses each
  // one. The lead at (10, 2) on e1 goes to (-10, 2) on the new e3.
  pl.mirror_it(0, 0, 0, 1);  // across the y axis
  ASSERT_EQ(pl.entities.size(), 4u);
  // New order e0, e3, e2, e1, each mirrored and reversed.
  const double expect[4][4] = {{-10, 0, 0, 0}, {0, 0, 0, 5}, {0, 5, -10, 5}, {-10, 5, -10, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pl.entities[i].x1, expect[i][0], 1e-9) << i;
    EXPECT_NEAR(pl.entities[i].y1, expect[i][1], 1e-9) << i;
    EXPECT_NEAR(pl.entities[i].x2, expect[i][2], 1e-9) << i;
    EXPECT_NEAR(pl.entities[i].y2, expect[i][3], 1e-9) << i;
  }
  EXPECT_EQ(pl.lead_index, 3u);
  EXPECT_XY(pl.lead_x, pl.lead_y, -10, 2, 1e-9);
  double nx, ny;
  // A distance of 0 shows that the lead point lies on entity 3.
  EXPECT_NEAR(pl.entities[3].distance2entity(pl.lead_x, pl.lead_y, 0.001, nx, ny), 0, 1e-9);
  pl.kalkarea();
  EXPECT_NEAR(pl.area, area, 1e-9) << "the sense of travel is kept";

  polyline p0 = polygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, "INSIDE");
  p0.mirror_it(0, 0, 1, 0);
  // The lead stays at index 0 because e0 keeps its place after mirroring.
  EXPECT_EQ(p0.lead_index, 0u);
  polyline bad = polygon({{0, 0}, {10, 0}, {10, 5}}, "INSIDE");
  bad.lead_index = 9;  // names no entity: left alone
  bad.mirror_it(0, 0, 1, 0);
  EXPECT_EQ(bad.lead_index, 9u);
  polyline none;
  none.mirror_it(0, 0, 1, 0);
  EXPECT_TRUE(none.entities.empty());
}

TEST_F(PolylineTest, MirroredCircleStaysCounterClockwise) {
  polyline pl;
  pl.append(fx::circle(3, 0, 1, 0, "+"));
  // Across the y axis, the centre x of 3 becomes -3 and dir stays "+".
  pl.mirror_it(0, 0, 0, 1);
  ASSERT_EQ(pl.entities.size(), 1u);
  EXPECT_EQ(pl.entities[0].dir, "+");
  EXPECT_NEAR(pl.entities[0].xc, -3, 1e-9);
}

TEST_F(PolylineTest, NearestEntityPrefersTheLowerIndexOnATie) {
  polyline pl;
  pl.append(line(100, 100, 110, 100));
  pl.append(line(100, 200, 110, 200));
  pl.append(line(-5, 1, 5, 1));  // 1 above the origin
  pl.append(line(100, 300, 110, 300));
  pl.append(line(100, 400, 110, 400));
  // Entities 2 and 5 are both at distance 1 from the origin. The tie goes to index 2, with its
  // nearest point at y = 1.
  pl.append(line(-5, -1, 5, -1));  // 1 below
  unsigned idx = 99;
  double nx = 0, ny = 0;
  EXPECT_NEAR(pl.distance2polyline(0, 0, 0.001, idx, nx, ny), 1, 1e-12);
  EXPECT_EQ(idx, 2u);
  EXPECT_NEAR(ny, 1, 1e-12);
  polyline empty;
  // An empty polyline returns 100000 and sets idx and nx to 0.
  EXPECT_EQ(empty.distance2polyline(0, 0, 0.001, idx, nx, ny), 100000);
  EXPECT_EQ(idx, 0u);
  EXPECT_EQ(nx, 0);
}
