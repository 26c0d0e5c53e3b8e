// What a change of the job unit does to the open job.  A job file holds no
// unit: the numbers of a job are lengths in whatever unit is in force, so a
// switch either scales the job to keep its real size or reads its numbers
// in the new unit as they stand (how a user says which unit a job was drawn
// in).  Free of the toolkit; the options command asks the question.
#pragma once
#include <string>

class drawing;

namespace unitswitch {

// The factor that keeps a length's real size from unit `from` into unit
// `to` (0 inch, 1 millimetre): 25.4 from inch to mm, 1/25.4 back, 1 when
// the unit stays.
double keep_size_factor(int from, int to);

// The question and its two answers for a switch from `from` to `to` with
// the job `d` open: what the switch does to the job's numbers, the job's
// size now, and its size after each answer.
struct Question {
  std::string text;
  std::string scale_button;  // scale by keep_size_factor: the real size stays
  std::string keep_button;   // the numbers stay: read in the new unit
};
Question question(const drawing& d, int from, int to);

// A switch of the unit is no undo step: the history starts again from the
// job in the new unit, since every earlier state holds numbers of the
// other unit.  The question ends with these words.
constexpr const char* UNDO_STOPS_TEXT =
    "Either way the switch cannot be undone: Undo goes back no further than the job in the new unit.";

// Scales the whole job by `f` about the sheet's origin: every contour with
// its lead point, and the placements, so each part keeps its place on the
// sheet as well as its size.  The caches are rebuilt when the job is next
// drawn or cut, as after any transform.
void scale_job(drawing& d, double f);

}  // namespace unitswitch
