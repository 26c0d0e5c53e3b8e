/*
 * Carries out the main window's job commands and the shared steps they rely on. Dialogs, questions
 * and reports go through the replaceable jobcmd function objects defined at the top, and the
 * window only through JobWindow, so each command body works on globals such as drw, drwcopy,
 * gFULLFILENAME, gFOLDER and the undo history und. Every command that drops the job in memory
 * first calls leave_job, which may ask about unsaved work and save, and only then replace_job,
 * which needs the JobLeave that leave_job alone can make. The path rules settle a name before
 * anything is written, and may_write asks before an existing file is replaced.
 */
#include "job_cmds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include "dialog_style.h"
#include "drawing.h"
#include "filesave.h"
#include "dxfwriter.h"
#include "globals.h"
#include "jobfile.h"
#include "jobguard.h"
#include "lang.h"
#include "newfile_dialog.h"
#include "notice.h"
#include "opendialog.h"
#include "cleanup_tools.h"
#include "platform.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "textfile.h"
#include "toolswin.h"
#include "uiglobals.h"
#include "undodata.h"
#include "userfolder.h"

namespace jobcmd {

// The default wait shows the dialog and runs the FLTK event loop until it closes, so the caller
// reads the dialog's result, name and folder fields only after the user has answered.
std::function<void(CNewFile&)> wait_newfile = [](CNewFile& d) {
  d.show();
  while (d.is_shown()) Fl::wait();
};

std::function<void(CFileDia2&)> wait_open = [](CFileDia2& d) {
  d.show();
  while (d.shown()) Fl::wait();
};

// Returns an empty string both when show() reports cancel or error (any nonzero result) and when
// no filename comes back; export_dxf treats either case as nothing to do.
std::function<std::string(const std::string&)> choose_dxf = [](const std::string& title) -> std::string {
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
  chooser.filter("DXF Files\t*.{dxf}\n");
  // The chooser opens in the job's folder.
  if (folderexist(gFOLDER)) chooser.directory(gFOLDER.c_str());
  chooser.title(title.c_str());
  if (chooser.show() != 0) return "";
  const char* f = chooser.filename();
  return f ? f : "";
};

// The answer decides may_write's result: only true lets the command go on and write over the
// existing file.
std::function<bool(const std::string&)> confirm_replace = [](const std::string& path) {
  return ask_risky("The file\n" + path + "\nexists already. Replace it?", "Keep it", "Replace");
};

std::function<void(const std::string&)> report = [](const std::string& text) { show_warning(text); };

std::function<UnsavedAnswer(const UnsavedQuestion&)> ask_unsaved = ask_unsaved_in_window;

}  // namespace jobcmd

namespace {

// True when the path may be written: it names no existing file, or the user
// agreed to replace it.
bool may_write(const std::string& path) {
  // A path with no file behind it needs no question; otherwise the user decides, and false stops
  // the command before anything is written.
  if (!platform::file_exists(path)) return true;
  return jobcmd::confirm_replace(path);
}

// The system's reason in words, and that a file already there is kept.
void report_not_written(const std::string& what, const std::string& path) {
  jobcmd::report(filesave::failed_text(what, path));
}

}  // namespace

// ---------------------------------------------------------------- rules

std::string job_path_rule(const std::string& folder, const std::string& name) {
  std::string path = folder + "/" + name;
  // Example: folder "/w" and name "a" give "/w/a.jb"; name "a.jb" keeps "/w/a.jb"; name "a.JB"
  // gives "/w/a.JB.jb", because the comparison counts case. The size check keeps compare in range
  // for very short paths.
  if (path.size() < 3 || path.compare(path.size() - 3, 3, ".jb") != 0) path += ".jb";
  return path;
}

std::string dxf_path_rule(const std::string& chosen) {
  // The comparison ignores case: "x.Dxf" stays as it is, while "x.dx" becomes "x.dx.dxf"; a path
  // shorter than four characters always gets the extension.
  if (chosen.size() < 4 || ucase(chosen.substr(chosen.size() - 4)) != ".DXF") return chosen + ".dxf";
  return chosen;
}

