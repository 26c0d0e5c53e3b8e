// Clean-up of imported contours: small holes, small parts and nodes of
// contours made of very many short lines.  Every routine works in place on
// the drawing given, the job `drw` unless told otherwise, and returns how
// many items it removed or tried to remove.
// No toolkit here: the tools window and the main window's commands call these.
#pragma once
#include <vector>

#include "drawing.h"
#include "outline_span.h"

// A limit on how far the node rules move an outline: a node is removed
// only when the line replacing its two lines lies within `max_shift` of the
// outline as it was when the limit was taken (outline_span), wherever
// earlier removals left the lines.  Taken after the contours that go are
// gone: it reads each contour by its place in its part.
struct node_shift_limit {
  double max_shift = 0;
  double largest = 0;  // the farthest a removal moved an outline
  std::vector<std::vector<outline_span>> outlines;  // per part, per contour

  node_shift_limit(const drawing& d, double max_shift);
  // How far removing the node between entities i - 1 and i of contour
  // `contour` of part `part` would move the outline (negative when the
  // contour is not known).
  double distance(std::size_t part, std::size_t contour, const polyline& pl, unsigned i) const;
};

// Removes every inside contour (all but the last polyline of a part) whose
// stored area is below `min` in absolute value, from the next-to-last
// contour down to the first.  Areas are taken as last computed.  Returns the
// number removed.
int remove_small_polylines22(double min, drawing& d = drw);

// One pass of a node rule over every contour of more than 7 entities of the
// unselected parts: the nodes between entities k - 1 and k for k = n - 2,
// n - 4, ... while k > 3.  Rule 0 removes a node that ends a line shorter
// than `d`; rule 1 a node whose corner is above 170 degrees (nearly
// straight); rule 2 one whose corner is below 70 degrees (a spike).  Then
// every contour of an unselected part starts three entities later, so the
// next pass examines the other nodes.  Returns the number of removals tried
// (a refused removal counts).
int remove_pointsAAA(int rule, double d, drawing& job = drw, node_shift_limit* limit = nullptr);

// At most one node per contour of more than 7 entities of the unselected
// parts: the start of its shortest line among entities n - 2 down to 3, when
// the longest of them is more than 1.2 times as long and the shortest is
// shorter than QUATERINCH / 2 (or than `shortest_limit`).  Returns the
// number of removals tried.
int remove_pointsCCC(drawing& d = drw);
int remove_pointsCCC(drawing& d, double shortest_limit, node_shift_limit* limit = nullptr);

// The corner angle at Q between the lines P-Q and Q-R, in degrees: 180 for a
// straight continuation, small for a spike.  False when either line has no
// length (there is no angle then).  The cosine is held within -1 .. 1 so
// that a straight node gives exactly 180, never a value that is not a number.
bool node_angle_deg(double px, double py, double qx, double qy, double rx, double ry, double& angle);

// The node-rule passes of the automatic clean-up chains.
extern const std::vector<int> CLEANUP_RULES_IMPORT;  // after converting a large drawing: 0 0 0 1 1 2
extern const std::vector<int> CLEANUP_RULES_TEXT;    // after adding rendered text: 0 0 0 1 1

// What a clean-up chain removed: inside contours, whole parts, and nodes
// (entities fewer after the node rules).
struct cleanup_counts {
  int contours = 0;
  int parts = 0;
  int nodes = 0;
  double largest_shift = 0;  // the farthest the node rules moved an outline
};

// The automatic clean-up chain with q = QUATERINCH: small contours and small
// parts below q * q, the shortest-line rule, then remove_pointsAAA(rule,
// q / 2) for every rule of `rules` in order.
cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d = drw);
// The same with a speck side s in place of q / 2: contours and parts below
// s * s, lines shorter than s for the shortest-line rule and rule 0.
cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d, double speck_side);
// The clean-up of added text: the same with the node rules held to move no
// outline by more than `max_shift` (node_shift_limit).
cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d, double speck_side, double max_shift);

// How far the clean-up of added text may move a letter's outline: a
// hundredth of a millimetre, in the job's unit (TABLE_im).
double text_max_shift();

// The letter height is this many times the side of the largest speck the
// clean-up of added text removes.
constexpr double TEXT_SPECK_SHARE = 40;

// The speck side of the clean-up of added text: one fortieth of the
// letters' height (job units), and never more than the general line limit
// QUATERINCH / 2.  The clean-up takes an inside contour or a part of less
// area than its square, and thins nodes only on lines shorter than it.  The
// smallest mark of a letter (the dot of an i, a full stop, the counter of
// an e) is many times that square at any height, so the clean-up takes no
// letter and no letter's hole, only crumbs; with no letters (height 0) the
// side is 0 and it takes nothing by size.
double text_speck_side(double letter_height);
