// Flattening of entity strings into segment strings.
//
// Segment string: chords "x1 y1 x2 y2" each followed by "|", in the
// direction of the contour.  Chords of arcs and circles are written with six
// decimals; the chord of a line repeats the line's own four texts.
//
// n is the number of chords per half turn (angular step GEO_PI / n).  An n
// that is not a positive number gives ""; n above FLATTEN_MAX_N counts as
// FLATTEN_MAX_N.  An entity whose items cannot be read, or whose chords
// would not be finite, adds nothing.
#pragma once
#include <array>
#include <string>
#include <vector>

constexpr double FLATTEN_MAX_N = 100000;

// One chord: the texts of items 0, 1, 3 and 4, then "|".
std::string BREAK_LINE(std::string s);
// Chords of the arc, n per half turn, from a1 to a2 in its direction.  An arc
// whose directional span is below 0.05 radians is one chord.
std::string BREAK_ARC(std::string s, double n);
// Chords of the full circle from and back to the point at a0; chords not
// longer than gTENTHTAU are dropped.
std::string BREAK_CIRCLE(std::string s, double n);
// Chords of every entity of a polyline string, in order.
std::string BREAK_POLY(std::string s, double n);
// Whether an arc whose middle lies `sagitta` from its chord is a straight
// line to the drawing's precision: nearer than gTENTHTAU, the length below
// which the flattening drops a chord.  Such an arc is read as its chord
// (its centre may lie beyond any coordinate of the drawing).
bool arc_flat_as_line(double sagitta);
// A chord x1, y1, x2, y2.
using FlatChord = std::array<double, 4>;

// The chords of BREAK_POLY(s, n) as the numbers its text reads back as (the
// six decimals of arc and circle chords rounded exactly as the text rounds
// them), without making the text.  False when an item of a line is not a
// plain number, which readers of the text could take differently: `out`
// is then unusable and the text is the one to read.
bool flatten_chords(const std::string& s, double n, std::vector<FlatChord>& out);
// Chords of one entity of any type; "" when the text holds no type letter.
std::string BREAK_ENTITY(std::string s, double n);
