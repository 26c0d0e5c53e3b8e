// The SVG importer: contours, orientation, holes and their order, the job
// file it writes, and the importer behind the conversion dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "convertjob.h"
#include "dxfreader.h"
#include "jobfile.h"
#include "lang.h"
#include "numtext.h"
#include "platform.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"
#include "svg_bitmap.h"
#include "svgunits.h"
#include "svgreader.h"
#include "testutil.h"
#include "textfile.h"
#include "tolerances.h"

namespace {

// One polyline block of a job file.
struct JobPoly {
  double area = 0;
  std::string side;
  double x = 0, y = 0;  // lead point
  std::vector<std::string> data;
  std::vector<std::string> entities;
};
typedef std::vector<JobPoly> JobPart;

std::vector<JobPart> read_job(const std::string& path) {
  std::vector<std::string> lines = textfile::read_lines(path);
  std::vector<JobPart> parts;
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return parts;
  EXPECT_EQ(lines[0], "TAVRO");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == "BEGINPART") {
      parts.emplace_back();
      EXPECT_EQ(lines[++i], "PART_DATA");
    } else if (lines[i] == "BEGINPOLYLINE") {
      JobPoly p;
      EXPECT_EQ(lines[++i], "POLYLINE_DATA");
      p.data = split(lines[++i], ' ');
      EXPECT_EQ(p.data.size(), 11u) << lines[i];
      if (p.data.size() == 11) {
        p.area = numtext::to_double(p.data[0]);
        p.side = p.data[1];
        p.x = numtext::to_double(p.data[8]);
        p.y = numtext::to_double(p.data[9]);
      }
      while (++i < lines.size() && lines[i] != "ENDPOLYLINE") p.entities.push_back(lines[i]);
      parts.back().push_back(p);
    }
  }
  return parts;
}

std::string svg_doc(const std::string& body, const std::string& attrs = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attrs + ">\n" + body + "</svg>\n";
}

// A square path in SVG user units, clockwise on screen (counter-clockwise
// with y up) unless reversed.
std::string square(double x, double y, double s, bool reversed = false) {
  std::string X0 = numtext::fixed(x, 3), Y0 = numtext::fixed(y, 3);
  std::string X1 = numtext::fixed(x + s, 3), Y1 = numtext::fixed(y + s, 3);
  if (!reversed)
    return "<path d=\"M" + X0 + " " + Y0 + " L" + X1 + " " + Y0 + " L" + X1 + " " + Y1 + " L" + X0 + " " +
           Y1 + " Z\"/>\n";
  return "<path d=\"M" + X0 + " " + Y0 + " L" + X0 + " " + Y1 + " L" + X1 + " " + Y1 + " L" + X1 + " " +
         Y0 + " Z\"/>\n";
}

// Runs the four steps as the dialog does.
SVG import(const std::string& file, const std::string& doc, double base_y = 48,
           const std::string& units = "in") {
  testutil::write_file(file, doc);
  SVG s;
  s.base_y = base_y;
  s.units = units;
  EXPECT_TRUE(s.readsvg(file)) << s.error;
  s.listit();
  s.ORDER1();
  EXPECT_TRUE(s.FINAL1()) << s.error;
  return s;
}

void expect_extent(const JobPoly& p, double x0, double y0, double x1, double y1, double tol = 1e-6) {
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
  for (const std::string& e : p.entities) {
    std::vector<std::string> it = split(e, ' ');
    ASSERT_EQ(it.size(), 7u) << e;
    EXPECT_EQ(it[6], "D");
    for (int k : {0, 3}) {
      double x = numtext::to_double(it[k]), y = numtext::to_double(it[k + 1]);
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
  }
  EXPECT_NEAR(xmin, x0, tol);
  EXPECT_NEAR(ymin, y0, tol);
  EXPECT_NEAR(xmax, x1, tol);
  EXPECT_NEAR(ymax, y1, tol);
}

}  // namespace

TEST(SvgReader, RectangleLandsBelowTheTopEdgeInInches) {
  SVG s = import("rect.svg", svg_doc("<path d=\"M0 0 L96 0 L96 48 L0 48 Z\"/>"), 48);
  EXPECT_EQ(s.job_path, "rect.jb");
  std::vector<JobPart> parts = read_job("rect.jb");
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_EQ(parts[0].size(), 1u);
  const JobPoly& p = parts[0][0];
  expect_extent(p, 0, 47.5, 1, 48);
  EXPECT_EQ(p.side, "OUTSIDE");
  EXPECT_NEAR(p.area, 0.5, 1e-6);
  EXPECT_EQ(p.entities.size(), 4u);
  // Lead at the start of the first entity, four equal pairs, index 0.
  for (int k = 2; k < 10; k += 2) {
    EXPECT_EQ(p.data[k], p.data[2]);
    EXPECT_EQ(p.data[k + 1], p.data[3]);
  }
  EXPECT_EQ(p.data[10], "0");
  std::vector<std::string> first = split(p.entities[0], ' ');
  EXPECT_EQ(numtext::to_double(first[0]), p.x);
  EXPECT_EQ(numtext::to_double(first[1]), p.y);
  // The scratch file holds the contour as read, one a line.
  std::vector<std::string> scratch = textfile::read_lines("out_svg_1.txt");
  ASSERT_EQ(scratch.size(), 1u);
  EXPECT_EQ(split(scratch[0], '|').size(), 4u);
}

TEST(SvgReader, MillimetreJobReadsMillimetresBelowTheTableHeight) {
  SVG s = import("rect.svg", svg_doc("<path d=\"M0 0 L96 0 L96 48 L0 48 Z\"/>"), 1000, "mm");
  std::vector<JobPart> parts = read_job(s.job_path);
  ASSERT_EQ(parts.size(), 1u);
  expect_extent(parts[0][0], 0, 1000 - 12.7, 25.4, 1000);
  EXPECT_NEAR(parts[0][0].area, 25.4 * 12.7, 1e-3);
  // A file drawn in millimetres keeps its size.
  SVG t = import("mm.svg",
                 svg_doc("<rect x=\"10\" y=\"10\" width=\"100\" height=\"50\"/>",
                         "width=\"200mm\" height=\"100mm\" viewBox=\"0 0 200 100\""),
                 1000, "mm");
  parts = read_job(t.job_path);
  ASSERT_EQ(parts.size(), 1u);
  expect_extent(parts[0][0], 10, 1000 - 60, 110, 1000 - 10, 1e-5);
}

TEST(SvgReader, OutsideClockwiseHoleCounterClockwiseWrittenFirst) {
  for (bool outer_rev : {false, true})
    for (bool hole_rev : {false, true}) {
      SVG s = import("h.svg", svg_doc(square(0, 0, 96, outer_rev) + square(24, 24, 48, hole_rev)));
      std::vector<JobPart> parts = read_job("h.jb");
      ASSERT_EQ(parts.size(), 1u);
      ASSERT_EQ(parts[0].size(), 2u);
      EXPECT_EQ(parts[0][0].side, "INSIDE");
      EXPECT_NEAR(parts[0][0].area, -0.25, 1e-6);
      EXPECT_EQ(parts[0][1].side, "OUTSIDE");
      EXPECT_NEAR(parts[0][1].area, 1.0, 1e-6);
      expect_extent(parts[0][0], 0.25, 47.25, 0.75, 47.75);
    }
}

