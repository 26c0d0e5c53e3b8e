// The rows of the G-code program: the row type, the program vector and the
// test that tells cutting moves from every other row.
#pragma once
#include <string>
#include <vector>

// Values kept in the coordinate fields of rows that are not moves.
constexpr double GC_NOVALUE = -999.0;   // no value (I, J of straight moves, z of every row)
constexpr double GC_TEMPLATE = -888.0;  // a line of a template
constexpr double GC_OPENSTART = -777.0; // start of a rapid move not filled in yet
constexpr double GC_COMMENT = -1000.0;  // comment and placeholder rows

// One row of the program.  Tags: "H" head, "T" part comment, "t" placeholder,
// "*" rapid move, "S" start template, "I" lead-in, "B" first part of the lead
// entity, "C" contour, "A" last part of the lead entity, "O" lead-out,
// "E" end template, "F" foot.
struct gcodeline {
  int kind = 0;  // 7 in comment and placeholder rows
  std::string N;
  std::string text;
  std::string tag;
  std::string cmd;  // "G00".."G03" for moves, empty otherwise
  double x1 = GC_NOVALUE, y1 = GC_NOVALUE, z1 = GC_NOVALUE;
  double x2 = GC_NOVALUE, y2 = GC_NOVALUE, z2 = GC_NOVALUE;
  double I = GC_NOVALUE, J = GC_NOVALUE;  // absolute arc centre
  double area = 0.0;
  double angle = 0.0;
};

extern std::vector<gcodeline> gcode_file;

// A template row ("H", "S", "E", "F"): the text unchanged, -888 in the six
// plane coordinates, -999 in z.
gcodeline template_row(const std::string& tag, const std::string& text);
// A part comment ("T") or placeholder ("t") row: kind 7, -1000 everywhere but
// z1 = 0, and the contour's area.
gcodeline comment_row(const std::string& tag, const std::string& text, double area);

// "N" and the row index, at least four digits (N0000, N10000).
std::string line_number(std::size_t i);
// The same written to buf, which holds LINE_NUMBER_CHARS characters;
// returns its length.
constexpr std::size_t LINE_NUMBER_CHARS = 32;
std::size_t line_number_chars(char* buf, std::size_t i);

// True for tags "I", "B", "C", "A", "O".
bool is_cutting_tag(const std::string& tag);
// True when row i of gcode_file is a cutting move.  i must index a row.
bool is_IBCAO(unsigned i);

// What an RS-274/NGC interpreter cannot read in a G-code row: the piece of
// the row as written (blank-separated, comments left out) and why; both
// empty when the row reads.
struct gcode_row_fault {
  std::string word, why;
  bool ok() const { return why.empty(); }
};
// Reads a row by the interpreter's grammar: an optional "/" (block delete),
// then words, each a letter and a value, blanks allowed anywhere between
// them; comments in parentheses (not nested) and a ";" comment to the end
// of the row; parameter settings "#1=2" and "#<name>=2".  A value is a
// number (signs, digits, one decimal point, no exponent), a parameter "#1"
// or "#<name>", an expression in brackets, or a function of one ("SIN[30]",
// "ATAN[1]/[2]").  A row "%" alone marks the program's ends.  E words
// (threading and analogue outputs) and O words (subroutines) are not read:
// no row of a cutting program needs them.
// A row that reads is then checked for the values an interpreter requires
// of it, where they are written as numbers: every F word above 0 (a feed
// move cannot run at a feed of 0 or below), and a dwell (G4) with a P word
// of 0 or more.  Such a fault names the word as written ("F -100").
// A row whose line in the file (its number and the blank after it,
// `number_chars`, included) is longer than GCODE_LINE_MAX is refused as
// well, naming its longest piece: the interpreter reads no longer line.
constexpr std::size_t GCODE_LINE_MAX = 252;
gcode_row_fault gcode_row_problem(const std::string& row, std::size_t number_chars = 0);
// The refusal of a program that holds an unreadable row.
std::string unreadable_row_message(const std::string& row, const gcode_row_fault& fault);
