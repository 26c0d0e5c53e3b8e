/*
 * Makes a folder under the current directory that refuses writes, fills it with the given files
 * first, and undoes this on destruction. The constructor mounts a 64 KB tmpfs when running as root
 * or for the full kind. It then writes the files and either fills the file system, remounts it
 * read-only, or drops the write permission bits. The destructor rebuilds the same path from the
 * current directory, so that directory must not change in between.
 */
#include "failing_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform.h"
#include "testutil.h"

FailingFolder::FailingFolder(Kind kind, const std::map<std::string, std::string>& files) : kind_(kind) {
  const std::string dir = platform::current_dir() + (kind == full ? "/full" : "/readonly");
  platform::make_dirs(dir);
  const bool root = geteuid() == 0;
  // Root ignores permission bits, and a full disk needs a file system with a small fixed size.
  if (root || kind == full) {
    if (testutil::shell("mount -t tmpfs -o size=64k tmpfs '" + dir + "' 2>/dev/null") != 0) {
      // path_ stays "", which tells callers to skip.
      why_not_ = "a small file system could not be mounted (mount is not allowed here)";
      return;
    }
    mounted_ = true;
  }
  for (const auto& f : files) testutil::write_file(dir + "/" + f.first, f.second);
  if (kind == full) {
    // Filled to the last block.
    std::string block(4096, 'x');
    testutil::write_file(dir + "/filler", "");
    FILE* out = std::fopen((dir + "/filler").c_str(), "wb");
    if (out) {
      // Whole 4096-byte blocks until a write or flush fails; filler2 then takes single bytes to
      // use up the last partial block.
      while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
      }
      std::fclose(out);
    }
    out = std::fopen((dir + "/filler2").c_str(), "wb");
    if (out) {
      while (std::fputc('x', out) != EOF && std::fflush(out) == 0) {
      }
      std::fclose(out);
    }
  } else if (mounted_) {
    if (testutil::shell("mount -o remount,ro '" + dir + "'") != 0) {
      why_not_ = "the small file system could not be made read-only";
      return;
    }
  } else {
    chmod(dir.c_str(), 0555);
  }
  path_ = dir;
}

FailingFolder::~FailingFolder() {
  const std::string dir = platform::current_dir() + (kind_ == full ? "/full" : "/readonly");
  if (mounted_) testutil::shell("umount '" + dir + "'");
  else chmod(dir.c_str(), 0755);
}

std::string FailingFolder::reason() const {
  // Maps each setup to the errno text its failed writes give.
  if (kind_ == full) return std::strerror(ENOSPC);
  return std::strerror(mounted_ ? EROFS : EACCES);
}
