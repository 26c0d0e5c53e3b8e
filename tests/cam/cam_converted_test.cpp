// Drawings converted from SVG, DXF and traced bitmaps, through the written
// program in millimetres and inches: every drawn loop is one closed contour
// with the side its containment gives, and no pierce point or cutting move
// lies in the material of a part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../io/dxfreader_testutil.h"
#include "../io/svg_bitmap.h"
#include "both_units.h"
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
#include "../model/model_fixtures.h"
#include "numtext.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"

namespace {

using both_units::in_both_units;
using dxftest::sides;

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


// The contours of a part flattened, with their sides, to ask of many
// points whether they lie in its material.  A contour's gaps (a drawing
// whose loop stops short) are closed straight, as its cut closes them.
struct material {
  std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> flat;  // side, polygon
  explicit material(const part& p) {
    for (polyline pl : p.polylines) {
      pl.generate_poly_broken(24);
      std::vector<std::pair<double, double>> poly;
      for (const std::string& chord : split(pl.broken, '|')) {
        std::vector<double> v;
        for (const std::string& w : split(chord, ' '))
          if (!w.empty()) v.push_back(numtext::to_double(w));
        if (v.size() < 4) continue;
        poly.push_back({v[0], v[1]});
        poly.push_back({v[2], v[3]});
      }
      flat.push_back({pl.cut_type, poly});
    }
  }
  // Whether (x, y) lies inside the outline and in none of the holes.
  bool holds(double x, double y) const {
    bool in_outline = false, in_hole = false;
    for (const auto& f : flat) {
      const auto& P = f.second;
      bool in = false;
      for (std::size_t i = 0, j = P.size() - 1; i < P.size(); j = i++)
        if ((P[i].second > y) != (P[j].second > y) &&
            x < P[j].first + (y - P[j].second) * (P[i].first - P[j].first) / (P[i].second - P[j].second))
          in = !in;
      if (!in) continue;
      if (f.first == "OUTSIDE") in_outline = true;
      if (f.first == "INSIDE") in_hole = true;
    }
    return in_outline && !in_hole;
  }
};

// Every contour of `names` ("PART: p POLY: q", q counted over the job) is
// a hole.
void expect_only_holes_named(const drawing& d, const std::vector<std::string>& names) {
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p)
    for (const polyline& pl : d.parts[p].polylines) {
      const std::string where = "PART: " + std::to_string(p) + " POLY: " + std::to_string(q++);
      if (std::find(names.begin(), names.end(), where) != names.end()) {
        EXPECT_EQ(pl.cut_type, "INSIDE") << where;
      }
    }
}

// Builds the program at kerf k and lead dist through the shipped machine of
// the unit and checks it: every contour cut, no notice, every cutting move
// ending at the kerf from its own contour (at a mitre up to twice that),
// every point of it as a machine reads the row (an arc whose end reads as
// its start is a whole circle) outside the material and at least the kerf
// from its contour, every pierce point outside the material, and the
// interpreter takes the file.
void expect_cut_on_its_side(const drawing& d, double k, double dist, const std::string& name) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  program_result r = build_program(d, read_templates(machine), "ARC", "ARC",
                                   substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, dist);
  int contours = 0;
  for (const part& p : d.parts) contours += static_cast<int>(p.polylines.size());
  EXPECT_EQ(r.contours, contours);
  // A small round hole, or any contour at a lead shorter than the kerf
  // offset, may have no room for a lead whose pierce keeps the kerf from
  // its cut (it is named, and pierced as deep in the scrap as a lead
  // allows, or on the cut where none does); nothing else is named.
  program_result rest = r;
  rest.no_lead.clear();
  rest.shallow.clear();
  EXPECT_EQ(program_notice(rest), "");
  if (dist >= k) {
    expect_only_holes_named(d, r.no_lead);
    expect_only_holes_named(d, r.shallow);
  }
  std::vector<material> parts;
  for (const part& p : d.parts) parts.emplace_back(p);
  // Four decimals printed: a point read from the rows lies up to 0.00015 off.
  const double near = k * (1 - 1e-3) - 1.5e-4;
  std::size_t pi = 0, qi = 0;
  int q = -1;
  double x = 0, y = 0;  // where the machine is, as the rows read
  std::vector<std::pair<double, double>> points;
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
    const double x0 = x, y0 = y;
    const bool moves = !row.cmd.empty() && gcodecheck::move_points(row.text, x0, y0, k, points, x, y);
    if (q < 0 || pi >= d.parts.size()) continue;
    const part& p = d.parts[pi];
    if (row.tag == "*") {
      EXPECT_FALSE(parts[pi].holds(row.x2, row.y2)) << "pierce point of contour " << q << ": " << row.text;
    }
    if (row.tag != "B" && row.tag != "C" && row.tag != "A") continue;
    EXPECT_FALSE(parts[pi].holds(row.x2, row.y2)) << "contour " << q << ": " << row.text;
    const double from = distance_to_elements(p.polylines[qi].entities, row.x2, row.y2);
    // At the kerf, or at an outer corner's mitre up to twice as far.
    EXPECT_GE(from, k * (1 - 1e-3)) << "contour " << q << ": " << row.text;
    EXPECT_LE(from, 2 * k * (1 + 1e-3)) << "contour " << q << ": " << row.text;
    EXPECT_TRUE(moves) << "contour " << q << ": " << row.text;
    for (const auto& m : points) {
      const double along = distance_to_elements(p.polylines[qi].entities, m.first, m.second);
      if (parts[pi].holds(m.first, m.second) || along < near) {
        ADD_FAILURE() << "contour " << q << ": " << row.text << " from " << x0 << ", " << y0 << " passes ("
                      << m.first << ", " << m.second << "), " << along << " from its contour";
        break;
      }
    }
  }
  EXPECT_EQ(gcodecheck::nc_file_problems(nc_text(gcode_file), name + ".nc", std::getenv("CI") != nullptr), "");
}

