// Drawn contours as the cut takes them, from either format, in millimetre
// and inch jobs, near the origin and 940 mm up the table:
// - a hole whose path ends 0.0016 mm past its start, crossing its first
//   line there (or short of it), is closed at the corner of its last and
//   first lines as the DXF reader closes its chains, and cut;
// - a hole whose path ends with a stub of 0.0009 mm running straight on
//   into its first line keeps no such stub and is cut;
// - the same vertices written as a DXF give the same job contour;
// - a line drawn on an outline's edge (within the chord deviation) is left
//   out and named, one 0.05, 0.2 or 0.5 mm inside it is cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../cam/both_units.h"
#include "chain_loops.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "gcodegen.h"
#include "jobfile.h"
#include "machines.h"
#include "numtext.h"
#include "settings.h"
#include "testutil.h"

namespace {

using both_units::in_both_units;
using dxftest::Pairs;
using dxftest::operator+;

bool yes(const std::string&) { return true; }

// Millimetres of the drawings into the job unit (an inch job reads them
// at 1/25.4).
const char* scale_text(int table_im) { return table_im ? "1" : "0.03937007874015748"; }

typedef std::vector<std::pair<double, double>> Points;

// An SVG drawing in millimetres (y down) with its top edge at y = base_y
// (millimetres) in the job.
drawing svg_job(const std::string& name, const std::string& body, int table_im, double base_y, std::string* message) {
  testutil::write_file(name + ".svg",
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300mm\" height=\"200mm\" "
                       "viewBox=\"0 0 300 200\">\n" +
                           body + "</svg>\n");
  const ConvertResult r = convert_svg(name + ".svg", table_im ? base_y : base_y / 25.4, table_im, yes);
  EXPECT_TRUE(r.ok) << r.message;
  if (message) *message = r.message;
  return r.ok ? readfile(r.path) : drawing();
}

drawing dxf_job(const std::string& name, const Pairs& entities, int table_im, std::string* message) {
  testutil::write_file(name + ".dxf", dxftest::dxf_file(entities));
  DXF reader;
  const ConvertResult r = convert_dxf(reader, name + ".dxf", scale_text(table_im), yes);
  EXPECT_TRUE(r.ok) << r.message;
  if (message) *message = r.message;
  return r.ok ? readfile(r.path) : drawing();
}

program_result build(const drawing& d, double k) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  return build_program(d, read_templates(machine), "ARC", "ARC", substitution_pairs(read_param_pairs(PARAMETER_FILE)),
                       k, 2 * k);
}

const polyline* first_of_side(const drawing& d, const std::string& side) {
  for (const part& p : d.parts)
    for (const polyline& pl : p.polylines)
      if (pl.cut_type == side) return &pl;
  return nullptr;
}

std::string path_data(const Points& p, bool z) {
  std::string s = "M";
  for (std::size_t i = 0; i < p.size(); ++i)
    s += (i ? " L " : " ") + numtext::general(p[i].first, 9) + "," + numtext::general(p[i].second, 9);
  return s + (z ? " z" : "");
}

struct Hole {
  const char* name;
  Points pts;  // SVG millimetres, y down
  bool z;      // closed by the path's closepath
};

// Inside a plate of 100 by 100: a hole whose last line (from (48, 61))
// crosses its first line (40, 60)-(40, 57) 0.0005 mm from the start and
// ends 0.0017 mm beyond it; one whose last line stops 0.0015 mm short of
// the start; one whose path ends with a stub of 0.0009 mm straight on
// into its first line.
const Hole HOLES[] = {
    {"overshoot", {{40, 60}, {40, 57}, {48, 57}, {48, 61}, {39.9985, 59.9993}}, false},
    {"undershoot", {{40, 60}, {40, 57}, {48, 57}, {48, 61}, {40.001488, 60.000186}}, false},
    {"stub", {{40, 60}, {40, 57}, {48, 57}, {48, 60.0009}, {40, 60.0009}, {40, 60}}, true},
};

const std::string PLATE = "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>\n";

double length_of(const entity& e) { return std::hypot(e.x2 - e.x1, e.y2 - e.y1); }

}  // namespace

