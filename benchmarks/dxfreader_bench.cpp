// Whole DXF conversions of generated drawings of 1,000, 10,000 and 100,000
// LINE records: plates in a grid, each an outline square with a square hole,
// every line drawn in a random direction and all lines in a random order.
// Prints the time of each conversion, from the DXF file to the job file.
// Runs in a folder of its own below the system's temporary folder.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "dxfreader.h"
#include "numtext.h"
#include "settings.h"
#include "textfile.h"

namespace {

std::string drawing(int n_lines, unsigned seed) {
  struct L {
    double x1, y1, x2, y2;
  };
  std::vector<L> lines;
  const int plates = n_lines / 8;
  const int cols = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(plates))));
  std::mt19937 rng(seed);
  auto square = [&](double x, double y, double s) {
    const double p[5][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
    for (int i = 0; i < 4; ++i) {
      L l{p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]};
      if (rng() % 2) l = L{l.x2, l.y2, l.x1, l.y1};
      lines.push_back(l);
    }
  };
  for (int i = 0; i < plates; ++i) {
    const double x = (i % cols) * 30.0, y = (i / cols) * 30.0;
    square(x, y, 20);
    square(x + 5, y + 5, 10);
  }
  std::shuffle(lines.begin(), lines.end(), rng);
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (const L& l : lines)
    s += "0\nLINE\n8\n0\n10\n" + numtext::general(l.x1, 10) + "\n20\n" + numtext::general(l.y1, 10) +
         "\n11\n" + numtext::general(l.x2, 10) + "\n21\n" + numtext::general(l.y2, 10) + "\n";
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

}  // namespace

int main() {
  char dir[] = "/tmp/dxfbench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  TABLE_im = 1;
  setoptions2();
  DXF d;
  for (int n : {1000, 10000, 100000}) {
    textfile::write_whole("bench.dxf", drawing(n, 12345u + n));
    auto t0 = std::chrono::steady_clock::now();
    d.scale = 1;
    d.tol = gTENTAU;
    d.convert("bench.dxf");
    auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    std::printf("%6d LINE records: %zu contours, %d written, %.3f s%s\n", n, d.contours.size(),
                d.contours_written, s, d.notice().empty() ? "" : " (with a notice)");
  }
  std::remove("bench.dxf");
  std::remove("bench.jb");
  std::remove("tavro_solution.txt");
  if (chdir("/") == 0) rmdir(dir);
  return 0;
}