typedef std::vector<std::vector<std::string>> Sides;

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

namespace {

const double PI = 3.14159265358979323846;

entity line_element(double x1, double y1, double x2, double y2) { return fx::line(x1, y1, x2, y2); }

// The direction of travel of an arc about (cx, cy) at (x, y), as an angle.
double arc_tangent(double cx, double cy, double x, double y, const std::string& dir) {
  const double radial = std::atan2(y - cy, x - cx);
  return radial + (dir == "+" ? PI / 2 : -PI / 2);
}

// A plate 40 by 20 (times u) with round corners of radius 5, written
// clockwise from its bottom edge, whose bottom left corner arc starts at the
// origin turned eps (radians, counter-clockwise positive) against the
// element before it: a bottom line, or with `flat_arc` a flat arc bulging
// downwards, into the corner arc.
std::vector<entity> near_tangent_plate(double u, double eps, bool flat_arc) {
  std::vector<entity> es;
  double t = PI;  // direction at the origin of the element before the corner
  if (flat_arc) {
    const double R = 100 * u, cx = 15 * u, cy = std::sqrt(R * R - cx * cx);
    es.push_back(fx::arc_leaving(30 * u, 0, arc_tangent(cx, cy, 30 * u, 0, "-"), 0, 0, "-"));
    t = arc_tangent(cx, cy, 0, 0, "-");
  } else {
    es.push_back(line_element(30 * u, 0, 0, 0));
  }
  es.push_back(fx::arc_leaving(0, 0, t + eps, -5 * u, 5 * u, "-"));
  es.push_back(line_element(-5 * u, 5 * u, -5 * u, 15 * u));
  es.push_back(fx::arc_leaving(-5 * u, 15 * u, PI / 2, 0, 20 * u, "-"));
  es.push_back(line_element(0, 20 * u, 30 * u, 20 * u));
  es.push_back(fx::arc_leaving(30 * u, 20 * u, 0, 35 * u, 15 * u, "-"));
  es.push_back(line_element(35 * u, 15 * u, 35 * u, 5 * u));
  es.push_back(fx::arc_leaving(35 * u, 5 * u, -PI / 2, 30 * u, 0, "-"));
  return es;
}

polyline contour_from(const std::vector<entity>& es, const std::string& side) {
  polyline pl;
  pl.cut_type = side;
  for (const entity& e : es) pl.append(e);
  pl.findbestposition4lead();
  return pl;
}

// The drawing of a near-tangent plate cut as an outline, or as a hole
// (written counter-clockwise) in a square plate around it.
drawing near_tangent_drawing(const std::vector<entity>& plate, bool hole, double u) {
  drawing d;
  part p;
  if (hole) {
    std::vector<entity> ccw(plate.rbegin(), plate.rend());
    for (entity& e : ccw) e.invert();
    p.polylines.push_back(contour_from(ccw, "INSIDE"));
    p.polylines.push_back(contour_from({line_element(-20 * u, -20 * u, -20 * u, 40 * u),
                                        line_element(-20 * u, 40 * u, 55 * u, 40 * u),
                                        line_element(55 * u, 40 * u, 55 * u, -20 * u),
                                        line_element(55 * u, -20 * u, -20 * u, -20 * u)},
                                       "OUTSIDE"));
  } else {
    p.polylines.push_back(contour_from(plate, "OUTSIDE"));
  }
  d.parts.push_back(p);
  return d;
}

// The plate of a drawn octagon-like block as its job holds it: its bottom
// line runs into a corner arc whose tangent is some 8e-6 off the line's.
std::vector<entity> drawn_block(double u) {
  const char* texts[] = {
      "30 0 0 0 0 0 D",
      "0.000039 5.000039 0 5.000039 269.999554 180.000446 - 0 0 -5 5 A",
      "-5 5 0 -5 15 0 D",
      "0.000039 14.999961 0 5.000039 179.999554 90.000446 - -5 15 0 20 A",
      "0 20 0 30 20 0 D",
      "29.999961 14.999961 0 5.000039 89.999554 0.000446 - 30 20 35 15 A",
      "35 15 0 35 5 0 D",
      "29.999961 5.000039 0 5.000039 359.999554 270.000446 - 35 5 30 0 A"};
  std::vector<entity> es;
  for (const char* t : texts) {
    entity e(t);
    if (u != 1) {
      // The same plate in inches, written with six decimals.
      if (e.type == "D") {
        e = line_element(e.x1 * u, e.y1 * u, e.x2 * u, e.y2 * u);
      } else {
        e = fx::arc_leaving(e.x1 * u, e.y1 * u, fx::direction_at(e, false), e.x2 * u, e.y2 * u, e.dir);
      }
    }
    es.push_back(e);
  }
  return es;
}

// A plate 20 by 20 (times u) whose right edge runs up through the origin,
// where a piece of it is an arc of a circle of radius 10000 about
// (-10000, 0) so short that its ends lie 0.00008 apart, either side of the
// angle 0 of its circle: its offset's angles lie as near either side of 0
// and 360, and its ends print alike.
std::vector<entity> tiny_arc_plate(double u) {
  return {entity("-10000 0 0 10000 359.99999977 0.00000023 + 0 -0.00004 0 0.00004 A"),
          line_element(0, 0.00004, 0, 10 * u), line_element(0, 10 * u, -20 * u, 10 * u),
          line_element(-20 * u, 10 * u, -20 * u, -10 * u), line_element(-20 * u, -10 * u, 0, -10 * u),
          line_element(0, -10 * u, 0, -0.00004)};
}

}  // namespace

