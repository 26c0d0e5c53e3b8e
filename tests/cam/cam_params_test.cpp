// Cutting parameters: material tables, machine values, the parameter file
// and the substitution of its values into template rows.
#include <gtest/gtest.h>

#include "cutparams.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"

namespace {
// Saves TABLE_im when made and puts it back when destroyed, so a test that switches the unit
// leaves the global as it found it, even when an ASSERT ends the test early.
struct UnitGuard {
  int saved = TABLE_im;
  ~UnitGuard() { TABLE_im = saved; }
};
}  // namespace

TEST(CutParams, MaterialRowInColumnOrder) {
  // Thirteen fields: the first twelve go to the columns in order, the leading space of " 1.5" is
  // kept, and "extra" is dropped.
  param p = param_from_line("3,mm,45,MS, 1.5,4,2500,0.5,3.8,0,1.5,0,extra");
  const char* expect[12] = {"3", "mm", "45", "MS", " 1.5", "4", "2500", "0.5", "3.8", "0", "1.5", "0"};
  for (int c = 0; c < PARAM_COLUMNS; ++c) EXPECT_EQ(param_field(p, c), expect[c]) << PARAM_COLUMN_NAMES[c];
  EXPECT_EQ(p.goff, " 1.5");
  EXPECT_EQ(p.preheatdelay, "0");
  // A short line fills the missing fields with empty texts.
  param s = param_from_line("2,mm,30");
  EXPECT_EQ(s.amp, "30");
  EXPECT_EQ(s.mat, "");
  EXPECT_EQ(s.preheatdelay, "");
  // Column numbers outside 0 to 11 give empty text.
  EXPECT_EQ(param_field(s, 12), "");
  EXPECT_EQ(param_field(s, -1), "");
}

TEST(CutParams, ReadCp1ByUnitWithCrLf) {
  UnitGuard g;
  platform::make_dirs("gcodedefinition");
  // CR LF endings and a blank line: two rows come out, so the blank line is skipped.
  testutil::write_file("gcodedefinition/matunitmm.txt", "3,mm,45,MS,1.5,4,2500,0.5,3.8,0,1.5,0\r\n\r\n6,mm,65\r\n");
  testutil::write_file("gcodedefinition/matunitinch.txt", "0.125,in,45,MS,0.03,0.15,100,0.4,0.15,0,0.06,0\n");
  // 1 selects the millimetre table, and 0 (below) the inch table.
  TABLE_im = 1;
  read_cp1();
  ASSERT_EQ(cp.size(), 2u);
  EXPECT_EQ(cp[0].preheatdelay, "0");  // no carriage return kept
  EXPECT_EQ(cp[1].amp, "65");
  TABLE_im = 0;
  read_cp1();
  // One row, not three, so each read replaces the rows of the one before.
  ASSERT_EQ(cp.size(), 1u);
  EXPECT_EQ(cp[0].unit, "in");
  testutil::remove_tree("gcodedefinition");
  read_cp1();
  // With the folder gone there are no rows.
  EXPECT_TRUE(cp.empty());
}

