/*
 * Reads program rows word by word and builds what the program windows say before a save.
 * for_each_word drops comments and blanks, upper-cases the rest and hands on each letter with its
 * number; program_holds_cut carries the motion word in force from row to row to find a feed move
 * in X or Y, and foot_ends_program looks for M2, M30 or a "%" row. The remaining functions word
 * the refusals and join notices, one section per line.
 */
#include "programwords.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "filesave.h"
#include "textfile.h"

namespace {

// A carriage return counts as a blank, so "%\r" is still a percent row.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One word of a row: its letter (upper case) and its number.
struct word {
  char letter = 0;
  double value = 0;
};

// Calls `take` with each word of a row, comments left out.
template <class Take>
void for_each_word(const std::string& row, Take take) {
  std::string code;
  int depth = 0;
  for (char c : row) {
    // ";" ends the row only outside parentheses: "(a;b) X5" still yields X5.
    if (c == ';' && depth == 0) break;
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (depth == 0 && !blank(c)) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  std::size_t i = 0;
  while (i < code.size()) {
    const char letter = code[i++];
    // A character that is no letter, such as "%", starts no word and is passed over.
    if (!std::isalpha(static_cast<unsigned char>(letter))) continue;
    const char* start = code.c_str() + i;
    char* stop = nullptr;
    const double v = std::strtod(start, &stop);
    // A letter without a number yields no word; the scan goes on at the next character, so "GX5"
    // yields only X5.
    if (stop == start) continue;
    i += static_cast<std::size_t>(stop - start);
    take(word{letter, v});
  }
}

}  // namespace

bool is_percent_row(std::string_view row) {
  std::size_t a = 0, b = row.size();
  while (a < b && blank(row[a])) ++a;
  while (b > a && blank(row[b - 1])) --b;
  return b - a == 1 && row[a] == '%';
}

bool program_holds_cut(const std::string& text) {
  std::istringstream in(text);
  std::string row;
  // -1 also stands for a G80 cancel; 0 is a rapid move, which never cuts.
  int motion = -1;  // none in force yet
  while (textfile::read_line(in, row)) {
    bool moves = false;
    for_each_word(row, [&](const word& w) {
      if (w.letter == 'G' && (w.value == 0 || w.value == 1 || w.value == 2 || w.value == 3))
        motion = static_cast<int>(w.value);
      else if (w.letter == 'G' && w.value == 80)
        motion = -1;
      else if (w.letter == 'X' || w.letter == 'Y')
        moves = true;
    });
    // Tested after the whole row, so "X5 G1" cuts as "G1 X5" does; after "G1", a later row "X20"
    // cuts as well.
    if (moves && motion >= 1) return true;
  }
  return false;
}

namespace {

// What a program without a cut is, as the refusal and Generate's notice
// both say it.
std::string no_cut_words(const std::string& what) {
  return what + " holds no cut: the job has no contour the program cuts";
}

}  // namespace

std::string no_cut_refusal(const std::string& what) { return no_cut_words(what) + ". Nothing was written."; }

bool foot_ends_program(const std::string& foot_text) {
  std::istringstream in(foot_text);
  std::string row;
  bool ends = false;
  // The loop stops as soon as an M2 or M30 has been seen.
  while (!ends && textfile::read_line(in, row)) {
    if (is_percent_row(row)) return true;
    // The number is read as a value, so "M02" and "M2.0" both count as 2.
    for_each_word(row, [&](const word& w) { ends = ends || (w.letter == 'M' && (w.value == 2 || w.value == 30)); });
  }
  return ends;
}

std::string job_not_saved_refusal(const std::string& job_path, const std::string& made) {
  return filesave::failed_text("The job", job_path) + "\nNo " + made + " was made.";
}

std::string with_program_notes(const std::string& notice, const std::string& machine, const std::string& foot_text,
                               bool holds_cut, const std::string& what) {
  std::string msg = notice;
  auto add = [&msg](const std::string& section) {
    if (!section.empty()) msg += (msg.empty() ? "" : "\n") + section;
  };
  // The foot's notice comes before the no-cut words, each on its own line; empty sections add
  // nothing.
  add(foot_end_notice(machine, foot_text));
  if (!holds_cut) add(no_cut_words(what) + ", and it cannot be saved.");
  return msg;
}

std::string foot_end_notice(const std::string& machine, const std::string& foot_text) {
  if (foot_ends_program(foot_text)) return "";
  return "The foot template of the machine \"" + machine +
         "\" holds no program end (M2 or M30): a machine refuses the program or runs on past its end. Add M30 "
         "to the foot in File > Post-processor templates.";
}

std::string with_kerf_note(const std::string& kerf_note, const std::string& notice) {
  if (kerf_note.empty()) return notice;
  // Note "a" and notice "b" give "a", a blank line, then "b"; an empty notice leaves the note
  // alone.
  return notice.empty() ? kerf_note : kerf_note + "\n\n" + notice;
}
