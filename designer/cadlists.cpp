/*
 * Holds the designer's list model and the edits the buttons make on it. cadlist keeps 1-based
 * rows, a selected index and a version counter that every mutating call bumps. The free functions
 * edit one or more lists of a cadlists and then call cad_regenerate, so the intersections and snap
 * points follow the construction. Globals for the pen, the image box and the tool flags live here,
 * and cad_open resets them.
 */
#include "cadlists.h"

#include <cmath>

#include "cadintersect.h"
#include "cadrows.h"
#include "geom_contour.h"
#include "globals.h"
#include "settings.h"
#include "strutil.h"

double xpos = 0, ypos = 0;
double prevx = 0, prevy = 0;
double imageBOX = 0;
int vv_cb1 = 0, vv_cb2 = 0, vv_cb3 = 0, vv_cb4 = 0, vv_cb5 = 0, vv_cb6 = 0, vv_cb7 = 0,
    vv_cb8 = 0, vv_cb9 = 0, vv_cb0 = 0, vv_cbA = 0, vv_cbB = 0;

// ---------------------------------------------------------------- cadlist

std::string cadlist::text(int i) const {
  // An out-of-range index gives an empty string instead of failing.
  if (i < 1 || i > size()) return std::string();
  return rows[static_cast<std::size_t>(i - 1)];
}

void cadlist::add(const std::string& row) {
  rows.push_back(row);
  ++version;
}

void cadlist::replace(int i, const std::string& row) {
  // An out-of-range index changes nothing, not even the version.
  if (i < 1 || i > size()) return;
  rows[static_cast<std::size_t>(i - 1)] = row;
  ++version;
}

void cadlist::remove(int i) {
  if (i < 1 || i > size()) return;
  rows.erase(rows.begin() + (i - 1));
  // The selection follows its row: removing the selected row clears it, and removing a row above
  // shifts it down, so with row 5 selected, removing row 2 leaves row 4 selected.
  if (selected == i)
    selected = 0;
  else if (selected > i)
    --selected;
  ++version;
}

void cadlist::insert(int i, const std::string& row) {
  if (i < 1) i = 1;
  // An index past the end appends without moving the selection. Otherwise a selection at or after
  // i moves with its row, so with row 3 selected, inserting at 3 selects row 4.
  if (i > size()) {
    rows.push_back(row);
  } else {
    rows.insert(rows.begin() + (i - 1), row);
    if (selected >= i) ++selected;
  }
  ++version;
}

void cadlist::clear() {
  rows.clear();
  selected = 0;
  ++version;
}

void cadlist::select(int i) {
  // Any out-of-range index selects nothing (0).
  selected = (i >= 1 && i <= size()) ? i : 0;
  ++version;
}

std::string cadlist::next_name(const std::string& letter) const {
  // Uses the count before the row is added, so "G" on a 4-row list gives G4.
  return letter + int2string(size());
}

// ---------------------------------------------------------------- opening

void cad_open(cadlists& l) {
  imageBOX = (TABLE_im == 0) ? 24 : 500;
  vv_cb1 = vv_cb2 = vv_cb3 = vv_cb4 = vv_cb5 = vv_cb6 = vv_cb7 = vv_cb8 = vv_cb9 = vv_cb0 =
      vv_cbA = 0;
  // Only vv_cbB starts set, so the construction hint right after opening comes from the vv_cbB
  // entry of the draw's table.
  vv_cbB = 1;
  for (cadlist* c : {&l.points, &l.lines, &l.circles, &l.intersections, &l.circles2,
                     &l.polylines, &l.parts})
    c->clear();
  // P1 at the origin is the only row after opening, and regeneration turns it into the first snap
  // point.
  l.points.add("P1 0 0");
  cad_regenerate(l);
}

void cad_regenerate(cadlists& l) {
  l.intersections.clear();
  generate_intersections(l);
}

// ---------------------------------------------------------------- value lists

namespace {

bool inch_set() { return TABLE_inch == 1; }

choicevalues step_values() {
  if (inch_set()) return {{"0", "0.25", "0.5", "1", "2"}, "0"};
  return {{"0", "5", "10", "15", "20", "30"}, "0"};
}

}  // namespace

choicevalues choicesetSTEP1_values() { return step_values(); }

choicevalues choicesetSTEP2_values() { return {{"0", "22.5", "30", "45", "50"}, "0"}; }

choicevalues choicesetSTEP3_values() { return step_values(); }

choicevalues choiceset_GRID_values() {
  if (inch_set()) return {{"0.25", "0.5", "1", "2"}, "1"};
  return {{"5", "10", "15", "20", "30"}, "10"};
}

choicevalues choiceset_SIZE_values() {
  if (inch_set()) return {{"3", "4", "6", "12"}, "3"};
  return {{"5", "50", "100", "150", "200"}, "50"};
}

// ---------------------------------------------------------------- grid

