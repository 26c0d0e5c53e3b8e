// The toolkit-free rules of selection editing and of the sheet view's keys
// and click tools, on small jobs painted without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "cmds_fixtures.h"
#include "drawing.h"
#include "edit_fixtures.h"
#include "lang.h"
#include "edit_ops.h"
#include "settings.h"
#include "sheetview.h"
#include "ui_support.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

class EditOps : public ::testing::Test {
 protected:
  MainCanvas canvas{100, 50, 1000, 500};

  void SetUp() override {
    load_shipped_settings();
    reset_view_state();
    cmds_set_unit(0);
    drw = drawing();
    selection = drawing();
    und.clear();
    WH(100, 50, 1000, 500);
    ZOOMSQ(-5, 95, -5, 45);
  }
  void refresh() { edit_refresh(canvas); }
};

}  // namespace

TEST(EditValues, StepAngleAndCountsFromTheirFields) {
  EXPECT_DOUBLE_EQ(edit_value("12.0"), 12);
  // Only a whole text that is a decimal number: no unit behind it, no
  // hexadecimal, no decimal comma.
  for (const char* refused : {"2.5mm", "0x10", "1,5", "inf"}) EXPECT_DOUBLE_EQ(edit_value(refused), 0) << refused;
  EXPECT_DOUBLE_EQ(edit_value(" -2.5e1 "), -25);
  EXPECT_DOUBLE_EQ(edit_value("abc"), 0);
  EXPECT_DOUBLE_EQ(edit_value(""), 0);
  // A text that reads as infinity or "not a number" must not reach the job.
  EXPECT_DOUBLE_EQ(edit_value("1e999"), 0);
  EXPECT_DOUBLE_EQ(edit_value("nan"), 0);
  int n = -7;
  EXPECT_TRUE(array_count("3", n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(array_count("-2", n));
  EXPECT_EQ(n, -2);
  EXPECT_FALSE(array_count("", n));
  EXPECT_FALSE(array_count("x", n));
  EXPECT_FALSE(array_count("99999999999", n));
  // A count typed as 1.5 or 0x3 is no count: it used to read as 1 or 0.
  for (const char* refused : {"1.5", "0x3", "2 parts", "1,5"}) EXPECT_FALSE(array_count(refused, n)) << refused;
  EXPECT_TRUE(array_count("4.0", n));
  EXPECT_EQ(n, 4);
}

TEST(EditValues, KeypadDirections) {
  struct C {
    int k;
    double dx, dy;
  } cases[] = {{1, -2, -3}, {2, 0, -3}, {3, 2, -3}, {4, -2, 0}, {6, 2, 0}, {7, -2, 3}, {8, 0, 3}, {9, 2, 3}};
  for (const C& c : cases) {
    double dx = 99, dy = 99;
    ASSERT_TRUE(keypad_move(c.k, 2, 3, dx, dy)) << c.k;
    EXPECT_DOUBLE_EQ(dx, c.dx) << c.k;
    EXPECT_DOUBLE_EQ(dy, c.dy) << c.k;
  }
  double dx = 0, dy = 0;
  EXPECT_FALSE(keypad_move(5, 2, 3, dx, dy));
  EXPECT_FALSE(keypad_move(0, 2, 3, dx, dy));
}

TEST_F(EditOps, ArrayThreeByTwoAddsFiveCopiesOnTheGrid) {
  drw.append(edit_part(1, 2, 10, 4));
  drw.append(edit_part(40, 30, 2, 2));  // not selected: never copied
  drw.parts[0].selected = true;
  refresh();
  ASSERT_TRUE(array_it(3, 2));
  ASSERT_EQ(drw.parts.size(), 2u + 5u);
  EXPECT_TRUE(drw.parts[0].selected);
  // Copies in the order of the passes: i outer, j inner, (0, 0) left out.
  const double offs[][2] = {{0, 4.25}, {10.25, 0}, {10.25, 4.25}, {20.5, 0}, {20.5, 4.25}};
  for (int c = 0; c < 5; ++c) {
    const part& p = drw.parts[2 + c];
    EXPECT_FALSE(p.selected) << c;
    expect_box(p, 1 + offs[c][0], 2 + offs[c][1], 11 + offs[c][0], 6 + offs[c][1], "copy");
  }
  // The scratch keeps the copies of the last pass.
  ASSERT_EQ(selection.parts.size(), 1u);
  expect_box(selection.parts[0], 21.5, 6.25, 31.5, 10.25, "last pass");
}

TEST_F(EditOps, ArrayCountsBelowOneOrOneByOneAddNothingAndHugeArraysAreRefusedWhole) {
  drw.append(edit_part(0, 0, 1, 1));
  drw.parts[0].selected = true;
  refresh();
  const int counts[][2] = {{1, 1}, {0, 5}, {5, 0}, {-3, 2}};
  for (const auto& c : counts) {
    EXPECT_TRUE(array_it(c[0], c[1]));
    EXPECT_EQ(drw.parts.size(), 1u) << c[0] << " x " << c[1];
  }
  EXPECT_FALSE(array_it(1000, 1000));
  EXPECT_FALSE(array_it(2147483647, 2147483647));
  EXPECT_EQ(drw.parts.size(), 1u);
  EXPECT_TRUE(array_it(100, 100));  // 9999 copies: the most one command makes
  EXPECT_EQ(drw.parts.size(), 10000u);
}

TEST_F(EditOps, CopyAndMoveTwiceMakesARowOnlyTheLastCopySelected) {
  drw.append(edit_part(0, 0, 10, 4));
  drw.parts[0].selected = true;
  refresh();
  copy_and_move(6);
  refresh();
  copy_and_move(6);
  refresh();
  ASSERT_EQ(drw.parts.size(), 3u);
  expect_box(drw.parts[1], 10.25, 0, 20.25, 4, "first copy");
  expect_box(drw.parts[2], 20.5, 0, 30.5, 4, "second copy");
  EXPECT_FALSE(drw.parts[0].selected);
  EXPECT_FALSE(drw.parts[1].selected);
  EXPECT_TRUE(drw.parts[2].selected);
  EXPECT_TRUE(selection.parts.empty());

  // Every direction of the pad, from a selection of two parts.
  struct C {
    int k;
    double dx, dy;
  } cases[] = {{1, -1, -1}, {2, 0, -1}, {3, 1, -1}, {4, -1, 0}, {7, -1, 1}, {8, 0, 1}, {9, 1, 1}};
  for (const C& c : cases) {
    drw = drawing();
    drw.append(edit_part(50, 20, 2, 1));
    drw.append(edit_part(53, 20, 1, 1));
    drw.select_all();
    refresh();
    copy_and_move(c.k);
    ASSERT_EQ(drw.parts.size(), 4u) << c.k;
    const double sx = 4 + 0.25, sy = 1 + 0.25;
    expect_box(drw.parts[2], 50 + c.dx * sx, 20 + c.dy * sy, 52 + c.dx * sx, 21 + c.dy * sy, "copy of part 0");
    expect_box(drw.parts[3], 53 + c.dx * sx, 20 + c.dy * sy, 54 + c.dx * sx, 21 + c.dy * sy, "copy of part 1");
    EXPECT_TRUE(drw.parts[2].selected && drw.parts[3].selected) << c.k;
    EXPECT_FALSE(drw.parts[0].selected || drw.parts[1].selected) << c.k;
  }
}

TEST_F(EditOps, KeyStepAndAngleShiftOverCtrlOverAlt) {
  struct C {
    bool alt, ctrl, shift;
    double step, angle;
  } cases[] = {
      {false, false, false, 0.125, 1}, {true, false, false, 0.125, 2}, {false, true, false, 0.25, 5},
      {false, false, true, 0.5, 10},   {true, true, false, 0.25, 5},   {false, true, true, 0.5, 10},
      {true, true, true, 0.5, 10},
  };
  for (const C& c : cases) {
    double step = 0, angle = 0;
    key_step_and_angle(c.alt, c.ctrl, c.shift, step, angle);
    EXPECT_DOUBLE_EQ(step, c.step);
    EXPECT_DOUBLE_EQ(angle, c.angle);
  }
  cmds_set_unit(1);
  double step = 0, angle = 0;
  key_step_and_angle(false, false, true, step, angle);
  EXPECT_DOUBLE_EQ(step, 12.7);
}

TEST_F(EditOps, KeyActionsAndTheirSnapshots) {
  drw.append(edit_part(10, 10, 4, 2));
  drw.append(edit_part(30, 10, 2, 2));
  drw.parts[0].selected = true;
  refresh();

  // Arrows need a modifier; each move appends one snapshot of the job before
  // the move, so one undo takes it back.
  EXPECT_FALSE(sheet_key_release(SheetKey::right, false, false, false));
  EXPECT_TRUE(und.empty());
  EXPECT_TRUE(sheet_key_release(SheetKey::right, false, false, true));
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "shift+right");
  ASSERT_EQ(und.states.size(), 1u);
  expect_box(und.state(und.states.size() - 1).parts[0], 10, 10, 14, 12, "snapshot before the move");
  drw = und.undo(drw);
  expect_box(drw.parts[0], 10, 10, 14, 12, "one undo");
  drw = und.redo(drw);
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "redo");
  refresh();
  EXPECT_TRUE(sheet_key_release(SheetKey::up, false, true, false));
  EXPECT_TRUE(sheet_key_release(SheetKey::left, true, false, false));
  EXPECT_TRUE(sheet_key_release(SheetKey::down, true, false, false));
  expect_box(drw.parts[0], 10.375, 10.125, 14.375, 12.125, "alt and ctrl moves");
  expect_box(drw.parts[1], 30, 10, 32, 12, "unselected part");
  EXPECT_EQ(und.states.size(), 5u);  // four moves and the move logged by the undo

  // ctrl+z: one snapshot and nothing else; z alone nothing.
  const drawing before = drw;
  EXPECT_TRUE(sheet_key_release(SheetKey::z, false, true, false));
  EXPECT_EQ(und.states.size(), 6u);
  EXPECT_FALSE(sheet_key_release(SheetKey::z, false, false, false));
  EXPECT_EQ(und.states.size(), 6u);
  expect_box(drw.parts[0], 10.375, 10.125, 14.375, 12.125, "after ctrl+z");

  // Rotation keys about the selected midpoint of the last paint, shift 10
  // degrees, ctrl+shift also 10; a snapshot before the turn.
  refresh();
  const double cx = drw.sel_cx, cy = drw.sel_cy;
  EXPECT_TRUE(sheet_key_release(SheetKey::page_up, false, true, true));
  const entity& e = drw.parts[0].polylines[0].entities[0];  // started at (10.375, 10.125)
  const double a = 10 * DEG_TO_RAD;
  EXPECT_NEAR(e.x1, cx + (10.375 - cx) * std::cos(a) - (10.125 - cy) * std::sin(a), 1e-9);
  EXPECT_NEAR(e.y1, cy + (10.375 - cx) * std::sin(a) + (10.125 - cy) * std::cos(a), 1e-9);
  EXPECT_EQ(und.states.size(), 7u);
  EXPECT_NEAR(und.state(und.states.size() - 1).parts[0].polylines[0].entities[0].x1, 10.375, 1e-9);
  EXPECT_TRUE(sheet_key_release(SheetKey::j, false, true, true));  // back again
  EXPECT_NEAR(drw.parts[0].polylines[0].entities[0].x1, 10.375, 1e-9);
  EXPECT_EQ(und.states.size(), 8u);

  // ctrl+Delete: snapshot before the deletion.
  EXPECT_FALSE(sheet_key_release(SheetKey::del, false, false, false));
  EXPECT_TRUE(sheet_key_release(SheetKey::del, false, true, false));
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(und.state(und.states.size() - 1).parts.size(), 2u);

  // ctrl+a, Escape; nothing selected in the last paint: no moves, no turns.
  EXPECT_TRUE(sheet_key_release(SheetKey::a, false, true, false));
  EXPECT_TRUE(drw.parts[0].selected);
  EXPECT_TRUE(sheet_key_release(SheetKey::escape, false, false, false));
  EXPECT_FALSE(drw.parts[0].selected);
  refresh();
  drw.parts[0].selected = true;  // selected after the paint: keys still see 0
  const std::size_t n = und.states.size();
  EXPECT_FALSE(sheet_key_release(SheetKey::right, false, false, true));
  EXPECT_FALSE(sheet_key_release(SheetKey::page_up, false, false, false));
  EXPECT_FALSE(sheet_key_release(SheetKey::other, false, true, true));
  EXPECT_EQ(und.states.size(), n);
  expect_box(drw.parts[0], 30, 10, 32, 12, "nothing moved");
}

