// The main window on a virtual screen of 1600 x 1000 pixels: every widget's
// place, label and colour, the tool buttons and check boxes, the exit
// question and a painted job read back from the screen.
#include <gtest/gtest.h>

#include <map>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "colors.h"
#include "drawing.h"
#include "globals.h"
#include "icons.h"
#include "jobfile.h"
#include "jobguard.h"
#include "job_cmds.h"
#include "newfile_dialog.h"
#include "lang.h"
#include "convertcmd.h"
#include "mainwindow.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "testutil.h"
#include "ui_support.h"
#include "uiglobals.h"
#include "readable.h"

namespace {

// Size of the virtual screen the suite asks own_x_server for; the first test checks that Fl::w()
// really reports this width before trusting any other coordinate.
constexpr int SW = 1600, SH = 1000;
// Counts calls that reach record_exit; SetUp sets it back to 0 before each test.
int exit_calls = 0;
// Last code passed to record_exit, or -1 when nothing called it since SetUp.
int exit_code = -1;
// Takes end_program's place during each test, so an exit path is recorded instead of ending the
// test process.
void record_exit(int code) {
  ++exit_calls;
  exit_code = code;
}

// One window is built for the whole suite and shared by every test, so globals such as drw,
// gFULLFILENAME and the check boxes carry over between tests; most tests therefore put drw back to
// an empty drawing when they finish.
class MainWindowTest : public ::testing::Test {
 protected:
  // Stays null when no X server could be had; SetUp then skips every test.
  static CMainWindow* win;

  // Settings are loaded and the view state reset before the window is constructed; without a
  // server it returns early and win stays null.
  static void SetUpTestSuite() {
    if (!own_x_server(SW, SH)) return;
    load_shipped_settings();
    reset_view_state();
    Fl::scheme("gtk+");
    win = new CMainWindow();
    win->show();
    // Makes pending drawing happen before the first test reads geometry or pixels.
    Fl::flush();
  }
  // Also runs when win is null; deleting a null pointer does nothing.
  static void TearDownTestSuite() {
    delete win;
    win = nullptr;
  }
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    // Routes every exit path of the commands to record_exit while the test runs.
    end_program = record_exit;
    exit_calls = 0;
    exit_code = -1;
  }
  // Puts std::exit back, so code running after the test ends the process normally.
  void TearDown() override { end_program = std::exit; }
};
CMainWindow* MainWindowTest::win = nullptr;

// ASSERT_NE returns only from this helper, not from the calling test, so a null widget fails once
// and the test goes on to its next check.
void expect_geometry(const Fl_Widget* w, int x, int y, int ww, int hh, const char* name) {
  ASSERT_NE(w, nullptr) << name;
  EXPECT_EQ(w->x(), x) << name;
  EXPECT_EQ(w->y(), y) << name;
  EXPECT_EQ(w->w(), ww) << name;
  EXPECT_EQ(w->h(), hh) << name;
}

// A widget without a label maps to "", so results compare as std::string and no string is ever
// built from a null pointer.
std::string label_of(const Fl_Widget* w) { return w->label() ? w->label() : ""; }
std::string tooltip_of(const Fl_Widget* w) { return w->tooltip() ? w->tooltip() : ""; }

// Answers to the modal windows a command shows (answer_modals).
using Handler = ModalHandler;

// Answers the exit question with the button of that language text.
Handler press_button(const std::string& label) {
  // Returns false when the window has no child with that label, and true after running that
  // child's callback as a click would.
  return [label](Fl_Window* w) {
    Fl_Widget* b = labelled_child(w, label);
    if (!b) return false;
    b->do_callback();
    return true;
  };
}

// Closes the exit question with Escape.
bool escape_exit_question(Fl_Window* w) {
  // A window counts as the exit question only when it holds a child labelled L(333).
  if (!labelled_child(w, L(333))) return false;
  key_in_window(w, FL_Escape);
  return true;
}

// Closes any other message box (one without the exit question's buttons)
// with Escape.
bool escape_message(Fl_Window* w) {
  // The exact opposite test of escape_exit_question, so the two never both claim the same window.
  if (labelled_child(w, L(333))) return false;
  key_in_window(w, FL_Escape);
  return true;
}

}  // namespace

TEST_F(MainWindowTest, WindowMenuBarAndStatusLine) {
  // H is the expected height of the main window, 30 pixels less than the screen: at 1000 it is
  // 970, which puts canv1's height at 970 - 107 = 863 and the status line's top at 946.
  const int W = Fl::w(), H = Fl::h() - 30;
  ASSERT_EQ(W, SW);
  expect_geometry(win->main_window, 0, 0, W, H, "main_window");
  EXPECT_STREQ(win->main_window->label(), "VadAdeDav");
  EXPECT_EQ(win->main_window->color(), col_win);
  EXPECT_EQ(win->main_window->resizable(), win->canv1);
  EXPECT_EQ(Gcanv1, win->canv1);
  // With W = 1600 the canvas is 1290 wide, starting right of the 125-pixel left column.
  expect_geometry(win->canv1, 135, 80, W - 310, H - 107, "canv1");
  expect_geometry(win->menu_bar, 5, 5, W - 10, 25, "menu_bar");
  EXPECT_EQ(win->menu_bar->color(), col_menu);
  EXPECT_EQ(win->menu_bar->textcolor(), col_menu_fnt);
  EXPECT_EQ(win->menu_bar->textsize(), 16);
  EXPECT_EQ(win->menu_bar->selection_color(), 63u);
  EXPECT_EQ(win->menu_bar->labelcolor(), 95u);
  // The file box runs from x 5 to 695; the status box starts at 705 and takes the rest, W - 710 =
  // 890, ending 5 pixels from the right edge.
  expect_geometry(win->box_file, 5, H - 24, 690, 20, "box_file");
  EXPECT_EQ(label_of(win->box_file), "File: ");
  EXPECT_EQ(win->box_file->labelfont(), FL_COURIER_BOLD);
  EXPECT_EQ(win->box_file->box(), FL_DOWN_BOX);
  EXPECT_EQ(win->box_file->color(), col_grp);
  expect_geometry(win->box_status, 705, H - 24, W - 710, 20, "box_status");
  EXPECT_EQ(win->box_status->box(), FL_DOWN_BOX);
  // The status line's texts are set at 12 points or, where the font the
  // machine serves is taller, at the largest size whose line fits the box.
  for (Fl_Box* b : {win->box_file, win->box_status}) {
    // Room for text is the box height less the frame: Fl::box_dh gives the total vertical
    // thickness of that box type.
    const int room = b->h() - Fl::box_dh(b->box());
    EXPECT_LE(b->labelsize(), 12);
    fl_font(b->labelfont(), b->labelsize());
    EXPECT_LE(fl_height(), room) << "size " << b->labelsize();
    // Only when the size was brought below 12 is one point more checked not to fit, which shows
    // the chosen size is the largest that fits.
    if (b->labelsize() < 12) {
      fl_font(b->labelfont(), b->labelsize() + 1);
      EXPECT_GT(fl_height(), room) << "size " << b->labelsize() << " where one more would fit";
    }
  }

  // The path label is a copy: changing the source string changes nothing.
  std::string path = "/some/folder/job.jb";
  // The source string is then overwritten in place with 'x' characters of the same length; the
  // label must still read the old path, so it cannot point into that string's buffer.
  win->set_file_label(path);
  path.assign(path.size(), 'x');
  EXPECT_EQ(label_of(win->box_file), "/some/folder/job.jb");
}

