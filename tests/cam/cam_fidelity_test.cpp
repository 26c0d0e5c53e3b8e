// The written cut against the drawing itself: curves of every size (SVG
// Bezier discs, circles on a large page, circles drawn as many short DXF
// LINEs, small holes of 32 and 64 LINEs) are cut at the kerf from the true
// curve within 0.02 mm, in millimetre and inch jobs, at a fine and a wide
// kerf; corners drawn with an overshoot close into a contour that is cut;
// loops drawn closed stay closed in the job; a loop that truly crosses
// itself is named at conversion and left out of the program; arcs that
// meet tangent are cut across their joint without a loop about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "both_units.h"
#include "chain_loops.h"
#include "convertjob.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxf_jobs.h"
#include "dxfreader.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "geom_bezier.h"
#include "jobfile.h"
#include "machines.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"

namespace {

const double PI = 3.14159265358979323846;
// How far a cut may stray from the kerf line of the drawn edge, in mm.
const double FIDELITY_MM = 0.02;

using both_units::in_both_units;
using dxfjobs::dxf_arc;
using dxfjobs::dxf_circle;
using dxfjobs::dxf_file;
using dxfjobs::dxf_job;
using dxfjobs::dxf_line;
using dxfjobs::dxf_polyline;
using dxfjobs::g;

bool yes(const std::string&) { return true; }

// A page of w x h mm, one user unit a millimetre.
std::string svg_page(double w, double h, const std::string& body) {
  const std::string W = numtext::general(w), H = numtext::general(h);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "mm\" height=\"" + H + "mm\" viewBox=\"0 0 " +
         W + " " + H + "\">\n" + body + "</svg>\n";
}

// n points of the circle (cx, cy, r), counter-clockwise from angle 0.
std::vector<std::pair<double, double>> circle_points(double cx, double cy, double r, int n) {
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < n; ++i) p.push_back({cx + r * std::cos(2 * PI * i / n), cy + r * std::sin(2 * PI * i / n)});
  return p;
}

// A circle of n LINEs.
std::string dxf_line_circle(double cx, double cy, double r, int n) {
  const auto p = circle_points(cx, cy, r, n);
  std::string s;
  for (int i = 0; i < n; ++i) s += dxf_line(p[i].first, p[i].second, p[(i + 1) % n].first, p[(i + 1) % n].second);
  return s;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double to_segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Distance from (x, y) to the closed polygon p.
double to_polygon(const std::vector<std::pair<double, double>>& p, double x, double y) {
  double d = HUGE_VAL;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    d = std::min(d, to_segment(x, y, a.first, a.second, b.first, b.second));
  }
  return d;
}

// Distance from (x, y) to the cubic Bezier c (8 numbers): the nearest of
// 400 samples, refined by halving the step about it.
double to_cubic(const double* c, double x, double y) {
  auto at = [&](double t) {
    const auto p = bez(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t);
    return std::hypot(p.first - x, p.second - y);
  };
  double best_t = 0, best = at(0);
  for (int i = 1; i <= 400; ++i)
    if (at(i / 400.0) < best) best = at(best_t = i / 400.0);
  for (double h = 1 / 800.0; h > 1e-12; h /= 2) {
    for (double t : {best_t - h, best_t + h})
      if (t >= 0 && t <= 1 && at(t) < best) best = at(best_t = t);
  }
  return best;
}

// The points of the cutting moves along each contour (rows "B", "C", "A":
// not the leads) of the program built for d at kerf k, as a machine reads
// the rows, at most `step` apart; `notice` gets the program's notice but
// for the holes without room for a lead.
std::vector<std::vector<std::pair<double, double>>> cut_points(const drawing& d, double k, double step,
                                                              std::string& notice, int& cut) {
  const std::string machine = TABLE_im ? "plasma_mm" : "plasma_inch";
  const program_result r = build_program(d, read_templates(machine), "ARC", "ARC",
                                         substitution_pairs(read_param_pairs(PARAMETER_FILE)), k, 3 * k);
  // A small round hole may have no room for a lead whose pierce keeps the
  // kerf from its cut: it is named, and pierced as deep in the scrap as a
  // lead allows (or on the cut where none does); such names are left out
  // of `notice`, and only holes may have them.
  program_result rest = r;
  rest.no_lead.clear();
  rest.shallow.clear();
  notice = program_notice(rest);
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p)
    for (const polyline& pl : d.parts[p].polylines) {
      const std::string where = "PART: " + std::to_string(p) + " POLY: " + std::to_string(q++);
      for (const std::vector<std::string>* named : {&r.no_lead, &r.shallow})
        if (std::find(named->begin(), named->end(), where) != named->end()) {
          EXPECT_EQ(pl.cut_type, "INSIDE") << where;
        }
    }
  cut = r.contours;
  std::vector<std::vector<std::pair<double, double>>> out;
  double x = 0, y = 0;
  std::vector<std::pair<double, double>> points;
  for (const gcodeline& row : gcode_file) {
    if (row.tag == "T") out.emplace_back();
    const double x0 = x, y0 = y;
    const bool moves = !row.cmd.empty() && gcodecheck::move_points(row.text, x0, y0, step, points, x, y);
    if (!moves || out.empty() || (row.tag != "B" && row.tag != "C" && row.tag != "A")) continue;
    out.back().insert(out.back().end(), points.begin(), points.end());
  }
  const std::string nc = nc_text(gcode_file);
  EXPECT_TRUE(gcodecheck::check_nc_text(nc).empty());
  return out;
}

