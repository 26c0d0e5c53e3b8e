// The nesting outline encloses its part plus the gap for any radius and
// any step: single contours checked point by point, and whole seeded jobs
// of rings, discs, rounded plates and polygons with holes nested and their
// true outlines measured against each other and the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "geom_contour.h"
#include "geom_points.h"
#include "nest_jobgen.h"
#include "nest_measure.h"
#include "nestmodel.h"
#include "nestrun.h"
#include "true_geometry.h"

namespace {

using nestgen::finish;
using nestgen::n6;
using nestmeasure::inside;
using nestmeasure::Pt;
using nestmeasure::ring_of;
using nestmeasure::Ring;
using nestmeasure::seg_dist;

constexpr double PI = 3.14159265358979323846;

// An arc entity about (xc, yc) from angle a1 to a2 (degrees) in direction dir.
entity arc(double xc, double yc, double r, double a1, double a2, const std::string& dir) {
  const double x1 = xc + r * std::cos(a1 * PI / 180), y1 = yc + r * std::sin(a1 * PI / 180);
  const double x2 = xc + r * std::cos(a2 * PI / 180), y2 = yc + r * std::sin(a2 * PI / 180);
  return convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) + " " + dir +
                             " " + n6(x1) + " " + n6(y1) + " " + n6(x2) + " " + n6(y2) + " A");
}

entity line(double x1, double y1, double x2, double y2) {
  return convert_from_string(n6(x1) + " " + n6(y1) + " 0 " + n6(x2) + " " + n6(y2) + " 0 D");
}

// A plate of w by h with corners rounded by r, clockwise from its lower
// left corner.
polyline rounded_plate(double x, double y, double w, double h, double r) {
  polyline pl;
  pl.append(line(x, y + r, x, y + h - r));
  pl.append(arc(x + r, y + h - r, r, 180, 90, "-"));
  pl.append(line(x + r, y + h, x + w - r, y + h));
  pl.append(arc(x + w - r, y + h - r, r, 90, 0, "-"));
  pl.append(line(x + w, y + h - r, x + w, y + r));
  pl.append(arc(x + w - r, y + r, r, 0, 270, "-"));
  pl.append(line(x + w - r, y, x + r, y));
  pl.append(arc(x + r, y + r, r, 270, 180, "-"));
  pl.cut_type = "OUTSIDE";
  return pl;
}

// A plate with a round notch of radius r cut into its top edge (a concave
// arc), clockwise.
polyline notched_plate(double x, double y, double w, double h, double r) {
  polyline pl;
  const double mx = x + w / 2;
  pl.append(line(x, y, x, y + h));
  pl.append(line(x, y + h, mx - r, y + h));
  pl.append(arc(mx, y + h, r, 180, 0, "+"));
  pl.append(line(mx + r, y + h, x + w, y + h));
  pl.append(line(x + w, y + h, x + w, y));
  pl.append(line(x + w, y, x, y));
  pl.cut_type = "OUTSIDE";
  return pl;
}

// A seeded job: rings and discs of 50 to 800 mm, plates with rounded
// corners, notched plates and random polygons with holes.
drawing make_round_job(unsigned n, std::uint64_t seed) {
  nestgen::Rng rng(seed);
  drawing d;
  double x = 0;
  for (unsigned i = 0; i < n; ++i) {
    const double kind = rng.uniform(0, 5);
    const double size = rng.uniform(50, 800);
    part p;
    if (kind < 1) {
      p.append(nestgen::circle_contour(x + size / 2, size / 2, size * rng.uniform(0.15, 0.4), "+", "INSIDE"));
      p.append(nestgen::circle_contour(x + size / 2, size / 2, size / 2, "-", "OUTSIDE"));
    } else if (kind < 2) {
      p.append(nestgen::circle_contour(x + size / 2, size / 2, size / 2, "-", "OUTSIDE"));
    } else if (kind < 3) {
      const double h = size * rng.uniform(0.4, 1);
      p.append(nestgen::circle_contour(x + size / 2, h / 2, h / 5, "+", "INSIDE"));
      p.append(rounded_plate(x, 0, size, h, h * rng.uniform(0.1, 0.45)));
    } else if (kind < 4) {
      const double h = size * rng.uniform(0.5, 1);
      p.append(notched_plate(x, 0, size, h, size * rng.uniform(0.1, 0.3)));
    } else {
      // A star-shaped polygon (clockwise) with a square hole round its centre.
      const int corners = 5 + static_cast<int>(rng.uniform(0, 8));
      const double cx = x + size / 2, cy = size / 2;
      std::vector<Pt> pts;
      for (int k = 0; k < corners; ++k) {
        const double t = -2 * PI * k / corners;
        const double rr = size / 2 * rng.uniform(0.6, 1);
        pts.emplace_back(cx + rr * std::cos(t), cy + rr * std::sin(t));
      }
      const double hs = size * 0.1;
      p.append(nestgen::lines_contour({{cx - hs, cy - hs}, {cx + hs, cy - hs}, {cx + hs, cy + hs}, {cx - hs, cy + hs}},
                                      "INSIDE"));
      p.append(nestgen::lines_contour(pts, "OUTSIDE"));
    }
    finish(p);
    d.append(p);
    x += size + 50;
  }
  nestgen::park(d, 0, MATERIAL_h + 100);
  d.update_n_polies_and_ent();
  return d;
}

