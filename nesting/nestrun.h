// The nest-all run: refills the model from the job, places the largest item
// in the sheet's lower left corner and then every further item, largest
// first, at the best vertex of its free region in four orientations, and
// keeps the result in bestwdrw.  No window here: the nesting window, the
// tests and the benchmark drive the same run.
#pragma once
#include <functional>
#include <string>

#include "drawing.h"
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
  // Asked after every placement; true stops the run there.
  std::function<bool()> stop;
};

// What the run leaves, for the closing message.
struct NestRunReport {
  unsigned nested = 0;     // items "NESTED"
  unsigned canceled = 0;   // items "CANCELED" (no free place, or an unusable outline)
  unsigned off_sheet = 0;  // "NESTED" items whose box sticks out of the sheet
  unsigned threads = 1;    // threads the run used
  std::size_t sums = 0;    // with reuse: no-fit sums computed
  std::size_t reused = 0;  // with reuse: no-fit sums taken from an earlier pair
  bool stopped = false;    // the run was stopped before every item was handled
};

// Called on the calling thread after the model is filled (bar 2) and after
// every item (bar = percent), with the model as it stands.
using NestProgress = std::function<void(const WWdrw& model, double bar)>;

// The run on wdrw with the simplify mode ("Yes" thins long outlines); the
// result is copied into bestwdrw.  A run stopped by options.stop leaves
// bestwdrw as it was.  Items whose outline is empty, cannot be
// read, or does not fit Clipper's 32-bit coordinates are "CANCELED" before
// placing starts and never reach Clipper.
NestRunReport NESTALL(const std::string& mode, const NestProgress& progress = NestProgress(),
                      const NestRunOptions& options = NestRunOptions());

// True when the item's outline can be placed: at least one chord, every
// number readable, finite centre and area, and every point within reach of
// Clipper's 32-bit coordinates in any orientation.
bool nest_item_usable(const WWpart& p);

// What the closing message says of the sheet used: "XR:", the right edge of
// the placed items with 3 decimals and the job's unit, then the same in
// words ("XR:45.500 mm, the length of sheet used: the placed parts end at
// X = 45.500 mm.").
std::string nest_used_length_text(double xmax);
// The closing message of a run: language text 493 followed directly by
// nest_used_length_text; then, when items were not placed, their count and one
// line per part (at most NEST_LISTED_UNPLACED, then how many more) naming
// it by its number in the job (from 0, as the sheet labels it) with the reason,
// and where Save leaves them.
// With items but none placed, "Nothing was placed on the sheet." stands
// in place of the used length.
constexpr std::size_t NEST_LISTED_UNPLACED = 20;
std::string nest_closing_message(const WWdrw& best);

// Whether the item's outline is wider or higher than the sheet less its
// margin on both sides (beyond the placement's tolerance) in each of the
// four orientations: it has no room
// even on an empty sheet.  An outline that cannot be read is not.
bool nest_larger_than_sheet(const WWdrw& w, const WWpart& p);
// Why an item was not placed, as the closing message gives it: its own
// reason, except that an item left for want of room that is larger than
// the sheet is told so, with the sheet's size.
std::string nest_unplaced_reason(const WWdrw& w, const WWpart& p);

// Moves and turns the job's parts where the items of `best` put them (the
// items name their parts by index; an item whose part is gone is passed
// over), each about the point its item turned about.  The part of a
// "CANCELED" item stays where it is, unturned.
void nest_apply(const WWdrw& best, drawing& d);

// Where Save puts an item's part, as the nesting window draws it: a placed
// item moved and turned as placed; one that found no place not moved and
// not turned (its part stays where the nesting parked it, above the sheet),
// whatever the search left in its fields.
struct NestPlacement {
  double dx = 0, dy = 0, angle = 0;
};
NestPlacement nest_saved_placement(const WWpart& item);

// The closing message's line on where the parts not placed are left.
extern const char* const NEST_UNPLACED_PARKED;

// The gap two nested parts need for their cuts: each outline stands `gap`
// off its part, so neighbours are 2 x gap apart, and a lead of a part with
// kerf offset `off` and lead distance `dist` must keep off from the
// neighbour.  The leads reach farthest from their part at the pierce point
// and at the lead-out's end: dist along the path (back, and on) and dist
// out from the point where they join it, which lies off out from the
// contour, so at most hypot(off + dist, dist) from the contour there; that
// much they do reach where the contour turns away just before or after
// the join (a corner), and on a straight edge off + dist.  The cut itself
// reaches farthest at the tip of a mitre that closes an outer corner: up
// to 2 x off out from the corner, so the neighbour's material, off beyond
// it, needs a gap of 1.5 x off (more than the leads need when dist is
// below about 0.82 x off).  The result is the larger of (off +
// hypot(off + dist, dist)) / 2 and 1.5 x off, and one Clipper unit (1 /
// clipperscale) more: outlines are placed to whole units, and at exactly
// that gap a pierce point may fall that little nearer to its neighbour
// than the kerf.
double nest_needed_gap(double off, double dist);

// What the nesting window says about its gap with the kerf offset `off` and
// lead distance `dist`: "" when the gap suffices, otherwise why it does not
// (a gap of 0, or a gap smaller than nest_needed_gap, with both values).
std::string nest_gap_warning(double gap, double off, double dist);