// A drawn loop as the check knows it: its distance from a point (in the
// job unit), and points near which the cut may stand off further (sharp
// corners: a mitre or an arc about the corner).
struct Drawn {
  std::function<double(double, double)> distance;
  std::vector<std::pair<double, double>> corners;
};

// Converts, builds the program at each kerf and checks that every contour
// is cut, with no notice, every cutting point at the kerf from its drawn
// loop within FIDELITY_MM, or the tighter `fidelity_mm` given (contours in
// job order, `drawn` in the same order), and that every contour of the job
// is closed.
void expect_cut_follows_drawing(const drawing& d, const std::vector<Drawn>& drawn, double u,
                                std::initializer_list<double> kerfs, double fidelity_mm = FIDELITY_MM) {
  std::size_t n = 0;
  for (const part& p : d.parts) {
    for (const polyline& pl : p.polylines) {
      ++n;
      ASSERT_FALSE(pl.entities.empty());
      const entity& a = pl.entities.front();
      const entity& b = pl.entities.back();
      EXPECT_LE(std::hypot(a.x1 - b.x2, a.y1 - b.y2), SAME_POINT) << "contour " << n - 1 << " is open" << a.text << " / " << b.text;
    }
  }
  ASSERT_EQ(n, drawn.size());
  for (double kmm : kerfs) {
    SCOPED_TRACE("kerf " + g(kmm) + " mm");
    const double k = kmm * u, tol = fidelity_mm * u;
    std::string notice;
    int cut = 0;
    const auto pts = cut_points(d, k, 0.05 * u, notice, cut);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(cut, static_cast<int>(n));
    ASSERT_EQ(pts.size(), n);
    for (std::size_t q = 0; q < n; ++q) {
      EXPECT_GT(pts[q].size(), 10u) << "contour " << q;
      double worst = 0;
      std::pair<double, double> at{0, 0};
      for (const auto& m : pts[q]) {
        bool near_corner = false;
        for (const auto& c : drawn[q].corners)
          near_corner = near_corner || std::hypot(m.first - c.first, m.second - c.second) < 3 * k + tol;
        const double off = std::fabs(drawn[q].distance(m.first, m.second) - k);
        if (near_corner ? drawn[q].distance(m.first, m.second) < k - tol : off > worst) {
          worst = near_corner ? HUGE_VAL : off;
          at = m;
        }
      }
      EXPECT_LE(worst, tol) << "contour " << q << " at (" << at.first << ", " << at.second << ")";
    }
  }
}

Drawn circle(double cx, double cy, double r) {
  return {[=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r); }, {}};
}

// A drawn loop of LINEs and ARCs (counter-clockwise from a1 to a2
// degrees), in job units.
struct Piece {
  bool arc;
  double x1, y1, x2, y2;  // a line's ends
  double cx, cy, r, a1, a2;
};

Drawn chain(const std::vector<Piece>& pieces) {
  return {[=](double x, double y) {
            double best = HUGE_VAL;
            for (const Piece& p : pieces) {
              if (!p.arc) {
                best = std::min(best, to_segment(x, y, p.x1, p.y1, p.x2, p.y2));
                continue;
              }
              // Within the arc's span the nearest point lies on it
              // straight out from the centre; outside, at an end.
              const double span = std::fmod(p.a2 - p.a1 + 720, 360.0);
              const double at = std::fmod(std::atan2(y - p.cy, x - p.cx) * 180 / PI - p.a1 + 720, 360.0);
              if (at <= span) {
                best = std::min(best, std::fabs(std::hypot(x - p.cx, y - p.cy) - p.r));
                continue;
              }
              for (double a : {p.a1, p.a2})
                best = std::min(best, std::hypot(x - p.cx - p.r * std::cos(a * PI / 180),
                                                 y - p.cy - p.r * std::sin(a * PI / 180)));
            }
            return best;
          },
          {}};
}

Drawn polygon(const std::vector<std::pair<double, double>>& p, bool corners) {
  return {[=](double x, double y) { return to_polygon(p, x, y); },
          corners ? p : std::vector<std::pair<double, double>>()};
}

drawing svg_job(const std::string& name, const std::string& svg, int table_im, std::string* message = nullptr) {
  testutil::write_file(name + ".svg", svg);
  const ConvertResult r = convert_svg(name + ".svg", table_im ? 1200 : 1200 / 25.4, table_im, yes);
  EXPECT_TRUE(r.ok) << r.message;
  if (message) *message = r.message;
  return r.ok ? readfile(r.path) : drawing();
}

std::vector<std::pair<double, double>> scaled(std::vector<std::pair<double, double>> p, double u) {
  for (auto& q : p) q = {q.first * u, q.second * u};
  return p;
}

}  // namespace

