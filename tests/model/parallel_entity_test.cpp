/*
 * Checks the parallel copies of lines, arcs and circles made by setsegment and then calculate, by
 * comparing the six-decimal result text or the radius after each call. Lines move one unit to the
 * named side whatever the sign of the distance, and their z values become 0. Arcs and circles
 * change their radius, so which side grows depends on the turning direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "entity.h"
#include "model_fixtures.h"
#include "parallel_entity.h"

class ParallelTest : public fx::InchTest {};

TEST_F(ParallelTest, LinesMoveToTheNamedSideWhateverTheSign) {
  struct Case {
    std::string src;
    double d;
    std::string side, result;
  } cases[] = {
      {"0 0 0 10 0 0 D", 1, "L", "0.000000 1.000000 0.000000 10.000000 1.000000 0.000000 D"},
      {"0 0 0 10 0 0 D", 1, "R", "0.000000 -1.000000 0.000000 10.000000 -1.000000 0.000000 D"},
      {"0 0 0 0 10 0 D", 1, "L", "-1.000000 0.000000 0.000000 -1.000000 10.000000 0.000000 D"},
      {"0 0 0 0 10 0 D", -1, "L", "-1.000000 0.000000 0.000000 -1.000000 10.000000 0.000000 D"},
      {"0 0 7 10 0 9 D", 1, "L", "0.000000 1.000000 0.000000 10.000000 1.000000 0.000000 D"},
  };
  // A second calculate on the same line must give the same text: the line moves to y 1, not on to
  // y 2.
  for (const Case& c : cases) {
    parallel_segment p;
    p.setsegment(c.src, c.d, c.side, 0.001);
    p.calculate();
    EXPECT_EQ(p.result, c.result) << c.src << " " << c.side;
    p.calculate();
    EXPECT_EQ(p.result, c.result) << "a line's result repeats";
  }
}

TEST_F(ParallelTest, ArcsAndCirclesChangeTheirRadius) {
  parallel_arc a;
  // A counter-clockwise arc of radius 5 has its centre on its left, so 1 to the left gives radius
  // 4, with ends (4,0) and (0,4). Its z of 3 becomes 0.
  a.setsegment("0 0 3 5 0 90 + 5 0 0 5 A", 1, "L");
  a.calculate();
  entity e(a.result);
  EXPECT_EQ(e.type, "A");
  EXPECT_DOUBLE_EQ(e.r, 4);
  EXPECT_NEAR(e.x1, 4, 1e-6);
  EXPECT_NEAR(e.y1, 0, 1e-6);
  EXPECT_NEAR(e.x2, 0, 1e-6);
  EXPECT_NEAR(e.y2, 4, 1e-6);
  EXPECT_EQ(a.result.substr(0, 27), "0.000000 0.000000 0.000000 ");
  a.calculate();  // applies the distance again
  EXPECT_DOUBLE_EQ(a.r, 3);

  parallel_arc m;
  // On a clockwise arc the left side is away from the centre, giving radius 6. Both "R" and a
  // distance of -1 to the left give 4, so for arcs the sign counts, unlike for lines.
  m.setsegment("0 0 0 5 90 0 - 0 5 5 0 A", 1, "L");
  m.calculate();
  EXPECT_DOUBLE_EQ(m.r, 6);
  m.setsegment("0 0 0 5 90 0 - 0 5 5 0 A", 1, "R");
  m.calculate();
  EXPECT_DOUBLE_EQ(m.r, 4);
  m.setsegment("0 0 0 5 90 0 - 0 5 5 0 A", -1, "L");
  m.calculate();
  EXPECT_DOUBLE_EQ(m.r, 4);

  parallel_circle c;
  c.setsegment("1 2 3 5 30 + K", 1, "L");
  c.calculate();
  EXPECT_EQ(c.result, "1.000000 2.000000 0.000000 4.000000 30.000000 + K");
  c.setsegment("1 2 3 5 30 - K", 1, "L");
  c.calculate();
  EXPECT_EQ(c.result, "1.000000 2.000000 0.000000 6.000000 30.000000 - K");
  // An unknown side name leaves the radius at 5.
  c.setsegment("1 2 3 5 30 - K", 1, "?");
  c.calculate();
  EXPECT_DOUBLE_EQ(c.r, 5);
}

TEST_F(ParallelTest, MalformedSourcesDoNotCrash) {
  // Empty, short or non-numeric sources must still yield results that parse, with finite numbers
  // and no nan or inf in their text.
  parallel_segment s;
  s.setsegment("", 1, "L", 0.001);
  s.calculate();
  entity e(s.result);
  EXPECT_EQ(e.type, "D");
  fx::expect_finite(e);
  parallel_arc a;
  a.setsegment("1 2", 1, "L");
  a.calculate();
  fx::expect_finite(entity(a.result));
  parallel_circle c;
  c.setsegment("x y z", 1, "L");
  c.calculate();
  fx::expect_finite(entity(c.result));
}
