// G-code of one contour and of a whole job: exact rows, golden programs,
// arc checks and the packaged G-code interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../io/dxfreader_testutil.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "jobfile.h"
#include "machines.h"
#include "numtext.h"
#include "polyline.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"

namespace {

std::string fixture(const std::string& name) {
  return testutil::read_file(std::string(VAD_SOURCE_DIR) + "/tests/cam/fixtures/" + name);
}

polyline contour(const std::string& side, const std::vector<std::string>& ents, unsigned lead, double lx,
                 double ly) {
  polyline p;
  p.cut_type = side;
  for (const std::string& s : ents) p.append(entity(s));
  p.lead_index = lead;
  p.lead_x = lx;
  p.lead_y = ly;
  return p;
}

// 10 x 10 hole, counter-clockwise (scrap inside), lead on the bottom edge.
polyline square_hole() {
  return contour("INSIDE",
                 {"0 0 0 10 0 0 D", "10 0 0 10 10 0 D", "10 10 0 0 10 0 D", "0 10 0 0 0 0 D"}, 0, 5, 0);
}

// Outside circle of radius 10 about (50, 50), clockwise (scrap outside),
// lead at its bottom.
polyline outside_circle() { return contour("OUTSIDE", {"50 50 0 10 270 - K"}, 0, 50, 40); }

// A slot of two lines and two half circles round the origin, clockwise
// (outside cut), with its lead on entity k at (lx, ly).
polyline slot(unsigned k, double lx, double ly) {
  return contour("OUTSIDE",
                 {"-10 5 0 10 5 0 D", "10 0 0 5 90 270 - 10 5 10 -5 A", "10 -5 0 -10 -5 0 D",
                  "-10 0 0 5 270 90 - -10 -5 -10 5 A"},
                 k, lx, ly);
}

std::vector<gcodeline> rows_of(polyline p, const std::string& in, const std::string& out,
                               const std::string& start = "M03\n", const std::string& end = "M05\n",
                               double off = 1, double dist = 2) {
  std::vector<gcodeline> rows;
  EXPECT_EQ(gengcode_rows(p, start, end, in, out, false, off, dist, rows), "OK");
  return rows;
}

std::vector<std::string> texts(const std::vector<gcodeline>& rows) {
  std::vector<std::string> t;
  for (const gcodeline& r : rows) t.push_back(r.tag + "|" + r.text);
  return t;
}

// Finishes loose contour rows like a program (numbers, rapid starts) and
// runs the independent row check on them.
void expect_clean(std::vector<gcodeline> rows) {
  number_rows(rows);
  fill_rapid_starts(rows);
  std::vector<std::string> problems = gcodecheck::check_rows(rows);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

drawing job_of(const std::vector<std::vector<polyline>>& parts) {
  drawing d;
  for (const auto& ps : parts) {
    part p;
    p.polylines = ps;
    d.parts.push_back(p);
  }
  return d;
}

struct ShippedSetup {
  int unit = TABLE_im;
  double off = gOFF, dist = gDIST;
  ShippedSetup() { testutil::copy_shipped_data(); }
  ~ShippedSetup() {
    TABLE_im = unit;
    gOFF = off;
    gDIST = dist;
  }
};

// The whole program for a drawing through the shipped millimetre machine
// and parameter file, as Save writes it.
std::string shipped_program(const drawing& d, const std::string& in, const std::string& out,
                            const std::string& machine = "plasma_mm") {
  std::vector<param_pair> pairs = substitution_pairs(read_param_pairs(PARAMETER_FILE));
  build_program(d, read_templates(machine), in, out, pairs, 1, 2);
  return nc_text(gcode_file);
}

void expect_accepted(const std::string& nc, const std::string& name) {
  std::vector<std::string> problems = gcodecheck::check_nc_text(nc);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_TRUE(gcodecheck::check_rows(gcode_file).empty())
      << ::testing::PrintToString(gcodecheck::check_rows(gcode_file));
  ASSERT_TRUE(textfile::write_whole(name, nc));
  std::string log;
  int rc = gcodecheck::run_interpreter(name, log);
  if (rc == -1) {
    // The install script provides the interpreter; a CI run without it is a fault.
    ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
    GTEST_SKIP() << "rs274 interpreter not installed";
  }
  EXPECT_EQ(rc, 0) << log;
}

}  // namespace

TEST(GcodeContour, SquareHoleRowsExactly) {
  std::vector<gcodeline> rows = rows_of(square_hole(), "LINE", "LINE");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X3.0000 Y3.0000(move to startpoint)",
                             "S|M03",
                             "I|G01 X5.0000 Y1.0000(point A leadin)",
                             "B|G01 X9.0000 Y1.0000 (bb)",
                             "C|G01 X9.0000 Y9.0000 ",
                             "C|G01 X1.0000 Y9.0000 ",
                             "C|G01 X1.0000 Y1.0000 ",
                             "A|G01 X5.0000 Y1.0000 (aa)",
                             "O|G01 X7.0000 Y3.0000(leadout)",
                             "E|M05",
                         }));
  const gcodeline& rapid = rows[0];
  EXPECT_EQ(rapid.cmd, "G00");
  EXPECT_EQ(rapid.x1, -777);
  EXPECT_EQ(rapid.y1, -777);
  EXPECT_EQ(rapid.I, -999);
  EXPECT_EQ(rows[1].x1, -888);
  const gcodeline& b = rows[3];
  EXPECT_EQ(b.cmd, "G01");
  EXPECT_DOUBLE_EQ(b.x1, 5);
  EXPECT_DOUBLE_EQ(b.y1, 1);
  EXPECT_DOUBLE_EQ(b.x2, 9);
  EXPECT_EQ(b.z1, -999);
  EXPECT_EQ(b.z2, -999);
  for (const gcodeline& r : rows) EXPECT_EQ(r.kind, 0);
  expect_clean(rows);
}

TEST(GcodeContour, LeadOnLaterEntityRunsAllTheWayRound) {
  // Lead on the right edge (k = 1): entities 2, 3, 0 follow.
  polyline p = square_hole();
  p.lead_index = 1;
  p.lead_x = 10;
  p.lead_y = 5;
  std::vector<gcodeline> rows = rows_of(p, "ARC", "ARC");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X7.0000 Y3.0000(move to startpoint)",
                             "S|M03",
                             "I|G03 X9.0000 Y5.0000 I7.0000 J5.0000 (point A leadin)",
                             "B|G01 X9.0000 Y9.0000 (bb)",
                             "C|G01 X1.0000 Y9.0000 ",
                             "C|G01 X1.0000 Y1.0000 ",
                             "C|G01 X9.0000 Y1.0000 ",
                             "A|G01 X9.0000 Y5.0000 (aa)",
                             "O|G03 X7.0000 Y7.0000 I7.0000 J5.0000 (leadout)",
                             "E|M05",
                         }));
  expect_clean(rows);
  // k = n - 1: entities 0 .. n - 2.
  p.lead_index = 3;
  p.lead_x = 0;
  p.lead_y = 5;
  rows = rows_of(p, "NONE", "NONE");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X1.0000 Y5.0000(move to startpoint)",
                             "S|M03",
                             "B|G01 X1.0000 Y1.0000 (bb)",
                             "C|G01 X9.0000 Y1.0000 ",
                             "C|G01 X9.0000 Y9.0000 ",
                             "C|G01 X1.0000 Y9.0000 ",
                             "A|G01 X1.0000 Y5.0000 (aa)",
                             "E|M05",
                         }));
  expect_clean(rows);
}

TEST(GcodeContour, OutsideCircleInTwoHalves) {
  std::vector<gcodeline> rows = rows_of(outside_circle(), "ARC", "ARC", "", "");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X52.0000 Y37.0000(move to startpoint)",
                             "I|G03 X50.0000 Y39.0000 I50.0000 J37.0000 (point A leadin)",
                             "B|G02 X50.0000 Y61.0000 I50.0000 J50.0000 (bb)",
                             "A|G02 X50.0000 Y39.0000 I50.0000 J50.0000 (aa)",
                             "O|G03 X48.0000 Y37.0000 I50.0000 J37.0000 (leadout)",
                         }));
  EXPECT_DOUBLE_EQ(rows[2].I, 50);
  EXPECT_NEAR(rows[3].x1, 50, 1e-9);
  EXPECT_NEAR(rows[3].y1, 61, 1e-9);
  expect_clean(rows);
}

TEST(GcodeContour, ArcContourAndNegativeCoordinates) {
  // Arcs "-" give G02 with their centres.
  polyline p = slot(0, 0, 5);
  std::vector<gcodeline> rows = rows_of(p, "LINE", "LINE", "", "", 0.5, 1);
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X-1.0000 Y6.5000(move to startpoint)",
                             "I|G01 X0.0000 Y5.5000(point A leadin)",
                             "B|G01 X10.0000 Y5.5000 (bb)",
                             "C|G02 X10.0000 Y-5.5000 I10.0000 J0.0000 ",
                             "C|G01 X-10.0000 Y-5.5000 ",
                             "C|G02 X-10.0000 Y5.5000 I-10.0000 J0.0000 ",
                             "A|G01 X0.0000 Y5.5000 (aa)",
                             "O|G01 X1.0000 Y6.5000(leadout)",
                         }));
  expect_clean(rows);
}

