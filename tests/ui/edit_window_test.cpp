// The editing buttons of the real main window and the sheet view's mouse and
// keys, driven with synthesized events on a virtual screen of 1600 x 1000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>

#include "cmds_fixtures.h"
#include "convertjob.h"
#include "dxfreader.h"
#include "drawing.h"
#include "edit_fixtures.h"
#include "edit_ops.h"
#include "job_cmds.h"
#include "jobfile.h"
#include "lang.h"
#include "notice.h"
#include "mainwindow.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "sheetview_input.h"
#include "textfile.h"
#include "ui_support.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

int beeps = 0;
void count_beep() { ++beeps; }

class EditWindow : public ::testing::Test {
 protected:
  static CMainWindow* win;

  static void SetUpTestSuite() {
    if (!own_x_server(1600, 1000)) return;
    load_shipped_settings();
    reset_view_state();
    cmds_set_unit(0);
    win = new CMainWindow();
    win->show();
    Fl::flush();
  }
  static void TearDownTestSuite() {
    delete win;
    win = nullptr;
  }
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    cmds_set_unit(0);
    reset_view_state();
    drw = drawing();
    selection = drawing();
    und.clear();
    beeps = 0;
    edit_beep_hook = count_beep;
    refusals.clear();
    refusal_hook = [this](const std::string& why) { refusals.push_back(why); };
    win->inp_step->value(8);
    win->inp_angle->value(0);
    win->inp_nx->value("2");
    win->inp_ny->value("2");
    win->show();
    KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
  }
  void TearDown() override {
    edit_beep_hook = nullptr;
    refusal_hook = nullptr;
  }
  std::vector<std::string> refusals;

  // A job as if just opened: history restarted, painted once.
  void open(std::initializer_list<part> parts) {
    drw = drawing();
    for (const part& p : parts) drw.append(p);
    restart_history();
    refresh();
  }
  void refresh() { win->canv1->repaint_now(); }
  void press(Fl_Widget* w) { w->do_callback(); }
  MainCanvas* view() { return win->canv1; }

  // A mouse event on the view at window pixel (px, py).
  int mouse(int event, int px, int py, int button, int state = 0) {
    Fl::e_x = px;
    Fl::e_y = py;
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = state;
    return view()->handle(event);
  }
  // The same at a world point.
  int mouse_at(int event, double x, double y, int button, int state = 0) {
    return mouse(event, SCALEX(x), SCALEY(y), button, state);
  }
  int key_up(int code, int state = 0) {
    Fl::e_keysym = code;
    Fl::e_state = state;
    return view()->handle(FL_KEYUP);
  }
  int wheel(int dy) {
    Fl::e_dy = dy;
    Fl::e_keysym = FL_Button + 1;
    return view()->handle(FL_MOUSEWHEEL);
  }
  // A click of the left button: press and release at the same world point.
  void click_at(double x, double y, int state = 0) {
    mouse_at(FL_PUSH, x, y, 1, state);
    mouse_at(FL_RELEASE, x, y, 1, state);
  }
};
CMainWindow* EditWindow::win = nullptr;

std::string status(const CMainWindow* w) { return w->box_status->label() ? w->box_status->label() : ""; }

}  // namespace

// ---------------------------------------------------------------- buttons

TEST_F(EditWindow, MovePadArrowsStepFromTheListAndTextWithoutANumberMovesNothing) {
  open({edit_part(30, 5, 10, 4), edit_part(60, 5, 2, 2)});
  drw.parts[0].selected = true;
  refresh();
  ASSERT_STREQ(win->inp_step->value(), "12.0");
  press(win->ar99);
  expect_box(drw.parts[0], 42, 17, 52, 21, "top right");
  expect_box(drw.parts[1], 60, 5, 62, 7, "unselected");
  EXPECT_EQ(und.states.size(), 2u);

  struct A {
    Fl_Button* b;
    double dx, dy;
  } arrows[] = {{win->ar77, -12, 12}, {win->ar88, 0, 12}, {win->ar44, -12, 0}, {win->ar66, 12, 0},
                {win->ar11, -12, -12}, {win->ar22, 0, -12}, {win->ar33, 12, -12}};
  double x = 42, y = 17;
  for (const A& a : arrows) {
    press(a.b);
    x += a.dx;
    y += a.dy;
    expect_box(drw.parts[0], x, y, x + 10, y + 4, "arrow");
  }
  EXPECT_EQ(und.states.size(), 2u + 7u);

  win->inp_step->value("abc");
  for (Fl_Button* b : {win->ar77, win->ar88, win->ar99, win->ar44, win->ar66, win->ar11, win->ar22, win->ar33})
    press(b);
  expect_box(drw.parts[0], x, y, x + 10, y + 4, "step abc");
  // The step is the number the whole text is: with a unit behind it, or as
  // a hexadecimal or comma number, it is none.
  for (const char* step : {"0.5 inch", "0x1", "0,5"}) {
    win->inp_step->value(step);
    press(win->ar66);
    expect_box(drw.parts[0], x, y, x + 10, y + 4, step);
  }
  win->inp_step->value(" 0.5 ");
  press(win->ar66);
  expect_box(drw.parts[0], x + 0.5, y, x + 10.5, y + 4, "step 0.5");
}

