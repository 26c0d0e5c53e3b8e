// The order dialogs and the kerf dialog under a real display, driven through
// their callbacks; beeps are counted through the dialogs' beep hook.
#include <gtest/gtest.h>

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>

#include <cstdlib>
#include <string>
#include <vector>

#include "colors.h"
#include "cutorder.h"
#include "cutparamwin.h"
#include "dialogbeep.h"
#include "lang.h"
#include "orderwin.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "test_display.h"
#include "winoffset.h"

namespace {
bool have_display() { return test_display(); }

// Counts calls of count_beep, which SetUp installs as dialog_beep_hook; SetUp sets it to zero, so
// the absolute counts in each test start from that test's own beeps.
int beeps = 0;
void count_beep() { ++beeps; }

// The messages of the kerf dialog.
std::vector<std::string>& kerf_reports() {
  static std::vector<std::string> told;
  return told;
}

// Counts beeps for the life of the fixture and loads the language texts.
class DialogTest : public ::testing::Test {
 protected:
  // Skips before touching any data when there is no display; the label checks below compare
  // against L(n), so the language texts must be read before any dialog is shown.
  void SetUp() override {
    if (!have_display()) GTEST_SKIP() << "no display";
    testutil::copy_shipped_data();
    readlang();
    beeps = 0;
    dialog_beep_hook = count_beep;
    told.clear();
    // Routes both order dialogs' refusal messages into this fixture's told, so a test can count
    // them next to the beeps.
    window2.tell = window3.tell = [this](const std::string& why) { told.push_back(why); };
  }
  std::vector<std::string> told;  // why a move was refused
  // Hides all three dialogs and lets the toolkit process that, then drops the beep hook and puts
  // the unit back to 1 with setoptions2, since several tests switch to unit 0.
  void TearDown() override {
    window2.hide();
    window3.hide();
    winoffset.hide();
    Fl::check();  // lets the toolkit delete the hidden windows
    dialog_beep_hook = nullptr;
    TABLE_im = 1;
    setoptions2();
  }
};

// Browser lines are numbered from 1 to size(), so the loop runs inclusive; an empty list gives an
// empty vector.
std::vector<std::string> lines(const order_dialog& d) {
  std::vector<std::string> out;
  for (int i = 1; i <= d.brwORDER->size(); ++i) out.push_back(d.brwORDER->text(i));
  return out;
}

// Shows first, then adds lines "0" to "n-1", so the lines go into the list of the window just
// built by show.
template <class D>
void open_with(D& d, int n) {
  d.show();
  for (int i = 0; i < n; ++i) d.add_line(std::to_string(i));
}

using Lines = std::vector<std::string>;
}  // namespace

