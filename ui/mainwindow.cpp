/*
 * Builds the main window and handles its simplest events: the overlay that draws the G-code
 * preview, the speed button between the move arrows, the tool radio buttons and the status line,
 * the display check boxes and the exit question. The constructor lays out every widget in pixels
 * from the screen size, greys the commands that have no callback yet, then lets the wire_
 * functions attach callbacks and activate what they wire. Tool and check-box callbacks write
 * shared globals (tb and v_cb1 to v_cb7) that the sheet view reads when it repaints. Exit and the
 * close box both go through leave_job, so unsaved work is asked about before the program ends.
 */
#include "mainwindow.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "convertcmd.h"
#include "colors.h"
#include "cutorder_cmds.h"
#include "cutparams.h"
#include "globals.h"
#include "drawing.h"
#include "gcodeview.h"
#include "icons.h"
#include "jobfile.h"
#include "jobguard.h"
#include "kerfsource.h"
#include "lang.h"
#include "notice.h"
#include "numfield.h"
#include "numrange.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "textfile.h"
#include "uiglobals.h"
#include "dialog_style.h"
#include "readable.h"

// A function pointer that exit_question calls once the job may go; by default it is std::exit.
void (*end_program)(int code) = std::exit;

// ---------------------------------------------------------------- win_overlay

void win_overlay::resize(int x, int y, int w, int h) { Fl_Overlay_Window::resize(x, y, w, h); }

// The G-code path preview (gcodeview.cpp).
void win_overlay::draw_overlay() { draw_gcode_preview_on_screen(); }

// ---------------------------------------------------------------- speedbutton

void speedbutton::click_fraction(int ex, int ey, int bx, int by, int bw, int bh, double& fx, double& fy) {
  // A button without area gives (0, 0) instead of dividing by zero.
  if (bw <= 0 || bh <= 0) {
    fx = fy = 0;
    return;
  }
  // Maps the click to -1..1 across the button, with y pointing up: on a 38-pixel button at x 48 a
  // click at x 48 gives fx -1, at 67 gives 0 and at 86 gives 1; a click on the top edge gives fy
  // 1.
  fx = 2.0 * (ex - bx) / bw - 1.0;
  fy = -2.0 * (ey - by) / bh + 1.0;
}

int speedbutton::handle(int event) {
  // Every event other than a release is claimed and only redraws, so no event passes through the
  // button; the callback runs once, on release, with fx and fy already set.
  if (event != FL_RELEASE) {
    redraw();
    return 1;
  }
  click_fraction(Fl::event_x(), Fl::event_y(), x(), y(), w(), h(), fx, fy);
  redraw();
  do_callback();
  return 1;
}

void speedbutton::draw() {
  fl_push_clip(x(), y(), w(), h());
  draw_box();
  // Yellow like the arrows around it, in the shade that stands out from the
  // button as the arrows' symbols do.
  fl_color(readable_on(95, color(), SYMBOL_CONTRAST * CONTRAST_AIM));
  // A cross through the middle, inset 5 pixels from each edge, drawn inside the clip set above.
  const int cx = x() + w() / 2;
  const int cy = y() + h() / 2;
  fl_line(cx, y() + 5, cx, y() + h() - 5);
  fl_line(x() + 5, cy, x() + w() - 5, cy);
  fl_line_style(0);
  fl_pop_clip();
}

// ---------------------------------------------------------------- building

