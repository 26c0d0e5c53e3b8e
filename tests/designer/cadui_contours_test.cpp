// Drawn contours: nearest rows, removal, tangents, arcs and the copies into
// the part list.
#include <gtest/gtest.h>

#include <cmath>

#include "cadcontours.h"
#include "cadlogic.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "globals.h"
#include "settings.h"
#include "strutil.h"

namespace {

class ContourTest : public ::testing::Test {
 protected:
  cadlists l;
  double last_x = 0;
  void SetUp() override {
    TABLE_im = 0;
    setoptions2();
    gsx.clear();
    gsy.clear();
    cad_open(l);
  }
  void draw(const std::vector<std::pair<double, double>>& pts) {
    for (size_t i = 1; i < pts.size(); ++i)
      l.polylines.add(cad_line_string(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second));
    l.polylines.select(l.polylines.size());
  }
  std::vector<std::string> row_fields(int i) { return split(l.parts.text(i), '#'); }
};

TEST_F(ContourTest, DrawnContourBecomesRowTypedByOrientation) {
  struct Case {
    std::vector<std::pair<double, double>> pts;
    const char* cut;
  } cases[] = {
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, "OUTSIDE CUT"},  // clockwise
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, "INSIDE CUT"},   // counter-clockwise
      {{{0, 0}, {1, 0}, {1, 1}}, "CENTRE CUT"},                   // open
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.005, 0}}, "CENTRE CUT"},  // misses its start by 0.005
  };
  int n = 0;
  for (const Case& c : cases) {
    draw(c.pts);
    last_x = 3;
    kopi3(l.polylines, l.parts, &last_x);
    ASSERT_EQ(l.parts.size(), n + 1);
    std::vector<std::string> f = row_fields(n + 1);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], int2string(n)) << "named by the row count before it";
    EXPECT_EQ(f[1], c.cut);
    EXPECT_EQ(split(f[2], '|').size(), c.pts.size() - 1);
    EXPECT_TRUE(l.polylines.empty());
    EXPECT_EQ(last_x, -100000);
    ++n;
  }
  // After a removal the next name is the row count again.
  l.parts.remove(2);
  draw({{0, 0}, {1, 0}});
  kopi3(l.polylines, l.parts, &last_x);
  EXPECT_EQ(row_fields(4)[0], "3");
  // An empty drawing changes nothing.
  last_x = 5;
  kopi3(l.polylines, l.parts, &last_x);
  EXPECT_EQ(l.parts.size(), 4);
  EXPECT_EQ(last_x, 5);
}

TEST_F(ContourTest, SlotAroundOneElementAndCircleCopy) {
  draw({{0, 0}, {10, 0}});
  last_x = 10;
  ASSERT_TRUE(kopi2(l.polylines, l.parts, &last_x, 3));
  EXPECT_EQ(l.parts.text(1), "0#INSIDE CUT#" + cad_line_string(0, -3, 10, -3) + "|" +
                                 cad_line_string(10, -3, 10, 3) + "|" + cad_line_string(10, 3, 0, 3) +
                                 "|" + cad_line_string(0, 3, 0, -3) + "|");
  EXPECT_TRUE(l.polylines.empty());
  EXPECT_EQ(last_x, -100000);
  // No width, no slot.
  draw({{0, 0}, {10, 0}});
  for (double w : {0.0, -1.0, static_cast<double>(NAN)}) EXPECT_FALSE(kopi2(l.polylines, l.parts, &last_x, w));
  EXPECT_EQ(l.parts.size(), 1);

  l.parts.clear();
  l.circles.add("C0 1 2 0.5");
  l.circles.add("C1 8 8 1");
  ASSERT_TRUE(kopicircle(l.circles, l.parts, 1.6, 2));
  EXPECT_EQ(l.parts.text(1), "0#INSIDE CUT#1.000000 2.000000 0 0.500000 45 + K");
  EXPECT_FALSE(kopicircle(l.circles, l.parts, 20000, 0)) << "no circle 10000 or more away";
}

