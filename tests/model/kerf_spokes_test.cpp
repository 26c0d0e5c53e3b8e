// Contours where the spokes of inner corners crowd: combs and saw teeth
// whose many sides run exactly or all but parallel, small wobbly stars whose
// kerf is larger than they are, dense circles at the smallest kerfs, and
// generated shapes with arcs at a large kerf.  Their paths are the ones the
// path builder made before it learnt to pass over crossings deep inside two
// spokes; a pair of spokes it wrongly passed over changes a path here.  To
// record them anew (after a change meant to change paths), run with
// VAD_KERF_SPOKES_OUT set to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "kerf_path.h"
#include "numtext.h"

namespace {

const double PI = 3.14159265358979323846;
using pt = std::pair<double, double>;

// Lines through the points turned by `turn` about the origin, closed, with
// six decimals as the job keeps them; `reverse` runs them the other way.
std::vector<entity> closed(std::vector<pt> p, double turn, bool reverse) {
  if (reverse) std::reverse(p.begin(), p.end());
  const double c = std::cos(turn), s = std::sin(turn);
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt a{c * p[i].first - s * p[i].second, s * p[i].first + c * p[i].second};
    const pt& q = p[(i + 1) % p.size()];
    const pt b{c * q.first - s * q.second, s * q.first + c * q.second};
    es.push_back(convert_from_string(numtext::f6(a.first) + " " + numtext::f6(a.second) + " 0 " +
                                     numtext::f6(b.first) + " " + numtext::f6(b.second) + " 0 D"));
  }
  return es;
}

// A comb of `teeth` teeth of width w and gaps g, h high, on a back 20 high.
std::vector<pt> comb(int teeth, double w, double g, double h) {
  std::vector<pt> p{{0, 0}};
  const double len = teeth * w + (teeth - 1) * g;
  p.push_back({len, 0});
  for (int t = teeth - 1; t >= 0; --t) {
    const double x = t * (w + g);
    p.push_back({x + w, 20 + h});
    p.push_back({x, 20 + h});
    if (t > 0) {
      p.push_back({x, 20});
      p.push_back({x - g, 20});
    }
  }
  return p;
}

// Saw teeth: a strip whose top goes up and down in `teeth` equal teeth.
std::vector<pt> saw(int teeth, double pitch, double h) {
  std::vector<pt> p{{0, 0}, {teeth * pitch, 0}};
  for (int t = teeth; t > 0; --t) {
    p.push_back({t * pitch, 3 + h});
    p.push_back({t * pitch - pitch / 2, 3});
  }
  p.push_back({0, 3 + h});
  return p;
}

// A star of n points about R from the origin, each off by up to wob of R.
std::vector<pt> wobbly_star(int n, double R, double wob, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<pt> p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * PI * i / n, r = R * (1 + wob * u(rng));
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

TEST(KerfSpokes, PathsAreTheRecordedOnesWhereSpokesCrowd) {
  struct shape {
    std::string name;
    std::vector<entity> es;
    std::vector<double> ks;
  };
  std::vector<shape> shapes;
  for (double turn : {0.0, 0.3, PI / 2})
    for (bool reverse : {false, true}) {
      const std::string how = " turned " + numtext::f6(turn) + (reverse ? " reversed" : "");
      shapes.push_back({"comb" + how, closed(comb(40, 1, 0.5, 12), turn, reverse), {0.2, 1, 3, 7}});
      shapes.push_back({"saw" + how, closed(saw(60, 1, 2), turn, reverse), {0.1, 0.7, 3}});
    }
  std::mt19937 rng(2815);
  for (int s = 0; s < 6; ++s) {
    const double R = 2 + s, wob = 0.1 * (s + 1);
    shapes.push_back({"wobbly star " + std::to_string(s), closed(wobbly_star(300, R, wob, rng), 0, s % 2 == 1),
                      {0.05, 1, 3, 7}});
  }
  for (bool reverse : {false, true})
    shapes.push_back({std::string("dense circle") + (reverse ? " reversed" : ""),
                      closed(wobbly_star(3000, 100, 0, rng), 0, reverse), {0.001, 0.01, 0.1, 3}});
  for (int kind = 0; kind < kerf::kinds(); ++kind) {
    kerf::shape g = kerf::make_shape(kind, 3, rng);
    shapes.push_back({g.name, g.es, {3, 12}});
  }
  std::string got;
  for (const shape& s : shapes)
    for (double k : s.ks)
      got += s.name + " k " + numtext::f6(k) + " " + kerf::record_of(offset_closed_contour(s.es, k)) + "\n";
  kerf::expect_recorded(got, "kerf_spoke_paths.txt", "VAD_KERF_SPOKES_OUT");
}

}  // namespace
