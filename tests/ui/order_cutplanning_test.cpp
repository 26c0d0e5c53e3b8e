// The right panel's cut planning: solver input and orders, the wait text,
// the order dialogs driven from the main window, lead-ins for all, the lead
// check and the kerf fields and dialog.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cutorder.h"
#include "cutorder_cmds.h"
#include "cutorder_plan.h"
#include "dialogbeep.h"
#include "kerfsource.h"
#include "drawing.h"
#include "lang.h"
#include "mainwindow.h"
#include "orderwin.h"
#include "settings.h"
#include "sheetcheck.h"
#include "strutil.h"
#include "test_display.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"
#include "winoffset.h"

namespace {

// A part whose contours carry their original index as label: holes (inside
// squares of side 1) with lead points at the given places, then a 100 x 100
// outside square with its lead at (0, 50).
part labelled_part(const std::vector<std::pair<double, double>>& hole_leads) {
  part p;
  for (std::size_t i = 0; i <= hole_leads.size(); ++i) {
    bool outside = i == hole_leads.size();
    double x = outside ? 0 : hole_leads[i].first, y = outside ? 0 : hole_leads[i].second;
    double a = outside ? 100 : 1;
    polyline pl;
    pl.cut_type = outside ? "OUTSIDE" : "INSIDE";
    pl.label = std::to_string(i);
    const double xs[] = {x, x, x + a, x + a, x};
    const double ys[] = {y, y + a, y + a, y, y};
    for (int k = 0; k < 4; ++k)
      pl.append(entity(std::to_string(xs[k]) + " " + std::to_string(ys[k]) + " 0 " + std::to_string(xs[k + 1]) +
                       " " + std::to_string(ys[k + 1]) + " 0 D"));
    pl.lead_x = outside ? 0 : x;
    pl.lead_y = outside ? 50 : y;
    p.append(pl);
  }
  return p;
}

std::vector<std::string> labels(const part& p) {
  std::vector<std::string> out;
  for (const polyline& pl : p.polylines) out.push_back(pl.label);
  return out;
}

// The parts' texts, which the tests set to their original index.
std::vector<std::string> part_texts(const drawing& d) {
  std::vector<std::string> out;
  for (const part& p : d.parts) out.push_back(p.text);
  return out;
}

drawing numbered_parts(int n) {
  drawing d;
  for (int q = 0; q < n; ++q) {
    part p = square_with_hole(20.0 * (q % 20), 20.0 * (q / 20));
    p.text = std::to_string(q);
    p.start_x = 20.0 * (q % 20);
    p.start_y = 20.0 * (q / 20) + 5;
    d.parts.push_back(p);
  }
  return d;
}

using Strings = std::vector<std::string>;

// The 10 x 10 square of square_with_hole without its hole: at kerf 1.5 the
// hole of radius 2 has no room for a lead whose pierce keeps the kerf from
// its path, and the lead check would mark every such part for it.
part square_outline(double ox, double oy) {
  part p = square_with_hole(ox, oy);
  p.polylines.erase(p.polylines.begin());
  return p;
}

// A contour of the given side through the points, labelled.
polyline labelled_contour(const std::vector<std::pair<double, double>>& pts, const char* side, const char* label) {
  polyline pl;
  pl.cut_type = side;
  pl.label = label;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    const auto& a = pts[k];
    const auto& b = pts[(k + 1) % pts.size()];
    pl.append(entity(std::to_string(a.first) + " " + std::to_string(a.second) + " 0 " + std::to_string(b.first) +
                     " " + std::to_string(b.second) + " 0 D"));
  }
  pl.lead_x = pts[0].first;
  pl.lead_y = pts[0].second;
  return pl;
}

std::vector<std::pair<double, double>> square_points(double x, double y, double a) {
  return {{x, y}, {x, y + a}, {x + a, y + a}, {x + a, y}};
}

// Contours 0: a hole (10 .. 40), 1: an island in it, 2: a second hole,
// 3: the outline (0 .. 100).
part part_with_island() {
  part p;
  p.append(labelled_contour(square_points(10, 10, 30), "INSIDE", "0"));
  p.append(labelled_contour(square_points(15, 15, 10), "OUTSIDE", "1"));
  p.append(labelled_contour(square_points(60, 60, 10), "INSIDE", "2"));
  p.append(labelled_contour(square_points(0, 0, 100), "OUTSIDE", "3"));
  return p;
}