TEST(EditView, WheelAndZoomRectangle) {
  EXPECT_DOUBLE_EQ(wheel_half_width(10, 0), 10);
  EXPECT_DOUBLE_EQ(wheel_half_width(10, 1), 10.5);
  EXPECT_DOUBLE_EQ(wheel_half_width(10, 2), 21);
  EXPECT_DOUBLE_EQ(wheel_half_width(21, -2), 10);
  EXPECT_DOUBLE_EQ(wheel_half_width(10.5, -1), 10);

  TABLE_inch = 1;
  double xc = 0, yc = 0, half = 0;
  ASSERT_TRUE(zoom_rectangle_view(2, 3, 12, 9, xc, yc, half));
  EXPECT_DOUBLE_EQ(xc, 7);
  EXPECT_DOUBLE_EQ(yc, 6);
  EXPECT_DOUBLE_EQ(half, 10);
  EXPECT_FALSE(zoom_rectangle_view(12, 3, 2, 9, xc, yc, half));   // right to left
  EXPECT_FALSE(zoom_rectangle_view(2, 3, 2.39, 9, xc, yc, half));  // narrower than 0.4
  EXPECT_TRUE(zoom_rectangle_view(2, 3, 2.41, 9, xc, yc, half));
}

TEST_F(EditOps, NearestContourFirstPartAndPolylineWinTies) {
  drw.append(edit_part(0, 0, 10, 10));
  drw.append(edit_part(0, 0, 10, 10));  // the same place
  NearestContour n = nearest_contour(drw, 5, 11);
  ASSERT_TRUE(n.found);
  EXPECT_EQ(n.part, 0u);
  EXPECT_EQ(n.polyline, 0u);
  EXPECT_EQ(n.entity, 1u);  // the top side
  EXPECT_NEAR(n.distance, 1, 1e-12);
  EXPECT_NEAR(n.nx, 5, 1e-12);
  EXPECT_NEAR(n.ny, 10, 1e-12);
  EXPECT_FALSE(nearest_contour(drawing(), 0, 0).found);
}

