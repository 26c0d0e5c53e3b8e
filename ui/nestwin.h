// The nesting window: a canvas showing the table, the sheet and the nesting
// items coloured by status; fields for the arc flattening, the gap and the
// outline thinning; buttons that nest the whole job and save the placements
// into it; and a hidden panel of step buttons that runs the placement one
// operation at a time, shown when the simplify field holds the access code.
//
// The window lives beside the sheet view because its canvas draws through
// the sheet view's painter interface (sheetpainter.h), so tests record what
// it draws exactly as they record the sheet view.
#pragma once
#include <functional>
#include <string>

#include <FL/Fl_Widget.H>

#include "nestrun.h"

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Group;
class Fl_Input_Choice;
class Fl_Progress;
class Fl_Tabs;
class Painter;

// View mapping of the nesting canvas: its pixel rectangle and its world
// window (job units, y up), with the sheet view's formulas.
extern int iNEST_X, iNEST_Y, iNEST_W, iNEST_H;
extern double NEST_xc, NEST_yc, NEST_left;
extern double NEST_xx1, NEST_xx2, NEST_yy1, NEST_yy2;

// Stores the pixel rectangle; a rectangle without width or height is refused.
void NESTWH(int x, int y, int w, int h);
// World window from a centre and a half width; the height follows the
// pixel rectangle last stored (square before any).  A half width that is not
// a positive finite number, or a centre that is not finite, is refused.
void NESTKALKSCALE(double xc, double yc, double half);
int NESTSCALEX(double x);
int NESTSCALEY(double y);
// The four sides of a pixel rectangle, as four lines.
void NESTcrtajbox(int x1, int y1, int x2, int y2);
// Every chord of a segment string as one line, both ends placed by the
// item's placement (rotation by `angle` degrees about (cx, cy), then the
// move by (dx, dy)).  The box arguments are not used.
void crtaj_N(const std::string& s, double xmin, double xmax, double ymin, double ymax, double dx, double dy,
             double angle, double cx, double cy);

// The nesting canvas: draws `wdrw`; takes every event and does nothing with
// it (no mouse, no keys).
class NESTCanvas : public Fl_Widget {
 public:
  NESTCanvas(int x, int y, int w, int h, const char* label = nullptr);
  ~NESTCanvas() override;
  void draw() override;
  int handle(int event) override;

  // The drawing through `p`.
  void paint(Painter& p);
  // Number of drawings so far.
  unsigned long paints() const { return paints_; }

 private:
  unsigned long paints_ = 0;
};

// The access code of the step panel: the first line of NEST_CODE_FILE in the
// working folder; a missing file or an empty line gives NEST_CODE_DEFAULT.
constexpr const char* NEST_CODE_FILE = "nestcode.txt";
constexpr const char* NEST_CODE_DEFAULT = "tolvera";
std::string nest_access_code();

// Messages of the nesting window and the nesting command; tests replace the
// hook to read them without a modal box.
extern std::function<void(const std::string&)> nest_message_hook;
void nest_message(const std::string& text);

// The closing message of a nest-all run (nest_closing_message), and, when
// placed parts leave the sheet, their count on a line of its own.
std::string nest_run_message(const WWdrw& best, const NestRunReport& report);

class CWinNEST {
 public:
  Fl_Double_Window* window = nullptr;
  NESTCanvas* canvas = nullptr;
  // Step panel.
  Fl_Tabs* tabs = nullptr;
  Fl_Group *tab1 = nullptr, *tab2 = nullptr, *tab3 = nullptr, *tab4 = nullptr;
  Fl_Button *btn_1 = nullptr, *btn_2 = nullptr, *btn_3 = nullptr;
  Fl_Button *ar8888 = nullptr, *ar6666 = nullptr, *ar2222 = nullptr, *ar4444 = nullptr;
  Fl_Button *btndofirst = nullptr, *btnfindnext = nullptr, *btnfreearea = nullptr, *btntry = nullptr;
  // Settings.
  Fl_Group* grp_settings = nullptr;
  Fl_Input_Choice *inp_step = nullptr, *inp_gap = nullptr, *inp_simplify = nullptr;
  Fl_Button* btnreset = nullptr;
  // Actions.
  Fl_Group* grp_actions = nullptr;
  Fl_Progress* progress = nullptr;
  Fl_Button *btnall = nullptr, *btnclose = nullptr, *btnsave = nullptr;
  // What the window says about the gap field with the present kerf offset
  // and lead distance (nest_gap_warning); hidden when there is nothing.
  Fl_Box* gap_note = nullptr;
  // Set while a nest-all run works; close and the title bar's close then
  // set stop_requested, and the run stops after the placement it is on.
  bool running = false;
  bool stop_requested = false;
  // Set when a nest-all run finished during this showing: only such a
  // result may be saved into the job.
  bool run_done = false;
  NestRunReport last_report;

  CWinNEST() = default;
  CWinNEST(const CWinNEST&) = delete;
  CWinNEST& operator=(const CWinNEST&) = delete;

  // Builds a new window (deleting the previous showing's), shows it, and
  // prepares the outlines and fills the model as on opening.
  void show();
  bool shown() const;

  static void btnreset_cb(Fl_Widget* w, void* data);
  static void btnall_cb(Fl_Widget* w, void* data);
  static void btnsave_cb(Fl_Widget* w, void* data);
  static void btnclose_cb(Fl_Widget* w, void* data);
  static void inp_gap_cb(Fl_Widget* w, void* data);
  static void windowNEST_cb(Fl_Widget* w, void* data);
  static void btn_1_cb(Fl_Widget* w, void* data);
  static void btn_2_cb(Fl_Widget* w, void* data);
  static void btn_3_cb(Fl_Widget* w, void* data);
  static void ar8888_cb(Fl_Widget* w, void* data);
  static void ar6666_cb(Fl_Widget* w, void* data);
  static void ar2222_cb(Fl_Widget* w, void* data);
  static void ar4444_cb(Fl_Widget* w, void* data);
  static void btndofirst_cb(Fl_Widget* w, void* data);
  static void btnfindnext_cb(Fl_Widget* w, void* data);
  static void btnfreearea_cb(Fl_Widget* w, void* data);
  static void btntry_cb(Fl_Widget* w, void* data);

 private:
  void build();
  void redraw_canvas();
  void update_gap_note();
  // Closes the window; a running nest-all stops at its next placement.
  void close();
  // The widgets that start work, off while a run works.
  void set_busy(bool busy);
};

extern CWinNEST winNEST;

// The view of the whole table: centre of the table, half width
// TABLE_w / 2 + TABLE_inch.
void nest_table_view();
