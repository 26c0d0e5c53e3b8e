// The reader's passes one by one: the ENTITIES section, the kept groups and
// the extent, circles and lightweight polylines with their bulges, and the
// chains of lines and arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "convertjob.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "geom_points.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"

using namespace dxftest;

namespace {

class DxfPasses : public ::testing::Test {
 protected:
  void SetUp() override { set_unit(1); }
  DXF d;

  // Passes A and B (and C, D when asked) on `text`.
  void run(const std::string& text, bool all = true, double scale = 1) {
    testutil::write_file("in.dxf", text);
    d.prepare();
    d.measure_extent = true;
    d.scale = scale;
    d.tol = gTENTAU;
    d.first_passA("in.dxf");
    d.first_passB();
    if (!all) return;
    d.first_passC();
    d.first_passD();
  }
  std::vector<std::string> file_lines(const std::string& f) { return textfile::read_lines(f); }
};

// --- Bulge conversion -------------------------------------------------------

struct BulgeCase {
  double x1, y1, x2, y2, b;
  double xc, yc, r, a1, a2;
  char sign;
};

TEST(DxfBulge, TableRowsGiveCentreRadiusAnglesAndDirection) {
  const BulgeCase cases[] = {
      // Half circle below the chord, counter-clockwise.
      {0, 0, 2, 0, 1, 1, 0, 1, 180, 0, '+'},
      // Clockwise, centre below the chord (right of the direction).
      {0, 0, 2, 0, -0.5, 1, -0.75, 1.25, 143.130102354, 36.869897646, '-'},
      // Vertical chord downward and upward.
      {0, 2, 0, 0, 0.5, 0.75, 1, 1.25, 126.869897646, 233.130102354, '+'},
      {0, 0, 0, 2, 0.5, -0.75, 1, 1.25, 306.869897646, 53.130102354, '+'},
      // More than half a turn: b = 2 (centre right of the chord), b = -2 (left).
      {0, 0, 2, 0, 2, 1, -0.75, 1.25, 143.130102354, 36.869897646, '+'},
      {0, 0, 2, 0, -2, 1, 0.75, 1.25, 216.869897646, 323.130102354, '-'},
  };
  for (const BulgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "bulge " << c.b << " from (" << c.x1 << "," << c.y1 << ")");
    ARC a;
    a.x1 = c.x1;
    a.y1 = c.y1;
    a.x2 = c.x2;
    a.y2 = c.y2;
    a.bulge = c.b;
    a.bulge2xcycr();
    a.xy2angle();
    EXPECT_EQ(a.sign, c.sign);
    EXPECT_NEAR(a.xc, c.xc, 1e-9);
    EXPECT_NEAR(a.yc, c.yc, 1e-9);
    EXPECT_NEAR(a.r, c.r, 1e-9);
    EXPECT_NEAR(a.a1, c.a1, 1e-6);
    EXPECT_NEAR(a.a2, c.a2, 1e-6);
    // The end points lie on the circle found.
    EXPECT_NEAR(calc_distance(a.xc, a.yc, c.x1, c.y1), a.r, 1e-9);
    EXPECT_NEAR(calc_distance(a.xc, a.yc, c.x2, c.y2), a.r, 1e-9);
  }
}

TEST(DxfBulge, ZeroBulgeOnlySetsTheSign) {
  ARC a;
  a.x2 = 5;
  a.bulge = 0;
  a.bulge2xcycr();
  EXPECT_EQ(a.sign, '?');
  EXPECT_EQ(a.r, 0);
  EXPECT_DOUBLE_EQ(a.pi, 3.14159265359);
}

// --- Pass A -----------------------------------------------------------------

TEST_F(DxfPasses, SectionIsCopiedWithTheCodeLineBeforeEndsec) {
  run(dxf_file(line(0, 0, 1, 0)), false);
  auto l = file_lines("out1.txt");
  // 8 pairs of the LINE and the "0" before ENDSEC.
  ASSERT_EQ(d.n_lines, 17);
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l[0], "0");
  EXPECT_EQ(l[1], "LINE");
  EXPECT_EQ(l[16], "0");
  EXPECT_EQ(d.job_path, "in.jb");
}

TEST_F(DxfPasses, CrLfFileReadsLikeLfFile) {
  run(dxf_file(line(0, 0, 10, 0) + circle(1, 2, 3), "\r\n"));
  std::string crlf22 = testutil::read_file("out22.txt"), crlf33 = testutil::read_file("out33.txt");
  run(dxf_file(line(0, 0, 10, 0) + circle(1, 2, 3), "\n"));
  EXPECT_EQ(testutil::read_file("out22.txt"), crlf22);
  EXPECT_EQ(testutil::read_file("out33.txt"), crlf33);
  EXPECT_NE(crlf33, "");
  EXPECT_EQ(testutil::read_file("out1.txt").find('\r'), std::string::npos);
}

