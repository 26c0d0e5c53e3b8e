// The program's own small layer over the operating system: working folder,
// folders, a pause and running an external program without a shell.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The process's current working folder ("" if it cannot be told).
std::string current_dir();

// The user's home folder ($HOME, else the password entry, else "/").
std::string home_dir();

// True when `path` is a folder that can be opened for listing.
bool folder_exists(const std::string& path);

// True when `path` can be opened for reading as a file.
bool file_exists(const std::string& path);

// Who a file is, however its path is spelt: its device and inode while it
// exists, and its canonical path (absolute, links followed, "." and ".."
// taken out; for a file not there yet, its folder's canonical path and its
// name).
struct FileId {
  bool has_inode = false;
  unsigned long long dev = 0, ino = 0;
  std::string canonical;
};
FileId file_id(const std::string& path);

// True when both name the same file: the same device and inode, or the same
// canonical path (a file replaced under the same name is still that file).
bool same_file(const FileId& a, const FileId& b);

// Names of the entries of a folder (without "." and ".."), unsorted.
// Empty when the folder cannot be listed.
struct DirEntry {
  std::string name;
  bool is_dir = false;
};
std::vector<DirEntry> list_folder(const std::string& path);

// Creates a folder and its missing parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

// Removes a file; true when it is gone afterwards.
bool remove_file(const std::string& path);

// Suspends the program for `ms` milliseconds.
void sleep_ms(int ms);

// Runs `argv[0]` (searched in PATH when it holds no '/') with the given
// arguments, no shell involved, and waits for it.  Returns its exit status,
// or -1 when it could not be started or did not exit normally.
int run_program(const std::vector<std::string>& argv);

}  // namespace platform
