#include "lang.h"

#include "globals.h"
#include "platform.h"
#include "strutil.h"
#include "textfile.h"

extern const char* const vad_builtin_english_text;  // generated from data/lang/l_english.txt

std::vector<std::string> lang;
std::string gLANG;

const std::vector<std::string>& builtin_english() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t = split(std::string(vad_builtin_english_text), '\n');
    t.resize(LANG_COUNT);
    return t;
  }();
  return table;
}

namespace {
// The lines of "lang/NAME", and a notice when they are missing or too few.
std::string read_language_file(const std::string& name, std::vector<std::string>& lines) {
  bool ok = false;
  if (!name.empty()) lines = textfile::read_lines("lang/" + name, &ok);
  if (!ok) return "The language file \"lang/" + name + "\" could not be read; English texts are used.";
  if (lines.size() < static_cast<std::size_t>(LANG_COUNT))
    return "The language file \"lang/" + name + "\" is incomplete; missing texts are shown in English.";
  return "";
}
}  // namespace

std::string readlang() {
  std::string name;
  bool ok = false;
  std::vector<std::string> choice = textfile::read_lines("lang/lang.txt", &ok);
  if (ok) {
    name = choice.empty() ? std::string() : choice[0];
  } else {
    // Written only into a working folder: a program started in any other
    // folder leaves it as it was.
    if (is_working_folder(".")) textfile::write_whole("lang/lang.txt", "l_english.txt\n");
    name = "l_english.txt";
  }
  std::string notice;
  std::vector<std::string> lines;
  if (!name.empty() && !is_language_file_name(name)) {
    // Only a file inside "lang" is read: "../x" or "/x" would reach any file.
    notice = "The language file name \"" + name +
             "\" in \"lang/lang.txt\" is not a file name inside the folder \"lang\"; English texts are used.";
    name = "l_english.txt";
  } else {
    notice = read_language_file(name, lines);
  }
  gLANG = name;
  lang = lines;
  const std::vector<std::string>& en = builtin_english();
  for (std::size_t i = lang.size(); i < static_cast<std::size_t>(LANG_COUNT); ++i) lang.push_back(en[i]);
  return notice;
}

bool is_language_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

const std::string& L(int index) {
  static const std::string empty;
  if (index < 0 || static_cast<std::size_t>(index) >= lang.size()) return empty;
  return lang[static_cast<std::size_t>(index)];
}