// A 300 mm disc drawn as four cubic Beziers (as vector editors write
// circles), and a circle of radius 500 on a 2400 x 1200 mm page: the cut
// follows the true curve at the kerf, on the page as the job places it
// (the page's top edge at y 1200 mm).
TEST(CutFidelity, SvgCurvesOfPartSizeAreCutAtTheKerfFromTheTrueCurve) {
  const double K = 0.5522847498307936;
  const double cx = 600, cy = 500, r = 150;
  // The four segments in page coordinates (y down).
  const std::vector<std::vector<double>> bez_page = {
      {cx + r, cy, cx + r, cy + K * r, cx + K * r, cy + r, cx, cy + r},
      {cx, cy + r, cx - K * r, cy + r, cx - r, cy + K * r, cx - r, cy},
      {cx - r, cy, cx - r, cy - K * r, cx - K * r, cy - r, cx, cy - r},
      {cx, cy - r, cx + K * r, cy - r, cx + r, cy - K * r, cx + r, cy}};
  std::string d = "M" + g(cx + r) + " " + g(cy);
  for (const auto& b : bez_page)
    d += " C" + g(b[2]) + " " + g(b[3]) + " " + g(b[4]) + " " + g(b[5]) + " " + g(b[6]) + " " + g(b[7]);
  const std::string disc = svg_page(2400, 1200, "<path d=\"" + d + " Z\"/>\n");
  const std::string big = svg_page(2400, 1200, "<circle cx=\"1200\" cy=\"600\" r=\"500\"/>\n");
  in_both_units([&](int table_im, double u) {
    {
      SCOPED_TRACE("bezier disc");
      // Job coordinates: y = 1200 - page y, in the job unit.
      std::vector<std::vector<double>> b = bez_page;
      for (auto& s : b)
        for (std::size_t i = 0; i < 8; ++i) s[i] = (i % 2 ? 1200 - s[i] : s[i]) * u;
      Drawn drawn{[b](double x, double y) {
                    double best = HUGE_VAL;
                    for (const auto& s : b) best = std::min(best, to_cubic(s.data(), x, y));
                    return best;
                  },
                  {}};
      expect_cut_follows_drawing(svg_job("bezier_disc", disc, table_im), {drawn}, u, {0.1, 1.5});
    }
    {
      SCOPED_TRACE("circle r 500");
      expect_cut_follows_drawing(svg_job("big_circle", big, table_im), {circle(1200 * u, 600 * u, 500 * u)}, u,
                                 {0.1, 1.5});
    }
  });
}

// A 100 mm disc of 2,000 LINEs with a 20 mm hole of 400 LINEs, and a plate
// with holes of 1 to 5 mm drawn as 32 or 64 LINEs: the clean-up keeps their
// shape, so every cut runs at the kerf from the drawn lines.
TEST(CutFidelity, CirclesDrawnAsManyLinesKeepTheirShape) {
  in_both_units([&](int table_im, double u) {
    {
      SCOPED_TRACE("disc of lines");
      const drawing d =
          dxf_job("line_disc", dxf_file(dxf_line_circle(0, 0, 50, 2000) + dxf_line_circle(0, 0, 10, 400)), table_im);
      expect_cut_follows_drawing(
          d, {polygon(scaled(circle_points(0, 0, 10, 400), u), false), polygon(scaled(circle_points(0, 0, 50, 2000), u), false)},
          u, {0.1, 1.5});
    }
    {
      SCOPED_TRACE("small holes of lines");
      const std::vector<std::pair<double, double>> plate{{0, 0}, {0, 20}, {60, 20}, {60, 0}};
      std::string e = dxf_line(0, 0, 60, 0) + dxf_line(60, 0, 60, 20) + dxf_line(60, 20, 0, 20) + dxf_line(0, 20, 0, 0);
      std::vector<Drawn> drawn;
      const struct {
        double d;
        int n;
      } holes[] = {{1, 32}, {2, 64}, {3, 32}, {4, 64}, {5, 32}};
      double x = 6;
      for (const auto& h : holes) {
        e += dxf_line_circle(x, 10, h.d / 2, h.n);
        drawn.push_back(polygon(scaled(circle_points(x, 10, h.d / 2, h.n), u), false));
        x += 12;
      }
      drawn.push_back(polygon(scaled(plate, u), true));
      expect_cut_follows_drawing(dxf_job("small_holes", dxf_file(e), table_im), drawn, u, {0.1});
    }
  });
}