NestRunOptions with(NestMethod m) {
  NestRunOptions o;
  o.method = m;
  o.threads = m == NestMethod::Fast ? 3 : 1;
  return o;
}

}  // namespace

// Every point of the finely flattened offset contour lies inside the
// nesting outline or on it, for convex and concave arcs and circles of any
// radius at any step.
TEST(NestOutline, EnclosesTheOffsetContour) {
  nestgen::millimetre_sheet(3000, 1500);
  nestgen::Rng rng(11);
  for (int round = 0; round < 60; ++round) {
    const int n = 1 + static_cast<int>(rng.uniform(0, 24));
    const double size = rng.uniform(1, 1600);
    const double gap = rng.uniform(0, 10);
    SCOPED_TRACE("round " + std::to_string(round) + " n " + std::to_string(n) + " size " + std::to_string(size));
    std::vector<part> parts;
    part disc;
    disc.append(nestgen::circle_contour(size, size, size / 2, round % 2 ? "-" : "+", "OUTSIDE"));
    parts.push_back(disc);
    part plate;
    plate.append(rounded_plate(0, 0, size, size * 0.7, size * rng.uniform(0.05, 0.35)));
    parts.push_back(plate);
    part notched;
    notched.append(notched_plate(0, 0, size, size, size * rng.uniform(0.05, 0.45)));
    parts.push_back(notched);
    for (part& p : parts) {
      finish(p);
      drw = drawing();
      drw.append(p);
      ASSERT_TRUE(PREPARE_drw_for_nestig(n, gap, gap / 2));
      const Ring outline = ring_of(drw.parts[0].outline_off);
      ASSERT_GE(outline.size(), 3u);
      polyline fine = drw.parts[0].polylines.back();
      fine.generate_poly_broken_off(720);
      const double tol = 1e-5 * std::max(1.0, size);
      for (const Pt& q : ring_of(fine.broken_off)) {
        if (inside(outline, q)) continue;
        double d = 1e300;
        for (std::size_t i = 0; i < outline.size(); ++i)
          d = std::min(d, seg_dist(q, outline[i], outline[(i + 1) % outline.size()]));
        ASSERT_LE(d, tol) << "point " << q.first << " " << q.second << " outside the outline";
      }
      // The step stays the window's: each arc or circle gets at most two
      // chords more than its plain flattening (four at one chord per half
      // turn, where no chord may span more than a quarter turn).
      const polyline& cut = drw.parts[0].polylines.back();
      EXPECT_LE(outline_chords(drw.parts[0].outline_off).size(),
                outline_chords(cut.broken_off).size() + (n == 1 ? 4 : 2) * cut.offset_entities.size());
    }
  }
}

