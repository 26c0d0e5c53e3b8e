// A job whose arc holds a radius its end points disagree with (a bore of
// radius 30 written with the radius 3): the reader names the arc, its part
// and contour and both radii, takes the arc through its ends as the cut
// runs it, and the program cuts the bore at the kerf from that circle
// without calling it narrower than the tool.  In millimetre and inch jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../cam/both_units.h"
#include "../cam/gcode_check.h"
#include "cutparams.h"
#include "drawing.h"
#include "gcodegen.h"
#include "jobfile.h"
#include "machines.h"
#include "numtext.h"
#include "settings.h"
#include "testutil.h"

namespace {

using both_units::in_both_units;

program_result build(const drawing& d, double k) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  return build_program(d, read_templates(machine), "ARC", "ARC", substitution_pairs(read_param_pairs(PARAMETER_FILE)),
                       k, 2 * k);
}

bool says(const std::vector<std::string>& notes, const std::string& part) {
  for (const std::string& n : notes)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

// The distances from (cx, cy) of every point of the contour's cutting
// moves (tags A and B and the rows between) as a machine reads them.
std::pair<double, double> cut_radii(double cx, double cy, const program_result& r, std::size_t span) {
  double lo = HUGE_VAL, hi = 0, x = 0, y = 0;
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < gcode_file.size(); ++i) {
    const gcodeline& row = gcode_file[i];
    const double x0 = x, y0 = y;
    if (row.cmd.empty() || !gcodecheck::move_points(row.text, x0, y0, 0.01, points, x, y)) continue;
    if (i < r.spans[span].first || i >= r.spans[span].last || (row.tag != "A" && row.tag != "B" && row.tag != "C"))
      continue;
    for (const auto& p : points) {
      const double d = std::hypot(p.first - cx, p.second - cy);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  }
  return {lo, hi};
}

}  // namespace

TEST(JobArcRadius, ArcWhoseRadiusItsEndsDisagreeWithIsNamedAndCutThroughItsEnds) {
  in_both_units([&](int table_im, double u) {
    // Numbers as the program writes an entity's: six decimals.
    auto n = [&](double v) { return std::to_string(v * u); };
    // A plate of 100 by 100 with a bore of radius 30 about (50, 50) as two
    // half arcs, the first written with the radius `r_item`.
    auto job = [&](const std::string& r_item) {
      return "TAVRO\nBEGINPART\nPART_DATA\nBEGINPOLYLINE\nPOLYLINE_DATA\n" + numtext::general(-2827.43 * u * u) +
             " INSIDE " + n(80) + " " + n(50) + " " + n(80) + " " + n(50) + " " + n(80) + " " + n(50) + " " + n(80) +
             " " + n(50) + " 0\n" + n(50) + " " + n(50) + " 0 " + r_item + " 0 180 + " + n(80) + " " + n(50) + " " +
             n(20) + " " + n(50) + " A\n" + n(50) + " " + n(50) + " 0 " + n(30) + " 180 360 + " + n(20) + " " + n(50) +
             " " + n(80) + " " + n(50) + " A\nENDPOLYLINE\nBEGINPOLYLINE\nPOLYLINE_DATA\n" +
             numtext::general(10000 * u * u) + " OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 0 " + n(100) + " 0 D\n0 " + n(100) +
             " 0 " + n(100) + " " + n(100) + " 0 D\n" + n(100) + " " + n(100) + " 0 " + n(100) + " 0 0 D\n" + n(100) +
             " 0 0 0 0 0 D\nENDPOLYLINE\nENDPART\n";
    };
    const std::string name = std::string("bore") + (table_im ? "_mm" : "_in");
    // Sound, the radius written as the ends hold it: nothing to say.
    testutil::write_file(name + "_sound.jb", job(n(30)));
    std::vector<std::string> notes;
    const drawing sound = readfile(name + "_sound.jb", &notes);
    EXPECT_TRUE(notes.empty()) << notes.front();
    // Damaged: radius 3.
    testutil::write_file(name + ".jb", job(n(3)));
    notes.clear();
    const drawing d = readfile(name + ".jb", &notes);
    ASSERT_EQ(d.parts.size(), 1u);
    auto g = [&](double v) { return numtext::general(v * u); };
    EXPECT_TRUE(says(notes, "line 7: the arc of part 1, contour 1 has the radius " + n(3) + ", but its ends lie " +
                                g(30) + " from its centre (" + g(50) + ", " + g(50) +
                                "): it is cut through its ends, radius " + g(30)))
        << (notes.empty() ? "no note" : notes.front());
    const entity& arc = d.parts[0].polylines[0].entities[0];
    EXPECT_NEAR(arc.r, 30 * u, 1e-6);
    // The job written again holds the arc as it is cut, and reads back
    // without a note.
    testutil::write_file(name + "_again.jb", job_file_text(d));
    notes.clear();
    const drawing again = readfile(name + "_again.jb", &notes);
    EXPECT_TRUE(notes.empty()) << notes.front();
    for (const drawing* x : {&again, &sound}) {
      const entity& e = x->parts.at(0).polylines.at(0).entities.at(0);
      EXPECT_NEAR(e.r, arc.r, 1e-6);
      EXPECT_NEAR(e.xc, arc.xc, 1e-6);
      EXPECT_NEAR(e.yc, arc.yc, 1e-6);
    }
    for (double k : {0.75, 1.5}) {
      const program_result r = build(d, k * u);
      EXPECT_EQ(r.contours, 2);
      EXPECT_EQ(program_notice(r), "") << program_notice(r);
      ASSERT_EQ(r.spans.size(), 2u);
      const std::pair<double, double> radii = cut_radii(50 * u, 50 * u, r, 0);
      EXPECT_NEAR(radii.first, (30 - k) * u, 2e-4);
      EXPECT_NEAR(radii.second, (30 - k) * u, 2e-4);
    }
  });
}

// Ends that lie at different distances from the written centre: the
// centre moves onto their bisector, nearest the written one, and the note
// names both distances and the circle taken.
TEST(JobArcRadius, EndsAtTwoDistancesGiveTheCircleThroughBoth) {
  const std::string job =
      "TAVRO\nBEGINPART\nPART_DATA\nBEGINPOLYLINE\nPOLYLINE_DATA\n0 CENTRE 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 10 0 90 + 10 0 0 11 A\nENDPOLYLINE\nENDPART\n";
  testutil::write_file("two_distances.jb", job);
  std::vector<std::string> notes;
  const drawing d = readfile("two_distances.jb", &notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("line 7: the arc of part 1, contour 1 has the radius 10, but its ends lie 10 and 11 from its "
                          "centre (0, 0): it is cut through its ends, radius "),
            std::string::npos)
      << notes[0];
  EXPECT_NE(notes[0].find(" about ("), std::string::npos) << notes[0];
  const entity& e = d.parts.at(0).polylines.at(0).entities.at(0);
  EXPECT_NEAR(std::hypot(e.x1 - e.xc, e.y1 - e.yc), e.r, 1e-12);
  EXPECT_NEAR(std::hypot(e.x2 - e.xc, e.y2 - e.yc), e.r, 1e-12);
  // Of the centres on the bisector, the one nearest the written centre.
  EXPECT_NEAR((e.xc - 5) * 10 + (e.yc - 5.5) * -11, 0, 1e-9);
  EXPECT_NEAR(e.xc * 11 + e.yc * 10, 0, 1e-9);
}