TEST_F(EditWindow, UndoAfterOpeningShowsNothingNewAndUndoRedoWalkTheSnapshots) {
  open({edit_part(10, 10, 4, 4)});
  press(win->undo_it);
  ASSERT_EQ(drw.parts.size(), 1u);
  expect_box(drw.parts[0], 10, 10, 14, 14, "undo after opening");

  drw.parts[0].selected = true;
  refresh();
  press(win->ar66);  // 12 right
  press(win->ar88);  // 12 up
  expect_box(drw.parts[0], 22, 22, 26, 26, "after two moves");
  press(win->undo_it);
  expect_box(drw.parts[0], 22, 10, 26, 14, "one undo");
  press(win->undo_it);
  expect_box(drw.parts[0], 10, 10, 14, 14, "two undos");
  press(win->undo_it);
  expect_box(drw.parts[0], 10, 10, 14, 14, "oldest kept");
  press(win->redo_it);
  expect_box(drw.parts[0], 22, 10, 26, 14, "redo");
  // The first undo logged the newest edit: redo returns to it.
  press(win->redo_it);
  expect_box(drw.parts[0], 22, 22, 26, 26, "redo to the newest edit");
  press(win->redo_it);
  expect_box(drw.parts[0], 22, 22, 26, 26, "nothing newer");
  EXPECT_EQ(und.states.size(), 4u);  // three snapshots and the newest edit

  und.clear();
  press(win->undo_it);  // an empty history leaves the job alone
  press(win->redo_it);
  EXPECT_EQ(drw.parts.size(), 1u);
}

TEST_F(EditWindow, TenUndoStepsReachBackAndRedoReturnsToTheNewestEdit) {
  // Twelve moves of one inch to the right, thirteen undos: the tenth
  // returns the job after the second move, where the later ones stay; redo
  // walks forward to the twelfth.
  open({edit_part(10, 10, 4, 4)});
  drw.parts[0].selected = true;
  refresh();
  win->inp_step->value("1.0");
  for (int k = 0; k < 12; ++k) press(win->ar66);
  expect_box(drw.parts[0], 22, 10, 26, 14, "twelve moves");
  for (int k = 1; k <= 13; ++k) {
    press(win->undo_it);
    const double x = 10 + std::max(12 - k, 2);
    expect_box(drw.parts[0], x, 10, x + 4, 14, "undo " + std::to_string(k));
  }
  for (int k = 3; k <= 13; ++k) {
    press(win->redo_it);
    const double x = 10 + std::min(k, 12);
    expect_box(drw.parts[0], x, 10, x + 4, 14, "redo to " + std::to_string(k));
  }
}

TEST_F(EditWindow, CentreButtonOfThePadMovesByItsClickAndIsUndoneByOneUndo) {
  open({edit_part(30, 5, 2, 2)});
  drw.parts[0].selected = true;
  refresh();
  speedbutton* b = win->sbtnMOVE;
  auto release_at = [&](int ex, int ey) {
    Fl::e_x = ex;
    Fl::e_y = ey;
    b->handle(FL_RELEASE);
  };
  release_at(b->x() + b->w() / 2, b->y() + b->h() / 2);
  expect_box(drw.parts[0], 30, 5, 32, 7, "centre");
  release_at(b->x() + b->w(), b->y() + b->h() / 2);  // right edge: 12 right
  expect_box(drw.parts[0], 42, 5, 44, 7, "right edge");
  release_at(b->x(), b->y());  // top left corner: 12 left and 12 up
  expect_box(drw.parts[0], 30, 17, 32, 19, "top left");
  EXPECT_EQ(und.states.size(), 4u);
  press(win->undo_it);
  expect_box(drw.parts[0], 42, 5, 44, 7, "one undo");
}

TEST_F(EditWindow, RotateByTheAngleFieldAboutTheSelectedBoxCentre) {
  open({edit_part(0, 0, 10, 4)});
  drw.select_all();
  refresh();
  win->inp_angle->value("90");
  press(win->rot1);  // clockwise: the first line (up the left side) now runs to the right along the top
  const entity& e = drw.parts[0].polylines[0].entities[0];
  EXPECT_NEAR(e.x1, 3, 1e-6);
  EXPECT_NEAR(e.y1, 7, 1e-6);
  EXPECT_NEAR(e.x2, 7, 1e-6);
  EXPECT_NEAR(e.y2, 7, 1e-6);
  expect_box(drw.parts[0], 3, -3, 7, 7, "quarter turn");
  press(win->rot2);
  expect_box(drw.parts[0], 0, 0, 10, 4, "turned back");
  EXPECT_NEAR(drw.parts[0].polylines[0].entities[0].x2, 0, 1e-6);
  EXPECT_NEAR(drw.parts[0].polylines[0].entities[0].y2, 4, 1e-6);
  EXPECT_EQ(und.states.size(), 3u);
}

