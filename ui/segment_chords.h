// Walking the chords of a segment string ("x1 y1 x2 y2|" each): pieces
// without four readable numbers are passed over.
#pragma once
#include <string>
#include <vector>

#include "numtext.h"
#include "strutil.h"

template <class F>
void for_each_chord(const std::string& segments, F&& f) {
  for (const std::string& piece : split(segments, '|')) {
    std::vector<std::string> w = split(piece, ' ');
    if (w.size() < 4) continue;
    double v[4];
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) v[k] = numtext::to_double(w[k], &ok);
    if (ok) f(v[0], v[1], v[2], v[3]);
  }
}