// Parts 0: a plate (0 .. 100) with a hole (10 .. 90), 1: a part in the
// hole, 2: a part beside the plate.
drawing plate_with_part_in_hole() {
  drawing d;
  part plate;
  plate.append(labelled_contour(square_points(10, 10, 80), "INSIDE", "0"));
  plate.append(labelled_contour(square_points(0, 0, 100), "OUTSIDE", "1"));
  d.parts.push_back(plate);
  part in_hole, beside;
  in_hole.append(labelled_contour(square_points(30, 30, 20), "OUTSIDE", "0"));
  beside.append(labelled_contour(square_points(200, 0, 20), "OUTSIDE", "0"));
  d.parts.push_back(in_hole);
  d.parts.push_back(beside);
  for (std::size_t q = 0; q < d.parts.size(); ++q) d.parts[q].text = std::to_string(q);
  return d;
}
}  // namespace

// ---- without a display ----

TEST(CutPlanning, SolverInputInTenthsTruncatedTowardsZero) {
  EXPECT_EQ(solver_tenths(1.27), 12);
  EXPECT_EQ(solver_tenths(-0.05), 0);
  EXPECT_EQ(solver_tenths(-1.27), -12);
  EXPECT_EQ(solver_tenths(0.99), 9);
  EXPECT_EQ(solver_tenths(std::nan("")), 0);
  EXPECT_EQ(solver_tenths(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(solver_tenths(1e300), 100000000);
  EXPECT_EQ(solver_tenths(-1e300), -100000000);

  part p = labelled_part({{1.27, -0.05}, {30, 40}});
  EXPECT_EQ(contour_solver_input(p), "12 0 0|300 400 1|");
  drawing d;
  d.parts = {p, p};
  d.parts[1].start_x = 2.5;
  d.parts[1].start_y = -7.77;
  EXPECT_EQ(part_solver_input(d), "0 0 0|25 -77 1|");
}

TEST(CutPlanning, SolverOrdersKeepOutsideContourLast) {
  // Three contours: two records, and the order ends with 2.
  part p = labelled_part({{80, 80}, {10, 10}});
  std::string order = solver_order(contour_solver_input(p));
  EXPECT_EQ(split(order, '|').size(), 2u);
  ASSERT_TRUE(apply_contour_solver_order(p, order));
  EXPECT_EQ(p.polylines.back().label, "2");
  EXPECT_EQ(p.polylines.back().cut_type, "OUTSIDE");

  // Five holes on a line, listed out of order: the tour visits them along
  // the line (either way round), the outside contour last.
  part q = labelled_part({{10, 10}, {50, 10}, {20, 10}, {40, 10}, {30, 10}});
  ASSERT_TRUE(apply_contour_solver_order(q, solver_order(contour_solver_input(q))));
  Strings l = labels(q);
  EXPECT_EQ(l.back(), "5");
  std::vector<double> xs;
  for (std::size_t i = 0; i + 1 < q.polylines.size(); ++i) xs.push_back(q.polylines[i].lead_x);
  bool rising = true, falling = true;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    rising = rising && xs[i] > xs[i - 1];
    falling = falling && xs[i] < xs[i - 1];
  }
  // A closed tour may start anywhere on it: the line is walked out and back,
  // so at most one turn.
  int turns = 0;
  for (std::size_t i = 2; i < xs.size(); ++i)
    if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns;
  EXPECT_LE(turns, 1) << l[0] << l[1] << l[2] << l[3] << l[4];

  // No tour (input the solver refuses) and orders that fail the check leave
  // the part and the job as they are.
  part before = q;
  EXPECT_EQ(solver_order("12 x 0|"), "");
  EXPECT_FALSE(apply_contour_solver_order(q, solver_order("12 x 0|")));
  EXPECT_FALSE(apply_contour_solver_order(q, "0|0|1|2|3|"));
  EXPECT_EQ(labels(q), labels(before));
  drawing d = numbered_parts(3);
  EXPECT_FALSE(apply_part_solver_order(d, ""));
  EXPECT_FALSE(apply_part_solver_order(d, "0|1|"));
  EXPECT_EQ(part_texts(d), (Strings{"0", "1", "2"}));
  EXPECT_TRUE(apply_part_solver_order(d, "2|0|1|"));
  EXPECT_EQ(part_texts(d), (Strings{"2", "0", "1"}));
}

// A solver order or an order typed in the dialogs that would cut a contour
// after one enclosing it (an island after its hole, a part in a hole after
// the plate) is corrected, the enclosed one moved just before its
// encloser, and the message names the moves by the indices the dialog
// lists; an order that keeps the rule is applied as it is, without a word.
TEST(CutPlanning, OrdersBreakingContainmentAreCorrectedAndSaid) {
  struct ContourCase {
    const char* order;
    Strings labels;
    const char* said;  // "" when nothing moved
  };
  const ContourCase contour_cases[] = {
      {"0|2|1|", {"1", "0", "2", "3"}, "contour 1 before contour 0"},
      {"2|0|1|", {"2", "1", "0", "3"}, "contour 1 before contour 0"},
      {"2|1|0|", {"2", "1", "0", "3"}, ""},
  };
  for (const ContourCase& c : contour_cases) {
    SCOPED_TRACE(c.order);
    part p = part_with_island();
    std::string said = "unset";
    ASSERT_TRUE(apply_contour_solver_order(p, c.order, &said));
    EXPECT_EQ(labels(p), c.labels);
    if (*c.said) {
      EXPECT_NE(said.find("The order was corrected"), std::string::npos) << said;
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // The dialog's order, with the outside contour listed last, the same.
    part typed = part_with_island();
    const std::string full = std::string(c.order) + "3|";
    ASSERT_TRUE(typed.order_it_this_way(full));
    EXPECT_EQ(keep_cut_order(typed, full), said);
    EXPECT_EQ(labels(typed), c.labels);
  }
  struct PartCase {
    const char* order;
    Strings texts;
    const char* said;
  };
  const PartCase part_cases[] = {
      {"0|1|2|", {"1", "0", "2"}, "part 1 before part 0"},
      {"2|0|1|", {"2", "1", "0"}, "part 1 before part 0"},
      {"1|2|0|", {"1", "2", "0"}, ""},
  };
  for (const PartCase& c : part_cases) {
    SCOPED_TRACE(c.order);
    drawing d = plate_with_part_in_hole();
    std::string said = "unset";
    ASSERT_TRUE(apply_part_solver_order(d, c.order, &said));
    EXPECT_EQ(part_texts(d), c.texts);
    if (*c.said) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

TEST(CutPlanning, WaitTextByPartCount) {
  const std::pair<int, const char*> cases[] = {
      {3, ""},
      {100, ""},
      {101, "It may take 1 min. Please WAIT!"},
      {150, "It may take 1 min. Please WAIT!"},
      {151, "It may take 2 min. Please WAIT!"},
      {200, "It may take 2 min. Please WAIT!"},
      {201, "It may take 5 min. Please WAIT!"},
      {251, "It may take 10 min. Please WAIT!"},
      {300, "It may take 10 min. Please WAIT!"},
      {301, "It may take 20 min. Please WAIT!"},
  };
  for (const auto& c : cases) EXPECT_EQ(solver_wait_text(c.first), c.second) << c.first;
}

TEST(CutPlanning, LeadCheckOfPointLists) {
  drawing d = numbered_parts(2);
  prepare_lead_check(d, 0.4, 3);
  d.parts[0].lead_points = "25 5|";  // one point, inside the second part
  EXPECT_TRUE(partPROBLEM(d, 0));
  for (const char* list : {"", "|", "25|", "x y|", "-50 5|-50 6|"}) {
    d.parts[0].lead_points = list;
    EXPECT_FALSE(partPROBLEM(d, 0)) << list;
  }
  // Only the first four points count.
  d.parts[0].lead_points = "-50 5|-50 5|-50 5|-50 5|25 5|";
  EXPECT_FALSE(partPROBLEM(d, 0));
  EXPECT_FALSE(partPROBLEM(d, 2));
  EXPECT_FALSE(partPROBLEM(d, -1));
}

// A hole barely wider than the tool leaves no room for a pierce the kerf
// offset clear of its cut (a lead pierces as deep in the scrap as it can),
// and a lead too short to pierce in the scrap at all leaves no room for a
// lead: either way the lead check names its part.
TEST(CutPlanning, LeadCheckNamesContoursWithoutRoomForALead) {
  drawing d = numbered_parts(2);
  polyline slot;
  slot.cut_type = "INSIDE";
  for (const char* e : {"2 2 0 8 2 0 D", "8 2 0 8 3.001 0 D", "8 3.001 0 2 3.001 0 D", "2 3.001 0 2 2 0 D"})
    slot.append(entity(e));
  slot.lead_x = 5;
  slot.lead_y = 2;
  d.parts[0].polylines.insert(d.parts[0].polylines.begin(), slot);
  prepare_lead_check(d, 0.4, 3);
  EXPECT_FALSE(d.parts[0].polylines[0].lead_problem);
  EXPECT_GT(d.parts[0].polylines[0].pierce_shallow, 0);
  EXPECT_TRUE(partPROBLEM(d, 0));
  EXPECT_FALSE(partPROBLEM(d, 1));
  // A lead that short has no room beside any contour.
  prepare_lead_check(d, 0.4, 0.002);
  EXPECT_TRUE(d.parts[0].polylines[0].lead_problem);
  EXPECT_EQ(d.parts[0].polylines[0].pierce_shallow, 0);
  EXPECT_TRUE(partPROBLEM(d, 0));
  EXPECT_TRUE(partPROBLEM(d, 1));
  // With a kerf that leaves room the lead fits again.
  prepare_lead_check(d, 0.1, 0.2);
  EXPECT_FALSE(partPROBLEM(d, 0));
}

// ---- the commands in the main window ----

namespace {
std::vector<std::string> messages;
void record_message(const std::string& t) { messages.push_back(t); }
// What the order dialogs told about refused moves.
std::vector<std::string> refusals;
void record_refusal(const std::string& t) { refusals.push_back(t); }
int beeps = 0;
void count_beep() { ++beeps; }

// Runs `action` (which waits for a dialog) while `answer` operates the
// dialog from a timer.
void with_dialog(const std::function<void()>& answer, const std::function<void()>& action) {
  static std::function<void()> pending;
  pending = answer;
  Fl::add_timeout(0.05, [](void*) { pending(); });
  action();
  Fl::check();
}

class CutPlanningWindow : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    messages.clear();
    cut_planning_message_hook = record_message;
    refusals.clear();
    window2.tell = window3.tell = record_refusal;
    beeps = 0;
    dialog_beep_hook = count_beep;
    reset_view_state();
    und.clear();
    drw = drawing();
  }
  void TearDown() override {
    drw = drawing();
    und.clear();
    Fl::check();
  }
  void* data() { return win; }
  void expect_marks(bool contours) {
    EXPECT_EQ(v_cb1, contours ? 1 : 0);
    EXPECT_EQ(v_cb3, contours ? 1 : 0);
    EXPECT_EQ(v_cb2, contours ? 0 : 1);
    EXPECT_EQ(v_cb4, contours ? 0 : 1);
    EXPECT_EQ(win->cb1->value(), v_cb1);
    EXPECT_EQ(win->cb2->value(), v_cb2);
    EXPECT_EQ(win->cb3->value(), v_cb3);
    EXPECT_EQ(win->cb4->value(), v_cb4);
  }
};
}  // namespace

TEST_F(CutPlanningWindow, CommandsAreWiredAndActive) {
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(win->btn_cipele), static_cast<Fl_Widget*>(win->btn_cipele2),
                       static_cast<Fl_Widget*>(win->btn_bosenoge), static_cast<Fl_Widget*>(win->btn_bosenoge2),
                       static_cast<Fl_Widget*>(win->btnleadinall), static_cast<Fl_Widget*>(win->btncheckleads),
                       static_cast<Fl_Widget*>(win->btnoffset), static_cast<Fl_Widget*>(win->inp_off),
                       static_cast<Fl_Widget*>(win->inp_dist)}) {
    EXPECT_TRUE(w->active());
    EXPECT_EQ(w->user_data(), win);
  }
  EXPECT_EQ(win->btn_cipele->callback(), &CMainWindow::btn_cipele_cb);
  EXPECT_EQ(win->inp_dist->callback(), &CMainWindow::inp_dist_cb);
  // The nesting button runs the nesting command.
  EXPECT_TRUE(win->btnnewnest->active());
  EXPECT_EQ(win->btnnewnest->callback(), &CMainWindow::btnnewnest_cb);
}

