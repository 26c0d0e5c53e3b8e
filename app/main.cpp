// Program entry: loads the language texts and the settings, builds and shows
// the main window, opens a job named on the command line and runs the
// toolkit's event loop.
#include <FL/Fl.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <string>
#include <vector>

#include "colors.h"
#include "globals.h"
#include "heap.h"
#include "kerfsource.h"
#include "lang.h"
#include "mainwindow.h"
#include "notice.h"
#include "platform.h"
#include "preopen.h"
#include "settings.h"
#include "strutil.h"
#include "uiglobals.h"

int main(int argc, char** argv) {
  heap::configure();
  std::string notices = readlang();
  gcurfolder = platform::current_dir();
  fl_register_images();
  setcolors(0);
  gcodemode = false;
  set_default_job_path();
  std::string settings_notice = setoptions();
  if (!settings_notice.empty()) notices += (notices.empty() ? "" : "\n") + settings_notice;
  g_param_filename = "gcodedefinition/general.dat";
  // The kerf values in force from the start are those of the parameter
  // file in force, whichever window shows or uses them first.
  const std::string kerf_notice = kerfsource::start(g_param_filename, TABLE_im);
  if (!kerf_notice.empty()) notices += (notices.empty() ? "" : "\n") + kerf_notice;
  tb = 55;
  Fl::scheme("gtk+");

  CMainWindow mainwin;
  mainwin.show();
  // A job argument that was refused, or opened with parts left out, makes
  // the start-up message a warning.
  bool job_warning = false;
  if (argc == 2) {
    std::vector<std::string> job_notes;
    preopen(argv[1], &job_notes);
    if (!job_notes.empty()) {
      job_warning = true;
      const std::string text = std::string("Job file ") + argv[1] + ":" + capped_lines(job_notes);
      notices += (notices.empty() ? "" : "\n") + text;
    }
  }
  if (!gFULLFILENAME.empty()) mainwin.set_file_label(gFULLFILENAME);

  if (!notices.empty()) {
    std::fprintf(stderr, "%s\n", notices.c_str());
    if (job_warning)
      show_warning(notices, "VadAdeDav");
    else
      show_notice(notices, "VadAdeDav");
  }
  return Fl::run();
}
