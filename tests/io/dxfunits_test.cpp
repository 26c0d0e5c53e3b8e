// The unit a DXF drawing declares ($INSUNITS in its header) and what the
// unit check proposes from it: drawings declaring inches, millimetres,
// centimetres, no length and nothing, in millimetre and inch jobs.
#include <gtest/gtest.h>

#include <string>

#include "convertjob.h"
#include "dxfunits.h"
#include "lang.h"
#include "testutil.h"

namespace {

// A DXF drawing of one w x h rectangle of LINE entities, its header
// declaring $INSUNITS `code` (none when code is below 0) among other
// variables, one of them with a value of group code 2.
std::string bracket_dxf(int code, double w, double h) {
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DIMSTYLE\n2\nStandard\n";
  if (code >= 0) s += "9\n$INSUNITS\n70\n     " + std::to_string(code) + "\n";
  s += "9\n$MEASUREMENT\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const double pts[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    s += "0\nLINE\n8\n0\n10\n" + std::to_string(pts[i][0]) + "\n20\n" + std::to_string(pts[i][1]) + "\n11\n" +
         std::to_string(pts[i + 1][0]) + "\n21\n" + std::to_string(pts[i + 1][1]) + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace

TEST(DxfUnits, TheHeaderDeclaresTheUnitOrNone) {
  struct Case {
    std::string text;
    int code;
    double mm;
    const char* name;
  } cases[] = {
      {bracket_dxf(4, 120, 80), 4, 1, "millimetres"},
      {bracket_dxf(1, 120, 80), 1, 25.4, "inches"},
      {bracket_dxf(5, 120, 80), 5, 10, "centimetres"},
      {bracket_dxf(6, 120, 80), 6, 1000, "metres"},
      {bracket_dxf(2, 120, 80), 2, 304.8, "feet"},
      {bracket_dxf(0, 120, 80), 0, 0, ""},   // unitless: no length
      {bracket_dxf(99, 120, 80), 99, 0, ""}, // not a unit
      {bracket_dxf(-1, 120, 80), -1, 0, ""}, // not declared
      // Line ends of Windows and a byte order mark read the same.
      {"\xEF\xBB\xBF" "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$INSUNITS\r\n70\r\n1\r\n0\r\nENDSEC\r\n", 1, 25.4, "inches"},
      // Only the header counts, and only a whole number.
      {"0\nSECTION\n2\nENTITIES\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n", -1, 0, ""},
      {"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4.5\n0\nENDSEC\n", -1, 0, ""},
      {"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\nmm\n0\nENDSEC\n", -1, 0, ""},
      {"", -1, 0, ""},
  };
  for (const Case& c : cases) {
    testutil::write_file("declared.dxf", c.text);
    const DxfUnits u = dxf_declared_units("declared.dxf");
    EXPECT_EQ(u.code, c.code) << c.text;
    EXPECT_EQ(u.mm, c.mm) << c.text;
    EXPECT_EQ(u.name, c.name) << c.text;
  }
  EXPECT_EQ(dxf_declared_units("no such file.dxf").code, -1);
}

// The proposal: a declared length decides, scaling offered as the default
// when it is not the job's unit; without one the guess from the area
// stays, keeping as the default.  The 120 x 80 mm bracket declaring
// millimetres is not taken for inches in a millimetre job.
TEST(DxfUnits, CheckUnitsProposesFromTheDeclaredUnit) {
  testutil::copy_shipped_data();
  readlang();
  struct Case {
    int job;      // 0 inch, 1 mm
    int code;     // declared; -1 none
    double w, h;
    bool ask, scale_default;
    double scale;
    const char* result;
    const char* scale_button;
  } cases[] = {
      {1, 4, 120, 80, false, false, 1, "Declared in millimetres, as the job", ""},
      {1, 1, 120, 80, true, true, 25.4, "Declared in inches", "Scale inch to mm"},
      {1, 5, 120, 80, true, true, 10, "Declared in centimetres", "Scale centimetres to mm"},
      {1, 6, 1.2, 0.8, true, true, 1000, "Declared in metres", "Scale metres to mm"},
      {1, -1, 120, 80, true, false, 25.4, "Drawing looks like inches", "Scale inch to mm"},
      {1, 0, 120, 80, true, false, 25.4, "Drawing looks like inches", "Scale inch to mm"},
      {1, -1, 1200, 800, false, false, 1, "Drawing fits mm units", ""},
      {0, 1, 4.7, 3.1, false, false, 1, "Declared in inches, as the job", ""},
      {0, 4, 120, 80, true, true, 1 / 25.4, "Declared in millimetres", "Scale mm to inch"},
      {0, 5, 12, 8, true, true, 10 / 25.4, "Declared in centimetres", "Scale centimetres to inch"},
      {0, -1, 120, 80, false, false, 1, "Drawing fits inch units", ""},
      {0, -1, 1200, 800, true, false, 1 / 25.4, "Drawing looks like mm", "Scale mm to inch"},
      // A factor beyond the conversion's range is said, not offered.
      {1, 7, 1, 1, false, false, 1, "Declared in kilometres", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job ? "mm job, " : "inch job, ") + "code " + std::to_string(c.code));
    const UnitProposal p = unit_proposal(c.job, dxf_units_of_code(c.code), c.w, c.h);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.ask, c.ask);
    EXPECT_EQ(p.scale_default, c.scale_default);
    EXPECT_DOUBLE_EQ(p.proposed_scale, c.scale);
    if (c.ask) {
      EXPECT_EQ(p.scale_button, c.scale_button);
      EXPECT_EQ(p.keep_button, "Keep scale");
    }
    if (c.code > 0 && c.ask) { EXPECT_NE(p.question.find("declares its unit as"), std::string::npos) << p.question; }
  }
  // The size as read, in both units.
  UnitProposal p = unit_proposal(1, dxf_units_of_code(4), 120, 80);
  EXPECT_EQ(p.size, "Size as read: 120 x 80 millimetres ($INSUNITS 4) = 120 x 80 mm = 4.72441 x 3.14961 in");
  p = unit_proposal(1, dxf_units_of_code(-1), 120, 80);
  EXPECT_EQ(p.size, "Size as read: 120 x 80, no unit declared: as millimetres 120 x 80 mm = 4.72441 x 3.14961 in, "
                    "as inches 3048 x 2032 mm = 120 x 80 in");
  EXPECT_EQ(p.question, L(142));
}
