// Opening a job named on the command line.
#pragma once
#include <string>
#include <vector>

// Loads the job file `path` when its name ends in ".jb" (exactly, small
// letters) and the file begins with the magic line: the job becomes `drw`,
// gFULLFILENAME becomes `path` as given, the sheet view is fitted to the
// machine table and the undo history restarts with the loaded job.  Any
// other argument changes nothing, and `notes` gets why nothing was opened:
// a name not ending in ".jb" (a drawing, say) or a ".jb" file that gives no
// job (missing, empty, not text, not a job file).  Parts of a damaged
// file that were left out, and repairs made, are added to `notes` (when
// given) so that start-up can tell the user.
void preopen(const std::string& path, std::vector<std::string>* notes = nullptr);
