/*
 * Keeps the settings, machine-value and language-choice files as plain line lists read and written
 * through textfile, and moves table sizes between units. The readers pick lines by position and
 * treat missing lines as empty; the writers rebuild whole files and create the parent folder
 * first. A table size field lives in a typed_table_size: switch_table_size updates it on each unit
 * button, and table_size_number later derives the number to write, both through
 * convert_table_number. read_before_writing checks every field and rewrites its numbers in normal
 * form, and check_before_writing runs it on copies.
 */
#include "options_settings.h"

#include <cmath>
#include <limits>
#include <vector>

#include "lang.h"
#include "numrange.h"
#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "textfile.h"

namespace options {

// The order here is the order of the dialog's list; a name beyond LANGUAGE_COUNT would not
// compile.
const char* const LANGUAGE_FILES[LANGUAGE_COUNT] = {
    "english.txt",    "russian.txt",   "chinese.txt",   "serbian.txt",   "croatian.txt",   "italian.txt",
    "spanish.txt",    "turkish.txt",   "french.txt",    "german.txt",    "japanese.txt",   "portuguese.txt",
    "arabic.txt",     "indonesian.txt", "greek.txt",    "polish.txt",    "dutch.txt",      "korean.txt",
    "thai.txt",       "ukrainian.txt", "hebrew.txt",    "czech.txt",     "swedish.txt",    "romanian.txt",
    "hungarian.txt",  "danish.txt",    "bulgarian.txt", "finnish.txt",   "slovak.txt",     "hindi.txt",
    "lithuanian.txt", "slovenian.txt", "norwegian.txt", "persian.txt",   "vietnamese.txt"};

namespace {

std::string line_of(const std::vector<std::string>& lines, std::size_t i) {
  // An index past the end gives "", so a short or missing file reads as empty fields.
  return i < lines.size() ? lines[i] : std::string();
}

// Creates the folder part of a relative path such as "lang/lang.txt".
void make_parent(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  // slash > 0 skips a path with no folder part and the root of "/x"; "lang/lang.txt" creates
  // "lang". A failed make_dirs shows only as a failed write afterwards.
  if (slash != std::string::npos && slash > 0) platform::make_dirs(path.substr(0, slash));
}

}  // namespace

settings_lines read_settings() {
  std::vector<std::string> lines = textfile::read_lines(SETTINGS_FILE);
  settings_lines s;
  s.unit = line_of(lines, 0);
  s.width = line_of(lines, 1);
  s.height = line_of(lines, 2);
  s.scheme = line_of(lines, 3);
  s.theme = line_of(lines, 4);
  return s;
}

bool write_settings(const settings_lines& s) {
  return textfile::write_lines(SETTINGS_FILE, {s.unit, s.width, s.height, s.scheme, s.theme});
}

machine_values4 read_machine_values4(const std::string& path) {
  std::vector<std::string> lines = textfile::read_lines(path);
  machine_values4 v;
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = line_of(lines, 2 * i + 1);
  return v;
}

bool write_machine_values4(const std::string& path, const machine_values4& v) {
  make_parent(path);
  return textfile::write_lines(
      path, {"PLUNGERATE", v[0], "SWITCHOFFSET", v[1], "RAPIDCLEARANCE", v[2], "RAPIDRATE", v[3]});
}

bool write_language_choice(const std::string& name) {
  make_parent(LANGUAGE_CHOICE_FILE);
  return textfile::write_lines(LANGUAGE_CHOICE_FILE, {name});
}

bool is_table_size(const std::string& text) {
  double v = 0;
  return numtext::read_positive_number(text, v);
}

bool convert_table_size(const std::string& text, double factor, std::string& out) {
  if (!is_table_size(text)) return false;
  double v = 0;
  // is_table_size has already accepted the text, so the number is read without checking again.
  numtext::read_number(text, v);
  const double r = v * factor;
  // A product too large for a double becomes infinite and is refused, leaving `out` as it was.
  if (!std::isfinite(r)) return false;
  out = double_to_string(r, 2);
  return true;
}

typed_table_size typed_as_shown(const std::string& text, int unit) { return typed_table_size{text, unit, text}; }

// from == to returns v untouched; any other pair is taken as the other unit.
double convert_table_number(double v, int from, int to) {
  if (from == to) return v;
  // to == 0 is inch: 254 mm gives 10 inch, 10 inch gives 254 mm.
  const double r = to == 0 ? v / 25.4 : v * 25.4;
  const double six = std::round(r * 1e6) / 1e6;
  // The six-decimal value is taken only within 8 epsilons of r, relative to r: 9.999999999999998
  // becomes 10, while 0.1234567 stays as it is.
  return std::fabs(six - r) <= 8 * std::numeric_limits<double>::epsilon() * std::fabs(r) ? six : r;
}

bool switch_table_size(typed_table_size& t, const std::string& text, int from, int to, std::string& out) {
  // All work is on a copy, so `t` changes only when the whole switch succeeds.
  typed_table_size next = t;
  // A text that differs from what the dialog last showed was edited by the user, so it is typed
  // anew in unit `from`.
  if (text != t.shown) next = typed_table_size{text, from, text};
  double v = 0;
  if (!numtext::read_positive_number(next.typed, v)) return false;
  if (to == next.unit) {
    // Switching back into the typed unit shows the typed text verbatim: "12.50" mm shown as "0.49"
    // inch returns as "12.50", not "12.45".
    next.shown = next.typed;
  } else {
    const double r = convert_table_number(v, next.unit, to);
    if (!std::isfinite(r)) return false;
    next.shown = double_to_string(r, 2);
  }
  t = next;
  out = t.shown;
  return true;
}

bool table_size_number(const typed_table_size& t, const std::string& text, int unit, double& out) {
  double v = 0;
  if (text != t.shown) {
    // An edited field is read as it stands and taken to be in `unit`.
    if (!numtext::read_positive_number(text, v)) return false;
    out = v;
    return true;
  }
  if (!numtext::read_positive_number(t.typed, v)) return false;
  // An untouched field writes the typed number converted exactly, so a shown "0.49" inch still
  // writes 12.5 mm as typed.
  const double r = convert_table_number(v, t.unit, unit);
  if (!std::isfinite(r)) return false;
  out = r;
  return true;
}

std::string check_before_writing(const settings_lines& s, const std::string& language, const machine_values4& inch,
                                 const machine_values4& mm) {
  // Copies, so the caller's texts are never replaced by the normal forms.
  settings_lines s2 = s;
  machine_values4 inch2 = inch, mm2 = mm;
  return read_before_writing(s2, language, inch2, mm2);
}

std::string read_before_writing(settings_lines& s, const std::string& language, machine_values4& inch,
                                machine_values4& mm) {
  // Any unit flag other than "0" checks the table size in millimetres.
  const int im = s.unit == "0" ? 0 : 1;
  const std::pair<std::string*, numrange::range> fields[] = {
      {&s.width, numrange::table_width(im)},
      {&s.height, numrange::table_height(im)},
      {&s.scheme, numrange::color_scheme()},
      {&s.theme, numrange::theme()},
  };
  double v = 0;
  for (const auto& f : fields) {
    const std::string problem = numrange::check(*f.first, f.second, v);
    // The first failing field ends the check; fields before it are already replaced.
    if (!problem.empty()) return problem + " Nothing was saved.";
    *f.first = numtext::plain(v);
  }
  // Only the trimmed copy is checked; the caller's language text is left as given.
  const std::string name = trim(language);
  if (name.empty()) return "Choose a language file. Nothing was saved.";
  if (!is_language_file_name(name))
    return "The language must be a file name inside the folder \"lang\", without a path. Nothing was saved.";
  // Inch values are checked before millimetre ones, each against its own unit's ranges.
  for (int unit = 0; unit < 2; ++unit) {
    machine_values4& values = unit == 0 ? inch : mm;
    for (int i = 0; i < numrange::MACHINE_VALUE_COUNT; ++i) {
      std::string& text = values[static_cast<std::size_t>(i)];
      const std::string problem = numrange::check(text, numrange::machine_value(i, unit), v);
      if (!problem.empty()) return problem + " Nothing was saved.";
      text = numtext::plain(v);
    }
  }
  return "";
}

}  // namespace options