TEST_F(DxfPasses, MarkerWithTrailingBlankIsNoMarker) {
  std::string text = dxf_file(line(0, 0, 1, 0));
  text.replace(text.find("ENTITIES\n"), 9, "ENTITIES \n");
  run(text);
  EXPECT_EQ(d.n_lines, 0);
  EXPECT_FALSE(d.entities_found);
  EXPECT_NE(d.notice().find("no ENTITIES section"), std::string::npos);
}

TEST_F(DxfPasses, TextValuesReadingLikeMarkersStayData) {
  // A TEXT whose content is "ENDSEC" and one whose content is "ENTITIES"
  // stand between two LINEs: both LINEs are read, pairs stay aligned.
  Pairs text1 = {{"0", "TEXT"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"1", "ENDSEC"}};
  Pairs text2 = {{"0", "TEXT"}, {"8", "0"}, {"1", "ENTITIES"}};
  run(dxf_file(line(0, 0, 1, 0) + text1 + text2 + line(5, 5, 6, 5)));
  auto chains = file_lines("out33.txt");
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(d.skipped_types["TEXT"], 2);
  // A block named ENTITIES inserted in the drawing opens nothing either.
  Pairs insert = {{"0", "INSERT"}, {"2", "ENTITIES"}, {"10", "0"}, {"20", "0"}};
  std::string f = pairs_text(Pairs{{"0", "SECTION"}, {"2", "BLOCKS"}} + insert + line(7, 7, 8, 8) +
                             Pairs{{"0", "ENDSEC"}, {"0", "EOF"}});
  run(f);
  EXPECT_FALSE(d.entities_found);
  EXPECT_EQ(file_lines("out33.txt").size(), 0u);
}

// --- Pass B -----------------------------------------------------------------

TEST_F(DxfPasses, KeptGroupsAndFlagMapping) {
  Pairs lw = lwpolyline({{0, 0, 0}, {1, 0, 0.5}}, 129);
  run(dxf_file(lw + line(0, 0, 1, 1)), false);
  auto two = file_lines("out2.txt");
  std::vector<std::string> want2 = {"LWPOLYLINE", "70 1", "10 0", "20 0", "10 1", "20 0", "42 0.5"};
  EXPECT_EQ(two, want2);
  auto three = file_lines("out3.txt");
  std::vector<std::string> want3 = {"LINE", "10 0", "20 0", "30 0.0", "11 1", "21 1", "31 0.0"};
  EXPECT_EQ(three, want3);
  // 128 and any value but 1 and 129 count as open.
  run(dxf_file(lwpolyline({{0, 0, 0}, {1, 0, 0}}, 128)), false);
  EXPECT_EQ(file_lines("out2.txt")[1], "70 0");
}

TEST_F(DxfPasses, OtherEntitiesBetweenLinesChangeNothing) {
  Pairs plain = line(0, 0, 10, 0) + line(10, 0, 10, 10);
  run(dxf_file(plain));
  std::string want = testutil::read_file("out33.txt");
  Pairs noise;
  for (const char* t : {"INSERT", "MTEXT", "HATCH", "ELLIPSE", "SPLINE", "TEXT", "POINT"})
    noise = noise + Pairs{{"0", t}, {"8", "0"}, {"10", "99"}, {"20", "99"}, {"11", "98"}, {"40", "3"}};
  run(dxf_file(line(0, 0, 10, 0) + noise + line(10, 0, 10, 10)));
  EXPECT_EQ(testutil::read_file("out33.txt"), want);
  EXPECT_EQ(d.skipped_types.size(), 7u);
  EXPECT_EQ(d.skipped_types["SPLINE"], 1);
  // The extent took none of the dropped values.
  EXPECT_EQ(d.xmax, 10);
  std::string msg = d.notice();
  EXPECT_NE(msg.find("SPLINE 1"), std::string::npos) << msg;
  EXPECT_NE(msg.find("INSERT 1"), std::string::npos) << msg;
}

