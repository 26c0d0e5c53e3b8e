#include "jobguard.h"

#include "dialog_style.h"
#include "drawing.h"
#include "jobfile.h"
#include "notice.h"
#include "platform.h"
#include "strutil.h"
#include "textfile.h"
#include "userfolder.h"

namespace jobguard {

namespace {

std::string g_path;
platform::FileId g_id;  // the file as it was when opened
std::vector<std::string> g_left_out;

// Whether `path` names the file the job was opened from, however spelt.
bool is_opened_file(const std::string& path) {
  if (g_path.empty() || path.empty()) return false;
  return path == g_path || platform::same_file(platform::file_id(path), g_id);
}

}  // namespace

bool ask_in_window(const std::string& q) { return ask_risky(q, "No", "Yes"); }

std::function<bool(const std::string&)> ask = ask_in_window;

void tell_in_window(const std::string& text) { show_notice(text); }

std::function<void(const std::string&)> tell = tell_in_window;

std::string not_saved_text(const std::string& path) {
  return "The job was not saved:\n" + path + "\nis left as it was.";
}

void opened(const std::string& path, const std::vector<std::string>& left_out) {
  // A save of this job that was killed left its temporary file beside it.
  textfile::remove_left_temp(path);
  g_path = path;
  g_id = platform::file_id(path);
  g_left_out = left_out;
}

std::string question(const std::string& path) {
  if (g_left_out.empty() || !is_opened_file(path)) return "";
  const std::size_t n = g_left_out.size();
  // Entries of loose contours (outside any part) are counted with the parts.
  bool parts_only = true;
  for (const std::string& e : g_left_out) parts_only = parts_only && e.rfind(JOB_LEFT_OUT_PART, 0) == 0;
  const std::string what = parts_only ? (n == 1 ? " part" : " parts") : (n == 1 ? " part or contour" : " parts or contours");
  std::string q = std::to_string(n) + what +
                  " of this job could not be read when it was opened and will be lost from\n" + path + "\n";
  // A long list is cut short: the count above says how many there are.
  q += capped_lines(g_left_out);
  q += "\n\nWrite the job over the file all the same?  No leaves the file as it is.";
  return q;
}

result write_job(const drawing& d, const std::string& path) {
  // A job opened from a folder of the installed system stays as it is
  // there, whoever runs the program.
  const std::string folder = userfolder::folder_of(path);
  if (userfolder::is_system(folder)) {
    tell(userfolder::why_not_users(folder) +
         "\nThe job was not saved there: save it with File > Save job as in a folder of your own.");
    return result::declined;
  }
  const std::string q = question(path);
  if (!q.empty() && !ask(q)) {
    tell(not_saved_text(path));
    return result::declined;
  }
  if (!save2tavro(d, path)) return result::failed;
  if (is_opened_file(path)) g_left_out.clear();
  return result::written;
}

}  // namespace jobguard
