// Stencil bridges and frames on glyph contours: the stencil cut, the
// numbering and flags of its pieces, and the two glyph combinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "clip_part.h"
#include "fontwin.h"
#include "geom_contour.h"
#include "globals.h"
#include "glyphclip.h"
#include "glyphreader.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "text_testutil.h"

namespace {

using texttest::census;
using texttest::entry;
using texttest::rect;

// A square "O": outline 0..1000, counter 200..800.
std::vector<font_data> letter_o(int glyph = 0, double dx = 0) {
  return {entry(glyph, 0, rect(dx, 0, dx + 1000, 1000)), entry(glyph, 1, rect(dx + 200, 200, dx + 800, 800, true))};
}

std::vector<tacka> band(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

std::size_t contours_in(const std::string& s) { return split(s, '#').size(); }

class GlyphClip : public ::testing::Test {
 protected:
  void SetUp() override {
    gcurfolder = platform::current_dir();
    TABLE_im = 1;
    setoptions2();
    clipperscale = 100;
    fontdata.clear();
    tacke.clear();
    gselecteditem = -1;
    ssss.clear();
  }
};

}  // namespace

TEST_F(GlyphClip, BridgesOpenTheCounterThenSplitTheLetter) {
  fontdata = letter_o();
  tacke = band(450, 700, 550, 1100);  // across the top bar
  ASSERT_EQ(stencil_cut(), STENCIL_DONE);
  EXPECT_EQ(gselecteditem, 0);
  ASSERT_EQ(fontdata.size(), 1u);  // one piece: an outline without hole
  EXPECT_EQ(fontdata[0].hole, 0);
  EXPECT_GT(polyarea(fontdata[0].contour), 0);
  const int g1 = fontdata[0].glyph;
  EXPECT_EQ(g1 % 5, 0);
  EXPECT_GE(g1, 5);

  tacke = band(450, -100, 550, 300);  // across the bottom bar
  ASSERT_EQ(stencil_cut(), STENCIL_DONE);
  EXPECT_EQ(gselecteditem, g1);
  ASSERT_EQ(fontdata.size(), 2u);  // two halves side by side: two glyphs
  EXPECT_EQ(fontdata[0].hole, 0);
  EXPECT_EQ(fontdata[1].hole, 0);
  EXPECT_EQ(fontdata[0].glyph, g1 + 5);
  EXPECT_EQ(fontdata[1].glyph, g1 + 6);
  double area = std::fabs(polyarea(fontdata[0].contour)) + std::fabs(polyarea(fontdata[1].contour));
  EXPECT_NEAR(area, 1000.0 * 1000 - 600 * 600 - 2 * 100 * 200, 1);
}

// The same two bridges on the square "O" in each marking of the window:
// the reader's flags, "All as holes" and "All as outlines".  A letter whose
// every contour is a hole is cut as the letter it draws and its pieces stay
// holes, so it is still cut out of the frame; all outlines fill the counter.
TEST_F(GlyphClip, BridgesCutTheLetterInEveryMarking) {
  struct Case {
    const char* name;
    int outline_flag, counter_flag;  // as marked before the bridges
    int piece_flag;                  // every piece after them
    std::size_t pieces;              // after the second bridge
    double area;                     // of all pieces after it
  } cases[] = {
      {"reader", 0, 1, 0, 2, 1000.0 * 1000 - 600 * 600 - 2 * 100 * 200},
      {"all holes", 1, 1, 1, 2, 1000.0 * 1000 - 600 * 600 - 2 * 100 * 200},
      {"all outlines", 0, 0, 0, 1, 1000.0 * 1000 - 2 * 100 * 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fontdata = letter_o();
    fontdata[0].hole = c.outline_flag;
    fontdata[1].hole = c.counter_flag;
    tacke = band(450, 700, 550, 1100);  // across the top bar
    ASSERT_EQ(stencil_cut(), STENCIL_DONE);
    ASSERT_EQ(fontdata.size(), 1u);
    EXPECT_EQ(fontdata[0].hole, c.piece_flag);
    tacke = band(450, -100, 550, 300);  // across the bottom bar
    ASSERT_EQ(stencil_cut(), STENCIL_DONE);
    ASSERT_EQ(fontdata.size(), c.pieces);
    double area = 0;
    for (const font_data& e : fontdata) {
      EXPECT_EQ(e.hole, c.piece_flag);
      area += std::fabs(polyarea(e.contour));
    }
    EXPECT_NEAR(area, c.area, 1);
    // Cut out of a frame around it, as the add combines them: a piece that
    // is a hole leaves a hole of its own in the frame.
    tacke = band(-500, -500, 1500, 1500);
    EXPECT_EQ(contours_in(combinefontplus()), c.piece_flag == 1 ? 1 + c.pieces : 1u);
  }
}

TEST_F(GlyphClip, StencilNumbersItsPiecesAfterTheEntriesLeft) {
  fontdata = letter_o(0);
  std::vector<font_data> other = letter_o(1, 2000);
  fontdata.insert(fontdata.end(), other.begin(), other.end());
  tacke = band(2450, 700, 2550, 1100);
  ASSERT_EQ(stencil_cut(), STENCIL_DONE);
  ASSERT_EQ(fontdata.size(), 3u);
  EXPECT_EQ(fontdata[0].glyph, 0);  // the other glyph is untouched
  EXPECT_EQ(fontdata[1].glyph, 0);
  EXPECT_EQ((fontdata[2].glyph - 2) % 5, 0);  // counter (a multiple of 5) + 2 entries left
  EXPECT_GE(fontdata[2].glyph, 7);
}

TEST_F(GlyphClip, StencilWithoutGlyphOrPointsChangesNothing) {
  fontdata = letter_o();
  const std::vector<font_data> before = fontdata;
  tacke = {{500, 500}};
  EXPECT_EQ(stencil_cut(), STENCIL_TOO_FEW_POINTS);
  // Crosses the letter, but the mean x of its points lies right of it.
  tacke = {{900, 500}, {1100, 500}, {5000, 520}, {5000, 480}};
  EXPECT_EQ(stencil_cut(), STENCIL_NO_GLYPH);
  EXPECT_EQ(gselecteditem, -1);
  ASSERT_EQ(fontdata.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fontdata[i].contour, before[i].contour);
}

TEST_F(GlyphClip, BridgeCuttingAGlyphAwayRemovesIt) {
  fontdata = letter_o(0);
  std::vector<font_data> other = letter_o(1, 2000);
  fontdata.insert(fontdata.end(), other.begin(), other.end());
  tacke = band(-100, -100, 1100, 1100);
  ASSERT_EQ(stencil_cut(), STENCIL_DONE);
  ASSERT_EQ(fontdata.size(), 2u);
  EXPECT_EQ(fontdata[0].hole, 0);
  EXPECT_EQ(fontdata[1].hole, 1);
}

TEST_F(GlyphClip, FrameCombinations) {
  fontdata = letter_o(0);
  std::vector<font_data> other = letter_o(1, 2000);
  fontdata.insert(fontdata.end(), other.begin(), other.end());

  // No frame points: nothing, and ssss stays.
  ssss = "kept";
  EXPECT_EQ(combinefontplus(), "");
  EXPECT_EQ(combinefontminus(), "");
  EXPECT_EQ(ssss, "kept");

  // A frame apart from the letters, all contours outlines: the frame and
  // each letter with its counter filled.
  for (font_data& e : fontdata) e.hole = 0;
  tacke = band(5000, 0, 6000, 1000);
  std::string s = combinefontplus();
  EXPECT_EQ(ssss, s);
  EXPECT_EQ(contours_in(s), 3u);
  EXPECT_EQ(glyphs_merged_into_frame(), 0);
  // A frame over the first letter's right side only takes that one in.
  tacke = band(900, -50, 1500, 1050);
  EXPECT_EQ(glyphs_merged_into_frame(), 1);
  tacke = band(5000, 0, 6000, 1000);

  // A frame around the text, every contour a hole: a plate with the
  // letters cut out (their islands fall out).
  for (font_data& e : fontdata) e.hole = 1;
  tacke = band(-100, -100, 3100, 1100);
  EXPECT_EQ(glyphs_merged_into_frame(), 0);
  part p;
  ASSERT_TRUE(create_part(combinefontplus(), p));
  ASSERT_EQ(p.polylines.size(), 3u);
  EXPECT_EQ(p.polylines.back().cut_type, "OUTSIDE");
  EXPECT_EQ(p.polylines[0].cut_type, "INSIDE");

  // The glyph reader's flags: outlines merge with the frame, the counters
  // stay cut out.
  for (std::size_t i = 0; i < fontdata.size(); ++i) fontdata[i].hole = static_cast<int>(i % 2);
  EXPECT_EQ(glyphs_merged_into_frame(), 2);
  ASSERT_TRUE(create_part(combinefontplus(), p));
  EXPECT_EQ(p.polylines.size(), 3u);

  // The minus combination takes the selected glyph only.
  gselecteditem = 1;
  tacke = band(2450, 700, 2550, 1100);
  EXPECT_EQ(contours_in(combinefontminus()), 1u);
}

TEST_F(GlyphClip, RealEightCutThroughItsWaistKeepsBothRingsWithTheirCounters) {
  ASSERT_EQ(platform::run_program({"hb-view", "--version"}), 0) << "hb-view is missing";
  ASSERT_EQ(render_text("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "8"), "");
  ASSERT_EQ(fontdata.size(), 3u);
  double xmin = 1e9, xmax = -1e9, waist_lo = -1e9, waist_hi = 1e9;
  for (const font_data& e : fontdata) {
    xmin = std::min(xmin, e.xmin);
    xmax = std::max(xmax, e.xmax);
    if (e.hole && e.yc < 0) waist_lo = std::max(waist_lo, e.ymax);
    if (e.hole && e.yc > 0) waist_hi = std::min(waist_hi, e.ymin);
  }
  ASSERT_LT(waist_lo + 10, waist_hi);
  tacke = band(xmin - 50, waist_lo + 3, xmax + 50, waist_hi - 3);
  ASSERT_EQ(stencil_cut(), STENCIL_DONE);
  auto m = census();
  ASSERT_EQ(m.size(), 2u);
  for (const auto& g : m) EXPECT_EQ(g.second, std::make_pair(1, 1)) << g.first;
  // Each counter belongs to the ring around it.
  for (const font_data& h : fontdata) {
    if (!h.hole) continue;
    for (const font_data& o : fontdata) {
      if (!o.hole && o.glyph == h.glyph) {
        EXPECT_EQ(pip(o.contour, h.xc, h.yc), 1);
      }
    }
  }
  // Adding it with a frame keeps both rings as cut contours.
  for (font_data& e : fontdata) e.hole = 1;
  tacke = band(xmin - 500, fontYB - 500, xmax + 500, fontYT + 500);
  part p;
  ASSERT_TRUE(create_part(combinefontplus(), p));
  EXPECT_EQ(p.polylines.size(), 3u);
}