namespace {

// How many values the loop "a = -size; while a < size + step: a += step"
// runs through, counting by the same repeated addition; stops counting past
// `cap` (a step too small to move a runs forever otherwise).
long grid_steps(double step, double size, long cap) {
  long n = 0;
  for (double a = -size; a < size + step; a += step)
    if (++n > cap) break;
  return n;
}

}  // namespace

bool insert_basic_grid_points(cadlist& points, double step, double size) {
  if (!std::isfinite(step) || !std::isfinite(size) || !(step > 0)) return false;
  // size + step and -size must stay finite, otherwise the loop bounds below are not.
  if (!std::isfinite(size + step) || !std::isfinite(-size)) return false;
  long n = grid_steps(step, size, GRID_MAX_ROWS);
  // The loop below adds n * n rows, so the square is capped too. For example, step 10 and size 50
  // give a from -50 to 50, n = 11, and rows G1 to G121.
  if (n > GRID_MAX_ROWS || n * n > GRID_MAX_ROWS) return false;
  int k = 1;
  for (double a = -size; a < size + step; a += step) {
    for (double b = -size; b < size + step; b += step) {
      // a is x and b is y. Names count from G1 on each call, whatever rows already exist.
      points.add("G" + int2string(k) + " " + double_to_string(a, 6) + " " +
                 double_to_string(b, 6));
      ++k;
    }
  }
  return true;
}

bool cad_grid(cadlists& l, const std::string& grid_text, const std::string& size_text) {
  double step = 0, size = 0;
  if (!cad_number(grid_text, step) || !cad_number(size_text, size)) return false;
  // A failed parse or a rejected grid returns before any row is added or anything is regenerated.
  if (!insert_basic_grid_points(l.points, step, size)) return false;
  cad_regenerate(l);
  return true;
}

// ---------------------------------------------------------------- clearing

void cad_clear_construction(cadlists& l) {
  l.points.clear();
  l.circles.clear();
  l.lines.clear();
  cad_regenerate(l);
}

void cad_clear_Ppoints(cadlists& l) {
  l.points.clear();
  cad_regenerate(l);
}

void cad_clear_lines(cadlists& l) {
  l.lines.clear();
  cad_regenerate(l);
}

void cad_clear_circles(cadlists& l) {
  l.circles.clear();
  cad_regenerate(l);
}

void cad_clear_grid_points(cadlists& l) {
  // Walks backward, so removing a row does not shift the rows still to be tested.
  for (int i = l.points.size(); i >= 1; --i)
    if (is_any(l.points.text(i), "G")) l.points.remove(i);
  cad_regenerate(l);
}

// ---------------------------------------------------------------- arc centre

bool cad_arc_centre_pick(cadlists& l) {
  int v = l.circles2.value();
  // The index comes from circles2 but is read from circles; the two share numbering because
  // generate_intersections copies every circle row.
  if (v < 1 || v > l.circles.size()) return false;
  std::vector<std::string> w = split(l.circles.text(v), ' ');
  // The centre is kept as text and is empty when the row is too short.
  gsx = w.size() > 1 ? w[1] : std::string();
  gsy = w.size() > 2 ? w[2] : std::string();
  return true;
}

// ---------------------------------------------------------------- drawn contour

bool do_undo(cadlist& polylines, double* x, double* y) {
  if (polylines.empty()) return false;
  polylines.remove(polylines.size());
  // The pen moves to the end of the new last element. With none left, x becomes -100000, below the
  // -10000 the canvas tests before drawing the rubber band, and y keeps its old value.
  if (!polylines.empty()) {
    std::string last = polylines.text(polylines.size());
    *x = endX(last);
    *y = endY(last);
  } else {
    *x = -100000;
  }
  return true;
}

void startover(cadlist& polylines, double* x) {
  polylines.clear();
  *x = -100000;
}

// ---------------------------------------------------------------- part list moves

namespace {

void swap_rows(cadlist& c, int a, int b) {
  std::string ta = c.text(a);
  // Each replace bumps the version, so a move plus its select bumps it three times.
  c.replace(a, c.text(b));
  c.replace(b, ta);
}

}  // namespace

bool cad_part_up(cadlist& parts) {
  int v = parts.value();
  // The first row cannot move up; the selection follows the moved row.
  if (v < 2 || v > parts.size()) return false;
  swap_rows(parts, v, v - 1);
  parts.select(v - 1);
  return true;
}

bool cad_part_down(cadlist& parts) {
  int v = parts.value();
  // The last row cannot move down.
  if (v < 1 || v >= parts.size()) return false;
  swap_rows(parts, v, v + 1);
  parts.select(v + 1);
  return true;
}

bool cad_part_remove(cadlist& parts) {
  int v = parts.value();
  if (v < 1 || v > parts.size()) return false;
  // cadlist::remove clears the selection, because the removed row is the selected one.
  parts.remove(v);
  return true;
}