TEST(CutParams, ThreeFileOrders) {
  platform::make_dirs("gcodedefinition");
  // Machine values: PLUNGERATE, SWITCHOFFSET, RAPIDCLEARANCE, RAPIDRATE.
  testutil::write_file("gcodedefinition/cpmm.txt",
                       "PLUNGERATE\r\n100\r\nSWITCHOFFSET\r\n2\r\nRAPIDCLEARANCE\r\n5\r\nRAPIDRATE\r\n3000\r\n");
  // cpmm.txt holds each name on one line and its value on the next.
  machine_values mv = read_machine_values(MACHINE_VALUES_MM);
  EXPECT_EQ(mv.plungerate, "100");
  EXPECT_EQ(mv.switchoffset, "2");
  EXPECT_EQ(mv.rapidclearance, "5");
  EXPECT_EQ(mv.rapidrate, "3000");
  // Written back with "\n" only, whatever line ends were read.
  ASSERT_TRUE(write_machine_values("gcodedefinition/cpinch.txt", mv));
  EXPECT_EQ(testutil::read_file("gcodedefinition/cpinch.txt"),
            "PLUNGERATE\n100\nSWITCHOFFSET\n2\nRAPIDCLEARANCE\n5\nRAPIDRATE\n3000\n");
  // Missing lines leave values empty.
  testutil::write_file("gcodedefinition/cpmm.txt", "PLUNGERATE\n7\nSWITCHOFFSET\n");
  machine_values part = read_machine_values(MACHINE_VALUES_MM);
  EXPECT_EQ(part.plungerate, "7");
  EXPECT_EQ(part.switchoffset, "");
  // A file that does not exist leaves every value empty.
  EXPECT_EQ(read_machine_values("gcodedefinition/none.txt").rapidrate, "");

  // Parameter file: the row values, then PLUNGERATE, RAPIDCLEARANCE,
  // SWITCHOFFSET, RAPIDRATE.
  general_values v{"1.5", "4", "2500", "0.5", "3.8", "0", "1.5", "0", "100", "5", "2", "3000", ""};
  // Here SWITCHOFFSET comes after RAPIDCLEARANCE, unlike cpmm.txt above. The empty last value adds
  // no line.
  EXPECT_EQ(general_text(v),
            "GOFF,1.5\nGDIST,4\nFEEDRATE,2500\nPIERCEDELAY,0.5\nPIERCEHEIGHT,3.8\nPAUSEATTHEEND,0\n"
            "CUTHEIGHT,1.5\nPREHEATDELAY,0\nPLUNGERATE,100\nRAPIDCLEARANCE,5\nSWITCHOFFSET,2\nRAPIDRATE,3000\n");
  EXPECT_EQ(material_table_path(1), std::string("gcodedefinition/matunitmm.txt"));
  EXPECT_EQ(material_table_path(0), std::string("gcodedefinition/matunitinch.txt"));
  EXPECT_EQ(machine_values_path(1), std::string("gcodedefinition/cpmm.txt"));
  EXPECT_EQ(machine_values_path(0), std::string("gcodedefinition/cpinch.txt"));
}

TEST(CutParams, GeneralValuesChecked) {
  general_values good{" 1.5", "4", "2500", "0.5", "3.8", "0", "1.5", "0", "100", "5", "2", "3000", "mm"};
  // The leading space in " 1.5" does not make GOFF fail.
  EXPECT_EQ(check_general_values(good, "EMPTY"), "");
  general_values empty = good;
  empty.rapidrate = "";
  // An empty field returns the text given as the second argument rather than a message.
  EXPECT_EQ(check_general_values(empty, "EMPTY"), "EMPTY");
  // A decimal comma, a unit suffix, hex, nan, inf, zero and a negative value are all refused, and
  // each message names FEEDRATE.
  for (const char* bad : {"-", "abc", "1,5", "2mm", "nan", "inf", "0x5", "0", "-100"}) {
    general_values b = good;
    b.feedrate = bad;
    std::string m = check_general_values(b, "EMPTY");
    EXPECT_NE(m.find("FEEDRATE"), std::string::npos) << bad;
  }
  platform::make_dirs("gcodedefinition");
  ASSERT_TRUE(write_general(PARAMETER_FILE, good));
  // The file gets the numbers read, as the program writes them.
  general_values read = good;
  // Reads PARAMETER_FILE back into the values. The write below then has "1.5" without its space.
  ASSERT_EQ(read_general_values(read, "EMPTY"), "");
  ASSERT_TRUE(write_general(PARAMETER_FILE, read));
  EXPECT_EQ(textfile::read_lines(PARAMETER_FILE)[0], "GOFF,1.5");
  // A folder that does not exist makes the write fail.
  EXPECT_FALSE(write_general("no/such/folder/general.dat", good));
}

