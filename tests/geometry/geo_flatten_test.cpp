#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "geom_text.h"
#include "geo_test_util.h"
#include "numtext.h"
#include "strutil.h"

namespace {
struct Chord { double x1, y1, x2, y2; };
std::vector<Chord> chords(const std::string& s) {
  std::vector<Chord> out;
  for (const auto& p : split(s, '|')) {
    auto it = split(p, ' ');
    EXPECT_EQ(it.size(), 4u) << p;
    if (it.size() != 4) continue;
    out.push_back({zebstod(it[0]), zebstod(it[1]), zebstod(it[2]), zebstod(it[3])});
  }
  return out;
}
double deg(double x, double y) { return ANGLE_DEG_2_POINTS(x, y, 0, 0); }
}  // namespace

TEST(GeoFlatten, LineCopiesItsTexts) {
  EXPECT_EQ(BREAK_LINE("0 0 0 10.5 0 0 D"), "0 0 10.5 0|");
  EXPECT_EQ(BREAK_LINE("1.0 -2e1 0.000000 3 4.25 0 D"), "1.0 -2e1 3 4.25|");
  EXPECT_EQ(BREAK_ENTITY("0 0 0 10.5 0 0 D", 24), "0 0 10.5 0|");
  EXPECT_EQ(BREAK_POLY("", 24), "");
  EXPECT_EQ(BREAK_ENTITY("1 2 3", 24), "");
}

TEST(GeoFlatten, CircleChordCounts) {
  geo_test::units_inch();
  struct Case { const char* text; double n; std::size_t count; double start_deg; };
  const Case cases[] = {
      {"0 0 0 1 0 + K", 24, 48, 0},   {"0 0 0 1 0 - K", 24, 48, 0},
      {"5 5 0 2 45 + K", 24, 48, 45}, {"5 5 0 2 45 - K", 24, 48, 45},
      {"0 0 0 1 0 + K", 6, 12, 0},    {"0 0 0 1 30 + K", 12, 24, 30},
  };
  for (const auto& c : cases) {
    auto ch = chords(BREAK_CIRCLE(c.text, c.n));
    ASSERT_EQ(ch.size(), c.count) << c.text;
    double xc = c.text[0] == '5' ? 5 : 0;
    EXPECT_NEAR(deg(ch.front().x1 - xc, ch.front().y1 - xc), c.start_deg, 1e-3);
    // Ends where it starts, and every chord starts where the last ended.
    EXPECT_NEAR(ch.back().x2, ch.front().x1, 1e-6);
    EXPECT_NEAR(ch.back().y2, ch.front().y1, 1e-6);
    for (std::size_t i = 1; i < ch.size(); ++i) {
      EXPECT_NEAR(ch[i].x1, ch[i - 1].x2, 1e-6);
      EXPECT_NEAR(ch[i].y1, ch[i - 1].y2, 1e-6);
    }
  }
  // "+" at 45 runs to 52.5 first; "-" from 405 (the same point) to 397.5.
  auto plus = chords(BREAK_CIRCLE("0 0 0 1 45 + K", 24));
  EXPECT_NEAR(deg(plus[0].x2, plus[0].y2), 52.5, 1e-4);
  auto minus = chords(BREAK_CIRCLE("0 0 0 1 45 - K", 24));
  EXPECT_NEAR(deg(minus[0].x1, minus[0].y1), 45, 1e-4);
  EXPECT_NEAR(deg(minus[0].x2, minus[0].y2), 37.5, 1e-4);
  EXPECT_EQ(BREAK_ENTITY("0 0 0 1 45 - K", 24), BREAK_CIRCLE("0 0 0 1 45 - K", 24));
}

TEST(GeoFlatten, TinyCircleVanishes) {
  geo_test::units_inch();
  // Chords of 2 r sin(pi / 48) at most gTENTHTAU (0.0001) are dropped.
  double r = 0.0001 / (2 * std::sin(GEO_PI / 48));
  EXPECT_EQ(BREAK_CIRCLE("0 0 0 " + num6(r * 0.99) + " 0 + K", 24), "");
  EXPECT_EQ(chords(BREAK_CIRCLE("0 0 0 0.01 0 + K", 24)).size(), 48u);
}