TEST_F(EditWindow, MirrorSelectDeselectAndDelete) {
  open({edit_part(0, 0, 2, 2), edit_part(10, 0, 2, 6), edit_part(50, 50, 1, 1)});
  drw.parts[0].selected = drw.parts[1].selected = true;
  refresh();
  press(win->mirrorV);  // left-right about x = 6
  expect_box(drw.parts[0], 10, 0, 12, 2, "mirrored left-right");
  expect_box(drw.parts[1], 0, 0, 2, 6, "mirrored left-right");
  press(win->mirrorH);  // upside down about y = 3
  expect_box(drw.parts[0], 10, 4, 12, 6, "mirrored upside down");
  expect_box(drw.parts[2], 50, 50, 51, 51, "unselected");
  EXPECT_EQ(und.states.size(), 3u);

  press(win->btn_select_all);
  EXPECT_EQ(drw.n_selected, 3);
  press(win->btn_deselect_all);
  EXPECT_EQ(drw.n_selected, 0);
  EXPECT_EQ(und.states.size(), 3u);
  press(win->btn_delete_selected);  // nothing selected: only the snapshot
  EXPECT_EQ(drw.parts.size(), 3u);
  EXPECT_EQ(und.states.size(), 4u);
  drw.parts[1].selected = true;
  press(win->btn_delete_selected);
  ASSERT_EQ(drw.parts.size(), 2u);
  expect_box(drw.parts[1], 50, 50, 51, 51, "kept");
  press(win->undo_it);
  EXPECT_EQ(drw.parts.size(), 3u);
}

TEST_F(EditWindow, ArrayButtonReadsItsCountsAndUnreadableCountsChangeNothing) {
  open({edit_part(1, 2, 10, 4)});
  drw.parts[0].selected = true;
  refresh();
  win->inp_nx->value("3");
  win->inp_ny->value("2");
  press(win->grid1);
  ASSERT_EQ(drw.parts.size(), 6u);
  expect_box(drw.parts[5], 21.5, 6.25, 31.5, 10.25, "last copy");
  EXPECT_EQ(drw.n_selected, 1);
  EXPECT_EQ(beeps, 0);

  win->inp_nx->value("");
  press(win->grid1);
  win->inp_nx->value("2a");
  press(win->grid1);
  win->inp_nx->value("2");
  win->inp_ny->value("6000");
  press(win->grid1);
  EXPECT_EQ(drw.parts.size(), 6u);
  // Each refusal says why, in words.
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0], "The array count NX must be a whole number (copies across for NX, up for NY): \"\" is not "
                         "one. The job is unchanged.");
  EXPECT_NE(refusals[1].find("NX must be a whole number"), std::string::npos) << refusals[1];
  EXPECT_NE(refusals[1].find("\"2a\" is not one"), std::string::npos) << refusals[1];
  EXPECT_EQ(refusals[2], "An array of 2 x 6000 of the selected parts makes more than 10000 copies, more than one "
                         "command makes. The job is unchanged.");
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(und.states.size(), 5u);
}

TEST_F(EditWindow, CopyAndMoveArrowsContinueTheRowFromTheCopies) {
  open({edit_part(0, 0, 10, 4)});
  drw.parts[0].selected = true;
  refresh();
  press(win->ar666);
  press(win->ar666);
  ASSERT_EQ(drw.parts.size(), 3u);
  expect_box(drw.parts[2], 20.5, 0, 30.5, 4, "second copy");
  EXPECT_EQ(drw.n_selected, 1);
  EXPECT_TRUE(drw.parts[2].selected);
  press(win->ar888);
  expect_box(drw.parts[3], 20.5, 4.25, 30.5, 8.25, "upwards");
  press(win->ar111);
  expect_box(drw.parts[4], 10.25, 0, 20.25, 4, "down left");
  EXPECT_EQ(und.states.size(), 5u);
}

TEST_F(EditWindow, SlideLeftAndDownIntoFreeSpace) {
  open({edit_part(20, 5, 4, 4), edit_part(3, 30, 4, 4)});
  drw.parts[0].selected = true;
  refresh();
  press(win->nest_left);
  expect_box(drw.parts[0], 0.25, 5, 4.25, 9, "slid left");
  EXPECT_TRUE(drw.parts[0].selected);
  press(win->nest_down);
  expect_box(drw.parts[0], 0.25, 0.25, 4.25, 4.25, "slid down");
  // Part 1 slides down until it meets part 0's grown box.
  press(win->btn_deselect_all);
  drw.parts[1].selected = true;
  refresh();
  press(win->nest_down);
  // Boxes that only touch do not overlap: part 1's grown box may rest on
  // part 0's box.
  EditBox b = edit_box(drw.parts[1]);
  EXPECT_NEAR(b.ymin, 4.5, 1e-9);
  EXPECT_FALSE(drw.parts[0].selected);
  // Two selected: nothing moves, the snapshot is taken all the same.
  press(win->btn_select_all);
  const std::size_t n = und.states.size();
  press(win->nest_left);
  EXPECT_EQ(und.states.size(), n + 1);
  EXPECT_NEAR(edit_box(drw.parts[1]).xmin, 3, 1e-9);
}

