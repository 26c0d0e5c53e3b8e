// Drawings converted from SVG, DXF and traced bitmaps, through the written
// program in millimetres and inches: every drawn loop is one closed contour
// with the side its containment gives, and no pierce point or cutting move
// lies in the material of a part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../io/svg_bitmap.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "geom_contour.h"
#include "jobfile.h"
#include "kerf_path.h"
#include "machines.h"
#include "numtext.h"
#include "self_contact.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"

namespace {

struct UnitSetup {
  int unit = TABLE_im;
  ~UnitSetup() {
    TABLE_im = unit;
    setoptions2();
  }
};

bool yes(const std::string&) { return true; }

std::string svg_mm(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\">\n" +
         body + "</svg>\n";
}

std::string dxf_line(double x1, double y1, double x2, double y2) {
  return "0\nLINE\n8\n0\n10\n" + numtext::general(x1) + "\n20\n" + numtext::general(y1) + "\n30\n0\n11\n" +
         numtext::general(x2) + "\n21\n" + numtext::general(y2) + "\n31\n0\n";
}

std::string dxf_file(const std::string& entities) {
  return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// An open LWPOLYLINE through the points.
std::string dxf_open_polyline(const std::vector<std::pair<double, double>>& points) {
  std::string s = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(points.size()) + "\n70\n0\n";
  for (const auto& p : points) s += "10\n" + numtext::general(p.first) + "\n20\n" + numtext::general(p.second) + "\n";
  return s;
}

// A square of four LINEs from (x, y), side s, whose top line stops `gap`
// short of the top left corner.
std::string gapped_square(double x, double y, double s, double gap) {
  return dxf_line(x, y, x + s, y) + dxf_line(x + s, y, x + s, y + s) + dxf_line(x + s, y + s, x + gap, y + s) +
         dxf_line(x, y + s, x, y);
}

// A round hole of `n` LINEs about (cx, cy).
std::string polygon_hole(double cx, double cy, double r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.14159265358979323846 * i / n, b = 2 * 3.14159265358979323846 * (i + 1) / n;
    s += dxf_line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b));
  }
  return s;
}

// The job a conversion wrote, or an empty drawing.
drawing converted(const ConvertResult& r) {
  EXPECT_TRUE(r.ok) << r.message;
  if (!r.ok) return drawing();
  return readfile(r.path);
}

// The job of a drawing converted in the job unit table_im; `message` gets
// what the conversion told.
drawing convert_svg_text(const std::string& name, const std::string& svg, int table_im,
                         std::string* message = nullptr) {
  testutil::write_file(name + ".svg", svg);
  const ConvertResult r = convert_svg(name + ".svg", table_im ? 1000 : 40, table_im, yes);
  if (message) *message = r.message;
  return converted(r);
}

drawing convert_dxf_text(const std::string& name, const std::string& dxf, int table_im,
                         std::string* message = nullptr) {
  testutil::write_file(name + ".dxf", dxf);
  DXF reader;
  const ConvertResult r = convert_dxf(reader, name + ".dxf", table_im ? "1" : "0.03937007874015748", yes);
  if (message) *message = r.message;
  return converted(r);
}

// The sides of each part's contours, in job order.
std::vector<std::vector<std::string>> sides(const drawing& d) {
  std::vector<std::vector<std::string>> out;
  for (const part& p : d.parts) {
    out.emplace_back();
    for (const polyline& pl : p.polylines) out.back().push_back(pl.cut_type);
  }
  return out;
}

// Whether (x, y) lies in the material of part p: inside its outline and in
// none of its holes.
bool in_material(const part& p, double x, double y) {
  bool in_outline = false, in_hole = false;
  for (polyline pl : p.polylines) {
    pl.generate_poly_broken(24);
    if (!pip(pl.broken, x, y)) continue;
    if (pl.cut_type == "OUTSIDE") in_outline = true;
    if (pl.cut_type == "INSIDE") in_hole = true;
  }
  return in_outline && !in_hole;
}

