// What a kerf path leaves of its contour: the tool, a disc of radius k whose
// centre runs along the path, takes material up to k from it.  Where two
// stretches of the contour face each other across the scrap nearer than
// the tool is wide (an edge slot, a hole's narrow stem), the path passes
// them by and the part keeps material it was drawn without.
#pragma once
#include <vector>

#include "entity.h"

// Whether some point of `contour` lies farther than twice k (and a
// hundredth of k) from the kerf `path` cut at offset k > 0.  An inside
// corner of 60 degrees or more leaves no point farther than 2 k from the
// path (the tool's own radius rounds it), nor does a fillet of any radius;
// a slot, neck or stem narrower than the tool and about k deep or more, and
// a notch sharper than 60 degrees, do.
bool kerf_path_leaves_out(const std::vector<entity>& contour, const std::vector<entity>& path, double k);
