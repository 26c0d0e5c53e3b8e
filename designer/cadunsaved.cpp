/*
 * Counts what closing the part designer would lose and words the question asked before it is
 * discarded. cad_unsaved_work turns the lists and the editor text into one indented line per kind
 * of work. cad_discard_question puts that text between an optional reason and the two answer
 * labels.
 */
#include "cadunsaved.h"

#include <cstddef>

namespace {

// The singular word is used only for exactly 1, so counted(0, "line", "lines") gives "0 lines" and
// counted(3, ...) gives "3 lines".
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool holds_more_than_blanks(const std::string& line) {
  // A line of only spaces, tabs and carriage returns counts as blank, so CRLF line ends do not
  // make empty lines count.
  return line.find_first_not_of(" \t\r") != std::string::npos;
}

std::size_t program_lines(const std::string& program) {
  std::size_t n = 0, from = 0;
  // The test is <= so that a last line without a newline is still checked. After a final "\n",
  // from equals the size and the empty rest is checked but not counted. For example, "A\n\nB"
  // gives 2.
  while (from <= program.size()) {
    std::size_t end = program.find('\n', from);
    if (end == std::string::npos) end = program.size();
    if (holds_more_than_blanks(program.substr(from, end - from))) ++n;
    from = end + 1;
  }
  return n;
}

// The opening leaves the single point "P1 0 0": no work of the user's.
bool only_the_opening_point(const cadlist& points) {
  return points.empty() || (points.size() == 1 && points.rows[0] == "P1 0 0");
}

}  // namespace

std::string cad_unsaved_work(const cadlists& l, const std::string& program) {
  std::string out;
  // Each result line is indented by two spaces and ends in a newline, so an empty result means
  // nothing would be lost.
  auto line = [&out](const std::string& s) { out += "  " + s + "\n"; };
  if (!l.parts.empty()) line("the part list: " + counted(l.parts.rows.size(), "contour", "contours"));
  if (!l.polylines.empty())
    line("the contour being drawn: " + counted(l.polylines.rows.size(), "element", "elements"));
  std::string construction;
  auto add = [&construction](std::size_t n, const char* one, const char* many) {
    if (n == 0) return;
    construction += (construction.empty() ? "" : ", ") + counted(n, one, many);
  };
  // Points count as 0 while only the opening point is left, and add then skips them.
  add(only_the_opening_point(l.points) ? 0 : l.points.rows.size(), "point", "points");
  add(l.lines.rows.size(), "line", "lines");
  add(l.circles.rows.size(), "circle", "circles");
  if (!construction.empty()) line("the construction: " + construction);
  const std::size_t n = program_lines(program);
  if (n > 0) line("the program: " + counted(n, "line", "lines"));
  return out;
}

std::string cad_discard_question(const std::string& work, const std::string& reason) {
  // The work text already ends in a newline, so the extra "\n" leaves a blank line before the
  // answer text.
  return (reason.empty() ? "" : reason + "\n\n") + "Close the part designer and discard what was not added to the job?\n" +
         work + "\n\"" + CAD_GO_ON + "\" keeps the window open with all of it; \"" + CAD_DISCARD +
         "\" closes it, and the designer opens empty next time.";
}