namespace {

// Style of a tool-bar or panel group.
Fl_Group* make_group(int x, int y, int w, int h, int label_index = -1) {
  // Every group gets the raised box and the group colour; a label index below zero leaves the
  // group without a label.
  auto* g = new Fl_Group(x, y, w, h);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  if (label_index >= 0) {
    g->copy_label(L(label_index).c_str());
    g->labelsize(16);
    g->labelcolor(col_grp_fnt);
  }
  return g;
}

template <class B = Fl_Button>
B* make_icon_button(int x, int y, int w, int h, Fl_Pixmap* icon, int tooltip_index) {
  // The same builder makes plain buttons and, with B given, the tool radio buttons.
  auto* b = new B(x, y, w, h);
  b->color(col_btn);
  b->selection_color(63);
  b->image(icon);
  b->copy_tooltip(L(tooltip_index).c_str());
  return b;
}

// An arrow button of the move pads, labelled with a toolkit symbol.
Fl_Button* make_arrow(int x, int y, int size, const char* symbol) {
  auto* b = new Fl_Button(x, y, size, size);
  b->copy_label(symbol);
  b->labelcolor(95);
  b->color(col_btn);
  b->selection_color(63);
  return b;
}

// The choice list's own colour is only its frame's: the text field inside
// takes the input colours.
void style_input(Fl_Input_Choice* c) {
  c->color(col_inp);
  c->labelcolor(col_inp_lbfnt);
  c->textcolor(col_inp_fnt);
  c->input()->color(col_inp);
  c->input()->textcolor(col_inp_fnt);
  c->menubutton()->color(col_inp);
}

template <class I>
void style_input(I* in) {
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
}

// A widget whose command belongs to a part of the program not built yet:
// present, greyed and without a callback.
void not_yet(Fl_Widget* w) { w->deactivate(); }

}  // namespace

