// What closing the part designer would throw away: the work in the window
// that has not gone into the job.  Free of the toolkit; the window asks the
// question and reads the program text from its editor.
#pragma once
#include <string>

#include "cadlists.h"

// One line for each kind of work that closing the window loses, "" when
// there is none:
//   - the part list: its contour rows;
//   - the contour being drawn: its element rows;
//   - the construction: its point rows (all but the opening's single
//     "P1 0 0"), line rows and circle rows (the intersections and the
//     arc-centre list are derived from them and are not counted);
//   - the program text: its lines holding more than blanks.
// The pen, the clipboard and the background image outlive the window and
// are no loss.
std::string cad_unsaved_work(const cadlists& l, const std::string& program);

// The question asked before the work named by cad_unsaved_work is thrown
// away.  `reason` comes first when the closing has one to say (the OK
// button on an empty part list adds nothing to the job).
std::string cad_discard_question(const std::string& work, const std::string& reason = "");

// The answers of that question: going on is the default.
constexpr const char* CAD_GO_ON = "Go on drawing";
constexpr const char* CAD_DISCARD = "Discard";
