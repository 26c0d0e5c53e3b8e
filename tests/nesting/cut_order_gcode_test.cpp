// The cut order through the written program: no contour's first cutting
// row comes before the last cutting row of a contour it encloses.  Jobs of
// plates with holes and parts in them, placed by hand or combined into one
// part; the enclosures are measured on the cutting rows themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "gcodegen.h"
#include "globals.h"
#include "nest_jobgen.h"
#include "nestcombine.h"
#include "settings.h"
#include "zebcode.h"

namespace {

using nestgen::circle_contour;
using nestgen::finish;
using nestgen::lines_contour;
using Points = std::vector<std::pair<double, double>>;

// Clockwise square (an outline), counter-clockwise square (a hole).
Points outline_square(double x, double y, double a) { return {{x, y}, {x, y + a}, {x + a, y + a}, {x + a, y}}; }
Points hole_square(double x, double y, double a) { return {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}}; }

part part_of(const std::vector<polyline>& contours) {
  part p;
  for (const polyline& pl : contours) p.append(pl);
  finish(p);
  return p;
}

// A plate of side a at (x, y) with a square hole of side h in its middle.
part plate(double x, double y, double a, double h) {
  const double m = (a - h) / 2;
  return part_of({lines_contour(hole_square(x + m, y + m, h), "INSIDE"),
                  lines_contour(outline_square(x, y, a), "OUTSIDE")});
}

part square_part(double x, double y, double a) { return part_of({lines_contour(outline_square(x, y, a), "OUTSIDE")}); }

// One contour's cut as written: its comment, where its cutting rows start
// and end in the program, and the points of its path (arcs walked in
// small steps).
struct cut {
  std::string name;
  std::size_t first = 0, last = 0;
  Points path;
};

std::vector<cut> cuts_of(const std::vector<gcodeline>& rows) {
  std::vector<cut> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const gcodeline& r = rows[i];
    if (r.tag == "T") {
      out.push_back({r.text, 0, 0, {}});
      continue;
    }
    if (out.empty() || !(r.tag == "B" || r.tag == "C" || r.tag == "A")) continue;
    cut& c = out.back();
    if (c.path.empty()) c.first = i;
    c.last = i;
    if (r.cmd == "G02" || r.cmd == "G03") {
      const double two_pi = 2 * 3.14159265358979323846;
      const double a0 = std::atan2(r.y1 - r.J, r.x1 - r.I), rad = std::hypot(r.x1 - r.I, r.y1 - r.J);
      double s = std::atan2(r.y2 - r.J, r.x2 - r.I) - a0;
      s = r.cmd == "G03" ? std::fmod(s + 2 * two_pi, two_pi) : -std::fmod(-s + 2 * two_pi, two_pi);
      for (int k = 0; k < 32; ++k)
        c.path.emplace_back(r.I + rad * std::cos(a0 + s * k / 32), r.J + rad * std::sin(a0 + s * k / 32));
    } else {
      c.path.emplace_back(r.x1, r.y1);
    }
    c.path.emplace_back(r.x2, r.y2);
  }
  return out;
}

bool inside(const Points& poly, double x, double y) {
  bool in = false;
  for (std::size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++) {
    const auto& a = poly[k];
    const auto& b = poly[j];
    if ((a.second > y) != (b.second > y) &&
        x < a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second))
      in = !in;
  }
  return in;
}

// Whether the path of b lies wholly inside the path of a.
bool encloses(const cut& a, const cut& b) {
  if (a.path.size() < 3 || b.path.empty()) return false;
  for (const auto& p : b.path)
    if (!inside(a.path, p.first, p.second)) return false;
  return true;
}

// The pairs (enclosing, enclosed) of the program's cuts; every enclosed
// cut must be over before its encloser's first cutting row.
int checked_enclosures(const std::vector<gcodeline>& rows) {
  const std::vector<cut> cuts = cuts_of(rows);
  int pairs = 0;
  for (const cut& a : cuts)
    for (const cut& b : cuts) {
      if (&a == &b || !encloses(a, b)) continue;
      ++pairs;
      EXPECT_LT(b.last, a.first) << b.name << " is cut after " << a.name << ", which encloses it";
    }
  return pairs;
}

// The comments of the cuts in program order.
std::vector<std::string> cut_names(const std::vector<gcodeline>& rows) {
  std::vector<std::string> out;
  for (const cut& c : cuts_of(rows)) out.push_back(c.name);
  return out;
}

struct Units {
  int unit = TABLE_im;
  Units() {
    TABLE_im = 1;
    setoptions2();
  }
  ~Units() {
    TABLE_im = unit;
    setoptions2();
  }
};

struct Case {
  const char* name;
  std::vector<part> parts;
  bool combined;
  int enclosures;                  // pairs the program must keep in order
  int moves;                       // moves the writer names in its notice
  std::vector<std::string> order;  // the comments in program order, when given
};

drawing job(const Case& c) {
  drawing d;
  for (const part& p : c.parts) d.append(p);
  if (!c.combined) return d;
  drw = d;
  return combine(drawing());
}

}  // namespace

