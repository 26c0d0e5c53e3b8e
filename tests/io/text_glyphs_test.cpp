// Glyph contours from the text renderer's SVG output: the path conversion,
// the curve flatteners, the hole flags, the centring, the reader of the SVG
// tags, and real renders by hb-view.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fontwin.h"
#include "geom_contour.h"
#include "globals.h"
#include "glyphreader.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "text_testutil.h"

namespace {

using texttest::census;

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Glyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    gcurfolder = platform::current_dir();
    TABLE_im = 1;
    setoptions2();
    fontdata.clear();
  }
};

std::vector<std::vector<double>> segments(const std::string& s) {
  std::vector<std::vector<double>> out;
  for (const std::string& p : split(s, '|')) {
    std::vector<double> v;
    for (const std::string& n : split(p, ' ')) v.push_back(zebstod(n));
    out.push_back(v);
  }
  return out;
}

bool renderer_present() { return platform::run_program({"hb-view", "--version"}) == 0; }

}  // namespace

TEST_F(Glyphs, SquarePathPlacedAndCentred) {
  // Before centring: five font units per output unit, y turned up, closed.
  EXPECT_EQ(getpolyfromsvgpath("M0 0 L10 0 L10 10", 2, 3),
            "-990.000 485.000 -940.000 485.000|-940.000 485.000 -940.000 435.000|"
            "-940.000 435.000 -990.000 485.000|");
  dodo1({"g|2|3|M0 0 L10 0 L10 10 Z M0 0|"});
  ASSERT_EQ(fontdata.size(), 1u);
  const font_data& e = fontdata[0];
  EXPECT_EQ(e.glyph, 0);
  EXPECT_EQ(e.hole, 0);
  EXPECT_EQ(e.contour, "-25.000 25.000 25.000 25.000|25.000 25.000 25.000 -25.000|25.000 -25.000 -25.000 25.000|");
  EXPECT_DOUBLE_EQ(e.xmin, -25);
  EXPECT_DOUBLE_EQ(e.xmax, 25);
  EXPECT_DOUBLE_EQ(e.ymin, -25);
  EXPECT_DOUBLE_EQ(e.ymax, 25);
  EXPECT_DOUBLE_EQ(fontXL, -25);
  EXPECT_DOUBLE_EQ(fontXR, 25);
  EXPECT_DOUBLE_EQ(fontYB, -25);
  EXPECT_DOUBLE_EQ(fontYT, 25);
}

TEST_F(Glyphs, PathCommandsAndBrokenInput) {
  struct Case {
    const char* path;
    std::size_t segments;
  };
  const Case cases[] = {
      {"M0 0 L10 0 L10 10 L0 0", 3},  // ends at its start: no closing segment
      {"M0 0 L10 0 L10 10", 3},       // open: closed by a straight segment
      // Curves 0.5 mm across in a millimetre job, in as many chords as keep
      // within the chord deviation (5 and 8), and the closing segment.
      {"M0 0 Q5 10 10 0", 6},
      {"M0 0 C0 10 10 10 10 0", 9},
      {"M0 0 C5 0 7 0 10 0 L10 10", 3},  // straight cubic: one segment
      {"M0 0 Q5 5 0 0 L10 0 L10 10", 3},  // zero-length quadratic: nothing
      {"M0 0 L10", 0},                    // too few numbers: the command is dropped
      {"M0 0 C1 2 3", 0},
      {"M0 0 L10 0 M20 20 L30 20", 3},    // a further move draws nothing
      {"", 0},
      {"L5 5", 0},
  };
  for (const Case& c : cases) {
    std::string s = getpolyfromsvgpath(c.path, 0, 0);
    std::size_t n = s.empty() ? 0 : split(s, '|').size();
    EXPECT_EQ(n, c.segments) << c.path << " -> " << s;
    for (const auto& v : segments(s)) EXPECT_EQ(v.size(), 4u) << c.path;
  }
}

