/*
 * Runs the cutting-parameter window: a full-screen modal window with a table of the rows in cp,
 * sixteen inputs to its left, and OK and Cancel. Clicking a table row copies that row into the
 * twelve row inputs. The four machine inputs are filled from the machine-values file of the job's
 * unit when the window opens. OK checks the values, writes the parameter file, sets gOFF and gDIST
 * and records the kerf source. Cancel, Escape and the close box ask first when the inputs differ
 * from the text kept at opening. Each show builds the widgets anew and hide deletes them and nulls
 * every pointer, so the pointers are valid only between the two.
 */
#include "cutparamwin.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "colors.h"
#include "discardquestion.h"
#include "dialog_style.h"
#include "gcodetable.h"
#include "globals.h"
#include "kerfsource.h"
#include "lang.h"
#include "notice.h"
#include "numrange.h"
#include "settings.h"
#include "strutil.h"

CWinCuttingParametersTable winCUTPARAMTABLE;

// ---- table ----

namespace {
// One width in pixels per column, applied by the constructor; fixed, since col_resize is off.
const int COLUMN_WIDTHS[PARAM_COLUMNS] = {110, 60, 50, 120, 70, 70, 100, 130, 140, 150, 110, 140};

// Columns 0 to 5 each get their own colour, while 6, 8 and 10 share one shade and the rest share
// another, so the later columns alternate.
Fl_Color column_background(int c) {
  switch (c) {
    case 0: return 88;
    case 1: return fl_rgb_color(255, 153, 153);
    case 2: return fl_rgb_color(255, 204, 204);
    case 3: return fl_rgb_color(255, 102, 102);
    case 4: return fl_rgb_color(153, 255, 153);
    case 5: return fl_rgb_color(204, 255, 204);
    case 6: case 8: case 10: return 47;
    default: return 45;
  }
}
}  // namespace

// Reads cp and keeps its size in n_rows, but rows(0) leaves the table without visible rows until
// rr is called, as show does.
MyTabl::MyTabl(int x, int y, int w, int h, const char* label) : Fl_Table(x, y, w, h, label) {
  rows(0);
  row_header(0);
  row_height_all(20);
  row_resize(0);
  cols(PARAM_COLUMNS);
  col_header(1);
  for (int c = 0; c < PARAM_COLUMNS; ++c) col_width(c, COLUMN_WIDTHS[c]);
  col_resize(0);
  end();
  read_cp1();
  n_rows = static_cast<int>(cp.size());
}

// The row height is set again because rows added here need it too.
void MyTabl::rr(int n) {
  n_rows = n;
  rows(n);
  row_height_all(20);
}

void MyTabl::DrawHeader(const char* s, int x, int y, int w, int h) {
  draw_header_cell(s, x, y, w, h, row_header_color());
}

// The selected cell is drawn in inverted colours; the clip keeps long text inside its cell.
void MyTabl::Draw_Data(const char* s, int x, int y, int w, int h, int row, int col) {
  bool sel = (row == selected_row && col == selected_col);
  fl_push_clip(x, y, w, h);
  fl_color(sel ? Fl_Color(216) : column_background(col));
  fl_rectf(x, y, w, h);
  fl_color(sel ? Fl_Color(255) : FL_BLACK);
  fl_draw(s, x + 2, y, w - 2, h, FL_ALIGN_LEFT);
  fl_pop_clip();
}

void MyTabl::draw_cell(TableContext context, int row, int col, int x, int y, int w, int h) {
  switch (context) {
    case CONTEXT_STARTPAGE:
      // The font set at the start of the page serves every header and cell drawn after it.
      fl_font(FL_COURIER, 18);
      return;
    case CONTEXT_COL_HEADER:
      if (col >= 0 && col < PARAM_COLUMNS) DrawHeader(PARAM_COLUMN_NAMES[col], x, y, w, h);
      return;
    case CONTEXT_CELL: {
      // The table may outlive a re-read of cp: draw only rows that exist.
      if (row < 0 || row >= static_cast<int>(cp.size()) || col < 0 || col >= PARAM_COLUMNS) return;
      Draw_Data(param_field(cp[row], col).c_str(), x, y, w, h, row, col);
      return;
    }
    default:
      return;
  }
}

// ---- window ----