TEST_F(DialogTest, ContourOrderKeepsOutsideLast) {
  open_with(window2, 4);
  ASSERT_TRUE(window2.shown());
  EXPECT_EQ(window2.result, "N/A");
  Fl_Double_Window* w = window2.window;
  EXPECT_EQ(w->x(), 700);
  EXPECT_EQ(w->y(), 50);
  EXPECT_EQ(w->w(), 170);
  EXPECT_EQ(w->h(), 650);
  EXPECT_EQ(std::string(w->label()), L(283));
  EXPECT_EQ(std::string(window2.btn_ok->label()), L(284));
  EXPECT_EQ(std::string(window2.btn_cancel->label()), L(285));
  EXPECT_STREQ(window2.btn_up->label(), "@+58->");
  EXPECT_STREQ(window2.btn_down->label(), "@+58<-");
  EXPECT_EQ(window2.btn_up->color(), fl_rgb_color(111, 111, 111));
  EXPECT_EQ(window2.brwORDER->x(), 10);
  EXPECT_EQ(window2.brwORDER->h(), 600);

  window2.brwORDER->value(4);  // the outside contour cannot rise
  CWin2::btn_up_cb(nullptr, &window2);
  EXPECT_EQ(beeps, 1);
  window2.brwORDER->value(3);  // nor be passed from above
  CWin2::btn_down_cb(nullptr, &window2);
  EXPECT_EQ(beeps, 2);
  // Each of the two says why.
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(lines(window2), (Lines{"0", "1", "2", "3"}));

  window2.brwORDER->value(1);
  CWin2::btn_down_cb(nullptr, &window2);
  CWin2::btn_down_cb(nullptr, &window2);
  EXPECT_EQ(lines(window2), (Lines{"1", "2", "0", "3"}));
  EXPECT_EQ(window2.brwORDER->value(), 3);
  CWin2::btn_down_cb(nullptr, &window2);
  EXPECT_EQ(beeps, 3);
  CWin2::btn_up_cb(nullptr, &window2);  // item 0 rises again: 1, 0, 2, 3
  EXPECT_EQ(lines(window2), (Lines{"1", "0", "2", "3"}));
  // Moves "0" back down to give 1, 2, 0, 3, which OK then joins with a '|' after every item.
  CWin2::btn_down_cb(nullptr, &window2);
  CWin2::btn_ok_cb(nullptr, &window2);
  EXPECT_FALSE(window2.shown());
  // OK both hides the window and clears the window pointer, unlike the close box further down.
  EXPECT_EQ(window2.window, nullptr);
  EXPECT_EQ(window2.result, "1|2|0|3|");
  // The same validator also accepts the part order below; there the string passes with third
  // argument 3 and fails with 2.
  EXPECT_TRUE(is_valid_order_string(window2.result, 4, 2));
  Fl::check();
}

// Unlike the contour order, the part order has no fixed last line, so the last line can rise.
TEST_F(DialogTest, PartOrderMovesEveryLine) {
  open_with(window3, 3);
  EXPECT_EQ(std::string(window3.window->label()), L(287));
  EXPECT_EQ(std::string(window3.btn_ok->label()), L(288));
  EXPECT_EQ(std::string(window3.btn_cancel->label()), L(289));
  EXPECT_EQ(window3.btn_down->color(), col_btn);

  // With nothing chosen, both moves beep and change nothing: 2 beeps.
  CWin3::btn_up_cb(nullptr, &window3);  // nothing chosen
  CWin3::btn_down_cb(nullptr, &window3);
  EXPECT_EQ(beeps, 2);
  window3.brwORDER->value(3);
  CWin3::btn_down_cb(nullptr, &window3);
  EXPECT_EQ(beeps, 3);
  CWin3::btn_up_cb(nullptr, &window3);
  EXPECT_EQ(lines(window3), (Lines{"0", "2", "1"}));
  CWin3::btn_up_cb(nullptr, &window3);
  EXPECT_EQ(lines(window3), (Lines{"2", "0", "1"}));
  CWin3::brwORDER_cb(nullptr, &window3);  // a click in the list does nothing
  EXPECT_EQ(lines(window3), (Lines{"2", "0", "1"}));
  CWin3::btn_ok_cb(nullptr, &window3);
  // Three items each followed by '|', in the order shown.
  EXPECT_EQ(window3.result, "2|0|1|");
  EXPECT_TRUE(is_valid_order_string(window3.result, 3, 3));
  // Same string, third argument 2 instead of 3: refused.
  EXPECT_FALSE(is_valid_order_string(window3.result, 3, 2));
  Fl::check();
}