TEST(CutParams, ParameterPairsTrimmedAndFiltered) {
  platform::make_dirs("gcodedefinition");
  testutil::write_file("gcodedefinition/p.dat",
                       "GOFF,2\r\nFEEDRATE , 1500 \r\nlonely\r\n,7\r\n\r\nGDIST,4\r\nPIERCEDELAY,0.5,ignored\r\n");
  bool ok = false;
  std::vector<param_pair> all = read_param_pairs("gcodedefinition/p.dat", &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1].name, "FEEDRATE");
  EXPECT_EQ(all[1].value, "1500");
  // GOFF and GDIST are left out, keeping FEEDRATE and PIERCEDELAY in file order.
  std::vector<param_pair> sub = substitution_pairs(all);
  ASSERT_EQ(sub.size(), 2u);
  EXPECT_EQ(sub[0].name, "FEEDRATE");
  EXPECT_EQ(sub[1].name, "PIERCEDELAY");
  // A second value stays in the value, which then does not read: the line
  // is refused by name, not taken at its first value.
  EXPECT_EQ(sub[1].value, "0.5,ignored");
  EXPECT_EQ(check_substitution_pairs(sub).rfind("The cutting parameter PIERCEDELAY must be", 0), 0u);
  sub[1].value = "0.5";
  EXPECT_TRUE(read_param_pairs("gcodedefinition/none.dat", &ok).empty());
  // A missing file gives no pairs and sets ok to false.
  EXPECT_FALSE(ok);
  EXPECT_EQ(check_substitution_pairs(sub), "");
  EXPECT_NE(check_substitution_pairs({{"FEEDRATE", "fast"}}).find("FEEDRATE"), std::string::npos);
  // An empty value is refused too.
  EXPECT_NE(check_substitution_pairs({{"FEEDRATE", ""}}), "");
}

TEST(CutParams, SubstitutionRules) {
  const struct {
    const char* text;
    std::vector<param_pair> pairs;
    const char* expect;
  } cases[] = {
      {"G01 F FEEDRATE", {{"FEEDRATE", "1500"}}, "G01 F 1500"},
      {"FEEDRATE FEEDRATE", {{"FEEDRATE", "1"}}, "1 1"},
      {"G04 PPIERCEDELAY", {{"PIERCEDELAY", "0.5"}}, "G04 P0.5"},
      {"feedrate", {{"FEEDRATE", "1"}}, "feedrate"},  // case-sensitive
      {"X", {{"X", "XX"}}, "XX"},                     // no search inside the inserted value
      {"A", {{"A", "B"}, {"B", "C"}}, "C"},           // a later pair sees an earlier value
      {"Z CUTHEIGHT", {}, "Z CUTHEIGHT"},
  };
  // Every occurrence is replaced, even inside a word as in "PPIERCEDELAY", with case counting. A
  // pair does not search its own inserted value, but pairs apply in order, so "A" becomes "B" and
  // then "C".
  for (const auto& c : cases) EXPECT_EQ(substitute(c.text, c.pairs), c.expect) << c.text;
}

TEST(CutParams, ShippedFilesAreComplete) {
  UnitGuard g;
  testutil::copy_shipped_data();
  for (int unit : {0, 1}) {
    TABLE_im = unit;
    read_cp1();
    ASSERT_GE(cp.size(), 5u);
    for (const param& p : cp)
      for (int c = 4; c < PARAM_COLUMNS; ++c) {
        double d = 0;
        EXPECT_TRUE(numtext::parse_double_strict(param_field(p, c), d)) << PARAM_COLUMN_NAMES[c];
      }
    machine_values mv = read_machine_values(machine_values_path(unit));
    for (const std::string* s : {&mv.plungerate, &mv.switchoffset, &mv.rapidclearance, &mv.rapidrate}) {
      double d = 0;
      EXPECT_TRUE(numtext::parse_double_strict(*s, d));
    }
  }
  // The twelve values, then the unit they are in.
  std::vector<param_pair> all = read_param_pairs(PARAMETER_FILE);
  // The twelve GENERAL_NAMES in order, then UNIT with the value "mm".
  ASSERT_EQ(all.size(), 13u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(all[i].name, GENERAL_NAMES[i]);
  EXPECT_EQ(all[12].name, "UNIT");
  EXPECT_EQ(all[12].value, "mm");
  // Every value of the shipped parameter file used for substitution must read.
  EXPECT_EQ(check_substitution_pairs(substitution_pairs(all)), "");
}
