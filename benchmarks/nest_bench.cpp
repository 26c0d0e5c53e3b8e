// Nesting speed: generated millimetre jobs of rectangles, L-shapes and rings
// of 20 to 200 mm, parked above a 3000 x 1500 sheet, outlines prepared as the
// nesting window prepares them on opening, nested by the plain single-
// threaded computation and by the fast one.  Prints per set the parts nested
// and not placed, the times, ms per placed part, fill, utilisation (sum of
// |area| of the nested parts / (XR x H)) and a checksum of all placements;
// both computations must give the same placements, also the fast one with
// the reuse of no-fit sums switched off ("direct"), and the jobs of 100 and
// 200 parts the placements of the golden tables (nest_golden_jobs.h).
//
// Each count runs twice: a job of distinct generated parts, and a job of
// as many parts that are copies of 10 generated ones (jobs often hold many
// copies of one part).
//
// Gears: 30 spur gears of 150 to 350 mm with 26 to 40 teeth (104 to 160
// lines each) nested at the nesting window's opening values (step 6, gap
// 5, simplify "Yes", as the window offers for contours of more than 100
// elements), and, for comparison, with the outlines thinned to every
// step-th vertex as they were before thinning kept them whole.  Prints the
// time and what the placed parts show against their true outlines:
// overlapping pairs, pairs closer than the gap, parts off the sheet.
//
// Mixed: "mixed:n" nests n parts of nine kinds at step 12 and gap 20
// (mixed_run), printing the time of every placement; "mixed:n:No" or
// "mixed:n:Yes" sets the simplify field instead of the window's choice.
//
// Lines: parts of lines cut along (straight lines, open arcs, whole
// circles cut along) of 20 to 200 mm, and for comparison plates of the
// same sizes (the straight lines' boxes, strips 1 mm wide along them, the
// rings' discs), 50 and 100 of each, nested by the plain single-
// threaded computation at the window's opening values: CPU time per placed
// part, and how the time grows from 50 to 100 parts.
//
// Usage: nest_bench [-t threads] [part counts...] [gears] [gears-no]
// [lines] [mixed:n...] (default: all cores; 50 100 200 parts, the gears
// and the lines; "gears-no" adds the gears with simplify "No")
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "nest_golden_jobs.h"
#include "nest_jobgen.h"
#include "nest_measure.h"
#include "nestrun.h"
#include "strutil.h"

namespace {

struct Outcome {
  NestRunReport report;
  double seconds = 0;
  double cpu_seconds = 0;  // of all threads
  WWdrw result;
};

unsigned g_threads = 0;

Outcome run(const drawing& job, NestMethod method, bool reuse) {
  drw = job;
  PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH);
  NestRunOptions opt;
  opt.method = method;
  opt.threads = g_threads;
  opt.reuse = reuse;
  Outcome o;
  const auto t0 = std::chrono::steady_clock::now();
  const std::clock_t c0 = std::clock();
  o.report = NESTALL("No", NestProgress(), opt);
  o.cpu_seconds = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  o.result = bestwdrw;
  return o;
}

// Weighted sum of every item's move and angle.
double checksum(const WWdrw& w) {
  double s = 0;
  for (std::size_t i = 0; i < w.items.size(); ++i) {
    const WWpart& p = w.items[i];
    s += static_cast<double>(i + 1) * (p.dx + 2 * p.dy + 3 * p.angle);
  }
  return s;
}

double utilisation(const WWdrw& w) {
  double a = 0;
  for (const WWpart& p : w.items) {
    if (p.status == NEST_NESTED) a += std::fabs(p.area);
  }
  return a / (w.xmax * w.H);
}

bool same_placements(const WWdrw& a, const WWdrw& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const WWpart& p = a.items[i];
    const WWpart& q = b.items[i];
    if (p.status != q.status || p.dx != q.dx || p.dy != q.dy || p.angle != q.angle) return false;
  }
  return true;
}

// The golden table of the job, nullptr when there is none.
const nestgolden::Placement* golden(unsigned n, bool copies, std::size_t& count) {
  using namespace nestgolden;
  const Placement* table = nullptr;
  if (n == 100 && !copies) table = MIXED_100, count = sizeof MIXED_100 / sizeof MIXED_100[0];
  if (n == 200 && !copies) table = MIXED_200, count = sizeof MIXED_200 / sizeof MIXED_200[0];
  if (n == 200 && copies) table = COPIES_200, count = sizeof COPIES_200 / sizeof COPIES_200[0];
  return table;
}

bool golden_placements(const WWdrw& w, const nestgolden::Placement* want, std::size_t count) {
  if (w.items.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const WWpart& p = w.items[i];
    if (p.status != want[i].status || p.dx != want[i].dx || p.dy != want[i].dy || p.angle != want[i].angle)
      return false;
  }
  return true;
}