TEST(GcodeContour, CentreContoursHaveNoLeads) {
  // Open centre line of two lines: from entity 0's start, no lead rows.
  polyline p = contour("CENTRE", {"0 0 0 10 0 0 D", "10 0 0 10 10 0 D"}, 1, 10, 5);
  std::vector<gcodeline> rows = rows_of(p, "ARC", "LINE", "", "");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X0.0000 Y0.0000(move to startpoint)",
                             "C|G01 X10.0000 Y0.0000 ",
                             "C|G01 X10.0000 Y10.0000 ",
                         }));
  // A centre circle is cut as two half circles from its start point.
  polyline c = contour("CENTRE", {"0 0 0 5 0 + K"}, 0, 0, 0);
  rows = rows_of(c, "LINE", "LINE", "", "");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X5.0000 Y0.0000(move to startpoint)",
                             "C|G03 X-5.0000 Y0.0000 I0.0000 J0.0000 ",
                             "C|G03 X5.0000 Y0.0000 I0.0000 J0.0000 ",
                         }));
  expect_clean(rows);
  // A gap before an arc is closed by a straight move, so that the arc starts
  // where the tool is.  The arc's start lies 0.5 inside the circle its
  // radius gives: it runs through its ends, about the centre between them
  // (radius 4.75 to either end), as a machine takes an arc row.
  polyline gap = contour("CENTRE", {"0 0 0 10 0 0 D", "15 0 0 5 180 0 - 10.5 0 20 0 A"}, 0, 0, 0);
  rows = rows_of(gap, "LINE", "LINE", "", "");
  EXPECT_EQ(texts(rows), (std::vector<std::string>{
                             "*|G00 X0.0000 Y0.0000(move to startpoint)",
                             "C|G01 X10.0000 Y0.0000 ",
                             "C|G01 X10.5000 Y0.0000 ",
                             "C|G02 X20.0000 Y0.0000 I15.2500 J0.0000 ",
                         }));
  expect_clean(rows);
}

TEST(GcodeContour, NeverAnArcThatEndsWhereItStarts) {
  // Lead point at the start of an arc: the "A" part would be a full circle.
  polyline p = slot(1, 10, 5);
  std::vector<gcodeline> rows = rows_of(p, "ARC", "ARC", "", "", 0.5, 1);
  for (const gcodeline& r : rows) {
    if (r.cmd == "G02" || r.cmd == "G03") {
      EXPECT_FALSE(r.x1 == r.x2 && r.y1 == r.y2) << r.text;
    }
  }
  // The lead entity is cut once, as its "B" part; its empty "A" part is left out.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[2].text, "G02 X10.0000 Y-5.5000 I10.0000 J0.0000 (bb)");
  for (const gcodeline& r : rows) EXPECT_NE(r.tag, "A") << r.text;
  expect_clean(rows);
  // A zero lead distance with arc leads: no lead arcs at all.
  rows = rows_of(square_hole(), "ARC", "ARC", "", "", 1, 0);
  for (const gcodeline& r : rows) EXPECT_NE(r.cmd, "G03") << r.text;
  expect_clean(rows);
}

TEST(GcodeContour, LeadAtACornerStaysOnTheTrimmedEntity) {
  // The lead point at a corner of a hole: the corner joins shorten the lead
  // entity, so a point A placed before them would lie beyond the entity's
  // new start and the cut would gouge the corner.  A lead of radius 2 at the
  // corner of the path would pierce in the part: the cut joins the path
  // where the lead fits, the pierce point inside the path.
  polyline p = square_hole();
  p.lead_x = 0;
  p.lead_y = 0;
  for (const char* lead : {"LINE", "ARC"}) {
    std::vector<gcodeline> rows = rows_of(p, lead, lead, "", "");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(std::max(std::fabs(rows[1].x2 - 5), std::fabs(rows[1].y2 - 5)), 4, 1e-9) << lead;
    EXPECT_LE(std::max(std::fabs(rows[0].x2 - 5), std::fabs(rows[0].y2 - 5)), 4) << lead;
    EXPECT_EQ(rows[2].tag, "B") << lead;
    EXPECT_EQ(rows.back().tag, "O");
    expect_clean(rows);
  }
  // A lead on an arc near its end behaves alike: no arc runs the long way round.
  polyline sl = slot(1, 10.0001, 5);
  for (const char* lead : {"LINE", "ARC", "NONE"}) {
    std::vector<gcodeline> rows = rows_of(sl, lead, lead, "", "", 0.5, 1);
    for (const gcodeline& r : rows) {
      if (r.cmd != "G02" && r.cmd != "G03") continue;
      double a1 = std::atan2(r.y1 - r.J, r.x1 - r.I), a2 = std::atan2(r.y2 - r.J, r.x2 - r.I);
      double sweep = r.cmd == "G03" ? a2 - a1 : a1 - a2;
      while (sweep <= 0) sweep += 2 * M_PI;
      EXPECT_LE(sweep, M_PI + 1e-6) << r.text;  // every arc here is at most a half circle
    }
    expect_clean(rows);
  }
}

TEST(GcodeContour, PointAKeptOnItsEntity) {
  const struct {
    const char* ent;
    double x, y;
    bool moved;
    double ex, ey;
  } cases[] = {
      {"0 0 0 10 0 0 D", 5, 0, false, 5, 0},
      {"0 0 0 10 0 0 D", -1, 0, true, 0, 0},
      {"0 0 0 10 0 0 D", 10.5, 0, true, 10, 0},
      {"0 0 0 10 0 0 D", 10, 0, false, 10, 0},
      // Quarter arc "+" from (5, 0) to (0, 5) about the origin.
      {"0 0 0 5 0 90 + 5 0 0 5 A", 3.5355339, 3.5355339, false, 3.5355339, 3.5355339},
      {"0 0 0 5 0 90 + 5 0 0 5 A", 5, -0.1, true, 5, 0},
      {"0 0 0 5 0 90 + 5 0 0 5 A", -0.1, 5, true, 0, 5},
      // The same quarter travelled "-" from (0, 5) to (5, 0).
      {"0 0 0 5 90 0 - 0 5 5 0 A", 3.5355339, 3.5355339, false, 3.5355339, 3.5355339},
      {"0 0 0 5 90 0 - 0 5 5 0 A", 5, -0.1, true, 5, 0},
      {"0 0 0 5 90 0 - 0 5 5 0 A", -0.1, 5, true, 0, 5},
  };
  for (const auto& c : cases) {
    double x = c.x, y = c.y;
    EXPECT_EQ(keep_point_on_entity(entity(c.ent), x, y), c.moved) << c.ent << " " << c.x << "," << c.y;
    EXPECT_NEAR(x, c.ex, 1e-9);
    EXPECT_NEAR(y, c.ey, 1e-9);
  }
}

TEST(GcodeContour, TemplatesAndLeadTypes) {
  // Empty templates add no rows; three lines with a final line end add three.
  std::vector<gcodeline> rows = rows_of(square_hole(), "NONE", "LINE", "a\nb\nc\n", "");
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[1].text, "a");
  EXPECT_EQ(rows[3].text, "c");
  EXPECT_EQ(rows[4].tag, "B");  // no lead-in: B starts where the rapid ended
  EXPECT_DOUBLE_EQ(rows[0].x2, rows[4].x1);
  EXPECT_EQ(rows.back().tag, "O");
  // An unknown lead word adds no lead row and keeps the pierce point.
  rows = rows_of(square_hole(), "WAVY", "WAVY", "", "");
  EXPECT_EQ(rows[0].text, "G00 X3.0000 Y3.0000(move to startpoint)");
  EXPECT_EQ(rows[1].tag, "B");
  EXPECT_EQ(rows.back().tag, "A");
  // There an arc lead entity is entered by a straight move to A first, past
  // the start template, so that the arc starts where the tool is.
  rows = rows_of(outside_circle(), "WAVY", "LINE", "M03\n", "");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1].text, "M03");
  EXPECT_EQ(rows[2].text, "G01 X50.0000 Y39.0000 ");
  EXPECT_EQ(rows[3].text, "G02 X50.0000 Y61.0000 I50.0000 J50.0000 (bb)");
  expect_clean(rows);
}

TEST(GcodeContour, UncuttableContoursAddNothing) {
  std::vector<gcodeline> rows;
  polyline empty;
  empty.cut_type = "OUTSIDE";
  EXPECT_EQ(gengcode_rows(empty, "M03", "M05", "LINE", "LINE", false, 1, 2, rows), "SKIPPED");
  polyline bad = square_hole();
  bad.lead_index = 7;
  bad.lead_x = 1e9;  // nowhere near the contour
  gengcode_rows(bad, "M03", "M05", "LINE", "LINE", false, 1, 2, rows);
  // A hole smaller than the kerf.
  polyline tiny = contour("INSIDE", {"0 0 0 0.5 0 + K"}, 0, 0.5, 0);
  EXPECT_EQ(gengcode_rows(tiny, "M03", "M05", "LINE", "LINE", false, 1, 2, rows), "SKIPPED");
  for (const gcodeline& r : rows)
    for (double v : {r.x1, r.y1, r.x2, r.y2, r.I, r.J}) EXPECT_TRUE(std::isfinite(v)) << r.text;
  EXPECT_TRUE(rows.empty() || rows.front().tag == "*");
}

