#include "cutparams.h"

#include "numtext.h"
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

bool is_number(const std::string& s) {
  double d = 0;
  return numtext::parse_double_strict(s, d);
}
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
  return s;
}

std::string check_general_values(const general_values& v, const std::string& empty_message) {
  for (int i = 0; i < 12; ++i)
    if (general_ptr(v, i)->empty()) return empty_message;
  for (int i = 0; i < 12; ++i) {
    const std::string& s = *general_ptr(v, i);
    if (!is_number(s)) return std::string(GENERAL_NAMES[i]) + ": \"" + s + "\" is not a number.";
  }
  return "";
}

bool write_general(const std::string& path, const general_values& v) {
  return textfile::write_whole(path, general_text(v));
}

std::vector<param_pair> read_param_pairs(const std::string& path, bool* ok) {
  std::vector<param_pair> out;
  for (const std::string& line : textfile::read_lines(path, ok)) {
    std::vector<std::string> pieces = split(line, ',');
    if (pieces.size() < 2) continue;
    param_pair p{trim(pieces[0]), trim(pieces[1])};
    if (p.name.empty()) continue;
    out.push_back(p);
  }
  return out;
}

std::vector<param_pair> substitution_pairs(const std::vector<param_pair>& all) {
  std::vector<param_pair> out;
  for (const param_pair& p : all)
    if (p.name != "GOFF" && p.name != "GDIST") out.push_back(p);
  return out;
}

std::string check_substitution_pairs(const std::vector<param_pair>& pairs) {
  for (const param_pair& p : pairs)
    if (!is_number(p.value))
      return "The cutting parameter " + p.name + " has the value \"" + p.value +
             "\", which is not a number. Correct the parameter file first.";
  return "";
}

std::string substitute(const std::string& text, const std::vector<param_pair>& pairs) {
  std::string s = text;
  for (const param_pair& p : pairs) s = replaceAll2(s, p.name, p.value);
  return s;
}
