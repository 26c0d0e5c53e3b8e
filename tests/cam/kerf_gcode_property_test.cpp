// The kerf path as a machine reads it from the written program, over
// generated simple loops of lines and arcs (notches, spikes, slots and
// keyholes, tails of half circles from a 180 degree cusp, lines and arcs
// meeting a hair off tangent, tiny bulges and huge radii), each drawn as a
// hole in a plate and as an outline, converted as the conversion dialog
// converts a DXF file in a millimetre and an inch job, at kerfs from 0.05
// to 3 mm.  Every point the torch passes stays at least the kerf offset,
// less the bound the program keeps (STRAY_BOUND_MM), from the part drawn
// (its true lines and arcs), on the scrap side, and never enters the part;
// how many runs come nearer than the rounding of the written numbers alone
// allows, and how near, is printed; every drawn loop is one closed
// contour, cut once, holes before their outline; and every contour the
// program does not cut along its edge is named with a reason an
// independent offset of the drawn region confirms.
//
// The fixtures' programs are also read by the packaged RS-274 interpreter,
// as written.  A sample runs in CI; VAD_KERF_GCODE_SEEDS=first:last runs
// more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "both_units.h"
#include "cutparams.h"
#include "drawing.h"
#include "drawn_loop.h"
#include "dxf_jobs.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "machines.h"
#include "numtext.h"
#include "settings.h"
#include "testutil.h"
#include "tolerances.h"
#include "written_cut.h"

namespace {

using drawnloop::Loop;
using drawnloop::Pt;

// How far a written point may lie off its true place, in the written
// unit: half a step of the four decimals in x and in y (0.00005 * sqrt 2),
// three times over for a point of an arc (its centre, and its radius from
// a rounded centre to a rounded end).
constexpr double WRITTEN_BOUND = 3 * 0.00005 * 1.4142135623730951;

// The bound the program keeps (core/tolerances.h): a cut strays no more
// than 0.02 mm from the kerf offset of the drawn edge.  Half of it,
// CHORD_DEVIATION_MM, is the conversion's clean-ups' (lines merged while
// the merged line stays that near every vertex it drops; a bulge or ARC
// whose middle lies within the finest tolerance, 0.00254 mm, of its chord
// read as that chord).  The other half is left to the kerf offset and the
// rounding of the written numbers (WRITTEN_BOUND, at most 0.0054 mm: an
// inch job's four decimals), which fits in it.  So a cutting point may
// come that much nearer the part than the kerf offset, and never into the
// part.
constexpr double STRAY_BOUND_MM = 2 * CHORD_DEVIATION_MM;
static_assert(WRITTEN_BOUND * 25.4 < STRAY_BOUND_MM - CHORD_DEVIATION_MM,
              "the rounding of the written numbers fits in the half the clean-ups leave");

// One run: a loop drawn as a hole in a plate or as an outline, in a
// millimetre or an inch job, at a kerf in millimetres.
struct Run {
  std::string name;
  Loop loop;
  bool hole = false, inch = false, polyline = false;
  double kmm = 0;
  double plate_margin = 0;  // the plate's margin about a hole (0: 5 mm or 4 k)
};

std::string describe(const Run& r) {
  char b[160];
  std::snprintf(b, sizeof b, "%s %s %s k %.17g mm%s", r.name.c_str(), r.hole ? "hole" : "outline",
                r.inch ? "inch" : "mm", r.kmm, r.polyline ? " lwpolyline" : "");
  return b;
}

// The plate about a hole: a square margin wide all round.
Loop plate_about(const Loop& hole, double margin) {
  const auto b = drawnloop::box(hole);
  const double x0 = b.first.first - margin, y0 = b.first.second - margin;
  const double x1 = b.second.first + margin, y1 = b.second.second + margin;
  Loop p;
  for (const Pt& q : {Pt{x0, y0}, Pt{x1, y0}, Pt{x1, y1}, Pt{x0, y1}}) p.pieces.push_back({q, 0});
  return p;
}

// What the program says of each contour: "PART: p POLY: q" -> its verdicts.
std::map<std::string, std::set<std::string>> verdicts(const program_result& r) {
  std::map<std::string, std::set<std::string>> v;
  const std::pair<const std::vector<std::string>*, const char*> lists[] = {
      {&r.left_out, "left out"}, {&r.split, "split"},     {&r.touching, "touching"}, {&r.crossing, "crossing"},
      {&r.narrow, "narrow"},     {&r.no_lead, "no lead"}, {&r.cut_near, "cut near"}, {&r.near_part, "near"}};
  for (const auto& l : lists)
    for (const std::string& w : *l.first) v[w.substr(0, w.find(" near"))].insert(l.second);
  return v;
}

// The drawn part as the measure knows it: the loops and, for each, whether
// it is a hole.
struct Part {
  std::vector<Loop> loops;
  std::vector<bool> hole;

  // Exact distance to the part's edge, negative inside the part.
  double signed_distance(const Pt& p) const {
    double d = HUGE_VAL;
    bool in_part = false;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      d = std::min(d, drawnloop::distance(loops[i], p));
      if (drawnloop::inside(loops[i], p)) in_part = !in_part;
    }
    return in_part ? -d : d;
  }
};

std::string fmt(double v) { return numtext::general(v, 6); }
std::string at(const Pt& p) { return "(" + fmt(p.first) + ", " + fmt(p.second) + ")"; }

