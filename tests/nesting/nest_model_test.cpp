// Filling the nesting model from the job, outline thinning, item boxes and
// the Clipper forms of outlines and sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "nest_fixture.h"
#include "nest_jobgen.h"
#include "nestmodel.h"

using nestfix::inch_sheet;

namespace {

std::string repeat_chord(const std::string& chord, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += chord;
  return s;
}

}  // namespace

TEST(NestThinning, StepGrowsWithLargestEntityCount) {
  const int cases[][2] = {{0, 2},    {200, 2},  {201, 4},  {300, 4},  {301, 6},  {400, 6},  {401, 8},
                          {500, 8},  {501, 12}, {600, 12}, {601, 14}, {700, 14}, {701, 20}, {5000, 20}};
  for (const auto& c : cases) EXPECT_EQ(nest_thinning_step(c[0]), c[1]) << c[0];
}

// Only "Yes" thins, and only texts longer than 3000 characters, with the
// step of the job's largest entity count.
TEST(NestThinning, FillingThinsOnlyLongOutlinesInYesMode) {
  inch_sheet(76, 24);
  const std::string exact = repeat_chord("1 2 3 4|", 375);  // 3000 characters
  ASSERT_EQ(exact.size(), 3000u);
  // A polygon of 150 corners round (10, 10), each chord 43 characters.
  std::vector<std::pair<double, double>> ring;
  for (int k = 0; k < 150; ++k) {
    const double t = -2 * 3.14159265358979 * k / 150;
    ring.emplace_back(10 + (k % 2 ? 8 : 9) * std::cos(t), 10 + (k % 2 ? 8 : 9) * std::sin(t));
  }
  const std::string longer = nestfix::ring_text(ring);
  ASSERT_GT(longer.size(), 3000u);
  struct Case {
    std::string text, mode;
    int max_entities, step;  // step 0: not thinned
  } cases[] = {
      {exact, "Yes", 200, 0},  {longer, "Yes", 200, 2},  {longer, "Yes", 201, 4},
      {longer, "Yes", 500, 8}, {longer, "Yes", 501, 12}, {longer, "Yes", 700, 14},
      {longer, "Yes", 701, 20}, {longer, "yes", 200, 0}, {longer, "No", 200, 0},
      {longer, "Yes ", 200, 0}, {longer, "", 200, 0},
  };
  for (const Case& c : cases) {
    drw = drawing();
    part p = nestfix::outline_part(0, 0, 1, 1);
    p.outline_off = c.text;
    drw.append(p);
    drw.max_entities = c.max_entities;
    COPYdrw2wdrw(c.mode);
    ASSERT_EQ(wdrw.items.size(), 1u);
    const std::string want = c.step ? nest_thin_outline(c.text, c.step) : c.text;
    EXPECT_EQ(wdrw.items[0].outline, want) << c.mode << " " << c.text.size() << " " << c.max_entities;
    if (c.step) {
      EXPECT_NE(wdrw.items[0].outline, c.text);
    }
  }
}

TEST(NestModel, FillingTakesTheStoredPartValues) {
  inch_sheet(50.5, 20.25);
  drw = drawing();
  drw.append(nestfix::outline_part(1, 2, 5, 4));
  part q = nestfix::outline_part(10, 10, 12, 16);
  q.area = -12;
  q.xmin = 9;  // a stored box that differs from the outline's
  q.cx = 11.5;
  q.dx = 3;
  q.angle = 45;
  drw.append(q);
  wdrw.percent = 42;
  wdrw.current = 7;
  wdrw.done = true;
  wdrw.candidates.push_back(NFP());
  wdrw.free_area = "x";
  COPYdrw2wdrw("No");
  ASSERT_EQ(wdrw.items.size(), 2u);
  const WWpart& b = wdrw.items[1];
  EXPECT_EQ(b.status, "NEW");
  EXPECT_EQ(b.index, 1u);
  EXPECT_EQ(b.area, -12);
  EXPECT_EQ(b.outline, q.outline_off);
  EXPECT_EQ(b.cx, 11.5);
  EXPECT_EQ(b.cy, 13);
  EXPECT_EQ(b.xmin, 9);
  EXPECT_EQ(b.xmax, 12);
  EXPECT_EQ(b.ymin, 10);
  EXPECT_EQ(b.ymax, 16);
  EXPECT_EQ(b.dx, 0);
  EXPECT_EQ(b.dy, 0);
  EXPECT_EQ(b.angle, 0);
  EXPECT_EQ(wdrw.items[0].index, 0u);
  EXPECT_FALSE(wdrw.done);
  EXPECT_TRUE(wdrw.candidates.empty());
  EXPECT_TRUE(wdrw.free_area.empty());
  EXPECT_EQ(wdrw.W, 50.5);
  EXPECT_EQ(wdrw.H, 20.25);
  EXPECT_EQ(wdrw.gap, 0.25);
  EXPECT_EQ(wdrw.sheet_path,
            (ClipperLib::Path{{0, 0}, {0, 20250}, {50500, 20250}, {50500, 0}}));
  // No item "NESTED": the box keeps its start values.
  EXPECT_EQ(wdrw.xmin, 111111);
  EXPECT_EQ(wdrw.xmax, -111111);
  EXPECT_EQ(wdrw.ymin, 111111);
  EXPECT_EQ(wdrw.ymax, -111111);
  // Kept from before.
  EXPECT_EQ(wdrw.percent, 42);
  EXPECT_EQ(wdrw.current, 7u);
  // Refilling replaces the items.
  COPYdrw2wdrw("No");
  EXPECT_EQ(wdrw.items.size(), 2u);
}

