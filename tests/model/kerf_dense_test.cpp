// The kerf path of outlines of many elements: curves fitted with arcs,
// whose arcs of huge radii made the search for crossings try every pair of
// pieces, and combs, whose teeth's tips at one x made the joining walk look
// at every part.  The paths are the ones recorded before those searches were
// narrowed, and the box an arc's search narrows to holds every point of the
// arc.  A long run outside CI writes the record of many generated contours,
// to compare the paths of two builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "dense_outlines.h"
#include "kerf_exact.h"
#include "kerf_fixtures.h"
#include "kerf_path.h"
#include "numtext.h"
#include "point_strips.h"
#include "sweep_box.h"
#include "textfile.h"

namespace {

// The contour scaled by s about the origin and moved by (dx, dy), its
// numbers written with six decimals again.
std::vector<entity> placed(const std::vector<entity>& es, double s, double dx, double dy) {
  std::vector<entity> out;
  for (const entity& e : es) {
    entity m = e;
    m.x1 = e.x1 * s + dx;
    m.y1 = e.y1 * s + dy;
    m.x2 = e.x2 * s + dx;
    m.y2 = e.y2 * s + dy;
    if (e.type == "A") {
      m.xc = e.xc * s + dx;
      m.yc = e.yc * s + dy;
      m.r = e.r * s;
    }
    m.refresh_entity_string();
    out.push_back(convert_from_string(m.text));
  }
  return out;
}

}  // namespace

// Outlines of 24 to 1,000 arcs, and combs of 40 and 300 teeth, as parts and as holes, at kerfs from a
// tenth of the arcs' length to more than the waves' depth (where the path
// cuts across the waves' bays, or a hole's path vanishes), in mm, in inches
// and 15 m from the origin.  To record them anew (after a change meant to
// change paths), run with VAD_KERF_DENSE_OUT set to a file.
TEST(KerfDense, PathsAreTheRecordedOnes) {
  struct size {
    int arcs;
    double R;
    std::vector<double> ks;
  };
  const size sizes[] = {{24, 100, {1.5, 8}}, {200, 100, {0.1, 1.5, 8, 20}}, {1000, 100, {0.1, 1.5}},
                        {300, 3, {0.05, 0.3, 1, 2.5, 3.2}}};
  struct place {
    const char* name;
    double s, dx, dy;
  };
  const place places[] = {{"mm", 1, 0, 0}, {"inch", 1 / 25.4, 0, 0}, {"15 m out", 1, 15000, -9000}};
  std::string got;
  for (const size& z : sizes)
    for (unsigned seed : {1u, 2u})
      for (const place& at : places)
        for (const bool ccw : {false, true}) {
          const std::vector<entity> es = placed(bench::arc_fitted_outline(z.arcs, z.R, seed, ccw), at.s, at.dx, at.dy);
          for (double k : z.ks)
            got += std::to_string(z.arcs) + " arcs R " + numtext::f6(z.R) + " seed " + std::to_string(seed) + " " +
                   at.name + (ccw ? " hole" : " outline") + " k " + numtext::f6(k) + ": " +
                   kerf::record_of(offset_closed_contour(es, k * at.s)) + "\n";
        }
  // Combs, whose teeth's tips all lie at one x, at kerfs that leave the
  // gaps open and that close them.
  for (int teeth : {40, 300})
    for (const place& at : places)
      for (const bool ccw : {false, true}) {
        const std::vector<entity> es = placed(bench::comb_outline(teeth, ccw), at.s, at.dx, at.dy);
        for (double k : {0.3, 0.7})
          got += "comb of " + std::to_string(teeth) + " teeth " + at.name + (ccw ? " hole" : " outline") + " k " +
                 numtext::f6(k) + ": " + kerf::record_of(offset_closed_contour(es, k * at.s)) + "\n";
      }
  kerf::expect_recorded(got, "kerf_dense_paths.txt", "VAD_KERF_DENSE_OUT");
}

// Every point of a seeded arc, sampled along it, lies in its box, and the
// box reaches no farther than the arc's farthest points: arcs of tiny to
// huge radii, all sweeps, either way round, starting at any angle
// (whole turns past one too), and sweeps just short of and past the axes.
TEST(SweepBox, HoldsEveryPointOfItsArcAndNoMore) {
  const double PI = 3.14159265358979323846;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1);
  int failed = 0;
  for (int i = 0; i < 20000 && failed < 5; ++i) {
    const plane::vec c{(u(rng) - 0.5) * 2e4, (u(rng) - 0.5) * 2e4};
    const double r = std::pow(10.0, -3 + 9 * u(rng));
    double a = (u(rng) - 0.5) * 6 * PI;
    double s = (u(rng) < 0.5 ? -1 : 1) * (i % 4 == 0 ? std::pow(10.0, -8 * u(rng)) : 2 * PI * u(rng));
    if (i % 7 == 0) a = std::round(a / (PI / 2)) * (PI / 2) + (u(rng) - 0.5) * 1e-9;  // starts on an axis
    if (i % 11 == 0) s = (s > 0 ? 1 : -1) * (std::round(std::fabs(s) / (PI / 2)) * (PI / 2) + (u(rng) - 0.5) * 1e-9);
    const plane::box b = plane::sweep_box(c, r, a, s);
    // The rounding of a point worked out at this size.
    const double grain = 1e-13 * (std::fabs(c.x) + std::fabs(c.y) + r);
    plane::box seen{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const int n = 4000;
    for (int j = 0; j <= n; ++j) {
      const double t = a + s * j / n;
      const plane::vec p{c.x + r * std::cos(t), c.y + r * std::sin(t)};
      seen = plane::joined(seen, {p.x, p.y, p.x, p.y});
    }
    // Sampled every 1/4000 of the sweep, the arc's farthest points lie at
    // most r (1 - cos(pi / 4000)) beyond the samples'.
    const double sag = r * (1 - std::cos(std::fabs(s) / n)) + grain;
    const bool holds = b.x0 <= seen.x0 + grain && b.y0 <= seen.y0 + grain && b.x1 >= seen.x1 - grain &&
                       b.y1 >= seen.y1 - grain;
    const bool tight = b.x0 >= seen.x0 - sag && b.y0 >= seen.y0 - sag && b.x1 <= seen.x1 + sag &&
                       b.y1 <= seen.y1 + sag;
    if (!holds || !tight) {
      ++failed;
      ADD_FAILURE() << "arc " << i << " c " << c.x << " " << c.y << " r " << r << " a " << a << " s " << s
                    << (holds ? "" : ": a point outside") << (tight ? "" : ": larger than the arc");
    }
  }
}