// Builds the program at kerf k and lead dist through the shipped machine of
// the unit and checks it: every contour cut, no notice, every cutting move
// ending at the kerf from its own contour (at a mitre up to twice that) and
// outside the material, every pierce point outside the material, and the
// interpreter takes the file.
void expect_cut_on_its_side(const drawing& d, double k, double dist, const std::string& name) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  program_result r = build_program(d, read_templates(machine), "ARC", "ARC",
                                   substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, dist);
  int contours = 0;
  for (const part& p : d.parts) contours += static_cast<int>(p.polylines.size());
  EXPECT_EQ(r.contours, contours);
  EXPECT_EQ(program_notice(r), "");
  std::size_t pi = 0, qi = 0;
  int q = -1;
  for (const gcodeline& row : gcode_file) {
    if (row.tag == "T") {
      ++q;
      // The part and contour the comment row names.
      std::size_t seen = 0;
      for (pi = 0; pi < d.parts.size(); ++pi) {
        if (static_cast<int>(seen + d.parts[pi].polylines.size()) > q) break;
        seen += d.parts[pi].polylines.size();
      }
      qi = static_cast<std::size_t>(q) - seen;
      continue;
    }
    if (q < 0 || pi >= d.parts.size()) continue;
    const part& p = d.parts[pi];
    if (row.tag == "*") {
      EXPECT_FALSE(in_material(p, row.x2, row.y2)) << "pierce point of contour " << q << ": " << row.text;
    }
    if (row.tag != "B" && row.tag != "C" && row.tag != "A") continue;
    EXPECT_FALSE(in_material(p, row.x2, row.y2)) << "contour " << q << ": " << row.text;
    const double from = distance_to_elements(p.polylines[qi].entities, row.x2, row.y2);
    // At the kerf, or at an outer corner's mitre up to twice as far.
    EXPECT_GE(from, k * (1 - 1e-3)) << "contour " << q << ": " << row.text;
    EXPECT_LE(from, 2 * k * (1 + 1e-3)) << "contour " << q << ": " << row.text;
  }
  const std::string nc = nc_text(gcode_file);
  const std::vector<std::string> problems = gcodecheck::check_nc_text(nc);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  ASSERT_TRUE(textfile::write_whole(name + ".nc", nc));
  std::string log;
  const int rc = gcodecheck::run_interpreter(name + ".nc", log);
  if (rc == -1) {
    ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
    return;
  }
  EXPECT_EQ(rc, 0) << log;
}

typedef std::vector<std::vector<std::string>> Sides;

// Runs check(table_im, u) in a millimetre job and in an inch job, with the
// shipped machines and parameters at hand; u is a millimetre in the unit.
template <class Check>
void in_both_units(Check check) {
  UnitSetup keep;
  testutil::copy_shipped_data();
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    check(table_im, table_im ? 1.0 : 1 / 25.4);
  }
}

}  // namespace