// Every widget is built into main_window, which owns them all; FLTK nests each widget made between
// a group's construction and its end() inside that group, so the order of the calls below sets the
// layout's nesting.
CMainWindow::CMainWindow() {
  // The icons of a main window destroyed before were freed with it.
  load_icons();
  // The window takes the full screen width and the height less 30 pixels; R is the left edge of
  // the right panel, 170 pixels from the screen's right side.
  const int W = Fl::w();
  const int H = Fl::h() - 30;
  const int R = W - 170;

  main_window = new win_overlay(0, 0, W, H, "VadAdeDav");
  main_window->color(col_win);
  main_window->callback(window_cb, this);

  // The canvas lies between the left column, which ends at x 130, and the right panel; Gcanv1 is
  // the global handle to it.
  canv1 = new MainCanvas(135, 80, W - 310, H - 107);
  canv1->callback(btn_canv1_cb, this);
  Gcanv1 = canv1;

  // Menu bar: each item's path is its language text.  Only the commands
  // that exist are wired; the others stay greyed until they are built.
  menu_bar = new Fl_Menu_Bar(5, 5, W - 10, 25);
  menu_bar->color(col_menu);
  menu_bar->textcolor(col_menu_fnt);
  menu_bar->textsize(16);
  menu_bar->textfont(FL_HELVETICA);
  menu_bar->selection_color(63);
  menu_bar->labelcolor(95);
  struct MenuEntry {
    int text;
    bool divider;
    Fl_Callback* cb;
  };
  const MenuEntry entries[] = {
      {0, true, nullptr},   {1, true, nullptr},   {2, false, nullptr},  {3, true, nullptr},
      {4, true, convert_menu_cb},   {5, true, nullptr},   {6, false, exit_cb},  {7, false, nullptr},
      {8, false, nullptr},  {9, false, nullptr},  {10, true, nullptr},  {11, true, nullptr},
      {14, true, nullptr},  {15, true, nullptr},  {16, false, nullptr}, {17, true, nullptr},
      {18, true, nullptr},  {19, true, nullptr},  {20, false, nullptr}, {21, false, nullptr},
      {22, false, nullptr}, {24, false, nullptr},
  };
  for (const MenuEntry& e : entries) {
    // Entries without a callback are added inactive and without data; wire_job_commands later
    // finds some of them by text and activates them.
    int flags = (e.divider ? FL_MENU_DIVIDER : 0) | (e.cb ? 0 : FL_MENU_INACTIVE);
    menu_bar->add(L(e.text).c_str(), 0, e.cb, e.cb ? this : nullptr, flags);
  }

  // Tool-bar row.
  grp_select = make_group(5, 33, 125, 44);
  btn_deselect_all = make_icon_button(10, 37, 36, 36, bluebox_pixmap, 29);
  btn_select_all = make_icon_button(50, 37, 36, 36, yellowbox_pixmap, 30);
  btn_delete_selected = make_icon_button(90, 37, 36, 36, redbox_pixmap, 31);
  grp_select->end();

  grp_tools = make_group(135, 33, 367, 44);
  struct ToolEntry {
    Fl_Radio_Button** slot;
    int x;
    Fl_Pixmap* icon;
    int tooltip;
    Fl_Callback* cb;
  };
  const ToolEntry tools[] = {
      {&r_btn_zoom_center, 141, centriraj_pixmap, 32, r_btn_zoom_center_cb},
      {&r_btn_zoom_rectangle, 181, zoomrectangle_pixmap, 33, r_btn_zoom_rectangle_cb},
      {&r_btn_deselect_all_part, 221, yellowpointer_pixmap, 34, r_btn_deselect_all_part_cb},
      {&r_btn_select_parts_rectangle, 261, yellowrectangle_pixmap, 35, r_btn_select_parts_rectangle_cb},
      {&r_btn_select_one, 301, eee_pixmap, 36, r_btn_select_one_cb},
      {&r_btn_set_lead, 341, fff_pixmap, 37, r_btn_set_lead_cb},
      {&r_btn_node, 381, node_pixmap, 38, r_btn_node_cb},
      {&r_btn_poly, 421, poly_pixmap, 39, r_btn_poly_cb},
      {&r_btn_edit, 461, edit_pixmap, 40, r_btn_edit_cb},
  };
  for (const ToolEntry& t : tools) {
    Fl_Radio_Button* b = make_icon_button<Fl_Radio_Button>(t.x, 37, 36, 36, t.icon, t.tooltip);
    b->selection_color(fl_rgb_color(0, 128, 128));
    b->callback(t.cb, this);
    // Pressing the tool already chosen runs its callback too, so that its
    // status text comes back after the view has cleared it.
    b->when(FL_WHEN_RELEASE_ALWAYS);
    *t.slot = b;
  }
  // The select-one tool starts pressed.
  r_btn_select_one->value(1);
  grp_tools->end();

  grp_zoom = make_group(510, 33, 166, 44);
  btn_zoom_in = make_icon_button(515, 37, 36, 36, zoomin_pixmap, 41);
  btn_zoom_out = make_icon_button(555, 37, 36, 36, zoomout_pixmap, 42);
  btn_zoom_parts = make_icon_button(595, 37, 36, 36, zoompart_pixmap, 43);
  btn_zoom_table = make_icon_button(635, 37, 36, 36, zoomtable_pixmap, 44);
  grp_zoom->end();

  grp_info = make_group(1255, 33, 46, 44);
  btn_info = make_icon_button(1260, 37, 36, 36, info_pixmap, 45);
  grp_info->end();

  grp_view = make_group(680, 33, 475, 44);
  struct BoxEntry {
    Fl_Check_Button** slot;
    int x, w, label;
    Fl_Color labelcolor;
    Fl_Callback* cb;
  };
  const BoxEntry boxes[] = {
      {&cb1, 685, 67, 46, fl_rgb_color(0, 255, 255), cb1_cb}, {&cb3, 755, 57, 47, fl_rgb_color(0, 255, 255), cb3_cb},
      {&cb2, 815, 70, 48, 216, cb2_cb},                        {&cb4, 888, 57, 49, 216, cb4_cb},
      {&cb5, 947, 66, 50, col_btn_fnt, cb5_cb},                {&cb6, 1016, 56, 51, col_btn_fnt, cb6_cb},
      {&cb7, 1074, 76, 52, col_btn_fnt, cb7_cb},
  };
  for (const BoxEntry& e : boxes) {
    auto* b = new Fl_Check_Button(e.x, 37, e.w, 36);
    b->copy_label(L(e.label).c_str());
    b->box(FL_UP_BOX);
    b->color(col_btn);
    b->selection_color(63);
    // 12-point labels: the check mark shrinks with them, and every label
    // then fits its narrow box.
    b->labelsize(12);
    // Each label colour passes through readable_on against the button colour before use.
    b->labelcolor(readable_on(e.labelcolor, col_btn));
    b->callback(e.cb, this);
    *e.slot = b;
  }
  grp_view->end();

  grp_gcode = make_group(1160, 33, 90, 44);
  btn_GCODE = make_icon_button(1165, 37, 39, 36, gcode_pixmap, 53);
  btn_GCODE2 = make_icon_button(1205, 37, 39, 36, gcode2_pixmap, 548);
  grp_gcode->end();

  // Left column.
  grp_move = make_group(5, 80, 125, 162);
  ar77 = make_arrow(10, 87, 38, "@+53<-");
  ar88 = make_arrow(48, 87, 38, "@+58->");
  ar99 = make_arrow(86, 87, 38, "@+51<-");
  ar44 = make_arrow(10, 125, 38, "@+5<-");
  sbtnMOVE = new speedbutton(48, 125, 38, 38);
  sbtnMOVE->color(col_btn);
  sbtnMOVE->selection_color(63);
  ar66 = make_arrow(86, 125, 38, "@+5->");
  ar11 = make_arrow(10, 163, 38, "@+59<-");
  ar22 = make_arrow(48, 163, 38, "@+58<-");
  ar33 = make_arrow(86, 163, 38, "@+57<-");
  inp_step = new Fl_Input_Choice(10, 205, 115, 30);
  style_input(inp_step);
  // Fills the step list for the current unit and selects its entry, replacing whatever it held.
  fill_step_list();
  grp_move->end();

  grp_rotate = make_group(5, 245, 125, 86);
  rot1 = make_arrow(10, 250, 40, "@+7redo");
  rot2 = make_arrow(85, 250, 40, "@+7undo");
  inp_angle = new Fl_Input_Choice(10, 295, 115, 30);
  style_input(inp_angle);
  inp_angle->add("45");
  inp_angle->add("90");
  // Selects the first entry, 45.
  inp_angle->value(0);
  inp_angle->tooltip("Angle of the rotate buttons, in degrees");
  grp_rotate->end();

  grp_array = make_group(5, 335, 125, 50);
  grid1 = new Fl_Button(10, 340, 40, 40);
  grid1->image(griddd_pixmap);
  grid1->color(col_btn);
  grid1->selection_color(63);
  inp_nx = new Fl_Input(85, 340, 40, 20, "NX:");
  style_input(inp_nx);
  inp_nx->value("2");
  inp_ny = new Fl_Input(85, 360, 40, 20, "NY:");
  style_input(inp_ny);
  inp_ny->value("2");
  grp_array->end();

  grp_copymove = make_group(5, 390, 125, 122);
  ar777 = make_arrow(15, 400, 35, "@+53|<");
  ar888 = make_arrow(50, 400, 35, "@+58>|");
  ar999 = make_arrow(85, 400, 35, "@+51|<");
  ar444 = make_arrow(15, 435, 35, "@+5|<");
  ar666 = make_arrow(85, 435, 35, "@+5>|");
  ar111 = make_arrow(15, 470, 35, "@+59|<");
  ar222 = make_arrow(50, 470, 35, "@+58|<");
  ar333 = make_arrow(85, 470, 35, "@+57|<");
  grp_copymove->end();

  grp_mirror = make_group(5, 515, 125, 45);
  mirrorV = make_icon_button(10, 520, 35, 35, mirrorV_pixmap, 54);
  mirrorH = make_icon_button(50, 520, 35, 35, mirrorH_pixmap, 55);
  btn_scale2fit = make_icon_button(90, 520, 35, 35, scale2fit_pixmap, 56);
  grp_mirror->end();

  grp_undo = make_group(5, 620, 125, 45, 57);
  redo_it = make_arrow(10, 625, 35, "@+3redo");
  redo_it->copy_tooltip(L(58).c_str());
  redo_it->labelcolor(56);
  undo_it = make_arrow(90, 625, 35, "@+3undo");
  undo_it->copy_tooltip(L(59).c_str());
  undo_it->labelcolor(56);
  grp_undo->end();

  // G-code row list, in place of the right panel while the G-code view is on.
  brwGCODE = new Fl_Hold_Browser(R, 80, 125, H - 135);
  brwGCODE->textfont(FL_COURIER);
  brwGCODE->textsize(8);
  brwGCODE->color(col_brw);
  brwGCODE->hide();

  // Right panel.
  grp_nestmove = make_group(R, 90, 165, 45, 60);
  nest_left = make_icon_button(R + 5, 95, 35, 35, nest_left_pixmap, 61);
  nest_down = make_icon_button(R + 45, 95, 35, 35, nest_down_pixmap, 62);
  btnmoveoutup = make_icon_button(R + 85, 95, 35, 35, moveoutup_pixmap, 63);
  btnmovezero = make_icon_button(R + 125, 95, 35, 35, movezero_pixmap, 64);
  grp_nestmove->end();

  grp_order = make_group(R, 155, 165, 45, 65);
  btn_bosenoge = make_icon_button(R + 5, 160, 36, 36, bosenoge_pixmap, 66);
  btn_cipele = make_icon_button(R + 45, 160, 36, 36, cipele_pixmap, 67);
  btn_bosenoge2 = make_icon_button(R + 85, 160, 36, 36, bosenoge2_pixmap, 68);
  btn_cipele2 = make_icon_button(R + 125, 160, 36, 36, cipele2_pixmap, 69);
  grp_order->end();

  grp_nest = make_group(R, 220, 165, 45, 70);
  btnnewnest = make_icon_button(R + 5, 225, 36, 36, nest777_pixmap, 71);
  btnleadinall = make_icon_button(R + 45, 225, 36, 36, li777_pixmap, 72);
  btncheckleads = make_icon_button(R + 85, 225, 36, 36, check777_pixmap, 73);
  grp_nest->end();

  grp_offset = make_group(R, 285, 165, 100, 74);
  inp_off = new Fl_Input(R + 95, 295, 60, 20);
  inp_off->copy_label(L(75).c_str());
  style_input(inp_off);
  numfield::when_finished(inp_off);
  inp_dist = new Fl_Input(R + 95, 325, 60, 20);
  inp_dist->copy_label(L(76).c_str());
  style_input(inp_dist);
  numfield::when_finished(inp_dist);
  btnoffset = new Fl_Button(R + 5, 353, 152, 25);
  btnoffset->copy_label(L(77).c_str());
  btnoffset->color(col_btn);
  btnoffset->labelcolor(col_btn_fnt);
  btnoffset->selection_color(63);
  grp_offset->end();
  // The kerf box is a direct child of the window, not of grp_offset, so the G-code mode hides and
  // shows it on its own.
  box_kerf_source = new Fl_Box(R, 387, 165, 40);
  box_kerf_source->labelsize(10);
  box_kerf_source->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  // Filled once here; the kerf watch set at the end of the constructor refreshes it after that.
  show_kerf_values(this);

  // Status line.
  box_file = new Fl_Box(5, H - 24, 690, 20, "File: ");
  box_file->box(FL_DOWN_BOX);
  box_file->labelfont(FL_COURIER_BOLD);
  // As the status box: the whole line, underscores too, inside the box in
  // whatever font the system serves.
  box_file->labelsize(label_size_to_fit(FL_COURIER_BOLD, 12, 20 - Fl::box_dh(FL_DOWN_BOX)));
  box_file->color(col_grp);
  box_file->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

  box_status = new Fl_Box(705, H - 24, W - 710, 20);
  box_status->copy_label(L(78).c_str());
  box_status->box(FL_DOWN_BOX);
  // At most 12 points, and small enough that descenders and underscores stay
  // inside the 20-pixel box.
  box_status->labelsize(label_size_to_fit(box_status->labelfont(), 12, 20 - Fl::box_dh(FL_DOWN_BOX)));
  box_status->color(col_grp);

  main_window->resizable(canv1);
  main_window->end();
  // Runs after end(), so wrap_tool_bar sees every child; a screen narrower than TOOL_BAR_RIGHT + 5
  // gets the two-row tool bar.
  if (W < TOOL_BAR_RIGHT + 5) wrap_tool_bar();

  // Commands of the job workspace that are not built yet: greyed, no
  // callback.  (Selection, zoom, editing, order, nesting, leads, kerf,
  // G-code and information commands.)
  Fl_Widget* pending[] = {btn_deselect_all, btn_select_all, btn_delete_selected, btn_zoom_in, btn_zoom_out,
                          btn_zoom_parts,   btn_zoom_table, btn_info,           btn_GCODE,   btn_GCODE2,
                          ar77,             ar88,           ar99,               ar44,        sbtnMOVE,
                          ar66,             ar11,           ar22,               ar33,        rot1,
                          rot2,             grid1,          ar777,              ar888,       ar999,
                          ar444,            ar666,          ar111,              ar222,       ar333,
                          mirrorV,          mirrorH,        btn_scale2fit,      redo_it,     undo_it,
                          brwGCODE,         nest_left,      nest_down,          btnmoveoutup, btnmovezero,
                          btn_bosenoge,     btn_cipele,     btn_bosenoge2,      btn_cipele2, btnnewnest,
                          btnleadinall,     btncheckleads,  inp_off,            inp_dist,    btnoffset};
  // Every listed widget is greyed first; the wire_ calls that follow give commands to widgets and
  // activate them, as wire_job_commands does for btn_GCODE and brwGCODE.
  for (Fl_Widget* w : pending) not_yet(w);
  wire_job_commands();
  wire_cut_planning();
  wire_edit_commands();
  wire_dialogs();
  wire_nesting();
  wire_text_command();
  wire_zeb();
  wire_designer();
  // Whichever window changes the kerf offset and lead distance, the panel
  // shows the values the program will be cut with, and their source.
  kerf_watch = kerfsource::watch([this] { show_kerf_values(this); });
}