TEST_F(MainWindowTest, MenuItemsInOrderOnlyBuiltCommandsActive) {
  // Language text indices of the menu entries, in menu order; divider[k] holds the expected
  // divider flag for texts[k].
  const int texts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24};
  const bool divider[] = {true,  true, false, true, true, true, false, false, false, false, true,
                          true,  true, true,  false, true, true, true, false, false, false, false};
  int k = 0;
  for (int t : texts) {
    // Entries are looked up by their translated label, so each label must be unique in the menu.
    const Fl_Menu_Item* item = win->menu_bar->find_item(L(t).c_str());
    ASSERT_NE(item, nullptr) << L(t);
    EXPECT_EQ((item->flags & FL_MENU_DIVIDER) != 0, divider[k]) << L(t);
    // Every active entry has its real command; the others are greyed and
    // have none.
    const std::map<int, Fl_Callback*> built = {
        {0, &CMainWindow::new_job_cb},   {1, &CMainWindow::open_job2_cb}, {2, &CMainWindow::save_job_cb},
        {3, &CMainWindow::save_as_job_cb}, {4, &convert_menu_cb}, {5, &CMainWindow::export_dxf_cb}, {6, &CMainWindow::exit_cb},
        {7, &CMainWindow::copy_cb},      {8, &CMainWindow::paste_cb},     {9, &CMainWindow::clear_cb},
        {14, &CMainWindow::cpt_cb},      {15, &CMainWindow::pp_cb},       {16, &CMainWindow::blackwhite_cb},
        {17, &CMainWindow::tools_cb},    {18, &CMainWindow::combine_cb},  {20, &CMainWindow::gcode1_cb},
        {21, &CMainWindow::gcode2_cb},
        {10, &CMainWindow::options_cb},  {11, &CMainWindow::material_cb}, {24, &CMainWindow::about_cb},
        {19, &CMainWindow::font_cb},    {22, &CMainWindow::CAD_cb}};
    if (built.count(t)) {
      EXPECT_TRUE(item->active()) << L(t);
      EXPECT_EQ(item->callback(), built.at(t)) << L(t);
      // user_data must be the window, so the static callbacks can reach it.
      EXPECT_EQ(item->user_data(), win) << L(t);
    } else {
      EXPECT_FALSE(item->active()) << L(t);
      EXPECT_EQ(item->callback(), nullptr) << L(t);
    }
    ++k;
  }
  // The sub-menus appear in the order of their first items.
  int top = 0;
  std::vector<std::string> captions;
  // next() steps over a sub-menu's contents, so only the top-level captions are collected, up to
  // the terminating item with a null label.
  for (const Fl_Menu_Item* m = win->menu_bar->menu(); m && m->label(); m = m->next()) {
    captions.push_back(m->label());
    ++top;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"&File", "&Edit", "&Settings", "&View", "&Tools", "&Help"}));
}

TEST_F(MainWindowTest, ToolBarGroupsButtonsIconsAndTooltips) {
  struct G {
    Fl_Group* g;
    int x, w;
  } groups[] = {{win->grp_select, 5, 125}, {win->grp_tools, 135, 367}, {win->grp_zoom, 510, 166},
                {win->grp_view, 680, 475}, {win->grp_gcode, 1160, 90}, {win->grp_info, 1255, 46}};
  // Every tool-bar group sits at y 33 and is 44 high; x and width differ per group, e.g. 5 + 125 =
  // 130, then a 5-pixel gap to 135.
  for (const G& g : groups) {
    expect_geometry(g.g, g.x, 33, g.w, 44, "tool-bar group");
    EXPECT_EQ(g.g->box(), FL_GTK_UP_BOX);
    EXPECT_EQ(g.g->color(), col_grp);
  }
  // Expected left edge, width, icon pixmap and tooltip text index of each tool-bar button; all
  // share y 37 and height 36.
  struct B {
    Fl_Button* b;
    int x, w;
    Fl_Pixmap* icon;
    int tip;
  } buttons[] = {
      {win->btn_deselect_all, 10, 36, bluebox_pixmap, 29},
      {win->btn_select_all, 50, 36, yellowbox_pixmap, 30},
      {win->btn_delete_selected, 90, 36, redbox_pixmap, 31},
      {win->r_btn_zoom_center, 141, 36, centriraj_pixmap, 32},
      {win->r_btn_zoom_rectangle, 181, 36, zoomrectangle_pixmap, 33},
      {win->r_btn_deselect_all_part, 221, 36, yellowpointer_pixmap, 34},
      {win->r_btn_select_parts_rectangle, 261, 36, yellowrectangle_pixmap, 35},
      {win->r_btn_select_one, 301, 36, eee_pixmap, 36},
      {win->r_btn_set_lead, 341, 36, fff_pixmap, 37},
      {win->r_btn_node, 381, 36, node_pixmap, 38},
      {win->r_btn_poly, 421, 36, poly_pixmap, 39},
      {win->r_btn_edit, 461, 36, edit_pixmap, 40},
      {win->btn_zoom_in, 515, 36, zoomin_pixmap, 41},
      {win->btn_zoom_out, 555, 36, zoomout_pixmap, 42},
      {win->btn_zoom_parts, 595, 36, zoompart_pixmap, 43},
      {win->btn_zoom_table, 635, 36, zoomtable_pixmap, 44},
      {win->btn_GCODE, 1165, 39, gcode_pixmap, 53},
      {win->btn_GCODE2, 1205, 39, gcode2_pixmap, 548},
      {win->btn_info, 1260, 36, info_pixmap, 45},
  };
  for (const B& b : buttons) {
    expect_geometry(b.b, b.x, 37, b.w, 36, tooltip_of(b.b).c_str());
    // The images are compared as pointers, so this holds only if outlined_icon hands back the same
    // image for the same pixmap and ground each time.
    EXPECT_EQ(b.b->image(), outlined_icon(b.icon, ground_of(b.b))) << b.x;
    // Rules out a null pixmap, for which both sides of the image check above could be null and
    // pass.
    EXPECT_NE(b.icon, nullptr);
    EXPECT_EQ(tooltip_of(b.b), L(b.tip));
    EXPECT_EQ(b.b->color(), col_btn);
  }
  EXPECT_EQ(win->r_btn_edit->selection_color(), fl_rgb_color(0, 128, 128));
  EXPECT_EQ(win->btn_info->selection_color(), 63u);
  // Of the tools checked here, the select-one tool is pressed when the window opens and
  // zoom-centre is not.
  EXPECT_EQ(win->r_btn_select_one->value(), 1);
  EXPECT_EQ(win->r_btn_zoom_center->value(), 0);
}

