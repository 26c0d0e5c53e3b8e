// Real nested sheets cut: a generated job nested at the gap the nesting
// window says the kerf and lead need is cut without a pierce point, lead
// or cut that comes within the kerf of another part, while a smaller gap
// (for which the window warns) gives leads and cuts that the G-code notice
// names; the cuts it names are those an independent measure of every
// written cutting row finds within the kerf of another part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cutparams.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "nestrun.h"

namespace {

// The job nested at `gap` as the nesting window nests it, its parts moved
// where the nesting put them as the window's save moves them, and the
// G-code program cut at kerf offset and lead distance k.
program_result nest_and_cut(double gap, double k, std::size_t& placed) {
  nestgen::unit_and_sheet(1, 3000, 1500);
  drw = nestgen::make_job(24, 7);
  EXPECT_TRUE(PREPARE_drw_for_nestig(6, gap, gap * 0.5));
  COPYdrw2wdrw("No");
  placed = NESTALL("No").nested;
  nest_apply(bestwdrw, drw);
  const machine_templates t{"G21\\nG90\\nG90.1\\n", "M03\\nG01 F FEEDRATE\\n", "M05\\n", "M30\\n"};
  const std::vector<param_pair> pairs{{"FEEDRATE", "2500"}};
  return build_program(drw, t, "ARC", "ARC", pairs, k, k);
}

TEST(NestGap, AtTheNeededGapNoPierceOrLeadReachesANeighbour) {
  const double k = 3;
  std::size_t placed = 0;
  nestgen::unit_and_sheet(1, 3000, 1500);
  const double need = nest_needed_gap(k, k);
  EXPECT_EQ(nest_gap_warning(need, k, k), "");
  const program_result enough = nest_and_cut(need, k, placed);
  EXPECT_EQ(placed, 24u);
  int drawn = 0;
  for (const part& p : drw.parts) drawn += static_cast<int>(p.polylines.size());
  EXPECT_EQ(enough.contours, drawn);
  EXPECT_TRUE(enough.near_part.empty()) << enough.near_part.size() << " named, the first: " << enough.near_part[0];
  EXPECT_TRUE(enough.cut_near.empty()) << enough.cut_near.size() << " named, the first: " << enough.cut_near[0];

  // Half a millimetre less: the window warns, and the notice names leads.
  EXPECT_NE(nest_gap_warning(need - 0.5, k, k), "");
  const program_result tight = nest_and_cut(need - 0.5, k, placed);
  EXPECT_EQ(placed, 24u);
  EXPECT_FALSE(tight.near_part.empty());
}

// A lead right after a corner reaches farther from its part than one on a
// straight edge: the pierce point lies the lead distance back along the
// path and out from it, where nothing of the part is nearer than the
// corner.  Part 1's lead joins its left side 0.1 above its lower left
// corner (its first line, 0.2 long, runs up from the corner); part 2's
// upper right corner lies twice the gap from that corner, on the line
// through the pierce point.  At the gap the window asks for, the pierce
// point keeps the kerf from part 2; at the kerf and half the lead, enough
// for a straight edge, it does not, and the notice names it.
TEST(NestGap, ALeadRightAfterACornerKeepsTheKerfAtTheNeededGap) {
  const double k = 3;
  nestgen::unit_and_sheet(1, 3000, 1500);
  const machine_templates t{"G21\nG90\nG90.1\n", "M03\nG01 F FEEDRATE\n", "M05\n", "M30\n"};
  const std::vector<param_pair> pairs{{"FEEDRATE", "2500"}};
  // The pierce point, relative to the corner: the lead joins the path at
  // (-k, 0.1), its arc centre is k further out, and the pierce point k
  // back along the path.
  const double px = -2 * k, py = 0.1 - k, reach = std::hypot(px, py);
  auto near_names = [&](double gap) {
    drawing d;
    part one;
    one.append(nestgen::lines_contour({{0, 0}, {0, 0.2}, {0, 50}, {50, 50}, {50, 0}}, "OUTSIDE"));
    nestgen::finish(one);
    d.append(one);
    const double qx = 2 * gap * px / reach, qy = 2 * gap * py / reach;
    d.append(nestgen::rect_part(qx - 40, qy - 40, 40, 40));
    return build_program(d, t, "ARC", "ARC", pairs, k, k).near_part;
  };
  const double need = nest_needed_gap(k, k);
  EXPECT_NEAR(need, (k + reach) / 2, 0.06);  // the corner's reach, and a little more
  EXPECT_TRUE(near_names(need).empty()) << near_names(need)[0];
  const std::vector<std::string> named = near_names(k + k / 2 + 0.01);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0], "PART: 0 POLY: 0 near PART: 1");
}


