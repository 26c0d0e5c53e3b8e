/*
 * Draws the rows of gcode_file through sheet_painter and builds the list line of each row, with a
 * formatting prefix chosen by its tag. Line and arc moves are scaled to pixels by SCALEX and
 * SCALEY, and the rows of one contour are found between rapid rows tagged "*". The rows are
 * compared with rows_basis, recorded when they were made; when the two differ, a message replaces
 * the marks. For on-screen drawing, draw_gcode_preview runs with an OverlayPainter bound for the
 * duration of the call.
 */
#include "gcodeview.h"

#include <FL/fl_draw.H>

#include "colors.h"
#include "drawing.h"
#include "readable.h"
#include "gcodeline.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "lang.h"
#include "numtext.h"
#include "segment_chords.h"
#include "sheetpainter.h"
#include "sheetview.h"
#include "strutil.h"
#include "uiglobals.h"

const int GCODE_ROUND_CAPS = FL_SOLID | FL_CAP_ROUND;

namespace {

// The sign test comes before the cast, so a negative index is never cast to size_t.
bool row_exists(int i) { return i >= 0 && static_cast<std::size_t>(i) < gcode_file.size(); }

// What the rows were made from, once known.
program_basis rows_basis;

// The 20 x 20 pixel square round the end of a highlighted move.
void end_square(int px, int py) {
  // This sets a 1-pixel solid style that outlasts the call, which is why DRAW_ENTITY sets its
  // style again for each row.
  Painter& p = sheet_painter();
  p.line_style(FL_SOLID, 1);
  const int x = px - 10, y = py - 10;
  p.line(x, y, x + 20, y);
  p.line(x + 20, y, x + 20, y + 20);
  p.line(x + 20, y + 20, x, y + 20);
  p.line(x, y + 20, x, y);
}

}  // namespace

std::string gcode_row_prefix(const std::string& tag) {
  // Rapid rows ("*") share the prefix of cutting rows.
  if (is_cutting_tag(tag) || tag == "*") return "@B6";
  if (tag == "T") return "@B1";
  if (tag == "H") return "@B0@C1";
  if (tag == "F") return "@B0@C2";
  if (tag == "S") return "@B8@C1";
  if (tag == "E") return "@B8@C2";
  return "";
}

std::string gcode_list_line(unsigned i) {
  const gcodeline& r = gcode_file.at(i);
  return gcode_row_prefix(r.tag) + r.text;
}

void D_LINE(double x1, double y1, double x2, double y2, bool highlight) {
  Painter& p = sheet_painter();
  p.line(SCALEX(x1), SCALEY(y1), SCALEX(x2), SCALEY(y2));
  if (highlight) end_square(SCALEX(x2), SCALEY(y2));
}

void D_ARC(double x1, double y1, double x2, double y2, double I, double J, const std::string& cmd, bool highlight) {
  const double a1 = ANGLE_DEG_2_POINTS(x1, y1, I, J);
  const double a2 = ANGLE_DEG_2_POINTS(x2, y2, I, J);
  const std::string dir = cmd == "G02" ? "-" : "+";
  // The radius is measured from the centre to the end point only.
  const double r = calc_distance(I, J, x2, y2);
  const std::string arc = numtext::f6(I) + " " + numtext::f6(J) + " " + numtext::f6(0) + " " + numtext::f6(r) + " " +
                          numtext::f6(a1) + " " + numtext::f6(a2) + " " + dir + " " + numtext::f6(x1) + " " +
                          numtext::f6(y1) + " " + numtext::f6(x2) + " " + numtext::f6(y2) + " A";
  Painter& p = sheet_painter();
  bool any = false;
  int last_x = 0, last_y = 0;
  // BREAK_ARC splits the arc described by the text above into chords, and each chord is drawn as a
  // line; last_x and last_y keep the end of the final chord for the square.
  for_each_chord(BREAK_ARC(arc, 24), [&](double cx1, double cy1, double cx2, double cy2) {
    last_x = SCALEX(cx2);
    last_y = SCALEY(cy2);
    p.line(SCALEX(cx1), SCALEY(cy1), last_x, last_y);
    any = true;
  });
  // `any` guards against an arc that yields no chords, where there is no end to mark.
  if (highlight && any) end_square(last_x, last_y);
}

