#include "heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace heap {

namespace {

#if defined(__GLIBC__)
// Freed memory the heap keeps at its top, and the least it grows by.  The
// growth is also the first size the allocator gives the heap of each
// further thread, when the thread first takes memory (up to its limit for
// a thread's heap, 64 MB on 64-bit systems).  A thread's heap of 64 MB is
// mapped whole at once, and on huge pages where the system offers them to
// a program started as the run command starts it; a smaller one grows past
// its first size a page or so at a time, each step a system call that
// holds up the other threads' page faults and then a page fault on a small
// page (tens of thousands of each in a conversion of a few hundred thousand
// records).  The memory counts only once touched.
constexpr int KEPT_AT_TOP = 128 * 1024 * 1024;
constexpr int GROWTH = 64 * 1024 * 1024;
// The first growth, on huge pages: below what the heap keeps, so that no
// trim takes it back at once.
constexpr int FIRST_GROWTH = 120 * 1024 * 1024;
// Huge pages of the system, where it offers them.
constexpr std::uintptr_t HUGE_PAGE = 2u * 1024 * 1024;

// Grows the heap by FIRST_GROWTH now and asks for that memory to come in
// huge pages when it is first touched: a large job then costs a few
// thousand page faults instead of tens of thousands.  Nothing happens where
// the system has no such pages or the allocator keeps no heap of its own.
void grow_on_huge_pages() {
  // A block larger than what the top of the heap holds makes it grow now
  // (volatile: the block must really be taken); the heap of a program just
  // started holds little there.
  const std::size_t top = mallinfo2().keepcost;
  if (top > 8 * 1024 * 1024 || mallopt(M_TOP_PAD, FIRST_GROWTH) != 1) return;
  void* const before = sbrk(0);
  void* volatile block = std::malloc(top + 1024 * 1024);
  void* const after = sbrk(0);
  std::free(block);
  mallopt(M_TOP_PAD, GROWTH);
  if (before == reinterpret_cast<void*>(-1) || after == reinterpret_cast<void*>(-1)) return;
  const auto from = (reinterpret_cast<std::uintptr_t>(before) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(after) & ~(HUGE_PAGE - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
#endif

}  // namespace

bool configure() {
#if defined(__GLIBC__)
  // The allocator refuses a threshold above its own limit (32 MB on 64-bit
  // systems) and then keeps its default.
  const bool mmap_taken = mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1;
  const bool trim_taken = mallopt(M_TRIM_THRESHOLD, KEPT_AT_TOP) == 1;
  const bool pad_taken = mallopt(M_TOP_PAD, GROWTH) == 1;
  const bool taken = mmap_taken && trim_taken && pad_taken;
  if (taken) grow_on_huge_pages();
  return taken;
#else
  return false;
#endif
}

}  // namespace heap
