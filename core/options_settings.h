// What the options dialog reads and writes, without any widget: the five
// lines of the settings file "m.txt", the four machine values of
// "gcodedefinition/cpmm.txt" and "gcodedefinition/cpinch.txt", the language
// choice "lang/lang.txt", the unit switch of the table size and the checks
// a confirmed dialog must pass.
#pragma once
#include <array>
#include <string>

namespace options {

constexpr const char* SETTINGS_FILE = "m.txt";
constexpr const char* LANGUAGE_CHOICE_FILE = "lang/lang.txt";
constexpr const char* MACHINE_VALUES_MM_FILE = "gcodedefinition/cpmm.txt";
constexpr const char* MACHINE_VALUES_INCH_FILE = "gcodedefinition/cpinch.txt";

// The language files offered in the dialog's list, in list order.
constexpr int LANGUAGE_COUNT = 35;
extern const char* const LANGUAGE_FILES[LANGUAGE_COUNT];

// The first five lines of "m.txt" as they stand: unit flag, table width,
// table height, drawing colour scheme, interface theme.  Missing lines (or a
// missing file) read as empty.
struct settings_lines {
  std::string unit, width, height, scheme, theme;
};
settings_lines read_settings();
// Replaces "m.txt" by the five texts, one a line, each followed by a line
// end.  False when the file could not be written (the old one then stays).
bool write_settings(const settings_lines& s);

// The four machine values of a machine-value file: the value lines 2, 4, 6
// and 8 (plunge rate, switch offset, rapid clearance, rapid rate); the name
// lines are not read.  Missing lines or a missing file give empty values.
using machine_values4 = std::array<std::string, 4>;
machine_values4 read_machine_values4(const std::string& path);
// Replaces the file by "PLUNGERATE", value 1, "SWITCHOFFSET", value 2,
// "RAPIDCLEARANCE", value 3, "RAPIDRATE", value 4, each followed by a line
// end.  The folder is created when it is missing.  False when not written.
bool write_machine_values4(const std::string& path, const machine_values4& v);

// Replaces "lang/lang.txt" by the name followed by a line end (the folder
// is created when missing).  False when not written.
bool write_language_choice(const std::string& name);

// A table width or height as the settings reader accepts it: one positive
// finite number and nothing else (surrounding blanks aside).
bool is_table_size(const std::string& text);

// The unit buttons: a table size text multiplied by `factor` and written
// with two decimals.  False, leaving `out` alone, when the text is not a
// table size (see is_table_size).
bool convert_table_size(const std::string& text, double factor, std::string& out);

// One table size field of the dialog across unit switches: the text typed
// (or read from the settings file) and its unit (0 inch, 1 millimetre), and
// the text the dialog last put into the field.  A switch shows the typed
// number converted; the number the field stands for stays the typed one,
// converted exactly, as long as the field still shows what the dialog put
// there, so that switching back shows the text typed and OK writes the
// table typed.  A field the user changed is typed anew.
struct typed_table_size {
  std::string typed;
  int unit = 1;
  std::string shown;
};
// The field as the dialog fills it from the settings file.
typed_table_size typed_as_shown(const std::string& text, int unit);
// A table size from one unit into the other, exactly (no rounding to the
// shown decimals); a result within a few units of the last place of a
// number of six decimals is that number, so that a size converted there
// and back is the size again.
double convert_table_number(double v, int from, int to);
// The unit buttons: `out` gets the text to show in unit `to` for the field
// that holds `text` in unit `from`: the text typed when `to` is its unit,
// otherwise the typed number converted with two decimals.  False, leaving
// `out` and `t` alone, when the number behind the field is not a table
// size (see is_table_size).
bool switch_table_size(typed_table_size& t, const std::string& text, int from, int to, std::string& out);
// The number the field holding `text` stands for in unit `unit`: the typed
// number converted exactly while the field shows what the dialog put
// there, otherwise the text read.  False when that is not a table size.
bool table_size_number(const typed_table_size& t, const std::string& text, int unit, double& out);

// What keeps the dialog from writing its files: "" when every field holds
// what the settings take, otherwise the message for the user (the range of
// the first field that does not, and that nothing was saved).  The table
// width and height are checked in the unit of `s.unit` ("0" inch, else mm),
// the colour scheme and the theme must be 0 or 1, the language name usable
// (not empty, not a path leading out of the folder "lang/"), and the four
// machine values of each unit numbers within that unit's ranges.
std::string check_before_writing(const settings_lines& s, const std::string& language, const machine_values4& inch,
                                 const machine_values4& mm);
// The same check, and when it passes every number of `s`, `inch` and `mm`
// (table size, colour scheme, theme, machine values) is replaced by the
// text the program writes for the number read (numtext::plain): the files
// get the numbers the checks took, never the texts as typed (" 2" or 10.50
// is written 2 or 10.5).  On a refusal the texts are left partly replaced.
std::string read_before_writing(settings_lines& s, const std::string& language, machine_values4& inch,
                                machine_values4& mm);

}  // namespace options
