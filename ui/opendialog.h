// The open-job dialog: favourite folders, the job files of the chosen
// folder, a preview of the file last clicked, and the part clipboard: parts
// of the previewed job can be selected and copied into `drwcopy`, from which
// the main window's paste adds them to the current job.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <FL/Fl_Widget.H>

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Group;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Output;
class Painter;

// The preview of the open dialog.
class OPENCanvas : public Fl_Widget {
 public:
  double pan_xc = 0, pan_yc = 0, pan_left = 0;  // view saved at a right-button press
  int press_x = 0, press_y = 0;                 // that press, relative to the preview
  int drag_x = 0, drag_y = 0;                   // latest drag or release, same origin

  OPENCanvas(int x, int y, int w, int h, const char* label = nullptr) : Fl_Widget(x, y, w, h, label) {}
  ~OPENCanvas() override = default;
  void draw() override;
  int handle(int event) override;

  // The whole paint through `p`.
  void paint(Painter& p);
  // The event handling with the event's position and data given; returns 1.
  int handle_event(int event, int button, int ex, int ey, int wheel_dy);
};

class CFileDia2 {
 public:
  std::string ext;     // extension filter with its dot, set by the caller (".jb")
  std::string name;    // the chosen file name as listed
  std::string folder;  // the chosen folder as shown
  std::string result;  // "OK" or "CANCEL"

  // Widgets: they exist only while the dialog is shown.
  Fl_Double_Window* win = nullptr;
  Fl_Button *btn_ok = nullptr, *btn_cancel = nullptr;
  Fl_Input* inp_name = nullptr;
  Fl_Output* out_folder = nullptr;
  Fl_Button *btn_plus = nullptr, *btn_minus = nullptr;
  Fl_Button *btn_copy = nullptr, *btn_clear = nullptr, *btn_selectall = nullptr;
  Fl_Hold_Browser* brw = nullptr;   // favourite folders
  Fl_Hold_Browser* fbrw = nullptr;  // job files
  Fl_Group *grp_top = nullptr, *grp_fav = nullptr, *grp_files = nullptr;
  OPENCanvas* canv = nullptr;
  Fl_Box* box_clip = nullptr;

  CFileDia2() = default;
  CFileDia2(const CFileDia2&) = delete;
  CFileDia2& operator=(const CFileDia2&) = delete;

  // Builds and shows the modal window, empties the preview job and shows
  // the clipboard count.
  void show();
  int shown() const;
  // Hides the window and destroys its widgets.
  void hide();
  // Lists the job files of a folder in the job-file list.
  void update(const std::string& folder);

  static void brw_cb(Fl_Widget* w, void* data);
  static void fbrw_cb(Fl_Widget* w, void* data);
  static void btn_plus_cb(Fl_Widget* w, void* data);
  static void btn_minus_cb(Fl_Widget* w, void* data);
  static void btn_copy_cb(Fl_Widget* w, void* data);
  static void btn_clear_cb(Fl_Widget* w, void* data);
  static void btn_selectall_cb(Fl_Widget* w, void* data);
  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  // The window's close box: the same as Cancel.
  static void window_cb(Fl_Widget* w, void* data);

  // The native folder chooser of the add button; "" when cancelled or
  // failed.  Replaceable for tests.
  static std::function<std::string(const std::string& start, const std::string& title)> choose_folder;

 private:
  std::string clip_label_;
  void set_clip_label(const std::string& text);
  void load_favorites();
};

extern CFileDia2 FOPEN;

// The file names of a folder listed by the dialog, in the toolkit's numeric
// order (job2 before job10): entries that are not folders and whose
// extension (from the last dot) equals `ext` exactly, case included.
std::vector<std::string> list_job_files(const std::string& folder, const std::string& ext);

// Favourite rows after the row at `index` was found missing: that row and
// every row of blanks only are dropped.
std::vector<std::string> favorites_without(const std::vector<std::string>& rows, std::size_t index);

// The text of the clipboard box: `prefix` and the clipboard's part count.
std::string clipboard_text(const std::string& prefix);
