// One geometry from the job: a contour the conversion writes closed reads
// back closed, whatever the radius of its arcs, and is cut all round at the
// kerf from the drawn curves.  Drawings of closed LWPOLYLINEs (plates whose
// edges are arcs of radius 2000, plates whose edges carry bulges so small
// that their arcs are all but straight, a 2 mm hole of 64 vertices) are
// converted in millimetre and inch jobs; the job must hold each contour in
// one number form with every joint reading alike on both sides, each arc
// must end where the job says it ends, and the written G-code must cut
// every contour at the kerf from the exact drawn curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../io/dxfreader_testutil.h"
#include "both_units.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "entity.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "geom_text.h"
#include "jobfile.h"
#include "kerf_path.h"
#include "machines.h"
#include "numtext.h"
#include "settings.h"
#include "testutil.h"
#include "tolerances.h"

namespace {

using both_units::in_both_units;
using dxftest::Vertex;

const double PI = 3.14159265358979323846;

// How far a cutting point may lie from the kerf line of the drawn edge, in
// the job unit: the rows' four decimals put each printed point and each
// arc centre up to half a step off in x and in y, and the job's six
// decimals add next to nothing.
const double ROW_BOUND = 2 * 0.00005 * std::sqrt(2.0) + 1e-5;

// How far an arc's end, reckoned from its centre, radius and sweep as the
// cut reads them, may lie from the end point the job holds: the rounding of
// the centre, the radius and the end point to six decimals.
const double END_GRAIN = 4e-6;

// One edge of a closed LWPOLYLINE: from vertex P to the next vertex Q, a
// straight line for bulge 0, else the arc of sweep 4 atan(bulge)
// (counter-clockwise for a positive bulge).
struct Edge {
  double px, py, qx, qy;
  bool arc = false;
  double cx = 0, cy = 0, r = 0;
};

std::vector<Edge> edges_of(const std::vector<Vertex>& v, double u) {
  std::vector<Edge> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    Edge e{a.x * u, a.y * u, b.x * u, b.y * u};
    if (a.bulge != 0) {
      const double half = 2 * std::atan(a.bulge);  // half the sweep
      const double c = std::hypot(e.qx - e.px, e.qy - e.py);
      const double mx = (e.px + e.qx) / 2, my = (e.py + e.qy) / 2;
      // The centre lies left of the chord for a counter-clockwise arc.
      const double d = c / 2 / std::tan(half);
      e.arc = true;
      e.cx = mx - d * (e.qy - e.py) / c;
      e.cy = my + d * (e.qx - e.px) / c;
      e.r = std::fabs(c / 2 / std::sin(half));
    }
    out.push_back(e);
  }
  return out;
}

// Distance from (x, y) to the drawn loop: to each line, and to each arc
// (all of them less than half a turn here: the nearest point of the circle
// is on the arc when it lies beyond the chord from the centre).
double to_loop(const std::vector<Edge>& loop, double x, double y) {
  double best = HUGE_VAL;
  for (const Edge& e : loop) {
    const double dx = e.qx - e.px, dy = e.qy - e.py, l2 = dx * dx + dy * dy;
    const double ends = std::min(std::hypot(x - e.px, y - e.py), std::hypot(x - e.qx, y - e.qy));
    if (!e.arc) {
      const double t = std::min(1.0, std::max(0.0, ((x - e.px) * dx + (y - e.py) * dy) / l2));
      best = std::min(best, std::hypot(x - e.px - t * dx, y - e.py - t * dy));
      continue;
    }
    const double rho = std::hypot(x - e.cx, y - e.cy);
    const double nx = e.cx + e.r * (x - e.cx) / rho, ny = e.cy + e.r * (y - e.cy) / rho;
    const double side_n = dx * (ny - e.py) - dy * (nx - e.px);
    const double side_c = dx * (e.cy - e.py) - dy * (e.cx - e.px);
    best = std::min(best, (side_n > 0) != (side_c > 0) ? std::fabs(rho - e.r) : ends);
  }
  return best;
}

drawing converted(const std::string& dxf, int table_im, std::string& message) {
  testutil::write_file("plate.dxf", dxf);
  DXF reader;
  const ConvertResult r =
      convert_dxf(reader, "plate.dxf", table_im ? "1" : "0.03937007874015748", [](const std::string&) { return true; });
  EXPECT_TRUE(r.ok) << r.message;
  message = r.message;
  return r.ok ? readfile(r.path) : drawing();
}

// The decimals of a number item ("12.50" has 2); -1 for no number.
int decimals(const std::string& item) {
  bool ok = false;
  numtext::to_double(item, &ok);
  if (!ok) return -1;
  const std::size_t point = item.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(item.size() - point - 1);
}

