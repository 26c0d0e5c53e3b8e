/*
 * Checks how the construction lists name and hold their rows: point and grid naming,
 * unit-dependent value lists, grid limits, the clear buttons, the arc-centre pick, undo, part row
 * moves, and how a cadlist's selection and version follow inserts and removals.
 */
#include "cadlogic_fixture.h"

using Lists = CadTest;

TEST_F(Lists, OpeningHoldsOnePointAndNamesCountTheRowsBefore) {
  ASSERT_EQ(l.points.rows, std::vector<std::string>({"P1 0 0"}));
  EXPECT_EQ(vv_cbB, 1);
  EXPECT_EQ(vv_cb1 + vv_cb2 + vv_cb9 + vv_cb0 + vv_cbA, 0);
  EXPECT_EQ(imageBOX, 24);
  ASSERT_TRUE(cad_point_xy(l, "1", "2"));
  // A point's number counts the rows before it: one row before gives P1 again; after the P rows
  // are cleared none remain, so P0.
  EXPECT_EQ(l.points.text(2), "P1 1 2");  // two rows named P1
  cad_clear_Ppoints(l);
  ASSERT_TRUE(cad_point_xy(l, "3", "4"));
  EXPECT_EQ(l.points.text(1), "P0 3 4");
  use_unit(1);
  EXPECT_EQ(imageBOX, 500);
}

TEST_F(Lists, ValueListsFollowTheUnit) {
  EXPECT_EQ(choicesetSTEP1_values().values, std::vector<std::string>({"0", "0.25", "0.5", "1", "2"}));
  EXPECT_EQ(choiceset_GRID_values().shown, "1");
  EXPECT_EQ(choiceset_SIZE_values().shown, "3");
  EXPECT_EQ(choicesetSTEP2_values().values,
            std::vector<std::string>({"0", "22.5", "30", "45", "50"}));
  use_unit(1);
  EXPECT_EQ(choicesetSTEP3_values().values,
            std::vector<std::string>({"0", "5", "10", "15", "20", "30"}));
  EXPECT_EQ(choiceset_GRID_values().shown, "10");
  EXPECT_EQ(choiceset_SIZE_values().values,
            std::vector<std::string>({"5", "50", "100", "150", "200"}));
  EXPECT_EQ(choiceset_SIZE_values().shown, "50");
}

TEST_F(Lists, GridRowsRunColumnByColumnAndRestartTheirNumbers) {
  // Step 1 over size 3 runs -3 to 3 on each axis: 7 × 7 = 49 rows, y changing fastest, numbered
  // from G1 on every call.
  ASSERT_TRUE(cad_grid(l, "1", "3"));
  ASSERT_EQ(l.points.size(), 1 + 49);
  EXPECT_EQ(l.points.text(2), "G1 -3.000000 -3.000000");
  EXPECT_EQ(l.points.text(3), "G2 -3.000000 -2.000000");
  EXPECT_EQ(l.points.text(50), "G49 3.000000 3.000000");
  ASSERT_TRUE(cad_grid(l, "1", "3"));
  EXPECT_EQ(l.points.size(), 1 + 98);
  EXPECT_EQ(words(l.points.text(51))[0], "G1");
  // Every point row is a snap point.
  EXPECT_EQ(all_pts.size(), 99u + l.intersections.rows.size());

  cadlist g;
  // Step 10 over 50 gives 11 × 11 = 121 points; size 0 gives the origin alone, written as
  // -0.000000.
  ASSERT_TRUE(insert_basic_grid_points(g, 10, 50));
  EXPECT_EQ(g.size(), 121);
  cadlist z;
  ASSERT_TRUE(insert_basic_grid_points(z, 1, 0));
  EXPECT_EQ(z.rows, std::vector<std::string>({"G1 -0.000000 -0.000000"}));
}

TEST_F(Lists, GridRefusesStepsAndTextsThatWouldNeverEndOrAreNoNumbers) {
  // Each of these would loop for ever, flood the list or read no number.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"0", "3"}, {"-1", "3"}, {"", "3"}, {"abc", "3"}, {"1", "x"},
      {"1e-300", "3"}, {"1e999", "3"}, {"nan", "3"}, {"inf", "3"}, {"0.0001", "1000"}};
  // 0.0001 over 1000 would give 20000001 rows per axis, so it is refused like the texts that are
  // no number.
  for (const auto& b : bad) {
    EXPECT_FALSE(cad_grid(l, b.first, b.second)) << b.first << " " << b.second;
    EXPECT_EQ(l.points.size(), 1) << b.first << " " << b.second;
  }
}

