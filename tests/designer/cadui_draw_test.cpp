// The designer canvas's drawing, recorded without a window.
#include <algorithm>

#include "cadpainter.h"
#include "cadui_fixture.h"
#include "colors.h"
#include "lang.h"

namespace {

// One recorded painter call: its kind, up to four integers, any text, and the colour, line style
// and width in force when it was made.
struct Op {
  std::string kind;
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  unsigned color = 0;
  int style = 0, width = 0;
};

// A CadPainter that draws nothing. It records every call as an Op so tests can count what the
// canvas drew, by kind and colour. color and line_style only change the state that later ops are
// stamped with, and font calls are dropped.
class Recorder : public CadPainter {
 public:
  std::vector<Op> ops;
  unsigned col = 0;
  int st = 0, wd = 0;
  bool has_image = false;
  void color(unsigned c) override { col = c; }
  void line_style(int s, int w) override {
    st = s;
    wd = w;
  }
  void line(int x1, int y1, int x2, int y2) override { add("line", x1, y1, x2, y2); }
  void rectf(int x, int y, int w, int h) override { add("rectf", x, y, w, h); }
  void box(int x1, int y1, int x2, int y2) override { add("box", x1, y1, x2, y2); }
  void font(int, int) override {}
  void text(const std::string& s, int x, int y) override { add("text", x, y, 0, 0, s); }
  void push_clip(int x, int y, int w, int h) override { add("clip", x, y, w, h); }
  void pop_clip() override { add("unclip"); }
  // Reports a fixed 200 x 100 image, but returns has_image, so the canvas gets an image only when
  // a test sets that flag.
  bool image_size(int& w, int& h) override {
    w = 200;
    h = 100;
    return has_image;
  }
  void image(int x, int y, int w, int h, bool rescale) override {
    add(rescale ? "image_rescaled" : "image", x, y, w, h);
  }
  int count(const std::string& kind, unsigned color) const {
    return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const Op& o) {
      return o.kind == kind && o.color == color;
    }));
  }
  // Counts lines whose style carries the round-cap bit, which separates the preview circle's
  // chords from other lines of the same colour.
  int count_capped(unsigned color) const {
    return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const Op& o) {
      return o.kind == "line" && o.color == color && (o.style & CAD_CAP_ROUND) != 0;
    }));
  }
  // Gives the first text op with exactly this string, or nullptr, so a test can check where that
  // text was placed.
  const Op* text_op(const std::string& s) const {
    for (const Op& o : ops)
      if (o.kind == "text" && o.text == s) return &o;
    return nullptr;
  }

 private:
  // Stamps the current col, st and wd onto the op, so a colour set before a call is the colour
  // that count() later matches.
  void add(const char* k, int a = 0, int b = 0, int c = 0, int d = 0, const std::string& t = "") {
    ops.push_back(Op{k, a, b, c, d, t, col, st, wd});
  }
};

// The colour that the grid lines are recorded in: 20 in each of the three upper bytes, with the
// low byte zero.
const unsigned GRID = (20u << 24) | (20u << 16) | (20u << 8);

class DrawTest : public CanvasTest {
 protected:
  // Clearing imagefilename means no background image is drawn unless a test names one.
  void SetUp() override {
    CanvasTest::SetUp();
    setcolors(0);
    imagefilename.clear();
  }
};

TEST_F(DrawTest, ConstructionPageRightAfterOpening) {
  vv_cbB = 1;
  Recorder r;
  zoomchanged = true;
  // Drawing at offset (100, 20) shows that the overlay text follows the offset: the coordinates
  // land at (110, 40).
  c.draw_to(r, 100, 20, 1000, 1000);
  ASSERT_FALSE(r.ops.empty());
  EXPECT_EQ(r.ops.front().kind, "clip");
  EXPECT_EQ(r.ops[1].kind, "rectf");
  EXPECT_EQ(r.ops[1].color, 56u) << "black background";
  EXPECT_EQ(r.count("line", GRID), 26) << "13 lines each way from -6 to 6";
  EXPECT_EQ(r.count("line", COLOR_ZEB_AXIS), 2);
  const Op* coords = r.text_op("X=0.000 Y=0.000 inch");
  ASSERT_NE(coords, nullptr);
  EXPECT_EQ(coords->a, 110);
  EXPECT_EQ(coords->b, 40);
  const Op* hint = r.text_op(L(478));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->a, 410);
  EXPECT_EQ(r.count("box", COLOR_ZEB_CONSTRUCTION), 1) << "the pen";
  EXPECT_EQ(r.count("rectf", COLOR_ZEB_CONSTRUCTION), 1) << "the point P1 0 0";
  EXPECT_FALSE(zoomchanged) << "cleared by every draw";

  // tool() clears every tool flag and then sets only this one, so exactly one tool is active.
  tool(&vv_cb0);
  Recorder r0;
  c.draw_to(r0, 0, 0, 1000, 1000);
  EXPECT_NE(r0.text_op("msg"), nullptr);

  tool(&vv_cb4);
  c.preview_circle = true;
  c.prev_r = 1;
  Recorder r4;
  c.draw_to(r4, 0, 0, 1000, 1000);
  EXPECT_NE(r4.text_op(L(466)), nullptr) << "the busy hint of the tool";
  EXPECT_EQ(r4.count_capped(COLOR_ZEB_POLYLINE), 48) << "the preview circle in 48 chords";
}