TEST_F(Glyphs, CurveFlatteners) {
  // A straight cubic is one segment with six decimals.
  EXPECT_EQ(beziercubic2string(0, 0, 5, 0, 7, 0, 10, 0, 0.1, false), "0.000000 0.000000 10.000000 0.000000|");
  // One handle on the chord's line does not make a cubic straight.
  EXPECT_EQ(split(beziercubic2string(0, 0, 5, 0, 7, 3, 10, 0, 0.1, false), '|').size(), 10u);
  EXPECT_EQ(bezierquadratic2string(0, 0, 5, 0, 10, 0, 0.1, false), "0.000000 0.000000 10.000000 0.000000|");
  // Coinciding ends give nothing.
  EXPECT_EQ(bezierquadratic2string(1, 1, 5, 5, 1, 1, 0.1, false), "");
  EXPECT_EQ(beziercubic2string(1, 1, 5, 5, 7, 2, 1, 1, 0.1, false), "");
  // Eleven samples, the last within rounding of the end point.
  std::string s = beziercubic2string(0, 0, 0, 10, 10, 10, 10, 0, 0.1, false);
  auto v = segments(s);
  ASSERT_EQ(v.size(), 10u);
  EXPECT_NEAR(v.back()[2], 10, 0.001);
  EXPECT_NEAR(v.back()[3], 0, 0.001);
  for (std::size_t i = 1; i < v.size(); ++i) EXPECT_EQ(v[i][0], v[i - 1][2]);
  // A step that would never reach the end gives the chord, not a hang.
  EXPECT_EQ(bezierquadratic2string(0, 0, 5, 5, 10, 0, 0, false), "0.000000 0.000000 10.000000 0.000000|");
  EXPECT_EQ(beziercubic2string(0, 0, 0, 10, 10, 10, 10, 0, -1, false), "0.000000 0.000000 10.000000 0.000000|");

  point7 p = bezcubic(0, 0, 0, 10, 10, 10, 10, 0, 0.5);
  EXPECT_DOUBLE_EQ(p.x, 5);
  EXPECT_DOUBLE_EQ(p.y, 7.5);
  point7 q = bezquadratic(0, 0, 5, 10, 10, 0, 0.5);
  EXPECT_DOUBLE_EQ(q.x, 5);
  EXPECT_DOUBLE_EQ(q.y, 5);
  EXPECT_DOUBLE_EQ(get_Pt(2, 4, 0.25), 2.5);
}

TEST_F(Glyphs, BoxOfSegmentStartPoints) {
  double x1, x2, y1, y2, xc, yc;
  refreshminmax("0 0 10 0|10 0 10 -4|10 -4 0 0|", x1, x2, y1, y2, xc, yc);
  EXPECT_EQ(std::vector<double>({x1, x2, y1, y2, xc, yc}), std::vector<double>({0, 10, -4, 0, 5, -2}));
  refreshminmax("", x1, x2, y1, y2, xc, yc);
  EXPECT_EQ(std::vector<double>({x1, x2, y1, y2, xc, yc}),
            std::vector<double>({100000, -100000, 100000, -100000, 0, 0}));
}

