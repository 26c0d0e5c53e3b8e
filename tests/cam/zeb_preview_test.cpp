// The preview of the intermediate cutting code: its view mapping, what it
// draws for each record (recorded through its painter), wheel zoom and
// right-button pan.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "colors.h"
#include "settings.h"
#include "zebpreview.h"

namespace {

// One recorded painter call holds the operation name, the colour current at the call and four
// integer arguments; text records only its position and leaves c and d zero.
struct Call {
  std::string op;
  unsigned colour;
  int a, b, c, d;
};

// A painter that records line, filled rectangle, text and clip calls instead of drawing them, so
// tests can count and inspect them; colour, style and width keep only their last values, and clips
// counts pushes minus pops.
class Recorder : public ZebPainter {
 public:
  std::vector<Call> calls;
  unsigned colour = 0;
  // These start at -1 so a test can tell whether line_style was ever called.
  int style = -1, width = -1, clips = 0;
  void color(unsigned c) override { colour = c; }
  void line_style(int s, int w) override {
    style = s;
    width = w;
  }
  void line(int x1, int y1, int x2, int y2) override { calls.push_back({"line", colour, x1, y1, x2, y2}); }
  void rectf(int x, int y, int w, int h) override { calls.push_back({"rectf", colour, x, y, w, h}); }
  void font(int, int) override {}
  void text(const std::string& s, int x, int y) override { calls.push_back({"text:" + s, colour, x, y, 0, 0}); }
  void push_clip(int x, int y, int w, int h) override {
    ++clips;
    calls.push_back({"clip", colour, x, y, w, h});
  }
  void pop_clip() override { --clips; }
  // Counts only line calls, per colour current at each; rectangles, text and clips are left out.
  std::map<unsigned, int> lines_by_colour() const {
    std::map<unsigned, int> m;
    for (const Call& c : calls)
      if (c.op == "line") ++m[c.colour];
    return m;
  }
};

// Sets a millimetre table of 2000 x 1000 and a 400 x 200 view at (100, 50); the prior unit and
// table size are saved at construction and restored in TearDown, which also clears the view.
struct View : ::testing::Test {
  int unit = TABLE_im;
  double tw = TABLE_w, th = TABLE_h;
  void SetUp() override {
    TABLE_im = 1;
    setoptions2();
    TABLE_w = 2000;
    TABLE_h = 1000;
    setcolors(0);
    ZEBWH(100, 50, 400, 200);
    // Centre (1000, 500) with half width 1030, the table's half width times 1.03.
    ZEBKALKSCALE(1000, 500, 1030);
  }
  void TearDown() override {
    TABLE_im = unit;
    setoptions2();
    TABLE_w = tw;
    TABLE_h = th;
    ZEBWH(0, 0, 0, 0);
    ZEBKALKSCALE(0, 0, 0);
  }
  // Draws through a scoped painter, then checks that every clip was popped and that colour, style
  // and width end at 216, 0 and 0.
  Recorder draw(const std::vector<std::string>& code) {
    Recorder r;
    ZebPainterScope scope(r);
    zeb_draw_preview(code, 100, 50, 400, 200);
    EXPECT_EQ(r.clips, 0);
    EXPECT_EQ(r.colour, 216u);
    EXPECT_EQ(r.style, 0);
    EXPECT_EQ(r.width, 0);
    return r;
  }
};

}  // namespace