TEST(SvgReader, TwoShapesWithAHoleEachGiveTwoPartsAlsoFromTwoHundredContours) {
  for (int fillers : {0, 200}) {
    std::string body = square(0, 0, 96) + square(500, 0, 96) + square(24, 24, 48) + square(524, 24, 48);
    for (int i = 0; i < fillers; ++i) body += square(2000 + 20 * (i % 20), 20 * (i / 20), 10);
    import("two.svg", svg_doc(body));
    std::vector<JobPart> parts = read_job("two.jb");
    ASSERT_EQ(parts.size(), 2u + fillers);
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(parts[k].size(), 2u);
      EXPECT_EQ(parts[k][0].side, "INSIDE");
      expect_extent(parts[k][0], 0.25 + k * 500 / 96.0, 47.25, 0.75 + k * 500 / 96.0, 47.75);
      expect_extent(parts[k][1], k * 500 / 96.0, 47, 1 + k * 500 / 96.0, 48);
    }
  }
}

TEST(SvgReader, IslandInAHoleIsLeftOutWhateverTheOrder) {
  // A square part inside the hole of a plate: its container is the hole
  // (the smallest contour around it), in every document order, so it is
  // written nowhere and counted; it never becomes a second hole.
  const std::string outer = square(0, 0, 96), hole = square(24, 24, 48), island = square(40, 40, 16);
  const std::string orders[] = {hole + outer + island, outer + hole + island, island + hole + outer,
                                island + outer + hole};
  for (const std::string& body : orders) {
    SVG a = import("i.svg", svg_doc(body));
    std::vector<JobPart> parts = read_job("i.jb");
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].size(), 2u);
    EXPECT_EQ(parts[0][0].side, "INSIDE");
    EXPECT_NEAR(parts[0][0].area, -0.25, 1e-6);
    EXPECT_EQ(a.contours_left_out, 1);
    EXPECT_EQ(a.contours_written, 2);
  }
}

TEST(SvgReader, OverlappingShapesAreNotHolesOfEachOther) {
  // Two filled squares that overlap, each starting inside the other's
  // area, and a circle overlapping a square: three parts, all outside
  // contours, in either order.
  const std::string a = square(0, 0, 96), b = square(48, 48, 96, true);
  const std::string c = "<circle cx=\"300\" cy=\"48\" r=\"40\"/>" + square(290, 38, 96);
  for (const std::string& body : {a + b + c, c + b + a}) {
    SVG s = import("o.svg", svg_doc(body));
    std::vector<JobPart> parts = read_job("o.jb");
    ASSERT_EQ(parts.size(), 4u);
    for (const JobPart& p : parts) {
      ASSERT_EQ(p.size(), 1u);
      EXPECT_EQ(p[0].side, "OUTSIDE");
    }
    EXPECT_EQ(s.contours_left_out, 0);
  }
}

TEST(SvgReader, PathDrawnTwiceIsCutOnce) {
  // The same square as a path and as a rect, the same circle twice, and a
  // ring of two circles that are not the same.
  const std::string body = square(0, 0, 96) + "<rect x=\"0\" y=\"0\" width=\"96\" height=\"96\"/>" +
                           "<circle cx=\"300\" cy=\"48\" r=\"40\"/><circle cx=\"300\" cy=\"48\" r=\"40\"/>" +
                           "<circle cx=\"500\" cy=\"48\" r=\"40\"/><circle cx=\"500\" cy=\"48\" r=\"30\"/>";
  SVG s = import("d.svg", svg_doc(body));
  EXPECT_EQ(s.contours_duplicate, 2);
  std::vector<JobPart> parts = read_job("d.jb");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[2].size(), 2u);  // the ring
  ConvertResult r = convert_svg("d.svg", 48, 0, nullptr);
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.message.find("2 contour(s) drawn twice"), std::string::npos) << r.message;
  // The summary counts what the job file holds, then says what was left out.
  EXPECT_EQ(r.parts, 3);
  EXPECT_EQ(r.contours, 4);
  const std::string said = conversion_summary(r);
  EXPECT_EQ(said.substr(0, said.find('\n')), "Converted 3 parts with 4 contours into the job");
  EXPECT_NE(said.find(r.path + "\n\n" + r.message), std::string::npos) << said;
}

TEST(SvgReader, OpenPathIsACentreContourAndEnclosesNothing) {
  // A line, and a small square just below it: by the parity of crossings
  // the square's start would count as inside the line's chords.
  SVG s = import("open.svg", svg_doc("<line x1=\"0\" y1=\"0\" x2=\"960\" y2=\"0\"/>" +
                                     square(480, 10, 20)));
  std::vector<JobPart> parts = read_job("open.jb");
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_EQ(parts[0].size(), 1u);
  EXPECT_EQ(parts[0][0].side, "CENTRE");
  EXPECT_EQ(parts[0][0].data[0], "0");
  EXPECT_EQ(parts[0][0].entities.size(), 1u);
  ASSERT_EQ(parts[1].size(), 1u);
  EXPECT_EQ(parts[1][0].side, "OUTSIDE");
}

namespace {

// One outer square with four holes in a row whose index order (x = 1, 9,
// 3, 7) is not the short order; `fillers` small separate squares make up
// the contour count.
std::vector<double> hole_order_for(int fillers) {
  std::string body;
  for (double x : {1.0, 9.0, 3.0, 7.0}) body += square(x * 96, 96, 48);
  body += square(0, 0, 11 * 96);
  for (int i = 0; i < fillers; ++i) body += square(2000 + 20 * (i % 20), 20 * (i / 20), 10);
  import("order.svg", svg_doc(body));
  std::vector<JobPart> parts = read_job("order.jb");
  std::vector<double> xs;
  EXPECT_EQ(parts.size(), 1u + fillers);
  if (parts.empty() || parts[0].size() != 5) return xs;
  for (int k = 0; k < 4; ++k) xs.push_back(std::round(parts[0][k].x));
  return xs;
}

}  // namespace

TEST(SvgReader, SolverOrdersHolesUpTo199ContoursIndexOrderFrom200) {
  // 5 contours + 194 fillers = 199: the solver's short order.
  EXPECT_EQ(hole_order_for(194), (std::vector<double>{1, 3, 7, 9}));
  // 200 contours: index order.
  EXPECT_EQ(hole_order_for(195), (std::vector<double>{1, 9, 3, 7}));
}

