#include <gtest/gtest.h>

#include <string>

#include "corner_join.h"
#include "geo_test_util.h"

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