TEST_F(DialogTest, CancelAndTitleBarCloseGiveNotApplicableAfterEarlierOk) {
  open_with(window3, 3);
  // OK with no moves gives the lines in their added order.
  CWin3::btn_ok_cb(nullptr, &window3);
  EXPECT_EQ(window3.result, "0|1|2|");

  open_with(window3, 3);
  // Each show resets result to "N/A", so an earlier OK's order does not survive into the next
  // opening.
  EXPECT_EQ(window3.result, "N/A");
  // Selects "1" and moves it up; Cancel then discards that move and leaves result at "N/A".
  window3.brwORDER->value(2);
  CWin3::btn_up_cb(nullptr, &window3);
  CWin3::btn_cancel_cb(nullptr, &window3);
  EXPECT_FALSE(window3.shown());
  EXPECT_EQ(window3.result, "N/A");

  // The title bar's close box only hides the window; the next show builds
  // anew, and the old window is deleted then.
  open_with(window2, 3);
  CWin2::btn_ok_cb(nullptr, &window2);
  open_with(window2, 3);
  // The close box is the window's own hide, not a dialog callback; result stays "N/A" and the
  // window pointer is not cleared.
  window2.window->hide();
  EXPECT_FALSE(window2.shown());
  EXPECT_EQ(window2.result, "N/A");
  // A fresh show with 5 lines gives exactly 5, so nothing of the earlier 3 lines remains in the
  // list.
  open_with(window2, 5);
  EXPECT_EQ(window2.brwORDER->size(), 5);
  EXPECT_EQ(window2.result, "N/A");
  // An empty list gives the empty order string.
  open_with(window3, 0);
  CWin3::btn_ok_cb(nullptr, &window3);
  // With no lines there is no '|' at all.
  EXPECT_EQ(window3.result, "");
  Fl::check();
}

// ---- kerf dialog ----

TEST_F(DialogTest, KerfDialogOpensWithCurrentValuesInEitherUnit) {
  // Unit 1 is millimetres here, as the unit line and the "3.000" values below show.
  TABLE_im = 1;
  setoptions2();
  winoffset.show();
  ASSERT_TRUE(winoffset.shown());
  Fl_Double_Window* w = winoffset.window;
  // Centred horizontally: on a screen 1920 wide, x = (1920 - 600) / 2 = 660.
  EXPECT_EQ(w->x(), (Fl::w() - 600) / 2);
  EXPECT_EQ(w->y(), 200);
  EXPECT_EQ(w->w(), 600);
  EXPECT_EQ(w->h(), 250);
  EXPECT_EQ(std::string(w->label()), L(292));
  EXPECT_EQ(std::string(winoffset.inp_offset->label()), L(293));
  // The values' unit, the job's, stated under them.
  int unit_lines = 0;
  // Counts children labelled exactly "Lengths in mm"; exactly one such line is expected.
  for (int i = 0; i < w->children(); ++i)
    if (w->child(i)->label() && std::string(w->child(i)->label()) == "Lengths in mm") ++unit_lines;
  EXPECT_EQ(unit_lines, 1);
  EXPECT_EQ(std::string(winoffset.btnmindistance->label()), L(295));
  EXPECT_EQ(std::string(winoffset.btnlaser->label()), L(529));
  EXPECT_STREQ(winoffset.btnzerooffset->label(), "0.00");
  EXPECT_EQ(winoffset.btn_cancel->color(), fl_rgb_color(255, 153, 153));
  EXPECT_EQ(winoffset.btnparamfile->h(), 55);
  // In mm the fields show three decimals; after switching to unit 0 they show four ("0.0750",
  // "0.1000").
  EXPECT_STREQ(winoffset.inp_offset->value(), "3.000");
  EXPECT_STREQ(winoffset.inp_distance->value(), "3.000");
  // ok stays false until OK accepts the values.
  EXPECT_FALSE(winoffset.ok);
  CWinOffset::btn_cancel_cb(nullptr, &winoffset);

  // Unit 0 needs setoptions2 again before show so the fields come up in inches.
  TABLE_im = 0;
  setoptions2();
  winoffset.show();
  EXPECT_STREQ(winoffset.inp_offset->value(), "0.0750");
  EXPECT_STREQ(winoffset.inp_distance->value(), "0.1000");
  CWinOffset::btn_cancel_cb(nullptr, &winoffset);
  Fl::check();
}