TEST(NestThinning, KeepsEveryStepthStartPoint) {
  // Ten chords of a closed chain through P_k = (k + 0.5, -k).
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 10; ++k) pts.push_back({k + 0.5, -k});
  const std::string ten = nestfix::ring_text(pts);
  struct Case {
    std::string in;
    int step;
    std::string want;
  } cases[] = {
      {ten, 4, "0.5000 0.0000 4.5000 -4.0000|4.5000 -4.0000 8.5000 -8.0000|8.5000 -8.0000 0.5000 0.0000|"},
      {"1 2 3 4|3 4 1 2|", 1, "1.0000 2.0000 3.0000 4.0000|3.0000 4.0000 1.0000 2.0000|"},
      // A step past the chord count keeps the first chord, back to its start.
      {ten, 11, "0.5000 0.0000 0.5000 0.0000|"},
      // A step below 1 counts as 1 (it would never advance).
      {"1 2 3 4|3 4 1 2|", 0, "1.0000 2.0000 3.0000 4.0000|3.0000 4.0000 1.0000 2.0000|"},
      {"1 2 3 4|3 4 1 2|", -3, "1.0000 2.0000 3.0000 4.0000|3.0000 4.0000 1.0000 2.0000|"},
      {"", 2, ""},
      // An unreadable chord is not kept.
      {"1 2 3 4|x y z w|5 6 7 8|", 2, "1.0000 2.0000 5.0000 6.0000|5.0000 6.0000 1.0000 2.0000|"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortenlongstring(c.in, c.step), c.want) << c.in << " / " << c.step;
  shortenlongstring(ten, 4);
  EXPECT_EQ(seg1.x1, 8.5);  // the last chord kept passed through the scratch chord
}

TEST(NestItem, BoxOfPlacedEndPoints) {
  inch_sheet(76, 24);
  WWpart p;
  p.refresh_min_max();
  EXPECT_EQ(p.xmin, 111111);
  EXPECT_EQ(p.xmax, -111111);
  EXPECT_EQ(p.ymin, 111111);
  EXPECT_EQ(p.ymax, -111111);
  // Only end points count: the first chord's start (-50, -50) is no end.
  p.outline = "-50 -50 2 0|2 0 2 1|2 1 0 1|";
  p.refresh_min_max();
  EXPECT_EQ(p.xmin, 0);
  EXPECT_EQ(p.xmax, 2);
  EXPECT_EQ(p.ymin, 0);
  EXPECT_EQ(p.ymax, 1);
  // 90 degrees about (1, 0.5), then moved by (10, 20).
  p.cx = 1;
  p.cy = 0.5;
  p.dx = 10;
  p.dy = 20;
  p.angle = 90;
  p.refresh_min_max();
  EXPECT_NEAR(p.xmin, 10.5, 1e-9);
  EXPECT_NEAR(p.xmax, 11.5, 1e-9);
  EXPECT_NEAR(p.ymin, 19.5, 1e-9);
  EXPECT_NEAR(p.ymax, 21.5, 1e-9);
}

// Start points, truncated toward zero, negated after the truncation.
TEST(NestItem, ClipperPathsOfStartPoints) {
  inch_sheet(76, 24);
  WWpart p;
  p.outline = "0.0015 -0.0015 9 9|2.0019 -3.9999 0.0015 -0.0015|";
  EXPECT_TRUE(p.convert2clipperpath());
  EXPECT_TRUE(p.convert2clipperpathandinvert());
  EXPECT_EQ(p.path, (ClipperLib::Path{{1, -1}, {2001, -3999}}));
  EXPECT_EQ(p.inv_path, (ClipperLib::Path{{-1, 1}, {-2001, 3999}}));

  // The placement applies: 180 degrees about (1, 0) gives (2, 0) for the origin.
  p.outline = "0 0 1 1|";
  p.cx = 1;
  p.angle = 180;
  p.dy = 0.5;
  EXPECT_TRUE(p.convert2clipperpath());
  EXPECT_EQ(p.path, (ClipperLib::Path{{2000, 500}}));

  // By status.
  WWpart s;
  s.outline = "1 1 2 2|";
  const char* statuses[] = {"NEW", "CANCELED", "SELECTED", "NESTED"};
  for (const char* st : statuses) {
    s.path.clear();
    s.inv_path.clear();
    s.status = st;
    s.convert2clipperBOTH();
    EXPECT_EQ(s.path.size(), std::string(st) == "NESTED" ? 1u : 0u) << st;
    EXPECT_EQ(s.inv_path.size(), std::string(st) == "SELECTED" ? 1u : 0u) << st;
  }
}