TEST(SvgReader, PartWithoutSolverTourKeepsItsOwnHolesInIndexOrder) {
  // First part: four holes the solver reorders.  Second part: two holes so
  // far apart that the solver finds no tour (its lengths are capped); they
  // must be cut in index order, not in the first part's order.
  std::string body;
  for (double x : {1.0, 9.0, 3.0, 7.0}) body += square(x * 96, 96, 48);
  body += square(0, 0, 11 * 96);
  const double far = 96.0 * 60000;  // 60000 inches: 6e6 hundredths apart
  body += square(100000, 96, 48) + square(100000 + 2 * far, 96, 48);
  body += square(100000 - 96, 0, 2 * far + 500);
  import("far.svg", svg_doc(body));
  std::vector<JobPart> parts = read_job("far.jb");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].size(), 5u);
  ASSERT_EQ(parts[1].size(), 3u);
  EXPECT_EQ(parts[1][0].side, "INSIDE");
  EXPECT_EQ(parts[1][1].side, "INSIDE");
  EXPECT_LT(parts[1][0].x, parts[1][1].x);
  EXPECT_EQ(parts[1][2].side, "OUTSIDE");
}

TEST(SvgReader, EmptyAndBrokenFiles) {
  // Nothing to cut: no job file, not one holding the first line only.
  SVG e = import("empty.svg", svg_doc("<g/>"));
  EXPECT_FALSE(platform::file_exists("empty.jb"));
  EXPECT_EQ(e.contours_written, 0);

  testutil::write_file("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L");
  SVG b;
  EXPECT_FALSE(b.readsvg("broken.svg"));
  EXPECT_FALSE(b.error.empty());
  EXPECT_TRUE(b.contours.empty());

  SVG m;
  EXPECT_FALSE(m.readsvg("missing.svg"));
  EXPECT_FALSE(platform::file_exists("missing.jb"));

  // A drawing whose name already ends in ".jb" is never overwritten.
  testutil::write_file("self.jb", svg_doc(square(0, 0, 96)));
  SVG self;
  ASSERT_TRUE(self.readsvg("self.jb"));
  self.listit();
  self.ORDER1();
  EXPECT_FALSE(self.FINAL1());
  EXPECT_EQ(textfile::read_whole("self.jb"), svg_doc(square(0, 0, 96)));
}

// --- The importer behind the dialog ---------------------------------------

TEST(SvgConvert, RefusalsLeaveNoJobAndExplain) {
  int asked = 0;
  ConfirmFn yes = [&](const std::string&) { ++asked; return true; };
  ConfirmFn no = [&](const std::string&) { ++asked; return false; };

  ConvertResult r = convert_svg("", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());

  r = convert_svg("nothere.svg", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());

  testutil::write_file("bad.svg", "not svg at all");
  testutil::write_file("bad.jb", "TAVRO\nOLD\n");
  r = convert_svg("bad.svg", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("could not be read"), std::string::npos);
  EXPECT_EQ(textfile::read_whole("bad.jb"), "TAVRO\nOLD\n");

  testutil::write_file("nothing.svg", svg_doc("<desc>no paths</desc>"));
  r = convert_svg("nothing.svg", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("nothing was converted"), std::string::npos);
  EXPECT_FALSE(platform::file_exists("nothing.jb"));

  // Only references to shapes elsewhere: refused, and the references named.
  testutil::write_file("uses.svg", svg_doc("<defs><path id=\"p\" d=\"M0 0 L96 0 L96 96 Z\"/></defs>"
                                           "<use xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#p\"/>"
                                           "<use href=\"#p\" x=\"200\"/>"));
  r = convert_svg("uses.svg", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("<use> 2"), std::string::npos) << r.message;
  EXPECT_FALSE(platform::file_exists("uses.jb"));
  // A plate whose curved side is drawn by a reference: its straight sides
  // are an open contour, and the message says why.
  testutil::write_file("side.svg", svg_doc("<defs><path id=\"c\" d=\"M96 0 C96 60 40 96 0 96\"/></defs>"
                                           "<path d=\"M0 96 L0 0 L96 0\"/><use href=\"#c\"/>"));
  r = convert_svg("side.svg", 48, 0, yes);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.open_contours, 1);
  EXPECT_NE(r.message.find("An outline drawn partly with <use> is left open, its other lines cut as open lines; "
                           "look at the 1 open contour(s)."),
            std::string::npos)
      << r.message;

  // An existing job file is replaced only after the user agrees.
  testutil::write_file("plate.svg", svg_doc(square(0, 0, 96)));
  testutil::write_file("plate.jb", "TAVRO\nOLD\n");
  asked = 0;
  r = convert_svg("plate.svg", 48, 0, no);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(textfile::read_whole("plate.jb"), "TAVRO\nOLD\n");
  r = convert_svg("plate.svg", 48, 0, yes);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.path, "plate.jb");
  EXPECT_EQ(read_job("plate.jb").size(), 1u);

  // Without an existing job nobody is asked.
  platform::remove_file("plate.jb");
  asked = 0;
  EXPECT_TRUE(convert_svg("plate.svg", 48, 0, no).ok);
  EXPECT_EQ(asked, 0);
}

TEST(SvgConvert, WhatIsNotConvertedIsNamedAndTheJobOpensWhole) {
  ConfirmFn yes = [](const std::string&) { return true; };
  // A sound square, a path far beyond the job file's range, a path whose
  // data cannot be read, a link on a path, text, an image, a clip and a CSS
  // transform.
  testutil::write_file(
      "mixed.svg",
      svg_doc(square(0, 0, 96) + "<path id=\"far\" d=\"M1e300 0 L1e300 96 L2e300 96 Z\"/>"
              "<path id=\"bad\" d=\"M0 0 L x 1\"/>"
              "<path xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#a\" d=\"M200 0 L300 0 L300 96 Z\"/>"
              "<text>A</text><image width=\"5\" height=\"5\"/>"
              "<rect x=\"400\" width=\"96\" height=\"96\" clip-path=\"url(#c)\"/>"
              "<style>rect { transform: scale(2) }</style>"));
  ConvertResult r = convert_svg("mixed.svg", 48, 0, yes);
  ASSERT_TRUE(r.ok) << r.message;
  for (const char* part : {"beyond what a job file holds", "<path id=\"far\">", "<path id=\"bad\">: the value of \"d\"",
                           "attribute \"href\" on <path> 1", "<text> 1, <image> 1", "1 element(s) with a clip-path",
                           "1 transform(s) given in CSS"})
    EXPECT_NE(r.message.find(part), std::string::npos) << part << " in:\n" << r.message;
  // The job it wrote opens without a refused line.
  std::vector<std::string> notes;
  EXPECT_EQ(readfile(r.path, &notes).parts.size(), 3u);
  EXPECT_TRUE(notes.empty());
}

