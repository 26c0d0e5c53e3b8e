#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corner_join.h"
#include "geom_contour.h"
#include "geom_text.h"
#include "geo_test_util.h"
#include "numtext.h"
#include "strutil.h"

// Joints closed over a gap within the tolerance move to the corner of the
// two elements: an overshoot is trimmed, an undershoot extended, the
// closing joint of a loop as well as one inside the chain.  Joints that
// meet, gaps of the tolerance or more, moves that would turn an element
// round, and elements with no corner to meet at stay as they are.
TEST(GeoCornerJoin, GapsWithinTheToleranceCloseAtTheCorner) {
  geo_test::units_mm();
  struct Case {
    const char* name;
    const char* chain;
    const char* want;
  };
  const Case cases[] = {
      {"closing overshoot", "0 0 0 60 0 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|0 40 0 0 -0.05 0 D|",
       "0.000000 0.000000 0 60.000000 0.000000 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|"
       "0.000000 40.000000 0 0.000000 0.000000 0 D|"},
      {"closing undershoot", "0 0 0 60 0 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|0 40 0 0 0.1 0 D|",
       "0.000000 0.000000 0 60.000000 0.000000 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|"
       "0.000000 40.000000 0 0.000000 0.000000 0 D|"},
      {"first element overshoots", "-0.05 0 0 60 0 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|0 40 0 0 0 0 D|",
       "0.000000 0.000000 0 60.000000 0.000000 0 D|60 0 0 60 40 0 D|60 40 0 0 40 0 D|"
       "0.000000 40.000000 0 0.000000 0.000000 0 D|"},
      {"inner joint", "0 0 0 10.1 0 0 D|10 0 0 10 10 0 D|",
       "0.000000 0.000000 0 10.000000 0.000000 0 D|10.000000 0.000000 0 10.000000 10.000000 0 D|"},
      {"joint that meets", "0 0 0 10 0 0 D|10 0 0 10 10 0 D|", "0 0 0 10 0 0 D|10 0 0 10 10 0 D|"},
      {"gap of the tolerance", "0 0 0 10 0 0 D|10 0.254 0 10 10 0 D|", "0 0 0 10 0 0 D|10 0.254 0 10 10 0 D|"},
      // Lines all but parallel meet far from the gap: it is bridged straight.
      {"corner too far", "0 0 0 10 0 0 D|10.1 0.1 0 20 0.2 0 D|", "0 0 0 10 0 0 D|10.1 0.1 0 20 0.2 0 D|"},
      // A short line that would turn round to reach the corner stays.
      {"would turn round", "0 0 0 10 0 0 D|10.1 -0.1 0 10.1 -0.05 0 D|10.1 -0.05 0 20 -0.05 0 D|",
       "0 0 0 10 0 0 D|10.1 -0.1 0 10.1 -0.05 0 D|10.1 -0.05 0 20 -0.05 0 D|"},
      // Parallel lines and arcs of circles that do not meet have no corner:
      // moving the second's start onto the first's end would swing it
      // (strokes of a hatch side by side).
      {"parallel lines running back", "0 0 0 10 0 0 D|10 0.2 0 0 0.2 0 D|0 0.2 0 0 0 0 D|",
       "0 0 0 10 0 0 D|10 0.2 0 0 0.2 0 D|0 0.2 0 0 0 0 D|"},
      {"parallel lines side by side", "0 0 0 10 0 0 D|10.1 0.2 0 20 0.2 0 D|",
       "0 0 0 10 0 0 D|10.1 0.2 0 20 0.2 0 D|"},
      {"lines of a hatch at 45 degrees", "3.015640 3.823830 0 4 4.808190 0 D|3.904386 4.995418 0 3.004582 4.095614 0 D|",
       "3.015640 3.823830 0 4 4.808190 0 D|3.904386 4.995418 0 3.004582 4.095614 0 D|"},
      {"concentric arcs", "0 0 0 10 0 90 + 10 0 0 10 A|0 0 0 10.2 90 0 - 0 10.2 10.2 0 A|",
       "0 0 0 10 0 90 + 10 0 0 10 A|0 0 0 10.2 90 0 - 0 10.2 10.2 0 A|"},
      // Lines on one line and arcs on one circle meet at the first one's end.
      {"lines on one line", "0 0 0 10 0 0 D|10.1 0 0 20 0 0 D|",
       "0.000000 0.000000 0 10.000000 0.000000 0 D|10.000000 0.000000 0 20.000000 0.000000 0 D|"},
      {"arcs on one circle", "0 0 0 10 0 90 + 10 0 0 10 A|0 0 0 10 91 180 + -0.174524 9.998477 -10 0 A|",
       "0.000000 0.000000 0 10.000000 0.000000 90.000000 + 10.000000 0.000000 0.000000 10.000000 A|"
       "0.000000 0.000000 0 10.000000 90.000000 180.000000 + 0.000000 10.000000 -10.000000 0.000000 A|"},
      {"line then arc", "10 -10 0 10 0.05 0 D|0 0 0 10 0 90 + 10 0 0 10 A|",
       "10.000000 -10.000000 0 10.000000 0.000000 0 D|"
       "0.000000 0.000000 0 10.000000 0.000000 90.000000 + 10.000000 0.000000 0.000000 10.000000 A|"},
  };
  for (const Case& c : cases) EXPECT_EQ(join_at_corners(c.chain, 0.254), c.want) << c.name;
}

