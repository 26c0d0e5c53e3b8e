#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "contour_cleanup.h"
#include "geom_text.h"
#include "numtext.h"
#include "settings.h"

namespace {

void set_unit(int im) {
  TABLE_im = im;
  setoptions2();
}

}  // namespace

TEST(ContourCleanup, MergeTable) {
  struct Case { int unit; const char* in; const char* out; };
  const Case cases[] = {
      // three lines, the first two in one straight line
      {1, "0 0 0 5 0 0 D|5 0 0 10 0 0 D|10 0 0 10 5 0 D|",
       "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|10 0 0 10 5 0 D|"},
      // a run of four collapses into one line
      {1, "0 0 0 1 0 0 D|1 0 0 2 0 0 D|2 0 0 7 0 0 D|7 0 0 9.5 0 0 D|",
       "0.000000 0.000000 0.000000 9.500000 0.000000 0.000000 D|"},
      // the last and the first line of a closed square that starts in the
      // middle of its bottom edge run on: merged, the contour starting at
      // the corner (the merged line first)
      {1, "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|0 0 0 5 0 0 D|",
       "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|"
       "0 10 0 0 0 0 D|"},
      // a stub of 0.0009 at the start running on from the last line, and
      // one at the end running on into the first, in either unit: merged
      {1, "0 5.0009 0 0 5 0 D|0 5 0 8 5 0 D|8 5 0 8 8 0 D|8 8 0 0 8 0 D|0 8 0 0 5.0009 0 D|",
       "0.000000 8.000000 0.000000 0.000000 5.000000 0.000000 D|0 5 0 8 5 0 D|8 5 0 8 8 0 D|8 8 0 0 8 0 D|"},
      {0, "0 8 0 0 5 0 D|0 5 0 8 5 0 D|8 5 0 8 8 0 D|8 8 0 0 8.0009 0 D|0 8.0009 0 0 8 0 D|",
       "0.000000 8.000900 0.000000 0.000000 5.000000 0.000000 D|0 5 0 8 5 0 D|8 5 0 8 8 0 D|8 8 0 0 8.0009 0 D|"},
      // a square starting at a corner, a closed contour whose last line
      // turns into its first, and an open one whose ends lie apart: as
      // they are
      {1, "0 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|",
       "0 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|"},
      {1, "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 5 0.5 0 D|",
       "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 5 0.5 0 D|"},
      {1, "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|0 0 0 4 0 0 D|",
       "5 0 0 10 0 0 D|10 0 0 10 10 0 D|10 10 0 0 10 0 D|0 10 0 0 0 0 D|0 0 0 4 0 0 D|"},
      // lines of 0.5 bent by 45 degrees: the cross product (0.177) is
      // within the joining tolerance, but the merged line would pass 0.19
      // from the joint it drops, beyond the chord deviation: kept in
      // either unit, as the short lines of a small curve are
      {1, "0 0 0 0.5 0 0 D|0.5 0 0 0.853553 0.353553 0 D|",
       "0 0 0 0.5 0 0 D|0.5 0 0 0.853553 0.353553 0 D|"},
      {0, "0 0 0 0.5 0 0 D|0.5 0 0 0.853553 0.353553 0 D|",
       "0 0 0 0.5 0 0 D|0.5 0 0 0.853553 0.353553 0 D|"},
      // a joint 0.009 off the merged line merges in a millimetre job
      // (chord deviation 0.01), one 0.011 off stays; in an inch job the
      // deviation is 0.01 / 25.4: of lines of 0.2 inch (their cross
      // products below 0.254 mm²), one 0.0009 inch off stays and one 0.0003
      // inch off merges
      {1, "0 0 0 5 0.009 0 D|5 0.009 0 10 0 0 D|", "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|"},
      {1, "0 0 0 5 0.011 0 D|5 0.011 0 10 0 0 D|", "0 0 0 5 0.011 0 D|5 0.011 0 10 0 0 D|"},
      {0, "0 0 0 0.2 0.0009 0 D|0.2 0.0009 0 0.4 0 0 D|", "0 0 0 0.2 0.0009 0 D|0.2 0.0009 0 0.4 0 0 D|"},
      {0, "0 0 0 0.2 0.0003 0 D|0.2 0.0003 0 0.4 0 0 D|", "0.000000 0.000000 0.000000 0.400000 0.000000 0.000000 D|"},
      // lines of 5 inch 0.0003 inch off: their cross product, 1.9 mm², is
      // no run-on, as the same lines in millimetres are not
      {0, "0 0 0 5 0.0003 0 D|5 0.0003 0 10 0 0 D|", "0 0 0 5 0.0003 0 D|5 0.0003 0 10 0 0 D|"},
      // a right angle is no run-on, however short the lines (0.25 < 0.254)
      {1, "0 0 0 0.5 0 0 D|0.5 0 0 0.5 0.5 0 D|", "0 0 0 0.5 0 0 D|0.5 0 0 0.5 0.5 0 D|"},
      // lines of 100 bent by 0.001 degrees: cross product about 0.17
      {1, "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|",
       "0.000000 0.000000 0.000000 200.000000 0.001745 0.000000 D|"},
      {0, "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|",
       "0 0 0 100 0 0 D|100 0 0 199.99999998 0.00174533 0 D|"},
      // a line running back over the one before is kept: merging would lose
      // the overlap (0-10 then 10-5 is not the line 0-5)
      {1, "0 0 0 10 0 0 D|10 0 0 5 0 0 D|", "0 0 0 10 0 0 D|10 0 0 5 0 0 D|"},
      {1, "0 0 0 100 0 0 D|100 0 0 40 0 0 D|", "0 0 0 100 0 0 D|100 0 0 40 0 0 D|"},
      {0, "0 0 0 0 5 0 D|0 5 0 0 -5 0 D|", "0 0 0 0 5 0 D|0 5 0 0 -5 0 D|"},
      // a line running back over the one before no farther than the chord
      // deviation (a stroke of lettering drawn 0.0038 mm past its corner
      // and back) merges with it, the spike dropped; in an inch job at a
      // 25.4th of the size too, and the other way round: a short line
      // the next one runs back over
      {1, "114.302556 26.575110 0 113.957293 26.575110 0 D|113.957293 26.575110 0 113.961070 26.575212 0 D|",
       "114.302556 26.575110 0.000000 113.961070 26.575212 0.000000 D|"},
      {0, "0 0 0 5 0 0 D|5 0 0 4.99985 0 0 D|", "0.000000 0.000000 0.000000 4.999850 0.000000 0.000000 D|"},
      {1, "0 0 0 0.004 0 0 D|0.004 0 0 -5 0 0 D|", "0.000000 0.000000 0.000000 -5.000000 0.000000 0.000000 D|"},
      // one that runs back 0.011 mm stays, as does one in an inch job that
      // runs back 0.0005 inch (the deviation there is 0.01 / 25.4), and one
      // that runs back from a start that lies off the end of the one before
      {1, "0 0 0 10 0 0 D|10 0 0 9.989 0 0 D|", "0 0 0 10 0 0 D|10 0 0 9.989 0 0 D|"},
      {0, "0 0 0 5 0 0 D|5 0 0 4.9995 0 0 D|", "0 0 0 5 0 0 D|5 0 0 4.9995 0 0 D|"},
      {1, "0 0 0 5 0 0 D|5.2 0.1 0 4.998 0 0 D|", "0 0 0 5 0 0 D|5.2 0.1 0 4.998 0 0 D|"},
      // short lines bent back beyond a right angle (cross 0.18 < 0.254) stay too
      {1, "0 0 0 0.5 0 0 D|0.5 0 0 0.15 0.35 0 D|", "0 0 0 0.5 0 0 D|0.5 0 0 0.15 0.35 0 D|"},
      // a run of three where the third runs back: the first two merge only
      {1, "0 0 0 5 0 0 D|5 0 0 10 0 0 D|10 0 0 2 0 0 D|",
       "0.000000 0.000000 0.000000 10.000000 0.000000 0.000000 D|10 0 0 2 0 0 D|"},
      // a line shorter than the tolerance that a chain took on at its far
      // end (it starts 0.25 off the end of the line before it and ends
      // there): its own direction is square to the first, it stays
      {1, "0 1.75 0 0 0 0 D|0.25 0 0 0 0 0 D|", "0 1.75 0 0 0 0 D|0.25 0 0 0 0 0 D|"},
      // a line of length 0 has no direction and stays
      {1, "0 0 0 5 0 0 D|5 0 0 5 0 0 D|", "0 0 0 5 0 0 D|5 0 0 5 0 0 D|"},
      {1, "5 0 0 5 0 0 D|5 0 0 0 0 0 D|", "5 0 0 5 0 0 D|5 0 0 0 0 0 D|"},
      // two quarter arcs of one circle, both "+"
      {1, "10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 180 + 10 15 5 10 A|",
       "10.000000 10.000000 0.000000 5.000000 0.000000 180.000000 + 15.000000 10.000000 "
       "5.000000 10.000000 A|"},
      // two "-" arcs: 90 down to 0, then 0 down to 270
      {1, "0 0 0 2 90 0 - 0 2 2 0 A|0 0 0 2 0 270 - 2 0 0 -2 A|",
       "0.000000 0.000000 0.000000 2.000000 90.000000 270.000000 - 0.000000 2.000000 "
       "0.000000 -2.000000 A|"},
      // an arc and a line, a circle: unchanged
      {1, "10 10 0 5 0 90 + 15 10 10 15 A|10 15 0 0 15 0 D|",
       "10 10 0 5 0 90 + 15 10 10 15 A|10 15 0 0 15 0 D|"},
      {1, "0 0 0 5 0.00 + K|", "0 0 0 5 0.00 + K|"},
      {1, "0 0 0 5 0 + K|0 0 0 5 0 + K|", "0 0 0 5 0 + K|0 0 0 5 0 + K|"},
      // one entity, with or without its bar
      {1, "0 0 0 5 0 0 D|", "0 0 0 5 0 0 D|"},
      {1, "0 0 0 5 0 0 D", "0 0 0 5 0 0 D|"},
      {1, "", ""},
      // an item that is no number: nothing merged, nothing lost
      {1, "x 0 0 5 0 0 D|5 0 0 10 0 0 D|", "x 0 0 5 0 0 D|5 0 0 10 0 0 D|"},
      {1, "0 0 0 5 0 0 D|5 0 0 10 0 D|", "0 0 0 5 0 0 D|5 0 0 10 0 D|"},
  };
  for (const auto& c : cases) {
    set_unit(c.unit);
    EXPECT_EQ(clean_polyline(c.in), c.out) << c.in << " unit " << c.unit;
  }
}

