// The G-code window: turns the whole job into a numbered program for the
// current machine, shows it in the G-code table and saves it as ".nc".
#pragma once
#include <functional>
#include <string>

#include "programbasis.h"

class Fl_Double_Window;
class Fl_Button;
class Fl_Group;
class Fl_Round_Button;
class Fl_Input;
class Fl_Widget;
class Fl_Box;
class MyTable;

class CWinGCode {
 public:
  std::string param_file;
  std::string head, start, end, foot;
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_generate = nullptr;
  Fl_Button* btn_open_param = nullptr;
  Fl_Button* btn_save = nullptr;
  Fl_Button* btn_cancel = nullptr;
  MyTable* table = nullptr;
  Fl_Group* grp_leadin = nullptr;
  Fl_Group* grp_leadout = nullptr;
  Fl_Group* grp_offset = nullptr;
  Fl_Round_Button* rb_in_line = nullptr;
  Fl_Round_Button* rb_in_arc = nullptr;
  Fl_Round_Button* rb_out_line = nullptr;
  Fl_Round_Button* rb_out_arc = nullptr;
  Fl_Round_Button* rb_in_none = nullptr;
  Fl_Round_Button* rb_out_none = nullptr;
  Fl_Input* inp_off = nullptr;
  Fl_Input* inp_dist = nullptr;

  // The machine read when the window opened and the window title.
  std::string machine, title;
  // Where the kerf offset and lead distance came from, shown under their
  // inputs; why the parameter file could not be used ("" when it could).
  Fl_Box* box_source = nullptr;
  std::string values_from, param_problem;
  int kerf_watch = 0;  // while shown, the fields follow every kerf change
  // Save writes only a program generated in this opening of the window for
  // the job that is open now.
  bool generated = false;
  std::string generated_for;
  // What the program in gcode_file was made from, known while it stands.
  program_basis made_from;

  void show();
  int shown() const;
  void hide();

  // Reads GOFF and GDIST of a parameter file, in the job's unit, into gOFF,
  // gDIST and the two inputs, tells the other fields showing them and
  // names the file as their source.  With `empty_is_zero` an empty value
  // counts as 0; values that are not numbers are passed over.  A file that
  // cannot be used for the job (param_problem) changes nothing.  Values
  // the user typed stay, and the file is not read, unless `over_typed`
  // (the parameters were just chosen in the table).
  void read_kerf_values(const std::string& path, bool empty_is_zero, bool over_typed = true);
  std::string lead_in_word() const;
  std::string lead_out_word() const;
  // Generate's work; "" on success, else the message to show.  A parameter
  // file that cannot be used, or a parameter name left in a template row,
  // refuses the program; a machine whose unit word differs from the job's
  // unit gives the program and a warning.  A refused Generate (a kerf field
  // included) leaves no program: the rows of an earlier one are dropped, so
  // that neither the table, nor the main window's list, nor Save has them.
  std::string generate();
  // What changed since the program was made, against the job, the values
  // and this window's choices in force ("" when it is current or there is
  // none; changed_since).  Save makes an out-of-date program again first.
  std::string out_of_date() const;
  // What the program would be made from now.
  program_basis basis_now() const;
  // Whether Save may write gcode_file: a program was generated since the
  // window opened, for the job that is open now.
  bool can_save() const;
  // Why Save writes nothing: no program (can_save), or one without a cut;
  // "" when it may write.
  std::string save_refusal() const;
  // The file name Save proposes for the current job, with ".nc".
  static std::string nc_path(const std::string& folder, const std::string& name);
  // The name the name-and-folder dialog shows: the job file's name with
  // ".nc", the name that will be written.
  static std::string proposed_name(const std::string& job_path);
  // What the window says once the program is written.
  static std::string saved_message(const std::string& path);
  // Shows the window's messages (a message box; tests catch them).
  std::function<void(const std::string&)> tell;
  // Writes the program to `path`; "" on success, else the message to show.
  static std::string write_program(const std::string& path);
  // The question both windows ask before a program or code list is written
  // over the file at `path`: only a click on "Replace" gives true.
  static bool ask_replace(const std::string& path);
  // Save's writing: an existing file is replaced only when `confirm_replace`
  // (asked with the path) agrees.  Returns "" when written or declined,
  // else the message to show; `written` tells whether the file was written.
  static std::string save_program(const std::string& path,
                                  const std::function<bool(const std::string&)>& confirm_replace,
                                  bool* written = nullptr);

  static void btn_generate1_cb(Fl_Widget*, void* v);
  static void btn_savegcode_cb(Fl_Widget*, void* v);
  static void btn_open_param_cb(Fl_Widget*, void* v);
  static void btn_cancel2_cb(Fl_Widget*, void* v);
  static void inp_off_cb(Fl_Widget*, void* v);
  static void inp_dist_cb(Fl_Widget*, void* v);
};

extern CWinGCode winGCODE;
