// The designer canvas without the toolkit: its state, the dispatch of its
// mouse and key events (contour drawing, clipboard paste, picking, points,
// the pen and the twelve construction tools) and its drawing through a
// painter.  CADCanvas (cadcanvas.h) is the toolkit widget around it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cadlists.h"
#include "entity.h"

class CadPainter;

// One canvas event in window pixels.
struct CadEvent {
  enum Kind { PUSH, DRAG, RELEASE, MOVE, WHEEL, KEYDOWN, KEYUP, OTHER };
  Kind kind = OTHER;
  int button = 0;  // 1 left, 2 middle, 3 right: of the latest press or release
  int x = 0, y = 0;
  bool shift = false;
  int key = 0;  // the toolkit's key code (CAD_KEY_*)
  int dy = 0;   // wheel amount
};

constexpr int CAD_KEY_TAB = 0xff09;
constexpr int CAD_KEY_ENTER = 0xff0d;
constexpr int CAD_KEY_KP_ENTER = 0xff8d;
constexpr int CAD_KEY_ESCAPE = 0xff1b;
constexpr int CAD_KEY_DELETE = 0xffff;

class CADCanvasCore {
 public:
  struct CADKLIKS {
    std::string kind;  // "P" one point, "L" two points
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double px = 0, py = 0;
  };

  cadlists* lists = nullptr;  // the window's lists
  int mode = 0;  // 0 construction, 9 program, 1 drawing, 2 part list, 8 image
  double last_x = -100000, last_y = -100000;  // end of the contour being drawn
  std::string message = "NO";
  double pan_xc = 0, pan_yc = 0, pan_left = 0;
  int press_x = 0, press_y = 0, drag_x = 0, drag_y = 0;
  bool line_picked = false;
  double pick_x1 = 0, pick_y1 = 0, pick_x2 = 0, pick_y2 = 0;
  bool preview_line = false;
  double prev_x1 = 0, prev_y1 = 0, prev_x2 = 0, prev_y2 = 0;
  bool first_point = false;
  double first_x = 0, first_y = 0;
  bool circle_picked = false;
  double pick_cx = 0, pick_cy = 0, pick_r = 0;
  bool preview_circle = false;
  double prev_cx = 0, prev_cy = 0, prev_r = 0;
  double circle1_x = 0, circle1_y = 0, circle1_r = 0;
  double circle2_x = 0, circle2_y = 0, circle2_r = 0;
  // Circle 1 was taken by the first press of the two-circle tools; a first
  // point set by another tool does not stand for it.
  bool circle1_set = false;
  CADKLIKS klik;
  std::vector<CADKLIKS> kliks;
  double mouse_x = 0, mouse_y = 0;
  int pick_row = -1, pick_element = -1;
  double pick_x = 0, pick_y = 0;
  std::string pick_type;
  std::vector<entity> pick_entities;

  // What the canvas asks of its surroundings; the widget sets the toolkit's
  // versions, tests their own.
  std::function<void()> beep;
  std::function<void()> redraw_request;
  // Input dialog: false when cancelled.
  std::function<bool(const std::string& prompt, std::string& answer)> ask_input;
  // Choice dialog with three answers: 0, 1 or 2.
  std::function<int(const std::string& q, const std::string& a0, const std::string& a1,
                    const std::string& a2)>
      ask_choice;
  // The scale dialog for the measured width: true with the factor when
  // confirmed.
  std::function<bool(double width, double& factor)> ask_scale;
  // A message box for a refusal that needs more than a beep.
  std::function<void(const std::string& text)> tell;
  // The point group's X and Y inputs.
  std::function<void(const std::string& x, const std::string& y)> show_xy;
  // The canvas's own rectangle in window pixels (for the pan).
  int cx0 = 0, cy0 = 0;

  CADCanvasCore();
  virtual ~CADCanvasCore() = default;

  // Handles one event: 1 used, 0 not.
  int handle_event(const CadEvent& ev);
  // Clears the tool state a change of tab clears.
  void clear_tab_state();
  // Draws the canvas of rectangle x, y, w, h.
  void draw_to(CadPainter& p, int x, int y, int w, int h);

 private:
  void do_beep();
  void do_redraw();
  bool snap(double x, double y, double& sx, double& sy);
  // Asks for a number: the default for cancel, an empty answer or one that
  // is not a number.
  double ask_number(int text, double def);
  void regenerate();
  bool add_line(double x1, double y1, double x2, double y2, int decimals = 4);
  bool add_circle(double xc, double yc, double r);
  void clear_tools();

  int pan(const CadEvent& ev);
  int contour_point(double x, double y);
  void choose_arc_centre(double ax, double ay, double bx, double by);
  int keys_drawing(int key);
  int keys_tools(int key);
  int tool_press(double x, double y);
  int tool_move(double x, double y);
};

// The coordinate text of the canvas: "X=1.500 Y=-0.250 inch".
std::string cad_coordinate_text(double x, double y);
