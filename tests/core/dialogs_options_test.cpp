// The options dialog: the settings, machine-value and language files it
// reads and writes, the unit buttons, OK and Cancel.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <string>
#include <vector>

#include "colors.h"
#include "lang.h"
#include "options_dialog.h"
#include "numtext.h"
#include "options_settings.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "test_display.h"
#include "readable.h"

namespace {

const char* const SHIPPED_MM = "PLUNGERATE\n1000\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n10\nRAPIDRATE\n10000\n";
const char* const SHIPPED_INCH = "PLUNGERATE\n40\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n0.4\nRAPIDRATE\n400\n";

Fl_Color grey(int g) { return fl_rgb_color(g, g, g); }

}  // namespace

// ---------------------------------------------------------------- files

TEST(OptionsFiles, SettingsLinesAsTheyStandMissingOnesEmpty) {
  EXPECT_EQ(options::read_settings().unit, "");  // no file
  testutil::write_file("m.txt", "1\r\n1930 \r\n610\r\n");
  options::settings_lines s = options::read_settings();
  EXPECT_EQ(s.unit, "1");
  EXPECT_EQ(s.width, "1930 ");
  EXPECT_EQ(s.height, "610");
  EXPECT_EQ(s.scheme, "");
  EXPECT_EQ(s.theme, "");
  ASSERT_TRUE(options::write_settings({"0", "76", "24", "1", "0"}));
  EXPECT_EQ(testutil::read_file("m.txt"), "0\n76\n24\n1\n0\n");
}

TEST(OptionsFiles, MachineValuesByPositionWrittenAsEightLines) {
  // Name lines are not read, values go by position; a short file leaves
  // the rest empty, a missing file all four.
  testutil::write_file("cp.txt", "X\r\n12\r\nY\r\n0.5\r\nZ\r\n");
  options::machine_values4 v = options::read_machine_values4("cp.txt");
  EXPECT_EQ(v[0], "12");
  EXPECT_EQ(v[1], "0.5");
  EXPECT_EQ(v[2], "");
  EXPECT_EQ(v[3], "");
  EXPECT_EQ(options::read_machine_values4("none.txt")[0], "");
  // The folder is made when it is missing.
  ASSERT_TRUE(options::write_machine_values4("gcodedefinition/cpmm.txt", {"1000", "0", "10", "10000"}));
  EXPECT_EQ(testutil::read_file("gcodedefinition/cpmm.txt"), SHIPPED_MM);
  ASSERT_TRUE(options::write_language_choice("german.txt"));
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "german.txt\n");
}

