// The sane ranges of the number fields and their one check.
#include <gtest/gtest.h>

#include <string>

#include "numrange.h"
#include "settings.h"

TEST(NumberRange, FieldsRefuseValuesOutsideTheirRangeInTheJobUnit) {
  struct Case {
    int unit;                    // TABLE_im
    numrange::range (*field)();  // the field's range
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {0, numrange::kerf_offset, "0.075", true, 0.075},
      {0, numrange::kerf_offset, "0", true, 0},
      {0, numrange::kerf_offset, "1", true, 1},
      {0, numrange::kerf_offset, "1.01", false, 0},
      {1, numrange::kerf_offset, "25.4", true, 25.4},
      {1, numrange::kerf_offset, "25.5", false, 0},
      {0, numrange::kerf_offset, "-0.1", false, 0},
      {0, numrange::kerf_offset, "1e300", false, 0},
      {0, numrange::kerf_offset, "1e999", false, 0},
      {0, numrange::kerf_offset, "abc", false, 0},
      {0, numrange::kerf_offset, "", false, 0},
      {0, numrange::lead_distance, "2", true, 2},
      {0, numrange::lead_distance, "2.5", false, 0},
      {1, numrange::lead_distance, "50.8", true, 50.8},
      {1, numrange::lead_distance, "3 mm", true, 3},  // the leading number, as the fields read it
      {0, numrange::scale_factor, "25.4", true, 25.4},
      {0, numrange::scale_factor, "0.0393701", true, 0.0393701},
      {0, numrange::scale_factor, "0", false, 0},
      {0, numrange::scale_factor, "-2", false, 0},
      {0, numrange::scale_factor, "1000", true, 1000},
      {0, numrange::scale_factor, "1e300", false, 0},
      {0, numrange::theme, "0", true, 0},
      {0, numrange::theme, "1", true, 1},
      {0, numrange::theme, "2", false, 0},
      {0, numrange::theme, "0.5", false, 0},
      {0, numrange::theme, "1x", false, 0},
  };
  const int unit = TABLE_im;
  for (const Case& c : cases) {
    TABLE_im = c.unit;
    double v = -7;
    const numrange::range r = c.field();
    const std::string problem = numrange::check(c.text, r, v);
    EXPECT_EQ(problem.empty(), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
    EXPECT_EQ(numrange::problem(c.ok ? c.value : 1e300, r).empty(), c.ok) << c.text;
    if (!c.ok) EXPECT_EQ(problem, numrange::message(r)) << c.text;
  }
  TABLE_im = unit;
}

TEST(NumberRange, MessagesNameTheFieldTheRangeAndTheUnit) {
  const int unit = TABLE_im;
  TABLE_im = 0;
  EXPECT_EQ(numrange::message(numrange::kerf_offset()), "The kerf offset must be a number from 0 to 1 inch.");
  TABLE_im = 1;
  EXPECT_EQ(numrange::message(numrange::lead_distance()), "The lead distance must be a number from 0 to 50.8 mm.");
  EXPECT_EQ(numrange::message(numrange::scale_factor()), "The scale factor must be a number from 0.001 to 1000.");
  EXPECT_EQ(numrange::message(numrange::theme()), "The theme must be a whole number from 0 to 1.");
  TABLE_im = unit;
}