TEST(GcodeContour, GlobalEntryUsesJobValues) {
  gcode_file.clear();
  double off = gOFF, dist = gDIST;
  gOFF = 1;
  gDIST = 2;
  polyline p = square_hole();
  EXPECT_EQ(gengcode4polylinenew(p, "", "", "LINE", "LINE"), "OK");
  EXPECT_EQ(gcode_file.size(), 8u);
  EXPECT_EQ(gcode_file[0].text, "G00 X3.0000 Y3.0000(move to startpoint)");
  EXPECT_DOUBLE_EQ(p.ax, 5);  // the contour keeps its recomputed lead geometry
  EXPECT_EQ(gengcode4polylinenew(p, "", "", "LINE", "LINE"), "OK");
  EXPECT_EQ(gcode_file.size(), 16u);  // appended, nothing removed
  gcode_file.clear();
  gOFF = off;
  gDIST = dist;
}

TEST(GcodeProgram, NumberingCommentsAndRapidStarts) {
  polyline hole = square_hole();
  polyline circle = outside_circle();
  drawing d = job_of({{hole, circle}, {circle}});
  machine_templates t{"G21\nG90 G90.1\n", "G01 F FEEDRATE\n", "M05\n", "M30"};
  std::vector<param_pair> pairs{{"FEEDRATE", "1500"}};
  program_result r = build_program(d, t, "LINE", "LINE", pairs, 1, 2);
  EXPECT_EQ(r.contours, 3);
  EXPECT_EQ(r.skipped, 0);
  std::vector<std::string> comments;
  for (const gcodeline& g : gcode_file)
    if (g.tag == "T") comments.push_back(g.text);
  EXPECT_EQ(comments, (std::vector<std::string>{"(PART: 0 POLY: 0)", "(PART: 0 POLY: 1)", "(PART: 1 POLY: 2)"}));
  EXPECT_EQ(gcode_file[0].N, "N0000");
  EXPECT_EQ(gcode_file[0].tag, "H");
  EXPECT_EQ(gcode_file[2].tag, "T");
  EXPECT_EQ(gcode_file[2].kind, 7);
  EXPECT_EQ(gcode_file[3].text, "(PLACEHOLDER)");
  EXPECT_EQ(gcode_file[3].tag, "t");
  EXPECT_EQ(gcode_file[4].tag, "*");
  EXPECT_DOUBLE_EQ(gcode_file[4].x1, 0);  // the first rapid starts at (0, 0)
  EXPECT_DOUBLE_EQ(gcode_file[4].y1, 0);
  EXPECT_EQ(gcode_file[5].text, "G01 F 1500");
  EXPECT_EQ(gcode_file.back().text, "M30");
  EXPECT_EQ(gcode_file.back().tag, "F");
  // The second rapid starts where the first contour's lead-out ended.
  int rapids = 0;
  for (const gcodeline& g : gcode_file) {
    if (g.tag == "*" && ++rapids == 2) {
      EXPECT_DOUBLE_EQ(g.x1, 7);
      EXPECT_DOUBLE_EQ(g.y1, 3);
    }
  }
  EXPECT_EQ(rapids, 3);
  EXPECT_TRUE(gcodecheck::check_rows(gcode_file).empty());
}

TEST(GcodeProgram, SubstitutionOnlyInTemplateRows) {
  const struct {
    const char* tag;
    const char* text;
    const char* expect;
  } cases[] = {{"H", "F FEEDRATE", "F 1500"},        {"S", "F FEEDRATE", "F 1500"},
               {"E", "FEEDRATE", "1500"},            {"F", "FEEDRATE", "1500"},
               {"T", "(FEEDRATE)", "(FEEDRATE)"},     {"t", "FEEDRATE", "FEEDRATE"},
               {"C", "G01 FEEDRATE", "G01 FEEDRATE"}, {"*", "FEEDRATE", "FEEDRATE"},
               {"H", "GOFF GDIST", "GOFF GDIST"}};
  std::vector<gcodeline> rows;
  for (const auto& c : cases) {
    gcodeline g;
    g.tag = c.tag;
    g.text = c.text;
    rows.push_back(g);
  }
  std::vector<param_pair> pairs =
      substitution_pairs({{"GOFF", "2"}, {"GDIST", "4"}, {"FEEDRATE", "1500"}});
  substitute_rows(rows, pairs);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].text, cases[i].expect) << cases[i].tag;
}

TEST(GcodeProgram, EmptyJobAndLongPrograms) {
  machine_templates t{"G21\n", "", "", "M30\n"};
  build_program(drawing(), t, "LINE", "LINE", {}, 1, 2);
  EXPECT_EQ(nc_text(gcode_file), "N0000 G21\nN0001 M30\n");
  std::vector<gcodeline> rows(10001);
  number_rows(rows);
  EXPECT_EQ(rows[9999].N, "N9999");
  EXPECT_EQ(rows[10000].N, "N10000");
}

TEST(GcodeProgram, GoldenSquareHole) {
  ShippedSetup s;
  std::string nc = shipped_program(job_of({{square_hole()}}), "LINE", "LINE");
  EXPECT_EQ(nc, fixture("square_hole.nc"));
  expect_accepted(nc, "square_hole.nc");
}

TEST(GcodeProgram, GoldenOutsideCircle) {
  ShippedSetup s;
  std::string nc = shipped_program(job_of({{outside_circle()}}), "ARC", "ARC");
  EXPECT_EQ(nc, fixture("outside_circle.nc"));
  expect_accepted(nc, "outside_circle.nc");
}

TEST(GcodeProgram, MixedJobAcceptedByInterpreter) {
  ShippedSetup s;
  polyline sl = slot(1, 13.5355339, 3.5355339);
  sl.move_it(100, 100);
  polyline hole = contour("INSIDE", {"100 100 0 2 45 + K"}, 0, 101.41421356, 101.41421356);
  polyline centre = contour("CENTRE", {"0 0 0 30 0 0 D", "35 0 0 5 180 0 - 30 0 40 0 A"}, 0, 0, 0);
  polyline ring = contour("CENTRE", {"200 50 0 5 0 + K"}, 0, 0, 0);
  drawing d = job_of({{hole, sl}, {centre}, {ring}, {square_hole(), outside_circle()}});
  for (const std::string& machine : list_machines())
    for (const char* in : {"LINE", "ARC", "NONE"})
      for (const char* out : {"LINE", "ARC", "NONE"}) {
        std::string nc = shipped_program(d, in, out, machine);
        expect_accepted(nc, machine + "_" + in + "_" + out + ".nc");
      }
}

// A job with a contour of more than 1000 elements is still cut on the kerf
// path: every contour, the large one too, and the program passes the checks.
TEST(GcodeProgram, LargeJobIsCutOnItsKerfPath) {
  ShippedSetup s;
  polyline big;
  big.cut_type = "OUTSIDE";
  const int n = 1200;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < n; ++i) {
    // Clockwise round (100, 100), radius 40.
    double a1 = -2 * pi * i / n, a2 = -2 * pi * (i + 1) / n;
    big.append(make_line(100 + 40 * std::cos(a1), 100 + 40 * std::sin(a1), 100 + 40 * std::cos(a2),
                         100 + 40 * std::sin(a2)));
  }
  big.lead_x = 140;
  big.lead_y = 100;
  polyline hole = square_hole();
  hole.move_it(95, 95);
  hole.lead_x = 100;
  hole.lead_y = 95;
  drawing d = job_of({{hole, big}});
  std::string nc = shipped_program(d, "ARC", "ARC");
  // Every cutting move of the contours ends at the kerf offset 1 from them.
  int moves = 0;
  for (const gcodeline& r : gcode_file) {
    if (r.tag != "C") continue;
    ++moves;
    double dx = r.x2 - 100, dy = r.y2 - 100;
    bool on_square = std::max(std::fabs(dx), std::fabs(dy)) < 20;
    double d_off = on_square ? 5 - std::max(std::fabs(dx), std::fabs(dy)) : std::hypot(dx, dy) - 40;
    EXPECT_NEAR(d_off, 1, 1e-3) << r.text;
  }
  EXPECT_GT(moves, 1000);
  expect_accepted(nc, "large_job.nc");
}