TEST_F(View, MappingBothWaysYUp) {
  // x spans 1000 ± 1030, and the y half extent follows the view's 200:400 aspect, 1030 / 2 = 515.
  EXPECT_DOUBLE_EQ(ZEB_xx1, -30);
  EXPECT_DOUBLE_EQ(ZEB_xx2, 2030);
  EXPECT_DOUBLE_EQ(ZEB_yy1, 500 - 515);
  EXPECT_DOUBLE_EQ(ZEB_yy2, 500 + 515);
  EXPECT_EQ(ZEBSCALEX(-30), 100);
  EXPECT_EQ(ZEBSCALEX(2030), 500);
  EXPECT_EQ(ZEBSCALEY(-15), 250);
  EXPECT_EQ(ZEBSCALEY(1015), 50);
  // 995 maps to 100 + 1025 * 400 / 2060 = 299.03 pixels.
  EXPECT_EQ(ZEBSCALEX(1000 - 5.0), 299);  // 299.03: truncated
  // -133 lies 103 units left of the view's edge, which is 20 pixels.
  EXPECT_EQ(ZEBSCALEX(-30 - 5.15 * 20), 80);
  EXPECT_DOUBLE_EQ(ZEBUNSCALEX(300), 1000);
  EXPECT_DOUBLE_EQ(ZEBUNSCALEY(150), 500);
  EXPECT_DOUBLE_EQ(ZEBUNSCALEY(50), 1015);
  ZEBZOOMSQ(0, 100, 0, 1000);  // only the x extent sets the scale
  // Centre (50, 500) with half width 50, so yy2 = 500 + 50 * 200 / 400 = 525.
  EXPECT_DOUBLE_EQ(ZEB_xc, 50);
  EXPECT_DOUBLE_EQ(ZEB_yc, 500);
  EXPECT_DOUBLE_EQ(ZEB_left, 50);
  EXPECT_DOUBLE_EQ(ZEB_yy2, 525);
  // Far outside the view a mapped value stays a drawable number.
  ZEBKALKSCALE(0, 0, 1e-12);
  // At this scale 1e6 would be 2e20 pixels; the test expects 1000000000, which still fits in an
  // int.
  EXPECT_EQ(ZEBSCALEX(1e6), 1000000000);
}

TEST_F(View, EmptyCodeShowsTableAndSheetOnBlack) {
  Recorder r = draw({});
  // The clip, the black fill, then four lines each for the table and sheet outlines.
  ASSERT_EQ(r.calls.size(), 2u + 8u);
  EXPECT_EQ(r.calls[0].op, "clip");
  EXPECT_EQ(r.calls[1].op, "rectf");
  EXPECT_EQ(r.calls[1].colour, 56u);
  EXPECT_EQ(r.lines_by_colour(), (std::map<unsigned, int>{{COLOR_ZEB_AXIS, 8}}));
  // The table's corners (0, 0) and (2000, 1000).
  EXPECT_EQ(r.calls[2].a, ZEBSCALEX(0));
  EXPECT_EQ(r.calls[2].b, ZEBSCALEY(0));
  EXPECT_EQ(r.calls[2].c, ZEBSCALEX(2000));
  EXPECT_EQ(r.calls[3].d, ZEBSCALEY(1000));
  // The sheet's far corner.
  EXPECT_EQ(r.calls[7].c, ZEBSCALEX(1930));
  EXPECT_EQ(r.calls[7].d, ZEBSCALEY(610));

  // Before any view is set: only the black area.
  ZEBKALKSCALE(0, 0, 0);
  Recorder none = draw({"MOVETO|1.0000|1.0000"});
  // With half width zero only the clip and the fill are drawn, whatever the code holds.
  ASSERT_EQ(none.calls.size(), 2u);
  EXPECT_EQ(none.calls[1].op, "rectf");
}

TEST_F(View, EachRecordDrawsItsMark) {
  struct Case {
    std::string record;
    std::map<unsigned, int> lines;
  } cases[] = {
      {"LI|3.0000 3.0000 0 5.0000 1.0000 0 D|", {{216, 1}}},
      {"LO|500.0000 300.0000 0 100.0000 0.0000 90.0000 + 600.0000 300.0000 500.0000 400.0000 A|", {{216, 12}}},
      {"POLY|0.0000 0.0000 0 10.0000 0.0000 0 D|10.0000 0.0000 0 10.0000 10.0000 0 D|", {{216, 2}}},
      {"ANG|90.0000 500.0000 500.0000|45.0000 700.0000 500.0000|", {{39, 24}}},  // two 12-sided rings
      {"CIR|100.0000 500.0000 500.0000|", {{39, 48}}},
      {"LI|", {}},
      {"LO||", {}},
      {"#|FEEDRATE|2500", {}},
      {"?|TABLE|MM|3000.0000 1500.0000 1930.0000 610.0000|", {}},
      {"POLY|", {}},
      {"", {}},
  };
  // Each record is drawn alone; malformed, comment, table and empty records add no line beyond the
  // outlines.
  for (const Case& c : cases) {
    std::map<unsigned, int> lines = draw({c.record}).lines_by_colour();
    // Every drawing also holds the eight outline lines, so their colour is dropped before
    // comparing.
    lines.erase(COLOR_ZEB_AXIS);
    EXPECT_EQ(lines, c.lines) << c.record;
  }
  // The pierce point: a filled 4 x 4 square round it.
  Recorder r = draw({"MOVETO|1000.0000|500.0000"});
  // The square is the last call, starting 2 pixels left of and above the mapped point.
  const Call& sq = r.calls.back();
  EXPECT_EQ(sq.op, "rectf");
  EXPECT_EQ(sq.colour, 216u);
  EXPECT_EQ(sq.a, ZEBSCALEX(1000) - 2);
  EXPECT_EQ(sq.b, ZEBSCALEY(500) - 2);
  EXPECT_EQ(sq.c, 4);
  EXPECT_EQ(sq.d, 4);
}

