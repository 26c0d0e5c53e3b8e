#include "preopen.h"

#include <FL/filename.H>

#include <cstring>
#include <utility>

#include "drawing.h"
#include "globals.h"
#include "jobfile.h"
#include "job_cmds.h"

void preopen(const std::string& path, std::vector<std::string>* notes) {
  const char* ext = fl_filename_ext(path.c_str());
  if (!ext || std::strcmp(ext, ".jb") != 0) return;
  std::vector<std::string> found, left_out;
  drawing d = readfile(path, &found, &left_out);
  if (!d.loaded) {
    if (notes) notes->push_back("nothing was opened: " + job_not_read_reason(path));
    return;
  }
  const std::optional<JobLeave> leave = leave_job(JobLeaver::start_up);
  if (!leave) return;
  replace_job(*leave, path, std::move(d), left_out);
  if (notes) notes->insert(notes->end(), found.begin(), found.end());
}