TEST_F(CutPlanningWindow, SolverOrderOfContoursRefusalsAndMarks) {
  CMainWindow::btn_cipele_cb(nullptr, data());
  EXPECT_EQ(messages, (Strings{L(538)}));
  drw.parts = {labelled_part({{10, 10}}), labelled_part({{10, 10}, {80, 80}, {20, 20}})};
  drw.parts[0].selected = true;
  CMainWindow::btn_cipele_cb(nullptr, data());
  EXPECT_EQ(messages, (Strings{L(538), L(539)}));
  drw.parts[0].selected = false;
  drw.parts[1].selected = true;
  CMainWindow::btn_cipele_cb(nullptr, data());
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(labels(drw.parts[1]).back(), "3");
  Strings l = labels(drw.parts[1]);
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (Strings{"0", "1", "2", "3"}));
  // The job before the new order is logged: one undo takes it back.
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_EQ(labels(und.state(0).parts[1]), (Strings{"0", "1", "2", "3"}));
  expect_marks(true);
}

TEST_F(CutPlanningWindow, SolverOrderOfParts) {
  drw = numbered_parts(2);
  CMainWindow::btn_cipele2_cb(nullptr, data());  // two parts: nothing at all
  EXPECT_TRUE(und.empty());
  EXPECT_EQ(v_cb2, 0);
  EXPECT_TRUE(messages.empty());

  drw = numbered_parts(101);
  std::swap(drw.parts[1], drw.parts[50]);
  CMainWindow::btn_cipele2_cb(nullptr, data());
  EXPECT_EQ(messages, (Strings{"It may take 1 min. Please WAIT!"}));
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_EQ(und.state(0).parts[1].text, "50");
  ASSERT_EQ(drw.parts.size(), 101u);
  Strings t = part_texts(drw);
  std::vector<int> seen(101, 0);
  for (const std::string& s : t) ++seen[std::stoi(s)];
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 101);
  EXPECT_FALSE(gALARM);
  expect_marks(false);
}