TEST_F(MainWindowTest, CheckBoxesInScreenOrder) {
  struct C {
    Fl_Check_Button* b;
    int x, w, label;
    Fl_Color color;
  } boxes[] = {{win->cb1, 685, 67, 46, fl_rgb_color(0, 255, 255)}, {win->cb3, 755, 57, 47, fl_rgb_color(0, 255, 255)},
               {win->cb2, 815, 70, 48, 216},                        {win->cb4, 888, 57, 49, 216},
               {win->cb5, 947, 66, 50, col_btn_fnt},                {win->cb6, 1016, 56, 51, col_btn_fnt},
               {win->cb7, 1074, 76, 52, col_btn_fnt}};
  // prev_x checks that the boxes stand strictly left to right in the order of the table.
  int prev_x = 0;
  for (const C& c : boxes) {
    expect_geometry(c.b, c.x, 37, c.w, 36, L(c.label).c_str());
    EXPECT_GT(c.x, prev_x);
    prev_x = c.x;
    EXPECT_EQ(label_of(c.b), L(c.label));
    // The colour as chosen, or a shade of it that reads on the box.
    // Its colour, in the shade that reads on the button.
    EXPECT_GE(contrast_ratio(c.b->labelcolor(), col_btn), READABLE_CONTRAST) << c.b->label();
    EXPECT_EQ(c.b->box(), FL_UP_BOX);
    EXPECT_EQ(c.b->selection_color(), 63u);
    EXPECT_EQ(c.b->value(), 0);
    EXPECT_TRUE(c.b->active());
  }
}

TEST_F(MainWindowTest, LeftColumn) {
  struct G {
    Fl_Group* g;
    int y, h;
  } groups[] = {{win->grp_move, 80, 162},   {win->grp_rotate, 245, 86}, {win->grp_array, 335, 50},
                {win->grp_copymove, 390, 122}, {win->grp_mirror, 515, 45}, {win->grp_undo, 620, 45}};
  // The left-column groups share x 5 and width 125; only their tops and heights differ.
  for (const G& g : groups) expect_geometry(g.g, 5, g.y, 125, g.h, "left group");
  EXPECT_EQ(label_of(win->grp_undo), L(57));
  // Widget, position, square size and exact label of each arrow and undo button; labels beginning
  // with '@' are FLTK symbol labels and are compared verbatim, and the centre move button has an
  // empty label.
  struct A {
    Fl_Widget* b;
    int x, y, size;
    const char* label;
  } arrows[] = {
      {win->ar77, 10, 87, 38, "@+53<-"},   {win->ar88, 48, 87, 38, "@+58->"},   {win->ar99, 86, 87, 38, "@+51<-"},
      {win->ar44, 10, 125, 38, "@+5<-"},   {win->sbtnMOVE, 48, 125, 38, ""},    {win->ar66, 86, 125, 38, "@+5->"},
      {win->ar11, 10, 163, 38, "@+59<-"},  {win->ar22, 48, 163, 38, "@+58<-"},  {win->ar33, 86, 163, 38, "@+57<-"},
      {win->ar777, 15, 400, 35, "@+53|<"}, {win->ar888, 50, 400, 35, "@+58>|"}, {win->ar999, 85, 400, 35, "@+51|<"},
      {win->ar444, 15, 435, 35, "@+5|<"},  {win->ar666, 85, 435, 35, "@+5>|"},  {win->ar111, 15, 470, 35, "@+59|<"},
      {win->ar222, 50, 470, 35, "@+58|<"}, {win->ar333, 85, 470, 35, "@+57|<"}, {win->rot1, 10, 250, 40, "@+7redo"},
      {win->rot2, 85, 250, 40, "@+7undo"}, {win->redo_it, 10, 625, 35, "@+3redo"}, {win->undo_it, 90, 625, 35, "@+3undo"},
  };
  for (const A& a : arrows) {
    expect_geometry(a.b, a.x, a.y, a.size, a.size, a.label);
    EXPECT_EQ(label_of(a.b), a.label);
  }
  // Yellow arrows and black undo symbols, in the shades that stand out on
  // the buttons.
  EXPECT_GE(contrast_ratio(win->ar77->labelcolor(), win->ar77->color()), SYMBOL_CONTRAST);
  EXPECT_GE(contrast_ratio(win->redo_it->labelcolor(), win->redo_it->color()), SYMBOL_CONTRAST);
  EXPECT_EQ(tooltip_of(win->redo_it), L(58));
  EXPECT_EQ(tooltip_of(win->undo_it), L(59));
  expect_geometry(win->inp_step, 10, 205, 115, 30, "inp_step");
  expect_geometry(win->inp_angle, 10, 295, 115, 30, "inp_angle");
  EXPECT_STREQ(win->inp_angle->value(), "45");
  // inp_angle and inp_step are input choices, so colours are read from their text field through
  // input().
  EXPECT_EQ(win->inp_angle->input()->color(), col_inp);
  EXPECT_EQ(win->inp_step->input()->textcolor(), col_inp_fnt);
  expect_geometry(win->grid1, 10, 340, 40, 40, "grid1");
  EXPECT_EQ(win->grid1->image(), outlined_icon(griddd_pixmap, ground_of(win->grid1)));
  expect_geometry(win->inp_nx, 85, 340, 40, 20, "inp_nx");
  expect_geometry(win->inp_ny, 85, 360, 40, 20, "inp_ny");
  EXPECT_EQ(label_of(win->inp_nx), "NX:");
  EXPECT_EQ(label_of(win->inp_ny), "NY:");
  EXPECT_STREQ(win->inp_nx->value(), "2");
  EXPECT_EQ(win->inp_nx->color(), col_inp);
  EXPECT_EQ(win->inp_nx->textcolor(), col_inp_fnt);
  // The input label colour, in the shade that reads beside the field.
  EXPECT_GE(contrast_ratio(win->inp_nx->labelcolor(), ground_of(win->inp_nx->parent())), READABLE_CONTRAST);
  struct M {
    Fl_Button* b;
    int x;
    Fl_Pixmap* icon;
    int tip;
  } mirror[] = {{win->mirrorV, 10, mirrorV_pixmap, 54}, {win->mirrorH, 50, mirrorH_pixmap, 55},
                {win->btn_scale2fit, 90, scale2fit_pixmap, 56}};
  for (const M& m : mirror) {
    // The mirror row shares y 520 and 35-pixel squares; x steps by 40.
    expect_geometry(m.b, m.x, 520, 35, 35, "mirror group");
    EXPECT_EQ(m.b->image(), outlined_icon(m.icon, ground_of(m.b)));
    EXPECT_EQ(tooltip_of(m.b), L(m.tip));
  }
}

