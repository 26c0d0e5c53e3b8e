// Tangent joints of lines and arcs whose texts agree only to their rounding
// (ends some nanometres apart, the last decimal of a large arc's angles):
// the kerf path runs on across them at the kerf from the contour, with no
// loop about the joint, on either side, at either sign of the offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "kerf_path.h"
#include "model_fixtures.h"
#include "polyline.h"
#include "settings.h"

namespace {

const double PI = 3.14159265358979323846;

// What is wrong with the path of `pl` offset by k (either sign) beside a
// contour that is smooth all round: a gap between its elements, a point
// more than `tol` off the kerf from the contour, or an arc of the kerf's
// radius about a joint of the contour that turns more than the joint does
// (a thousandth of a degree: the loop about the joint).
std::string tangent_faults(const polyline& pl, double k, double tol) {
  std::ostringstream out;
  const std::vector<entity>& path = pl.offset_entities;
  const std::vector<entity>& ce = pl.entities;
  if (path.empty() || pl.offset_problem) return "no path";
  const double kk = std::fabs(k);
  int gaps = 0, off = 0, corner_arcs = 0;
  double worst = 0, wx = 0, wy = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const entity& e = path[i];
    const entity& f = path[(i + 1) % path.size()];
    if (std::hypot(e.x2 - f.x1, e.y2 - f.y1) > 1e-5) ++gaps;
    // The turn at every joint is below a micro-radian: so is the sweep of
    // any corner piece there.
    if (e.type == "A" && std::fabs(e.r - kk) < 1e-3 * kk && std::fabs(arc_sweep_deg(e)) > 1e-3)
      for (const entity& c : ce)
        if (std::hypot(e.xc - c.x2, e.yc - c.y2) < 1e-3 * kk) ++corner_arcs;
    // Every half kerf along the element, or every degree of an arc, but
    // at most 100 points; and every tenth of the kerf over a kerf from
    // either end, where a corner piece would stray.
    const double deg = e.type == "A" ? std::fabs(arc_sweep_deg(e)) : 0;
    const double len = e.type == "A" ? e.r * deg * PI / 180 : std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    const int n = 4 + static_cast<int>(std::min(100.0, std::max(2 * len / kk, deg)));
    std::vector<double> at;
    for (int s = 0; s <= n; ++s) at.push_back(static_cast<double>(s) / n);
    for (int s = 1; s <= 10 && len > 0; ++s) {
      at.push_back(std::min(1.0, 0.1 * s * kk / len));
      at.push_back(std::max(0.0, 1 - 0.1 * s * kk / len));
    }
    for (double t : at) {
      double x, y;
      if (e.type == "D") {
        x = e.x1 + t * (e.x2 - e.x1);
        y = e.y1 + t * (e.y2 - e.y1);
      } else {
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + t * arc_sweep_deg(e) * PI / 180;
        x = e.xc + e.r * std::cos(a);
        y = e.yc + e.r * std::sin(a);
      }
      const double d = std::fabs(kerf::distance_to(ce, x, y) - kk);
      if (d > tol) ++off;
      if (d > worst) {
        worst = d;
        wx = x;
        wy = y;
      }
    }
  }
  if (gaps) out << gaps << " gaps; ";
  if (corner_arcs) out << corner_arcs << " arcs of radius k turning about a joint; ";
  if (off) out << off << " points off the kerf (worst " << worst << " at " << wx << ", " << wy << "); ";
  return out.str();
}

