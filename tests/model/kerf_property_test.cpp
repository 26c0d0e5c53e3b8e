// The kerf offset over many generated contours: every tool path is closed,
// keeps its arcs on their circles and its elements in their direction,
// stays at least the kerf offset away from the contour on the scrap side,
// encloses the area of an independent offset of the flattened contour, and
// pierces in the scrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>

#include "kerf_fixtures.h"
#include "kerf_path.h"
#include "model_fixtures.h"
#include "numtext.h"
#include "polyline.h"
#include "settings.h"
#include "testutil.h"
#include "text_hash.h"

namespace {

struct outcome {
  std::string fault;  // empty when sound
  std::string what;   // the case, for the message
  std::string kind;   // the kind of shape and side
};

// The contour of one seed, with its kerf offset and lead distance, and
// its name.
struct generated {
  polyline pl;
  std::string name, side;
  double k = 0, dist = 0;
};

generated generate(int seed, bool inch) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  const double unit = inch ? 25.4 : 1;
  const double k = std::uniform_real_distribution<double>(0.1, 5)(rng) / unit;
  const int kind = std::uniform_int_distribution<int>(0, kerf::kinds() - 1)(rng);
  kerf::shape s = kerf::make_shape(kind, k, rng);
  const std::string side = std::uniform_int_distribution<int>(0, 1)(rng) ? "OUTSIDE" : "INSIDE";
  const double turn = std::uniform_real_distribution<double>(0, 6.283)(rng);
  const std::size_t first = std::uniform_int_distribution<std::size_t>(0, s.es.size() - 1)(rng);
  double dist = k * std::uniform_real_distribution<double>(0.5, 3)(rng);
  if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) dist = k;  // the shipped defaults
  generated g;
  g.pl = kerf::contour_of(s, side, turn, first);
  g.pl.findbestposition4lead();
  g.name = s.name;
  g.side = side;
  g.k = k;
  g.dist = dist;
  return g;
}

outcome run_case(int seed, bool inch) {
  const double unit = inch ? 25.4 : 1;
  generated g = generate(seed, inch);
  polyline& pl = g.pl;
  const kerf::shape s{g.name, {}};
  const std::string& side = g.side;
  const double k = g.k, dist = g.dist;
  pl.generate_offset(false, k, dist);
  std::ostringstream what;
  what << "seed " << seed << (inch ? " inch " : " mm ") << s.name << " " << side << " k " << k << " dist "
       << dist;
  outcome o;
  o.what = what.str();
  o.kind = s.name.substr(0, s.name.find_first_of("0123456789")) + side;
  const double tol = 0.001 / unit;
  const double peer = kerf::peer_area(pl.entities, side == "OUTSIDE" ? k : -k, k);
  const bool skipped = pl.offset_problem || pl.offset_entities.empty();
  if (skipped) {
    // Only a contour whose offset vanishes may be left uncut.
    if (peer > 1e-6 * k * k) o.fault = "skipped though the offset encloses " + std::to_string(peer);
    return o;
  }
  if (!(peer > 0)) {
    o.fault = "cut though the offset vanishes";
    return o;
  }
  o.fault = kerf::path_faults(pl, k, tol);
  std::vector<entity> path;
  for (const entity& e : pl.offset_entities)
    if (e.known_type()) path.push_back(e);
  const double ours = std::fabs(kerf::path_area(path));
  double perimeter = 0;
  for (const entity& e : pl.entities) perimeter += e.lng();
  const double slack = kerf::mitre_allowance(pl.entities, k) + 1e-3 * peer + 1e-3 * k * perimeter;
  // Mitres grow an outside path and shrink a hole's.
  if (!(std::fabs(ours - peer) <= slack)) {
    std::ostringstream a;
    a << "area " << ours << " against the peer's " << peer << "; ";
    o.fault += a.str();
  }
  return o;
}

// What a path says: its flags, its elements' texts and the lead geometry,
// six decimals each, hashed; and how far its pierce lies from it where
// that is less than the kerf offset.
std::string path_record(const polyline& pl) {
  std::string t;
  for (const entity& e : pl.offset_entities) t += e.text + "|";
  for (double v : {pl.ax, pl.ay, pl.lcx, pl.lcy, pl.lin_x, pl.lin_y, pl.lout_x, pl.lout_y})
    t += numtext::f6(v) + " ";
  return std::to_string(pl.offset_problem) + " " + std::to_string(pl.lead_problem) + " " +
         std::to_string(pl.offset_entities.size()) + " " + std::to_string(testutil::fnv1a(t)) +
         (pl.pierce_shallow > 0 ? " pierced " + numtext::f6(pl.pierce_shallow) + " from the path" : "");
}

}  // namespace

