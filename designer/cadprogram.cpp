/*
 * Parses and runs the designer's command language. RUN_COMMAND upper-cases a line, splits it at
 * single blanks, looks the first word up in COMMANDS and checks the word count before reading any
 * number; the clear commands skip that check. Point commands compute a target from the pen, add a
 * "P" row and, unless the keyword ends in '*', move the pen there, so each line depends on the pen
 * earlier lines left. cad_run_program passes the editor text through CAD_PROGRAM_FILE, runs its
 * lines in order and rebuilds the intersections once at the end.
 */
#include "cadprogram.h"

#include <cmath>

#include "cadbuttons.h"
#include "cadintersect.h"
#include "geom_points.h"
#include "numrange.h"
#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

namespace {

// The count includes the keyword: "P" with 3 is the keyword and two numbers.
struct command {
  const char* keyword;
  int words;  // -1: any number
};

const command COMMANDS[] = {
    {"CA", -1}, {"CP", -1}, {"CC", -1}, {"CL", -1}, {"CR", 2},  {"CD", 2},  {"P", 3},
    {"U", 2},   {"D", 2},   {"L", 2},   {"R", 2},   {"U*", 2},  {"D*", 2},  {"L*", 2},
    {"R*", 2},  {"A", 3},   {"A*", 3},  {"AL", 3},  {"AR", 3},
};

const command* find_command(const std::string& k) {
  for (const command& c : COMMANDS)
    if (k == c.keyword) return &c;
  return nullptr;
}

// A numeric word as the language reads it: the number the word is (the
// one reader of typed numbers), 0 with a note for the user when it is none.
// False, with the refusal in `refused`, for a word that says a number no
// finite position has (INF, NAN, 1E400): the line is not run.
bool read_word(const std::string& w, double& v, std::string& note, std::string& refused) {
  // The second parse only tells a word naming an infinite or out-of-range number from plain
  // garbage; garbage reads as 0, and only the first such word of a line leaves its note.
  if (numtext::read_number(w, v)) return true;
  double said = 0;
  bool range = false;
  if (numtext::parse_double(w, said, nullptr, &range) && (range || !std::isfinite(said))) {
    refused = "\"" + w + "\" is no finite number; the line was not run";
    return false;
  }
  if (note.empty()) note = "\"" + w + "\" is not a number and was read as 0";
  v = 0;
  return true;
}

void add_point_row(cadlist& points, double x, double y) {
  // The name number is the row count, so after a clear the names start again and can repeat.
  points.add(points.next_name("P") + " " + numtext::f6(x) + " " + numtext::f6(y));
}

// prevx and prevy keep the pen's old place, so the pen always holds the last two placed points.
void move_pen(double x, double y) {
  prevx = xpos;
  prevy = ypos;
  xpos = x;
  ypos = y;
}

// Example: CR has 2 words, so its message says "1 number".
std::string plural_numbers(int n) {
  return n == 1 ? "1 number" : int2string(n) + " numbers";
}

const char* const NOT_FINITE = "the result lies at no finite position; nothing was added";

}  // namespace

