// The placement steps: no-fit path choice, candidates, boxes, the choice of
// the next item and the scoring of candidates.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "nest_fixture.h"
#include "nest_jobgen.h"
#include "nestplace.h"

using ClipperLib::Path;
using ClipperLib::Paths;
using nestfix::inch_sheet;
using nestfix::rect_item;

namespace {

// Counter-clockwise (positive area) rectangle in Clipper units; reversed
// when `hole`.
Path rect_path(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt x1, ClipperLib::cInt y1,
               bool hole = false) {
  Path p{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (hole) std::reverse(p.begin(), p.end());
  return p;
}

}  // namespace

TEST(NestScore, FitNumberQuality) {
  WWdrw w;
  EXPECT_DOUBLE_EQ(w.fitnumberquality(1, 1), std::sqrt(650.0));
  EXPECT_NEAR(w.fitnumberquality(1, 1), 25.495, 0.001);
  EXPECT_DOUBLE_EQ(w.fitnumberquality(0, 0), std::sqrt(272.0));
  EXPECT_NEAR(w.fitnumberquality(0, 0), 16.492, 0.001);
  EXPECT_NEAR(w.fitnumberquality(1, 2), 25.71, 0.01);
  EXPECT_NEAR(w.fitnumberquality(2, 1), 36.35, 0.01);
}

TEST(NestNoFit, PathChoiceByModeAndTies) {
  const Path big = rect_path(0, 0, 100, 100);          // area 10000: score 10
  const Path small = rect_path(0, 0, 10, 10);          // 100: 0.1
  const Path hole = rect_path(10, 10, 90, 90, true);   // -6400: -6.4
  const Path hole2 = rect_path(20, 10, 100, 90, true); // -6400 too
  const Path big2 = rect_path(5, 5, 105, 105);         // 10000 too
  const Path huge_hole = rect_path(0, 0, 1000, 1000000, true);  // -1e9: -1,000,000
  const Path huge = rect_path(0, 0, 1000, 1000000);             // 1e9: 1,000,000
  struct Case {
    Paths sum;
    unsigned mode;
    Path want;
  } cases[] = {
      // One path: returned in either mode, whatever its area.
      {{hole}, 0, hole},
      {{big}, 1, big},
      {{huge_hole}, 0, huge_hole},
      // Several: largest for mode 0, smallest for mode 1.
      {{small, big, hole}, 0, big},
      {{small, big, hole}, 1, hole},
      // Equal scores keep the earlier path.
      {{big, big2, hole}, 0, big},
      {{big2, big, hole}, 0, big2},
      {{hole, big, hole2}, 1, hole},
      {{hole2, big, hole}, 1, hole2},
      // Nothing past the start value, no path, another mode: empty.
      {{huge_hole, huge_hole}, 0, Path()},
      {{huge, huge}, 1, Path()},
      {{huge_hole, small}, 0, small},
      {{}, 0, Path()},
      {{}, 1, Path()},
      {{big}, 2, big},
      {{small, big}, 2, Path()},
  };
  for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(nest_pick_path(cases[i].sum, cases[i].mode), cases[i].want) << "case " << i;
  }
}