TEST(ContourCleanup, ArcsNeverMergeIntoAFullTurn) {
  set_unit(1);
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      // a circle drawn as two half arcs stays two arcs
      {"0 0 0 5 0 180 + 5 0 -5 0 A|0 0 0 5 180 0 + -5 0 5 0 A|",
       "0 0 0 5 0 180 + 5 0 -5 0 A|0 0 0 5 180 0 + -5 0 5 0 A|"},
      {"0 0 0 5 180 0 - -5 0 5 0 A|0 0 0 5 0 180 - 5 0 -5 0 A|",
       "0 0 0 5 180 0 - -5 0 5 0 A|0 0 0 5 0 180 - 5 0 -5 0 A|"},
      // three thirds: the first two merge, the last would close the turn
      {"0 0 0 4 0 120 + 4 0 -2 3.4641 A|0 0 0 4 120 240 + -2 3.4641 -2 -3.4641 A|"
       "0 0 0 4 240 0 + -2 -3.4641 4 0 A|",
       "0.000000 0.000000 0.000000 4.000000 0.000000 240.000000 + 4.000000 0.000000 "
       "-2.000000 -3.464100 A|0 0 0 4 240 0 + -2 -3.4641 4 0 A|"},
      // arcs of one circle in opposite directions are not one arc
      {"10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 0 - 10 15 15 10 A|",
       "10 10 0 5 0 90 + 15 10 10 15 A|10 10 0 5 90 0 - 10 15 15 10 A|"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_polyline(c.in), c.out) << c.in;
}

