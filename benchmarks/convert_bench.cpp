// The DXF conversion as the conversion dialog runs it, end to end: the
// dialog's own toolkit-free step convert_dxf (read, chain, clean up,
// contain, orient, write the job, then the check of the written job for
// outlines and holes that cross themselves), on generated drawings of
// 100,000 and 300,000 records, squares and mixed.  Every time (wall and
// CPU) is the median of three runs (the first argument sets another
// count); the growth from 100,000 to 300,000 records is printed beside
// the reader benchmark's goal for it, with the growth of the CPU time,
// which the load of a shared machine sways less; each case prints the page
// faults of a run.  The hash of each job and of the message the dialog
// shows are printed so that builds can be compared.
// A second argument runs only that drawing ("squares", "mixed"), a third
// only that many records.  With "--files" and DXF files instead, each file
// is converted once (in millimetres, scale 1) and the hashes of its job and
// message are printed, for comparing builds on drawings of all kinds.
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
#include "convertjob.h"
#include "dxf_drawings.h"
#include "dxfreader.h"
#include "settings.h"
#include "text_hash.h"
#include "textfile.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Case {
  const char* name;
  std::string (*drawing)(int, unsigned);
  int records;
  unsigned seed;
};

// Converts each file as the dialog does, into a job beside a copy of it in
// the working folder, and prints the hashes of the job and the message.
int convert_files(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    const std::string copy = "drawing.dxf";
    textfile::write_whole(copy, textfile::read_whole(argv[i]));
    DXF reader;
    const ConvertResult r = convert_dxf(reader, copy, "1", nullptr);
    const std::string job = r.ok ? textfile::read_whole(r.path) : "";
    std::printf("job %016" PRIx64 " message %016" PRIx64 " %d parts %d contours  %s\n", testutil::fnv1a(job),
                testutil::fnv1a(r.message), r.parts, r.contours, argv[i]);
    if (r.ok) std::remove(r.path.c_str());
    std::remove(copy.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  as_the_run_command_starts(argv);
  setup_heap();
  if (argc > 1 && std::string(argv[1]) == "--files") {
    char dir[] = "/tmp/convertfiles-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
    TABLE_im = 1;
    setoptions2();
    const int status = convert_files(argc, argv);
    std::remove("tavro_solution.txt");
    if (chdir("/") == 0) rmdir(dir);
    return status;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string only = argc > 2 ? argv[2] : "";
  const int only_records = argc > 3 ? std::atoi(argv[3]) : 0;
  char dir[] = "/tmp/convertbench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  const std::string drawing = std::string(dir) + "/bench.dxf";
  TABLE_im = 1;
  setoptions2();
  const Case cases[] = {
      {"squares", dxfdrawings::squares, 100000, 100},
      {"mixed", dxfdrawings::mixed, 100000, 100},
      {"squares", dxfdrawings::squares, 300000, 300},
      {"mixed", dxfdrawings::mixed, 300000, 300},
  };
  double t100[2] = {0, 0}, cpu100[2] = {0, 0};
  for (const Case& c : cases) {
    if (!only.empty() && only != c.name) continue;
    if (only_records > 0 && only_records != c.records) continue;
    textfile::write_whole(drawing, c.drawing(c.records, c.seed));
    std::vector<double> wall, cpu;
    ConvertResult r;
    const long faults0 = minor_faults();
    for (int k = 0; k < runs; ++k) {
      // The dialog keeps one reader for its conversions; a fresh one each
      // run keeps the runs alike.
      DXF reader;
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = cpu_now().total();
      r = convert_dxf(reader, drawing, "1", nullptr);
      cpu.push_back(cpu_now().total() - c0);
      wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const long faults = (minor_faults() - faults0) / runs;
    const std::string job = r.ok ? textfile::read_whole(r.path) : "";
    const double s = median(wall), s_cpu = median(cpu);
    const int kind = std::string(c.name) == "mixed" ? 1 : 0;
    std::printf("%-7s %6d records: %s, %d parts, %d contours, %.3f s (CPU %.3f s, load %.1f, %ld page faults),"
                " runs",
                c.name, c.records, r.ok ? "converted" : "NOT converted", r.parts, r.contours, s, s_cpu,
                load_average(), faults);
    for (double w : wall) std::printf(" %.3f", w);
    std::printf("\n        job %016" PRIx64 ", message %016" PRIx64 "\n", testutil::fnv1a(job),
                testutil::fnv1a(r.message));
    if (c.records == 100000) {
      t100[kind] = s;
      cpu100[kind] = s_cpu;
    } else if (t100[kind] > 0) {
      const double g = s / t100[kind];
      std::printf("        300,000 / 100,000: %.2f (goal at most 3.3) %s, of CPU times %.2f\n", g,
                  g <= 3.3 ? "met" : "NOT met", s_cpu / cpu100[kind]);
    }
    std::fflush(stdout);
    if (r.ok) std::remove(r.path.c_str());
  }
  std::remove(drawing.c_str());
  std::remove((std::string(dir) + "/tavro_solution.txt").c_str());
  if (chdir("/") == 0) rmdir(dir);
  return 0;
}
