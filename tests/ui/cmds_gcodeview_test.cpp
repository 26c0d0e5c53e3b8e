// The G-code view: list prefixes by row tag and the path preview of the
// picked row, recorded through a painter.
#include <cmath>

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include "gcodeline.h"
#include "gcodeview.h"
#include "sheetpainter.h"
#include "sheetview.h"
#include "ui_support.h"
#include "uiglobals.h"

namespace {

gcodeline row(const std::string& tag, const std::string& cmd = "", double x1 = 0, double y1 = 0, double x2 = 0,
              double y2 = 0, double I = GC_NOVALUE, double J = GC_NOVALUE) {
  gcodeline r;
  r.tag = tag;
  r.cmd = cmd;
  r.text = tag + " " + cmd;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.I = I;
  r.J = J;
  return r;
}

// Three contours: head, then for each a comment, a placeholder, the rapid to
// its pierce point, the start template, lead-in, contour, lead-out and end
// template; then the foot.
std::vector<gcodeline> three_contours() {
  return {
      row("H"),                                         // 0
      row("T"), row("t"), row("*", "G00", 0, 0, 10, 0),  // 1 2 3
      row("S"),                                         // 4
      row("I", "G01", 10, 0, 10, 1), row("C", "G01", 10, 1, 20, 1), row("O", "G01", 20, 1, 20, 2),  // 5 6 7
      row("E"),                                                                                    // 8
      row("T"), row("t"), row("*", "G00", 20, 2, 31, 0),                                           // 9 10 11
      row("S"),                                                                                    // 12
      row("I", "G01", 31, 0, 31, 1), row("C", "G02", 31, 1, 30, 0, 30, 1), row("O", "G01", 30, 0, 29, 0),  // 13 14 15
      row("E"),                                                                                           // 16
      row("T"), row("t"), row("*", "G00", 29, 0, 50, 50),                                                 // 17 18 19
      row("F"),                                                                                           // 20
  };
}

class GcodeViewTest : public ::testing::Test {
 protected:
  RecordingPainter rec;
  void SetUp() override {
    gcode_file = three_contours();
    gcodemode = true;
    iiiii = -1;
    WH(0, 0, 1000, 500);
    KALKSCALE(25, 25, 50);
  }
  void TearDown() override {
    gcode_file.clear();
    gcodemode = false;
    iiiii = -1;
  }
  void preview() {
    PainterScope scope(rec);
    draw_gcode_preview();
  }
};

const unsigned LIGHT_RED = fl_rgb_color(255, 102, 102);

}  // namespace

TEST(GcodeListPrefix, ByTag) {
  const char* table[][2] = {{"I", "@B6"}, {"B", "@B6"}, {"C", "@B6"},     {"A", "@B6"},     {"O", "@B6"},
                            {"*", "@B6"}, {"T", "@B1"}, {"H", "@B0@C1"}, {"F", "@B0@C2"}, {"S", "@B8@C1"},
                            {"E", "@B8@C2"}, {"t", ""}};
  for (const auto& c : table) EXPECT_EQ(gcode_row_prefix(c[0]), c[1]) << c[0];
  gcode_file = {row("H"), row("t")};
  gcode_file[0].text = "G21";
  gcode_file[1].text = "(x)";
  EXPECT_EQ(gcode_list_line(0), "@B0@C1G21");
  EXPECT_EQ(gcode_list_line(1), "(x)");
  gcode_file.clear();
}

TEST_F(GcodeViewTest, NothingWithoutAPickOrOutsideTheMode) {
  preview();
  EXPECT_TRUE(rec.ops.empty());
  iiiii = 6;
  gcodemode = false;
  preview();
  EXPECT_TRUE(rec.ops.empty());
  gcodemode = true;
  iiiii = 21;  // the rows are fewer than the list
  preview();
  EXPECT_TRUE(rec.ops.empty());
  // A head row before the first rapid: clipped, but no line.
  iiiii = 0;
  preview();
  EXPECT_TRUE(rec.of("line").empty());
  EXPECT_EQ(rec.of("push_clip").size(), 1u);
}

TEST_F(GcodeViewTest, ContourRowOfTheSecondContour) {
  iiiii = 13;
  preview();
  ASSERT_FALSE(rec.ops.empty());
  EXPECT_EQ(rec.ops.front().kind, "push_clip");
  EXPECT_EQ(rec.ops.front().c, 1000);
  // Rapids: into the second contour and on to the third, thin, colour 49.
  std::vector<PaintOp> rapids = rec.lines_in(49);
  ASSERT_EQ(rapids.size(), 2u);
  EXPECT_EQ(rapids[0].a, SCALEX(20));
  EXPECT_EQ(rapids[0].c, SCALEX(31));
  EXPECT_EQ(rapids[1].c, SCALEX(50));
  for (const PaintOp& op : rapids) EXPECT_EQ(op.width, 1);
  // The cutting rows of the second contour only, width 7, rounded caps: a
  // lead-in, a quarter arc clockwise about (30, 1) from (31, 1) to (30, 0)
  // in 12 chords, a lead-out.
  std::vector<PaintOp> cuts = rec.lines_in(LIGHT_RED);
  EXPECT_EQ(cuts.size(), 1u + 12u + 1u);
  for (const PaintOp& op : cuts) {
    EXPECT_EQ(op.width, 7);
    EXPECT_EQ(op.style, GCODE_ROUND_CAPS);
  }
  // The picked row again in colour 88 with the 20-pixel square at its end.
  std::vector<PaintOp> picked = rec.lines_in(88);
  ASSERT_EQ(picked.size(), 5u);
  EXPECT_EQ(picked[0].a, SCALEX(31));
  EXPECT_EQ(picked[0].b, SCALEY(0));
  EXPECT_EQ(picked[0].c, SCALEX(31));
  EXPECT_EQ(picked[0].d, SCALEY(1));
  EXPECT_EQ(picked[1].a, SCALEX(31) - 10);
  EXPECT_EQ(picked[1].c, SCALEX(31) + 10);
  EXPECT_EQ(picked[1].width, 1);
  EXPECT_EQ(rec.ops.back().kind, "pop_clip");
}

TEST_F(GcodeViewTest, PickedRapidDrawsTheRowBeforeItAndItself) {
  iiiii = 11;
  preview();
  EXPECT_EQ(rec.lines_in(LIGHT_RED).size(), 0u);  // row 10 is a placeholder
  EXPECT_EQ(rec.lines_in(49).size(), 2u + 4u);    // the rapid, again highlighted, and its square
}

TEST_F(GcodeViewTest, ArcsGoTheWayTheirCommandSays) {
  struct Case {
    const char* cmd;
    std::size_t chords;
  } cases[] = {{"G02", 36}, {"G03", 12}};
  for (const Case& c : cases) {
    RecordingPainter r;
    {
      PainterScope scope(r);
      D_ARC(1, 0, 0, 1, 0, 0, c.cmd, false);
    }
    ASSERT_EQ(r.of("line").size(), c.chords) << c.cmd;
    // Every chord end lies on the circle; G02 passes below the x axis.
    bool below = false;
    for (const PaintOp& op : r.of("line")) {
      const double x = UNSCALEX(op.c), y = UNSCALEY(op.d);
      EXPECT_NEAR(std::hypot(x, y), 1, 0.2) << c.cmd;
      if (y < -0.5) below = true;
    }
    EXPECT_EQ(below, std::string(c.cmd) == "G02");
    const PaintOp last = r.of("line").back();
    EXPECT_EQ(last.c, SCALEX(0));
    EXPECT_EQ(last.d, SCALEY(1));
  }
}
