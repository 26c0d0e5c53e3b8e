// Whole conversions, DXF file to job file: golden job files of fixture
// drawings, containment and hole order, broken input, and drawings written
// by an independent DXF writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "convertcheck.h"
#include "convertjob.h"
#include "dxf_drawings.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "dxfwriter.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "jobfile.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"

using namespace dxftest;

namespace {

std::string fixture(const std::string& name) { return std::string(DXF_FIXTURES) + "/" + name; }

// Runs the whole conversion the way the conversion dialog does and returns
// the job file's text.
std::string convert_file(DXF& d, const std::string& path, double scale = 1) {
  d.scale = scale;
  d.tol = gTENTAU;
  d.convert(path);
  return testutil::read_file(d.job_path);
}

std::string convert_text(DXF& d, const std::string& text, double scale = 1) {
  testutil::write_file("in.dxf", text);
  return convert_file(d, "in.dxf", scale);
}

// Copies a fixture into the working folder (the job goes beside it).
std::string local_copy(const std::string& name) {
  testutil::write_file(name, testutil::read_file(fixture(name)));
  return name;
}

// The data lines ("area side x y x y x y x y 0") of a job, in order.
std::vector<std::vector<std::string>> data_lines(const std::string& job) {
  std::vector<std::vector<std::string>> out;
  auto l = lines_of(job);
  for (std::size_t i = 0; i + 1 < l.size(); ++i)
    if (l[i] == "POLYLINE_DATA") out.push_back(split(l[i + 1], ' '));
  return out;
}

// The text with every line feed turned into a carriage return (the old
// Macintosh line end).
std::string cr_only(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

class DxfJob : public ::testing::Test {
 protected:
  void SetUp() override { set_unit(1); }
  DXF d;
};

// --- Golden job files -------------------------------------------------------

// The outlines and holes that cross or run along themselves are named from
// what the conversion wrote, as the job file reads back: the same as the
// check of the job file finds, in parts with and without holes, in both
// units, and in generated drawings.
TEST_F(DxfJob, CrossingContoursNamedAsTheJobFileReadsBack) {
  auto bow = [](double x, double y, double s) {
    return line(x, y, x + s, y + 0.75 * s) + line(x + s, y + 0.75 * s, x + s, y) + line(x + s, y, x, y + 0.5 * s) +
           line(x, y + 0.5 * s, x, y);
  };
  auto square = [](double x, double y, double s) {
    return line(x, y, x + s, y) + line(x + s, y, x + s, y + s) + line(x + s, y + s, x, y + s) + line(x, y + s, x, y);
  };
  const std::string drawn = dxf_file(square(0, 0, 100) + bow(10, 10, 40) + square(60, 60, 10) + bow(200, 0, 40) +
                                     square(300, 0, 50) + square(310, 10, 10) + bow(400, 0, 30) + bow(500, 0, 20));
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im);
    set_unit(table_im);
    convert_text(d, drawn);
    EXPECT_EQ(d.crossing_written.size(), 4u);
    EXPECT_EQ(crossing_text(d.crossing_written), crossing_report(d.job_path));
  }
  set_unit(1);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    convert_text(d, dxfdrawings::mixed(2000, seed));
    EXPECT_EQ(crossing_text(d.crossing_written), crossing_report(d.job_path));
  }
}

TEST_F(DxfJob, SquareWithRoundHoleInBothFileStyles) {
  const std::string want = testutil::read_file(fixture("dxf_square_hole.jb"));
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(convert_file(d, local_copy("dxf_square_hole_r12.dxf")), want);
  EXPECT_EQ(d.job_path, "dxf_square_hole_r12.jb");
  EXPECT_EQ(d.notice(), "");
  // Newer style, CR LF lines, handles and subclass markers, and a TEXT whose
  // content is "ENDSEC" and an INSERT of a block named "ENTITIES" inside.
  EXPECT_EQ(convert_file(d, local_copy("dxf_square_hole_2000_crlf.dxf")), want);
  std::string msg = d.notice();
  EXPECT_NE(msg.find("INSERT 1"), std::string::npos) << msg;
  EXPECT_NE(msg.find("TEXT 1"), std::string::npos) << msg;
  // The pass files are gone; the job reads back as one part of two contours.
  EXPECT_FALSE(platform::file_exists("final.txt"));
  std::vector<std::string> notes;
  drawing job = readfile("dxf_square_hole_2000_crlf.jb", &notes);
  EXPECT_TRUE(job.loaded);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(job.parts.size(), 1u);
  ASSERT_EQ(job.parts[0].polylines.size(), 2u);
  EXPECT_EQ(job.parts[0].polylines[1].cut_type, "OUTSIDE");
}

TEST_F(DxfJob, TwoSquaresWithAHoleEach) {
  EXPECT_EQ(convert_file(d, local_copy("dxf_two_squares_2000.dxf")),
            testutil::read_file(fixture("dxf_two_squares.jb")));
}

TEST_F(DxfJob, OpenChainIsOneCentreContour) {
  EXPECT_EQ(convert_file(d, local_copy("dxf_open_chain_r12.dxf")),
            testutil::read_file(fixture("dxf_open_chain.jb")));
}

// --- Containment, orientation, leads ------------------------------------------

TEST_F(DxfJob, LoneCircleIsReversedToAnOutsideContour) {
  std::string job = convert_text(d, dxf_file(circle(1, 2, 3)));
  auto l = lines_of(job);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[6], "1.000000 2.000000 0.000000 3.000000 45.000000 - K");
  auto dl = data_lines(job);
  EXPECT_EQ(dl[0][1], "OUTSIDE");
  EXPECT_GT(numtext::to_double(dl[0][0]), 28);
}

TEST_F(DxfJob, EveryDataLineRepeatsOnePointAndEndsWithLeadIndexZero) {
  std::string job = convert_file(d, local_copy("dxf_two_squares_2000.dxf"));
  for (const auto& it : data_lines(job)) {
    ASSERT_EQ(it.size(), 11u);
    for (int k = 4; k < 10; k += 2) {
      EXPECT_EQ(it[k], it[2]);
      EXPECT_EQ(it[k + 1], it[3]);
    }
    EXPECT_EQ(it[10], "0");
  }
}

