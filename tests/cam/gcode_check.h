// Independent checks of generated G-code: every arc row's start and end lie
// at the same distance from its centre and differ, every move starts where
// the previous one ended, and every row's text says what its numbers say.
#pragma once
#include <string>
#include <vector>

#include "gcodeline.h"

namespace gcodecheck {

// Problems found in the rows of a finished program (empty when none).
std::vector<std::string> check_rows(const std::vector<gcodeline>& rows);

// Problems found in the text of an ".nc" file: each line "N.... text", the
// X, Y, I, J words of G00..G03 rows, arc radii consistent within 1e-4 and
// no arc whose end equals its start.
std::vector<std::string> check_nc_text(const std::string& nc);

// Runs the packaged RS-274/NGC interpreter on the file when it is installed.
// Returns -1 when no interpreter is there, else its exit status (0: the
// whole program was accepted); `log` gets its output.
int run_interpreter(const std::string& nc_path, std::string& log);

}  // namespace gcodecheck