TEST_F(CutPlanningWindow, ManualOrderOfContours) {
  CMainWindow::btn_bosenoge_cb(nullptr, data());
  EXPECT_EQ(messages, (Strings{L(540)}));
  drw.parts = {labelled_part({{10, 10}, {20, 20}, {30, 30}}), labelled_part({{10, 10}})};
  drw.select_all();
  CMainWindow::btn_bosenoge_cb(nullptr, data());
  EXPECT_EQ(messages.size(), 2u);
  drw.parts[1].selected = false;

  std::vector<std::string> listed;
  with_dialog(
      [&] {
        for (int i = 1; i <= window2.brwORDER->size(); ++i) listed.push_back(window2.brwORDER->text(i));
        window2.brwORDER->value(1);
        CWin2::btn_down_cb(nullptr, &window2);
        CWin2::btn_down_cb(nullptr, &window2);
        CWin2::btn_down_cb(nullptr, &window2);  // would pass the outside contour
        CWin2::btn_ok_cb(nullptr, &window2);
      },
      [&] { CMainWindow::btn_bosenoge_cb(nullptr, data()); });
  EXPECT_EQ(listed, (Strings{"0", "1", "2", "3"}));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(window2.result, "1|2|0|3|");
  // The move that would pass the outside contour says why it is refused.
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_NE(refusals[0].find("outside contour is cut last"), std::string::npos) << refusals[0];
  EXPECT_EQ(labels(drw.parts[0]), (Strings{"1", "2", "0", "3"}));
  expect_marks(true);
  // The job before the new order is logged: one undo takes it back.
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_EQ(labels(und.state(0).parts[0]), (Strings{"0", "1", "2", "3"}));

  // Cancel, the title bar's close box and an order whose last index is not
  // the outside contour change nothing.
  const Strings now = labels(drw.parts[0]);
  const std::function<void()> ends[] = {
      [] {
        window2.brwORDER->value(1);
        CWin2::btn_down_cb(nullptr, &window2);
        CWin2::btn_cancel_cb(nullptr, &window2);
      },
      [] { window2.window->hide(); },
      [] {
        window2.brwORDER->text(3, "3");
        window2.brwORDER->text(4, "2");
        CWin2::btn_ok_cb(nullptr, &window2);
      },
  };
  for (const auto& end : ends) {
    with_dialog(end, [&] { CMainWindow::btn_bosenoge_cb(nullptr, data()); });
    EXPECT_EQ(labels(drw.parts[0]), now);
  }
  EXPECT_EQ(window2.result, "0|1|3|2|");
}

