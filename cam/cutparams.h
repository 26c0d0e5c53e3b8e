// Cutting parameters: the material tables, the machine-value files and the
// parameter file whose values the G-code templates receive.
#pragma once
#include <string>
#include <vector>

constexpr const char* MATERIAL_TABLE_MM = "gcodedefinition/matunitmm.txt";
constexpr const char* MATERIAL_TABLE_INCH = "gcodedefinition/matunitinch.txt";
constexpr const char* MACHINE_VALUES_MM = "gcodedefinition/cpmm.txt";
constexpr const char* MACHINE_VALUES_INCH = "gcodedefinition/cpinch.txt";
constexpr const char* PARAMETER_FILE = "gcodedefinition/general.dat";

// One row of the material table, each field the text of its column.
struct param {
  std::string thickness, unit, amp, mat, goff, gdist, feedrate, piercedelay, pierceheight, pauseattheend,
      cutheight, preheatdelay;
};

constexpr int PARAM_COLUMNS = 12;
// Column names in file order: THICKNESS, UNIT, AMP, MAT, GOFF, GDIST,
// FEEDRATE, PIERCEDELAY, PIERCEHEIGHT, PAUSEATTHEEND, CUTHEIGHT, PREHEATDELAY.
extern const char* const PARAM_COLUMN_NAMES[PARAM_COLUMNS];
// Field c (0..11) of a row; "" for any other c.
const std::string& param_field(const param& p, int c);
std::string& param_field(param& p, int c);

extern std::vector<param> cp;  // rows of the material table of the current unit
extern param prm;              // the row last read or clicked

// The material table of the unit flag (1 millimetre, otherwise inch).
const char* material_table_path(int table_im);
// One line of a material table: the first twelve comma-separated fields,
// missing ones empty, later ones ignored.
param param_from_line(const std::string& line);
// Empties cp and reads the material table of the current unit into it.
// Blank lines are skipped.
void read_cp1();

// The four machine values, as typed.
struct machine_values {
  std::string plungerate, switchoffset, rapidclearance, rapidrate;
};
const char* machine_values_path(int table_im);
// Values by position: lines 2, 4, 6, 8; missing lines leave values empty.
machine_values read_machine_values(const std::string& path);
// Eight lines PLUNGERATE, value, SWITCHOFFSET, value, RAPIDCLEARANCE, value,
// RAPIDRATE, value; written completely or not at all.
bool write_machine_values(const std::string& path, const machine_values& v);

// The twelve values of the parameter file.
struct general_values {
  std::string goff, gdist, feedrate, piercedelay, pierceheight, pauseattheend, cutheight, preheatdelay,
      plungerate, rapidclearance, switchoffset, rapidrate;
};
// Names of the parameter file's lines in file order.
extern const char* const GENERAL_NAMES[12];
// The parameter file's text: "NAME,value" lines in file order.
std::string general_text(const general_values& v);
// "" when every value is filled and a number; otherwise the message to show
// (`empty_message` for an empty value).
std::string check_general_values(const general_values& v, const std::string& empty_message);
bool write_general(const std::string& path, const general_values& v);

// A name-value line of a parameter file.
struct param_pair {
  std::string name, value;
};
// Every line of a parameter file split at ",": the first two pieces,
// trimmed.  Lines with fewer than two pieces or an empty name are left out.
// `ok` tells whether the file could be opened.
std::vector<param_pair> read_param_pairs(const std::string& path, bool* ok = nullptr);
// The pairs that go into template rows: all but GOFF and GDIST, file order.
std::vector<param_pair> substitution_pairs(const std::vector<param_pair>& all);
// "" when every pair's value is a number; otherwise the message to show.
std::string check_substitution_pairs(const std::vector<param_pair>& pairs);
// Replaces every occurrence of each pair's name in turn by its value.
std::string substitute(const std::string& text, const std::vector<param_pair>& pairs);