TEST(SvgConvert, JobFileNeverReplacesItsSourceDrawing) {
  ConfirmFn yes = [](const std::string&) { return true; };
  const std::string svg = svg_doc(square(0, 0, 96));
  testutil::write_file("drawing.jb", svg);
  ConvertResult r = convert_svg("drawing.jb", 48, 0, yes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("replace the drawing itself"), std::string::npos);
  EXPECT_EQ(textfile::read_whole("drawing.jb"), svg);

  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDSEC\n0\nEOF\n";
  testutil::write_file("plan.jb", dxf);
  DXF reader;
  r = convert_dxf(reader, "plan.jb", "1.00", yes);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(textfile::read_whole("plan.jb"), dxf);
  // The same drawing under a DXF name converts.
  testutil::write_file("plan.dxf", dxf);
  r = convert_dxf(reader, "plan.dxf", "1.00", yes);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.path, "plan.jb");
}

TEST(SvgConvert, UnitCheckDecisionTable) {
  struct Case {
    int unit;
    double area;
    int text;
    bool ask;
    double scale;
  } cases[] = {
      {1, 99 * 100, 147, true, 25.4},    // mm job, 99 x 100: looks like inches
      {1, 200 * 60, 148, false, 1},      // mm job, 200 x 60: fits
      {1, 10000, 148, false, 1},         // mm job, exactly 10000: fits
      {0, 100 * 100, 146, false, 1},     // inch job, exactly 10000: fits
      {0, 10000.5, 145, true, 1 / 25.4}, // inch job, above: looks like mm
      {0, 0, 146, false, 1},
  };
  for (const Case& c : cases) {
    UnitCheck u = unit_check(c.unit, c.area);
    EXPECT_EQ(u.result_text, c.text) << c.unit << " " << c.area;
    EXPECT_EQ(u.ask, c.ask) << c.unit << " " << c.area;
    if (u.ask) {
      EXPECT_DOUBLE_EQ(u.proposed_scale, c.scale);
      EXPECT_EQ(u.question, c.unit == 0 ? 139 : 142);
      EXPECT_EQ(u.keep_button, c.unit == 0 ? 140 : 143);
      EXPECT_EQ(u.scale_button, c.unit == 0 ? 141 : 144);
    }
  }
  EXPECT_EQ(numtext::fixed(unit_check(0, 20000).proposed_scale, 5), "0.03937");
  EXPECT_EQ(numtext::fixed(unit_check(1, 20).proposed_scale, 5), "25.40000");
  EXPECT_EQ(job_unit_text(0), 136);
  EXPECT_EQ(job_unit_text(1), 137);
}

TEST(SvgConvert, ScaleTextMustBeAPositiveNumber) {
  double s = 0;
  EXPECT_TRUE(read_scale("1.00", s));
  EXPECT_EQ(s, 1.0);
  EXPECT_TRUE(read_scale(" 0.03937 ", s));
  EXPECT_EQ(s, 0.03937);
  s = 7;
  // Outside 0.001 .. 1000 too: a closed square scaled by 1e300 came out as
  // an open centre cut.
  for (const char* bad : {"", "abc", "0", "-1", "1.5x", "inf", "nan", "1e999", "1e300", "1001", "0.0009"}) {
    EXPECT_FALSE(read_scale(bad, s)) << bad;
    EXPECT_EQ(s, 7) << bad;
  }
}

TEST(SvgConvert, PathsAndFavourites) {
  EXPECT_EQ(job_path_for("C:\\parts\\plate.dxf"), "C:/parts/plate.jb");
  EXPECT_EQ(job_path_for("a/b.dxf"), "a/b.jb");
  EXPECT_EQ(traced_svg_path("c:/x/pic.bmp"), "c:/x/pic.svg");
  EXPECT_EQ(traced_svg_path("D:\\scan\\logo.BMP"), "D:\\scan\\logo.svg");
  EXPECT_EQ(traced_svg_path("scan.pgm"), "scan.svg");
  EXPECT_EQ(job_path_for(traced_svg_path("D:\\scan\\logo.bmp")), "D:/scan/logo.jb");

  append2favorites("/home/a/parts");
  append2favorites("/home/a/parts");
  append2favorites("  /home/a/parts  ");
  append2favorites("");
  append2favorites("/home/a/other");
  EXPECT_EQ(textfile::read_whole("favorites.txt"), "/home/a/parts\n/home/a/other\n");
}

TEST(SvgConvert, BitmapTracedAndConvertedWithItsHole) {
  ASSERT_TRUE(svgtest::write_bmp("logo.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
  int asked = 0;
  ConfirmFn yes = [&](const std::string&) { ++asked; return true; };
  ConvertResult t = trace_bitmap("logo.bmp", yes);
  ASSERT_TRUE(t.ok) << t.message;
  EXPECT_EQ(t.path, "logo.svg");
  EXPECT_FALSE(platform::file_exists("logo.svg.tracing"));
  ConvertResult c = convert_svg(t.path, 48, 0, yes);
  ASSERT_TRUE(c.ok) << c.message;
  EXPECT_EQ(c.path, "logo.jb");
  // The tracer sizes the drawing in pt: no length in px to speak of.
  EXPECT_EQ(conversion_summary(c).find("px per inch"), std::string::npos) << conversion_summary(c);
  std::vector<JobPart> parts = read_job("logo.jb");
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_EQ(parts[0].size(), 2u);
  EXPECT_EQ(parts[0][0].side, "INSIDE");
  EXPECT_EQ(parts[0][1].side, "OUTSIDE");
  // 30 pixels at 72 per inch, less the 10 pixel hole: about 800/5184 in².
  EXPECT_NEAR(parts[0][1].area, 900.0 / 5184, 0.02);
  EXPECT_NEAR(parts[0][0].area, -100.0 / 5184, 0.01);
  // Tracing again asks before the SVG file is replaced.
  asked = 0;
  ConfirmFn no = [&](const std::string&) { ++asked; return false; };
  std::string before = textfile::read_whole("logo.svg");
  EXPECT_FALSE(trace_bitmap("logo.bmp", no).ok);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(textfile::read_whole("logo.svg"), before);
}

TEST(SvgConvert, BitmapNameWithShellCharactersTracesSafely) {
  std::string dir = testutil::make_temp_dir("svgtrace");
  ASSERT_FALSE(dir.empty());
  const std::string name = dir + "/a \"b\" $(touch pwned) ; touch pwned2 `touch pwned3`.bmp";
  ASSERT_TRUE(svgtest::write_bmp(name, svgtest::square_with_hole(20, 20, 5, 5, 10, 0)));
  ConvertResult t = trace_bitmap(name, nullptr);
  ASSERT_TRUE(t.ok) << t.message;
  EXPECT_EQ(t.path, dir + "/a \"b\" $(touch pwned) ; touch pwned2 `touch pwned3`.svg");
  EXPECT_TRUE(platform::file_exists(t.path));
  for (const char* f : {"pwned", "pwned2", "pwned3"}) {
    EXPECT_FALSE(platform::file_exists(f));
    EXPECT_FALSE(platform::file_exists(dir + "/" + f));
  }
  // A name that begins with a dash is a file, not an option.
  const std::string dash = "-s.bmp";
  ASSERT_TRUE(svgtest::write_bmp(dash, svgtest::square_with_hole(20, 20, 5, 5, 10, 0)));
  EXPECT_TRUE(trace_bitmap(dash, nullptr).ok);
  EXPECT_TRUE(platform::file_exists("-s.svg"));
  testutil::remove_tree(dir);
}

TEST(SvgConvert, TracerFailuresAreReported) {
  ConvertResult r = trace_bitmap("", nullptr);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
  r = trace_bitmap("none.bmp", nullptr);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
  // Not a bitmap: the tracer ends with an error; an older SVG stays.
  testutil::write_file("junk.bmp", "garbage");
  testutil::write_file("junk.svg", "old");
  r = trace_bitmap("junk.bmp", [](const std::string&) { return true; });
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("exit status"), std::string::npos);
  EXPECT_EQ(textfile::read_whole("junk.svg"), "old");
  EXPECT_FALSE(platform::file_exists("junk.svg.tracing"));
  // A picture of another kind (a PNG, a JPEG, whatever its name) is named:
  // only BMP files are traced.  No tracer runs and an older SVG stays.
  const struct {
    const char* file;
    std::string head;
    const char* kind;
  } others[] = {{"photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "a PNG picture"},
                {"photo.bmp", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), "a JPEG picture"},
                {"anim.gif", "GIF89a", "a GIF picture"}};
  for (const auto& o : others) {
    testutil::write_file(o.file, o.head);
    const std::string svg = set_extention(o.file, "svg");
    testutil::write_file(svg, "old");
    r = trace_bitmap(o.file, [](const std::string&) { return true; });
    EXPECT_FALSE(r.ok) << o.file;
    EXPECT_EQ(r.message, std::string("Only BMP files are traced: ") + o.file + " is " + o.kind +
                             ". Save the picture as BMP (for instance in an image editor) and choose that file.");
    EXPECT_EQ(textfile::read_whole(svg), "old");
  }
  // A tracer that cannot be started.
  ASSERT_TRUE(svgtest::write_bmp("ok.bmp", svgtest::square_with_hole(20, 20, 5, 5, 10, 0)));
  std::string keep = gTRACER;
  gTRACER = "no-such-tracer-program";
  r = trace_bitmap("ok.bmp", nullptr);
  gTRACER = keep;
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("could not be run"), std::string::npos);
  EXPECT_FALSE(platform::file_exists("ok.svg"));
}

