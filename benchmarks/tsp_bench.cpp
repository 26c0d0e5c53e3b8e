// Prints the point-order solver's run time for random point sets of 50, 200
// and 500 points (coordinates as the readers pass them: job units times 100
// on a 2000 x 1000 table).  Run it from a scratch folder: the solver writes
// its solution file into the working folder.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "strutil.h"
#include "tsp_solver.h"

int main() {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> xs(0, 200000), ys(0, 100000);
  for (int n : {50, 200, 500}) {
    std::string input;
    for (int i = 0; i < n; ++i) input += int2string(xs(rng)) + " " + int2string(ys(rng)) + " " + int2string(i) + "|";
    tsp t;
    t.SETINPUTSTRING(input);
    auto t0 = std::chrono::steady_clock::now();
    int len = t.nearest_neighbor();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%4d points: %9.3f s, tour length %d\n", n, s, len);
    std::fflush(stdout);
  }
  return 0;
}
