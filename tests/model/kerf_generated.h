// Generated contours for the tests that cut one contour in different
// places, units and formats and compare the cuts: a shape of the kerf
// fixtures, or one whose room the tool fits with a little to spare, and
// the cut of it as the job holds it.
#pragma once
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

}  // namespace kerfgen