TEST(GeoFlatten, ArcChordCounts) {
  struct Case { const char* text; std::size_t count; double from, to; };
  const Case cases[] = {
      {"0 0 0 1 350 10 + 0 0 0 0 A", 14, 350, 10},
      {"0 0 0 1 10 350 - 0 0 0 0 A", 14, 10, 350},
      {"0 0 0 1 0 90 + 0 0 0 0 A", 12, 0, 90},
      {"0 0 0 1 90 0 - 0 0 0 0 A", 12, 90, 0},
      {"0 0 0 1 0 90 - 0 0 0 0 A", 36, 0, 90},
      {"0 0 0 1 10 12 + 0 0 0 0 A", 1, 10, 12},     // short: one chord
      {"0 0 0 1 12 10 - 0 0 0 0 A", 1, 12, 10},
      {"0 0 0 1 359 1 + 0 0 0 0 A", 1, 359, 1},     // short across 0
  };
  for (const auto& c : cases) {
    auto ch = chords(BREAK_ARC(c.text, 24));
    // A last chord of vanishing length may follow when rounding leaves the
    // accumulated angle short of the end.
    ASSERT_TRUE(ch.size() == c.count || (ch.size() == c.count + 1 &&
                                         calc_distance(ch.back().x1, ch.back().y1, ch.back().x2,
                                                       ch.back().y2) < 1e-9))
        << c.text << " gives " << ch.size();
    EXPECT_NEAR(deg(ch.front().x1, ch.front().y1), c.from, 1e-4) << c.text;
    double to = deg(ch.back().x2, ch.back().y2);
    if (to > 359.9) to -= 360;
    EXPECT_NEAR(to, c.to, 1e-4) << c.text;
  }
  EXPECT_EQ(chords(BREAK_ARC("0 0 0 1 350 10 + 0 0 0 0 A", 24)).size(), 14u);
  EXPECT_EQ(chords(BREAK_ARC("0 0 0 1 10 350 - 0 0 0 0 A", 24)).size(), 14u);
  // The last chord of "+" 350 to 10 is 0.5 degrees and ends exactly at 10.
  auto ch = chords(BREAK_ARC("0 0 0 1 350 10 + 0 0 0 0 A", 24));
  EXPECT_NEAR(deg(ch.back().x2, ch.back().y2) - deg(ch.back().x1, ch.back().y1), 0.5, 1e-3);
  std::string arc = BREAK_ARC("0 0 0 1 350 10 + 0 0 0 0 A", 24);
  std::string end = " " + num6(std::cos(10 * GEO_DEG2RAD)) + " " + num6(std::sin(10 * GEO_DEG2RAD)) + "|";
  EXPECT_EQ(arc.substr(arc.size() - end.size()), end);
  // Stored end points that disagree with the angles are not used.
  EXPECT_EQ(BREAK_ARC("0 0 0 1 0 90 + 7 7 8 8 A", 24), BREAK_ARC("0 0 0 1 0 90 + 1 0 0 1 A", 24));
  EXPECT_EQ(BREAK_ENTITY("0 0 0 1 0 90 + 1 0 0 1 A", 24), BREAK_ARC("0 0 0 1 0 90 + 1 0 0 1 A", 24));
}

// A nearly full arc whose stored angles differ by less than 0.05 radians
// (a keyhole) is flattened along its whole way, not as one chord.
TEST(GeoFlatten, KeyholeArcKeepsItsChords) {
  auto ch = chords(BREAK_ARC("0 0 0 1 12 10 + 0 0 0 0 A", 24));
  EXPECT_EQ(ch.size(), 48u);
  EXPECT_NEAR(deg(ch.front().x1, ch.front().y1), 12, 1e-4);
  EXPECT_NEAR(deg(ch.back().x2, ch.back().y2), 10, 1e-4);
  // It passes through 180 degrees.
  bool left = false;
  for (const auto& c : ch) left = left || c.x1 < -0.99;
  EXPECT_TRUE(left);
  ch = chords(BREAK_ARC("0 0 0 1 10 12 - 0 0 0 0 A", 24));
  EXPECT_EQ(ch.size(), 48u);
}

TEST(GeoFlatten, PolyKeepsOrder) {
  geo_test::units_inch();
  std::string poly = "0 0 0 10 0 0 D|10 0 0 10 10 0 D|0 0 0 1 0 + K|";
  std::string s = BREAK_POLY(poly, 24);
  EXPECT_EQ(s.substr(0, 22), "0 0 10 0|10 0 10 10|1.");
  EXPECT_EQ(chords(s).size(), 50u);
  EXPECT_EQ(BREAK_POLY("0 0 0 10 0 0 D|0 0 0 10 0 0 D", 24), "0 0 10 0|0 0 10 0|");
}

// Broken or extreme items from files: nothing written as "nan" or "inf",
// no loop without end.
TEST(GeoFlatten, BadNumbersNeverHangOrWriteNan) {
  geo_test::units_inch();
  const char* bad[] = {
      "0 0 0 nan 0 90 + 0 0 0 0 A",      "0 0 0 1 0 inf + 0 0 0 0 A",
      "1e308 0 0 1e308 0 90 + 0 0 0 0 A", "0 0 0 1 0 A",
      "x y z 1 0 90 + 0 0 0 0 A",        "0 0 0 1e999 0 + K",
      "1e308 1e308 0 1e308 0 + K",       "0 0 0 1 K",
      "0 nan 0 10 0 0 D",                "0 0 0 10 D",
  };
  for (const char* b : bad) EXPECT_EQ(BREAK_ENTITY(b, 24), "") << b;
  const double bad_n[] = {0.0, -3.0, NAN, INFINITY};
  for (double n : bad_n) {
    EXPECT_EQ(BREAK_ARC("0 0 0 1 0 90 + 0 0 0 0 A", n), "");
    EXPECT_EQ(BREAK_CIRCLE("0 0 0 1 0 + K", n), "");
  }
  // Angles far beyond one turn still give a bounded set of chords.
  const char* huge[] = {"0 0 0 1 0 1e300 + 0 0 0 0 A", "0 0 0 1 1e17 5 - 0 0 0 0 A",
                        "0 0 0 1 -1e20 5 + 0 0 0 0 A", "0 0 0 1 1e16 + K", "0 0 0 1 -1e300 - K"};
  for (const char* h : huge) {
    std::string s = BREAK_ENTITY(h, 24);
    EXPECT_FALSE(s.empty()) << h;
    EXPECT_LE(chords(s).size(), 49u) << h;
    EXPECT_EQ(s.find("nan"), std::string::npos);
    EXPECT_EQ(s.find("inf"), std::string::npos);
  }
  // A huge chord count is capped.
  EXPECT_EQ(chords(BREAK_CIRCLE("0 0 0 1000 0 + K", 1e300)).size(), 2 * FLATTEN_MAX_N);
}