// The basin's hole as its job holds it: a bottom arc of radius 910 meets
// arcs of radius 25 tangent, their meeting ends 7e-9 apart before the six
// decimals (the 25's centre moved 5e-7 by them), the sweep of the 910 from
// its angles ending its path 1.4e-5 off the 25's.
std::vector<entity> basin_hole() {
  std::vector<entity> es;
  for (const char* t : {
           "-290 -100 0 25 90 180 + -290 -75 -315 -100 A",
           "-315 -100 0 -315 -346.136951 0 D",
           "-290 -346.136951 0 25 180 250.871759 + -315 -346.136951 -298.192090 -369.756638 A",
           "0 490 0 910 250.871759 289.128241 + -298.192090 -369.756638 298.192090 -369.756638 A",
           "290 -346.136951 0 25 289.128241 0 + 298.192090 -369.756638 315 -346.136951 A",
           "315 -346.136951 0 315 -100 0 D",
           "290 -100 0 25 0 90 + 315 -100 290 -75 A",
           "290 -75 0 -290 -75 0 D"})
    es.push_back(convert_from_string(t));
  return es;
}

// One element of a generated chain: a line, or an arc about c, from the
// joint before it to the joint after it.
struct piece {
  bool arc = false;
  double cx = 0, cy = 0, r = 0;
  bool ccw = true;
};

// A closed smooth contour drawn counter-clockwise, symmetric about a
// vertical axis: its right half runs from the bottom of the axis heading
// right through arcs of radii from 3k to 2 metres (one of them, at times,
// turning the other way) and lines, to the top heading left; the left half
// is its mirror.  Every joint is tangent (line-arc, arc-arc, arc-line);
// the texts then move each start by up to `gap` off the end before it, and
// each arc's angles by up to `angle` degrees off its ends; with `six` they
// are rounded to six decimals, as a job holds them.
kerf::shape tangent_chain(double k, double u, double gap, double angle, bool six, std::mt19937& rng) {
  std::uniform_real_distribution<double> uni(0, 1);
  auto log_uniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, uni(rng)); };
  auto tiny = [&](double most) {
    return uni(rng) < 0.2 ? 0.0 : (uni(rng) < 0.5 ? -1 : 1) * log_uniform(most * 1e-3, most);
  };
  // The turns of the right half's arcs, which add up to half a turn.
  const int m = 2 + static_cast<int>(uni(rng) * 4);
  std::vector<double> turn(m);
  double sum = 0;
  for (double& t : turn) sum += (t = 0.2 + uni(rng));
  const double dent = uni(rng) < 0.4 ? -(0.1 + 0.4 * uni(rng)) : 0;
  for (double& t : turn) t *= (PI - dent) / sum;
  if (dent != 0) turn.insert(turn.begin() + 1 + static_cast<long>(uni(rng) * (m - 1)), dent);
  // Walk the right half: joints (x, y) and the elements between them.
  std::vector<std::pair<double, double>> joint{{0, 0}};
  std::vector<piece> el;
  double x = 0, y = 0, h = 0;
  auto line = [&](double len) {
    x += len * std::cos(h);
    y += len * std::sin(h);
    joint.push_back({x, y});
    el.push_back({});
  };
  line(log_uniform(5 * k, 300 * u));
  for (std::size_t i = 0; i < turn.size(); ++i) {
    const double r = log_uniform(3 * k, 2000 * u), s = turn[i] > 0 ? 1 : -1;
    piece p{true, x - s * r * std::sin(h), y + s * r * std::cos(h), r, s > 0};
    h += turn[i];
    x = p.cx + s * r * std::sin(h);
    y = p.cy - s * r * std::cos(h);
    joint.push_back({x, y});
    el.push_back(p);
    if (i + 1 < turn.size() && uni(rng) < 0.5) line(log_uniform(5 * k, 300 * u));
  }
  // The top line runs left to the axis: the bottom line is made longer
  // where the top one would not reach it.
  if (x < 5 * k) {
    for (std::size_t j = 1; j < joint.size(); ++j) joint[j].first += 5 * k - x;
    for (piece& p : el) p.cx += 5 * k - x;
    x = 5 * k;
  }
  h = PI;
  line(x);
  joint.back().first = 0;
  // The whole loop: the right half, then its mirror run backwards.
  const std::size_t n = el.size();
  for (std::size_t i = n; i-- > 0;) {
    piece p = el[i];
    p.cx = -p.cx;
    el.push_back(p);
    joint.push_back({-joint[i].first, joint[i].second});
  }
  joint.pop_back();  // the last joint is the first
  // Moved to part coordinates away from the origin.
  const double ox = (uni(rng) - 0.5) * 2000 * u, oy = (uni(rng) - 0.5) * 2000 * u;
  auto num = [&](double v) {
    if (six) return fx::n6(v);
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return std::string(b);
  };
  auto deg = [](double dx, double dy) {
    const double a = std::atan2(dy, dx) * 180 / PI;
    return a < 0 ? a + 360 : a;
  };
  kerf::shape out{"tangent chain", {}};
  const std::size_t J = joint.size();
  for (std::size_t i = 0; i < J; ++i) {
    const double g = tiny(gap), phi = 2 * PI * uni(rng);
    const double px = joint[i].first + ox + g * std::cos(phi), py = joint[i].second + oy + g * std::sin(phi);
    const double qx = joint[(i + 1) % J].first + ox, qy = joint[(i + 1) % J].second + oy;
    const piece& p = el[i];
    if (!p.arc) {
      out.es.push_back(convert_from_string(num(px) + " " + num(py) + " 0 " + num(qx) + " " + num(qy) + " 0 D"));
      continue;
    }
    const double cx = p.cx + ox, cy = p.cy + oy;
    const double a1 = deg(joint[i].first + ox - cx, joint[i].second + oy - cy) + tiny(angle);
    const double a2 = deg(qx - cx, qy - cy) + tiny(angle);
    out.es.push_back(convert_from_string(num(cx) + " " + num(cy) + " 0 " + num(p.r) + " " + num(a1) + " " + num(a2) +
                                         (p.ccw ? " + " : " - ") + num(px) + " " + num(py) + " " + num(qx) + " " +
                                         num(qy) + " A"));
  }
  return out;
}