TEST_F(MainWindowTest, MoveStepListFollowsTheUnit) {
  // The unit setting is saved here and restored at the end, followed by a refill, so later tests
  // see the list for the original unit.
  const int saved = TABLE_im;
  TABLE_im = 0;
  win->fill_step_list();
  EXPECT_STREQ(win->inp_step->value(), "12.0");
  // Fl_Menu_::size() counts the terminating empty item too, hence the minus one: ten choices.
  EXPECT_EQ(win->inp_step->menubutton()->size() - 1, 10);
  EXPECT_STREQ(win->inp_step->menubutton()->menu()[0].label(), "0.1");
  EXPECT_STREQ(win->inp_step->menubutton()->menu()[9].label(), "24.0");
  EXPECT_STREQ(win->inp_step->tooltip(), "Step of the move buttons, in inch");
  // Unit 1 lists millimetre steps, default 100, from 1 to 200, with the same count of ten.
  TABLE_im = 1;
  win->fill_step_list();
  EXPECT_STREQ(win->inp_step->value(), "100");
  EXPECT_STREQ(win->inp_step->menubutton()->menu()[0].label(), "1");
  EXPECT_STREQ(win->inp_step->menubutton()->menu()[9].label(), "200");
  EXPECT_EQ(win->inp_step->menubutton()->size() - 1, 10);
  EXPECT_STREQ(win->inp_step->tooltip(), "Step of the move buttons, in mm");
  TABLE_im = saved;
  win->fill_step_list();
}