// The extent is the box of the geometry as drawn, in drawing units (the
// scale is not applied): arcs and bulges by their sweep, circles whole, far
// from the origin as near it; nothing read gives no size.
TEST_F(DxfPasses, ExtentIsTheBoxOfTheDrawnGeometryUnscaled) {
  const double c = std::cos(67 * 3.14159265358979323846 / 180);
  struct Case {
    const char* what;
    Pairs drawing;
    double xmin, xmax, ymin, ymax;
  } cases[] = {
      {"circle", circle(50, 50, 100), -50, 150, -50, 150},
      {"line and circle", line(-5, 1, 20, 3) + circle(0, 40, 1), -5, 20, 1, 41},
      {"far from the origin", circle(20000, 30000, 5), 19995, 20005, 29995, 30005},
      // A shallow arc of a large circle (a basin's front): its centre lies
      // far outside what is drawn.
      {"shallow arc", arc(0, 800, 1000, 247, 293), -1000 * c, 1000 * c, -200, 800 - 1000 * std::sin(67 * 3.14159265358979323846 / 180)},
      {"arc over the 0 direction", arc(0, 0, 10, 300, 60), 5, 10, -10 * std::sin(60 * 3.14159265358979323846 / 180), 10 * std::sin(60 * 3.14159265358979323846 / 180)},
      {"arc of no sweep beside a line", arc(0, 0, 10, 90, 90) + line(20, 0, 30, 5), 20, 30, 0, 5},
      // A square with a half circle bulging out of its top edge, and its
      // closing edge bulging out to the left.
      {"bulges", lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 1}}, 1), -5, 10, 0, 15},
      {"open polyline ignores the last bulge", lwpolyline({{0, 0, 0}, {10, 0, 1}}, 0), 0, 10, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(dxf_file(k.drawing), false, 25);
    EXPECT_NEAR(d.xmin, k.xmin, 1e-9);
    EXPECT_NEAR(d.xmax, k.xmax, 1e-9);
    EXPECT_NEAR(d.ymin, k.ymin, 1e-9);
    EXPECT_NEAR(d.ymax, k.ymax, 1e-9);
    EXPECT_NEAR(d.width, k.xmax - k.xmin, 1e-9);
    EXPECT_NEAR(d.height, k.ymax - k.ymin, 1e-9);
    EXPECT_NEAR(d.area, d.width * d.height, 1e-6);
  }
  // Drawn mirrored (extrusion 0, 0, -1): the x values mirrored, as read.
  Pairs mirrored = circle(30, 0, 2);
  mirrored.push_back({"230", "-1"});
  run(dxf_file(mirrored), false);
  EXPECT_EQ(d.xmin, -32);
  EXPECT_EQ(d.xmax, -28);
  // A drawing shipped by Debian: an independent reader gives its extent as
  // 780 x 500 (a basin's top; the arc of its front has its centre 341 mm
  // beyond the back edge).
  const std::string basin = "/usr/share/librecad/library/plan/architect/Bathroom-basin-V.dxf";
  if (platform::file_exists(basin)) {
    ASSERT_TRUE(measure_dxf(d, basin));
    EXPECT_NEAR(d.width, 780, 1e-6);
    EXPECT_NEAR(d.height, 500, 1e-6);
  }
  // Nothing read: no size.
  run(dxf_file({}), false);
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.height, 0);
  EXPECT_EQ(d.area, 0);
}

// --- Pass C -----------------------------------------------------------------

TEST_F(DxfPasses, CircleLineWithScale) {
  run(dxf_file(circle(1, 2, 3)), true, 2);
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "2.000000 4.000000 0.000000 6.000000 45.00 + K|");
}

TEST_F(DxfPasses, ClosedPolylineGetsClosingSegmentWithLastBulge) {
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 1}}, 1)));
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0],
            "0.000000 0.000000 0 10.000000 0.000000 0 D|"
            "10.000000 0.000000 0 10.000000 10.000000 0 D|"
            "10.000000 10.000000 0 0.000000 10.000000 0 D|"
            "0.000000 5.000000 0 5.000000 90.000000 270.000000 + "
            "0.000000 10.000000 0.000000 0.000000 A|");
}

TEST_F(DxfPasses, LastVertexOfAClosedPolylineGetsItsClosingSegmentHoweverNear) {
  // The last vertex 0.1 from the first, within the tolerance: the closing
  // segment is there and takes the last vertex's bulge, so the polyline
  // drawn closed stays closed.
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0.1, 0, 0.7}}, 129)));
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '|'), 4);
  EXPECT_NE(l[0].find(" A|"), std::string::npos);
  // A last vertex on the first one's point is that point: no closing
  // segment of no length, and its bulge is not used.
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0.000001, 0.7}}, 1)));
  l = file_lines("out22.txt");
  EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '|'), 3);
  EXPECT_EQ(l[0].find(" A|"), std::string::npos);
  const std::string closing_end = " 0.000000 0.000000 0 D|";
  EXPECT_EQ(l[0].substr(l[0].size() - closing_end.size()), closing_end);
  // Open (flag 0 and 128): no closing segment.
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 128)));
  l = file_lines("out22.txt");
  EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '|'), 2);
}