TEST_F(EditWindow, MoveOutAndMoveToTheOriginCorner) {
  open({edit_part(20, 5, 4, 4), edit_part(30, 10, 2, 2)});
  press(win->btnmoveoutup);
  expect_box(drw.parts[0], 0.25, 5 + TABLE_h, 4.25, 9 + TABLE_h, "moved out");
  expect_box(drw.parts[1], 10.25, 10 + TABLE_h, 12.25, 12 + TABLE_h, "moved out");
  EXPECT_EQ(drw.n_selected, 0);
  EXPECT_DOUBLE_EQ(MAIN_xc, TABLE_w / 2);
  EXPECT_DOUBLE_EQ(MAIN_yc, TABLE_h / 2);
  EXPECT_DOUBLE_EQ(MAIN_left, TABLE_w / 2 * 1.2);

  drw.parts[1].selected = true;
  refresh();
  press(win->btnmovezero);
  expect_box(drw.parts[1], 0.25, 0.25, 2.25, 2.25, "at the origin corner");
  EXPECT_FALSE(drw.parts[1].selected);
  // Nothing selected: nothing moves.
  press(win->btnmovezero);
  expect_box(drw.parts[1], 0.25, 0.25, 2.25, 2.25, "unchanged");
  EXPECT_EQ(und.states.size(), 4u);
}

namespace {

// A ring: circles of radius 4 and 2 about (x + 5, y + 5), both starting at
// the angle a0 (degrees).
part ring_part(double x, double y, double a0) {
  part p;
  for (const double r : {2.0, 4.0}) {
    polyline c;
    c.cut_type = r == 2 ? "INSIDE" : "OUTSIDE";
    c.append(entity(numtext::f6(x + 5) + " " + numtext::f6(y + 5) + " 0 " + numtext::f6(r) + " " + numtext::f6(a0) +
                    " + K"));
    c.lead_x = x + 5 + r;
    c.lead_y = y + 5;
    p.append(c);
  }
  return p;
}

}  // namespace

TEST_F(EditWindow, AMoveToTheOriginCornerThatChangesNothingVisibleIsNoUndoStep) {
  // A second move to the corner moves by nothing, but a circle's start
  // angle comes back from its start point with a residue far below the job
  // file's six decimals: the file stays the same, and the step is no undo
  // step.  One undo takes back the first move (for a part already at the
  // corner: the job as opened).
  struct Case {
    const char* what;
    part p;
  } cases[] = {{"lines", edit_part(10.1, 7.3, 4.7, 2.9)},
               {"circles", ring_part(3.3, 7.7, 123.456789)},
               {"circles at the corner", ring_part(QUATERINCH - 1, QUATERINCH - 1, 123.456789)}};
  for (Case& c : cases) {
    open({c.p});
    const std::string opened = job_file_text(drw);
    press(win->btn_select_all);
    refresh();
    press(win->btnmovezero);
    refresh();
    EXPECT_NEAR(drw.xmin, QUATERINCH, 1e-6) << c.what;
    EXPECT_NEAR(drw.ymin, QUATERINCH, 1e-6) << c.what;
    const std::string moved = job_file_text(drw);
    press(win->btn_select_all);
    refresh();
    press(win->btnmovezero);
    EXPECT_EQ(job_file_text(drw), moved) << c.what;
    press(win->undo_it);
    EXPECT_EQ(job_file_text(drw), opened) << "one undo: " << c.what;
    press(win->redo_it);
    EXPECT_EQ(job_file_text(drw), moved) << "redo: " << c.what;
  }
}

TEST_F(EditWindow, ZoomButtons) {
  open({edit_part(20, 5, 4, 4)});
  KALKSCALE(30, 20, 50);
  press(win->btn_zoom_in);
  EXPECT_NEAR(MAIN_left, 50 / 1.2, 1e-9);
  press(win->btn_zoom_out);
  EXPECT_NEAR(MAIN_left, 50, 1e-9);
  EXPECT_DOUBLE_EQ(MAIN_xc, 30);
  EXPECT_DOUBLE_EQ(MAIN_yc, 20);
  press(win->btn_zoom_table);
  EXPECT_DOUBLE_EQ(MAIN_left, TABLE_w / 2 + TABLE_inch);
  press(win->btn_zoom_parts);
  ViewWindow v = fit_to_parts_view(drw);
  EXPECT_DOUBLE_EQ(MAIN_xc, v.xc);
  EXPECT_DOUBLE_EQ(MAIN_left, v.half);
  EXPECT_TRUE(und.states.size() == 1u);
}