// On a screen narrower than the tool bar row its last groups (the display
// check boxes, the G-code buttons and the job information) go on a second
// row below the first, starting at the left, and everything under the tool
// bar moves down by one row: every button stays on the screen.
void CMainWindow::wrap_tool_bar() {
  constexpr int ROW = 47;  // a group's height and the gap below it
  Fl_Group* second_row[] = {grp_view, grp_gcode, grp_info};
  // The shift that brings grp_view to x 5: from 680 it moves 675 left, so grp_gcode goes from 1160
  // to 485 and grp_info from 1255 to 580.
  const int moved_from = grp_view->x() - 5;
  for (int i = 0; i < main_window->children(); ++i) {
    Fl_Widget* c = main_window->child(i);
    // The menu bar, the status line and the tool bar row (anything above y 80, the second-row
    // groups included) are left here; those groups move in the last step.
    if (c == menu_bar || c == box_file || c == box_status || c->y() < 80) continue;
    // The canvas and the row list keep their bottom edge: they move down a row and lose a row of
    // height, while everything else only moves.
    if (c == canv1 || c == brwGCODE)
      c->resize(c->x(), c->y() + ROW, c->w(), c->h() - ROW);
    else
      c->position(c->x(), c->y() + ROW);
  }
  for (Fl_Group* g : second_row) g->position(g->x() - moved_from, g->y() + ROW);
}

