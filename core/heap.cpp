#include "heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

void keep_freed_memory() {
#if defined(__GLIBC__)
  // The allocator refuses a threshold above its own limit (32 MB on 64-bit
  // systems) and then keeps its default.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace heap
