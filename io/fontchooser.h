// The font chooser of the text window: lists the TrueType font files of the
// system's font folders, or on request of the folder "fonts" below the
// working folder; OK hands back the chosen file as `folder` + `name`.
//
// Contract with the caller: show, wait while shown (), then read `result`;
// when it is "OK" the font file is `folder` followed by `name`.
#pragma once
#include <string>
#include <vector>

class Fl_Double_Window;
class Fl_Button;
class Fl_Hold_Browser;
class Fl_Browser;
class Fl_Group;
class Fl_Widget;

// The system's font folders, each ending in "/": /usr/share/fonts/ and the
// user's ~/.fonts/ and ~/.local/share/fonts/.
std::vector<std::string> system_font_folders();

// Names of the font files of `folder` (a name whose extension is exactly
// ".ttf" or ".TTF"), sorted in the toolkit's numeric order.  With
// `recursive` the sub-folders are searched too (depth-first, in the same
// order), and their files are named by their path below `folder`.  A folder
// that cannot be read gives nothing.
std::vector<std::string> font_files_in(const std::string& folder, bool recursive);

// Fills the browser with the font files of one folder (not its sub-folders).
void fillfontsintobrowser(const std::string& folder, Fl_Browser* browser);

class CFontChooser {
 public:
  std::string name = "N/A";  // the chosen file, relative to `folder`
  std::string result;        // "OK", "CANCEL" or empty
  std::string folder;        // folder of the chosen file, ending in "/"
  Fl_Double_Window* window = nullptr;
  Fl_Button *btn_ok = nullptr, *btn_cancel = nullptr, *btn_myfonts = nullptr;
  Fl_Hold_Browser* brw = nullptr;
  Fl_Group *grp_buttons = nullptr, *grp_list = nullptr;

  CFontChooser() = default;
  ~CFontChooser() = default;
  CFontChooser(const CFontChooser&) = delete;
  CFontChooser& operator=(const CFontChooser&) = delete;

  // Empties `result`, builds and shows the window listing the system's
  // font files; `folder` becomes the first system font folder.
  void show();
  int shown();
  void hide();

  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  static void btn_myfonts_cb(Fl_Widget* w, void* data);

 private:
  // Folder of every listed line (the list spans several folders).
  std::vector<std::string> line_folders_;
  void list_folders(const std::vector<std::string>& folders, bool recursive);
};

extern CFontChooser winFONTCHOOSER;