class KerfPropertyTest : public fx::MmTest {
 protected:
  // Seeds first .. last (every fourth one in inch): the failures, with the
  // first few shown.
  void run_seeds(int first, int last) {
    const int cases = last - first + 1;
    int failed = 0, gouged = 0;  // gouged: the path or the pierce point enters the part
    std::map<std::string, int> by_kind;
    std::vector<std::string> shown;
    for (int seed = first; seed <= last; ++seed) {
      const bool inch = seed % 4 == 0;
      TABLE_im = inch ? 0 : 1;
      setoptions2();
      outcome o = run_case(seed, inch);
      if (o.fault.empty()) continue;
      ++failed;
      if (o.fault.find("closer than k") != std::string::npos || o.fault.find("part side") != std::string::npos ||
          o.fault.find("pierce point") != std::string::npos)
        ++gouged;
      by_kind[o.kind]++;
      if (shown.size() < 40) shown.push_back(o.what + ": " + o.fault);
    }
    std::printf("kerf offset: %d of %d contours fail, %d of them gouge\n", failed, cases, gouged);
    for (const auto& kv : by_kind) std::printf("  %-28s %d\n", kv.first.c_str(), kv.second);
    for (const std::string& s : shown) std::printf("  %s\n", s.c_str());
    EXPECT_EQ(failed, 0);
  }
};

// Four hundred seeded contours in four runs.
TEST_F(KerfPropertyTest, GeneratedContoursGetSoundToolPaths1) { run_seeds(1, 100); }
TEST_F(KerfPropertyTest, GeneratedContoursGetSoundToolPaths2) { run_seeds(101, 200); }
TEST_F(KerfPropertyTest, GeneratedContoursGetSoundToolPaths3) { run_seeds(201, 300); }
TEST_F(KerfPropertyTest, GeneratedContoursGetSoundToolPaths4) { run_seeds(301, 400); }

// The paths of the generated contours and of dense outlines are those the
// path builder made before it was made faster.  To record them anew (after a
// change meant to change paths), run with VAD_KERF_GOLDEN_OUT set to a file.
TEST_F(KerfPropertyTest, PathsAreTheRecordedOnes) {
  std::string got;
  for (int seed = 1; seed <= 400; ++seed) {
    const bool inch = seed % 4 == 0;
    TABLE_im = inch ? 0 : 1;
    setoptions2();
    generated g = generate(seed, inch);
    g.pl.generate_offset(false, g.k, g.dist);
    got += "seed " + std::to_string(seed) + " " + path_record(g.pl) + "\n";
  }
  TABLE_im = 1;
  setoptions2();
  std::mt19937 rng(28);
  struct dense {
    kerf::shape s;
    double k;
  };
  std::vector<dense> shapes;
  for (int n : {1000, 3000})
    for (double k : {3.0, 0.1}) shapes.push_back({kerf::chord_circle(n, 100), k});
  for (double R : {3.0, 10.0}) shapes.push_back({kerf::wavy_outline(R, rng), 0.1});
  for (const dense& d : shapes)
    for (const char* side : {"OUTSIDE", "INSIDE"}) {
      polyline pl = kerf::contour_of(d.s, side, 0.3, 7);
      pl.findbestposition4lead();
      pl.generate_offset(false, d.k, d.k);
      got += d.s.name + " " + side + " " + std::to_string(d.k) + " " + path_record(pl) + "\n";
    }
  kerf::expect_recorded(got, "kerf_paths.txt", "VAD_KERF_GOLDEN_OUT");
}

