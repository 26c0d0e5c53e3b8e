#include "userfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>
#include <cstdlib>

#include "globals.h"
#include "platform.h"

namespace userfolder {

namespace {

// The trees the installed system, its packages and its services own (the
// services' data, logs, mail and web pages in /var and /srv).
const char* const SYSTEM_TREES[] = {"/usr", "/opt",  "/etc",  "/bin",  "/sbin", "/lib", "/lib32",
                                    "/lib64", "/libx32", "/boot", "/var", "/srv", "/snap", "/proc",
                                    "/sys", "/dev",  "/run"};
// Inside them, the users' shared temporary folder.
const char* const USERS_TREES[] = {"/var/tmp"};

// The folder with links followed, or as given when it cannot be resolved.
std::string resolved(const std::string& folder) {
  char buf[PATH_MAX];
  if (realpath(folder.c_str(), buf)) return buf;
  if (!folder.empty() && folder[0] == '/') return folder;
  return platform::current_dir() + "/" + folder;
}

bool within(const std::string& path, const std::string& tree) {
  return path.compare(0, tree.size(), tree) == 0 && (path.size() == tree.size() || path[tree.size()] == '/');
}

// The effective user's right to add files, as a write would be checked,
// and the folder's own word: a folder of the user's without its owner's
// write permission is kept read-only even for root, who may write anyway.
bool writable(const std::string& folder, const struct stat& st) {
  if (st.st_uid == geteuid() && (st.st_mode & S_IWUSR) == 0) return false;
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

bool is_system(const std::string& folder) {
  std::string p = resolved(folder.empty() ? "." : folder);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p == "/") return true;
  // The user's own home is the user's, wherever it lies.
  const std::string home = platform::home_dir();
  if (!home.empty()) {
    std::string h = resolved(home);
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h != "/" && within(p, h)) return false;
  }
  for (const char* tree : USERS_TREES)
    if (within(p, tree)) return false;
  for (const char* tree : SYSTEM_TREES)
    if (within(p, tree)) return true;
  return false;
}

bool is_users(const std::string& folder) {
  const std::string f = folder.empty() ? "." : folder;
  struct stat st;
  if (stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return !is_system(f) && st.st_uid == geteuid() && writable(f, st);
}

bool may_write(const std::string& folder) {
  const std::string f = folder.empty() ? "." : folder;
  struct stat st;
  if (stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return !is_system(f) && writable(f, st);
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string working() { return gcurfolder.empty() ? platform::current_dir() : gcurfolder; }

std::string for_file_from(const std::string& source) {
  const std::string own = folder_of(source);
  if (is_users(own)) return own;
  const std::string work = working();
  if (is_users(work)) return work;
  const std::string home = platform::home_dir();
  if (is_users(home)) return home;
  return "";
}

std::string called(const std::string& folder) {
  if (folder == working()) return "the working folder";
  if (folder == platform::home_dir()) return "your home folder";
  return "the folder";
}

std::string why_not_users(const std::string& folder) {
  const std::string f = folder.empty() ? "." : folder;
  struct stat st;
  std::string why;
  if (stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    why = "does not exist";
  else if (is_system(f))
    why = "belongs to the installed system (a folder of its programs and packages)";
  else if (!writable(f, st))
    why = "cannot be written";
  else if (st.st_uid != geteuid())
    why = "belongs to another user";
  else
    return "";
  return "The folder " + folder + " " + why + ".";
}

}  // namespace userfolder