TEST_F(EditWindow, ZoomToPartsShowsPartsInTheUpperHalfAndRightOfTheMiddle) {
  struct Where {
    double x, y;
  } places[] = {{0.2, 0.2}, {0.3, 0.8}, {0.8, 0.3}, {0.8, 0.8}};
  for (const Where& w : places) {
    const double x = TABLE_w * w.x, y = TABLE_h * w.y;
    open({edit_part(x, y, 4, 3)});
    KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
    press(win->btn_zoom_parts);
    EXPECT_LE(MAIN_xx1, x) << w.x << " " << w.y;
    EXPECT_GE(MAIN_xx2, x + 4) << w.x << " " << w.y;
    EXPECT_LE(MAIN_yy1, y) << w.x << " " << w.y;
    EXPECT_GE(MAIN_yy2, y + 3) << w.x << " " << w.y;
    // Zoomed in on the part, not out beyond the table.
    EXPECT_LT(MAIN_left, TABLE_w / 4) << w.x << " " << w.y;
  }
}

TEST_F(EditWindow, OneUndoTakesBackAKeyMoveAndNeverShowsAnEarlierEmptyJob) {
  // A job converted into an empty history, then a text window and a key
  // move: the first undo takes back the move, the second the text, and the
  // newest state comes back with redo.
  drw = drawing();
  restart_history();
  drw.append(edit_part(10, 10, 4, 2));
  refresh();
  und.append(drw);  // the text window's snapshot
  drw.append(edit_part(30, 10, 2, 2));
  drw.parts[0].selected = true;
  refresh();
  key_up(FL_Right, FL_SHIFT);
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "moved");
  press(win->undo_it);
  ASSERT_EQ(drw.parts.size(), 2u);
  expect_box(drw.parts[0], 10, 10, 14, 12, "first undo: the move");
  press(win->undo_it);
  ASSERT_EQ(drw.parts.size(), 1u);
  press(win->redo_it);
  press(win->redo_it);
  ASSERT_EQ(drw.parts.size(), 2u);
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "redo to the newest");
  // A drag in the one-part tool is one step too.
  tb = 55;
  KALKSCALE(20, 10, 20);
  mouse_at(FL_PUSH, 31, 11, 1);
  mouse(FL_DRAG, SCALEX(31) + 30, SCALEY(11), 1);
  mouse(FL_DRAG, SCALEX(31) + 60, SCALEY(11), 1);
  mouse(FL_RELEASE, SCALEX(31) + 60, SCALEY(11), 1);
  ASSERT_GT(edit_box(drw.parts[1]).xmin, 31);
  press(win->undo_it);
  expect_box(drw.parts[1], 30, 10, 32, 12, "drag undone");
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "the move stays");
}

// ---------------------------------------------------------------- sheet view

TEST_F(EditWindow, EmptyJobTakesEveryEventWithoutEffect) {
  const unsigned long paints = view()->paints();
  const double xc = MAIN_xc, left = MAIN_left;
  EXPECT_EQ(mouse(FL_PUSH, 500, 400, 1), 1);
  EXPECT_EQ(mouse(FL_RELEASE, 500, 400, 2), 1);
  EXPECT_EQ(wheel(3), 1);
  EXPECT_EQ(key_up('z', FL_CTRL), 1);
  EXPECT_EQ(view()->paints(), paints);
  EXPECT_DOUBLE_EQ(MAIN_xc, xc);
  EXPECT_DOUBLE_EQ(MAIN_left, left);
  EXPECT_TRUE(und.empty());
}

TEST_F(EditWindow, WheelRightButtonPanAndMiddleButtonCentre) {
  open({edit_part(20, 5, 4, 4)});
  KALKSCALE(30, 20, 50);
  wheel(0);
  EXPECT_DOUBLE_EQ(MAIN_left, 50);
  wheel(1);
  EXPECT_DOUBLE_EQ(MAIN_left, 52.5);
  wheel(-2);
  EXPECT_DOUBLE_EQ(MAIN_left, 25);
  EXPECT_DOUBLE_EQ(MAIN_xc, 30);

  // A right drag of 100 pixels to the right: the centre moves left by the
  // world width of 100 pixels, the half width stays; the release ends it.
  const double per_pixel = 2 * MAIN_left / iCANVAS_w;
  mouse(FL_PUSH, 600, 400, 3);
  mouse(FL_DRAG, 650, 400, 3);
  EXPECT_NEAR(MAIN_xc, 30 - 50 * per_pixel, 1e-9);
  mouse(FL_DRAG, 700, 400, 3);
  EXPECT_NEAR(MAIN_xc, 30 - 100 * per_pixel, 1e-9);
  EXPECT_NEAR(MAIN_yc, 20, 1e-9);
  mouse(FL_RELEASE, 700, 430, 3);
  EXPECT_NEAR(MAIN_yc, 20 + 30 * per_pixel, 1e-9);
  EXPECT_DOUBLE_EQ(MAIN_left, 25);
  expect_box(drw.parts[0], 20, 5, 24, 9, "pan moves no part");

  const double wx = UNSCALEX(400), wy = UNSCALEY(300);
  mouse(FL_PUSH, 400, 300, 2);
  mouse(FL_RELEASE, 400, 300, 2);
  EXPECT_NEAR(MAIN_xc, wx, 1e-9);
  EXPECT_NEAR(MAIN_yc, wy, 1e-9);
  EXPECT_DOUBLE_EQ(MAIN_left, 25);
  EXPECT_TRUE(und.states.size() == 1u);
}