TEST(OptionsFiles, TableSizeConversionAndChecks) {
  struct Case {
    const char* text;
    double factor;
    bool ok;
    const char* out;
  };
  const Case cases[] = {
      {"1930", 1 / 25.4, true, "75.98"}, {"610", 1 / 25.4, true, "24.02"}, {"76", 25.4, true, "1930.40"},
      {"24", 25.4, true, "609.60"},      {" 24 ", 25.4, true, "609.60"},   {"", 25.4, false, ""},
      {"abc", 25.4, false, ""},          {"0", 25.4, false, ""},           {"-76", 25.4, false, ""},
      {"76mm", 25.4, false, ""},         {"nan", 25.4, false, ""},         {"inf", 25.4, false, ""},
      {"1e400", 25.4, false, ""},        {"1e308", 25.4, false, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(options::convert_table_size(c.text, c.factor, out), c.ok) << c.text;
    EXPECT_EQ(out, c.out) << c.text;
  }
  const options::machine_values4 inch = {"40", "0", "0.4", "400"}, mm = {"1000", "0", "10", "10000"};
  auto check = [&](const std::string& w, const std::string& h, const std::string& lang,
                   const std::string& theme = "0") {
    return options::check_before_writing({"1", w, h, "0", theme}, lang, inch, mm);
  };
  EXPECT_EQ(check("2000", "1000", "german.txt"), "");
  EXPECT_EQ(check("2000", "1000", "l_english.txt"), "");
  for (const char* bad_size : {"", "abc", "0", "-5", "12x", "1e300"}) {
    EXPECT_NE(check(bad_size, "1000", "german.txt"), "") << bad_size;
    EXPECT_NE(check("2000", bad_size, "german.txt"), "") << bad_size;
  }
  for (const char* bad_lang : {"", "   ", "../m.txt", "a/b.txt", "c:\\x.txt", ".."})
    EXPECT_NE(check("2000", "1000", bad_lang), "") << bad_lang;
  // The theme field takes 0 or 1; an empty theme is not written either.
  for (const char* theme : {"0", "1"}) EXPECT_EQ(check("2000", "1000", "german.txt", theme), "") << theme;
  for (const char* theme : {"", "2", "-1", "0.5", "abc", "1e300"})
    EXPECT_EQ(check("2000", "1000", "german.txt", theme),
              "The theme must be a whole number from 0 to 1. Nothing was saved.")
        << theme;
}

// A table size typed in one unit survives switches to the other and back:
// the field shows the conversion with two decimals, switching back shows
// the text typed, and the number behind the field is the typed one
// converted exactly.  A field changed by the user is typed anew.
TEST(OptionsFiles, ATypedTableSizeSurvivesUnitSwitches) {
  options::typed_table_size t = options::typed_as_shown("3000", 1);
  std::string shown;
  ASSERT_TRUE(options::switch_table_size(t, "3000", 1, 0, shown));
  EXPECT_EQ(shown, "118.11");
  double v = 0;
  ASSERT_TRUE(options::table_size_number(t, "118.11", 0, v));
  EXPECT_EQ(v, 3000 / 25.4);
  ASSERT_TRUE(options::switch_table_size(t, "118.11", 0, 1, shown));
  EXPECT_EQ(shown, "3000");
  ASSERT_TRUE(options::table_size_number(t, "3000", 1, v));
  EXPECT_EQ(v, 3000);
  // Changed in inches: typed anew there.
  ASSERT_TRUE(options::switch_table_size(t, "3000", 1, 0, shown));
  ASSERT_TRUE(options::switch_table_size(t, "76", 0, 1, shown));
  EXPECT_EQ(shown, "1930.40");
  ASSERT_TRUE(options::table_size_number(t, "1930.40", 1, v));
  EXPECT_EQ(v, 1930.4);  // 76 x 25.4, the last place of the product aside
  ASSERT_TRUE(options::switch_table_size(t, "1930.40", 1, 0, shown));
  EXPECT_EQ(shown, "76");
  // A field that holds no table size is refused and changes nothing.
  const options::typed_table_size before = t;
  EXPECT_FALSE(options::switch_table_size(t, "abc", 0, 1, shown));
  EXPECT_EQ(t.typed, before.typed);
  EXPECT_EQ(shown, "76");
  EXPECT_FALSE(options::table_size_number(t, "abc", 0, v));
  // Sizes of up to six decimals come back from a conversion there and
  // back, as the settings file holds them between two showings.
  for (int i = 1; i <= 20000; ++i) {
    const double mm = i / 4.0;
    ASSERT_EQ(options::convert_table_number(options::convert_table_number(mm, 1, 0), 0, 1), mm) << mm;
    const double in = i / 1000.0;
    ASSERT_EQ(options::convert_table_number(options::convert_table_number(in, 0, 1), 1, 0), in) << in;
  }
}

// ---------------------------------------------------------------- dialog

class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_display()) GTEST_SKIP() << "no X display";
    testutil::copy_shipped_data();
    readlang();
    setoptions();
    messages.clear();
    CWinOptions::report = [this](const std::string& t) { messages.push_back(t); };
  }
  void TearDown() override {
    d.hide();
    Fl::check();
  }
  static std::string text(Fl_Input* in) { return in->value(); }
  void expect_files_unchanged() {
    EXPECT_EQ(testutil::read_file("m.txt"), "1\n2000\n1000\n0\n0\n");
    EXPECT_EQ(testutil::read_file("gcodedefinition/cpmm.txt"), SHIPPED_MM);
    EXPECT_EQ(testutil::read_file("gcodedefinition/cpinch.txt"), SHIPPED_INCH);
    EXPECT_EQ(testutil::read_file("lang/lang.txt"), "l_english.txt\n");
  }
  CWinOptions d;
  std::vector<std::string> messages;
};