// Corners drawn with an overshoot inside the joining tolerance: a 60 x 40
// rectangle of four LINEs whose last line ends at (0, -0.05), with a 10 mm
// CIRCLE hole; the same rectangle as a square hole in a plate; an open
// LWPOLYLINE square closed by a LINE that overshoots by 0.05.  Each loop
// closes at its corner into a simple contour, and every outline is cut.
TEST(CutFidelity, CornersDrawnWithAnOvershootCloseAndAreCut) {
  const std::vector<std::pair<double, double>> rect{{0, 0}, {60, 0}, {60, 40}, {0, 40}};
  const std::string overshot = dxf_line(0, 0, 60, 0) + dxf_line(60, 0, 60, 40) + dxf_line(60, 40, 0, 40) +
                               dxf_line(0, 40, 0, -0.05);
  const std::vector<std::pair<double, double>> plate{{-20, -20}, {80, -20}, {80, 60}, {-20, 60}};
  const std::string plate_lines =
      dxf_line(-20, -20, 80, -20) + dxf_line(80, -20, 80, 60) + dxf_line(80, 60, -20, 60) + dxf_line(-20, 60, -20, -20);
  const std::vector<std::pair<double, double>> square{{100, 0}, {130, 0}, {130, 30}, {100, 30}};
  const std::string poly_square =
      dxf_polyline({{100, 0}, {130, 0}, {130, 30}, {100, 30}}, false) + dxf_line(100, 30, 100, -0.05);
  in_both_units([&](int table_im, double u) {
    std::string message;
    {
      SCOPED_TRACE("rectangle with a round hole");
      const drawing d = dxf_job("overshoot", dxf_file(overshot + dxf_circle(30, 20, 5)), table_im, &message);
      EXPECT_EQ(message, "");
      expect_cut_follows_drawing(d, {circle(30 * u, 20 * u, 5 * u), polygon(scaled(rect, u), true)}, u, {0.1, 1.5});
    }
    {
      SCOPED_TRACE("square hole");
      const drawing d = dxf_job("overshoot_hole", dxf_file(plate_lines + overshot), table_im, &message);
      EXPECT_EQ(message, "");
      expect_cut_follows_drawing(d, {polygon(scaled(rect, u), true), polygon(scaled(plate, u), true)}, u, {0.1, 1.5});
    }
    {
      SCOPED_TRACE("polyline closed by a line");
      const drawing d = dxf_job("overshoot_poly", dxf_file(poly_square), table_im, &message);
      EXPECT_EQ(message, "");
      expect_cut_follows_drawing(d, {polygon(scaled(square, u), true)}, u, {0.1, 1.5});
    }
  });
}

// A figure eight of four LINEs with lobes of unequal size crosses itself for real: the conversion names it
// as the G-code notice does, and the program leaves it out.  So does a letter of the title block of
// library/sheets/A2V.dxf (its seven LINEs in the file's order: a slanted stroke outline whose bottom line
// runs past both strokes, with a short tail at each end), which the closing over its gaps makes cross itself, though no two of its lines cross
// as drawn: it is no set of strokes drawn across each other, and stays a loop.
TEST(CutFidelity, ALoopThatCrossesItselfIsNamedAtConversionAndInTheProgram) {
  const std::string bow = dxf_line(0, 0, 40, 30) + dxf_line(40, 30, 40, 0) + dxf_line(40, 0, 0, 20) + dxf_line(0, 20, 0, 0);
  // (Moved by (-280, -30), so that the six digits of the fixture's numbers
  // keep the drawing's own.)
  const std::string letter = dxf_line(6, 6, 7.427778, 6) + dxf_line(6, 6, 5.952365, 5.822222) +
                             dxf_line(7.427778, 6, 7.380142, 5.822222) + dxf_line(7.243729, 6, 7.913602, 8.5) +
                             dxf_line(7.890776, 8.414814, 7.913602, 8.5) + dxf_line(7.913602, 8.5, 7.377491, 8.5) +
                             dxf_line(7.377491, 8.5, 6.177778, 6);
  in_both_units([&](int table_im, double) {
    for (const std::string& drawn : {bow, letter}) {
      std::string message;
      const drawing d = dxf_job("bow_tie", dxf_file(drawn), table_im, &message);
      EXPECT_NE(message.find("1 outline(s) or hole(s) cross or run along themselves"), std::string::npos) << message;
      EXPECT_NE(message.find("PART: 0 POLY: 0"), std::string::npos) << message;
      std::string notice;
      int cut = 0;
      cut_points(d, 0.1, 0.05, notice, cut);
      EXPECT_EQ(cut, 0);
      EXPECT_NE(notice.find("PART: 0 POLY: 0"), std::string::npos) << notice;
    }
  });
}

// Loops drawn closed stay closed in the job whatever the length of their
// closing edge: holes of 1 to 5 mm as closed 64-vertex LWPOLYLINEs (closing
// edges of 0.05 to 0.25 mm), a closed LWPOLYLINE whose last vertex lies
// 0.1 mm from its first, and a closed SVG subpath whose last point lies
// 0.1 mm from its start.
TEST(CutFidelity, LoopsDrawnClosedStayClosedWhateverTheirClosingEdge) {
  in_both_units([&](int table_im, double u) {
    {
      SCOPED_TRACE("closed polylines");
      const std::vector<std::pair<double, double>> plate{{0, 0}, {0, 20}, {80, 20}, {80, 0}};
      std::string e = dxf_polyline(plate, true);
      std::vector<Drawn> drawn;
      for (int i = 0; i < 5; ++i) {
        const auto p = circle_points(8 + 15 * i, 10, (i + 1) / 2.0, 64);
        e += dxf_polyline(p, true);
        drawn.push_back(polygon(scaled(p, u), false));
      }
      std::vector<std::pair<double, double>> near{{100, 0}, {130, 0}, {130, 30}, {100, 30}, {100, 0.1}};
      e += dxf_polyline(near, true);
      drawn.push_back(polygon(scaled(plate, u), true));
      near.pop_back();
      drawn.push_back(polygon(scaled(near, u), true));
      const drawing d = dxf_job("closed_polylines", dxf_file(e), table_im);
      ASSERT_EQ(d.parts.size(), 2u);
      expect_cut_follows_drawing(d, drawn, u, {0.1});
    }
    {
      SCOPED_TRACE("closed subpath");
      const drawing d =
          svg_job("closed_subpath", svg_page(300, 200, "<path d=\"M100 100 H130 V130 H100 V100.1 Z\"/>\n"), table_im);
      const std::vector<std::pair<double, double>> sq{{100, 1100}, {130, 1100}, {130, 1070}, {100, 1070}};
      expect_cut_follows_drawing(d, {polygon(scaled(sq, u), true)}, u, {0.1});
    }
  });
}