TEST_F(DxfJob, PartWithTwoHolesListsThemInIndexOrder) {
  std::string job =
      convert_text(d, dxf_file(circle(3, 3, 1) + circle(7, 3, 1) + lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}}, 1)));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 3u);
  EXPECT_EQ(dl[0][1], "INSIDE");
  EXPECT_EQ(numtext::to_double(dl[0][2]) < 5, true);  // hole at x 3 first
  EXPECT_EQ(numtext::to_double(dl[1][2]) > 5, true);
  EXPECT_EQ(dl[2][1], "OUTSIDE");
}

TEST_F(DxfJob, FourHolesTakeTheSolversTour) {
  // Holes at the corners of a square, given crosswise: the tour runs around
  // the square, not in index order.
  std::string job = convert_text(d, dxf_file(circle(10, 10, 1) + circle(30, 30, 1) + circle(30, 10, 1) +
                                            circle(10, 30, 1) +
                                            lwpolyline({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}}, 1)));
  EXPECT_EQ(d.contours[4].cut_order, "0|2|1|3|");
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 5u);
  EXPECT_EQ(dl[1][2], dl[2][2]);  // holes 2 and 1 share x 30 + cos 45
}

TEST_F(DxfJob, IslandInHoleIsLeftOutWhateverTheOrder) {
  // A plate with a big hole and a smaller part in the hole: the part's
  // container is the hole (the smallest contour around it), in every file
  // order, so it is left out with a notice and never becomes a second hole
  // of the plate.
  Pairs outer = lwpolyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 1);
  Pairs hole = lwpolyline({{20, 20, 0}, {80, 20, 0}, {80, 80, 0}, {20, 80, 0}}, 1);
  Pairs island = circle(50, 50, 5);
  const Pairs orders[] = {island + hole + outer, island + outer + hole, outer + hole + island,
                          hole + island + outer, hole + outer + island, outer + island + hole};
  for (const Pairs& order : orders) {
    std::string job = convert_text(d, dxf_file(order));
    auto dl = data_lines(job);
    ASSERT_EQ(dl.size(), 2u) << job;
    EXPECT_EQ(dl[0][1], "INSIDE");
    EXPECT_NEAR(numtext::to_double(dl[0][0]), -3600, 1e-6);
    EXPECT_EQ(dl[1][1], "OUTSIDE");
    EXPECT_EQ(d.contours_left_out, 1);
    EXPECT_NE(d.notice().find("1 contour(s) lying inside a hole"), std::string::npos) << d.notice();
  }
}

TEST_F(DxfJob, HoleStartingOnTheOutlineIsAHole) {
  // A triangle hole whose first point lies on the plate's outline: the
  // start point alone decides nothing; the triangle's other points lie
  // inside, so it is a hole, in either order.
  Pairs plate = lwpolyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 1);
  Pairs tri = lwpolyline({{0, 50, 0}, {50, 30, 0}, {50, 70, 0}}, 1);
  for (const Pairs& order : {plate + tri, tri + plate}) {
    auto dl = data_lines(convert_text(d, dxf_file(order)));
    ASSERT_EQ(dl.size(), 2u);
    EXPECT_EQ(dl[0][1], "INSIDE");
    EXPECT_EQ(dl[1][1], "OUTSIDE");
  }
  // Two squares that only overlap are two parts, neither a hole of the
  // other, whichever starts inside the other.
  Pairs a = lwpolyline({{0, 0, 0}, {60, 0, 0}, {60, 60, 0}, {0, 60, 0}}, 1);
  Pairs b = lwpolyline({{30, 30, 0}, {90, 30, 0}, {90, 90, 0}, {30, 90, 0}}, 1);
  for (const Pairs& order : {a + b, b + a}) {
    std::string job = convert_text(d, dxf_file(order));
    auto dl = data_lines(job);
    ASSERT_EQ(dl.size(), 2u);
    EXPECT_EQ(dl[0][1], "OUTSIDE");
    EXPECT_EQ(dl[1][1], "OUTSIDE");
    EXPECT_EQ(d.notice(), "");
  }
}

TEST_F(DxfJob, ShapesDrawnTwiceAreCutOnce) {
  // A square as a closed LWPOLYLINE and again as four LINEs starting at
  // another corner, running the other way and 0.1 off; a circle twice; a
  // third circle of another size at the same place.
  Pairs sq = lwpolyline({{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}}, 1);
  Pairs sq_lines = line(50.1, 50, 50.1, 0) + line(50.1, 0, 0, 0) + line(0, 0, 0, 50) + line(0, 50, 50, 50);
  Pairs c = circle(100, 100, 10);
  std::string job = convert_text(d, dxf_file(sq + c + circle(100, 100, 10) + circle(100, 100, 12) + sq_lines));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 3u) << job;
  EXPECT_EQ(d.contours_duplicate, 2);
  EXPECT_NE(d.notice().find("2 contour(s) drawn twice"), std::string::npos) << d.notice();
  EXPECT_EQ(d.notice().find("inside a hole"), std::string::npos) << d.notice();
  // The ring of the two circles: the larger is the part, the smaller its hole.
  int inside = 0;
  for (const auto& it : dl) inside += it[1] == "INSIDE";
  EXPECT_EQ(inside, 1);
  // Not one another's duplicates: a square and the same square with a
  // corner cut off, a circle and an arc of it (the arc, drawn over the
  // circle's edge, is left out as such).
  Pairs cut = lwpolyline({{0, 0, 0}, {50, 0, 0}, {50, 45, 0}, {45, 50, 0}, {0, 50, 0}}, 1);
  job = convert_text(d, dxf_file(sq + cut + c + arc(100, 100, 10, 0, 180)));
  EXPECT_EQ(d.contours_duplicate, 0);
  EXPECT_EQ(d.lines_on_edges, 1);
  EXPECT_EQ(data_lines(job).size(), 3u);
}

TEST_F(DxfJob, OpenContourContainsNothing) {
  // An upside-down U of three lines over a circle: the ray from the circle
  // crosses the U once, but the U is open, so the circle is a part of its
  // own, cut as an outside contour.
  std::string job = convert_text(
      d, dxf_file(circle(5, 5, 1) + line(0, 0, 0, 10) + line(0, 10, 10, 10) + line(10, 10, 10, 0)));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 2u);
  EXPECT_EQ(dl[0][1], "OUTSIDE");
  EXPECT_EQ(dl[1][1], "CENTRE");
  EXPECT_EQ(d.contours[0].parent, -1);
}