namespace {

const double PI = 3.14159265358979323846;

// A rounded rectangle drawn counter-clockwise whose every line runs into
// its corner arc turned a small random angle (1e-9 to 1e-3 radians, either
// way) off tangent, the first one at the origin; with `split` every corner
// is two arcs, the second turned so off the first.
kerf::shape near_tangent_shape(double k, bool split, std::mt19937& rng) {
  std::uniform_real_distribution<double> size(8 * k, 40 * k), radius(0.5 * k, 4 * k), power(-9, -3);
  std::uniform_int_distribution<int> sign(0, 1);
  auto tiny = [&] { return (sign(rng) ? 1 : -1) * std::pow(10.0, power(rng)); };
  const double W = size(rng), H = size(rng);
  const double R[4] = {radius(rng), radius(rng), radius(rng), radius(rng)};
  // Corner c turns from direction c * 90 degrees to (c + 1) * 90 degrees.
  std::vector<entity> es;
  double x = 0, y = 0;
  for (int c = 0; c < 4; ++c) {
    const double t = c * PI / 2;
    const double ux = std::cos(t), uy = std::sin(t);  // along the line before the corner
    const double vx = -uy, vy = ux;                   // along the line after it
    const double ex = x + R[c] * (ux + vx), ey = y + R[c] * (uy + vy);
    if (split) {
      const double mx = x + R[c] * (ux * std::sin(PI / 4) + vx * (1 - std::cos(PI / 4)));
      const double my = y + R[c] * (uy * std::sin(PI / 4) + vy * (1 - std::cos(PI / 4)));
      es.push_back(fx::arc_leaving(x, y, t + tiny(), mx, my, "+"));
      es.push_back(fx::arc_leaving(mx, my, fx::direction_at(es.back(), true) + tiny(), ex, ey, "+"));
    } else {
      es.push_back(fx::arc_leaving(x, y, t + tiny(), ex, ey, "+"));
    }
    // Up H, left W, then down as far as brings the last corner to y = 0.
    const double L = c == 0 ? H : c == 1 ? W : H + R[0] + R[1] - R[2] - R[3];
    x = ex + L * vx;
    y = ey + L * vy;
    if (c < 3) es.push_back(fx::line(ex, ey, x, y));
  }
  // The last line closes on the first corner at the origin.
  es.push_back(fx::line(es.back().x2, es.back().y2, 0, 0));
  std::rotate(es.begin(), es.end() - 1, es.end());
  return {split ? "near_tangent_split" : "near_tangent", es};
}

// The sweep of an arc about its centre from its start to its end in its
// direction, in degrees in [0, 360).
double sweep_of_ends(const entity& e) {
  double s = std::atan2(e.y2 - e.yc, e.x2 - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc);
  if (e.dir != "+") s = -s;
  s = std::fmod(s * 180 / PI, 360.0);
  return s < 0 ? s + 360 : s;
}

// What is wrong with the arcs of the path of `pl`, offset by k: an arc that
// reads as a whole turn (or as none) against what its ends say, or a corner
// arc about a vertex of the contour sweeping more than the turn there.
std::string arc_faults(const polyline& pl, double k) {
  std::ostringstream out;
  const std::vector<entity>& path = pl.offset_entities;
  const std::vector<entity>& ce = pl.entities;
  for (const entity& e : path) {
    if (e.type != "A" || path.size() == 1) continue;
    const double g = sweep_of_ends(e);
    // Ends that lie apart say how far the arc sweeps, but for half a turn.
    if (std::fabs(g - 180) > 1e-3 && whole_turn(e) != (g > 180))
      out << "arc " << e.text << " reads as " << (whole_turn(e) ? "a whole turn" : "none") << "; ";
    for (std::size_t i = 0; i < ce.size(); ++i) {
      const entity& a = ce[i];
      const entity& b = ce[(i + 1) % ce.size()];
      if (std::hypot(e.xc - a.x2, e.yc - a.y2) > 1e-5 || std::fabs(e.r - k) > 1e-5) continue;
      const double turn = std::fabs(std::remainder(fx::direction_at(b, false) - fx::direction_at(a, true), 2 * PI)) * 180 / PI;
      const double swept = whole_turn(e) ? 360 : std::fabs(arc_sweep_deg(e));
      // Six decimals of the ends move the sweep a little.
      if (swept > turn + 1e-4 + 4e-6 / k * 180 / PI)
        out << "corner arc " << e.text << " sweeps " << swept << " at a turn of " << turn << "; ";
    }
  }
  return out.str();
}

}  // namespace

// Contours whose lines and arcs meet all but tangent, off by 1e-9 to 1e-3
// radians either way, as drawings with bulge arcs hold them: sound paths
// whose corner arcs sweep the small turn at their corner and no more, and
// whose arcs read as whole turns only where they are.
TEST_F(KerfPropertyTest, NearTangentJointsTurnTheirTrueSmallTurn) {
  for (int seed = 1; seed <= 200; ++seed) {
    const bool inch = seed % 4 == 0;
    TABLE_im = inch ? 0 : 1;
    setoptions2();
    std::mt19937 rng(static_cast<unsigned>(seed) + 5000);
    const double unit = inch ? 25.4 : 1;
    const double k = std::uniform_real_distribution<double>(0.1, 3)(rng) / unit;
    const kerf::shape s = near_tangent_shape(k, seed % 3 == 0, rng);
    const std::string side = std::uniform_int_distribution<int>(0, 1)(rng) ? "OUTSIDE" : "INSIDE";
    // A quarter turn keeps the first corner on the axes, where its path's
    // ends print as -0 and 0; any other turn moves it.
    const double turn = seed % 2 ? (seed % 8) * PI / 2 : std::uniform_real_distribution<double>(0, 2 * PI)(rng);
    polyline pl = kerf::contour_of(s, side, turn, 0);
    pl.findbestposition4lead();
    pl.generate_offset(false, k, k);
    const std::string fault = kerf::path_faults(pl, k, 0.001 / unit) + arc_faults(pl, k);
    EXPECT_EQ(fault, "") << "seed " << seed << (inch ? " inch " : " mm ") << s.name << " " << side << " k " << k;
  }
  TABLE_im = 1;
  setoptions2();
}