// The window names the contours it leaves out and those without room for
// a lead: a hole the tool does not fit into, a slot barely wider than it.
TEST(GcodeProgram, NoticeNamesHolesTooSmallAndContoursWithoutLeads) {
  polyline small = contour("INSIDE", {"0 0 0 1.5 0 0 D", "1.5 0 0 1.5 1.5 0 D", "1.5 1.5 0 0 1.5 0 D",
                                      "0 1.5 0 0 0 0 D"},
                           0, 0.75, 0);
  polyline slot_hole = contour("INSIDE", {"20 0 0 50 0 0 D", "50 0 0 50 2.001 0 D", "50 2.001 0 20 2.001 0 D",
                                          "20 2.001 0 20 0 0 D"},
                               0, 35, 0);
  drawing d = job_of({{small, slot_hole, outside_circle()}});
  machine_templates t{"G21\n", "M03\n", "M05\n", "M30\n"};
  program_result r = build_program(d, t, "ARC", "ARC", {}, 1, 2);
  EXPECT_EQ(r.skipped, 1);
  ASSERT_EQ(r.left_out.size(), 1u);
  EXPECT_EQ(r.left_out[0], "PART: 0 POLY: 0");
  ASSERT_EQ(r.no_lead.size(), 1u);
  EXPECT_EQ(r.no_lead[0], "PART: 0 POLY: 1");
  std::string notice = program_notice(r);
  EXPECT_NE(notice.find("PART: 0 POLY: 0"), std::string::npos) << notice;
  EXPECT_NE(notice.find("no room for a lead"), std::string::npos) << notice;
  EXPECT_TRUE(gcodecheck::check_rows(gcode_file).empty());
  EXPECT_EQ(program_notice(build_program(job_of({{square_hole()}}), t, "ARC", "ARC", {}, 1, 2)), "");
  // A hole whose neck (1.5) is narrower than the tool (2): one piece is cut,
  // and the notice says the other stays uncut.
  std::vector<std::string> dumbbell;
  const double xy[][2] = {{0, 0},  {20, 0},  {20, 9.25},  {30, 9.25}, {30, 0},  {50, 0},
                          {50, 20}, {30, 20}, {30, 10.75}, {20, 10.75}, {20, 20}, {0, 20}};
  for (int i = 0; i < 12; ++i) {
    const int j = (i + 1) % 12;
    dumbbell.push_back(std::to_string(xy[i][0]) + " " + std::to_string(xy[i][1]) + " 0 " + std::to_string(xy[j][0]) +
                       " " + std::to_string(xy[j][1]) + " 0 D");
  }
  program_result split = build_program(job_of({{contour("INSIDE", dumbbell, 0, 10, 0), outside_circle()}}), t,
                                       "ARC", "ARC", {}, 1, 2);
  ASSERT_EQ(split.split.size(), 1u);
  EXPECT_EQ(split.split[0], "PART: 0 POLY: 0");
  EXPECT_NE(program_notice(split).find("neck narrower than the tool"), std::string::npos) << program_notice(split);
  // Lobes alike: the one the contour runs along first is cut, and the
  // notice names the other, its size and where it lies: what the tool
  // would take there, the lobe and as far into the neck as its edge
  // reaches (the path's tip at x = 30 + sqrt(1 - 0.75^2), less k).
  EXPECT_NE(program_notice(split).find("PART: 0 POLY: 0: 1 piece(s) left uncut: about 20.3386 x 20.0000 inch at "
                                       "39.8307, 10.0000"),
            std::string::npos)
      << program_notice(split);
  EXPECT_TRUE(gcodecheck::check_rows(gcode_file).empty());
}

namespace {

// Contours whose texts hold the arcs real files bring: a whole turn written
// as one arc of 359.999994 degrees, arcs of no length at corners, arcs a
// few micrometres off their written radius, and sharp and rounded corners
// whose corner arcs shrink with the kerf.
std::vector<polyline> degenerate_contours() {
  auto make = [](const char* side, const std::vector<std::string>& ents) {
    polyline p;
    p.cut_type = side;
    for (const std::string& s : ents) p.append(entity(s));
    p.findbestposition4lead();
    return p;
  };
  return {
      make("OUTSIDE", {"40 10 0 2.5 270 270.000006 - 40 7.5 40 7.5 A"}),
      make("INSIDE", {"7.5 7.5 0 1.04 225 224.99999427 + 6.764619 6.764619 6.764619 6.764619 A"}),
      make("INSIDE", {"0 0 0 50 0 0 D", "50 5 0 5 270 270 + 50 0 50 0 A", "50 0 0 50 30 0 D", "50 30 0 0 30 0 D",
                      "0 30 0 0 0 0 D"}),
      make("OUTSIDE", {"100 0 0 100 30 0 D", "100 30 0 150 30 0 D", "150 30 0 150 0 0 D",
                       "150 5 0 5 270 270 - 150 0 150 0 A", "150 0 0 100 0 0 D"}),
      make("OUTSIDE", {"20 -20 0 36.055520 123.690068 56.309932 - 0 10 40 10 A",
                       "20 40 0 36.055520 303.690068 236.309932 - 40 10 0 10 A"}),
      make("INSIDE", {"20 -40 0 22.3607 153.434949 26.565051 + 0 -30 40 -30 A",
                      "20 -20 0 22.3607 333.434949 206.565051 + 40 -30 0 -30 A"}),
      make("OUTSIDE", {"0 60 0 0 80 0 D", "0 80 0 20 62 0 D", "20 62 0 40 80 0 D", "40 80 0 40 60 0 D",
                       "40 60 0 0 60 0 D"}),
  };
}

// Length of one cutting move (0 for any other row).
double move_length(const gcodeline& r) {
  if (r.cmd == "G01") return std::hypot(r.x2 - r.x1, r.y2 - r.y1);
  if (r.cmd != "G02" && r.cmd != "G03") return 0;
  const double two_pi = 2 * 3.14159265358979323846;
  double s = std::atan2(r.y2 - r.J, r.x2 - r.I) - std::atan2(r.y1 - r.J, r.x1 - r.I);
  if (r.cmd == "G02") s = -s;
  s = std::fmod(s + 2 * two_pi, two_pi);
  return std::hypot(r.x1 - r.I, r.y1 - r.J) * s;
}

bool cuts_contour(const gcodeline& r) { return r.tag == "B" || r.tag == "C" || r.tag == "A"; }

// Length of the cutting rows (lead-in and lead-out left out) of each
// contour of the program, by the contour number of its comment row (the
// program may cut a contour enclosed by another before it).
std::vector<double> cut_lengths(const std::vector<gcodeline>& rows) {
  std::vector<double> out;
  std::size_t q = 0;
  for (const gcodeline& r : rows) {
    if (r.tag == "T") {
      const std::size_t at = r.text.find("POLY: ");
      q = at == std::string::npos ? out.size() : std::stoul(r.text.substr(at + 6));
      if (out.size() <= q) out.resize(q + 1, 0);
    }
    if (out.empty() || !cuts_contour(r)) continue;
    out[q] += move_length(r);
  }
  return out;
}

// A square of side a with its lower left corner at (x, y), clockwise
// (an outline), its lead on the right side.
polyline square_outline(double x, double y, double a) {
  auto n = [](double v) { return numtext::f6(v); };
  const std::string x0 = n(x), y0 = n(y), x1 = n(x + a), y1 = n(y + a);
  return contour("OUTSIDE",
                 {x0 + " " + y0 + " 0 " + x0 + " " + y1 + " 0 D", x0 + " " + y1 + " 0 " + x1 + " " + y1 + " 0 D",
                  x1 + " " + y1 + " 0 " + x1 + " " + y0 + " 0 D", x1 + " " + y0 + " 0 " + x0 + " " + y0 + " 0 D"},
                 2, x + a, y + a / 2);
}

// The rows written for contour q ("(PART: p POLY: q)" up to the next
// comment row).
std::vector<gcodeline> rows_of_contour(int q) {
  std::vector<gcodeline> out;
  bool in = false;
  for (const gcodeline& r : gcode_file) {
    if (r.tag == "T") in = r.text.find("POLY: " + std::to_string(q) + ")") != std::string::npos;
    else if (in && r.tag != "t" && r.tag != "F") out.push_back(r);
  }
  return out;
}

}  // namespace

// Through the written program, in millimetres and inches, at every kerf
// down to 0.001 mm: the interpreter takes every program, and every contour
// is either cut along the whole of its kerf path or listed as left out,
// and then only when the kerf leaves it no path at all.
TEST(GcodeProgram, DegenerateArcsAreCutWholeOrNamed) {
  ShippedSetup s;
  const std::vector<param_pair> pairs = substitution_pairs(read_param_pairs(PARAMETER_FILE));
  for (const bool inch : {false, true}) {
    TABLE_im = inch ? 0 : 1;
    setoptions2();
    const double u = inch ? 1 / 25.4 : 1;
    std::vector<polyline> contours = degenerate_contours();
    for (polyline& p : contours) {
      p.scale_it(u, 0, 0);
      p.lead_x *= u;
      p.lead_y *= u;
    }
    drawing d = job_of({contours});
    for (double k_mm : {0.001, 0.1, 1.0, 3.0}) {
      const double k = k_mm * u;
      SCOPED_TRACE(std::string(inch ? "inch" : "mm") + " k " + std::to_string(k_mm));
      program_result res = build_program(d, read_templates(inch ? "plasma_inch" : "plasma_mm"), "ARC", "ARC",
                                         pairs, k, k);
      expect_accepted(nc_text(gcode_file), std::string(inch ? "inch_" : "mm_") + std::to_string(k_mm) + ".nc");
      const std::vector<double> cut = cut_lengths(gcode_file);
      ASSERT_EQ(cut.size(), contours.size());
      for (std::size_t q = 0; q < contours.size(); ++q) {
        polyline pln = contours[q];
        pln.generate_offset(false, k, k);
        double path = 0;
        for (const entity& e : pln.offset_entities) path += e.lng();
        const std::string where = "PART: 0 POLY: " + std::to_string(q);
        const bool left_out =
            std::find(res.left_out.begin(), res.left_out.end(), where) != res.left_out.end();
        if (left_out) {
          EXPECT_TRUE(pln.offset_problem) << where;
          EXPECT_EQ(cut[q], 0) << where;
          continue;
        }
        EXPECT_GT(path, 0) << where;
        EXPECT_NEAR(cut[q], path, 1e-3 * path + 2e-3 * u) << where;
      }
      // Only the hole of radius 1.04 is too small for the largest kerf.
      EXPECT_EQ(res.skipped, k_mm > 1.04 ? 1 : 0);
    }
  }
}