// The hole of a basin (a drawing of the librecad library): a bottom ARC of
// radius 910 meets ARCs of radius 25 tangent, their meeting ends 7e-9 mm
// apart, and LINEs and corner ARCs tangent all round.  Cut as a hole in a
// plate and as a part of its own, the path runs on across every joint at
// the kerf from the drawn curves, with no loop about the meeting point.
TEST(CutFidelity, TangentArcsOfALargeRadiusAreCutWithoutALoopAtTheirJoint) {
  const double yb = -346.136950505, a0 = 250.871759439, a1 = 289.128240561;
  const std::vector<Piece> hole = {
      {true, 0, 0, 0, 0, -290, -100, 25, 90, 180},  {false, -315, -100, -315, yb, 0, 0, 0, 0, 0},
      {true, 0, 0, 0, 0, -290, yb, 25, 180, a0},    {true, 0, 0, 0, 0, 0, 490, 910, a0, a1},
      {true, 0, 0, 0, 0, 290, yb, 25, a1, 0},       {false, 315, yb, 315, -100, 0, 0, 0, 0, 0},
      {true, 0, 0, 0, 0, 290, -100, 25, 0, 90},     {false, 290, -75, -290, -75, 0, 0, 0, 0, 0}};
  std::string drawn_hole;
  for (const Piece& p : hole)
    drawn_hole += p.arc ? dxf_arc(p.cx, p.cy, p.r, p.a1, p.a2) : dxf_line(p.x1, p.y1, p.x2, p.y2);
  const std::vector<std::pair<double, double>> plate{{-420, 30}, {420, 30}, {420, -520}, {-420, -520}};
  const std::string plate_lines = dxf_line(-420, 30, 420, 30) + dxf_line(420, 30, 420, -520) +
                                  dxf_line(420, -520, -420, -520) + dxf_line(-420, -520, -420, 30);
  in_both_units([&](int table_im, double u) {
    std::vector<Piece> scaled_hole = hole;
    for (Piece& p : scaled_hole)
      for (double* v : {&p.x1, &p.y1, &p.x2, &p.y2, &p.cx, &p.cy, &p.r}) *v *= u;
    {
      SCOPED_TRACE("hole in a plate");
      const drawing d = dxf_job("basin_hole", dxf_file(plate_lines + drawn_hole), table_im);
      expect_cut_follows_drawing(d, {chain(scaled_hole), polygon(scaled(plate, u), true)}, u, {0.1, 1.5});
    }
    {
      SCOPED_TRACE("part of its own");
      const drawing d = dxf_job("basin_part", dxf_file(drawn_hole), table_im);
      expect_cut_follows_drawing(d, {chain(scaled_hole)}, u, {0.1, 1.5});
    }
  });
}

namespace {

// The words of the conversion for a chain given up, and for a loop that
// crosses itself.
const char* const GIVEN_UP =
    "chain(s) of lines drawn across each other, whose ends only lie near one another, were not closed into loops "
    "(they would cross themselves)";
const char* const CROSSING = "cross or run along themselves";

struct Stroke {
  double x1, y1, x2, y2;
};

// The LINE of each stroke, its coordinates as the file gives them.
std::string dxf_strokes(const std::vector<Stroke>& strokes) {
  std::string e;
  for (const Stroke& s : strokes) e += dxf_line(s.x1, s.y1, s.x2, s.y2);
  return dxf_file(e);
}

// Checks that the job holds each stroke (in mm) as an open contour of its
// own, one line either way round, and nothing else, and that the program
// cuts every one of them without a notice.
void expect_open_strokes(const drawing& d, const std::vector<Stroke>& strokes, double u) {
  std::vector<const polyline*> open;
  for (const part& p : d.parts)
    for (const polyline& pl : p.polylines) open.push_back(&pl);
  ASSERT_EQ(open.size(), strokes.size());
  for (const Stroke& s : strokes) {
    const double x1 = numtext::to_double(g(s.x1)) * u, y1 = numtext::to_double(g(s.y1)) * u;
    const double x2 = numtext::to_double(g(s.x2)) * u, y2 = numtext::to_double(g(s.y2)) * u;
    const auto same = [&](const polyline* pl) {
      if (pl->cut_type != "CENTRE" || pl->entities.size() != 1 || pl->entities[0].type != "D") return false;
      const entity& e = pl->entities[0];
      const double ahead = std::max({std::fabs(e.x1 - x1), std::fabs(e.y1 - y1), std::fabs(e.x2 - x2), std::fabs(e.y2 - y2)});
      const double back = std::max({std::fabs(e.x1 - x2), std::fabs(e.y1 - y2), std::fabs(e.x2 - x1), std::fabs(e.y2 - y1)});
      return std::min(ahead, back) < 1e-5;
    };
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), same))
        << "stroke " << s.x1 << " " << s.y1 << " - " << s.x2 << " " << s.y2 << " is not an open line of the job";
  }
  std::string notice;
  int cut = 0;
  cut_points(d, 0.1 * u, 0.05 * u, notice, cut);
  EXPECT_EQ(cut, static_cast<int>(strokes.size()));
  EXPECT_EQ(notice, "");
}

}  // namespace

