/*
 * Converts integer clipping paths back into segment strings in job units, and reverses segment
 * strings. Both build their output chord by chord with num6 and bar separators.
 */
#include "clip_bridge.h"

#include <vector>

#include "geom_text.h"
#include "settings.h"
#include "strutil.h"

std::string convertclippersolution2polylinestring(const ClipperLib::Paths& paths) {
  std::string out;
  for (const ClipperLib::Path& path : paths) {
    const std::size_t n = path.size();
    std::string chords;
    int count = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const ClipperLib::IntPoint& a = path[j];
      // The index wraps to 0 at the last vertex to give the closing chord, so a one-point path
      // yields only a zero-length chord, which is skipped.
      const ClipperLib::IntPoint& b = path[j + 1 < n ? j + 1 : 0];
      if (a.X == b.X && a.Y == b.Y) continue;
      chords += num6(static_cast<double>(a.X) / clipperscale) + " " +
                num6(static_cast<double>(a.Y) / clipperscale) + " " +
                num6(static_cast<double>(b.X) / clipperscale) + " " +
                num6(static_cast<double>(b.Y) / clipperscale) + "|";
      ++count;
    }
    // A path's chords are kept only once three survive: a square with one repeated corner still
    // keeps four.
    if (count >= 3) out += chords + "#";
  }
  return out;
}

std::string INVERT_PPOLY(const std::string& s) {
  std::vector<std::string> pieces = split(s, '|');
  std::string out;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    double v[4];
    if (!entity_numbers(entity_items(*it), {0, 1, 2, 3}, v)) continue;
    // Writing each chord's end before its start, with the pieces taken last to first, runs the
    // whole string backwards.
    out += num6(v[2]) + " " + num6(v[3]) + " " + num6(v[0]) + " " + num6(v[1]) + "|";
  }
  return out;
}
