// The machine chooser, the template editor and the cutting-parameter table
// under a real display.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cutparamwin.h"
#include "discardquestion.h"
#include "gcode_window_fixtures.h"
#include "gcodeline.h"
#include "globals.h"
#include "lang.h"
#include "machines.h"
#include "machinewin.h"
#include "notice.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "test_display.h"
#include "textfile.h"

namespace {
bool have_display() { return test_display(); }

void set_up_machines() {
  testutil::remove_tree("gcodedefinition");
  platform::make_dirs("gcodedefinition/plasma1");
  platform::make_dirs("gcodedefinition/laser2");
  testutil::write_file("gcodedefinition/machine.txt", "plasma1\n");
  testutil::write_file("gcodedefinition/plasma1/head.txt", "G21\r\nG90 G90.1");  // no final line end
  testutil::write_file("gcodedefinition/laser2/start.txt", "M03\n");
}
}  // namespace

TEST(CamWindows, EditorSavesTemplatesByteForByte) {
  if (!have_display()) GTEST_SKIP() << "no display";
  readlang();
  set_up_machines();
  winPP.show();
  ASSERT_TRUE(winPP.shown());
  Fl::check();
  EXPECT_STREQ(winPP.inp_machine->value(), "plasma1");
  EXPECT_EQ(winPP.head, "gcodedefinition/plasma1/head.txt");
  char* t = winPP.buf_head->text();
  EXPECT_STREQ(t, "G21\r\nG90 G90.1");
  free(t);
  EXPECT_EQ(winPP.save_all(), "");
  EXPECT_EQ(testutil::read_file("gcodedefinition/plasma1/head.txt"), "G21\r\nG90 G90.1");
  EXPECT_EQ(testutil::read_file("gcodedefinition/plasma1/foot.txt"), "");

  // Switching to laser2 loads its files; Save then writes there.
  ASSERT_TRUE(savemachine1("laser2"));
  winPP.load_machine("laser2");
  t = winPP.buf_start->text();
  EXPECT_STREQ(t, "M03\n");
  free(t);
  winPP.buf_end->text("M05");
  EXPECT_EQ(winPP.save_all(), "");
  EXPECT_EQ(testutil::read_file("gcodedefinition/laser2/end.txt"), "M05");
  EXPECT_EQ(testutil::read_file("gcodedefinition/machine.txt"), "laser2\n");

  // No usable machine: the editors are empty and Save writes nothing.
  for (const char* bad : {"", "..", "../x", "gone"}) {
    winPP.load_machine(bad);
    EXPECT_NE(winPP.save_all(), "") << bad;
  }
  EXPECT_FALSE(platform::file_exists("gcodedefinition/head.txt"));
  winPP.hide();
  EXPECT_FALSE(winPP.shown());
}

TEST(CamWindows, ChooserListsFoldersAndKeepsChoiceOnCancel) {
  if (!have_display()) GTEST_SKIP() << "no display";
  readlang();
  set_up_machines();
  MACHINES.show();
  ASSERT_EQ(MACHINES.brw->size(), 2);
  EXPECT_STREQ(MACHINES.brw->text(1), "laser2");
  std::vector<std::string> refusals;
  refusal_hook = [&refusals](const std::string& why) { refusals.push_back(why); };
  CMachine::btn_ok_cb(nullptr, &MACHINES);  // nothing selected: stays open, says why
  refusal_hook = nullptr;
  EXPECT_TRUE(MACHINES.shown());
  EXPECT_FALSE(MACHINES.chosen);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], "No machine is picked: click a machine in the list, then press \"" + L(240) + "\" (\"" +
                             L(241) + "\" keeps the machine as it is).");
  MACHINES.brw->select(2);
  CMachine::btn_ok_cb(nullptr, &MACHINES);
  EXPECT_FALSE(MACHINES.shown());
  EXPECT_TRUE(MACHINES.chosen);
  EXPECT_EQ(MACHINES.machine, "plasma1");
  MACHINES.show();
  CMachine::btn_cancel_cb(nullptr, &MACHINES);
  EXPECT_FALSE(MACHINES.chosen);
  EXPECT_EQ(MACHINES.machine, "plasma1");
}

