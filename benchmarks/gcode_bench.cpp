// Time to generate and check the G-code program of a job of parts with 5
// contours each (three round holes, a square hole and the outside
// contour), kerf offset on, every check on: the program is built
// (build_program: leads and cuts near other parts among its checks) and
// its notice made as both program windows make it (built_program_notice:
// the sheet and the table among its checks), on a sheet and table that
// just hold the job: 1,000 parts and 10,000 parts.  Goals: 10,000 parts
// under 1 s, and ten times the parts in at most about ten times the time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "cutparams.h"
#include "drawing.h"
#include "gcode_jobs.h"
#include "gcodegen.h"
#include "programcheck.h"
#include "settings.h"
#include "text_hash.h"

namespace {

struct figures {
  double wall = 0, cpu = 0;
};

figures run(int parts) {
  drawing d = gcodejobs::measured_job(parts);
  machine_templates t{"G21\nG90\nG90.1\n", "M03\nG04 P PIERCEDELAY\nG01 F FEEDRATE\n", "M05\n", "M30\n"};
  std::vector<param_pair> pairs{{"FEEDRATE", "2500"}, {"PIERCEDELAY", "0.4"}};
  const cpu_times c0 = cpu_now();
  auto t0 = std::chrono::steady_clock::now();
  // The parts stand in 40 columns and rows 60 apart, 50 wide.
  const double w = 40 * 60.0 - 10, h = ((parts + 39) / 40) * 60.0 - 10;
  const sheet_limits lim{w, h, w, h};
  program_result r = build_program(d, t, "ARC", "ARC", pairs, 0.75, 4);
  const std::string notice = built_program_notice(d, r, gcode_file, lim, "");
  std::string nc = nc_text(gcode_file);
  auto t1 = std::chrono::steady_clock::now();
  figures f;
  const cpu_times c1 = cpu_now();
  f.cpu = (c1.user - c0.user) + (c1.sys - c0.sys);
  f.wall = std::chrono::duration<double>(t1 - t0).count();
  std::printf("G-code of %d parts x 5 contours, kerf offset 0.75, built and checked: %d contours, %zu rows, %zu bytes "
              "(hash %016llx), notice of %zu characters (hash %016llx): "
              "%.3f s wall, %.3f s CPU (user %.3f + system %.3f)\n",
              parts, r.contours, gcode_file.size(), nc.size(), static_cast<unsigned long long>(testutil::fnv1a(nc)),
              notice.size(), static_cast<unsigned long long>(testutil::fnv1a(notice)), f.wall, f.cpu,
              c1.user - c0.user, c1.sys - c0.sys);
  return f;
}
}  // namespace

// With a number, only a job of that many parts (for a profiler).
int main(int argc, char** argv) {
  as_the_run_command_starts(argv);
  std::printf("load average %.2f\n", load_average());
  setup_heap();
  if (argc > 1) {
    run(std::atoi(argv[1]));
    return 0;
  }
  const figures small = run(1000);
  const figures big = run(10000);
  std::printf("10,000 parts: %.3f s wall, %.3f s CPU (goal < 1 s): %s\n", big.wall, big.cpu,
              big.cpu < 1 ? "met" : "not met");
  const double times = small.cpu > 0 ? big.cpu / small.cpu : 0;
  std::printf("10 x the parts: %.1f x the CPU time, %.1f x the wall time (goal about 10 x at most): %s\n", times,
              small.wall > 0 ? big.wall / small.wall : 0, times <= 12 ? "met" : "not met");
  return 0;
}