// An independent measure of the cuts: every part's contours flattened to
// points no farther than a thousandth from them, and the written cutting
// rows of the kerf path ("B", "C", "A") looked at every fifth of a
// millimetre.
using Pt = std::pair<double, double>;
const double PI = 3.14159265358979323846;

struct material {
  std::vector<std::vector<Pt>> rings;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

// The points of an arc about (xc, yc) from angle a sweeping s (radians),
// its start included, its end not: no farther apart than `step` along it,
// or with `sag` its chords no farther than that from it.
void arc_points(double xc, double yc, double r, double a, double s, double step, std::vector<Pt>& out,
                double sag = 0) {
  if (sag > 0 && sag < r) step = r * 2 * std::acos(1 - sag / r);
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(s) * r / step)));
  for (int i = 0; i < n; ++i) out.emplace_back(xc + r * std::cos(a + s * i / n), yc + r * std::sin(a + s * i / n));
}

material material_of(const part& p) {
  material m;
  for (const polyline& pl : p.polylines) {
    std::vector<Pt> ring;
    for (const entity& e : pl.entities) {
      if (e.type == "D") {
        ring.emplace_back(e.x1, e.y1);
      } else if (e.type == "K") {
        arc_points(e.xc, e.yc, e.r, 0, 2 * PI, 1, ring, 0.001);
      } else if (e.type == "A") {
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc), b = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
        double sweep = std::fmod(b - a + 4 * PI, 2 * PI);
        if (e.dir != "+") sweep -= 2 * PI;
        arc_points(e.xc, e.yc, e.r, a, sweep, 1, ring, 0.001);
      }
    }
    for (const Pt& q : ring) {
      m.x0 = std::min(m.x0, q.first);
      m.y0 = std::min(m.y0, q.second);
      m.x1 = std::max(m.x1, q.first);
      m.y1 = std::max(m.y1, q.second);
    }
    m.rings.push_back(ring);
  }
  return m;
}

// Distance from q to the part's material, 0 inside it (inside its outline
// and outside its holes: an odd number of contours round q).
double distance_to(const material& m, const Pt& q) {
  bool in = false;
  double best = 1e300;
  for (const std::vector<Pt>& ring : m.rings)
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const Pt &a = ring[i], &b = ring[j];
      if ((a.second > q.second) != (b.second > q.second) &&
          q.first < (b.first - a.first) * (q.second - a.second) / (b.second - a.second) + a.first)
        in = !in;
      const double vx = b.first - a.first, vy = b.second - a.second, ll = vx * vx + vy * vy;
      const double t =
          ll > 0 ? std::max(0.0, std::min(1.0, ((q.first - a.first) * vx + (q.second - a.second) * vy) / ll)) : 0;
      best = std::min(best, std::hypot(a.first + t * vx - q.first, a.second + t * vy - q.second));
    }
  return in ? 0 : best;
}

// The least distance from the cutting rows of the kerf path of each
// contour (named "PART: p POLY: q" by its comment row) to the material of
// the other parts, measured up to `reach` (farther counts as reach).
std::vector<std::pair<std::string, double>> cut_distances(const drawing& d, const std::vector<gcodeline>& rows,
                                                          double reach) {
  std::vector<material> parts;
  for (const part& p : d.parts) parts.push_back(material_of(p));
  std::vector<std::pair<std::string, double>> out;
  int own = -1;
  for (const gcodeline& r : rows) {
    if (r.tag == "T") {
      const std::string where = r.text.substr(1, r.text.size() - 2);
      own = std::stoi(where.substr(6));
      out.emplace_back(where, reach);
      continue;
    }
    if (r.tag != "B" && r.tag != "C" && r.tag != "A") continue;
    std::vector<Pt> pts;
    if (r.cmd == "G01") {
      const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(r.x2 - r.x1, r.y2 - r.y1) / 0.2)));
      for (int i = 0; i < n; ++i) pts.emplace_back(r.x1 + (r.x2 - r.x1) * i / n, r.y1 + (r.y2 - r.y1) * i / n);
    } else {
      const double a = std::atan2(r.y1 - r.J, r.x1 - r.I), b = std::atan2(r.y2 - r.J, r.x2 - r.I);
      double sweep = std::fmod(b - a + 4 * PI, 2 * PI);
      if (r.cmd == "G02") sweep -= 2 * PI;
      arc_points(r.I, r.J, std::hypot(r.x1 - r.I, r.y1 - r.J), a, sweep, 0.2, pts);
    }
    pts.emplace_back(r.x2, r.y2);
    for (const Pt& q : pts)
      for (std::size_t j = 0; j < parts.size(); ++j) {
        const material& m = parts[j];
        if (static_cast<int>(j) == own || q.first < m.x0 - reach || q.first > m.x1 + reach ||
            q.second < m.y0 - reach || q.second > m.y1 + reach)
          continue;
        out.back().second = std::min(out.back().second, distance_to(m, q));
      }
  }
  return out;
}

