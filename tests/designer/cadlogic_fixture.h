// Shared set-up of the designer logic tests: the unit, fresh globals and a
// freshly opened construction.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadlogic.h"
#include "globals.h"
#include "settings.h"
#include "strutil.h"

class CadTest : public ::testing::Test {
 protected:
  cadlists l;
  void SetUp() override { use_unit(0); }
  // 0 inch, 1 millimetre; resets the pen, the clipboard and opens the lists.
  void use_unit(int im) {
    TABLE_im = im;
    setoptions2();
    xpos = ypos = prevx = prevy = 0;
    clip_board.clear();
    gsx.clear();
    gsy.clear();
    cad_open(l);
  }
  static std::vector<std::string> words(const std::string& row) { return split(row, ' '); }
  // The words of a row after its name.
  static std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> w = split(row, ' ');
    if (!w.empty()) w.erase(w.begin());
    return w;
  }
};

// A closed square of four lines of side s, counter-clockwise from (x, y),
// as a polyline string.
inline std::string ccw_square(double x, double y, double s) {
  auto line = [](double a, double b, double c, double d) {
    return double_to_string(a, 6) + " " + double_to_string(b, 6) + " 0 " + double_to_string(c, 6) +
           " " + double_to_string(d, 6) + " 0 D|";
  };
  return line(x, y, x + s, y) + line(x + s, y, x + s, y + s) + line(x + s, y + s, x, y + s) +
         line(x, y + s, x, y);
}
