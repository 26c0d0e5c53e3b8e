// Drawn elements that are nothing to cut, or that repeat an edge already
// cut, through the conversion and the written program in millimetres and
// inches: an ARC of no sweep (start angle = end angle) is left out and
// named, and never cut as a whole circle, also where a job holds one; a
// line or arc drawn over an outline's or hole's edge is left out and named
// and never cut into the part along that edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../cam/both_units.h"
#include "../cam/gcode_check.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "gcodegen.h"
#include "geom_flatten.h"
#include "jobfile.h"
#include "kerf_path.h"
#include "machines.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"

namespace {

using both_units::in_both_units;
using dxftest::Pairs;
using dxftest::operator+;
using dxftest::sides;

bool yes(const std::string&) { return true; }

// Coordinates in millimetres, scaled into the job unit by the conversion
// (an inch job reads the drawing at 1/25.4).
const char* scale_text(int table_im) { return table_im ? "1" : "0.03937007874015748"; }

struct Converted {
  ConvertResult r;
  drawing d;
};

Converted convert_dxf_pairs(const std::string& name, const Pairs& entities, int table_im) {
  testutil::write_file(name + ".dxf", dxftest::dxf_file(entities));
  DXF reader;
  Converted c;
  c.r = convert_dxf(reader, name + ".dxf", scale_text(table_im), yes);
  EXPECT_TRUE(c.r.ok) << c.r.message;
  if (c.r.ok) c.d = readfile(c.r.path);
  return c;
}

// An SVG drawing in millimetres, its top edge at y = 200 in the job.
Converted convert_svg_body(const std::string& name, const std::string& body, int table_im) {
  testutil::write_file(name + ".svg",
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300mm\" height=\"200mm\" "
                       "viewBox=\"0 0 300 200\">\n" +
                           body + "</svg>\n");
  Converted c;
  c.r = convert_svg(name + ".svg", table_im ? 200 : 200 / 25.4, table_im, yes);
  EXPECT_TRUE(c.r.ok) << c.r.message;
  if (c.r.ok) c.d = readfile(c.r.path);
  return c;
}

typedef std::vector<std::vector<std::string>> Sides;

// A rectangle of material in millimetres, with rectangular holes; a
// `round` one ends on the right in a half disc across its height.
struct Plate {
  double x0, y0, x1, y1;
  std::vector<Plate> holes;
  bool round = false;
  // Whether (x, y), in the job unit u per millimetre, lies in the material
  // deeper than `depth` (job unit; a negative depth widens the material).
  bool holds(double x, double y, double u, double depth) const {
    auto in = [&](const Plate& r, double d) {
      const double right = r.round ? r.x1 * u : r.x1 * u - d;
      return x > r.x0 * u + d && x < right && y > r.y0 * u + d && y < r.y1 * u - d;
    };
    const double rr = (y1 - y0) / 2 * u;
    const bool in_end = round && std::hypot(x - x1 * u, y - (y0 + y1) / 2 * u) < rr - depth;
    if (!in(*this, depth) && !in_end) return false;
    for (const Plate& h : holes)
      if (in(h, -depth)) return false;
    return true;
  }
};

// The points of the cutting moves of the program in gcode_file (lead-in
// and lead-out, the contour, its closing piece), as a machine reads its
// rows (an arc whose end reads as its start a whole circle), that lie in
// the plate's material deeper than `depth`; the first is reported.
int cut_points_in(const Plate& plate, double u, double depth, double step, const std::string& name) {
  double x = 0, y = 0;
  std::vector<std::pair<double, double>> points;
  int passes = 0;
  for (const gcodeline& row : gcode_file) {
    const double x0 = x, y0 = y;
    if (row.cmd.empty() || !gcodecheck::move_points(row.text, x0, y0, step, points, x, y)) continue;
    if (row.tag != "B" && row.tag != "C" && row.tag != "A" && row.tag != "I" && row.tag != "O") continue;
    for (const auto& m : points)
      if (plate.holds(m.first, m.second, u, depth) && ++passes == 1)
        ADD_FAILURE() << name << ": " << row.text << " from " << x0 << ", " << y0 << " passes (" << m.first
                      << ", " << m.second << ") in the material";
  }
  return passes;
}

program_result build(const drawing& d, double k) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  return build_program(d, read_templates(machine), "ARC", "ARC", substitution_pairs(read_param_pairs(PARAMETER_FILE)),
                       k, 2 * k);
}