// A circle drawn as one arc whose angles are a whole turn apart (0 to 360,
// 10 to 370) is cut whole as a centre cut and at kerf 0, where the rows
// come from the drawn arc itself, as it is at any other kerf.
TEST(GcodeProgram, ArcOfAWholeTurnBetweenUnequalAnglesIsCutWhole) {
  ShippedSetup s;
  const std::vector<param_pair> pairs = substitution_pairs(read_param_pairs(PARAMETER_FILE));
  const double two_pi_r = 2 * 3.14159265358979323846 * 5;
  for (const char* arc : {"0 0 0 5 0 360 + 5 0 5 0 A", "0 0 0 5 10 370 + 4.924039 0.868241 4.924039 0.868241 A",
                          "0 0 0 5 360 0 - 5 0 5 0 A"})
    for (const char* side : {"CENTRE", "OUTSIDE"})
      for (double k : {0.0, 1.0}) {
        SCOPED_TRACE(std::string(arc) + " " + side + " k " + std::to_string(k));
        const drawing d = job_of({{contour(side, {arc}, 0, 8, 0)}});
        const program_result r = build_program(d, read_templates("plasma_mm"), "ARC", "ARC", pairs, k, 1);
        expect_accepted(nc_text(gcode_file), "whole_turn.nc");
        EXPECT_EQ(r.skipped, 0);
        const std::vector<double> cut = cut_lengths(gcode_file);
        ASSERT_EQ(cut.size(), 1u);
        polyline path = contour(side, {arc}, 0, 8, 0);
        path.generate_offset(false, k, 1);
        double want = 0;
        for (const entity& e : path.offset_entities) want += e.lng();
        if (std::string(side) == "CENTRE" || k == 0) {
          EXPECT_NEAR(want, two_pi_r, 1e-3);
        }
        EXPECT_NEAR(cut[0], want, 1e-3);
      }
}

// An outline that crosses itself (a bow tie) has no scrap side: at every
// kerf and in both units it is left out by name, without a pierce or a
// cut, while the part beside it is cut and the program is accepted.
TEST(GcodeProgram, CrossingOutlineIsLeftOutByName) {
  ShippedSetup setup;
  for (int table_im : {1, 0}) {
    const double s = table_im ? 1 : 1 / 25.4;
    for (double k : {0.5, 3.0}) {
      SCOPED_TRACE(std::string(table_im ? "mm" : "inch") + " k " + std::to_string(k));
      auto n = [&](double v) { return numtext::f6(v * s); };
      auto line = [&](double x1, double y1, double x2, double y2) {
        return n(x1) + " " + n(y1) + " 0 " + n(x2) + " " + n(y2) + " 0 D";
      };
      const polyline bow_tie = contour(
          "OUTSIDE", {line(0, 0, 40, 40), line(40, 40, 40, 0), line(40, 0, 0, 40), line(0, 40, 0, 0)}, 1, 40 * s,
          20 * s);
      const drawing d = job_of({{bow_tie}, {square_outline(100 * s, 0, 40 * s)}});
      const std::string machine = table_im ? "plasma_mm" : "plasma_inch";
      program_result r = build_program(d, read_templates(machine), "ARC", "ARC",
                                       substitution_pairs(read_param_pairs(PARAMETER_FILE)), k * s, 3 * s);
      EXPECT_EQ(r.contours, 1);
      EXPECT_EQ(r.skipped, 1);
      ASSERT_EQ(r.crossing.size(), 1u);
      EXPECT_EQ(r.crossing[0], "PART: 0 POLY: 0");
      EXPECT_TRUE(r.left_out.empty());
      const std::string notice = program_notice(r);
      EXPECT_NE(notice.find("cross or run along themselves"), std::string::npos) << notice;
      EXPECT_NE(notice.find("PART: 0 POLY: 0"), std::string::npos) << notice;
      EXPECT_EQ(notice.find("neck"), std::string::npos) << notice;
      EXPECT_TRUE(rows_of_contour(0).empty());  // no rapid, no pierce, no cut
      EXPECT_FALSE(rows_of_contour(1).empty());
      expect_accepted(nc_text(gcode_file), "bow_tie.nc");
    }
  }
  // A centre cut follows the drawn lines and has no side: it is cut.
  polyline centre = contour("CENTRE", {"0 0 0 40 40 0 D", "40 40 0 40 0 0 D", "40 0 0 0 40 0 D", "0 40 0 0 0 0 D"},
                            0, 0, 0);
  program_result r = build_program(job_of({{centre}}), machine_templates{"", "", "", ""}, "ARC", "ARC", {}, 3, 3);
  EXPECT_EQ(r.contours, 1);
  EXPECT_TRUE(r.crossing.empty());
}

// A hole that touches itself at one point, in a saved job read back: a
// figure eight of two unequal squares, a square hole with a diamond
// island hanging from its lower edge, and a hole whose corner touches the
// middle of its own first side (two holes with a wedge between them).  At kerf 1 every loop is cut on its
// own, pierced and with its own leads, on its own side: a loop that runs
// counter-clockwise (scrap inside) on the path 1 inside it, the clockwise
// diamond (material inside) on the path 1 outside it and before the hole
// round it.  Nothing is called a touching contour or a neck.
TEST(GcodeProgram, SelfTouchingHoleOfASavedJobIsCutLoopByLoop) {
  ShippedSetup setup;
  using Points = std::vector<std::pair<double, double>>;
  struct Loop {
    Points lobe;    // the loop as drawn
    bool inside;    // its path runs inside it (else outside)
    double length;  // of its cutting rows, 0: not compared
  };
  struct Case {
    const char* name;
    std::vector<std::string> hole;
    std::vector<Loop> loops;  // in cutting order
  };
  const std::vector<Case> cases = {
      {"figure eight",
       {"0 0 0 20 0 0 D", "20 0 0 20 20 0 D", "20 20 0 30 20 0 D", "30 20 0 30 30 0 D", "30 30 0 20 30 0 D",
        "20 30 0 20 20 0 D", "20 20 0 0 20 0 D", "0 20 0 0 0 0 D"},
       {{{{20, 20}, {30, 20}, {30, 30}, {20, 30}}, true, 32}, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true, 72}}},
      {"diamond island on the hole's edge",
       {"0 0 0 20 0 0 D", "20 0 0 15 10 0 D", "15 10 0 20 20 0 D", "20 20 0 25 10 0 D", "25 10 0 20 0 0 D",
        "20 0 0 40 0 0 D", "40 0 0 40 40 0 D", "40 40 0 0 40 0 D", "0 40 0 0 0 0 D"},
       {{{{20, 0}, {15, 10}, {20, 20}, {25, 10}}, false, 0}, {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true, 152}}},
      {"a corner touching the middle of the first side",
       {"0 0 0 40 0 0 D", "40 0 0 40 40 0 D", "40 40 0 0 40 0 D", "0 40 0 15 20 0 D", "15 20 0 20 0 0 D",
        "20 0 0 5 15 0 D", "5 15 0 0 0 0 D"},
       {{{{20, 0}, {40, 0}, {40, 40}, {0, 40}, {15, 20}}, true, 0}, {{{20, 0}, {5, 15}, {0, 0}}, true, 0}}},
  };
  // Distance from a point to a closed polygon, and whether it lies inside.
  auto distance = [](const Points& poly, double x, double y, bool& inside) {
    double best = 1e300;
    inside = false;
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const auto& a = poly[k];
      const auto& b = poly[(k + 1) % poly.size()];
      const double dx = b.first - a.first, dy = b.second - a.second;
      double t = ((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy);
      t = std::max(0.0, std::min(1.0, t));
      best = std::min(best, std::hypot(x - a.first - t * dx, y - a.second - t * dy));
      if ((a.second > y) != (b.second > y) && x < a.first + (y - a.second) * dx / dy) inside = !inside;
    }
    return best;
  };
  const std::vector<param_pair> pairs = substitution_pairs(read_param_pairs(PARAMETER_FILE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawing job = job_of({{contour("INSIDE", c.hole, 0, 10, 0), square_outline(-10, -10, 70)}});
    ASSERT_TRUE(save2tavro(job, "touching.jb"));
    const drawing d = readfile("touching.jb");
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), 2u);
    ASSERT_EQ(d.parts[0].polylines[0].entities.size(), c.hole.size());  // still one contour
    const program_result r = build_program(d, read_templates("plasma_mm"), "ARC", "ARC", pairs, 1, 1);
    EXPECT_EQ(r.contours, 2);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.touching.empty() && r.split.empty());
    EXPECT_EQ(program_notice(r).find("touch themselves"), std::string::npos) << program_notice(r);
    // The hole's rows, split at each rapid move: one piece per loop.
    std::vector<std::vector<gcodeline>> pieces;
    for (const gcodeline& row : rows_of_contour(0)) {
      if (row.tag == "*") pieces.emplace_back();
      if (!pieces.empty()) pieces.back().push_back(row);
    }
    ASSERT_EQ(pieces.size(), c.loops.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE("loop " + std::to_string(i));
      const Loop& want = c.loops[i];
      int leads = 0, cuts = 0;
      for (const gcodeline& row : pieces[i]) {
        if (row.tag == "I" || row.tag == "O") ++leads;
        if (row.tag != "B" && row.tag != "C" && row.tag != "A") continue;
        ++cuts;
        for (const auto& pt : {std::make_pair(row.x1, row.y1), std::make_pair(row.x2, row.y2)}) {
          // 1 from the loop, up to 2 at a mitre's tip.
          bool inside = false;
          const double from = distance(want.lobe, pt.first, pt.second, inside);
          EXPECT_GE(from, 1 - 1e-3) << pt.first << " " << pt.second;
          EXPECT_LE(from, 2 + 1e-3) << pt.first << " " << pt.second;
          EXPECT_EQ(inside, want.inside) << pt.first << " " << pt.second;
        }
      }
      EXPECT_EQ(leads, 2);
      EXPECT_GT(cuts, 0);
      if (want.length > 0) {
        std::vector<gcodeline> alone = pieces[i];
        alone.insert(alone.begin(), gcodeline());
        alone.front().tag = "T";
        EXPECT_NEAR(cut_lengths(alone)[0], want.length, 1e-3);
      }
    }
    expect_accepted(nc_text(gcode_file), "touching.nc");
  }
}

