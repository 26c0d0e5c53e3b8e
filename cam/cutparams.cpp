#include "cutparams.h"

#include <algorithm>

#include "filesave.h"
#include "numrange.h"
#include "numtext.h"
#include "paramlines.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"

const char* const PARAM_COLUMN_NAMES[PARAM_COLUMNS] = {
    "THICKNESS", "UNIT", "AMP", "MAT", "GOFF", "GDIST", "FEEDRATE", "PIERCEDELAY", "PIERCEHEIGHT",
    "PAUSEATTHEEND", "CUTHEIGHT", "PREHEATDELAY"};

const char* const GENERAL_NAMES[12] = {"GOFF",         "GDIST",        "FEEDRATE",      "PIERCEDELAY",
                                       "PIERCEHEIGHT", "PAUSEATTHEEND", "CUTHEIGHT",    "PREHEATDELAY",
                                       "PLUNGERATE",   "RAPIDCLEARANCE", "SWITCHOFFSET", "RAPIDRATE"};

std::vector<param> cp;
param prm;

namespace {
std::string* field_ptr(param& p, int c) {
  std::string* f[PARAM_COLUMNS] = {&p.thickness,    &p.unit,          &p.amp,        &p.mat,
                                   &p.goff,         &p.gdist,         &p.feedrate,   &p.piercedelay,
                                   &p.pierceheight, &p.pauseattheend, &p.cutheight,  &p.preheatdelay};
  return (c >= 0 && c < PARAM_COLUMNS) ? f[c] : nullptr;
}

const std::string* general_ptr(const general_values& v, int i) {
  const std::string* f[12] = {&v.goff,         &v.gdist,          &v.feedrate,     &v.piercedelay,
                              &v.pierceheight, &v.pauseattheend,  &v.cutheight,    &v.preheatdelay,
                              &v.plungerate,   &v.rapidclearance, &v.switchoffset, &v.rapidrate};
  return f[i];
}

std::string* general_ptr(general_values& v, int i) {
  return const_cast<std::string*>(general_ptr(static_cast<const general_values&>(v), i));
}

// Whether a number is written (numtext::plain) with at most
// PARAMETER_DECIMALS decimals.
bool fits_decimals(double v) { return numrange::decimals_of(v) <= PARAMETER_DECIMALS; }

// A value of the parameter file or the table under its name: "" with the
// value replaced by the number read, as the program writes it, when it is a
// number within the parameter's range (any number for a name without one);
// otherwise the range's message.
std::string read_parameter(const std::string& name, std::string& value, int im, const std::string& label = "") {
  numrange::range r;
  double v = 0;
  if (numrange::cutting_parameter(name, im, r)) {
    // The range takes the rows' decimals too.
    if (!label.empty()) r.what = label;
    const std::string problem = numrange::check(value, r, v);
    if (!problem.empty()) return problem;
  } else {
    r.what = label.empty() ? "The cutting parameter " + name : label;
    r.max_decimals = PARAMETER_DECIMALS;
    if (!numtext::read_number(value, v)) return r.what + " must be a number.";
    if (!fits_decimals(v)) return numrange::decimals_message(r);
  }
  value = numtext::plain(v);
  return "";
}

int unit_flag(const std::string& unit, int fallback) { return unit == "mm" ? 1 : unit == "inch" ? 0 : fallback; }
}  // namespace

std::string& param_field(param& p, int c) {
  static std::string none;
  std::string* f = field_ptr(p, c);
  if (f) return *f;
  none.clear();
  return none;
}

const std::string& param_field(const param& p, int c) {
  return param_field(const_cast<param&>(p), c);
}

const char* material_table_path(int table_im) { return table_im == 1 ? MATERIAL_TABLE_MM : MATERIAL_TABLE_INCH; }

param param_from_line(const std::string& line) {
  param p;
  std::vector<std::string> pieces = split(line, ',');
  for (int c = 0; c < PARAM_COLUMNS && c < static_cast<int>(pieces.size()); ++c) param_field(p, c) = pieces[c];
  return p;
}

