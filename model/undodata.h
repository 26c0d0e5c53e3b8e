// The undo history: up to ten whole copies of the job with a cursor.
//
// It is a log, not a branch: append never drops the snapshots after the
// cursor, and the current state of the job is not itself stored.  With
// snapshots S0 ... Sk (Sk taken just before the last edit) the first undo
// after an append returns Sk, each further undo the next older one down to
// S0, where it stays; redo returns the next newer one up to Sk, where it
// stays.  An edit after some undos appends after Sk, so later undos return
// that newest snapshot first and then also the ones that had been undone.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "drawing.h"

class undodata {
 public:
  int max = 10;                 // the most snapshots kept
  int pos = 0;                  // the snapshot the next undo or redo starts from
  // Oldest first, each packed (pack / unpack): a whole job in far less
  // memory than the drawing itself.
  std::deque<std::string> states;

  undodata() = default;

  // Appends a copy of d; drops the oldest beyond `max`; pos = the count.
  void append(const drawing& d);
  // pos - 1 (not below 0), then a copy of that snapshot.  On an empty history
  // an empty drawing (callers test empty() first).
  drawing undo();
  // pos + 1 (not above the newest), then a copy of that snapshot.  On an
  // empty history an empty drawing.
  drawing redo();
  // Empties the history; pos keeps its value until the next append.
  void clear();
  bool empty() const;
  // A copy of snapshot i (0 the oldest).
  drawing state(std::size_t i) const;

  // The packed form of a drawing and back: every field of the drawing, its
  // parts, their polylines and entities, exactly.
  static std::string pack(const drawing& d);
  static drawing unpack(const std::string& s);
};

extern undodata und;
