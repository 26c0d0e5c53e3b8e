// Exact geometry of contours of lines and arcs for checking kerf paths,
// written apart from the program's own: distances between lines and arcs,
// crossings, whether a contour is simple, and generated simple contours
// with notches, spikes, necks, cusps, near-tangent joints, tiny bulges and
// huge radii.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "entity.h"

namespace exact {

// A line from p to q, or an arc about c of radius r from angle a sweeping
// s (radians, counter-clockwise positive), its ends p and q.
struct curve {
  bool arc = false;
  double px = 0, py = 0, qx = 0, qy = 0;
  double cx = 0, cy = 0, r = 0, a = 0, s = 0;
};

// The curve of a line ("D") or arc ("A") as its numbers say: an arc keeps
// its centre and radius and runs between the angles of its end points;
// ends that are one point make a whole turn when `alone`.  False for
// anything else.
bool curve_of(const entity& e, bool alone, curve& out);
std::vector<curve> curves_of(const std::vector<entity>& es);

double point_distance(const curve& c, double x, double y);
// Least distance between two curves (0 where they meet).
double distance(const curve& u, const curve& v);
// Least distance from the curves `path` to the curves `contour`.
double distance(const std::vector<curve>& path, const std::vector<curve>& contour);

// Whether the closed chain meets itself anywhere but at the joints of
// neighbours, or two neighbours meet again away from their joint, or
// elements that are not neighbours come nearer than `gap`.
bool simple(const std::vector<curve>& chain, double gap);

// The closed chain, its arcs flattened to chords within `sag` of them.
struct flattened {
  flattened(const std::vector<curve>& chain, double sag);
  // Winding number of the chain about (x, y).
  int winding(double x, double y) const;
  std::vector<std::pair<double, double>> p;
};

// Signed area of a closed chain, counter-clockwise positive.
double area(const std::vector<curve>& chain);

// A generated simple contour, counter-clockwise about the region it
// encloses, its numbers written with six decimals.
struct contour {
  std::string name;
  std::vector<entity> es;
};
// A contour for the kerf k, drawn in the unit whose millimetres are `unit`
// (1, or 25.4 for inches); empty when the draw made none that is simple.
contour generate(std::mt19937& rng, double k, double unit);

// The line and the arc from p to q with the given sagitta (positive
// bulging to the right of p -> q), six decimals each.
entity line(double px, double py, double qx, double qy);
entity arc_with_sagitta(double px, double py, double qx, double qy, double sagitta);

// Area of the largest region an independent offset (Clipper, round joins)
// of the region enclosed by the counter-clockwise contour `es` leaves at
// `delta` (negative shrinks), in the contour's units, its arcs flattened
// finely against k; and how many regions of area above `least` it leaves.
double offset_area(const std::vector<entity>& es, double delta, double k, double least, int& regions);

}  // namespace exact