TEST_F(DrawTest, MillimetreGridAndPartListPage) {
  use_unit(1);
  setcolors(0);
  Recorder r;
  c.draw_to(r, 0, 0, 1000, 1000);
  // In millimetres the same view holds 42 grid lines, against 26 in inches.
  EXPECT_EQ(r.count("line", GRID), 42);
  EXPECT_NE(r.text_op("X=0.000 Y=0.000 mm"), nullptr);

  // Mode 2 is the part-list page. Row 1 is selected, so it is drawn a second time in the select
  // colour, and row 2 carries a cut type with no colour of its own.
  c.mode = 2;
  l.parts.add("0#OUTSIDE CUT#0 0 0 1 0 0 D|");
  l.parts.add("1#ODD#0 1 0 1 1 0 D|");
  l.parts.select(1);
  Recorder r2;
  c.draw_to(r2, 0, 0, 1000, 1000);
  EXPECT_EQ(r2.ops[1].color, 56u);
  EXPECT_EQ(r2.count("rectf", COLOR_ZEB_CONSTRUCTION), 0) << "no construction rows";
  EXPECT_EQ(r2.count("line", COLOR_ZEB_OUTSIDE), 1);
  EXPECT_EQ(r2.count("line", COLOR_ZEB_SELECT), 1) << "the selected row drawn over";
  EXPECT_EQ(r2.count("line", 0u), 1) << "an unknown cut type in colour 0";
  EXPECT_EQ(r2.count("rectf", COLOR_ZEB_TEXTLABEL), 1) << "the pick marker";
}

TEST_F(DrawTest, DrawingPageRubberBandClipboardAndImage) {
  c.mode = 1;
  c.mouse_x = 1;
  c.mouse_y = 1;
  Recorder r;
  c.draw_to(r, 0, 0, 1000, 1000);
  EXPECT_EQ(r.count("line", COLOR_ZEB_SELECT), 0) << "no contour in progress";
  EXPECT_EQ(r.ops[1].color, 51u << 8) << "dark blue background";

  c.last_x = 0;
  c.last_y = 0;
  // The clipboard holds one element. With the last point at the origin and the pointer at (1, 1),
  // both the rubber band and the clipboard copy are drawn.
  clip_board = "0 0 0 1 0 0 D|";
  Recorder r1;
  c.draw_to(r1, 0, 0, 1000, 1000);
  EXPECT_EQ(r1.count("line", COLOR_ZEB_SELECT), 1);
  EXPECT_EQ(r1.count("line", 248u), 1) << "the clipboard at the pointer";
  EXPECT_NE(r1.text_op(L(480)), nullptr);

  // The background image in every mode but the part list.
  imagefilename = "x.png";
  // imageBOX is the image's half width in units, so 2 gives 4 units (400 pixels). The reported 200
  // x 100 keeps the height at 200, which places the image at 500 - 200 = 300 and 500 - 100 = 400.
  imageBOX = 2;
  for (int mode : {0, 1, 2, 8, 9}) {
    c.mode = mode;
    Recorder ri;
    ri.has_image = true;
    // Every draw clears zoomchanged, so it is set again before each mode is drawn.
    zoomchanged = true;
    c.draw_to(ri, 0, 0, 1000, 1000);
    int images = static_cast<int>(std::count_if(ri.ops.begin(), ri.ops.end(), [](const Op& o) {
      return o.kind == "image_rescaled";
    }));
    EXPECT_EQ(images, mode == 2 ? 0 : 1) << mode;
    if (images) {
      const Op& im = *std::find_if(ri.ops.begin(), ri.ops.end(), [](const Op& o) {
        return o.kind == "image_rescaled";
      });
      // 4 units wide at 100 pixels a unit, half as high, centred on the origin.
      EXPECT_EQ(im.a, 300);
      EXPECT_EQ(im.b, 400);
      EXPECT_EQ(im.c, 400);
      EXPECT_EQ(im.d, 200);
    }
  }
  // Clearing the name keeps later tests from drawing this image.
  imagefilename.clear();
}

}  // namespace
