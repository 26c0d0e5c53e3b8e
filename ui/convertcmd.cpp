/*
 * Runs the conversion command: the job's unsaved work is settled first, the conversion dialog is
 * shown and events are served until it closes, then the job file it produced is read, a warning
 * lists what the reader could not read, and the import clean-up is offered.
 */
#include "convertcmd.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <utility>

#include "drawing.h"
#include "globals.h"
#include "jobfile.h"
#include "job_cmds.h"
#include "mainwindow.h"
#include "notice.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "uiglobals.h"
#include "winconvert.h"

ConvertLoad load_converted_job(CMainWindow* mw, const JobLeave& leave, bool result, const std::string& jb_name) {
  ConvertLoad out;
  if (result && !jb_name.empty()) {
    std::vector<std::string> left_out;
    drawing d = readfile(jb_name, &out.notes, &left_out);
    if (d.loaded) {
      replace_job(leave, jb_name, std::move(d), left_out);
      if (mw) mw->set_file_label(gFULLFILENAME);
      out.loaded = true;
    }
  }
  // Recounted whether or not a job loaded, so the counts match drw after a failed read too.
  drw.update_n_polies_and_ent();
  return out;
}

void convert_command(CMainWindow* mw) {
  // The conversion's Open replaces the job: its unsaved work is settled
  // before the dialog opens.
  const std::optional<JobLeave> leave = leave_job(JobLeaver::import_open);
  if (!leave) return;
  if (mw)
    mw->gcodemodeOFF();
  else
    gcodemode = false;
  winCONVERT.show();
  while (winCONVERT.shown()) Fl::wait();
  ConvertLoad r = load_converted_job(mw, *leave, winCONVERT.result, winCONVERT.jb_name);
  if (!r.notes.empty()) {
    std::string text = "Parts of the job file could not be read:";
    text += capped_lines(r.notes);
    show_warning(text);
  }
  // Given whether the job loaded, so a failed read gets no clean-up.
  import_cleanup_if_needed(mw, r.loaded, winCONVERT.cleanup);
  if (Gcanv1) Gcanv1->redraw();
  Fl::flush();
}

void convert_menu_cb(Fl_Widget*, void* data) { convert_command(static_cast<CMainWindow*>(data)); }
