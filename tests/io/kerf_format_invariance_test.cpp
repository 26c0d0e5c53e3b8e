// The cut of a contour does not depend on the format it came in: every
// generated contour, written as a DXF (a closed polyline with bulges, or a
// circle) and as an SVG path at the origin and at points up to 20 m away,
// read into a millimetre job and an inch job, gets the same verdicts and
// the same cut as the contour cut as drawn.
//
// - At the origin, in millimetres, against the drawn contour: the readers
//   may move a contour by up to the chord deviation (0.01 mm; SVG gives
//   arcs as curves flattened to chords, both merge lines that run on
//   within it), so the verdicts must agree but within the chord deviation
//   of a limit, and what a round tool makes of the two paths (the clipping
//   library's offset, not the program's) must agree within it.
// - Far away, and in inches, against the format's own cut at the origin:
//   the same verdicts but within the inch texts' rounding at two ends
//   (2.54e-5 mm) of a limit, and paths within 0.001 mm.  An inch cut that
//   differs more is counted, and must still agree within the chord
//   deviation: the readers' clean-up decides in the job's unit.
//
// CI runs a sample; VAD_KERF_FORMAT_CASES sets how many contours a longer
// run takes (VAD_KERF_FORMAT_FIRST its first seed).
#include <clipper.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convertjob.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "jobfile.h"
#include "kerf_generated.h"
#include "kerf_path.h"
#include "model_fixtures.h"
#include "settings.h"
#include "testutil.h"

namespace {

using dxftest::num;
using dxftest::Pairs;
using dxftest::operator+;
using kerfgen::cut;
using kerfgen::generated;
using kerfgen::said;

const double PI = 3.14159265358979323846;
const double CHORD = 0.01;     // the chord deviation the SVG reader flattens curves to, mm
const double ROUNDING = 2 * 0.5e-6 * 25.4;  // a verdict this near a limit may go either way, mm
const double PATH_TOL = 1e-3;  // paths this near are the same cut, mm

bool yes(const std::string&) { return true; }

// The box of the contour, arcs by their whole circles.
struct box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(double x, double y, double r = 0) {
    x0 = std::min(x0, x - r);
    y0 = std::min(y0, y - r);
    x1 = std::max(x1, x + r);
    y1 = std::max(y1, y + r);
  }
};

box box_of(const std::vector<entity>& es) {
  box b;
  for (const entity& e : es) {
    if (e.type == "K" || e.type == "A") b.add(e.xc, e.yc, e.r);
    if (e.type != "K") {
      b.add(e.x1, e.y1);
      b.add(e.x2, e.y2);
    }
  }
  return b;
}

// A hole is drawn inside a square plate that leaves room round it.
box plate_round(const std::vector<entity>& es, double k) {
  box b = box_of(es);
  const double m = 5 + 3 * k;
  b.x0 -= m;
  b.y0 -= m;
  b.x1 += m;
  b.y1 += m;
  return b;
}

bool is_circle(const std::vector<entity>& es) { return es.size() == 1 && es[0].type == "K"; }

// The contour moved by (dx, dy) as DXF entities: a closed polyline whose
// arcs are bulges, or a circle.
Pairs dxf_contour(const std::vector<entity>& es, double dx, double dy) {
  if (is_circle(es)) return dxftest::circle(es[0].xc + dx, es[0].yc + dy, es[0].r);
  std::vector<dxftest::Vertex> v;
  for (const entity& e : es) {
    const double bulge = e.type == "A" ? std::tan(arc_sweep_deg(e) * PI / 180 / 4) : 0;
    v.push_back({e.x1 + dx, e.y1 + dy, bulge});
  }
  return dxftest::lwpolyline(v, 1);
}

Pairs dxf_plate(const box& b) {
  return dxftest::lwpolyline({{b.x0, b.y0, 0}, {b.x1, b.y0, 0}, {b.x1, b.y1, 0}, {b.x0, b.y1, 0}}, 1);
}

// SVG user units are millimetres with y down: the job's (x, y) is drawn at
// (x, -y) and the file's top edge is put at y = 0.
std::string svg_point(double x, double y) { return num(x) + "," + num(-y); }

