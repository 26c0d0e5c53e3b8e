// A switch of the job unit in the options with a job open, on a private
// virtual X server: the user is asked what becomes of the job's numbers;
// the program written afterwards cuts the parts at the size the answer
// chose (read back from the written file, which the interpreter takes);
// Return and Escape keep the real size; Undo does not go back across the
// switch.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cutparams.h"
#include "dialogs_cmds.h"
#include "drawing.h"
#include "gcode_check.h"
#include "gcodewin.h"
#include "globals.h"
#include "kerfsource.h"
#include "mainwindow.h"
#include "options_dialog.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "undodata.h"
#include "unit_switch.h"
#include "written_cut.h"
#include "zeb_fixtures.h"

namespace {

// A plate x by y with its lower-left corner at (1, 1) and two round holes
// of radius r on its middle line, a quarter of its width from either end.
drawing plate(double x, double y, double r) {
  const double x0 = 1, y0 = 1, x1 = x0 + x, y1 = y0 + y, ym = y0 + y / 2;
  auto n = [](double v) { return std::to_string(v); };
  auto line = [&](double a, double b, double c, double d) { return n(a) + " " + n(b) + " 0 " + n(c) + " " + n(d) + " 0 D"; };
  auto hole = [&](double cx) {
    return zebfix::contour("INSIDE", {n(cx) + " " + n(ym) + " 0 " + n(r) + " 270 + K"}, 0, cx, ym - r);
  };
  return zebfix::job_of({{hole(x0 + x / 4), hole(x1 - x / 4),
                          zebfix::contour("OUTSIDE",
                                          {line(x0, y0, x0, y1), line(x0, y1, x1, y1), line(x1, y1, x1, y0),
                                           line(x1, y0, x0, y0)},
                                          0, x0, ym)}});
}

// What the settings file says for a unit: the table in that unit.
std::string settings_in(int unit) { return unit == 0 ? "0\n78.74\n39.37\n0\n0\n" : "1\n2000\n1000\n0\n0\n"; }

std::vector<std::string> told;
struct Asked {
  std::string text, scale_button, keep_button;
};
std::vector<Asked> asked;
bool scale_answer = true;
// The question as the program asks it, in a message window.
std::function<bool(const std::string&, const std::string&, const std::string&)> ask_in_window;

// The options dialog: the other unit, then OK.
bool switch_unit(Fl_Window* w) {
  if (w != winoptions.win) return false;
  Fl_Button* b = TABLE_im == 0 ? winoptions.btn_mm : winoptions.btn_inch;
  b->do_callback();
  winoptions.btn_ok->do_callback();
  return true;
}

// The program as the G-code window writes it for the job now open, read
// back: the unit and, for each contour, its pierces and its kerf path.
writtencut::Program written_program(const std::string& path) {
  // The shipped machine of the job's unit.
  testutil::write_file("gcodedefinition/machine.txt", TABLE_im == 1 ? "plasma_mm\n" : "plasma_inch\n");
  winGCODE.param_file = g_param_filename;
  winGCODE.show();
  const std::string said = winGCODE.generate();
  EXPECT_TRUE(winGCODE.can_save()) << said;
  EXPECT_EQ(CWinGCode::write_program(path), "");
  winGCODE.hide();
  const std::string nc = testutil::read_file(path);
  std::string log;
  const int rc = gcodecheck::run_interpreter(path, log);
  if (rc == -1)
    EXPECT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
  else
    EXPECT_EQ(rc, 0) << log;
  return writtencut::read(nc, 0.05);
}

struct Box {
  double x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
};
// The box of the kerf path of a contour, millimetres.
Box path_box(const writtencut::Block& b) {
  if (b.path.empty()) return {};
  double x0 = b.path[0].first, x1 = x0, y0 = b.path[0].second, y1 = y0;
  for (const auto& p : b.path) {
    x0 = std::min(x0, p.first);
    x1 = std::max(x1, p.first);
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class UnitSwitch : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    testutil::copy_shipped_data();
    platform::make_dirs("jobs");
    gFULLFILENAME = platform::current_dir() + "/jobs/plate.jb";
    g_param_filename = PARAMETER_FILE;
    told.clear();
    asked.clear();
    dialogs_report = [](const std::string& t) { told.push_back(t); };
    if (!ask_in_window) ask_in_window = dialogs_ask_unit;
    dialogs_ask_unit = [](const std::string& t, const std::string& s, const std::string& k) {
      asked.push_back({t, s, k});
      return scale_answer;
    };
  }
  void TearDown() override {
    dialogs_ask_unit = ask_in_window;
    drw = drawing();
    und.clear();
    testutil::write_file("m.txt", settings_in(1));
    setoptions();
  }
  // The job open in `unit`, with the kerf values of the parameter file.
  static void open_in(int unit, const drawing& job) {
    testutil::write_file("m.txt", settings_in(unit));
    setoptions();
    ASSERT_EQ(TABLE_im, unit);
    ASSERT_EQ(kerfsource::start(g_param_filename, TABLE_im), "");
    drw = job;
    und.clear();
  }
  static void switch_in_options() {
    answer_modals([] { CMainWindow::options_cb(nullptr, win); }, {switch_unit});
  }
};

}  // namespace