// Seeded jobs nested at several steps and gaps: no two placed parts (their
// true outlines) overlap or come closer than the gap, every placed part
// lies on the sheet, and the plain and fast forms place alike.
TEST(NestOutline, PlacedPartsKeepTheGap) {
  struct Setting {
    int n;
    double gap;
    std::uint64_t seed;
  };
  const std::vector<Setting> settings = {{6, 5.08, 1}, {3, 5, 2}, {12, 3, 3}, {6, 6.35, 4}, {2, 5.08, 5}};
  for (const Setting& s : settings) {
    SCOPED_TRACE("step " + std::to_string(s.n) + " gap " + std::to_string(s.gap) + " seed " +
                 std::to_string(s.seed));
    nestgen::millimetre_sheet(3000, 2000);
    drw = make_round_job(12, s.seed);
    ASSERT_TRUE(PREPARE_drw_for_nestig(s.n, s.gap, s.gap / 2));
    const NestRunReport rp = NESTALL("No", NestProgress(), with(NestMethod::Plain));
    const WWdrw plain_result = bestwdrw;
    const NestRunReport rf = NESTALL("No", NestProgress(), with(NestMethod::Fast));
    EXPECT_TRUE(plain_result.failures.empty());
    EXPECT_EQ(rp.off_sheet, 0u);
    EXPECT_GE(rp.nested, 6u);
    EXPECT_EQ(rf.nested, rp.nested);
    ASSERT_EQ(bestwdrw.items.size(), plain_result.items.size());
    for (std::size_t i = 0; i < plain_result.items.size(); ++i) {
      EXPECT_EQ(bestwdrw.items[i].status, plain_result.items[i].status) << i;
      EXPECT_EQ(bestwdrw.items[i].dx, plain_result.items[i].dx) << i;
      EXPECT_EQ(bestwdrw.items[i].dy, plain_result.items[i].dy) << i;
      EXPECT_EQ(bestwdrw.items[i].angle, plain_result.items[i].angle) << i;
    }

    // Clipper's integer coordinates and the fine flattening each cost a
    // few hundredths of a millimetre.
    const nestmeasure::Measure m = nestmeasure::measure(drw, plain_result, s.gap, 0.05);
    EXPECT_EQ(m.placed, rp.nested);
    EXPECT_TRUE(m.faults.empty()) << m.faults.front();
  }
}

namespace {

// A star of `corners` points between radii 0.55 r and r round (xc, yc),
// clockwise, as a segment string.
std::string star_text(nestgen::Rng& rng, double xc, double yc, double r, int corners) {
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 2 * corners; ++k) {
    const double t = -PI * k / corners;
    const double rr = k % 2 ? r * rng.uniform(0.55, 0.8) : r * rng.uniform(0.85, 1);
    pts.emplace_back(xc + rr * std::cos(t), yc + rr * std::sin(t));
  }
  std::string s;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    s += n6(a.first) + " " + n6(a.second) + " " + n6(b.first) + " " + n6(b.second) + "|";
  }
  return s;
}

}  // namespace

// A thinned outline holds every point of the outline it thins (each vertex
// inside or on it, no edges crossing), has fewer vertices, and grows by no
// more than the spacing of what it dropped needs: seeded gear outlines and
// stars at every thinning step, in both units.
TEST(NestThinOutline, HoldsTheWholeOutline) {
  nestgen::Rng rng(29);
  for (int round = 0; round < 40; ++round) {
    const int unit = round % 2;
    nestgen::unit_and_sheet(unit, 3000, 1500);
    const double scale = unit ? 1 : 1 / 25.4;
    const int steps[] = {2, 4, 6, 8, 12, 14, 20};
    const int step = steps[round % 7];
    std::string outline;
    if (round % 3 == 0) {
      outline = star_text(rng, 0, 0, rng.uniform(20, 600) * scale, 20 + static_cast<int>(rng.uniform(0, 200)));
    } else {
      drw = drawing();
      drw.append(nestgen::gear_part(rng.uniform(-500, 500) * scale, rng.uniform(-500, 500) * scale,
                                    rng.uniform(50, 400) * scale, 26 + static_cast<int>(rng.uniform(0, 15))));
      ASSERT_TRUE(PREPARE_drw_for_nestig(1 + round % 12, rng.uniform(0, 20) * scale, 2 * scale));
      outline = drw.parts[0].outline_off;
    }
    SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
    const std::string thin = nest_thin_outline(outline, step);
    const Ring whole = ring_of(outline), cover = ring_of(thin);
    ASSERT_GE(cover.size(), 3u);
    EXPECT_LT(cover.size(), whole.size());
    // The last decimals of the text: a point on the thinned outline counts.
    const double tol = 1e-6 * (1 + std::fabs(whole[0].first));
    for (const Pt& q : whole) {
      if (inside(cover, q)) continue;
      double d = 1e300;
      for (std::size_t i = 0; i < cover.size(); ++i) d = std::min(d, seg_dist(q, cover[i], cover[(i + 1) % cover.size()]));
      ASSERT_LE(d, tol) << "vertex " << q.first << " " << q.second << " outside the thinned outline";
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
      for (std::size_t k = 0; k < cover.size(); ++k) {
        ASSERT_FALSE(nestmeasure::crosses(whole[i], whole[(i + 1) % whole.size()], cover[k],
                                          cover[(k + 1) % cover.size()]))
            << "edge " << i << " leaves the thinned outline";
      }
    }
  }
  // A step below 2 and outlines too short to thin come back unchanged.
  nestgen::millimetre_sheet(3000, 1500);
  const std::string square = "0 0 0 10|0 10 10 10|10 10 10 0|10 0 0 0|";
  EXPECT_EQ(nest_thin_outline(square, 4), square);
  nestgen::Rng r2(3);
  const std::string star = star_text(r2, 0, 0, 100, 40);
  EXPECT_EQ(nest_thin_outline(star, 1), star);
}