void read_cp1() {
  cp.clear();
  for (const std::string& line : textfile::read_lines(material_table_path(TABLE_im))) {
    if (trim(line).empty()) continue;
    prm = param_from_line(line);
    cp.push_back(prm);
  }
}

const char* machine_values_path(int table_im) { return table_im != 0 ? MACHINE_VALUES_MM : MACHINE_VALUES_INCH; }

machine_values read_machine_values(const std::string& path) {
  machine_values v;
  std::vector<std::string> lines = textfile::read_lines(path);
  std::string* dest[4] = {&v.plungerate, &v.switchoffset, &v.rapidclearance, &v.rapidrate};
  for (int i = 0; i < 4; ++i)
    if (static_cast<int>(lines.size()) > 2 * i + 1) *dest[i] = lines[2 * i + 1];
  return v;
}

bool write_machine_values(const std::string& path, const machine_values& v) {
  std::string s = "PLUNGERATE\n" + v.plungerate + "\nSWITCHOFFSET\n" + v.switchoffset + "\nRAPIDCLEARANCE\n" +
                  v.rapidclearance + "\nRAPIDRATE\n" + v.rapidrate + "\n";
  return textfile::write_whole(path, s);
}

std::string general_text(const general_values& v) {
  std::string s;
  for (int i = 0; i < 12; ++i) s += std::string(GENERAL_NAMES[i]) + "," + *general_ptr(v, i) + "\n";
  if (!v.unit.empty()) s += std::string(PARAM_UNIT_NAME) + "," + v.unit + "\n";
  return s;
}

std::string check_general_values(const general_values& v, const std::string& empty_message,
                                 const std::vector<std::string>& labels) {
  general_values read = v;
  return read_general_values(read, empty_message, labels);
}

std::string read_general_values(general_values& v, const std::string& empty_message,
                                const std::vector<std::string>& labels) {
  auto label = [&](int i) { return i < static_cast<int>(labels.size()) ? labels[i] : std::string(); };
  for (int i = 0; i < 12; ++i)
    if (general_ptr(v, i)->empty())
      return label(i).empty() ? empty_message : empty_message + " " + label(i) + " is empty.";
  const int im = unit_flag(v.unit, TABLE_im);
  for (int i = 0; i < 12; ++i) {
    const std::string problem = read_parameter(GENERAL_NAMES[i], *general_ptr(v, i), im, label(i));
    if (!problem.empty()) return problem;
  }
  return "";
}

bool write_general(const std::string& path, const general_values& v, std::string* why) {
  const std::string said = filesave::write("The cutting parameters", path, general_text(v));
  if (why) *why = said;
  return said.empty();
}

std::vector<param_pair> read_param_pairs(const std::string& path, bool* ok, std::string* refused) {
  std::vector<param_pair> out;
  if (refused) refused->clear();
  int number = 0;
  for (const std::string& line : textfile::read_lines(path, ok)) {
    ++number;
    const param_line l = read_param_line(line);
    if (l.kind == param_line_kind::unreadable && refused && refused->empty())
      *refused = unreadable_param_line_message(path, number, trim(line), l.name);
    if (l.kind != param_line_kind::parameter || l.name.empty()) continue;
    out.emplace_back(l.name, l.value, number, trim(line));
  }
  return out;
}

std::string unit_word(int table_im) { return table_im == 1 ? "mm" : "inch"; }

