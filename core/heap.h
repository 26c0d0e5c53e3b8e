// How the program's heap is kept between the large, short-lived buffers of
// its main paths (a job's text, a drawing's records, a program's rows, the
// clipping library's edges for each no-fit sum).
#pragma once

namespace heap {

// Keeps freed memory for reuse instead of handing it back to the system at
// once and taking it again, page by page, for the next buffer: large
// blocks come from the heap (up to the allocator's limit for that), the
// heap keeps up to 128 MB of free memory at its top and grows in steps of
// 16 MB.  Changes no result.  Call first thing in main, before threads
// start.  False where the allocator has no such settings or refused them
// (a memory checker's allocator, for one).
bool keep_freed_memory();

}  // namespace heap
