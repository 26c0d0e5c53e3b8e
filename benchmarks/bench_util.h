// What the benchmark programs print beside their figures: the heap setting,
// the load average and the CPU time of the process.
//
// The run command starts the program with its heap on transparent huge
// pages (GLIBC_TUNABLES glibc.malloc.hugetlb=1), which saves most of the
// page faults of a large job; run a benchmark with the same variable to
// measure the program as the user starts it, and without it to measure the
// plain heap.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void print_heap_setting() {
  const char* t = std::getenv("GLIBC_TUNABLES");
  if (t && std::strstr(t, "glibc.malloc.hugetlb=1"))
    std::printf("heap: on huge pages, as the run command starts the program (GLIBC_TUNABLES=%s)\n", t);
  else
    std::printf("heap: plain (the run command starts the program with GLIBC_TUNABLES=glibc.malloc.hugetlb=1)\n");
}

// The load average of the last minute; -1 when the system does not say.
inline double load_average() {
  double l[1] = {-1};
  return getloadavg(l, 1) == 1 ? l[0] : -1;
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