TEST(CamWindows, ParameterTableRowClickAndOk) {
  if (!have_display()) GTEST_SKIP() << "no display";
  readlang();
  testutil::remove_tree("gcodedefinition");
  platform::make_dirs("gcodedefinition");
  int saved_unit = TABLE_im;
  TABLE_im = 1;
  testutil::write_file("gcodedefinition/matunitmm.txt",
                       "3,mm,45,MS, 1.5,4,2500,0.5,3.8,0,1.5,0\n6,mm,65,MS,0.9,5,2000,0.5,3.8,0,1.5,0\n");
  testutil::write_file("gcodedefinition/cpmm.txt",
                       "PLUNGERATE\n100\nSWITCHOFFSET\n2\nRAPIDCLEARANCE\n5\nRAPIDRATE\n3000\n");
  CWinCuttingParametersTable& w = winCUTPARAMTABLE;
  w.ok = false;
  w.show();
  ASSERT_TRUE(w.shown());
  EXPECT_STREQ(w.window->label(), "Cutting Parameters File");
  Fl::check();  // draws the table once
  EXPECT_EQ(w.table->rows(), 2);
  EXPECT_STREQ(w.inp_plungerate->value(), "100");
  EXPECT_STREQ(w.inp_switchoffset->value(), "2");
  // OK with empty row inputs is refused, naming the first empty field as
  // the window labels it, and writes nothing.
  EXPECT_EQ(w.accept(), L(541) + " Kerf offset is empty.");
  EXPECT_FALSE(platform::file_exists(PARAMETER_FILE));
  w.take_row(0);
  EXPECT_STREQ(w.inp_row[4]->value(), " 1.5");
  w.inp_row[4]->value("30");  // the kerf offset as the field is labelled, not its file key
  EXPECT_EQ(w.accept(), "Kerf offset must be a number from 0 to 25.4 mm. Nothing was saved.");
  EXPECT_FALSE(platform::file_exists(PARAMETER_FILE));
  w.take_row(0);
  w.take_row(5);  // no such row: nothing changes
  EXPECT_STREQ(w.inp_row[4]->value(), " 1.5");
  w.table->selected_row = 1;
  w.table->selected_col = 2;
  w.table->redraw();
  Fl::check();
  // Text in a number field is refused before anything is written.
  w.inp_row[6]->value("fast");
  EXPECT_EQ(w.accept().rfind("Feed rate must be", 0), 0u);  // named as the field is labelled
  EXPECT_FALSE(platform::file_exists(PARAMETER_FILE));
  w.inp_row[6]->value("2500");
  // So is a machine value or kerf value outside its range.
  w.inp_switchoffset->value("-1");
  EXPECT_EQ(w.accept(), "Switch offset must be a number from 0 to 25.4 mm. Nothing was saved.");
  w.inp_switchoffset->value("2");
  w.inp_row[5]->value("99");
  EXPECT_EQ(w.accept(), "Lead distance must be a number from 0 to 50.8 mm. Nothing was saved.");
  EXPECT_FALSE(platform::file_exists(PARAMETER_FILE));
  w.inp_row[5]->value("4");
  w.inp_row[0]->value("");  // THICKNESS may be empty
  gOFF = 0;
  EXPECT_EQ(w.accept(), "");
  EXPECT_TRUE(w.ok);
  EXPECT_DOUBLE_EQ(gOFF, 1.5);
  EXPECT_DOUBLE_EQ(gDIST, 4);
  EXPECT_EQ(g_param_filename, PARAMETER_FILE);
  // The twelve values, then the unit of the table they came from.
  std::vector<std::string> lines = textfile::read_lines(PARAMETER_FILE);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[12], "UNIT,mm");
  EXPECT_EQ(lines[0], "GOFF,1.5");  // the number read, as the program writes it
  EXPECT_EQ(lines[8], "PLUNGERATE,100");
  EXPECT_EQ(lines[9], "RAPIDCLEARANCE,5");
  EXPECT_EQ(lines[10], "SWITCHOFFSET,2");
  EXPECT_EQ(lines[11], "RAPIDRATE,3000");
  CWinCuttingParametersTable::btn_cancel_cb(nullptr, &w);
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.shown());
  TABLE_im = saved_unit;
}