void print(const char* name, const Outcome& o) {
  const unsigned placed = o.report.nested;
  std::printf("  %-6s threads %2u: nested %3u, not placed %3u, off sheet %u, %8.3f s (cpu %8.3f s), "
              "%7.2f ms/part (cpu %7.2f), fill %.4f, utilisation %.4f, XR %s, checksum %s, "
              "sums %zu computed %zu reused\n",
              name, o.report.threads, placed, o.report.canceled, o.report.off_sheet, o.seconds, o.cpu_seconds,
              placed ? o.seconds * 1000 / placed : 0.0, placed ? o.cpu_seconds * 1000 / placed : 0.0,
              o.result.fill, utilisation(o.result), double_to_string(o.result.xmax, 3).c_str(),
              double_to_string(checksum(o.result), 4).c_str(), o.report.sums, o.report.reused);
}

// The gear set at the window's opening values.  `mode` "Yes" or "No" as
// the window runs it; "every" the outlines thinned to every step-th vertex
// beforehand and nested unthinned.
bool gear_run(const drawing& job, const std::string& mode) {
  drw = job;
  PREPARE_drw_for_nestig(6, 5, 2.5);
  std::string run_mode = mode;
  if (mode == "every") {
    const int step = nest_thinning_step(drw.max_entities);
    for (part& p : drw.parts) {
      if (p.outline_off.size() > 3000) p.outline_off = shortenlongstring(p.outline_off, step);
    }
    run_mode = "No";
  }
  NestRunOptions opt;
  opt.threads = g_threads;
  const auto t0 = std::chrono::steady_clock::now();
  const NestRunReport r = NESTALL(run_mode, NestProgress(), opt);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const nestmeasure::Measure m = nestmeasure::measure(job, bestwdrw, 5, 0.05);
  std::size_t vertices = 0;
  for (const WWpart& p : bestwdrw.items) vertices += outline_chords(p.outline).size();
  std::printf("  %-5s threads %2u: %8.3f s, nested %2u, not placed %2u, overlapping pairs %u, "
              "pairs closer than the gap %u, off sheet %u, least distance %.3f, XR %s, outline vertices %zu\n",
              mode.c_str(), r.threads, seconds, r.nested, r.canceled, m.overlaps, m.close, m.off_sheet,
              m.least < 1e300 ? m.least : 0.0, double_to_string(bestwdrw.xmax, 3).c_str(), vertices);
  std::fflush(stdout);
  return mode == "every" || (m.overlaps == 0 && m.close == 0 && m.off_sheet == 0);
}

// The mixed job: n parts of 20 to 400 mm of nine kinds, every fifth a
// copy, at step 12 and gap 20 (simplify as the window offers it), on a
// sheet 1500 high and long enough for 1.25 times the parts' boxes grown by
// the gap.  Prints the time of every placement as it ends, so that a run
// too long to wait for still shows how the time grows with the placed
// parts, and what the run placed.
void mixed_run(unsigned n, const std::string& simplify) {
  double area = 0;
  const drawing job = nestgen::make_mixed_job(n, 4000 + n, 400, area);
  double grown = 0;
  for (const part& p : job.parts) grown += (p.xmax - p.xmin + 40) * (p.ymax - p.ymin + 40);
  const double H = 1500, W = std::ceil(1.25 * grown / H);
  nestgen::millimetre_sheet(W, H);
  drw = job;
  drw.update_n_polies_and_ent();
  const std::string mode = !simplify.empty() ? simplify : drw.max_entities <= 100 ? "No" : "Yes";
  PREPARE_drw_for_nestig(12, 20, 10);
  std::size_t vertices = 0;
  for (const part& p : drw.parts) vertices += outline_chords(p.outline_off).size();
  std::printf("%u mixed parts of 20 to 400 mm (every fifth a copy), step 12, gap 20, simplify %s, sheet %.0f x "
              "%.0f, %zu outline vertices\n",
              n, mode.c_str(), W, H, vertices);
  std::printf("goal: under 2 minutes on 2 threads (-t 2)\n");
  NestRunOptions opt;
  opt.threads = g_threads;
  const auto t0 = std::chrono::steady_clock::now();
  auto last = t0;
  unsigned handled = 0;
  const NestRunReport r = NESTALL(
      mode,
      [&](const WWdrw& w, double) {
        if (handled++ == 0) return;  // the model was filled
        const auto now = std::chrono::steady_clock::now();
        unsigned nested = 0;
        for (const WWpart& p : w.items) nested += p.status == NEST_NESTED;
        const WWpart& it = w.items[w.current];
        std::printf("    item %3u (%5zu vertices) %-8s after %3u placed: %8.3f s, total %8.3f s\n", w.current,
                    outline_chords(it.outline).size(), it.status.c_str(), nested,
                    std::chrono::duration<double>(now - last).count(),
                    std::chrono::duration<double>(now - t0).count());
        std::fflush(stdout);
        last = now;
      },
      opt);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("  threads %2u: %8.3f s, nested %u, not placed %u, off sheet %u, XR %s, checksum %s, sums %zu computed "
              "%zu reused\n",
              r.threads, seconds, r.nested, r.canceled, r.off_sheet, double_to_string(bestwdrw.xmax, 3).c_str(),
              double_to_string(checksum(bestwdrw), 4).c_str(), r.sums, r.reused);
  std::fflush(stdout);
}