// The faults of one run: empty when the written cut is sound.  `deepest`
// gets how far the cut comes nearer the part than the kerf offset, at its
// nearest point (negative: it stays clear by that much).
std::vector<std::string> faults_of(const Run& run, bool interpret = false, double* deepest = nullptr) {
  std::vector<std::string> faults;
  if (deepest) *deepest = -HUGE_VAL;
  const double k = run.kmm;
  Part part;
  if (run.hole) {
    part.loops.push_back(plate_about(run.loop, run.plate_margin > 0 ? run.plate_margin : std::max(5.0, 4 * k)));
    part.hole.push_back(false);
  }
  part.loops.push_back(run.loop);
  part.hole.push_back(run.hole);

  std::string dxf;
  for (std::size_t i = 0; i < part.loops.size(); ++i)
    dxf += drawnloop::dxf_entities(part.loops[i], run.polyline || i + 1 < part.loops.size());
  TABLE_im = run.inch ? 0 : 1;
  setoptions2();
  std::string message;
  std::pair<int, int> open_no_area{0, 0};
  const drawing d = dxfjobs::dxf_job("kerf_gcode", dxfjobs::dxf_file(dxf), TABLE_im, &message, &open_no_area);
  if (!message.empty()) faults.push_back("the conversion says of simple closed loops: " + message);
  if (open_no_area.first || open_no_area.second)
    faults.push_back("the conversion finds " + std::to_string(open_no_area.first) + " open and " +
                     std::to_string(open_no_area.second) + " no-area contours in closed loops");

  // Each drawn loop one contour of one part, on its side.
  const double u = run.inch ? 1 / 25.4 : 1;
  std::vector<int> loop_of;  // job contour q -> drawn loop
  std::vector<std::string> where;
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p)
    for (const polyline& pl : d.parts[p].polylines) {
      // The contour's loop: the drawn one whose edge its first point lies on.
      int best = -1;
      double near = HUGE_VAL;
      if (!pl.entities.empty())
        for (std::size_t i = 0; i < part.loops.size(); ++i) {
          const double dd = drawnloop::distance(part.loops[i], {pl.entities[0].x1 / u, pl.entities[0].y1 / u});
          if (dd < near) near = dd, best = static_cast<int>(i);
        }
      loop_of.push_back(best);
      where.push_back("PART: " + std::to_string(p) + " POLY: " + std::to_string(q++));
      const bool want_hole = best >= 0 && part.hole[static_cast<std::size_t>(best)];
      if (pl.cut_type != (want_hole ? "INSIDE" : "OUTSIDE"))
        faults.push_back(where.back() + " is cut " + pl.cut_type + " though it is " +
                         (want_hole ? "a hole" : "an outline"));
    }
  if (d.parts.size() != 1 || q != static_cast<int>(part.loops.size()) ||
      std::set<int>(loop_of.begin(), loop_of.end()).size() != part.loops.size()) {
    faults.push_back("the job holds " + std::to_string(d.parts.size()) + " part(s) and " + std::to_string(q) +
                     " contour(s) for " + std::to_string(part.loops.size()) + " drawn loop(s)");
    return faults;
  }

  const double kj = k * u;
  const program_result r = build_program(d, read_templates(run.inch ? "plasma_inch" : "plasma_mm"), "ARC", "ARC",
                                         substitution_pairs(read_param_pairs(PARAMETER_FILE)), kj, 2 * kj);
  const std::map<std::string, std::set<std::string>> said = verdicts(r);
  const std::string nc = nc_text(gcode_file);
  testutil::write_file("kerf_gcode.nc", nc);
  std::string log;
  // The program as written, read by the packaged interpreter when it is
  // installed.
  if (interpret && gcodecheck::run_interpreter("kerf_gcode.nc", log) > 0)
    faults.push_back("the interpreter does not take the program: " + log.substr(0, 300));
  const double step = std::max(0.002, std::min(0.05, k / 4));
  const writtencut::Program prog = writtencut::read(nc, step);
  for (const std::string& s : prog.problems) faults.push_back("the program: " + s);
  if (prog.mm != (run.inch ? 25.4 : 1)) faults.push_back("the program's unit is not the job's");
  const double bound = WRITTEN_BOUND * (run.inch ? 25.4 : 1);
  const double delta = bound + 1e-3 * k;  // how near a measure may come to its threshold undecided
  // The least distance from the part a cutting point may keep.
  const double least = std::max(k - STRAY_BOUND_MM, 0.0);

  std::vector<int> block_of(part.loops.size(), -1);
  for (std::size_t b = 0; b < prog.blocks.size(); ++b) {
    const writtencut::Block& blk = prog.blocks[b];
    if (blk.poly < 0 || blk.poly >= q) continue;
    const int loop = loop_of[static_cast<std::size_t>(blk.poly)];
    const std::string name = "PART: " + std::to_string(blk.part) + " POLY: " + std::to_string(blk.poly);
    if (blk.torch_on.empty()) continue;
    if (block_of[static_cast<std::size_t>(loop)] >= 0) faults.push_back(name + " is cut twice");
    block_of[static_cast<std::size_t>(loop)] = static_cast<int>(b);
    // Nothing of the cut, and no pierce, in the part.
    double worst = HUGE_VAL;
    Pt worst_at{0, 0};
    for (const std::vector<Pt>* pts : {&blk.pierces, &blk.torch_on})
      for (const Pt& p : *pts) {
        const double sd = part.signed_distance(p);
        if (sd < worst) worst = sd, worst_at = p;
      }
    if (deepest) *deepest = std::max(*deepest, k - worst);
    if (worst < least)
      faults.push_back(name + " cuts " + fmt(k - worst) + " mm (" + fmt(100 * (k - worst) / k) +
                       " % of k) into the kerf at " + at(worst_at) + (worst < 0 ? ", inside the part" : ""));
    if (!blk.path.empty() &&
        std::hypot(blk.path_start.first - blk.path_end.first, blk.path_start.second - blk.path_end.second) > 2 * bound)
      faults.push_back(name + "'s cut is not closed: it starts at " + at(blk.path_start) + " and ends at " +
                       at(blk.path_end));
  }
  if (run.hole && block_of[0] >= 0 && block_of[1] >= 0 && block_of[1] > block_of[0])
    faults.push_back("the hole is cut after its plate");

  for (std::size_t c = 0; c < static_cast<std::size_t>(q); ++c) {
    const std::size_t loop = static_cast<std::size_t>(loop_of[c]);
    const Loop& drawn = part.loops[loop];
    const bool hole = part.hole[loop];
    const auto it = said.find(where[c]);
    const std::set<std::string> none;
    const std::set<std::string>& v = it == said.end() ? none : it->second;
    const bool cut = block_of[loop] >= 0;
    const std::string name = where[c] + (hole ? " (a hole)" : " (an outline)");
    if (!cut && v.count("left out") == 0 && v.count("crossing") == 0)
      faults.push_back(name + " is not cut, and not named");
    if (cut && (v.count("left out") || v.count("crossing"))) faults.push_back(name + " is cut, but named as left out");
    for (const char* w : {"crossing", "touching"})
      if (v.count(w)) faults.push_back(name + " is named " + w + ": false, the loop is simple with 0.002 mm to spare");
    if (v.count("left out")) {
      if (!hole) {
        faults.push_back(name + " is left out as vanishing: false, an outline's offset never vanishes");
      } else {
        const drawnloop::Reach wider = drawnloop::reach(drawn, true, k + delta);
        if (wider.pieces > 0)
          faults.push_back(name + " is left out as vanishing: false, a tool of radius k + " + fmt(delta) + " fits (" +
                           fmt(wider.largest) + " mm2 of room)");
      }
    }
    // Where the tool can reach, its corners round and mitred; made when
    // first asked.
    std::unique_ptr<drawnloop::Reach> reach_k[2];
    auto at_k = [&](bool mitre) -> const drawnloop::Reach& {
      if (!reach_k[mitre]) reach_k[mitre] = std::make_unique<drawnloop::Reach>(drawnloop::reach(drawn, hole, k, mitre));
      return *reach_k[mitre];
    };
    if (v.count("split")) {
      // A neck the tool all but fills may split the room only near k: open
      // at k - delta, and its small piece closed at k + delta.
      const int fewer = drawnloop::reach(drawn, hole, k - delta).pieces,
                more = drawnloop::reach(drawn, hole, k + delta).pieces;
      if (fewer < 2 && at_k(false).pieces < 2 && more < 2)
        faults.push_back(name + " is named as split at a neck: false, the tool's room is one piece at k and at k +- " +
                         fmt(delta));
    }
    // Some 20,000 points of the drawn edge at most.
    const double edge_step = std::max(std::max(step, k / 4), drawnloop::length(drawn) / 20000);
    if (v.count("narrow")) {
      const double far = std::max(drawnloop::farthest_from_reach(drawn, at_k(false), edge_step),
                                  drawnloop::farthest_from_reach(drawn, at_k(true), edge_step));
      if (far < 2 * k * 0.99 - bound)
        faults.push_back(name + " is named narrower than the tool: false, no drawn point lies farther than " +
                         fmt(far) + " mm (" + fmt(far / k) + " k) from where the tool reaches");
    }
    if (!cut) continue;
    // The cut follows the drawn edge: every drawn point within 2 k of it,
    // or as near as the tool can come.
    const writtencut::Block& blk = prog.blocks[static_cast<std::size_t>(block_of[loop])];
    const drawnloop::Chain path(blk.path.empty() ? blk.torch_on : blk.path, false);
    // A corner mitred beyond twice k is squared off by the measure, taken
    // round by the kerf path: a hundredth of k between them.
    const double tol = step + bound + 0.01 * k;
    double missed = 0;
    Pt missed_at{0, 0};
    double kept = 0;
    // The program names a stretch more than 2.02 k from its cut (the
    // tool's own radius rounds any inside corner of 60 degrees or more to
    // no farther than 2 k), but for the wedge at a sharper corner, which no
    // round tool reaches; no cut may lie farther than the tool could come.
    const std::vector<drawnloop::Wedge> wedges = drawnloop::sharp_corners(drawn, hole, k);
    for (const Pt& p : drawnloop::samples(drawn, edge_step)) {
      const double dc = path.distance(p);
      if (dc <= 2.02 * k + tol) continue;
      const double dr = std::max(at_k(false).distance_to_path_region(p), at_k(true).distance_to_path_region(p));
      if (dc > dr + tol && dc - dr > missed) missed = dc - dr, missed_at = p;
      if (!drawnloop::in_wedge(drawn, wedges, p, step + bound)) kept = std::max(kept, std::min(dc, dr));
    }
    if (missed > 0)
      faults.push_back(name + " is not cut along its edge: the drawn point " + at(missed_at) + " lies " + fmt(missed) +
                       " mm farther from the cut than from where the tool reaches");
    if (kept > 2.02 * k + tol && !v.count("narrow") && !v.count("split"))
      faults.push_back(name + " keeps material " + fmt(kept) + " mm from the cut unnamed");
  }
  return faults;
}