TEST_F(OptionsDialog, BuildsFromTheThreeFiles) {
  d.show();
  ASSERT_TRUE(d.shown());
  EXPECT_EQ(d.win->x(), (Fl::w() - 500) / 2);
  EXPECT_EQ(d.win->y(), 20);
  EXPECT_EQ(d.win->w(), 500);
  EXPECT_EQ(d.win->h(), 610);
  EXPECT_EQ(std::string(d.win->label()), L(167));
  EXPECT_TRUE(d.win->modal());
  EXPECT_EQ(d.win->color(), col_win);
  EXPECT_EQ(std::string(d.box_unit->label()), L(166));  // line 1 is "1"
  EXPECT_EQ(d.box_unit->box(), FL_UP_BOX);
  // Blue (216), in the shade that reads on the box.
  EXPECT_EQ(d.box_unit->labelcolor(), readable_on(216, d.box_unit->color(), READABLE_CONTRAST * CONTRAST_AIM));
  EXPECT_EQ(d.box_unit->labelfont(), FL_HELVETICA_BOLD_ITALIC);
  EXPECT_STREQ(d.out_unit->value(), "1");
  EXPECT_FALSE(d.out_unit->visible());
  EXPECT_EQ(text(d.inp_width), "2000");
  EXPECT_EQ(text(d.inp_height), "1000");
  EXPECT_EQ(text(d.inp_scheme), "0");
  EXPECT_EQ(text(d.inp_theme), "0");
  EXPECT_EQ(d.inp_width->textfont(), FL_COURIER_BOLD);
  EXPECT_EQ(d.inp_width->color(), col_inp);
  const char* inch[] = {"40", "0", "0.4", "400"};
  const char* mm[] = {"1000", "0", "10", "10000"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(text(d.inp_inch[i]), inch[i]);
    EXPECT_EQ(text(d.inp_mm[i]), mm[i]);
    EXPECT_EQ(d.inp_inch[i]->y(), 280 + 30 * i);
    EXPECT_EQ(d.inp_mm[i]->y(), 420 + 30 * i);
    EXPECT_EQ(std::string(d.inp_inch[i]->label()), L(496 + i));
    EXPECT_EQ(std::string(d.inp_mm[i]->label()), L(500 + i));
  }
  EXPECT_STREQ(d.ch_lang->value(), "l_english.txt");  // the one in use, though not listed
  ASSERT_EQ(d.ch_lang->menubutton()->size(), options::LANGUAGE_COUNT + 1);  // + the end mark
  EXPECT_STREQ(d.ch_lang->menubutton()->menu()[0].label(), "english.txt");
  EXPECT_STREQ(d.ch_lang->menubutton()->menu()[34].label(), "vietnamese.txt");
  EXPECT_EQ(d.btn_ok->x(), 180);
  EXPECT_EQ(d.btn_cancel->x(), 270);
  EXPECT_EQ(d.btn_cancel->color(), fl_rgb_color(255, 153, 153));
  EXPECT_EQ(d.btn_inch->w(), 210);
  EXPECT_EQ(d.btn_mm->w(), 230);
}

TEST_F(OptionsDialog, MissingFilesGiveEmptyFields) {
  platform::remove_file("m.txt");
  platform::remove_file("gcodedefinition/cpmm.txt");
  d.show();
  EXPECT_EQ(text(d.inp_width), "");
  EXPECT_EQ(text(d.inp_theme), "");
  EXPECT_EQ(text(d.inp_mm[0]), "");
  EXPECT_EQ(text(d.inp_inch[0]), "40");
  EXPECT_EQ(std::string(d.box_unit->label()), L(166));  // not exactly "0"
  // Neither unit button has a unit to convert from.
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  CWinOptions::btn_mm_cb(d.btn_mm, &d);
  EXPECT_STREQ(d.out_unit->value(), "");
}