// A frame and its title block drawn as one path through their common
// corner become two contours, the frame a part of its whole size and the
// block its hole; a path with a curl too small to be a loop of its own
// stays one contour.
TEST(SvgReader, PathThroughACornerItPassedBeforeIsSplitIntoItsLoops) {
  const int unit = TABLE_im;
  TABLE_im = 0;  // an inch job: points within a hundredth of an inch meet
  setoptions2();
  // A 4 x 3 frame, a 2 x 1 block in its lower right corner.
  const std::string frame = "<path d=\"M0 0 L384 0 L384 288 L192 288 L192 192 L384 192 L384 288 L0 288 Z\"/>\n";
  import("frame.svg", svg_doc(frame));
  std::vector<JobPart> parts = read_job("frame.jb");
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_EQ(parts[0].size(), 2u);
  EXPECT_EQ(parts[0][0].side, "INSIDE");
  EXPECT_NEAR(std::fabs(parts[0][0].area), 2.0, 1e-6);
  EXPECT_EQ(parts[0][1].side, "OUTSIDE");
  EXPECT_NEAR(std::fabs(parts[0][1].area), 12.0, 1e-6);
  // A curl of a hundredth of an inch at the start of a square.
  const std::string curl = "<path d=\"M0 0 C 2 0 2 0.05 0 0.05 L0 96 L96 96 L96 0 Z\"/>\n";
  import("curl.svg", svg_doc(curl));
  parts = read_job("curl.jb");
  TABLE_im = unit;
  setoptions2();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].size(), 1u);
}

// What is drawn there and back stays where it is a line to cut: an open
// path keeps a spike it draws (split off as a line of its own), and a
// closed path that is only a line there and back stays that line.
TEST(SvgReader, LinesDrawnThereAndBackAreKeptWhereTheyAreNoOutline) {
  const int unit = TABLE_im;
  TABLE_im = 0;
  setoptions2();
  import("spike.svg", svg_doc("<path d=\"M0 0 L96 0 L96 96 L96 0 L192 0\"/>\n<path d=\"M0 192 L192 192 Z\"/>\n"));
  const std::vector<JobPart> parts = read_job("spike.jb");
  TABLE_im = unit;
  setoptions2();
  double length = 0;
  int lines = 0;
  for (const JobPart& part : parts)
    for (const JobPoly& p : part) {
      EXPECT_EQ(p.side, "CENTRE");
      for (const std::string& e : p.entities) {
        const std::vector<std::string> it = split(e, ' ');
        ASSERT_EQ(it.size(), 7u) << e;
        length += std::hypot(numtext::to_double(it[3]) - numtext::to_double(it[0]),
                             numtext::to_double(it[4]) - numtext::to_double(it[1]));
        ++lines;
      }
    }
  // One inch each way along the line, up the spike and back, and two
  // inches there and two back.
  EXPECT_NEAR(length, 8.0, 1e-5);
  EXPECT_EQ(lines, 6);
}

namespace {

// A bitmap header alone: "BM", the file header and an info header of
// `info` bytes with the given size and pixels per metre (where it has them).
std::string bmp_header(unsigned info, int w, int h, int ppm_x, int ppm_y) {
  std::string b = "BM";
  auto put = [&b](long long v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((static_cast<unsigned long long>(v) >> (8 * i)) & 0xff);
  };
  put(14 + info, 4);
  put(0, 4);
  put(14 + info, 4);
  put(info, 4);
  if (info == 12) {
    put(w, 2), put(h, 2), put(1, 2), put(24, 2);
    return b;
  }
  put(w, 4), put(h, 4), put(1, 2), put(24, 2), put(0, 4), put(0, 4), put(ppm_x, 4), put(ppm_y, 4);
  b.resize(14 + info, '\0');
  return b;
}

}  // namespace

