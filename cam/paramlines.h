// How a line of a parameter file reads.  The grammar, which the README
// states in the same words:
//   - A parameter line is a name, a comma and the value: "GOFF,0.75".
//     Blanks and tabs around the name and the value are read past; the
//     value is one number (a further comma stays in it and is refused).
//   - A blank line, and a line whose first character other than blanks is
//     "#", is a comment.
//   - A line without a comma whose first word is a parameter name or UNIT
//     ("GOFF 0.8", "GOFF;0.8", "GOFF=0.8", "GOFF") cannot be read: the file
//     is refused, naming the line.
//   - Any other line without a comma is a note and is passed over, as
//     parameter files have always been read.
// A byte order mark in front of the file is no part of its first line.
#pragma once
#include <string>

enum class param_line_kind { comment, parameter, unreadable };

struct param_line {
  param_line_kind kind = param_line_kind::comment;
  std::string name;   // a parameter's name, or the name an unreadable line gives
  std::string value;  // a parameter's value, trimmed
};

// The grammar in one sentence, as the refusals quote it.
extern const char* const PARAMETER_LINE_FORM;

// How one line of a parameter file (without its line end) reads.
param_line read_param_line(const std::string& line);

// The refusal of a line that names a parameter but cannot be read: the
// same words wherever the file is read.
std::string unreadable_param_line_message(const std::string& path, int line, const std::string& text,
                                          const std::string& name);
