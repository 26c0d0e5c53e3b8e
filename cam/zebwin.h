// The intermediate-code window: generates the intermediate cutting code of
// the job into its code list, shows it in the preview, converts it into
// numbered G-code through the current machine's templates and saves either
// list.  Not modal: the main window stays usable while it is open.
#pragma once
#include <string>
#include <vector>

#include "machines.h"
#include "programbasis.h"

class Fl_Double_Window;
class Fl_Button;
class Fl_Group;
class Fl_Round_Button;
class Fl_Input;
class Fl_Hold_Browser;
class Fl_Widget;
class Fl_Box;
class ZEBCanvas;

class CgZEB {
 public:
  // The parameter file: the main window's when the window first opens,
  // then the one chosen with the parameters button.
  std::string param_file;
  std::string head, start, end, foot;  // template paths, set by show()
  Fl_Double_Window* window = nullptr;
  Fl_Group* grp_leadin = nullptr;
  Fl_Group* grp_leadout = nullptr;
  Fl_Group* grp_offset = nullptr;
  Fl_Input* inp_off = nullptr;
  Fl_Input* inp_dist = nullptr;
  Fl_Round_Button* rb_in_line = nullptr;
  Fl_Round_Button* rb_in_arc = nullptr;
  Fl_Round_Button* rb_out_line = nullptr;
  Fl_Round_Button* rb_out_arc = nullptr;
  Fl_Round_Button* rb_in_none = nullptr;
  Fl_Round_Button* rb_out_none = nullptr;
  Fl_Button* btn_generate = nullptr;
  Fl_Button* btn_open_param = nullptr;
  Fl_Button* btn_savecode = nullptr;
  Fl_Button* btn_close1 = nullptr;
  Fl_Button* btn_savegcode = nullptr;
  Fl_Button* btn_close2 = nullptr;
  Fl_Button* btn_convert = nullptr;
  ZEBCanvas* canvas = nullptr;
  Fl_Hold_Browser* brw_code = nullptr;
  Fl_Hold_Browser* brw_gcode = nullptr;

  std::string machine;  // read by show()
  std::string title;    // the window's own copy of its title
  // Where the kerf offset and lead distance came from, shown in the offset
  // group.
  Fl_Box* box_source = nullptr;
  std::string values_from;
  int kerf_watch = 0;  // while shown, the fields follow every kerf change

  CgZEB() = default;
  ~CgZEB() = default;
  CgZEB(const CgZEB&) = delete;
  CgZEB& operator=(const CgZEB&) = delete;

  // Builds the window with empty lists and both LINE radios on, and shows
  // it; returns at once.  While the window is on the screen a further show
  // only raises it, keeping its lists.
  void show();
  int shown() const;
  // Hides the window and deletes it with all its widgets and both lists.
  void hide();

  std::string lead_in_word() const;
  std::string lead_out_word() const;
  // The work of the buttons, without dialogs; each returns "" or the
  // message to show.  Generate refuses, with the message through `report`,
  // an offset or lead distance field that holds a number outside its range,
  // and then leaves the lists alone; it refuses a parameter file that cannot
  // be used for the job's unit, and what Convert would refuse, in Convert's
  // words (the code list stays empty then).  Convert refuses
  // a template word that is a parameter name and got no value (the G-code
  // list stays empty), and warns when the machine's unit word differs from
  // the job's unit.
  // Generate's notice is that of the G-code window for the same job and
  // values (zeb_generate, with the machine's unit warning); Convert says it
  // again with the G-code it writes.
  // Generate also empties the G-code list unless it is the conversion of
  // the code just made.  Convert and both Saves never take lists older than
  // the job, the values and the window's choices in force: Convert
  // generates the code again first and says so; a Save generates (and
  // converts) again, says so and writes nothing (remake_out_of_date).
  std::string generate();
  std::string convert();
  // What Generate said of the code in the code list ("" when nothing).
  std::string code_notice;
  // What the code list and the G-code list were made from, and the code
  // the G-code list was converted from.
  program_basis code_basis, gcode_basis;
  std::vector<std::string> converted_code;
  // What changed since the code list (or the G-code list, `gcode`) was
  // made: "" when it is current or empty.
  std::string out_of_date(bool gcode) const;
  // A Save's check: "" when the list is current; else the list is made
  // again (generated, and converted for the G-code list) and the message
  // says so and what changed.
  std::string remake_out_of_date(bool gcode);
  // Why a Save of the code list (or the G-code list, `gcode`) writes
  // nothing: the list is empty (never generated, refused, or not yet
  // converted), or it holds no cut; "" when it may be written.
  std::string save_refusal(bool gcode) const;
  // Whether code, converted through the machine's templates, cuts
  // (program_holds_cut).
  bool code_holds_cut(const std::vector<std::string>& code) const;
  // The texts of the machine's four templates.
  machine_templates templates() const;
  // GOFF and GDIST of a parameter file, in the job's unit, into gOFF, gDIST
  // and the inputs, typed values or not (the parameters were just chosen);
  // tells the other fields showing them and names the file as their
  // source.  "" or the reason the file cannot be used.
  std::string read_kerf_values(const std::string& path);

  // The name proposed for saving: the job's file name with `ext`.
  static std::string default_name(const std::string& job_path, const std::string& ext);
  // Writes the lines, each followed by a line end, replacing the file
  // completely or not at all; "" when written, else the message to show
  // (no lines are refused; `what` names them in it).
  static std::string save_lines(const std::string& path, const std::vector<std::string>& lines,
                                const std::string& what = "The G-code");
  // Asked before Save writes over a file that exists (the G-code window's
  // question); false leaves the file as it is.  Tests replace it.
  static bool (*confirm_replace)(const std::string& path);
  // The text of lines, each followed by a line end.
  static std::string lines_text(const std::vector<std::string>& lines);
  // The lines of a list.
  static std::vector<std::string> lines_of(const Fl_Hold_Browser* b);

  // Shows a message to the user (a message box; tests replace it): a
  // refused field, a Save that made its list again.
  static void (*report)(const std::string& text);
  // Shows what Generate, Convert and the parameters button say (a notice;
  // tests replace it).
  static void (*inform)(const std::string& text);

  static void inp_off_cb(Fl_Widget*, void* v);
  static void inp_dist_cb(Fl_Widget*, void* v);
  static void btn_generate1_cb(Fl_Widget*, void* v);
  static void btn_open_param_cb(Fl_Widget*, void* v);
  static void btn_savegcode1_cb(Fl_Widget*, void* v);
  static void btn_savegcode2_cb(Fl_Widget*, void* v);
  static void btn_generate2_cb(Fl_Widget*, void* v);
  static void btn_cancel1_cb(Fl_Widget*, void* v);
  static void brwZEB_cb(Fl_Widget*, void* v);

 private:
  void save_list(const Fl_Hold_Browser* list, const std::string& ext);
  // Empties the G-code list and forgets what it was made from.
  void drop_gcode();
  // Generate for a list out of date, what it said in `said`: whether the
  // code list is now current and holds code.
  bool generate_again(std::string& said);
};

extern CgZEB winZEB;
// The code list and the G-code list of the window while it exists.
extern Fl_Hold_Browser* brwZEBcode1;
extern Fl_Hold_Browser* brwGcode1;
// Scratch file of the conversion, in the working folder.
constexpr const char* ZEB_SCRATCH_FILE = "tmp.txt";
