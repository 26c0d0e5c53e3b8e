// The machine chooser and the post-processor template editor.
#pragma once
#include <functional>
#include <string>

class Fl_Double_Window;
class Fl_Button;
class Fl_Hold_Browser;
class Fl_Group;
class Fl_Input;
class Fl_Text_Editor;
class Fl_Text_Buffer;
class Fl_Widget;

// Save's check in both program windows: true when the program text selects
// no unit or the job's, or when the user, asked (unit_save_question), chose
// to save it all the same.  The question's safe answer, the default, is not
// to save.  Tests replace `ask_unit_save`.
extern std::function<bool(const std::string& question)> ask_unit_save;
bool unit_save_agreed(const std::string& program_text, const std::string& machine);

class CMachine {
 public:
  bool chosen = false;
  std::string machine;
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Hold_Browser* brw = nullptr;
  Fl_Group* grp_right = nullptr;
  Fl_Group* grp_left = nullptr;

  void show();
  void hide();
  int shown() const;
  static void btn_ok_cb(Fl_Widget*, void* v);
  static void btn_cancel_cb(Fl_Widget*, void* v);
  static void brw_cb(Fl_Widget*, void* v);
};

class CwinPP {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button* btn_save = nullptr;
  Fl_Input* inp_machine = nullptr;
  Fl_Text_Editor* ed_head = nullptr;
  Fl_Text_Buffer* buf_head = nullptr;
  Fl_Text_Editor* ed_start = nullptr;
  Fl_Text_Buffer* buf_start = nullptr;
  Fl_Text_Editor* ed_end = nullptr;
  Fl_Text_Buffer* buf_end = nullptr;
  Fl_Text_Editor* ed_foot = nullptr;
  Fl_Text_Buffer* buf_foot = nullptr;
  Fl_Group* grp_head = nullptr;
  Fl_Group* grp_start = nullptr;
  Fl_Group* grp_end = nullptr;
  Fl_Group* grp_foot = nullptr;
  std::string head, start, end, foot;
  // Name the four paths belong to; Save refuses when it is no machine.
  std::string machine_name;
  // The four texts as loaded or last saved.
  std::string loaded[4];

  void show();
  void hide();
  int shown() const;
  // Makes `name` the machine whose templates the editors show.
  void load_machine(const std::string& name);
  // Writes the four buffers to the four paths; "" on success, else the
  // message to show.
  std::string save_all();
  // Whether the editors hold text other than the files held when they were
  // loaded or last saved.
  bool has_typed_edits() const;
  // Escape, the close box and Cancel: hides the window, after asking when
  // typed edits would be lost (may_discard_edits); the window stays when
  // the user keeps them.
  void close_asking();
  static void btn_ok_cb(Fl_Widget*, void* v);
  static void btn_save1_cb(Fl_Widget*, void* v);
  static void btn_cancel_cb(Fl_Widget*, void* v);
};

extern CMachine MACHINES;
extern CwinPP winPP;