void CWinCuttingParametersTable::show() {
  if (window) hide();  // closed by its close box: build anew
  // Fills the screen's width and all but 30 pixels of its height.
  window = new Fl_Double_Window(0, 0, Fl::w(), Fl::h() - 30, "Cutting Parameters File");
  window->color(col_win);
  table = new MyTabl(425, 10, Fl::w() - 440, Fl::h() - 50);
  table->rr(static_cast<int>(cp.size()));
  table->callback(tbl_cb, this);
  table->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE);
  Fl_Input* all[16];
  for (int i = 0; i < 16; ++i) {
    // Inputs 0 to 11 stand 30 pixels apart from y 10 and use labels 507 to 518; inputs 12 to 15
    // start at y 400 and use labels from 520. For example, i = 13 gives y 430 and label 521.
    int y = i < 12 ? 10 + 30 * i : 400 + 30 * (i - 12);
    int label_index = i < 12 ? 507 + i : 520 + (i - 12);
    Fl_Input* in = new Fl_Input(310, y, 100, 25, L(label_index).c_str());
    in->color(col_inp);
    in->labelcolor(col_inp_lbfnt);
    in->textcolor(col_inp_fnt);
    all[i] = in;
  }
  // The first twelve inputs follow the table's columns in order, so take_row can fill inp_row[c]
  // from column c.
  for (int i = 0; i < 12; ++i) inp_row[i] = all[i];
  inp_plungerate = all[12];
  inp_rapidclearance = all[13];
  inp_switchoffset = all[14];
  inp_rapidrate = all[15];
  btn_ok = new Fl_Button(20, 560, 80, 40, "OK");
  btn_ok->labelsize(16);
  btn_ok->labelfont(1);
  btn_ok->color(col_btn);
  btn_ok->labelcolor(col_btn_fnt);
  btn_ok->callback(btn_ok_cb, this);
  btn_cancel = new Fl_Button(200, 560, 80, 40, "Cancel");
  btn_cancel->labelsize(16);
  btn_cancel->labelfont(1);
  style_cancel_button(btn_cancel);
  btn_cancel->callback(btn_cancel_cb, this);
  window->end();
  window->resizable(table);
  window->set_modal();
  // A nonzero TABLE_im picks the metric machine values, otherwise the inch ones.
  if (TABLE_im != 0)
    read_cpmm();
  else
    read_cpinch();
  // Taken after the machine inputs are filled, so their file values do not count as typed edits.
  shown_values = general_text(values());
  // Escape and the close box ask before typed values go, as Cancel does.
  window->callback([](Fl_Widget*, void* v) { static_cast<CWinCuttingParametersTable*>(v)->close_asking(); }, this);
  make_readable(window);
  window->show();
}

int CWinCuttingParametersTable::shown() const { return window ? window->shown() : 0; }

// Deleting the window also deletes its child widgets, which is why every child pointer is nulled.
void CWinCuttingParametersTable::hide() {
  if (!window) return;
  window->hide();
  delete window;
  window = nullptr;
  btn_ok = btn_cancel = nullptr;
  for (Fl_Input*& in : inp_row) in = nullptr;
  inp_plungerate = inp_rapidclearance = inp_switchoffset = inp_rapidrate = nullptr;
  table = nullptr;
}

// Needs the inputs that show creates.
void CWinCuttingParametersTable::fill_machine_inputs(const std::string& path) {
  machine_values v = read_machine_values(path);
  inp_plungerate->value(v.plungerate.c_str());
  inp_switchoffset->value(v.switchoffset.c_str());
  inp_rapidclearance->value(v.rapidclearance.c_str());
  inp_rapidrate->value(v.rapidrate.c_str());
}

void CWinCuttingParametersTable::read_cpmm() { fill_machine_inputs(MACHINE_VALUES_MM); }
void CWinCuttingParametersTable::read_cpinch() { fill_machine_inputs(MACHINE_VALUES_INCH); }

general_values CWinCuttingParametersTable::values() const {
  general_values v;
  // Only columns 4 to 11 of the row inputs go into the file; columns 0 to 3 are shown but not
  // written.
  v.goff = inp_row[4]->value();
  v.gdist = inp_row[5]->value();
  v.feedrate = inp_row[6]->value();
  v.piercedelay = inp_row[7]->value();
  v.pierceheight = inp_row[8]->value();
  v.pauseattheend = inp_row[9]->value();
  v.cutheight = inp_row[10]->value();
  v.preheatdelay = inp_row[11]->value();
  v.plungerate = inp_plungerate->value();
  v.rapidclearance = inp_rapidclearance->value();
  v.switchoffset = inp_switchoffset->value();
  v.rapidrate = inp_rapidrate->value();
  // The table and the machine values shown are those of the job's unit.
  v.unit = unit_word(TABLE_im);
  return v;
}