// Gears nested with simplify "Yes" at every step from 1 to 12: the thinned
// outlines keep the placed gears (their true outlines) apart by the gap and
// on the sheet.  Few small gears here; the nesting benchmark runs 30.
TEST(NestOutline, GearsInYesModeKeepTheGap) {
  for (int step = 1; step <= 12; ++step) {
    const double gap = step % 3 == 0 ? 3 : 5;
    SCOPED_TRACE("step " + std::to_string(step));
    nestgen::millimetre_sheet(900, 600);
    drw = nestgen::make_gear_job(5, 100 + static_cast<std::uint64_t>(step), 120, 260);
    const drawing job = drw;
    ASSERT_TRUE(PREPARE_drw_for_nestig(step, gap, gap / 2));
    // Simplify "Yes" thins these outlines.
    std::size_t thinned = 0;
    for (const part& p : drw.parts) thinned += p.outline_off.size() > 3000 ? 1 : 0;
    EXPECT_GT(thinned, 0u);
    const NestRunReport r = NESTALL("Yes", NestProgress(), with(NestMethod::Fast));
    EXPECT_EQ(r.off_sheet, 0u);
    EXPECT_GE(r.nested, 3u);
    const nestmeasure::Measure m = nestmeasure::measure(job, bestwdrw, gap, 0.05);
    EXPECT_EQ(m.placed, r.nested);
    EXPECT_TRUE(m.faults.empty()) << m.faults.front();
  }
}

namespace {

// A part of line work cut along, of kind 0 to 4 (a straight line, a
// polyline, an open arc, a circle, a line with an arc), about `size`
// across, from the generator.
part line_work(int kind, double size, nestgen::Rng& g) {
  polyline pl;
  pl.cut_type = "CENTRE";
  const double x = g.uniform(-size, size), y = g.uniform(-size, size), a = g.uniform(0, 2 * PI);
  const double a1 = g.uniform(0, 360), span = g.uniform(20, 340);
  switch (kind) {
    case 0:
      pl.append(line(x, y, x + size * std::cos(a), y + size * std::sin(a)));
      break;
    case 1: {
      double px = x, py = y;
      const int legs = 2 + static_cast<int>(g.uniform(0, 3));
      for (int i = 0; i < legs; ++i) {
        const double t = g.uniform(0, 2 * PI), l = g.uniform(0.1, 1) * size;
        pl.append(line(px, py, px + l * std::cos(t), py + l * std::sin(t)));
        px += l * std::cos(t);
        py += l * std::sin(t);
      }
      break;
    }
    case 2:
      pl.append(arc(x, y, size / 2, a1, std::fmod(a1 + span, 360.0), g.uniform(0, 1) < 0.5 ? "+" : "-"));
      break;
    case 3:
      pl = nestgen::circle_contour(x, y, size / 2, g.uniform(0, 1) < 0.5 ? "+" : "-", "CENTRE");
      break;
    default: {
      const entity e = arc(x, y, size / 2, a1, std::fmod(a1 + span, 360.0), "+");
      pl.append(e);
      pl.append(line(e.x2, e.y2, e.x2 + size * std::cos(a), e.y2 + size * std::sin(a)));
      break;
    }
  }
  part p;
  p.append(pl);
  finish(p);
  return p;
}

}  // namespace