TEST_F(Glyphs, HoleFlagsAndGlyphNumbers) {
  // An "o" (ring), a blank, an "i" (stem and dot side by side) and a
  // glyph holding an island inside its counter.
  const std::string ring = "M0 0 L100 0 L100 100 L0 100 Z M20 20 L20 80 L80 80 L80 20 Z M0 0";
  const std::string i = "M0 0 L10 0 L10 60 L0 60 Z M0 70 L10 70 L10 80 L0 80 Z M0 0";
  const std::string island =
      "M0 0 L100 0 L100 100 L0 100 Z M10 10 L10 90 L90 90 L90 10 Z M40 40 L60 40 L60 60 L40 60 Z M0 0";
  dodo1({"o|0|0|" + ring + "|", "blank|150|0| |", "i|200|0|" + i + "|", "x|300|0|" + island + "|"});
  auto m = census();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], std::make_pair(1, 1));  // the blank counts no glyph
  EXPECT_EQ(m[1], std::make_pair(2, 0));  // the dot of an "i" stays an outer contour
  EXPECT_EQ(m[2], std::make_pair(2, 1));  // an island inside a counter is outer again
  // The ring's larger contour is the outer one.
  EXPECT_EQ(fontdata[0].hole, 0);
  EXPECT_EQ(fontdata[1].hole, 1);
  EXPECT_GT(std::fabs(polyarea(fontdata[0].contour)), std::fabs(polyarea(fontdata[1].contour)));
  // Centred on the box of the whole text.
  EXPECT_DOUBLE_EQ(fontXL + fontXR, 0);
  EXPECT_DOUBLE_EQ(fontYB + fontYT, 0);
}

TEST_F(Glyphs, ReaderOfTheRendererTags) {
  platform::make_dirs("hb");
  testutil::write_file("in.svg",
                       "<svg>\n"
                       "<symbol overflow=\"visible\" id=\"glyph0-0\">\n"
                       "<path style=\"stroke:none;\" d=\"M 0 0 L 10 0 L 10 10 Z M 0 0 \"/>\n"
                       "</symbol>\n"
                       "<symbol overflow=\"visible\" id=\"glyph0-1\">\n"
                       "<path style=\"stroke:none;\" d=\"\"/>\n"
                       "</symbol>\n"
                       "<symbol overflow=\"visible\" id=\"glyph0-2\">\n"
                       "</symbol>\n"
                       "<symbol overflow=\"visible\" id=\"glyph0-3\">\n"
                       "<path style=\"stroke:none;\" d=\"M 0 0 L 4 0 L 4 4 Z M 0 0 \"/>\n"
                       "</symbol>\n"
                       "  <use xlink:href=\"#glyph0-0\" x=\"2\" y=\"3\"/>\n"
                       "  <use xlink:href=\"#glyph0-1\" x=\"12\" y=\"3\"/>\n"
                       "  <use xlink:href=\"#glyph0-2\" x=\"14\" y=\"3\"/>\n"
                       "  <use xlink:href=\"#glyph0-9\" x=\"16\" y=\"3\"/>\n"
                       "  <use xlink:href=\"#glyph0-3\" x=\"20\" y=\"3\"/>\n"
                       "</svg>\n");
  CF("in.svg");
  EXPECT_EQ(testutil::read_file("hb/f1.txt"),
            "glyph0-0|M 0 0 L 10 0 L 10 10 Z M 0 0 |\n"
            "glyph0-1||\n"
            "glyph0-2||\n"
            "glyph0-3|M 0 0 L 4 0 L 4 4 Z M 0 0 |\n");
  EXPECT_EQ(testutil::read_file("hb/f2.txt"),
            "glyph0-0|2|3|\nglyph0-1|12|3|\nglyph0-2|14|3|\nglyph0-9|16|3|\nglyph0-3|20|3|\n");
  // Empty outlines, a symbol without path and an unknown symbol add nothing
  // and number no glyph: the last triangle is glyph 1.
  ASSERT_EQ(fontdata.size(), 2u);
  EXPECT_EQ(fontdata[0].glyph, 0);
  EXPECT_EQ(fontdata[1].glyph, 1);
  EXPECT_EQ(split(fontdata[1].contour, '|').size(), 3u);

  // A missing file reads as empty.
  CF("missing.svg");
  EXPECT_TRUE(fontdata.empty());
  EXPECT_EQ(fontXL, 100000);
  EXPECT_EQ(fontXR, -100000);
  EXPECT_EQ(fontYB, 100000);
  EXPECT_EQ(fontYT, -100000);
}