TEST_F(EditWindow, ZoomCentreAndZoomRectangleTools) {
  open({edit_part(20, 5, 4, 4)});
  KALKSCALE(30, 20, 50);
  tb = 11;
  click_at(12, 7);
  EXPECT_NEAR(MAIN_xc, 12, 0.1);
  EXPECT_NEAR(MAIN_yc, 7, 0.1);
  EXPECT_DOUBLE_EQ(MAIN_left, 50);

  tb = 22;
  KALKSCALE(30, 20, 50);
  const int x1 = SCALEX(10), y1 = SCALEY(20), x2 = SCALEX(30), y2 = SCALEY(10);
  const double p1x = UNSCALEX(x1), p1y = UNSCALEY(y1), p2x = UNSCALEX(x2), p2y = UNSCALEY(y2);
  mouse(FL_PUSH, x1, y1, 1);
  mouse(FL_DRAG, (x1 + x2) / 2, (y1 + y2) / 2, 1);
  EXPECT_TRUE(view()->rubber_band);
  mouse(FL_RELEASE, x2, y2, 1);
  EXPECT_FALSE(view()->rubber_band);
  EXPECT_NEAR(MAIN_xc, (p1x + p2x) / 2, 1e-9);
  EXPECT_NEAR(MAIN_yc, (p1y + p2y) / 2, 1e-9);
  EXPECT_NEAR(MAIN_left, p2x - p1x, 1e-9);

  // Right to left, or too narrow: the view stays.
  const double xc = MAIN_xc, left = MAIN_left;
  mouse(FL_PUSH, x2, y1, 1);
  mouse(FL_DRAG, x1, y2, 1);
  mouse(FL_RELEASE, x1, y2, 1);
  mouse_at(FL_PUSH, 20, 15, 1);
  mouse_at(FL_DRAG, 20.3, 12, 1);
  mouse_at(FL_RELEASE, 20.3, 12, 1);
  EXPECT_DOUBLE_EQ(MAIN_xc, xc);
  EXPECT_DOUBLE_EQ(MAIN_left, left);
}

TEST_F(EditWindow, SelectAndDeselectRectanglesGoByTheCentre) {
  open({edit_part(10, 10, 4, 4), edit_part(30, 10, 4, 4)});
  KALKSCALE(25, 15, 30);
  tb = 44;
  // Around part 0's outline but not its centre (12, 12).
  mouse_at(FL_PUSH, 9, 9, 1);
  mouse_at(FL_DRAG, 11.5, 15, 1);
  mouse_at(FL_RELEASE, 11.5, 15, 1);
  EXPECT_FALSE(drw.parts[0].selected);
  EXPECT_EQ(status(win), L(87));  // "Select: drag a box"
  // Dragged from the top right to the bottom left over both centres.
  mouse_at(FL_PUSH, 40, 20, 1);
  mouse_at(FL_DRAG, 11, 11, 1);
  mouse_at(FL_RELEASE, 11, 11, 1);
  EXPECT_TRUE(drw.parts[0].selected);
  EXPECT_TRUE(drw.parts[1].selected);
  EXPECT_EQ(drw.n_selected, 2);
  EXPECT_EQ(status(win), L(90));  // the status follows the selection
  tb = 33;
  mouse_at(FL_PUSH, 25, 5, 1);
  mouse_at(FL_DRAG, 40, 20, 1);
  mouse_at(FL_RELEASE, 40, 20, 1);
  EXPECT_TRUE(drw.parts[0].selected);
  EXPECT_FALSE(drw.parts[1].selected);
  EXPECT_EQ(status(win), L(89));
  EXPECT_EQ(und.states.size(), 1u);
  // The select-all and deselect-all buttons.
  press(win->btn_select_all);
  EXPECT_EQ(status(win), L(90));
  press(win->btn_deselect_all);
  EXPECT_EQ(status(win), L(86));
}

