// The one writer of every file the program saves for the user: jobs,
// G-code, intermediate code, parameter files, templates, DXF drawings and
// the conversion's output.  Each file is written whole or not at all
// (textfile::write_pieces: a temporary file beside it, flushed to disk,
// renamed into place); what is refused or fails comes back as the message
// to show, with the system's reason and what became of the file there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace filesave {

// Writes `content` as the whole file at `path`.  `what` names the content
// for the message ("The G-code").  Returns "" when written; else the message:
// empty content is refused (nothing to write is never a file), a failed
// write gives the system's reason; a file already at `path` is kept as it was.
// `empty` says whether a file without content is a file of its kind (a
// template without rows is); by default it is refused.
enum class empty_content { refused, allowed };
std::string write(const std::string& what, const std::string& path, std::string_view content,
                  empty_content empty = empty_content::refused);
// The same for content in pieces, written one after the other.
std::string write_pieces(const std::string& what, const std::string& path,
                         const std::vector<std::string_view>& pieces, empty_content empty = empty_content::refused);

// The message of a write of this thread that just failed: what, where, the
// system's reason (textfile::last_write_error) and that a file already
// there is kept.
std::string failed_text(const std::string& what, const std::string& path);
// The message of content refused because it holds nothing.
std::string empty_text(const std::string& what, const std::string& path);
// "The file already there is kept as it was." when a file is at `path`,
// else "" (each with its line break in front).
std::string kept_text(const std::string& path);

}  // namespace filesave
