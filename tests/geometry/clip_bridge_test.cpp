#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "clip_bridge.h"
#include "clip_part.h"
#include "settings.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

void set_mm_scale(double scale) {
  TABLE_im = 1;
  setoptions2();
  clipperscale = scale;
}

// Twice the area, positive for a counter-clockwise polyline (y up).
double ccw2(const polyline& p) {
  double s = 0;
  for (const entity& e : p.entities) s += e.x1 * e.y2 - e.x2 * e.y1;
  return s;
}

// Segment string of the square (x0, y0) side a, counter-clockwise or not.
std::string square(double x0, double y0, double a, bool ccw) {
  auto n = [](double v) { return std::to_string(v); };
  double xs[4] = {x0, x0 + a, x0 + a, x0}, ys[4] = {y0, y0, y0 + a, y0 + a};
  std::string s;
  for (int k = 0; k < 4; ++k) {
    int i = ccw ? k : (4 - k) % 4, j = ccw ? (k + 1) % 4 : (3 - k + 4) % 4;
    s += n(xs[i]) + " " + n(ys[i]) + " " + n(xs[j]) + " " + n(ys[j]) + "|";
  }
  return s;
}

}  // namespace

TEST(ClipBridge, SolutionText) {
  set_mm_scale(1000);
  struct Case { Paths paths; std::string want; };
  const Case cases[] = {
      {{{IntPoint(0, 0), IntPoint(1000, 0), IntPoint(1000, 1000), IntPoint(0, 1000)}},
       "0.000000 0.000000 1.000000 0.000000|1.000000 0.000000 1.000000 1.000000|"
       "1.000000 1.000000 0.000000 1.000000|0.000000 1.000000 0.000000 0.000000|#"},
      {{{IntPoint(0, 0), IntPoint(2000, 0), IntPoint(0, 2000)},
        {IntPoint(-500, 0), IntPoint(0, -500), IntPoint(500, 0)}},
       "0.000000 0.000000 2.000000 0.000000|2.000000 0.000000 0.000000 2.000000|"
       "0.000000 2.000000 0.000000 0.000000|#"
       "-0.500000 0.000000 0.000000 -0.500000|0.000000 -0.500000 0.500000 0.000000|"
       "0.500000 0.000000 -0.500000 0.000000|#"},
      {{}, ""},
      // no contour from a path of fewer than three points, and no
      // zero-length chord from a repeated point
      {{{}, {IntPoint(5, 5)}, {IntPoint(0, 0), IntPoint(1000, 0)}}, ""},
      {{{IntPoint(0, 0), IntPoint(1000, 0), IntPoint(1000, 0), IntPoint(0, 1000), IntPoint(0, 0)}},
       "0.000000 0.000000 1.000000 0.000000|1.000000 0.000000 0.000000 1.000000|"
       "0.000000 1.000000 0.000000 0.000000|#"},
      {{{IntPoint(0, 0), IntPoint(1000, 0), IntPoint(0, 0)}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(convertclippersolution2polylinestring(c.paths), c.want);
  clipperscale = 100;
  EXPECT_EQ(convertclippersolution2polylinestring({{IntPoint(-1, 250), IntPoint(3, 0), IntPoint(0, 0)}}),
            "-0.010000 2.500000 0.030000 0.000000|0.030000 0.000000 0.000000 0.000000|"
            "0.000000 0.000000 -0.010000 2.500000|#");
}

TEST(ClipBridge, InvertSegmentString) {
  EXPECT_EQ(INVERT_PPOLY("0 0 1 0|1 0 1 1|"),
            "1.000000 1.000000 1.000000 0.000000|1.000000 0.000000 0.000000 0.000000|");
  EXPECT_EQ(INVERT_PPOLY(""), "");
  EXPECT_EQ(INVERT_PPOLY("0 0 1 0||bad 1 2 3|1 0 1 1|"),
            "1.000000 1.000000 1.000000 0.000000|1.000000 0.000000 0.000000 0.000000|");
}

TEST(ClipBridge, PartOfSquareWithHoleInAnyOrderAndDirection) {
  set_mm_scale(100);
  for (bool hole_first : {true, false})
    for (bool outer_ccw : {true, false})
      for (bool hole_ccw : {true, false}) {
        std::string outer = square(0, 0, 10, outer_ccw) + "#";
        std::string hole = square(4, 4, 2, hole_ccw) + "#";
        part p = create_part(hole_first ? hole + outer : outer + hole);
        SCOPED_TRACE(std::to_string(hole_first) + std::to_string(outer_ccw) + std::to_string(hole_ccw));
        ASSERT_EQ(p.polylines.size(), 2u);
        const polyline& h = p.polylines[0];
        const polyline& o = p.polylines[1];
        EXPECT_EQ(h.cut_type, "INSIDE");
        EXPECT_EQ(o.cut_type, "OUTSIDE");
        ASSERT_EQ(h.entities.size(), 4u);
        ASSERT_EQ(o.entities.size(), 4u);
        EXPECT_DOUBLE_EQ(ccw2(h), 8);     // hole counter-clockwise, area 4
        EXPECT_DOUBLE_EQ(ccw2(o), -200);  // outside clockwise, area 100
        for (const polyline* pl : {&h, &o}) {
          for (std::size_t i = 0; i < 4; ++i) {
            const entity& e = pl->entities[i];
            EXPECT_EQ(e.type, "D");
            const entity& next = pl->entities[(i + 1) % 4];
            EXPECT_EQ(e.x2, next.x1);
            EXPECT_EQ(e.y2, next.y1);
          }
          EXPECT_LT(pl->lead_index, 4u);
        }
        EXPECT_GE(h.entities[0].x1, 4);  // the hole is the small square
      }
}

TEST(ClipBridge, PartEdgeCases) {
  set_mm_scale(100);
  // equal areas: the first contour in the text is the outside one
  part p = create_part(square(0, 0, 5, true) + "#" + square(20, 0, 5, false) + "#");
  ASSERT_EQ(p.polylines.size(), 2u);
  EXPECT_EQ(p.polylines[1].entities[0].x1, 0);
  EXPECT_EQ(p.polylines[0].entities[0].x1, 20);

  // open contours (area 0): the first one is the outside, order kept
  p = create_part("0 0 1 0|1 0 2 0|2 0 3 0|#5 0 6 0|6 0 7 0|7 0 8 0|#");
  ASSERT_EQ(p.polylines.size(), 2u);
  EXPECT_EQ(p.polylines[1].entities[0].x1, 0);
  EXPECT_EQ(p.polylines[1].cut_type, "OUTSIDE");
  EXPECT_EQ(p.polylines[0].entities[0].x1, 5);

  // nothing usable: no polylines, and the caller is told
  for (const char* s : {"", "#", "#0 0 1 0|1 0 0 0|#", "0 0 0 0|0 0 0 0|0 0 0 0|#"}) {
    part q;
    EXPECT_FALSE(create_part(s, q)) << s;
    EXPECT_TRUE(q.polylines.empty()) << s;
    EXPECT_TRUE(create_part(std::string(s)).polylines.empty()) << s;
  }
  part q;
  EXPECT_TRUE(create_part(square(0, 0, 1, true) + "#", q));

  // zero-length chords never become lines
  polyline pl = create_poly("0 0 1 0|1 0 1 0|1 0 1 1|1 1 0 0|", 0, "O");
  ASSERT_EQ(pl.entities.size(), 3u);
  for (const entity& e : pl.entities) EXPECT_GT(e.lng(), 0);

  // create_poly reverses by the area it is given, not by its own reckoning
  pl = create_poly("0 0 1 0|1 0 1 1|1 1 0 0|", 0.5, "I");
  ASSERT_EQ(pl.entities.size(), 3u);
  EXPECT_EQ(pl.entities[0].x2, 1);  // the last chord, reversed, comes first
  EXPECT_EQ(pl.entities[0].y2, 1);
  EXPECT_EQ(pl.cut_type, "INSIDE");
  pl = create_poly("0 0 1 0|1 0 1 1|1 1 0 0|", 0.5, "X");
  EXPECT_EQ(pl.entities[0].x2, 1);
  EXPECT_EQ(pl.entities[0].y2, 0);
  EXPECT_EQ(pl.cut_type, "");
}

TEST(ClipBridge, RealClippingResultBecomesAPart) {
  // A square of side 10 less a square of side 2, clipped by the library on
  // integer coordinates at the millimetre scale, comes back as a part with
  // the hole first and the outside last, whatever order and direction the
  // library gave its paths.
  set_mm_scale(100);
  for (bool reversed : {false, true}) {
    Path outer = {IntPoint(0, 0), IntPoint(1000, 0), IntPoint(1000, 1000), IntPoint(0, 1000)};
    Path cut = {IntPoint(400, 400), IntPoint(600, 400), IntPoint(600, 600), IntPoint(400, 600)};
    if (reversed) {
      ClipperLib::ReversePath(outer);
      ClipperLib::ReversePath(cut);
    }
    ClipperLib::Clipper c;
    c.AddPath(outer, ClipperLib::ptSubject, true);
    c.AddPath(cut, ClipperLib::ptClip, true);
    Paths solution;
    ASSERT_TRUE(c.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero));
    ASSERT_EQ(solution.size(), 2u);
    std::string text = convertclippersolution2polylinestring(solution);
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 8);
    part p = create_part(text);
    ASSERT_EQ(p.polylines.size(), 2u);
    EXPECT_EQ(p.polylines[0].cut_type, "INSIDE");
    EXPECT_DOUBLE_EQ(ccw2(p.polylines[0]), 8);
    EXPECT_EQ(p.polylines[1].cut_type, "OUTSIDE");
    EXPECT_DOUBLE_EQ(ccw2(p.polylines[1]), -200);
  }
}
