// The cut of a contour does not depend on where it lies or on the job's
// unit: every generated contour cut at the origin, moved up to 20 m away
// and written in an inch job, gets the same verdict (crossing, vanished,
// split) and the same path within the texts' rounding.
//
// CI runs a sample; VAD_KERF_INVARIANCE_CASES sets how many contours a
// longer run takes (VAD_KERF_INVARIANCE_FIRST its first seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "kerf_generated.h"
#include "model_fixtures.h"

namespace {

using kerfgen::cut;
using kerfgen::cut_of;
using kerfgen::generated;
using kerfgen::said;

struct outcome {
  int cases = 0, failed = 0;
  int at_limit = 0;       // differ where the tool only just fits
  int other_piece = 0;    // split holes whose other, alike piece is cut
  int same_part = 0;      // paths apart that make the same hole or part
  double farthest = 0;    // the largest distance between two paths that agree
  std::map<std::string, int> by_kind;
  std::vector<std::string> shown, limits, parts;
};

// An inch text's rounding (half a millionth of an inch) at each of two
// ends: a figure measured between two points of an inch job moves by up
// to this much against the same figure in millimetres.
const double INCH_ROUNDING = 2 * 0.5e-6 * 25.4;

// The property tests' bound on how far apart two paths of one cut lie.
const double PATH_TOL = 1e-3;

// What differs between the cut at the origin and one moved by (dx, dy)
// or written in inches: empty when they agree.  A verdict or a path that
// differs where the cut at the origin with a tool up to INCH_ROUNDING
// larger or smaller says or takes the same (the figure lies within the
// inch texts' rounding of a limit, and the two units measured two
// contours that far apart) is counted in `o.at_limit` and named there.
// Paths farther apart that make the same hole or part within PATH_TOL, or
// differ by no more than the cut at the origin with a tool INCH_ROUNDING
// larger or smaller does, are counted in `o.same_part`: the texts'
// rounding may move a crossing at a flat angle along the offsets by many
// times itself (the tip of a narrow wedge, where the tool's reach moves so
// too), or decide for a mitre at a corner where the round only just keeps
// the distance (the mitre and the round lie in the scrap and leave the
// same corner).
std::string difference(const generated& g, const std::vector<entity>& drawn, const cut& at0, double dx, double dy,
                       bool inch, outcome& o, std::string& limit) {
  const cut there = cut_of(drawn, g.side, g.k, dx, dy, inch);
  auto again = [&](double d) { return cut_of(drawn, g.side, g.k + d, 0, 0, false); };
  kerfgen::judged j;
  const std::string d = kerfgen::difference(at0, there, again, INCH_ROUNDING, PATH_TOL, PATH_TOL, j);
  o.other_piece += j.other;
  if (j.limits > 0) {
    ++o.at_limit;
    limit = said(there) == said(at0) ? "the path of a tool up to 2.54e-5 mm larger or smaller, " + said(there)
                                     : said(there) + " against " + said(at0) + " at the origin";
  }
  if (d.empty()) {
    o.farthest = std::max(o.farthest, j.widest);
    return d;
  }
  if (said(at0) != said(there)) return d;
  const kerfgen::parts_compared p = kerfgen::compare_parts(at0, there, g.side, g.k, PATH_TOL, again, INCH_ROUNDING);
  if (p.alike || p.wedge) {
    ++o.same_part;
    limit.clear();
    return "";
  }
  return d + "; " + p.said_as(PATH_TOL);
}

// Every seed from first on, each moved to a point up to 20 m away in mm
// and in inch, and in inch at the origin.
outcome run(int first, int count) {
  outcome o;
  for (int seed = first; seed < first + count; ++seed) {
    const generated g = kerfgen::generate(seed);
    const std::vector<entity> drawn = kerf::contour_of(g.s, g.side, g.turn, g.first).entities;
    const cut at0 = cut_of(drawn, g.side, g.k, 0, 0, false);
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 1);
    const auto p1 = kerfgen::far_point(rng), p2 = kerfgen::far_point(rng);
    const struct {
      double dx, dy;
      bool inch;
    } at[] = {{p1.first, p1.second, false}, {0, 0, true}, {p2.first, p2.second, true}};
    for (const auto& a : at) {
      ++o.cases;
      const int parts = o.same_part;
      std::string limit;
      const std::string d = difference(g, drawn, at0, a.dx, a.dy, a.inch, o, limit);
      std::ostringstream w;
      w << "seed " << seed << " " << g.s.name << " " << g.side << " k " << g.k << " at " << a.dx << ", " << a.dy
        << (a.inch ? " inch" : " mm") << ": ";
      if (!limit.empty() && o.limits.size() < 100) o.limits.push_back(w.str() + limit);
      if (o.same_part > parts && o.parts.size() < 30) o.parts.push_back(w.str());
      if (d.empty()) continue;
      ++o.failed;
      o.by_kind[g.s.name.substr(0, g.s.name.find_first_of("0123456789"))]++;
      if (o.shown.size() < 30) o.shown.push_back(w.str() + d);
    }
  }
  return o;
}

int from_env(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

}  // namespace

class KerfInvariance : public fx::MmTest {};

TEST_F(KerfInvariance, CutIsTheSameWhereverTheContourLiesAndInEitherUnit) {
  const int first = from_env("VAD_KERF_INVARIANCE_FIRST", 1);
  const int count = from_env("VAD_KERF_INVARIANCE_CASES", 300);
  const outcome o = run(first, count);
  std::printf("kerf invariance: %d of %d cuts differ (seeds %d to %d); %d verdicts or paths differ within the "
              "inch texts' rounding (2.54e-5 mm) of a limit; %d split holes cut through another piece as large; %d "
              "paths more than 0.001 mm apart make the same hole or part; paths that agree at most %.6f mm apart\n",
              o.failed, o.cases, first, first + count - 1, o.at_limit, o.other_piece, o.same_part, o.farthest);
  for (const std::string& s : o.limits) std::printf("  at a limit: %s\n", s.c_str());
  for (const std::string& s : o.parts) std::printf("  the same part: %s\n", s.c_str());
  for (const auto& kv : o.by_kind) std::printf("  %-28s %d\n", kv.first.c_str(), kv.second);
  for (const std::string& s : o.shown) std::printf("  %s\n", s.c_str());
  EXPECT_EQ(o.failed, 0);
}

// Generated contours once cut differently in an inch job, each now the
// same cut or named as at a limit.  Seed 188442, a gear cut outside: the
// mitres at its teeth's tips come within 7e-5 mm of the next tooth's
// corner less than the kerf, and were taken in inches and not in
// millimetres (the slack a line keeping the distance is allowed was in the
// job's unit); the two paths lay 0.45 mm apart.  It is now the same path.
// The others differ only where the comparison says why: 729113 and 859886
// make the same part (a mitre in the scrap; the tip of a narrow wedge),
// 799515 (a slot 2.5e-5 mm narrower than the tool) and 309939 (a
// dumbbell's alike lobes) lie within the texts' rounding of a limit.
TEST_F(KerfInvariance, ContoursOnceCutDifferentlyInTheTwoUnits) {
  for (int seed : {188442, 729113, 859886, 799515, 309939}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const outcome o = run(seed, 1);
    for (const std::string& s : o.shown) ADD_FAILURE() << s;
    EXPECT_EQ(o.failed, 0);
    if (seed == 188442) {
      EXPECT_EQ(o.at_limit + o.same_part, 0);
      EXPECT_LE(o.farthest, 1e-3);
    }
  }
}