void CWinCuttingParametersTable::take_row(int r) {
  // Out-of-range rows, such as -1, are ignored. prm keeps the chosen row.
  if (r < 0 || r >= static_cast<int>(cp.size())) return;
  prm = cp[r];
  for (int c = 0; c < PARAM_COLUMNS; ++c) inp_row[c]->value(param_field(prm, c).c_str());
}

std::string CWinCuttingParametersTable::accept() {
  // Every value lies within the range of its name (the table is in the
  // job's unit), and the file gets the numbers read, as the program writes
  // them.
  general_values v = values();
  // The messages name the fields as their labels say.
  std::vector<std::string> labels;
  // The labels follow the order of values(): columns 4 to 11, then plunge rate, rapid clearance,
  // switch offset and rapid rate.
  for (int c = 4; c < PARAM_COLUMNS; ++c) labels.push_back(inp_row[c]->label());
  for (const Fl_Input* in : {inp_plungerate, inp_rapidclearance, inp_switchoffset, inp_rapidrate})
    labels.push_back(in->label());
  const std::string problem = read_general_values(v, L(541), labels);
  // A message that begins with L(541) is returned unchanged; any other message gets "Nothing was
  // saved." added.
  if (!problem.empty()) return problem.rfind(L(541), 0) == 0 ? problem : problem + " Nothing was saved.";
  std::string not_written;
  // On failure the message comes from write_general, ok stays as it was and the window stays open.
  if (!write_general(PARAMETER_FILE, v, &not_written)) return not_written;
  g_param_filename = PARAMETER_FILE;
  shown_values = general_text(values());  // written: nothing typed is lost now
  // The text has passed read_general_values by now, so it is parsed as the file holds it.
  gOFF = zebstod(v.goff);
  gDIST = zebstod(v.gdist);
  ok = true;
  // The values chosen here are the kerf in force, from the file just written.
  kerfsource::taken(parameter_source(PARAMETER_FILE, read_job_parameters(PARAMETER_FILE, TABLE_im)));
  return "";
}

void CWinCuttingParametersTable::tbl_cb(Fl_Widget*, void* v) {
  CWinCuttingParametersTable* w = static_cast<CWinCuttingParametersTable*>(v);
  MyTabl* t = w->table;
  if (!t) return;
  // Only a mouse push changes the selection; every other event only redraws.
  if (Fl::event() != FL_PUSH) {
    t->redraw();
    return;
  }
  int row = t->callback_row();
  t->selected_row = row;
  t->selected_col = t->callback_col();
  // take_row rejects rows beyond cp as well.
  if (row >= 0) w->take_row(row);
  t->redraw();
}

void CWinCuttingParametersTable::btn_ok_cb(Fl_Widget*, void* v) {
  CWinCuttingParametersTable* w = static_cast<CWinCuttingParametersTable*>(v);
  std::string problem = w->accept();
  // On a problem the window stays open with the values as typed.
  if (!problem.empty()) {
    show_warning(problem);
    return;
  }
  w->hide();
}

bool CWinCuttingParametersTable::has_typed_edits() const {
  // False without a window. Otherwise it compares the current inputs, in general_text form, with
  // the text kept when the window opened.
  return window && general_text(values()) != shown_values;
}

void CWinCuttingParametersTable::close_asking() {
  // When the user keeps editing, nothing changes and ok is not touched.
  if (!may_discard_edits(has_typed_edits(), "the cutting parameters")) return;
  ok = false;
  hide();
}

void CWinCuttingParametersTable::btn_cancel_cb(Fl_Widget*, void* v) {
  static_cast<CWinCuttingParametersTable*>(v)->close_asking();
}

void show_kerf_in_force(Fl_Input* off, Fl_Input* dist, Fl_Box* source) {
  if (off) off->value(numrange::shown(gOFF, numrange::kerf_offset()).c_str());
  if (dist) dist->value(numrange::shown(gDIST, numrange::lead_distance()).c_str());
  if (source) {
    source->copy_label(kerfsource::text().c_str());
    source->redraw();
  }
}

void show_kerf_reading(const kerf_reading& k, Fl_Input* off, Fl_Input* dist, Fl_Box* source) {
  // The fields show the values taken, as the job is cut with them.
  if (off && !k.off_text.empty()) off->value(numrange::shown(gOFF, numrange::kerf_offset()).c_str());
  if (dist && !k.dist_text.empty()) dist->value(numrange::shown(gDIST, numrange::lead_distance()).c_str());
  if (source) {
    source->copy_label(k.source.c_str());
    source->redraw();
  }
}
