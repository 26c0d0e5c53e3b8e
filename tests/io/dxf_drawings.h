// Generated DXF drawings for the reader's speed measurements and for the
// golden job files that prove a faster reader writes the same jobs.  The
// generators draw only on std::mt19937's raw output, so a seed gives the same
// text everywhere.
#pragma once
#include <cstdint>
#include <string>

namespace dxfdrawings {

// Plates in a grid, each an outline square with a square hole, built of
// `n_records` LINE records (a multiple of 8), every line drawn in a random
// direction and all lines in a random order.
std::string squares(int n_records, unsigned seed);

// About `n_records` LINE, ARC and LWPOLYLINE records (with bulges) in a
// random order: plates with rounded outlines of lines and arcs, slots and
// bulged polylines as holes, now and then a circle, an island in a hole, an
// outline drawn twice or an open chain.
std::string mixed(int n_records, unsigned seed);
}  // namespace dxfdrawings