// Parts nested with a gap of 3 and kerf and lead 3: a lead on the side
// facing the neighbour reaches it and is named with the part it reaches;
// one on the far side, or with the parts apart, is not.  A part in the
// hole of another is near its material only at the hole's edge.
TEST(GcodeProgram, LeadsReachingAnotherPartAreNamed) {
  struct Case {
    const char* name;
    drawing d;
    std::vector<std::string> near;
  };
  polyline facing = square_outline(0, 0, 40);
  polyline far_side = square_outline(43, 0, 40);
  polyline hole = contour("INSIDE", {"100 0 0 200 0 0 D", "200 0 0 200 100 0 D", "200 100 0 100 100 0 D",
                                     "100 100 0 100 0 0 D"},
                          0, 150, 0);
  polyline plate = square_outline(90, -10, 120);
  const std::vector<Case> cases = {
      {"gap 3, leads facing", job_of({{facing}, {far_side}}), {"PART: 0 POLY: 0 near PART: 1"}},
      {"gap 30", job_of({{facing}, {square_outline(70, 0, 40)}}), {}},
      {"in the middle of a hole", job_of({{hole, plate}, {square_outline(130, 30, 40)}}), {}},
      {"pierce point 2 from the edge of a hole", job_of({{hole, plate}, {square_outline(152, 30, 40)}}),
       {"PART: 1 POLY: 2 near PART: 0"}},
  };
  for (const Case& c : cases) {
    program_result r = build_program(c.d, machine_templates{"", "", "", ""}, "ARC", "ARC", {}, 3, 3);
    EXPECT_EQ(r.near_part, c.near) << c.name;
    if (!c.near.empty()) {
      EXPECT_NE(program_notice(r).find("closer than the kerf offset to another part"), std::string::npos) << c.name;
    }
  }
}

// A drawing frame whose title block shares one of its corners (the
// fixture holds the LINE records as a drawing template keeps them),
// converted and cut at kerf and lead 3 in millimetres and in inches: the
// frame's outline is cut round its whole size, the title block as its
// hole, nothing is called a neck, and the program is accepted.
TEST(GcodeProgram, FrameWithTitleBlockIsCutWhole) {
  ShippedSetup setup;
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    const double s = table_im ? 1 : 1 / 25.4, k = 3 * s;
    testutil::write_file("frame.dxf", fixture("frame_title_block.dxf"));
    DXF dxf;
    dxf.scale = s;
    dxf.tol = gTENTAU;
    dxf.convert("frame.dxf");
    const drawing d = readfile(dxf.job_path);
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), 2u);
    EXPECT_EQ(d.parts[0].polylines[0].cut_type, "INSIDE");
    EXPECT_EQ(d.parts[0].polylines[1].cut_type, "OUTSIDE");
    const std::string machine = table_im ? "plasma_mm" : "plasma_inch";
    program_result r = build_program(d, read_templates(machine), "ARC", "ARC",
                                     substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, k);
    EXPECT_EQ(r.contours, 2);
    EXPECT_EQ(program_notice(r).find("neck"), std::string::npos) << program_notice(r);
    EXPECT_TRUE(r.crossing.empty() && r.touching.empty() && r.split.empty());
    // The outline's cutting rows reach k beyond the frame on every side.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const gcodeline& row : rows_of_contour(1))
      if (row.tag == "B" || row.tag == "C" || row.tag == "A") {
        xmin = std::min({xmin, row.x1, row.x2});
        xmax = std::max({xmax, row.x1, row.x2});
        ymin = std::min({ymin, row.y1, row.y2});
        ymax = std::max({ymax, row.y1, row.y2});
      }
    EXPECT_NEAR(xmin, 20 * s - k, 1e-3);
    EXPECT_NEAR(xmax, 410 * s + k, 1e-3);
    EXPECT_NEAR(ymin, 10 * s - k, 1e-3);
    EXPECT_NEAR(ymax, 287 * s + k, 1e-3);
    expect_accepted(nc_text(gcode_file), "frame.nc");
  }
}

// A plate with an edge slot 4 wide and a keyhole whose stem is 0.7 wide,
// cut at kerf offset 3 and 1: the kerf path passes the slot and the stem
// by, and the notice names the outline and the hole for it; the same plate
// without the slot, with a round hole, is named for nothing, and so are a
// V notch and a triangular hole whose sharp corners no round tool reaches.
TEST(GcodeProgram, FeaturesNarrowerThanTheToolAreNamed) {
  auto line = [](double x1, double y1, double x2, double y2) {
    return numtext::f6(x1) + " " + numtext::f6(y1) + " 0 " + numtext::f6(x2) + " " + numtext::f6(y2) + " 0 D";
  };
  // Clockwise plate 60 x 30 with a slot 10 deep in its top edge between
  // x = 28 and 32 (or none).
  auto plate = [&](bool slot) {
    std::vector<std::string> es{line(0, 0, 0, 30)};
    if (slot) {
      for (const std::string& l : {line(0, 30, 28, 30), line(28, 30, 28, 20), line(28, 20, 32, 20),
                                   line(32, 20, 32, 30), line(32, 30, 60, 30)})
        es.push_back(l);
    } else {
      es.push_back(line(0, 30, 60, 30));
    }
    es.push_back(line(60, 30, 60, 0));
    es.push_back(line(60, 0, 0, 0));
    return contour("OUTSIDE", es, 0, 0, 15);
  };
  // Counter-clockwise hole of radius 5 about (15, 12) with a stem 0.7
  // wide and 6 long going up from it.
  const double h = 0.35, a = std::asin(h / 5) * 180 / 3.14159265358979323846, y0 = 12 + 5 * std::cos(a * 3.14159265358979323846 / 180);
  const std::string arc = "15 12 0 5 " + numtext::f6(90 + a) + " " + numtext::f6(450 - a) + " + " + numtext::f6(15 - h) +
                          " " + numtext::f6(y0) + " " + numtext::f6(15 + h) + " " + numtext::f6(y0) + " A";
  const polyline keyhole = contour("INSIDE", {arc, line(15 + h, y0, 15 + h, 23), line(15 + h, 23, 15 - h, 23),
                                              line(15 - h, 23, 15 - h, y0)},
                                   0, 10, 12);
  const polyline round_hole = contour("INSIDE", {"15 12 0 5 0 + K"}, 0, 20, 12);
  // Sharp corners that no round tool reaches, and no slot: the plate with
  // a V notch of 30 degrees in its top edge, and a triangular hole whose
  // apex is 53 degrees.
  const double depth = 5 / std::tan(15 * 3.14159265358979323846 / 180);
  const polyline v_notch = contour("OUTSIDE",
                                   {line(0, 0, 0, 30), line(0, 30, 25, 30), line(25, 30, 30, 30 - depth),
                                    line(30, 30 - depth, 35, 30), line(35, 30, 60, 30), line(60, 30, 60, 0),
                                    line(60, 0, 0, 0)},
                                   0, 0, 15);
  const polyline triangle =
      contour("INSIDE", {line(5, 5, 20, 5), line(20, 5, 12.5, 20), line(12.5, 20, 5, 5)}, 0, 12.5, 5);
  struct Case {
    const char* name;
    std::vector<polyline> part;
    double k;
    std::vector<std::string> narrow;
  } cases[] = {
      {"slot and keyhole at kerf 3", {keyhole, plate(true)}, 3, {"PART: 0 POLY: 0", "PART: 0 POLY: 1"}},
      {"slot and keyhole at kerf 1", {keyhole, plate(true)}, 1, {"PART: 0 POLY: 0"}},
      {"no slot, a round hole", {round_hole, plate(false)}, 3, {}},
      {"a V notch and a triangular hole", {triangle, v_notch}, 3, {}},
  };
  for (const Case& c : cases) {
    const program_result r = build_program(job_of({c.part}), machine_templates{"", "", "", ""}, "ARC", "ARC", {}, c.k, 1);
    EXPECT_EQ(r.narrow, c.narrow) << c.name;
    EXPECT_EQ(r.contours, 2) << c.name;
    const std::string notice = program_notice(r);
    EXPECT_EQ(notice.find("a slot or neck narrower than the tool") != std::string::npos, !c.narrow.empty())
        << c.name << ": " << notice;
  }
}

