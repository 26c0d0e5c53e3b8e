// The one line reader of the program and the safe whole-file writer.
// A line ends at a line feed; a carriage return right before it belongs to
// the line end, so files written on Windows read the same.
#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// Reads one line into `line`, without its LF and without a trailing CR.
// Returns false at end of input when nothing was read.
bool read_line(std::istream& in, std::string& line);

// Takes a UTF-8 byte order mark (as some editors write) off the front of
// the first line of a file; true when there was one.
bool strip_bom(std::string& first_line);

// True when a line as read_line gives it still holds a carriage return: the
// file ends its lines in a carriage return alone (the old Macintosh form),
// which no reader of the program splits into lines.
bool has_bare_cr(std::string_view line);

// Whether bytes read as text: no zero byte, and control characters other
// than tab, line feed, vertical tab, form feed, carriage return and the old
// end-of-file mark (Ctrl-Z) at most one byte in a hundred.  Random bytes,
// pictures, archives and binary drawings fail.
bool looks_like_text(std::string_view bytes);

// How many bytes from the start of a file decide whether it is text.
constexpr std::size_t TEXT_HEAD = 65536;

// looks_like_text of the first TEXT_HEAD bytes of a file read whole.
bool head_looks_like_text(std::string_view whole);

// The first `n` bytes of a file; "" when it cannot be read.
std::string file_head(const std::string& path, std::size_t n = TEXT_HEAD);

// What the readers say of a file that does not look like text, `what`
// naming what it should have been ("DXF drawing", "job file").
std::string not_text_reason(const std::string& what);

// All lines of a file, a byte order mark in front of the first one taken
// off (it is no text of the file: a parameter name or a template row after
// it reads as written).  `ok` (if given) says whether the file could be
// opened.
std::vector<std::string> read_lines(const std::string& path, bool* ok = nullptr);

// The whole file with CR LF turned into LF and a byte order mark in front
// taken off.
std::string read_whole(const std::string& path, bool* ok = nullptr);

// Writes `content` to a temporary file beside `path`, flushes it to disk
// and renames it into place (then flushes the folder), so neither a failure
// nor a crash or power cut leaves a half-written file under the real name.
// A symbolic link stays: the file it points to is replaced.  An existing
// file keeps its permission bits.  A temporary file an interrupted write
// left behind is removed by the next write of the same file.
bool write_whole(const std::string& path, const std::string& content);

// write_whole of the pieces one after the other, without joining them into
// one text first.
bool write_pieces(const std::string& path, const std::vector<std::string_view>& pieces);

// The system's reason the last write_whole of this thread failed, in words
// (as "No space left on device"); "" after a write that succeeded.
const std::string& last_write_error();

// Removes the temporary file an interrupted write of `path` left behind.
void remove_left_temp(const std::string& path);

// The temporary file write_whole uses for `path` (already free of links):
// ".NAME.tmp" in the same folder.
std::string temp_path_for(const std::string& path);

// Writes the lines, each followed by "\n".
bool write_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace textfile
