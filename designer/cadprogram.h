// The designer's command language: one command a line, placing points and
// circles by moving the pen (xpos, ypos; prevx, prevy).
//
//   CA, CP, CC, CL      clear all / points / circles / lines (any word count)
//   CR r, CD d          circle at the pen of radius r / diameter d
//   P x y               point, pen moves there
//   U s, D s, L s, R s  point up / down / left / right of the pen, pen moves
//   U* s ... R* s       the same point, pen stays
//   A a s, A* a s       point at angle a (degrees) and distance s
//   AL a s, AR a s      point after a left / right turn: a is the angle at
//                       the pen between the way back and the new leg
// Words are separated by single blanks; lines are upper-cased first; a
// number word must be a whole decimal number (numtext::read_number); any
// other word reads as 0, but one that names no finite number (INF, NAN,
// 1E400) stops its line, as does a radius or diameter below 0.
#pragma once
#include <string>
#include <vector>

#include "cadlists.h"

// The file the editor's text is written to and run from, in the working
// folder.
constexpr const char* CAD_PROGRAM_FILE = "tmp.prg";

// Runs one line.  Returns "" when the line acted as written or is empty (or
// blank).  Otherwise a message for the user:
//   - the line did nothing: unknown command, wrong number of words, a
//     doubled or leading blank, a number word naming no finite number, a
//     radius or diameter below 0, or a result that would place a point or
//     circle at no finite position;
//   - the line acted, but a number word was no number and was read as 0,
//     as the language reads such words.
// AL and AR take the heading 0 while the pen stands on its previous point.
std::string RUN_COMMAND(std::string line, cadlist& points, cadlist& circles, cadlist& lines);

// The RUN button: writes `text` whole to CAD_PROGRAM_FILE, reads it back line
// by line and runs every line, then rebuilds the intersections.  Each line
// with a message adds "Line <n>: <message>" to `messages` (n from 1).
// False when the file could not be written or read (no line runs then; the
// intersections are rebuilt all the same and `messages` says why).
bool cad_run_program(cadlists& l, const std::string& text, std::vector<std::string>& messages);

// The fourteen template names of the command value list, in menu order.
const std::vector<std::string>& cad_command_names();
// The template of a name ("P x y" for "POINT"), "" for any other text.  The
// window appends it and one line break to the editor's text.
std::string cad_command_template(const std::string& name);