// The contour `es` (counter-clockwise) cut on `side`, starting at element
// `first`, its texts as they are: kerf::contour_of turns the contour, which
// works the arcs' angles out anew from their ends.
polyline cut_of(std::vector<entity> es, const std::string& side, std::size_t first) {
  polyline pl;
  pl.cut_type = side;
  if (side == "OUTSIDE") {
    std::reverse(es.begin(), es.end());
    for (entity& e : es) e.invert();
  }
  std::rotate(es.begin(), es.begin() + static_cast<long>(first % es.size()), es.end());
  for (const entity& e : es) pl.append(e);
  pl.findbestposition4lead();
  return pl;
}

class KerfTangent : public fx::MmTest {};

}  // namespace

// The basin's hole cut on either side at a fine and a wide kerf, either sign,
// started at two elements: the path runs across the tangent joint of the
// arcs of radius 910 and 25 at the kerf, with no loop about it.
TEST_F(KerfTangent, BasinArcsMeetWithoutACornerLoop) {
  struct row {
    const char* side;
    double k;
    std::size_t first;
  };
  const row rows[] = {{"INSIDE", 1.5, 0},  {"INSIDE", 0.1, 0},  {"INSIDE", -1.5, 0}, {"INSIDE", -0.1, 3},
                      {"OUTSIDE", 1.5, 0}, {"OUTSIDE", 0.1, 5}, {"OUTSIDE", -1.5, 3}, {"OUTSIDE", -0.1, 0},
                      {"INSIDE", 1.5, 4},  {"INSIDE", 0.1, 3}};
  for (const row& c : rows) {
    polyline pl = cut_of(basin_hole(), c.side, c.first);
    pl.generate_offset(false, c.k, std::fabs(c.k));
    const std::string fault =
        tangent_faults(pl, c.k, 0.02) + (c.k > 0 ? kerf::path_faults(pl, c.k, 0.001) : std::string());
    EXPECT_EQ(fault, "") << c.side << " k " << c.k << " from element " << c.first;
  }
}