// The typed inputs of every number field, keyed into the table's pierce
// height (a row value) and rapid clearance (a machine value), then OK: the
// parameter file gets the number read, as the program writes it, and the
// program generated from it has that number in its row; anything else is
// refused by the parameter's name and nothing is written.
TEST(CamWindows, ParameterTableTypedInputTable) {
  if (!have_display()) GTEST_SKIP() << "no display";
  struct Case {
    const char* typed;
    const char* number;  // as the file and the row hold it, "" when refused
    bool comma;
  } cases[] = {
      {"0x5", "", false},  {"0x10", "", false}, {"1,5", "", true},    {"1.5", "1.5", false},
      {"inf", "", false},  {"nan", "", false},  {" 2", "2", false},   {"2mm", "", false},
      {"1e300", "", false}, {"-0", "0", false},  {"", "", false},     {"3.80", "3.8", false},
  };
  const int saved_unit = TABLE_im;
  // Cancel after a refused value throws the typed value away.
  const auto keep_ask = ask_discard_edits;
  ask_discard_edits = [](const std::string&) { return true; };
  for (bool clearance : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(clearance ? "RAPIDCLEARANCE [" : "PIERCEHEIGHT [") + c.typed + "]");
      readlang();
      testutil::copy_shipped_data();
      platform::remove_file(PARAMETER_FILE);
      TABLE_im = 1;
      setoptions2();
      CWinCuttingParametersTable& w = winCUTPARAMTABLE;
      w.show();
      ASSERT_TRUE(w.shown());
      w.take_row(2);
      Fl_Input* field = clearance ? w.inp_rapidclearance : w.inp_row[8];
      type_into(field, c.typed);
      EXPECT_STREQ(field->value(), c.typed);
      const std::string told = w.accept();
      // Zero is a pierce height but no rapid clearance.
      const bool taken = *c.number && !(clearance && std::string(c.number) == "0");
      const char* name = clearance ? "RAPIDCLEARANCE" : "PIERCEHEIGHT";
      // The messages name the field as the window labels it.
      const std::string label = clearance ? "Rapid clearance" : "Pierce height";
      EXPECT_EQ(field->label(), label);
      if (!*c.typed) {
        EXPECT_EQ(told, L(541) + " " + label + " is empty.");  // an empty value has its own message
      } else if (!taken) {
        EXPECT_EQ(told.rfind(label + " must be", 0), 0u) << told;
        EXPECT_EQ(told.find("The decimal sign is a point") != std::string::npos, c.comma) << told;
      }
      if (!taken) {
        EXPECT_FALSE(platform::file_exists(PARAMETER_FILE));
        CWinCuttingParametersTable::btn_cancel_cb(nullptr, &w);
        continue;
      }
      EXPECT_EQ(told, "");
      w.hide();
      const std::vector<std::string> lines = textfile::read_lines(PARAMETER_FILE);
      ASSERT_EQ(lines.size(), 13u);
      EXPECT_EQ(lines[clearance ? 9 : 4], std::string(name) + "," + c.number);
      // Generate: the row of the template word holds the number.
      gFULLFILENAME = platform::current_dir() + "/plate.jb";
      drw = gcodewindow::one_square_hole();
      CWinGCode g = gcodewindow::for_machine("plasma_mm");
      gOFF = 0.75;
      gDIST = 4;
      EXPECT_EQ(g.generate(), "");
      bool found = false;
      for (const gcodeline& r : gcode_file) found = found || r.text == std::string("G00 Z ") + c.number;
      EXPECT_TRUE(found);
    }
  }
  ask_discard_edits = keep_ask;
  TABLE_im = saved_unit;
  setoptions2();
}

