// The program's main window: menu bar, tool-bar row, the editing column on
// the left, the sheet view, the cut-planning panel on the right and the
// two-field status line.
#pragma once
#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Overlay_Window.H>

class Fl_Box;
class Fl_Check_Button;
class Fl_Input;
class Fl_Group;
class Fl_Hold_Browser;
class Fl_Input_Choice;
class Fl_Menu_Bar;
class Fl_Radio_Button;
class Fl_Widget;
class MainCanvas;

// The main window: double-buffered, with an overlay plane on which the
// G-code path preview is drawn.
class win_overlay : public Fl_Overlay_Window {
 public:
  win_overlay(int x, int y, int w, int h, const char* title) : Fl_Overlay_Window(x, y, w, h, title) {}
  void resize(int x, int y, int w, int h) override;
  void draw_overlay() override;
};

// Centre button of the move pad: remembers where it was clicked, relative to
// its centre, fx growing to the right and fy upwards, each in -1 .. 1.
class speedbutton : public Fl_Button {
 public:
  double fx = 0;
  double fy = 0;
  speedbutton(int x, int y, int w, int h, const char* label = nullptr) : Fl_Button(x, y, w, h, label) {}
  void draw() override;
  int handle(int event) override;
  // The click position maths of a release at (ex, ey) on a button at
  // (bx, by) of size bw x bh.
  static void click_fraction(int ex, int ey, int bx, int by, int bw, int bh, double& fx, double& fy);
};

class CMainWindow {
 public:
  win_overlay* main_window = nullptr;
  speedbutton* sbtnMOVE = nullptr;
  Fl_Button *btn_GCODE = nullptr, *btn_GCODE2 = nullptr;
  Fl_Radio_Button *r_btn_zoom_center = nullptr, *r_btn_zoom_rectangle = nullptr,
                  *r_btn_deselect_all_part = nullptr, *r_btn_select_parts_rectangle = nullptr,
                  *r_btn_select_one = nullptr, *r_btn_set_lead = nullptr, *r_btn_node = nullptr,
                  *r_btn_poly = nullptr, *r_btn_edit = nullptr;
  Fl_Button *btn_zoom_in = nullptr, *btn_zoom_out = nullptr, *btn_zoom_parts = nullptr,
            *btn_zoom_table = nullptr;
  Fl_Button *btn_info = nullptr, *btn_scale2fit = nullptr;
  Fl_Button *btn_deselect_all = nullptr, *btn_select_all = nullptr, *btn_delete_selected = nullptr;
  Fl_Button *btn_bosenoge = nullptr, *btn_cipele = nullptr, *btn_bosenoge2 = nullptr, *btn_cipele2 = nullptr;
  Fl_Check_Button *cb1 = nullptr, *cb2 = nullptr, *cb3 = nullptr, *cb4 = nullptr, *cb5 = nullptr,
                  *cb6 = nullptr, *cb7 = nullptr;
  Fl_Button *ar77 = nullptr, *ar88 = nullptr, *ar99 = nullptr, *ar66 = nullptr, *ar33 = nullptr,
            *ar22 = nullptr, *ar11 = nullptr, *ar44 = nullptr;
  Fl_Input_Choice* inp_step = nullptr;
  Fl_Button *ar777 = nullptr, *ar888 = nullptr, *ar999 = nullptr, *ar666 = nullptr, *ar333 = nullptr,
            *ar222 = nullptr, *ar111 = nullptr, *ar444 = nullptr;
  Fl_Button *rot1 = nullptr, *rot2 = nullptr;
  Fl_Input_Choice* inp_angle = nullptr;
  Fl_Button* grid1 = nullptr;
  Fl_Input *inp_nx = nullptr, *inp_ny = nullptr;
  Fl_Button *nest_left = nullptr, *nest_down = nullptr;
  Fl_Button *mirrorV = nullptr, *mirrorH = nullptr;
  Fl_Button *undo_it = nullptr, *redo_it = nullptr;
  MainCanvas* canv1 = nullptr;
  Fl_Box *box_status = nullptr, *box_file = nullptr;
  Fl_Menu_Bar* menu_bar = nullptr;
  Fl_Group *grp_tools = nullptr, *grp_zoom = nullptr, *grp_info = nullptr, *grp_select = nullptr,
           *grp_view = nullptr, *grp_gcode = nullptr, *grp_move = nullptr, *grp_rotate = nullptr,
           *grp_array = nullptr, *grp_mirror = nullptr, *grp_copymove = nullptr, *grp_undo = nullptr,
           *grp_nestmove = nullptr, *grp_order = nullptr, *grp_nest = nullptr, *grp_offset = nullptr;
  Fl_Hold_Browser* brwGCODE = nullptr;
  Fl_Button *btnmoveoutup = nullptr, *btnmovezero = nullptr, *btnnewnest = nullptr, *btncheckleads = nullptr,
            *btnleadinall = nullptr;
  Fl_Input *inp_off = nullptr, *inp_dist = nullptr;
  Fl_Button* btnoffset = nullptr;
  // Where the kerf offset and lead distance in force came from, under
  // their group; the fields and this box follow every change of them.
  Fl_Box* box_kerf_source = nullptr;
  int kerf_watch = 0;

