// The shared name-and-folder dialog: the user gives a file name and picks a
// folder, for a new job, for saving under a new name and for saving cutting
// code.  The caller puts the proposed name and folder into `windownewfile`,
// calls show(), waits while is_shown(), then reads `result`, `name` and
// `folder`; composing the path and its extension is the caller's business.
#pragma once
#include <functional>
#include <string>

class Fl_Double_Window;
class Fl_Button;
class Fl_Input;
class Fl_Output;
class Fl_Hold_Browser;
class Fl_Widget;

class CNewFile {
 public:
  std::string ext;     // extension the caller intends (".jb" for jobs); the dialog ignores it
  std::string name;    // in: proposed file name; out: the confirmed name
  std::string folder;  // in: proposed folder; out: the confirmed folder
  std::string result;  // out: "OK" or "CANCEL"

  // Widgets: they exist only while the dialog is shown.
  Fl_Double_Window* win = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button* btn_nat = nullptr;
  Fl_Input* inp_name = nullptr;
  Fl_Output* out_folder = nullptr;
  Fl_Hold_Browser* brw = nullptr;

  CNewFile() = default;
  CNewFile(const CNewFile&) = delete;
  CNewFile& operator=(const CNewFile&) = delete;

  // Builds and shows the modal dialog and returns at once.
  void show();
  // Hides the window and destroys its widgets.
  void hide();
  // True while the dialog's window is shown.
  bool is_shown() const;

  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  static void btn_nat_cb(Fl_Widget* w, void* data);
  static void brw_cb(Fl_Widget* w, void* data);
  // The window's close box: the same as Cancel.
  static void window_cb(Fl_Widget* w, void* data);

  // Tells the user why OK did not go through.  Replaceable so that tests can
  // read the messages.
  static std::function<void(const std::string&)> report;

  // OK: takes the typed name and the shown folder.  An empty name (or one of
  // blanks only) or an empty folder is refused: the dialog stays open and
  // says what is missing.  Returns whether the dialog was closed.
  bool confirm();
  void cancel();
  // Puts a folder picked by the user into the folder field ("\" turned into "/").
  void set_folder_field(const std::string& path);
  // The folder the folder chooser starts in: the shown folder when it exists,
  // else the current job folder, else the user's home.
  std::string chooser_start() const;
};

extern CNewFile windownewfile;
