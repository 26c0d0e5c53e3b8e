// The part designer's construction, kept as text rows in seven lists.
//
// The lists are plain data, free of the toolkit.  The designer window owns
// one `cadlists` (a member of the window object, built new at every opening)
// and mirrors each list into its browser widget:
//   - the rows of `cadlist::rows` are the browser's lines, in order;
//   - `cadlist::selected` is the browser's selected line, counted from 1,
//     0 for none (the browsers are of the hold type: one selected row);
//   - `cadlist::version` grows by one at every change of the rows or of the
//     selection made here, so the window refreshes only the browsers whose
//     version moved since its last mirror.
// The model is the truth.  When the user selects a row in a browser, the
// window writes that row number into `selected` (through cadlist::select);
// after every operation of the designer's logic it mirrors the lists back.
//
// Construction rows (points, lines, circles, intersections, arc centres):
// a name and numbers separated by exactly one blank:
//   point "P<n> x y", grid point "G<k> x y", line "L<n> x1 y1 x2 y2",
//   circle "C<n> xc yc r", intersection "I<n> x y".
// n is the number of rows the list held just before the row was added (rows
// are never renumbered, so names repeat).  The contour being drawn holds one
// entity string per row.  Part-list rows are "name#cut#polyline string", the
// cut "OUTSIDE CUT", "INSIDE CUT" or "CENTRE CUT".
#pragma once
#include <string>
#include <vector>

// One list of text rows with at most one selected row.
struct cadlist {
  std::vector<std::string> rows;
  int selected = 0;       // selected row, counted from 1; 0 none
  unsigned version = 0;   // grows at every change made through the members

  int size() const { return static_cast<int>(rows.size()); }
  bool empty() const { return rows.empty(); }
  // Row i counted from 1; "" outside the list.
  std::string text(int i) const;
  void add(const std::string& row);
  // Replaces row i (from 1); outside the list nothing happens.
  void replace(int i, const std::string& row);
  // Removes row i (from 1); the selection follows its row and is cleared
  // when the removed row was selected.
  void remove(int i);
  // Inserts a row before row i (from 1); i past the end appends.
  void insert(int i, const std::string& row);
  void clear();
  // Selects row i (from 1); 0, or a number outside the list, selects none.
  void select(int i);
  // The selected row number, 0 for none (as a browser's value()).
  int value() const { return selected; }
  // "<letter><number of rows>" : the name of the next row of a kind.
  std::string next_name(const std::string& letter) const;
};

// The seven lists of one designer window.
struct cadlists {
  cadlist points;         // point rows (P) and grid rows (G)
  cadlist lines;          // line rows (L)
  cadlist circles;        // circle rows (C)
  cadlist intersections;  // intersection rows (I), derived
  cadlist circles2;       // copy of the circles list: arc-centre pick, derived
  cadlist polylines;      // the contour being drawn: one entity string a row
  cadlist parts;          // contour rows of the part list
};

// Globals of the designer; they survive closing the window.  (clip_board,
// gsx, gsy, imagefilename and zoomchanged live in core/globals.h; the loaded
// background image belongs to the window side.)
extern double xpos, ypos;    // the pen
extern double prevx, prevy;  // the pen's previous point
extern double imageBOX;      // half width of the background image, job units
// Tool flags of the construction canvas; at most one is 1.
extern int vv_cb1, vv_cb2, vv_cb3, vv_cb4, vv_cb5, vv_cb6, vv_cb7, vv_cb8, vv_cb9, vv_cb0,
    vv_cbA, vv_cbB;

// What a window opening sets in the model: imageBOX 24 (inch, TABLE_im 0) or
// 500 (mm); the tool flags all 0 but vv_cbB = 1; all seven lists emptied,
// "P1 0 0" added to the points and the intersections rebuilt.
void cad_open(cadlists& l);

// The regeneration rule: the intersections list emptied, then
// generate_intersections (cadintersect.h) on the six lists.  Every change of
// the points, lines or circles list ends with it.
void cad_regenerate(cadlists& l);

// Value lists of the designer's unit-dependent inputs: the values in menu
// order and the value shown.  The inch set when TABLE_inch is exactly 1.
struct choicevalues {
  std::vector<std::string> values;
  std::string shown;
};
choicevalues choicesetSTEP1_values();  // inp_step1: line step
choicevalues choicesetSTEP2_values();  // inp_step2: angle step
choicevalues choicesetSTEP3_values();  // inp_step3: radius step
choicevalues choiceset_GRID_values();  // inp_grid: grid step
choicevalues choiceset_SIZE_values();  // inp_size: grid half size

// Upper bound of the rows one grid use may add.
constexpr long GRID_MAX_ROWS = 100000;

// Appends grid rows "G<k> a b" (six decimals), a outer from -size, b inner,
// each while below size + step, by repeated addition of step.  A step that
// is not greater than zero, values that are not finite, or a grid of more
// than GRID_MAX_ROWS rows add nothing and return false.
bool insert_basic_grid_points(cadlist& points, double step, double size);

// The grid button with the texts of the grid-step and size inputs: false
// (the caller beeps) when either text is not a number or the grid is refused;
// otherwise the grid rows are added and the intersections rebuilt.
bool cad_grid(cadlists& l, const std::string& grid_text, const std::string& size_text);

// The clear buttons; each ends with the regeneration rule.
void cad_clear_construction(cadlists& l);  // points, circles and lines
void cad_clear_Ppoints(cadlists& l);       // every points row
void cad_clear_lines(cadlists& l);
void cad_clear_circles(cadlists& l);
void cad_clear_grid_points(cadlists& l);   // the rows holding a "G", last to first

// Arc-centre pick: with row v of the arc-centre list selected, words 1 and 2
// of row v of the circles list become gsx and gsy.  False when no row is
// selected (nothing changes).
bool cad_arc_centre_pick(cadlists& l);

// The contour being drawn.  `last_x` = -100000 means no contour in progress.
// do_undo: false (beep) for an empty list; else the last row goes and
// (*x, *y) become the end of the new last row, or *x = -100000 when none is
// left.  startover: empties the list, *x = -100000.
bool do_undo(cadlist& polylines, double* x, double* y);
void startover(cadlist& polylines, double* x);

// Part-list row moves (the selected row v, s rows): false (beep) when
// refused.  Up: v in 2..s, rows v and v-1 swap and v-1 is selected.  Down:
// v in 1..s-1.  Remove: v at least 1.
bool cad_part_up(cadlist& parts);
bool cad_part_down(cadlist& parts);
bool cad_part_remove(cadlist& parts);