// A drawing made only of open lines (converted from a packaged drawing):
// select-all takes every part, and a click on a thin open line, a few
// pixels off it, takes its part; a click between the lines takes none.
TEST_F(EditWindow, OpenLinesAreSelectedByAClickNearThem) {
  const std::string source = "/usr/share/librecad/library/kinetics/kin3.dxf";
  if (!platform::file_exists(source)) GTEST_SKIP() << "librecad-data is not installed";
  ASSERT_TRUE(textfile::write_whole("kin3.dxf", textfile::read_whole(source)));
  DXF reader;
  const ConvertResult r = convert_dxf(reader, "kin3.dxf", "1", nullptr);
  ASSERT_TRUE(r.ok) << r.message;
  drawing job = readfile(r.path);
  ASSERT_TRUE(job.loaded);
  int open_parts = 0;
  for (const part& p : job.parts) open_parts += p.polylines.back().cut_type == "CENTRE";
  ASSERT_GT(open_parts, 3);
  drw = job;
  restart_history();
  refresh();  // the paint measures the parts
  KALKSCALE((drw.xmin + drw.xmax) / 2, (drw.ymin + drw.ymax) / 2, (drw.xmax - drw.xmin) * 0.6);
  refresh();
  tb = 55;
  press(win->btn_select_all);
  EXPECT_EQ(drw.n_selected, static_cast<int>(drw.parts.size()));
  press(win->btn_deselect_all);
  EXPECT_EQ(drw.n_selected, 0);

  int clicked = 0;
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    const polyline& pl = drw.parts[i].polylines.back();
    if (pl.cut_type != "CENTRE" || pl.entities.empty()) continue;
    // The middle of the first line or arc and the direction across it.
    const entity& e = pl.entities[0];
    double px = 0, py = 0, nx = 0, ny = 0;
    if (e.type == "D") {
      const double len = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
      if (len == 0) continue;
      px = (e.x1 + e.x2) / 2;
      py = (e.y1 + e.y2) / 2;
      nx = -(e.y2 - e.y1) / len;
      ny = (e.x2 - e.x1) / len;
    } else if (e.type == "A") {
      double sweep = std::fmod(e.dir == "+" ? e.a2 - e.a1 : e.a1 - e.a2 + 720, 360);
      if (sweep < 0) sweep += 360;
      const double mid = (e.dir == "+" ? e.a1 + sweep / 2 : e.a1 - sweep / 2) * M_PI / 180;
      nx = std::cos(mid);
      ny = std::sin(mid);
      px = e.xc + e.r * nx;
      py = e.yc + e.r * ny;
    } else {
      continue;
    }
    if (std::abs(SCALEX(e.x1) - SCALEX(e.x2)) + std::abs(SCALEY(e.y1) - SCALEY(e.y2)) < 10) continue;
    // Three pixels off the line, across it.
    const double off = 3 * (UNSCALEX(SCALEX(px) + 100) - UNSCALEX(SCALEX(px))) / 100;
    SCOPED_TRACE("part " + std::to_string(i));
    click_at(px + off * nx, py + off * ny);
    refresh();
    EXPECT_TRUE(drw.parts[i].selected);
    // (A line may lie inside a closed part, which the click takes too.)
    EXPECT_EQ(status(win), drw.n_selected == 1 ? L(89) : L(90));
    clicked += drw.n_selected == 1;
  }
  EXPECT_GE(clicked, 3);
  // Beside the drawing, away from every line: nothing.
  const double gap = (drw.xmax - drw.xmin) * 0.05;
  click_at(drw.xmax + gap, drw.ymax + gap);
  refresh();
  EXPECT_EQ(drw.n_selected, 0);
}

TEST_F(EditWindow, OnePartToolSelectsDragsAndShowsTheSelectedCount) {
  open({edit_part(10, 10, 10, 10), edit_part(12, 12, 2, 2), edit_part(40, 10, 4, 4)});
  KALKSCALE(30, 15, 30);
  tb = 55;
  // A click inside two nested outside contours selects both.
  click_at(13, 13);
  EXPECT_TRUE(drw.parts[0].selected && drw.parts[1].selected);
  EXPECT_FALSE(drw.parts[2].selected);
  EXPECT_EQ(status(win), L(90));
  // A plain press on part 2 captures it; the drag moves it by the whole
  // distance from the press, and its first step logs the job before it.
  mouse_at(FL_PUSH, 42, 12, 1);
  EXPECT_EQ(drw.active, 2);
  const int px = SCALEX(42), py = SCALEY(12);
  mouse(FL_DRAG, px + 40, py, 1);
  // The status text is written before the repaint of each event, so it
  // shows the count of the paint before: one part from the drag on.
  EXPECT_EQ(status(win), L(89));
  mouse(FL_DRAG, px + 80, py - 40, 1);
  mouse(FL_RELEASE, px + 80, py - 40, 1);
  const double dx = UNSCALEX(px + 80) - UNSCALEX(px), dy = UNSCALEY(py - 40) - UNSCALEY(py);
  expect_box(drw.parts[2], 40 + dx, 10 + dy, 44 + dx, 14 + dy, "dragged");
  ASSERT_EQ(und.states.size(), 2u);
  expect_box(und.state(1).parts[2], 40, 10, 44, 14, "logged before the drag");
  // Shift toggles the part under the pointer and keeps the others.
  click_at(15, 17, FL_SHIFT);
  EXPECT_TRUE(drw.parts[0].selected && drw.parts[2].selected);
  EXPECT_FALSE(drw.parts[1].selected);
  // A drag after a shift press moves nothing: the capture is stale.
  mouse_at(FL_DRAG, 30, 30, 1, FL_SHIFT);
  expect_box(drw.parts[2], 40 + dx, 10 + dy, 44 + dx, 14 + dy, "not dragged after shift");
  expect_box(drw.parts[0], 10, 10, 20, 20, "not dragged after shift");
  // A plain click beside every part deselects all, captures part 0 and
  // drags nothing.
  mouse_at(FL_PUSH, 30, 30, 1);
  EXPECT_EQ(drw.n_selected, 0);
  EXPECT_EQ(drw.active, 0);
  mouse_at(FL_DRAG, 35, 35, 1);
  expect_box(drw.parts[0], 10, 10, 20, 20, "nothing dragged");
  EXPECT_EQ(status(win), L(88));
}

