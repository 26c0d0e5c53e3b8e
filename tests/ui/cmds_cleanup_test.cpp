// The clean-up routines: small contours, the node rules and their thresholds,
// the shortest-line rule, selected parts and the tools window.
#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <gtest/gtest.h>

#include "cleanup_tools.h"
#include "cmds_fixtures.h"
#include "drawing.h"
#include "fontcmd.h"
#include "lang.h"
#include "settings.h"
#include "testutil.h"
#include "toolswin.h"
#include "ui_support.h"
#include "undodata.h"

namespace {

class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testutil::copy_shipped_data();
    readlang();
    cmds_set_unit(0);
    drw = drawing();
    und.clear();
  }
};

polyline hole_of_area(double a) {
  polyline h = cmds_path({{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}, "INSIDE");
  h.area = a;  // the stored area is what counts, not the geometry
  return h;
}

// An open path of eight lines whose node 4 (between entities 3 and 4) has
// the given corner angle, measured in a frame turned by 15 degrees; node 6
// is a right angle and every line is at least 1 long.
polyline path_with_corner(double angle_deg) {
  const double a = 15 * (M_PI / 180.0), b = (15 + angle_deg) * (M_PI / 180.0);
  std::pair<double, double> p3{std::cos(a), std::sin(a)}, p4{0, 0}, p5{std::cos(b), std::sin(b)};
  std::pair<double, double> p6{p5.first, p5.second + 2}, p7{p6.first + 2, p6.second}, p8{p7.first, p7.second - 2};
  std::pair<double, double> p2{p3.first + 3, p3.second - 3}, p1{p2.first, p2.second - 3}, p0{p1.first - 3, p1.second};
  return cmds_path({p0, p1, p2, p3, p4, p5, p6, p7, p8});
}

bool has_node(const polyline& p, double x, double y) {
  for (const entity& e : p.entities)
    if (e.x1 == x && e.y1 == y) return true;
  return false;
}

}  // namespace

TEST_F(CleanupTest, SmallInsideContoursGoWhereverTheyStandOutsideNever) {
  const double orders[][3] = {{0.01, 0.05, 1.0}, {1.0, 0.01, 0.05}, {0.05, 1.0, 0.01}};
  for (const auto& order : orders) {
    drw = drawing();
    part p;
    for (double a : order) p.append(hole_of_area(a));
    polyline out = cmds_path({{0, 0}, {0, 9}, {9, 9}, {9, 0}, {0, 0}});
    out.area = 0.001;  // smaller than min, still never removed here
    p.append(out);
    p.selected = true;  // the area rules ignore the selection
    drw.append(p);
    EXPECT_EQ(remove_small_polylines22(0.0625), 2);
    ASSERT_EQ(drw.parts[0].polylines.size(), 2u);
    EXPECT_DOUBLE_EQ(drw.parts[0].polylines[0].area, 1.0);
    EXPECT_EQ(drw.parts[0].polylines[1].cut_type, "OUTSIDE");
  }
}

TEST_F(CleanupTest, CornerRuleThresholds) {
  struct Case {
    int rule;
    double angle;
    bool removed;
  } cases[] = {
      {1, 170.5, true}, {1, 170.0, false}, {2, 69.9, true}, {2, 70.0, false},
      {1, 150.0, false}, {2, 150.0, false},
  };
  for (const Case& c : cases) {
    drw = drawing();
    part p;
    p.append(path_with_corner(c.angle));
    drw.append(p);
    const polyline before = drw.parts[0].polylines[0];
    const int count = remove_pointsAAA(c.rule, QUATERINCH / 2);
    const polyline& after = drw.parts[0].polylines[0];
    EXPECT_EQ(count, c.removed ? 1 : 0) << c.rule << " " << c.angle;
    EXPECT_EQ(after.entities.size(), c.removed ? 7u : 8u) << c.rule << " " << c.angle;
    EXPECT_EQ(has_node(after, 0, 0), !c.removed) << c.rule << " " << c.angle;
    (void)before;
  }
}

