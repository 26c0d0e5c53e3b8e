/*
 * Loads the five-line settings file "m.txt" and sets every unit-dependent global from it.
 * setoptions reads the file and checks that its table width and height are positive numbers; if
 * the file cannot be read or that check fails, it uses the shipped default text instead. It then
 * passes the lines to apply, which sets the unit flag and table size, calls setoptions2 for that
 * unit's lengths, hands the colour choices to apply_color_settings when one is set, and sets
 * clipperscale last.
 */
#include "settings.h"

#include <cmath>
#include <vector>

#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

std::string cadorcam;
int TABLE_im = 0;
double TABLE_w = 0, TABLE_h = 0;
double TABLE_inch = 0, MAIN_xc = 0, MAIN_yc = 0, MAIN_left = 0, MATERIAL_w = 0, MATERIAL_h = 0,
       QUATERINCH = 0;
double gOFF = 0, gDIST = 0, gTENTHTAU = 0, gTAU = 0, gTENTAU = 0;
std::string gUNITlabel;
double clipperscale = 100.0;
void (*apply_color_settings)(int scheme, int theme) = nullptr;

const char* const DEFAULT_SETTINGS_TEXT = "1\n2000\n1000\n0\n0\n";

namespace {

bool table_size(const std::string& line, double& out) { return numtext::read_positive_number(line, out); }

void apply(const std::vector<std::string>& lines) {
  // A missing line reads as empty, so a short file gives inch (TABLE_im 0) and colour choices of
  // -1.
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  TABLE_im = (line(0) == "1") ? 1 : 0;
  table_size(line(1), TABLE_w);
  table_size(line(2), TABLE_h);
  // This must follow the setting of TABLE_im, since every length it sets depends on that flag.
  setoptions2();
  auto zero_or_one = [](const std::string& s) { return s == "0" ? 0 : s == "1" ? 1 : -1; };
  if (apply_color_settings) apply_color_settings(zero_or_one(line(3)), zero_or_one(line(4)));
  // Inch jobs scale by 1000 and millimetre jobs by 100.
  clipperscale = (TABLE_im == 0) ? 1000 : 100;
}

}  // namespace

std::string setoptions() {
  cadorcam = "CAM";
  bool ok = false;
  std::vector<std::string> lines = textfile::read_lines("m.txt", &ok);
  // Any line after the fifth is ignored.
  if (lines.size() > 5) lines.resize(5);
  double w = 0, h = 0;
  std::string notice;
  if (!ok) {
    notice = "The settings file \"m.txt\" could not be read; the default settings are used.";
  } else if (!table_size(lines.size() > 1 ? lines[1] : "", w) || !table_size(lines.size() > 2 ? lines[2] : "", h)) {
    notice = "The table size in the settings file \"m.txt\" is not a number; the default settings are used.";
  }
  // The trailing LF of the default text yields no empty piece, so this gives exactly five lines.
  if (!notice.empty()) lines = split(std::string(DEFAULT_SETTINGS_TEXT), '\n');
  apply(lines);
  return notice;
}

void setoptions2() {
  if (TABLE_im == 0) {
    TABLE_inch = 1;
    MAIN_xc = 48;
    MAIN_yc = 24;
    MAIN_left = 50;
    MATERIAL_w = 76;
    MATERIAL_h = 24;
    QUATERINCH = 0.25;
    gOFF = 0.075;
    gDIST = 0.1;
    gTENTHTAU = 0.0001;
    gTAU = 0.001;
    gTENTAU = 0.01;
    gUNITlabel = "inch";
  } else {
    TABLE_inch = 25;
    MAIN_xc = 1000;
    MAIN_yc = 500;
    MAIN_left = 2200;
    MATERIAL_w = 1930;
    MATERIAL_h = 610;
    QUATERINCH = 6.35;
    gOFF = 3;
    gDIST = 3;
    gTENTHTAU = 0.00254;
    gTAU = 0.254;
    gTENTAU = 0.254;
    gUNITlabel = "mm";
  }
}

// For example, 1 inch in a millimetre job (table_im 1) gives 25.4, and mm_in_unit(25.4, 0) gives
// 1.
double inches_in_unit(double inches, int table_im) { return table_im == 0 ? inches : 25.4 * inches; }

double mm_in_unit(double mm, int table_im) { return table_im == 0 ? mm / 25.4 : mm; }
