// Prints the time the kerf path takes for a circle of radius 100 drawn as
// 10,000 and 100,000 chords (the way curves come from DXF and SVG files), at
// kerf offsets 3 and 0.1, cut as a part (OUTSIDE) and as a hole (INSIDE),
// with the goals: 100,000 chords under 1 s, and ten times the chords at most
// fifteen times the time.  Each figure is the fastest of three runs.  The
// time for each element of the path it makes is printed beside it, and the
// number of corners that turn against the circle: a circle of ten times the
// chords, written with six decimals, has many such corners and so more path
// to make.  For comparison it then times outlines ten times as large, whose
// corners all turn the circle's way.
//
// Each line ends with a hash of every path its runs made (their elements'
// texts and numbers, bit for bit): a change that should leave the paths
// alone must leave the hashes alone.
//
// Then it times the offset of a closed smooth curve fitted with arcs (a
// spline as drawing programs write it in arcs) of 500 to 4,000 arcs, cut
// as a part and as a hole at kerf offsets 1.5 and 0.1, to show how the
// time grows with the arcs: the goal is about n log n, some 2.2 times the
// time for twice the arcs.  And it times combs of 1,000 to 8,000 teeth
// (every tooth's tip on one line x = 10) at kerfs 0.3 and 0.7 (which closes
// the gaps between the teeth).
//
// It runs with the heap the program has when the run command starts it
// (VAD_PLAIN_HEAP set: the plain heap).
//
//   kerf_bench [largest]   circles of up to `largest` chords (default 100000)
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dense_outlines.h"
#include "bench_util.h"
#include "kerf_path.h"
#include "numtext.h"

namespace {

const int RUNS = 3;

// The circle as chords, counter-clockwise (a hole's way round) or
// clockwise (a part's).
std::vector<entity> chord_circle(int n, double R, bool ccw) {
  const double pi = 3.14159265358979323846;
  std::vector<entity> es;
  es.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int j = ccw ? i : n - i, k = ccw ? i + 1 : n - i - 1;
    const double a = 2 * pi * j / n, b = 2 * pi * k / n;
    es.push_back(convert_from_string(numtext::f6(R * std::cos(a)) + " " + numtext::f6(R * std::sin(a)) + " 0 " +
                                     numtext::f6(R * std::cos(b)) + " " + numtext::f6(R * std::sin(b)) + " 0 D"));
  }
  return es;
}

// The corners of the chords that turn against the way round of the
// circle: the six decimals of the texts move each vertex by up to half a
// micrometre, and once the chords are so short that this moves them by more
// than the turn at each corner, some corners turn the other way.  A part's
// path has to cut round each of these on the inside of the corner.
int corners_against(const std::vector<entity>& es, bool ccw) {
  int against = 0;
  for (std::size_t i = 0; i < es.size(); ++i) {
    const entity& a = es[i];
    const entity& b = es[(i + 1) % es.size()];
    const double turn = (a.x2 - a.x1) * (b.y2 - b.y1) - (a.y2 - a.y1) * (b.x2 - b.x1);
    if (ccw ? turn < 0 : turn > 0) ++against;
  }
  return against;
}