TEST(NestNoFit, MinkowskiSumsOfSquares) {
  // The reflected 10-unit square against a placed one: one path, the
  // no-fit square of side 20, in both modes.
  const Path a = rect_path(-10, -10, 0, 0);
  const Path b = rect_path(100, 100, 110, 110);
  const Path one = ZEB_NFP(a, b, 0);
  EXPECT_EQ(one, ZEB_NFP(a, b, 1));
  ASSERT_EQ(one.size(), 4u);
  EXPECT_DOUBLE_EQ(std::fabs(ClipperLib::Area(one)), 400);
  // Against a sheet of 100: the ring's outside for mode 0, its hole (the
  // translations 0 to 90 that keep the square at 0 to 10 inside) for mode 1.
  const Path sheet{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const Path outside = ZEB_NFP(a, sheet, 0);
  const Path inner = ZEB_NFP(a, sheet, 1);
  EXPECT_DOUBLE_EQ(ClipperLib::Area(outside), 110 * 110);
  EXPECT_DOUBLE_EQ(ClipperLib::Area(inner), -90 * 90);
  for (const auto& v : inner) {
    EXPECT_TRUE(v.X == 0 || v.X == 90);
    EXPECT_TRUE(v.Y == 0 || v.Y == 90);
  }
  EXPECT_TRUE(ZEB_NFP(a, sheet, 2).empty());
  EXPECT_EQ(ZEB_NFP(a, b, 2), one);
  EXPECT_TRUE(ZEB_NFP(Path(), sheet, 1).empty());
  EXPECT_TRUE(ZEB_NFP(a, Path(), 0).empty());
}

// A seeded path of 1 to 16 points: star-shaped (non-convex), or points
// anywhere (self-crossing), with repeated and collinear points mixed in.
Path seeded_path(nestgen::Rng& rng, double reach) {
  const int n = 1 + static_cast<int>(rng.uniform(0, 16));
  const bool star = rng.uniform(0, 1) < 0.6;
  const double cx = rng.uniform(-reach, reach), cy = rng.uniform(-reach, reach);
  Path p;
  for (int i = 0; i < n; ++i) {
    const double r = rng.uniform(0.1, 1) * reach / 4;
    const double t = star ? 6.283185307179586 * i / n : rng.uniform(0, 6.3);
    p.emplace_back(static_cast<ClipperLib::cInt>(cx + r * std::cos(t)),
                   static_cast<ClipperLib::cInt>(cy + r * std::sin(t)));
    const double extra = rng.uniform(0, 1);
    if (extra < 0.1) p.push_back(p.back());  // repeated point
    if (extra > 0.9 && p.size() >= 2) {      // point halfway along the last edge
      const auto& a = p[p.size() - 2];
      const auto& b = p.back();
      p.insert(p.end() - 1, ClipperLib::IntPoint((a.X + b.X) / 2, (a.Y + b.Y) / 2));
    }
  }
  return p;
}

// The sum with kept working memory is the library's sum, path for path and
// point for point, on seeded paths of every kind and size in any order of
// calls, on several threads at once; coordinates out of the library's range
// throw as the library throws.
TEST(NestNoFit, SumIsTheLibrarySumOnSeededPaths) {
  const auto check = [](std::uint64_t seed, int count, int* failures) {
    nestgen::Rng rng(seed);
    for (int k = 0; k < count; ++k) {
      const double reach = k % 3 == 0 ? 1e3 : k % 3 == 1 ? 3e5 : 1e8;
      const Path a = seeded_path(rng, reach), b = seeded_path(rng, reach);
      Paths want, got;
      ClipperLib::MinkowskiSum(a, b, want, true);
      nest_minkowski_sum(a, b, got);
      if (got != want) ++*failures;
    }
  };
  int failures[3] = {0, 0, 0};
  check(1, 600, &failures[0]);
  std::vector<std::thread> threads;
  for (int t = 1; t < 3; ++t) threads.emplace_back(check, 100 + t, 200, &failures[t]);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures[0] + failures[1] + failures[2], 0);

  const Path far{{0, 0}, {0, 10}, {4700000000000000000LL, 10}};
  const Path square = rect_path(0, 0, 10, 10);
  Paths out;
  EXPECT_ANY_THROW(ClipperLib::MinkowskiSum(far, square, out, true));
  EXPECT_ANY_THROW(nest_minkowski_sum(far, square, out));
  // The kept memory holds nothing of the failed sum.
  Paths want;
  ClipperLib::MinkowskiSum(square, rect_path(5, 5, 30, 30), want, true);
  nest_minkowski_sum(square, rect_path(5, 5, 30, 30), out);
  EXPECT_EQ(out, want);
}

TEST(NestNoFit, CandidatesFromEveryVertex) {
  inch_sheet(76, 24);
  const std::vector<NFP> c = convertclippersolution2vectorofpoints({{{1500, -2}, {3, 4}}, {{-7, 8}}}, 90);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_DOUBLE_EQ(c[0].x, 1.5);
  EXPECT_DOUBLE_EQ(c[0].y, -0.002);
  EXPECT_DOUBLE_EQ(c[1].x, 0.003);
  EXPECT_DOUBLE_EQ(c[2].x, -0.007);
  EXPECT_DOUBLE_EQ(c[2].y, 0.008);
  for (const NFP& n : c) {
    EXPECT_EQ(n.angle, 90);
    EXPECT_EQ(n.fitx, 0);
    EXPECT_EQ(n.fity, 0);
    EXPECT_EQ(n.quality, 0);
  }
  EXPECT_TRUE(convertclippersolution2vectorofpoints({}, 0).empty());
}