TEST_F(DxfJob, ArcAsFirstEntityPutsTheLeadHalfwayAlongIt) {
  // A slot of two half circles and two lines chained counter-clockwise and
  // ending with the left arc: reversed to clockwise, that arc comes first.
  std::string job = convert_text(d, dxf_file(line(0, -10, 40, -10) + arc(40, 0, 10, 270, 90) +
                                            line(40, 10, 0, 10) + arc(0, 0, 10, 90, 270)));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 1u);
  EXPECT_EQ(dl[0][1], "OUTSIDE");
  // Reversed to clockwise, the first arc runs from (0, -10) over (-10, 0) to (0, 10).
  EXPECT_NEAR(numtext::to_double(dl[0][2]), -10, 1e-4);
  EXPECT_NEAR(numtext::to_double(dl[0][3]), 0, 1e-4);
}

TEST_F(DxfJob, HoleOrderIsNeverTakenFromAnotherPart) {
  // First part: two holes close together; second part: two holes so far
  // apart that the solver finds no tour shorter than its limit.  The second
  // part lists its own holes, in index order.
  Pairs small = lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1);
  Pairs big = lwpolyline({{100, 0, 0}, {100100, 0, 0}, {100100, 10, 0}, {100, 10, 0}}, 1);
  std::string job = convert_text(d, dxf_file(circle(3, 5, 1) + circle(7, 5, 1) + circle(150, 5, 1) +
                                            circle(100050, 5, 1) + small + big));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 6u);
  EXPECT_EQ(d.contours[4].cut_order, "0|1|");
  EXPECT_EQ(d.contours[5].cut_order, "2|3|");
  EXPECT_NEAR(numtext::to_double(dl[3][2]), 150.707, 0.01);
}

TEST_F(DxfJob, ScaleReachesEveryCoordinate) {
  std::string job = convert_text(d, dxf_file(line(0, 0, 1, 0) + line(1, 0, 1, 1)), 25.4);
  auto l = lines_of(job);
  EXPECT_NE(std::find(l.begin(), l.end(), "25.400000 0.000000 0 25.400000 25.400000 0 D"), l.end());
}

TEST_F(DxfJob, MirroredArcsAndCirclesAreMirrored) {
  // A circle with extrusion (0, 0, -1) at x -15 lies at x 15 in the drawing;
  // the arc from 90 to 270 degrees about the origin lies on the right.
  Pairs c = circle(-15, 0, 5) + Pairs{{"210", "0.0"}, {"220", "0.0"}, {"230", "-1.0"}};
  Pairs a = arc(0, 0, 40, 90, 270) + Pairs{{"230", "-1"}};
  std::string job = convert_text(d, dxf_file(c + a + line(0, -40, 0, 40)));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 2u) << job;
  EXPECT_EQ(dl[0][1], "INSIDE");
  EXPECT_NEAR(numtext::to_double(dl[0][2]), 15 + 5 * std::cos(GEO_PI / 4), 1e-3);
  EXPECT_EQ(dl[1][1], "OUTSIDE");
  EXPECT_NEAR(numtext::to_double(dl[1][0]), GEO_PI * 800, 0.01 * GEO_PI * 800);
  // A tilted plane cannot be cut flat: left out and reported.
  Pairs tilted = circle(0, 0, 5) + Pairs{{"210", "1"}, {"220", "0"}, {"230", "0"}};
  convert_text(d, dxf_file(tilted));
  EXPECT_NE(d.notice().find("CIRCLE not in the plane"), std::string::npos);
}

namespace {

// A square (x, y, side s) or a circle (centre x, y, radius s).
struct TestShape {
  bool circle;
  double x, y, s;
};

// Whether shape a lies inside shape b, at least `m` inside its outline,
// computed from the shapes themselves.
bool shape_inside(const TestShape& a, const TestShape& b, double m) {
  std::vector<std::pair<double, double>> pts;
  double r = 0;  // radius around each point that must lie inside too
  if (a.circle) {
    pts.push_back({a.x, a.y});
    r = a.s;
  } else {
    pts = {{a.x, a.y}, {a.x + a.s, a.y}, {a.x + a.s, a.y + a.s}, {a.x, a.y + a.s}};
  }
  for (const auto& p : pts) {
    if (b.circle) {
      if (calc_distance(p.first, p.second, b.x, b.y) + r > b.s - m) return false;
    } else if (p.first - r < b.x + m || p.first + r > b.x + b.s - m || p.second - r < b.y + m ||
               p.second + r > b.y + b.s - m) {
      return false;
    }
  }
  return true;
}

// Whether the two shapes lie apart, at least `m` between them.
bool shapes_apart(const TestShape& a, const TestShape& b, double m) {
  auto box = [](const TestShape& t, double& x0, double& y0, double& x1, double& y1) {
    x0 = t.circle ? t.x - t.s : t.x;
    y0 = t.circle ? t.y - t.s : t.y;
    x1 = t.circle ? t.x + t.s : t.x + t.s;
    y1 = t.circle ? t.y + t.s : t.y + t.s;
  };
  if (a.circle && b.circle) return calc_distance(a.x, a.y, b.x, b.y) > a.s + b.s + m;
  double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  box(a, ax0, ay0, ax1, ay1);
  box(b, bx0, by0, bx1, by1);
  if (ax1 + m < bx0 || bx1 + m < ax0 || ay1 + m < by0 || by1 + m < ay0) return true;
  const TestShape& c = a.circle ? a : b;
  const TestShape& q = a.circle ? b : a;
  if (!c.circle) return false;
  // Circle against square: distance from the centre to the square.
  const double dx = std::max({q.x - c.x, 0.0, c.x - q.x - q.s});
  const double dy = std::max({q.y - c.y, 0.0, c.y - q.y - q.s});
  return std::hypot(dx, dy) > c.s + m;
}

}  // namespace

