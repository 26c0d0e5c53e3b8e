/*
 * Test helpers: a fresh temporary folder and its removal, whole-file writing and reading in binary
 * mode, copying the shipped data folder, running shell lines, and seeded byte strings. remove_tree
 * and copy_shipped_data build quoted command lines and run them through shell.
 */
#include "testutil.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform.h"

namespace testutil {

std::string make_temp_dir(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  std::string buf = tmpl;
  // mkdtemp overwrites the trailing XXXXXX in place; on failure an empty string comes back, and
  // the test entry then exits with 2.
  if (mkdtemp(&buf[0]) == nullptr) return std::string();
  return buf;
}

void remove_tree(const std::string& path) {
  // Paths shorter than six characters, such as "/" or "", never reach rm -rf.
  if (path.size() < 6) return;
  shell("rm -rf '" + path + "'");
}

void write_file(const std::string& path, const std::string& content) {
  std::size_t slash = path.find_last_of('/');
  // slash > 0 skips a path whose only slash is the leading one.
  if (slash != std::string::npos && slash > 0) platform::make_dirs(path.substr(0, slash));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void copy_shipped_data(const std::string& dest) {
  shell(std::string("cp -r '") + VAD_DATA_DIR + "/.' '" + dest + "/'");
}

int shell(const std::string& cmd) {
  int rc = std::system(cmd.c_str());
  if (rc == -1) return -1;
  // -1 when the shell could not start or the command ended without exiting, for example by a
  // signal.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace testutil

std::string testutil::random_bytes(unsigned seed, int n) {
  std::string out;
  unsigned v = seed;
  for (int i = 0; i < n; ++i) {
    v = v * 1103515245u + 12345u;
    out += static_cast<char>((v >> 16) & 0xff);
  }
  return out;
}
