// The part-designer window: six pages of inputs, buttons and construction
// lists on the left, the drawing canvas on the right.  The window owns the
// construction (a cadlists model) and shows each list in a browser.
#pragma once
#include <string>

#include "cadlists.h"

class CADCanvas;
class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Input;
class Fl_Group;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Input_Choice;
class Fl_Radio_Button;
class Fl_Tabs;
class Fl_Text_Buffer;
class Fl_Text_Editor;
class Fl_Widget;

class CWinCAD {
 public:
  Fl_Double_Window* windowCAD = nullptr;
  CADCanvas* canvas = nullptr;
  Fl_Tabs* tabs = nullptr;
  Fl_Group *tab_construction = nullptr, *tab_draw = nullptr, *tab_parts = nullptr,
           *tab_image = nullptr, *tab_program = nullptr, *tab_lists = nullptr;
  Fl_Hold_Browser *brw_points = nullptr, *brw_lines = nullptr, *brw_circles = nullptr,
                  *brw_intersections = nullptr, *brw_circles2 = nullptr,
                  *brw_polylines = nullptr, *brw_parts = nullptr;
  Fl_Input *inp_X = nullptr, *inp_Y = nullptr, *inp_step = nullptr, *inp_angle = nullptr,
                 *inp_dist = nullptr;
  Fl_Input* inp_D = nullptr;
  Fl_Input_Choice* inp_step1 = nullptr;
  Fl_Input *inp_X1 = nullptr, *inp_Y1 = nullptr, *inp_X2 = nullptr, *inp_Y2 = nullptr;
  Fl_Input *inp_XS = nullptr, *inp_YS = nullptr, *inp_LA = nullptr;
  Fl_Input_Choice* inp_step2 = nullptr;
  Fl_Input *inp_XC = nullptr, *inp_YC = nullptr, *inp_R = nullptr;
  Fl_Input_Choice* inp_step3 = nullptr;
  Fl_Input_Choice *inp_grid = nullptr, *inp_size = nullptr;
  Fl_Input* inp_radius = nullptr;
  Fl_Button *btn_radius = nullptr, *btn_radius2 = nullptr;
  Fl_Input* inp_image = nullptr;
  Fl_Text_Editor* editor = nullptr;
  Fl_Text_Buffer* textbuf = nullptr;
  Fl_Input_Choice* btn_CCMD = nullptr;
  Fl_Radio_Button* tool_buttons[12] = {};

  // The construction shown in the lists; rebuilt at every opening.
  cadlists lists;

  CWinCAD() = default;
  ~CWinCAD();
  CWinCAD(const CWinCAD&) = delete;
  CWinCAD& operator=(const CWinCAD&) = delete;

  // Builds and shows the window.  A window left hidden by its own close
  // button is destroyed first.
  void show();
  // Hides the window and destroys every widget.
  void hide();
  // Whether the window may close: true when it holds no work that closing
  // would lose (cad_unsaved_work), or when the user answers to discard it;
  // `reason` leads the question.
  bool may_close(const std::string& reason = "");
  bool shown() const;

  // Shows every list whose rows or selection changed in its browser.
  void mirror();
  // Mirror, then redraw the canvas.
  void refresh();
  // The page-to-mode rule for the selected page.
  void page_changed();