TEST_F(OptionsDialog, UnitButtonsConvertTheTableSizeOnce) {
  d.show();
  d.inp_width->value("1930");
  d.inp_height->value("610");
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  EXPECT_STREQ(d.out_unit->value(), "0");
  EXPECT_EQ(text(d.inp_width), "75.98");
  EXPECT_EQ(text(d.inp_height), "24.02");
  EXPECT_EQ(std::string(d.box_unit->label()), L(165));
  CWinOptions::btn_inch_cb(d.btn_inch, &d);  // already inch: beep only
  EXPECT_EQ(text(d.inp_width), "75.98");
  EXPECT_STREQ(d.out_unit->value(), "0");
  EXPECT_TRUE(messages.empty());

  d.inp_width->value("76");
  d.inp_height->value("24");
  CWinOptions::btn_mm_cb(d.btn_mm, &d);
  EXPECT_STREQ(d.out_unit->value(), "1");
  EXPECT_EQ(text(d.inp_width), "1930.40");
  EXPECT_EQ(text(d.inp_height), "609.60");
  EXPECT_EQ(std::string(d.box_unit->label()), L(166));
  // Machine values are never converted.
  EXPECT_EQ(text(d.inp_mm[0]), "1000");
  EXPECT_EQ(text(d.inp_inch[0]), "40");
}