TEST(ClosingJoint, SvgHoleEndingPastItsStartOrWithAStubIsClosedAtItsCornerAndCut) {
  in_both_units([&](int table_im, double u) {
    for (double base_y : {200.0, 1000.0}) {
      for (const Hole& h : HOLES) {
        SCOPED_TRACE(std::string(h.name) + " base " + numtext::general(base_y));
        const std::string name = std::string(h.name) + (table_im ? "_mm" : "_in");
        std::string message;
        const drawing d =
            svg_job(name, PLATE + "<path d=\"" + path_data(h.pts, h.z) + "\"/>\n", table_im, base_y, &message);
        const polyline* hole = first_of_side(d, "INSIDE");
        ASSERT_NE(hole, nullptr) << message;
        const std::vector<entity>& es = hole->entities;
        ASSERT_FALSE(es.empty());
        // Closed onto its start, and no element shorter than a
        // hundredth of a millimetre: no overshoot, no stub.
        EXPECT_LE(std::hypot(es.back().x2 - es.front().x1, es.back().y2 - es.front().y1), SAME_POINT);
        for (const entity& e : es) EXPECT_GT(length_of(e), 0.01 * u) << e.text;
        EXPECT_EQ(message.find("cross"), std::string::npos) << message;
        for (double k : {0.05, 0.5}) {
          const program_result r = build(d, k * u);
          EXPECT_EQ(r.contours, 2) << program_notice(r);
          EXPECT_TRUE(r.left_out.empty() && r.crossing.empty()) << "kerf " << k << ": " << program_notice(r);
        }
        // The same vertices as a DXF polyline (closed where the path is
        // closed, open where it only comes back near its start): the same
        // job contour.
        std::vector<dxftest::Vertex> v;
        for (const auto& p : h.pts) v.push_back({p.first, base_y - p.second, 0});
        if (h.z) v.pop_back();  // the path's last point is its start
        const Pairs plate = dxftest::line(0, base_y - 100, 100, base_y - 100) +
                            dxftest::line(100, base_y - 100, 100, base_y) + dxftest::line(100, base_y, 0, base_y) +
                            dxftest::line(0, base_y, 0, base_y - 100);
        const drawing dd = dxf_job(name + "_dxf", plate + dxftest::lwpolyline(v, h.z ? 1 : 0), table_im, nullptr);
        const polyline* dhole = first_of_side(dd, "INSIDE");
        ASSERT_NE(dhole, nullptr) << job_file_text(dd);
        ASSERT_EQ(dhole->entities.size(), es.size());
        for (std::size_t i = 0; i < es.size(); ++i) {
          const entity& a = es[i];
          const entity& b = dhole->entities[i];
          EXPECT_EQ(a.type, b.type);
          EXPECT_LE(std::hypot(a.x1 - b.x1, a.y1 - b.y1), 3e-6) << a.text << " / " << b.text;
          EXPECT_LE(std::hypot(a.x2 - b.x2, a.y2 - b.y2), 3e-6) << a.text << " / " << b.text;
        }
      }
    }
  });
}

// Lines drawn on or beside the right edge of a 50 by 50 plate, from
// (50 - d, 10) to (50 - d, 30): on the edge, and within the chord
// deviation of it, they are left out and named (the edge is cut once);
// 0.05, 0.2 and 0.5 mm inside it they are slits of their own and cut.
TEST(LineOnEdge, OnlyALineOnTheEdgeIsLeftOutAsDrawnOverIt) {
  const Pairs square = dxftest::line(0, 0, 50, 0) + dxftest::line(50, 0, 50, 50) + dxftest::line(50, 50, 0, 50) +
                       dxftest::line(0, 50, 0, 0);
  struct Case {
    double d;
    bool left_out;
  };
  const Case cases[] = {{0, true}, {0.005, true}, {0.05, false}, {0.2, false}, {0.5, false}};
  in_both_units([&](int table_im, double u) {
    const std::string words = "1 line(s) drawn over an outline's edge were left out (each lies on the edge, within " +
                              std::string(table_im ? "0.01 mm" : "0.000393701 inch") + " of it)";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.d);
      const std::string name = std::string("slit") + (table_im ? "_mm" : "_in");
      std::string dxf_message, svg_message;
      const drawing dx = dxf_job(name, square + dxftest::line(50 - c.d, 10, 50 - c.d, 30), table_im, &dxf_message);
      const drawing sv = svg_job(name,
                                 "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n<path d=\"M " +
                                     numtext::general(50 - c.d) + ",20 V 40\"/>\n",
                                 table_im, 200, &svg_message);
      for (const std::string& m : {dxf_message, svg_message})
        EXPECT_EQ(m.find(words) != std::string::npos, c.left_out) << m;
      for (const drawing* d : {&dx, &sv}) {
        EXPECT_EQ(first_of_side(*d, "CENTRE") == nullptr, c.left_out);
        if (c.left_out) continue;
        // The slit is cut along its line, the plate round its edge.
        const program_result r = build(*d, 0.02 * u);
        EXPECT_EQ(r.contours, 2) << program_notice(r);
      }
    }
    // An arc path drawn over a circle's edge, each flattened on its own,
    // lies on it within the chord deviation: left out and named.
    std::string message;
    const drawing d = svg_job("arc_over_circle", "<circle cx=\"50\" cy=\"50\" r=\"30\"/>\n"
                              "<path d=\"M 80,50 A 30 30 0 0 1 50,80\"/>\n",
                              table_im, 200, &message);
    EXPECT_NE(message.find(words), std::string::npos) << message;
    EXPECT_EQ(first_of_side(d, "CENTRE"), nullptr);
  });
}