// Checks that the job holds each contour in one number form (every
// coordinate, radius and arc angle with as many decimals as the others;
// the z items aside), that each element starts with the very texts the one
// before it ends with, round to the first, and that each arc starts and
// ends, as its centre, radius, start angle and sweep place it, at the end
// points it holds.
void expect_closed_as_written(const drawing& d) {
  int q = 0;
  for (const part& p : d.parts) {
    for (const polyline& pl : p.polylines) {
      SCOPED_TRACE("contour " + std::to_string(q++));
      ASSERT_FALSE(pl.entities.empty());
      int form = -2;
      std::vector<std::pair<std::string, std::string>> starts, ends;
      for (const entity& e : pl.entities) {
        const std::vector<std::string> it = entity_items(e.text);
        ASSERT_TRUE(e.type == "D" || e.type == "A") << e.text;
        const std::vector<std::size_t> numbers =
            e.type == "D" ? std::vector<std::size_t>{0, 1, 3, 4} : std::vector<std::size_t>{0, 1, 3, 4, 5, 7, 8, 9, 10};
        for (std::size_t i : numbers) {
          ASSERT_LT(i, it.size()) << e.text;
          if (form == -2) form = decimals(it[i]);
          EXPECT_EQ(decimals(it[i]), form) << "item " << i << " of " << e.text;
        }
        const std::size_t s = e.type == "D" ? 0 : 7;
        const std::size_t t = e.type == "D" ? 3 : 9;
        starts.push_back({it[s], it[s + 1]});
        ends.push_back({it[t], it[t + 1]});
        if (e.type != "A") continue;
        const double a = e.a1 * PI / 180, b = (e.a1 + arc_sweep_deg(e)) * PI / 180;
        EXPECT_LE(std::hypot(e.xc + e.r * std::cos(a) - e.x1, e.yc + e.r * std::sin(a) - e.y1), END_GRAIN) << e.text;
        EXPECT_LE(std::hypot(e.xc + e.r * std::cos(b) - e.x2, e.yc + e.r * std::sin(b) - e.y2), END_GRAIN) << e.text;
      }
      for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(ends[i], starts[(i + 1) % starts.size()]) << "joint after element " << i;
    }
  }
}

// The cutting points (rows "B", "C", "A": the contour, not the leads) of
// the program for d at kerf k, contour by contour, at most `step` apart,
// as a machine reads the rows; `notice` and `cut` get the program's.
std::vector<std::vector<std::pair<double, double>>> cutting_points(const drawing& d, double k, double step,
                                                                  std::string& notice, int& cut) {
  const program_result r =
      build_program(d, read_templates(TABLE_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                    substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * k);
  notice = program_notice(r);
  cut = r.contours;
  EXPECT_TRUE(gcodecheck::check_nc_text(nc_text(gcode_file)).empty());
  std::vector<std::vector<std::pair<double, double>>> out;
  std::vector<std::pair<double, double>> points;
  double x = 0, y = 0;
  for (const gcodeline& row : gcode_file) {
    if (row.tag == "T") out.emplace_back();
    const double x0 = x, y0 = y;
    if (row.cmd.empty() || !gcodecheck::move_points(row.text, x0, y0, step, points, x, y)) continue;
    if (!out.empty() && (row.tag == "B" || row.tag == "C" || row.tag == "A"))
      out.back().insert(out.back().end(), points.begin(), points.end());
  }
  return out;
}

// A drawn loop in job units and its corners, near which the path may go
// round by a mitre (farther than the kerf, never nearer).
struct Loop {
  std::vector<Edge> edges;
  std::vector<std::pair<double, double>> corners;
};

Loop loop_of(const std::vector<Vertex>& v, double u, bool corners) {
  Loop l{edges_of(v, u), {}};
  if (corners)
    for (const Vertex& p : v) l.corners.push_back({p.x * u, p.y * u});
  return l;
}

// Converts `dxf` (closed LWPOLYLINEs, `loops` in the job's order of their
// contours), checks the job as expect_closed_as_written does, and the
// program at each kerf: nothing named, every contour cut, every cutting
// point at the kerf from its drawn loop within ROW_BOUND and `more` (or no
// nearer than that near a corner).
void expect_cut_as_drawn(const std::string& dxf, const std::vector<Loop>& loops, int table_im, double u,
                         std::initializer_list<double> kerfs_mm, double more = 0) {
  std::string message;
  const drawing d = converted(dxf, table_im, message);
  EXPECT_EQ(message, "");
  std::size_t n = 0;
  for (const part& p : d.parts) n += p.polylines.size();
  ASSERT_EQ(n, loops.size());
  expect_closed_as_written(d);
  for (double kmm : kerfs_mm) {
    SCOPED_TRACE("kerf " + numtext::general(kmm) + " mm");
    const double k = kmm * u;
    std::string notice;
    int cut = 0;
    const auto pts = cutting_points(d, k, 0.05 * u, notice, cut);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(cut, static_cast<int>(n));
    ASSERT_EQ(pts.size(), n);
    for (std::size_t q = 0; q < n; ++q) {
      double worst = 0;
      std::pair<double, double> at{0, 0};
      for (const auto& m : pts[q]) {
        const double dist = to_loop(loops[q].edges, m.first, m.second);
        bool near_corner = false;
        for (const auto& c : loops[q].corners)
          near_corner = near_corner || std::hypot(m.first - c.first, m.second - c.second) < 3 * k;
        const double off = near_corner ? std::max(0.0, k - dist) : std::fabs(dist - k);
        if (off > worst) {
          worst = off;
          at = m;
        }
      }
      EXPECT_GT(pts[q].size(), 10u) << "contour " << q;
      EXPECT_LE(worst, ROW_BOUND + more) << "contour " << q << " at (" << at.first << ", " << at.second << ")";
    }
  }
}

std::string polylines_dxf(const std::vector<std::vector<Vertex>>& loops) {
  dxftest::Pairs all;
  using dxftest::operator+;
  for (const auto& v : loops) all = all + dxftest::lwpolyline(v, 1);
  return dxftest::dxf_file(all);
}

// The bulge of an arc of radius r over a chord c, counter-clockwise.
double bulge_for(double c, double r) { return std::tan(std::asin(c / (2 * r)) / 2); }

}  // namespace