TEST(NestSteps, BoxesOfNestedAndSelectedItems) {
  inch_sheet(76, 24);
  WWdrw w;
  w.items.push_back(rect_item(1, 2, 3, 4, "NESTED"));
  w.items.push_back(rect_item(-5, 0, 0, 10, "NEW"));
  w.items.push_back(rect_item(2, 1, 6, 3, "NESTED"));
  w.items.push_back(rect_item(-9, -9, 90, 90, "CANCELED"));
  w.NESTED_RECT();
  EXPECT_EQ(w.xmin, 1);
  EXPECT_EQ(w.xmax, 6);
  EXPECT_EQ(w.ymin, 1);
  EXPECT_EQ(w.ymax, 4);
  // The boxes as the items hold them, not as their outlines give them.
  w.items[0].xmax = 50;
  w.NESTED_RECT();
  EXPECT_EQ(w.xmax, 50);
  w.current = 1;
  w.items[1].dx = 1;
  w.SELECTED_RECT();
  EXPECT_EQ(w.sel_xmin, -4);
  EXPECT_EQ(w.sel_xmax, 1);
  EXPECT_EQ(w.sel_ymin, 0);
  EXPECT_EQ(w.sel_ymax, 10);
  EXPECT_EQ(w.items[1].xmin, -4);
}

// Of equal absolute areas the lower index goes first, in do_first and in
// find_next.
TEST(NestSteps, LargestFirstAndEarlierOfEquals) {
  inch_sheet(76, 24);
  WWdrw w;
  w.W = 76;
  w.H = 24;
  w.gap = 0.25;
  w.items.push_back(rect_item(0, 0, 1, 1, "NEW"));
  w.items.push_back(rect_item(10, 10, 12, 13, "NEW"));  // area 6
  w.items.push_back(rect_item(20, 20, 23, 22, "NEW"));  // area 6
  w.items[2].area = -6;
  w.items.push_back(rect_item(30, 30, 32, 33, "NEW"));  // area 6
  w.items[1].xmin = 9;  // the stored box, not the outline's, places the first
  w.do_first();
  EXPECT_EQ(w.items[1].status, "NESTED");
  EXPECT_DOUBLE_EQ(w.items[1].dx, 0.125 - 9);
  EXPECT_DOUBLE_EQ(w.items[1].dy, 0.125 - 10);
  EXPECT_EQ(w.items[1].angle, 0);
  EXPECT_DOUBLE_EQ(w.items[1].xmin, 1.125);  // box refreshed from the outline
  EXPECT_FALSE(w.done);
  w.find_next();
  EXPECT_EQ(w.current, 2u);
  EXPECT_EQ(w.items[2].status, "SELECTED");
  w.items[2].status = "CANCELED";
  w.find_next();
  EXPECT_EQ(w.current, 3u);
  w.items[3].status = "NESTED";
  w.find_next();
  EXPECT_EQ(w.current, 0u);
  w.items[0].status = "NESTED";
  w.find_next();
  EXPECT_TRUE(w.done);
  EXPECT_EQ(w.current, 0u);

  WWdrw empty;
  empty.do_first();
  EXPECT_TRUE(empty.done);
  WWdrw none;
  none.find_next();
  EXPECT_TRUE(none.done);
}

// The first item is tried at 0, 90, 180 and 270 degrees with its stored
// box's lower left corner at gap / 2, and placed at the first angle at which
// its outline's right and upper edges stay on the sheet; one that fits in
// none waits, cancelled at no move and angle 270, and the next largest is
// placed first.
TEST(NestSteps, FirstItemTurnsOntoTheSheetOrWaits) {
  inch_sheet(10, 40);
  WWdrw w;
  w.W = 10;
  w.H = 40;
  w.gap = 0.25;
  w.items.push_back(rect_item(100, 100, 130, 105, "NEW"));  // 30 x 5: fits turned
  w.items.push_back(rect_item(200, 100, 250, 160, "NEW"));  // 50 x 60: fits nowhere
  w.items.push_back(rect_item(300, 100, 304, 102, "NEW"));
  w.do_first();
  EXPECT_EQ(w.items[1].status, "CANCELED");
  EXPECT_EQ(w.items[1].dx, 0);
  EXPECT_EQ(w.items[1].dy, 0);
  EXPECT_EQ(w.items[1].angle, 270);
  EXPECT_EQ(w.items[1].unplaced, NEST_NO_ROOM);
  const WWpart& a = w.items[0];
  EXPECT_EQ(a.status, "NESTED");
  EXPECT_EQ(a.angle, 90);
  EXPECT_NEAR(a.xmin, 0.125, 1e-9);
  EXPECT_NEAR(a.ymin, 0.125, 1e-9);
  EXPECT_NEAR(a.xmax, 5.125, 1e-9);
  EXPECT_NEAR(a.ymax, 30.125, 1e-9);
  EXPECT_EQ(w.items[2].status, "NEW");
  EXPECT_FALSE(w.done);
}

