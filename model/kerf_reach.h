// What a kerf path leaves of its contour: the tool, a disc of radius k whose
// centre runs along the path, takes material up to k from it.  Where two
// stretches of the contour face each other across the scrap nearer than
// the tool is wide (an edge slot, a hole's narrow stem), the path passes
// them by and the part keeps material it was drawn without.
#pragma once
#include <vector>

#include "entity.h"

// Whether the path passes by a slot, neck or stem narrower than the tool:
// a stretch of `contour` whose points lie farther than twice k (and a
// hundredth of k) from the kerf `path` cut at offset k > 0, other than the
// wedge at one sharp corner.  An inside corner of 60 degrees or more leaves
// no point farther than 2 k from the path (the tool's own radius rounds
// it), nor does a fillet of any radius; a slot, neck or stem narrower than
// the tool and about k deep or more does.  A sharper corner leaves a wedge
// that no round tool reaches: the path cuts there what such a tool cuts,
// and a stretch on the two elements of that one vertex only, where they
// meet at less than 62 degrees, is no slot.
bool kerf_path_leaves_out(const std::vector<entity>& contour, const std::vector<entity>& path, double k);
