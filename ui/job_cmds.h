// The main window's job commands: new, open, save, save as, export DXF, the
// part clipboard, the background switch and the clean-up tools, with the
// recurring steps they share.  The command bodies reach the main window only
// through JobWindow and the dialogs only through replaceable waits, so they
// run the same under the real window and in tests.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CNewFile;
class CFileDia2;
class drawing;

// The answers to the question about the job's unsaved work: go on without
// saving, save first and go on, or go back (Return, Escape and the close
// box: nothing lost).
enum class UnsavedAnswer { dont_save, save, back };

// The question and the labels of its three buttons.
struct UnsavedQuestion {
  std::string text, dont_save, save, back;
};

// Every command that ends or replaces the job in memory.  Each asks,
// through leave_job, before the job goes: a new one is added here, and
// replace_job, the one replacement of the job, takes only the leave that
// leave_job gives.
enum class JobLeaver {
  exit_program,  // Exit and the main window's close box
  new_job,       // File > New job
  open_job,      // File > Open job
  import_open,   // File > Import: the conversion's Open
  start_up,      // the job named on the command line, before any work
};

// The question asked before `who` lets the job go.
UnsavedQuestion unsaved_question(JobLeaver who);

// Leave to replace the job in memory: made only by leave_job.
class JobLeave {
 public:
  JobLeaver who;

 private:
  explicit JobLeave(JobLeaver w) : who(w) {}
  friend std::optional<JobLeave> leave_job(JobLeaver who);
};

// What the job commands need of the main window.
class JobWindow {
 public:
  virtual ~JobWindow() = default;
  // Redraws the sheet view and flushes at once; afterwards the limits of
  // every part, of the job and of the selection and the selected count are
  // current.
  virtual void refresh() = 0;
  // Asks for a redraw of the sheet view.
  virtual void redraw() = 0;
  // Copies gFULLFILENAME into the status line's job field.
  virtual void show_path() = 0;
  // Switches the G-code view mode off.
  virtual void gcode_off() = 0;
  // Turns the node squares of the sheet view on (flag and check box).
  virtual void node_squares_on() = 0;
};

namespace jobcmd {

// Shows a dialog and waits while it is shown.  Replaceable for tests.
extern std::function<void(CNewFile&)> wait_newfile;
extern std::function<void(CFileDia2&)> wait_open;
// The native file chooser of the DXF export (save mode); "" when cancelled
// or failed.
extern std::function<std::string(const std::string& title)> choose_dxf;
// Asks whether an existing file may be replaced.
extern std::function<bool(const std::string& path)> confirm_replace;
// Tells the user about a failure.
extern std::function<void(const std::string& text)> report;
// Asks the question about unsaved work: the exit question's dialog
// (ask_unsaved_in_window) unless replaced (tests).
extern std::function<UnsavedAnswer(const UnsavedQuestion& q)> ask_unsaved;

}  // namespace jobcmd

// The question in a small modal dialog (class "VadAdeDavExit"): Back is the
// Return default and holds the focus; Escape and the close box answer Back.
UnsavedAnswer ask_unsaved_in_window(const UnsavedQuestion& q);

namespace jobcmd {

}  // namespace jobcmd

// Path of a job from the name-and-folder dialog: folder + "/" + name, with
// ".jb" appended unless the path ends in ".jb" exactly (case counts).
std::string job_path_rule(const std::string& folder, const std::string& name);
// Path of a DXF export: the chosen path, with ".dxf" appended unless its
// last four characters read ".DXF" in any case.
std::string dxf_path_rule(const std::string& chosen);
// Whether the open command accepts a path: its extension (from the last dot
// of the file name) is ".jb" exactly.
bool open_path_accepted(const std::string& path);

// A world window: centre and half width.
struct ViewWindow {
  double xc = 0, yc = 0, half = 0;
};
// The view that shows the whole table, as at start.
ViewWindow table_view();
// The fitted view of a job from its limits (xmin, ymin and the midpoint
// cx, cy): centre (cx, cy) and half width (the larger of cx - xmin and
// cy - ymin, plus TABLE_inch) x 2.5, wherever the job lies on or off the
// table.  A job without parts, or a half width that is not a positive
// finite number, gets the table view.
ViewWindow fit_to_parts_view(const drawing& d);

// Job view: the table with a margin of one unit step left and below and of
// 2 units right and at the top.
void job_view();
// Fits the view to the parts from the limits of the last refresh.
void fit_view_to_parts();
// Restarts the undo history with a copy of the job.
void restart_history();
// Whether the job in memory holds work its file does not: it differs from
// its file, unless it is empty and its file does not exist (an untitled
// job nothing was made in yet).  A job without a path has none.
bool job_has_unsaved_work();
// The guard of the job: before `who` lets the job go, asks its question when
// the job has unsaved work.  Don't save: the leave.  Save: the job is
// written over its file first (jobguard::write_job), the leave when it was
// written; a write that fails is reported with the system's reason.  Back:
// none.
// Nothing is asked when nothing would be lost.  The leave to replace the
// job, or none.
std::optional<JobLeave> leave_job(JobLeaver who);
// Makes `d`, read from `path`, the job: the file guarded for the parts left
// out at reading, the job path, the job view and a new undo history.  The
// only replacement of the job in memory; it needs the leave of leave_job.
void replace_job(const JobLeave& leave, const std::string& path, drawing&& d,
                 const std::vector<std::string>& left_out);
// Appends a copy of the job to the undo history.
void snapshot();

// After a conversion: whether the imported job gets the clean-up of large
// imports: it was loaded, some contour has more than 500 entities and the
// dialog's clean-up box was set.
bool needs_import_cleanup(const drawing& d, bool loaded, bool cleanup_flag);
// The clean-up of a large import: every part selected, scaled about the
// selection's midpoint to 24 inch units (24 x TABLE_inch) wide, moved with
// its lower-left corner to (QUATERINCH, QUATERINCH), deselected; the view
// fitted to the parts; then the clean-up chain of imports.  A selection
// without width is not scaled.
void cleanup_large_import(JobWindow& w);

// The commands.
void new_job(JobWindow& w);
void open_job(JobWindow& w);
void save_job(JobWindow& w);
// Writes the job to its file (gFULLFILENAME); a failure is reported as File
// > Save reports it.  Returns whether the file was written.
bool save_job_file();
void save_as_job(JobWindow& w);
void export_dxf(JobWindow& w);
void copy_parts(JobWindow& w);
void paste_parts(JobWindow& w);
void clear_clipboard(JobWindow& w);
void toggle_background(JobWindow& w);
void open_tools(JobWindow& w);
