// The sane ranges of the number fields a user types into, and the one check
// they share: every number the program writes into its settings or cuts
// with is checked against its range here.  Lengths are given in inch and
// follow the unit, so the same field allows 1 inch in an inch job and
// 25.4 mm in a millimetre job.
#pragma once
#include <string>

namespace numrange {

struct range {
  std::string what;  // the field's name as the message says it
  double lo = 0, hi = 0;  // the allowed values, both included (see lo_open)
  std::string unit;  // "inch", "mm", "inch/min"... or empty for a plain number
  bool integer = false;  // only whole numbers
  bool lo_open = false;  // `lo` itself is not allowed: the value must lie above it
  int decimals = -1;     // digits a field shows the value with; -1: as short as it reads
  // The most digits after the point a value may have (-1: any): a value
  // the program writes into its rows as read must not lose digits there.
  // A field shows such a value with up to these digits, so that what it
  // shows is the value used.
  int max_decimals = -1;
};

// The length unit of the unit `im` (0 inch, 1 mm) as fields and messages
// name it: "inch" or "mm".
std::string length_unit(int im);
// A field's label with the unit of its values, "Gap (mm)"; the label alone
// for a plain number (an empty unit).
std::string labelled(const std::string& label, const std::string& unit);

// The most decimals a value written into the program's rows may have: the
// rows' coordinates have four.
constexpr int VALUE_DECIMALS = 4;
// The decimals of a number as the program writes it (numtext::plain).
int decimals_of(double v);

// Ranges of the fields, in the job's unit (TABLE_im) where they are lengths.
// half the kerf width: 0 to 1 inch; shown with 4 decimals in inch, 3 in mm
// (4 when the value has them); at most VALUE_DECIMALS decimals
range kerf_offset();
range lead_distance();  // lead length: 0 to 2 inch; as kerf_offset
range scale_factor();   // 0.001 to 1000
// A new size typed for parts now `size` long (the scale dialog): one that
// scales them by a factor within scale_factor(), in the job's unit.
range scaled_size(const std::string& what, double size);
range theme();          // 0 or 1
range color_scheme();   // 0 or 1
// Table width and height of the settings, in the unit `im` (0 inch, 1 mm):
// above 0, up to 1000 inch.
range table_width(int im);
range table_height(int im);
// The slowest feed the program writes: 0.1 inch/min (2.54 mm/min).  Below
// the slowest cut of any of the processes (thick plate on a waterjet, some
// 10 mm/min), and a feed every controller moves at; a smaller one is a
// torch standing still on the plate.
constexpr double MIN_FEED_INCH_PER_MIN = 0.1;
// The machine values of a unit `im` (0 inch, 1 mm), in the order of the
// machine-value files: 0 plunge rate (the slowest feed to 1000 inch/min),
// 1 switch offset (0 to 1 inch), 2 rapid clearance (above 0, up to 10 inch),
// 3 rapid rate (the slowest feed to 5000 inch/min).
constexpr int MACHINE_VALUE_COUNT = 4;
range machine_value(int index, int im);
// The values the G-code templates receive, by their name in the parameter
// file and the material table, in the unit `im` (0 inch, 1 mm): GOFF and
// GDIST as kerf_offset and lead_distance; FEEDRATE the slowest feed to
// 5000 inch/min; PIERCEDELAY and PAUSEATTHEEND 0 to 60 s, PREHEATDELAY 0 to
// 600 s; PIERCEHEIGHT and CUTHEIGHT 0 to 4 inch; PLUNGERATE, SWITCHOFFSET,
// RAPIDCLEARANCE and RAPIDRATE as the machine values; every one with at
// most VALUE_DECIMALS decimals.  The message names the parameter ("The
// cutting parameter FEEDRATE must be ...").  False for any other name.
bool cutting_parameter(const std::string& name, int im, range& out);
// The digits after the point the designer writes its rows with, and the
// smallest length those rows can tell from 0.
constexpr int DESIGN_DECIMALS = 6;
// A radius drawn in the part designer: from the smallest length its rows
// hold (10^-DESIGN_DECIMALS), up to the longer side of the sheet
// (MATERIAL_w, MATERIAL_h), in the job's unit.
range design_radius();
// The width and height of the sheet: from a thousandth of the job's unit
// (the digits the sheet-size dialog shows) up to 1000 inch, as the table.
range sheet_width();
range sheet_height();

// Reads `text` with the one reader of typed numbers (numtext::read_number:
// the whole text must be one decimal number, blanks around it aside).
// Returns an empty text, with `out` set, when it is a number within the
// range; otherwise the message that says what the field takes (and, for a
// text with a decimal comma, that the decimal sign is a point), with `out`
// left alone.  A number with more decimals than the range's max_decimals
// is refused with decimals_message.
std::string check(const std::string& text, const range& r, double& out);

// The message for a number with more decimals than the range takes.
std::string decimals_message(const range& r);

// Whether a number lies within the range.
bool within(double v, const range& r);

// Empty when the number lies within the range, else the range's message.
std::string problem(double v, const range& r);

// The message for a value outside the range.
std::string message(const range& r);

// The value as a field of the range shows it: with its decimals, or more
// up to max_decimals when the value has more (0.7504 is not shown 0.750).
std::string shown(double v, const range& r);

}  // namespace numrange