TEST_F(DialogTest, KerfPresetsStoreAtOnceWhateverTheEnd) {
  struct Preset {
    Fl_Callback* cb;
    kerf_preset p;
  };
  // Pairs each preset button's callback with the preset whose texts it is expected to fill in.
  const Preset presets[] = {{CWinOffset::btnplasma_cb, kerf_preset::plasma},
                            {CWinOffset::btnwaterjet_cb, kerf_preset::waterjet},
                            {CWinOffset::btnflame_cb, kerf_preset::flame},
                            {CWinOffset::btnlaser_cb, kerf_preset::laser}};
  enum End { by_ok, by_cancel, by_close_box };
  // 2 units × 4 presets × 3 ways to end = 24 runs, each traced by its unit, preset and end.
  for (int unit : {0, 1})
    for (const Preset& pr : presets)
      for (End end : {by_ok, by_cancel, by_close_box}) {
        SCOPED_TRACE("unit " + std::to_string(unit) + " preset " + std::to_string(int(pr.p)) + " end " +
                     std::to_string(end));
        TABLE_im = unit;
        // Sentinels that no preset gives, so a store by the preset button is visible.
        gOFF = gDIST = -1;
        winoffset.offset = winoffset.distance = -7;
        winoffset.show();
        // Pressing the preset fills both fields with kerf_preset_texts for the current unit.
        pr.cb(nullptr, &winoffset);
        kerf_texts t = kerf_preset_texts(pr.p, unit);
        EXPECT_STREQ(winoffset.inp_offset->value(), t.offset);
        EXPECT_STREQ(winoffset.inp_distance->value(), t.distance);
        const double off = zebstod(t.offset), dist = zebstod(t.distance);
        // The three ways the dialog can close: OK, Cancel, or the window's close box.
        if (end == by_ok)
          CWinOffset::btn_ok_cb(nullptr, &winoffset);
        else if (end == by_cancel)
          CWinOffset::btn_cancel_cb(nullptr, &winoffset);
        else
          winoffset.window->hide();
        EXPECT_FALSE(winoffset.shown());
        // Only OK sets ok; Cancel and the close box leave it false.
        EXPECT_EQ(winoffset.ok, end == by_ok);
        // The globals already hold the preset's values whichever way the dialog closed, since the
        // preset stored them when pressed.
        EXPECT_DOUBLE_EQ(gOFF, off);
        EXPECT_DOUBLE_EQ(gDIST, dist);
        // offset and distance are only compared after OK; the other ends are not checked for them.
        if (end == by_ok) {
          EXPECT_DOUBLE_EQ(winoffset.offset, off);
          EXPECT_DOUBLE_EQ(winoffset.distance, dist);
        }
        Fl::check();
      }
  // A worked case: plasma in inches gives an offset of 0.075 and a distance of 0.25.
  TABLE_im = 0;
  gOFF = gDIST = -1;
  winoffset.show();
  CWinOffset::btnplasma_cb(nullptr, &winoffset);
  CWinOffset::btn_ok_cb(nullptr, &winoffset);
  EXPECT_DOUBLE_EQ(winoffset.offset, 0.075);
  EXPECT_DOUBLE_EQ(winoffset.distance, 0.25);
}

