// G-code of one contour and of the whole job.
#pragma once
#include <string>
#include <vector>

#include "cutparams.h"
#include "gcodeline.h"
#include "machines.h"
#include "self_contact.h"
#include "sheetcheck.h"

class polyline;
class drawing;

// Appends to gcode_file the rows that cut one contour: rapid move to the
// pierce point, start template, lead-in, the kerf-offset contour from point
// A all the way round back to A, lead-out, end template.  The contour's kerf
// offset and lead geometry are recomputed first (gOFF, gDIST; the offset is
// applied however large the job).  Returns "OK", or "SKIPPED" when the contour cannot
// be cut (no entities, a lead entity that does not exist, an element that
// vanished under the kerf offset, or a coordinate that is not a number); a
// skipped contour adds no row.
std::string gengcode4polylinenew(polyline& pl, const std::string& start, const std::string& end,
                                 const std::string& lead_in, const std::string& lead_out);

// The same, with the offset values given and the rows appended to `out`.
std::string gengcode_rows(polyline& pl, const std::string& start, const std::string& end,
                          const std::string& lead_in, const std::string& lead_out, bool plain, double off,
                          double dist, std::vector<gcodeline>& out);

// Keeps point A on the lead entity as the corner joins left it: a point
// beyond either end of a line or arc (found before the joins shortened the
// entity) moves to the nearer end, so that no part of the lead entity is
// cut the long way round or past a corner.  Returns whether A moved.
class entity;
bool keep_point_on_entity(const entity& e, double& ax, double& ay);

// Whether two points print alike (four decimals), as a machine reads them:
// "-0.0000" and "0.0000" are one number.  An arc between them would be read
// as a whole circle.
bool points_print_alike(double xa, double ya, double xb, double yb);
// Whether an element's start and end print alike (points_print_alike).  An arc
// whose ends print alike is a whole turn or counts for nothing, as the kerf
// path's whole_turn reads its angles.
bool ends_print_alike(const entity& e);
// An arc element whose ends print alike and that is a whole turn
// (whole_turn); it is cut like a circle.
bool whole_turn_arc(const entity& e);
// The point half way round such a whole turn, where it is cut in two
// halves.
void whole_turn_middle(const entity& e, double& mx, double& my);

struct program_result {
  int contours = 0;  // contours written
  int skipped = 0;   // contours left out (see gengcode4polylinenew)
  std::vector<std::string> left_out;  // "PART: p POLY: q" of each contour left out
  std::vector<std::string> no_lead;   // contours cut without leads: no lead fits in the scrap
  // Contours whose lead pierces nearer than the kerf offset to their cut
  // (no lead in the scrap pierces farther), and the nearest of those
  // pierces to its cut, in the job's unit (`unit`).
  std::vector<std::string> shallow;
  double shallow_nearest = 0;
  std::string unit;
  std::vector<std::string> split;     // contours cut round the largest piece of their split region only
  // For each of `split`: the pieces left uncut, their sizes and where they
  // lie, as the notice names them.
  std::vector<std::string> split_pieces;
  // Outlines and holes that cross or run along themselves, left out (and
  // counted in `skipped`): they have no scrap side to offset to.
  std::vector<std::string> crossing;
  // Contours that touch themselves at a point whose loops cannot be cut
  // one by one (a loop that cannot be cut on its own), cut round their
  // largest loop only (the rest stays uncut).
  std::vector<std::string> touching;
  // Contours whose pierce point, lead-in or lead-out comes nearer than the
  // kerf offset to another part: "PART: p POLY: q" followed by " near
  // PART: r", the part it reaches.
  std::vector<std::string> near_part;
  // Contours and parts moved ahead of the contour or part enclosing them,
  // which came first in the job: "PART: p POLY: q before PART: p POLY: r",
  // "PART: p before PART: r".
  std::vector<std::string> reordered;
  // Outlines and holes with a slot, neck or stem narrower than the tool
  // that the kerf path passes by (kerf_path_leaves_out): cut, but the part
  // keeps material it was drawn without.
  std::vector<std::string> narrow;
  // Contours whose cut itself (every row of the kerf path: the contour's
  // elements, corners and mitres) comes nearer than the kerf offset to
  // another part, named as in near_part.
  std::vector<std::string> cut_near;
  // The rows of every contour written, in program order.
  std::vector<contour_span> spans;
};

// Rebuilds gcode_file for the whole drawing: head rows, for every contour a
// comment row, a placeholder row and its cutting rows, foot rows; then
// numbers the rows, substitutes the pairs into the template rows and fills
// in where each rapid move starts.  Parts and contours come in the job's
// order except where a contour or part would follow one enclosing it: it
// is cut just before that one instead (cut_order_of), keeps its number in
// the comment rows and is named in `reordered`.  A contour that touches
// itself is cut loop by loop (touching_loops) after its one comment row.
program_result build_program(const drawing& d, const machine_templates& t, const std::string& lead_in,
                             const std::string& lead_out, const std::vector<param_pair>& pairs, double off,
                             double dist);
// The same program built into `rows` (replaced), gcode_file left alone.
program_result build_program_rows(const drawing& d, const machine_templates& t, const std::string& lead_in,
                                  const std::string& lead_out, const std::vector<param_pair>& pairs, double off,
                                  double dist, std::vector<gcodeline>& rows);

// How an outline or hole meets itself (find_self_contact); `none` for a
// centre cut, which has no side to offset to.  One that crosses is left out
// of every program, the G-code and the intermediate code alike.
self_contact_kind sided_contact(const polyline& pl);

// The names of the moves of a job's cut order: "PART: p POLY: q before
// PART: p POLY: r" (contours numbered over the whole job when
// `count_over_job`, as the G-code's comment rows number them, otherwise
// within their part), then "PART: p before PART: r".
struct job_cut_order;
std::vector<std::string> cut_order_move_names(const drawing& d, const job_cut_order& order, bool count_over_job);

// The G-code window's notice about a built program: the contours left out,
// those that cross themselves, those cut without leads, in part only, or
// whose leads or cuts reach another part, each named "PART: p POLY: q"; empty when
// every contour was cut whole with its leads.
std::string program_notice(const program_result& r);

// Why a built program cannot go to a machine, "" when it can: a parameter
// name left in a template row (named with the parameter file that gave no
// value), or the first row that does not read as G-code (gcode_row_problem).
std::string program_refusal(const std::vector<gcodeline>& rows, const std::string& param_file);

// Numbering, substitution into "H", "S", "E" and "F" rows, rapid starts.
void number_rows(std::vector<gcodeline>& rows);
void substitute_rows(std::vector<gcodeline>& rows, const std::vector<param_pair>& pairs);
void fill_rapid_starts(std::vector<gcodeline>& rows);

// The ".nc" file: one line per row, its number, one blank and its text.
std::string nc_text(const std::vector<gcodeline>& rows);
