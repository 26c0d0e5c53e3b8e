// Whole DXF conversions of generated drawings, from the DXF file to the job
// file, timed side by side with python3-ezdxf's readfile alone on the same
// file: 100,000 LINE records forming squares, 100,000 mixed LINE, ARC and
// bulged LWPOLYLINE records, and both at 300,000 records for the growth.
// Every time (wall and CPU) is the median of three runs (the first argument
// sets another count).  The hash of each job is compared with the one the
// reader wrote before it was made faster.  The conversions run with the heap
// the program has when the run command starts it (ezdxf without it).
// Runs in a folder of its own below the system's temporary folder.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_util.h"
#include "dxf_drawings.h"
#include "dxfreader.h"
#include "settings.h"
#include "text_hash.h"
#include "textfile.h"
#include "work_pool.h"

namespace {

double median3(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Seconds ezdxf's readfile takes on `path`, wall and CPU, or negative
// values when python3 with ezdxf cannot be run.
void ezdxf_seconds(const std::string& path, double& wall, double& cpu) {
  wall = cpu = -1;
  const char* py = std::getenv("VAD_PYTHON");
  std::string python = py ? py : (access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3");
  // ezdxf runs as a user runs Python: without the heap setting the run
  // command gives this program.
  const std::string cmd = "env -u GLIBC_TUNABLES " + python +
                          " -c 'import sys, time, ezdxf\nt = time.perf_counter()\nc = time.process_time()\n"
                          "ezdxf.readfile(sys.argv[1])\n"
                          "print(time.perf_counter() - t, time.process_time() - c)' " +
                          path + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return;
  if (std::fscanf(p, "%lf %lf", &wall, &cpu) != 2) wall = cpu = -1;
  pclose(p);
}

struct Case {
  const char* name;
  std::string (*drawing)(int, unsigned);
  int records;
  unsigned seed;
  // Hash of the job before the speed-up (taken again for the mixed drawings
  // when every number of a contour came to be written with six decimals).
  std::uint64_t golden;
};

}  // namespace

int main(int argc, char** argv) {
  as_the_run_command_starts(argv);
  setup_heap();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  char dir[] = "/tmp/dxfbench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  TABLE_im = 1;
  setoptions2();
  std::printf("work on each contour after the passes: up to %u threads\n", WorkPool::machine_threads());
  const Case cases[] = {
      {"squares", dxfdrawings::squares, 100000, 100, 0x533423268f70bc0d},
      {"mixed", dxfdrawings::mixed, 100000, 100, 0x0e442d6f6f29c04e},
      {"squares", dxfdrawings::squares, 300000, 300, 0x3bd472a7bc782e99},
      {"mixed", dxfdrawings::mixed, 300000, 300, 0x03b923e363b22023},
  };
  double t100[2] = {0, 0}, cpu100[2] = {0, 0};
  bool all_same = true;
  // A second argument runs only the cases of that drawing ("squares",
  // "mixed"), a third only those of that many records.
  const std::string only = argc > 2 ? argv[2] : "";
  const int only_records = argc > 3 ? std::atoi(argv[3]) : 0;
  for (const Case& c : cases) {
    if (!only.empty() && only != c.name) continue;
    if (only_records > 0 && only_records != c.records) continue;
    textfile::write_whole("bench.dxf", c.drawing(c.records, c.seed));
    std::vector<double> ours, ours_cpu, theirs, theirs_cpu;
    DXF d;
    for (int k = 0; k < runs; ++k) {
      auto t0 = std::chrono::steady_clock::now();
      const double c0 = cpu_now().total();
      d.scale = 1;
      d.tol = gTENTAU;
      d.convert("bench.dxf");
      ours_cpu.push_back(cpu_now().total() - c0);
      ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      if (c.records == 100000) {
        double w = -1, cpu = -1;
        ezdxf_seconds("bench.dxf", w, cpu);
        theirs.push_back(w);
        theirs_cpu.push_back(cpu);
      }
    }
    const std::string job = textfile::read_whole("bench.jb");
    const std::uint64_t h = testutil::fnv1a(job);
    const bool same = h == c.golden;
    all_same = all_same && same;
    const double s = median3(ours);
    const int kind = std::string(c.name) == "mixed" ? 1 : 0;
    const double s_cpu = median3(ours_cpu);
    std::printf("%-7s %6d records: %zu contours, %d written, %.3f s (CPU %.3f s, load %.1f), job %016" PRIx64
                " %s\n",
                c.name, c.records, d.contours.size(), d.contours_written, s, s_cpu, load_average(), h,
                same ? "(as before)" : "(DIFFERS from before)");
    if (c.records == 100000) {
      t100[kind] = s;
      cpu100[kind] = s_cpu;
      const double e = median3(theirs), e_cpu = median3(theirs_cpu);
      const double goal = kind ? 0.25 : 0.15;
      if (e > 0)
        std::printf("        ezdxf readfile %.3f s (CPU %.3f s): ratio %.3f, of CPU times %.3f (goal at most %.2f) %s\n",
                    e, e_cpu, s / e, s_cpu / e_cpu, goal, s / e <= goal ? "met" : "NOT met");
      else
        std::printf("        ezdxf could not be run\n");
    } else {
      const double g = s / t100[kind];
      std::printf("        300,000 / 100,000: %.2f (goal at most 3.3) %s, of CPU times %.2f\n", g,
                  g <= 3.3 ? "met" : "NOT met", cpu100[kind] > 0 ? s_cpu / cpu100[kind] : 0);
    }
    std::fflush(stdout);
  }
  std::printf("jobs %s\n", all_same ? "identical to the goldens" : "NOT identical to the goldens");
  for (const char* f : {"bench.dxf", "bench.jb", "tavro_solution.txt"}) std::remove(f);
  if (chdir("/") == 0) rmdir(dir);
  return 0;
}