TEST(ContourCleanup, PairTests) {
  set_unit(1);
  EXPECT_EQ(colinear("0 0 0 5 0 0 D", "7 7 0 10 0.04 0 D"), 1);  // b's start is not read
  EXPECT_EQ(colinear("0 0 0 5 0 0 D", "5 0 0 10 1 0 D"), 0);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.2 0.8 0 5.2 10 20 - 0 0 0 0 A"), 1);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.3 1 0 5 0 90 + 0 0 0 0 A"), 0);
  EXPECT_EQ(append_segs("1 2 0 3 4 0 D", "3 4 0 5 6.5 0 D"),
            "1.000000 2.000000 0.000000 5.000000 6.500000 0.000000 D");
  EXPECT_EQ(append_arcs("0 0 0 1 0 90 + 1 0 0 1 A", "0 0 0 1 90 135 + 0 1 -0.7071 0.7071 A"),
            "0.000000 0.000000 0.000000 1.000000 0.000000 135.000000 + 1.000000 0.000000 "
            "-0.707100 0.707100 A");
  set_unit(0);
  EXPECT_EQ(cocircular("1 1 0 5 0 90 + 0 0 0 0 A", "1.2 0.8 0 5.2 10 20 - 0 0 0 0 A"), 0);
}

// Two lines run on as one in both units or in neither: their cross
// product, an area, is held to 0.254 square millimetres in either.  Lines
// of 10 mm with 0.1 mm² between them run on; with 1 mm² they do not (an
// inch job took 1 mm² as 0.00155 square inches, below 0.01, and merged
// them); a sliver's 0.005 mm blunt tip before a line of 28 mm does not.
TEST(ContourCleanup, LinesRunOnAlikeInBothUnits) {
  struct Case {
    double ax, ay, bx, by, cx, cy;  // a from (ax, ay) to (bx, by), b on to (cx, cy), millimetres
    int one;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 20, 0.02, 1},
      {0, 0, 10, 0, 20, 0.2, 0},
      {137.716890, -619.766667, 137.716890, -619.761561, 643.210391, -1085.894371, 0},
      {0, 0, 0.5, 0, 0.5, 0.5, 1},  // merges as a test; the clean-up's joints then keep it apart
  };
  for (int unit : {1, 0}) {
    set_unit(unit);
    const double u = unit ? 1 : 25.4;
    auto line = [&](double x1, double y1, double x2, double y2) {
      return numtext::fixed(x1 / u, 6) + " " + numtext::fixed(y1 / u, 6) + " 0 " + numtext::fixed(x2 / u, 6) + " " +
             numtext::fixed(y2 / u, 6) + " 0 D";
    };
    for (const Case& c : cases)
      EXPECT_EQ(colinear(line(c.ax, c.ay, c.bx, c.by), line(c.bx, c.by, c.cx, c.cy)), c.one)
          << (unit ? "mm " : "inch ") << c.cx << ", " << c.cy;
  }
  set_unit(1);
}

