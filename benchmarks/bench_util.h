// The heap setting a benchmark runs with.  The run command starts the
// program with its heap on transparent huge pages (GLIBC_TUNABLES
// glibc.malloc.hugetlb=1), which saves most of the page faults of a large
// job; run a benchmark with the same variable to measure the program as the
// user starts it, and without it to measure the plain heap.
#pragma once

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
