// Combining all outside contours minus all inside contours into one part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "clip_part.h"
#include "geom_contour.h"
#include "globals.h"
#include "nest_fixture.h"
#include "nest_jobgen.h"
#include "nestcombine.h"
#include "strutil.h"

namespace {

using nestgen::circle_contour;
using nestgen::finish;
using nestgen::lines_contour;

std::vector<std::pair<double, double>> square(double x, double y, double a) {
  return {{x, y}, {x, y + a}, {x + a, y + a}, {x + a, y}};
}

part one_contour_part(const std::vector<std::pair<double, double>>& pts, const std::string& cut) {
  part p;
  p.append(lines_contour(pts, cut));
  finish(p);
  return p;
}

part with_hole(const std::vector<std::pair<double, double>>& outside, const polyline& hole) {
  part p;
  p.append(hole);
  p.append(lines_contour(outside, "OUTSIDE"));
  finish(p);
  return p;
}

// Combines a job of these parts (combine's argument is not read: the job is).
drawing combine_job(const std::vector<part>& parts) {
  drw = drawing();
  for (const part& p : parts) drw.append(p);
  return combine(drawing());
}

// The contour's area from its 24-chord flattening.
double contour_area(polyline pl) {
  pl.kalkarea();
  return pl.area;
}

// Each contour of r matched to one expected (|area|, hole) pair of the
// same area in any order: its side and sense follow the pair (outside
// contours clockwise, holes counter-clockwise); `more` checks it further.
void expect_contours(const part& r, const std::vector<std::pair<double, bool>>& want, double tol,
                     const std::function<void(const polyline&, double, bool)>& more = {}) {
  std::vector<bool> matched(want.size(), false);
  for (const polyline& pl : r.polylines) {
    const double a = contour_area(pl);
    bool found = false;
    for (std::size_t k = 0; k < want.size() && !found; ++k) {
      if (matched[k] || std::fabs(std::fabs(a) - want[k].first) > tol) continue;
      matched[k] = found = true;
      const bool is_hole = want[k].second;
      EXPECT_EQ(pl.cut_type, is_hole ? "INSIDE" : "OUTSIDE") << "area " << a;
      EXPECT_EQ(a > 0, !is_hole) << "area " << a;
      if (more) more(pl, a, is_hole);
    }
    EXPECT_TRUE(found) << "unexpected contour of area " << a;
  }
}

struct Case {
  const char* name;
  std::vector<part> parts;
  // Expected result: cut sides in order, and |area| of each contour.
  std::vector<std::string> cuts;
  std::vector<double> areas;
  double tolerance;
  // Entity types of each contour in order ("K" a circle, "DDDD" four lines).
  std::vector<std::string> kinds;
};

class Combine : public ::testing::Test {
 protected:
  void SetUp() override {
    nestgen::unit_and_sheet(0, 48, 24);
    drw = drawing();
    ssss = "stale";
  }
};

TEST_F(Combine, FiveCasesOfTheDifference) {
  const double pi = 3.14159265358979;
  // A hole of radius 2 measured by its 48-chord flattening: the area of the
  // inscribed 48-gon.
  const double hole48 = 0.5 * 48 * 4 * std::sin(2 * pi / 48);
  std::vector<Case> cases;
  // The round hole comes back as the circle it was.
  cases.push_back({"one part with one round hole",
                   {with_hole(square(0, 0, 10), circle_contour(5, 5, 2, "+", "INSIDE"))},
                   {"INSIDE", "OUTSIDE"},
                   {hole48, 100},
                   1e-3,
                   {"K", "DDDD"}});
  cases.push_back({"two overlapping squares",
                   {one_contour_part(square(0, 0, 10), "OUTSIDE"), one_contour_part(square(5, 5, 10), "OUTSIDE")},
                   {"OUTSIDE"},
                   {175},
                   1e-6,
                   {"DDDDDDDD"}});
  // Separate parts stay islands cut from outside; the larger comes last.
  cases.push_back({"two separate squares",
                   {one_contour_part(square(20, 0, 5), "OUTSIDE"), one_contour_part(square(0, 0, 10), "OUTSIDE")},
                   {"OUTSIDE", "OUTSIDE"},
                   {25, 100},
                   1e-6,
                   {"DDDD", "DDDD"}});
  // The first part's hole (6..9 by 3..7) reaches into the second part
  // (8..20): the union 0..20 by 0..10 loses the whole hole.
  cases.push_back({"a hole overlapping a second part",
                   {with_hole(square(0, 0, 10), lines_contour({{6, 3}, {9, 3}, {9, 7}, {6, 7}}, "INSIDE")),
                    one_contour_part({{8, 0}, {8, 10}, {20, 10}, {20, 0}}, "OUTSIDE")},
                   {"INSIDE", "OUTSIDE"},
                   {12, 200},
                   1e-6,
                   {"DDDD", "DDDD"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drawing out = combine_job(c.parts);
    ASSERT_EQ(out.parts.size(), 1u);
    const part& r = out.parts[0];
    ASSERT_EQ(r.polylines.size(), c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
      EXPECT_EQ(r.polylines[i].cut_type, c.cuts[i]) << i;
      std::string kinds;
      for (const entity& e : r.polylines[i].entities) kinds += e.type;
      EXPECT_EQ(kinds, c.kinds[i]) << i;
      const double a = contour_area(r.polylines[i]);
      EXPECT_NEAR(std::fabs(a), c.areas[i], c.tolerance) << i;
      // Outside contours clockwise, holes counter-clockwise.
      EXPECT_EQ(a > 0, c.cuts[i] == "OUTSIDE") << i << " area " << a;
    }
    // The result region is left in ssss, one "#" per contour; every
    // polyline of the job got its 24-chord string.
    EXPECT_EQ(split(ssss, '#').size(), c.cuts.size());
    for (const part& p : drw.parts)
      for (const polyline& pl : p.polylines) EXPECT_FALSE(pl.broken.empty());
  }
}

// The sides of a combined part follow containment: a contour inside an
// odd number of others is a hole, every other one is cut from outside; the
// kerf offset then grows islands and shrinks holes.  A part lying in the
// hole of another stays, an island in that hole.
TEST_F(Combine, SidesFollowContainment) {
  struct Nested {
    const char* name;
    std::vector<part> parts;
    // |area| of each resulting contour and whether it is a hole; the
    // largest comes last, the others in any order.
    std::vector<std::pair<double, bool>> contours;
  };
  const polyline hole = lines_contour({{2, 2}, {2, 8}, {8, 8}, {8, 2}}, "INSIDE");
  std::vector<Nested> cases;
  cases.push_back({"three separate rectangles",
                   {one_contour_part(square(0, 0, 10), "OUTSIDE"), one_contour_part(square(12, 0, 4), "OUTSIDE"),
                    one_contour_part(square(0, 12, 3), "OUTSIDE")},
                   {{16, false}, {9, false}, {100, false}}});
  cases.push_back({"a part with a hole beside a separate part",
                   {with_hole(square(0, 0, 10), hole), one_contour_part(square(20, 0, 5), "OUTSIDE")},
                   {{36, true}, {25, false}, {100, false}}});
  cases.push_back({"a part inside the hole of another",
                   {with_hole(square(0, 0, 10), hole), one_contour_part(square(4, 4, 2), "OUTSIDE")},
                   {{36, true}, {4, false}, {100, false}}});
  for (const Nested& c : cases) {
    SCOPED_TRACE(c.name);
    const drawing out = combine_job(c.parts);
    ASSERT_EQ(out.parts.size(), 1u);
    const part& r = out.parts[0];
    ASSERT_EQ(r.polylines.size(), c.contours.size());
    EXPECT_NEAR(std::fabs(contour_area(r.polylines.back())), c.contours.back().first, 1e-6);
    expect_contours(r, c.contours, 1e-6, [](const polyline& pl, double a, bool is_hole) {
      // The kerf offset goes to the scrap side: an island grows, a hole
      // shrinks.
      polyline cut = pl;
      cut.generate_offset(false, 0.1, 0.5);
      cut.generate_poly_broken_off(24);
      const double off_area = std::fabs(polyarea(cut.broken_off));
      if (is_hole) {
        EXPECT_LT(off_area, std::fabs(a)) << "hole of area " << a;
      } else {
        EXPECT_GT(off_area, std::fabs(a)) << "island of area " << a;
      }
    });
  }
}

// Contours nested four deep (squares of 20, 16, 12, 8 and 4 round one
// centre), in any text order: the sides alternate with the depth, the
// order stays (the largest last, the others as given).
TEST_F(Combine, SidesOfContoursNestedThreeDeep) {
  auto sq = [](double half, bool clockwise) {
    std::vector<std::pair<double, double>> pts = {
        {10 - half, 10 - half}, {10 - half, 10 + half}, {10 + half, 10 + half}, {10 + half, 10 - half}};
    if (!clockwise) std::reverse(pts.begin(), pts.end());
    return nestfix::ring_text(pts) + "#";
  };
  // Text order: 6, 2, 10 (largest), 4, 8 half widths; senses mixed.
  const std::string text = sq(6, true) + sq(2, false) + sq(10, false) + sq(4, true) + sq(8, true);
  part p;
  ASSERT_TRUE(create_part_by_containment(text, p));
  ASSERT_EQ(p.polylines.size(), 5u);
  const double halves[5] = {6, 2, 4, 8, 10};
  const char* sides[5] = {"OUTSIDE", "OUTSIDE", "INSIDE", "INSIDE", "OUTSIDE"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const double a = contour_area(p.polylines[i]);
    EXPECT_NEAR(std::fabs(a), 4 * halves[i] * halves[i], 1e-6);
    EXPECT_EQ(p.polylines[i].cut_type, sides[i]);
    EXPECT_EQ(a > 0, std::string(sides[i]) == "OUTSIDE");
  }
  // The old rule, for the text-to-contour window: every other contour a hole.
  part old;
  ASSERT_TRUE(create_part(text, old));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(old.polylines[i].cut_type, "INSIDE");
  EXPECT_EQ(old.polylines[4].cut_type, "OUTSIDE");
}

TEST_F(Combine, EmptyDifferenceGivesNoPart) {
  const std::vector<std::pair<const char*, std::vector<part>>> cases = {
      {"centre cuts only", {one_contour_part(square(0, 0, 10), "CENTRE")}},
      {"inside contours only", {one_contour_part(square(0, 0, 10), "INSIDE")}},
      {"every outside region removed",
       {with_hole(square(0, 0, 10), lines_contour({{-1, -1}, {-1, 11}, {11, 11}, {11, -1}}, "INSIDE"))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    drw = drawing();
    for (const part& p : c.second) drw.append(p);
    const drawing before_parts = drw;
    const drawing out = combine(drw);
    EXPECT_TRUE(out.parts.empty());
    EXPECT_EQ(ssss, "");
    ASSERT_EQ(drw.parts.size(), before_parts.parts.size());
    EXPECT_EQ(drw.parts[0].polylines[0].entities.size(), before_parts.parts[0].polylines[0].entities.size());
  }
}

// Parts lying in holes keep their material, also three deep, and the
// combination takes nothing from any part; a hole that crosses another part
// takes material from it, and that is told with the part and the area.
TEST_F(Combine, PartsInHolesStayAndWhatAHoleTakesIsTold) {
  nestgen::unit_and_sheet(1, 3000, 1500);
  struct Deep {
    const char* name;
    std::vector<part> parts;
    std::vector<std::pair<double, bool>> contours;  // |area|, hole; largest last
    std::vector<CombineLoss> losses;
  };
  const auto sq = [](double c, double a, const std::string& cut) {
    return lines_contour(square(c - a / 2, c - a / 2, a), cut);
  };
  std::vector<Deep> cases;
  // A plate of 200 with a hole of 100 and a part of 80 in the hole.
  cases.push_back({"a part in a hole",
                   {with_hole(square(0, 0, 200), sq(100, 100, "INSIDE")), one_contour_part(square(60, 60, 80), "OUTSIDE")},
                   {{10000, true}, {6400, false}, {40000, false}},
                   {}});
  // Three deep: a plate of 400 with a hole of 300, in it a plate of 260
  // with a hole of 200, in it a part of 150 with a hole of 50, in that a
  // part of 30.
  part middle;
  middle.append(sq(200, 200, "INSIDE"));
  middle.append(sq(200, 260, "OUTSIDE"));
  finish(middle);
  part inner;
  inner.append(sq(200, 50, "INSIDE"));
  inner.append(sq(200, 150, "OUTSIDE"));
  finish(inner);
  cases.push_back({"three deep",
                   {with_hole(square(0, 0, 400), sq(200, 300, "INSIDE")), middle, inner,
                    one_contour_part(square(185, 185, 30), "OUTSIDE")},
                   {{90000, true}, {67600, false}, {40000, true}, {22500, false}, {2500, true}, {900, false},
                    {160000, false}},
                   {}});
  // The hole of part 1 (60..90 by 30..70) crosses part 2 (80..200):
  // part 2 loses 10 by 40.
  cases.push_back({"a hole crossing another part",
                   {with_hole(square(0, 0, 100), lines_contour({{60, 30}, {90, 30}, {90, 70}, {60, 70}}, "INSIDE")),
                    one_contour_part({{80, 0}, {80, 100}, {200, 100}, {200, 0}}, "OUTSIDE")},
                   {{1200, true}, {20000, false}},
                   {{1, 400}}});
  for (const Deep& c : cases) {
    SCOPED_TRACE(c.name);
    drw = drawing();
    for (const part& p : c.parts) drw.append(p);
    std::vector<CombineLoss> losses;
    const drawing out = combine(drawing(), losses);
    ASSERT_EQ(out.parts.size(), 1u);
    const part& r = out.parts[0];
    ASSERT_EQ(r.polylines.size(), c.contours.size());
    expect_contours(r, c.contours, 1e-3);
    EXPECT_NEAR(std::fabs(contour_area(r.polylines.back())), c.contours.back().first, 1e-3);
    ASSERT_EQ(losses.size(), c.losses.size());
    for (std::size_t i = 0; i < losses.size(); ++i) {
      EXPECT_EQ(losses[i].part, c.losses[i].part);
      EXPECT_NEAR(losses[i].area, c.losses[i].area, 1e-2);
    }
    EXPECT_EQ(combine_loss_text(losses).empty(), losses.empty());
  }
  EXPECT_EQ(combine_loss_text({{1, 400}, {4, 1.25}}),
            "Inside contours of other parts cut material away from 2 parts:\nPart 1: 400.000 mm\xc2\xb2\n"
            "Part 4: 1.250 mm\xc2\xb2");
}

}  // namespace