// FNV-1a over the bytes of `n` bytes at `p`, on from `h`.
std::uint64_t mix(std::uint64_t h, const void* p, std::size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// The hash of a path: what it says of itself and, for every element, its
// text, type, direction and numbers bit for bit.
std::uint64_t hash_of(const kerf_path& p, std::uint64_t h) {
  const int flags[2] = {p.vanished ? 1 : 0, p.loops_left_out};
  h = mix(h, flags, sizeof flags);
  for (const entity& e : p.elements) {
    for (const std::string* s : {&e.text, &e.type, &e.dir}) h = mix(h, s->c_str(), s->size() + 1);
    const double v[] = {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.r, e.a1, e.a2, e.a0};
    h = mix(h, v, sizeof v);
  }
  return h;
}

// The time on the clock; `cpu` gets the CPU time of the same run (on a
// loaded machine the clock runs on while others have the processor).
double seconds_for(const std::vector<entity>& es, double k, std::size_t& elements, double& cpu, int& left_out,
                   std::uint64_t& hash) {
  const cpu_times c0 = cpu_now();
  auto t0 = std::chrono::steady_clock::now();
  kerf_path p = offset_closed_contour(es, k);
  elements = p.elements.size();
  left_out = p.loops_left_out;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  cpu = cpu_now().total() - c0.total();
  hash = hash_of(p, hash);
  return s;
}

// The fastest of a few runs of one contour: the first run of a size also
// pays for memory the process has not touched yet.  The hash is of every
// run's path.
struct timing {
  double seconds = 1e300, cpu = 0;
  std::size_t elements = 0;
  int left_out = 0;
  std::uint64_t hash = 14695981039346656037ull;
};
timing fastest(const std::vector<entity>& es, double k) {
  timing best;
  for (int run = 0; run < RUNS; ++run) {
    double c = 0;
    const double t = seconds_for(es, k, best.elements, c, best.left_out, best.hash);
    if (t < best.seconds) {
      best.seconds = t;
      best.cpu = c;
    }
  }
  return best;
}

// The times for circles of radius R of 10,000 and 100,000 chords; `goal`
// prints how the larger compares with the goal.
void series(const char* side, double k, double R, int largest, bool goal) {
  double last = 0;
  for (int n : {10000, 100000}) {
    if (n > largest) break;
    const bool ccw = std::string(side) == "INSIDE";
    const std::vector<entity> es = chord_circle(n, R, ccw);
    const timing t = fastest(es, k);
    const double s = t.seconds, cpu = t.cpu;
    const std::size_t elements = t.elements;
    const int left_out = t.left_out;
    const std::uint64_t hash = t.hash;
    std::printf("%-7s k %-3g R %-4g %6d chords, %5d turning against the circle: %7.3f s (%.3f s of CPU), %6zu path "
                "elements (%.2f us each), %d loops left out, paths' hash %016llx, load average %.2f",
                side, k, R, n, corners_against(es, ccw), s, cpu, elements,
                1e6 * s / static_cast<double>(elements ? elements : 1), left_out,
                static_cast<unsigned long long>(hash), load_average());
    if (n == 100000 && goal)
      std::printf("  (goal: under 1 s; %.1f times the time of 10,000, goal at most 15)", s / last);
    else if (n == 100000)
      std::printf("  (%.1f times the time of 10,000)", s / last);
    std::printf("\n");
    last = s;
  }
}

// The times for the arc-fitted outline of 500 to 4,000 arcs at kerf k.
void arc_series(const char* side, double k, int largest) {
  double last = 0;
  for (int n : {500, 1000, 2000, 4000}) {
    if (n > largest) break;
    const bool ccw = std::string(side) == "INSIDE";
    const std::vector<entity> es = bench::arc_fitted_outline(n, 100, 7, ccw);
    const timing t = fastest(es, k);
    std::printf("%-7s k %-3g R 100  %5zu arcs fitted to a curve: %7.3f s (%.3f s of CPU), %6zu path elements, %d loops "
                "left out, paths' hash %016llx, load average %.2f",
                side, k, es.size(), t.seconds, t.cpu, t.elements, t.left_out, static_cast<unsigned long long>(t.hash),
                load_average());
    if (last > 0) std::printf("  (%.2f times the time of half the arcs)", t.seconds / last);
    std::printf("\n");
    last = t.seconds;
  }
}

// The times for combs of 1,000 to 8,000 teeth (4,002 to 32,002 lines) at
// kerf k: the offset's parts at the teeth's tips all start at one x.
void comb_series(const char* side, double k, int largest) {
  double last = 0;
  for (int teeth : {1000, 2000, 4000, 8000}) {
    if (4 * teeth > largest) break;
    const std::vector<entity> es = bench::comb_outline(teeth, std::string(side) == "INSIDE");
    const timing t = fastest(es, k);
    std::printf("%-7s k %-3g comb of %4d teeth, %5zu lines: %7.3f s (%.3f s of CPU), %6zu path elements, %d loops "
                "left out, paths' hash %016llx, load average %.2f",
                side, k, teeth, es.size(), t.seconds, t.cpu, t.elements, t.left_out,
                static_cast<unsigned long long>(t.hash), load_average());
    if (last > 0) std::printf("  (%.2f times the time of half the teeth)", t.seconds / last);
    std::printf("\n");
    last = t.seconds;
  }
}

}  // namespace

int main(int argc, char** argv) {
  as_the_run_command_starts(argv);
  setup_heap();
  const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
  for (const char* side : {"OUTSIDE", "INSIDE"})
    for (double k : {3.0, 0.1}) series(side, k, 100, largest, true);
  // The same outlines ten times as large: their chords are ten times as
  // long, so that the six decimals turn no corner the other way.  At k 3
  // ten times the chords make a path of ten times the elements; at k 0.1
  // the offset ends at each corner of 100,000 chords lie closer than the
  // bridge distance, and a line of a few micrometres joins them, so that
  // path has twice as many elements again.
  std::printf("for comparison, circles whose corners all turn the circle's way:\n");
  for (double k : {3.0, 0.1}) series("OUTSIDE", k, 1000, largest, false);
  std::printf("a smooth curve fitted with arcs:\n");
  for (const char* side : {"OUTSIDE", "INSIDE"})
    for (double k : {1.5, 0.1}) arc_series(side, k, largest);
  std::printf("combs, every tooth's tip at one x:\n");
  for (const char* side : {"OUTSIDE", "INSIDE"})
    for (double k : {0.3, 0.7}) comb_series(side, k, largest);
  return 0;
}
