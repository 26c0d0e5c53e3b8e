/*
 * Builds the text and button labels of the unit-switch question from the job's size, and scales
 * every part of a job by a given factor.
 */
#include "unit_switch.h"

#include "cutparams.h"
#include "dialogs_logic.h"
#include "drawing.h"
#include "numtext.h"

namespace unitswitch {

namespace {

constexpr double MM_PER_INCH = 25.4;

std::string size_text(double w, double h, const std::string& unit) {
  return numtext::general(w) + " x " + numtext::general(h) + " " + unit;
}

}  // namespace

double keep_size_factor(int from, int to) {
  if (from == to) return 1;
  // Any other change that ends in unit 1 multiplies: 0 to 1 gives 25.4, and 1 to 0 gives 1/25.4,
  // about 0.03937.
  return to == 1 ? MM_PER_INCH : 1 / MM_PER_INCH;
}

Question question(const drawing& d, int from, int to) {
  const double f = keep_size_factor(from, to);
  const std::string was = unit_word(from), now = unit_word(to);
  const bool to_mm = to == 1;
  // The factor is written as a fixed text; it is not printed from f.
  const std::string factor = to_mm ? "25.4" : "1/25.4";
  double w = 0, h = 0;
  job_size(d, w, h);
  const std::size_t n = d.parts.size();
  Question q;
  q.scale_button = "Scale by " + factor;
  q.keep_button = "Read as " + now;
  q.text = "The unit changes from " + was + " to " + now + ".\nA job file holds no unit: the open job's numbers are read in " +
           now + " from now on.\nThe job (" + std::to_string(n) + (n == 1 ? " part" : " parts") + ") measures " +
           size_text(w, h, was) + ".\n\n" + q.scale_button + ": the numbers are " + (to_mm ? "multiplied" : "divided") +
           " by 25.4, and the parts keep their real size:\n" + size_text(w * f, h * f, now) +
           ".\n\n" + q.keep_button + ": the numbers stay as they are:\n" + size_text(w, h, now) + ", 25.4 times " +
           (to_mm ? "smaller" : "larger") + " than before. Choose this when the job was drawn in " +
           (to_mm ? "millimetres." : "inches.") + "\n\n" + UNDO_STOPS_TEXT;
  return q;
}

// Each part's contours are scaled about (0, 0), and its placement dx and dy by the same factor, so
// its real position stays; with f = 25.4 a dx of 2 becomes 50.8.
void scale_job(drawing& d, double f) {
  for (part& p : d.parts) {
    p.scale_it(f, 0, 0);
    p.dx *= f;
    p.dy *= f;
  }
}

}  // namespace unitswitch