std::string RUN_COMMAND(std::string line, cadlist& points, cadlist& circles, cadlist& lines) {
  if (line.empty()) return std::string();
  if (trim(line).empty()) return std::string();
  line = ucase(line);
  std::vector<std::string> w = split(line, std::string(" "));
  if (w.empty()) return std::string();
  // Splitting at single blanks turns a leading blank into an empty first word: " P 1 2" stops
  // here.
  if (w[0].empty()) return "a blank before the command; the line was not run";
  const command* c = find_command(w[0]);
  if (!c) return "unknown command \"" + w[0] + "\"";
  const std::string& k = w[0];

  // Extra words after a clear keyword are ignored: "CA 5 X" clears all three lists. No
  // intersections are rebuilt here; cad_run_program does that after the last line.
  if (c->words < 0) {
    if (k == "CA") {
      points.clear();
      circles.clear();
      lines.clear();
    } else if (k == "CP") {
      points.clear();
    } else if (k == "CC") {
      circles.clear();
    } else {
      lines.clear();
    }
    return std::string();
  }
  // "P 1  2" splits into an empty word between the two blanks and is refused.
  for (std::size_t i = 1; i < w.size(); ++i)
    if (w[i].empty()) return "two blanks in a row; the line was not run";
  // Example: "U 5 6" has 3 words against 2 and returns "\"U\" takes 1 number; the line was not
  // run".
  if (static_cast<int>(w.size()) != c->words)
    return "\"" + k + "\" takes " + plural_numbers(c->words - 1) + "; the line was not run";

  std::string note, refused;
  double a = 0, b = 0;
  // The second word is read only for three-word commands, so b stays 0 for the others; a refused
  // first word stops before the second is read.
  if (!read_word(w[1], a, note, refused) || (c->words == 3 && !read_word(w[2], b, note, refused))) return refused;
  // The pen is taken before anything moves; circles are centred on it.
  const double x = xpos, y = ypos;

  if (k == "CR" || k == "CD") {
    // "CD 10" gives r = 5; the limit check compares r, while its message states the diameter limit
    // as twice the radius limit.
    double r = (k == "CD") ? a / 2 : a;
    const std::string what = k == "CD" ? "a diameter" : "a radius";
    if (r < 0) return what + " below 0; the line was not run";
    if (!std::isfinite(r)) return NOT_FINITE;
    // No larger than a radius the designer's fields take: the sheet's
    // longer side.
    const double largest = numrange::design_radius().hi;
    if (r > largest)
      return what + " above " + numtext::plain(k == "CD" ? 2 * largest : largest) +
             ", larger than the sheet; the line was not run";
    circles.add(circles.next_name("C") + " " + numtext::f6(x) + " " + numtext::f6(y) + " " +
                numtext::f6(r));
    return note;
  }

  // Worked example with the pen at (1, 2): "U 3" adds (1, 5) and moves the pen there; "L* 4" adds
  // (-3, 2) and leaves the pen at (1, 2).
  double px = x, py = y;
  bool moves = true;
  if (k == "P") {
    px = a;
    py = b;
  } else if (k == "U" || k == "U*") {
    py = y + a;
  } else if (k == "D" || k == "D*") {
    py = y - a;
  } else if (k == "L" || k == "L*") {
    px = x - a;
  } else if (k == "R" || k == "R*") {
    px = x + a;
  } else if (k == "A" || k == "A*") {
    // The angle is read in degrees from the x axis: "A 90 2" from (0, 0) lands at about (0, 2).
    px = x + b * std::cos(a * GEO_DEG2RAD);
    py = y + b * std::sin(a * GEO_DEG2RAD);
  } else {  // AL, AR
    cad_turn_point(k == "AL", a, b, px, py);
  }
  // Only the star keywords are two characters ending in '*', so AL and AR still move the pen.
  if (k.size() == 2 && k[1] == '*') moves = false;
  // Sums can overflow although each word was finite: a pen at 1e308 and "R 1e308" gives infinity
  // and adds nothing.
  if (!std::isfinite(px) || !std::isfinite(py)) return NOT_FINITE;
  add_point_row(points, px, py);
  if (moves) move_pen(px, py);
  return note;
}

bool cad_run_program(cadlists& l, const std::string& text, std::vector<std::string>& messages) {
  bool ok = textfile::write_whole(CAD_PROGRAM_FILE, text);
  std::vector<std::string> lines;
  if (ok) lines = textfile::read_lines(CAD_PROGRAM_FILE, &ok);
  if (!ok) {
    messages.push_back(std::string("The program file \"") + CAD_PROGRAM_FILE +
                       "\" could not be written or read; no line was run.");
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string m = RUN_COMMAND(lines[i], l.points, l.circles, l.lines);
      // Lines are numbered from 1 in the messages; a line without a message adds nothing.
      if (!m.empty()) messages.push_back("Line " + int2string(static_cast<int>(i + 1)) + ": " + m);
    }
  }
  // The rebuild runs even when the file failed, as the header's contract requires.
  generate_intersections(l);
  return ok;
}

const std::vector<std::string>& cad_command_names() {
  // The names and the templates below are parallel: a template is found at its name's index, so an
  // entry added to one needs its partner at the same position.
  static const std::vector<std::string> names = {
      "CLEARALL", "CLEARPOINTS", "CLEARLINES", "CLEARCIRCLES", "UP",           "DOWN",
      "LEFT",     "RIGHT",       "POINT",      "ANGLELEFT",    "ANGLERIGHT", "CIRCLERADIUS",
      "CIRCLEDIAMETER", "ANGLE"};
  return names;
}

std::string cad_command_template(const std::string& name) {
  static const char* const templates[] = {"CA",  "CP",  "CL",    "CC",          "U y",
                                          "D y", "L x", "R x",   "P x y",       "AL ang dist",
                                          "AR ang dist", "CR r", "CD d", "A ang dist"};
  const std::vector<std::string>& names = cad_command_names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return templates[i];
  return std::string();
}