TEST_F(EditWindow, ClickToolsThroughTheView) {
  open({edit_part_with_hole(0, 0, 20, 20, 100), edit_part(30, 0, 10, 10, 40)});
  KALKSCALE(20, 10, 25);
  tb = 99;
  click_at(20.05, 10);
  EXPECT_TRUE(drw.parts[0].polylines[1].ignore);
  EXPECT_EQ(status(win), "");
  tb = 66;
  click_at(9.1, 10.3);
  EXPECT_NEAR(drw.parts[0].polylines[0].lead_x, 9, 1e-9);
  click_at(25, 10);  // far from every contour
  EXPECT_EQ(beeps, 1);
  tb = 88;
  click_at(10.5, 10.5);
  EXPECT_EQ(drw.parts[0].polylines.size(), 1u);
  click_at(20.1, 10);  // the outside: stays, refused in words
  EXPECT_EQ(drw.parts[0].polylines.size(), 1u);
  EXPECT_EQ(beeps, 1);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_NE(refusals[0].find("never the part's own outline (part 0;"), std::string::npos) << refusals[0];
  tb = 77;
  // Part 1: 37 lines up its left side of 10/37 each; near the start of line 5.
  click_at(29.99, 5.2 * 10 / 37);
  EXPECT_EQ(drw.parts[1].polylines[0].entities.size(), 39u);
  click_at(40.01, 0.3);  // near the end of line n - 2
  EXPECT_EQ(beeps, 2);
  // Snapshots: ignore 1, lead 1 (not the refused one), remove polyline 2,
  // remove node 2.
  EXPECT_EQ(und.states.size(), 1u + 6u);
  // Only the left button runs the tools.
  const std::size_t n = und.states.size();
  mouse_at(FL_PUSH, 29.99, 7 * 10.0 / 37, 2);
  mouse_at(FL_RELEASE, 29.99, 7 * 10.0 / 37, 2);
  EXPECT_EQ(und.states.size(), n);
}

TEST_F(EditWindow, KeysActOnRelease) {
  open({edit_part(10, 10, 4, 2), edit_part(30, 10, 2, 2)});
  drw.parts[0].selected = true;
  refresh();
  key_up(FL_Right);
  expect_box(drw.parts[0], 10, 10, 14, 12, "Right alone");
  key_up(FL_Right, FL_SHIFT);
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "shift+Right");
  key_up(FL_Down, FL_CTRL);
  expect_box(drw.parts[0], 10.5, 9.75, 14.5, 11.75, "ctrl+Down");
  EXPECT_EQ(und.states.size(), 3u);
  key_up('z', FL_CTRL);
  EXPECT_EQ(und.states.size(), 4u);
  key_up(FL_Page_Up, FL_SHIFT);  // 10 degrees
  key_up('j', FL_SHIFT);
  expect_box(drw.parts[0], 10.5, 9.75, 14.5, 11.75, "turned and back");
  key_up('a', FL_CTRL);
  EXPECT_EQ(drw.n_selected, 2);
  key_up(FL_Escape);
  EXPECT_EQ(drw.n_selected, 0);
  drw.parts[1].selected = true;
  key_up(FL_Delete, FL_CTRL);
  EXPECT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(und.state(und.states.size() - 1).parts.size(), 2u);
  EXPECT_EQ(und.states.size(), 7u);
}

TEST_F(EditWindow, AClickOnTheViewTakesTheKeyboardForItsKeys) {
  open({edit_part(10, 10, 4, 2)});
  KALKSCALE(20, 10, 20);
  tb = 55;
  // Typing in the step field first: the keys go there.
  win->inp_step->input()->take_focus();
  ASSERT_NE(Fl::focus(), view());
  // Through the toolkit's own dispatch, as a user's click and key arrive.
  Fl::e_x = SCALEX(12);
  Fl::e_y = SCALEY(11);
  Fl::e_keysym = FL_Button + 1;
  Fl::e_state = 0;
  Fl::handle(FL_PUSH, win->main_window);
  Fl::handle(FL_RELEASE, win->main_window);
  EXPECT_EQ(Fl::focus(), view());
  EXPECT_TRUE(drw.parts[0].selected);
  Fl::e_keysym = FL_Right;
  Fl::e_state = FL_SHIFT;
  Fl::handle(FL_KEYUP, win->main_window);
  expect_box(drw.parts[0], 10.5, 10, 14.5, 12, "moved by the key");
  Fl::e_state = 0;
}
