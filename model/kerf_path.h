// The tool path at a distance from a closed contour of lines and arcs: the
// exact offset curve on the left of the direction of travel.
//
// Every element is moved sideways by the distance (an arc keeps its centre;
// one whose radius the distance exceeds turns over onto the far side of its
// centre; an arc's sweep is taken from its end points), outer corners are
// closed by a mitre while it reaches no more than twice the distance from
// the corner and its lines keep the distance from the whole contour, and
// otherwise by an arc of that radius about the corner, inner corners are
// connected through the corner itself; a corner that turns all but straight
// back (a cusp) is outer or inner as the bends of its two elements say, where
// the turn is too slight to tell before the elements would cross.  That curve is split where it
// crosses itself; every piece that comes nearer to the contour than the
// distance (measured at its middle, and to every mitred corner whose round
// it may pass) is dropped and the rest is joined again.  What remains runs
// the same way round as the contour; of several such loops (a hole whose
// narrow neck the tool cannot pass) the largest is the path.
//
// The bound: no point of the path, as its six-decimal numbers say, comes
// nearer to the contour's lines and arcs than k less a millionth of k and
// 1e-5 (in the contour's unit), and a billionth of the contour's size for
// the arithmetic (which is done about the middle of the contour's box, so
// that nothing of it grows with where the contour lies): what the texts' six decimals move (a point, an arc's
// centre and radius, a contour arc's ends lying off its circle within 3e-6)
// and the millionth of k allowed for them.  An outline's path (a contour
// running clockwise) always exists; `vanished` says that no point of the
// region lies that far from the contour.
#pragma once
#include <vector>

#include "box_pairs.h"
#include "box_tree.h"
#include "entity.h"

struct kerf_path {
  std::vector<entity> elements;  // lines and arcs, each ending where the next starts
  bool vanished = false;         // the distance closes the contour's region
  // Loops of the path left out: a neck narrower than the tool splits the
  // region, and the path runs round its largest piece only.
  int loops_left_out = 0;
  // Where each piece left uncut lies: the box of its loop grown by the
  // distance, about what the tool would take there.
  std::vector<plane::box> pieces_left;
};

// The path at distance k > 0 left of the closed chain `contour` of lines
// ("D") and arcs ("A"); other elements are passed over.
kerf_path offset_closed_contour(const std::vector<entity>& contour, double k);

// The sweep of an arc in degrees, signed by its direction, in (0, 360] for
// "+" and [-360, 0) for "-": angles a whole number of turns apart sweep a
// whole turn.
double arc_sweep_deg(const entity& e);

// Whether an arc's start and end angle say no sweep at all: they are
// equal.  Angles a whole turn apart (90 and 450) sweep a whole turn.
bool angles_sweep_nothing(double a1, double a2);

// How an arc whose two ends are one point reads: a whole turn, or nothing
// at all.  Its angles say which: a sweep of more than half a turn in its
// direction is a whole turn (angles a whole turn apart, 0 and 360, too);
// angles that are equal say no sweep at all, wherever the arc stands, the
// only element of its contour too.  An arc from 90 to 90 degrees is
// nothing to cut, as the flattening draws it and other readers of a DXF
// ARC take it; a circle is a circle ("K").
bool whole_turn(const entity& e);

// Makes the arc `e` a whole turn from its start angle in its direction: its
// end angle a whole turn on (within the rounding that still reads as a
// whole turn).  False, with `e` unchanged, when its start angle is too
// large for a whole turn to show.  Its ends and text are left as they are.
bool set_whole_turn(entity& e);

// Signed area of the contour `es` as it is cut, positive for a clockwise
// contour (y up) as polyarea reckons it: its lines and arcs (an arc whose
// ends are one point a whole turn or nothing, as whole_turn says), with
// every gap between one element's end and the next one's start, and from
// the last end back to the first start, crossed straight.  A circle adds
// its whole area.  Other elements are passed over.
double contour_area(const std::vector<entity>& es);

// Whether the closed chain `contour` is one whole circle: a circle drawn as
// an arc that falls short of a whole turn by a gap, and the gap closed by
// lines or arcs of next to no length.  Its lines and arcs are then one arc
// that is a whole turn (whole_turn) and at least one other, all
// others together no longer than the closing grain and every end of theirs
// within the grain of the arc's ends.  The grain is the smallest length
// tolerance (gTENTHTAU, below which the flattening drops a chord), or a
// millionth of the circle's diameter (at least 2e-6) where that is more, the
// distance at which two points of a contour count as one.  When it is one,
// `circle` is that arc with its end moved onto its start and its end angle
// a whole turn past its start angle: the whole turn the contour is
// checked, offset and cut as.  A contour with a circle ("K") is none.
bool whole_circle(const std::vector<entity>& contour, entity& circle);

// Distance from (x, y) to the nearest line, arc or circle of `es`.
double distance_to_elements(const std::vector<entity>& es, double x, double y);

// The lines, arcs and circles of a contour read once, for many questions
// of distance (a lead check asks hundreds).  The answers are those of
// distance_to_elements on the same entities.
class contour_distance {
 public:
  struct item;  // one element as read
  explicit contour_distance(const std::vector<entity>& es);
  ~contour_distance();
  contour_distance(const contour_distance&) = delete;
  contour_distance& operator=(const contour_distance&) = delete;

  // The same value as distance_to_elements(es, x, y).
  double distance(double x, double y) const;
  // True when one of the elements `which` (as near_circle and near_segment
  // name them) lies nearer than `keep` to (x, y): exactly when the least of
  // their distances is below keep.
  bool nearer(double x, double y, double keep, const std::vector<std::size_t>& which) const;
  // The elements that may come nearer than `keep` to some point of the
  // circle about (cx, cy) of radius r, or of the segment from (ax, ay) to
  // (bx, by).  Every element left out lies at least keep from each such
  // point however the point is rounded, so that asking the points only
  // about these gives the same answers as asking about all.
  std::vector<std::size_t> near_circle(double cx, double cy, double r, double keep) const;
  std::vector<std::size_t> near_segment(double ax, double ay, double bx, double by, double keep) const;
  // Keeps the elements in a tree of their boxes (an arc's whole circle), for
  // many questions of nearer_than.
  void make_index();
  // The same answer as distance(x, y) < keep.  With the tree made, only the
  // elements whose box comes within keep of the point, and a grain more
  // than rounding can change, are asked: every other one lies farther.
  bool nearer_than(double x, double y, double keep) const;
  // min(distance(x, y), keep), asking (with the tree made) only the
  // elements that nearer_than asks.
  double distance_below(double x, double y, double keep) const;

 private:
  std::vector<item> items_;
  double extent_ = 0;  // the largest coordinate or radius
  bool indexed_ = false;
  plane::box_tree index_;
  std::vector<std::size_t> loose_;  // boxes the tree passes over: always asked
  // The elements that may lie within keep of (x, y); `all` when every one
  // must be asked (no tree, or a keep too large for it).
  std::vector<std::size_t> asked_within(double x, double y, double keep, bool& all) const;
};
