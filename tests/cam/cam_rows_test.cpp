// G-code rows: markers, line numbers and the cutting-move test.
#include <gtest/gtest.h>

#include "gcodeline.h"

TEST(GcodeRows, DefaultRowHasNoValueMarkers) {
  gcodeline r;
  EXPECT_EQ(r.kind, 0);
  for (double v : {r.x1, r.y1, r.z1, r.x2, r.y2, r.z2, r.I, r.J}) EXPECT_EQ(v, -999.0);
  EXPECT_EQ(r.area, 0.0);
  EXPECT_EQ(r.angle, 0.0);
}

TEST(GcodeRows, TemplateAndCommentRowMarkers) {
  gcodeline t = template_row("S", "M03");
  for (double v : {t.x1, t.y1, t.x2, t.y2, t.I, t.J}) EXPECT_EQ(v, -888.0);
  EXPECT_EQ(t.z1, -999.0);
  EXPECT_EQ(t.z2, -999.0);
  EXPECT_EQ(t.kind, 0);
  EXPECT_TRUE(t.cmd.empty());

  gcodeline c = comment_row("T", "(PART: 0 POLY: 0)", -12.5);
  // Comment rows mark coordinates with -1000, set kind 7 and keep the passed value (-12.5) in
  // area.
  for (double v : {c.x1, c.y1, c.x2, c.y2, c.z2, c.I, c.J}) EXPECT_EQ(v, -1000.0);
  EXPECT_EQ(c.z1, 0.0);
  EXPECT_EQ(c.kind, 7);
  EXPECT_EQ(c.area, -12.5);
}

TEST(GcodeRows, IsIbcaoOnlyForCuttingTags) {
  const struct {
    const char* tag;
    bool cutting;
  } cases[] = {{"I", true},  {"B", true},  {"C", true},  {"A", true},  {"O", true},  {"*", false},
               {"S", false}, {"E", false}, {"H", false}, {"F", false}, {"T", false}, {"t", false},
               {"", false},  {"c", false}, {"IB", false}};
  // is_IBCAO reads rows of the global gcode_file by index, so the cases are pushed there first and
  // cleared afterwards so no other test sees them.
  gcode_file.clear();
  for (const auto& c : cases) {
    gcodeline r;
    r.tag = c.tag;
    gcode_file.push_back(r);
  }
  // Only the exact one-letter tags I, B, C, A and O count as cutting; lowercase "c", the empty tag
  // and "IB" do not.
  for (unsigned i = 0; i < gcode_file.size(); ++i) EXPECT_EQ(is_IBCAO(i), cases[i].cutting) << cases[i].tag;
  gcode_file.clear();
}

TEST(GcodeRows, LineNumbersHaveAtLeastFourDigits) {
  EXPECT_EQ(line_number(0), "N0000");
  EXPECT_EQ(line_number(42), "N0042");
  EXPECT_EQ(line_number(9999), "N9999");
  // Four digits is a minimum width, so 10000 keeps all five digits rather than being cut short.
  EXPECT_EQ(line_number(10000), "N10000");
}
