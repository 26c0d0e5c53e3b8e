// The table of the G-code window: one row per row of gcode_file.
#pragma once
#include <FL/Fl_Table.H>

#include <string>

// One header cell of a table: a thin raised box in `bg`, the text centred
// in black, clipped to the cell.
void draw_header_cell(const char* s, int x, int y, int w, int h, Fl_Color bg);

class MyTable : public Fl_Table {
 public:
  MyTable(int x, int y, int w, int h, const char* label = nullptr);
  void rr(int n);
  void DrawHeader(const char* s, int x, int y, int w, int h);
  void Draw_Data(const char* s, int x, int y, int w, int h, const std::string& style);
  // Text of cell (row, col); also stores the row number into the row's N.
  static std::string cell_text(int row, int col);

 protected:
  void draw_cell(TableContext context, int row = 0, int col = 0, int x = 0, int y = 0, int w = 0,
                 int h = 0) override;
};