// Small round holes, drawn as SVG arcs and circles or as DXF lines, are
// each one closed hole of their part; a lone small circle is one part.
TEST(ConvertedJobs, SmallRoundHolesAreWholeHolesOfTheirPart) {
  const std::string plate =
      "<path d=\"M10 10 H90 V70 H10 Z M20 20 m2 0 a2 2 0 1 0 -4 0 a2 2 0 1 0 4 0 Z\"/>\n"
      "<circle cx=\"40\" cy=\"40\" r=\"2\"/>\n<circle cx=\"60\" cy=\"40\" r=\"1.5\"/>\n"
      "<circle cx=\"80\" cy=\"40\" r=\"2.5\"/>\n";
  const Sides plate_sides{{"INSIDE", "INSIDE", "INSIDE", "INSIDE", "OUTSIDE"}};
  in_both_units([&](int table_im, double u) {
    struct Case {
      const char* name;
      drawing d;
      Sides sides;
    } cases[] = {
        {"plate", convert_svg_text("plate", svg_mm(plate), table_im), plate_sides},
        {"circle", convert_svg_text("circle", svg_mm("<circle cx=\"50\" cy=\"50\" r=\"2\"/>\n"), table_im),
         {{"OUTSIDE"}}},
        {"dxf_hole",
         convert_dxf_text("dxf_hole",
                          dxf_file(dxf_line(0, 0, 20, 0) + dxf_line(20, 0, 20, 20) + dxf_line(20, 20, 0, 20) +
                                   dxf_line(0, 20, 0, 0) + polygon_hole(10, 10, 2, 64)),
                          table_im),
         {{"INSIDE", "OUTSIDE"}}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(sides(c.d), c.sides);
      for (const part& p : c.d.parts)
        for (const polyline& pl : p.polylines) EXPECT_NE(pl.area, 0);  // closed
      expect_cut_on_its_side(c.d, 0.5 * u, 1 * u, std::string(c.name) + (table_im ? "_mm" : "_in"));
    }
  });
}

// A bitmap of a disc with a round hole, traced at 300 dpi, is one part: the
// disc with its hole, its area that of the disc.
TEST(ConvertedJobs, TracedDiscKeepsItsHole) {
  ASSERT_TRUE(svgtest::write_bmp("ring.bmp", svgtest::disc(200, 160, 40), 11811, 11811));
  const ConvertResult t = trace_bitmap("ring.bmp", yes);
  ASSERT_TRUE(t.ok) << t.message;
  in_both_units([&](int table_im, double u) {
    const drawing d = converted(convert_svg(t.path, table_im ? 1000 : 40, table_im, yes));
    ASSERT_EQ(sides(d), (Sides{{"INSIDE", "OUTSIDE"}}));
    // 160 pixels at 300 dpi: a disc 13.55 mm across.
    const double r = 80 / 300.0 * 25.4 * u;
    // The traced edge follows the pixels: within a hundredth.
    const double area = 3.14159265358979 * r * r;
    EXPECT_NEAR(d.parts[0].polylines[1].area, area, 0.01 * area);
    expect_cut_on_its_side(d, 0.5 * u, 1 * u, table_im ? "ring_mm" : "ring_in");
  });
}

// A square far from the origin whose top line stops 0.2 mm short is closed
// over the gap and cut on the scrap side: outside as an outline, inside as
// a hole.
TEST(ConvertedJobs, SquareClosedOverAGapIsCutOnItsSide) {
  in_both_units([&](int table_im, double u) {
    const drawing outline = convert_dxf_text("gap_outline", dxf_file(gapped_square(1000, 1000, 10, 0.2)), table_im);
    ASSERT_EQ(sides(outline), (Sides{{"OUTSIDE"}}));
    EXPECT_NEAR(outline.parts[0].polylines[0].area, 100 * u * u, 0.1 * u * u);
    expect_cut_on_its_side(outline, 1 * u, 2 * u, table_im ? "gap_outline_mm" : "gap_outline_in");
    const drawing hole = convert_dxf_text(
        "gap_hole", dxf_file(gapped_square(980, 980, 50, 0) + gapped_square(1000, 1000, 10, 0.2)), table_im);
    ASSERT_EQ(sides(hole), (Sides{{"INSIDE", "OUTSIDE"}}));
    EXPECT_NEAR(hole.parts[0].polylines[0].area, -100 * u * u, 0.1 * u * u);
    expect_cut_on_its_side(hole, 1 * u, 2 * u, table_im ? "gap_hole_mm" : "gap_hole_in");
  });
}

// Loops the chaining used to break up: a house drawn as an open polyline
// and a LINE whose ends lie 0.05 mm below the polyline's, and a round loop
// of LINEs shorter than the tolerance where the first record within the
// tolerance of an end is not the one that meets it.  Each is one closed
// contour cut on its side, alone as an outline, in a plate as a hole.
TEST(ConvertedJobs, LoopsOfPolylinesAndShortLinesAreClosedAndCutOnTheirSide) {
  // (A house rather than a triangle: a hole's acute corner is a neck of
  // its own the tool does not reach.)
  const std::string house =
      dxf_open_polyline({{-10, 30}, {-10, 40}, {0, 50}, {10, 40}, {10, 30}}) + dxf_line(-10, 29.95, 10, 29.95);
  // 120 LINEs of 0.157 mm round a circle of radius 3, in order but for
  // two neighbours listed the other way round: the first record met within
  // the tolerance of the end before them is the second of them, 0.157 mm
  // off; taking it left the first a dead end and the loop two open pieces.
  std::string round;
  {
    std::vector<std::string> lines;
    const int n = 120;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / n, b = 2 * 3.14159265358979323846 * (i + 1) / n;
      lines.push_back(dxf_line(3 * std::cos(a), 40 + 3 * std::sin(a), 3 * std::cos(b), 40 + 3 * std::sin(b)));
    }
    std::swap(lines[60], lines[61]);
    for (const std::string& l : lines) round += l;
  }
  const std::string plate = gapped_square(-30, 10, 60, 0);
  struct Case {
    const char* name;
    std::string entities;
    Sides sides;
    double area;  // of the loop, mm2
  };
  const std::vector<Case> cases = {
      {"house", house, {{"OUTSIDE"}}, 301},
      {"house_hole", plate + house, {{"INSIDE", "OUTSIDE"}}, -301},
      {"round", round, {{"OUTSIDE"}}, 9 * 3.14159265358979},
      {"round_hole", plate + round, {{"INSIDE", "OUTSIDE"}}, -9 * 3.14159265358979},
  };
  in_both_units([&](int table_im, double u) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const drawing d = convert_dxf_text(c.name, dxf_file(c.entities), table_im);
      EXPECT_EQ(sides(d), c.sides);
      if (sides(d) != c.sides) continue;
      EXPECT_NEAR(d.parts[0].polylines[0].area, c.area * u * u, 0.02 * std::fabs(c.area) * u * u);
      expect_cut_on_its_side(d, 0.3 * u, 1 * u, std::string(c.name) + (table_im ? "_mm" : "_in"));
    }
  });
}