// Coordinates that are not finite or do not fit 32 bits are never cast.
TEST(NestItem, ClipperUnitsRefuseWhatDoesNotFit) {
  inch_sheet(76, 24);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double v;
    bool ok;
    ClipperLib::cInt want;
  } cases[] = {
      {0.0015, true, 1},           {-0.0015, true, -1},          {0.0009, true, 0},
      {-0.0009, true, 0},          {2147483.5, true, 2147483500}, {3e6, false, 0},
      {-1e300, false, 0},          {inf, false, 0},              {nan, false, 0},
  };
  for (const Case& c : cases) {
    ClipperLib::cInt out = 99;
    EXPECT_EQ(to_clipper_unit(c.v, out), c.ok) << c.v;
    EXPECT_EQ(out, c.want) << c.v;
  }
  // The edges of 32 bits, at scale 1.
  clipperscale = 1;
  const Case edges[] = {
      {2147483647.0, true, 2147483647},  {2147483647.9, true, 2147483647},
      {2147483648.0, false, 0},          {-2147483648.9, true, -2147483648LL},
      {-2147483649.0, false, 0},
  };
  for (const Case& c : edges) {
    ClipperLib::cInt out = 99;
    EXPECT_EQ(to_clipper_unit(c.v, out), c.ok) << c.v;
    EXPECT_EQ(out, c.want) << c.v;
  }
  clipperscale = 1000;
  WWpart p;
  p.outline = "1 1 2 2|3000000 1 1 1|";
  p.path = {{5, 5}};
  EXPECT_FALSE(p.convert2clipperpath());
  EXPECT_TRUE(p.path.empty());
  p.outline = "1 1 2 2|nan 1 1 1|";
  EXPECT_FALSE(p.convert2clipperpathandinvert());
  EXPECT_TRUE(p.inv_path.empty());
  // A move that carries a fitting outline out of range.
  p.outline = "1 1 2 2|";
  p.dx = 5e6;
  EXPECT_FALSE(p.convert2clipperpath());

  WWdrw w;
  w.W = 3e6;
  w.H = 10;
  w.convert2clipperMAT();
  EXPECT_TRUE(w.sheet_path.empty());
  w.W = nan;
  w.convert2clipperMAT();
  EXPECT_TRUE(w.sheet_path.empty());
}

TEST(NestPrepare, OffsetOutlinesAndRefusedStep) {
  nestgen::millimetre_sheet(3000, 1500);
  drw = drawing();
  drw.append(nestgen::rect_part(0, 0, 100, 50));
  drw.append(nestgen::ring_part(200, 0, 60));
  // A step below 1 changes nothing.
  EXPECT_FALSE(PREPARE_drw_for_nestig(0, 5, 2.5));
  EXPECT_FALSE(PREPARE_drw_for_nestig(-6, 5, 2.5));
  for (const part& p : drw.parts) {
    EXPECT_TRUE(p.outline_off.empty());
    for (const polyline& pl : p.polylines) EXPECT_TRUE(pl.broken_off.empty());
  }
  ASSERT_TRUE(PREPARE_drw_for_nestig(6, 5, 2.5));
  // The outside contour's offset by 5, arcs as chords of pi/6.
  WWpart it;
  it.outline = drw.parts[0].outline_off;
  it.refresh_min_max();
  EXPECT_NEAR(it.xmin, -5, 0.01);
  EXPECT_NEAR(it.xmax, 105, 0.01);
  EXPECT_NEAR(it.ymin, -5, 0.01);
  EXPECT_NEAR(it.ymax, 55, 0.01);
  EXPECT_FALSE(drw.parts[0].lead_points.empty());
  // The ring: only its outside circle, radius 35, as 12 chords of pi/6
  // that touch it from outside (corners at 35 / cos 15 degrees), and the
  // chord from its start point onto the first tangent.
  bool complete = false;
  std::vector<seg> ring = outline_chords(drw.parts[1].outline_off, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(ring.size(), 13u);
  const double corner = 35 / std::cos(3.14159265358979 / 12);
  EXPECT_NEAR(std::hypot(ring[0].x1 - 230, ring[0].y1 - 30), 35, 0.01);
  for (std::size_t i = 1; i < ring.size(); ++i) EXPECT_NEAR(std::hypot(ring[i].x1 - 230, ring[i].y1 - 30), corner, 0.01);
  for (const seg& c : ring) {
    // The chord's nearest point to the centre lies on the circle or beyond.
    const double vx = c.x2 - c.x1, vy = c.y2 - c.y1;
    const double t = std::max(0.0, std::min(1.0, ((230 - c.x1) * vx + (30 - c.y1) * vy) / (vx * vx + vy * vy)));
    EXPECT_GE(std::hypot(c.x1 + t * vx - 230, c.y1 + t * vy - 30), 35 - 1e-4);
  }
  EXPECT_FALSE(drw.parts[1].polylines[0].broken_off.empty());  // holes get their offset too
}