// Builds the program of `d` at kerf k through the shipped machine of the
// unit and checks it: every contour of the job cut, no notice, no point of
// a cutting move nearer than the kerf, less the rounding of the printed
// numbers, to the inside of the plate's material; the rows are consistent
// and an interpreter takes them.
void expect_cut_clear_of(const drawing& d, const Plate& plate, double u, double k, const std::string& name) {
  const program_result r = build(d, k);
  int contours = 0;
  for (const part& p : d.parts) contours += static_cast<int>(p.polylines.size());
  EXPECT_EQ(r.contours, contours);
  EXPECT_EQ(program_notice(r), "");
  EXPECT_EQ(cut_points_in(plate, u, -(k * (1 - 1e-3) - 1.5e-4), k / 4, name), 0) << name;
  EXPECT_EQ(gcodecheck::nc_file_problems(nc_text(gcode_file), name + ".nc", std::getenv("CI") != nullptr), "");
}

bool says(const std::string& message, const std::string& part) { return message.find(part) != std::string::npos; }

Pairs rectangle(double x0, double y0, double x1, double y1) {
  return dxftest::line(x0, y0, x1, y0) + dxftest::line(x1, y0, x1, y1) + dxftest::line(x1, y1, x0, y1) +
         dxftest::line(x0, y1, x0, y0);
}

}  // namespace

// An ARC whose start angle equals its end angle sweeps nothing: inside a
// plate drawn without a hole it is left out and named, and no disc is cut
// out of the plate; alone in a drawing it leaves nothing to convert.  A
// CIRCLE is a circle, and an ARC whose angles lie a whole turn apart (90
// and 450) a whole turn, as before.
TEST(ConvertNothingToCut, DxfArcOfNoSweepIsLeftOutAndNamed) {
  const Plate plate{0, 0, 100, 80, {}};
  in_both_units([&](int table_im, double u) {
    const std::string unit = table_im ? "_mm" : "_in";
    for (double r : {15.0, 60.0}) {
      SCOPED_TRACE(r);
      const Converted c = convert_dxf_pairs("no_sweep" + unit, rectangle(0, 0, 100, 80) + dxftest::arc(50, 40, r, 90, 90),
                                            table_im);
      EXPECT_EQ(sides(c.d), (Sides{{"OUTSIDE"}}));
      EXPECT_TRUE(says(c.r.message, "Left out: 1 ARC of no sweep (its start and end angle are equal): nothing to cut."))
          << c.r.message;
      EXPECT_EQ(c.r.open_contours, 0);
      expect_cut_clear_of(c.d, plate, u, 0.75 * u, "no_sweep" + unit);
    }
    {
      testutil::write_file("only_no_sweep.dxf", dxftest::dxf_file(dxftest::arc(50, 40, 15, 90, 90)));
      DXF reader;
      const ConvertResult r = convert_dxf(reader, "only_no_sweep.dxf", scale_text(table_im), yes);
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(says(r.message, "Left out: 1 ARC of no sweep")) << r.message;
    }
    // A hole drawn as a CIRCLE, and as an ARC of a whole turn, stays one.
    for (const Pairs& hole : {dxftest::circle(50, 40, 15), dxftest::arc(50, 40, 15, 90, 450)}) {
      const Converted c = convert_dxf_pairs("whole_turn" + unit, rectangle(0, 0, 100, 80) + hole, table_im);
      ASSERT_EQ(sides(c.d), (Sides{{"INSIDE", "OUTSIDE"}}));
      EXPECT_NEAR(c.d.parts[0].polylines[0].area, -3.14159265358979 * 225 * u * u, 0.01 * 225 * 3.2 * u * u);
      EXPECT_FALSE(says(c.r.message, "no sweep")) << c.r.message;
    }
  });
}