TEST_F(MainWindowTest, RightPanel) {
  // R = 1430 is the left edge of the right panel; H = 970, so the G-code list is 835 high.
  const int R = SW - 170, H = SH - 30;
  expect_geometry(win->brwGCODE, R, 80, 125, H - 135, "brwGCODE");
  // Fl_Browser's visible(int) hides the base member; the cast reaches Fl_Widget::visible(), so
  // this checks that the list starts hidden.
  EXPECT_FALSE(static_cast<Fl_Widget*>(win->brwGCODE)->visible());
  EXPECT_EQ(win->brwGCODE->textsize(), 8);
  EXPECT_EQ(win->brwGCODE->textfont(), FL_COURIER);
  struct G {
    Fl_Group* g;
    int y, h, label;
  } groups[] = {{win->grp_nestmove, 90, 45, 60}, {win->grp_order, 155, 45, 65}, {win->grp_nest, 220, 45, 70},
                {win->grp_offset, 285, 100, 74}};
  // All right-panel groups are 165 wide with 16-point labels in the group text colour.
  for (const G& g : groups) {
    expect_geometry(g.g, R, g.y, 165, g.h, L(g.label).c_str());
    EXPECT_EQ(label_of(g.g), L(g.label));
    EXPECT_EQ(g.g->labelsize(), 16);
    EXPECT_EQ(g.g->labelcolor(), col_grp_fnt);
  }
  // Two square sizes appear here: 35 for the nest-move row and 36 for the others.
  struct B {
    Fl_Button* b;
    int x, y, size;
    Fl_Pixmap* icon;
    int tip;
  } buttons[] = {
      {win->nest_left, R + 5, 95, 35, nest_left_pixmap, 61},      {win->nest_down, R + 45, 95, 35, nest_down_pixmap, 62},
      {win->btnmoveoutup, R + 85, 95, 35, moveoutup_pixmap, 63},  {win->btnmovezero, R + 125, 95, 35, movezero_pixmap, 64},
      {win->btn_bosenoge, R + 5, 160, 36, bosenoge_pixmap, 66},   {win->btn_cipele, R + 45, 160, 36, cipele_pixmap, 67},
      {win->btn_bosenoge2, R + 85, 160, 36, bosenoge2_pixmap, 68}, {win->btn_cipele2, R + 125, 160, 36, cipele2_pixmap, 69},
      {win->btnnewnest, R + 5, 225, 36, nest777_pixmap, 71},      {win->btnleadinall, R + 45, 225, 36, li777_pixmap, 72},
      {win->btncheckleads, R + 85, 225, 36, check777_pixmap, 73},
  };
  for (const B& b : buttons) {
    expect_geometry(b.b, b.x, b.y, b.size, b.size, L(b.tip).c_str());
    EXPECT_EQ(b.b->image(), outlined_icon(b.icon, ground_of(b.b)));
    EXPECT_EQ(tooltip_of(b.b), L(b.tip));
  }
  expect_geometry(win->inp_off, R + 95, 295, 60, 20, "inp_off");
  expect_geometry(win->inp_dist, R + 95, 325, 60, 20, "inp_dist");
  EXPECT_EQ(label_of(win->inp_off), L(75));
  EXPECT_EQ(label_of(win->inp_dist), L(76));
  EXPECT_STREQ(win->inp_off->value(), "3.000");  // millimetre default
  EXPECT_STREQ(win->inp_dist->value(), "3.000");
  // Checked when the user finishes with them, not at every change.
  EXPECT_EQ(win->inp_off->when(), FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  EXPECT_EQ(win->inp_dist->when(), FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  expect_geometry(win->btnoffset, R + 5, 353, 152, 25, "btnoffset");
  EXPECT_EQ(label_of(win->btnoffset), L(77));
}

// Walks the whole widget tree from the main window and sorts every widget into active with a real
// command, a plain value field, or greyed.
TEST_F(MainWindowTest, EveryActiveWidgetRunsItsRealCommandOthersAreGreyed) {
  // The commands built so far: the nine tools, the seven display boxes, the
  // sheet view's own callback, the G-code window's button, the G-code row
  // list, the nine cut planning widgets, the job information and scale
  // buttons, the 35 editing buttons and the nesting button.  The value fields (move step,
  // angle, array counts) carry no command of their own.
  const std::set<Fl_Callback*> real = {
      &CMainWindow::r_btn_zoom_center_cb, &CMainWindow::r_btn_zoom_rectangle_cb,
      &CMainWindow::r_btn_deselect_all_part_cb, &CMainWindow::r_btn_select_parts_rectangle_cb,
      &CMainWindow::r_btn_select_one_cb, &CMainWindow::r_btn_set_lead_cb, &CMainWindow::r_btn_node_cb,
      &CMainWindow::r_btn_poly_cb, &CMainWindow::r_btn_edit_cb, &CMainWindow::cb1_cb, &CMainWindow::cb2_cb,
      &CMainWindow::cb3_cb, &CMainWindow::cb4_cb, &CMainWindow::cb5_cb, &CMainWindow::cb6_cb,
      &CMainWindow::cb7_cb, &CMainWindow::btn_canv1_cb, &CMainWindow::btn_GCODE_cb, &CMainWindow::brwGCODE_cb,
      // Cut planning of the right panel.
      &CMainWindow::btn_cipele_cb, &CMainWindow::btn_cipele2_cb, &CMainWindow::btn_bosenoge_cb,
      &CMainWindow::btn_bosenoge2_cb, &CMainWindow::btnleadinall_cb, &CMainWindow::btncheckleads_cb,
      &CMainWindow::btnoffset_cb, &CMainWindow::inp_off_cb, &CMainWindow::inp_dist_cb,
      // Editing the selection and the view.
      &CMainWindow::ar11_cb, &CMainWindow::ar22_cb, &CMainWindow::ar33_cb, &CMainWindow::ar44_cb,
      &CMainWindow::ar66_cb, &CMainWindow::ar77_cb, &CMainWindow::ar88_cb, &CMainWindow::ar99_cb,
      &CMainWindow::sbtnMOVE_cb, &CMainWindow::ar111_cb, &CMainWindow::ar222_cb, &CMainWindow::ar333_cb,
      &CMainWindow::ar444_cb, &CMainWindow::ar666_cb, &CMainWindow::ar777_cb, &CMainWindow::ar888_cb,
      &CMainWindow::ar999_cb, &CMainWindow::rot1_cb, &CMainWindow::rot2_cb, &CMainWindow::mirrorV_cb,
      &CMainWindow::mirrorH_cb, &CMainWindow::grid1_cb, &CMainWindow::btn_delete_selected_cb,
      &CMainWindow::btn_select_all_cb, &CMainWindow::btn_deselect_all_cb, &CMainWindow::undo_it_cb,
      &CMainWindow::redo_it_cb, &CMainWindow::nest_left_cb, &CMainWindow::nest_down_cb,
      &CMainWindow::btnmoveoutup_cb, &CMainWindow::btnmovezero_cb, &CMainWindow::btn_zoom_in_cb,
      &CMainWindow::btn_zoom_out_cb, &CMainWindow::btn_zoom_parts_cb, &CMainWindow::btn_zoom_table_cb,
      // Job information and the scale dialog.
      &CMainWindow::btn_info_cb, &CMainWindow::btn_scale2fit_cb,
      // Nesting.
      &CMainWindow::btnnewnest_cb,
      // The intermediate-code window's button.
      &CMainWindow::btn_GCODE2_cb};
  const std::set<Fl_Widget*> value_fields = {win->inp_step, win->inp_angle, win->inp_nx, win->inp_ny};
  int active_commands = 0, greyed = 0;
  // Groups are descended into and then skipped, so only leaf widgets are counted; value fields and
  // the G-code list are not descended into, since their children are their own parts.
  std::function<void(Fl_Widget*)> visit = [&](Fl_Widget* w) {
    if (Fl_Group* g = w->as_group()) {
      // A choice list's or the row list's own parts are not commands.
      const bool composite = value_fields.count(w) > 0 || w == win->brwGCODE;
      if (!composite)
        for (int i = 0; i < g->children(); ++i) visit(g->child(i));
      // The main window does not return here, so it reaches the exclusion check below; value
      // fields and the list fall through to be checked as single widgets.
      if (!composite && w != win->main_window) return;
    }
    if (w == win->main_window || w == win->menu_bar || w == win->box_file || w == win->box_status ||
        w == win->box_kerf_source)
      return;
    // Tooltip and label together name the widget in a failure message.
    const std::string name = tooltip_of(w) + label_of(w);
    if (value_fields.count(w)) {
      EXPECT_TRUE(w->active()) << name;
      return;
    }
    // An active widget must run a command from the real set, with the window as its data.
    if (w->active()) {
      EXPECT_TRUE(real.count(w->callback())) << name;
      EXPECT_EQ(w->user_data(), win) << name;
      ++active_commands;
    } else {
      // An inactive widget must still have FLTK's default callback, i.e. no command set.
      EXPECT_EQ(w->callback(), Fl_Widget::default_callback) << name;
      ++greyed;
    }
  };
  visit(win->main_window);
  // 9 + 7 + 1 + 2 + 9 + 2 + 35 + 1 + 1 = 67 active commands, the groups listed in the comment
  // above the set.
  EXPECT_EQ(active_commands, 9 + 7 + 1 + 2 + 9 + 2 + 35 + 1 + 1);
  // 48 - 9 - 2 - 35 - 1 - 1 works out to 0: no widget in the walk may be greyed.
  EXPECT_EQ(greyed, 48 - 9 - 2 - 35 - 1 - 1);
}

TEST_F(MainWindowTest, ToolButtonsSetTheToolAndTheirStatusText) {
  // Tool button, the value it must leave in tb, and the status text it must show.
  struct T {
    Fl_Radio_Button* b;
    int tb;
    std::string text;
  } tools[] = {{win->r_btn_zoom_center, 11, "Zoom Center"},
               {win->r_btn_zoom_rectangle, 22, "Zoom Rectangle"},
               {win->r_btn_deselect_all_part, 33, "Deselect by Rectangle"},
               {win->r_btn_select_parts_rectangle, 44, "Select by Rectangle"},
               {win->r_btn_select_one, 55, L(88)},
               {win->r_btn_set_lead, 66, "Set Lead In."},
               {win->r_btn_node, 77, "Remove Node"},
               {win->r_btn_poly, 88, "Remove Polyline"},
               {win->r_btn_edit, 99, "Edit Polyline"}};
  for (const T& t : tools) {
    // A click as the user makes it: press and release on the button.
    Fl::e_x = t.b->x() + 10;
    Fl::e_y = t.b->y() + 10;
    t.b->handle(FL_PUSH);
    t.b->handle(FL_RELEASE);
    EXPECT_EQ(tb, t.tb);
    EXPECT_EQ(label_of(win->box_status), t.text);
    EXPECT_EQ(t.b->value(), 1);
    int pressed = 0;
    for (const T& o : tools) pressed += o.b->value();
    // Exactly one of the nine tool buttons may stay pressed after each click.
    EXPECT_EQ(pressed, 1);
  }
  // After an event on the view with tool 99 the status field is empty;
  // with tool 55 and two selected parts it says so.
  win->canv1->do_callback();
  EXPECT_EQ(label_of(win->box_status), "");
  // Pressing the chosen tool's button again brings its text back.
  Fl::e_x = win->r_btn_edit->x() + 10;
  Fl::e_y = win->r_btn_edit->y() + 10;
  win->r_btn_edit->handle(FL_PUSH);
  win->r_btn_edit->handle(FL_RELEASE);
  EXPECT_EQ(label_of(win->box_status), "Edit Polyline");
  EXPECT_EQ(tb, 99);
  // Two parts, both selected, give the select-one tool something to report.
  drw = drawing();
  drw.append(square_with_hole());
  drw.append(square_with_hole(20, 0));
  drw.select_all();
  win->canv1->repaint_now();  // the count the status reads is the last paint's
  // setonly plus do_callback chooses tool 55 without a simulated click.
  win->r_btn_select_one->setonly();
  win->r_btn_select_one->do_callback();
  win->canv1->do_callback();
  EXPECT_EQ(label_of(win->box_status), L(90));
  // The job is emptied and the view event run again, so the status line reflects an empty job for
  // later tests.
  drw = drawing();
  win->canv1->do_callback();
}

TEST_F(MainWindowTest, CheckBoxRepaintsAndChangesTheStoredBoxes) {
  drw = drawing();
  drw.append(square_with_hole());
  // With gOFF at 0.5, turning cb5 on moves polyline 1's stored xmin from 0 to -0.5, and turning it
  // off brings it back to 0.
  gOFF = 0.5;
  gDIST = 1;
  win->canv1->repaint_now();
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmin, 0);
  // paints() must grow across the callback, showing that the check box repaints the view.
  const unsigned long before = win->canv1->paints();
  win->cb5->value(1);
  win->cb5->do_callback();
  EXPECT_EQ(v_cb5, 1);
  EXPECT_GT(win->canv1->paints(), before);
  EXPECT_NEAR(drw.parts[0].polylines[1].xmin, -0.5, 1e-6);
  win->cb5->value(0);
  win->cb5->do_callback();
  EXPECT_EQ(v_cb5, 0);
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmin, 0);
  struct F {
    Fl_Check_Button* b;
    int* flag;
  } flags[] = {{win->cb1, &v_cb1}, {win->cb2, &v_cb2}, {win->cb3, &v_cb3}, {win->cb4, &v_cb4},
               {win->cb6, &v_cb6}, {win->cb7, &v_cb7}};
  // The other six boxes are checked only for setting and clearing their own v_cb flag.
  for (const F& f : flags) {
    f.b->value(1);
    f.b->do_callback();
    EXPECT_EQ(*f.flag, 1);
    f.b->value(0);
    f.b->do_callback();
    EXPECT_EQ(*f.flag, 0);
  }
  drw = drawing();
}