// A refused move in the contour dialog: the outline moved up says that it
// stays last; the first line up only beeps; the part dialog has no pinned
// line.
TEST_F(CutPlanningWindow, ManualOrderRefusalsSayWhyTheOutlineStaysLast) {
  drw.parts = {labelled_part({{10, 10}, {20, 20}, {30, 30}})};
  drw.select_all();
  with_dialog(
      [] {
        window2.brwORDER->value(4);
        CWin2::btn_up_cb(nullptr, &window2);  // the outline
        window2.brwORDER->value(1);
        CWin2::btn_up_cb(nullptr, &window2);  // the first line
        CWin2::btn_ok_cb(nullptr, &window2);
      },
      [&] { CMainWindow::btn_bosenoge_cb(nullptr, data()); });
  EXPECT_EQ(beeps, 2);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0],
            "The outside contour is cut last, after the holes it surrounds: it stays at the end of the order.");
  EXPECT_EQ(window2.result, "0|1|2|3|");

  drw = numbered_parts(3);
  with_dialog(
      [] {
        window3.brwORDER->value(3);
        CWin3::btn_down_cb(nullptr, &window3);
        CWin3::btn_cancel_cb(nullptr, &window3);
      },
      [&] { CMainWindow::btn_bosenoge2_cb(nullptr, data()); });
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(refusals.size(), 1u);
}