// Generated smooth contours of tangent lines and arcs, part-sized, whose
// joints the texts leave off by up to a micrometre and whose large arcs'
// angles by up to the sixth decimal of a degree: on either side, at either
// sign of a fine or wide kerf, in millimetre and inch jobs, the path keeps
// within a few hundredths of a millimetre of the kerf all round, and never
// makes a corner piece about a joint.
TEST_F(KerfTangent, GeneratedTangentChainsRunOnAtTheKerf) {
  int cases = 0;
  for (int seed = 1; seed <= 240; ++seed) {
    const bool inch = seed % 3 == 0;
    TABLE_im = inch ? 0 : 1;
    setoptions2();
    const double u = inch ? 1 / 25.4 : 1;
    std::mt19937 rng(static_cast<unsigned>(seed) + 7000);
    const double k = (seed % 2 ? 1.5 : 0.1) * u;
    const bool six = seed % 4 != 1;
    const kerf::shape s = tangent_chain(k, u, 1e-6 * u, 1e-6, six, rng);
    for (const char* side : {"INSIDE", "OUTSIDE"})
      for (double sign : {1.0, -1.0}) {
        const std::size_t first = std::uniform_int_distribution<std::size_t>(0, s.es.size() - 1)(rng);
        polyline pl = cut_of(s.es, side, first);
        pl.generate_offset(false, sign * k, k);
        const std::string fault =
            tangent_faults(pl, k, 0.02 * u) + (sign > 0 ? kerf::path_faults(pl, k, 0.001 * u) : std::string());
        EXPECT_EQ(fault, "") << "seed " << seed << (inch ? " inch " : " mm ") << side << " k " << sign * k
                             << (six ? " six decimals" : " full digits") << ", " << s.es.size() << " elements";
        ++cases;
      }
  }
  EXPECT_EQ(cases, 960);
}

// A true small turn keeps its corner piece: a line running into an arc of
// radius 1000 (texts of six decimals) turned off tangent by a thousandth to
// half a radian, either way.  Where the path turns outward at the joint it
// gets a round of the kerf about it, sweeping the turn; where it turns
// inward, none (the pieces are trimmed where they cross).
TEST_F(KerfTangent, TrueSmallTurnsKeepTheirRoundOrTrim) {
  int rounds = 0;
  for (double turn : {1e-3, -1e-3, 0.05, -0.05, 0.5, -0.5})
    for (const char* side : {"INSIDE", "OUTSIDE"})
      for (double k : {0.1, 1.5}) {
        const double R = 1000, px = 400, py = 0;
        const double cx = px - R * std::sin(turn), cy = py + R * std::cos(turn);
        const double b = std::atan2(py - cy, px - cx) + 0.3;
        const double qx = cx + R * std::cos(b), qy = cy + R * std::sin(b);
        const std::vector<entity> es = {fx::line(0, 0, px, py), fx::arc_leaving(px, py, turn, qx, qy, "+"),
                                        fx::line(qx, qy, qx, 500), fx::line(qx, 500, 0, 500), fx::line(0, 500, 0, 0)};
        polyline pl = cut_of(es, side, 0);
        pl.generate_offset(false, k, k);
        const std::string what = std::string(side) + " k " + std::to_string(k) + " turn " + std::to_string(turn);
        EXPECT_EQ(kerf::path_faults(pl, k, 0.001), "") << what;
        // The path runs on the contour's left: inward where the contour
        // turns left.
        const bool outward = (std::string(side) == "INSIDE") == (turn < 0);
        int found = 0;
        for (const entity& e : pl.offset_entities) {
          if (e.type != "A" || std::hypot(e.xc - px, e.yc - py) > 1e-5 || std::fabs(e.r - k) > 1e-5) continue;
          ++found;
          // The six decimals move the ends of the joint's offsets by up to
          // some 2e-5 across the kerf.
          EXPECT_NEAR(std::fabs(arc_sweep_deg(e)) * PI / 180, std::fabs(turn), 2e-5 / k) << what;
        }
        EXPECT_EQ(found, outward ? 1 : 0) << what;
        rounds += found;
      }
  EXPECT_EQ(rounds, 12);
}
