// The unit a DXF drawing declares for its coordinates: the header variable
// $INSUNITS (group code 70 after the name, in the HEADER section), read for
// the unit check of the conversion dialog.  The codes with a length (1 to
// 24: inches, feet, millimetres, centimetres, metres and the others) give
// how many millimetres one drawing unit is; 0 (unitless) and codes outside
// the list declare no length.
#pragma once
#include <string>

struct DxfUnits {
  int code = -1;          // the value declared; -1 when the header has none
  double mm = 0;          // millimetres per drawing unit; 0 without a length
  std::string name;       // the unit's name in the plural ("inches"); "" without a length
};

// What code `code` declares.
DxfUnits dxf_units_of_code(int code);

// The unit the drawing at `path` declares: the first $INSUNITS of its
// HEADER section (a value that is not a whole number counts as none).  A
// file that cannot be read, a binary one, or one without the variable
// declares none (code -1).
DxfUnits dxf_declared_units(const std::string& path);