TEST_F(DxfPasses, ClosedPolylineClosesInEveryUnit) {
  // The last vertex 0.02 from the first: within the millimetre tolerance
  // (0.254), beyond the inch tolerance (0.01); closed in both.
  const std::string text = dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0.02, 0, 0}}, 1));
  auto bars = [&]() {
    const std::string l = file_lines("out22.txt").at(0);
    return std::count(l.begin(), l.end(), '|');
  };
  run(text);
  EXPECT_EQ(bars(), 4);
  set_unit(0);
  run(text);
  EXPECT_EQ(bars(), 4);
  set_unit(1);
}

TEST_F(DxfPasses, ClosedFlagOfOnePolylineDoesNotCarryIntoTheNext) {
  Pairs second = {{"0", "LWPOLYLINE"}, {"10", "0"}, {"20", "20"}, {"10", "5"}, {"20", "20"}};
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1) + second));
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '|'), 3);
  EXPECT_EQ(l[1], "0.000000 20.000000 0 5.000000 20.000000 0 D|");
}

TEST_F(DxfPasses, SingleVertexPolylineGivesEmptyLine) {
  run(dxf_file(lwpolyline({{3, 3, 0}}, 0) + circle(0, 0, 1)));
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "");
  EXPECT_NE(d.notice().find("fewer than two vertices"), std::string::npos);
}

TEST_F(DxfPasses, OldStylePolylineIsLeftOutAndReported) {
  Pairs pl = {{"0", "POLYLINE"}, {"66", "1"}, {"10", "0"}, {"20", "0"}, {"70", "1"},
              {"0", "VERTEX"},   {"10", "1"}, {"20", "1"}, {"0", "VERTEX"}, {"10", "2"},
              {"20", "0"},       {"0", "SEQEND"}};
  run(dxf_file(circle(0, 0, 1) + pl + circle(5, 5, 1)));
  auto l = file_lines("out22.txt");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], "5.000000 5.000000 0.000000 1.000000 45.00 + K|");
  EXPECT_EQ(d.skipped_types["POLYLINE"], 1);
  EXPECT_EQ(d.skipped_types.count("VERTEX"), 0u);
}

TEST_F(DxfPasses, RepeatedVerticesAndPointLikeLinesGiveNoEntityOfNoLength) {
  // The repeated vertex's bulge belongs to the segment that starts there.
  run(dxf_file(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0.5}, {10, 10, 0}}, 0) + line(3, 3, 3, 3) +
               line(0, 20, 5, 20)));
  auto c = file_lines("out22.txt");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0],
            "0.000000 0.000000 0 10.000000 0.000000 0 D|"
            "6.250000 5.000000 0 6.250000 306.869898 53.130102 + "
            "10.000000 0.000000 10.000000 10.000000 A|");
  auto d33 = file_lines("out33.txt");
  ASSERT_EQ(d33.size(), 1u);
  EXPECT_EQ(d33[0], "5.000000 20.000000 0 0.000000 20.000000 0 D|");
}

// --- Pass D -----------------------------------------------------------------

TEST_F(DxfPasses, OutOfOrderSquareChainsIntoOneContour) {
  run(dxf_file(line(0, 0, 10, 0) + line(10, 10, 10, 0) + line(0, 10, 10, 10) + line(0, 0, 0, 10)));
  auto l = file_lines("out33.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0],
            "0.000000 0.000000 0 10.000000 0.000000 0 D|"
            "10.000000 0.000000 0 10.000000 10.000000 0 D|"
            "10.000000 10.000000 0 0.000000 10.000000 0 D|"
            "0.000000 10.000000 0 0.000000 0.000000 0 D|");
}

TEST_F(DxfPasses, RecordWithNoLaterNeighbourIsReversedFirst) {
  run(dxf_file(line(5, 0, 0, 0) + line(5, 0, 5, 5)));
  auto l = file_lines("out33.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0],
            "0.000000 0.000000 0 5.000000 0.000000 0 D|"
            "5.000000 0.000000 0 5.000000 5.000000 0 D|");
}

