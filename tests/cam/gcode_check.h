// Independent checks of generated G-code: every arc row's start and end lie
// at the same distance from its centre and differ, every move starts where
// the previous one ended, and every row's text says what its numbers say.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "gcodeline.h"

namespace gcodecheck {

// Problems found in the rows of a finished program (empty when none).
std::vector<std::string> check_rows(const std::vector<gcodeline>& rows);

// Problems found in the text of an ".nc" file: each line "N.... text", the
// X, Y, I, J words of G00..G03 rows, arc radii consistent within 1e-4 and
// no arc whose end equals its start.
std::vector<std::string> check_nc_text(const std::string& nc);

// The points a machine passes through on the move the row text `text`
// says (G00 to G03, arc centres I, J absolute), from (x0, y0), at most
// `step` apart: a line, or an arc about its centre in its direction, the
// whole circle when its end reads as its start.  (x1, y1) gets the end.
// False when the text says no move.
bool move_points(const std::string& text, double x0, double y0, double step,
                 std::vector<std::pair<double, double>>& points, double& x1, double& y1);

// Writes `nc` to the file `path` and checks it: check_nc_text, then the
// interpreter when it is installed.  The problems found, one a line (""
// when none); a missing interpreter is one only when `need_interpreter`.
std::string nc_file_problems(const std::string& nc, const std::string& path, bool need_interpreter);

// Runs the packaged RS-274/NGC interpreter on the file when it is installed.
// Returns -1 when no interpreter is there, else its exit status (0: the
// whole program was accepted); `log` gets its output.
int run_interpreter(const std::string& nc_path, std::string& log);

// "" when the interpreter reads the whole file as it was written; else what
// it said, or that it is missing (under CI only: elsewhere a missing
// interpreter passes).
std::string interpreter_refusal(const std::string& nc_path);

}  // namespace gcodecheck
