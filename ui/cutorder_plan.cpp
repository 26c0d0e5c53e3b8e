/*
 * Builds the point-order solver's input from the lead points of a part's inside contours or from
 * the parts' start points, and applies the order it returns. Every applied order then passes
 * through keep_cut_order, which moves enclosed items ahead and words the moves by the order
 * dialog's indices. The lead check runs prepare_lead_check first, then mark_lead_problems,
 * mark_reaching_leads and mark_off_sheet, each setting part problem flags and, for the last two,
 * returning text for the user.
 */
#include "cutorder_plan.h"

#include <cmath>

#include "cut_containment.h"
#include "cutorder.h"
#include "drawing.h"
#include "geom_contour.h"
#include "lang.h"
#include "part_nearness.h"
#include "self_contact.h"
#include "sheetcheck.h"
#include "strutil.h"
#include "tsp_solver.h"

int solver_tenths(double v) {
  constexpr double bound = 1.0e8;
  double t = 10.0 * v;
  // Tested after the multiplication, so a finite v whose tenfold overflows to infinity also gives
  // 0.
  if (!std::isfinite(t)) return 0;
  if (t > bound) t = bound;
  if (t < -bound) t = -bound;
  return static_cast<int>(t);  // truncation towards zero
}

namespace {
// For example (1.27, -3.0, 4) gives "12 -30 4|".
std::string record(double x, double y, std::size_t id) {
  return std::to_string(solver_tenths(x)) + " " + std::to_string(solver_tenths(y)) + " " + std::to_string(id) + "|";
}
}  // namespace

std::string contour_solver_input(const part& p) {
  std::string s;
  // i + 1 < size leaves out the last polyline, the outside contour, and gives "" for a part of 0
  // or 1 polylines without underflow.
  for (std::size_t i = 0; i + 1 < p.polylines.size(); ++i)
    s += record(p.polylines[i].lead_x, p.polylines[i].lead_y, i);
  return s;
}

std::string part_solver_input(const drawing& d) {
  std::string s;
  for (std::size_t q = 0; q < d.parts.size(); ++q) s += record(d.parts[q].start_x, d.parts[q].start_y, q);
  return s;
}

std::string solver_order(const std::string& input) {
  tsp solver;
  solver.SETINPUTSTRING(input);
  solver.nearest_neighbor();
  return solver.order_or_input_order();
}

bool apply_contour_solver_order(part& p, const std::string& order, std::string* said) {
  const std::size_t n = p.polylines.size();
  if (n == 0) return false;
  // The outside contour was not in the solver input, so its index n - 1 is appended to make it the
  // last cut.
  std::string full = order + std::to_string(n - 1) + "|";
  if (!is_valid_order_string(full, static_cast<unsigned>(n), 2)) return false;
  if (!p.order_it_this_way(full)) return false;
  // The correction runs on the order just applied; said is written only when the order was
  // applied.
  const std::string text = keep_cut_order(p, full);
  if (said) *said = text;
  return true;
}

bool apply_part_solver_order(drawing& d, const std::string& order, std::string* said) {
  // An order that fails the check leaves d and said as they were.
  if (!is_valid_order_string(order, static_cast<unsigned>(d.parts.size()), 3)) return false;
  if (!d.order_it_this_way(order)) return false;
  const std::string text = keep_cut_order(d, order);
  if (said) *said = text;
  return true;
}

namespace {

// The message of a correction: each move named by the indices the order
// dialog listed (`applied` maps the places of the order applied to them).
std::string correction_text(const char* item, const std::vector<containment_move>& moves, const std::string& applied,
                            std::size_t n) {
  // No moves give no message, even when applied cannot be parsed.
  if (moves.empty()) return "";
  std::vector<std::size_t> listed;
  // When applied does not parse as a permutation of n, places are named by themselves.
  if (!parse_order_permutation(applied, n, listed)) {
    listed.resize(n);
    for (std::size_t i = 0; i < n; ++i) listed[i] = i;
  }
  std::string s = std::string("The order was corrected: no ") + item + " may be cut after a " + item +
                  " that encloses it.";
  // If listed is 2, 0, 1, a move of place 0 before place 2 reads "contour 2 before contour 1".
  for (const containment_move& m : moves)
    s += std::string("\n  ") + item + " " + std::to_string(listed[m.moved]) + " before " + item + " " +
         std::to_string(listed[m.before]);
  return s;
}

}  // namespace

std::string keep_cut_order(part& p, const std::string& applied) {
  std::vector<containment_move> moves;
  put_in_cut_order(p, &moves);
  return correction_text("contour", moves, applied, p.polylines.size());
}

std::string keep_cut_order(drawing& d, const std::string& applied) {
  std::vector<containment_move> moves;
  put_in_cut_order(d, &moves);
  return correction_text("part", moves, applied, d.parts.size());
}