// Each answer cuts the job at the size it names: scaling keeps the parts'
// real size (every hole cut), reading the numbers in the new unit makes the
// parts 25.4 times smaller or larger.  The question names both sizes and
// says the switch cannot be undone, the kerf note is still given, and Undo
// and Redo never bring back numbers of the other unit.
TEST_F(UnitSwitch, EachAnswerCutsTheSizeItNamesAndUndoNeverCrossesTheSwitch) {
  const struct Case {
    const char* name;
    int from;
    double x, y, r;  // the job's numbers
    bool scale;
    double corner_mm;           // where the plate's lower-left corner (1, 1) is cut
    double cut_w_mm, cut_h_mm;  // the plate as cut, without the kerf
    int contours_cut;
    const char* sizes[2];  // in the question: the job now, after scaling
  } cases[] = {
      {"an inch plate, to mm, scaled: its real size", 0, 3.336, 2.002, 0.25, true, 25.4, 84.7344, 50.8508, 3,
       {"3.336 x 2.002 inch", "84.7344 x 50.8508 mm"}},
      {"an inch plate, to mm, read as mm: a speck", 0, 3.336, 2.002, 0.25, false, 1, 3.336, 2.002, 1,
       {"3.336 x 2.002 inch", "84.7344 x 50.8508 mm"}},
      {"a mm washer opened in inch, to mm, read as mm: what it was drawn", 0, 20, 20, 3, false, 1, 20, 20, 3,
       {"20 x 20 inch", "508 x 508 mm"}},
      {"a mm washer, to inch, scaled: its real size", 1, 20, 20, 3, true, 1, 20, 20, 3,
       {"20 x 20 mm", "0.787402 x 0.787402 inch"}},
      {"a mm washer, to inch, read as inch: 25.4 times larger", 1, 20, 20, 3, false, 25.4, 508, 508, 3,
       {"20 x 20 mm", "0.787402 x 0.787402 inch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drawing job = plate(c.x, c.y, c.r);
    open_in(c.from, job);
    und.append(job);  // an edit before the switch left its undo step
    told.clear();
    asked.clear();
    scale_answer = c.scale;
    switch_in_options();
    ASSERT_EQ(TABLE_im, 1 - c.from);
    ASSERT_EQ(asked.size(), 1u) << "a switch with a job open asks";
    const Asked& q = asked[0];
    for (const char* size : c.sizes) EXPECT_NE(q.text.find(size), std::string::npos) << size << "\n" << q.text;
    EXPECT_NE(q.text.find(c.from == 0 ? "from inch to mm" : "from mm to inch"), std::string::npos) << q.text;
    EXPECT_EQ(q.scale_button, c.from == 0 ? "Scale by 25.4" : "Scale by 1/25.4");
    EXPECT_EQ(q.keep_button, c.from == 0 ? "Read as mm" : "Read as inch");
    EXPECT_NE(q.text.find(unitswitch::UNDO_STOPS_TEXT), std::string::npos) << q.text;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("The job unit is now"), std::string::npos) << told[0];

    const writtencut::Program p = written_program("jobs/plate.nc");
    EXPECT_TRUE(p.problems.empty()) << p.problems.front();
    EXPECT_DOUBLE_EQ(p.mm, TABLE_im == 1 ? 1 : 25.4);
    int cut = 0;
    Box outside;
    for (const writtencut::Block& b : p.blocks) {
      if (b.pierces.empty()) continue;
      ++cut;
      const Box s = path_box(b);
      if (s.w > outside.w) outside = s;
    }
    EXPECT_EQ(cut, c.contours_cut);
    // The kerf path runs the kerf offset outside the plate.
    const double kerf_mm = 2 * gOFF * p.mm;
    EXPECT_NEAR(outside.w - kerf_mm, c.cut_w_mm, 0.002);
    EXPECT_NEAR(outside.h - kerf_mm, c.cut_h_mm, 0.002);
    // Scaled, a part keeps its place on the sheet too.
    EXPECT_NEAR(outside.x + kerf_mm / 2, c.corner_mm, 0.002);
    EXPECT_NEAR(outside.y + kerf_mm / 2, c.corner_mm, 0.002);

    // The switch is no undo step: Undo and Redo keep the job's numbers of
    // the new unit, and the program written after them cuts what it cut.
    const drawing switched = drw;
    CMainWindow::undo_it_cb(nullptr, win);
    EXPECT_TRUE(same_job(drw, switched)) << "Undo gave numbers of the other unit";
    CMainWindow::redo_it_cb(nullptr, win);
    EXPECT_TRUE(same_job(drw, switched));
    EXPECT_EQ(TABLE_im, 1 - c.from);
    const writtencut::Program again = written_program("jobs/again.nc");
    EXPECT_DOUBLE_EQ(again.mm, p.mm);
    Box again_outside;
    for (const writtencut::Block& b : again.blocks)
      if (!b.pierces.empty() && path_box(b).w > again_outside.w) again_outside = path_box(b);
    EXPECT_NEAR(again_outside.w, outside.w, 1e-6);
    EXPECT_NEAR(again_outside.h, outside.h, 1e-6);
  }
}

// Without a job there is nothing to ask; in the window, Return and Escape
// keep the parts' real size and only a click reads the numbers anew.  The
// question is shown whole.
TEST_F(UnitSwitch, ReturnAndEscapeScaleTheJobAndNoJobIsNoQuestion) {
  open_in(0, drawing());
  switch_in_options();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(told.size(), 1u);

  dialogs_ask_unit = ask_in_window;
  const struct {
    int key;  // 0: a click on the keep button
    double width;
  } cases[] = {{FL_Enter, 84.7344}, {FL_Escape, 84.7344}, {0, 3.336}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    open_in(0, plate(3.336, 2.002, 0.25));
    bool whole = false;
    answer_modals([] { CMainWindow::options_cb(nullptr, win); },
                 {switch_unit, [&](Fl_Window* w) {
                    Fl_Widget* keep = labelled_child(w, "Read as mm");
                    if (!keep || !labelled_child(w, "Scale by 25.4")) return false;
                    save_picture(w, "unit_switch_question");
                    whole = message_shows_whole(w);
                    if (c.key == 0) {
                      keep->do_callback();
                    } else {
                      key_in_window(w, c.key);
                    }
                    return true;
                  }});
    EXPECT_TRUE(whole);
    polyline outside = drw.parts[0].polylines.back();
    outside.compute_box_from_contour();
    EXPECT_NEAR(outside.xmax - outside.xmin, c.width, 1e-6);
  }
}
