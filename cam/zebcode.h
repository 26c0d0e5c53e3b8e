// The intermediate cutting code: the program's own line records ("|"
// fields, first field the keyword) for a job that is ready to cut, its
// generation from a job and its conversion into numbered G-code through
// the machine's templates.
//
// The code, top to bottom: the table record, "#|GOFF|", "#|GDIST|", one
// "#|name|value" record per line of the parameter file, "##|##|##",
// "HEAD|", an empty line, one contour block per polyline of every part
// (ANG or CIR, MOVETO, START, LI, BBB, POLY, AAA, LO, END, an empty line)
// and "FOOT|".  Every computed number has four decimals.
#pragma once
#include <string>
#include <vector>

#include "machines.h"

class polyline;
class entity;
class drawing;

// Parameter names and values of the code's "#" records, index-parallel:
// filled by generation (from the parameter file) and by conversion (from
// the records).
extern std::vector<std::string> paramfile1;
extern std::vector<std::string> paramfile2;

// Writers of one contour's records.  Each reads the prepared (kerf-offset,
// corner-angled) polyline and returns one line of the code.
bool is_plava(const polyline& pl);
std::string genZEBcode4polyline_ANG(const polyline& pl);
std::string genZEBcode4polyline_MOVETO(const polyline& pl, const std::string& lead_in);
std::string genZEBcode4polyline_LI(const polyline& pl, const std::string& lead_in);
std::string genZEBcode4polyline_BBB(const polyline& pl);
std::string genZEBcode4polyline_POLY(const polyline& pl);
std::string genZEBcode4polyline_POLY_PLAVA(const polyline& pl);
std::string genZEBcode4polyline_POLY_NOTPLAVA(const polyline& pl);
std::string genZEBcode4polyline_AAA(const polyline& pl);
std::string genZEBcode4polyline_LO(const polyline& pl, const std::string& lead_out);
// The element text of one offset element followed by "|": a line or an
// arc; "" for any other element (a full circle included) and for an arc
// whose start and end print alike and that has no real sweep.  Such an
// arc that is a whole turn (see whole_turn; never the only element of its
// path, which is the BBB piece) is written as two halves through the point
// opposite its ends.
std::string gencode4entity(const entity& e);

// Why a prepared contour cannot be written as a cut, or "" when it can: no
// elements, a lead element that does not exist, an arc or circle that
// vanished under the kerf offset, a number that is not finite.
std::string zeb_contour_problem(const polyline& pl);

// The records of one contour block (ten lines, the last one empty) from a
// copy of the contour: kerf offset with (plain, off, dist), corner angles,
// then the writers.  A contour that cannot be cut gives the two lines
// "SKIPPED|<where>|<why>" and an empty line instead; readers pass over it.
// So does a contour whose path leaves nothing to cut ("the cut path has no
// length"): an arc of no sweep counts for nothing.
std::vector<std::string> zeb_contour_block(const polyline& contour, const std::string& where,
                                           const std::string& lead_in, const std::string& lead_out, bool plain,
                                           double off, double dist);

// The table record "?|TABLE|MM|w h mw mh|" (INCH when TABLE_im is 0).
std::string zeb_table_record();

// The whole code of a job with the current table, kerf offset gOFF and lead
// distance gDIST.  `param_file` empty: no parameter records.  Refills
// paramfile1 and paramfile2 with the parameter file's names and values
// (GOFF and GDIST lines left out).
// The parameter file is read as the G-code window reads it
// (read_program_parameters): a file that cannot be used for the job, or a
// value refused, gives no code and its reason in `problem`.  Parts and
// contours come in the job's order except where one would follow a contour
// or part enclosing it (cut_order_of): it comes just before that one
// instead.  A contour that touches itself gives one block per loop
// (touching_loops); an outline or hole that crosses itself a SKIPPED record
// (sided_contact), as the G-code leaves it out.  Contours are numbered
// over the job ("PART: p POLY: q"), as in the G-code.  `notice` gets what
// the G-code window says of the same job (built_program_notice, with
// `unit_warning`): the moves, the contours left out, leads and cuts near
// other parts, narrow features, the sheet and the table ("" when nothing).
std::vector<std::string> zeb_generate(const drawing& d, const std::string& lead_in, const std::string& lead_out,
                                      const std::string& param_file, std::string* problem = nullptr,
                                      std::string* notice = nullptr, const std::string& unit_warning = "");

// G-code rows of single records (each row ends with a line end, "" when
// the record gives none).
std::string MOVE_ENT(const std::string& line);
std::string ONE_ENT(const std::string& line);
std::string POLY_ENT(const std::string& line);
// Replaces, for i = 0, 1, ..., every paramfile1[i] in `text` by paramfile2[i].
std::string REPLACEIT(const std::string& text);

// The G-code text of a code list through the four template texts, before
// numbering.  Refills paramfile1 and paramfile2 from the "#" records of
// template words (is_template_word: not GOFF and GDIST, which no template
// row receives, as in the G-code window).  An
// arc is always entered where the last move ended: when the element's own
// start lies elsewhere, a straight move to it comes first.
std::string zeb_convert(const std::vector<std::string>& code, const machine_templates& templates);

// Why a converted G-code text cannot go to a machine, "" when it can: a
// parameter name left in it (named with the parameter file), or the first
// row that does not read as G-code (gcode_row_problem).
std::string converted_refusal(const std::string& text, const std::string& param_file);

// zeb_convert for a look at the text: paramfile1 and paramfile2 are left
// as they were.
std::string zeb_convert_aside(const std::vector<std::string>& code, const machine_templates& templates);

// What converting the code through the templates would refuse
// (converted_refusal, in its words), "" when nothing; paramfile1 and
// paramfile2 are left as they were.
std::string code_refusal(const std::vector<std::string>& code, const machine_templates& templates,
                         const std::string& param_file);

// Numbered rows of a G-code text: every non-empty line gets the next
// multiple of 5 as "N%05d" and one blank in front (N00005, N00010, ...),
// a line number as a controller reads it.
std::vector<std::string> zeb_number_rows(const std::string& text);
// The text of numbered rows as the window saves them: each row followed by
// a line end.
std::string zeb_lines_text(const std::vector<std::string>& rows);
// "N%05d" of a non-negative number.
std::string zeb_row_number(long n);

// The intermediate-code window's copies of the machine-file functions.
std::string findmachineI();
bool savemachineI(const std::string& name);
std::string readwholefileI(const std::string& path);
