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
  int at_limit = 0;       // verdicts that differ where the tool only just fits
  double farthest = 0;    // the largest distance between two paths compared
  std::map<std::string, int> by_kind;
  std::vector<std::string> shown, limits;
};

// An inch text's rounding (half a millionth of an inch) at each of two
// ends: a figure measured between two points of an inch job moves by up
// to this much against the same figure in millimetres.
const double INCH_ROUNDING = 2 * 0.5e-6 * 25.4;

// What differs between the cut at the origin and one moved by (dx, dy)
// or written in inches: empty when they agree.  A verdict that differs
// where the cut at the origin says the same with a tool INCH_ROUNDING
// larger or smaller (the figure lies within the inch texts' rounding of
// the limit, and the two units measured two contours that far apart) is
// counted in `o.at_limit` and named there instead.
std::string difference(const generated& g, double dx, double dy, bool inch, outcome& o) {
  polyline pl = kerf::contour_of(g.s, g.side, g.turn, g.first);
  const cut at0 = cut_of(pl.entities, g.side, g.k, 0, 0, false);
  const cut there = cut_of(pl.entities, g.side, g.k, dx, dy, inch);
  std::ostringstream out;
  if (said(at0) != said(there)) {
    out << "verdict " << said(there) << " against " << said(at0) << " at the origin";
    for (double d : {-INCH_ROUNDING, INCH_ROUNDING})
      if (said(cut_of(pl.entities, g.side, g.k + d, 0, 0, false)) == said(there)) {
        ++o.at_limit;
        if (o.limits.size() < 100) o.limits.push_back(out.str() + ", as with k " + std::to_string(g.k + d));
        return "";
      }
  }
  if (!out.str().empty() || at0.contact == self_contact_kind::crosses) return out.str();
  // The texts' rounding (half a millionth of an inch), as the path's
  // corners and crossings carry it: where two offsets cross at a flat
  // angle (the teeth of a gear hole) it moves the crossing by many times
  // itself (seen: 0.00032 mm).  The property tests' bound of 0.001 mm.
  const double tol = 1e-3;
  const double d = std::max(kerfgen::farthest(at0.path, there.path), kerfgen::farthest(there.path, at0.path));
  o.farthest = std::max(o.farthest, d);
  if (!(d <= tol)) out << "path " << d << " mm off the one at the origin";
  return out.str();
}

// Every seed from first on, each moved to a point up to 20 m away in mm
// and in inch, and in inch at the origin.
outcome run(int first, int count) {
  outcome o;
  for (int seed = first; seed < first + count; ++seed) {
    const generated g = kerfgen::generate(seed);
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 1);
    const auto p1 = kerfgen::far_point(rng), p2 = kerfgen::far_point(rng);
    const struct {
      double dx, dy;
      bool inch;
    } at[] = {{p1.first, p1.second, false}, {0, 0, true}, {p2.first, p2.second, true}};
    for (const auto& a : at) {
      ++o.cases;
      const std::size_t limits = o.limits.size();
      const std::string d = difference(g, a.dx, a.dy, a.inch, o);
      if (o.limits.size() > limits) {
        std::ostringstream w;
        w << "seed " << seed << " " << g.s.name << " " << g.side << " k " << g.k << " at " << a.dx << ", " << a.dy
          << (a.inch ? " inch" : " mm") << ": ";
        o.limits.back() = w.str() + o.limits.back();
      }
      if (d.empty()) continue;
      ++o.failed;
      o.by_kind[g.s.name.substr(0, g.s.name.find_first_of("0123456789"))]++;
      if (o.shown.size() < 30) {
        std::ostringstream w;
        w << "seed " << seed << " " << g.s.name << " " << g.side << " k " << g.k << " at " << a.dx << ", " << a.dy
          << (a.inch ? " inch" : " mm") << ": " << d;
        o.shown.push_back(w.str());
      }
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
  std::printf("kerf invariance: %d of %d cuts differ (seeds %d to %d); %d verdicts differ within the inch "
              "texts' rounding (2.54e-5 mm) of a limit; paths at most %.6f mm apart\n",
              o.failed, o.cases, first, first + count - 1, o.at_limit, o.farthest);
  for (const std::string& s : o.limits) std::printf("  at a limit: %s\n", s.c_str());
  for (const auto& kv : o.by_kind) std::printf("  %-28s %d\n", kv.first.c_str(), kv.second);
  for (const std::string& s : o.shown) std::printf("  %s\n", s.c_str());
  EXPECT_EQ(o.failed, 0);
}
