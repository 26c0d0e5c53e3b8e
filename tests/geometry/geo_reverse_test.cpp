/*
 * Checks INVERT_POLY and its per-entity forms, which reverse the direction of travel of a contour
 * written as bar-separated pieces. Each piece is a D line, an A arc or a K circle. The pieces come
 * back in reverse order, each one reversed and printed with six decimals. Unreadable pieces are
 * dropped, and reversing flips the sign of the contour's flattened area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_reverse.h"
#include "geo_test_util.h"

TEST(GeoReverse, EntitiesTable) {
  struct Case { const char* in; const char* out; };
  // A line swaps its start and end points. An arc swaps its two angles and its two end points and
  // flips its direction. A circle keeps its numbers and flips only its direction. A direction
  // other than + or - comes back as +.
  const Case cases[] = {
      {"0 0 0 10 0 0 D", "10.000000 0.000000 0.000000 0.000000 0.000000 0.000000 D|"},
      {"1 2 3 4 5 6 D", "4.000000 5.000000 6.000000 1.000000 2.000000 3.000000 D|"},
      {"0 0 0 5 0 90 + 5 0 0 5 A",
       "0.000000 0.000000 0.000000 5.000000 90.000000 0.000000 - 0.000000 5.000000 5.000000 "
       "0.000000 A|"},
      {"0 0 0 5 0 90 - 5 0 0 5 A",
       "0.000000 0.000000 0.000000 5.000000 90.000000 0.000000 + 0.000000 5.000000 5.000000 "
       "0.000000 A|"},
      {"0 0 0 5 0 90 ? 5 0 0 5 A",
       "0.000000 0.000000 0.000000 5.000000 90.000000 0.000000 + 0.000000 5.000000 5.000000 "
       "0.000000 A|"},
      {"1 2 0 3 45 + K", "1.000000 2.000000 0.000000 3.000000 45.000000 - K|"},
      {"1 2 0 3 45 - K", "1.000000 2.000000 0.000000 3.000000 45.000000 + K|"},
      {"1 2 0 3 45 x K", "1.000000 2.000000 0.000000 3.000000 45.000000 + K|"},
      {"-0.0000001 2.5 0 3 4 0 D", "3.000000 4.000000 0.000000 -0.000000 2.500000 0.000000 D|"},
  };
  for (const auto& c : cases) EXPECT_EQ(INVERT_POLY(c.in), c.out) << c.in;
  // A single-entity call gives the same text as INVERT_POLY gives for that entity alone, trailing
  // bar included.
  EXPECT_EQ(INVERT_LINE("0 0 0 10 0 0 D"), cases[0].out);
  EXPECT_EQ(INVERT_ARC("0 0 0 5 0 90 + 5 0 0 5 A"), cases[2].out);
  EXPECT_EQ(INVERT_CIRCLE("1 2 0 3 45 + K"), cases[5].out);
  // Any decimal form is read: angles with two decimals, an integer radius,
  // exponents.
  EXPECT_EQ(INVERT_ARC("0.0 0.000000 0 5 0.00 90.00 + 5.0 0 0 5e0 A"), cases[2].out);
}

TEST(GeoReverse, Contours) {
  EXPECT_EQ(INVERT_POLY(""), "");
  // Two lines in order: the second piece comes out first, and each piece has its ends swapped.
  const std::string two = "0 0 0 10 0 0 D|10 0 0 10 5 0 D|";
  const std::string want =
      "10.000000 5.000000 0.000000 10.000000 0.000000 0.000000 D|"
      "10.000000 0.000000 0.000000 0.000000 0.000000 0.000000 D|";
  EXPECT_EQ(INVERT_POLY(two), want);
  EXPECT_EQ(INVERT_POLY("0 0 0 10 0 0 D|10 0 0 10 5 0 D"), want);  // no trailing bar
  // The empty piece between the two bars is skipped and adds nothing to the output.
  EXPECT_EQ(INVERT_POLY("0 0 0 10 0 0 D||10 0 0 10 5 0 D|"), want);
  // Twice gives the contour back in the six-decimal form.
  const std::string mixed = "0 0 0 10 0 0 D|10 5 0 5 270 90 + 10 0 10 10 A|10 10 0 0 0 0 D|";
  EXPECT_EQ(INVERT_POLY(INVERT_POLY(mixed)),
            "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|"
            "10.000000 5.000000 0.000000 5.000000 270.000000 90.000000 + 10.000000 0.000000 "
            "10.000000 10.000000 A|"
            "10.000000 10.000000 0.000000 0.000000 0.000000 0.000000 D|");
}

// Reversing a contour negates its area.
TEST(GeoReverse, ReversalNegatesArea) {
  // Sets the inch tolerances read by the flattening below before any contour is broken into
  // points.
  geo_test::units_inch();
  const char* contours[] = {
      "0 0 0 0 10 0 D|0 10 0 10 10 0 D|10 10 0 10 0 0 D|10 0 0 0 0 0 D|",
      "0 0 0 10 0 0 D|10 5 0 5 270 90 + 10 0 10 10 A|10 10 0 0 10 0 D|0 10 0 0 0 0 D|",
      "3 4 0 2 30 + K|",
      "3 4 0 2 30 - K|",
      "0 0 0 2 180 0 - -2 0 2 0 A|2 0 0 -2 0 0 D|",
  };
  for (const char* c : contours) {
    double a = polyarea(BREAK_POLY(c, 24));
    double b = polyarea(BREAK_POLY(INVERT_POLY(c), 24));
    // Each area must be clearly nonzero, since a zero area would pass the negation check
    // trivially.
    EXPECT_GT(std::fabs(a), 1) << c;
    EXPECT_NEAR(a, -b, 1e-4) << c;
  }
}

// Pieces that cannot be read add nothing instead of numbers made up from
// them.
TEST(GeoReverse, BrokenPiecesAddNothing) {
  // These pieces are refused for too few items, for items that are not numbers, or for NaN,
  // infinite or overflowing values.
  const char* bad[] = {"0 0 0 10 D", "0 0 0 5 0 90 + 5 0 A", "1 2 0 K", "a b c d e f D",
                       "0 0 0 nan 0 0 D", "0 0 0 5 0 inf + 5 0 0 5 A", "1 2 0 1e999 45 + K"};
  for (const char* b : bad) EXPECT_EQ(INVERT_POLY(std::string(b) + "|"), "") << b;
  // A refused piece is dropped while the readable piece after it is still reversed.
  EXPECT_EQ(INVERT_POLY("1 2 0 K|0 0 0 10 0 0 D|"),
            "10.000000 0.000000 0.000000 0.000000 0.000000 0.000000 D|");
}