// Typed edits in the template editor and the cutting-parameter table are
// not thrown away unasked: Escape, the close box and Cancel ask, and keep
// the window open unless the user throws the edits away; nothing typed, or
// everything saved, is no question.
TEST(CamWindows, EditorsAskBeforeTypedEditsAreThrownAway) {
  if (!have_display()) GTEST_SKIP() << "no display";
  readlang();
  set_up_machines();
  testutil::write_file("gcodedefinition/matunitmm.txt", "3,mm,45,MS, 1.5,4,2500,0.5,3.8,0,1.5,0\n");
  testutil::write_file("gcodedefinition/cpmm.txt", "PLUNGERATE\n100\nSWITCHOFFSET\n2\nRAPIDCLEARANCE\n5\nRAPIDRATE\n3000\n");
  const int saved_unit = TABLE_im;
  TABLE_im = 1;
  std::vector<std::string> asked;
  bool throw_away = false;
  const auto keep_ask = ask_discard_edits;
  ask_discard_edits = [&](const std::string& q) {
    asked.push_back(q);
    return throw_away;
  };
  // The ways out of each window: Escape, the close box, Cancel.
  struct Editor {
    const char* name;
    std::function<void()> open, type, save;
    std::function<Fl_Window*()> window;
    std::function<void()> cancel;
  };
  const Editor editors[] = {
      {"templates", [] { winPP.show(); }, [] { winPP.buf_foot->append("M05\n"); },
       [] { EXPECT_EQ(winPP.save_all(), ""); }, [] { return static_cast<Fl_Window*>(winPP.window); },
       [] { CwinPP::btn_cancel_cb(nullptr, &winPP); }},
      {"cutting parameters", [] { winCUTPARAMTABLE.show(); },
       [] { winCUTPARAMTABLE.take_row(0); },
       [] { EXPECT_EQ(winCUTPARAMTABLE.accept(), ""); },
       [] { return static_cast<Fl_Window*>(winCUTPARAMTABLE.window); },
       [] { CWinCuttingParametersTable::btn_cancel_cb(nullptr, &winCUTPARAMTABLE); }},
  };
  for (const Editor& e : editors) {
    const std::function<void(Fl_Window*)> ways[] = {
        [](Fl_Window* w) {
          Fl::e_keysym = FL_Escape;
          Fl::e_state = 0;
          Fl::e_text = const_cast<char*>("");
          Fl::e_length = 0;
          Fl::handle(FL_KEYBOARD, w);
        },
        [](Fl_Window* w) { w->do_callback(); },
        [&e](Fl_Window*) { e.cancel(); },
    };
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(std::string(e.name) + ", way " + std::to_string(way));
      // Nothing typed: the window closes unasked.
      e.open();
      Fl::check();
      asked.clear();
      ways[way](e.window());
      EXPECT_TRUE(asked.empty());
      EXPECT_TRUE(e.window() == nullptr || !e.window()->shown());
      // Typed: asked; kept, the window stays with the edits.
      e.open();
      Fl::check();
      e.type();
      throw_away = false;
      ways[way](e.window());
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_NE(asked[0].find(e.name), std::string::npos) << asked[0];
      ASSERT_TRUE(e.window() && e.window()->shown());
      // Thrown away: the window goes.
      throw_away = true;
      ways[way](e.window());
      EXPECT_EQ(asked.size(), 2u);
      EXPECT_TRUE(e.window() == nullptr || !e.window()->shown());
      // Typed and saved: nothing is lost, nothing asked.
      e.open();
      Fl::check();
      e.type();
      e.save();
      asked.clear();
      ways[way](e.window());
      EXPECT_TRUE(asked.empty());
      EXPECT_TRUE(e.window() == nullptr || !e.window()->shown());
    }
  }
  ask_discard_edits = keep_ask;
  TABLE_im = saved_unit;
}
