/*
 * Sorts one line of a parameter file into a comment, a parameter or an unreadable line, and words
 * the refusal of an unreadable one. A line with a comma is always a parameter; without one, only a
 * leading word matching a known name, in any case, makes the line unreadable, and anything else is
 * a comment.
 */
#include "paramlines.h"

#include "cutparams.h"
#include "strutil.h"

const char* const PARAMETER_LINE_FORM =
    "A parameter line is the name, a comma and the value, as \"GOFF,0.75\"; a blank line or one starting with "
    "# is a comment.";

namespace {

bool is_word_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Whether a word, in any case, is a name a parameter file gives.
bool is_parameter_name(const std::string& word) {
  const std::string w = ucase(word);
  if (w == PARAM_UNIT_NAME) return true;
  for (const char* n : GENERAL_NAMES)
    if (w == n) return true;
  return false;
}

}  // namespace

param_line read_param_line(const std::string& line) {
  param_line out;
  const std::string t = trim(line);
  if (t.empty() || t[0] == '#') return out;
  // Only the first comma splits: "GOFF,0.75,1" gives the name GOFF and the value "0.75,1", the
  // further comma staying in the value.
  const std::size_t comma = t.find(',');
  if (comma != std::string::npos) {
    out.kind = param_line_kind::parameter;
    out.name = trim(t.substr(0, comma));
    out.value = trim(t.substr(comma + 1));
    return out;
  }
  // The word is the leading run of letters and underscores, so "GOFF=0.8" and "GOFF 0.8" both give
  // GOFF.
  std::size_t end = 0;
  while (end < t.size() && is_word_char(t[end])) ++end;
  if (is_parameter_name(t.substr(0, end))) {
    out.kind = param_line_kind::unreadable;
    // Upper-cased, as the names were compared, so the message names it the same way however the
    // file spells it.
    out.name = ucase(t.substr(0, end));
  }
  return out;
}

std::string unreadable_param_line_message(const std::string& path, int line, const std::string& text,
                                          const std::string& name) {
  return "The parameter file " + path + " names " + name + " on line " + std::to_string(line) + ", \"" + text +
         "\", but gives no value that can be read. " + PARAMETER_LINE_FORM +
         " Correct the file or choose the cutting parameters again.";
}