std::string svg_contour(const std::vector<entity>& es, double dx, double dy) {
  if (is_circle(es))
    return "<circle cx=\"" + num(es[0].xc + dx) + "\" cy=\"" + num(-(es[0].yc + dy)) + "\" r=\"" + num(es[0].r) +
           "\"/>\n";
  std::string d = "M " + svg_point(es[0].x1 + dx, es[0].y1 + dy);
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& e = es[i];
    if (e.type == "A") {
      const double sweep = arc_sweep_deg(e);
      // An SVG arc's centre comes from its ends and radius, which tell it
      // badly near a half circle: a radius 5e-7 longer than half the ends'
      // distance puts the centre of a circle of 8 mm 0.003 mm off their
      // middle.  A half circle (its radius within 1e-5 of that) is written
      // as its ends make it, as a careful drawing program writes one.
      const double half = std::hypot(e.x2 - e.x1, e.y2 - e.y1) / 2;
      const double r = e.r - half < 1e-5 ? half : e.r;
      // y down turns the sense of every arc.
      d += " A " + num(r) + " " + num(r) + " 0 " + (std::fabs(sweep) > 180 ? "1 " : "0 ") +
           (sweep > 0 ? "0 " : "1 ") + svg_point(e.x2 + dx, e.y2 + dy);
    } else if (i + 1 < es.size()) {
      d += " L " + svg_point(e.x2 + dx, e.y2 + dy);
    }
  }
  return "<path d=\"" + d + " Z\"/>\n";
}

std::string svg_plate(const box& b) {
  return "<rect x=\"" + num(b.x0) + "\" y=\"" + num(-b.y1) + "\" width=\"" + num(b.x1 - b.x0) + "\" height=\"" +
         num(b.y1 - b.y0) + "\"/>\n";
}

// The contour of `side` of the job read from a converted file, or a text
// saying what came instead.
struct read_contour {
  polyline pl;
  std::string problem;
};

read_contour from_job(const ConvertResult& r, const std::string& side) {
  read_contour c;
  if (!r.ok) {
    c.problem = "not converted: " + r.message;
    return c;
  }
  const drawing d = readfile(r.path);
  int found = 0;
  for (const part& p : d.parts)
    for (const polyline& pl : p.polylines)
      if (pl.cut_type == side && found++ == 0) c.pl = pl;
  if (found != 1) c.problem = std::to_string(found) + " " + side + " contours in the job: " + r.message;
  return c;
}

// The generated contour as `format` ("DXF" or "SVG") drawn at (dx, dy)
// and read into the job of `inch` or millimetres.
read_contour converted(const generated& g, const std::vector<entity>& es, const std::string& format, double dx,
                       double dy, bool inch) {
  TABLE_im = inch ? 0 : 1;
  setoptions2();
  const bool hole = g.side == "INSIDE";
  std::vector<entity> moved = es;
  for (entity& e : moved) e.move_rotate(dx, dy, 0, 0, 0);
  const box plate = plate_round(moved, g.k);
  ConvertResult r;
  if (format == "DXF") {
    testutil::write_file("contour.dxf",
                         dxftest::dxf_file(dxf_contour(es, dx, dy) + (hole ? dxf_plate(plate) : Pairs())));
    DXF reader;
    r = convert_dxf(reader, "contour.dxf", inch ? "0.03937007874015748" : "1", yes);
  } else {
    testutil::write_file("contour.svg",
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" "
                         "viewBox=\"0 0 100 100\">\n" +
                             (hole ? svg_plate(plate) : std::string()) + svg_contour(es, dx, dy) + "</svg>\n");
    r = convert_svg("contour.svg", 0, inch ? 0 : 1, yes);
  }
  return from_job(r, g.side);
}

cut cut_read(const read_contour& c, double k, double dx, double dy, bool inch) {
  TABLE_im = inch ? 0 : 1;
  setoptions2();
  return kerfgen::cut_of_job_contour(c.pl, k, inch ? 25.4 : 1, dx, dy);
}

struct outcome {
  int cases = 0, failed = 0;
  int at_limit = 0;     // verdicts that differ within ROUNDING of a limit
  int chord_limit = 0;   // against the drawn contour: within the chord deviation of one
  int inch_cleanup = 0;  // far or inch against the origin: the same only within the chord deviation
  int other_piece = 0;   // split holes whose other, alike piece is cut
  int unheld = 0;        // hairpins too narrow for an inch job's texts, not compared in inches
  int specks = 0;        // contours no larger than twice the chord deviation, not compared
  int wedges = 0;        // against the drawn contour: beyond the chord deviation only as a tool that much larger does
  std::vector<std::string> cleanup;
  double farthest = 0, farthest_drawn = 0;
  std::map<std::string, int> by_kind;
  std::vector<std::string> shown, limits;
};

