// The sheet view: the table, the sheet and the job's parts, and the mapping
// between world coordinates (job units, y up) and the view's pixels.
#pragma once
#include <memory>
#include <string>

#include <FL/Fl_Widget.H>

class Painter;

// Pixel rectangle of the sheet view; its world window is MAIN_xc, MAIN_yc,
// MAIN_left (settings) and the edges below.
extern int iCANVAS_x1, iCANVAS_y1, iCANVAS_w, iCANVAS_h;
extern double MAIN_xx1, MAIN_xx2, MAIN_yy1, MAIN_yy2;

class MainCanvas : public Fl_Widget {
 public:
  int selected_count = 0;       // selected parts met during the current paint
  int press_x = 0, press_y = 0;  // latest press, relative to the view's corner
  int drag_x = 0, drag_y = 0;    // latest drag or release, same origin
  bool rubber_band = false;      // a rubber-band rectangle is being dragged
  bool painting = false;         // a paint is in progress
  double pan_xc = 0, pan_yc = 0, pan_left = 0;  // view saved at a right-button press
  int button = 0;                // mouse button of the latest event

  MainCanvas(int x, int y, int w, int h, const char* label = nullptr);
  ~MainCanvas() override;
  void draw() override;
  // Mouse and keys of the view (sheetview_input.cpp).
  int handle(int event) override;

  // The whole paint pass through `p`; (pointer_x, pointer_y) is the mouse
  // position in window coordinates, read only for the rubber band.
  void paint(Painter& p, int pointer_x, int pointer_y);

  // Redraws the view at once and flushes the display; when no real paint
  // happened (the window is not mapped) the same pass runs without drawing,
  // so the values the paint stores are current either way.
  void repaint_now();

  // Number of paint passes run so far (real or not).
  unsigned long paints() const { return paints_; }

 private:
  unsigned long paints_ = 0;
  // What the view keeps of each contour between paints (sheetview.cpp): a
  // view of its own, such as a second canvas, keeps its own.
  struct contour_chords;
  std::unique_ptr<contour_chords> kept_;
};

// View mapping.  WH refuses a rectangle without width or height and
// KALKSCALE a half width that is not a positive finite number (or a centre
// that is not finite): the previous view stays.
void WH(int x, int y, int w, int h);
void KALKSCALE(double xc, double yc, double half);
void ZOOMSQ(double x1, double x2, double y1, double y2);
int SCALEX(double x);
int SCALEY(double y);
double UNSCALEX(int px);
double UNSCALEY(int py);

// One line between the pixels of two world points, current colour and style.
void draw_line(double x1, double y1, double x2, double y2);

// Draws a segment string (chords "x1 y1 x2 y2|"), returns the box of the
// chords' end points (100000 / -100000 when nothing was drawn), with node
// squares when v_cb6 is 1 and an arrowhead on the middle chord when asked.
// A piece without four readable numbers is skipped.
void crtaj_all(const std::string& s, double* xmin, double* xmax, double* ymin, double* ymax, bool arrows);

// Chords per half turn for a part with n arcs and circles: 24 for one, 18
// for two, 12 for more; `current` for none.
int chords_for_arcs(int n_arcs, int current);

// The colour the sheet view is filled with: black, white when the user
// chose a white background, red while the program is busy.  Texts drawn on
// the sheet are shaded to read on it.
unsigned sheet_background();

// Drawing colour of a contour: its cut side's colour, then 39 when it is
// ignored, the selection colour when its part is selected, and magenta
// (248) when its part has a problem; the later rule wins.
unsigned contour_color(const std::string& cut_type, bool ignored, bool part_selected, bool part_problem);