TEST_F(CutPlanningWindow, ManualOrderOfParts) {
  drw = numbered_parts(3);
  with_dialog(
      [] {
        window3.brwORDER->value(3);
        CWin3::btn_up_cb(nullptr, &window3);
        CWin3::btn_ok_cb(nullptr, &window3);
      },
      [&] { CMainWindow::btn_bosenoge2_cb(nullptr, data()); });
  EXPECT_EQ(part_texts(drw), (Strings{"0", "2", "1"}));
  expect_marks(false);
  ASSERT_EQ(und.states.size(), 1u);  // the job before the new order
  EXPECT_EQ(part_texts(und.state(0)), (Strings{"0", "1", "2"}));
  with_dialog([] { CWin3::btn_cancel_cb(nullptr, &window3); },
              [&] { CMainWindow::btn_bosenoge2_cb(nullptr, data()); });
  EXPECT_EQ(part_texts(drw), (Strings{"0", "2", "1"}));

  // Two parts: the dialog works, but no order is valid.
  drw = numbered_parts(2);
  with_dialog(
      [] {
        window3.brwORDER->value(2);
        CWin3::btn_up_cb(nullptr, &window3);
        CWin3::btn_ok_cb(nullptr, &window3);
      },
      [&] { CMainWindow::btn_bosenoge2_cb(nullptr, data()); });
  EXPECT_EQ(window3.result, "1|0|");
  EXPECT_EQ(part_texts(drw), (Strings{"0", "1"}));
}