// The least distance between two vertices of the loop.
double closest_vertices(const Loop& l) {
  double best = HUGE_VAL;
  for (std::size_t i = 0; i < l.pieces.size(); ++i)
    for (std::size_t j = i + 1; j < l.pieces.size(); ++j)
      best = std::min(best, std::hypot(l.pieces[i].from.first - l.pieces[j].from.first,
                                       l.pieces[i].from.second - l.pieces[j].from.second));
  return best;
}

// The run of seed s: its loop, kerf, unit, side and form.
Run seeded_run(int seed, bool hole, bool inch) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  const double k = std::pow(10.0, std::uniform_real_distribution<double>(std::log10(0.05), std::log10(3))(rng));
  drawnloop::Generated g = drawnloop::generate(rng, k);
  Run r;
  r.name = "seed " + std::to_string(seed) + " " + g.features;
  r.loop = g.loop;
  // Drawn either way round, starting anywhere, away from the origin.
  if (std::uniform_int_distribution<int>(0, 1)(rng)) r.loop = drawnloop::reversed(r.loop);
  std::rotate(r.loop.pieces.begin(),
              r.loop.pieces.begin() + std::uniform_int_distribution<std::size_t>(0, r.loop.pieces.size() - 1)(rng),
              r.loop.pieces.end());
  const double far = std::uniform_real_distribution<double>(0, 1)(rng) < 0.3 ? 2000 : 200;
  r.loop = drawnloop::moved(r.loop, far, far / 2);
  if (std::getenv("VAD_KERF_GCODE_FAR")) {
    // Outside CI: anywhere up to 20 m from the origin, on a draw of its own
    // so that the loop itself is the seed's.
    std::mt19937 place(static_cast<unsigned>(seed) * 2654435761u);
    const double d = 20000 * std::sqrt(std::uniform_real_distribution<double>(0, 1)(place));
    const double a = std::uniform_real_distribution<double>(0, 6.283185307179586)(place);
    r.loop = drawnloop::moved(r.loop, d * std::cos(a), d * std::sin(a));
    r.name += " far";
  }
  // Ends of separate LINEs and ARCs closer than the joining tolerance are
  // one point to the conversion: such loops are drawn as one polyline.
  r.polyline = std::uniform_int_distribution<int>(0, 1)(rng) != 0 || closest_vertices(r.loop) < 1.2 * 0.254;
  r.hole = hole;
  r.inch = inch;
  r.kmm = k;
  return r;
}