std::string solver_wait_text(int n) {
  const char* minutes = nullptr;
  // Bands are strict: 101 parts give 1 minute, 300 give 10, 301 give 20.
  if (n > 300)
    minutes = "20";
  else if (n > 250)
    minutes = "10";
  else if (n > 200)
    minutes = "5";
  else if (n > 150)
    minutes = "2";
  else if (n > 100)
    minutes = "1";
  if (!minutes) return "";
  return std::string("It may take ") + minutes + " min. Please WAIT!";
}

void prepare_lead_check(drawing& d, double off, double dist) {
  // Each contour's strings and offset are built before the part's outline strings, which are built
  // from them after all its contours.
  for (part& p : d.parts) {
    for (polyline& pl : p.polylines) {
      pl.generate_poly();
      pl.generate_poly_broken(24);
      pl.generate_offset(false, off, dist);
      pl.generate_poly_off();
      pl.generate_poly_broken_off(24);
    }
    p.update_broken_polylines_for_outside_cut();
  }
}

bool partPROBLEM(const drawing& d, int k) {
  // An index outside the job is no problem, not an error.
  if (k < 0 || static_cast<std::size_t>(k) >= d.parts.size()) return false;
  // A contour beside whose kerf path no lead fits in the scrap, or none
  // pierces the kerf offset clear of it.
  for (const polyline& pl : d.parts[k].polylines)
    if (pl.lead_problem || pl.pierce_shallow > 0) return true;
  std::vector<std::string> points = split(d.parts[k].lead_points, '|');
  if (points.size() > 4) points.resize(4);  // A, arc centre, lead-in start, lead-out end
  for (const std::string& point : points) {
    std::vector<std::string> xy = split(point, ' ');
    if (xy.size() < 2) continue;  // a list cut short: test the points it has
    const double x = zebstod(xy[0]), y = zebstod(xy[1]);
    // A point counts only when pip returns 1 for another part's offset outline.
    for (std::size_t j = 0; j < d.parts.size(); ++j) {
      if (j == static_cast<std::size_t>(k)) continue;
      if (pip(d.parts[j].outline_off, x, y) == 1) return true;
    }
  }
  return false;
}

bool partPROBLEM(int k) { return partPROBLEM(drw, k); }

void mark_lead_problems(drawing& d) {
  // Every flag is overwritten, so flags set by an earlier check are cleared.
  for (std::size_t k = 0; k < d.parts.size(); ++k) d.parts[k].problem = partPROBLEM(d, static_cast<int>(k));
}

std::string mark_reaching_leads(drawing& d, double keep) {
  // A negative keep is taken by its size and a NaN or infinite one as 0.
  keep = std::isfinite(keep) ? std::fabs(keep) : 0;
  const part_nearness parts(d.parts);
  std::string crossing, reaching;
  int q = 0;
  for (std::size_t k = 0; k < d.parts.size(); ++k) {
    part& pa = d.parts[k];
    const int own = static_cast<int>(k);
    for (const polyline& pl : pa.polylines) {
      // Built and counted before the cut-type test, so q numbers every polyline of the job,
      // skipped ones included.
      const std::string where = "\n  PART: " + int2string(own) + " POLY: " + int2string(q++);
      if (pl.cut_type != "OUTSIDE" && pl.cut_type != "INSIDE") continue;
      // A crossing contour is named only among the crossings and gets no nearness tests.
      if (contour_crosses_itself(pl.entities)) {
        pa.problem = true;
        crossing += where;
        continue;
      }
      // The pierce point, the lead-in arc to A and the lead-out arc from A
      // as the kerf offset placed them (both counter-clockwise about the
      // lead-arc centre; without a lead all are A).
      int hit = parts.point_near(pl.lin_x, pl.lin_y, keep, own);
      // Each test runs only when the ones before found no other part; the first part found is the
      // one named.
      if (hit < 0) hit = parts.arc_near(pl.lcx, pl.lcy, pl.lin_x, pl.lin_y, pl.ax, pl.ay, true, keep, own);
      if (hit < 0) hit = parts.arc_near(pl.lcx, pl.lcy, pl.ax, pl.ay, pl.lout_x, pl.lout_y, true, keep, own);
      // The cut itself: the kerf path, corners and mitres included.
      if (hit < 0) hit = parts.path_near(pl.offset_entities, keep, own);
      if (hit >= 0) {
        pa.problem = true;
        reaching += where + " near PART: " + int2string(hit);
      }
    }
  }
  std::string s;
  // Contours reaching other parts come first; crossings follow on a new line.
  if (!reaching.empty()) s = L(546) + reaching;
  if (!crossing.empty()) s += (s.empty() ? "" : "\n") + L(547) + crossing;
  return s;
}

std::string mark_off_sheet(drawing& d, double off, double dist, const sheet_limits& lim) {
  const sheet_findings f = check_job_sheet(d, off, dist, lim);
  // Only the parts the sheet check found are set; other flags stay as they were.
  for (int p : f.parts) d.parts[static_cast<std::size_t>(p)].problem = true;
  return sheet_notice(f, lim);
}