// The part dialog's OK with a part lying in the plate's hole listed after
// the plate: the part is moved before the plate and the user is told; one
// undo takes the job back.
TEST_F(CutPlanningWindow, ManualOrderOfPartsKeepsPartsInHolesFirst) {
  drw = plate_with_part_in_hole();
  with_dialog([] { CWin3::btn_ok_cb(nullptr, &window3); }, [&] { CMainWindow::btn_bosenoge2_cb(nullptr, data()); });
  EXPECT_EQ(window3.result, "0|1|2|");
  EXPECT_EQ(part_texts(drw), (Strings{"1", "0", "2"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("part 1 before part 0"), std::string::npos) << messages[0];
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_EQ(part_texts(und.state(0)), (Strings{"0", "1", "2"}));

  // The contour dialog likewise: the island listed after its hole.
  drw = drawing();
  drw.parts = {part_with_island()};
  drw.parts[0].selected = true;
  messages.clear();
  with_dialog([] { CWin2::btn_ok_cb(nullptr, &window2); }, [&] { CMainWindow::btn_bosenoge_cb(nullptr, data()); });
  EXPECT_EQ(labels(drw.parts[0]), (Strings{"1", "0", "2", "3"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("contour 1 before contour 0"), std::string::npos) << messages[0];
}

TEST_F(CutPlanningWindow, LeadInsForAllAndLeadCheck) {
  gOFF = 0.4;
  gDIST = 3;
  // The first part's lead (left side, at (0, 5)) lies next to the second
  // part, which ends 1 unit to its left; the second part's lead is on its
  // own left side, far from the first.
  drw.parts = {square_with_hole(0, 0), square_with_hole(-11, 0)};
  drw.parts[1].polylines.back().lead_x = -11;
  for (part& p : drw.parts) p.move_it(50, 50);  // on the sheet
  drw.select_all();
  win->box_status->copy_label(L(90).c_str());  // "Several parts selected"
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_TRUE(drw.parts[0].problem);
  EXPECT_FALSE(drw.parts[1].problem);
  EXPECT_FALSE(drw.parts[0].selected || drw.parts[1].selected);
  // The status text follows the selection the check cleared.
  EXPECT_EQ(std::string(win->box_status->label()), status_text_for(tb, 0));
  EXPECT_FALSE(gALARM);
  EXPECT_TRUE(und.empty());
  EXPECT_EQ(split(drw.parts[0].lead_points, '|').size(), 4u);

  // Apart, neither is marked.
  drw.parts[1].move_it(-30, 0);
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_FALSE(drw.parts[0].problem);
  EXPECT_FALSE(drw.parts[1].problem);

  for (part& p : drw.parts)
    for (polyline& pl : p.polylines) pl.lead_x = pl.lead_y = 1000;
  CMainWindow::btnleadinall_cb(nullptr, data());
  EXPECT_EQ(und.states.size(), 1u);
  EXPECT_EQ(und.state(0).parts[0].polylines[0].lead_x, 1000);
  for (const part& p : drw.parts)
    for (const polyline& pl : p.polylines) EXPECT_LT(std::fabs(pl.lead_x), 100);
}

// Parts 3 apart at kerf 1.5 and lead 3: the lead check marks the part
// whose lead reaches its neighbour and one whose outline crosses itself,
// and names both contours as the G-code window does.
TEST_F(CutPlanningWindow, LeadCheckNamesLeadsReachingAnotherPartAndCrossingOutlines) {
  gOFF = 1.5;
  gDIST = 3;
  part bow_tie;
  polyline tie;
  tie.cut_type = "OUTSIDE";
  for (const char* e : {"100 0 0 140 40 0 D", "140 40 0 140 0 0 D", "140 0 0 100 40 0 D", "100 40 0 100 0 0 D"})
    tie.append(entity(e));
  tie.lead_x = 140;
  tie.lead_y = 20;
  tie.lead_index = 1;
  bow_tie.append(tie);
  drw.parts = {square_outline(0, 0), square_outline(-13, 0), bow_tie};
  drw.parts[1].polylines.back().lead_x = -13;
  for (part& p : drw.parts) p.move_it(50, 50);  // on the sheet
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_TRUE(drw.parts[0].problem);
  EXPECT_TRUE(drw.parts[2].problem);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L(546) + "\n  PART: 0 POLY: 0 near PART: 1\n" + L(547) + "\n  PART: 2 POLY: 2");
  // Apart, only the bow tie is named.
  drw.parts[1].move_it(-30, 0);
  messages.clear();
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_FALSE(drw.parts[0].problem);
  EXPECT_EQ(messages, (Strings{L(547) + "\n  PART: 2 POLY: 2"}));
}

// Parts 2 apart, one above the other on the sheet, at kerf 1.5 and lead 3:
// the leads, on their left sides, keep clear of each other, but each
// outline's cut runs 0.5 from the other part; the check marks and names
// both.
TEST_F(CutPlanningWindow, LeadCheckNamesCutsReachingAnotherPart) {
  gOFF = 1.5;
  gDIST = 3;
  drw.parts = {square_outline(50, 50), square_outline(50, 62)};
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_TRUE(drw.parts[0].problem);
  EXPECT_TRUE(drw.parts[1].problem);
  EXPECT_EQ(messages, (Strings{L(546) + "\n  PART: 0 POLY: 0 near PART: 1\n  PART: 1 POLY: 1 near PART: 0"}));
  // 4 apart, neither is.
  drw.parts[1].move_it(0, 2);
  messages.clear();
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_FALSE(drw.parts[0].problem || drw.parts[1].problem);
  EXPECT_TRUE(messages.empty());
}

// A part parked above the sheet and one whose lead lies 2 from the sheet's
// left edge: the lead check marks both and names them as the G-code window
// does; the part clear of every edge is not marked.
TEST_F(CutPlanningWindow, LeadCheckNamesPartsOffTheSheetAndPiercePointsOffItsEdge) {
  gOFF = 1.5;
  gDIST = 3;
  drw.parts = {square_outline(100, 100), square_outline(2, 100), square_outline(100, MATERIAL_h + 25)};
  CMainWindow::btncheckleads_cb(nullptr, data());
  EXPECT_FALSE(drw.parts[0].problem);
  EXPECT_TRUE(drw.parts[1].problem);
  EXPECT_TRUE(drw.parts[2].problem);
  sheet_findings want;
  want.outside = {"PART: 2"};
  want.pierced_off = {"PART: 1 POLY: 1"};  // at x 2 - 1.5 - 3
  want.beyond_table = {"PART: 1 POLY: 1"};
  ASSERT_EQ(messages, (Strings{sheet_notice(want, settings_sheet_limits())}));
  EXPECT_NE(messages[0].find("1 part(s) lie outside the 1930 x 610 sheet"), std::string::npos) << messages[0];
}

TEST_F(CutPlanningWindow, KerfFieldsAreCheckedWhenTheUserFinishes) {
  // Typed key by key, then ended with Tab or Enter: nothing happens while
  // the user types; at the end a number within the field's range is taken
  // and shown with four decimals in inch (three in mm), anything else brings the message saying
  // what the field takes and the value in use back into the field.
  const std::string off_inch = "The kerf offset must be a number from 0 to 1 inch.";
  const std::string off_mm = "The kerf offset must be a number from 0 to 25.4 mm.";
  const std::string dist_inch = "The lead distance must be a number from 0 to 2 inch.";
  const std::string dist_mm = "The lead distance must be a number from 0 to 50.8 mm.";
  struct Case {
    int im;
    bool offset;
    const char* typed;
    int end;
    const char* shown;
    double value;
    std::string message;
  };
  const Case cases[] = {
      {1, true, "26", FL_Tab, "2.000", 2, off_mm},
      {1, true, "1e300", FL_Enter, "2.000", 2, off_mm},
      {1, true, "20", FL_Enter, "20.000", 20, ""},
      {1, false, "55", FL_Tab, "3.000", 3, dist_mm},
      {0, false, "55", FL_Enter, "0.1000", 0.1, dist_inch},
      {0, false, "0.1575", FL_Tab, "0.1575", 0.1575, ""},
      {0, true, "0.0295", FL_Enter, "0.0295", 0.0295, ""},
      {0, true, "", FL_Tab, "0.0750", 0.075, off_inch},
      {0, true, "-1", FL_Enter, "0.0750", 0.075, off_inch},
      {0, true, "abc", FL_Tab, "0.0750", 0.075, off_inch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.offset ? " offset" : " distance"));
    TABLE_im = c.im;
    gOFF = c.im ? 2 : 0.075;
    gDIST = c.im ? 3 : 0.1;
    show_kerf_values(win);
    Fl_Input* field = c.offset ? win->inp_off : win->inp_dist;
    double& value = c.offset ? gOFF : gDIST;
    const double before = value;
    messages.clear();
    type_into(field, c.typed);
    Fl::check();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(value, before);
    press_key(field, c.end);
    Fl::check();
    EXPECT_STREQ(field->value(), c.shown);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(messages, c.message.empty() ? Strings{} : Strings{c.message});
  }
  TABLE_im = 0;
  // The widest values the fields take are seen whole.
  for (Fl_Input* field : {win->inp_off, win->inp_dist}) {
    fl_font(field->textfont(), field->textsize());
    for (const char* t : {"25.400", "50.800", "0.0000"})
      EXPECT_LE(fl_width(t), field->w() - Fl::box_dw(field->box())) << t;
  }
}

// The typed inputs of every number field, keyed into the Offset field and
// ended with Enter: the field keeps every character typed, and only a whole
// decimal number within the range becomes the offset the job is cut with;
// anything else is refused with the range's message and the offset in use
// shown again.
TEST_F(CutPlanningWindow, OffsetFieldTypedInputTable) {
  const std::string off_mm = "The kerf offset must be a number from 0 to 25.4 mm.";
  struct Case {
    const char* typed;
    const char* shown;
    double value;
    std::string message;
  };
  const Case cases[] = {
      {"0x5", "1.000", 1, off_mm},
      {"0x10", "1.000", 1, off_mm},
      {"1,5", "1.000", 1, off_mm + " The decimal sign is a point: 1.5, not 1,5."},
      {"1.5", "1.500", 1.5, ""},
      {"inf", "1.000", 1, off_mm},
      {"nan", "1.000", 1, off_mm},
      {" 2", "2.000", 2, ""},
      {"2mm", "1.000", 1, off_mm},
      {"1e300", "1.000", 1, off_mm},
      {"-0", "0.000", 0, ""},
      {"", "1.000", 1, off_mm},
  };
  TABLE_im = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.typed + "]");
    gOFF = 1;
    show_kerf_values(win);
    messages.clear();
    type_into(win->inp_off, c.typed);
    Fl::check();
    EXPECT_STREQ(win->inp_off->value(), c.typed);  // nothing typed is dropped
    press_key(win->inp_off, FL_Enter);
    Fl::check();
    EXPECT_STREQ(win->inp_off->value(), c.shown);
    EXPECT_EQ(gOFF, c.value);
    EXPECT_FALSE(std::signbit(gOFF));
    EXPECT_EQ(messages, c.message.empty() ? Strings{} : Strings{c.message});
  }
  TABLE_im = 0;
}

