/*
 * Draws the G-code window's table straight from the shared gcode_file vector: each cell reads its
 * row by index, so rr must be called with the new size whenever gcode_file changes. The row's tag
 * colours the "Line" cell, and every other column uses the "W" style. Column headers go through
 * draw_header_cell. The font is set once per page at CONTEXT_STARTPAGE, before any cell is drawn.
 */
#include "gcodetable.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdio>

#include "programwords.h"
#include "colors.h"
#include "gcodeline.h"
#include "strutil.h"

namespace {
constexpr int COLUMNS = 14;
const char* const HEADERS[COLUMNS] = {"#",  "Line", "T",  "CMD", "x1", "y1",   "z1",
                                      "x2", "y2",   "z2", "I",   "J",  "AREA", "ANGLE"};
// A width of 0 hides the z1 and z2 columns, while cell_text still serves them.
const int WIDTHS[COLUMNS] = {80, 700, 50, 50, 120, 120, 0, 120, 120, 0, 120, 120, 120, 120};

// Returns false for a tag it does not know, and Draw_Data then leaves that cell undrawn. A row
// with an empty tag gets the yellow ground.
bool style_colours(const std::string& style, Fl_Color& bg, Fl_Color& fg) {
  const Fl_Color move = fl_rgb_color(4, 255, 204), grey55 = fl_rgb_color(55, 55, 55),
                 comment = fl_rgb_color(222, 2, 2);
  if (style.empty()) bg = fl_rgb_color(204, 204, 0), fg = 88;
  else if (style == "W") bg = fl_rgb_color(77, 77, 77), fg = 255;
  else if (style == "H") bg = 56, fg = 88;
  else if (style == "F") bg = 56, fg = 63;
  else if (style == "S") bg = grey55, fg = 88;
  else if (style == "E") bg = grey55, fg = 63;
  else if (style == "B" || style == "A") bg = move, fg = 88;
  else if (style == "C" || style == "I" || style == "O" || style == "*") bg = move, fg = 56;
  else if (style == "T" || style == "t") bg = comment, fg = 255;
  else return false;
  return true;
}
}  // namespace

MyTable::MyTable(int x, int y, int w, int h, const char* label) : Fl_Table(x, y, w, h, label) {
  rows(0);
  row_header(0);
  row_height_all(20);
  row_resize(0);
  cols(COLUMNS);
  col_header(1);
  col_width_all(80);
  for (int c = 0; c < COLUMNS; ++c) col_width(c, WIDTHS[c]);
  // The "Line" column gives way so that the columns of the unscrolled view
  // up to "CMD" end where the vertical scroll bar begins: no header is cut
  // there.
  const int bar = Fl::scrollbar_size();
  // For example, with w 860, a frame of 4 and a bar of 16: 860 - 4 - 16 - 80 - 50 - 50 = 660. That
  // is below 700, so "Line" shrinks to 660. A room of 0 or less, or of 700 or more, keeps the
  // width of 700.
  const int room = w - Fl::box_dw(box()) - bar - WIDTHS[0] - WIDTHS[2] - WIDTHS[3];
  if (room > 0 && room < WIDTHS[1]) col_width(1, room);
  col_resize(0);
  end();
}

void MyTable::rr(int n) {
  rows(n);
  // Set again after rows() so that rows added by a larger n also get height 20.
  row_height_all(20);
}

std::string MyTable::cell_text(int row, int col) {
  if (row < 0 || row >= static_cast<int>(gcode_file.size())) return "";
  gcodeline& g = gcode_file[row];
  switch (col) {
    // Writes the number into the row's N as it is drawn, and always uses the row index. A "%" row
    // gets no number, so it stays a bare program end.
    case 0: g.N = is_percent_row(g.text) ? "" : line_number(row); return g.N;
    case 1: return g.text;
    case 2: return g.tag;
    case 3: return g.cmd;
    case 4: return double_to_string(g.x1, 4);
    case 5: return double_to_string(g.y1, 4);
    case 6: return double_to_string(g.z1, 4);
    case 7: return double_to_string(g.x2, 4);
    case 8: return double_to_string(g.y2, 4);
    case 9: return double_to_string(g.z2, 4);
    case 10: return double_to_string(g.I, 4);
    case 11: return double_to_string(g.J, 4);
    case 12: return double_to_string(g.area, 4);
    case 13: return double_to_string(g.angle, 4);
    default: return "";
  }
}

void draw_header_cell(const char* s, int x, int y, int w, int h, Fl_Color bg) {
  fl_push_clip(x, y, w, h);
  fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, bg);
  fl_color(56);
  fl_draw(s, x, y, w, h, FL_ALIGN_CENTER);
  fl_pop_clip();
}

void MyTable::DrawHeader(const char* s, int x, int y, int w, int h) {
  draw_header_cell(s, x, y, w, h, row_header_color());
}

void MyTable::Draw_Data(const char* s, int x, int y, int w, int h, const std::string& style) {
  Fl_Color bg, fg;
  if (!style_colours(style, bg, fg)) return;
  fl_push_clip(x, y, w, h);
  fl_color(bg);
  fl_rectf(x, y, w, h);
  // The row's text colour, in the nearest shade that reads on its ground.
  fl_color(readable_on(fg, bg));
  fl_draw(s, x + 2, y, w - 2, h, FL_ALIGN_LEFT, nullptr, 1);
  // Puts back the widget's colour so drawing after this cell does not keep the cell's text colour.
  fl_color(color());
  fl_pop_clip();
}

void MyTable::draw_cell(TableContext context, int row, int col, int x, int y, int w, int h) {
  switch (context) {
    case CONTEXT_STARTPAGE:
      fl_font(FL_COURIER, 18);
      return;
    case CONTEXT_COL_HEADER:
      if (col >= 0 && col < COLUMNS) DrawHeader(HEADERS[col], x, y, w, h);
      return;
    case CONTEXT_ROW_HEADER: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d", row);
      DrawHeader(buf, x, y, w, h);
      return;
    }
    case CONTEXT_CELL: {
      // Rows beyond the program (a table not yet shrunk) draw nothing.
      if (row < 0 || row >= static_cast<int>(gcode_file.size())) return;
      // Only the "Line" column shows the row's kind by colour; the rest share one grey style.
      std::string style = col == 1 ? gcode_file[row].tag : "W";
      Draw_Data(cell_text(row, col).c_str(), x, y, w, h, style);
      return;
    }
    default:
      return;
  }
}
