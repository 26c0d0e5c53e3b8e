// The question both editors of the machine's files (the templates and the
// cutting parameters) ask before typed edits are thrown away: by Escape,
// the close box, Cancel or a change of machine.  Keeping the edits is the
// safe answer, given to Return, Escape and the close box.
#pragma once
#include <functional>
#include <string>

// What is asked about `what` ("the templates").
std::string discard_question(const std::string& what);

// Asks the question; true only when the user chose to throw the edits
// away.  The toolkit's choice dialog unless replaced (tests).
extern std::function<bool(const std::string& question)> ask_discard_edits;

// Whether the editor may drop what it shows: nothing was typed
// (`edited` false), or the user agreed to throw it away.
bool may_discard_edits(bool edited, const std::string& what);