TEST(SvgConvert, BitmapHeaderGivesTheResolutionAndTheTracedSize) {
  struct Case {
    const char* what;
    std::string file;
    bool read;
    int w, h;
    double dpi_x, dpi_y;
    bool from_file;
  } cases[] = {
      {"300 dpi", bmp_header(40, 200, 100, 11811, 11811), true, 200, 100, 299.9994, 299.9994, true},
      {"72 dpi", bmp_header(40, 200, 100, 2835, 2835), true, 200, 100, 72.009, 72.009, true},
      {"across and up differ", bmp_header(40, 30, 20, 3780, 7559), true, 30, 20, 96.012, 191.9986, true},
      {"none stated", bmp_header(40, 30, 20, 0, 0), true, 30, 20, 72, 72, false},
      {"one of two stated", bmp_header(40, 30, 20, 3780, 0), true, 30, 20, 72, 72, false},
      {"absurd", bmp_header(40, 30, 20, 1, 1), true, 30, 20, 72, 72, false},
      {"top row first", bmp_header(40, 30, -20, 3780, 3780), true, 30, 20, 96.012, 96.012, true},
      {"version 5 header", bmp_header(124, 64, 48, 23622, 23622), true, 64, 48, 599.9988, 599.9988, true},
      {"core header", bmp_header(12, 64, 48, 0, 0), true, 64, 48, 72, 72, false},
      {"PGM with a comment", "P5\n# made by hand\n 30 20\n255\n", true, 30, 20, 72, 72, false},
      {"PBM", "P1 7 3 0 1 0", true, 7, 3, 72, 72, false},
      {"no bitmap", "garbage", false, 0, 0, 72, 72, false},
      {"short header", bmp_header(40, 30, 20, 3780, 3780).substr(0, 20), false, 0, 0, 72, 72, false},
      {"zero width", bmp_header(40, 0, 20, 3780, 3780), false, 0, 20, 72, 72, false},
  };
  for (const Case& c : cases) {
    testutil::write_file("pic.bmp", c.file);
    const BitmapSize b = read_bitmap_size("pic.bmp");
    EXPECT_EQ(b.read, c.read) << c.what;
    if (!c.read) continue;
    EXPECT_EQ(b.width, c.w) << c.what;
    EXPECT_EQ(b.height, c.h) << c.what;
    EXPECT_NEAR(b.dpi_x, c.dpi_x, 1e-9) << c.what;
    EXPECT_NEAR(b.dpi_y, c.dpi_y, 1e-9) << c.what;
    EXPECT_EQ(b.from_file, c.from_file) << c.what;
  }
  EXPECT_FALSE(read_bitmap_size("no-such.bmp").read);

  // What the dialog says before tracing, in the job's unit.
  readlang();
  testutil::write_file("pic.bmp", bmp_header(40, 200, 100, 11811, 11811));
  BitmapSize b = read_bitmap_size("pic.bmp");
  EXPECT_EQ(bitmap_size_text(b, 1), L(190) + " 16.93 x 8.47 mm (200 x 100 " + L(191) + " 300 " + L(192) + ")");
  EXPECT_EQ(bitmap_size_text(b, 0), L(190) + " 0.667 x 0.333 in (200 x 100 " + L(191) + " 300 " + L(192) + ")");
  testutil::write_file("pic.bmp", bmp_header(40, 200, 100, 3780, 7559));
  b = read_bitmap_size("pic.bmp");
  EXPECT_EQ(bitmap_size_text(b, 1), L(190) + " 52.91 x 13.23 mm (200 x 100 " + L(191) + " 96 x 192 " + L(192) + ")");
  testutil::write_file("pic.bmp", bmp_header(40, 200, 100, 0, 0));
  b = read_bitmap_size("pic.bmp");
  EXPECT_EQ(bitmap_size_text(b, 1), L(190) + " 70.56 x 35.28 mm (200 x 100 " + L(191) + " 72 " + L(193) + ")");
  EXPECT_EQ(bitmap_size_text(read_bitmap_size("no-such.bmp"), 1), L(194));
}

TEST(SvgConvert, TracedBitmapKeepsTheSizeItsResolutionGives) {
  // A disc of 160 pixels in a 200 pixel bitmap, traced by the real tracer
  // and converted into a millimetre job: its diameter is 160 pixels at the
  // bitmap's resolution, within a pixel.
  struct Case {
    int ppm;
    double dpi;
  } cases[] = {{11811, 299.9994}, {3780, 96.012}, {0, 72}};
  for (const Case& c : cases) {
    ASSERT_TRUE(svgtest::write_bmp("disc.bmp", svgtest::disc(200, 160), c.ppm, c.ppm));
    ConvertResult t = trace_bitmap("disc.bmp", [](const std::string&) { return true; });
    ASSERT_TRUE(t.ok) << t.message;
    ConvertResult j = convert_svg(t.path, 1000, 1, [](const std::string&) { return true; });
    ASSERT_TRUE(j.ok) << j.message;
    const drawing d = readfile(j.path);
    ASSERT_EQ(d.parts.size(), 1u) << c.ppm;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const polyline& pl : d.parts[0].polylines) {
      for (const entity& e : pl.entities) {
        x0 = std::min({x0, e.x1, e.x2}), x1 = std::max({x1, e.x1, e.x2});
        y0 = std::min({y0, e.y1, e.y2}), y1 = std::max({y1, e.y1, e.y2});
      }
    }
    const double pixel = 25.4 / c.dpi;
    EXPECT_NEAR(x1 - x0, 160 * pixel, pixel) << c.ppm;
    EXPECT_NEAR(y1 - y0, 160 * pixel, pixel) << c.ppm;
  }
}

