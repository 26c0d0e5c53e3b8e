// Whole DXF conversions of a hatch: a rectangular frame holding N short
// parallel LINEs (2 mm long, 1 mm apart in rows 3 mm apart, the rows and
// the lines of a row in drawing order), for N = 25,000 to 400,000.  Every
// line is an open contour inside the frame, so the frame's cut order runs
// through N points.  Each size runs in a process of its own and prints its
// CPU time, its wall time and its peak memory (the largest resident set),
// with the hash of the job it wrote.  The job's hole order holds what the
// solver's 2-opt made of the greedy tour within its time limit, so it
// changes with the machine's speed; the greedy tour alone is then timed
// and hashed on its own.
// Runs in a folder of its own below the system's temporary folder.
//
//   hatch_bench [largest]   sizes up to `largest` lines only (default 400000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "dxfreader.h"
#include "hatch_drawing.h"
#include "settings.h"
#include "strutil.h"
#include "text_hash.h"
#include "textfile.h"
#include "tsp_solver.h"

namespace {

void run_one(int n) {
    // Rows about as long as the rows are many.
  const int per_row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n) * 3.0)));
  textfile::write_whole("bench.dxf", dxfdrawings::hatch(n, per_row));
  DXF d;
  d.scale = 1;
  d.tol = gTENTAU;
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = cpu_now().total();
  d.convert("bench.dxf");
  const double cpu = cpu_now().total() - c0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const std::string job = textfile::read_whole("bench.jb");
  std::printf("%6d lines: %zu contours, %d written, CPU %.2f s, wall %.2f s, peak memory %.0f MB, "
              "load %.1f, job %016" PRIx64 "\n",
              n, d.contours.size(), d.contours_written, cpu, wall, static_cast<double>(u.ru_maxrss) / 1024.0,
              load_average(), testutil::fnv1a(job));
  std::fflush(stdout);
  // The greedy tour alone, from the first point, through the frame's holes
  // as the conversion hands them to the solver: it depends on no time
  // limit, so its hash is comparable from build to build.
  for (const AAA& c : d.contours) {
    if (c.parent != -1 || c.children.empty()) continue;
    tsp t;
    t.SETINPUTSTRING(c.children);
    const double g0 = cpu_now().total();
    const int len = t.nearest_neighbor_basic(0);
    const double g_cpu = cpu_now().total() - g0;
    std::string order;
    for (const city* p : t.tour) order += int2string(p->id) + "|";
    std::printf("              greedy tour through %d points: CPU %.2f s, length %d, order %016" PRIx64 "\n",
                t.n_cities, g_cpu, len, testutil::fnv1a(order));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setup_heap();
  const int largest = argc > 1 ? std::atoi(argv[1]) : 400000;
  char dir[] = "/tmp/hatchbench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  TABLE_im = 1;
  setoptions2();
  std::fflush(stdout);
  for (int n : {25000, 50000, 100000, 200000, 400000}) {
    if (n > largest) break;
    const pid_t pid = fork();
    if (pid == 0) {
      run_one(n);
      std::_Exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::printf("%6d lines: the run failed\n", n);
  }
  for (const char* f : {"bench.dxf", "bench.jb", "tavro_solution.txt"}) std::remove(f);
  if (chdir("/") == 0) rmdir(dir);
  return 0;
}