// An outline left out for lying beyond what a job file holds takes its
// holes with it, named with it: they never become a part of holes.  The
// plate beside it is cut as usual.
TEST(ConvertedJobs, OutlineLeftOutForItsRangeTakesItsHoles) {
  const std::string svg = svg_mm(
      "<rect id=\"far\" x=\"0\" y=\"0\" width=\"1e12\" height=\"1e12\"/>\n"
      "<rect id=\"inner\" x=\"10\" y=\"10\" width=\"30\" height=\"20\"/>\n"
      "<circle id=\"round\" cx=\"60\" cy=\"20\" r=\"5\"/>\n"
      "<rect id=\"plate\" x=\"-100\" y=\"-100\" width=\"10\" height=\"10\"/>\n");
  const std::string dxf = dxf_file(dxf_line(0, 0, 1e12, 0) + dxf_line(1e12, 0, 1e12, 1e12) +
                                   dxf_line(1e12, 1e12, 0, 1e12) + dxf_line(0, 1e12, 0, 0) +
                                   gapped_square(10, 10, 20, 0) + polygon_hole(60, 20, 5, 32) +
                                   gapped_square(-100, -100, 10, 0));
  in_both_units([&](int table_im, double u) {
    std::string message;
    drawing d = convert_svg_text("far_svg", svg, table_im, &message);
    EXPECT_EQ(sides(d), (Sides{{"OUTSIDE"}}));
    for (const char* part : {"1 contour(s) lie beyond what a job file holds",
                             "<rect id=\"far\">, with its 2 holes: <rect id=\"inner\">; <circle id=\"round\">"})
      EXPECT_NE(message.find(part), std::string::npos) << part << " in:\n" << message;
    EXPECT_EQ(message.find("inside holes"), std::string::npos) << message;
    expect_cut_on_its_side(d, 0.5 * u, 1 * u, table_im ? "far_svg_mm" : "far_svg_in");

    d = convert_dxf_text("far_dxf", dxf, table_im, &message);
    EXPECT_EQ(sides(d), (Sides{{"OUTSIDE"}}));
    for (const char* part : {"1 contour(s) lie beyond what a job file holds", ", with its 2 holes: the contour"})
      EXPECT_NE(message.find(part), std::string::npos) << part << " in:\n" << message;
    EXPECT_EQ(message.find("inside a hole"), std::string::npos) << message;
    expect_cut_on_its_side(d, 0.5 * u, 1 * u, table_im ? "far_dxf_mm" : "far_dxf_in");
  });
}

