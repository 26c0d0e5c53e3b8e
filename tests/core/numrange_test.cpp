// The sane ranges of the number fields and their one check.
#include <gtest/gtest.h>

#include <string>

#include "numrange.h"
#include "settings.h"

// Each case sets the job unit first. With TABLE_im 0 the kerf offset goes up to 1 (inch), and with
// 1 up to 25.4 (mm), so "25.5" fails only in millimetres; lead_distance likewise takes up to 2
// inch or 50.8 mm.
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
      {1, numrange::lead_distance, "3 mm", false, 0},  // the whole text must be the number
      {1, numrange::lead_distance, " 3 ", true, 3},
      {0, numrange::kerf_offset, "0x0.1p0", false, 0},
      {0, numrange::kerf_offset, "-0", true, 0},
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
  // TABLE_im is a global that the range functions read when they are called, so each case sets it
  // before c.field(). The value found at the start is put back at the end for the other tests.
  const int unit = TABLE_im;
  for (const Case& c : cases) {
    TABLE_im = c.unit;
    // v starts at -7 so that the checks below show check writes v only when it accepts the text.
    double v = -7;
    const numrange::range r = c.field();
    const std::string problem = numrange::check(c.text, r, v);
    EXPECT_EQ(problem.empty(), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
    // problem checks a value already read against the same range. Refused cases pass 1e300, which
    // lies above every range listed here.
    EXPECT_EQ(numrange::problem(c.ok ? c.value : 1e300, r).empty(), c.ok) << c.text;
    // For these refusals, check's text is exactly the range message. A decimal comma adds a note,
    // and too many decimals give another text, as the later tests show.
    if (!c.ok) { EXPECT_EQ(problem, numrange::message(r)) << c.text; }
  }
  TABLE_im = unit;
}

TEST(NumberRange, MessagesNameTheFieldTheRangeAndTheUnit) {
  const int unit = TABLE_im;
  // The message gives the bounds in the job unit: with 0 the kerf offset reads in inches, and with
  // 1 the lead distance reads in millimetres. The scale factor has no unit, and the theme asks for
  // a whole number.
  TABLE_im = 0;
  EXPECT_EQ(numrange::message(numrange::kerf_offset()), "The kerf offset must be a number from 0 to 1 inch.");
  TABLE_im = 1;
  EXPECT_EQ(numrange::message(numrange::lead_distance()), "The lead distance must be a number from 0 to 50.8 mm.");
  EXPECT_EQ(numrange::message(numrange::scale_factor()), "The scale factor must be a number from 0.001 to 1000.");
  EXPECT_EQ(numrange::message(numrange::theme()), "The theme must be a whole number from 0 to 1.");
  TABLE_im = unit;
}

TEST(NumberRange, MachineValuesDesignRadiiAndScaledSizes) {
  // The whole text must be the number; values that must be above 0 refuse 0
  // itself.
  struct Case {
    // index picks the machine value; by its messages, index 0 is the plunge rate and 1 the switch
    // offset. im gives the unit to machine_value directly instead of through TABLE_im.
    int index, im;
    const char* text;
    bool ok;
  };
  // In millimetres the plunge rate runs from 2.54 to 25400, so 25401 fails, and 0 fails in either
  // unit.
  const Case cases[] = {
      {0, 0, "40", true},      {0, 0, "0", false},      {0, 0, "55mm", false},  {0, 1, "25400", true},
      {0, 1, "25401", false},  {0, 1, "1e300", false},  {1, 0, "0", true},      {1, 0, "-1", false},
      {1, 1, "25.4", true},    {1, 1, "26", false},     {2, 0, "0", false},     {2, 1, "254", true},
      {3, 0, "5000", true},    {3, 0, "abc", false},    {3, 1, "", false},      {3, 1, "127000", true},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(numrange::check(c.text, numrange::machine_value(c.index, c.im), v).empty(), c.ok)
        << c.index << " " << c.im << " " << c.text;
  }
  EXPECT_EQ(numrange::message(numrange::machine_value(0, 1)),
            "The plunge rate must be a number from 2.54 to 25400 mm/min.");
  EXPECT_EQ(numrange::message(numrange::machine_value(1, 0)), "The switch offset must be a number from 0 to 1 inch.");

  // The radius's upper bound here equals MATERIAL_w, 1930: "1930" passes and "1931" fails. The
  // test sets the unit and the sheet, and puts all three back at the end.
  const int unit = TABLE_im;
  const double w = MATERIAL_w, h = MATERIAL_h;
  TABLE_im = 1;
  MATERIAL_w = 1930;
  MATERIAL_h = 610;
  // A radius below the six decimals of the designer's rows reads as none.
  for (const char* bad : {"0", "-1", "1e300", "1931", "", "abc", "1e-300", "0.0000009", "0x10"}) {
    // Every refusal gives the same range message, whether the text is out of range, empty, not a
    // number or hexadecimal.
    double v = 0;
    EXPECT_EQ(numrange::check(bad, numrange::design_radius(), v),
              "The radius must be a number from 0.000001 to 1930 mm.")
        << bad;
  }
  double v = 0;
  EXPECT_EQ(numrange::check("1930", numrange::design_radius(), v), "");
  EXPECT_EQ(numrange::check("0.000001", numrange::design_radius(), v), "");
  // scaled_size uses the text it is given as the subject of its message.
  EXPECT_EQ(numrange::message(numrange::scaled_size("The new width", 10)),
            "The new width must be a number from 0.01 to 10000 mm.");
  // Kerf values with the digits of the unit: thousandths of a millimetre,
  // ten-thousandths of an inch.
  EXPECT_EQ(numrange::shown(3, numrange::lead_distance()), "3.000");
  TABLE_im = 0;
  EXPECT_EQ(numrange::shown(0.0295, numrange::kerf_offset()), "0.0295");
  TABLE_im = unit;
  MATERIAL_w = w;
  MATERIAL_h = h;
}