namespace {

// Length of the line entities of a polyline string, and whether each one
// starts where the one before it ends.
double lines_length(const std::string& poly, bool* connected) {
  double len = 0, ex = 0, ey = 0;
  bool first = true;
  *connected = true;
  for (const std::string& e : polyline_pieces(poly)) {
    double v[4];
    if (!entity_numbers(entity_items(e), {0, 1, 3, 4}, v)) return -1;
    if (!first && (std::fabs(v[0] - ex) > 1e-6 || std::fabs(v[1] - ey) > 1e-6)) *connected = false;
    len += std::hypot(v[2] - v[0], v[3] - v[1]);
    ex = v[2];
    ey = v[3];
    first = false;
  }
  return len;
}

}  // namespace

TEST(ContourCleanup, MergingLinesNeverChangesTheLengthOfAStraightRun) {
  // Chains of lines along the axes, each turning on, back or square at
  // random: only lines that run on are merged, so the chain keeps its
  // length, its ends and its connection, in both units.
  std::mt19937 rng(19);
  for (int unit : {0, 1}) {
    set_unit(unit);
    for (int round = 0; round < 300; ++round) {
      const int n = 2 + static_cast<int>(rng() % 12);
      double x = 0, y = 0;
      int axis = 0, dir = 1;
      std::string poly;
      for (int i = 0; i < n; ++i) {
        const int turn = static_cast<int>(rng() % 4);  // 0, 1 on; 2 back; 3 square
        if (turn == 2) dir = -dir;
        if (turn == 3) {
          axis = 1 - axis;
          dir = (rng() % 2) ? 1 : -1;
        }
        const double len = dir * (1 + static_cast<int>(rng() % 40)) * 0.25;
        const double nx = axis == 0 ? x + len : x, ny = axis == 1 ? y + len : y;
        poly += num6(x) + " " + num6(y) + " 0 " + num6(nx) + " " + num6(ny) + " 0 D|";
        x = nx;
        y = ny;
      }
      bool in_conn = false, out_conn = false;
      const std::string out = clean_polyline(poly);
      const double before = lines_length(poly, &in_conn), after = lines_length(out, &out_conn);
      ASSERT_NEAR(after, before, 1e-5 * n) << poly << "\n" << out;
      EXPECT_TRUE(out_conn) << out;
      EXPECT_EQ(polyline_pieces(out).front().substr(0, 8), polyline_pieces(poly).front().substr(0, 8));
    }
  }
}