TEST_F(DialogTest, KerfTypedValuesZeroAndMinimumButtons) {
  TABLE_im = 1;
  gOFF = 1.5;
  gDIST = 4;
  winoffset.show();
  // Typed text alone stores nothing; after Cancel gOFF is still 1.5 and ok is false.
  winoffset.inp_offset->value("0.5");
  CWinOffset::btn_cancel_cb(nullptr, &winoffset);
  EXPECT_DOUBLE_EQ(gOFF, 1.5);
  EXPECT_FALSE(winoffset.ok);

  // Each show starts from gOFF and gDIST, not from the last confirmed values.
  winoffset.show();
  // This valid offset stays typed while the bad distances are tried, so each refusal below is for
  // the distance alone.
  winoffset.inp_offset->value("2.5");
  // A lead distance or offset outside its range is refused with a message;
  // the dialog stays open and nothing is stored.
  auto keep = CWinOffset::report;
  CWinOffset::report = [](const std::string& t) { kerf_reports().push_back(t); };
  kerf_reports().clear();
  const int beeps_before = beeps;
  // Negative, far too large, and just above the 50.8 mm limit (2 × 25.4).
  for (const char* bad : {"-1", "1e300", "51"}) {
    winoffset.inp_distance->value(bad);
    CWinOffset::btn_ok_cb(nullptr, &winoffset);
    EXPECT_FALSE(winoffset.ok) << bad;
    EXPECT_TRUE(winoffset.shown()) << bad;
    EXPECT_DOUBLE_EQ(gDIST, 4) << bad;
  }
  winoffset.inp_distance->value("4");
  // 26 is above the offset's 25.4 mm limit.
  winoffset.inp_offset->value("26");
  CWinOffset::btn_ok_cb(nullptr, &winoffset);
  EXPECT_FALSE(winoffset.ok);
  // Four refusals, one beep each, matching the four messages below.
  EXPECT_EQ(beeps - beeps_before, 4);
  EXPECT_EQ(kerf_reports(), (std::vector<std::string>{"The lead distance must be a number from 0 to 50.8 mm.",
                                                      "The lead distance must be a number from 0 to 50.8 mm.",
                                                      "The lead distance must be a number from 0 to 50.8 mm.",
                                                      "The kerf offset must be a number from 0 to 25.4 mm."}));
  CWinOffset::report = keep;
  // Both fields in range: OK now accepts and stores them in offset/distance and in gOFF/gDIST.
  winoffset.inp_offset->value("2.5");
  winoffset.inp_distance->value("3.5");
  CWinOffset::btn_ok_cb(nullptr, &winoffset);
  EXPECT_TRUE(winoffset.ok);
  EXPECT_DOUBLE_EQ(winoffset.offset, 2.5);
  EXPECT_DOUBLE_EQ(winoffset.distance, 3.5);
  EXPECT_DOUBLE_EQ(gOFF, 2.5);
  EXPECT_DOUBLE_EQ(gDIST, 3.5);
  // The next show reads gOFF = 0.2 and gDIST = 3.5, formatted with three decimals.
  gOFF = 0.2;
  winoffset.show();
  EXPECT_FALSE(winoffset.ok);
  EXPECT_STREQ(winoffset.inp_offset->value(), "0.200");
  EXPECT_STREQ(winoffset.inp_distance->value(), "3.500");

  // The zero button stores 0 in gOFF at once and shows "0.00".
  CWinOffset::btnzerooffset_cb(nullptr, &winoffset);
  EXPECT_STREQ(winoffset.inp_offset->value(), "0.00");
  EXPECT_EQ(gOFF, 0);
  CWinOffset::btnmindistance_cb(nullptr, &winoffset);
  EXPECT_STREQ(winoffset.inp_distance->value(), "3");
  EXPECT_EQ(gDIST, 3);
  TABLE_im = 0;
  // The minimum follows TABLE_im at the time of the click: "3" in mm, "0.1" in inches, with the
  // dialog still open.
  CWinOffset::btnmindistance_cb(nullptr, &winoffset);
  EXPECT_STREQ(winoffset.inp_distance->value(), "0.1");
  EXPECT_DOUBLE_EQ(gDIST, 0.1);
  CWinOffset::btnzerodistance_cb(nullptr, &winoffset);
  EXPECT_STREQ(winoffset.inp_distance->value(), "0.00");
  EXPECT_EQ(gDIST, 0);
  CWinOffset::btn_cancel_cb(nullptr, &winoffset);  // Cancel undoes none of it
  EXPECT_EQ(gOFF, 0);
  EXPECT_EQ(gDIST, 0);
  Fl::check();
}