CMainWindow::~CMainWindow() {
  // Removed first, so the kerf callback cannot reach this window while it is torn down.
  kerfsource::unwatch(kerf_watch);
  free_icons();
  // Cleared only while it still points at this window's canvas.
  if (Gcanv1 == canv1) Gcanv1 = nullptr;
  delete main_window;  // deletes every child, children before their groups
  main_window = nullptr;
}

void CMainWindow::fill_step_list() {
  static const char* const inch[] = {"0.1", "0.2", "0.5", "1.0", "1.5", "2.0", "5.0", "6.0", "12.0", "24.0"};
  static const char* const mm[] = {"1", "2", "5", "10", "15", "20", "50", "60", "100", "200"};
  inp_step->clear();
  // TABLE_im 0 picks the inch list; any other value picks the millimetre list.
  for (const char* s : (TABLE_im == 0 ? inch : mm)) inp_step->add(s);
  // Index 8 is the ninth entry: 12.0 in inches or 100 in millimetres.
  inp_step->value(8);
  // The field has no room for its unit beside it: the pointer shows it.
  inp_step->copy_tooltip(("Step of the move buttons, in " + numrange::length_unit(TABLE_im)).c_str());
}

void CMainWindow::show() {
  redraw_over();
  // WH gets the canvas's place and size before KALKSCALE sets the starting view, which has the
  // same centre and half width as table_view.
  WH(canv1->x(), canv1->y(), canv1->w(), canv1->h());
  KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
  make_readable(main_window);
  main_window->show();
  canv1->redraw();
}