// Nested with kerf offset and lead distance 3 at gaps the window warns of
// (1: neighbours 2 apart; 3.2: straight cuts keep the kerf, corners may
// not), rectangles, L-shapes and rings: every contour whose cut comes
// clearly within the kerf of another part is named for its cut, and none
// whose cut keeps the kerf.
TEST(NestGap, CutsWithinTheKerfOfANeighbourAreNamed) {
  const double k = 3;
  int within = 0, clear = 0;
  for (double gap : {1.0, 3.2}) {
    SCOPED_TRACE("gap " + std::to_string(gap));
    std::size_t placed = 0;
    const program_result r = nest_and_cut(gap, k, placed);
    EXPECT_EQ(placed, 24u);
    std::set<std::string> named;
    for (const std::string& n : r.cut_near) named.insert(n.substr(0, n.find(" near PART: ")));
    for (const auto& c : cut_distances(drw, gcode_file, k + 1)) {
      if (c.second < k - 0.05) {
        ++within;
        EXPECT_EQ(named.count(c.first), 1u) << c.first << " is cut " << c.second << " from another part";
      } else if (c.second > k + 0.002) {
        ++clear;
        EXPECT_EQ(named.count(c.first), 0u) << c.first << " keeps " << c.second << " from every other part";
      }
    }
    std::printf("gap %.1f: %zu named; so far %d contours cut within the kerf of another part, %d clear\n", gap,
                named.size(), within, clear);
  }
  EXPECT_GT(within, 3);
  EXPECT_GT(clear, 20);
}

// The tip of the mitre that closes a corner of 62 degrees lies 1.94 times
// the kerf offset out from the corner, farther than a lead of a third of
// the kerf offset reaches.  Part 1's corner points at part 2's corner
// along the line that halves it, twice the gap away, as two nested outlines
// that touch there place them.  At the gap the window asks for, no cut
// reaches the other part; at the gap the leads alone need, both tips do,
// and the notice names them.
TEST(NestGap, AMitreTipKeepsTheKerfAtTheNeededGap) {
  const double k = 3, dist = 1;
  nestgen::unit_and_sheet(1, 3000, 1500);
  const machine_templates t{"G21\nG90\nG90.1\n", "M03\n", "M05\n", "M30\n"};
  auto cut_near = [&](double gap) {
    drawing d;
    part wedge;
    const double half = 31 * PI / 180, a = PI / 4;
    wedge.append(nestgen::lines_contour(
        {{0, 0}, {60 * std::cos(a + half), 60 * std::sin(a + half)}, {60 * std::cos(a - half), 60 * std::sin(a - half)}},
        "OUTSIDE"));
    nestgen::finish(wedge);
    d.append(wedge);
    const double q = -2 * gap / std::sqrt(2.0);
    d.append(nestgen::rect_part(q - 40, q - 40, 40, 40));
    return build_program(d, t, "ARC", "ARC", {}, k, dist).cut_near;
  };
  const double need = nest_needed_gap(k, dist);
  EXPECT_NEAR(need, 1.5 * k, 0.011);
  EXPECT_TRUE(cut_near(need).empty()) << cut_near(need)[0];
  const double leads_need = (k + std::hypot(k + dist, dist)) / 2 + 0.01;
  EXPECT_EQ(cut_near(leads_need), (std::vector<std::string>{"PART: 0 POLY: 0 near PART: 1", "PART: 1 POLY: 1 near PART: 0"}));
}

}  // namespace