// The line work sets: per kind, 50 and 100 parts.
void lines_run() {
  struct Kind {
    nestgen::LineKind kind;
    const char* name;
  } kinds[] = {{nestgen::LineKind::Line, "straight lines"},
               {nestgen::LineKind::Arc, "open arcs"},
               {nestgen::LineKind::Ring, "rings of line"},
               {nestgen::LineKind::Plate, "plates of the lines' boxes"},
               {nestgen::LineKind::Strip, "strips 1 mm along the lines"},
               {nestgen::LineKind::Disc, "discs of the rings"}};
  std::printf("line work, 20 to 200 mm, plain computation on one thread\n");
  std::printf("goal: per part about what plates cost, about 2x for twice the parts\n");
  for (const Kind& k : kinds) {
    double cpu[2] = {0, 0};
    const unsigned counts[2] = {50, 100};
    for (int i = 0; i < 2; ++i) {
      const drawing job = nestgen::make_line_job(k.kind, counts[i], 7000 + counts[i]);
      const Outcome o = run(job, NestMethod::Plain, true);
      cpu[i] = o.cpu_seconds;
      std::printf("  %-26s %3u: nested %3u, not placed %3u, off sheet %u, cpu %8.3f s, %7.2f ms/part, XR %s, "
                  "checksum %s\n",
                  k.name, counts[i], o.report.nested, o.report.canceled, o.report.off_sheet, o.cpu_seconds,
                  o.report.nested ? o.cpu_seconds * 1000 / o.report.nested : 0.0,
                  double_to_string(o.result.xmax, 3).c_str(), double_to_string(checksum(o.result), 4).c_str());
      std::fflush(stdout);
    }
    std::printf("  %-26s growth 50 -> 100 parts: %.2fx\n", k.name, cpu[0] > 0 ? cpu[1] / cpu[0] : 0.0);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setup_heap();
  std::vector<unsigned> sets;
  bool gears = false, gears_no = false, lines = false;
  std::vector<unsigned> mixed;
  std::vector<std::string> mixed_mode;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).rfind("mixed:", 0) == 0) {
      char* rest = nullptr;
      mixed.push_back(static_cast<unsigned>(std::strtoul(argv[i] + 6, &rest, 10)));
      mixed_mode.push_back(rest && *rest == ':' ? rest + 1 : "");
    } else if (std::string(argv[i]) == "gears") {
      gears = true;
    } else if (std::string(argv[i]) == "lines") {
      lines = true;
    } else if (std::string(argv[i]) == "gears-no") {
      gears_no = true;
    } else if (std::string(argv[i]) == "-t" && i + 1 < argc) {
      g_threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      sets.push_back(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)));
    }
  }
  if (sets.empty() && !gears && !gears_no && !lines && mixed.empty()) {
    sets = {50, 100, 200};
    gears = true;
    lines = true;
  }
  nestgen::millimetre_sheet(3000, 1500);
  std::printf("nesting on a 3000 x 1500 mm sheet, %u cores, load average %.2f\n",
              std::thread::hardware_concurrency(), load_average());
  std::printf("goal: 200 parts with the same placements, fast under 2 ms per placed part, plain under 9.7 ms\n");
  int rc = 0;
  for (unsigned n : sets) {
   for (int copies = 0; copies < 2; ++copies) {
    const drawing job = copies ? nestgen::make_copies_job(n, 10, 2024 + n) : nestgen::make_job(n, 2024 + n);
    std::printf("%u parts%s\n", n, copies ? ", copies of 10" : ", all different");
    std::fflush(stdout);
    const Outcome plain = run(job, NestMethod::Plain, true);
    print("plain", plain);
    std::fflush(stdout);
    const Outcome fast = run(job, NestMethod::Fast, true);
    print("fast", fast);
    std::fflush(stdout);
    const Outcome direct = run(job, NestMethod::Fast, false);
    print("direct", direct);
    bool same = same_placements(plain.result, fast.result) && same_placements(plain.result, direct.result);
    std::size_t count = 0;
    const nestgolden::Placement* table = golden(n, copies != 0, count);
    if (table) same = same && golden_placements(plain.result, table, count);
    std::printf("  speed-up fast/plain %.2f, reuse/direct %.2f, placements %s%s\n", plain.seconds / fast.seconds,
                direct.seconds / fast.seconds, same ? "equal" : "DIFFER", table ? " (golden table too)" : "");
    std::fflush(stdout);
    if (!same) rc = 1;
   }
  }
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed_run(mixed[i], mixed_mode[i]);
  if (gears || gears_no) {
    const drawing job = nestgen::make_gear_job(30, 30, 150, 350);
    std::printf("30 gears of 150 to 350 mm, step 6, gap 5\n");
    std::printf("goal: \"Yes\" with 0 overlapping pairs, no slower than the every-step-th thinning\n");
    std::fflush(stdout);
    if (gears) {
      if (!gear_run(job, "every")) rc = 1;
      if (!gear_run(job, "Yes")) rc = 1;
    }
    if (gears_no && !gear_run(job, "No")) rc = 1;
  }
  if (lines) lines_run();
  return rc;
}