// A job whose outline was written counter-clockwise and whose hole
// clockwise is cut on the scrap side of each all the same.
TEST(ConvertedJobs, JobContoursWrittenTheOtherWayRoundAreCutOnTheirSide) {
  in_both_units([&](int table_im, double u) {
    auto square = [&](double x, double y, double s, bool ccw, const std::string& side) {
      std::vector<std::pair<double, double>> p{{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
      if (!ccw) std::reverse(p.begin(), p.end());
      polyline pl;
      pl.cut_type = side;
      for (std::size_t i = 0; i < 4; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % 4];
        pl.append(entity(numtext::general(a.first * u) + " " + numtext::general(a.second * u) + " 0 " +
                         numtext::general(b.first * u) + " " + numtext::general(b.second * u) + " 0 D"));
      }
      pl.lead_x = pl.entities[0].midX();
      pl.lead_y = pl.entities[0].midY();
      return pl;
    };
    drawing d;
    part p;
    p.polylines.push_back(square(1010, 1010, 10, false, "INSIDE"));
    p.polylines.push_back(square(1000, 1000, 30, true, "OUTSIDE"));
    d.parts.push_back(p);
    expect_cut_on_its_side(d, 1 * u, 2 * u, table_im ? "turned_mm" : "turned_in");
  });
}

// A subpath that leaves the converter as several contours leaves them whole
// and clean: a window drawn through a slit of no width in its frame is the
// frame's hole, and the frame keeps no spike where the slit ran there and
// back; a brace whose stroke is narrower than the tolerance, close to
// itself at its point, is not cut across there into two contours that
// cross themselves over the gap: it stays one.  Each is cut on its side.
TEST(ConvertedJobs, SubpathCutIntoItsLoopsKeepsNeitherSpikeNorCrossing) {
  // A 12 x 12 frame, its 10 x 8 window reached through a slit of no width
  // from (13, 14) up to (13, 13) and back: in millimetres scaled by ten, and
  // in pixels at 96 an inch, where the slit is shorter than four tolerances.
  const std::string frame =
      "<path d=\"M2 2 L2 14 L13 14 L13 13 L3 13 L3 5 L13 5 L13 13 L13 14 L14 14 L14 2 L3 2 Z\"/>\n";
  const std::string window = svg_mm("<g transform=\"scale(10)\">" + frame + "</g>\n");
  const std::string window_px =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16px\" height=\"16px\" viewBox=\"0 0 16 16\">\n" + frame +
      "</svg>\n";
  const double px = 25.4 / 96;
  // A brace 0.2 mm thick at 96 pixels an inch.
  const std::string brace =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"22px\" height=\"22px\" viewBox=\"0 0 22 22\">\n"
      "<path d=\"m5.427734 4v.591797c-.7107 0-.720703.239159-.720703 1.105469v1.017578c0 .41547-.123616 "
      "1.032712-.722656 1.289062.59904.25635.722656.875556.722656 1.291016v1.00781c0 .86631.009983 1.105469.720703 "
      "1.105469v.591797c-1.06609 0-1.513672-.352246-1.513672-1.253906v-1.222656c0-.556911-.020485-1.201172-.609375"
      "-1.201172h-.304688v-.644532h.304688c.58887 0 .609375-.644261.609375-1.201171v-1.222656c0-.90166.447582-1.253906 "
      "1.513672-1.253906\"/>\n</svg>\n";
  in_both_units([&](int table_im, double u) {
    struct Case {
      const char* name;
      const std::string& svg;
      double scale, kerf;  // millimetres a unit of the frame; kerf offset in millimetres
    } cases[] = {{"window", window, 10, 1}, {"window_px", window_px, px, 0.02}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const drawing framed = convert_svg_text(c.name, c.svg, table_im);
      EXPECT_EQ(sides(framed), (Sides{{"INSIDE", "OUTSIDE"}}));
      if (sides(framed) != Sides{{"INSIDE", "OUTSIDE"}}) continue;
      const double a = c.scale * c.scale * u * u;
      EXPECT_NEAR(framed.parts[0].polylines[0].area, -80 * a, 1e-3 * a);
      EXPECT_NEAR(framed.parts[0].polylines[1].area, 144 * a, 1e-3 * a);
      for (const polyline& pl : framed.parts[0].polylines) EXPECT_FALSE(contour_crosses_itself(pl.entities));
      expect_cut_on_its_side(framed, c.kerf * u, 2 * c.kerf * u, std::string(c.name) + (table_im ? "_mm" : "_in"));
    }

    // Thinner than most kerfs: cut whole, where the kerf fits.
    const drawing stroke = convert_svg_text("brace", brace, table_im);
    EXPECT_EQ(sides(stroke), (Sides{{"OUTSIDE"}}));
    for (const part& p : stroke.parts)
      for (const polyline& pl : p.polylines) EXPECT_FALSE(contour_crosses_itself(pl.entities));
    const program_result r = build_program(stroke, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC",
                                           "ARC", substitution_pairs(read_param_pairs(PARAMETER_FILE)), 0.02 * u,
                                           0.5 * u);
    EXPECT_EQ(r.contours, 1);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.crossing.empty());
    EXPECT_TRUE(gcodecheck::check_nc_text(nc_text(gcode_file)).empty());
  });
}