TEST_F(Glyphs, SecondReaderTakesPathsLineByLine) {
  testutil::write_file("tmp.txt", "M 0 0 L 10 0 L 10 10 Z M 0 0\n\nM 0 0 L 4 0 L 4 4 Z M 0 0\n");
  dodo();
  ASSERT_EQ(fontdata.size(), 2u);
  EXPECT_EQ(fontdata[1].glyph, 1);
}

TEST_F(Glyphs, RealRenderOfLettersWithCounters) {
  ASSERT_TRUE(renderer_present()) << "hb-view is missing (scripts/install-deps.sh installs libharfbuzz-bin)";
  ASSERT_TRUE(platform::file_exists(DEJAVU)) << "fonts-dejavu-core is missing";
  EXPECT_EQ(render_text(DEJAVU, "AB8"), "");
  auto m = census();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], std::make_pair(1, 1));  // A
  EXPECT_EQ(m[1], std::make_pair(1, 2));  // B
  EXPECT_EQ(m[2], std::make_pair(1, 2));  // 8
  for (const font_data& e : fontdata) {
    // Closed contours: outlines clockwise, holes the other way round.
    double a = polyarea(e.contour);
    EXPECT_NE(a, 0);
    EXPECT_EQ(a > 0, e.hole == 0) << e.glyph;
  }
  // Left to right, centred.
  EXPECT_LT(fontdata[0].xc, fontdata[2].xc);
  EXPECT_LT(fontdata[2].xc, fontdata[5].xc);
  EXPECT_NEAR(fontXL, -fontXR, 0.01);
  EXPECT_NEAR(fontYB, -fontYT, 0.01);

  // A blank is no glyph; the dots of "i" and ":" stay outer contours.
  EXPECT_EQ(render_text(DEJAVU, "i :"), "");
  m = census();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], std::make_pair(2, 0));
  EXPECT_EQ(m[1], std::make_pair(2, 0));
}

TEST_F(Glyphs, RenderTakesTextAndFontAsPlainArguments) {
  ASSERT_TRUE(renderer_present());
  // Quotes, separators and substitutions reach the renderer as text.
  const std::string text = "\"; touch pwned; echo $(touch pwned2) `touch pwned3` '";
  EXPECT_EQ(renderer_command("o.svg", "f \" x.ttf", text),
            (std::vector<std::string>{"hb-view", "--output-file=o.svg", "--font-file=f \" x.ttf", "--text=" + text}));
  EXPECT_EQ(render_text(DEJAVU, text), "");
  EXPECT_FALSE(platform::file_exists("pwned"));
  EXPECT_FALSE(platform::file_exists("pwned2"));
  EXPECT_FALSE(platform::file_exists("pwned3"));
  EXPECT_FALSE(fontdata.empty());

  // A font that cannot be read: a message, and never the earlier text.
  EXPECT_EQ(render_text(DEJAVU, "O"), "");
  ASSERT_FALSE(fontdata.empty());
  testutil::write_file("bad.ttf", "not a font");
  EXPECT_NE(render_text("bad.ttf", "O"), "");
  EXPECT_TRUE(fontdata.empty());
  EXPECT_EQ(render_text(DEJAVU, "O"), "");
  ASSERT_FALSE(fontdata.empty());
  EXPECT_NE(render_text("missing.ttf; touch pwned4", "O"), "");
  EXPECT_TRUE(fontdata.empty());
  EXPECT_FALSE(platform::file_exists("pwned4"));
  EXPECT_FALSE(platform::file_exists("hb/aaa.svg"));
  // An empty text is no failure.
  EXPECT_EQ(render_text(DEJAVU, ""), "");
  EXPECT_TRUE(fontdata.empty());

  // A renderer that is not there says so.
  const std::string keep = gTEXTRENDERER;
  gTEXTRENDERER = "no-such-renderer-here";
  EXPECT_NE(render_text(DEJAVU, "O").find("could not be started"), std::string::npos);
  gTEXTRENDERER = keep;
}
