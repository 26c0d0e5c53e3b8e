// The designer canvas's events: navigation, contour drawing, the clipboard,
// points, the pen and the construction tools.
#include <cmath>

#include "cadcontours.h"
#include "cadui_fixture.h"
#include "lang.h"
#include "strutil.h"

namespace {

TEST_F(CanvasTest, ContourPointsSnapAndKeepTheirSpacing) {
  // In mode 1 every press snaps to the nearest point; the first press only sets the start
  // (c.last_x) and each later press adds a line element from the last point.
  c.mode = 1;
  points({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(press(0.1, 0.1), 0) << "the start point adds nothing";
  EXPECT_TRUE(l.polylines.empty());
  EXPECT_EQ(c.last_x, 0);
  // (4, -3) lies about 4.24 from (1, 0) and 5 from both (0, 0) and (1, 1), so it snaps to (1, 0)
  // and the element runs from the origin there.
  EXPECT_EQ(press(4, -3), 1) << "far from everything still snaps";
  EXPECT_EQ(press(1.1, 1.2), 1);
  ASSERT_EQ(l.polylines.size(), 2);
  EXPECT_EQ(l.polylines.text(1), "0.000000 0.000000 0 1.000000 0.000000 0 D");
  EXPECT_EQ(l.polylines.text(2), "1.000000 0.000000 0 1.000000 1.000000 0 D");
  EXPECT_EQ(l.polylines.value(), 2) << "the new element is selected";
  // (0.9, 0.9) snaps to (1, 1), the point the last element ended on, so the step is 0 and the
  // press is refused with a beep.
  EXPECT_EQ(press(0.9, 0.9), 1);
  EXPECT_EQ(beeps, 1) << "too close to the last point";
  EXPECT_EQ(l.polylines.size(), 2);

  // The spacing limit is 0.005 of the unit step.
  struct Case {
    int unit;
    double refused, accepted;
  } cases[] = {{0, 0.004, 0.006}, {1, 0.12, 0.13}};
  for (const Case& k : cases) {
    use_unit(k.unit);
    beeps = 0;
    c.mode = 1;
    points({{0, 0}, {k.refused, 0}});
    press(0, 0);
    // The refused press leaves the start at the origin, so the later press at (1, 0) draws the one
    // element from there.
    press(1, 0);  // nearest to the second point
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(l.polylines.empty());
    points({{0, 0}, {k.accepted, 0}});
    press(1, 0);
    EXPECT_EQ(l.polylines.size(), 1) << k.unit;
    beeps = 0;
  }
}

TEST_F(CanvasTest, DrawingKeysUndoDropAndEnd) {
  c.mode = 1;
  points({{0, 0}, {2, 0}, {2, 2}});
  press(0, 0);
  // Escape with only a start point has no element to undo.
  key(CAD_KEY_ESCAPE);
  EXPECT_EQ(beeps, 1) << "nothing to undo; the start point stays";
  EXPECT_EQ(c.last_x, 0);
  press(2, 0);
  key(CAD_KEY_ESCAPE);
  EXPECT_TRUE(l.polylines.empty());
  // -100000 in last_x marks that no start point is set, so this press only sets one and adds
  // nothing.
  EXPECT_EQ(c.last_x, -100000) << "the next press starts a new contour";
  press(2, 0);
  EXPECT_TRUE(l.polylines.empty());
  press(2, 2);
  press(0, 0);
  // Delete drops both elements drawn since the press at (2, 0) and clears the start as well.
  key(CAD_KEY_DELETE);
  EXPECT_TRUE(l.polylines.empty());
  EXPECT_EQ(c.last_x, -100000);

  // Enter with one element: the dialog cancelled gives a slot of half width 3.
  press(0, 0);
  press(2, 0);
  // The part's third '#' field holds its contour; its first '|' element is the drawn line from (0,
  // 0) to (2, 0) put 3 below it, at y = -3.
  key(CAD_KEY_ENTER);
  ASSERT_EQ(l.parts.size(), 1);
  EXPECT_EQ(prompts.back(), L(449));
  EXPECT_EQ(split(split(l.parts.text(1), '#')[2], '|')[0], cad_line_string(0, -3, 2, -3));
  // An empty answer copies the element itself.
  press(0, 0);
  press(2, 0);
  answers = {""};
  key(CAD_KEY_ENTER);
  ASSERT_EQ(l.parts.size(), 2);
  // Its leading number 1 follows the part made just before.
  EXPECT_EQ(l.parts.text(2), "1#CENTRE CUT#" + cad_line_string(0, 0, 2, 0) + "|");
  // Enter with nothing drawn does nothing.
  key(CAD_KEY_ENTER);
  EXPECT_EQ(l.parts.size(), 2);
}

// C0's centre (1, 5) lies √26 from both ends of the element (0, 0)–(2, 0); no circle centre is at
// equal distance from both ends of (2, 0)–(0, 3), and then nothing is selected.
TEST_F(CanvasTest, ArcCentreFollowsEachSegment) {
  l.circles.add("C0 1.0000 5.0000 2.0000");
  l.circles.add("C1 3.0000 3.0000 1.0000");
  c.mode = 1;
  points({{0, 0}, {2, 0}, {0, 3}});
  press(0, 0);
  press(2, 0);
  EXPECT_EQ(l.circles2.value(), 1);
  EXPECT_EQ(gsx, "1.0000");
  EXPECT_EQ(gsy, "5.0000");
  press(0, 3);
  EXPECT_EQ(l.circles2.value(), 0);
  EXPECT_EQ(gsx, "");
  EXPECT_EQ(gsy, "");
  // Tab with no centre leaves the element a line.
  key(CAD_KEY_TAB);
  EXPECT_TRUE(is_any(l.polylines.text(2), "D"));
}

TEST_F(CanvasTest, ClipboardPastesAtSnapPointUntilEscape) {
  c.mode = 1;
  points({{2, 3}, {-1, -1}});
  clip_board = "0 0 0 1 0 0 D|";
  press(2.2, 3.1);
  ASSERT_EQ(l.parts.size(), 1);
  // The clipboard element from (0, 0) to (1, 0) is moved by the snapped point (2, 3), giving (2,
  // 3) to (3, 3).
  EXPECT_EQ(l.parts.text(1), "77#INSIDE CUT#2.000000 3.000000 0.000000 3.000000 3.000000 0.000000 D|");
  press(-1, -1);
  EXPECT_EQ(l.parts.size(), 2);
  EXPECT_TRUE(l.polylines.empty()) << "pasting adds no contour point";
  // Escape empties the clipboard first, then undoes.
  l.polylines.add(cad_line_string(0, 0, 1, 0));
  key(CAD_KEY_ESCAPE);
  EXPECT_EQ(clip_board, "");
  EXPECT_EQ(l.polylines.size(), 1);
  key(CAD_KEY_ESCAPE);
  EXPECT_TRUE(l.polylines.empty());
}

TEST_F(CanvasTest, ShiftPressCopiesCircleOnlyWithoutContourInProgress) {
  c.mode = 1;
  l.circles.add("C0 1 2 0.5");
  points({{0, 0}, {3, 0}});
  // The arguments after the position are the button and the shift flag; the press lies on the
  // circle of radius 0.5 about (1, 2).
  press(1.5, 2, 1, true);
  ASSERT_EQ(l.parts.size(), 1);
  EXPECT_EQ(l.parts.text(1), "0#INSIDE CUT#1.000000 2.000000 0 0.500000 45 + K");
  press(0, 0);
  // The start point is set, so this shift press is an ordinary point: the element (0, 0)–(3, 0) is
  // drawn and no part is added.
  press(3, 0, 1, true);
  EXPECT_EQ(l.parts.size(), 1);
  EXPECT_EQ(l.polylines.size(), 1) << "with a contour in progress shift is ignored";
}

// Refused conversions beep: a right press or Tab on a line whose ends are
// not on the circle, a shift press on a circle without a radius.
TEST_F(CanvasTest, RefusedArcAndCircleCopyBeep) {
  c.mode = 1;
  l.circles.add("C0 10 10 1");
  l.polylines.add(cad_line_string(0, 0, 2, 0));
  l.polylines.select(1);
  const std::string line = l.polylines.text(1);
  // The ends (0, 0) and (2, 0) lie about 14 from the circle's centre (10, 10) and not on its
  // radius 1.
  press(9, 9, 3);
  EXPECT_EQ(beeps, 1);
  gsx = "10";
  gsy = "10";
  key(CAD_KEY_TAB);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(l.polylines.text(1), line);
  // Both ends (0, 0) and (2, 0) lie exactly 1 from (1, 0), so this right press turns the line into
  // an arc without a beep.
  l.circles.rows = {"C0 1 0 1"};
  press(1, -1, 3);
  EXPECT_EQ(beeps, 2);
  EXPECT_TRUE(is_any(l.polylines.text(1), "A"));

  l.polylines.clear();
  // Clearing the start keeps the shift presses from being taken as contour points.
  c.last_x = -100000;
  for (const char* r : {"0", "-5"}) {
    l.circles.rows = {std::string("C0 1 2 ") + r};
    press(1, 2, 1, true);
  }
  EXPECT_EQ(beeps, 4);
  EXPECT_TRUE(l.parts.empty());
}

TEST_F(CanvasTest, NavigationWheelMiddleAndPan) {
  struct Case {
    int dy;
    double half;
  } cases[] = {{1, 5 * 1.05}, {-1, 5 / 1.05}, {3, 5 * 3.15}, {0, 5}};
  for (const Case& k : cases) {
    CADKALKSCALE(0, 0, 5);
    zoomchanged = false;
    wheel(k.dy);
    EXPECT_NEAR(CAD_left, k.half, 1e-12) << k.dy;
    EXPECT_EQ(zoomchanged, k.dy != 0);
  }
  CADKALKSCALE(0, 0, 5);
  // The middle button recentres on (1, 2) and leaves the half width at 5.
  press(1, 2, 2);
  EXPECT_NEAR(CAD_xc, 1, 1e-9);
  EXPECT_NEAR(CAD_yc, 2, 1e-9);
  EXPECT_EQ(CAD_left, 5);

  // The right button pans in every mode while nothing is drawn.
  for (int mode : {0, 1, 2}) {
    c.mode = mode;
    CADKALKSCALE(0, 0, 5);
    CadEvent e;
    e.kind = CadEvent::PUSH;
    e.button = 3;
    e.x = 500;
    e.y = 500;
    c.handle_event(e);
    e.kind = CadEvent::DRAG;
    e.x = 600;
    e.y = 400;
    c.handle_event(e);
    e.kind = CadEvent::RELEASE;
    // Dragging 100 pixels right and 100 up moves the centre by -1 in x and in y, so at half width
    // 5 one unit is 100 pixels.
    c.handle_event(e);
    EXPECT_NEAR(CAD_xc, -1, 1e-9) << mode;
    EXPECT_NEAR(CAD_yc, -1, 1e-9) << mode;
    EXPECT_EQ(CAD_left, 5);
  }
  // With an element drawn, a right press converts instead of panning.
  c.mode = 1;
  l.polylines.add(cad_line_string(0, 0, 2, 0));
  CADKALKSCALE(0, 0, 5);
  press(1, 1, 3);
  EXPECT_EQ(CAD_xc, 0);
}

TEST_F(CanvasTest, ImagePagePointAndProgramPagePen) {
  c.mode = 8;
  l.points.add("P1 5 5");
  l.points.add("P2 6 6");
  press(0.25, -2);
  ASSERT_EQ(l.points.size(), 4);
  // P3 follows P1 and P2; the position is written with four decimals.
  EXPECT_EQ(l.points.text(4), "P3 0.2500 -2.0000") << "the click itself, not snapped";
  EXPECT_EQ(move(1, 1), 0) << "pointer moves are not tracked here";

  c.mode = 9;
  points({{1.5, 0}, {4, 4}});
  xpos = 7;
  ypos = 8;
  // A shift press snaps (1.4, 0.1) to (1.5, 0) and sets only the previous position, leaving the
  // pen at (7, 8).
  press(1.4, 0.1, 1, true);
  EXPECT_EQ(prevx, 1.5);
  EXPECT_EQ(prevy, 0);
  EXPECT_EQ(xpos, 7);
  EXPECT_EQ(shown_x, "1.5000");
  EXPECT_EQ(shown_y, "0.0000");
  press(3.9, 4.1);
  EXPECT_EQ(xpos, 4);
  EXPECT_EQ(ypos, 4);
  EXPECT_EQ(prevx, 1.5) << "the previous position stays";

  // With no snap points at all the press is refused.
  l.points.clear();
  // With no points left and the intersections rebuilt from the lists, nothing remains to snap to.
  generate_intersections(l);
  press(0, 0);
  EXPECT_EQ(beeps, 1);
}

TEST_F(CanvasTest, ToolLineThroughTwoPointsAndByAngle) {
  tool(&vv_cb3);
  points({{0, 0}, {1, 0}});
  press(0.1, 0);
  EXPECT_TRUE(c.first_point);
  press(0.9, 0.1);
  ASSERT_EQ(l.lines.size(), 1);
  // The line is stored with its ends ±100 from the first point along the direction to the second.
  EXPECT_EQ(l.lines.text(1), "L0 100.0000 0.0000 -100.0000 0.0000");
  EXPECT_FALSE(c.first_point);

  press(0, 0);
  move(0.5, 0.5);
  EXPECT_TRUE(c.preview_line);
  key(CAD_KEY_TAB);  // dialog cancelled: 45 degrees
  ASSERT_EQ(l.lines.size(), 2);
  // At 45 degrees the ends are 100 × cos 45° = 70.7107 from the origin in x and in y.
  EXPECT_EQ(l.lines.text(2), "L1 70.7107 70.7107 -70.7107 -70.7107");
  EXPECT_EQ(prompts.back(), L(450));
  EXPECT_FALSE(c.first_point);

  // Escape after a first press makes the next press a first press again.
  press(0, 0);
  key(CAD_KEY_ESCAPE);
  press(1, 0);
  EXPECT_EQ(l.lines.size(), 2);
  EXPECT_TRUE(c.first_point);
}

TEST_F(CanvasTest, ToolParallelAndPerpendicular) {
  l.lines.add("L0 -100 0 100 0");
  points({{5, 2}, {0, 0}});
  tool(&vv_cb1);
  // The first press picks the line nearest (3, 0.1); the second snaps to (5, 2), and the parallel
  // keeps the picked line's x ends.
  press(3, 0.1);
  EXPECT_TRUE(c.line_picked);
  press(5.1, 2.1);
  ASSERT_EQ(l.lines.size(), 2);
  EXPECT_EQ(l.lines.text(2), "L1 -100.0000 2.0000 100.0000 2.0000");

  struct Case {
    double pointer_y;
    const char* row;
  } cases[] = {{1, "L2 -100.0000 0.5000 100.0000 0.5000"}, {-1, "L2 -100.0000 -0.5000 100.0000 -0.5000"}};
  for (const Case& k : cases) {
    while (l.lines.size() > 2) l.lines.remove(3);
    press(3, 0.05);
    // The pointer's side of the picked line decides whether the 0.5 offset goes above or below it.
    move(0, k.pointer_y);
    answers = {"0.5"};
    key(CAD_KEY_TAB);
    ASSERT_EQ(l.lines.size(), 3);
    EXPECT_EQ(l.lines.text(3), k.row);
    EXPECT_FALSE(c.line_picked);
  }

  tool(&vv_cb2);
  press(3, 0.05);
  press(5, 2);
  ASSERT_EQ(l.lines.size(), 4);
  // 99.8749 is √(100² − 5²): the ends of the perpendicular through x = 5 lie 100 from the origin.
  EXPECT_EQ(l.lines.text(4), "L3 5.0000 -99.8749 5.0000 99.8749");

  // No lines: refused, not used.
  l.lines.clear();
  EXPECT_EQ(press(0, 0), 0);
  EXPECT_EQ(beeps, 1);
}

TEST_F(CanvasTest, ToolCirclesByCentreConcentricAndThreePoints) {
  points({{0, 0}, {2, 0}, {0, 2}});
  tool(&vv_cb4);
  press(0, 0);
  move(1, 1);
  key(CAD_KEY_TAB);  // cancelled: radius 3
  ASSERT_EQ(l.circles.size(), 1);
  EXPECT_EQ(l.circles.text(1), "C0 0.0000 0.0000 3.0000");
  press(0, 0);
  press(2, 0);
  EXPECT_EQ(l.circles.text(2), "C1 0.0000 0.0000 2.0000");

  tool(&vv_cb7);
  struct Case {
    double px, py;
    const char* radius;
  } cases[] = {{3, 0, "2.5000"}, {0.5, 0.5, "1.5000"}};
  for (const Case& k : cases) {
    // (2.1, 0) is 0.1 from the radius 2 circle and farther from every other circle, including the
    // 2.5 one added by the first case.
    press(2.1, 0);  // the circle of radius 2
    move(k.px, k.py);
    answers = {"0.5"};
    key(CAD_KEY_TAB);
    EXPECT_EQ(split(l.circles.text(l.circles.size()), ' ')[3], k.radius);
    EXPECT_EQ(prompts.back(), L(536));
  }

  tool(&vv_cb9);
  l.circles.clear();
  press(0, 0);
  press(2, 0);
  press(0, 2);
  ASSERT_EQ(l.circles.size(), 1);
  // The circle through (0, 0), (2, 0) and (0, 2) has centre (1, 1) and radius √2 ≈ 1.4142.
  EXPECT_EQ(l.circles.text(1), "C0 1.0000 1.0000 1.4142");
  EXPECT_TRUE(c.kliks.empty());
}

TEST_F(CanvasTest, ToolTangentFromPointAndCirclesOfRadius) {
  l.circles.add("C0 0 0 3");
  // (2.4, 1.8) lies on the radius 3 circle (5.76 + 3.24 = 9) and its radius is perpendicular to
  // the way from (0, 5).
  points({{0, 5}, {0, 1}, {2.4, 1.8}});
  tool(&vv_cb5);
  press(0, 5);
  press(2.3, 1.9);
  ASSERT_EQ(l.lines.size(), 1);
  std::vector<std::string> w = split(l.lines.text(1), ' ');
  // The extended line passes through (0, 5) and (2.4, 1.8).
  double x1 = zebstod(w[1]), y1 = zebstod(w[2]), x2 = zebstod(w[3]), y2 = zebstod(w[4]);
  EXPECT_NEAR(std::fabs((x2 - x1) * (5 - y1) - (y2 - y1) * (0 - x1)) / std::hypot(x2 - x1, y2 - y1), 0, 1e-3);
  EXPECT_NEAR(std::fabs((x2 - x1) * (1.8 - y1) - (y2 - y1) * (2.4 - x1)) / std::hypot(x2 - x1, y2 - y1), 0, 1e-3);
  // From inside the circle: no line, the tool idle again.
  press(0, 1);
  press(2.3, 1.9);
  EXPECT_EQ(l.lines.size(), 1);
  EXPECT_FALSE(c.first_point);

  l.circles.clear();
  l.circles.add("C0 0 0 1");
  l.circles.add("C1 4 0 1");
  tool(&vv_cbA);
  struct Case {
    int answer;
    int rows;
  } cases[] = {{1, 2}, {0, 0}, {2, 2}};
  for (const Case& k : cases) {
    while (l.circles.size() > 2) l.circles.remove(3);
    choice = k.answer;
    answers = {"2"};
    press(-1, 0);
    press(5, 0);
    ASSERT_EQ(l.circles.size(), 2 + k.rows) << k.answer;
  }
  // The last case (2) added both outside circles.
  EXPECT_EQ(l.circles.text(3), "C2 2.0000 -2.2361 2.0000");
  EXPECT_EQ(l.circles.text(4), "C3 2.0000 2.2361 2.0000");
}

TEST_F(CanvasTest, ToolRadiusFirstPressNeedsItsOwnCircle) {
  // A first point left by another tool does not stand for circle 1.
  l.circles.add("C0 0 0 1");
  l.circles.add("C1 4 0 1");
  points({{0, 0}});
  tool(&vv_cb3);
  press(0, 0);
  tool(&vv_cbA);
  answers = {"2"};
  // The press is taken as a first press on C1 at (4, 0), so nothing is added yet.
  press(5, 0);
  EXPECT_EQ(l.circles.size(), 2);
  EXPECT_TRUE(c.first_point);
  EXPECT_EQ(c.circle1_x, 4);
}

TEST_F(CanvasTest, ToolScalePenAndRemove) {
  points({{0, 0}, {2, 0}});
  l.lines.add("L0 0 0 1 1");
  l.circles.add("C0 1 1 0.5");
  l.parts.add("0#INSIDE CUT#" + cad_line_string(0, 0, 1, 0) + "|");
  double asked = 0;
  c.ask_scale = [&](double width, double& factor) {
    asked = width;
    factor = 2;
    return true;
  };
  imageBOX = 24;
  tool(&vv_cb0);
  press(0, 0);
  press(2, 0);
  // The width asked about is the distance 2 between the two snapped presses.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(l.points.text(2), "P1 4.000000 0.000000");
  EXPECT_EQ(l.lines.text(1), "L0 0.000000 0.000000 2.000000 2.000000");
  EXPECT_EQ(l.circles.text(1), "C0 2.000000 2.000000 1.000000");
  EXPECT_EQ(l.parts.text(1), "0#INSIDE CUT#" + cad_line_string(0, 0, 1, 0) + "|") << "not scaled";
  // imageBOX is doubled from 24 along with the factor 2.
  EXPECT_EQ(imageBOX, 48);
  // Cancelled: nothing scaled.
  c.ask_scale = [](double, double&) { return false; };
  press(0, 0);
  press(4, 0);
  EXPECT_EQ(l.points.text(2), "P1 4.000000 0.000000");
  // A factor of 0 or below is refused with the job's scale message.
  std::vector<std::string> told;
  c.tell = [&](const std::string& t) { told.push_back(t); };
  for (double f : {0.0, -2.0}) {
    c.ask_scale = [f](double, double& factor) {
      factor = f;
      return true;
    };
    beeps = 0;
    press(0, 0);
    press(4, 0);
    EXPECT_EQ(beeps, 1) << f;
    EXPECT_EQ(l.points.text(2), "P1 4.000000 0.000000") << f;
    EXPECT_EQ(l.circles.text(1), "C0 2.000000 2.000000 1.000000") << f;
    EXPECT_EQ(imageBOX, 48) << f;
  }
  EXPECT_EQ(told, std::vector<std::string>(2, "The scale factor must be a positive number."));

  tool(&vv_cbB);
  xpos = ypos = 1;
  // The press snaps to (4, 0), where the pen moves, and the old pen position (1, 1) becomes the
  // previous one.
  press(3.9, 0.2);
  EXPECT_EQ(prevx, 1);
  EXPECT_EQ(prevy, 1);
  EXPECT_EQ(xpos, 4);
  EXPECT_EQ(ypos, 0);

  tool(&vv_cb6);
  int before = l.intersections.size();
  l.intersections.clear();
  // A press far from every line and circle removes nothing.
  press(40, -40);
  EXPECT_EQ(l.lines.size(), 1);
  EXPECT_EQ(l.circles.size(), 1);
  EXPECT_EQ(l.intersections.size(), before) << "still regenerated";
  // After scaling by 2 the circle has centre (2, 2) and radius 1, so (3, 2) lies on it.
  press(3, 2);  // on the circle of radius 1 about (2, 2)
  EXPECT_EQ(l.circles.size(), 0);
}

}  // namespace
