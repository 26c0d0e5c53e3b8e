#include "nestcombine.h"

#include "clip_bridge.h"
#include "clip_part.h"
#include "globals.h"
#include "nestmodel.h"

namespace {

// Chords per half turn of the flattening.
constexpr int COMBINE_CHORDS = 24;

// The start points of the chords of a segment string in Clipper units;
// false when one does not fit.
bool chords_to_path(const std::string& broken, ClipperLib::Path& out) {
  out.clear();
  for (const seg& c : outline_chords(broken)) {
    ClipperLib::cInt x = 0, y = 0;
    if (!to_clipper_unit(c.x1, x) || !to_clipper_unit(c.y1, y)) {
      out.clear();
      return false;
    }
    out.emplace_back(x, y);
  }
  return true;
}

}  // namespace

void combine_paths(drawing& d, ClipperLib::Paths& subject, ClipperLib::Paths& clip) {
  subject.clear();
  clip.clear();
  for (part& p : d.parts) {
    for (polyline& pl : p.polylines) {
      pl.generate_poly();
      pl.generate_poly_broken(COMBINE_CHORDS);
      ClipperLib::Path path;
      if (!chords_to_path(pl.broken, path)) continue;
      if (pl.cut_type == "OUTSIDE") {
        subject.push_back(path);
      } else if (pl.cut_type == "INSIDE") {
        clip.push_back(path);
      }
    }
  }
}

drawing combine(const drawing&) {
  ClipperLib::Paths subject, clip, solution;
  combine_paths(drw, subject, clip);
  ClipperLib::Clipper c;
  c.AddPaths(subject, ClipperLib::ptSubject, true);
  c.AddPaths(clip, ClipperLib::ptClip, true);
  c.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  ssss = convertclippersolution2polylinestring(solution);

  drawing out;
  part p;
  if (create_part_by_containment(ssss, p)) out.append(p);
  return out;
}