TEST_F(OptionsDialog, UnitButtonRefusesATableSizeThatIsNotANumber) {
  d.show();
  d.inp_height->value("abc");
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  EXPECT_STREQ(d.out_unit->value(), "1");
  EXPECT_EQ(text(d.inp_width), "2000");
  EXPECT_EQ(text(d.inp_height), "abc");
  EXPECT_EQ(std::string(d.box_unit->label()), L(166));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(OptionsDialog, OkWritesAllFourFilesAndAppliesTheSettings) {
  gOFF = 0.05;  // changed by the user since start
  MATERIAL_w = 48;
  d.show();
  d.inp_theme->value("1");
  d.inp_mm[2]->value("12.5");
  d.inp_inch[3]->value("450");
  d.ch_lang->value("german.txt");
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_FALSE(d.shown());
  EXPECT_EQ(d.win, nullptr);
  // The theme changed: the user is told when it shows everywhere.
  EXPECT_EQ(messages, std::vector<std::string>{CWinOptions::THEME_CHANGE_NOTE});
  EXPECT_NE(messages.at(0).find("next start"), std::string::npos);
  EXPECT_EQ(testutil::read_file("m.txt"), "1\n2000\n1000\n0\n1\n");
  EXPECT_EQ(testutil::read_file("gcodedefinition/cpmm.txt"),
            "PLUNGERATE\n1000\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n12.5\nRAPIDRATE\n10000\n");
  EXPECT_EQ(testutil::read_file("gcodedefinition/cpinch.txt"),
            "PLUNGERATE\n40\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n0.4\nRAPIDRATE\n450\n");
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "german.txt\n");
  // Applied at once: unit defaults back, theme 1 for windows built now; the
  // language waits for the next start.
  EXPECT_EQ(gOFF, 3);
  EXPECT_EQ(MATERIAL_w, 1930);
  EXPECT_EQ(col_inp, grey(195));
  EXPECT_EQ(gLANG, "l_english.txt");
  d.show();
  EXPECT_EQ(d.inp_width->color(), grey(195));
  EXPECT_STREQ(d.ch_lang->value(), "l_english.txt");
  // OK again with the theme as it is tells nothing more.
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(OptionsDialog, OkAfterInchWritesTheInchTableAndResetsTheUnitValues) {
  d.show();
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  // The table typed in millimetres, converted exactly (not as the field
  // shows it, 78.74 x 39.37).
  EXPECT_EQ(testutil::read_file("m.txt"), "0\n" + numtext::plain(2000 / 25.4) + "\n" + numtext::plain(1000 / 25.4) +
                                              "\n0\n0\n");
  EXPECT_EQ(TABLE_im, 0);
  EXPECT_DOUBLE_EQ(TABLE_w, 2000 / 25.4);
  EXPECT_EQ(TABLE_inch, 1);
  EXPECT_EQ(gOFF, 0.075);
  EXPECT_EQ(gDIST, 0.1);
  EXPECT_EQ(clipperscale, 1000);
}

// Table 3000 x 1500 mm, then Inch, then mm: the fields show the table
// typed and OK writes it, as it does after a switch to inches and back in
// a later showing.
TEST_F(OptionsDialog, ATableTypedSurvivesUnitSwitchesExactly) {
  d.show();
  d.inp_width->value("3000");
  d.inp_height->value("1500");
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  EXPECT_EQ(text(d.inp_width), "118.11");
  EXPECT_EQ(text(d.inp_height), "59.06");
  CWinOptions::btn_mm_cb(d.btn_mm, &d);
  EXPECT_EQ(text(d.inp_width), "3000");
  EXPECT_EQ(text(d.inp_height), "1500");
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  CWinOptions::btn_mm_cb(d.btn_mm, &d);
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_EQ(testutil::read_file("m.txt"), "1\n3000\n1500\n0\n0\n");
  EXPECT_EQ(TABLE_w, 3000);
  EXPECT_EQ(TABLE_h, 1500);

  // Saved in inches, then shown again and switched back to millimetres.
  d.show();
  CWinOptions::btn_inch_cb(d.btn_inch, &d);
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  d.show();
  CWinOptions::btn_mm_cb(d.btn_mm, &d);
  EXPECT_EQ(text(d.inp_width), "3000.00");
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_EQ(testutil::read_file("m.txt"), "1\n3000\n1500\n0\n0\n");
}

TEST_F(OptionsDialog, OkRefusesBadTableSizeOrLanguageAndWritesNothing) {
  struct Case {
    const char* width;
    const char* height;
    const char* language;
  };
  const Case cases[] = {{"abc", "1000", "german.txt"}, {"2000", "", "german.txt"}, {"0", "1000", "german.txt"},
                        {"-2000", "1000", "german.txt"}, {"2000", "1000", ""}, {"2000", "1000", "../../x.txt"}};
  for (const Case& c : cases) {
    messages.clear();
    d.show();
    d.inp_width->value(c.width);
    d.inp_height->value(c.height);
    d.ch_lang->value(c.language);
    d.inp_theme->value("1");
    CWinOptions::btn_ok_cb(d.btn_ok, &d);
    EXPECT_TRUE(d.shown()) << c.width << " " << c.height << " " << c.language;
    EXPECT_EQ(messages.size(), 1u);
    expect_files_unchanged();
    EXPECT_EQ(TABLE_w, 2000);
    EXPECT_EQ(col_inp, grey(55));
  }
  // A theme other than 0 or 1 is refused the same way.
  messages.clear();
  d.show();
  d.inp_theme->value("2");
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_TRUE(d.shown());
  EXPECT_EQ(messages, (std::vector<std::string>{"The theme must be a whole number from 0 to 1. Nothing was saved."}));
  expect_files_unchanged();
}

TEST_F(OptionsDialog, OkRefusesMachineValuesThemeAndSchemeOutOfRangeAndWritesNothing) {
  // Typed into the field as the user types, then OK clicked: a value out of
  // the machine's sense (or no value) is refused with the message of its
  // range, the dialog stays open and no file changes; in range, all goes.
  struct Case {
    Fl_Input* CWinOptions::*field;  // a single field, or
    int machine;                    // a machine value: 0-3 inch, 4-7 mm
    const char* typed;
    const char* message;  // "" when written
  };
  const Case cases[] = {
      {nullptr, 4, "1e300", "The plunge rate must be a number from 2.54 to 25400 mm/min."},
      {nullptr, 5, "-1", "The switch offset must be a number from 0 to 25.4 mm."},
      {nullptr, 1, "26", "The switch offset must be a number from 0 to 1 inch."},
      {nullptr, 3, "abc", "The rapid rate must be a number from 0.1 to 5000 inch/min."},
      {nullptr, 6, "", "The rapid clearance must be a number above 0, up to 254 mm."},
      {nullptr, 0, "55mm", "The plunge rate must be a number from 0.1 to 1000 inch/min."},
      {&CWinOptions::inp_theme, 0, "", "The theme must be a whole number from 0 to 1."},
      {&CWinOptions::inp_scheme, 0, "2", "The colour scheme must be a whole number from 0 to 1."},
      {&CWinOptions::inp_width, 0, "1e300", "The table width must be a number above 0, up to 25400 mm."},
      {nullptr, 7, "12000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.clear();
    d.show();
    Fl_Input* field = c.field ? d.*c.field : c.machine < 4 ? d.inp_inch[c.machine] : d.inp_mm[c.machine - 4];
    type_into(field, c.typed);
    click(d.btn_ok);
    Fl::check();
    if (*c.message) {
      EXPECT_TRUE(d.shown());
      EXPECT_EQ(messages, (std::vector<std::string>{std::string(c.message) + " Nothing was saved."}));
      expect_files_unchanged();
    } else {
      EXPECT_FALSE(d.shown());
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(testutil::read_file("gcodedefinition/cpmm.txt"),
                "PLUNGERATE\n1000\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n10\nRAPIDRATE\n12000\n");
    }
  }
}

// The typed inputs of every number field, keyed into the millimetre rapid
// clearance and OK clicked: the file gets the number read, as the program
// writes it, or nothing is saved and the message says what the field takes.
TEST_F(OptionsDialog, RapidClearanceTypedInputTable) {
  const std::string range = "The rapid clearance must be a number above 0, up to 254 mm.";
  struct Case {
    const char* typed;
    const char* written;  // the value line of cpmm.txt, "" when refused
    std::string message;
  };
  const Case cases[] = {
      {"0x5", "", range},   {"0x10", "", range},
      {"1,5", "", range + " The decimal sign is a point: 1.5, not 1,5."},
      {"1.5", "1.5", ""},   {"inf", "", range},  {"nan", "", range},  {" 2", "2", ""},
      {"2mm", "", range},   {"1e300", "", range}, {"-0", "", range},  {"", "", range},
      {"12.50", "12.5", ""}, {"1e1", "10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.typed + "]");
    testutil::copy_shipped_data();
    setoptions();
    messages.clear();
    d.show();
    type_into(d.inp_mm[2], c.typed);
    EXPECT_STREQ(d.inp_mm[2]->value(), c.typed);
    click(d.btn_ok);
    Fl::check();
    if (*c.written) {
      EXPECT_FALSE(d.shown());
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(testutil::read_file("gcodedefinition/cpmm.txt"),
                std::string("PLUNGERATE\n1000\nSWITCHOFFSET\n0\nRAPIDCLEARANCE\n") + c.written + "\nRAPIDRATE\n10000\n");
    } else {
      EXPECT_TRUE(d.shown());
      EXPECT_EQ(messages, (std::vector<std::string>{c.message + " Nothing was saved."}));
      expect_files_unchanged();
      d.hide();
    }
  }
  // The table size and the inch values go into their files as numbers too.
  testutil::copy_shipped_data();
  setoptions();
  messages.clear();
  d.show();
  type_into(d.inp_width, " 2000.0 ");
  type_into(d.inp_inch[2], ".40");
  click(d.btn_ok);
  Fl::check();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(testutil::read_file("m.txt"), "1\n2000\n1000\n0\n0\n");
  EXPECT_EQ(testutil::read_file("gcodedefinition/cpinch.txt"), SHIPPED_INCH);
}

TEST_F(OptionsDialog, CancelAndCloseBoxWriteNothing) {
  for (int close_box = 0; close_box < 2; ++close_box) {
    gOFF = 0.5;
    d.show();
    d.inp_width->value("9999");
    d.ch_lang->value("german.txt");
    CWinOptions::btn_mm_cb(d.btn_mm, &d);
    if (close_box)
      d.win->do_callback();
    else
      CWinOptions::btn_cancel_cb(d.btn_cancel, &d);
    Fl::check();
    EXPECT_FALSE(d.shown());
    expect_files_unchanged();
    EXPECT_EQ(gOFF, 0.5);
  }
}

TEST_F(OptionsDialog, FilesThatCannotBeWrittenAreReported) {
  // A folder where the machine-value file belongs: that write fails, the
  // others go through, and the user is told which one failed.
  platform::remove_file("gcodedefinition/cpinch.txt");
  platform::make_dirs("gcodedefinition/cpinch.txt");
  d.show();
  const char* inch[] = {"40", "0", "0.4", "400"};
  for (int i = 0; i < 4; ++i) d.inp_inch[i]->value(inch[i]);
  CWinOptions::btn_ok_cb(d.btn_ok, &d);
  EXPECT_FALSE(d.shown());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("gcodedefinition/cpinch.txt"), std::string::npos);
  EXPECT_EQ(messages[0].find("cpmm"), std::string::npos);
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "l_english.txt\n");
}