TEST_F(DialogTest, KerfOkRefusesTextThatIsNoFiniteNumberWithTheMessage) {
  // Typed into the field, then OK clicked: the dialog stays open, the field
  // shows the value in use again and the message says what it takes (not a
  // beep alone); a number within the range is taken.
  auto keep = CWinOffset::report;
  CWinOffset::report = [](const std::string& t) { kerf_reports().push_back(t); };
  TABLE_im = 1;
  const std::string off = "The kerf offset must be a number from 0 to 25.4 mm.";
  const std::string dist = "The lead distance must be a number from 0 to 50.8 mm.";
  // Empty, non-numeric, lone sign, nan, inf, overflowing 1e999, finite but far out of range, above
  // range and negative; each is tried in both fields, 20 runs.
  const char* bad[] = {"", "abc", "mm", "-", "nan", "inf", "1e999", "1e300", "55", "-1"};
  for (const char* text : bad)
    for (bool in_offset : {true, false}) {
      SCOPED_TRACE(std::string(text) + (in_offset ? " offset" : " distance"));
      gOFF = 1.25;
      gDIST = 5;
      int before = beeps;
      kerf_reports().clear();
      winoffset.show();
      Fl_Input* field = in_offset ? winoffset.inp_offset : winoffset.inp_distance;
      // Typed and clicked as a user would, unlike the direct callback calls above.
      type_into(field, text);
      click(winoffset.btn_ok);
      Fl::check();
      EXPECT_EQ(beeps, before + 1);
      EXPECT_EQ(kerf_reports(), std::vector<std::string>{in_offset ? off : dist});
      // The field is put back to the value in use, formatted: 1.25 as "1.250", 5 as "5.000".
      EXPECT_STREQ(field->value(), in_offset ? "1.250" : "5.000");
      EXPECT_TRUE(winoffset.shown());
      EXPECT_FALSE(winoffset.ok);
      EXPECT_EQ(gOFF, 1.25);
      EXPECT_EQ(gDIST, 5);
      CWinOffset::btn_cancel_cb(nullptr, &winoffset);
      Fl::check();
    }
  kerf_reports().clear();
  winoffset.show();
  type_into(winoffset.inp_offset, "2.5");
  // Leaving the field with Tab reformats an accepted number to three decimals.
  press_key(winoffset.inp_offset, FL_Tab);
  EXPECT_STREQ(winoffset.inp_offset->value(), "2.500");
  click(winoffset.btn_ok);
  Fl::check();
  EXPECT_TRUE(winoffset.ok);
  // 2.5 is exact in binary, so an exact comparison holds.
  EXPECT_EQ(winoffset.offset, 2.5);
  EXPECT_TRUE(kerf_reports().empty());
  CWinOffset::report = keep;
  TABLE_im = 0;
}

