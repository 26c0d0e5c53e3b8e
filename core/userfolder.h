// Where the program may write the files it makes from the user's files
// (jobs from drawings, traced drawings from bitmaps, G-code from jobs):
// beside the source only when that folder is the user's own, never into a
// folder of the installed system (a package's folder such as
// /usr/share/...), whoever runs the program, root included.
#pragma once
#include <string>

namespace userfolder {

// True for "/" itself and every folder in the system's own trees (/usr,
// /opt, /etc, /boot, /var, /srv, ... and the folders they hold), after links
// are followed, except the user's own home folder (and what it holds) and
// the users' temporary folder /var/tmp.  A folder that does not exist is
// judged by its spelling.
bool is_system(const std::string& folder);

// True when the folder exists, is no system folder, belongs to the user the
// program runs as, has its owner's write permission and can be written.
bool is_users(const std::string& folder);

// A folder the user picked to write into: it exists, is no system folder
// and can be written (another user's shared folder may be picked).
bool may_write(const std::string& folder);

// The folder a path lies in: the part before its last '/', "/" for a path
// right below the root, "." for a bare name.
std::string folder_of(const std::string& path);

// The program's working folder: gcurfolder, or the current folder before
// it is recorded.
std::string working();

// The folder for a file made from `source`: the source's own folder when
// it is the user's (is_users), otherwise the working folder gcurfolder, or
// the home folder where the working folder is not the user's either; ""
// when none of them is.
std::string for_file_from(const std::string& source);

// How the user is told of a folder for_file_from chose: "the working
// folder", "your home folder", else "the folder".
std::string called(const std::string& folder);

// Why a folder is not the user's (or may not be written), for the user: the
// folder named, and that it does not exist, belongs to the installed
// system, cannot be written or belongs to another user; "" when it is the
// user's own.
std::string why_not_users(const std::string& folder);

}  // namespace userfolder