TEST_F(CleanupTest, StraightNodeCountsAsStraightNotAsNoAngle) {
  // Collinear points whose cosine computes just below -1: without holding
  // it in range the angle would be no number and the node would stay.
  double angle = 0;
  ASSERT_TRUE(node_angle_deg(0, 0, 0.7, 0.1, 1.4, 0.2, angle));
  EXPECT_EQ(angle, 180.0);
  EXPECT_FALSE(node_angle_deg(0, 0, 0, 0, 1, 1, angle));  // a line without length: no angle

  part p;
  p.append(cmds_path({{-6, -6}, {-6, -3}, {-3, -3}, {0, 0}, {0.7, 0.1}, {1.4, 0.2}, {1.4, 3}, {4, 3}, {4, 0}}));
  drw.append(p);
  EXPECT_EQ(remove_pointsAAA(1, QUATERINCH / 2), 1);
  EXPECT_FALSE(has_node(drw.parts[0].polylines[0], 0.7, 0.1));
}

TEST_F(CleanupTest, ShortLineRuleKeepsALineOfExactlyTheLimit) {
  // Node 4 ends a line 0.124 long, node 6 one exactly 0.125 long.
  part p;
  p.append(cmds_path({{0, 0}, {0, 1}, {1, 1}, {2, 2}, {2.124, 2}, {3, 3}, {3.125, 3}, {4, 4}, {4, 0}}));
  drw.append(p);
  EXPECT_EQ(remove_pointsAAA(0, QUATERINCH / 2), 1);
  const polyline& pl = drw.parts[0].polylines[0];
  EXPECT_EQ(pl.entities.size(), 7u);
  EXPECT_FALSE(has_node(pl, 2.124, 2));
  EXPECT_TRUE(has_node(pl, 3.125, 3));
}

TEST_F(CleanupTest, EveryPassTurnsEveryContourAndSmallOnesOnlyTurn) {
  part p;
  p.append(cmds_path({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, "INSIDE"));  // 4 entities
  p.append(path_with_corner(150));                                          // 8 entities, no hit
  drw.append(p);
  const polyline small = drw.parts[0].polylines[0], big = drw.parts[0].polylines[1];
  EXPECT_EQ(remove_pointsAAA(2, QUATERINCH / 2), 0);
  const polyline& s2 = drw.parts[0].polylines[0];
  const polyline& b2 = drw.parts[0].polylines[1];
  ASSERT_EQ(s2.entities.size(), 4u);
  EXPECT_EQ(s2.entities[0].x1, small.entities[3].x1);
  EXPECT_EQ(s2.entities[0].y1, small.entities[3].y1);
  ASSERT_EQ(b2.entities.size(), 8u);
  EXPECT_EQ(b2.entities[0].x1, big.entities[3].x1);
  EXPECT_EQ(b2.lead_index, 0u);
  EXPECT_DOUBLE_EQ(b2.lead_x, (b2.entities[0].x1 + b2.entities[0].x2) / 2);
  EXPECT_DOUBLE_EQ(b2.lead_y, (b2.entities[0].y1 + b2.entities[0].y2) / 2);
}

TEST_F(CleanupTest, SelectedPartsAreLeftAloneByTheNodeRules) {
  part p;
  p.append(path_with_corner(60));
  p.selected = true;
  drw.append(p);
  const polyline before = drw.parts[0].polylines[0];
  EXPECT_EQ(remove_pointsAAA(2, QUATERINCH / 2), 0);
  EXPECT_EQ(remove_pointsCCC(), 0);
  ASSERT_EQ(drw.parts[0].polylines[0].entities.size(), before.entities.size());
  EXPECT_EQ(drw.parts[0].polylines[0].entities[0].x1, before.entities[0].x1);  // not even turned
}

TEST_F(CleanupTest, ShortestLineRule) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> pts;
    int count;
    double gone_x, gone_y;  // start of the removed line
  } cases[] = {
      // All measured lines (entities 3 .. 6) 1 long: nothing.
      {"equal", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}, 0, 0, 0},
      // Entity 4 is 0.1 long: its start goes.
      {"short", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 4.1}, {0, 5}, {0, 6}, {0, 7}}, 1, 0, 4},
      // Two equally short lines (entities 3 and 5): the higher index wins.
      {"tie", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 3.1}, {0, 4}, {0, 4.1}, {0, 5}, {0, 6}}, 1, 0, 4},
      // The shortest (0.2) is not below QUATERINCH / 2 = 0.125: nothing.
      {"long enough", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 4.2}, {0, 5}, {0, 6}, {0, 7}}, 0, 0, 0},
      // A very short first line (entity 0) is never measured.
      {"first", {{0, 0}, {0, 0.01}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    drw = drawing();
    part p;
    p.append(cmds_path(c.pts));
    drw.append(p);
    EXPECT_EQ(remove_pointsCCC(), c.count) << c.name;
    const polyline& pl = drw.parts[0].polylines[0];
    EXPECT_EQ(pl.entities.size(), c.count ? 7u : 8u) << c.name;
    if (c.count) {
      EXPECT_FALSE(has_node(pl, c.gone_x, c.gone_y)) << c.name;
    }
  }
}

