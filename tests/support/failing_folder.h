// Folders where the program's writes fail, for the tests of what a failed
// save keeps and says: a read-only folder and a full file system, each
// holding the given files beforehand.  Root is not stopped by a folder's
// permissions, so as root a small file system of its own is mounted (and
// remounted read-only for the first kind); where that is not allowed the
// folder is "" and the test says so and skips.
#pragma once
#include <map>
#include <string>

class FailingFolder {
 public:
  enum Kind { read_only, full };
  // Makes the folder below the test's folder and puts `files` (name ->
  // content) into it before it stops taking writes.
  FailingFolder(Kind kind, const std::map<std::string, std::string>& files);
  ~FailingFolder();
  FailingFolder(const FailingFolder&) = delete;
  FailingFolder& operator=(const FailingFolder&) = delete;
  // "" when no such folder could be made; why_not() says why.
  const std::string& path() const { return path_; }
  const std::string& why_not() const { return why_not_; }
  // The system's words for the failure expected there.
  std::string reason() const;

 private:
  Kind kind_;
  std::string path_, why_not_;
  bool mounted_ = false;
};
