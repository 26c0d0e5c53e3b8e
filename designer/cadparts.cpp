/*
 * Converts part-list rows "name#cut#poly" to partdata and back, and uses that round trip for every
 * list operation: arranging cut order and direction by signed area, inverting one row, moving a
 * row to the clipboard, and building a part. The selection-based operations read parts.value() and
 * refuse any number outside 1..size. brw2part is the one converter from rows to a part; cad_ok and
 * cad_write_dxf both call it and differ only in where the part goes (appended to drw or written as
 * DXF).
 */
#include "cadparts.h"

#include <cmath>

#include "cadcontours.h"
#include "cadtext.h"
#include "drawing.h"
#include "dxfwriter.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_reverse.h"
#include "geom_text.h"
#include "globals.h"
#include "settings.h"
#include "strutil.h"

partdata cad_part_row(const std::string& row) {
  std::vector<std::string> f = split(row, '#');
  partdata d;
  if (f.size() > 0) d.name = f[0];
  if (f.size() > 1) d.cut = f[1];
  if (f.size() > 2) d.poly = f[2];
  // The signed area of the contour as BREAK_POLY(poly, 24) returns it; the arranging rule chooses
  // the outer contour by its magnitude and decides what to reverse by its sign.
  d.area = polyarea(BREAK_POLY(d.poly, 24));
  return d;
}

std::string cad_part_row_text(const partdata& d) { return d.name + "#" + d.cut + "#" + d.poly; }

bool arangepart4contourcutting(cadlist& parts) {
  if (parts.empty()) return false;
  std::vector<partdata> rows;
  for (const std::string& r : parts.rows) rows.push_back(cad_part_row(r));
  // k is the row of largest absolute area; the strict > keeps the earliest row on a tie, e.g.
  // areas 4, -9, 9 give k = 1.
  std::size_t k = 0;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (std::fabs(rows[i].area) > std::fabs(rows[k].area)) k = i;
  // A positive largest area leaves that row untouched, its cut text included; only a negative one
  // is reversed and relabelled.
  if (rows[k].area < 0) {
    rows[k].poly = INVERT_POLY(rows[k].poly);
    rows[k].cut = "OUTSIDE CUT";
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows of area 0, negative area or NaN area keep both poly and cut. Example areas 4, -9, 2:
    // rows 0 and 2 become INSIDE CUT, row 1 is reversed to OUTSIDE CUT.
    if (i == k || !(rows[i].area > 0)) continue;
    rows[i].poly = INVERT_POLY(rows[i].poly);
    rows[i].cut = "INSIDE CUT";
  }
  // The list is rebuilt: the other rows keep their relative order and the largest goes last, so
  // the example gives rows 0, 2, 1.
  parts.clear();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i != k) parts.add(cad_part_row_text(rows[i]));
  parts.add(cad_part_row_text(rows[k]));
  return true;
}

bool cad_invert_selected(cadlist& parts) {
  int v = parts.value();
  if (v < 1 || v > parts.size()) return false;
  partdata d = cad_part_row(parts.text(v));
  d.poly = INVERT_POLY(d.poly);
  // Any other cut text, such as "CENTRE CUT", is kept; only the contour is reversed.
  if (d.cut == "INSIDE CUT")
    d.cut = "OUTSIDE CUT";
  else if (d.cut == "OUTSIDE CUT")
    d.cut = "INSIDE CUT";
  parts.replace(v, cad_part_row_text(d));
  return true;
}

bool cad_copy_to_clipboard(cadlist& parts) {
  int v = parts.value();
  if (v < 1 || v > parts.size()) return false;
  partdata d = cad_part_row(parts.text(v));
  // The shift is minus the start of the first '|' piece, so the clipboard contour begins at the
  // origin; the row is removed afterwards and the selection follows cadlist::remove.
  std::vector<std::string> pieces = split(d.poly, '|');
  std::string first = pieces.empty() ? std::string() : pieces[0];
  double sx = startX(first), sy = startY(first);
  clip_board = movepolydxdy(d.poly, -sx, -sy);
  parts.remove(v);
  return true;
}

part brw2part(const cadlist& parts) {
  part p;
  p.polylines.clear();
  for (const std::string& row : parts.rows) {
    partdata d = cad_part_row(row);
    polyline pl;
    for (const std::string& piece : polyline_pieces(d.poly)) {
      entity e = convert_from_string(piece);
      // A piece that is no element would only give the cut a hole, and a
      // circle without a radius holds nothing to cut.
      if (!e.known_type() || (e.type == "K" && !(e.r > 0))) continue;
      pl.append(e);
    }
    // A row with no usable element adds no polyline, so the part can hold fewer polylines than the
    // list has rows.
    if (pl.entities.empty()) continue;
    // An open contour keeps its open end: no corner joins its last element
    // to its first.
    const bool open = !cad_contour_closed(pl.entities.front().text, pl.entities.back().text);
    pl.area = d.area;
    if (d.cut == "INSIDE CUT")
      pl.cut_type = "INSIDE";
    else if (d.cut == "OUTSIDE CUT")
      pl.cut_type = "OUTSIDE";
    else
      pl.cut_type = "CENTRE";  // an open or flat contour is cut on its line
    pl.p1x = pl.p1y = pl.p2x = pl.p2y = pl.p3x = pl.p3y = 0;
    pl.lead_x = pl.lead_y = 0;
    pl.lead_index = 1;
    pl.label = "Nothing here";
    // The angles are computed, the sharp corners repaired with them, then computed again so the
    // colinear merge and lead search read angles of the repaired contour.
    pl.calc_angles(QUATERINCH, open);
    pl.calculated_angles_fix_sharp_corners(QUATERINCH, open);
    pl.calc_angles(QUATERINCH, open);
    pl.remove_colinear(open);
    pl.findbestposition4lead();
    p.append(pl);
  }
  p.text = "Nothing Here";
  return p;
}

bool cad_ok(const cadlist& parts) {
  if (parts.empty()) return false;
  part p = brw2part(parts);
  p.text = "Nothing Here";
  drw.append(p);
  return true;
}

std::string cad_dxf_name(const std::string& chosen) {
  // Names shorter than four characters are compared whole: "plan" becomes "plan.dxf", "a.DxF"
  // stays.
  std::string tail = chosen.size() >= 4 ? ucase(chosen.substr(chosen.size() - 4)) : chosen;
  if (tail == ".DXF") return chosen;
  return chosen + ".dxf";
}

bool cad_write_dxf(const cadlist& parts, const std::string& chosen) {
  part p = brw2part(parts);
  p.text = "Nothing Here";
  return one_part2dxf_sheetcam(&p, cad_dxf_name(chosen));
}
