// A drawing partly drawn with entities the reader leaves out (SPLINE,
// ELLIPSE, old-style POLYLINE): the conversion says which open contours end
// where such an entity ended, and where, since the outline they belong to
// is never cut whole.
#include <gtest/gtest.h>

#include <string>

#include "dxfleftout.h"
#include "dxfreader.h"
#include "settings.h"
#include "testutil.h"

namespace {

void set_unit(int im) {
  TABLE_im = im;
  setoptions2();
}

std::string pairs(std::initializer_list<std::pair<const char*, std::string>> p) {
  std::string s;
  for (const auto& [code, value] : p) s += std::string(code) + "\n" + value + "\n";
  return s;
}

std::string line(double x1, double y1, double x2, double y2) {
  return pairs({{"0", "LINE"}, {"8", "0"}, {"10", std::to_string(x1)}, {"20", std::to_string(y1)},
                {"11", std::to_string(x2)}, {"21", std::to_string(y2)}});
}

// A clamped spline through its control points (first and last are its
// ends); flags 70 (1 closed).
std::string spline(std::initializer_list<std::pair<double, double>> points, int flags = 8) {
  std::string s = pairs({{"0", "SPLINE"}, {"8", "0"}, {"70", std::to_string(flags)}, {"71", "3"}});
  for (const auto& [x, y] : points) s += pairs({{"10", std::to_string(x)}, {"20", std::to_string(y)}, {"30", "0"}});
  return s;
}

std::string drawing(const std::string& entities) {
  return pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + entities + pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
}

std::string convert(DXF& d, const std::string& text) {
  testutil::write_file("in.dxf", text);
  d.scale = 1;
  d.tol = gTENTAU;
  d.convert("in.dxf");
  return d.notice();
}

}  // namespace

// The plate of two straight sides and a curved one: its straight sides are
// one open contour, cut as an open line, and the message says so and where.
TEST(DxfLeftOut, OpenContoursEndingAtAnEntityLeftOutAreNamedWithWhere) {
  set_unit(1);
  struct Case {
    const char* what;
    std::string entities;
    std::string said;  // "" when no open contour is to be named
    std::pair<double, double> end1, end2;  // the open contour's ends, one of them named
  } cases[] = {
      {"a spline closing two lines",
       line(0, 0, 100, 0) + line(100, 0, 100, 50) + spline({{100, 50}, {60, 80}, {20, 60}, {0, 0}}),
       "1 open contour(s) end where a SPLINE was left out, at (",
       {0, 0},
       {100, 50}},
      {"half an ellipse closing a line",
       line(-50, 0, 50, 0) + pairs({{"0", "ELLIPSE"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"30", "0"},
                                    {"11", "50"}, {"21", "0"}, {"31", "0"}, {"40", "0.5"}, {"41", "0"},
                                    {"42", "3.141592653589793"}}),
       "1 open contour(s) end where an ELLIPSE was left out, at (",
       {-50, 0},
       {50, 0}},
      {"an old-style polyline closing a line",
       line(0, 0, 40, 0) + pairs({{"0", "POLYLINE"}, {"8", "0"}, {"66", "1"}, {"70", "0"}, {"0", "VERTEX"},
                                  {"8", "0"}, {"10", "40"}, {"20", "0"}, {"0", "VERTEX"}, {"8", "0"}, {"10", "40"},
                                  {"20", "30"}, {"0", "VERTEX"}, {"8", "0"}, {"10", "0"}, {"20", "0"},
                                  {"0", "SEQEND"}, {"8", "0"}}),
       "1 open contour(s) end where a POLYLINE was left out, at (",
       {0, 0},
       {40, 0}},
      {"a closed spline apart from an open line",
       line(0, 0, 40, 0) + spline({{100, 100}, {140, 100}, {120, 130}, {100, 100}}, 9), "", {}, {}},
      {"a spline apart from an open line", line(0, 0, 40, 0) + spline({{100, 100}, {140, 100}, {120, 130}}), "", {}, {}},
  };
  for (const Case& c : cases) {
    DXF d;
    const std::string notice = convert(d, drawing(c.entities));
    EXPECT_NE(notice.find("Not converted"), std::string::npos) << c.what << ": " << notice;
    if (c.said.empty()) {
      EXPECT_EQ(notice.find("open contour(s) end where"), std::string::npos) << c.what << ": " << notice;
      EXPECT_TRUE(d.open_at_left_out.empty()) << c.what;
    } else {
      EXPECT_NE(notice.find(c.said), std::string::npos) << c.what << ": " << notice;
      EXPECT_NE(notice.find("): they are cut as open lines, and the outline they belong to is not cut whole.\n"),
                std::string::npos)
          << c.what << ": " << notice;
      ASSERT_EQ(d.open_at_left_out.size(), 1u) << c.what;
      EXPECT_EQ(d.open_at_left_out[0].contours, 1) << c.what;
      ASSERT_EQ(d.open_at_left_out[0].at.size(), 1u) << c.what;
      const auto at = d.open_at_left_out[0].at[0];
      EXPECT_TRUE(at == c.end1 || at == c.end2) << c.what << ": " << at.first << " " << at.second;
    }
  }
}