TEST_F(EditOps, RemovePolylineNeedsALargeContourAndNeverTakesTheOutside) {
  drw.append(edit_part_with_hole(0, 0, 20, 20, 99));
  refresh();
  std::string why;
  EXPECT_EQ(remove_polyline_at(10, 10, &why), ClickResult::refused);
  EXPECT_TRUE(und.empty());
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);
  // The refusal says the tool's limit, the job's longest contour, and what
  // takes a line or a part away instead.
  EXPECT_NE(why.find("100 elements or more (the longest here has 99)"), std::string::npos) << why;
  EXPECT_NE(why.find("\"" + L(31) + "\""), std::string::npos) << why;

  drw = drawing();
  drw.append(edit_part(40, 0, 5, 5));
  drw.append(edit_part_with_hole(0, 0, 20, 20, 100));
  refresh();
  // Nearest to an outside contour: a snapshot, nothing removed, refused
  // with the reason (a part's own outline) and what to use instead.
  why.clear();
  EXPECT_EQ(remove_polyline_at(20.5, 10, &why), ClickResult::refused);
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_NE(why.find("never the part's own outline (part 1;"), std::string::npos) << why;
  EXPECT_NE(why.find("\"" + L(31) + "\""), std::string::npos) << why;
  EXPECT_EQ(remove_polyline_at(10.2, 10.4), ClickResult::done);
  EXPECT_EQ(und.states.size(), 2u);
  ASSERT_EQ(drw.parts[1].polylines.size(), 1u);
  EXPECT_EQ(drw.parts[1].polylines[0].cut_type, "OUTSIDE");
  EXPECT_EQ(und.state(und.states.size() - 1).parts[1].polylines.size(), 2u);
}

