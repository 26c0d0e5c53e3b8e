// Cut planning of the job without the toolkit: what the cut-order commands
// hand to the point-order solver and how its order is applied, the wait
// warning for long runs, the kerf fields and the lead check.
#pragma once
#include <string>

class drawing;
class part;

// A coordinate in tenths of a job unit, truncated towards zero (1.27 gives
// 12, -0.05 gives 0).  A value that is not a finite number gives 0, and
// values beyond +-1e8 tenths are held there, so the solver always reads
// whole numbers it can subtract.
int solver_tenths(double v);

// One solver record per inside contour (every polyline but the last, the
// outside contour): "X Y index|" from the contour's lead point.
std::string contour_solver_input(const part& p);
// One record per part: "X Y index|" from the part's start point.
std::string part_solver_input(const drawing& d);

// Runs the point-order solver on an input; its order, or the points in
// input order when it found no tour.
std::string solver_order(const std::string& input);

// Applies a solver order of the inside contours to p: the outside contour's
// index is appended, and only an order that passes the contour check is
// applied.  Returns whether it was.  The order applied is then corrected
// where it breaks the containment rule (keep_cut_order); `said` receives
// the message that tells it ("" when nothing moved).
bool apply_contour_solver_order(part& p, const std::string& order, std::string* said = nullptr);
// Applies a part order to d when it passes the part check, then corrected
// the same way.
bool apply_part_solver_order(drawing& d, const std::string& order, std::string* said = nullptr);

// After `applied` (an order string of the part's contours, or of the
// job's parts) was applied: moves each contour or part that now comes
// after one enclosing it to just before that one (put_in_cut_order).
// Returns the message that names the moves by the indices the order
// dialog lists ("contour 2 before contour 1"), "" when nothing moved.
std::string keep_cut_order(part& p, const std::string& applied);
std::string keep_cut_order(drawing& d, const std::string& applied);

// The warning shown before the solver orders n parts; "" for 100 or fewer.
std::string solver_wait_text(int n);

// The lead check's preparation: every contour's strings, kerf offset (in
// full, also for very large contours) and offset strings, then every part's
// outline strings and lead point list.
void prepare_lead_check(drawing& d, double off, double dist);

// Whether a contour of part k has no room for a lead in the scrap (its
// lead_problem as the last kerf offset left it) or for a pierce the kerf
// offset clear of its cut (its pierce_shallow), or a lead point of part k
// (its lead point list) lies inside the offset outline of another part.  A list of fewer than four points tests
// the points it has; an index outside the job gives false.
bool partPROBLEM(const drawing& d, int k);
bool partPROBLEM(int k);  // on the job drw

// Sets every part's problem flag of d.
void mark_lead_problems(drawing& d);

// The rest of the lead check, after prepare_lead_check: marks the parts
// with an outline or hole that crosses or runs along itself (its cut
// would run into the part, and the G-code leaves it out), and those with
// a contour whose pierce point, lead arcs or cut (its kerf path) come
// nearer than `keep` (the kerf offset) to another part.  Returns the text that names those
// contours as the G-code window does ("PART: p POLY: q", q counted over
// the job), or "" when there are none.
std::string mark_reaching_leads(drawing& d, double keep);

struct sheet_limits;
// The lead check's look at the sheet and the table (check_job_sheet with
// kerf offset `off` and lead distance `dist`): marks the parts that lie
// outside the sheet and those with a contour pierced or cut off the sheet
// or beyond the table, and returns the text that names them as the G-code
// window does, or "" when there are none.
std::string mark_off_sheet(drawing& d, double off, double dist, const sheet_limits& lim);