// The kind of a fault, for the count of a long run.
std::string kind_of(const std::string& fault) {
  static const std::pair<const char*, const char*> kinds[] = {
      {"inside the part", "cut into the part"},         {"into the kerf", "cut into the kerf"},
      {"the conversion", "named at conversion"},        {"is left out as vanishing", "false verdict: vanishing"},
      {"is named crossing", "false verdict: crossing"}, {"is named touching", "false verdict: touching"},
      {"split at a neck", "false verdict: split"},      {"narrower than the tool", "false verdict: narrow"},
      {"not cut along its edge", "edge not cut"},       {"unnamed", "material kept unnamed"}};
  for (const auto& k : kinds)
    if (fault.find(k.first) != std::string::npos) return k.second;
  return "other";
}

// Runs the seeds first .. last, each as a hole and as an outline in both
// units, but those in `skip`; prints the failures; returns their runs.
std::vector<std::string> run_seeds(int first, int last, const std::set<int>& skip, int* runs = nullptr) {
  both_units::UnitSetup keep;
  testutil::copy_shipped_data();
  std::vector<std::string> failed;
  std::map<std::string, int> kinds;  // runs with a fault of each kind
  int n = 0;
  // The stricter measure: runs whose cut comes nearer the part than the
  // rounding of the written numbers alone allows, and the deepest of them.
  int nearer = 0;
  double deepest_of_all = 0;
  std::string deepest_run;
  for (int s = first; s <= last; ++s) {
    if (skip.count(s)) continue;
    for (bool hole : {true, false})
      for (bool inch : {false, true}) {
        const Run r = seeded_run(s, hole, inch);
        ++n;
        double deepest = 0;
        const std::vector<std::string> f = faults_of(r, false, &deepest);
        if (deepest > WRITTEN_BOUND * (inch ? 25.4 : 1)) {
          ++nearer;
          if (deepest > deepest_of_all) deepest_of_all = deepest, deepest_run = describe(r);
        }
        if (f.empty()) continue;
        std::string text = describe(r) + ":";
        std::set<std::string> seen;
        for (const std::string& x : f) {
          text += "\n    " + x;
          if (seen.insert(kind_of(x)).second) ++kinds[kind_of(x)];
        }
        text += "\n    loop: " + drawnloop::to_text(r.loop);
        failed.push_back(text);
        std::printf("%s\n", text.c_str());
      }
  }
  if (runs) *runs = n;
  std::printf("kerf path through the written G-code: %d of %d runs fail (seeds %d to %d)\n",
              static_cast<int>(failed.size()), n, first, last);
  for (const auto& k : kinds) std::printf("  %6d runs: %s\n", k.second, k.first.c_str());
  std::printf("  %d of %d runs cut into the kerf beyond the rounding of the written numbers%s%s\n", nearer, n,
              nearer ? ", the deepest " : "", nearer ? (fmt(deepest_of_all) + " mm: " + deepest_run).c_str() : "");
  return failed;
}