namespace {

using dxftest::operator+;

// The job the DXF reader makes of a drawing of `entities` read with the
// scale s; `notice` gets what the reader says.
drawing converted_dxf(const dxftest::Pairs& entities, double s, std::string& notice) {
  testutil::write_file("drawn.dxf", dxftest::dxf_file(entities));
  DXF dxf;
  dxf.scale = s;
  dxf.tol = gTENTAU;
  dxf.convert("drawn.dxf");
  notice = dxf.notice();
  return readfile(dxf.job_path);
}

// A circle of radius r about (xc, yc) drawn as a DXF ARC that falls short of
// a whole turn by a gap, the gap closed by a LINE `chord` long.
dxftest::Pairs arc_closed_by_a_line(double xc, double yc, double r, double chord) {
  const double pi = 3.14159265358979323846;
  const double half = std::asin(chord / (2 * r)) * 180 / pi;
  const double a1 = half, a2 = 360 - half;
  return dxftest::arc(xc, yc, r, a1, a2) + dxftest::line(xc + r * std::cos(a2 * pi / 180),
                                                          yc + r * std::sin(a2 * pi / 180),
                                                          xc + r * std::cos(a1 * pi / 180),
                                                          yc + r * std::sin(a1 * pi / 180));
}

// What the rows of one contour cut: every cutting row must lie on the
// circle of radius r about (xc, yc) (arcs about its centre), within tol.
struct circle_cut {
  double length = 0;
  double longest_line = 0;
  std::vector<std::string> off_circle;
};

circle_cut cut_of_circle(const std::vector<gcodeline>& rows, double xc, double yc, double r, double tol) {
  circle_cut c;
  for (const gcodeline& row : rows) {
    if (!cuts_contour(row)) continue;
    c.length += move_length(row);
    const double d1 = std::hypot(row.x1 - xc, row.y1 - yc), d2 = std::hypot(row.x2 - xc, row.y2 - yc);
    bool on = std::fabs(d1 - r) <= tol && std::fabs(d2 - r) <= tol;
    if (row.cmd == "G01") {
      c.longest_line = std::max(c.longest_line, std::hypot(row.x2 - row.x1, row.y2 - row.y1));
    } else {
      on = on && std::hypot(row.I - xc, row.J - yc) <= tol;
    }
    if (!on) c.off_circle.push_back(row.tag + "|" + row.text);
  }
  return c;
}

}  // namespace

// A disc, and a hole in a plate, drawn as an ARC that falls short of a
// whole turn and a LINE of next to no length closing the gap, read in
// millimetres and in inches.  Each is one circle: at every kerf it is cut
// round the whole circle its kerf gives, on that circle only, never named
// as crossing itself and never with a straight row across it (in inches
// the arc's ends print alike and it is written as a whole turn).  The same
// holds for the drawn line itself (a kerf path that is the contour as drawn,
// for a large job) and for a centre cut.
TEST(GcodeProgram, ArcClosedByAShortLineIsCutAsOneCircle) {
  ShippedSetup setup;
  struct Case {
    double r, chord;
    bool hole;
    double xc, yc;
  };
  // (An arc from 0.0005 to 359.9995 degrees leaves a chord of 3.49e-4.)
  const double chord_of_a_thousandth_degree = 2 * 20 * std::sin(0.0005 * 3.14159265358979323846 / 180);
  const std::vector<Case> cases = {
      {100, 5e-6, false, 150, 120},  {100, 1e-4, false, 150, 120}, {100, 2e-4, false, 150, 120},
      {20, 4.5e-5, false, 150, 120}, {20, 8e-5, false, 150, 120},  {20, 3.5e-4, false, 150, 120},
      {20, 8e-5, true, 150, 120},    {20, 3.5e-4, true, 150, 120}, {20, chord_of_a_thousandth_degree, false, 110, 30},
      {20, chord_of_a_thousandth_degree, true, 110, 30}};
  // One drawing in one unit (a failed assertion ends this one only).
  auto check = [&](int table_im, const Case& c) {
    const double s = table_im ? 1 : 1 / 25.4, xc = c.xc, yc = c.yc;
    const std::string name = std::string(table_im ? "mm" : "inch") + " r " + numtext::general(c.r, 6) +
                             " chord " + numtext::general(c.chord, 6) + (c.hole ? " hole" : " disc") + " at " +
                             numtext::general(xc, 6) + ", " + numtext::general(yc, 6);
    SCOPED_TRACE(name);
    dxftest::set_unit(table_im);
    dxftest::Pairs drawn = arc_closed_by_a_line(xc, yc, c.r, c.chord);
    if (c.hole)
      drawn = drawn + dxftest::line(xc - 30, yc - 30, xc + 30, yc - 30) +
              dxftest::line(xc + 30, yc - 30, xc + 30, yc + 30) + dxftest::line(xc + 30, yc + 30, xc - 30, yc + 30) +
              dxftest::line(xc - 30, yc + 30, xc - 30, yc - 30);
    std::string notice;
    drawing d = converted_dxf(drawn, s, notice);
    EXPECT_EQ(notice, "");
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), c.hole ? 2u : 1u);
    const std::string machine = table_im ? "plasma_mm" : "plasma_inch";
    for (double k_mm : {0.1, 1.0, 3.0}) {
      SCOPED_TRACE("k " + std::to_string(k_mm));
      const double k = k_mm * s, r = (c.hole ? c.r - k_mm : c.r + k_mm) * s;
      program_result res = build_program(d, read_templates(machine), "ARC", "ARC",
                                         substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * s);
      EXPECT_EQ(res.contours, c.hole ? 2 : 1) << program_notice(res);
      EXPECT_EQ(res.skipped, 0);
      EXPECT_TRUE(res.crossing.empty() && res.touching.empty() && res.left_out.empty()) << program_notice(res);
      const circle_cut cut = cut_of_circle(rows_of_contour(0), xc * s, yc * s, r, 2e-4 * s);
      EXPECT_TRUE(cut.off_circle.empty()) << ::testing::PrintToString(cut.off_circle);
      EXPECT_LE(cut.longest_line, 1e-3 * s);
      EXPECT_NEAR(cut.length, 2 * 3.14159265358979323846 * r, 1e-3 * s);
      if (k_mm == 1.0) expect_accepted(nc_text(gcode_file), "near_circle.nc");
    }
    // The kerf path as drawn, with leads and as a centre cut.
    for (const char* side : {"", "CENTRE"}) {
      SCOPED_TRACE(std::string("drawn path ") + side);
      polyline pl = d.parts[0].polylines[0];
      if (*side) pl.cut_type = side;
      std::vector<gcodeline> rows;
      ASSERT_EQ(gengcode_rows(pl, "", "", "ARC", "ARC", true, 1 * s, 3 * s, rows), "OK");
      const circle_cut cut = cut_of_circle(rows, xc * s, yc * s, c.r * s, 2e-4 * s);
      EXPECT_TRUE(cut.off_circle.empty()) << ::testing::PrintToString(cut.off_circle);
      EXPECT_LE(cut.longest_line, 1e-3 * s);
    }
  };
  for (int table_im : {1, 0})
    for (const Case& c : cases) check(table_im, c);
}

// A 60 x 40 plate at (1000, 1000) drawn as one closed LWPOLYLINE whose top
// edge has a bulge: one so small that its arc lies on the edge to the
// drawing's precision (radius 1.5e7 and 1.5e10 for 1e-6 and 1e-9) is that
// edge, and the plate is converted without a word and cut round its kerf
// path in millimetres and inches; a bulge of 0.1 stays an arc.
TEST(GcodeProgram, BulgeTooSmallToShowIsCutAsItsEdge) {
  ShippedSetup setup;
  // One drawing in one unit (a failed assertion ends this one only).
  auto check = [&](int table_im, double bulge) {
    const double s = table_im ? 1 : 1 / 25.4;
    SCOPED_TRACE(std::string(table_im ? "mm" : "inch") + " bulge " + numtext::general(bulge, 6));
    dxftest::set_unit(table_im);
    const dxftest::Pairs plate =
        dxftest::lwpolyline({{1000, 1000, 0}, {1060, 1000, 0}, {1060, 1040, bulge}, {1000, 1040, 0}}, 1);
    std::string notice;
    const drawing d = converted_dxf(plate, s, notice);
    EXPECT_EQ(notice, "");
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), 1u);
    bool arc_drawn = false;
    for (const entity& e : d.parts[0].polylines[0].entities) arc_drawn = arc_drawn || e.type == "A";
    EXPECT_EQ(arc_drawn, bulge == 0.1);
    const double k = 1 * s;
    program_result r = build_program(d, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                                     substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * s);
    EXPECT_EQ(r.contours, 1) << program_notice(r);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(program_notice(r), "");
    // The cut runs round the plate k outside it, its corners mitred (the
    // arc of 0.1 rises 3 above the top edge).
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300, length = 0;
    for (const gcodeline& row : rows_of_contour(0))
      if (cuts_contour(row)) {
        xmin = std::min({xmin, row.x1, row.x2});
        xmax = std::max({xmax, row.x1, row.x2});
        ymin = std::min({ymin, row.y1, row.y2});
        ymax = std::max({ymax, row.y1, row.y2});
        length += move_length(row);
      }
    EXPECT_NEAR(xmin, 1000 * s - k, 1e-3);
    EXPECT_NEAR(xmax, 1060 * s + k, 1e-3);
    EXPECT_NEAR(ymin, 1000 * s - k, 1e-3);
    if (bulge != 0.1) {
      EXPECT_NEAR(ymax, 1040 * s + k, 1e-3);
      EXPECT_NEAR(length, 2 * (62 + 42) * s, 1e-3);
    }
    expect_accepted(nc_text(gcode_file), "bulge.nc");
  };
  for (int table_im : {1, 0})
    for (double bulge : {1e-9, -1e-9, 1e-6, -1e-6, 1e-5, 0.1}) check(table_im, bulge);
}