TEST_F(DxfJob, ContainerIsTheSmallestShapeAroundWhateverTheOrder) {
  // Circles and squares, nested up to several levels, in random file order
  // (every shape is a CIRCLE or LWPOLYLINE, so the file order is the index
  // order): each contour's container is the smallest shape around it,
  // computed from the shapes themselves.  Shapes are placed so that any two
  // lie clearly inside one another or clearly apart.
  for (unsigned seed : {99u, 7u, 2026u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(0, 200), size(2, 60);
    const double m = 1.5;  // well clear of the flattening of the circles
    std::vector<TestShape> shapes;
    for (int tries = 0; tries < 5000 && shapes.size() < 60; ++tries) {
      TestShape t{rng() % 2 == 0, pos(rng), pos(rng), size(rng)};
      bool clear = true;
      for (const TestShape& o : shapes)
        if (!shape_inside(t, o, m) && !shape_inside(o, t, m) && !shapes_apart(t, o, m)) clear = false;
      if (clear) shapes.push_back(t);
    }
    Pairs all;
    for (const TestShape& t : shapes) {
      const Pairs p = t.circle ? circle(t.x, t.y, t.s)
                               : lwpolyline({{t.x, t.y, 0}, {t.x + t.s, t.y, 0}, {t.x + t.s, t.y + t.s, 0},
                                             {t.x, t.y + t.s, 0}},
                                            1);
      all.insert(all.end(), p.begin(), p.end());
    }
    testutil::write_file("in.dxf", dxf_file(all));
    d.scale = 1;
    d.tol = gTENTAU;
    d.first_passA("in.dxf");
    d.first_passB();
    d.first_passC();
    d.first_passD();
    d.cplusd();
    d.readit();
    const int n = static_cast<int>(d.contours.size());
    ASSERT_EQ(n, static_cast<int>(shapes.size()));
    auto area = [](const TestShape& t) { return t.circle ? GEO_PI * t.s * t.s : t.s * t.s; };
    int deep = 0;
    for (int p = 0; p < n; ++p) {
      int want = -1;
      for (int q = 0; q < n; ++q)
        if (q != p && shape_inside(shapes[p], shapes[q], 0) && (want < 0 || area(shapes[q]) < area(shapes[want])))
          want = q;
      EXPECT_EQ(d.contours[p].parent, want) << "contour " << p;
      if (want >= 0 && d.contours[want].parent >= 0) ++deep;
    }
    EXPECT_GT(deep, 0);  // the drawing has islands in holes
  }
}

TEST_F(DxfJob, WholeTurnArcs) {
  // 0 to 360 degrees: one arc of a whole turn.  90 to 450: the same turn in
  // angles that cannot stay as they are: two half turns.
  for (double a1 : {0.0, 90.0, -90.0}) {
    SCOPED_TRACE(a1);
    std::string job = convert_text(d, dxf_file(arc(10, 10, 5, a1, a1 + 360)));
    auto dl = data_lines(job);
    ASSERT_EQ(dl.size(), 1u) << job;
    EXPECT_EQ(dl[0][1], "OUTSIDE");
    EXPECT_NEAR(numtext::to_double(dl[0][0]), GEO_PI * 25, 0.01 * GEO_PI * 25);
  }
}

// The element lines of each contour of a job, in order.
std::vector<std::vector<std::string>> element_lines(const std::string& job) {
  std::vector<std::vector<std::string>> out;
  auto l = lines_of(job);
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (l[i] != "POLYLINE_DATA") continue;
    out.emplace_back();
    for (std::size_t j = i + 2; j < l.size() && l[j] != "ENDPOLYLINE"; ++j) out.back().push_back(l[j]);
  }
  return out;
}

// An arc that falls short of a whole turn by less than the six decimals of
// the job show (its two ends would be written as one point) is a whole
// turn: two half turns, a round part of its full area.  An arc whose ends
// are one point with no sweep between them has no length: a rectangle with
// one at a corner is its four lines.
TEST_F(DxfJob, ArcsWhoseEndsAreOnePoint) {
  for (const auto& a : {std::make_pair(225.0, 224.99999427), std::make_pair(270.0, 269.999994),
                        std::make_pair(10.0, 9.9999999)}) {
    SCOPED_TRACE(a.second);
    const std::string job = convert_text(d, dxf_file(arc(7.5, 7.5, 1.04, a.first, a.second)));
    auto dl = data_lines(job);
    ASSERT_EQ(dl.size(), 1u) << job;
    EXPECT_EQ(dl[0][1], "OUTSIDE");
    EXPECT_NEAR(numtext::to_double(dl[0][0]), GEO_PI * 1.04 * 1.04, 0.01) << job;
    auto el = element_lines(job);
    ASSERT_EQ(el.size(), 1u);
    EXPECT_EQ(el[0].size(), 2u) << job;
  }
  const Pairs rect = line(0, 0, 50, 0) + line(50, 0, 50, 30) + line(50, 30, 0, 30) + line(0, 30, 0, 0);
  for (const auto& a : {std::make_pair(270.0, 270.0000001), std::make_pair(359.99999999, 0.00000001)}) {
    SCOPED_TRACE(a.first);
    const std::string job = convert_text(d, dxf_file(rect + arc(50, 5, 5, a.first, a.second)));
    auto dl = data_lines(job);
    ASSERT_EQ(dl.size(), 1u) << job;
    EXPECT_NEAR(std::fabs(numtext::to_double(dl[0][0])), 1500, 0.01) << job;
    auto el = element_lines(job);
    ASSERT_EQ(el.size(), 1u);
    EXPECT_EQ(el[0].size(), 4u) << job;
    for (const std::string& e : el[0]) EXPECT_EQ(e.back(), 'D') << job;
  }
}

TEST_F(DxfJob, DrawingNamedLikeAJobIsNotOverwritten) {
  const std::string text = dxf_file(circle(0, 0, 1));
  testutil::write_file("odd.jb", text);
  convert_file(d, "odd.jb");
  EXPECT_EQ(d.job_path, "odd.jb.jb");
  EXPECT_EQ(testutil::read_file("odd.jb"), text);
  EXPECT_EQ(data_lines(testutil::read_file("odd.jb.jb")).size(), 1u);
}

// --- Broken and unusual input ---------------------------------------------------

struct BadCase {
  const char* name;
  std::string text;
  const char* notice_part;  // expected in the notice
  int contours;             // contours written into the job
};