TEST_F(CutPlanningWindow, KerfDialogFromTheMainWindow) {
  TABLE_im = 1;
  gOFF = 1;
  gDIST = 2;
  win->inp_off->value("1.000");
  win->inp_dist->value("2.000");
  with_dialog(
      [] {
        CWinOffset::btnplasma_cb(nullptr, &winoffset);
        CWinOffset::btn_ok_cb(nullptr, &winoffset);
      },
      [&] { CMainWindow::btnoffset_cb(nullptr, data()); });
  EXPECT_STREQ(win->inp_off->value(), "1.900");
  EXPECT_STREQ(win->inp_dist->value(), "5.000");
  EXPECT_DOUBLE_EQ(gOFF, 1.9);
  EXPECT_DOUBLE_EQ(gDIST, 5);

  // The preset already stored its values when Cancel is pressed: the fields
  // show the values the job is cut with, as typed ones.
  with_dialog(
      [] {
        CWinOffset::btnlaser_cb(nullptr, &winoffset);
        CWinOffset::btn_cancel_cb(nullptr, &winoffset);
      },
      [&] { CMainWindow::btnoffset_cb(nullptr, data()); });
  EXPECT_STREQ(win->inp_off->value(), "0.150");
  EXPECT_EQ(std::string(win->box_kerf_source->label()), kerfsource::TYPED);
  EXPECT_DOUBLE_EQ(gOFF, 0.15);
  EXPECT_DOUBLE_EQ(gDIST, 5);
}
