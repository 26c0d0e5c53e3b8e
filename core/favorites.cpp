/*
 * Reads, rewrites and appends to the favourite-folder list through whole-line file access. add
 * reads the file, compares the new folder with each row, then rewrites the whole file with the new
 * row last.
 */
#include "favorites.h"

#include "strutil.h"
#include "textfile.h"

namespace favorites {

std::vector<std::string> read(const std::string& path) {
  std::vector<std::string> rows;
  for (const std::string& line : textfile::read_lines(path)) {
    if (!line.empty()) rows.push_back(line);
  }
  return rows;
}

bool rewrite(const std::vector<std::string>& rows, const std::string& path) {
  std::vector<std::string> kept;
  for (const std::string& r : rows) {
    if (!r.empty()) kept.push_back(r);
  }
  return textfile::write_lines(path, kept);
}

Added add(const std::string& folder, Match rule, const std::string& path) {
  if (trim(folder).empty()) return Added::NotNeeded;
  std::vector<std::string> rows = read(path);
  for (const std::string& r : rows) {
    // Under Exact, "/a " differs from a listed "/a" and is appended untrimmed; under Trimmed the
    // two match and nothing is written.
    bool same = rule == Match::Exact ? r == folder : trim(r) == trim(folder);
    if (same) return Added::NotNeeded;
  }
  rows.push_back(folder);
  return rewrite(rows, path) ? Added::Yes : Added::WriteFailed;
}

}  // namespace favorites
