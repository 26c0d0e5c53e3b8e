// The favourite folders: the plain list in "favorites.txt" in the working
// folder, one folder path a line, "/" as separator, in the order the user
// added them.  The name-and-folder dialog and the open dialog show it; the
// conversion dialog and the open dialog add to it.
#pragma once
#include <string>
#include <vector>

namespace favorites {

// File name of the list in the working folder.
constexpr const char* FILE_NAME = "favorites.txt";

// The listed folders in file order.  A missing file reads as an empty list;
// blank lines name no folder and are passed over.
std::vector<std::string> read(const std::string& path = FILE_NAME);

// Rewrites the whole file with the non-empty rows, one a line.  The file is
// replaced only after a complete write; false when that failed.
bool rewrite(const std::vector<std::string>& rows, const std::string& path = FILE_NAME);

// How a new folder is compared with the listed ones before it is appended.
enum class Match {
  Exact,    // the open dialog: equal to a listed line as it stands
  Trimmed,  // the conversion dialog: trimmed new folder against trimmed lines
};

enum class Added {
  Yes,          // appended as the new last line
  NotNeeded,    // empty (after trimming) or already listed
  WriteFailed,  // the file could not be written; it is left as it was
};

// Appends `folder` as the new last line unless it is empty (after trimming)
// or already listed under the given rule.
Added add(const std::string& folder, Match rule, const std::string& path = FILE_NAME);

}  // namespace favorites