// A format's cut at the origin against the drawn contour's (or one read
// into an inch job against the millimetre one's).  Both readers
// may move a contour by up to the chord deviation (SVG flattens its arcs
// to chords, both merge lines that run on within it), so the verdicts must
// be the same but within the chord deviation of a limit, and the hole or
// part the tool makes of each path the same within it.  The paths
// themselves may lie farther apart: a mitre where the drawn contour has a
// round corner of its arc, or two offsets that cross at a flat angle,
// whose crossing a change of the contour that small moves along them by
// many times itself.
std::string against(const cut& ref, const cut& got, const std::string& side, double k,
                    const std::function<cut(double)>& again, outcome& o) {
  kerfgen::judged j;
  const std::string d = kerfgen::difference(ref, got, again, CHORD + ROUNDING, 1e300, CHORD + PATH_TOL, j);
  o.chord_limit += j.limits;
  if (!d.empty() || said(ref) != said(got) || ref.contact == self_contact_kind::crosses || ref.vanished) return d;
  o.farthest_drawn = std::max(o.farthest_drawn, j.widest);
  // The tool's reach moves by more than the contour where it rests
  // between two sides: twice the chord deviation holds that for every
  // wedge of 60 degrees or more; in sharper ones, what the drawn
  // contour's own cut gains or loses with a tool twice the chord deviation
  // larger or smaller is allowed.
  const double tol = 2 * CHORD + 2 * PATH_TOL;
  const kerfgen::parts_compared p = kerfgen::compare_parts(ref, got, side, k, tol, again, 2 * CHORD);
  if (p.alike) return "";
  if (kerfgen::other_alike_piece(ref, got, CHORD + PATH_TOL)) {
    ++o.other_piece;
    return "";
  }
  if (p.wedge) {
    ++o.wedges;
    return "";
  }
  return p.said_as(tol) + " than of the drawn contour";
}

