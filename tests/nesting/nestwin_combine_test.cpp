// Combining all outside contours minus all inside contours into one part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "globals.h"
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

// The contour's area from its 24-chord flattening.
double contour_area(polyline pl) {
  pl.kalkarea();
  return pl.area;
}

struct Case {
  const char* name;
  std::vector<part> parts;
  // Expected result: cut sides in order, and |area| of each contour.
  std::vector<std::string> cuts;
  std::vector<double> areas;
  double tolerance;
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
  // A hole of radius 2 flattened into 48 chords has the area of the
  // inscribed 48-gon.
  const double hole48 = 0.5 * 48 * 4 * std::sin(2 * pi / 48);
  std::vector<Case> cases;
  cases.push_back({"one part with one round hole",
                   {with_hole(square(0, 0, 10), circle_contour(5, 5, 2, "+", "INSIDE"))},
                   {"INSIDE", "OUTSIDE"},
                   {hole48, 100},
                   1e-3});
  cases.push_back({"two overlapping squares",
                   {one_contour_part(square(0, 0, 10), "OUTSIDE"), one_contour_part(square(5, 5, 10), "OUTSIDE")},
                   {"OUTSIDE"},
                   {175},
                   1e-6});
  cases.push_back({"two separate squares",
                   {one_contour_part(square(20, 0, 5), "OUTSIDE"), one_contour_part(square(0, 0, 10), "OUTSIDE")},
                   {"INSIDE", "OUTSIDE"},
                   {25, 100},
                   1e-6});
  // The first part's hole (6..9 by 3..7) reaches into the second part
  // (8..20): the union 0..20 by 0..10 loses the whole hole.
  cases.push_back({"a hole overlapping a second part",
                   {with_hole(square(0, 0, 10), lines_contour({{6, 3}, {9, 3}, {9, 7}, {6, 7}}, "INSIDE")),
                    one_contour_part({{8, 0}, {8, 10}, {20, 10}, {20, 0}}, "OUTSIDE")},
                   {"INSIDE", "OUTSIDE"},
                   {12, 200},
                   1e-6});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drw = drawing();
    for (const part& p : c.parts) drw.append(p);
    // The argument is not read: the job is.
    const drawing out = combine(drawing());
    ASSERT_EQ(out.parts.size(), 1u);
    const part& r = out.parts[0];
    ASSERT_EQ(r.polylines.size(), c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
      EXPECT_EQ(r.polylines[i].cut_type, c.cuts[i]) << i;
      for (const entity& e : r.polylines[i].entities) EXPECT_EQ(e.type, "D");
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

}  // namespace