TEST_F(DxfJob, BrokenFilesGiveAClearNoticeNeverACrash) {
  std::string odd = dxf_file(line(0, 0, 5, 0) + line(5, 0, 5, 5));
  odd.resize(odd.size() - 10);  // cut inside a pair, the section left open
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const BadCase cases[] = {
      {"value not a number", dxf_file(Pairs{{"0", "LINE"}, {"10", "abc"}, {"20", "0"}, {"11", "5"}, {"21", "0"}} + line(0, 9, 5, 9)),
       "LINE with a value that is not a number", 1},
      {"empty value", dxf_file(Pairs{{"0", "CIRCLE"}, {"10", ""}, {"20", "0"}, {"40", "1"}} + circle(0, 0, 1)),
       "CIRCLE with a value that is not a number", 1},
      {"nan and inf", dxf_file(Pairs{{"0", "ARC"}, {"10", "nan"}, {"20", "0"}, {"40", "1"}, {"50", "0"}, {"51", "inf"}}),
       "ARC with a value that is not a number", 0},
      {"comma decimal", dxf_file(Pairs{{"0", "LINE"}, {"10", "1,5"}, {"20", "0"}, {"11", "5"}, {"21", "0"}}),
       "LINE with a value that is not a number", 0},
      {"bulge not a number", dxf_file(lwpolyline({{0, 0, 0}, {5, 0, 0}}, 0) + Pairs{{"42", "x"}}),
       "LWPOLYLINE with a value that is not a number", 0},
      {"zero radius", dxf_file(circle(0, 0, 0)), "radius that is not positive", 0},
      {"no ENTITIES section", pairs_text(Pairs{{"0", "SECTION"}, {"2", "HEADER"}, {"0", "ENDSEC"}, {"0", "EOF"}}),
       "no ENTITIES section", 0},
      {"entities only outside the subset", dxf_file(Pairs{{"0", "SPLINE"}, {"10", "0"}, {"20", "0"}}),
       "SPLINE 1", 0},
      {"odd number of lines", odd, "", 1},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a") + std::string(1, '\0') + garbage, "binary DXF", 0},
      {"garbage", garbage, "it is not a text file", 0},
      {"text without ENTITIES", "hello\nworld\n", "no ENTITIES section", 0},
      {"empty file", "", "no ENTITIES section", 0},
      {"section without pairs", "0\nSECTION\n2\nENTITIES\n", "holds no LINE", 0},
      {"ENTITIES twice", dxf_file(line(0, 0, 5, 0)) + dxf_file(line(0, 5, 5, 5)), "", 2},
      {"CR-only line ends", cr_only(dxf_file(line(0, 0, 5, 0))), "carriage return alone", 0},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::remove_file("in.jb");
    std::string job = convert_text(d, c.text);
    // Nothing to cut: no job file at all, not one holding the first line only.
    EXPECT_EQ(platform::file_exists("in.jb"), c.contours > 0);
    if (c.contours > 0) {
      EXPECT_EQ(job.substr(0, 6), "TAVRO\n");
    }
    EXPECT_EQ(static_cast<int>(data_lines(job).size()), c.contours);
    EXPECT_EQ(job.find("nan"), std::string::npos);
    EXPECT_EQ(job.find("inf"), std::string::npos);
    std::string msg = d.notice();
    EXPECT_NE(msg.find(c.notice_part), std::string::npos) << msg;
    if (c.contours == 0) {
      EXPECT_FALSE(msg.empty());
    }
  }
}

TEST_F(DxfJob, OverflowingScaleIsRefused) {
  platform::remove_file("in.jb");
  std::string job = convert_text(d, dxf_file(line(0, 0, 1e300, 0)), 1e10);
  EXPECT_EQ(job, "");
  EXPECT_FALSE(platform::file_exists("in.jb"));
  EXPECT_NE(d.notice().find("not a number"), std::string::npos);
}

TEST_F(DxfJob, ContoursBeyondTheJobFileRangeAreLeftOutByNameAndTheJobOpensWhole) {
  // A site plan in millimetres far from its origin beside a plate near it:
  // the far circle cannot go into a job file (its open would refuse it).
  platform::remove_file("in.jb");
  std::string job = convert_text(d, dxf_file(circle(1e10, 5, 2) + circle(0, 0, 1) + line(0, 3e9, 1, 3e9)));
  EXPECT_EQ(data_lines(job).size(), 1u);
  const std::string msg = d.notice();
  EXPECT_NE(msg.find("2 contour(s) lie beyond what a job file holds"), std::string::npos) << msg;
  EXPECT_NE(msg.find("the circle about 1e+10, 5 of radius 2\n"), std::string::npos) << msg;
  EXPECT_NE(msg.find(", 3e+09\n"), std::string::npos) << msg;  // the open line, from either end
  EXPECT_EQ(msg.find("lying inside a hole"), std::string::npos) << msg;
  std::vector<std::string> notes;
  const drawing back = readfile("in.jb", &notes);
  EXPECT_EQ(back.parts.size(), 1u);
  EXPECT_TRUE(notes.empty());
  // Nothing within the range: no job, and the reason.
  platform::remove_file("in.jb");
  convert_text(d, dxf_file(circle(1e10, 5, 2)));
  EXPECT_FALSE(platform::file_exists("in.jb"));
  EXPECT_NE(d.notice().find("the circle about 1e+10, 5 of radius 2"), std::string::npos);
}

// Contours beyond the range that start at points which print alike in six
// digits, and two circles about one centre: each is named so that the user
// can tell them apart.
TEST_F(DxfJob, ContoursBeyondTheRangeAreNamedApart) {
  const double far = 1e10;
  auto square = [&](double x, double y) {
    return line(x, y, x + 10, y) + line(x + 10, y, x + 10, y + 10) + line(x + 10, y + 10, x, y + 10) +
           line(x, y + 10, x, y);
  };
  convert_text(d, dxf_file(square(far, far) + square(far + 20, far) + circle(far, 0, 2) + circle(far, 0, 3) +
                           circle(0, 0, 1)));
  // The circle of radius 3 is an outline, the one of radius 2 its hole:
  // they are left out together, under one name.
  ASSERT_EQ(d.out_of_range.size(), 3u) << d.notice();
  for (std::size_t i = 0; i < d.out_of_range.size(); ++i)
    for (std::size_t j = i + 1; j < d.out_of_range.size(); ++j)
      EXPECT_NE(d.out_of_range[i], d.out_of_range[j]);
  const std::string msg = d.notice();
  EXPECT_NE(msg.find("the circle about 1e+10, 0 of radius 3, with its hole: the circle about 1e+10, 0 of radius 2\n"),
            std::string::npos)
      << msg;
  EXPECT_NE(msg.find("the contour starting at 1.000000002e+10, 1e+10,"), std::string::npos) << msg;
}