outcome run(int first, int count) {
  outcome o;
  for (int seed = first; seed < first + count; ++seed) {
    const generated g = kerfgen::generate(seed);
    const polyline drawn = kerf::contour_of(g.s, g.side, g.turn, g.first);
    const std::vector<entity>& es = drawn.entities;
    std::mt19937 rng(static_cast<unsigned>(seed) * 104729u + 7);
    const auto p1 = kerfgen::far_point(rng), p2 = kerfgen::far_point(rng);
    auto drawn_cut = [&](double d) { return kerfgen::cut_of(es, g.side, g.k + d, 0, 0, false); };
    const cut ref = drawn_cut(0);
    auto note = [&](const std::string& what, const std::string& d, double dx = 0, double dy = 0) {
      ++o.cases;
      if (d.empty()) return;
      ++o.failed;
      o.by_kind[what + " " + g.s.name.substr(0, g.s.name.find_first_of("0123456789"))]++;
      if (o.shown.size() < 30) {
        std::ostringstream w;
        w << "seed " << seed << " " << g.s.name << " " << g.side << " k " << g.k << ", " << what;
        if (dx != 0 || dy != 0) w << " (" << dx << ", " << dy << ")";
        w << ": " << d;
        o.shown.push_back(w.str());
      }
    };
    const struct {
      double dx, dy;
      bool inch;
    } at[] = {{p1.first, p1.second, false}, {p2.first, p2.second, true}};
    // Each format: at the origin in millimetres against the drawn
    // contour, within the chord deviation; elsewhere and in inches against
    // that, within the texts' rounding.
    // A contour within five chord deviations each way is flattened to a
    // line or to nothing by the readers (a DXF circle under 0.035 mm
    // across is cut along its line as a part of its own, an SVG one under
    // 0.005 mm is left out): no format holds it as drawn.
    {
      const box b = box_of(es);
      if (std::max(b.x1 - b.x0, b.y1 - b.y0) < 5 * CHORD) {
        ++o.specks;
        continue;
      }
    }
    for (const std::string format : {"DXF", "SVG"}) {
      const read_contour c0 = converted(g, es, format, 0, 0, false);
      if (!c0.problem.empty()) {
        note(format + " at the origin", c0.problem);
        continue;
      }
      const cut there0 = cut_read(c0, g.k, 0, 0, false);
      note(format + " at the origin", against(ref, there0, g.side, g.k, drawn_cut, o));
      auto again = [&](double d) { return cut_read(c0, g.k + d, 0, 0, false); };
      for (const auto& a : at) {
        const std::string what = format + " far" + (a.inch ? " inch" : " mm");
        // A hairpin whose sides lie nearer than an inch text can tell two
        // points apart is, in an inch job, a spike of no width; so is one
        // in an SVG read in inches whose tip is shorter than the 1e-5 inch
        // a flattened segment must span.  The SVG reader takes such a
        // spike out (as it takes out every slit of no width), the DXF
        // reader keeps it: its cut is not compared.
        if (a.inch && g.gap > 0 && g.gap < (format == "SVG" ? 1e-5 * 25.4 : ROUNDING)) {
          ++o.unheld;
          continue;
        }
        const read_contour c = converted(g, es, format, a.dx, a.dy, a.inch);
        if (!c.problem.empty()) {
          note(what, c.problem, a.dx, a.dy);
          continue;
        }
        const cut there = cut_read(c, g.k, a.dx, a.dy, a.inch);
        kerfgen::judged j;
        std::string d = kerfgen::difference(there0, there, again, ROUNDING, PATH_TOL, CHORD + PATH_TOL, j);
        o.at_limit += j.limits;
        o.other_piece += j.other;
        if (d.empty()) o.farthest = std::max(o.farthest, j.widest);
        // The readers' clean-up (lines merged where they run on within the
        // chord deviation, flattened pieces too short to keep) decides on
        // the six-decimal texts, in the job's unit, and the SVG reader's
        // chords are made in it: a merge at its limit, or a feature below
        // the chord deviation, may go another way far away or in inches.
        // The cut must then be the drawn contour's as the one at the origin
        // is.
        const std::string loose = d.empty() ? d : against(ref, there, g.side, g.k, drawn_cut, o);
        if (!d.empty() && loose.empty()) {
          ++o.inch_cleanup;
          if (o.cleanup.size() < 10)
            o.cleanup.push_back("seed " + std::to_string(seed) + " " + g.s.name + " " + what + ": " + d);
          d.clear();
        } else if (!d.empty()) {
          d += "; against the drawn contour: " + loose;
        }
        note(what, d, a.dx, a.dy);
      }
    }
  }
  TABLE_im = 1;
  setoptions2();
  return o;
}

int from_env(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

}  // namespace

TEST(KerfFormatInvariance, CutIsTheSameFromDxfAndSvgWhereverTheContourLiesAndInEitherUnit) {
  const int unit = TABLE_im;
  const int first = from_env("VAD_KERF_FORMAT_FIRST", 1);
  const int count = from_env("VAD_KERF_FORMAT_CASES", 60);
  const outcome o = run(first, count);
  TABLE_im = unit;
  setoptions2();
  std::printf("kerf from DXF and SVG: %d of %d cuts differ (seeds %d to %d); %d verdicts differ within 2.54e-5 mm of a "
              "limit and %d against the drawn contour within the chord deviation of one; paths at most %.6f mm "
              "apart (at most %.6f mm off the drawn contour's); %d cuts far away or in inches the same as the one at the "
              "origin only within the chord deviation; %d split holes cut through another piece as large; %d hairpins narrower than the inch "
              "texts' rounding not compared in inches; %d contours within 0.05 mm each way not compared; %d against the drawn contour beyond the chord deviation only where a tool that much larger or "
              "smaller cuts as far off\n",
              o.failed, o.cases, first, first + count - 1, o.at_limit, o.chord_limit, o.farthest, o.farthest_drawn,
              o.inch_cleanup, o.other_piece, o.unheld, o.specks, o.wedges);
  for (const std::string& s : o.cleanup) std::printf("  clean-up: %s\n", s.c_str());
  for (const auto& kv : o.by_kind) std::printf("  %-36s %d\n", kv.first.c_str(), kv.second);
  for (const std::string& s : o.shown) std::printf("  %s\n", s.c_str());
  EXPECT_EQ(o.failed, 0);
}

