#include "heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

bool keep_freed_memory() {
#if defined(__GLIBC__)
  // The allocator refuses a threshold above its own limit (32 MB on 64-bit
  // systems) and then keeps its default.
  const bool mmap_taken = mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1;
  const bool trim_taken = mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024) == 1;
  const bool pad_taken = mallopt(M_TOP_PAD, 16 * 1024 * 1024) == 1;
  return mmap_taken && trim_taken && pad_taken;
#else
  return false;
#endif
}

}  // namespace heap