TEST_F(ContourTest, TabTurnsLineIntoArcAboutCentreAndBack) {
  draw({{0, 0}, {2, 0}});
  const std::string line = l.polylines.text(1);
  convert2arc(l.polylines);
  EXPECT_EQ(l.polylines.text(1), line) << "no centre chosen";
  gsx = "1.0000";
  gsy = "-1";
  convert2arc(l.polylines);
  std::vector<std::string> w = split(l.polylines.text(1), ' ');
  ASSERT_EQ(w.size(), 12u);
  EXPECT_EQ(w[11], "A");
  EXPECT_EQ(w[6], "-");
  EXPECT_NEAR(zebstod(w[3]), std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(zebstod(w[4]), 135, 1e-4);
  EXPECT_NEAR(zebstod(w[5]), 45, 1e-4);
  EXPECT_EQ(w[7] + " " + w[8] + " " + w[9] + " " + w[10], "0.000000 0.000000 2.000000 0.000000");
  convert2arc(l.polylines);
  EXPECT_EQ(split(l.polylines.text(1), ' ')[6], "+");
  convert2arc(l.polylines);
  EXPECT_EQ(split(l.polylines.text(1), ' ')[6], "-");
  // A centre on an end of the line gives no arc.
  l.polylines.clear();
  draw({{0, 0}, {2, 0}});
  gsx = "2";
  gsy = "0";
  convert2arc(l.polylines);
  EXPECT_EQ(l.polylines.text(1), line);
}

TEST_F(ContourTest, RightClickArcBulgesTowardsTheClick) {
  l.circles.add("C0 1 0 1");
  l.circles.add("C1 1 0 5");
  struct Case {
    double y;
    const char* dir;
  } cases[] = {{0.9, "-"}, {-0.9, "+"}, {0, "+"}};
  for (const Case& k : cases) {
    l.polylines.clear();
    draw({{0, 0}, {2, 0}});
    convert2arc_right_click(l.circles, l.polylines, 1, k.y);
    std::vector<std::string> w = split(l.polylines.text(1), ' ');
    ASSERT_EQ(w.size(), 12u);
    EXPECT_EQ(w[6], k.dir) << k.y;
    EXPECT_EQ(w[3], "1.000000") << "the circle nearest the click";
  }
  // An arc row stays as it is.
  std::string arc = l.polylines.text(1);
  convert2arc_right_click(l.circles, l.polylines, 1, 0.9);
  EXPECT_EQ(l.polylines.text(1), arc);
}

// A line becomes an arc of a circle only when both its ends lie on that
// circle (within the tolerance of the intersections); otherwise the
// conversion is refused and the line stays.
TEST_F(ContourTest, ArcConversionRefusesEndsOffTheCircle) {
  const double tol = cad_arc_end_tolerance();
  ASSERT_EQ(tol, gTENTAU);
  struct Case {
    const char* name;
    double cx, cy, r;
    arc_result expected;
  } cases[] = {
      {"far away", 10, 10, 1, arc_result::off_circle},
      {"through both ends", 1, 5, std::sqrt(26.0), arc_result::done},
      {"both ends just inside the tolerance", 1, 0, 1 + 0.9 * tol, arc_result::done},
      {"both ends just outside the tolerance", 1, 0, 1 + 1.1 * tol, arc_result::off_circle},
      {"centre on the line, one end on it", 0.5, 0, 1.5, arc_result::off_circle},
  };
  for (const Case& k : cases) {
    l.circles.rows = {"C0 " + double_to_string(k.cx, 6) + " " + double_to_string(k.cy, 6) + " " +
                      double_to_string(k.r, 9)};
    l.polylines.clear();
    draw({{0, 0}, {2, 0}});
    const std::string line = l.polylines.text(1);
    EXPECT_EQ(convert2arc_right_click(l.circles, l.polylines, 1, 0.5), k.expected) << k.name;
    if (k.expected == arc_result::off_circle) EXPECT_EQ(l.polylines.text(1), line) << k.name;
    else EXPECT_TRUE(is_any(l.polylines.text(1), "A")) << k.name;
  }
  // Tab about a chosen centre: the end fixes the radius, the start must lie
  // on that circle too.
  struct TabCase {
    const char *x, *y;
    arc_result expected;
  } tabs[] = {{"10", "10", arc_result::off_circle},
              {"1", "5", arc_result::done},
              {"0.5", "3", arc_result::off_circle}};
  for (const TabCase& k : tabs) {
    l.polylines.clear();
    draw({{0, 0}, {2, 0}});
    const std::string line = l.polylines.text(1);
    gsx = k.x;
    gsy = k.y;
    EXPECT_EQ(convert2arc(l.polylines), k.expected) << k.x << " " << k.y;
    if (k.expected == arc_result::off_circle) { EXPECT_EQ(l.polylines.text(1), line); }
  }
  // The refused case as reported: nothing off the circle reaches the part.
  l.circles.rows = {"C0 10 10 1"};
  l.polylines.clear();
  draw({{0, 0}, {2, 0}});
  convert2arc_right_click(l.circles, l.polylines, 9, 9);
  kopi3(l.polylines, l.parts, &last_x);
  EXPECT_EQ(l.parts.text(1), "0#CENTRE CUT#" + cad_line_string(0, 0, 2, 0) + "|");
}

TEST_F(ContourTest, NearestRowsAndRemovalByClick) {
  l.lines.add("L0 0 1 1 1");
  l.lines.add("L1 5 -1 6 -1");  // as far away, listed later
  l.lines.add("L2 0 0 0 0");    // no length
  double x1, y1, x2, y2;
  ASSERT_TRUE(find_nearest_line(3, 0, l.lines, x1, y1, x2, y2));
  EXPECT_EQ(y1, 1) << "the first of equally near lines";
  cadlist none;
  EXPECT_FALSE(find_nearest_line(0, 0, none, x1, y1, x2, y2));

  l.circles.add("C0 0 0 1");
  l.circles.add("C1 0 0 1.05");
  l.circles.add("C2 10 10 1");
  // Within QUATERINCH / 2 of two circles: only the first goes; the line near
  // the click goes as well.
  klik_remove(0, 1.02, l.circles, l.lines);
  EXPECT_EQ(l.circles.size(), 2);
  EXPECT_EQ(l.circles.text(1), "C1 0 0 1.05");
  EXPECT_EQ(l.lines.size(), 2);
  EXPECT_EQ(l.lines.text(1), "L1 5 -1 6 -1");
  // Far from everything nothing goes.
  klik_remove(50, 50, l.circles, l.lines);
  EXPECT_EQ(l.circles.size(), 2);
  EXPECT_EQ(l.lines.size(), 2);
}

TEST_F(ContourTest, OuterTangentOfTwoCircles) {
  double ax = 9, ay = 9, bx = 9, by = 9;
  // Points on opposite sides of the line of centres.
  EXPECT_FALSE(tangent_to_two_circles(0, 1, 4, -1, 0, 0, 1, 4, 0, 1, ax, ay, bx, by));
  EXPECT_EQ(ax, 9);
  // Equal radii: the touching points lie on the perpendiculars through the
  // centres.
  ASSERT_TRUE(tangent_to_two_circles(0, 2, 4, 2, 0, 0, 1, 4, 0, 1, ax, ay, bx, by));
  EXPECT_NEAR(ax, 4, 1e-3);
  EXPECT_NEAR(ay, 1, 1e-3);
  EXPECT_NEAR(bx, 0, 1e-3);
  EXPECT_NEAR(by, 1, 1e-3);
  // Different radii: the larger circle's point first, whatever the order.
  double a2x, a2y, b2x, b2y;
  ASSERT_TRUE(tangent_to_two_circles(0, 3, 6, 3, 0, 0, 2, 6, 0, 1, ax, ay, bx, by));
  ASSERT_TRUE(tangent_to_two_circles(0, 3, 6, 3, 6, 0, 1, 0, 0, 2, a2x, a2y, b2x, b2y));
  EXPECT_NEAR(ax, a2x, 1e-9);
  EXPECT_NEAR(by, b2y, 1e-9);
  EXPECT_NEAR(calc_distance(ax, ay, 0, 0), 2, 1e-3);
  EXPECT_NEAR(calc_distance(bx, by, 6, 0), 1, 1e-3);
  EXPECT_GT(ay, 0);
  // Tangent: both radii perpendicular to the touching line.
  EXPECT_NEAR(dotproduct(0, 0, ax, ay, bx, by), 0, 1e-3);
  // One circle inside the other has no outer tangent.
  EXPECT_FALSE(tangent_to_two_circles(0, 3, 1, 3, 0, 0, 5, 0.5, 0, 1, ax, ay, bx, by));
}

}  // namespace