TEST(CutOrder, NoContourIsCutAfterOneThatEnclosesIt) {
  Units mm;
  const polyline hole = lines_contour(hole_square(50, 50, 200), "INSIDE");
  const polyline island = lines_contour(outline_square(110, 110, 80), "OUTSIDE");
  const polyline outline = lines_contour(outline_square(0, 0, 300), "OUTSIDE");
  part round_hole_plate = part_of({circle_contour(1250, 150, 100, "+", "INSIDE"),
                                   lines_contour(outline_square(1100, 0, 300), "OUTSIDE")});
  part disc = part_of({circle_contour(500, 500, 500, "-", "OUTSIDE")});
  const std::vector<Case> cases = {
      {"combined disc and plate with a round hole", {disc, round_hole_plate}, true, 1, 0, {}},
      {"combined plate with a part in its hole", {plate(0, 0, 300, 200), square_part(110, 110, 80)}, true, 3, 0, {}},
      {"one part: hole, island, outline", {part_of({hole, island, outline})}, false, 3, 1,
       {"(PART: 0 POLY: 1)", "(PART: 0 POLY: 0)", "(PART: 0 POLY: 2)"}},
      {"one part: outline first", {part_of({outline, hole, island})}, false, 3, 2,
       {"(PART: 0 POLY: 2)", "(PART: 0 POLY: 1)", "(PART: 0 POLY: 0)"}},
      {"three deep, placed by hand from the outside in",
       {plate(0, 0, 300, 200), plate(75, 75, 150, 100), square_part(125, 125, 50)}, false, 10, 2,
       {"(PART: 2 POLY: 4)", "(PART: 1 POLY: 2)", "(PART: 1 POLY: 3)", "(PART: 0 POLY: 0)", "(PART: 0 POLY: 1)"}},
      {"three deep, combined",
       {plate(0, 0, 300, 200), plate(75, 75, 150, 100), square_part(125, 125, 50)}, true, 10, 0, {}},
      {"a part placed by hand in a plate's hole", {plate(0, 0, 300, 200), square_part(110, 110, 80)}, false, 3, 1,
       {"(PART: 1 POLY: 2)", "(PART: 0 POLY: 0)", "(PART: 0 POLY: 1)"}},
      {"already in order", {square_part(110, 110, 80), plate(0, 0, 300, 200)}, false, 3, 0,
       {"(PART: 0 POLY: 0)", "(PART: 1 POLY: 1)", "(PART: 1 POLY: 2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drawing d = job(c);
    ASSERT_FALSE(d.parts.empty());
    if (c.combined) {
      // Combine writes its part in that order already: the writer keeps it.
      ASSERT_EQ(d.parts.size(), 1u);
      std::size_t contours = 0;
      for (const part& p : c.parts) contours += p.polylines.size();
      EXPECT_EQ(d.parts[0].polylines.size(), contours);
    }
    const program_result r = build_program(d, machine_templates{"", "", "", ""}, "ARC", "ARC", {}, 1, 2);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(checked_enclosures(gcode_file), c.enclosures);
    EXPECT_EQ(static_cast<int>(r.reordered.size()), c.moves) << program_notice(r);
    if (c.moves > 0) {
      EXPECT_NE(program_notice(r).find("moved ahead of the contour or part that encloses them"), std::string::npos);
    }
    if (!c.order.empty()) {
      EXPECT_EQ(cut_names(gcode_file), c.order);
    }
  }
}

// The combined part itself lists its contours in that order, the largest
// last: the program of a job that was combined needs no move.
TEST(CutOrder, CombineWritesEnclosedContoursFirst) {
  Units mm;
  drw = drawing();
  drw.append(part_of({circle_contour(500, 500, 500, "-", "OUTSIDE")}));
  drw.append(part_of({circle_contour(1250, 150, 100, "+", "INSIDE"),
                      lines_contour(outline_square(1100, 0, 300), "OUTSIDE")}));
  const drawing d = combine(drawing());
  ASSERT_EQ(d.parts.size(), 1u);
  const std::vector<polyline>& pl = d.parts[0].polylines;
  ASSERT_EQ(pl.size(), 3u);
  EXPECT_EQ(pl[0].cut_type, "INSIDE");  // the round hole
  EXPECT_EQ(pl[1].cut_type, "OUTSIDE");  // the plate round it
  EXPECT_NEAR(std::fabs(pl[2].entities.size() == 1 ? 3.14159265 * 500 * 500 : 0), 3.14159265 * 500 * 500, 1);
  EXPECT_EQ(pl[2].entities[0].type, "K");  // the disc, largest, last
}

// The intermediate code keeps the same order: the part in the hole comes
// first, and the window's notice names the move.
TEST(CutOrder, IntermediateCodeCutsThePartInTheHoleFirst) {
  Units mm;
  drawing d;
  d.append(plate(0, 0, 300, 200));
  d.append(square_part(110, 110, 80));
  std::string problem, notice;
  const std::vector<std::string> code = zeb_generate(d, "LINE", "LINE", "", &problem, &notice);
  ASSERT_TRUE(problem.empty()) << problem;
  std::vector<std::string> moves;
  for (const std::string& l : code)
    if (l.rfind("MOVETO|", 0) == 0) moves.push_back(l);
  ASSERT_EQ(moves.size(), 3u);
  // The first pierce lies beside the 80 x 80 part (110 .. 190), the others
  // by the plate's hole and outline.
  const double x = std::stod(moves[0].substr(7)), y = std::stod(moves[0].substr(moves[0].find('|', 7) + 1));
  EXPECT_TRUE(x > 100 && x < 200 && y > 100 && y < 200) << moves[0];
  EXPECT_NE(notice.find("PART: 1 before PART: 0"), std::string::npos) << notice;
}
