// Prints the point-order solver's run time for random point sets of 50 to
// 2,000 points (coordinates as the readers pass them: job units times 100
// on a 2000 x 1000 table), with the goals for 1,000 points (under 1 s) and
// 2,000 points (under 8 s).  Run it from a scratch folder: the solver writes
// its solution file into the working folder.  The goals are the time the
// user waits (on the clock); from 100 points the starts run on up to 8
// threads, so the CPU time, summed over them, is printed beside it with the
// load average.
//
//   tsp_bench [largest]   sizes up to `largest` points only (default 2000)
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench_util.h"
#include "strutil.h"
#include "tsp_solver.h"

int main(int argc, char** argv) {
  setup_heap();
  const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> xs(0, 200000), ys(0, 100000);
  for (int n : {50, 200, 500, 1000, 2000}) {
    if (n > largest) break;
    std::string input;
    for (int i = 0; i < n; ++i) input += int2string(xs(rng)) + " " + int2string(ys(rng)) + " " + int2string(i) + "|";
    tsp t;
    t.SETINPUTSTRING(input);
    auto t0 = std::chrono::steady_clock::now();
    std::clock_t c0 = std::clock();
    int len = t.nearest_neighbor();
    double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const char* goal = n == 1000 ? "  (goal: under 1 s)" : n == 2000 ? "  (goal: under 8 s)" : "";
    std::printf("%4d points: %9.3f s (%.3f s of CPU), tour length %d, load average %.2f%s\n", n, s, cpu, len,
                load_average(), goal);
    std::fflush(stdout);
  }
  return 0;
}