void CMainWindow::redraw_over() { main_window->redraw_overlay(); }

void CMainWindow::set_file_label(const std::string& path) {
  // The text is kept in file_label_ as well as copied into the box.
  file_label_ = path;
  box_file->copy_label(file_label_.c_str());
  box_file->redraw();
}

// ---------------------------------------------------------------- status

std::string status_text_for(int tool, int n_selected) {
  std::string text;
  // The codes are those set_tool stores: 11 zoom centre, 22 zoom rectangle, 33 deselect by
  // rectangle, 44 select by rectangle, 55 select one; the other tools, 66 to 99, get an empty text
  // here.
  switch (tool) {
    case 11: text = L(84); break;
    case 22: text = L(85); break;
    case 33: text = L(86); break;
    case 44: text = L(87); break;
    case 55: text = L(88); break;
    default: break;
  }
  // The selecting tools tell what is selected once anything is.
  const bool selecting = tool == 33 || tool == 44 || tool == 55;
  // Example: tool 44 with one selected part gives L(89), with three gives L(90), and with none
  // keeps the tool's own text; tools 11 and 22 never change with the selection.
  if (selecting && n_selected == 1) text = L(89);
  if (selecting && n_selected > 1) text = L(90);
  return text;
}

void CMainWindow::statusmsg() {
  // Reads the globals tb and drw.n_selected; MainJobWindow::refresh calls this after the repaint,
  // so the count shown is current.
  box_status->copy_label(status_text_for(tb, drw.n_selected).c_str());
  box_status->redraw();
}