// A job that already holds an arc of no sweep (an older job file) has it
// cut as nothing, never as a whole circle: the G-code, the flattening that
// the sheet view and the nesting draw and place, and the length all read
// it as no sweep, alone in its contour or not.
TEST(ConvertNothingToCut, JobArcOfNoSweepIsNeverCutAsACircle) {
  const Plate plate{0, 0, 100, 80, {}};
  in_both_units([&](int table_im, double u) {
    auto n = [&](double v) { return numtext::general(v * u); };
    auto square = [&](double x0, double y0, double x1, double y1) {
      return n(x0) + " " + n(y0) + " 0 " + n(x0) + " " + n(y1) + " 0 D\n" + n(x0) + " " + n(y1) + " 0 " + n(x1) +
             " " + n(y1) + " 0 D\n" + n(x1) + " " + n(y1) + " 0 " + n(x1) + " " + n(y0) + " 0 D\n" + n(x1) + " " +
             n(y0) + " 0 " + n(x0) + " " + n(y0) + " 0 D\n";
    };
    // The arc of radius 15 about (50, 40) from 90 to 90 degrees.
    const std::string arc = n(50) + " " + n(40) + " 0 " + n(15) + " 90 90 + " + n(50) + " " + n(55) + " " + n(50) +
                            " " + n(55) + " A\n";
    const std::string job = "TAVRO\nBEGINPART\nPART_DATA\nBEGINPOLYLINE\nPOLYLINE_DATA\n" +
                            numtext::general(8000 * u * u) + " OUTSIDE 0 " + n(40) + " 0 " + n(40) + " 0 " + n(40) +
                            " 0 " + n(40) + " 0\n" + square(0, 0, 100, 80) + "ENDPOLYLINE\nENDPART\n" +
                            "BEGINPART\nPART_DATA\nBEGINPOLYLINE\nPOLYLINE_DATA\n0 CENTRE " + n(50) + " " + n(55) +
                            " " + n(50) + " " + n(55) + " " + n(50) + " " + n(55) + " " + n(50) + " " + n(55) +
                            " 0\n" + arc + "ENDPOLYLINE\nENDPART\n";
    const std::string name = std::string("old_no_sweep") + (table_im ? "_mm" : "_in");
    testutil::write_file(name + ".jb", job);
    const drawing d = readfile(name + ".jb");
    ASSERT_EQ(sides(d), (Sides{{"OUTSIDE"}, {"CENTRE"}}));
    const entity& e = d.parts[1].polylines[0].entities.at(0);
    EXPECT_FALSE(whole_turn(e));
    // The flattening draws a point, of no length.
    double length = 0;
    for (const std::string& chord : split(BREAK_POLY(e.text + "|", 24), '|')) {
      const std::vector<std::string> v = split(chord, ' ');
      if (v.size() >= 4)
        length += std::hypot(numtext::to_double(v[2]) - numtext::to_double(v[0]),
                             numtext::to_double(v[3]) - numtext::to_double(v[1]));
    }
    EXPECT_EQ(length, 0);
    // The plate is cut; the arc, nothing to cut, is left out and named
    // (the comment rows number the contours over the job).
    const program_result r = build(d, 0.75 * u);
    EXPECT_EQ(r.contours, 1);
    EXPECT_EQ(r.left_out, std::vector<std::string>{"PART: 1 POLY: 1"});
    EXPECT_TRUE(says(program_notice(r), "1 contour(s) could not be cut and were left out")) << program_notice(r);
    EXPECT_EQ(cut_points_in(plate, u, 0.5 * u, 0.2 * u, name), 0);
  });
}

// An arc of a whole turn (its ends one point, its angles a whole turn
// apart) stays one when its part is moved, turned, scaled or mirrored, as
// the sheet and the nesting place it; an arc of no sweep stays nothing.
TEST(ConvertNothingToCut, ArcKeepsItsWholeTurnOrNoSweepWhenPlaced) {
  struct Case {
    const char* text;
    bool whole;
  };
  const std::vector<Case> cases = {{"0 0 0 5 0 360 + 5 0 5 0 A", true},
                                   {"0 0 0 5 10 370 + 4.924039 0.868241 4.924039 0.868241 A", true},
                                   {"0 0 0 5 360 0 - 5 0 5 0 A", true},
                                   {"0 0 0 5 90 90 + 0 5 0 5 A", false},
                                   {"0 0 0 5 90 90 - 0 5 0 5 A", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int how = 0; how < 4; ++how) {
      entity e(c.text);
      ASSERT_EQ(whole_turn(e), c.whole);
      if (how == 0) e.move_rotate(123.4, -56.7, 0, 0, 0);
      if (how == 1) e.move_rotate(10, 20, 37.5, 3, 4);
      if (how == 2) e.scale(1 / 25.4, 7, 8);
      if (how == 3) e.mirror(0, 0, 1, 1);
      SCOPED_TRACE(how);
      EXPECT_EQ(whole_turn(e), c.whole) << e.text;
      EXPECT_EQ(whole_turn(entity(e.text)), c.whole) << e.text;
    }
  }
}

