// Generated contours for the tests that cut one contour in different
// places, units and formats and compare the cuts: a shape of the kerf
// fixtures, or one whose room the tool fits with a little to spare, and
// the cut of it as the job holds it.
#pragma once
#include <clipper.hpp>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kerf_fixtures.h"
#include "polyline.h"
#include "self_contact.h"

namespace kerfgen {

// One generated contour, drawn about the origin in millimetres: the shape,
// the side it is cut on, its kerf, its turn and its first element.
struct generated {
  kerf::shape s;
  std::string side;
  double k = 0;
  double turn = 0;
  std::size_t first = 0;
  double gap = 0;  // a hairpin's: how far apart its sides lie (mm)
};

generated generate(int seed);

// A point drawn evenly from the disc of 20 m about the origin (mm).
std::pair<double, double> far_point(std::mt19937& rng);

// What the cut of a contour says and the path it takes, in millimetres
// about the origin.
struct cut {
  self_contact_kind contact = self_contact_kind::none;
  bool vanished = false, split = false;
  std::vector<entity> path;
};

// The cut of the contour `mm` (millimetres about the origin) moved by
// (dx, dy) mm and written in an inch or a millimetre job, each number read
// from its six-decimal text.
cut cut_of(const std::vector<entity>& mm, const std::string& side, double k, double dx, double dy, bool inch);

// The cut of a contour as a job holds it (its unit `u` mm long), at kerf k
// mm, brought back by (dx, dy) mm to the origin.  The job's unit must be
// set.
cut cut_of_job_contour(polyline pl, double k, double u, double dx, double dy);

// Points along the elements, nine to each.
std::vector<std::pair<double, double>> samples(const std::vector<entity>& es);

// The farthest any point of `a` (sampled) lies from `b`.
double farthest(const std::vector<entity>& a, const std::vector<entity>& b);

// The verdicts of a cut in words: "simple", "crosses" or "touches", then
// " vanished" and " split" where they hold.
std::string said(const cut& c);

// A hole split by a neck narrower than the tool has its largest piece cut.
// Where two pieces are alike (a dumbbell's equal lobes), the rounding of
// the texts (or a flattening that differs by the chord deviation) may
// make either the larger: two paths that enclose as much within `slack`
// times their length are either piece, both sound.
bool other_alike_piece(const cut& ref, const cut& got, double slack);

// How two cuts of one contour compare, and what the comparing counted.
struct judged {
  int limits = 0;        // differ where the reference says the same with a tool up to `near` larger or smaller
  int other = 0;         // split holes whose other, alike piece is cut
  double widest = 0;     // the farthest apart two paths compared lie
};

// What differs between the reference cut and `got`: empty when they
// agree.  `again(d)` cuts the reference contour with a tool d larger.
// A verdict that differs is at a limit (counted in `j.limits`) where the
// reference cut with a tool up to `near` larger or smaller says the same
// (looked for at sixteenths of `near`: a verdict may hold only between two
// sizes of tool), or where such a tool leaves nothing to cut, or
// something: the room is then within `near` of the limit (the lobes of a
// dumbbell, alike but for the texts' rounding, may fall below it one at a
// time in one unit and together in the other; a flattened circle's room,
// shrunk between its chords, may even fall apart into specks, which no
// drawn circle's does).  Paths agree where they lie
// within `tol` of each other, where they are alike pieces of a split hole
// (`slack` as other_alike_piece takes it), or where the reference cut with
// a tool up to `near` larger or smaller takes got's path: the room is then
// within `near` of a limit of the path (a slot the tool only just fills).
std::string difference(const cut& ref, const cut& got, const std::function<cut(double)>& again, double near,
                       double tol, double slack, judged& j);

// What a round tool of radius k following the path leaves of the sheet
// on the path's side of the contour, by the clipping library (not the
// program's own offset): the hole the path cuts (its loops grown by k) or
// the part it leaves (its loops shrunk by k), in millionths of a mm.
ClipperLib::Paths made(const cut& c, const std::string& side, double k);

// The area of what lies in a and not within tol of b, in mm².
double beyond(const ClipperLib::Paths& a, const ClipperLib::Paths& b, double tol);

// The hole or part `got` makes against the reference's: how much of each
// lies farther than tol from the other (mm²), and how much the reference's
// own cut gains and loses so with a tool dk larger or smaller (`again`
// cuts the reference contour with a tool that much larger).  In a sharp
// wedge the tool's reach moves by many times what the wedge's sides move:
// `got` makes the same where it differs by no more than a crumb (1e-5 mm²)
// beyond that, or by no more than twice what such a tool does.
struct parts_compared {
  double more = 0, less = 0;
  double more_allowed = 0, less_allowed = 0;
  bool alike = false;  // within tol but for a crumb
  bool wedge = false;  // not alike, but within what the tool dk larger or smaller makes
  std::string said_as(double tol) const;
};
parts_compared compare_parts(const cut& ref, const cut& got, const std::string& side, double k, double tol,
                             const std::function<cut(double)>& again, double dk);

}  // namespace kerfgen