TEST_F(DxfJob, MissingFileIsReported) {
  std::string job = convert_file(d, "no/such/file.dxf");
  EXPECT_NE(d.notice().find("could not be opened"), std::string::npos);
  EXPECT_EQ(job, "");
}

TEST_F(DxfJob, FailedJobWriteIsReportedAndLeavesNoTemporaryFile) {
  platform::make_dirs("w/in.jb");  // a folder where the job file belongs
  testutil::write_file("w/in.dxf", dxf_file(circle(0, 0, 1)));
  convert_file(d, "w/in.dxf");
  EXPECT_TRUE(d.job_failed);
  EXPECT_NE(d.notice().find("could not be written"), std::string::npos);
  for (const auto& e : platform::list_folder("w")) EXPECT_TRUE(e.name == "in.dxf" || e.name == "in.jb") << e.name;
  // An earlier job file is replaced whole.
  platform::make_dirs("v");
  testutil::write_file("v/in.jb", "old content that is longer than the new job file ....................\n");
  testutil::write_file("v/in.dxf", dxf_file(circle(0, 0, 1)));
  EXPECT_EQ(data_lines(convert_file(d, "v/in.dxf")).size(), 1u);
  EXPECT_FALSE(d.job_failed);
  // A drawing with nothing to cut writes no job: the earlier one stays.
  testutil::write_file("v/in.dxf", dxf_file({}));
  EXPECT_EQ(data_lines(convert_file(d, "v/in.dxf")).size(), 1u);
  EXPECT_FALSE(d.job_failed);
  EXPECT_EQ(d.contours_written, 0);
}

TEST_F(DxfJob, ManyRecordsBeyondTheOldTableSize) {
  // 2500 circles and 2500 lines forming 625 squares: nothing is cut off.
  Pairs all;
  auto add = [&](const Pairs& p) { all.insert(all.end(), p.begin(), p.end()); };
  for (int i = 0; i < 2500; ++i) add(circle(i * 10.0, 1000, 1));
  for (int i = 0; i < 625; ++i) {
    double x = i * 20.0;
    add(line(x, 0, x + 10, 0));
    add(line(x + 10, 0, x + 10, 10));
    add(line(x + 10, 10, x, 10));
    add(line(x, 10, x, 0));
  }
  std::string job = convert_text(d, dxf_file(all));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 3125u);
  int outside = 0;
  for (const auto& it : dl)
    if (it[1] == "OUTSIDE") ++outside;
  EXPECT_EQ(outside, 3125);
}

TEST_F(DxfJob, JobWrittenAsDxfReadsBackToTheSameContours) {
  // The program's own DXF export of a converted job converts back into the
  // same parts, sides, areas and lead points (up to the export's six
  // significant digits).
  convert_file(d, local_copy("dxf_two_squares_2000.dxf"));
  drawing first = readfile("dxf_two_squares_2000.jb");
  ASSERT_TRUE(first.loaded);
  ASSERT_TRUE(tavro2dxf(first, "again.dxf"));
  convert_file(d, "again.dxf");
  EXPECT_EQ(d.notice(), "");
  drawing second = readfile("again.jb");
  ASSERT_EQ(second.parts.size(), first.parts.size());
  for (std::size_t p = 0; p < first.parts.size(); ++p) {
    ASSERT_EQ(second.parts[p].polylines.size(), first.parts[p].polylines.size());
    for (std::size_t k = 0; k < first.parts[p].polylines.size(); ++k) {
      const polyline& a = first.parts[p].polylines[k];
      const polyline& b = second.parts[p].polylines[k];
      EXPECT_EQ(b.cut_type, a.cut_type);
      EXPECT_NEAR(b.area, a.area, 1e-3 * std::fabs(a.area));
      EXPECT_EQ(b.entities.size(), a.entities.size());
    }
  }
}

// --- Files written by an independent DXF writer --------------------------------

// A python able to import ezdxf, or "".
std::string ezdxf_python() {
  for (const char* py : {"/usr/bin/python3", "python3"})
    if (testutil::shell(std::string(py) + " -c 'import ezdxf' >/dev/null 2>&1") == 0) return py;
  return "";
}

// Shortest distance from (x, y) to the chords of a segment string.
double distance_to_chords(const std::string& broken, double x, double y) {
  double best = 1e300;
  for (const std::string& piece : split(broken, '|')) {
    auto it = split(piece, ' ');
    if (it.size() < 4) continue;
    double x1 = numtext::to_double(it[0]), y1 = numtext::to_double(it[1]);
    double x2 = numtext::to_double(it[2]), y2 = numtext::to_double(it[3]);
    double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, calc_distance(x, y, x1 + t * dx, y1 + t * dy));
  }
  return best;
}