// A line drawn a second time over an edge of a closed contour (an outline
// or a hole) is no part of its own: it is left out and named, and the edge
// is cut once, on the scrap side.  So is a line over a part of the edge,
// in either direction, and an arc drawn over an arc edge; a line that runs
// on past the edge's end is a cut of its own and is kept as drawn.
TEST(ConvertNothingToCut, DxfLineDrawnOverAnEdgeIsLeftOutAndNamed) {
  using dxftest::line;
  const Plate square{0, 0, 50, 50, {}};
  const Plate holed{0, 0, 100, 100, {{40, 40, 60, 60, {}}}};
  // A plate with a rounded right end: the arc of radius 25 about (50, 25)
  // from -90 to 90 degrees, as an LWPOLYLINE bulge.
  const Pairs rounded = dxftest::lwpolyline({{0, 0, 0}, {50, 0, 1}, {50, 50, 0}, {0, 50, 0}}, 1);
  const Plate rounded_plate{0, 0, 50, 50, {}, true};
  struct Case {
    const char* name;
    Pairs entities;
    const Plate* plate;
    Sides sides;
    int left_out;
  };
  const std::vector<Case> cases = {
      {"right_side_again", rectangle(0, 0, 50, 50) + line(50, 0, 50, 50), &square, {{"OUTSIDE"}}, 1},
      {"right_side_first", line(50, 50, 50, 0) + rectangle(0, 0, 50, 50), &square, {{"OUTSIDE"}}, 1},
      {"polyline_and_line",
       dxftest::lwpolyline({{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}}, 1) + line(50, 0, 50, 50),
       &square,
       {{"OUTSIDE"}},
       1},
      {"part_of_side", rectangle(0, 0, 50, 50) + line(50, 10, 50, 30), &square, {{"OUTSIDE"}}, 1},
      {"round_the_corner", rectangle(0, 0, 50, 50) + line(50, 30, 50, 50) + line(50, 50, 30, 50), &square,
       {{"OUTSIDE"}}, 1},
      {"hole_side", rectangle(0, 0, 100, 100) + rectangle(40, 40, 60, 60) + line(60, 45, 60, 55), &holed,
       {{"INSIDE", "OUTSIDE"}}, 1},
      {"arc_over_arc", rounded + dxftest::arc(50, 25, 25, -60, 60), &rounded_plate, {{"OUTSIDE"}}, 1},
  };
  in_both_units([&](int table_im, double u) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string name = std::string(c.name) + (table_im ? "_mm" : "_in");
      const Converted v = convert_dxf_pairs(name, c.entities, table_im);
      EXPECT_EQ(sides(v.d), c.sides);
      EXPECT_EQ(v.r.open_contours, 0);
      EXPECT_TRUE(says(v.r.message, int2string(c.left_out) + " line(s) drawn over an outline's edge were left out"))
          << v.r.message;
      expect_cut_clear_of(v.d, *c.plate, u, 0.75 * u, name);
    }
    // Running on past the corner, the line is more than the edge: kept.
    const Converted v = convert_dxf_pairs("past_the_edge", rectangle(0, 0, 50, 50) + line(50, 10, 50, 70), table_im);
    EXPECT_EQ(sides(v.d), (Sides{{"OUTSIDE"}, {"CENTRE"}}));
    EXPECT_FALSE(says(v.r.message, "drawn over")) << v.r.message;
  });
}

// The same for SVG: a line, and a path, drawn over an edge of a closed
// path are left out and named.
TEST(ConvertNothingToCut, SvgLineDrawnOverAnEdgeIsLeftOutAndNamed) {
  // The square from (10, 10) to (60, 60) in the SVG, at y 140 to 190 in
  // the job (top edge at 200).
  const Plate square{10, 140, 60, 190, {}};
  const std::string rect = "<rect x=\"10\" y=\"10\" width=\"50\" height=\"50\"/>\n";
  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"svg_line", rect + "<line x1=\"60\" y1=\"10\" x2=\"60\" y2=\"60\" stroke=\"black\"/>\n"},
      {"svg_path", "<path d=\"M60 60 V10\"/>\n" + rect},
      {"svg_part", rect + "<path d=\"M60 20 V40\"/>\n"},
  };
  in_both_units([&](int table_im, double u) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string name = std::string(c.name) + (table_im ? "_mm" : "_in");
      const Converted v = convert_svg_body(name, c.body, table_im);
      EXPECT_EQ(sides(v.d), (Sides{{"OUTSIDE"}}));
      EXPECT_EQ(v.r.open_contours, 0);
      EXPECT_TRUE(says(v.r.message, "1 line(s) drawn over an outline's edge were left out")) << v.r.message;
      expect_cut_clear_of(v.d, square, u, 0.75 * u, name);
    }
  });
}