bool open_path_accepted(const std::string& path) {
  // The dot must lie in the file name itself: for "/a.b/c" the last dot sits before the last
  // slash, so the path is refused rather than read with extension ".b/c". "x.jb" passes, while
  // "x.JB" and "x" do not.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < start) return false;
  return path.substr(dot) == ".jb";
}

// Centred on the table, with half width TABLE_w / 2 + TABLE_inch, so the whole width fits with one
// unit step to spare on each side; show() starts with the same numbers.
ViewWindow table_view() { return {TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch}; }

ViewWindow fit_to_parts_view(const drawing& d) {
  if (d.parts.empty()) return table_view();
  // The box's larger half side with a margin, about its midpoint: the parts
  // stay in view wherever they lie (a job right of or above the table's
  // middle was once shown from far away, centred at half its position).
  const double cx = d.cx, cy = d.cy;
  const double half_side = d.ymin <= cy ? std::max(cx - d.xmin, cy - d.ymin) : cx - d.xmin;
  // Example: xmin 0, cx 10, ymin 0, cy 4 and TABLE_inch 1 give half_side max(10, 4) = 10 and half
  // (10 + 1) x 2.5 = 27.5, centred at (10, 4).
  ViewWindow v{cx, cy, (half_side + TABLE_inch) * 2.5};
  // Limits that are NaN or infinite, or a width of zero or less, fall back to the table view, so
  // KALKSCALE never gets an unusable window; !(v.half > 0) also catches a NaN half.
  if (!std::isfinite(v.xc) || !std::isfinite(v.yc) || !std::isfinite(v.half) || !(v.half > 0)) return table_view();
  return v;
}

// ---------------------------------------------------------------- steps

void job_view() { ZOOMSQ(-TABLE_inch, TABLE_w + 2, -TABLE_inch, TABLE_h + 2); }

// Reads drw's limits as they were last computed, so callers refresh the window first, as
// cleanup_large_import does.
void fit_view_to_parts() {
  ViewWindow v = fit_to_parts_view(drw);
  KALKSCALE(v.xc, v.yc, v.half);
}

// The history restarts with the current job as its only entry, so undo cannot step back into a job
// that was replaced or saved under another name.
void restart_history() {
  und.clear();
  und.append(drw);
}

// Called before a change, as in paste_parts and open_tools, so that undo can return to the job as
// it was.
void snapshot() { und.append(drw); }

// ---------------------------------------------------------------- the guard

UnsavedQuestion unsaved_question(JobLeaver who) {
  // Exit uses its own four language texts; every other leaver shares one English question that
  // names the job's path and what is about to replace it.
  if (who == JobLeaver::exit_program) return {L(330), L(331), L(332), L(333)};
  const char* what = "";
  switch (who) {
    case JobLeaver::new_job: what = "a new job replaces it"; break;
    case JobLeaver::open_job: what = "another job is opened"; break;
    case JobLeaver::import_open: what = "an imported drawing replaces it"; break;
    case JobLeaver::start_up: what = "the job named at the start replaces it"; break;
    case JobLeaver::exit_program: break;
  }
  return {"The job\n" + gFULLFILENAME + "\nholds changes that are not saved.\nSave it before " + what + "?",
          "Don't save", "Save", L(333)};
}

// An untitled job with no parts whose file does not exist counts as unchanged; otherwise
// job_matches_file compares the job with its file on disk.
bool job_has_unsaved_work() {
  if (gFULLFILENAME.empty()) return false;
  if (drw.parts.empty() && !platform::file_exists(gFULLFILENAME)) return false;
  return !job_matches_file(drw, gFULLFILENAME);
}

// JobLeave's constructor is private and only this function is its friend, so holding a leave shows
// the question was asked or was not needed.
std::optional<JobLeave> leave_job(JobLeaver who) {
  if (!job_has_unsaved_work()) return JobLeave(who);
  switch (jobcmd::ask_unsaved(unsaved_question(who))) {
    case UnsavedAnswer::dont_save: return JobLeave(who);
    case UnsavedAnswer::back: return std::nullopt;
    case UnsavedAnswer::save: break;
  }
  // A declined or failed write returns no leave, so the caller stops and the unsaved job stays in
  // memory.
  if (save_job_file()) return JobLeave(who);
  return std::nullopt;
}