// Every value the G-code templates receive has a range by its name, in both
// units; the message names the parameter.
TEST(NumberRange, CuttingParametersByName) {
  // cutting_parameter returns true and fills r with the range of the named G-code template value
  // in unit im. It returns false for a name it does not know, such as TORCHLIFT.
  struct Case {
    const char* name;
    int im;
    const char* text;
    bool ok;
  } cases[] = {
      {"FEEDRATE", 1, "2500", true},       {"FEEDRATE", 1, "0", false},         {"FEEDRATE", 1, "-100", false},
      {"FEEDRATE", 0, "5000", true},       {"FEEDRATE", 0, "5001", false},      {"FEEDRATE", 1, "127000", true},
      {"PIERCEDELAY", 1, "0", true},       {"PIERCEDELAY", 0, "-1", false},     {"PIERCEDELAY", 1, "60", true},
      {"PIERCEDELAY", 1, "61", false},     {"PAUSEATTHEEND", 0, "0.5", true},   {"PREHEATDELAY", 1, "600", true},
      {"PREHEATDELAY", 1, "-0.1", false},  {"PIERCEHEIGHT", 1, "3.8", true},    {"PIERCEHEIGHT", 1, "-3.8", false},
      {"PIERCEHEIGHT", 1, "0x3", false},   {"PIERCEHEIGHT", 0, "4", true},      {"PIERCEHEIGHT", 0, "4.1", false},
      {"CUTHEIGHT", 1, "0", true},         {"CUTHEIGHT", 1, "-5", false},       {"CUTHEIGHT", 1, "101.6", true},
      {"RAPIDCLEARANCE", 1, "10", true},   {"RAPIDCLEARANCE", 1, "0", false},   {"RAPIDCLEARANCE", 1, "0x5", false},
      {"RAPIDCLEARANCE", 0, "10", true},   {"RAPIDCLEARANCE", 0, "11", false},  {"SWITCHOFFSET", 1, "0", true},
      {"SWITCHOFFSET", 1, "-1", false},    {"PLUNGERATE", 1, "1000", true},     {"PLUNGERATE", 1, "0", false},
      {"RAPIDRATE", 1, "10000", true},     {"RAPIDRATE", 1, "inf", false},      {"GOFF", 1, "0.75", true},
      // A feed below the slowest one a machine moves at: 0.1 inch/min, 2.54 mm/min.
      {"FEEDRATE", 1, "0.00001", false},   {"FEEDRATE", 1, "2.53", false},      {"FEEDRATE", 1, "2.54", true},
      {"FEEDRATE", 0, "0.09", false},      {"FEEDRATE", 0, "0.1", true},        {"PLUNGERATE", 1, "1e-300", false},
      {"RAPIDRATE", 0, "0.05", false},
      {"GOFF", 0, "1.5", false},           {"GDIST", 1, "4", true},             {"GDIST", 1, "-4", false},
  };
  // Feed rates run from 2.54 to 127000 mm/min and from 0.1 to 5000 in inches, so 2.53 and 0.09
  // fail. PIERCEDELAY runs from 0 to 60 s, and every negative, hexadecimal or inf case here is
  // refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    numrange::range r;
    ASSERT_TRUE(numrange::cutting_parameter(c.name, c.im, r));
    double v = 0;
    const std::string problem = numrange::check(c.text, r, v);
    EXPECT_EQ(problem.empty(), c.ok) << problem;
    if (!c.ok) {
      // rfind at position 0 matches only at the start, so this asks that the message begin with
      // the parameter's name.
      EXPECT_EQ(problem.rfind(std::string("The cutting parameter ") + c.name + " must be", 0), 0u) << problem;
    }
  }
  numrange::range r;
  EXPECT_FALSE(numrange::cutting_parameter("TORCHLIFT", 1, r));
  ASSERT_TRUE(numrange::cutting_parameter("FEEDRATE", 1, r));
  EXPECT_EQ(numrange::message(r), "The cutting parameter FEEDRATE must be a number from 2.54 to 127000 mm/min.");
  ASSERT_TRUE(numrange::cutting_parameter("PIERCEDELAY", 0, r));
  EXPECT_EQ(numrange::message(r), "The cutting parameter PIERCEDELAY must be a number from 0 to 60 s.");
}