TEST_F(CleanupTest, ChainsRunTheirPasses) {
  EXPECT_EQ(CLEANUP_RULES_IMPORT, (std::vector<int>{0, 0, 0, 1, 1, 2}));
  EXPECT_EQ(CLEANUP_RULES_TEXT, (std::vector<int>{0, 0, 0, 1, 1}));
  // A tiny part goes as a whole; a big one stays.
  drw.append(cmds_square(0, 0, 0.1));
  drw.append(cmds_square(5, 5, 3));
  cleanup_chain(CLEANUP_RULES_TEXT);
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(drw.parts[0].polylines[0].entities.size(), 4u);
}

TEST_F(CleanupTest, AChainOnAnotherDrawingLeavesTheJobAloneAndCountsWhatItRemoved) {
  part plate = cmds_square(5, 5, 3);
  plate.polylines.insert(plate.polylines.begin(), hole_of_area(0.01));
  drw.append(plate);
  drawing added;
  added.append(cmds_square(0, 0, 0.1));
  part big = cmds_square(5, 5, 3);
  big.polylines.insert(big.polylines.begin(), hole_of_area(0.01));
  big.polylines.insert(big.polylines.begin(), hole_of_area(-0.02));
  added.append(big);
  const cleanup_counts c = cleanup_chain(CLEANUP_RULES_TEXT, added);
  EXPECT_EQ(c.contours, 2);
  EXPECT_EQ(c.parts, 1);
  EXPECT_EQ(c.nodes, 0);
  ASSERT_EQ(added.parts.size(), 1u);
  EXPECT_EQ(added.parts[0].polylines.size(), 1u);
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);

  // The speck side of the text's clean-up follows the letters' height: a
  // fortieth of it, never more than the general line limit of a quarter
  // inch halved; nothing without letters.
  struct Limit {
    int unit;
    double height, side;
  } limits[] = {
      {0, 1, 0.025}, {0, 10, 0.125}, {1, 10, 0.25}, {1, 400, 3.175}, {1, 0, 0}, {1, -5, 0},
  };
  for (const Limit& k : limits) {
    cmds_set_unit(k.unit);
    EXPECT_DOUBLE_EQ(text_speck_side(k.height), k.side) << k.unit << " " << k.height;
  }
  // The chain with a speck side of 0.08 takes areas below 0.0064: a crumb
  // goes, a hole and a part just above stay.
  cmds_set_unit(0);
  drawing text;
  part sign = cmds_square(0, 0, 0.081);  // area 0.006561
  sign.polylines.insert(sign.polylines.begin(), hole_of_area(0.004));
  sign.polylines.insert(sign.polylines.begin(), hole_of_area(0.0065));
  text.append(sign);
  const cleanup_counts crumbs = cleanup_chain(CLEANUP_RULES_TEXT, text, 0.08);
  EXPECT_EQ(crumbs.contours, 1);
  EXPECT_EQ(crumbs.parts, 0);
  ASSERT_EQ(text.parts.size(), 1u);
  EXPECT_EQ(text.parts[0].polylines.size(), 2u);
  EXPECT_NEAR(std::fabs(text.parts[0].polylines[0].area), 0.0065, 1e-9);

  // What the text command says of it: the limits with their units, and the
  // rule that keeps every letter.
  struct Case {
    int unit;
    double height;
    cleanup_counts c;
    const char* text;
  } cases[] = {
      {0, 2, {0, 0, 0}, ""},
      {0, 2, {0, 0, 1, 0.00031},
       "The clean-up of the added text removed 1 node of its curves, moving no outline by more than 0.00031 "
       "inch.\nIt takes only specks below a square of 1/40 of "
       "the letter height (2 inch): an area below 0.0025 in², a line shorter than 0.05 inch; no letter, and no hole "
       "of a letter, is that small."},
      {1, 9.15, {2, 0, 37, 0.0081},
       "The clean-up of the added text removed 2 specks (inside contours with an area below 0.0523 mm²) and 37 "
       "nodes of its curves, moving no outline by more than 0.0081 mm.\nIt takes only specks below a square of "
       "1/40 of the letter height (9.15 mm): an area "
       "below 0.0523 mm², a line shorter than 0.2288 mm; no letter, and no hole of a letter, is that small."},
      {1, 300, {1, 0, 0},
       "The clean-up of the added text removed 1 speck (an inside contour with an area below 10.1 mm²).\nIt takes "
       "only specks below a square of 3.175 mm, far less than a letter 300 mm high: an area below 10.1 mm², a line "
       "shorter than 3.175 mm; no letter, and no hole of a letter, is that small."},
      {1, 2, {0, 1, 0},
       "The clean-up of the added text removed the whole text (its area is below 0.0025 mm²).\nIt takes only "
       "specks below a square of 1/40 of the letter height (2 mm): an area below 0.0025 mm², a line shorter than "
       "0.05 mm; no letter, and no hole of a letter, is that small."},
      {1, 2, {1, 2, 3, 0.0042},
       "The clean-up of the added text removed 2 parts with an area below 0.0025 mm², 1 speck (an inside contour "
       "with an area below 0.0025 mm²) and 3 nodes of its curves, moving no outline by more than 0.0042 mm.\nIt "
       "takes only specks below a square of 1/40 of "
       "the letter height (2 mm): an area below 0.0025 mm², a line shorter than 0.05 mm; no letter, and no hole of "
       "a letter, is that small."},
      // Without letters nothing is a speck, and there is no rule to tell.
      {1, 0, {0, 0, 4, 0.001},
       "The clean-up of the added text removed 4 nodes of its curves, moving no outline by more than 0.001 mm."},
  };
  for (const Case& k : cases) {
    cmds_set_unit(k.unit);
    EXPECT_EQ(text_cleanup_message(k.c, k.height), k.text);
  }
}

