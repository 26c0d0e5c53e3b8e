// The main window's nesting command and its combine command.
#pragma once
#include <functional>

class CWinNEST;

namespace nestcmd {
// Shows the nesting window and waits while it is shown.  Replaceable for
// tests, which press the window's buttons instead of a user.
extern std::function<void(CWinNEST&)> wait_nest;
}  // namespace nestcmd

// The message shown when the combination leaves no material.
extern const char* const COMBINE_EMPTY_TEXT;