// A slot with half-circle ends and a plate with quarter-circle corners,
// turned off the axes: drawn at the origin and 18.8 km away, their arcs are
// flattened to the same chords (a half circle's sweep, worked out from its
// ends, came out a rounding above or below eight sixteenths of a turn, and
// the arc took nine segments in one place and eight in the other).
TEST(KerfFormatInvariance, ArcsOfWholeSixteenthsAreFlattenedAlikeWhereverTheyLie) {
  const double r = 1.733559, L = 34.2;
  const kerf::shape slot = {"slot", {fx::line(0, -r, L, -r), fx::arc(L, 0, r, 270, 450, "+"), fx::line(L, r, 0, r),
                                     fx::arc(0, 0, r, 90, 270, "+")}};
  const kerf::shape plate = {"plate",
                             {fx::line(5.3, 0, 81.7, 0), fx::arc(81.7, 5.3, 5.3, 270, 360, "+"),
                              fx::line(87, 5.3, 87, 72.8), fx::arc(84.05, 72.8, 2.95, 0, 90, "+"),
                              fx::line(84.05, 75.75, 1.3, 75.75), fx::arc(1.3, 74.45, 1.3, 90, 180, "+"),
                              fx::line(0, 74.45, 0, 5.3), fx::arc(5.3, 5.3, 5.3, 180, 270, "+")}};
  for (const kerf::shape& s : {slot, plate}) {
    for (double turn : {0.2635, 0.0, 1.1}) {
      SCOPED_TRACE(s.name + " turned " + num(turn));
      generated g;
      g.s = s;
      g.side = "OUTSIDE";
      g.k = 1;
      const std::vector<entity> es = kerf::contour_of(s, g.side, turn, 0).entities;
      const double dx = 11222.3, dy = -15115.6;
      const read_contour a = converted(g, es, "SVG", 0, 0, false);
      const read_contour b = converted(g, es, "SVG", dx, dy, false);
      ASSERT_TRUE(a.problem.empty() && b.problem.empty()) << a.problem << b.problem;
      ASSERT_EQ(a.pl.entities.size(), b.pl.entities.size());
      double worst = 0;
      for (std::size_t i = 0; i < a.pl.entities.size(); ++i) {
        const entity& p = a.pl.entities[i];
        const entity& q = b.pl.entities[i];
        worst = std::max({worst, std::hypot(q.x1 - dx - p.x1, q.y1 - dy - p.y1),
                          std::hypot(q.x2 - dx - p.x2, q.y2 - dy - p.y2)});
      }
      EXPECT_LE(worst, 3e-6);  // the six decimals of each, and of the drawing placed
    }
  }
  TABLE_im = 1;
  setoptions2();
}

// An SVG outline whose hairpin tip (6e-6 mm, under the 1e-5 a flattened
// segment must span) gives no chord: the chain goes on from where the
// chords before it end, stays closed, and the outline is cut.  It was
// left with a gap the tip's length, and the whole outline went uncut.
TEST(KerfFormatInvariance, OutlineWithATipTooShortToFlattenStaysOneChainAndIsCut) {
  const std::string tip[] = {"M 0,0 L 20,0 L 20,10 L 10.000006,10 L 10.000006,10.5 L 10,10.5 L 10,10 L 0,10 Z",
                             "M 10.000006,10.5 L 10,10.5 L 10,10 L 0,10 L 0,0 L 20,0 L 20,10 L 10.000006,10 Z"};
  for (const std::string& d : tip) {
    SCOPED_TRACE(d);
    testutil::write_file("tip.svg",
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" "
                         "viewBox=\"0 0 100 100\">\n<path d=\"" + d + "\"/>\n</svg>\n");
    const ConvertResult r = convert_svg("tip.svg", 50, 1, yes);
    const read_contour c = from_job(r, "OUTSIDE");
    ASSERT_TRUE(c.problem.empty()) << c.problem;
    const std::vector<entity>& es = c.pl.entities;
    ASSERT_FALSE(es.empty());
    for (std::size_t i = 0; i < es.size(); ++i) {
      const entity& e = es[i];
      const entity& next = es[(i + 1) % es.size()];
      EXPECT_LE(std::hypot(next.x1 - e.x2, next.y1 - e.y2), 1e-6) << e.text << " / " << next.text;
    }
    const cut made = cut_read(c, 0.5, 0, 0, false);
    EXPECT_FALSE(made.vanished);
    EXPECT_FALSE(made.path.empty());
  }
  TABLE_im = 1;
  setoptions2();
}