// Four separate LINE strokes of a cross-hatch (+-45 degrees, 0.2 mm apart,
// crossing each other; from library/kinetics/kin24.dxf of librecad-data)
// whose ends lie 0.03 to 0.21 mm apart, within the joining tolerance: the
// chaining closes them into a chain that crosses itself, where no loop was
// drawn.  They stay the four open lines drawn, each cut along its line, and
// the message says why; nothing is named as crossing, nor left out.  At ten
// times the size the gaps lie beyond the tolerance, and the same four open
// lines come without a word.
TEST(CutFidelity, StrokesOfAHatchWithNearEndsStayTheOpenLinesDrawn) {
  const std::vector<Stroke> hatch{{3.015640, 3.823830, 4, 4.808190},
                                  {3.573084, 3.573084, 3.009397, 4.136771},
                                  {3.431663, 3.431663, 3.010958, 3.852368},
                                  {3.004582, 4.095614, 3.904386, 4.995418}};
  in_both_units([&](int table_im, double u) {
    for (double size : {1.0, 10.0}) {
      SCOPED_TRACE("size x" + g(size));
      std::vector<Stroke> strokes = hatch;
      for (Stroke& s : strokes) s = {s.x1 * size, s.y1 * size, s.x2 * size, s.y2 * size};
      std::string message;
      const drawing d = dxf_job("hatch_strokes", dxf_strokes(strokes), table_im, &message);
      EXPECT_EQ(message, size == 1 ? "1 " + std::string(GIVEN_UP) +
                                         ": their lines stay open, as drawn, and are cut along their line.\n"
                                   : "");
      expect_open_strokes(d, strokes, u);
    }
  });
}

// Generated (seeded): star polygons of 4, 5 or 7 points on a circle of 1.5
// to 4 mm, each edge a LINE of its own whose ends stand 0.03 to 0.21 mm
// apart at every point, in a random direction.  Closed over those gaps the
// chain crosses itself: each stroke stays an open line.  The same strokes in
// the circle's order (a convex polygon with the same gaps) still close into
// one contour, cut on its side.
TEST(CutFidelity, CrossingStrokesWithNearEndsAreNeverTakenForALoop) {
  std::mt19937 rng(4401);
  std::uniform_real_distribution<double> unit(0, 1);
  in_both_units([&](int table_im, double u) {
    for (int trial = 0; trial < 24; ++trial) {
      SCOPED_TRACE("trial " + std::to_string(trial));
      const int n = std::vector<int>{4, 5, 7}[trial % 3];
      const double r = 1.5 + 2.5 * unit(rng), cx = 10 + 20 * unit(rng), cy = 10 + 20 * unit(rng);
      const double turn = 2 * PI * unit(rng);
      std::vector<std::pair<double, double>> v;
      for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * PI * (i + 0.3 * (unit(rng) - 0.5)) / n;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      // The order of the star: every second point (a bow tie for four).
      const std::vector<int> star = n == 4 ? std::vector<int>{0, 2, 1, 3} : [n] {
        std::vector<int> o;
        for (int i = 0; i < n; ++i) o.push_back(2 * i % n);
        return o;
      }();
      std::vector<int> convex(n);
      for (int i = 0; i < n; ++i) convex[i] = i;
      // The ends at each point: the stroke coming in ends half a gap one
      // way, the next one starts half a gap the other way.
      std::vector<std::pair<double, double>> shift;
      for (int i = 0; i < n; ++i) {
        const double gap = 0.03 + 0.18 * unit(rng), a = 2 * PI * unit(rng);
        shift.push_back({gap / 2 * std::cos(a), gap / 2 * std::sin(a)});
      }
      auto strokes_of = [&](const std::vector<int>& order) {
        std::vector<Stroke> s;
        for (int i = 0; i < n; ++i) {
          const int a = order[i], b = order[(i + 1) % n];
          s.push_back({v[a].first - shift[a].first, v[a].second - shift[a].second, v[b].first + shift[b].first,
                       v[b].second + shift[b].second});
        }
        return s;
      };
      std::string message;
      const std::vector<Stroke> crossing = strokes_of(star);
      const drawing d = dxf_job("star_strokes", dxf_strokes(crossing), table_im, &message);
      EXPECT_NE(message.find(std::string("1 ") + GIVEN_UP), std::string::npos) << message;
      EXPECT_EQ(message.find(CROSSING), std::string::npos) << message;
      expect_open_strokes(d, crossing, u);

      const drawing p = dxf_job("polygon_strokes", dxf_strokes(strokes_of(convex)), table_im, &message);
      EXPECT_EQ(message, "");
      ASSERT_EQ(p.parts.size(), 1u);
      ASSERT_EQ(p.parts[0].polylines.size(), 1u);
      EXPECT_EQ(p.parts[0].polylines[0].cut_type, "OUTSIDE");
      std::string notice;
      int cut = 0;
      cut_points(p, 0.1 * u, 0.05 * u, notice, cut);
      EXPECT_EQ(cut, 1);
      EXPECT_EQ(notice, "");
    }
  });
}