  CMainWindow();
  ~CMainWindow();
  CMainWindow(const CMainWindow&) = delete;
  CMainWindow& operator=(const CMainWindow&) = delete;

  void show();
  void statusmsg();
  void redraw_over();
  // Puts a path into the status line's job field (the label is copied).
  void set_file_label(const std::string& path);
  // Refills the move-step choice list for the current unit, item 8 chosen.
  void fill_step_list();
  // The tool bar row's right edge (the job information group's).
  static constexpr int TOOL_BAR_RIGHT = 1301;
  void wrap_tool_bar();

  // Callbacks.
  static void btn_canv1_cb(Fl_Widget* w, void* data);
  static void exit_cb(Fl_Widget* w, void* data);
  static void window_cb(Fl_Widget* w, void* data);
  static void r_btn_zoom_center_cb(Fl_Widget* w, void* data);
  static void r_btn_zoom_rectangle_cb(Fl_Widget* w, void* data);
  static void r_btn_deselect_all_part_cb(Fl_Widget* w, void* data);
  static void r_btn_select_parts_rectangle_cb(Fl_Widget* w, void* data);
  static void r_btn_select_one_cb(Fl_Widget* w, void* data);
  static void r_btn_set_lead_cb(Fl_Widget* w, void* data);
  static void r_btn_node_cb(Fl_Widget* w, void* data);
  static void r_btn_poly_cb(Fl_Widget* w, void* data);
  static void r_btn_edit_cb(Fl_Widget* w, void* data);
  static void cb1_cb(Fl_Widget* w, void* data);
  static void cb2_cb(Fl_Widget* w, void* data);
  static void cb3_cb(Fl_Widget* w, void* data);
  static void cb4_cb(Fl_Widget* w, void* data);
  static void cb5_cb(Fl_Widget* w, void* data);
  static void cb6_cb(Fl_Widget* w, void* data);
  static void cb7_cb(Fl_Widget* w, void* data);

  // The exit question and what follows from its answer.
  void exit_question();

  // Job commands (job_cmds_ui.cpp).
  static void new_job_cb(Fl_Widget* w, void* data);
  static void open_job2_cb(Fl_Widget* w, void* data);
  static void save_job_cb(Fl_Widget* w, void* data);
  static void save_as_job_cb(Fl_Widget* w, void* data);
  static void export_dxf_cb(Fl_Widget* w, void* data);
  static void copy_cb(Fl_Widget* w, void* data);
  static void paste_cb(Fl_Widget* w, void* data);
  static void clear_cb(Fl_Widget* w, void* data);
  static void cpt_cb(Fl_Widget* w, void* data);
  static void pp_cb(Fl_Widget* w, void* data);
  static void blackwhite_cb(Fl_Widget* w, void* data);
  static void tools_cb(Fl_Widget* w, void* data);
  // G-code view (gcodeview_ui.cpp).
  static void gcode1_cb(Fl_Widget* w, void* data);
  static void gcode2_cb(Fl_Widget* w, void* data);
  static void btn_GCODE_cb(Fl_Widget* w, void* data);
  static void brwGCODE_cb(Fl_Widget* w, void* data);
  void gcodemodeON();
  void gcodemodeOFF();
  // Gives the built job commands and the G-code view their widgets and menu
  // items; run at the end of construction.
  void wire_job_commands();

  // Cut planning of the right panel (cutorder_cmds.cpp): solver and manual
  // order of contours and parts, lead-ins for all, the lead check, the kerf
  // fields and the kerf dialog.
  static void btn_cipele_cb(Fl_Widget* w, void* data);
  static void btn_cipele2_cb(Fl_Widget* w, void* data);
  static void btn_bosenoge_cb(Fl_Widget* w, void* data);
  static void btn_bosenoge2_cb(Fl_Widget* w, void* data);
  static void btnleadinall_cb(Fl_Widget* w, void* data);
  static void btncheckleads_cb(Fl_Widget* w, void* data);
  static void btnoffset_cb(Fl_Widget* w, void* data);
  static void inp_off_cb(Fl_Widget* w, void* data);
  static void inp_dist_cb(Fl_Widget* w, void* data);
  // Connects those commands to their widgets and makes them active.
  void wire_cut_planning();
  // Intermediate-code window (zeb_cmds.cpp).
  static void btn_GCODE2_cb(Fl_Widget* w, void* data);
  void wire_zeb();