// The typed inputs of every number field, keyed into the kerf dialog's
// offset and OK clicked: a whole decimal number within the range is the
// offset; anything else keeps the dialog open with the range's message and
// the offset in use shown again.
TEST_F(DialogTest, KerfDialogTypedInputTable) {
  auto keep = CWinOffset::report;
  CWinOffset::report = [](const std::string& t) { kerf_reports().push_back(t); };
  TABLE_im = 1;
  const std::string off = "The kerf offset must be a number from 0 to 25.4 mm.";
  // What is typed, whether OK takes it, the gOFF expected afterwards, and the message expected (""
  // for none).
  struct Case {
    const char* typed;
    bool taken;
    double value;
    std::string message;
  };
  // Hex forms are refused; "1,5" adds the decimal-sign hint; " 2" with a leading blank is taken;
  // "-0" is taken as 0 without its sign.
  const Case cases[] = {
      {"0x5", false, 1.25, off},     {"0x10", false, 1.25, off},
      {"1,5", false, 1.25, off + " The decimal sign is a point: 1.5, not 1,5."},
      {"1.5", true, 1.5, ""},        {"inf", false, 1.25, off},
      {"nan", false, 1.25, off},     {" 2", true, 2, ""},
      {"2mm", false, 1.25, off},     {"1e300", false, 1.25, off},
      {"-0", true, 0, ""},           {"", false, 1.25, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.typed + "]");
    gOFF = 1.25;
    gDIST = 5;
    kerf_reports().clear();
    winoffset.show();
    type_into(winoffset.inp_offset, c.typed);
    // The field holds exactly the typed text until OK is clicked.
    EXPECT_STREQ(winoffset.inp_offset->value(), c.typed);
    click(winoffset.btn_ok);
    Fl::check();
    EXPECT_EQ(winoffset.ok, c.taken);
    EXPECT_EQ(gOFF, c.value);
    // "-0" must be stored as plain zero: signbit is false for every case.
    EXPECT_FALSE(std::signbit(gOFF));
    EXPECT_EQ(gDIST, 5);
    EXPECT_EQ(kerf_reports(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // A refused case leaves the dialog open, so it is closed with Cancel before the next show.
    if (!c.taken) {
      EXPECT_TRUE(winoffset.shown());
      EXPECT_STREQ(winoffset.inp_offset->value(), "1.250");
      CWinOffset::btn_cancel_cb(nullptr, &winoffset);
    } else {
      EXPECT_FALSE(winoffset.shown());
      EXPECT_EQ(winoffset.offset, c.value);
    }
    Fl::check();
  }
  CWinOffset::report = keep;
  TABLE_im = 0;
}

namespace {
// Ends the parameter table as its Cancel does, or as its OK leaves the kerf
// values, once the kerf dialog waits for it.
void table_cancel(void*) { CWinCuttingParametersTable::btn_cancel_cb(nullptr, &winCUTPARAMTABLE); }
// Acts as the table's OK: sets the kerf globals to 1.25 and 4.5, marks the table ok and hides it.
void table_ok(void*) {
  gOFF = 1.25;
  gDIST = 4.5;
  winCUTPARAMTABLE.ok = true;
  winCUTPARAMTABLE.hide();
}
}  // namespace

// The parameter-table button waits for the table window; a timeout queued beforehand fires during
// that wait and ends it.
TEST_F(DialogTest, KerfParameterTableButton) {
  TABLE_im = 1;
  gOFF = 0.7;
  gDIST = 2;
  // A stale ok from an earlier use; the Cancel case below shows it is not taken as this use's
  // answer.
  winCUTPARAMTABLE.ok = true;  // left from an earlier use
  winoffset.show();
  winoffset.inp_offset->value("0.9");
  Fl::add_timeout(0.05, table_cancel);
  CWinOffset::btnparamfile_cb(nullptr, &winoffset);
  EXPECT_FALSE(winCUTPARAMTABLE.shown());
  EXPECT_TRUE(winoffset.shown());
  // After the table's Cancel the typed "0.9" is kept and the distance still shows gDIST.
  EXPECT_STREQ(winoffset.inp_offset->value(), "0.9");
  EXPECT_STREQ(winoffset.inp_distance->value(), "2.000");

  Fl::add_timeout(0.05, table_ok);
  CWinOffset::btnparamfile_cb(nullptr, &winoffset);
  // After the table's OK the fields show its values: 1.25 as "1.250", 4.5 as "4.500".
  EXPECT_STREQ(winoffset.inp_offset->value(), "1.250");
  EXPECT_STREQ(winoffset.inp_distance->value(), "4.500");
  CWinOffset::btn_ok_cb(nullptr, &winoffset);
  EXPECT_TRUE(winoffset.ok);
  EXPECT_DOUBLE_EQ(winoffset.offset, 1.25);
  EXPECT_DOUBLE_EQ(winoffset.distance, 4.5);
  Fl::check();
}