void replace_job(const JobLeave&, const std::string& path, drawing&& d, const std::vector<std::string>& left_out) {
  // jobguard is told of the new path and the parts left out first; then the path, the drawing, the
  // view and the history change in that order, so restart_history copies the new drawing.
  jobguard::opened(path, left_out);
  gFULLFILENAME = path;
  drw = std::move(d);
  job_view();
  restart_history();
}

// ---------------------------------------------------------------- conversion

bool needs_import_cleanup(const drawing& d, bool loaded, bool cleanup_flag) {
  // All three conditions must hold; an import whose max_entities is 500 or fewer keeps its size
  // and place.
  return loaded && cleanup_flag && d.max_entities > 500;
}

void cleanup_large_import(JobWindow& w) {
  drw.select_all();
  // Each refresh recomputes the selection limits, as JobWindow::refresh promises, so the width
  // read next and the corner read for the move are those after the step before.
  w.refresh();
  const double width = drw.sel_xmax - drw.sel_xmin;
  // Example: a selection 48 units wide with TABLE_inch 1 scales by 24 / 48 = 0.5. A zero width
  // gives an infinite or NaN factor, which fails isfinite, so such a selection keeps its size.
  const double factor = 24 * TABLE_inch / width;
  if (std::isfinite(factor) && factor > 0) drw.scale_selected(factor);
  w.refresh();
  // Moves the lower-left corner of the scaled selection to (QUATERINCH, QUATERINCH); sel_xmin and
  // sel_ymin are those after the refresh that followed the scaling.
  drw.move_selected(QUATERINCH - drw.sel_xmin, QUATERINCH - drw.sel_ymin);
  drw.deselect_all();
  w.refresh();
  // Fitted after the last refresh, so fit_to_parts_view sees the moved, deselected parts.
  fit_view_to_parts();
  cleanup_chain(CLEANUP_RULES_IMPORT);
}

// ---------------------------------------------------------------- commands

void new_job(JobWindow& w) {
  const std::optional<JobLeave> leave = leave_job(JobLeaver::new_job);
  if (!leave) return;
  GPL = true;
  w.gcode_off();
  // The dialog is preset with an untitled name and the current job's folder, and answers through
  // its result, name and folder fields.
  windownewfile.name = "noname.jb";
  windownewfile.folder = GetFolderName(gFULLFILENAME);
  windownewfile.ext = ".jb";
  jobcmd::wait_newfile(windownewfile);
  if (windownewfile.result == "CANCEL") {
    w.redraw();
    return;
  }
  const std::string path = job_path_rule(windownewfile.folder, windownewfile.name);
  if (!may_write(path)) {
    w.redraw();
    return;
  }
  // The empty job file is written before the job in memory is replaced, so a failed write leaves
  // the old job open and untouched.
  if (!save2tavro(drawing(), path)) {
    report_not_written("The new job", path);
    w.redraw();
    return;
  }
  // The parts go; the drawing's other members stay until the next paint.
  drawing empty = std::move(drw);
  empty.remove_all();
  replace_job(*leave, path, std::move(empty), {});
  gFOLDER = windownewfile.folder;
  w.show_path();
  w.refresh();
}