TEST_F(Lists, ClearButtonsEmptyTheirListsAndTheGridClearKeepsPoints) {
  ASSERT_TRUE(cad_grid(l, "1", "1"));
  ASSERT_TRUE(cad_point_xy(l, "5", "5"));
  ASSERT_TRUE(cad_grid(l, "2", "2"));
  std::string d;
  ASSERT_TRUE(cad_hline(l, "1", "0", d));
  ASSERT_TRUE(cad_circle(l, "0", "0", "1", "0", d));
  cad_clear_grid_points(l);
  // Grid step 1 size 1 adds nine rows, so the point typed next has ten rows before it and is P10;
  // clearing the grid keeps only P rows.
  EXPECT_EQ(l.points.rows, std::vector<std::string>({"P1 0 0", "P10 5 5"}));
  cad_clear_lines(l);
  EXPECT_TRUE(l.lines.empty());
  EXPECT_EQ(l.circles.size(), 1);
  cad_clear_circles(l);
  EXPECT_TRUE(l.intersections.empty());
  EXPECT_TRUE(l.circles2.empty());
  ASSERT_TRUE(cad_hline(l, "1", "0", d));
  cad_clear_construction(l);
  EXPECT_TRUE(l.points.empty() && l.lines.empty() && l.circles.empty());
  EXPECT_TRUE(all_pts.empty());
}

TEST_F(Lists, ArcCentrePickTakesTheCircleCentreTextsAsWritten) {
  std::string r;
  ASSERT_TRUE(cad_circle(l, "1.50", "-2", "1", "0", r));
  ASSERT_TRUE(cad_circle(l, "4", "+5", "1", "0", r));
  // circles2 mirrors circles; with no row selected the pick fails and leaves gsx empty, while row
  // 2 gives its centre texts as typed, +5 included.
  EXPECT_EQ(l.circles2.rows, l.circles.rows);
  EXPECT_FALSE(cad_arc_centre_pick(l));
  EXPECT_EQ(gsx, "");
  l.circles2.select(2);
  ASSERT_TRUE(cad_arc_centre_pick(l));
  EXPECT_EQ(gsx, "4");
  EXPECT_EQ(gsy, "+5");
}

TEST_F(Lists, UndoAndStartOverOfTheDrawnContour) {
  double x = -100000, y = 0;
  EXPECT_FALSE(do_undo(l.polylines, &x, &y));
  l.polylines.add("0.000000 0.000000 0 1.000000 0.000000 0 D");
  l.polylines.add("1.000000 0.000000 0 1.000000 2.000000 0 D");
  x = 1;
  y = 2;
  // Undo drops the last element and moves the pen back to (1, 0), where the removed element began.
  ASSERT_TRUE(do_undo(l.polylines, &x, &y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(do_undo(l.polylines, &x, &y));
  EXPECT_EQ(x, -100000);
  EXPECT_TRUE(l.polylines.empty());
  l.polylines.add("0 0 0 1 0 0 D");
  x = 1;
  startover(l.polylines, &x);
  EXPECT_TRUE(l.polylines.empty());
  EXPECT_EQ(x, -100000);
}

TEST_F(Lists, PartRowMovesAndRemovalRefuseWithoutAUsableSelection) {
  for (const char* r : {"a", "b", "c"}) l.parts.add(r);
  struct step {
    bool (*op)(cadlist&);
    int sel;
    bool ok;
    std::vector<std::string> rows;
    int sel_after;
  };
  // Selection 0 means none: up from row 1, down from the last row and removal without a selection
  // are refused; a move carries the selection with its row, and a removal clears it.
  const std::vector<step> steps = {
      {cad_part_up, 0, false, {"a", "b", "c"}, 0},
      {cad_part_up, 1, false, {"a", "b", "c"}, 1},
      {cad_part_down, 3, false, {"a", "b", "c"}, 3},
      {cad_part_remove, 0, false, {"a", "b", "c"}, 0},
      {cad_part_up, 2, true, {"b", "a", "c"}, 1},
      {cad_part_down, 1, true, {"a", "b", "c"}, 2},
      {cad_part_down, 2, true, {"a", "c", "b"}, 3},
      {cad_part_remove, 2, true, {"a", "b"}, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    l.parts.select(steps[i].sel);
    EXPECT_EQ(steps[i].op(l.parts), steps[i].ok) << i;
    EXPECT_EQ(l.parts.rows, steps[i].rows) << i;
    EXPECT_EQ(l.parts.value(), steps[i].sel_after) << i;
  }
}

TEST_F(Lists, SelectionFollowsItsRowAndVersionsCountChanges) {
  cadlist c;
  c.add("a");
  c.add("b");
  c.add("c");
  c.select(3);
  c.remove(1);
  // Removing row 1 shifts the selected c from 3 to 2, and inserting at 1 shifts it back to 3.
  EXPECT_EQ(c.value(), 2);
  c.insert(1, "z");
  EXPECT_EQ(c.value(), 3);
  unsigned v = c.version;
  c.remove(3);
  // Removing the selected row clears the selection and raises the version; an out-of-range select
  // gives 0, and text outside 1..size gives an empty string.
  EXPECT_EQ(c.value(), 0);
  EXPECT_GT(c.version, v);
  c.select(7);
  EXPECT_EQ(c.value(), 0);
  EXPECT_EQ(c.text(0), "");
  EXPECT_EQ(c.text(9), "");
}