// Seeds of the CI sample whose runs fail on the present kerf path, the
// fault each shows said beside it; mending the kerf path should take them
// off (KnownFaultsOfTheSample runs them).  None at present.  Two of the
// sample come nearer the part than the rounding alone allows, within the
// stated bound, by the conversion's documented tolerances:
//  2: outline, mm, drawn as a polyline: 0.0025 mm (2.3 % of k) into the
//     kerf: a bulge whose arc lies 0.0025 mm from its chord, below the
//     finest tolerance, is read as its chord;
//  4: hole, mm, drawn as a polyline: 0.003 mm (0.15 % of k) into the kerf:
//     a tiny bulge read as its chord, 0.0046 mm long, is merged by the
//     clean-up with the line before it, whose end moves with it.
const std::set<int> KNOWN_FAULT_SEEDS = {};

}  // namespace

TEST(KerfThroughWrittenGcode, GeneratedLoopsAreCutClearOfThePartOrNamedTruly) {
  const std::vector<std::string> failed = run_seeds(1, 8, KNOWN_FAULT_SEEDS);
  EXPECT_TRUE(failed.empty()) << failed.size() << " runs fail, the first:\n" << failed.front();
}

// With VAD_KERF_GCODE_FAR set, every loop is moved up to 20 m from the
// origin as well.
TEST(KerfThroughWrittenGcode, LongRunOnRequest) {
  const char* env = std::getenv("VAD_KERF_GCODE_SEEDS");
  if (!env) GTEST_SKIP() << "set VAD_KERF_GCODE_SEEDS=first:last to run more seeds (VAD_KERF_GCODE_FAR: up to 20 m away)";
  int first = 1, last = 0;
  if (std::sscanf(env, "%d:%d", &first, &last) != 2) FAIL() << "VAD_KERF_GCODE_SEEDS=first:last, not " << env;
  int runs = 0;
  const std::vector<std::string> failed = run_seeds(first, last, {}, &runs);
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << runs << " runs fail";
}

TEST(KerfThroughWrittenGcode, DISABLED_KnownFaultsOfTheSample) {
  for (int s : KNOWN_FAULT_SEEDS) EXPECT_TRUE(run_seeds(s, s, {}).empty()) << "seed " << s;
}