void CMainWindow::btn_canv1_cb(Fl_Widget*, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  // A canvas event rewrites the status text from the current tool and selection, then repaints at
  // once.
  self->statusmsg();
  self->canv1->repaint_now();
}

// ---------------------------------------------------------------- tools

void CMainWindow::set_tool(int mode, const char* status) {
  // The status shows the text passed in, not status_text_for's; only select-one passes its
  // language text.
  tb = mode;
  box_status->copy_label(status);
  box_status->redraw();
}

void CMainWindow::r_btn_zoom_center_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(11, "Zoom Center");
}
void CMainWindow::r_btn_zoom_rectangle_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(22, "Zoom Rectangle");
}
void CMainWindow::r_btn_deselect_all_part_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(33, "Deselect by Rectangle");
}
void CMainWindow::r_btn_select_parts_rectangle_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(44, "Select by Rectangle");
}
void CMainWindow::r_btn_select_one_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(55, L(88).c_str());
}
void CMainWindow::r_btn_set_lead_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(66, "Set Lead In.");
}
void CMainWindow::r_btn_node_cb(Fl_Widget*, void* d) { static_cast<CMainWindow*>(d)->set_tool(77, "Remove Node"); }
void CMainWindow::r_btn_poly_cb(Fl_Widget*, void* d) {
  static_cast<CMainWindow*>(d)->set_tool(88, "Remove Polyline");
}
void CMainWindow::r_btn_edit_cb(Fl_Widget*, void* d) { static_cast<CMainWindow*>(d)->set_tool(99, "Edit Polyline"); }

// ---------------------------------------------------------------- check boxes

void CMainWindow::check_box_changed(Fl_Check_Button* box, int& flag) {
  // Any nonzero box value stores 1, and the canvas repaints at once so the change shows without
  // waiting for the event loop.
  flag = box->value() ? 1 : 0;
  canv1->repaint_now();
}

void CMainWindow::cb1_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb1, v_cb1); }
void CMainWindow::cb2_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb2, v_cb2); }
void CMainWindow::cb3_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb3, v_cb3); }
void CMainWindow::cb4_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb4, v_cb4); }
void CMainWindow::cb5_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb5, v_cb5); }
void CMainWindow::cb6_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb6, v_cb6); }
void CMainWindow::cb7_cb(Fl_Widget*, void* d) { auto* s = static_cast<CMainWindow*>(d); s->check_box_changed(s->cb7, v_cb7); }

// ---------------------------------------------------------------- exit

void CMainWindow::exit_cb(Fl_Widget*, void* data) { static_cast<CMainWindow*>(data)->exit_question(); }
// The window's close box runs the same question as the menu's exit entry, so closing the window
// cannot skip it.
void CMainWindow::window_cb(Fl_Widget*, void* data) { static_cast<CMainWindow*>(data)->exit_question(); }

// Back, too, returns no leave, so the program keeps running; end_program(0) runs after no unsaved
// work, Don't save, or a save that was written.
void CMainWindow::exit_question() {
  // Asked only when work would be lost; a save that fails or is declined
  // keeps the program running.
  if (leave_job(JobLeaver::exit_program)) end_program(0);
}
