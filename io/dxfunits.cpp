#include "dxfunits.h"

#include <cmath>
#include <fstream>

#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

namespace {

struct UnitRow {
  double mm;
  const char* name;
};

// Codes 1 to 24, in order.  The survey units are the old United States
// ones: a foot of 1200 / 3937 metres.
const UnitRow UNITS[] = {
    {25.4, "inches"},
    {304.8, "feet"},
    {1609344, "miles"},
    {1, "millimetres"},
    {10, "centimetres"},
    {1000, "metres"},
    {1e6, "kilometres"},
    {25.4e-6, "microinches"},
    {0.0254, "mils"},
    {914.4, "yards"},
    {1e-7, "angstroms"},
    {1e-6, "nanometres"},
    {1e-3, "micrometres"},
    {100, "decimetres"},
    {1e4, "decametres"},
    {1e5, "hectometres"},
    {1e12, "gigametres"},
    {1.495978707e14, "astronomical units"},
    {9.4607304725808e18, "light years"},
    {3.0856775814913673e19, "parsecs"},
    {1200e3 / 3937, "US survey feet"},
    {100e3 / 3937, "US survey inches"},
    {3600e3 / 3937, "US survey yards"},
    {6336000e3 / 3937, "US survey miles"},
};

}  // namespace

DxfUnits dxf_units_of_code(int code) {
  DxfUnits u;
  u.code = code;
  const int count = static_cast<int>(sizeof UNITS / sizeof UNITS[0]);
  if (code >= 1 && code <= count) {
    u.mm = UNITS[code - 1].mm;
    u.name = UNITS[code - 1].name;
  }
  return u;
}

DxfUnits dxf_declared_units(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return DxfUnits();
  // Pairs of a group-code line and a value line.  The header comes first;
  // the reading ends with it (or with the first section that is not it).
  std::string code, value;
  bool header = false, wanted = false, first = true, section = false;
  while (textfile::read_line(in, code) && textfile::read_line(in, value)) {
    if (first) {
      first = false;
      textfile::strip_bom(code);
    }
    code = trim(code);
    value = trim(value);
    if (code == "0" && value == "ENDSEC" && header) break;
    // The name of a section follows its start.
    if (section && code == "2") {
      if (value != "HEADER") break;
      header = true;
    }
    section = code == "0" && value == "SECTION";
    if (!header) continue;
    if (code == "9") {
      wanted = value == "$INSUNITS";
      continue;
    }
    if (wanted && code == "70") {
      double v = 0;
      if (!numtext::read_number(value, v) || v != std::floor(v) || std::fabs(v) > 1000) return DxfUnits();
      return dxf_units_of_code(static_cast<int>(v));
    }
  }
  return DxfUnits();
}