void DRAW_ENTITY(int i, int width, bool highlight) {
  if (!row_exists(i)) return;
  const gcodeline& r = gcode_file[static_cast<std::size_t>(i)];
  Painter& p = sheet_painter();
  p.line_style(GCODE_ROUND_CAPS, width);
  // Cutting rows are drawn only when is_IBCAO accepts the row; G00 rapids are drawn whatever it
  // returns.
  if (is_IBCAO(static_cast<unsigned>(i))) {
    p.color(highlight ? 88u : static_cast<unsigned>(fl_rgb_color(255, 102, 102)));
    p.line_style(GCODE_ROUND_CAPS, width);
    if (r.cmd == "G01") D_LINE(r.x1, r.y1, r.x2, r.y2, highlight);
    if (r.cmd == "G02" || r.cmd == "G03") D_ARC(r.x1, r.y1, r.x2, r.y2, r.I, r.J, r.cmd, highlight);
  }
  if (r.cmd == "G00") {
    p.color(49);
    p.line_style(FL_SOLID, 1);
    D_LINE(r.x1, r.y1, r.x2, r.y2, highlight);
  }
}

void DRAW_SOME(int n, int width, bool highlight) {
  if (!row_exists(n)) return;
  int first = -1;
  // The search stops at row 1, so row 0 is never tested as a rapid. With n = 5 and a "*" on row 3,
  // first becomes 2; a further "*" on row 9 makes last 9. If row n is itself "*", the rows drawn
  // are n - 1 and n.
  for (int k = n; k >= 1; --k) {
    if (gcode_file[static_cast<std::size_t>(k)].tag == "*") {
      first = k - 1;
      break;
    }
  }
  // When no rapid lies at or above n, nothing is drawn.
  if (first < 0) return;
  const int rows = static_cast<int>(gcode_file.size());
  int last = rows - 1;
  for (int k = n; k < rows; ++k) {
    if (gcode_file[static_cast<std::size_t>(k)].tag == "*") {
      last = k;
      break;
    }
  }
  for (int k = first; k <= last && k < rows; ++k) DRAW_ENTITY(k, width, highlight);
}

void gcode_rows_made_from(const program_basis& b) { rows_basis = b; }

bool gcode_rows_source_known() { return rows_basis.known; }

// An empty program is never out of date.
bool gcode_preview_out_of_date() { return !gcode_file.empty() && !changed_since(rows_basis).empty(); }

void draw_gcode_preview() {
  if (!gcodemode) return;
  Painter& p = sheet_painter();
  if (gcode_preview_out_of_date()) {
    // No marks: they would point where the parts were.
    p.push_clip(iCANVAS_x1, iCANVAS_y1, iCANVAS_w, iCANVAS_h);
    // The colour is shifted from 88 until it contrasts enough with the sheet background.
    p.color(readable_on(88, sheet_background(), READABLE_CONTRAST * CONTRAST_AIM));
    p.font(FL_HELVETICA_BOLD, 16);
    // In lines that the view holds whole.
    int y = iCANVAS_y1 + 55;
    // The text is wrapped to the view width less 30 pixels, one line every 20 pixels, starting 55
    // pixels below the top.
    for (const std::string& line : lines_within(p, L(486), iCANVAS_w - 30)) {
      p.text(line, iCANVAS_x1 + 15, y);
      y += 20;
    }
    p.pop_clip();
    return;
  }
  if (!row_exists(iiiii)) return;
  p.push_clip(iCANVAS_x1, iCANVAS_y1, iCANVAS_w, iCANVAS_h);
  DRAW_SOME(iiiii, 7, false);
  // The highlighted row is drawn last so that it lies over its contour.
  DRAW_ENTITY(iiiii, 7, true);
  p.pop_clip();
  // Restores the default line style for whatever is drawn next.
  p.line_style(0, 0);
}

namespace {

class OverlayPainter : public ToolkitPainter {
 public:
  // Line styles go to fl_line_style unchanged, cap flags included.
  void line_style(int style, int width) override { fl_line_style(style, width); }
};

}  // namespace

void draw_gcode_preview_on_screen() {
  OverlayPainter p;
  // The scope makes p the sheet painter for the draw_gcode_preview call.
  PainterScope scope(p);
  draw_gcode_preview();
}
