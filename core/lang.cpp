#include "lang.h"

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

std::string readlang() {
  std::string name;
  bool ok = false;
  std::vector<std::string> choice = textfile::read_lines("lang/lang.txt", &ok);
  if (ok) {
    name = choice.empty() ? std::string() : choice[0];
  } else {
    platform::make_dirs("lang");
    textfile::write_whole("lang/lang.txt", "l_english.txt\n");
    name = "l_english.txt";
  }
  gLANG = name;

  std::string notice;
  bool lang_ok = false;
  std::vector<std::string> lines;
  if (!name.empty()) lines = textfile::read_lines("lang/" + name, &lang_ok);
  if (!lang_ok) {
    notice = "The language file \"lang/" + name + "\" could not be read; English texts are used.";
  } else if (lines.size() < static_cast<std::size_t>(LANG_COUNT)) {
    notice = "The language file \"lang/" + name + "\" is incomplete; missing texts are shown in English.";
  }
  lang = lines;
  const std::vector<std::string>& en = builtin_english();
  for (std::size_t i = lang.size(); i < static_cast<std::size_t>(LANG_COUNT); ++i) lang.push_back(en[i]);
  return notice;
}

const std::string& L(int index) {
  static const std::string empty;
  if (index < 0 || static_cast<std::size_t>(index) >= lang.size()) return empty;
  return lang[static_cast<std::size_t>(index)];
}