  // Editing the selection and the view (edit_cmds.cpp): move pad, copy and
  // move, rotate, mirror, array, delete, select, undo and redo, slide, move
  // out, move to the origin corner and the zoom buttons.
  static void ar11_cb(Fl_Widget* w, void* data);
  static void ar22_cb(Fl_Widget* w, void* data);
  static void ar33_cb(Fl_Widget* w, void* data);
  static void ar44_cb(Fl_Widget* w, void* data);
  static void ar66_cb(Fl_Widget* w, void* data);
  static void ar77_cb(Fl_Widget* w, void* data);
  static void ar88_cb(Fl_Widget* w, void* data);
  static void ar99_cb(Fl_Widget* w, void* data);
  static void sbtnMOVE_cb(Fl_Widget* w, void* data);
  static void ar111_cb(Fl_Widget* w, void* data);
  static void ar222_cb(Fl_Widget* w, void* data);
  static void ar333_cb(Fl_Widget* w, void* data);
  static void ar444_cb(Fl_Widget* w, void* data);
  static void ar666_cb(Fl_Widget* w, void* data);
  static void ar777_cb(Fl_Widget* w, void* data);
  static void ar888_cb(Fl_Widget* w, void* data);
  static void ar999_cb(Fl_Widget* w, void* data);
  static void rot1_cb(Fl_Widget* w, void* data);
  static void rot2_cb(Fl_Widget* w, void* data);
  static void mirrorV_cb(Fl_Widget* w, void* data);
  static void mirrorH_cb(Fl_Widget* w, void* data);
  static void grid1_cb(Fl_Widget* w, void* data);
  static void btn_delete_selected_cb(Fl_Widget* w, void* data);
  static void btn_select_all_cb(Fl_Widget* w, void* data);
  static void btn_deselect_all_cb(Fl_Widget* w, void* data);
  static void undo_it_cb(Fl_Widget* w, void* data);
  static void redo_it_cb(Fl_Widget* w, void* data);
  static void nest_left_cb(Fl_Widget* w, void* data);
  static void nest_down_cb(Fl_Widget* w, void* data);
  static void btnmoveoutup_cb(Fl_Widget* w, void* data);
  static void btnmovezero_cb(Fl_Widget* w, void* data);
  static void btn_zoom_in_cb(Fl_Widget* w, void* data);
  static void btn_zoom_out_cb(Fl_Widget* w, void* data);
  static void btn_zoom_parts_cb(Fl_Widget* w, void* data);
  static void btn_zoom_table_cb(Fl_Widget* w, void* data);
  // Connects those commands to their widgets and makes them active.
  void wire_edit_commands();

  // Options, sheet size, about, job information and scale (dialogs_cmds.cpp).
  static void options_cb(Fl_Widget* w, void* data);
  static void material_cb(Fl_Widget* w, void* data);
  static void about_cb(Fl_Widget* w, void* data);
  static void btn_info_cb(Fl_Widget* w, void* data);
  static void btn_scale2fit_cb(Fl_Widget* w, void* data);
  void wire_dialogs();
  // Nesting button and combine command (nest_cmds.cpp), and their wiring.
  static void btnnewnest_cb(Fl_Widget* w, void* data);
  static void combine_cb(Fl_Widget* w, void* data);
  void wire_nesting();

  // Text to contours (fontcmd.cpp): the text window and its clean-up.
  static void font_cb(Fl_Widget* w, void* data);
  void wire_text_command();

  // The part designer (designercmd.cpp): opens the designer window without
  // waiting for it.
  static void CAD_cb(Fl_Widget* w, void* data);
  void wire_designer();

 private:
  std::string file_label_;
  void set_tool(int mode, const char* status);
  void check_box_changed(Fl_Check_Button* box, int& flag);
};

// The status-field text for a tool mode and a selected-part count: the
// language text of tools 11 to 55, and for the selecting tools 33, 44 and 55
// the one-part or several-parts text while parts are selected; "" for the
// other tools.
std::string status_text_for(int tool, int n_selected);

// Ends the program with the given code; replaceable so that tests can watch
// the exit question without ending the test process.
extern void (*end_program)(int code);