// The outline of a part of lines holds every point within the gap of its
// lines, is exactly as wide and high as their box grown by the gap on
// every side, and has few chords: a straight line's is a rectangle (four
// chords, eight at most where the box cuts its corners), and an arc adds
// no more chords than its flattening at the step.  Seeded parts of every
// kind at steps 1 to 24 and gaps 0 to 10; NEST_PROPERTY_ROUNDS sets the
// rounds (200 here).
TEST(NestOutline, LineOutlineHoldsEveryPointWithinTheGapOfItsLinesWithFewChords) {
  nestgen::millimetre_sheet(3000, 1500);
  const char* env = std::getenv("NEST_PROPERTY_ROUNDS");
  const int rounds = env ? std::atoi(env) : 200;
  nestgen::Rng g(29);
  for (int round = 0; round < rounds; ++round) {
    const int kind = static_cast<int>(g.uniform(0, 5)), n = 1 + static_cast<int>(g.uniform(0, 24));
    const double size = g.uniform(1, 1600), gap = g.uniform(0, 10);
    const part p = line_work(kind, size, g);
    SCOPED_TRACE("round " + std::to_string(round) + " kind " + std::to_string(kind) + " n " + std::to_string(n) +
                 " size " + std::to_string(size) + " gap " + std::to_string(gap));
    const std::string text = nest_line_outline(p, gap, n);
    const Ring outline = ring_of(text);
    ASSERT_GE(outline.size(), 3u);
    const double r = std::max(gap, 4 / clipperscale);
    const double tol = 1e-5 * std::max(1.0, size);
    const double sag = 1e-4;
    const std::vector<truegeo::Segment> segs = truegeo::part_segments(p, sag);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& s : segs) {
      for (const Pt& q : {s.first, s.second}) {
        x0 = std::min(x0, q.first);
        x1 = std::max(x1, q.first);
        y0 = std::min(y0, q.second);
        y1 = std::max(y1, q.second);
      }
      for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const Pt c{s.first.first + t * (s.second.first - s.first.first),
                   s.first.second + t * (s.second.second - s.first.second)};
        for (int d = 0; d < 16; ++d) {
          const Pt q{c.first + r * std::cos(d * PI / 8), c.second + r * std::sin(d * PI / 8)};
          if (inside(outline, q)) continue;
          double dist = 1e300;
          for (std::size_t i = 0; i < outline.size(); ++i)
            dist = std::min(dist, seg_dist(q, outline[i], outline[(i + 1) % outline.size()]));
          ASSERT_LE(dist, tol + sag) << "point " << q.first << " " << q.second << " outside the outline";
        }
      }
    }
    const nestmeasure::Box b = nestmeasure::box_of(outline);
    EXPECT_NEAR(b.x0, x0 - r, tol + sag);
    EXPECT_NEAR(b.x1, x1 + r, tol + sag);
    EXPECT_NEAR(b.y0, y0 - r, tol + sag);
    EXPECT_NEAR(b.y1, y1 + r, tol + sag);
    // Few chords: per line two, per arc its chords at the step, and the
    // corners the box cuts.
    std::size_t bound = 8;
    for (const entity& e : p.polylines[0].entities)
      bound += e.type == "D" ? 2 : static_cast<std::size_t>(2 * std::max(n, 2)) + 2;
    EXPECT_LE(outline.size(), bound);
    if (kind == 0) { EXPECT_LE(outline.size(), 8u); }
  }
}

// Parts of lines that fit the sheet less its margins by 0.05 mm are
// placed: a line at 45 degrees, a circle cut along and a half circle, each
// the only part, sized so that its box grown by the gap on every side is
// 0.05 mm lower than the sheet less the margins.
TEST(NestOutline, LinePartsThatFitBarelyArePlaced) {
  nestgen::millimetre_sheet(1000, 300);
  const double off = 0.8 * QUATERINCH;
  const double margin = std::max(0.0, nest_tool_reach(gOFF, gDIST) + 1 / clipperscale - off);
  const double room = 300 - 2 * margin - 2 * off - 0.05;  // for the lines' box
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind == 0 ? "line" : kind == 1 ? "circle" : "half circle");
    polyline pl;
    pl.cut_type = "CENTRE";
    if (kind == 0) pl.append(line(0, 400, room, 400 + room));
    if (kind == 1) pl = nestgen::circle_contour(room / 2, 400 + room / 2, room / 2, "-", "CENTRE");
    if (kind == 2) pl.append(arc(room, 400, room, 0, 180, "+"));
    part p;
    p.append(pl);
    finish(p);
    drw = drawing();
    drw.append(p);
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, off, 0.7 * QUATERINCH));
    const NestRunReport rep = NESTALL("No");
    EXPECT_DOUBLE_EQ(bestwdrw.margin, margin);
    EXPECT_EQ(rep.nested, 1u) << nest_closing_message(bestwdrw);
    EXPECT_EQ(rep.off_sheet, 0u);
  }
}
