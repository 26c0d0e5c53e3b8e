// The nest-all run: refills the model from the job, places the largest item
// in the sheet's lower left corner and then every further item, largest
// first, at the best vertex of its free region in four orientations, and
// keeps the result in bestwdrw.  No window here: the nesting window, the
// tests and the benchmark drive the same run.
#pragma once
#include <functional>
#include <string>

#include "nestmodel.h"

// How the free regions are computed.  Both give the same candidates and
// placements to the last integer: Plain runs the model's steps one by one
// on this thread, Fast builds every placed path once and computes the four
// orientations and their no-fit sums on several threads, merged in the
// same order.
enum class NestMethod { Plain, Fast };

// reuse: no-fit sums of outlines holding the same points as an earlier
// pair are taken from that pair moved (NestNfpCache) instead of being
// computed again; off, every sum is computed directly.
struct NestRunOptions {
  NestMethod method = NestMethod::Fast;
  unsigned threads = 0;  // Fast: worker threads, 0 = the machine's core count
  bool reuse = true;
};

// What the run leaves, for the closing message.
struct NestRunReport {
  unsigned nested = 0;     // items "NESTED"
  unsigned canceled = 0;   // items "CANCELED" (no free place, or an unusable outline)
  unsigned off_sheet = 0;  // "NESTED" items whose box sticks out of the sheet
  unsigned threads = 1;    // threads the run used
  std::size_t sums = 0;    // with reuse: no-fit sums computed
  std::size_t reused = 0;  // with reuse: no-fit sums taken from an earlier pair
};

// Called on the calling thread after the model is filled (bar 2) and after
// every item (bar = percent), with the model as it stands.
using NestProgress = std::function<void(const WWdrw& model, double bar)>;

// The run on wdrw with the simplify mode ("Yes" thins long outlines); the
// result is copied into bestwdrw.  Items whose outline is empty, cannot be
// read, or does not fit Clipper's 32-bit coordinates are "CANCELED" before
// placing starts and never reach Clipper.
NestRunReport NESTALL(const std::string& mode, const NestProgress& progress = NestProgress(),
                      const NestRunOptions& options = NestRunOptions());

// True when the item's outline can be placed: at least one chord, every
// number readable, finite centre and area, and every point within reach of
// Clipper's 32-bit coordinates in any orientation.
bool nest_item_usable(const WWpart& p);

// The closing message of a run: language text 493 followed directly by
// "XR:" and the right edge of the placed items with 3 decimals; then, one
// line each, the parts given up because the polygon clipping failed.
std::string nest_closing_message(const WWdrw& best);
