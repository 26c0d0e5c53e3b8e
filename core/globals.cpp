/*
 * Defines the shared start-up strings and derives the default job location from the working
 * folder.
 */
#include "globals.h"

#include "platform.h"

std::string gcurfolder;
std::string gFOLDER;
std::string gFULLFILENAME;
std::string g_param_filename;
std::string ssss;
std::string clip_board, imagefilename, gsx, gsy;
bool zoomchanged = true;

bool is_working_folder(const std::string& folder) { return platform::folder_exists(folder + "/lang"); }

void set_default_job_path() {
  // Without a recorded working folder the home folder is the base. The job path is set even when
  // its folder is not made.
  std::string base = gcurfolder.empty() ? platform::home_dir() : gcurfolder;
  gFOLDER = base + "/" + DEFAULT_JOB_FOLDER;
  if (is_working_folder(base)) platform::make_dirs(gFOLDER);
  gFULLFILENAME = gFOLDER + "/" + DEFAULT_JOB_NAME;
}
