// How the program's heap is kept between the large, short-lived buffers of
// its main paths (a job's text, a drawing's records, a program's rows, the
// clipping library's edges for each no-fit sum).
#pragma once

namespace heap {

// Sets up the heap for them.  Freed memory is kept for reuse instead of
// being handed back to the system at once and taken again, page by page,
// for the next buffer: large blocks come from the heap (up to the
// allocator's limit for that), the heap keeps up to 128 MB of free memory
// at its top and grows in steps of 64 MB, and each further thread's heap is
// taken whole (64 MB) when the thread first asks for memory rather than
// grown a page at a time.  Its first 120 MB are taken at
// once and asked for in huge pages where the system offers them (the
// memory counts only once touched), so that opening a large job costs a
// few hundred page faults rather than tens of thousands.  Changes no
// result.  Call first thing in main, before threads start.  False where
// the allocator has no such settings or refused them (a memory checker's
// allocator, for one).
bool configure();

}  // namespace heap
