#include <gtest/gtest.h>

#include <string>

#include "contour_cleanup.h"
#include "settings.h"

namespace {

void set_unit(int im) {
  TABLE_im = im;
  setoptions2();
}

}  // namespace

TEST(ContourCleanup, MergeTable) {
  struct Case { int unit; const char* in; const char* out; };
  const Case cases[] = {
      // three lines, the first two in one straight line
      {1, "0 0 0 5 0 0 D|5 0 0 10 0 0 D|10 0 0 10 5 0 D|",
       "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|10 0 0 10 5 0 D|"},
      // a run of four collapses into one line
      {1, "0 0 0 1 0 0 D|1 0 0 2 0 0 D|2 0 0 7 0 0 D|7 0 0 9.5 0 0 D|",
       "0.000000 0.000000 0.000000 9.500000 0.000000 0.000000 D|"},
      // the last and the first line of a closed square are not merged
      {1, "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|0 0 0 5 0 0 D|",
       "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|0 0 0 5 0 0 D|"},
      // the tolerance is on the cross product: 0.5 x 0.5 = 0.25 < 0.254 (mm) ...
      {1, "0 0 0 0.5 0 0 D|0.5 0 0 0.5 0.5 0 D|",
       "0.000000 0.000000 0.000000 0.500000 0.500000 0.000000 D|"},
      // ... but not < 0.01 (inch)
      {0, "0 0 0 0.5 0 0 D|0.5 0 0 0.5 0.5 0 D|", "0 0 0 0.5 0 0 D|0.5 0 0 0.5 0.5 0 D|"},
      // lines of 100 bent by 0.001 degrees: cross product about 0.17
      {1, "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|",
       "0.000000 0.000000 0.000000 200.000000 0.001745 0.000000 D|"},
      {0, "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|",
       "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|"},
      // a line running back over the one before merges
      {1, "0 0 0 10 0 0 D|10 0 0 5 0 0 D|",
       "0.000000 0.000000 0.000000 5.000000 0.000000 0.000000 D|"},
      // two quarter arcs of one circle, both "+"
      {1, "10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 180 + 10 15 5 10 A|",
       "10.000000 10.000000 0.000000 5.000000 0.000000 180.000000 + 15.000000 10.000000 "
       "5.000000 10.000000 A|"},
      // two "-" arcs: 90 down to 0, then 0 down to 270
      {1, "0 0 0 2 90 0 - 0 2 2 0 A|0 0 0 2 0 270 - 2 0 0 -2 A|",
       "0.000000 0.000000 0.000000 2.000000 90.000000 270.000000 - 0.000000 2.000000 "
       "0.000000 -2.000000 A|"},
      // an arc and a line, a circle: unchanged
      {1, "10 10 0 5 0 90 + 15 10 10 15 A|10 15 0 0 15 0 D|",
       "10 10 0 5 0 90 + 15 10 10 15 A|10 15 0 0 15 0 D|"},
      {1, "0 0 0 5 0.00 + K|", "0 0 0 5 0.00 + K|"},
      {1, "0 0 0 5 0 + K|0 0 0 5 0 + K|", "0 0 0 5 0 + K|0 0 0 5 0 + K|"},
      // one entity, with or without its bar
      {1, "0 0 0 5 0 0 D|", "0 0 0 5 0 0 D|"},
      {1, "0 0 0 5 0 0 D", "0 0 0 5 0 0 D|"},
      {1, "", ""},
      // an item that is no number: nothing merged, nothing lost
      {1, "x 0 0 5 0 0 D|5 0 0 10 0 0 D|", "x 0 0 5 0 0 D|5 0 0 10 0 0 D|"},
      {1, "0 0 0 5 0 0 D|5 0 0 10 0 D|", "0 0 0 5 0 0 D|5 0 0 10 0 D|"},
  };
  for (const auto& c : cases) {
    set_unit(c.unit);
    EXPECT_EQ(clean_polyline(c.in), c.out) << c.in << " unit " << c.unit;
  }
}

TEST(ContourCleanup, ArcsNeverMergeIntoAFullTurn) {
  set_unit(1);
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      // a circle drawn as two half arcs stays two arcs
      {"0 0 0 5 0 180 + 5 0 -5 0 A|0 0 0 5 180 0 + -5 0 5 0 A|",
       "0 0 0 5 0 180 + 5 0 -5 0 A|0 0 0 5 180 0 + -5 0 5 0 A|"},
      {"0 0 0 5 180 0 - -5 0 5 0 A|0 0 0 5 0 180 - 5 0 -5 0 A|",
       "0 0 0 5 180 0 - -5 0 5 0 A|0 0 0 5 0 180 - 5 0 -5 0 A|"},
      // three thirds: the first two merge, the last would close the turn
      {"0 0 0 4 0 120 + 4 0 -2 3.4641 A|0 0 0 4 120 240 + -2 3.4641 -2 -3.4641 A|"
       "0 0 0 4 240 0 + -2 -3.4641 4 0 A|",
       "0.000000 0.000000 0.000000 4.000000 0.000000 240.000000 + 4.000000 0.000000 "
       "-2.000000 -3.464100 A|0 0 0 4 240 0 + -2 -3.4641 4 0 A|"},
      // arcs of one circle in opposite directions are not one arc
      {"10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 0 - 10 15 15 10 A|",
       "10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 0 - 10 15 15 10 A|"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_polyline(c.in), c.out) << c.in;
}

TEST(ContourCleanup, PairTests) {
  set_unit(1);
  EXPECT_EQ(colinear("0 0 0 5 0 0 D", "7 7 0 10 0.04 0 D"), 1);  // b's start is not read
  EXPECT_EQ(colinear("0 0 0 5 0 0 D", "5 0 0 10 1 0 D"), 0);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.2 0.8 0 5.2 10 20 - 0 0 0 0 A"), 1);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.3 1 0 5 0 90 + 0 0 0 0 A"), 0);
  EXPECT_EQ(append_segs("1 2 0 3 4 0 D", "3 4 0 5 6.5 0 D"),
            "1.000000 2.000000 0.000000 5.000000 6.500000 0.000000 D");
  EXPECT_EQ(append_arcs("0 0 0 1 0 90 + 1 0 0 1 A", "0 0 0 1 90 135 + 0 1 -0.7071 0.7071 A"),
            "0.000000 0.000000 0.000000 1.000000 0.000000 135.000000 + 1.000000 0.000000 "
            "-0.707100 0.707100 A");
  set_unit(0);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.2 0.8 0 5.2 10 20 - 0 0 0 0 A"), 0);
}