TEST_F(DxfJob, DrawingsWrittenByEzdxf) {
  const std::string py = ezdxf_python();
  if (py.empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_EQ(testutil::shell(py + " '" + DXF_EZDXF_SCRIPT + "' ."), 0);
  // Plates with holes in the older and newer styles, rounded and mirrored
  // plates; lines that run back; shapes drawn twice; parts inside holes in
  // every order, nested four deep either way round; a hole touching the
  // outline and shapes that only overlap.
  for (const char* name : {"ez_r12", "ez_r2000", "ez_rounded", "ez_mirrored", "ez_backtrack",
                           "ez_duplicates", "ez_island_first", "ez_island_last", "ez_island_middle",
                           "ez_nested_out_in", "ez_nested_in_out", "ez_touching"}) {
    SCOPED_TRACE(name);
    std::string job = convert_file(d, std::string(name) + ".dxf");
    std::vector<std::string> notes;
    drawing dr = readfile(std::string(name) + ".jb", &notes);
    ASSERT_TRUE(dr.loaded);
    EXPECT_TRUE(notes.empty());
    std::size_t expected = 0;
    std::string notice;
    for (const std::string& e : textfile::read_lines(std::string(name) + ".expect")) {
      auto it = split(e, ' ');
      if (it[0] == "length") {
        double len = 0;
        for (const part& pt : dr.parts)
          for (const polyline& pl : pt.polylines)
            for (const entity& en : pl.entities) len += en.lng();
        EXPECT_NEAR(len, numtext::to_double(it[1]), 1e-4 * len) << job;
        continue;
      }
      if (it[0] == "notice") {
        notice = e.substr(7);
        continue;
      }
      ASSERT_EQ(it.size(), 6u);
      const std::size_t p = static_cast<std::size_t>(numtext::to_int(it[1]));
      const double area = numtext::to_double(it[3]), x = numtext::to_double(it[4]), y = numtext::to_double(it[5]);
      ASSERT_LT(p, dr.parts.size());
      bool found = false;
      for (const polyline& pl : dr.parts[p].polylines) {
        std::string poly;
        for (const entity& en : pl.entities) poly += en.text + "|";
        std::string broken = BREAK_POLY(poly, 24);
        if (pl.cut_type != it[2] || distance_to_chords(broken, x, y) > 0.1) continue;
        // The 24-chord flattening loses a little area on arcs.
        EXPECT_NEAR(std::fabs(pl.area), area, 0.005 * area);
        found = true;
      }
      EXPECT_TRUE(found) << e << "\n" << job;
      ++expected;
    }
    std::size_t have = 0;
    for (const part& pt : dr.parts) have += pt.polylines.size();
    EXPECT_EQ(have, expected) << job;
    if (!notice.empty()) {
      EXPECT_NE(d.notice().find(notice), std::string::npos) << d.notice();
    } else {
      EXPECT_EQ(d.notice(), "");
    }
  }
  // The same drawing with CR LF line ends gives the same job.
  std::string text = testutil::read_file("ez_r2000.dxf");
  std::string crlf;
  for (char ch : text) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  testutil::write_file("ez_crlf.dxf", crlf);
  EXPECT_EQ(convert_file(d, "ez_crlf.dxf"), testutil::read_file("ez_r2000.jb"));
}

}  // namespace

// A drawing frame and its title block share one corner and two runs of
// their sides, as drawing templates draw them (LINE records in the order
// such a template keeps them, ends a few hundredths of a micrometre
// apart).  The chain through the shared corner is split there: the frame
// is one contour of its whole size and the title block another, whose side
// comes from lying in the frame.  A bow tie drawn with its waist as a
// vertex becomes two triangles, each a part of its own.
TEST_F(DxfJob, ChainThroughACornerItPassedBeforeIsSplitIntoItsLoops) {
  const Pairs frame_and_block = line(20, 287, 20, 10.000000000000002) + line(20, 10.000000000000002, 410, 9.999999999999945) +
                                line(222.800018, 65.250086, 410, 65.250166) +
                                line(410.000061, 65.250181, 410, 9.999999999999945) +
                                line(410, 9.999999999999945, 222.800018, 10.000101) +
                                line(222.800018, 65.250086, 222.800018, 10.000101) + line(20, 287, 410, 286.99999999999994) +
                                line(410, 286.99999999999994, 410, 9.999999999999945);
  std::string job = convert_text(d, dxf_file(frame_and_block));
  auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 2u) << job;
  std::vector<double> areas;
  int outside = 0, inside = 0;
  for (const auto& it : dl) {
    areas.push_back(std::fabs(zebstod(it[0])));
    outside += it[1] == "OUTSIDE";
    inside += it[1] == "INSIDE";
  }
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 187.2 * 55.25, 30);
  EXPECT_NEAR(areas[1], 390 * 277, 30);
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(inside, 1);

  const Pairs bow_tie = line(0, 0, 20, 20) + line(20, 20, 40, 40) + line(40, 40, 40, 0) + line(40, 0, 20, 20) +
                        line(20, 20, 0, 40) + line(0, 40, 0, 0);
  dl = data_lines(convert_text(d, dxf_file(bow_tie)));
  ASSERT_EQ(dl.size(), 2u);
  for (const auto& it : dl) {
    EXPECT_EQ(it[1], "OUTSIDE");
    EXPECT_NEAR(std::fabs(zebstod(it[0])), 400, 1);
  }
}

// An open LWPOLYLINE is chained with the lines, arcs and other open
// polylines whose ends meet its ends within the tolerance: a loop drawn
// partly as a polyline is one closed contour with its side.  Closed
// polylines and circles stay contours of their own.
TEST_F(DxfJob, OpenPolylinesChainWithTheLinesTheyMeet) {
  const Pairs triangle = lwpolyline({{-2.5, 30.723, 0}, {0, 35.723, 0}, {2.5, 30.723, 0}}, 0) +
                         line(-2.45, 30.723, 2.45, 30.723);
  const Pairs plate = line(-20, 20, 20, 20) + line(20, 20, 20, 50) + line(20, 50, -20, 50) + line(-20, 50, -20, 20);
  // The same square of side 10 as two open polylines with 0.05 gaps, one
  // drawn the other way round.
  const Pairs two_polylines = lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0) +
                              lwpolyline({{0, 0.05, 0}, {0, 10, 0}, {9.95, 10, 0}}, 0);
  // A half disc of radius 10 drawn as a polyline arc of bulge 1, closed by
  // a LINE and a half turn ARC of radius 5 whose ends lie 0.1 from the
  // polyline's.
  const Pairs half_disc = lwpolyline({{10, 0.1, 1}, {-10, 0.1, 0}}, 0) + line(-9.9, 0, 0, 0) + arc(5, 0, 5, 180, 360);
  struct Case {
    const char* what;
    Pairs drawing;
    std::vector<std::string> sides;
    std::vector<double> areas;
  };
  const std::vector<Case> cases = {
      {"triangle", triangle, {"OUTSIDE"}, {12.5}},
      {"triangle in a plate", triangle + plate, {"INSIDE", "OUTSIDE"}, {12.5, 1200}},
      {"two polylines", two_polylines, {"OUTSIDE"}, {100}},
      {"half disc", half_disc, {"OUTSIDE"}, {50 * 3.14159265358979 + 12.5 * 3.14159265358979}},
      // A closed polyline touching a line, and a circle touching a
      // polyline's end: each stays what it was.
      {"closed polyline and circle",
       lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1) + line(10, 10, 20, 20) +
           circle(30, 20, 3) + lwpolyline({{33.05, 20, 0}, {40, 20, 0}}, 0),
       {"CENTRE", "OUTSIDE", "OUTSIDE", "CENTRE"},
       {0, 100, 9 * 3.14159265358979, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string job = convert_text(d, dxf_file(c.drawing));
    const auto dl = data_lines(job);
    std::vector<std::string> sides;
    for (const auto& it : dl) sides.push_back(it[1]);
    std::vector<std::string> want = c.sides, got = sides;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got, want) << job;
    for (std::size_t i = 0; i < dl.size(); ++i) {
      const double a = std::fabs(zebstod(dl[i][0]));
      bool matched = false;
      for (double w : c.areas) matched = matched || std::fabs(a - w) < 0.01 * std::max(1.0, w);
      EXPECT_TRUE(matched) << "area " << a << " in\n" << job;
    }
  }
}