void open_job(JobWindow& w) {
  const std::optional<JobLeave> leave = leave_job(JobLeaver::open_job);
  if (!leave) return;
  GPL = true;
  w.gcode_off();
  FOPEN.ext = ".jb";
  jobcmd::wait_open(FOPEN);
  if (FOPEN.result == "CANCEL") return;
  const std::string path = FOPEN.folder + "/" + FOPEN.name;
  // A path whose extension is not ".jb" exactly is dropped without a report.
  if (!open_path_accepted(path)) return;
  std::vector<std::string> notes, left_out;
  // readfile fills notes with the lines it doubted and left_out with what it skipped; d.loaded
  // tells whether a job came out at all.
  drawing d = readfile(path, &notes, &left_out);
  if (d.loaded) {
    replace_job(*leave, path, std::move(d), left_out);
    gFOLDER = FOPEN.folder;
    w.show_path();
    if (!notes.empty()) {
      // The heading depends on whether anything was left out; capped_lines joins the notes after
      // it.
      std::string text = left_out.empty() ? "Some lines of the job file were doubtful and were read as noted:"
                                          : "Parts of the job file could not be read and were left out:";
      jobcmd::report(text + capped_lines(notes));
    }
  } else {
    // When reading fails the old job stays in memory; the report names the path and
    // job_not_read_reason's words.
    jobcmd::report("Nothing was opened from\n" + path + "\n" + job_not_read_reason(path) + ".");
  }
  w.refresh();
}

bool save_job_file() {
  // A declined write is quiet here; only a failed one brings the report with the system's reason.
  switch (jobguard::write_job(drw, gFULLFILENAME)) {
    case jobguard::result::written: return true;
    case jobguard::result::declined: return false;
    case jobguard::result::failed: break;
  }
  report_not_written("The job", gFULLFILENAME);
  return false;
}

void save_job(JobWindow&) { save_job_file(); }

void save_as_job(JobWindow& w) {
  w.gcode_off();
  // Proposed: the open job's name in its folder (or in the working folder,
  // where the job's own folder is not the user's), not whatever an earlier
  // use of the dialog left in it.
  const std::string name = GetFileName(gFULLFILENAME);
  windownewfile.name = name.empty() ? "noname.jb" : name;
  // userfolder::for_file_from picks the folder to propose from the job's current path.
  windownewfile.folder = userfolder::for_file_from(gFULLFILENAME);
  windownewfile.ext = ".jb";
  jobcmd::wait_newfile(windownewfile);
  if (windownewfile.result == "CANCEL") return;
  const std::string path = job_path_rule(windownewfile.folder, windownewfile.name);
  if (!may_write(path)) return;
  // The job takes the new path only once written; a declined or failed write keeps gFULLFILENAME
  // and gFOLDER as they were.
  const jobguard::result r = jobguard::write_job(drw, path);
  if (r == jobguard::result::failed) report_not_written("The job", path);
  if (r != jobguard::result::written) return;
  gFULLFILENAME = path;
  gFOLDER = windownewfile.folder;
  job_view();
  // As after opening, the history restarts at the job just saved.
  restart_history();
  w.show_path();
  w.refresh();
}

void export_dxf(JobWindow&) {
  const std::string chosen = jobcmd::choose_dxf(L(132));
  if (chosen.empty()) return;
  const std::string path = dxf_path_rule(chosen);
  if (!may_write(path)) return;
  // The export changes neither the job's path nor its folder.
  if (!tavro2dxf(drw, path)) report_not_written("The DXF file", path);
}

void copy_parts(JobWindow& w) {
  GPL = true;
  w.gcode_off();
  for (const part& p : drw.parts)
    if (p.selected) drwcopy.append(p);
  w.redraw();
}

void paste_parts(JobWindow& w) {
  GPL = true;
  w.gcode_off();
  // The snapshot comes before the parts are added, so one undo takes back the whole paste.
  snapshot();
  for (part& p : drwcopy.parts) {
    // Each pasted part is shifted one unit step right and up so it does not lie over its original;
    // the clipboard is emptied afterwards, so the same parts paste only once.
    p.move_it(TABLE_inch, TABLE_inch);
    drw.append(p);
  }
  drwcopy.remove_all();
  GPL = true;
  w.refresh();
}

void clear_clipboard(JobWindow& w) {
  GPL = true;
  w.gcode_off();
  drwcopy.remove_all();
  w.redraw();
}

void toggle_background(JobWindow& w) {
  blackbackground = !blackbackground;
  w.redraw();
}

void open_tools(JobWindow& w) {
  GPL = true;
  snapshot();
  w.node_squares_on();
  wintools.show();
  w.redraw();
}
