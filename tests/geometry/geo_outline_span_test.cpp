// The distance a line replacing a run of an outline's vertices moves the
// outline, against a dense sampling of both: random wavy outlines, random
// runs, seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "outline_span.h"

namespace {

using pt = std::pair<double, double>;

// The largest distance of a point of the chain a..b (sampled finely) from
// the segment, and of a point of the segment from the chain.
double sampled_distance(const std::vector<pt>& chain, const pt& p, const pt& r) {
  auto from_chain = [&](double x, double y) {
    double near = 1e300;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
      near = std::min(near, point_segment_distance(x, y, chain[i].first, chain[i].second, chain[i + 1].first,
                                                   chain[i + 1].second));
    return near;
  };
  double far = 0;
  const int steps = 200;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      const double x = chain[i].first + t * (chain[i + 1].first - chain[i].first);
      const double y = chain[i].second + t * (chain[i + 1].second - chain[i].second);
      far = std::max(far, point_segment_distance(x, y, p.first, p.second, r.first, r.second));
    }
  for (int s = 0; s <= 4 * steps; ++s) {
    const double t = static_cast<double>(s) / (4 * steps);
    far = std::max(far, from_chain(p.first + t * (r.first - p.first), p.second + t * (r.second - p.second)));
  }
  return far;
}

}  // namespace

TEST(OutlineSpan, ReplacedDistanceIsHowFarTheLineMovesTheOutline) {
  std::mt19937 rng(62);
  std::uniform_real_distribution<double> wave(-0.3, 0.3), size(0.5, 50);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 8 + static_cast<int>(rng() % 40);
    const double s = size(rng);
    std::vector<pt> v;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      const double r = s * (1 + 0.2 * wave(rng));
      v.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    const outline_span span(v);
    const std::size_t j = rng() % n, len = 2 + rng() % 4;  // a run of 1 to 4 inner vertices
    std::vector<pt> chain;
    for (std::size_t k = 0; k <= len; ++k) chain.push_back(v[(j + k) % n]);
    const pt p = chain.front(), r = chain.back();
    const double d = span.replaced_distance(p.first, p.second, r.first, r.second);
    const double sampled = sampled_distance(chain, p, r);
    EXPECT_GE(d, 0) << trial;
    // The sampling finds the same distance, from below, within its step.
    EXPECT_LE(sampled, d * (1 + 1e-12) + 1e-12) << trial;
    EXPECT_GE(sampled, d - s * 1e-2) << trial;
  }
  // Points that are no vertices, or a run that does not reach its end.
  const outline_span square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_LT(square.replaced_distance(0.5, 0, 1, 1), 0);
  EXPECT_DOUBLE_EQ(square.replaced_distance(0, 0, 1, 1), std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(square.replaced_distance(1, 1, 0, 0), std::sqrt(0.5));
}
