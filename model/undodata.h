// The undo history: up to ten whole copies of the job with a cursor.
//
// It is a log, not a branch: append never drops the snapshots after the
// cursor, and the current state of the job is not itself stored.  With
// snapshots S0 ... Sk (Sk taken just before the last edit) the first undo
// after an append returns Sk, each further undo the next older one down to
// S0, where it stays; redo returns the next newer one up to Sk, where it
// stays.  An edit after some undos appends after Sk, so later undos return
// that newest snapshot first and then also the ones that had been undone.
//
// The window commands call the forms that take the job as the user has it:
// undo logs that state first when an edit came after the newest snapshot,
// so redo returns to the newest work, and both step over snapshots that
// hold the same job as the one shown, so every undo changes something.
// The job logged that way is the history's end, not an undo step: it does
// not count against `max`, so ten undo steps stay reachable.  A snapshot
// of a state a command only passes through (append_passing) is kept, but
// undo and redo from the shown job step over it: one command, one undo.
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
  // The same for a state that a command passes through on its way, which
  // the user never chose (as the nesting's parked job): undo and redo from
  // the shown job step over it.
  void append_passing(const drawing& d);
  // pos - 1 (not below 0), then a copy of that snapshot.  On an empty history
  // an empty drawing (callers test empty() first).
  drawing undo();
  // pos + 1 (not above the newest), then a copy of that snapshot.  On an
  // empty history an empty drawing.
  drawing redo();
  // Undo from the job `current` as shown.  When the cursor stands after the
  // newest snapshot (an edit came since) and `current` is a different job,
  // `current` is appended first, beyond `max` (the oldest snapshot drops
  // only when an older logged job is still held).  When the
  // cursor stands on a snapshot after undos and `current` differs from it
  // (an edit without a snapshot), that snapshot is appended again, as the
  // edit's own snapshot would have been, and then `current`.  Then the
  // cursor steps back over the snapshots that hold the same job as
  // `current` and over passed-through ones to the next older one, which is
  // returned; where none is older, the oldest that is not passed through
  // (the job as shown when there is none).  On an empty history a copy of
  // `current`.
  drawing undo(const drawing& current);
  // Redo from the job `current` as shown: the next newer snapshot that holds
  // a different job and is not passed through; `current` itself when there
  // is none, or when `current`
  // is work done since the last step without a snapshot (logged as undo
  // logs it).
  drawing redo(const drawing& current);
  // Empties the history; pos keeps its value until the next append.
  void clear();
  bool empty() const;
  // A copy of snapshot i (0 the oldest).
  drawing state(std::size_t i) const;
  // Whether snapshot i was appended with append_passing.
  bool passing(std::size_t i) const;

  // The packed form of a drawing and back: every field of the drawing, its
  // parts, their polylines and entities, exactly.
  static std::string pack(const drawing& d);
  static drawing unpack(const std::string& s);

 private:
  // Logs the job as shown when it is not in the history (see undo) and
  // puts the cursor on it.
  void log_unlogged(const drawing& current);
  // Appends one snapshot, keeping at most `keep` (the oldest drop).
  void push(const drawing& d, bool passed, int keep);

  // One flag per snapshot: appended with append_passing.
  std::deque<bool> passing_;
};

// Whether two jobs hold the same parts as the user edits them: their texts,
// placements, contours with their cut types, marks and lead points, and the
// entities' geometry.  Selection states and cached totals, boxes and text
// forms do not count, nor do differences of a number below what the job
// file keeps (half its sixth decimal): rounding residue of a move by
// nothing is no change the user can see or save.
bool same_job(const drawing& a, const drawing& b);

extern undodata und;
