/*
 * Checks the text helpers the geometry reads entities with. num6 prints six decimals.
 * polyline_pieces splits a contour on bars, and entity_items splits a piece on spaces.
 * entity_numbers and entity_item_number read chosen items as finite numbers. entity_type_checked
 * gives the type letter only when the item count fits that type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geom_text.h"

TEST(GeoText, NumberForm) {
  EXPECT_EQ(num6(-0.0000001), "-0.000000");
  EXPECT_EQ(num6(2.5), "2.500000");
  EXPECT_EQ(num6(-0.0), "-0.000000");
  // Large values print in full fixed notation, without an exponent.
  EXPECT_EQ(num6(1e20), "100000000000000000000.000000");
}

TEST(GeoText, PiecesAndItems) {
  auto p = polyline_pieces("1 2 0 3 4 0 D|5 6 0 2 45 + K|");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], "1 2 0 3 4 0 D");
  EXPECT_EQ(p[1], "5 6 0 2 45 + K");
  EXPECT_TRUE(polyline_pieces("").empty());
  // The empty piece between the two bars is dropped, leaving two pieces.
  EXPECT_EQ(polyline_pieces("a||b").size(), 2u);
  auto it = entity_items("0 0 0 5 0.00 90 + 5 0 0 5 A");
  ASSERT_EQ(it.size(), 12u);
  double v[3];
  EXPECT_TRUE(entity_numbers(it, {3, 4, 5}, v));
  EXPECT_EQ(v[0], 5);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 90);
  EXPECT_EQ(entity_type_checked("0 0 0 5 0.00 90 + 5 0 0 5 A"), "A");
  EXPECT_EQ(entity_type_checked("1 2 0 3 45 + K"), "K");
  EXPECT_EQ(entity_type_checked("1 2 0 3 4 0 D"), "D");
  // Five numbers before D are too few for a line, so no type is given.
  EXPECT_EQ(entity_type_checked("1 2 0 3 4 D"), "");
  // A trailing bar makes the text a contour rather than one entity.
  EXPECT_EQ(entity_type_checked("1 2 0 3 4 0 D|"), "");
}

// Items that are missing, not numbers, out of range or not finite are refused.
TEST(GeoText, NumbersChecked) {
  struct Case { const char* text; bool ok; double v; };
  const Case cases[] = {
      {"2.50", true, 2.5}, {"1e3", true, 1000}, {"-7", true, -7}, {"3abc", true, 3},
      {"abc", false, 0},   {"", false, 0},      {"nan", false, 0}, {"inf", false, 0},
      {"-inf", false, 0},  {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    // v starts at -1, so the expected 0 for refused texts shows that a refused read writes 0.
    double v = -1;
    EXPECT_EQ(entity_item_number({c.text}, 0, v), c.ok) << c.text;
    EXPECT_EQ(v, c.v) << c.text;
  }
  double v;
  // An index past the last item is refused.
  EXPECT_FALSE(entity_item_number({"1"}, 1, v));
  double w[2];
  // One unreadable item makes the whole read fail.
  EXPECT_FALSE(entity_numbers({"1", "x"}, {0, 1}, w));
  EXPECT_TRUE(all_finite({1, 2, 3}));
  EXPECT_FALSE(all_finite({1, NAN}));
  EXPECT_FALSE(all_finite({INFINITY}));
}
