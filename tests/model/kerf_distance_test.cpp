// The contour's distance questions as the lead check asks them: the
// elements near a lead arc or chord answer every point on it exactly as all
// elements do, also for points whose distance lies right at the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kerf_fixtures.h"
#include "kerf_path.h"

TEST(ContourDistance, NearElementsAnswerAsAllElements) {
  const double pi = 3.14159265358979323846;
  int asked = 0, nearer = 0;
  for (int seed = 0; seed < 300; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> unit(0, 1);
    const double k = 0.05 + 3 * unit(rng);
    kerf::shape s = kerf::make_shape(seed % kerf::kinds(), k, rng);
    std::vector<entity> es = s.es;
    // A circle and a line that no element reads among them.
    if (seed % 3 == 0) es.push_back(entity("1 2 0 " + std::to_string(2 * k) + " 0 + K"));
    if (seed % 5 == 0) es.push_back(entity("3 3 0 3 3 0 D"));
    const contour_distance contour(es);
    for (int q = 0; q < 20; ++q) {
      // A lead circle about a point near the contour, and a chord from it.
      const entity& e = es[static_cast<std::size_t>(rng() % es.size())];
      const double cx = (e.type == "D" ? e.x1 : e.xc) + (unit(rng) - 0.5) * 6 * k;
      const double cy = (e.type == "D" ? e.y1 : e.yc) + (unit(rng) - 0.5) * 6 * k;
      const double r = k * (0.1 + 3 * unit(rng));
      const double a0 = 2 * pi * unit(rng), ex = cx + r * std::cos(a0), ey = cy + r * std::sin(a0);
      const double ax = cx + r * std::cos(a0 + 2), ay = cy + r * std::sin(a0 + 2);
      // The limit: the distance of one point on them, so that points lie on
      // both sides of it and right at it.
      const double keep = distance_to_elements(es, ex, ey) * (q % 2 ? 1 : 1 + 1e-12);
      const std::vector<std::size_t> arc = contour.near_circle(cx, cy, r, keep);
      const std::vector<std::size_t> chord = contour.near_segment(ax, ay, ex, ey, keep);
      for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0;
        const double px = cx + r * std::cos(a0 + 2 * pi * t), py = cy + r * std::sin(a0 + 2 * pi * t);
        const double sx = ax + t * (ex - ax), sy = ay + t * (ey - ay);
        for (const auto& p : {std::make_pair(px, py), std::make_pair(sx, sy)})
          ASSERT_EQ(contour.distance(p.first, p.second), distance_to_elements(es, p.first, p.second));
        const bool want_arc = distance_to_elements(es, px, py) < keep;
        const bool want_chord = distance_to_elements(es, sx, sy) < keep;
        ASSERT_EQ(contour.nearer(px, py, keep, arc), want_arc) << "seed " << seed << " arc point " << i;
        ASSERT_EQ(contour.nearer(sx, sy, keep, chord), want_chord) << "seed " << seed << " chord point " << i;
        ++asked;
        nearer += want_arc + want_chord;
      }
    }
  }
  // Both answers were given many times.
  EXPECT_GT(nearer, 0);
  EXPECT_LT(nearer, 2 * asked);
}