// Elements that meet all but tangent (a line or a flat arc into a corner arc
// turned a little either way, as drawings with bulge arcs hold them) are cut
// along their offsets and the true small turn between them: no arc row whose
// end reads as its start, which a machine cuts as a whole circle through the
// part, and every point of every cutting row outside the part at the kerf.
TEST(ConvertedJobs, NearTangentCornersAreCutWithoutAWholeCircle) {
  in_both_units([&](int table_im, double u) {
    struct Case {
      const char* name;
      double eps;
      bool flat_arc;
    };
    const Case cases[] = {{"drawn", 0, false},        {"line_left_8e6", 8e-6, false},
                          {"line_right_8e6", -8e-6, false}, {"line_left_1e9", 1e-9, false},
                          {"line_right_1e9", -1e-9, false}, {"line_right_1e3", -1e-3, false},
                          {"line_left_1e3", 1e-3, false},   {"arc_left_8e6", 8e-6, true},
                          {"arc_right_8e6", -8e-6, true},   {"arc_right_1e4", -1e-4, true},
                          {"arc_left_1e4", 1e-4, true},     {"tiny_arc", 0, false}};
    for (const Case& c : cases) {
      const std::string name = c.name;
      const std::vector<entity> plate = name == "drawn"      ? drawn_block(u)
                                        : name == "tiny_arc" ? tiny_arc_plate(u)
                                                             : near_tangent_plate(u, c.eps, c.flat_arc);
      for (bool hole : {false, true}) {
        for (double kerf : {0.1, 1.5, 3.0}) {
          SCOPED_TRACE(std::string(c.name) + (hole ? " hole" : " outline") + " kerf " + numtext::general(kerf));
          expect_cut_on_its_side(near_tangent_drawing(plate, hole, u), kerf * u, 2 * u,
                                 std::string("near_tangent_") + c.name + (table_im ? "_mm" : "_in"));
        }
      }
    }
  });
}

// The same over seeded plates: the line or flat arc into the corner arc at
// the origin turned 1e-9 to 1e-3 radians either way, at kerfs from 0.1 to
// 3 mm, as outline and as hole.
TEST(ConvertedJobs, SeededNearTangentCornersAreCutWithoutAWholeCircle) {
  in_both_units([&](int table_im, double u) {
    std::mt19937 rng(table_im ? 37 : 38);
    std::uniform_real_distribution<double> power(-9, -3), kerf(0.1, 3);
    for (int seed = 0; seed < 24; ++seed) {
      const double eps = (seed % 2 ? 1 : -1) * std::pow(10.0, power(rng));
      const bool flat_arc = seed % 4 >= 2, hole = seed % 8 >= 4;
      const double k = kerf(rng);
      SCOPED_TRACE("seed " + std::to_string(seed) + " eps " + numtext::general(eps) + (flat_arc ? " arc" : " line") +
                   (hole ? " hole" : " outline") + " kerf " + numtext::general(k));
      expect_cut_on_its_side(near_tangent_drawing(near_tangent_plate(u, eps, flat_arc), hole, u), k * u, 2 * u,
                             table_im ? "seeded_tangent_mm" : "seeded_tangent_in");
    }
  });
}
