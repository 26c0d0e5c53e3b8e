#include "textfile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace textfile {

bool read_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool strip_bom(std::string& first_line) {
  if (first_line.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
  first_line.erase(0, 3);
  return true;
}

bool has_bare_cr(std::string_view line) { return line.find('\r') != std::string_view::npos; }

bool looks_like_text(std::string_view bytes) {
  std::size_t controls = 0;
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0) return false;
    if ((c < 0x20 && !(c >= '\t' && c <= '\r') && c != 0x1a) || c == 0x7f) ++controls;
  }
  return controls * 100 <= bytes.size();
}

bool head_looks_like_text(std::string_view whole) { return looks_like_text(whole.substr(0, TEXT_HEAD)); }

std::string file_head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::string head(n, '\0');
  in.read(&head[0], static_cast<std::streamsize>(n));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::string not_text_reason(const std::string& what) {
  return "it is not a text file (it holds zero bytes or other control bytes no text holds), so it is no " + what;
}

std::vector<std::string> read_lines(const std::string& path, bool* ok) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return lines;
  std::string line;
  while (read_line(in, line)) lines.push_back(line);
  // A byte order mark is no text of the file.
  if (!lines.empty()) strip_bom(lines.front());
  return lines;
}

std::string read_whole(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return std::string();
  // A plain file is read straight into the text, as long as it is now;
  // whatever it holds beyond that (it grew meanwhile), and anything else
  // read, comes after in blocks.
  std::string text;
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    text.resize(static_cast<std::size_t>(st.st_size));
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
  }
  char block[65536];
  while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
  strip_bom(text);
  // Every CR right before an LF goes, in place.
  std::size_t j = text.find('\r');
  if (j == std::string::npos) return text;
  for (std::size_t i = j; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[j++] = text[i];
  }
  text.resize(j);
  return text;
}

namespace {

// The file a path names: symbolic links followed (a relative link counts
// from the link's folder), also when the last one points to no file yet.
std::string resolve_links(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = readlink(path.c_str(), &target[0], target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (target[0] != '/' && slash != std::string::npos) target = path.substr(0, slash + 1) + target;
    path = target;
  }
  return path;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder's entry list, so a rename in it survives a power cut.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

std::string temp_path_for(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, start) + "." + path.substr(start) + ".tmp";
}

namespace {
thread_local std::string write_error;

// Records the system's reason (errno) and removes the temporary file.
bool write_failed(const std::string& tmp) {
  write_error = std::strerror(errno);
  ::unlink(tmp.c_str());
  return false;
}
}  // namespace

const std::string& last_write_error() { return write_error; }

void remove_left_temp(const std::string& path) { ::unlink(temp_path_for(resolve_links(path)).c_str()); }

bool write_whole(const std::string& path, const std::string& content) {
  return write_pieces(path, {std::string_view(content)});
}

bool write_pieces(const std::string& path, const std::vector<std::string_view>& pieces) {
  write_error.clear();
  const std::string target = resolve_links(path);
  const std::string tmp = temp_path_for(target);
  // A temporary file left by an interrupted write of the same file goes.
  ::unlink(tmp.c_str());
  struct stat old;
  const bool existed = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    write_error = std::strerror(errno);
    return false;
  }
  // Small pieces go out together, through a buffer of a megabyte.
  constexpr std::size_t BUFFER = 1 << 20;
  std::string buffer;
  bool ok = true;
  for (std::size_t i = 0; ok && i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (piece.size() < BUFFER) {
      if (buffer.size() + piece.size() > BUFFER) {
        ok = write_all(fd, buffer.data(), buffer.size());
        buffer.clear();
      }
      buffer.append(piece.data(), piece.size());
    } else {
      ok = write_all(fd, buffer.data(), buffer.size()) && write_all(fd, piece.data(), piece.size());
      buffer.clear();
    }
  }
  ok = ok && write_all(fd, buffer.data(), buffer.size());
  if (!ok || (existed && fchmod(fd, old.st_mode & 07777) != 0) || fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return write_failed(tmp);
  }
  if (::close(fd) != 0 || std::rename(tmp.c_str(), target.c_str()) != 0) return write_failed(tmp);
  sync_folder(folder_of(target));
  return true;
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const auto& l : lines) {
    content += l;
    content += '\n';
  }
  return write_whole(path, content);
}

}  // namespace textfile