// Two lenses of arcs meeting at tips 0.141 mm apart, in a frame of lines
// (librecad's algoritm/alg13.dxf):
// - a lens of two arcs with a line drawn across its gap is closed by that
//   line;
// - the circles of two arcs whose ends lie the gap apart only come within
//   the joining tolerance of each other there: a lens of them alone
//   closes over the gap by the straight bridge the cut takes, its arcs
//   not joined at a point off one of their circles (which left an arc
//   0.12 mm off its circle at its end, its radius disagreeing with it);
// - in the whole drawing the chaining takes the frame's arcs at the tip,
//   and the line lies on the bridge of the lens closed over the gap: it
//   is left out as drawn over the edge (and cut once, with the lens).
TEST(LineOnEdge, LensClosingGapAndTheLineAcrossIt) {
  const Pairs lens = dxftest::arc(30, -34.5, 20, 115.624099, 120) + dxftest::arc(10, 0, 20, 300, 304.57851);
  const Pairs line = dxftest::line(20, -17.179492, 20, -17.320508);
  // The whole drawing in its own order.
  const Pairs alg13 = dxftest::line(30, -14.5, 30, 0) + line + dxftest::arc(30, -34.5, 20, 90, 115.624099) +
                      dxftest::arc(30, -34.5, 20, 120, 124.57851) + dxftest::arc(30, -34.5, 20, 115.624099, 120) +
                      dxftest::line(0, 0, 30, 0) + dxftest::line(0, 0, 0, -17.320508) +
                      dxftest::arc(10, 0, 20, 300, 304.57851) + dxftest::arc(10, 0, 20, 295.624099, 300) +
                      dxftest::arc(10, 0, 20, 240, 295.624099);
  in_both_units([&](int table_im, double u) {
    const std::string unit = table_im ? "_mm" : "_in";
    auto arcs_on_their_circles = [&](const drawing& d) {
      for (const part& p : d.parts)
        for (const polyline& pl : p.polylines)
          for (const entity& e : pl.entities) {
            if (e.type != "A") continue;
            EXPECT_NEAR(std::hypot(e.x1 - e.xc, e.y1 - e.yc), e.r, 3e-6) << e.text;
            EXPECT_NEAR(std::hypot(e.x2 - e.xc, e.y2 - e.yc), e.r, 3e-6) << e.text;
            EXPECT_NEAR(e.r, 20 * u, 3e-6) << e.text;
          }
      std::vector<std::string> notes;
      testutil::write_file("lens_again.jb", job_file_text(d));
      readfile("lens_again.jb", &notes);
      EXPECT_TRUE(notes.empty()) << notes.front();
    };
    std::string message;
    drawing d = dxf_job("lens_line" + unit, lens + line, table_im, &message);
    EXPECT_EQ(message, "");
    const polyline* outline = first_of_side(d, "OUTSIDE");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->entities.size(), 3u);
    d = dxf_job("lens" + unit, lens, table_im, &message);
    outline = first_of_side(d, "OUTSIDE");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->entities.size(), 2u);
    arcs_on_their_circles(d);
    d = dxf_job("alg13" + unit, alg13, table_im, &message);
    EXPECT_NE(message.find("1 line(s) drawn over an outline's edge were left out"), std::string::npos) << message;
    arcs_on_their_circles(d);
  });
}
