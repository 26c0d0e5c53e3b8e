// The sheet view with a job of 100,000 entities (25,000 square parts of four
// lines on a 2,500 x 2,500 sheet): the time to open the job file and paint
// it 15 times as the main window does at start-up (goal: under 0.5 s), the
// CPU time of one repaint (goal: under 20 ms), the same with the kerf display
// on (the cut path at the kerf offset, built by the first such paint and
// kept after it), and the memory resident with the job open (goal: under
// 120 MB).
//
// With a display (DISPLAY set) the paints go to a real main window; without
// one they run through the same paint pass without drawing.  Run it from a
// scratch folder: the job file is written there.
#include <FL/Fl.H>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench_util.h"
#include "drawing.h"
#include "jobfile.h"
#include "lang.h"
#include "mainwindow.h"
#include "preopen.h"
#include "settings.h"
#include "sheetpainter.h"
#include "sheetview.h"
#include "uiglobals.h"

namespace {

// Page faults of the process so far: each is the first touch of a page of
// memory, a large part of the start-up's time on a virtual machine.
long page_faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

double clock_cpu() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double wall_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Resident and peak resident memory in MB.
void memory_mb(double* rss, double* peak) {
  std::ifstream in("/proc/self/status");
  std::string key;
  *rss = *peak = 0;
  while (in >> key) {
    double kb = 0;
    if (key == "VmRSS:" && in >> kb) *rss = kb / 1024;
    else if (key == "VmHWM:" && in >> kb) *peak = kb / 1024;
    std::string rest;
    std::getline(in, rest);
  }
}

void write_job(const std::string& path) {
  drawing d;
  const int per_row = 160;
  for (int k = 0; k < 25000; ++k) {
    const double x = 10 + (k % per_row) * 15.0, y = 10 + (k / per_row) * 15.0, s = 10;
    polyline pl;
    pl.cut_type = "OUTSIDE";
    const double xs[4] = {x, x, x + s, x + s}, ys[4] = {y, y + s, y + s, y};  // clockwise
    for (int i = 0; i < 4; ++i) pl.append(make_line(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]));
    pl.lead_x = x;
    pl.lead_y = y + s / 2;
    part p;
    p.append(pl);
    d.append(p);
  }
  save2tavro(d, path);
}

}  // namespace

int main() {
  const std::string path = "sheetview_bench.jb";
  write_job(path);
  malloc_trim(0);  // what writing the file took is not the job's
  // From here on the heap is the program's at its start.
  setup_heap();
  double rss0 = 0, peak0 = 0;
  memory_mb(&rss0, &peak0);

  readlang();
  setoptions();
  TABLE_w = MATERIAL_w = 2500;
  TABLE_h = MATERIAL_h = 2500;
  const bool window = std::getenv("DISPLAY") != nullptr;
  CMainWindow* mainwin = nullptr;
  if (window) {
    mainwin = new CMainWindow;
    mainwin->show();
    Fl::check();
  } else {
    Gcanv1 = new MainCanvas(0, 0, 1200, 800);
  }

  // Start-up: open the job, then the 15 paints of the first events.
  const double w0 = wall_now(), c0 = clock_cpu();
  const long f0 = page_faults();
  preopen(path, nullptr);
  const double open_wall = wall_now() - w0;
  double rss_open = 0, peak_open = 0;
  memory_mb(&rss_open, &peak_open);
  const double w1 = wall_now();
  Gcanv1->repaint_now();
  const double first_paint_wall = wall_now() - w1;
  for (int k = 1; k < 15; ++k) Gcanv1->repaint_now();
  const double startup_wall = wall_now() - w0, startup_cpu = clock_cpu() - c0;
  const long startup_faults = page_faults() - f0;

  // Repaints after an event.
  std::vector<double> cpu;
  for (int k = 0; k < 21; ++k) {
    const double t0 = clock_cpu();
    Gcanv1->repaint_now();
    cpu.push_back(clock_cpu() - t0);
  }
  std::sort(cpu.begin(), cpu.end());

  double rss = 0, peak = 0;
  memory_mb(&rss, &peak);

  // The kerf display: its first paint builds the cut paths, the repaints
  // after it draw what the view kept.
  v_cb5 = 1;
  const double k0 = clock_cpu();
  Gcanv1->repaint_now();
  const double kerf_first_cpu = clock_cpu() - k0;
  std::vector<double> kerf_cpu;
  for (int k = 0; k < 11; ++k) {
    const double t0 = clock_cpu();
    Gcanv1->repaint_now();
    kerf_cpu.push_back(clock_cpu() - t0);
  }
  std::sort(kerf_cpu.begin(), kerf_cpu.end());
  double rss_kerf = 0, peak_kerf = 0;
  memory_mb(&rss_kerf, &peak_kerf);
  std::printf("job of %d parts, %d entities, painted %s\n", static_cast<int>(drw.parts.size()),
              drw.n_entities, window ? "into a window" : "without a window");
  std::printf("start-up (open and 15 paints): %.3f s, %.3f s of CPU  (goal: under 0.5 s)\n", startup_wall,
              startup_cpu);
  std::printf("  of which opening the file %.3f s, the first paint %.3f s; %ld page faults\n", open_wall,
              first_paint_wall, startup_faults);
  std::printf("repaint: %.1f ms of CPU (median of 21)  (goal: under 20 ms)\n", cpu[cpu.size() / 2] * 1000);
  std::printf("repaint with the kerf display on (kerf %g, lead %g): %.1f ms of CPU (median of 11; its first paint"
              " %.1f ms, %.1f MB resident after it)\n", gOFF, gDIST, kerf_cpu[kerf_cpu.size() / 2] * 1000, kerf_first_cpu * 1000,
              rss_kerf);
  std::printf("resident with the job open: %.1f MB (%.1f MB before opening, %.1f MB before the first paint, peak %.1f MB)"
              "  (goal: under 120 MB)\n", rss, rss0, rss_open, peak);
  std::fflush(stdout);
  std::_Exit(0);
}