namespace {

const double PI = 3.14159265358979323846;

// A loop through the points, each edge straight.
Loop polygon(const std::vector<Pt>& points) {
  Loop l;
  for (const Pt& p : points) l.pieces.push_back({p, 0});
  return l;
}

// A hole of 4 x 3 mm with a V notch of mouth w and depth h in its top
// edge, the tip off the middle by `lean`.
Loop v_notch_hole(double w, double h, double lean) {
  return polygon({{0, 0}, {4, 0}, {4, 3}, {2 + w / 2, 3}, {2 + lean, 3 + h}, {2 - w / 2, 3}, {0, 3}});
}

// A clockwise outline of seven lines, about 40 x 102 mm (2,715 mm2), with a
// spike 0.4 mm wide and 15 mm long on its bottom edge.
Loop spiked_outline() { return polygon({{0, 0}, {8, 102}, {40, 50}, {35, 0}, {20, 0}, {19.8, -15}, {19.6, 0}}); }

// A keyhole: a near-full arc of radius r about the origin whose ends meet
// a slot of width w running 2 mm along +x.
Loop keyhole(double r, double w) {
  const double x = std::sqrt(r * r - w * w / 4), sweep = 2 * PI - 2 * std::asin(w / 2 / r);
  Loop l;
  l.pieces = {{{x, w / 2}, std::tan(sweep / 4)}, {{x, -w / 2}, 0}, {{x + 2, -w / 2}, 0}, {{x + 2, w / 2}, 0}};
  return l;
}

// A 60 x 40 outline whose top edge carries a tail 20 mm high ending in two
// tangent half circles of radius 5, the first leaving the tail's side at a
// 180 degree cusp.
Loop cusp_tail_outline() {
  Loop l;
  l.pieces = {{{0, 0}, 0},   {{60, 0}, 0},  {{60, 40}, 0}, {{30, 40}, 0}, {{30, 60}, -1},
              {{20, 60}, 1}, {{10, 60}, 0}, {{10, 40}, 0}, {{0, 40}, 0}};
  return l;
}

// A generated loop (seed 21) of six lines and a half circle that leaves
// the first line at a 180 degree cusp, moved near the origin.
Loop cusp_seven() {
  Loop l = drawnloop::from_text(
      "1998.9957475531414 985.88026199797446 1;1994.8212414228917 986.38282850298185 0;"
      "1995.4697255338071 991.76938106749481 0;1986.7991008701943 992.81323281844732 0;"
      "1998.7595860817842 1022.0025677306547 0;2016.3445640445284 989.25627070052064 0;"
      "1999.6442316640569 991.26681456248741 0;");
  return drawnloop::moved(l, -1980, -980);
}

// A generated loop (seed 31734) of lines and arcs meeting a hair off
// tangent, one a tiny bulge.
Loop seed_31734() {
  return drawnloop::from_text(
      "94.470914828286112 59.795275200266602 0;68.304841438348319 134.8265044654558 -0.2925350250183385;"
      "148.67776858776864 192.85039261993984 0;232.66422580810223 197.56754647570921 1.1414866490617093e-07;"
      "346.59689221440556 92.471594730451443 0;178.71974373249103 -14.771320639391476 -0.26106992812683394;");
}

// A generated loop (seed 3040) with spikes between arcs and lines meeting
// at a few degrees, a keyhole and a tiny bulge.
Loop seed_3040() {
  return drawnloop::from_text(
      "161.70827945310339 187.36092781030146 -0;162.34364793997952 188.74379126054745 -0;"
      "215.49093828980563 194.51182133467501 -0;227.52901575215864 181.18071544206578 -0;"
      "229.16083261085871 179.80644774914938 -0.60120842213463144;229.20212677571186 179.76071811448591 -0;"
      "229.56142436241367 178.93000269452838 -0;248.33375368339185 158.14130858523021 -0;"
      "270.13039485042299 101.449222329816 0.32047924805648148;255.51276604871634 47.94325748974186 -0;"
      "265.81885394667836 20.02092413237429 0.42203341346638834;216.1981555999142 38.658822207981423 -0;"
      "186.57880422132087 24.736039275878028 0.12059308057104558;172.57327875597713 38.636923966238662 -0;"
      "143.18251019908593 56.311348441695664 -0;133.89050607748453 78.229926212672282 -0;"
      "125.50789428814113 74.676262096768625 -2.3538807234208168;124.81770870357605 76.304316304851511 -0;"
      "133.20032049291945 79.857980420755169 -0;118.22438462126907 115.1841824757921 1.7909613080087391e-07;"
      "141.59479623811308 186.49193608915073 -0;160.53291842856379 188.54727433166528 -0;");
}

struct Fixture {
  const char* name;
  Loop loop;
  bool hole;
  double kmm;
  double plate_margin;
  const char* units;  // "mm", "inch" or "both"
  // The fault the present kerf path shows, measured ("": none).
  const char* fault;
  double shift = 100;  // how far the loop is moved up and right
  // Whether the programs of its LINE and ARC drawing go through the
  // interpreter too.
  bool interpret = false;
};

std::vector<Fixture> fixtures() {
  return {
      // A hole with a V notch in a 100 mm plate, at kerf 0.75 and 0.4 % more.
      {"V notch 0.6 x 1.6", v_notch_hole(0.6, 1.6, 0), true, 0.75, 48, "both", "", 100, true},
      {"V notch 0.6 x 1.6", v_notch_hole(0.6, 1.6, 0), true, 0.753, 48, "both", ""},
      {"V notch 1.0 x 1.2 leaning", v_notch_hole(1.0, 1.2, 0.3), true, 0.75, 48, "both", ""},
      {"V notch 1.0 x 1.2 leaning", v_notch_hole(1.0, 1.2, 0.3), true, 0.753, 48, "both", ""},
      // A spiked outline of seven lines at kerf 0.45, 0.5, 0.55.
      {"spiked outline", spiked_outline(), false, 0.45, 0, "both", ""},
      {"spiked outline", spiked_outline(), false, 0.5, 0, "both", ""},
      {"spiked outline", spiked_outline(), false, 0.55, 0, "both", ""},
      // Keyhole holes where the tool fits with 0.0024 mm to spare.
      {"keyhole r 1.056 slot 0.094", keyhole(1.056, 0.094), true, 1.0536, 10, "both", "", 100, true},
      {"keyhole r 1.056 slot 0.06", keyhole(1.056, 0.06), true, 1.0536, 10, "mm", ""},
      {"keyhole r 1.056 slot 0.06", keyhole(1.056, 0.06), true, 1.0536, 10, "inch", ""},
      // The cusp-tailed outline at kerfs 0.5, 1 and 2.
      {"cusp tail", cusp_tail_outline(), false, 0.5, 0, "both", ""},
      {"cusp tail", cusp_tail_outline(), false, 1, 0, "both", ""},
      {"cusp tail", cusp_tail_outline(), false, 2, 0, "both", ""},
      // A loop with a 180 degree cusp, as a hole and as an outline.
      {"cusp of seven", cusp_seven(), true, 1.3188526602756223, 0, "both", ""},
      {"cusp of seven", cusp_seven(), false, 1.3188526602756223, 0, "both", ""},
      {"cusp of seven", cusp_seven(), false, 0.1, 0, "both", ""},
      {"cusp of seven", cusp_seven(), false, 1.5, 0, "both", ""},
      // The smallest generated loop of each kind of fault found (the loop,
      // kerf and unit of the run, as drawn).
      {"generated, seed 31734", seed_31734(), true, 2.6261948554422307, 0, "mm", "", 0},
      {"generated, seed 31734", seed_31734(), false, 2.6261948554422307, 0, "mm", "", 0},
      {"generated, seed 16136",
       drawnloop::from_text("192.81787074999664 107.51960378230581 -5.4357693690587535e-06;193.58654242050522 "
                            "86.748688014455411 -1.6397375840655922e-06;"
                            "212.52370660122523 101.16928003682706 0.42064891874429994;"),
       true, 0.35147226662751746, 0, "mm", "", 0},
      {"generated, seed 165",
       drawnloop::from_text("219.15015318931319 111.06332982753938 0;185.13893988637932 116.6580429335982 0;"
                            "192.10622785733992 76.76816155439343 1.8571419007035677e-07;"),
       false, 2.7410661165597952, 0, "mm", "", 0},
      // Within the stated bound, by the conversion's documented tolerances:
      // 0.0054 mm (7.2 % of k) into the kerf at (199.73, 99.07), where the
      // clean-up merges the lines beside the vertex (199.783, 99.116), which
      // lies 0.0054 mm off the merged line, within the chord deviation.
      {"generated, seed 669",
       drawnloop::from_text("200.5985964618618 100.86057116167733 0;199.6244692352023 100.93980565426918 0;"
                            "198.59422428859068 100.17243759623672 0;199.78349150893609 99.115876792330269 0;"
                            "200.3001244216951 98.6673751193199 0;201.12181464410671 99.940970599812289 0;"),
       false, 0.074759664490691866, 0, "mm", "", 0},
      // Within the stated bound: 0.00029 mm (0.29 % of k) into the kerf at
      // (197.096, 103.718), where a bulge whose arc lies 0.00024 mm from its
      // chord, below the finest tolerance, is read as its chord (drawn as an
      // ARC, 0.00024 mm: it is read as its chord too).
      {"generated, seed 329",
       drawnloop::from_text(
           "194.26958419098196 101.37155060766321 -6.5777104204870932e-05;200.04588648530714 105.90582021090886 0;"
           "204.20769572757294 98.22752167769606 0.0073862374262481361;199.17928285952613 95.72592648168353 0;"),
       false, 0.10083776660570903, 0, "mm", "", 0},
      // Within the stated bound: 0.0071 mm (10.2 % of k) into the kerf at
      // (203.52, 99.655), where the clean-up merges the lines beside the
      // vertex (203.583, 99.655), 0.0071 mm off the merged line.
      {"generated, seed 2001",
       drawnloop::from_text("196.07779732290379 99.102343298661836 0;197.00256097563195 102.12947243267759 0;"
                            "200.07971705537744 104.86926404282634 0;203.86685320031748 103.62491847377609 0;"
                            "203.5830422564934 99.654894111772791 0;203.38437699118052 96.701132128933992 0;"
                            "199.63420087217713 94.804928436415238 0;"),
       true, 0.069890933649114029, 0, "mm", "", 0},
      {"generated, seed 280",
       drawnloop::from_text(
           "2017.5336905708214 1005.7299883899298 0;2007.3627494749164 1011.518969608246 0.19083952455899977;"
           "1998.1841984517928 1012.8148502457117 0;1987.1242676371787 1005.7683144266043 3.751257016862218e-06;"
           "2002.7816712146926 983.03840464762538 0;2007.8008098630667 990.75885309636601 0;"
           "2009.7066406039598 989.51985398998158 -1;2010.5458385362783 990.81070981777452 0;"
           "2008.6400077953851 992.04970892415895 0;"),
       false, 0.47277963131233097, 0, "mm", "", 0},
      // An ARC of 82 km radius (a bulge of 1e-7 on a 34 mm chord) ending a
      // hair short of the arc after it, which leaves it at 30 degrees: the
      // joint closes where the two circles cross, at the drawn vertex.  (It
      // once moved 0.118 mm along the huge circle, the arc after it made to
      // start there 0.059 mm off its own circle: the crossing was taken
      // from the squares of the radii, whose last digit is a whole square
      // millimetre at that size.)
      {"generated, seed 3425",
       drawnloop::from_text(
           "216.33529145280886 72.714181112985671 -0;198.87573094049139 66.779317392632521 -0;"
           "195.51109043125189 68.630675933596507 -0;197.78494953667882 72.763164746076271 -1;"
           "194.66527508389194 74.479733255352059 -0;192.39141597846501 70.347244442872309 -0;"
           "172.88663453376944 81.079548122303194 -1.0372099839054092e-07;"
           "176.4924434023979 115.14770509644174 -0.36020094253704893;181.85256807161872 134.21663789091431 -0;"
           "191.94190017837383 141.19905229955441 -0;222.08890792797104 137.87781100560613 -0;"
           "236.81822013044808 97.857402619491666 -0;230.86996946168489 84.754904249182275 -0;"
           "232.72604254566266 83.912287242027205 -1;232.1159909794178 82.56849726113353 1;"
           "231.50593941317294 81.224707280239855 -0;229.64986632919513 82.067324287394925 -0;"
           "226.50743295926489 75.145334882251376 0.046567093771050179;"),
       true, 0.63216908950548223, 0, "mm", "", 0},
      // A tab 0.049 mm wide and 0.066 mm long whose end is a half circle
      // bent back into it, on an outline in an inch job at k 0.0735 mm:
      // the kerf path itself (found by calling it on the job's contour)
      // passed the tab's upper end corner 0.0237 mm off, where it must
      // round it at k: the G-code cut 0.0492 mm (67 % of k) into the kerf
      // at (201.201, 100.327).  The six decimals of the inch texts leave
      // that cusp 0.001 rad short of a half turn the inner way, and it was
      // taken for an inner corner.
      {"generated, seed 11428",
       drawnloop::from_text(
           "198.66715093757543 99.436794520595569 0;199.22004267943365 99.123204740115995 0;"
           "199.14265098767234 98.962916946870365 0.86492785878753187;199.15408944038322 98.956429271972965 0;"
           "199.26579649027724 99.09725404052638 0;199.57851673948826 98.919885006270192 0;"
           "199.81085033983058 98.918273822800671 0;199.81171466481939 99.042909992618007 1;"
           "199.983737886782 99.041717048630616 -1;200.15576110874463 99.040524104643211 1;"
           "200.32778433070723 99.03933116065582 0;200.32692000571845 98.914694990838484 0;"
           "200.59631267364455 98.912826810718471 0;200.71705679348239 99.177273268496279 0;"
           "200.84586031954333 99.132722433322016 0;200.72536369729445 99.195466546074996 0;"
           "201.15687585911593 100.14053834613443 0;201.1400833142805 100.24471538987952 0;"
           "201.20554672518105 100.25526759239082 -1;201.19778354751222 100.30342854164137 0;"
           "201.13232013661167 100.29287633913006 0;201.02936828602441 100.93156568296517 0;"
           "200.64880803037465 100.96915405632264 0;200.6889178977049 101.37524296099834 -1;"
           "200.24329910857696 101.41925724039869 1;199.79768031944903 101.46327151979905 0;"
           "199.75757045211878 101.05718261512337 0;199.54397232226464 101.07827994763305 0.35325558991881939;"
           "199.02778479230855 100.40526155328897 0;198.83394362793345 99.884709267882741 0;"
           "198.49879926815768 100.00029627286699 0;198.82482924106742 99.860232965707823 0;"),
       false, 0.073491930017856116, 0, "inch", "", 0},
      // A hole whose pocket behind a chain of half circles (r 0.0926 mm)
      // is reached through a neck the tool (k 0.0503 mm) all but fills:
      // the room is split at k, from k - 0.0027 to k + 0.0027 mm, and in an
      // inch job the measure's margin (0.0054 mm) reached past both ends.
      {"generated, seed 12347",
       drawnloop::from_text(
           "199.17179791489184 100.89681782750195 -0.20104837247702284;198.38989149183314 100.57172753034259 0;"
           "198.46598389712389 100.18376205721962 0;198.48192103365187 100.17714214464796 -0.78039704975012381;"
           "198.4828833585851 100.17223562544154 0;198.46983319685683 100.16413598039399 0;"
           "198.70766061414457 98.951546811776296 0;199.3657513753937 98.561092669668596 -0.21003315417628138;"
           "199.59018968754873 98.247633674994219 0;199.6985650052832 98.322393780383749 0;"
           "199.5962570753052 98.470703555501757 1;199.7487704493596 98.575911237065881 -1;"
           "199.90128382341399 98.681118918630006 1;200.05379719746838 98.786326600194144 0;"
           "200.15610512744635 98.638016825076136 0;200.67331761104762 98.994803412567862 0.00012918669902921282;"
           "201.22482622687673 100.24734821289368 0.00062446368007720854;201.41848646085933 101.19532301845376 0;"
           "200.7583809931098 101.26220981829734 0;200.80688026836086 101.74084890478373 0;"
           "200.7869821569511 101.74286512955409 0;200.73848288170004 101.26422604306769 0;"
           "199.64485296087221 101.37504076767031 0;"),
       true, 0.050271226405673317, 0, "both", "", 0},
      {"generated, seed 3040", seed_3040(), true, 1.8468925410198049, 0, "inch", "", 0},
      {"generated, seed 3040", seed_3040(), false, 1.8468925410198049, 0, "inch", "", 0},
  };
}

// The faults of a fixture in each of its units.
// With `interpret`, the program of the LINE and ARC drawing in each unit is
// read by the interpreter too.
std::vector<std::string> fixture_faults(const Fixture& f, bool interpret = false) {
  both_units::UnitSetup keep;
  std::vector<std::string> out;
  for (bool inch : {false, true}) {
    if (std::string(f.units) != "both" && (std::string(f.units) == "inch") != inch) continue;
    Run r;
    r.name = f.name;
    r.loop = drawnloop::moved(f.loop, f.shift, f.shift);
    r.hole = f.hole;
    r.inch = inch;
    r.kmm = f.kmm;
    r.plate_margin = f.plate_margin;
    for (bool polyline : {false, true}) {
      r.polyline = polyline;
      double deepest = 0;
      for (const std::string& x : faults_of(r, interpret && !polyline, &deepest))
        out.push_back(describe(r) + ": " + x);
      // The stricter measure, printed.
      if (deepest > WRITTEN_BOUND * (inch ? 25.4 : 1))
        std::printf("%s: %s mm into the kerf, beyond the rounding of the written numbers\n", describe(r).c_str(),
                    fmt(deepest).c_str());
    }
  }
  return out;
}

}  // namespace

TEST(KerfThroughWrittenGcode, FixturesAreCutClearOfThePartOrNamedTruly) {
  testutil::copy_shipped_data();
  for (const Fixture& f : fixtures()) {
    if (*f.fault) continue;
    for (const std::string& x : fixture_faults(f, f.interpret)) ADD_FAILURE() << x;
  }
}

TEST(KerfThroughWrittenGcode, DISABLED_KnownFaultFixtures) {
  testutil::copy_shipped_data();
  for (const Fixture& f : fixtures()) {
    if (!*f.fault) continue;
    for (const std::string& x : fixture_faults(f)) ADD_FAILURE() << x << "\n  known: " << f.fault;
  }
}
