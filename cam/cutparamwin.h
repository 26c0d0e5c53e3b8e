// The cutting-parameter table window: the material table of the current
// unit, the row and machine inputs, and OK writing the parameter file.
#pragma once
#include <FL/Fl_Table.H>

#include <string>

#include "cutparams.h"

class Fl_Double_Window;
class Fl_Button;
class Fl_Input;
class Fl_Widget;
class Fl_Input;
class Fl_Box;

class MyTabl : public Fl_Table {
 public:
  int selected_row = -1;
  int selected_col = -1;
  int n_rows = 0;

  MyTabl(int x, int y, int w, int h, const char* label = nullptr);
  void rr(int n);
  void DrawHeader(const char* s, int x, int y, int w, int h);
  void Draw_Data(const char* s, int x, int y, int w, int h, int row, int col);

 protected:
  void draw_cell(TableContext context, int row = 0, int col = 0, int x = 0, int y = 0, int w = 0,
                 int h = 0) override;
};

class CWinCuttingParametersTable {
 public:
  bool ok = false;
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Input* inp_row[PARAM_COLUMNS] = {};  // THICKNESS .. PREHEATDELAY
  Fl_Input* inp_plungerate = nullptr;
  Fl_Input* inp_rapidclearance = nullptr;
  Fl_Input* inp_switchoffset = nullptr;
  Fl_Input* inp_rapidrate = nullptr;
  MyTabl* table = nullptr;

  void show();
  int shown() const;
  void hide();
  void read_cpmm();
  void read_cpinch();
  // The twelve values of the parameter file as the inputs hold them.
  general_values values() const;
  // Copies row r of cp into the twelve row inputs.
  void take_row(int r);
  // OK's work: "" when the parameter file was written and the kerf values
  // set, else the message to show.
  std::string accept();
  // Whether the inputs hold values other than those shown when the window
  // opened.
  bool has_typed_edits() const;
  // Escape, the close box and Cancel: closes without writing, after asking
  // when typed edits would be lost (may_discard_edits); the window stays
  // when the user keeps them.
  void close_asking();
  static void tbl_cb(Fl_Widget*, void* v);
  static void btn_ok_cb(Fl_Widget*, void* v);
  static void btn_cancel_cb(Fl_Widget*, void* v);

 private:
  void fill_machine_inputs(const std::string& path);
  // The inputs' values when the window opened (general_text).
  std::string shown_values;
};

extern CWinCuttingParametersTable winCUTPARAMTABLE;

// Shows what a window took from a parameter file: the kerf values taken, as
// gOFF and gDIST now hold them, in its two inputs with the digits of their
// range (a value not taken leaves its input) and the source in its box.
void show_kerf_reading(const kerf_reading& k, Fl_Input* off, Fl_Input* dist, Fl_Box* source);
// Shows the kerf offset and lead distance in force (gOFF, gDIST) in two
// inputs with the digits of their range, and where they came from
// (kerfsource::text) in a box; null pointers are passed over.
void show_kerf_in_force(Fl_Input* off, Fl_Input* dist, Fl_Box* source);
