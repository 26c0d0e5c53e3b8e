/*
 * Turns typed fields, keypad digits, modifier keys, wheel turns and clicks into edits of the job
 * `drw`. The array and copy-and-move tools gather the selected parts into the shared `selection`
 * buffer, move the copies there and append them back to `drw`, spacing them by the selection box
 * measured at the last paint. Key actions and most click tools log `drw` into `und` before they
 * edit. The click tools all locate their target through nearest_contour.
 */
#include "edit_ops.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "drawing.h"
#include "geom_points.h"
#include "lang.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "undodata.h"

// ---------------------------------------------------------------- values

double edit_value(const std::string& text) { return numtext::number_or_zero(text); }

// Fails, leaving n untouched, for text that is no number, has a fraction or lies outside int;
// "2.0" gives 2, "1.5" and "3e10" give false.
bool array_count(const std::string& text, int& n) {
  double v = 0;
  // The range test must come before the cast, since converting a double outside int is undefined;
  // NaN fails the floor test because NaN never equals itself.
  if (!numtext::read_number(text, v) || v != std::floor(v) || v < INT_MIN || v > INT_MAX) return false;
  n = static_cast<int>(v);
  return true;
}

// The digits follow the numeric keypad: 7 to 9 are the top row (+sy), 1 to 3 the bottom row (-sy),
// and 4 and 6 are left and right; 5 and any other value leave dx and dy untouched.
bool keypad_move(int k, double sx, double sy, double& dx, double& dy) {
  switch (k) {
    case 1: dx = -sx; dy = -sy; return true;
    case 2: dx = 0; dy = -sy; return true;
    case 3: dx = sx; dy = -sy; return true;
    case 4: dx = -sx; dy = 0; return true;
    case 6: dx = sx; dy = 0; return true;
    case 7: dx = -sx; dy = sy; return true;
    case 8: dx = 0; dy = sy; return true;
    case 9: dx = sx; dy = sy; return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- copies

namespace {

// The grid steps of the copy tools: the selected box as last painted plus
// the standard gap.
double step_x() { return drw.sel_xmax - drw.sel_xmin + QUATERINCH; }
double step_y() { return drw.sel_ymax - drw.sel_ymin + QUATERINCH; }

// Counts the selected flags in the parts themselves, so the count is current even when n_selected
// from the last paint is not.
long long count_selected_parts(const drawing& d) {
  long long n = 0;
  for (const part& p : d.parts)
    if (p.selected) ++n;
  return n;
}

}  // namespace

// Counts below 1 return true with nothing added, so the caller reports no refusal.
bool array_it(int nx, int ny) {
  if (nx < 1 || ny < 1) return true;
  // Multiplying as long long keeps nx times ny from overflowing int; 100 x 100 with one part
  // selected gives 9999 copies and passes, while 100 x 101 gives 10099 and is refused.
  const long long copies = (static_cast<long long>(nx) * ny - 1) * count_selected_parts(drw);
  // The refusal comes before any change, so a refused array leaves the job and `selection`
  // untouched.
  if (copies > MAX_ARRAY_COPIES) return false;
  const double sx = step_x(), sy = step_y();
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      // Cell (0, 0) is where the originals already are.
      if (i == 0 && j == 0) continue;
      // The buffer is refilled from `drw` in each pass; copies appended earlier were unselected,
      // so only the originals are picked up again. Each offset is therefore measured from the
      // originals, i * sx and j * sy.
      selection.remove_all();
      for (const part& p : drw.parts)
        if (p.selected) selection.append(p);
      for (unsigned k = 0; k < selection.parts.size(); ++k) selection.move_by_index(k, i * sx, j * sy);
      for (part& p : selection.parts) p.selected = false;
      for (const part& p : selection.parts) drw.append(p);
    }
  }
  return true;
}

std::string array_command(const std::string& nx_text, const std::string& ny_text) {
  const std::string unchanged = " The job is unchanged.";
  int n[2] = {0, 0};
  const std::string* text[2] = {&nx_text, &ny_text};
  const char* name[2] = {"NX", "NY"};
  for (int i = 0; i < 2; ++i) {
    if (!array_count(*text[i], n[i]))
      return std::string("The array count ") + name[i] +
             " must be a whole number (copies across for NX, up for NY): \"" + *text[i] + "\" is not one." +
             unchanged;
  }
  // Both counts have been read before any copy is made, and the first field that fails is the one
  // reported.
  if (!array_it(n[0], n[1]))
    return "An array of " + std::to_string(n[0]) + " x " + std::to_string(n[1]) +
           " of the selected parts makes more than " + std::to_string(MAX_ARRAY_COPIES) +
           " copies, more than one command makes." + unchanged;
  return "";
}