// The chords without the text are the numbers the text reads back as, bit
// for bit, and give the same area, on seeded contours of every kind of
// entity and number text: lines in several number forms, arcs either way
// round and nearly full, circles both ways and too small for a chord,
// coordinates past the range of the six-decimal shortcut, entities that do
// not read.  A line whose texts can be read more than one way makes the
// text the one to read.
TEST(GeoFlatten, ChordsAreTheNumbersOfTheirText) {
  std::mt19937 rng(5);
  auto uni = [&](double lo, double hi) { return lo + (hi - lo) * (rng() / 4294967296.0); };
  auto text = [&](double v) {
    switch (rng() % 6) {
      case 0: return num6(v);
      case 1: return numtext::fixed(v, 10);
      case 2: return numtext::general(v, 17);
      case 3: return numtext::general(v, 3);
      case 4: return numtext::fixed(v, 0);
      default: return numtext::fixed(v, 2);
    }
  };
  int with_chords = 0, as_text = 0;
  for (int i = 0; i < 3000; ++i) {
    const double scale = (i % 10 == 0) ? 1e10 : (i % 3 == 0 ? 1000 : 50);
    std::string s;
    bool odd = false;
    const int n_ent = 1 + static_cast<int>(rng() % 6);
    for (int k = 0; k < n_ent; ++k) {
      const double xc = uni(-scale, scale), yc = uni(-scale, scale);
      switch (rng() % 8) {
        case 0:
        case 1: {
          std::string x1 = text(xc), y1 = text(yc), x2 = text(uni(-scale, scale)), y2 = text(yc);
          if (rng() % 40 == 0) {
            x2 += "abc";  // reads as its leading number, or not at all
            odd = true;
          }
          s += x1 + " " + y1 + " 0 " + x2 + " " + y2 + " 0 D|";
          break;
        }
        case 2:
        case 3:
        case 4: {
          const double r = (rng() % 5 == 0) ? uni(1e-6, 1e-3) : uni(0.01, scale / 2);
          const double a1 = uni(0, 360), a2 = (rng() % 4 == 0) ? a1 + uni(-0.01, 0.01) : uni(0, 360);
          s += text(xc) + " " + text(yc) + " 0 " + text(r) + " " + text(a1) + " " + text(a2) + " " +
               (rng() % 2 ? "+" : "-") + " 1 2 3 4 A|";
          break;
        }
        case 5: {
          const double r = (rng() % 4 == 0) ? uni(1e-6, 1e-4) : uni(0.01, scale / 2);
          s += text(xc) + " " + text(yc) + " 0 " + text(r) + " " + text(uni(0, 360)) + (rng() % 2 ? " +" : " -") +
               " K|";
          break;
        }
        case 6:
          s += "1 x 0 2 3 0 D|";  // does not read: no chord
          break;
        default:
          s += "|";
          break;
      }
    }
    for (double n : {24.0, 3.0, 0.5}) {
      const std::string broken = BREAK_POLY(s, n);
      std::vector<FlatChord> got;
      if (!flatten_chords(s, n, got)) {
        EXPECT_TRUE(odd) << s;
        ++as_text;
        continue;
      }
      ++with_chords;
      const std::vector<std::string> pieces = split(broken, '|');
      ASSERT_EQ(got.size(), pieces.size()) << s;
      for (std::size_t c = 0; c < got.size(); ++c) {
        const std::vector<std::string> it = split(pieces[c], ' ');
        ASSERT_EQ(it.size(), 4u) << pieces[c];
        for (int k = 0; k < 4; ++k) {
          const double want = numtext::to_double(it[static_cast<std::size_t>(k)]);
          ASSERT_EQ(std::memcmp(&got[c][static_cast<std::size_t>(k)], &want, sizeof want), 0)
              << pieces[c] << " of " << s;
        }
      }
      const double a = chords_area(got), b = polyarea(broken);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << s;
    }
  }
  EXPECT_GT(with_chords, 8000);
  EXPECT_GT(as_text, 0);
}