namespace {

// The box of the cutting rows of contour q.
struct cut_box {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
};
cut_box box_of_cut(int q) {
  cut_box b;
  auto add = [&](double x, double y) {
    b.xmin = std::min(b.xmin, x);
    b.xmax = std::max(b.xmax, x);
    b.ymin = std::min(b.ymin, y);
    b.ymax = std::max(b.ymax, y);
  };
  for (const gcodeline& row : rows_of_contour(q)) {
    if (!cuts_contour(row)) continue;
    add(row.x1, row.y1);
    add(row.x2, row.y2);
    if (row.cmd != "G02" && row.cmd != "G03") continue;
    // Points along the arc, a thousandth of its sweep apart.
    const double r = std::hypot(row.x1 - row.I, row.y1 - row.J), a0 = std::atan2(row.y1 - row.J, row.x1 - row.I);
    const double sweep = (row.cmd == "G03" ? 1 : -1) * move_length(row) / r;
    for (int i = 1; i < 1000; ++i) {
      const double a = a0 + sweep * i / 1000;
      add(row.I + r * std::cos(a), row.J + r * std::sin(a));
    }
  }
  return b;
}

}  // namespace

// A D-shaped plate: a line from (0, -40) to (0, 40) and an ARC drawn seen
// from below (extrusion towards -z), which mirrors it to the right of the
// line.  Rounding noise in the extrusion ((1e-16, 0, -1) and the like)
// leaves it in the plane: the plate is one outline, cut round its kerf
// path in millimetres and inches, not its line alone; a real tilt is left
// out as not in the plane.
TEST(GcodeProgram, ArcWithNoiseInItsExtrusionIsCutInThePlate) {
  ShippedSetup setup;
  struct Case {
    const char* ex;
    const char* ey;
    const char* ez;
    bool in_plane;
  };
  const Case cases[] = {{"1e-16", "0", "-1", true},  {"0", "-2.5e-15", "-1.0", true}, {"1e-16", "1e-16", "1", true},
                        {"1e-3", "0", "-1", false}, {"0", "0", "1e-300", true}};
  for (int table_im : {1, 0})
    for (const Case& c : cases) {
      const double s = table_im ? 1 : 1 / 25.4, k = 1 * s;
      SCOPED_TRACE(std::string(table_im ? "mm" : "inch") + " extrusion " + c.ex + " " + c.ey + " " + c.ez);
      dxftest::set_unit(table_im);
      const bool up = c.ez[0] != '-';
      // Seen from below the arc about (0, 0) from 90 to 270 degrees lies on the right.
      const dxftest::Pairs arc = dxftest::arc(0, 0, 40, up ? 270 : 90, up ? 90 : 270) +
                                 dxftest::Pairs{{"210", c.ex}, {"220", c.ey}, {"230", c.ez}};
      std::string notice;
      const drawing d = converted_dxf(arc + dxftest::line(0, -40, 0, 40), s, notice);
      ASSERT_EQ(d.parts.size(), 1u);
      ASSERT_EQ(d.parts[0].polylines.size(), 1u);
      program_result r = build_program(d, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                                       substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * s);
      EXPECT_EQ(r.contours, 1) << program_notice(r);
      if (!c.in_plane) {
        EXPECT_NE(notice.find("ARC not in the plane"), std::string::npos) << notice;
        EXPECT_EQ(d.parts[0].polylines[0].cut_type, "CENTRE");
        continue;
      }
      EXPECT_EQ(notice, "");
      EXPECT_EQ(d.parts[0].polylines[0].cut_type, "OUTSIDE");
      const cut_box b = box_of_cut(0);
      EXPECT_NEAR(b.xmin, -k, 1e-3);
      EXPECT_NEAR(b.xmax, 40 * s + k, 1e-3);
      EXPECT_NEAR(b.ymin, -40 * s - k, 1e-3);
      EXPECT_NEAR(b.ymax, 40 * s + k, 1e-3);
      expect_accepted(nc_text(gcode_file), "extrusion.nc");
    }
}

// An icon whose path data and size hold numbers that end in their point
// ("L 12. 5", width="22."): the folder and its inner outline are converted
// and cut in millimetres and inches, the hole inside the folder.
TEST(GcodeProgram, SvgNumbersEndingInTheirPointAreCut) {
  ShippedSetup setup;
  const std::string icon =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"22.\" height=\"22.\" viewBox=\"0 0 22. 22\">"
      "<path d=\"M 3 3 L 3 4 L 3 19 L 4 19 L 19 19 L 19 18 L 19 5 L 12. 5 L 10. 3 L 10 3 L 10 3 L 4 3 L 3 3 z "
      "M 9 8 L 18 8 L 18 18 L 4 18 L 4 10 L 7 10 L 7 10 L 7 10 L 9 8 z \"/></svg>";
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    testutil::write_file("folder.svg", icon);
    const ConvertResult j = convert_svg("folder.svg", 100, table_im, [](const std::string&) { return true; });
    ASSERT_TRUE(j.ok) << j.message;
    EXPECT_EQ(j.message.find("could not be read"), std::string::npos) << j.message;
    const drawing d = readfile(j.path);
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), 2u);
    EXPECT_EQ(d.parts[0].polylines[0].cut_type, "INSIDE");
    EXPECT_EQ(d.parts[0].polylines[1].cut_type, "OUTSIDE");
    const double px = table_im ? 25.4 / 96 : 1.0 / 96, k = 0.2 * px;
    program_result r = build_program(d, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                                     substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 0.5 * px);
    EXPECT_EQ(r.contours, 2) << program_notice(r);
    // The outline's cut runs k outside the folder, 16 pixels wide.
    const cut_box outline = box_of_cut(1);
    EXPECT_NEAR(outline.xmax - outline.xmin, 16 * px + 2 * k, 1e-3);
    EXPECT_NEAR(outline.ymax - outline.ymin, 16 * px + 2 * k, 1e-3);
    expect_accepted(nc_text(gcode_file), "folder.nc");
  }
}

// A short arc, or two strokes meeting at one end, whose other ends lie
// within the tolerance of each other but not at one point, draw no loop: in
// millimetres and inches the job holds them as an open centre cut, and the
// program cuts along what is drawn from one end to the other, not round a
// sliver closed across the gap.  Three lines with such a gap, an arc and
// its chord, and a small circle stay outlines cut round.
TEST(GcodeProgram, ShortElementsWhoseEndsMeetOnlyWithinTheToleranceAreCutOpen) {
  ShippedSetup setup;
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* what;
    dxftest::Pairs drawn;
    bool open;
    double length;  // of what is drawn, millimetres (open cases)
  };
  const std::vector<Case> cases = {
      {"quarter arc of radius 0.12", dxftest::arc(50, 50, 0.12, 180, 270), true, 0.12 * pi / 2},
      {"arc of 3.9 degrees of radius 1.5", dxftest::arc(50, 50, 1.5, 0, 3.9), true, 1.5 * 3.9 * pi / 180},
      {"two strokes of a V", dxftest::line(50, 50, 50.25, 50.45) + dxftest::line(50.25, 50.45, 50.2, 50), true,
       std::hypot(0.25, 0.45) + std::hypot(0.05, 0.45)},
      {"three lines with a gap of 0.1",
       dxftest::line(50, 50, 51, 50) + dxftest::line(51, 50, 50.5, 50.8) + dxftest::line(50.5, 50.8, 50, 50.1), false,
       0},
      {"arc and its chord with a gap of 0.1", dxftest::arc(50, 50, 0.5, 0, 180) + dxftest::line(49.5, 50, 50.4, 50),
       false, 0},
      {"circle of radius 0.1", dxftest::circle(50, 50, 0.1), false, 0},
      // A circle drawn as one arc whose ends stop short of each other: a
      // loop, however few its elements.
      {"arc of 358 degrees of radius 5 (gap 0.17)", dxftest::arc(50, 50, 5, 1, 359), false, 0},
      {"arc of 181 degrees of radius 0.12", dxftest::arc(50, 50, 0.12, 0, 181), false, 0},
  };
  auto check = [&](int table_im, const Case& c) {
    const double s = table_im ? 1 : 1 / 25.4;
    SCOPED_TRACE(std::string(table_im ? "mm " : "inch ") + c.what);
    dxftest::set_unit(table_im);
    std::string notice;
    const drawing d = converted_dxf(c.drawn, s, notice);
    ASSERT_EQ(d.parts.size(), 1u);
    ASSERT_EQ(d.parts[0].polylines.size(), 1u);
    EXPECT_EQ(d.parts[0].polylines[0].cut_type, c.open ? "CENTRE" : "OUTSIDE");
    const double k = 0.1 * s;
    program_result r = build_program(d, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                                     substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * s);
    EXPECT_EQ(r.contours, 1) << program_notice(r);
    std::vector<gcodeline> cuts;
    for (const gcodeline& row : rows_of_contour(0))
      if (cuts_contour(row)) cuts.push_back(row);
    ASSERT_FALSE(cuts.empty());
    double length = 0;
    for (const gcodeline& row : cuts) length += move_length(row);
    const double back = std::hypot(cuts.back().x2 - cuts.front().x1, cuts.back().y2 - cuts.front().y1);
    if (c.open) {
      // From one drawn end to the other, on the drawing itself.
      EXPECT_NEAR(length, c.length * s, 2e-3 * s);
      EXPECT_GT(back, 0.09 * s);
    } else {
      EXPECT_LT(back, 1e-3 * s);
    }
    expect_accepted(nc_text(gcode_file), "short_elements.nc");
  };
  for (int table_im : {1, 0})
    for (const Case& c : cases) check(table_im, c);
}
