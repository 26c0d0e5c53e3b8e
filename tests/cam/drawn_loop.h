// A closed loop of lines and arcs as drawn, in millimetres, and the
// independent measures of it that judge a written cut: the exact distance
// from a point to the true lines and arcs, the side a point lies on, and
// what an offset of the region the loop encloses (by the clipping
// library, round joins, the curves flattened finely) says of a kerf: where
// a tool of radius k can stand without entering the part, whether that
// region is empty or falls apart, and how far the drawn edge lies from it.
// None of it uses the program's flattening or its own contours.
#pragma once
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace drawnloop {

using Pt = std::pair<double, double>;

// One piece of a loop: from its start to the next piece's start, straight
// (bulge 0) or along an arc whose bulge is the tangent of a quarter of its
// sweep, positive counter-clockwise.
struct Piece {
  Pt from;
  double bulge = 0;
};

// A loop of pieces, the last one ending where the first starts.
struct Loop {
  std::vector<Piece> pieces;
  // The end of piece i.
  const Pt& to(std::size_t i) const { return pieces[(i + 1) % pieces.size()].from; }
};

// Centre, radius, start angle and signed sweep (radians) of an arc piece.
struct Arc {
  double cx, cy, r, a0, sweep;
};
Arc arc_of(const Pt& a, const Pt& b, double bulge);

// Exact distance from p to the loop's lines and arcs.
double distance(const Loop& l, const Pt& p);
// Exact distance from p to piece i of the loop.
double piece_distance(const Loop& l, std::size_t i, const Pt& p);

// The point of piece i at the fraction t of its length.
Pt point_along(const Loop& l, std::size_t i, double t);

// The length of piece i.
double piece_length(const Loop& l, std::size_t i);

// A sharp corner of the scrap: a vertex where the chords to the points a
// kerf (or a quarter or a sixteenth of one) before and after it along the
// loop meet at less than 62 degrees on the scrap side (inside a hole,
// outside an outline), so that a tip rounded by an arc smaller than that
// counts as the corner it rounds, and a cusp beside a small arc as one.
// No round tool of radius k reaches it: the wedge it leaves runs along the
// loop up to k / tan(angle / 2) from the vertex (with k to spare for
// curved sides).
struct Wedge {
  Pt at;
  double reach;
  double along;  // where the vertex lies along the loop
};
std::vector<Wedge> sharp_corners(const Loop& l, bool hole, double k);
// Whether p, a point of the drawn edge, lies in the wedge of one of those
// corners: within its reach of the vertex, and within twice that of it
// along the loop.
bool in_wedge(const Loop& l, const std::vector<Wedge>& wedges, const Pt& p, double tol);

// Points along the loop no farther than `sag` from it, every point on it.
std::vector<Pt> flatten(const Loop& l, double sag);
// Points along the loop at most `step` apart, every point on it.
std::vector<Pt> samples(const Loop& l, double step);
// Whether p lies inside the loop, its arcs exact (even-odd).
bool inside(const Loop& l, const Pt& p);
// The loop's length.
double length(const Loop& l);
// Signed area (counter-clockwise positive) of the polygon.
double area(const std::vector<Pt>& flat);
// The loop run the other way round.
Loop reversed(const Loop& l);
// The loop moved by (dx, dy).
Loop moved(const Loop& l, double dx, double dy);
// Lower left and upper right corners of the loop's flattening.
std::pair<Pt, Pt> box(const Loop& l);

// Whether the loop is simple with room to spare: its flattening crosses
// and touches nothing of itself, and the region offset by -margin and by
// +margin stays one piece without holes.
bool simple(const Loop& l, double margin);

// Distances from points to a chain of segments through `points` (closed:
// back to the first), kept in a grid of cells for many questions.
class Chain {
 public:
  Chain(const std::vector<Pt>& points, bool closed);
  double distance(const Pt& p) const;

 private:
  int cx(double x) const;
  int cy(double y) const;
  std::vector<Pt> ring_;
  Pt lo_{0, 0}, hi_{0, 0};
  int n_ = 1;
  double cell_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
};

// Where a tool of radius k (mm) stands in the scrap of a loop, without
// entering the part: in a hole, the region offset by -k, its pieces; about
// an outline, outside the region offset by +k (the rings of that offset:
// its outer ring, and the rings of pockets the tool cannot enter).
struct Reach {
  std::vector<std::vector<Pt>> rings;  // hole: one ring a piece; outline: outer ring first
  int pieces = 0;                      // pieces the tool can stand in
  double largest = 0;                  // area of the largest piece (hole), or of the outer ring
  std::vector<Pt> largest_ring;        // the ring that bounds where the path runs
  std::shared_ptr<const Chain> near;   // largest_ring, for distances
  // Distance from p to largest_ring.
  double distance_to_path_region(const Pt& p) const;
};
// With `mitre`, the corners the tool goes round are mitred up to twice k
// from the corner (squared off beyond), as a kerf path may join them.
Reach reach(const Loop& l, bool hole, double k, bool mitre = false);

// The largest distance of a drawn point of the loop (sampled at `step`)
// from largest_ring: how far the tool leaves the drawn edge at most.
double farthest_from_reach(const Loop& l, const Reach& r, double step);

// A generated simple loop of lines and arcs sized for a kerf of k mm
// (counter-clockwise), with a short name of the features it carries.
struct Generated {
  Loop loop;
  std::string features;
};
Generated generate(std::mt19937& rng, double k);

// The loop as DXF entities: LINEs and ARCs, or one closed LWPOLYLINE with
// bulges.
std::string dxf_entities(const Loop& l, bool polyline);

// The text of a loop for a fixture: "x y bulge" per piece, ";"-separated.
std::string to_text(const Loop& l);
Loop from_text(const std::string& text);

}  // namespace drawnloop