TEST_F(EditOps, IgnoreTogglesAnyContourWithASnapshot) {
  drw.append(edit_part_with_hole(0, 0, 20, 20));
  ignore_polyline_at(-1, 5);
  EXPECT_TRUE(drw.parts[0].polylines[1].ignore);
  ignore_polyline_at(9.5, 10);
  EXPECT_TRUE(drw.parts[0].polylines[0].ignore);
  ignore_polyline_at(-1, 5);
  EXPECT_FALSE(drw.parts[0].polylines[1].ignore);
  EXPECT_EQ(und.states.size(), 3u);
}

TEST_F(EditOps, RemoveNodeRules) {
  // 40 lines: 0 .. 36 up the left side (each 10/37 long), 37 top, 38 right,
  // 39 bottom.
  drw.append(edit_part(0, 0, 10, 10, 40));
  refresh();
  const double L = 10.0 / 37;
  const polyline& pl = drw.parts[0].polylines[0];

  // Entity 1: nothing, no beep, but a snapshot.
  EXPECT_EQ(remove_node_at(-0.01, 1.5 * L), ClickResult::nothing);
  EXPECT_EQ(und.states.size(), 1u);
  // Near the end of entity n - 2 (the right side, at the bottom): refused.
  EXPECT_EQ(remove_node_at(10.01, 0.3), ClickResult::refused);
  EXPECT_EQ(und.states.size(), 2u);
  EXPECT_EQ(pl.entities.size(), 40u);
  // Near the start of entity 5: the node between 4 and 5 goes; line 4 now
  // ends where line 6 started.
  EXPECT_EQ(remove_node_at(-0.01, 5.2 * L), ClickResult::done);
  ASSERT_EQ(pl.entities.size(), 39u);
  EXPECT_NEAR(pl.entities[4].y1, 4 * L, 1e-9);
  EXPECT_NEAR(pl.entities[4].y2, 6 * L, 1e-9);
  // Near the end of entity 5 (now 6 L .. 7 L): the node at its end goes.
  EXPECT_EQ(remove_node_at(-0.01, 6.9 * L), ClickResult::done);
  ASSERT_EQ(pl.entities.size(), 38u);
  EXPECT_NEAR(pl.entities[5].y2, 8 * L, 1e-9);

  // Small contours refuse without a snapshot.
  drw = drawing();
  und.clear();
  drw.append(edit_part(0, 0, 10, 10, 29));
  refresh();
  EXPECT_EQ(remove_node_at(-0.01, 3), ClickResult::refused);
  EXPECT_TRUE(und.empty());
}