// A job (or traced drawing) is written beside its source only in a folder
// of the user's own; from a read-only folder, another user's or a folder of
// the installed system it goes to the working folder, and the result says
// why.  A folder the user picks takes it unless it is the system's.
TEST(SvgConvert, FilesFromFoldersNotTheUsersGoToTheWorkingFolder) {
  ConfirmFn yes = [](const std::string&) { return true; };
  const std::string work = platform::current_dir();
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n2\n0\nENDSEC\n0\nEOF\n";
  const std::string svg = svg_doc(square(0, 0, 96));
  struct Source {
    std::string folder, why;
  };
  std::vector<Source> sources;
  ASSERT_TRUE(platform::make_dirs("readonly"));
  testutil::write_file("readonly/plate.dxf", dxf);
  testutil::write_file("readonly/plate.svg", svg);
  ASSERT_TRUE(svgtest::write_bmp("readonly/logo.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
  ASSERT_EQ(chmod("readonly", 0555), 0);
  sources.push_back({work + "/readonly", "cannot be written"});
  if (geteuid() == 0) {
    ASSERT_TRUE(platform::make_dirs("other"));
    testutil::write_file("other/plate.dxf", dxf);
    testutil::write_file("other/plate.svg", svg);
    ASSERT_TRUE(svgtest::write_bmp("other/logo.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
    ASSERT_EQ(chown("other", 65534, 65534), 0);
    sources.push_back({work + "/other", "belongs to another user"});
  }
  for (const Source& s : sources) {
    SCOPED_TRACE(s.folder);
    const std::string placed = "The folder " + s.folder + " " + s.why + ".\nThe job was written to the working folder " +
                               work + " instead.";
    DXF reader;
    ConvertResult r = convert_dxf(reader, s.folder + "/plate.dxf", "1", yes);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.path, work + "/plate.jb");
    EXPECT_EQ(r.placed, placed);
    EXPECT_EQ(conversion_summary(r), "Converted 1 part with 1 contour into the job\n" + r.path + "\n\n" + placed);
    EXPECT_EQ(readfile(r.path).parts.size(), 1u);
    r = convert_svg(s.folder + "/plate.svg", 48, 0, yes);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.path, work + "/plate.jb");
    EXPECT_EQ(r.placed, placed);
    ConvertResult t = trace_bitmap(s.folder + "/logo.bmp", yes);
    ASSERT_TRUE(t.ok) << t.message;
    EXPECT_EQ(t.path, work + "/logo.svg");
    EXPECT_NE(t.placed.find("The SVG file was written to the working folder"), std::string::npos) << t.placed;
    EXPECT_FALSE(platform::file_exists(s.folder + "/plate.jb"));
    EXPECT_FALSE(platform::file_exists(s.folder + "/logo.svg"));
    platform::remove_file(r.path);
  }

  // A folder the user picks takes the job; the system's never does.
  ASSERT_TRUE(platform::make_dirs("picked"));
  DXF reader;
  ConvertResult r = convert_dxf(reader, "readonly/plate.dxf", "1", yes, "picked");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.path, "picked/plate.jb");
  EXPECT_EQ(r.placed, "");
  r = convert_svg("readonly/plate.svg", 48, 0, yes, "/usr/share");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The job cannot go to the folder chosen. The folder /usr/share belongs to the installed "
                       "system (a folder of its programs and packages).");
  EXPECT_FALSE(platform::file_exists("/usr/share/plate.jb"));

  // A drawing of an installed package, whoever converts it (root may write
  // there): the job goes to the working folder.
  const std::string screw = "/usr/share/librecad/library/misc/screw.dxf";
  if (platform::file_exists(screw)) {
    const bool there_before = platform::file_exists("/usr/share/librecad/library/misc/screw.jb");
    r = convert_dxf(reader, screw, "1", yes);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.path, work + "/screw.jb");
    EXPECT_NE(r.placed.find("belongs to the installed system"), std::string::npos) << r.placed;
    EXPECT_EQ(platform::file_exists("/usr/share/librecad/library/misc/screw.jb"), there_before);
  }
  chmod("readonly", 0755);
}

// The summary counts the open contours (cut along their line) apart from
// the parts with an outline and their contours, and names the closed
// contours that enclose no area.
TEST(SvgReader, SummaryCountsOpenContoursApart) {
  ConvertResult r;
  r.ok = true;
  r.path = "a.jb";
  r.parts = 18;
  r.contours = 18;
  r.open_contours = 18;
  r.line_parts = 18;
  EXPECT_EQ(conversion_summary(r), "Converted 18 open contours (cut along their line) into the job\na.jb");
  r.parts = 5;
  r.contours = 9;
  r.open_contours = 4;
  r.line_parts = 3;
  r.no_area = 1;
  EXPECT_EQ(conversion_summary(r),
            "Converted 2 parts with an outline (5 contours) and 4 open contours (cut along their line) into the "
            "job\na.jb\n\n1 closed contour(s) enclose no area (drawn back over themselves): written as open "
            "contours, cut along their line.");
  r.open_contours = r.line_parts = r.no_area = 0;
  EXPECT_EQ(conversion_summary(r), "Converted 5 parts with 9 contours into the job\na.jb");
}

// A closed subpath drawn there and back along the very same points (two
// arcs of a disc's edge, one back over the other, as an icon draws it, and
// a line closed back onto its start) encloses no area at all: like any
// closed contour enclosing no area, it is written open, cut along its
// line, and the summary names it, in millimetres and inches.
TEST(SvgConvert, ClosedSubpathOfNoAreaIsWrittenOpenAndNamed) {
  ConfirmFn yes = [](const std::string&) { return true; };
  testutil::write_file(
      "sliver.svg",
      svg_doc("<circle cx=\"11\" cy=\"11\" r=\"11\"/>"
              "<path d=\"M3.34 18.879a11 11 0 0 1-.078-.074 11 11 0 0 0 .078.074z\"/>"
              "<path d=\"M40 2 L50 2 Z\"/>",
              "width=\"582.083mm\" height=\"582.083mm\" viewBox=\"0 0 22 22\""));
  for (int unit : {1, 0}) {
    SCOPED_TRACE(unit);
    ConvertResult r = convert_svg("sliver.svg", 600, unit, yes);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.no_area, 2);
    EXPECT_EQ(r.open_contours, 2);
    const std::string said = conversion_summary(r);
    EXPECT_NE(said.find("2 closed contour(s) enclose no area (drawn back over themselves)"), std::string::npos)
        << said;
    int centre = 0, outside = 0;
    for (const JobPart& part : read_job(r.path))
      for (const JobPoly& p : part) (p.side == "CENTRE" ? centre : outside)++;
    EXPECT_EQ(centre, 2);
    EXPECT_EQ(outside, 1);
  }
}

// A fillet of a 16 px icon (emblem-system-symbolic's cog, a curve of about
// 0.2 mm radius) is flattened into chords that stay within the chord
// deviation of the curve in an inch job as in a millimetre job: whether a
// curve is straight enough for one line is judged in square millimetres,
// not in square inches, which took this one for a line 0.02 mm off it.
TEST(SvgReader, SmallCurveKeepsTheChordDeviationInBothUnits) {
  const int unit = TABLE_im;
  // The curve in px, y down, and the straight lines that close it.
  const double c[8] = {4.042969, 1.351563, 3.78125, 1.308595, 3.511719, 1.371095, 3.300781, 1.527345};
  const std::string doc = svg_doc(
      "<path d=\"M4.042969 1.351563 c -0.261719 -0.042968 -0.53125 0.019532 -0.742188 0.175782 L3.3 4 L4.04 4 Z\"/>\n",
      "width=\"16\" height=\"16\"");
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    const double mm = table_im ? 1 : 25.4;  // millimetres in the job unit
    import("fillet.svg", doc, 16 / 96.0 * 25.4 / mm, table_im ? "mm" : "in");
    const std::vector<JobPart> parts = read_job("fillet.jb");
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].size(), 1u);
    // The curve in job millimetres: y up from the page's top edge at y 0
    // less the page height.
    auto curve = [&](double t) {
      const double s = 1 - t, px = 25.4 / 96;
      const double x = s * s * s * c[0] + 3 * s * s * t * c[2] + 3 * s * t * t * c[4] + t * t * t * c[6];
      const double y = s * s * s * c[1] + 3 * s * s * t * c[3] + 3 * s * t * t * c[5] + t * t * t * c[7];
      return std::make_pair(x * px, (16 - y) * px);
    };
    int chords = 0;
    double worst = 0;
    for (const std::string& e : parts[0][0].entities) {
      const std::vector<std::string> it = split(e, ' ');
      ASSERT_EQ(it.size(), 7u) << e;
      const double x1 = numtext::to_double(it[0]) * mm, y1 = numtext::to_double(it[1]) * mm;
      const double x2 = numtext::to_double(it[3]) * mm, y2 = numtext::to_double(it[4]) * mm;
      // Only the chords of the curve (the closing lines lie below it).
      if (std::min(y1, y2) < (16 - 1.53) * 25.4 / 96 - 1e-3) continue;
      ++chords;
      // The curve between the chord's ends, against the chord.
      for (int i = 0; i <= 2000; ++i) {
        const std::pair<double, double> p = curve(i / 2000.0);
        const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
        const double u = l2 > 0 ? ((p.first - x1) * dx + (p.second - y1) * dy) / l2 : 0;
        if (u < 0 || u > 1) continue;
        worst = std::max(worst, std::fabs((p.first - x1) * dy - (p.second - y1) * dx) / std::sqrt(l2));
      }
    }
    EXPECT_GE(chords, 2);
    EXPECT_LE(worst, CHORD_DEVIATION_MM + 1e-4);
  }
  TABLE_im = unit;
  setoptions2();
}