// Where the ends lie in the job: scaled with the drawing.
TEST(DxfLeftOut, PlacesFollowTheScale) {
  set_unit(1);
  testutil::write_file("in.dxf", drawing(line(0, 0, 10, 0) + line(10, 0, 10, 5) +
                                         spline({{10, 5}, {6, 8}, {2, 6}, {0, 0}})));
  DXF d;
  d.scale = 2.5;
  d.tol = gTENTAU;
  d.convert("in.dxf");
  ASSERT_EQ(d.open_at_left_out.size(), 1u) << d.notice();
  ASSERT_EQ(d.open_at_left_out[0].at.size(), 1u);
  const auto [x, y] = d.open_at_left_out[0].at[0];
  EXPECT_TRUE((x == 0 && y == 0) || (x == 25 && y == 12.5)) << x << " " << y;
}

// The ends read from the file: a spline's fit points before its control
// points, an elliptic arc's ends mirrored with its extrusion, none for
// whole or closed ones.
TEST(DxfLeftOut, EndsOfTheEntitiesLeftOut) {
  const std::string fitted = pairs({{"0", "SPLINE"}, {"70", "8"}, {"10", "0"}, {"20", "0"}, {"10", "5"},
                                    {"20", "9"}, {"10", "10"}, {"20", "0"}, {"11", "1"}, {"21", "1"},
                                    {"11", "9"}, {"21", "1"}});
  const std::string mirrored = pairs({{"0", "ELLIPSE"}, {"10", "0"}, {"20", "0"}, {"11", "10"}, {"21", "0"},
                                      {"40", "0.5"}, {"41", "0"}, {"42", "1.5707963267948966"}, {"230", "-1"}});
  const std::string whole = pairs({{"0", "ELLIPSE"}, {"10", "0"}, {"20", "0"}, {"11", "10"}, {"21", "0"},
                                   {"40", "0.5"}, {"41", "0"}, {"42", "6.283185307179586"}});
  testutil::write_file("e.dxf", drawing(fitted + mirrored + whole));
  const std::vector<LeftOutEnd> ends = left_out_ends("e.dxf");
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(ends[0].type, "SPLINE");
  EXPECT_DOUBLE_EQ(ends[0].x, 1);
  EXPECT_DOUBLE_EQ(ends[1].x, 9);
  EXPECT_EQ(ends[2].type, "ELLIPSE");
  EXPECT_NEAR(ends[2].x, 10, 1e-9);
  EXPECT_NEAR(ends[2].y, 0, 1e-9);
  // A quarter turn on, the minor axis's end: below the centre, mirrored.
  EXPECT_NEAR(ends[3].x, 0, 1e-9);
  EXPECT_NEAR(ends[3].y, -5, 1e-9);
}

// A block reference has no ends the reader knows: where open contours were
// written beside one, the message says an outline may be drawn partly with
// it.
TEST(DxfLeftOut, BlockReferencesBesideOpenContoursAreNamed) {
  set_unit(1);
  const std::string insert = pairs({{"0", "INSERT"}, {"8", "0"}, {"2", "ARCS"}, {"10", "0"}, {"20", "0"}});
  DXF d;
  std::string notice = convert(d, drawing(line(0, 0, 100, 0) + line(100, 0, 100, 50) + insert));
  EXPECT_NE(notice.find("Block references (INSERT) are not read: an outline drawn partly with one is left open, its "
                        "other lines cut as open lines; look at the 1 open contour(s)."),
            std::string::npos)
      << notice;
  // Beside closed outlines only, nothing to say of them.
  DXF closed;
  notice = convert(closed, drawing(line(0, 0, 10, 0) + line(10, 0, 10, 10) + line(10, 10, 0, 10) +
                                   line(0, 10, 0, 0) + insert));
  EXPECT_NE(notice.find("INSERT 1"), std::string::npos) << notice;
  EXPECT_EQ(notice.find("Block references"), std::string::npos) << notice;
}
