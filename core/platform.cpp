/*
 * Wraps POSIX calls (getcwd, getpwuid, opendir, stat, realpath, mkdir, remove, posix_spawnp,
 * waitpid) behind the functions of platform.h. None of them keeps state between calls, and
 * failures come back as empty results, false or -1. file_id and same_file work as a pair: file_id
 * records device, inode and a canonical path, even for a file not yet created, and same_file
 * compares two such records.
 */
#include "platform.h"

#include <dirent.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace platform {

std::string current_dir() {
  std::vector<char> buf(4096);
  // A working folder longer than the 4096-byte buffer makes getcwd fail and gives "".
  if (getcwd(buf.data(), buf.size()) == nullptr) return std::string();
  return std::string(buf.data());
}

std::string home_dir() {
  const char* h = std::getenv("HOME");
  // An empty HOME is ignored, as if unset.
  if (h && *h) return h;
  struct passwd* pw = getpwuid(getuid());
  if (pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

bool folder_exists(const std::string& path) {
  if (path.empty()) return false;
  DIR* d = opendir(path.c_str());
  if (!d) return false;
  closedir(d);
  return true;
}

namespace {

std::string real_path(const std::string& path) {
  char buf[PATH_MAX];
  // realpath fails for a path that does not exist, giving "".
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

}  // namespace

FileId file_id(const std::string& path) {
  FileId id;
  if (path.empty()) return id;
  struct stat st;
  // stat follows links, so a link and its target share device and inode; a missing file gets none.
  if (stat(path.c_str(), &st) == 0) {
    id.has_inode = true;
    id.dev = static_cast<unsigned long long>(st.st_dev);
    id.ino = static_cast<unsigned long long>(st.st_ino);
  }
  id.canonical = real_path(path);
  if (!id.canonical.empty()) return id;
  // Not there (yet): the folder's canonical path and the name.
  const std::size_t slash = path.rfind('/');
  // "out.nc" has folder ".", "/x" has folder "/", and "a/b.nc" has folder "a" with name "b.nc".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string real_folder = real_path(folder);
  if (!real_folder.empty() && !name.empty() && name != "." && name != "..")
    id.canonical = real_folder + (real_folder == "/" ? "" : "/") + name;
  else
    id.canonical = path[0] == '/' ? path : current_dir() + "/" + path;
  return id;
}

bool same_file(const FileId& a, const FileId& b) {
  if (a.has_inode && b.has_inode && a.dev == b.dev && a.ino == b.ino) return true;
  // Two empty canonical paths never count as one file.
  return !a.canonical.empty() && a.canonical == b.canonical;
}

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  // Folders are refused before the open test, so only readable non-folders pass.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  std::ifstream in(path);
  return static_cast<bool>(in);
}

std::vector<DirEntry> list_folder(const std::string& path) {
  std::vector<DirEntry> out;
  DIR* d = opendir(path.empty() ? "." : path.c_str());
  if (!d) return out;
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry de;
    de.name = name;
    struct stat st;
    std::string full = path.empty() ? name : path + "/" + name;
    // stat follows links, so a link to a folder counts as a folder; an entry that stat cannot read
    // counts as a file.
    de.is_dir = (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    out.push_back(de);
  }
  closedir(d);
  return out;
}

bool make_dirs(const std::string& path) {
  if (path.empty()) return false;
  std::string cur;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      cur = path.substr(0, i);
      // Each prefix ending at a slash, and the whole path, is created in turn ("a", "a/b",
      // "a/b/c"); errors such as an existing folder are ignored, and a leading '/' gives an empty
      // prefix that is skipped.
      if (!cur.empty()) mkdir(cur.c_str(), 0777);
    }
  }
  return folder_exists(path);
}

bool remove_file(const std::string& path) {
  if (::remove(path.c_str()) == 0) return true;
  // A file that was already missing counts as removed.
  return errno == ENOENT;
}

void sleep_ms(int ms) {
  // Zero or a negative count returns at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int run_program(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The strings belong to `argv`, which outlives the spawn and the wait.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A wait interrupted by a signal is retried.
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and gives -1.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

}  // namespace platform
