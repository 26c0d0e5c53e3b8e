/*
 * Opens a job named at start-up. A name not ending in ".jb", or a file that gives no job, only
 * adds the reason to `notes`; otherwise the read job replaces the current one once leave_job
 * allows it, and the reader's findings follow.
 */
#include "preopen.h"

#include <FL/filename.H>

#include <cstring>
#include <utility>

#include "drawing.h"
#include "globals.h"
#include "jobfile.h"
#include "lang.h"
#include "job_cmds.h"

namespace {

// A menu entry's path as the menu shows it: "&File/&Open" reads
// "File > Open".
std::string menu_words(const std::string& entry) {
  std::string out;
  for (char c : entry) {
    // '&' only marks a shortcut letter, so it is dropped.
    if (c == '&') continue;
    if (c == '/')
      out += " > ";
    else
      out += c;
  }
  return out;
}

}  // namespace

void preopen(const std::string& path, std::vector<std::string>* notes) {
  const char* ext = fl_filename_ext(path.c_str());
  // A name without any extension gives a null `ext`, which is refused like any other name.
  if (!ext || std::strcmp(ext, ".jb") != 0) {
    if (notes)
      notes->push_back("nothing was opened: only a job file, its name ending in \".jb\", is opened at start; a "
                       "drawing (DXF, SVG or BMP) is made into a job with " + menu_words(L(4)) + ".");
    return;
  }
  std::vector<std::string> found, left_out;
  drawing d = readfile(path, &found, &left_out);
  if (!d.loaded) {
    if (notes) notes->push_back("nothing was opened: " + job_not_read_reason(path));
    return;
  }
  const std::optional<JobLeave> leave = leave_job(JobLeaver::start_up);
  // When leaving the current job is not granted, nothing is opened and no note is added.
  if (!leave) return;
  replace_job(*leave, path, std::move(d), left_out);
  if (notes) notes->insert(notes->end(), found.begin(), found.end());
}