// A decimal comma is refused with the range and the note that the decimal
// sign is a point; sheet sizes lie between the dialog's thousandth and the
// table's limit.
TEST(NumberRange, CommaNoteAndSheetSizes) {
  const int unit = TABLE_im;
  TABLE_im = 1;
  double v = 7;
  // A text with a decimal comma, blanks around it aside, gets the range message with a note
  // showing the same number with a point. "0x5" has no comma, so it gets the message alone.
  EXPECT_EQ(numrange::check(" 1,5", numrange::kerf_offset(), v),
            "The kerf offset must be a number from 0 to 25.4 mm. The decimal sign is a point: 1.5, not 1,5.");
  EXPECT_EQ(numrange::check("0x5", numrange::kerf_offset(), v), numrange::message(numrange::kerf_offset()));
  // Neither refusal wrote to v.
  EXPECT_EQ(v, 7);
  EXPECT_EQ(numrange::message(numrange::sheet_width()), "The sheet width must be a number from 0.001 to 25400 mm.");
  // Sheet sizes run from 0.001 to 25400 mm: 0.0009 and 1e-300 fall below, 25401 and 1e300 lie
  // above, and "48in" has text after the number.
  for (const char* bad : {"1e300", "1e-300", "0", "0.0009", "25401", "48in"})
    EXPECT_NE(numrange::check(bad, numrange::sheet_height(), v), "") << bad;
  EXPECT_EQ(numrange::check("0.001", numrange::sheet_height(), v), "");
  EXPECT_EQ(numrange::check("25400", numrange::sheet_width(), v), "");
  TABLE_im = unit;
}

// The kerf fields and the cutting parameters take the decimals the rows
// write (four) and no more, in either unit; a field shows a value with the
// decimals it has, so that the text shown reads as the value used.
TEST(NumberRange, ValuesTakeFourDecimalsAndAreShownWithThem) {
  // Four decimals are the limit in either unit. 0.75049 and 0.02951 are refused with the decimals
  // message rather than the range message, and so is 1e-5, whose value needs five decimals, while
  // 1e-4 passes as 0.0001.
  struct Case {
    int unit;
    const char* text;
    bool ok;
    const char* shown;  // as the field shows the value read
  } cases[] = {
      {1, "0.7504", true, "0.7504"}, {1, "0.75", true, "0.750"},     {1, "0.75049", false, ""},
      {0, "0.0295", true, "0.0295"}, {0, "0.02951", false, ""},      {1, "3", true, "3.000"},
      {0, "0.075", true, "0.0750"},  {1, "1e-4", true, "0.0001"},    {1, "1e-5", false, ""},
  };
  const int unit = TABLE_im;
  for (const Case& c : cases) {
    TABLE_im = c.unit;
    // Both kerf fields share the rule, so each case runs through both of them.
    for (numrange::range (*field)() : {numrange::kerf_offset, numrange::lead_distance}) {
      const numrange::range r = field();
      SCOPED_TRACE(r.what + " " + c.text);
      double v = -1;
      const std::string problem = numrange::check(c.text, r, v);
      EXPECT_EQ(problem.empty(), c.ok) << problem;
      if (!c.ok) {
        EXPECT_EQ(problem, r.what + " takes at most 4 decimals, as the program's rows write it.");
        continue;
      }
      // A field shows three decimals in millimetres and four in inches, or four when the value has
      // a fourth, as in 0.7504; 0.075 in inches shows as 0.0750.
      EXPECT_EQ(numrange::shown(v, r), c.shown);
      double back = -1;
      // Reading the shown text back gives the same double, so showing a value and reading it again
      // never changes it.
      EXPECT_EQ(numrange::check(numrange::shown(v, r), r, back), "");
      EXPECT_EQ(back, v);
    }
  }
  numrange::range r;
  // The same four-decimal limit holds for a cutting parameter, with the message naming it.
  ASSERT_TRUE(numrange::cutting_parameter("CUTHEIGHT", 0, r));
  double v = 0;
  EXPECT_EQ(numrange::check("0.00001", r, v),
            "The cutting parameter CUTHEIGHT takes at most 4 decimals, as the program's rows write it.");
  EXPECT_EQ(numrange::check("0.0001", r, v), "");
  TABLE_im = unit;
}
