// Cutting parameters: the material tables, the machine-value files and the
// parameter file whose values the G-code templates receive.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "numrange.h"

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

// The twelve values of the parameter file, and the unit they are in ("mm"
// or "inch"; empty writes no unit line).
struct general_values {
  std::string goff, gdist, feedrate, piercedelay, pierceheight, pauseattheend, cutheight, preheatdelay,
      plungerate, rapidclearance, switchoffset, rapidrate;
  std::string unit;
};
// Names of the parameter file's lines in file order.
extern const char* const GENERAL_NAMES[12];
// The parameter file's text: "NAME,value" lines in file order, then the
// line "UNIT," and the unit when it is given.
std::string general_text(const general_values& v);
// The most decimals a parameter value may have: the program writes it into
// the rows as read, with no more digits than the rows' coordinates.
constexpr int PARAMETER_DECIMALS = numrange::VALUE_DECIMALS;
// "" when every value is filled and a number within the range of its name
// (numrange::cutting_parameter, in the unit `v.unit`, the job's when it is
// empty) with at most PARAMETER_DECIMALS decimals; otherwise the message
// to show (`empty_message` for an empty value, else the range of the first
// value refused, which names it).  `labels`, in GENERAL_NAMES order, are
// the names of the fields that hold the values: a message then names the
// field as it is labelled, an empty one included.
std::string check_general_values(const general_values& v, const std::string& empty_message,
                                 const std::vector<std::string>& labels = {});
// The same check; when it passes, every value is replaced by the number
// read as the program writes it (numtext::plain), which is what goes into
// the parameter file.
std::string read_general_values(general_values& v, const std::string& empty_message,
                                const std::vector<std::string>& labels = {});
// A write that fails keeps the file there as it was; `why` (if given)
// receives the message, with the system's reason.
bool write_general(const std::string& path, const general_values& v, std::string* why = nullptr);

// A name-value line of a parameter file.
struct param_pair {
  std::string name, value;
  int line = 0;      // its line in the file, from 1 (0: not from a file)
  std::string text;  // the line as the file gives it, trimmed
  // The value as the file gives it when `value` is that value converted to
  // the job's unit; "" when `value` is the file's own text.
  std::string given;

  param_pair() = default;
  param_pair(std::string n, std::string v, int l = 0, std::string t = "")
      : name(std::move(n)), value(std::move(v)), line(l), text(std::move(t)) {}
};
// The parameter lines of a parameter file (read_param_line: the name
// before the first comma and the value after it, trimmed; "" for a blank
// value), in file order.  A further comma stays in the value, which then
// does not read as one number ("FEEDRATE,2,5" gives "2,5").  Comments,
// notes and lines with an empty name are left out.  `ok` tells whether the
// file could be opened; `refused` gets the refusal of the first line that
// names a parameter but cannot be read ("" when none).
std::vector<param_pair> read_param_pairs(const std::string& path, bool* ok = nullptr,
                                         std::string* refused = nullptr);
// The unit of a parameter file's values: its line "UNIT,mm" or "UNIT,inch".
// A file without that line (every file written before the unit was
// recorded) holds millimetre values, the unit of the file shipped with the
// program.
constexpr const char* PARAM_UNIT_NAME = "UNIT";
constexpr const char* PARAM_DEFAULT_UNIT = "mm";
// "mm" for the millimetre flag 1, "inch" otherwise.
std::string unit_word(int table_im);

