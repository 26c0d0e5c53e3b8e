// Generated contours for the kerf-offset property test and the checks of a
// tool path against its contour.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "kerf_path.h"
#include "polyline.h"

namespace kerf {

// A contour drawn counter-clockwise around the region it encloses: the part
// of an OUTSIDE cut, the hole of an INSIDE cut.
struct shape {
  std::string name;
  std::vector<entity> es;
};

// One generated shape of the given kind (0 .. kinds() - 1), sized relative to
// the kerf offset k.
shape make_shape(int kind, double k, std::mt19937& rng);
int kinds();

// A circle of radius R about the origin drawn as n chords.
shape chord_circle(int n, double R);
// A wavy closed outline about the origin of chords 0.01 to 0.02 long,
// about R from the origin.
shape wavy_outline(double R, std::mt19937& rng);

// The polyline cut on `side` ("OUTSIDE" runs clockwise, "INSIDE"
// counter-clockwise), rotated by `turn` radians about the origin, its
// elements starting at element `first`.
polyline contour_of(const shape& s, const std::string& side, double turn, std::size_t first);

// Distance from (x, y) to the contour's elements.
double distance_to(const std::vector<entity>& es, double x, double y);
// True when (x, y) lies in the region on the left of the contour flattened
// to the points `flat` (see flatten): inside a counter-clockwise contour,
// outside a clockwise one.  Points far from the contour against the
// flattening need no finer one.
bool left_of_contour(const std::vector<std::pair<double, double>>& flat, double x, double y);
// Signed area enclosed by a closed chain of lines and arcs (arcs exact),
// positive counter-clockwise.
double path_area(const std::vector<entity>& es);
// Points along the contour, arcs flattened to chords no farther than sag
// from the arc.
std::vector<std::pair<double, double>> flatten(const std::vector<entity>& es, double sag);

// Everything wrong with the tool path of `pl` cut at offset k: an empty text
// when the path is sound.  `tol` is the distance tolerance (0.001 mm in the
// job's unit).
std::string path_faults(const polyline& pl, double k, double tol);

// Compares the recorded paths, a line each, with the file `name` under
// tests/model/fixtures; with the environment variable `record_to` set,
// writes them to the file it names instead.
void expect_recorded(const std::string& got, const std::string& name, const char* record_to);
// A kerf path as a line of such a record: whether it vanished, the loops
// left out, the number of elements and a hash of their texts.
std::string record_of(const kerf_path& path);

// Area of the peer's offset (round joins) of the flattened region by delta
// (positive grows): the largest of its loops.
double peer_area(const std::vector<entity>& region, double delta, double k);
// The signed areas of the loops of the peer's offset (Clipper, round joins)
// of the closed polygon `flat` by delta, its grain a hundred-thousandth of k.
std::vector<double> offset_areas(const std::vector<std::pair<double, double>>& flat, double delta, double k);

// Mitred corners enclose more than round ones: the most the corners of
// the contour `es` (travelled as cut) may move the path's area off the
// peer's round joins at kerf k.
double mitre_allowance(const std::vector<entity>& es, double k);

}  // namespace kerf