TEST_F(View, CornerRingHasOneAndAHalfQuarterInchRadius) {
  ZEBKALKSCALE(0, 0, 20);  // 10 pixels a millimetre
  Recorder r = draw({"ANG|30.0000 0.0000 0.0000|"});
  int n = 0;
  for (const Call& c : r.calls) {
    if (c.op != "line" || c.colour != 39) continue;
    ++n;
    const double px = ZEBSCALEX(0), py = ZEBSCALEY(0);
    // Half width 20 puts 400 pixels over 40 units; a radius of 1.5 quarter inches, 9.525 mm, is
    // 95.25 pixels, with 1.5 pixels allowed for truncation.
    EXPECT_NEAR(std::hypot(c.a - px, c.b - py), 1.5 * 6.35 * 10, 1.5);
  }
  EXPECT_EQ(n, 12);
}

TEST_F(View, ChordsFarOutsideAreCutToTheView) {
  ZEBKALKSCALE(0, 0, 1e-3);  // a deep zoom: a line of 2 km across the view
  Recorder r = draw({"LI|-1000000.0000 0.0000 0 1000000.0000 0.0000 0 D|"});
  const Call& l = r.calls.back();
  ASSERT_EQ(l.op, "line");
  // The cut line stays horizontal, and its ends land within 64 pixels of the view's x range
  // 100..500.
  EXPECT_EQ(l.b, l.d);
  for (int v : {l.a, l.c}) {
    EXPECT_GE(v, 100 - 64);
    EXPECT_LE(v, 500 + 64);
  }
  // A line wholly right of the view draws nothing in its colour.
  EXPECT_EQ(draw({"LI|5000000.0000 0.0000 0 6000000.0000 0.0000 0 D|"}).lines_by_colour().count(216), 0u);
}

TEST_F(View, WheelZoomsAboutTheCentreAndRightButtonPans) {
  struct Step {
    int dy;
    double factor;
  } steps[] = {{1, 1.05}, {-1, 1 / 1.05}, {2, 2.1}, {-3, 1 / 3.15}, {0, 1}};
  // Each step starts from half width 1000: dy of n scales it by n * 1.05 when positive and by 1 /
  // (|n| * 1.05) when negative, the centre stays, and zeb_wheel returns false only for zero.
  for (const Step& s : steps) {
    ZEBKALKSCALE(1000, 500, 1000);
    EXPECT_EQ(zeb_wheel(s.dy), s.dy != 0);
    EXPECT_NEAR(ZEB_left, 1000 * s.factor, 1e-9) << s.dy;
    EXPECT_DOUBLE_EQ(ZEB_xc, 1000);
    EXPECT_DOUBLE_EQ(ZEB_yc, 500);
  }
  // The job point under the press stays under the pointer.
  ZEBKALKSCALE(1000, 500, 1000);
  ZebPanState pan;
  // Press and drag positions are relative to the canvas origin (100, 50) that drag receives.
  pan.press(50, 40);
  const double jx = ZEBUNSCALEX(100 + 50), jy = ZEBUNSCALEY(50 + 40);
  pan.drag(130, 90, 100, 50);
  EXPECT_NEAR(ZEBUNSCALEX(100 + 130), jx, 1e-9);
  EXPECT_NEAR(ZEBUNSCALEY(50 + 90), jy, 1e-9);
  // Panning moves only the centre; the zoom is unchanged.
  EXPECT_DOUBLE_EQ(ZEB_left, 1000);
  EXPECT_EQ(pan.now_x, 130);
  // Dragging further starts again from the view at the press.
  pan.drag(50, 40, 100, 50);
  EXPECT_DOUBLE_EQ(ZEB_xc, 1000);
  EXPECT_DOUBLE_EQ(ZEB_yc, 500);
}
