// What the benchmark programs share: the heap set up as the program sets
// it, and what they print beside their figures (the heap setting, the load
// average and the CPU time of the process).
//
// The program sets up its heap first thing in main (heap::configure: freed
// memory kept, its first 120 MB on huge pages where the system offers
// them), and the run command adds GLIBC_TUNABLES glibc.malloc.hugetlb=1,
// which puts every later growth of the heap on huge pages too.  A
// benchmark sets up its heap as main does unless VAD_PLAIN_HEAP is set, and
// prints which heap it ran with.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "heap.h"

inline void setup_heap() {
  const bool plain = std::getenv("VAD_PLAIN_HEAP") != nullptr;
  const bool kept = !plain && heap::configure();
  const char* t = std::getenv("GLIBC_TUNABLES");
  const bool huge = t && std::strstr(t, "glibc.malloc.hugetlb=1");
  std::printf("heap: %s%s%s%s\n",
              plain  ? "plain (VAD_PLAIN_HEAP): freed memory handed back at once, no huge pages"
              : kept ? "as the program sets it up: freed memory kept, its first 120 MB on huge pages"
                     : "plain: the allocator refused the program's setting",
              huge ? ", every growth on huge pages as the run command starts the program (GLIBC_TUNABLES=" : "",
              huge ? t : "", huge ? ")" : " (the run command adds GLIBC_TUNABLES=glibc.malloc.hugetlb=1)");
}

// Starts the benchmark again with the heap setting the run command adds
// (GLIBC_TUNABLES glibc.malloc.hugetlb=1, read only as a process starts),
// so that its figures are those of the program as users start it; not with
// VAD_PLAIN_HEAP set, nor when the setting is there already.  Returns only
// when it does not start again.
inline void as_the_run_command_starts(char** argv) {
  if (std::getenv("VAD_PLAIN_HEAP") != nullptr) return;
  const char* t = std::getenv("GLIBC_TUNABLES");
  if (t && std::strstr(t, "glibc.malloc.hugetlb=1")) return;
  std::string value = t && *t ? std::string(t) + ":glibc.malloc.hugetlb=1" : "glibc.malloc.hugetlb=1";
  if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
}

// The load average of the last minute; -1 when the system does not say.
inline double load_average() {
  double l[1] = {-1};
  return getloadavg(l, 1) == 1 ? l[0] : -1;
}

// Page faults of the process so far that took a page without reading the
// disk (each a fresh page of memory, mostly).
inline long minor_faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// User and system CPU time of the process so far, in seconds.
struct cpu_times {
  double user = 0, sys = 0;
  double total() const { return user + sys; }
};
inline cpu_times cpu_now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return {static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6,
          static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) * 1e-6};
}