// The drawings of librecad-data whose hatches were named as crossing loops
// (kin24 holds the strokes above), when it is installed: nothing of them is
// named as crossing, each gives up one chain, and the program leaves
// nothing out.
TEST(CutFidelity, TheHatchesOfKinematicsSketchesAreCutAsDrawn) {
  const std::string folder = "/usr/share/librecad/library/kinetics/";
  if (!platform::file_exists(folder + "kin24.dxf")) GTEST_SKIP() << "librecad-data is not installed";
  in_both_units([&](int table_im, double u) {
    for (const char* name : {"kin24", "kin26", "kin27"}) {
      SCOPED_TRACE(name);
      std::string message;
      const drawing d = dxf_job(name, testutil::read_file(folder + name + ".dxf"), table_im, &message);
      EXPECT_EQ(message.find(CROSSING), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("1 ") + GIVEN_UP), std::string::npos) << message;
      std::string notice;
      int cut = 0;
      cut_points(d, 0.1 * u, 0.05 * u, notice, cut);
      EXPECT_EQ(notice.find("left out of the program"), std::string::npos) << notice;
      int contours = 0;
      for (const part& pt : d.parts) contours += static_cast<int>(pt.polylines.size());
      EXPECT_EQ(cut, contours);
    }
  });
}

// A disc of two arcs whose second ends 0.0098 mm short of where the first
// starts (the rounding of an editor's numbers; a fault seen on an icon
// scaled to part size), closed by "z".  The subpath closes by moving that
// end onto its start: no closing line of 0.0098 mm is left, square to the
// curve, on which the kerf offset would build a corner that steps 0.0167 mm
// beyond the kerf.  On this smooth loop the cut stays within the chord
// deviation, and the rounding of the written numbers, of the kerf line of
// the arcs as drawn.
TEST(CutFidelity, ASubpathClosedOverARoundingGapIsCutAlongItsCurve) {
  const double top = 85.0098;
  const std::string svg =
      svg_page(700, 700, "<path d=\"M 350 85 A 265 265 0 0 1 350 615 A 265 265 0 0 1 350 " + g(top) + " z\"/>\n");
  // The second arc, from (350, 615) back up to (350, top) by the left, is a
  // little less than a half circle: its centre lies right of its chord.
  const double half = (615 - top) / 2, right = std::sqrt(265 * 265 - half * half);
  // Distance to the part of the circle on one side of the line x = 350, in
  // page coordinates.
  auto arc = [](double cx, double cy, double x, double y, double ax, double ay, double bx, double by, bool left) {
    const double d = std::hypot(x - cx, y - cy);
    const double qx = cx + (d > 0 ? 265 * (x - cx) / d : 265);
    if (left ? qx <= 350 : qx >= 350) return std::fabs(d - 265);
    return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
  };
  in_both_units([&](int table_im, double u) {
    Drawn drawn{[=](double x, double y) {
                  // Job coordinates to the page's: y = 1200 - page y.
                  const double px = x / u, py = 1200 - y / u;
                  const double first = arc(350, 350, px, py, 350, 85, 350, 615, false);
                  const double second = arc(350 + right, 615 - half, px, py, 350, 615, 350, top, true);
                  const double line = to_segment(px, py, 350, top, 350, 85);
                  return std::min({first, second, line}) * u;
                },
                {}};
    // The chord deviation, 0.01 mm, and half a step of an inch program's
    // numbers in x and in y (0.00005 inch each).
    expect_cut_follows_drawing(svg_job("rounding_gap", svg, table_im), {drawn}, u, {0.1, 1.5},
                               0.01 + 0.00005 * 25.4 * std::sqrt(2.0));
  });
}