// A 300 x 100 plate whose four edges are arcs of radius 2000 bulging out:
// the angles of its arcs, written with six decimals, put their ends up to
// 2e-5 from the end points the job holds, so that the plate read back from
// its job was open at its corners.  Its arcs end where the job says, every
// joint reads alike on both sides, and the plate is cut all round at the
// kerf from the drawn arcs.  The same with arcs of radius 20000.
TEST(JobGeometry, APlateOfLargeRadiusArcsReadsBackClosed) {
  in_both_units([](int table_im, double u) {
    for (double r : {2000.0, 20000.0}) {
      SCOPED_TRACE("radius " + numtext::general(r));
      const std::vector<Vertex> plate{
          {0, 0, bulge_for(300, r)}, {300, 0, bulge_for(100, r)}, {300, 100, bulge_for(300, r)}, {0, 100, bulge_for(100, r)}};
      expect_cut_as_drawn(polylines_dxf({plate}), {loop_of(plate, u, true)}, table_im, u, {0.1, 1.5});
    }
  });
}

// A 300 x 100 plate drawn as an LWPOLYLINE whose edges carry tiny bulges
// (sagittas of 0.003 to 0.03 mm, radii up to 3.75 km), some bulging in,
// some out: at kerf 0.1 the plate was left out of the program as vanishing,
// or cut along less than a millimetre of its outline, because the sweeps of
// its arcs, taken from their six-decimal angles, ended up to 0.03 mm from
// the ends the job holds.  It is cut all round at the kerf from the drawn
// arcs, in both units and at a fine and a wide kerf.
TEST(JobGeometry, APlateWithTinyBulgesIsCutAllRound) {
  const double bulges[][4] = {
      {2e-5, 2e-5, 2e-5, 2e-5}, {5e-5, -5e-5, 5e-5, -5e-5}, {1e-4, 2e-5, -1e-4, 3e-5}, {-3e-5, 0, 2e-4, -2e-5}};
  in_both_units([&](int table_im, double u) {
    for (const auto& b : bulges) {
      SCOPED_TRACE("bulges " + numtext::general(b[0]) + " " + numtext::general(b[1]) + " " + numtext::general(b[2]) +
                   " " + numtext::general(b[3]));
      const std::vector<Vertex> plate{{0, 0, b[0]}, {300, 0, b[1]}, {300, 100, b[2]}, {0, 100, b[3]}};
      // An edge whose arc lies within gTENTHTAU of its chord is read as
      // that chord.
      expect_cut_as_drawn(polylines_dxf({plate}), {loop_of(plate, u, true)}, table_im, u, {0.1, 1.5}, gTENTHTAU);
    }
  });
}

// A hole of 2 mm drawn as a closed LWPOLYLINE of 64 vertices in a 100 mm
// plate, turned by several angles: the clean-up merges its edges into a
// polygon of 22 sides, and in an inch job the merged sides were written
// with six decimals while the closing side kept the reader's ten.  Its
// joints then lay up to 5e-7 inch apart and the hole was named as crossing
// or running along itself and left out of the program.  Each contour now
// has one number form and closes exactly; the hole is cut at the kerf from
// its drawn polygon (within the chord deviation the merge may move it).
TEST(JobGeometry, ASmallPolylineHoleKeepsOneNumberFormAndIsCut) {
  const std::vector<Vertex> plate{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  in_both_units([&](int table_im, double u) {
    for (int turn : {0, 4, 10, 17, 31}) {
      SCOPED_TRACE("turned by " + std::to_string(turn));
      std::vector<Vertex> hole;
      for (int i = 0; i < 64; ++i) {
        const double a = 2 * PI * i / 64 + turn * 0.0123;
        hole.push_back({50 + std::cos(a), 50 + std::sin(a), 0});
      }
      // The merged sides stay within the chord deviation of the drawn ones.
      expect_cut_as_drawn(polylines_dxf({plate, hole}), {loop_of(hole, u, false), loop_of(plate, u, true)}, table_im,
                          u, {0.1}, chord_deviation());
    }
  });
}
