/*
 * Turns textfile's whole-file writes into messages for the user. write passes its content as a
 * single piece to write_pieces, which checks it and writes it. Each refusal or failure text ends
 * by saying whether a file already stands at the path.
 */
#include "filesave.h"

#include "platform.h"
#include "textfile.h"

namespace filesave {

std::string kept_text(const std::string& path) {
  return platform::file_exists(path) ? "\nThe file already there is kept as it was." : "";
}

std::string failed_text(const std::string& what, const std::string& path) {
  std::string text = what + " could not be written to\n" + path;
  const std::string& why = textfile::last_write_error();
  if (!why.empty()) text += "\n" + why + ".";
  return text + kept_text(path);
}

std::string empty_text(const std::string& what, const std::string& path) {
  return what + " was not written to\n" + path + "\nIt holds nothing." + kept_text(path);
}

std::string write_pieces(const std::string& what, const std::string& path,
                         const std::vector<std::string_view>& pieces, empty_content empty) {
  bool nothing = true;
  for (std::string_view p : pieces) nothing = nothing && p.empty();
  // Emptiness is checked before the path, so empty content sent to an unnamed file gets the
  // empty-content message. A list with no pieces at all counts as empty.
  if (nothing && empty == empty_content::refused) return empty_text(what, path);
  if (path.empty()) return what + " was not written: no file was named.";
  if (!textfile::write_pieces(path, pieces)) return failed_text(what, path);
  return "";
}

std::string write(const std::string& what, const std::string& path, std::string_view content,
                  empty_content empty) {
  return write_pieces(what, path, {content}, empty);
}

}  // namespace filesave