// A parameter file read for a job.
struct job_parameters {
  bool found = false;              // the file could be read
  std::string file_unit;           // the unit of the file's values
  bool converted = false;          // the values were converted to the job's unit
  std::vector<param_pair> pairs;   // every pair but the unit, values in the job's unit
  std::string problem;             // why the values cannot be used ("" when they can)
};
// The pairs of a parameter file in the unit of the job (`table_im`).  Values
// of the other unit are converted by 25.4: the lengths GOFF, GDIST,
// PIERCEHEIGHT, CUTHEIGHT, RAPIDCLEARANCE and SWITCHOFFSET and the rates
// FEEDRATE, PLUNGERATE and RAPIDRATE (per minute); the times PIERCEDELAY,
// PAUSEATTHEEND and PREHEATDELAY stay.  Inch values get four decimals,
// millimetre values three, trailing zeros dropped.  A value that is not a
// number stays as it is (the readers refuse it).  Another name, a name
// given twice (both lines named), a unit that is neither "mm" nor "inch",
// or a value other than 0 that the conversion would write as 0 or move out
// of the range of its name (CUTHEIGHT,0.001 mm is 0.00004 inch, written
// 0) gives a problem, which names the value, and no pairs; so does a line
// that names a parameter but cannot be read (read_param_line), by its line.
job_parameters read_job_parameters(const std::string& path, int table_im);
// The same for pairs already read from the file at `path`.
job_parameters job_parameters_of(const std::vector<param_pair>& all, const std::string& path, int table_im);
// Where the kerf values came from, for the windows that take them:
// "From <path> (<unit>)" and ", converted from <unit>" when they were.
std::string parameter_source(const std::string& path, const job_parameters& j);

// GOFF and GDIST of a parameter file taken for the job.
struct kerf_reading {
  job_parameters params;
  std::string off_text, dist_text;  // what the inputs show; "" for a value not taken
  std::string source;               // where the kerf values come from now
};
// Reads the parameter file for the job's unit; when it can be used, its
// GOFF and GDIST values that read (an empty one counts as 0 with
// `empty_is_zero`) become gOFF and gDIST, a value that does not read is
// named in params.problem, announce_kerf_values tells the
// other fields, and the source names the file.  Otherwise nothing changes
// and the source says the main window's values stay (`source` is the
// source before reading; it stays when the file cannot be read at all).
kerf_reading take_kerf_values(const std::string& path, int table_im, bool empty_is_zero, const std::string& source);

// Tells every window showing gOFF and gDIST (kerfsource::watch) that they
// changed.
void announce_kerf_values();

// The parameter name (GENERAL_NAMES) that comes first in a template text
// after substitution, or "" when none is left.
std::string unreplaced_parameter(const std::string& text);
// Whether a parameter's name is a word the template rows receive: GOFF and
// GDIST are the kerf offset and lead distance, which the program cuts the
// path and makes the leads with, and are no template words (in both
// program windows); nor is UNIT.
bool is_template_word(const std::string& name);
// The refusal for a parameter name that received no value, naming the true
// cause: a kerf word (no template word), no parameter file, a file that
// cannot be read or that has no line of that name.
std::string unreplaced_parameter_message(const std::string& word, const std::string& param_file);

// The pairs that go into template rows (is_template_word), file order.
std::vector<param_pair> substitution_pairs(const std::vector<param_pair>& all);
// "" when every pair's value is a number within the range of its name
// (numrange::cutting_parameter, in the job's unit TABLE_im; any number for
// a name without a range); otherwise the message to show, which names the
// parameter and says that no program was made.
std::string check_substitution_pairs(const std::vector<param_pair>& pairs);
// The same check in the unit `table_im`; when it passes every value is
// replaced by the number read as the program writes it (numtext::plain),
// which is what the template rows receive.  A refusal quotes the value as
// the file `path` gives it, and the value it was converted to.
std::string read_substitution_pairs(std::vector<param_pair>& pairs, int table_im, const std::string& path = "");
// The parameter file as both program windows take it for a job: read in
// the job's unit (read_job_parameters), every value checked by name, GOFF
// and GDIST included (read_substitution_pairs); `pairs` gets the values the
// template rows receive (substitution_pairs).  "" or the refusal; an empty
// path or a file that cannot be read gives no pairs and no refusal (the
// template words left then name the file).
std::string read_program_parameters(const std::string& path, int table_im, std::vector<param_pair>& pairs);
// Replaces every occurrence of each pair's name in turn by its value.
std::string substitute(const std::string& text, const std::vector<param_pair>& pairs);
