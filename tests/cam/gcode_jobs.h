// The job the G-code speed measurement cuts, shared with the golden test
// that proves the faster generator writes the same program.
#pragma once
#include "drawing.h"

namespace gcodejobs {

// `parts` parts in rows of 40, 60 apart, each with three round holes of
// radius 5, a square hole of side 15 and the outside square of side 50.
drawing measured_job(int parts);

}  // namespace gcodejobs