namespace {

constexpr double MM_PER_INCH = 25.4;

// How a value of the parameter file changes with the unit: 1 scales by
// 25.4 (lengths, and rates per minute), 0 stays (times), -1 unknown.
int unit_kind(const std::string& name) {
  for (const char* n : {"GOFF", "GDIST", "PIERCEHEIGHT", "CUTHEIGHT", "RAPIDCLEARANCE", "SWITCHOFFSET", "FEEDRATE",
                        "PLUNGERATE", "RAPIDRATE"})
    if (name == n) return 1;
  for (const char* n : {"PIERCEDELAY", "PAUSEATTHEEND", "PREHEATDELAY"})
    if (name == n) return 0;
  return -1;
}

// The unit word of a UNIT value, "" when it is none of ours.
std::string known_unit(const std::string& value) {
  std::string v;
  for (char c : trim(value)) v += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (v == "mm") return "mm";
  if (v == "inch" || v == "in") return "inch";
  return "";
}

std::string unit_name(const std::string& unit) { return unit == "mm" ? "millimetre" : "inch"; }
std::string unit_plural(const std::string& unit) { return unit == "mm" ? "millimetres" : "inches"; }

// A converted value: four decimals in inches, three in millimetres,
// trailing zeros dropped.
std::string converted_text(double v, const std::string& to_unit) {
  std::string s = numtext::fixed(v, to_unit == "inch" ? 4 : 3);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

// A converted value with enough digits to show how small it is, as a
// message quotes it beside the file's own text.
std::string exact_text(double exact) {
  std::string shown = numtext::fixed(exact, 8);
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// A line of the parameter file as a message names it.
std::string line_words(const param_pair& p) {
  const std::string text = p.text.empty() ? p.name + "," + p.value : p.text;
  return (p.line > 0 ? "line " + std::to_string(p.line) + " " : std::string()) + "\"" + text + "\"";
}

// Why a value converted to the job's unit cannot be used although the
// written value would pass its range: a value other than 0 that the rows
// would write as 0, or one that lies outside the range of its name in the
// job's unit before it is rounded into it (2.539 mm/min is 0.09996
// inch/min, below the slowest feed, written 0.1).  "" when neither; a
// written value outside the range is refused by the readers.
std::string conversion_problem(const param_pair& p, double exact, const std::string& written,
                               const std::string& path, const std::string& from_unit, const std::string& to_unit) {
  numrange::range to, from;
  if (!numrange::cutting_parameter(p.name, unit_flag(to_unit, 1), to) ||
      !numrange::cutting_parameter(p.name, unit_flag(from_unit, 1), from))
    return "";
  std::string why;
  if (exact != 0 && numtext::to_double(written) == 0)
    why = "which the program's rows would write as 0.";
  else if (!numrange::within(exact, to) && numrange::within(numtext::to_double(written), to))
    why = "outside its range: " + numrange::message(to);
  if (why.empty()) return "";
  const std::string shown = exact_text(exact);
  return "The cutting parameter " + p.name + " is " + p.value + " " + from.unit + " in the parameter file " +
         path + " (" + line_words(p) + "): " + shown + " " + to.unit + " for this " + unit_name(to_unit) +
         " job, " + why + " Give it in " + unit_plural(to_unit) + " or choose the cutting parameters again.";
}

// What the file gives for a pair, as a refusal quotes it: the file's own
// text, and the value it became for the job when it was converted
// ("0.0013" (0.00005118 inch/min for this inch job)), with its line.
std::string file_value_words(const param_pair& p, const std::string& path, int table_im) {
  std::string s = "The parameter file " + (path.empty() ? std::string() : path + " ") + "gives \"" +
                  (p.given.empty() ? p.value : p.given) + "\"";
  double v = 0;
  numrange::range r;
  if (!p.given.empty() && numtext::read_number(p.given, v)) {
    const double exact = unit_kind(p.name) == 1 ? (table_im == 1 ? v * MM_PER_INCH : v / MM_PER_INCH) : v;
    const std::string unit = numrange::cutting_parameter(p.name, table_im, r) ? " " + r.unit : std::string();
    s += " (" + exact_text(exact) + unit + " for this " + unit_name(unit_word(table_im)) + " job)";
  }
  if (p.line > 0) s += " on line " + std::to_string(p.line);
  return s + ".";
}

}  // namespace

job_parameters read_job_parameters(const std::string& path, int table_im) {
  bool found = false;
  std::string refused;
  const std::vector<param_pair> all = read_param_pairs(path, &found, &refused);
  job_parameters j = job_parameters_of(all, path, table_im);
  j.found = found;
  // A line that names a parameter but cannot be read refuses the file: its
  // value is not passed over for a preset.
  if (!refused.empty()) {
    j.pairs.clear();
    j.problem = refused;
  }
  return j;
}

job_parameters job_parameters_of(const std::vector<param_pair>& all, const std::string& path, int table_im) {
  job_parameters j;
  j.found = true;
  const std::string job_unit = unit_word(table_im);
  j.file_unit = PARAM_DEFAULT_UNIT;
  for (const param_pair& p : all) {
    if (p.name != PARAM_UNIT_NAME) continue;
    j.file_unit = known_unit(p.value);
    if (j.file_unit.empty()) {
      j.problem = "The parameter file " + path + " gives its unit as \"" + p.value +
                  "\"; only mm and inch are known. Choose the cutting parameters again.";
      return j;
    }
  }
  j.converted = j.file_unit != job_unit;
  // A name given twice would leave the program one of two values unsaid.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t k = 0; k < i; ++k)
      if (all[k].name == all[i].name) {
        j.problem = "The parameter file " + path + " gives " + all[i].name + " twice: " + line_words(all[k]) +
                    " and " + line_words(all[i]) + ". Keep one of them or choose the cutting parameters again.";
        return j;
      }
  for (const param_pair& p : all) {
    if (p.name == PARAM_UNIT_NAME) continue;
    param_pair q = p;
    const int kind = unit_kind(p.name);
    if (kind < 0 && !j.converted) {
      std::string names;
      for (const char* n : GENERAL_NAMES) names += std::string(names.empty() ? "" : ", ") + n;
      j.problem = "The parameter file " + path + " holds the name " + p.name +
                  ", which is no cutting parameter (" + names + " and " + PARAM_UNIT_NAME +
                  " are). Correct the file or choose the cutting parameters again.";
      j.pairs.clear();
      return j;
    }
    if (j.converted) {
      if (kind < 0) {
        j.problem = "The parameter file " + path + " holds " + unit_name(j.file_unit) + " values, and " + p.name +
                    " cannot be converted to " + unit_plural(job_unit) +
                    " for this job. Choose the cutting parameters for this job again.";
        j.pairs.clear();
        return j;
      }
      double v = 0;
      // A value with more decimals than a row keeps stays as it is and is
      // refused by name, rather than rounded away by the conversion.
      if (kind == 1 && numtext::read_number(p.value, v) && fits_decimals(v)) {
        const double exact = job_unit == "inch" ? v / MM_PER_INCH : v * MM_PER_INCH;
        q.value = converted_text(exact, job_unit);
        q.given = p.value;
        j.problem = conversion_problem(p, exact, q.value, path, j.file_unit, job_unit);
        if (!j.problem.empty()) {
          j.pairs.clear();
          return j;
        }
      }
    }
    j.pairs.push_back(q);
  }
  return j;
}

kerf_reading take_kerf_values(const std::string& path, int table_im, bool empty_is_zero, const std::string& source) {
  kerf_reading k;
  k.params = read_job_parameters(path, table_im);
  k.source = source;
  if (!k.params.found) return k;
  if (!k.params.problem.empty()) {
    k.source = "From the main window (parameter file refused)";
    return k;
  }
  bool took = false;
  for (const param_pair& p : k.params.pairs) {
    if (p.name != "GOFF" && p.name != "GDIST") continue;
    double v = 0;
    if (!p.value.empty() || !empty_is_zero) {
      // A value that does not read, or lies outside the range the kerf
      // fields take, is not cut with, and named.
      std::string value = p.value;
      const std::string refused = read_parameter(p.name, value, table_im);
      if (!refused.empty()) {
        k.params.problem = refused + " " + file_value_words(p, path, table_im);
        continue;
      }
      numtext::read_number(value, v);
    }
    const bool off = p.name == "GOFF";
    const numrange::range r = off ? numrange::kerf_offset() : numrange::lead_distance();
    if (!numrange::within(v, r)) continue;
    (off ? gOFF : gDIST) = v;
    (off ? k.off_text : k.dist_text) = numtext::plain(v);
    took = true;
  }
  if (took) {
    k.source = parameter_source(path, k.params);
    announce_kerf_values();
  }
  return k;
}

std::string parameter_source(const std::string& path, const job_parameters& j) {
  std::string s = "From " + path + " (" + j.file_unit;
  if (j.converted) s += ", converted";
  return s + ")";
}

std::string unreplaced_parameter(const std::string& text) {
  std::string first;
  std::size_t at = std::string::npos;
  for (const char* n : GENERAL_NAMES) {
    const std::size_t p = text.find(n);
    if (p < at) {
      at = p;
      first = n;
    }
  }
  return first;
}

bool is_template_word(const std::string& name) {
  return name != "GOFF" && name != "GDIST" && name != PARAM_UNIT_NAME;
}

std::string unreplaced_parameter_message(const std::string& word, const std::string& param_file) {
  const std::string end = "; no G-code was made.";
  if (word == "GOFF" || word == "GDIST")
    return "The template word " + word + " is the " +
           (word == "GOFF" ? "kerf offset, which the program cuts the path with"
                           : "lead distance, which the program makes the leads with") +
           "; no template row receives it, a comment neither. Take " + word +
           " out of the machine's templates" + end;
  bool readable = false;
  std::vector<param_pair> pairs;
  if (!param_file.empty()) pairs = read_param_pairs(param_file, &readable);
  std::string where = " in the parameter file " + param_file;
  if (param_file.empty()) where = ": no parameter file is chosen";
  else if (!readable) where = ": the parameter file " + param_file + " cannot be read";
  else if (std::none_of(pairs.begin(), pairs.end(), [&](const param_pair& p) { return p.name == word; }))
    where = ": the parameter file " + param_file + " has no line " + word + ",value";
  return "The template word " + word + " has no value" + where +
         ". Choose the cutting parameters (parameters button) or correct the machine's templates" + end;
}

std::vector<param_pair> substitution_pairs(const std::vector<param_pair>& all) {
  std::vector<param_pair> out;
  for (const param_pair& p : all)
    if (is_template_word(p.name)) out.push_back(p);
  return out;
}

std::string check_substitution_pairs(const std::vector<param_pair>& pairs) {
  std::vector<param_pair> read = pairs;
  return read_substitution_pairs(read, TABLE_im);
}

std::string read_program_parameters(const std::string& path, int table_im, std::vector<param_pair>& pairs) {
  pairs.clear();
  if (path.empty()) return "";
  const job_parameters j = read_job_parameters(path, table_im);
  if (!j.problem.empty()) return j.problem;
  // Every value is read, the kerf values with the others: a kerf value that
  // does not read is named, not passed over.
  std::vector<param_pair> all = j.pairs;
  const std::string problem = read_substitution_pairs(all, table_im, path);
  if (!problem.empty()) return problem;
  pairs = substitution_pairs(all);
  return "";
}

std::string read_substitution_pairs(std::vector<param_pair>& pairs, int table_im, const std::string& path) {
  for (param_pair& p : pairs) {
    const param_pair given = p;
    const std::string problem = read_parameter(p.name, p.value, table_im);
    if (!problem.empty())
      return problem + " " + file_value_words(given, path, table_im) +
             " Correct the parameter file or choose the cutting parameters again; no program was made.";
  }
  return "";
}

std::string substitute(const std::string& text, const std::vector<param_pair>& pairs) {
  std::string s = text;
  for (const param_pair& p : pairs) s = replaceAll2(s, p.name, p.value);
  return s;
}
