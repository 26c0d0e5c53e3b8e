// The main window's conversion command: the conversion dialog, then the job
// it produced loaded as the current job.
#pragma once
#include <string>
#include <vector>

#include "job_cmds.h"

class CMainWindow;
class Fl_Widget;

// What the command did after the dialog closed.
struct ConvertLoad {
  bool loaded = false;             // a job was read and became the job
  std::vector<std::string> notes;  // what the job reader repaired or left out
};

// The steps after the dialog closed: with `result` set the job file
// `jb_name` is read; when it loads it becomes the job `drw` and the current
// job path, the view is fitted to the table, the undo history restarts with
// it and the status line shows its path.  A job that does not load leaves
// `drw` and the current job path as they were.  Then the job is recounted.
ConvertLoad load_converted_job(CMainWindow* mw, const JobLeave& leave, bool result, const std::string& jb_name);

// The whole command: settles the job's unsaved work (leave_job; Back ends
// the command), leaves the G-code view, shows the dialog and waits while it
// is shown, then load_converted_job with its results.
void convert_command(CMainWindow* mw);

// The command as a menu callback; `data` is the main window.
void convert_menu_cb(Fl_Widget* w, void* data);

// The clean-up of a large import, run after a conversion when the job was
// loaded, some contour has more than 500 entities and the dialog's clean-up
// box was set.
void import_cleanup_if_needed(CMainWindow* mw, bool loaded, bool cleanup_flag);