// Over seeded star-shaped outlines of 5 to 12 corners, some corners drawn
// with a loop far smaller than the joining tolerance (a curl that leaves
// the corner and comes back through it, or a spike past the corner and
// back to the next edge, such as icons' rounded numbers leave): each
// outline comes out as one contour that does not cross itself, of the
// drawn area within what the loops enclose, and with no line more than
// the drawing has.  VAD_SVG_LOOP_RUNS sets the number of outlines (200).
TEST(SvgReader, SmallLoopsAtCornersLeaveOneContourThatDoesNotCrossItself) {
  const int unit = TABLE_im;
  long runs = 200;
  if (const char* n = std::getenv("VAD_SVG_LOOP_RUNS")) runs = std::atol(n);
  for (long r = 0; r < runs; ++r) {
    SCOPED_TRACE("seed " + std::to_string(r));
    std::mt19937 rng(static_cast<unsigned>(r));
    auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    TABLE_im = static_cast<int>(r % 2);
    setoptions2();
    const int n = 5 + static_cast<int>(rng() % 8);
    // Corners in turn about (200, 200), less than half a turn apart: a
    // simple outline.
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(2 * M_PI * (i + uniform(0, 0.8)) / n);
    const bool reversed = rng() % 2;
    if (reversed) std::reverse(angles.begin(), angles.end());
    std::vector<std::pair<double, double>> p;
    for (double a : angles) {
      const double radius = uniform(40, 80);
      p.emplace_back(200 + radius * std::cos(a), 200 + radius * std::sin(a));
    }
    // The drawn points, loops and all.
    std::vector<std::pair<double, double>> drawn{p[0]};
    auto pt = [](double x, double y) { return numtext::fixed(x, 6) + " " + numtext::fixed(y, 6); };
    std::string d = "M" + pt(p[0].first, p[0].second);
    auto to = [&](double x, double y) {
      // As the path gives it: six decimals.
      x = numtext::to_double(numtext::fixed(x, 6)), y = numtext::to_double(numtext::fixed(y, 6));
      d += " L" + pt(x, y);
      drawn.emplace_back(x, y);
    };
    int loops = 0;
    for (int i = 1; i <= n; ++i) {
      const auto& a = p[i - 1];
      const auto& b = p[i % n];
      to(b.first, b.second);
      if (i == n || rng() % 3 != 0) continue;
      ++loops;
      // Units of 0.1 px (0.026 mm) about the corner b.
      const double ux = (b.first - a.first) / std::hypot(b.first - a.first, b.second - a.second);
      const double uy = (b.second - a.second) / std::hypot(b.first - a.first, b.second - a.second);
      const double s = uniform(0.02, 0.1), t = uniform(-0.03, 0.03);
      to(b.first + s * ux - t * uy, b.second + s * uy + t * ux);
      // A curl comes back through the corner itself; a spike on past the
      // corner, a little off the edge's line, goes on to the next corner.
      if (rng() % 2) {
        to(b.first + s * uy, b.second - s * ux);
        to(b.first, b.second);
      }
    }
    // The drawn area (px²), a loop that crosses counted against it.
    double area = 0;
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
      area += drawn[i].first * drawn[i + 1].second - drawn[i + 1].first * drawn[i].second;
    area = std::fabs(area) / 2;
    d += " Z";
    const double mm = TABLE_im ? 1 : 1 / 25.4;  // one millimetre in the job unit
    import("loops.svg", svg_doc("<path d=\"" + d + "\"/>\n", "width=\"400\" height=\"400\""), 100 * mm,
           TABLE_im ? "mm" : "in");
    const std::vector<JobPart> parts = read_job("loops.jb");
    ASSERT_EQ(parts.size(), 1u) << d;
    ASSERT_EQ(parts[0].size(), 1u) << d;
    const JobPoly& c = parts[0][0];
    EXPECT_EQ(c.side, "OUTSIDE") << d;
    EXPECT_LE(c.entities.size(), static_cast<std::size_t>(n + loops)) << d;
    std::vector<entity> es;
    for (const std::string& e : c.entities) es.emplace_back(e);
    EXPECT_FALSE(contour_crosses_itself(es)) << d;
    // px² in the job unit: each loop encloses less than (0.1 px)², and the
    // job writes the area with six digits.
    const double px = 25.4 / 96 * mm;
    EXPECT_NEAR(std::fabs(c.area), area * px * px, loops * 0.02 * px * px + 1e-5 * std::fabs(c.area)) << d;
  }
  TABLE_im = unit;
  setoptions2();
}

// The size of the SVG pixel is named where the drawing's size depends on it,
// and only there.
TEST(SvgConvert, PixelSizeIsNamedOnlyWhereALengthIsReadInPx) {
  struct Case {
    const char* what;
    const char* svg;
    bool px;
  } cases[] = {
      {"user units alone", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"96\" height=\"48\"/></svg>", true},
      {"sized in mm through the viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\">"
       "<rect width=\"40\" height=\"20\"/></svg>",
       false},
      {"sized in pt through the viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"72pt\" height=\"36pt\" viewBox=\"0 0 720 360\">"
       "<path d=\"M0 0L720 0L720 360Z\"/></svg>",
       false},
      {"shapes in mm, no viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"40mm\" height=\"20mm\"/></svg>", false},
      {"sized in mm, without a viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"50mm\"><rect width=\"40\" height=\"20\"/>"
       "</svg>",
       true},
      {"sized in px through the viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200px\" height=\"100px\" viewBox=\"0 0 100 50\">"
       "<rect width=\"40\" height=\"20\"/></svg>",
       true},
  };
  for (const Case& c : cases) {
    testutil::write_file("p.svg", c.svg);
    EXPECT_EQ(svg_reads_px("p.svg"), c.px) << c.what;
    ConvertResult r = convert_svg("p.svg", 48, 1, nullptr);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
    EXPECT_EQ(conversion_summary(r).find("Lengths in px were read at 96 px per inch (25.4 mm).") != std::string::npos,
              c.px)
        << c.what << ": " << conversion_summary(r);
  }
}