// ---------------------------------------------------------------- window

class ToolsWindowTest : public CleanupTest {
 protected:
  static void SetUpTestSuite() { have_x = own_x_server(1600, 1000); }
  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
    CleanupTest::SetUp();
  }
  void TearDown() override { wintools.hide(); }
  static bool have_x;
};
bool ToolsWindowTest::have_x = false;

TEST_F(ToolsWindowTest, LayoutAndStartValues) {
  wintools.show();
  ASSERT_TRUE(wintools.shown());
  EXPECT_EQ(wintools.win->x(), (Fl::w() - 470) / 2);
  EXPECT_EQ(wintools.win->w(), 470);
  EXPECT_EQ(wintools.win->h(), 410);
  EXPECT_STREQ(wintools.win->label(), L(209).c_str());
  EXPECT_STREQ(wintools.box_msg->label(), L(210).c_str());
  EXPECT_STREQ(wintools.inp_min->value(), "0.062500");
  wintools.hide();
  cmds_set_unit(1);
  wintools.show();
  EXPECT_STREQ(wintools.inp_min->value(), "40.322500");
}

TEST_F(ToolsWindowTest, ButtonsSnapshotRunAndReport) {
  part p;
  p.append(hole_of_area(0.01));
  polyline out = cmds_path({{0, 0}, {0, 9}, {9, 9}, {9, 0}, {0, 0}});
  out.area = 81;
  p.append(out);
  drw.append(p);
  wintools.show();
  wintools.inp_min->value("0.5");
  wintools.btn_1->do_callback();
  EXPECT_EQ(drw.parts[0].polylines.size(), 1u);
  EXPECT_EQ(std::string(wintools.box_msg->label()), L(199) + "1" + L(200) + "0.5000");
  EXPECT_EQ(und.states.size(), 1u);

  wintools.btn_4->do_callback();
  EXPECT_EQ(std::string(wintools.box_msg->label()), L(205) + "0" + L(206));
  EXPECT_EQ(und.states.size(), 2u);

  // Undo steps back one action: the hole is there again after two.
  wintools.btn_undo->do_callback();
  wintools.btn_undo->do_callback();
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);

  // An empty field does nothing; a partial number is refused.
  wintools.inp_min->value("");
  wintools.btn_1->do_callback();
  wintools.inp_min->value("-");
  wintools.btn_1->do_callback();
  EXPECT_EQ(und.states.size(), 2u);
  EXPECT_EQ(drw.parts[0].polylines.size(), 2u);
}

TEST_F(ToolsWindowTest, CloseBoxClosesLikeCancel) {
  wintools.show();
  wintools.win->do_callback();
  EXPECT_FALSE(wintools.shown());
  EXPECT_EQ(wintools.win, nullptr);
  wintools.show();
  wintools.btn_cancel->do_callback();
  EXPECT_EQ(wintools.win, nullptr);
}