TEST_F(MainWindowTest, ExitQuestionEscapeAndBackKeepTheProgramRunning) {
  gFULLFILENAME = platform::current_dir() + "/kept.jb";
  drw = drawing();
  drw.append(square_with_hole());
  // First the window's close path with Escape on the question, then Exit with the L(333) button:
  // neither ends the program, writes the file or changes the job.
  answer_modals([] { CMainWindow::window_cb(nullptr, win); }, {escape_exit_question});
  EXPECT_EQ(exit_calls, 0);
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(333))});
  EXPECT_EQ(exit_calls, 0);
  EXPECT_FALSE(platform::file_exists(gFULLFILENAME));
  EXPECT_EQ(drw.parts.size(), 1u);
  drw = drawing();
}

TEST_F(MainWindowTest, ExitQuestionExitWithoutSavingWritesNothing) {
  gFULLFILENAME = platform::current_dir() + "/unsaved.jb";
  drw = drawing();
  drw.append(square_with_hole());
  // The L(331) answer ends with code 0 and leaves the file unwritten.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(331))});
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(platform::file_exists(gFULLFILENAME));
  drw = drawing();
}

// The program as it starts, an empty job under the untitled name whose file
// was never written, has nothing to lose: Exit ends at once.
TEST_F(MainWindowTest, ExitDoesNotAskAboutAnUntouchedEmptyUntitledJob) {
  gFULLFILENAME = platform::current_dir() + "/" + DEFAULT_JOB_NAME;
  drw = drawing();
  int asked = 0;
  // Counts any question and answers back, so a question would also show up as exit_calls staying
  // 0.
  jobcmd::ask_unsaved = [&asked](const UnsavedQuestion&) {
    ++asked;
    return UnsavedAnswer::back;
  };
  CMainWindow::exit_cb(nullptr, win);
  jobcmd::ask_unsaved = ask_unsaved_in_window;
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(exit_calls, 1);
  EXPECT_FALSE(platform::file_exists(gFULLFILENAME));
}

TEST_F(MainWindowTest, ExitQuestionSaveAndExitWritesTheJobFirst) {
  gFULLFILENAME = platform::current_dir() + "/saved.jb";
  drw = drawing();
  drw.append(square_with_hole());
  // The L(332) answer writes the job, then ends with code 0; the file is read back to show one
  // part was saved.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(332))});
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(exit_code, 0);
  drawing back = readfile(gFULLFILENAME);
  EXPECT_TRUE(back.loaded);
  EXPECT_EQ(back.parts.size(), 1u);
  drw = drawing();
}

TEST_F(MainWindowTest, ExitQuestionSaveThatFailsStaysAndSaysSo) {
  // The folder does not exist, so the save fails; the second handler closes the message that
  // follows with Escape.
  gFULLFILENAME = platform::current_dir() + "/no/such/folder/job.jb";
  drw = drawing();
  drw.append(square_with_hole());
  // The save fails: a message says so, and the program goes on.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(332)), escape_message});
  EXPECT_EQ(exit_calls, 0);
  EXPECT_FALSE(platform::file_exists(gFULLFILENAME));
  drw = drawing();
}

TEST_F(MainWindowTest, SaveAndExitAsksBeforeWritingADamagedJobOverItsFile) {
  gFULLFILENAME = platform::current_dir() + "/damaged.jb";
  // The file on disk differs from the job, and jobguard is told it was opened with part 1 left
  // out.
  testutil::write_file(gFULLFILENAME, "TAVRO\nBEGINPART\nplate\n");
  jobguard::opened(gFULLFILENAME, {"part 1, from line 2"});
  drw = drawing();
  drw.append(square_with_hole());
  // The first question is answered No, every later one Yes.
  static std::vector<std::string> questions;
  questions.clear();
  jobguard::ask = [](const std::string& q) {
    questions.push_back(q);
    // Returns false on the first call (No) and true on every later one (Yes).
    return questions.size() > 1;
  };
  static std::vector<std::string> told;
  told.clear();
  jobguard::tell = [](const std::string& t) { told.push_back(t); };
  // No: nothing is written, the user is told so and the program goes on.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(332))});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("part 1, from line 2"), std::string::npos);
  EXPECT_EQ(told, std::vector<std::string>{jobguard::not_saved_text(gFULLFILENAME)});
  EXPECT_EQ(exit_calls, 0);
  // After No the file keeps its exact old bytes.
  EXPECT_EQ(testutil::read_file(gFULLFILENAME), "TAVRO\nBEGINPART\nplate\n");
  // Yes: written, then the program ends.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(332))});
  EXPECT_EQ(questions.size(), 2u);
  // The Yes round adds no message, so told still holds only the first one.
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(readfile(gFULLFILENAME).parts.size(), 1u);
  // tell is put back and the opened record reset to an empty path with nothing left out, so later
  // tests meet no loss question from this one.
  jobguard::tell = jobguard::tell_in_window;
  jobguard::opened("", {});
  drw = drawing();
}

