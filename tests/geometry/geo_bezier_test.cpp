#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "geom_bezier.h"
#include "strutil.h"

namespace {
std::vector<std::string> lines(const std::string& s) { return split(s, '|'); }
}  // namespace

TEST(GeoBezier, Points) {
  EXPECT_DOUBLE_EQ(getPt(2, 6, 0.25), 3);
  auto p = bez(0, 0, 0, 10, 10, 10, 10, 0, 0.5);
  EXPECT_DOUBLE_EQ(p.first, 5);
  EXPECT_DOUBLE_EQ(p.second, 7.5);
  p = bez(0, 0, 0, 10, 10, 10, 10, 0, 0.75);
  EXPECT_DOUBLE_EQ(p.first, 8.4375);
  EXPECT_DOUBLE_EQ(p.second, 5.625);
}

TEST(GeoBezier, SampledCurveEndsAtItsEnd) {
  struct Case { double dt; std::size_t count; };
  const Case cases[] = {{0.1, 10}, {0.25, 4}, {0.3, 4}, {1, 1}, {5, 1}, {0.5, 2}};
  for (const auto& c : cases) {
    std::string s = bezier2string(0, 0, 0, 10, 10, 10, 10, 0, c.dt, false);
    auto l = lines(s);
    ASSERT_EQ(l.size(), c.count) << c.dt;
    EXPECT_EQ(l.front().substr(0, 20), "0.000000 0.000000 0 ");
    const std::string end = " 10.000000 0.000000 0 D";
    EXPECT_EQ(l.back().substr(l.back().size() - end.size()), end) << c.dt;
  }
  EXPECT_EQ(lines(bezier2string(0, 0, 0, 10, 10, 10, 10, 0, 0.25, false))[2],
            "5.000000 7.500000 0 8.437500 5.625000 0 D");
}

TEST(GeoBezier, StraightOnlyWithBothHandlesOnTheChord) {
  EXPECT_EQ(bezier2string(0, 0, 3, 0, 7, 0, 10, 0, 0.1, false),
            "0.000000 0.000000 0 10.000000 0.000000 0 D|");
  EXPECT_EQ(bezier2string(0, 0, 0, 0, 10, 0, 10, 0, 0.1, false),
            "0.000000 0.000000 0 10.000000 0.000000 0 D|");
  // One handle retracted onto the chord, the other well off it: a curve.
  std::string s = bezier2string(0, 0, 5, 0, 10, 10, 10, 0, 0.1, false);
  EXPECT_EQ(lines(s).size(), 10u);
  EXPECT_EQ(lines(s)[5], "6.875000 3.750000 0 7.920000 4.320000 0 D");  // t 0.5 to 0.6
  s = bezier2string(0, 0, 0, 10, 5, 0, 10, 0, 0.1, false);
  EXPECT_EQ(lines(s).size(), 10u);
}

TEST(GeoBezier, RefusedInput) {
  EXPECT_EQ(bezier2string(1, 1, 5, 5, 9, 0, 1, 1, 0.1, false), "");  // ends where it starts
  EXPECT_EQ(bezier2string(0, 0, 0, 10, 10, 10, 10, 0, 0, false), "");
  EXPECT_EQ(bezier2string(0, 0, 0, 10, 10, 10, 10, 0, -0.1, false), "");
  EXPECT_EQ(bezier2string(0, 0, 0, 10, 10, 10, 10, 0, NAN, false), "");
  EXPECT_EQ(bezier2string(0, 0, NAN, 10, 10, 10, 10, 0, 0.1, false), "");
  EXPECT_EQ(bezier2string(0, 0, 0, 10, 10, INFINITY, 10, 0, 0.1, false), "");
  EXPECT_EQ(bezier2string(-1e308, 0, 1e308, 1e308, -1e308, 1e308, 1e308, 0, 0.1, false), "");
  // A tiny step is raised to 1e-4: ten thousand lines, not a runaway loop.
  EXPECT_EQ(lines(bezier2string(0, 0, 0, 10, 10, 10, 10, 0, 1e-300, false)).size(), 10000u);
}

// Over many seeded segments of every size from 0.1 to 10,000 units, the
// chords made with bezier_step's step stay within the deviation of the
// curve (measured at 64 points between every two samples), and halving
// that number of chords would not: the step is as coarse as it may be
// within a factor of two.
TEST(GeoBezier, StepKeepsEveryChordWithinTheDeviation) {
  std::mt19937 rng(44);
  std::uniform_real_distribution<double> unit(-1, 1), size_exp(-1, 4);
  int tight = 0;
  for (int k = 0; k < 400; ++k) {
    const double s = std::pow(10.0, size_exp(rng)), dev = k % 2 ? 0.01 : 0.01 / 25.4;
    double c[8];
    for (double& v : c) v = s * unit(rng);
    const double step = bezier_step(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], dev);
    const double n = std::round(1 / step);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 10000);
    ASSERT_NEAR(step * n, 1, 1e-12);
    auto worst_for = [&](double m) {
      double worst = 0;
      for (int i = 0; i < m; ++i) {
        const auto a = bez(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], i / m);
        const auto b = bez(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], (i + 1) / m);
        for (int j = 1; j < 64; ++j) {
          const auto p = bez(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], (i + j / 64.0) / m);
          const double dx = b.first - a.first, dy = b.second - a.second, l = std::hypot(dx, dy);
          const double d = l > 0 ? std::fabs((p.first - a.first) * dy - (p.second - a.second) * dx) / l
                                 : std::hypot(p.first - a.first, p.second - a.second);
          worst = std::max(worst, d);
        }
      }
      return worst;
    };
    EXPECT_LE(worst_for(n), dev * (1 + 1e-9)) << k;
    if (n >= 4 && n < 10000 && worst_for(std::floor(n / 2)) > dev) ++tight;
  }
  EXPECT_GT(tight, 300);
}
