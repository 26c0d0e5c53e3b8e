// Contours of chords whose corners mostly turn one way, where the mitres of
// outer corners are proven to keep the distance without asking the
// elements about each: dense circles, whole and in a run of chords that
// turns by more than a half turn within a mitre's reach; a C whose two
// round tips face each other across a gap narrower than a mitre's reach;
// a round plate with a notch whose inner corners lie among the chords; and
// chords whose ends are a few micrometres apart.  Their paths are the ones
// the path builder made when it asked the elements about every mitre.  To
// record them anew (after a change meant to change paths), run with
// VAD_KERF_MITRES_OUT set to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "kerf_path.h"
#include "numtext.h"

namespace {

const double PI = 3.14159265358979323846;
using pt = std::pair<double, double>;

// Lines through the points, closed, with six decimals as the job keeps
// them; `reverse` runs them the other way; each line's end is moved by
// `apart` along y from the start of the next (a gap the path bridges).
std::vector<entity> closed(std::vector<pt> p, bool reverse, double apart = 0) {
  if (reverse) std::reverse(p.begin(), p.end());
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    const pt& b = p[(i + 1) % p.size()];
    es.push_back(convert_from_string(numtext::f6(a.first) + " " + numtext::f6(a.second) + " 0 " +
                                     numtext::f6(b.first) + " " + numtext::f6(b.second + apart) + " 0 D"));
  }
  return es;
}

// n points of the circle about c of radius r from angle a0 to a1 (radians),
// the last left out.
void arc_points(std::vector<pt>& p, pt c, double r, double a0, double a1, int n) {
  for (int i = 0; i < n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    p.push_back({c.first + r * std::cos(a), c.second + r * std::sin(a)});
  }
}

// A ring from radius 10 to 30 about the origin, open on the right where its
// two round tips face each other `gap` apart, counter-clockwise.
std::vector<pt> c_shape(double gap) {
  const double al = std::asin((gap + 20) / 40);
  const pt low{20 * std::cos(al), -20 * std::sin(al)}, high{20 * std::cos(al), 20 * std::sin(al)};
  std::vector<pt> p;
  arc_points(p, {0, 0}, 30, al, 2 * PI - al, 900);
  arc_points(p, low, 10, -al, PI - al, 300);
  arc_points(p, {0, 0}, 10, 2 * PI - al, al, 300);
  arc_points(p, high, 10, PI + al, 2 * PI + al, 300);
  return p;
}

// A round plate of radius 20 with a notch `w` wide and 8 deep cut in at the
// right, counter-clockwise.
std::vector<pt> notched(double w) {
  const double al = std::asin(w / 40);
  std::vector<pt> p;
  arc_points(p, {0, 0}, 20, al, 2 * PI - al, 1500);
  p.push_back({20 * std::cos(al), -w / 2});
  p.push_back({20 * std::cos(al) - 8, -w / 2});
  p.push_back({20 * std::cos(al) - 8, w / 2});
  return p;
}

TEST(KerfMitres, PathsAreTheRecordedOnesWhereChordsTurnOneWay) {
  struct shape {
    std::string name;
    std::vector<pt> p;
    std::vector<double> ks;
    double apart;
  };
  std::vector<pt> circle, small;
  arc_points(circle, {0, 0}, 50, 0, 2 * PI, 3000);
  arc_points(small, {0, 0}, 4, 0, 2 * PI, 400);
  const std::vector<shape> shapes{
      {"circle", circle, {0.05, 0.5, 3}, 0},
      {"small circle", small, {0.5, 3, 12}, 0},
      {"C, tips 1 apart", c_shape(1), {0.2, 0.45, 1, 3}, 0},
      {"C, tips 0.01 apart", c_shape(0.01), {0.2, 3}, 0},
      {"notched plate", notched(2), {0.3, 0.9, 3}, 0},
      {"circle, ends apart", circle, {0.05, 3}, 3e-6},
  };
  std::string got;
  for (const shape& s : shapes)
    for (bool reverse : {true, false})
      for (double k : s.ks)
        got += s.name + (reverse ? " outline" : " hole") + " k " + numtext::f6(k) + " " +
               kerf::record_of(offset_closed_contour(closed(s.p, reverse, s.apart), k)) + "\n";
  kerf::expect_recorded(got, "kerf_mitre_paths.txt", "VAD_KERF_MITRES_OUT");
}

}  // namespace