TEST_F(EditOps, LeadPointOnTheNearestContourWithinAQuarterInch) {
  drw.append(edit_part_with_hole(0, 0, 20, 20));
  refresh();
  const double hole_lead_x = drw.parts[0].polylines[0].lead_x;
  EXPECT_EQ(lead_in_at(9.2, 10.2), ClickResult::done);
  const polyline& out = drw.parts[0].polylines[1];
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[0].lead_x, 9);
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[0].lead_y, 10.2);
  EXPECT_EQ(drw.parts[0].polylines[0].lead_index, 3u);  // the hole's left side
  EXPECT_DOUBLE_EQ(out.lead_y, 10);                      // the outside keeps its lead
  // The job before the move of the lead is logged: one undo takes it back.
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_DOUBLE_EQ(und.state(0).parts[0].polylines[0].lead_x, hole_lead_x);
  EXPECT_DOUBLE_EQ(und.undo(drw).parts[0].polylines[0].lead_x, hole_lead_x);

  EXPECT_EQ(lead_in_at(20.2, 13), ClickResult::done);
  EXPECT_DOUBLE_EQ(out.lead_x, 20);
  EXPECT_DOUBLE_EQ(out.lead_y, 13);
  EXPECT_EQ(out.lead_index, 2u);
  // A quarter inch away or more: refused, nothing changes, nothing logged.
  const std::size_t logged = und.states.size();
  EXPECT_EQ(lead_in_at(20.25, 5), ClickResult::refused);
  EXPECT_DOUBLE_EQ(out.lead_y, 13);
  EXPECT_EQ(und.states.size(), logged);
}

TEST(EditDrag, MovedCopyLeavesTheOriginal) {
  part p = edit_part(0, 0, 2, 2);
  part q = moveactivepart4dxy(3, -1, p);
  EditBox b = edit_box(q);
  EXPECT_DOUBLE_EQ(b.xmin, 3);
  EXPECT_DOUBLE_EQ(b.ymin, -1);
  EXPECT_DOUBLE_EQ(edit_box(p).xmin, 0);
}