namespace {

double point_segment_distance(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / l2 : 0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

}  // namespace

TEST(ContourCleanup, MergedRunsOfShortLinesStayWithinTheToleranceOfTheDrawing) {
  // Strokes of small lettering and polygon-approximated curves: many short
  // lines along gentle curves.  Each step's cross product is tiny, so every
  // pair passes the merge test; the merged line must still pass within the
  // tolerance of every point of the drawing it replaces.
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> unit_interval(0, 1);
  for (int unit : {0, 1}) {
    set_unit(unit);
    const double scale = unit == 1 ? 1 : 1 / 25.4;
    for (int round = 0; round < 200; ++round) {
      const double radius = (0.5 + 20 * unit_interval(rng)) * scale;
      const double step = (0.01 + 0.3 * unit_interval(rng)) * scale;
      const double turn = step / radius;  // radians a segment
      const int n = 5 + static_cast<int>(rng() % 200);
      double a = unit_interval(rng) * 6.28;
      double x = radius * std::cos(a), y = radius * std::sin(a);
      std::vector<std::pair<double, double>> points = {{x, y}};
      std::string poly;
      for (int i = 0; i < n && (i + 1) * turn < 3.0; ++i) {
        a += turn;
        const double nx = radius * std::cos(a), ny = radius * std::sin(a);
        poly += num6(x) + " " + num6(y) + " 0 " + num6(nx) + " " + num6(ny) + " 0 D|";
        x = nx;
        y = ny;
        points.emplace_back(x, y);
      }
      const std::string out = clean_polyline(poly);
      std::vector<std::vector<double>> segs;
      for (const std::string& piece : polyline_pieces(out)) {
        double v[4];
        ASSERT_TRUE(entity_numbers(entity_items(piece), {0, 1, 3, 4}, v)) << piece;
        segs.push_back({v[0], v[1], v[2], v[3]});
      }
      for (const auto& p : points) {
        double best = 1e300;
        for (const auto& s : segs)
          best = std::fmin(best, point_segment_distance(p.first, p.second, s[0], s[1], s[2], s[3]));
        EXPECT_LT(best, gTENTAU + 1e-6) << "unit " << unit << " radius " << radius << " step " << step;
      }
    }
  }
}