namespace {

// One placed 10 by 10 square at (0, 0) on a 100 by 50 sheet and a selected
// 10 by 10 square at (0, 0): candidates move the selected one.
WWdrw scoring_model() {
  WWdrw w;
  w.W = 100;
  w.H = 50;
  w.items.push_back(rect_item(0, 0, 10, 10, "NESTED"));
  w.items.push_back(rect_item(0, 0, 10, 10, "SELECTED"));
  w.items.push_back(rect_item(0, 0, 1, 1, "NEW"));
  w.NESTED_RECT();
  w.current = 1;
  return w;
}

NFP cand(double x, double y, double angle) {
  NFP c;
  c.x = x;
  c.y = y;
  c.angle = angle;
  return c;
}

}  // namespace

TEST(NestTry, ScoresOffSheetBoxesAtThousandAndEarlierOfEqualsWins) {
  inch_sheet(100, 50);
  WWdrw w = scoring_model();
  w.candidates = {cand(90.001, 0, 0), cand(0, -0.001, 0), cand(90, 40, 0), cand(10, 0, 0),
                  cand(10, 0, 0),     cand(0, 10, 0),     cand(0, 40.001, 0)};
  w.TRY();
  const double want[] = {1000, 1000, -1, -1, -1, -1, 1000};
  for (std::size_t i = 0; i < 7; ++i) {
    if (want[i] > 0) EXPECT_EQ(w.candidates[i].quality, want[i]) << i;
    else EXPECT_LT(w.candidates[i].quality, 1000) << i;
  }
  // (10, 0): fitx 2, fity 1; (0, 10): fitx 1, fity 2 -- on top wins.
  EXPECT_DOUBLE_EQ(w.candidates[3].fitx, 2);
  EXPECT_DOUBLE_EQ(w.candidates[3].fity, 1);
  EXPECT_DOUBLE_EQ(w.candidates[3].quality, w.fitnumberquality(2, 1));
  EXPECT_DOUBLE_EQ(w.candidates[5].quality, w.fitnumberquality(1, 2));
  EXPECT_EQ(w.items[1].status, "NESTED");
  EXPECT_EQ(w.items[1].dx, 0);
  EXPECT_EQ(w.items[1].dy, 10);
  EXPECT_EQ(w.items[1].ymax, 20);
  EXPECT_DOUBLE_EQ(w.percent, 2.0 / 3 * 100);
  EXPECT_FALSE(w.done);  // item 2 is still "NEW"

  // Only off-sheet candidates, all scored 1000: none is applied, the item
  // is cancelled where it waits.
  WWdrw off = scoring_model();
  off.items[2].status = "NESTED";
  off.candidates = {cand(0, 45, 0), cand(95, 0, 0), cand(0, 45, 0)};
  off.TRY();
  for (const NFP& c : off.candidates) EXPECT_EQ(c.quality, 1000);
  EXPECT_EQ(off.items[1].status, "CANCELED");
  EXPECT_EQ(off.items[1].dx, 0);
  EXPECT_EQ(off.items[1].dy, 0);
  EXPECT_TRUE(off.done);
  EXPECT_EQ(off.percent, 100);
}

TEST(NestTry, NoCandidateBelowStartCancels) {
  inch_sheet(100, 50);
  WWdrw w = scoring_model();
  w.xmax = 1e-9;  // every x ratio enormous
  w.candidates = {cand(10, 1, 90), cand(20, 1, 0)};
  w.TRY();
  EXPECT_GE(w.candidates[0].quality, 111111);
  EXPECT_EQ(w.items[1].status, "CANCELED");
  EXPECT_EQ(w.items[1].dx, 0);
  EXPECT_EQ(w.items[1].dy, 0);
  WWdrw none = scoring_model();
  none.TRY();
  EXPECT_EQ(none.items[1].status, "CANCELED");
}