TEST_F(DxfPasses, ArcAppendedReversedSwapsAnglesAndTurnsClockwise) {
  // A line ending at (0, 10), then an arc about the origin from 0 to 90
  // degrees whose end (0, 10) is where the line ends.
  run(dxf_file(line(0, 20, 0, 10) + arc(0, 0, 10, 0, 90)));
  auto l = file_lines("out33.txt");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0],
            "0.000000 20.000000 0 0.000000 10.000000 0 D|"
            "0.000000 0.000000 0 10.000000 90.000000 0.000000 - -0.000000 10.000000 10.000000 "
            "0.000000 A|");
}

TEST_F(DxfPasses, ArcEndPointsDoNotDependOnGroupOrder) {
  Pairs odd = {{"0", "ARC"}, {"50", "0"}, {"51", "90"}, {"40", "10"}, {"10", "0"}, {"20", "0"}};
  run(dxf_file(odd));
  std::string a = testutil::read_file("out33.txt");
  run(dxf_file(arc(0, 0, 10, 0, 90)));
  EXPECT_EQ(testutil::read_file("out33.txt"), a);
}

TEST_F(DxfPasses, ScaleAppliesToCoordinatesAndRadiusNotAngles) {
  run(dxf_file(arc(1, 1, 2, 90, 180)), true, 10);
  auto l = file_lines("out33.txt");
  ASSERT_EQ(l.size(), 1u);
  // Reversed first: nothing after it touches its end.
  EXPECT_EQ(l[0],
            "10.000000 10.000000 0 20.000000 180.000000 90.000000 - -10.000000 10.000000 "
            "10.000000 30.000000 A|");
}

// An ARC whose middle lies within the finest tolerance (0.00254 mm) of its
// chord is that chord, as a bulge that flat is, however far off its centre;
// one a little rounder stays an arc, however large its radius.  The ARC and
// the LWPOLYLINE of its ends and bulge read alike.
TEST_F(DxfPasses, ArcFlatAsItsChordIsReadAsItsChordAsABulgeIs) {
  const double pi = 3.14159265358979323846;
  // The sweep in degrees of an arc of radius r whose middle lies `sagitta`
  // from its chord.
  auto sweep = [pi](double r, double sagitta) { return 4 * std::asin(std::sqrt(sagitta / (2 * r))) * 180 / pi; };
  struct Case {
    const char* name;
    double xc, yc, r, a1, a2;
    char type;  // 'D' read as its chord, 'A' as an arc
  };
  const Case cases[] = {
      {"82 km over 34 mm", 82115073.077475, -8691027.41683603, 82573556.3013221, 173.958237269423,
       173.958261040525, 'D'},
      {"radius 1, 0.0025 from its chord", 0, 0, 1, 10, 10 + sweep(1, 0.0025), 'D'},
      {"radius 1, 0.0026 from its chord", 0, 0, 1, 10, 10 + sweep(1, 0.0026), 'A'},
      {"40 km over 1 m, 0.003 from its chord", 0, 4e7, 4e7, 270 - sweep(4e7, 0.003) / 2, 270 + sweep(4e7, 0.003) / 2,
       'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(dxf_file(arc(c.xc, c.yc, c.r, c.a1, c.a2)));
    auto l = file_lines("out33.txt");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(l[0].size() - 2), std::string(1, c.type) + "|") << l[0];
    const double x1 = c.xc + c.r * std::cos(c.a1 * pi / 180), y1 = c.yc + c.r * std::sin(c.a1 * pi / 180);
    const double x2 = c.xc + c.r * std::cos(c.a2 * pi / 180), y2 = c.yc + c.r * std::sin(c.a2 * pi / 180);
    run(dxf_file(lwpolyline({{x1, y1, std::tan((c.a2 - c.a1) * pi / 720)}, {x2, y2, 0}}, 0)));
    l = file_lines("out22.txt");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(l[0].size() - 2), std::string(1, c.type) + "|") << l[0];
  }
}

// --- Join and clean-up ------------------------------------------------------

TEST_F(DxfPasses, JoinPutsPolylinesBeforeChainsAndRemovalDeletesEverything) {
  run(dxf_file(line(0, 0, 1, 0) + circle(0, 0, 1)));
  d.cplusd();
  auto l = file_lines("final.txt");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NE(l[0].find(" K|"), std::string::npos);
  EXPECT_NE(l[1].find(" D|"), std::string::npos);
  testutil::write_file("polylines.txt", "x");
  d.removedebugfiles();
  for (const char* f : {"out1.txt", "out2.txt", "out3.txt", "out22.txt", "out33.txt", "final.txt",
                        "polylines.txt"})
    EXPECT_FALSE(platform::file_exists(f)) << f;
  d.removedebugfiles();  // nothing left to delete: no complaint
}

}  // namespace
