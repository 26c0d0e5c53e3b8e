// The conversion dialog: DXF, SVG and bitmap files into job files, with the
// DXF unit check.  The main window shows it, waits while it is shown and
// then reads `result`, `jb_name` and `cleanup`.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "convertjob.h"
#include "dxfreader.h"

class Fl_Double_Window;
class Fl_Tabs;
class Fl_Group;
class Fl_Button;
class Fl_Check_Button;
class Fl_Input;
class Fl_Box;
class Fl_Progress;
class Fl_Widget;

class CWinConvert {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Tabs* tabs = nullptr;
  Fl_Group *grp_dxf = nullptr, *grp_svg = nullptr, *grp_bmp = nullptr;
  Fl_Button *btn_chooseDXF = nullptr, *btn_checkDXFunit = nullptr, *btn_DXF2JB = nullptr;
  Fl_Button *btn_chooseSVG = nullptr, *btn_SVG_TO_JB = nullptr;
  Fl_Button *btn_chooseBMP = nullptr, *btn_BMP2SVG = nullptr, *btn_SVG2JB = nullptr;
  Fl_Button *btn_open = nullptr, *btn_cancel = nullptr;
  Fl_Check_Button* chk_cleanup = nullptr;
  Fl_Input* inp_scale = nullptr;
  Fl_Box *box_dxf_path = nullptr, *box_unitA = nullptr, *box_unitB = nullptr, *box_dxf_job = nullptr;
  Fl_Box *box_svg_path = nullptr, *box_svg_job = nullptr;
  Fl_Box *box_bmp_path = nullptr, *box_traced_svg = nullptr, *box_bmp_job = nullptr;
  // Below the tabs: the size the chosen bitmap will be traced at, and the
  // pixels and resolution it follows from; after the DXF unit check, the
  // drawing's size as read, in millimetres and inches.
  Fl_Box* box_bmp_size = nullptr;
  // What that line says for the DXF tab and for the BMP tab: it shows the
  // text of the tab in front, and nothing on the SVG tab.
  std::string size_line_dxf, size_line_bmp;
  // In the same place while a conversion runs: the step under way.
  Fl_Progress* progress = nullptr;
  // Set while a DXF or SVG conversion runs: Cancel, Escape and the title
  // bar's close then set stop_requested, and the conversion stops at its
  // next check without writing a job file.
  bool running = false;
  bool stop_requested = false;

  DXF dxf;                 // reused by every DXF step
  bool result = false;     // closed with Open
  std::string jb_name;     // job file of the last successful conversion
  bool cleanup = false;    // run the clean-up of large imports after loading

  // How the dialog talks to the user; the toolkit's dialogs unless replaced
  // (tests answer for the user).  `ask` returns the chosen button, 0 or 1;
  // `confirm` is a yes/no question.
  std::function<void(const std::string&)> tell;
  std::function<int(const std::string&, const std::string&, const std::string&)> ask;
  // Where to write a job or SVG file that cannot go beside its source: 0 the
  // proposed folder, 1 a folder the user chooses, -1 nothing (Cancel,
  // Escape, the close box).
  std::function<int(const std::string&)> ask_where;
  std::function<bool(const std::string&)> confirm;
  // The unit check's question: true to scale.  The default answer (Return)
  // is scaling when `scale_default` is set and keeping the scale
  // otherwise; closing the window keeps it.
  std::function<bool(const std::string& question, const std::string& keep, const std::string& scale,
                      bool scale_default)>
      ask_scale;
  // Chooses a file (filter, title); "" when cancelled.
  std::function<std::string(const char*, const std::string&)> choose;
  // Chooses a folder to write into, starting in the one given; "" when
  // cancelled.
  std::function<std::string(const std::string&)> choose_folder;

  CWinConvert();
  ~CWinConvert();
  void show();
  int shown();
  void hide();

  static void btn_chooseDXF_cb(Fl_Widget* w, void* data);
  static void btn_chooseSVG_cb(Fl_Widget* w, void* data);
  static void btn_chooseBMP_cb(Fl_Widget* w, void* data);
  static void btn_checkDXFunit_cb(Fl_Widget* w, void* data);
  static void btn_DXF2JB_cb(Fl_Widget* w, void* data);
  static void btn_SVG_TO_JB_cb(Fl_Widget* w, void* data);
  static void btn_BMP2SVG_cb(Fl_Widget* w, void* data);
  static void btn_SVG2JB_cb(Fl_Widget* w, void* data);
  static void btn_open_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);

  static void window_cb(Fl_Widget* w, void* data);
  // Another tab brought to the front: the size line follows it.
  static void tabs_cb(Fl_Widget* w, void* data);

 private:
  // What a conversion reports to while it runs: shows the step, handles
  // the events (a tenth of a second apart at most) and tells whether to
  // stop.
  ProgressFn progress_fn();
  // The widgets that start work, off while a conversion runs; the
  // progress bar shown in place of the bitmap size line.
  void set_running(bool on);
  bool choose_source(const char* filter, const std::string& title, Fl_Box* path_box,
                     std::initializer_list<Fl_Box*> cleared);
  void convert_svg_box(Fl_Box* source, Fl_Box* job_box);
  // Sets the size line of `tab` (grp_dxf or grp_bmp) and shows the line of
  // the tab in front.
  void set_size_line(Fl_Group* tab, const std::string& text);
  void show_size_line();
  void failed(Fl_Box* job_box, const std::string& message);
  // The folder the file made from `source` goes to when the source's own
  // folder is not the user's: the user answers whether the working folder
  // takes it or picks a folder; "" leaves it to the rule (beside the
  // source, or the working folder).  False when the user gave up.
  bool output_folder(const std::string& source, const std::string& what, std::string& folder);
};

extern CWinConvert winCONVERT;