// The free region's clipping can leave a sliver deep inside a no-fit
// polygon (seen nesting 40 gears in inches with simplify "Yes": a gear
// placed inside another one); its vertices come as candidates.  A
// candidate that puts the item over a placed one is passed over for the
// best of the others, while one that overlaps it by rounding only (half a
// Clipper unit) still counts as touching.
TEST(NestTry, PassesOverACandidateThatPutsTheItemOverAPlacedOne) {
  inch_sheet(100, 50);
  struct Case {
    std::vector<NFP> candidates;
    const char* status;
    double dy;  // the move applied
  };
  const Case cases[] = {
      {{cand(0, 5, 0), cand(0, 10, 0)}, "NESTED", 10},
      {{cand(0, 10, 0), cand(0, 5, 0)}, "NESTED", 10},
      {{cand(0, 9.9995, 0), cand(0, 10, 0)}, "NESTED", 9.9995},
      {{cand(0, 5, 0), cand(3, 3, 90)}, "CANCELED", 0},
  };
  for (const Case& c : cases) {
    WWdrw w = scoring_model();
    w.candidates = c.candidates;
    w.TRY();
    const WWpart& S = w.items[1];
    EXPECT_EQ(S.status, c.status) << c.candidates.size() << " candidates, first at " << c.candidates[0].y;
    EXPECT_DOUBLE_EQ(S.dy, c.dy);
    // Every candidate is still scored; the one over the placed item would
    // have won.
    EXPECT_LT(w.candidates[0].quality, 1000);
    if (S.status == std::string("NESTED")) {
      // Along the whole 10 inch edge at most a unit (a thousandth) deep.
      EXPECT_LE(nestfix::overlap_area(nestfix::placed(S), nestfix::placed(w.items[0])), 10 * 1000 * 1.01);
    } else {
      EXPECT_EQ(S.unplaced, NEST_NO_ROOM);
    }
  }
}

TEST(NestFreeArea, CandidatesAccumulateOverOrientations) {
  inch_sheet(20, 10);
  WWdrw w;
  w.W = 20;
  w.H = 10;
  w.convert2clipperMAT();
  w.items.push_back(rect_item(0, 0, 10, 10, "NESTED"));  // left half of the sheet
  w.items.push_back(rect_item(30, 30, 34, 32, "SELECTED"));
  w.current = 1;
  w.PREPARE4FREERANGEAREA();
  EXPECT_FALSE(w.items[0].path.empty());
  EXPECT_FALSE(w.items[1].inv_path.empty());
  w.FREERANGEAREA(0);
  const std::size_t after0 = w.candidates.size();
  ASSERT_GT(after0, 0u);
  // Every candidate puts the 4 by 2 box on the right half.
  for (const NFP& c : w.candidates) {
    EXPECT_EQ(c.angle, 0);
    EXPECT_GE(30 + c.x, 10 - 1e-9);
    EXPECT_LE(34 + c.x, 20 + 1e-9);
    EXPECT_GE(30 + c.y, -1e-9);
    EXPECT_LE(32 + c.y, 10 + 1e-9);
  }
  EXPECT_FALSE(w.free_area.empty());
  w.FREERANGEAREA(90);
  EXPECT_GT(w.candidates.size(), after0);
  EXPECT_EQ(w.candidates.back().angle, 90);
  EXPECT_EQ(w.candidates.front().angle, 0);
  EXPECT_EQ(w.items[1].angle, 90);
  EXPECT_NEAR(w.sel_xmax - w.sel_xmin, 2, 1e-9);  // turned
  w.PREPARE4FREERANGEAREA();
  EXPECT_TRUE(w.candidates.empty());
  EXPECT_TRUE(w.free_area.empty());
}

TEST(NestArea, FillOfNestedItems) {
  inch_sheet(100, 50);
  WWdrw w;
  w.items.push_back(rect_item(0, 0, 10, 10, "NESTED"));
  w.items.push_back(rect_item(10, 0, 20, 5, "NESTED"));
  w.items.push_back(rect_item(0, 0, 50, 50, "CANCELED"));
  w.items[1].area = -50;  // signed areas are summed
  w.NESTED_RECT();
  w.CALC_AREA();
  EXPECT_EQ(w.nested_area, 50);
  EXPECT_EQ(w.rect_area, 200);
  EXPECT_EQ(w.fill, 0.25);
}