// A job just as its file holds it has nothing to save: Exit ends at once.
// Changed after the save, it is asked about again.
TEST_F(MainWindowTest, ExitDoesNotAskAboutAJobEqualToItsFile) {
  gFULLFILENAME = platform::current_dir() + "/unchanged.jb";
  drw = drawing();
  drw.append(square_with_hole());
  // The job now equals its file, so the next Exit ends without any modal handler.
  ASSERT_TRUE(save2tavro(drw, gFULLFILENAME));
  CMainWindow::exit_cb(nullptr, win);
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(exit_code, 0);
  // Moving the part makes the job differ from the file; the question appears and L(333) goes back,
  // so the count stays at 1.
  drw.parts[0].move_it(1, 0);
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(333))});
  EXPECT_EQ(exit_calls, 1);
  drw = drawing();
}

TEST_F(MainWindowTest, EmptyJobPathEndsAtOnce) {
  gFULLFILENAME.clear();
  // No modal handlers are given: with an empty path Exit must end at once with code 0.
  CMainWindow::exit_cb(nullptr, win);
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(exit_code, 0);
}

TEST_F(MainWindowTest, PaintedJobOnScreen) {
  drw = drawing();
  drw.append(square_with_hole());
  reset_view_state();
  // The view is set to the square -5 to 25 in both directions, so the whole test part lies on
  // screen.
  ZOOMSQ(-5, 25, -5, 25);
  win->canv1->redraw();
  Fl::flush();
  // Several short waits give the X server time to finish drawing before the pixels are read.
  for (int i = 0; i < 5; ++i) Fl::wait(0.05);
  // fl_read_image reads from the current drawing surface, so the main window is made current
  // first.
  win->main_window->make_current();
  const int W = win->main_window->w(), H = win->main_window->h();
  std::unique_ptr<uchar[]> img(fl_read_image(nullptr, 0, 0, W, H));
  ASSERT_TRUE(img);
  // Pixels are packed RGB rows of W * 3 bytes: at W = 1600, (x 10, y 2) starts at (2 * 1600 + 10)
  // * 3 = 9630; the cast keeps the product in size_t.
  auto pixel = [&](int x, int y) {
    const uchar* p = &img[(static_cast<size_t>(y) * W + x) * 3];
    return fl_rgb_color(p[0], p[1], p[2]);
  };
  // Turns a colour index into its RGB value, so it compares equal to colours read back from the
  // screen.
  auto palette = [](Fl_Color c) {
    uchar r, g, b;
    Fl::get_color(c, r, g, b);
    return fl_rgb_color(r, g, b);
  };
  // The left side of the square (x = 0) in the outside colour, the hole's
  // rightmost point (7, 5) region in the inside colour, the sheet's inside
  // black.
  EXPECT_EQ(pixel(SCALEX(0), SCALEY(8)), palette(COLOR_ZEB_OUTSIDE));
  EXPECT_EQ(pixel(SCALEX(0), SCALEY(2)), palette(COLOR_ZEB_OUTSIDE));
  EXPECT_EQ(pixel(SCALEX(5), SCALEY(7)), palette(COLOR_ZEB_INSIDE));
  EXPECT_EQ(pixel(SCALEX(5), SCALEY(5)), fl_rgb_color(0, 0, 0));
  // The lead square of the outside contour: 6 x 6 pixels at (0, 5).
  EXPECT_EQ(pixel(SCALEX(0) - 2, SCALEY(5) + 1), palette(COLOR_ZEB_OUTSIDE));

  // Pictures for a person to look at, when asked for: this one and one with
  // every display of the check boxes on.
  if (const char* dir = std::getenv("VAD_SCREENSHOT_DIR")) {
    auto save = [&](const std::string& name, const uchar* pixels) {
      std::ofstream out(std::string(dir) + "/" + name, std::ios::binary);
      // A binary PPM: the P6 header with width, height and maximum 255, then W * H * 3 raw RGB
      // bytes.
      out << "P6\n" << W << " " << H << "\n255\n";
      out.write(reinterpret_cast<const char*>(pixels), static_cast<std::streamsize>(W) * H * 3);
    };
    save("mainwindow.ppm", img.get());
    // A second, selected part and the offsets give every check-box display something to draw.
    drw.append(square_with_hole(15, 0));
    drw.parts[1].selected = true;
    gOFF = 0.5;
    gDIST = 1;
    for (Fl_Check_Button* b : {win->cb1, win->cb2, win->cb3, win->cb4, win->cb5, win->cb6, win->cb7}) {
      b->value(1);
      b->do_callback();
    }
    for (int i = 0; i < 5; ++i) Fl::wait(0.05);
    win->main_window->make_current();
    std::unique_ptr<uchar[]> all(fl_read_image(nullptr, 0, 0, W, H));
    if (all) save("mainwindow_displays.ppm", all.get());
    // All boxes are turned off again so later tests start without displays.
    for (Fl_Check_Button* b : {win->cb1, win->cb2, win->cb3, win->cb4, win->cb5, win->cb6, win->cb7}) {
      b->value(0);
      b->do_callback();
    }
  }
  drw = drawing();
}

TEST_F(MainWindowTest, MovePadCentreButtonTakesEveryEventAndMeasuresTheRelease) {
  speedbutton* b = win->sbtnMOVE;
  // The centre move button returns 1 for entering, pressing and releasing, claiming each event.
  EXPECT_EQ(b->handle(FL_ENTER), 1);
  EXPECT_EQ(b->handle(FL_PUSH), 1);
  Fl::e_x = b->x() + b->w() / 2;
  Fl::e_y = b->y() + b->h() / 2;
  // Released at its centre, the measured offsets are 0 in both directions.
  EXPECT_EQ(b->handle(FL_RELEASE), 1);
  EXPECT_DOUBLE_EQ(b->fx, 0);
  EXPECT_DOUBLE_EQ(b->fy, 0);
  Fl::e_x = b->x();
  Fl::e_y = b->y();
  b->handle(FL_RELEASE);
  // Released at the top-left corner, fx is -1 and fy is 1: left is negative and up is positive.
  EXPECT_DOUBLE_EQ(b->fx, -1);
  EXPECT_DOUBLE_EQ(b->fy, 1);
  // Empties FLTK's queue of widgets whose default callback ran, so none are left for later tests.
  while (Fl::readqueue()) {
  }
}