// A round loop of LINEs shorter than the tolerance with a stroke starting
// 0.1 from one of its vertices, listed between the loop's LINEs so that it
// is the first record within the tolerance of that vertex: the loop takes
// the LINE that meets it there and closes; the stroke stays a line apart.
// Listed after the loop, as taking the first record met gets right, the
// job is the same.
TEST_F(DxfJob, LoopTakesTheRecordThatMeetsItRatherThanTheFirstListed) {
  Pairs loop_a, loop_b;
  const int n = 60;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, b = 6.283185307179586 * (i + 1) / n;
    Pairs& part = i < 15 ? loop_a : loop_b;
    part = part + line(2 * std::cos(a), 2 * std::sin(a), 2 * std::cos(b), 2 * std::sin(b));
  }
  const Pairs stroke = line(0, 2.1, 0, 5);
  const std::string job = convert_text(d, dxf_file(loop_a + stroke + loop_b));
  const auto dl = data_lines(job);
  ASSERT_EQ(dl.size(), 2u) << job;
  std::vector<std::string> sides{dl[0][1], dl[1][1]};
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<std::string>{"CENTRE", "OUTSIDE"})) << job;
  for (const auto& it : dl) {
    if (it[1] != "OUTSIDE") continue;
    EXPECT_NEAR(zebstod(it[0]), 30 * 4 * std::sin(6.283185307179586 / n), 0.01);
  }
  EXPECT_EQ(convert_text(d, dxf_file(loop_a + loop_b + stroke)), job);
}

// A closed contour that encloses no area is no outline and no hole: the
// same near-whole arc drawn twice is chained there and back into one
// contour of two opposite turns (area about 0).  It is written open, cut
// along its line, and counted so; no part is made of a hole alone.  An arc
// whose start and end angles are equal is no whole turn either: it never
// becomes a sided contour.
TEST_F(DxfJob, ContoursEnclosingNoAreaAreWrittenOpen) {
  for (double scale : {1.0, 5.0}) {
    SCOPED_TRACE(scale);
    const Pairs twice = arc(5, 10, 2.5, 270, 269.99999427) + arc(5, 10, 2.5, 270, 269.99999427);
    const std::string job = convert_text(d, dxf_file(twice + line(20, 0, 40, 0)), scale);
    for (const auto& dl : data_lines(job)) {
      EXPECT_NE(dl[1], "INSIDE") << job;
      if (dl[1] == "OUTSIDE") { EXPECT_GT(numtext::to_double(dl[0]), 1) << job; }
    }
    EXPECT_EQ(d.no_area_written, scale == 5 ? 1 : 0);
    EXPECT_EQ(d.open_written, scale == 5 ? 2 : 1);
  }
  const std::string job = convert_text(d, dxf_file(arc(50, 5, 5, 270, 270) + line(0, 0, 10, 0)));
  for (const auto& dl : data_lines(job)) EXPECT_EQ(dl[1], "CENTRE") << job;
}

// Drawings of Debian's librecad-data: a dimensioned drawing of lines only
// is told as open contours, and the mechanism sketch whose circles are
// near-whole arcs drawn twice, at scale 5, has no part of holes alone: the
// contours of two opposite turns are written open and named.
TEST_F(DxfJob, LibrecadDrawingsOfLinesAreToldAsOpenContours) {
  const std::string root = "/usr/share/librecad/library/";
  if (!platform::file_exists(root + "misc/t-part.dxf")) GTEST_SKIP() << "librecad-data is not installed";
  testutil::write_file("t-part.dxf", testutil::read_file(root + "misc/t-part.dxf"));
  ConvertResult r = convert_dxf(d, "t-part.dxf", "1", nullptr);
  ASSERT_TRUE(r.ok) << r.message;
  std::string said = conversion_summary(r);
  {
    // The counts are those of the job file as it is read back.
    const drawing lines = readfile(r.path);
    int outlined = 0, closed = 0, open = 0;
    for (const part& p : lines.parts) {
      outlined += p.polylines.back().cut_type != "CENTRE";
      for (const polyline& pl : p.polylines) (pl.cut_type == "CENTRE" ? open : closed)++;
    }
    EXPECT_GE(open, 15);
    const std::string want = (outlined ? "Converted " + std::to_string(outlined) + " part" + (outlined == 1 ? "" : "s") +
                                             " with an outline (" + std::to_string(closed) + " contour" +
                                             (closed == 1 ? "" : "s") + ") and "
                                       : std::string("Converted ")) +
                             std::to_string(open) + " open contours (cut along their line) into the job";
    EXPECT_EQ(said.substr(0, said.find('\n')), want);
  }

  DXF k;
  testutil::write_file("kin47.dxf", testutil::read_file(root + "kinetics/kin47.dxf"));
  r = convert_dxf(k, "kin47.dxf", "5", nullptr);
  ASSERT_TRUE(r.ok) << r.message;
  said = conversion_summary(r);
  EXPECT_NE(said.find("closed contour(s) enclose no area"), std::string::npos) << said;
  const drawing job = readfile(r.path);
  ASSERT_TRUE(job.loaded);
  for (const part& p : job.parts) {
    ASSERT_FALSE(p.polylines.empty());
    EXPECT_NE(p.polylines.back().cut_type, "INSIDE") << said;
    for (const polyline& pl : p.polylines)
      if (pl.cut_type != "CENTRE") { EXPECT_GT(std::fabs(pl.area), 1) << said; }
  }
}