// Both steps are read before the loop, from the box of the selection as last painted.
void copy_and_move(int k) {
  double dx = 0, dy = 0;
  // A digit that names no direction returns before `selection` is emptied.
  if (!keypad_move(k, step_x(), step_y(), dx, dy)) return;
  selection.remove_all();
  for (part& p : drw.parts) {
    if (!p.selected) continue;
    selection.append(p);
    // The originals lose their flag as they are collected, but the buffered copies keep it, so the
    // appended copies end selected.
    p.selected = false;
  }
  selection.move_selected(dx, dy);
  for (const part& p : selection.parts) drw.append(p);
  selection.remove_all();
}

// ---------------------------------------------------------------- keys

void key_step_and_angle(bool alt, bool ctrl, bool shift, double& step, double& angle) {
  // The ifs are applied in order and each overwrites the last, so ctrl+shift gives 2 QUATERINCH
  // and 10 degrees; alt changes only the angle.
  step = QUATERINCH / 2;
  angle = 1;
  if (alt) {
    step = QUATERINCH / 2;
    angle = 2;
  }
  if (ctrl) {
    step = QUATERINCH;
    angle = 5;
  }
  if (shift) {
    step = 2 * QUATERINCH;
    angle = 10;
  }
}

bool sheet_key_release(SheetKey key, bool alt, bool ctrl, bool shift) {
  double step = 0, angle = 0;
  key_step_and_angle(alt, ctrl, shift, step, angle);
  // n_selected is the count from the last paint, not a fresh count of the parts.
  const bool any_selected = drw.n_selected != 0;
  switch (key) {
    case SheetKey::a:
      if (!ctrl) return false;
      drw.select_all();
      return true;
    case SheetKey::z:
      if (!ctrl) return false;
      und.append(drw);
      return true;
    case SheetKey::del:
      if (!ctrl) return false;
      und.append(drw);
      drw.delete_selected();
      return true;
    case SheetKey::escape:
      drw.deselect_all();
      return true;
    case SheetKey::left:
    case SheetKey::right:
    case SheetKey::up:
    case SheetKey::down: {
      // Arrows without a modifier, or with nothing selected, return false and leave the job
      // unchanged.
      if (!(alt || ctrl || shift) || !any_selected) return false;
      double dx = 0, dy = 0;
      if (key == SheetKey::left) dx = -step;
      if (key == SheetKey::right) dx = step;
      // Up adds to y, so world y grows upwards.
      if (key == SheetKey::up) dy = step;
      if (key == SheetKey::down) dy = -step;
      // The snapshot is taken before the move, so one undo restores the job as it was before the
      // key.
      und.append(drw);
      drw.move_selected(dx, dy);
      return true;
    }
    // With shift held, h rotates by 10 x DEG_TO_RAD, about 0.1745 radians; j and page down use the
    // same angle negated.
    case SheetKey::page_up:
    case SheetKey::h:
      if (!any_selected) return false;
      und.append(drw);
      drw.rotate_selected(angle * DEG_TO_RAD);
      return true;
    case SheetKey::page_down:
    case SheetKey::j:
      if (!any_selected) return false;
      und.append(drw);
      drw.rotate_selected(-angle * DEG_TO_RAD);
      return true;
    case SheetKey::other:
      return false;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

// ---------------------------------------------------------------- view

double wheel_half_width(double half, int dy) {
  if (dy == 0) return half;
  // dy = 1 scales the half width by 1.05, dy = -1 divides it by 1.05, and dy = 2 scales it by 2.1.
  const double f = std::abs(dy) * 1.05;
  return dy > 0 ? half * f : half / f;
}

bool zoom_rectangle_view(double p1x, double p1y, double p2x, double p2y, double& xc, double& yc, double& half) {
  const double cx = (p1x + p2x) / 2, cy = (p1y + p2y) / 2;
  // Cx - P1x is half the drag width. The negated test also rejects NaN and drags to the left; a
  // one-inch drag gives 0.5 inch and passes.
  if (!(cx - p1x > 0.2 * TABLE_inch)) return false;
  xc = cx;
  yc = cy;
  // The half width equals the full drag width: a drag from x = 0 to x = 4 gives C = 2 and a half
  // width of 4, so the new view is twice as wide as the rectangle.
  half = 2 * (cx - p1x);
  return true;
}

// ---------------------------------------------------------------- click tools

NearestContour nearest_contour(const drawing& d, double x, double y) {
  NearestContour best;
  for (std::size_t pi = 0; pi < d.parts.size(); ++pi) {
    const part& p = d.parts[pi];
    for (std::size_t li = 0; li < p.polylines.size(); ++li) {
      unsigned idx = 0;
      double nx = 0, ny = 0;
      const double dist = p.polylines[li].distance2polyline(x, y, gTAU, idx, nx, ny);
      // The strict < keeps the first contour on ties; a contour at 100000 or more is never found.
      if (dist < best.distance) {
        best.found = true;
        best.distance = dist;
        best.part = static_cast<unsigned>(pi);
        best.polyline = static_cast<unsigned>(li);
        best.entity = idx;
        best.nx = nx;
        best.ny = ny;
      }
    }
  }
  return best;
}

namespace {

// What takes away a contour the remove tool leaves: its whole part.
std::string delete_part_instead() {
  return "To take away an open line or a whole part, select it (click it with the tool \"" + L(36) +
         "\") and press \"" + L(31) + "\".";
}

// `why` may be null, in which case only the result tells the caller.
ClickResult refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason + " " + delete_part_instead();
  return ClickResult::refused;
}

}  // namespace

ClickResult remove_polyline_at(double x, double y, std::string* why) {
  // This limit is checked before the snapshot, so this refusal adds nothing to `und`.
  if (drw.max_entities <= 99)
    return refuse(why, "The tool \"" + L(39) +
                           "\" works only in a job with a contour of 100 elements or more (the longest here has " +
                           std::to_string(drw.max_entities) + "); it removes holes and lines inside such a part.");
  und.append(drw);
  NearestContour n = nearest_contour(drw, x, y);
  if (!n.found) return ClickResult::nothing;
  part& p = drw.parts[n.part];
  // The outside contour (the last polyline) is never removed.
  if (n.polyline + 1 >= p.polylines.size())
    return refuse(why, "The tool \"" + L(39) + "\" removes holes and lines inside a part, never the part's own "
                       "outline (part " + part_number(n.part) + "; an open line on its own is such a part).");
  // Only inner polylines reach this point; the last one is the outline.
  p.remove(n.polyline);
  return ClickResult::done;
}

ClickResult ignore_polyline_at(double x, double y) {
  und.append(drw);
  NearestContour n = nearest_contour(drw, x, y);
  if (!n.found) return ClickResult::nothing;
  // Toggles the ignore mark of the nearest contour, so a second click on it undoes the first.
  drw.parts[n.part].invertignore(n.polyline);
  return ClickResult::done;
}

ClickResult remove_node_at(double x, double y) {
  // Refused silently, without a snapshot, in jobs whose longest contour has 29 elements or fewer.
  if (drw.max_entities <= 29) return ClickResult::refused;
  und.append(drw);
  NearestContour n = nearest_contour(drw, x, y);
  if (!n.found) return ClickResult::nothing;
  polyline& pl = drw.parts[n.part].polylines[n.polyline];
  long e = n.entity;
  // Clicks on the first two entities do nothing.
  if (e == 0 || e == 1) return ClickResult::nothing;
  const long count = static_cast<long>(pl.entities.size());
  // With 10 entities, only entities 2 to 8 can be taken; a click on 9 is refused.
  if (e > count - 2) return ClickResult::refused;
  const entity& ent = pl.entities[static_cast<std::size_t>(e)];
  // Takes the node at the end of the entity nearer the click, so a click near the end of entity 8
  // of 10 moves to 9 and the check below refuses it.
  if (calc_distance(x, y, ent.x2, ent.y2) < calc_distance(x, y, ent.x1, ent.y1)) ++e;
  if (e > count - 2) return ClickResult::refused;
  pl.remove_node(static_cast<unsigned>(e));
  return ClickResult::done;
}

ClickResult lead_in_at(double x, double y) {
  NearestContour n = nearest_contour(drw, x, y);
  // The contour must lie within QUATERINCH of the click; the snapshot comes only after this check.
  if (!n.found || !(n.distance < QUATERINCH)) return ClickResult::refused;
  und.append(drw);
  polyline& pl = drw.parts[n.part].polylines[n.polyline];
  pl.lead_x = n.nx;
  pl.lead_y = n.ny;
  // The lead point is the nearest point on the contour, stored together with the index of its
  // entity.
  pl.lead_index = n.entity;
  return ClickResult::done;
}

// p is taken by value, so the caller's part stays where it was.
part moveactivepart4dxy(double dx, double dy, part p) {
  p.move_it(dx, dy);
  return p;
}