  // Callbacks (the window object is the user data).
  static void windowCAD_cb(Fl_Widget* w, void* d);
  static void tabs_cb(Fl_Widget* w, void* d);
  static void btn_cancel_cb(Fl_Widget* w, void* d);
  static void btn_zoomin_cb(Fl_Widget* w, void* d);
  static void btn_zoomout_cb(Fl_Widget* w, void* d);
  static void btn_XY_cb(Fl_Widget* w, void* d);
  static void ar_888_cb(Fl_Widget* w, void* d);
  static void ar_666_cb(Fl_Widget* w, void* d);
  static void ar_222_cb(Fl_Widget* w, void* d);
  static void ar_444_cb(Fl_Widget* w, void* d);
  static void btn_AA_cb(Fl_Widget* w, void* d);
  static void btn_L_cb(Fl_Widget* w, void* d);
  static void btn_R_cb(Fl_Widget* w, void* d);
  static void btn_H_cb(Fl_Widget* w, void* d);
  static void btn_V_cb(Fl_Widget* w, void* d);
  static void btn_LINE_cb(Fl_Widget* w, void* d);
  static void btn_LA_cb(Fl_Widget* w, void* d);
  static void btn_C_cb(Fl_Widget* w, void* d);
  static void btn_clearconstruction_cb(Fl_Widget* w, void* d);
  static void btn_clear_lines_cb(Fl_Widget* w, void* d);
  static void btn_clear_circles_cb(Fl_Widget* w, void* d);
  static void btn_clear_Ppoints_cb(Fl_Widget* w, void* d);
  static void btn_basicconstruction_cb(Fl_Widget* w, void* d);
  static void btn_clear_points_cb(Fl_Widget* w, void* d);
  static void tool_cb(Fl_Widget* w, void* d);
  static void btn_convert2arc_cb(Fl_Widget* w, void* d);
  static void btn_copy_cb(Fl_Widget* w, void* d);
  static void btn_startover_cb(Fl_Widget* w, void* d);
  static void btn_doundo_cb(Fl_Widget* w, void* d);
  static void brw_circles2_cb(Fl_Widget* w, void* d);
  static void btn_clearclipboard_cb(Fl_Widget* w, void* d);
  static void brw_select_cb(Fl_Widget* w, void* d);
  static void btn_up_cb(Fl_Widget* w, void* d);
  static void btn_down_cb(Fl_Widget* w, void* d);
  static void btn_copyclipboard_cb(Fl_Widget* w, void* d);
  static void btn_remove_cb(Fl_Widget* w, void* d);
  static void btn_remove_all_cb(Fl_Widget* w, void* d);
  static void btn_invert_cb(Fl_Widget* w, void* d);
  static void btn_contour_cb(Fl_Widget* w, void* d);
  static void btn_radius_cb(Fl_Widget* w, void* d);
  // The circle radius and the corner radius when the user finishes with
  // them (Enter, leaving): a radius outside its range is refused with the
  // message, and the field shows the radius in use again.
  static void inp_R_cb(Fl_Widget* w, void* d);
  static void inp_radius_cb(Fl_Widget* w, void* d);
  std::string R_in_use, radius_in_use;  // the last radius each of them took
  static void btn_ok_cb(Fl_Widget* w, void* d);
  static void btn_dxf_cb(Fl_Widget* w, void* d);
  static void btn_FILE1_cb(Fl_Widget* w, void* d);
  static void btn_FILE2_cb(Fl_Widget* w, void* d);
  static void btn_CCMD_cb(Fl_Widget* w, void* d);
  static void btn_RUN_cb(Fl_Widget* w, void* d);
  static void btn_CLR_cb(Fl_Widget* w, void* d);
  static void btn_HLP_cb(Fl_Widget* w, void* d);
  static void btn_generate_intersections_cb(Fl_Widget* w, void* d);
  static void btn_box_cb(Fl_Widget* w, void* d);

  // The two choosers, replaceable by tests: the chosen path, "" when
  // cancelled.
  static std::string (*choose_image_file)();
  static std::string (*choose_dxf_file)();
  // Tells the user which program lines did nothing (a message box),
  // replaceable by tests.
  static void (*show_program_messages)(const std::string& text);
  // Asks whether to discard unsaved work (cad_discard_question): true only
  // for a deliberate discard; Return, Escape and the close box go on
  // drawing.  Replaceable by tests.
  static bool (*ask_discard)(const std::string& question);

 private:
  unsigned shown_version_[7] = {};
  void build();
  void clear_pointers();
  void after_canvas_event();
  static void canvas_event_cb(void* d);
};

extern CWinCAD winCAD;

// Room left free on either side of a button's label inside its box.
constexpr int CAD_LABEL_PAD = 2;
// True when the widget's label, measured in its own font and size, fits
// inside the widget's box with CAD_LABEL_PAD to spare on either side.
bool cad_label_fits(const Fl_Widget* w);
// Lowers the widget's label size (down to 8 at least) until its label fits.
void cad_fit_label(Fl_Widget* w);

// The web address the lists page's link button opens.
extern const char* const CAD_LINK_ADDRESS;
