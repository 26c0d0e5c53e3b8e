// Editing the job's selection and the rules behind the sheet view's mouse
// and keys, free of the toolkit: the copies of the array and copy-and-move
// tools, the steps of the move pads and keys, the nearest contour under the
// pointer and the four click tools that edit it, the key actions and the
// view arithmetic of wheel, pan and zoom rectangle.  They work on the job
// `drw` and the history `und`; the main window and the sheet view read their
// widgets and events, call these and repaint.
#pragma once
#include <string>

class drawing;
class part;

// Degrees to radians as the program's geometry counts them (pi taken as
// 3.14159265359).
constexpr double DEG_TO_RAD = 0.017453292519944444;

// ---------------------------------------------------------------- values

// A move step or angle from its text field: the number the whole text is
// (numtext::read_number), 0 for any other text ("2.5mm", "0x10", "1,5").
double edit_value(const std::string& text);

// A count of the array fields: the whole number the text is (numtext::
// read_number; "2.0" is 2).  False for any other text ("1.5", "3x").
bool array_count(const std::string& text, int& n);

// Move of a move-pad arrow or a copy-and-move arrow: the keypad digit k
// (1 bottom left ... 9 top right, 5 none) times the steps (sx, sy).  False
// for a digit that names no direction.
bool keypad_move(int k, double sx, double sy, double& dx, double& dy);

// ---------------------------------------------------------------- copies

// The most copies one array command makes; larger arrays are refused whole
// (so many parts would stall the program for minutes and are never meant).
constexpr long long MAX_ARRAY_COPIES = 10000;

// NX x NY - 1 unselected copies of the selected parts on a grid, a gap of
// QUATERINCH between the boxes of the selection as the last paint measured
// it, to the right (i) and upwards (j).  Counts below 1 add nothing.  False,
// with the job unchanged, when the array would exceed MAX_ARRAY_COPIES.
// `selection` keeps the copies of the last pass.
bool array_it(int nx, int ny);
// The array command on the counts as typed in the fields NX and NY: ""
// when it was made, otherwise why not (the job unchanged).
std::string array_command(const std::string& nx_text, const std::string& ny_text);

// One copy of the selected parts next to them in the keypad direction k,
// with a gap of QUATERINCH; the copies end selected, their originals not.
// `selection` is empty afterwards.
void copy_and_move(int k);

// ---------------------------------------------------------------- keys

// Keys of the sheet view, as the view's key handler names them.
enum class SheetKey { other, a, z, h, j, del, escape, left, right, up, down, page_up, page_down };

// Step and angle of the key moves and rotations for the modifiers held at
// the release: QUATERINCH / 2 and 1 degree without one; alt QUATERINCH / 2
// and 2; ctrl QUATERINCH and 5; shift 2 QUATERINCH and 10 (shift over ctrl
// over alt).
void key_step_and_angle(bool alt, bool ctrl, bool shift, double& step, double& angle);

// The action of a released key on the job and the history; true when the
// job or the history changed.  n_selected is the count of the last paint.
// Every key that edits the job logs the job before the edit, so one undo
// takes the edit back.
bool sheet_key_release(SheetKey key, bool alt, bool ctrl, bool shift);

// ---------------------------------------------------------------- view

// Half width after a wheel turn of dy: multiplied by |dy| x 1.05 for dy > 0,
// divided by it for dy < 0, unchanged for 0.
double wheel_half_width(double half, int dy);

// The view of a zoom rectangle from its press point P1 to its release point
// P2 (world): centre C = the midpoint, half width 2 (Cx - P1x).  False, view
// unchanged, unless Cx - P1x > 0.2 TABLE_inch (dragged to the right and
// wider than 0.4 TABLE_inch).
bool zoom_rectangle_view(double p1x, double p1y, double p2x, double p2y, double& xc, double& yc, double& half);

// ---------------------------------------------------------------- click tools

// The contour nearest to a world point over the whole job (first part and
// first polyline win on equal distances).
struct NearestContour {
  bool found = false;
  unsigned part = 0, polyline = 0, entity = 0;
  double distance = 100000;
  double nx = 0, ny = 0;  // nearest point on the contour
};
NearestContour nearest_contour(const drawing& d, double x, double y);

// What a click tool did.
enum class ClickResult {
  refused,   // refused: the caller beeps (or, given the reason, says it)
  nothing,   // nothing to do (silently)
  done,      // the job changed
};

// The click tools on `drw` at a world point.  The remove and ignore tools
// append their snapshot to `und` before they look for the contour; the lead
// tool appends one before it moves a lead point.
// The remove tool refuses in a job whose longest contour has fewer than 100
// elements, and for a part's outside contour (an open line's part has no
// other); `why` (when given) then gets the reason and what to use instead.
ClickResult remove_polyline_at(double x, double y, std::string* why = nullptr);
ClickResult ignore_polyline_at(double x, double y);
ClickResult remove_node_at(double x, double y);
ClickResult lead_in_at(double x, double y);

// A copy of p moved by (dx, dy).
part moveactivepart4dxy(double dx, double dy, part p);
