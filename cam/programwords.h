// A program's rows read word by word as a machine reads them, for what the
// program windows must know before a program is saved: whether it cuts at
// all, where it ends, and which rows are the "%" delimiters a controller
// takes unnumbered.  Free of the toolkit.
#pragma once
#include <string>
#include <string_view>

// True for a "%" delimiter row: "%" alone, blanks aside.  Such a row is
// written as the template has it, without a row number.
bool is_percent_row(std::string_view row);

// Whether a program text holds a cut: a row that moves in X or Y while a
// feed move (G1, G2 or G3) is in force.  Comments, in parentheses or after
// ";", are passed over; the motion in force carries from row to row.
bool program_holds_cut(const std::string& text);

// The refusal of a program without a cut, `what` naming it ("The G-code").
std::string no_cut_refusal(const std::string& what);

// Whether a foot template ends the program: it holds the word M2 or M30
// (M02, m30 ...), outside comments, or a "%" delimiter row.
bool foot_ends_program(const std::string& foot_text);

// What both program windows say at Generate of a machine whose foot
// template does not end the program; "" when it does.
std::string foot_end_notice(const std::string& machine, const std::string& foot_text);

// What both program windows say when Generate's save of the job over its
// file failed: the system's reason, that the file there is kept, and that
// no `made` ("G-code", "code") was made.
std::string job_not_saved_refusal(const std::string& job_path, const std::string& made);

// Generate's notice with the foot's (foot_end_notice) and, for a program
// without a cut, no_cut_refusal's words after it, each on its own lines.
std::string with_program_notes(const std::string& notice, const std::string& machine, const std::string& foot_text,
                               bool holds_cut, const std::string& what);

// Generate's notice with the note on where the kerf offset and lead distance
// come from (kerfsource::take_for_program) in front, a blank line between.
std::string with_kerf_note(const std::string& kerf_note, const std::string& notice);