// Loops that neither cross nor touch themselves, reduced from drawings of
// librecad-data whose loops the program named as crossing, or left out:
// - a ring of arcs meeting at cusps, its small radius drawn rounded (1.66
//   for 1.656854; kinetics/kin45.dxf): joined over the gaps at the cusps,
//   the small circles cross the large ones 0.09 mm from each cusp, 0.003
//   deep;
// - a crescent of two arcs meeting at tips of 8 degrees
//   (elektro/audio-iso/Headphone.dxf): in inches the circles meet some
//   millionths from the written ends;
// - two outlines of lettering from sheets/A3V.dxf, each with a stroke drawn
//   past its corner and back, by 0.0038 and 0.00038 mm: the loop ran back
//   along itself there.
// Each is cut at the kerf from its drawn edge, nothing named nor left out.
TEST(CutFidelity, LoopsWithCuspsSharpTipsAndTinySpikesAreCutAtTheKerf) {
  std::vector<Piece> ring;
  for (int q = 0; q < 4; ++q) {
    // The large arc across from corner q, then the small one about it.
    const double big[4][4] = {{5, -3, 45, 135}, {-3, 5, 315, 45}, {5, 13, 225, 315}, {13, 5, 135, 225}};
    const double small[4][4] = {{1, 1, 315, 135}, {1, 9, 225, 45}, {9, 9, 135, 315}, {9, 1, 45, 225}};
    ring.push_back({true, 0, 0, 0, 0, big[q][0], big[q][1], 4, big[q][2], big[q][3]});
    ring.push_back({true, 0, 0, 0, 0, small[q][0], small[q][1], 1.66, small[q][2], small[q][3]});
  }
  const std::vector<Piece> crescent = {{true, 0, 0, 0, 0, 20, 2.5, 8.83883476483, 351.869897646, 188.130102354},
                                       {true, 0, 0, 0, 0, 20, 3.75, 9.1001373616, 344.054604099, 195.945395901}};
  const std::vector<std::pair<double, double>> spike_back{{114.302556, 26.575110}, {113.957293, 26.575110},
                                                          {113.961070, 26.575212}, {113.803448, 26.627150},
                                                          {113.9, 28.0},           {114.5, 28.0}};
  const std::vector<std::pair<double, double>> spike_tiny{{129.490847, 38.552707}, {129.605878, 38.599995},
                                                          {129.605501, 38.600000}, {129.882469, 38.588941},
                                                          {129.9, 37.6},           {129.3, 37.6}};
  auto arcs = [](const std::vector<Piece>& pieces) {
    std::string e;
    for (const Piece& p : pieces) e += dxf_arc(p.cx, p.cy, p.r, p.a1, p.a2);
    return dxf_file(e);
  };
  auto lines = [](const std::vector<std::pair<double, double>>& p) {
    std::string e;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto& b = p[(i + 1) % p.size()];
      e += dxf_line(p[i].first, p[i].second, b.first, b.second, 12);
    }
    return dxf_file(e);
  };
  in_both_units([&](int table_im, double u) {
    auto scaled_pieces = [u](std::vector<Piece> pieces) {
      for (Piece& p : pieces)
        for (double* v : {&p.cx, &p.cy, &p.r}) *v *= u;
      return pieces;
    };
    struct Case {
      const char* name;
      std::string dxf;
      Drawn drawn;
    };
    const Case cases[] = {{"ring of arcs with cusps", arcs(ring), chain(scaled_pieces(ring))},
                          {"crescent", arcs(crescent), chain(scaled_pieces(crescent))},
                          {"stroke drawn 0.0038 mm past its corner", lines(spike_back),
                           polygon(scaled(spike_back, u), true)},
                          {"stroke drawn 0.00038 mm past its corner", lines(spike_tiny),
                           polygon(scaled(spike_tiny, u), true)}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string message;
      const drawing d = dxf_job("rounding_loop", c.dxf, table_im, &message);
      EXPECT_EQ(message, "");
      expect_cut_follows_drawing(d, {c.drawn}, u, {0.1, 1.5});
    }
  });
}

// Loops far smaller than the joining tolerance, such as the numbers of
// 16 px icons leave where their curves meet (document-open-symbolic's
// folder: a spike of 0.03 mm whose way back crosses the curve it left, and
// a curl of 0.03 mm at a corner of its hole; face-confused-symbolic's mouth:
// a kink across its closing point), cross the outline only there: the
// conversion takes them out, names nothing crossing, and every contour is
// cut, in one piece each.
TEST(CutFidelity, LoopsSmallerThanTheJoiningToleranceAreNoCrossing) {
  const std::string folder =
      "<path d=\"m 3 1 c -1.644531 0 -3 1.355469 -3 3 v 8 c 0 1.644531 1.355469 3 3 3 h 9 c 1 0 2 -1 2 -2 v -8 "
      "c 0 -0.855469 -0.558594 -1.589844 -1.09375 -1.828125 c -0.53125 -0.238281 -1.011719 -0.167969 -1.011719 "
      "-0.167969 l 0.105469 -0.003906 h -3.585938 l -1.707031 -1.707031 c -0.1875 -0.1875 -0.441406 -0.292969 "
      "-0.707031 -0.292969 z m 0 2 h 2.585938 l 1.707031 1.707031 c 0.1875 0.1875 0.441406 0.292969 0.707031 "
      "0.292969 h 4 c 0.035156 0 0.070312 -0.003906 0.105469 -0.007812 c 0 0 0.019531 0.019531 -0.011719 0.003906 "
      "c -0.035156 -0.011719 -0.09375 -0.25 -0.09375 0.003906 v 6 h -9 v -8 z\"/>\n";
  const std::string mouth =
      "<path d=\"M4.594 8.812c.064-.009-.28.014-.213.032 4.481-.032 1.45 2.581 6.588 2.643a.506.506 0 01.343.625"
      ".474.474 0 01-.593.344C5.77 12.442 7.812 9.75 4.53 9.812a.506.506 0 01-.344-.625.5.5 0 01.407-.375z\" "
      "transform=\"translate(20 0)\"/>\n";
  const std::string icon = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40px\" height=\"16px\" "
                           "viewBox=\"0 0 40 16\">\n" + folder + mouth + "</svg>\n";
  in_both_units([&](int table_im, double u) {
    std::string message;
    const drawing d = svg_job("small_loops", icon, table_im, &message);
    EXPECT_EQ(message.find(CROSSING), std::string::npos) << message;
    int contours = 0;
    for (const part& p : d.parts) contours += static_cast<int>(p.polylines.size());
    EXPECT_EQ(contours, 3);
    std::string notice;
    int cut = 0;
    cut_points(d, 0.1 * u, 0.05 * u, notice, cut);
    EXPECT_EQ(notice.find(CROSSING), std::string::npos) << notice;
    EXPECT_EQ(cut, 3);
  });
}