// An arc of 82 km radius, its end 0.000017 short of the start of an arc of
// 15 mm that leaves it at 30 degrees: the joint moves to where the two
// circles cross, by no more than the gap, on both circles.
TEST(GeoCornerJoin, ArcOfHugeRadiusMeetsItsNeighbourAtTheirCrossing) {
  geo_test::units_mm();
  const std::string chain =
      "82115073.077475 -8691027.416836 0 82573556.301322 173.958261 173.958237 - "
      "172.886635 81.079548 176.492442 115.147688 A|"
      "190.690271 121.444620 0 15.531563 203.917887 124.681615 - 176.492443 115.147705 181.852568 134.216638 A|";
  const std::vector<std::string> e = polyline_pieces(join_at_corners(chain, 0.254));
  ASSERT_EQ(e.size(), 2u);
  const double x = endX(e[0]), y = endY(e[0]);
  EXPECT_EQ(x, startX(e[1]));
  EXPECT_EQ(y, startY(e[1]));
  EXPECT_LT(std::hypot(x - 176.492443, y - 115.147705), 2e-5) << x << " " << y;
  EXPECT_LT(std::fabs(std::hypot(x - 190.690271, y - 121.444620) - 15.531563), 2e-6) << x << " " << y;
}

// Arcs whose circles only come within the tolerance of each other at a
// joint (they touch at no point of both there): an arc ends on its circle
// or not at all.  The arcs of the lens of librecad's algoritm/alg13.dxf,
// their ends 0.141 apart where the circles pass 0.12 from each other,
// keep their joint as drawn; a ring's arcs drawn with the radius rounded
// (1.66 for 1.656854), whose circles meet 0.003 off the cusp, are joined
// there, each arc then running through its ends: its radius and centre
// agree with them.
TEST(GeoCornerJoin, ArcsEndOnTheirCircles) {
  geo_test::units_mm();
  auto arc_ends_on_circle = [](const std::string& e) {
    return std::fabs(std::hypot(startX(e) - numtext::to_double(entity_items(e)[0]),
                                startY(e) - numtext::to_double(entity_items(e)[1])) -
                     numtext::to_double(entity_items(e)[3])) <= 3e-6 &&
           std::fabs(std::hypot(endX(e) - numtext::to_double(entity_items(e)[0]),
                                endY(e) - numtext::to_double(entity_items(e)[1])) -
                     numtext::to_double(entity_items(e)[3])) <= 3e-6;
  };
  const std::string lens =
      "30.000000 -34.500000 0 20.000000 115.624099 120.000000 + 21.350699 -16.466986 20.000000 -17.179492 A|"
      "10.000000 0.000000 0 20.000000 300.000000 304.578510 + 20.000000 -17.320508 21.350699 -16.466986 A|";
  EXPECT_EQ(join_at_corners(lens, 0.254), lens);
  // Two arcs of the ring meeting at a cusp over a gap of 0.003.
  const std::string ring = "5 -3 0 4 45 135 + 7.828427 -0.171573 2.171573 -0.171573 A|"
                           "1 1 0 1.66 315 135 + 2.173797 -0.173797 -0.173797 2.173797 A|";
  const std::string joined = join_at_corners(ring, 0.254);
  ASSERT_NE(joined, ring);
  for (const std::string& e : split(joined, '|')) {
    if (!e.empty()) {
      EXPECT_TRUE(arc_ends_on_circle(e)) << e;
    }
  }
  const std::vector<std::string> pieces = split(joined, '|');
  EXPECT_LE(std::hypot(endX(pieces[0]) - startX(pieces[1]), endY(pieces[0]) - startY(pieces[1])), 2e-6);
}