// The nearest point within the radius, as a look at every point finds it
// (ties to the larger x, then the later point): points on a coarse grid, so
// that many share an x or a distance, some given twice, with radii from
// below the grid's step to several steps, far from the origin too, and
// only some points acceptable.
TEST(PointStrips, FindTheNearestPointAsALookAtEveryPointDoes) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> cell(0, 40);
  std::uniform_real_distribution<double> u(0, 1);
  int wrong = 0;
  for (int round = 0; round < 300 && wrong < 5; ++round) {
    const double step = round % 3 == 0 ? 3e-6 : 0.5;
    const double off = round % 4 == 0 ? 15000 : 0;
    std::vector<plane::vec> pts;
    const int n = 1 + round % 200;
    for (int i = 0; i < n; ++i) {
      pts.push_back({off + cell(rng) * step, -off + cell(rng) * step});
      if (i % 7 == 3) pts.push_back(pts.back());
    }
    const double radius = step * (0.3 + 4 * u(rng));
    const plane::point_strips strips(pts, radius);
    for (int q = 0; q < 50; ++q) {
      const plane::vec v{off + (cell(rng) + (q % 2 ? 0.0 : u(rng))) * step,
                         -off + (cell(rng) + (q % 3 ? 0.0 : u(rng))) * step};
      auto ok = [&](std::size_t j) { return (j + static_cast<std::size_t>(q)) % 3 != 0; };
      std::size_t want = plane::point_strips::NONE;
      double bd = radius;
      for (std::size_t j = 0; j < pts.size(); ++j) {
        if (!(pts[j].x >= v.x - radius && pts[j].x <= v.x + radius)) continue;
        const double d = plane::norm(pts[j] - v);
        if (d > bd || !ok(j)) continue;
        if (d == bd && want != plane::point_strips::NONE &&
            !(pts[j].x > pts[want].x || (pts[j].x == pts[want].x && j > want)))
          continue;
        bd = d;
        want = j;
      }
      const std::size_t got = strips.nearest(v, ok);
      const bool any = strips.any(v, ok);
      if (got != want || any != (want != plane::point_strips::NONE)) {
        ++wrong;
        ADD_FAILURE() << "round " << round << " query " << q << ": found " << got << ", a look at all finds " << want;
      }
    }
  }
}

// The record of many generated contours, each cut as a hole and as an
// outline, and of the generated shapes of the property test, written to
// the file VAD_KERF_EQUIVALENCE_OUT names, for seeds VAD_KERF_FIRST (1) on,
// VAD_KERF_CONTOURS (1000) of them: two builds whose files are alike make
// alike paths of them all.
TEST(KerfDense, DISABLED_WriteTheRecordOfGeneratedContours) {
  const char* out = std::getenv("VAD_KERF_EQUIVALENCE_OUT");
  ASSERT_NE(out, nullptr) << "set VAD_KERF_EQUIVALENCE_OUT to the file to write";
  int first = 1, count = 1000;
  if (const char* f = std::getenv("VAD_KERF_FIRST")) first = std::atoi(f);
  if (const char* n = std::getenv("VAD_KERF_CONTOURS")) count = std::atoi(n);
  std::string got;
  for (int seed = first; seed < first + count; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    const double unit = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 25.4 : 1;
    const double k = std::uniform_real_distribution<double>(0.05, 3)(rng) / unit;
    const exact::contour c = exact::generate(rng, k, unit);
    std::vector<entity> back(c.es.rbegin(), c.es.rend());
    for (entity& e : back) e.invert();
    got += "seed " + std::to_string(seed) + " hole " + kerf::record_of(offset_closed_contour(c.es, k)) +
           " outline " + kerf::record_of(offset_closed_contour(back, k)) + "\n";
    const int kind = seed % kerf::kinds();
    const double ks = std::uniform_real_distribution<double>(0.05, 3)(rng);
    const kerf::shape s = kerf::make_shape(kind, ks, rng);
    std::vector<entity> cw(s.es.rbegin(), s.es.rend());
    for (entity& e : cw) e.invert();
    got += "  shape " + s.name + " hole " + kerf::record_of(offset_closed_contour(s.es, ks)) + " outline " +
           kerf::record_of(offset_closed_contour(cw, ks)) + "\n";
  }
  ASSERT_TRUE(textfile::write_whole(out, got));
}