namespace {

// A visible button of the modal dialog with that label.
Fl_Widget* shown_button(Fl_Window* w, const std::string& label) {
  // Only the dialog's direct children are searched, and hidden buttons are ignored.
  for (int i = 0; i < w->children(); ++i) {
    Fl_Widget* c = w->child(i);
    if (c->visible() && c->label() && label == c->label()) return c;
  }
  return nullptr;
}


// Answers the dialog that shows a button `label` with Return or Escape.
Handler key_on_dialog_with(const std::string& label, int key) {
  // Claims only a dialog that shows such a button, then sends the key to the whole window.
  return [label, key](Fl_Window* w) {
    if (!shown_button(w, label)) return false;
    key_in_window(w, key);
    return true;
  };
}

Handler click_shown(const std::string& label) {
  // Runs the callback of the visible button with that label, as a click would.
  return [label](Fl_Window* w) {
    Fl_Widget* b = shown_button(w, label);
    if (!b) return false;
    b->do_callback();
    return true;
  };
}

// A job of two plates whose second circle has a negative radius: the open
// leaves that part out.
const char* const DAMAGED_JOB =
    "TAVRO\nBEGINPART\nplate 1\nBEGINPOLYLINE\nL\n-100 OUTSIDE 0 5 0 5 0 5 0 5 0\n"
    "0 0 0 0 10 0 D\n0 10 0 10 10 0 D\n10 10 0 10 0 0 D\n10 0 0 0 0 0 D\nENDPOLYLINE\nENDPART\n"
    "BEGINPART\nplate 2\nBEGINPOLYLINE\nL\n-78.5 INSIDE 0 0 0 0 0 0 0 0 0\n20 15 0 -5 0 + K\nENDPOLYLINE\nENDPART\n";

// Opens a job under the given spelling of its path the way the program does, and requires exactly
// one part left out by the read.
void open_as(const std::string& spelling) {
  std::vector<std::string> notes, left_out;
  drawing d = readfile(spelling, &notes, &left_out);
  ASSERT_TRUE(d.loaded);
  // ASSERTs here return only from this helper; the calling test goes on.
  ASSERT_EQ(left_out.size(), 1u);
  // Whatever the job held before goes without a question.
  const auto keep = jobcmd::ask_unsaved;
  // The question about the current job is answered dont_save and the old answerer is put back
  // right after leave_job.
  jobcmd::ask_unsaved = [](const UnsavedQuestion&) { return UnsavedAnswer::dont_save; };
  const std::optional<JobLeave> leave = leave_job(JobLeaver::open_job);
  jobcmd::ask_unsaved = keep;
  // An empty result means leaving the job was refused, and nothing is replaced.
  ASSERT_TRUE(leave);
  replace_job(*leave, spelling, std::move(d), left_out);
}

}  // namespace

TEST_F(MainWindowTest, EveryQuestionAboutLosingDataKeepsTheDataOnReturnAndEscape) {
  const std::string dir = platform::current_dir();
  const std::string damaged = dir + "/damaged.jb";
  platform::make_dirs(dir + "/jobs");
  testutil::write_file(damaged, DAMAGED_JOB);
  // jobs/link.jb becomes a symbolic link to the damaged file; symlink returns 0 on success.
  ASSERT_EQ(symlink(damaged.c_str(), (dir + "/jobs/link.jb").c_str()), 0);
  // The real window versions of ask and tell are used here, so the handlers below answer actual
  // dialogs.
  jobguard::ask = jobguard::ask_in_window;
  jobguard::tell = jobguard::tell_in_window;
  // Opened under one spelling, saved under another: a path through "..",
  // a symbolic link, the plain path.  Exit > Save and exit > Return (or
  // Escape) on the loss question writes nothing and the program goes on.
  const struct {
    std::string opened, saved;
    int key;
  } cases[] = {{"jobs/../damaged.jb", damaged, FL_Enter},
               {dir + "/jobs/link.jb", damaged, FL_Escape},
               {damaged, dir + "/jobs/link.jb", FL_Enter},
               {damaged, "./jobs/../damaged.jb", FL_Enter}};
  // Each case opens under one spelling, saves under another, answers the loss question (the dialog
  // showing "No") with the key and closes the following message with Escape; the file must keep
  // its bytes.
  for (const auto& c : cases) {
    open_as(c.opened);
    gFULLFILENAME = c.saved;
    answer_modals([] { CMainWindow::exit_cb(nullptr, win); },
                 {press_button(L(332)), key_on_dialog_with("No", c.key), escape_message});
    EXPECT_EQ(exit_calls, 0) << c.opened << " saved as " << c.saved;
    EXPECT_EQ(testutil::read_file(damaged), DAMAGED_JOB) << c.opened << " saved as " << c.saved;
  }
  // Return on the exit question itself goes back.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {key_on_dialog_with(L(333), FL_Enter)});
  EXPECT_EQ(exit_calls, 0);
  EXPECT_EQ(testutil::read_file(damaged), DAMAGED_JOB);
  // Only a click on "Yes" writes the job over the file.
  answer_modals([] { CMainWindow::exit_cb(nullptr, win); }, {press_button(L(332)), click_shown("Yes")});
  EXPECT_EQ(exit_calls, 1);
  // The job saved holds one part, since the open left the damaged part out.
  EXPECT_EQ(readfile(damaged).parts.size(), 1u);

  // The replace question of Save as: Return keeps the file.
  const std::string other = dir + "/other.jb";
  testutil::write_file(other, "TAVRO\n");
  const auto wait_newfile = jobcmd::wait_newfile;
  // Fills the new-file dialog as if the user chose other.jb in the same folder and pressed OK, so
  // the replace question follows.
  jobcmd::wait_newfile = [dir](CNewFile& d) {
    d.name = "other.jb";
    d.folder = dir;
    d.result = "OK";
  };
  answer_modals([] { CMainWindow::save_as_job_cb(nullptr, win); }, {key_on_dialog_with("Keep it", FL_Enter)});
  // Restored right after the command, before the checks run.
  jobcmd::wait_newfile = wait_newfile;
  EXPECT_EQ(testutil::read_file(other), "TAVRO\n");
  // The opened record and the job are reset for later tests.
  jobguard::opened("", {});
  drw = drawing();
}
