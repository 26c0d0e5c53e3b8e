#include "jobguard.h"

#include <FL/fl_ask.H>

#include "drawing.h"
#include "jobfile.h"

namespace jobguard {

namespace {

std::string g_path;
std::vector<std::string> g_left_out;

}  // namespace

std::function<bool(const std::string&)> ask = [](const std::string& q) {
  return fl_choice("%s", "No", "Yes", nullptr, q.c_str()) == 1;
};

void opened(const std::string& path, const std::vector<std::string>& left_out) {
  g_path = path;
  g_left_out = left_out;
}

std::string question(const std::string& path) {
  if (g_left_out.empty() || path != g_path) return "";
  const std::size_t n = g_left_out.size();
  std::string q = std::to_string(n) + (n == 1 ? " part" : " parts") +
                  " of this job could not be read when it was opened and will be lost from\n" + path + "\n";
  // A long list is cut short: the count above says how many there are.
  const std::size_t shown = n > 12 ? 10 : n;
  for (std::size_t k = 0; k < shown; ++k) q += "\n" + g_left_out[k];
  if (shown < n) q += "\nand " + std::to_string(n - shown) + " more";
  q += "\n\nWrite the job over the file all the same?  No leaves the file as it is.";
  return q;
}

result write_job(const drawing& d, const std::string& path) {
  const std::string q = question(path);
  if (!q.empty() && !ask(q)) return result::declined;
  if (!save2tavro(d, path)) return result::failed;
  if (path == g_path) g_left_out.clear();
  return result::written;
}

}  // namespace jobguard
