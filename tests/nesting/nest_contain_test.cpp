// The nesting outline encloses its part plus the gap for any radius and
// any step: single contours checked point by point, and whole seeded jobs
// of rings, discs, rounded plates and polygons with holes nested and their
// true outlines measured against each other and the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom_contour.h"
#include "geom_points.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "nestrun.h"

namespace {

using nestgen::finish;
using nestgen::n6;
using Pt = std::pair<double, double>;
using Ring = std::vector<Pt>;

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

// Points of a segment string (the start of every chord).
Ring ring_of(const std::string& chords) {
  Ring r;
  for (const seg& c : outline_chords(chords)) r.emplace_back(c.x1, c.y1);
  return r;
}

double seg_dist(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second);
}

bool crosses(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  auto side = [](const Pt& p, const Pt& q, const Pt& r) {
    return (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
  };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool inside(const Ring& poly, const Pt& p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    if ((a.second > p.second) != (b.second > p.second) &&
        p.first < (b.first - a.first) * (p.second - a.second) / (b.second - a.second) + a.first)
      in = !in;
  }
  return in;
}

// Distance between two closed polygons; 0 when they cross or one holds the
// other.
double ring_distance(const Ring& a, const Ring& b) {
  if (inside(b, a[0]) || inside(a, b[0])) return 0;
  double d = 1e300;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Pt& p = a[i];
    const Pt& q = a[(i + 1) % a.size()];
    for (std::size_t k = 0; k < b.size(); ++k) {
      const Pt& r = b[k];
      const Pt& s = b[(k + 1) % b.size()];
      if (crosses(p, q, r, s)) return 0;
      d = std::min({d, seg_dist(p, r, s), seg_dist(r, p, q)});
    }
  }
  return d;
}

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};
Box box_of(const Ring& r) {
  Box b;
  for (const Pt& p : r) {
    b.x0 = std::min(b.x0, p.first);
    b.y0 = std::min(b.y0, p.second);
    b.x1 = std::max(b.x1, p.first);
    b.y1 = std::max(b.y1, p.second);
  }
  return b;
}

// The part's outside contour flattened finely (720 chords a turn), placed
// as the item is.
Ring true_outline(const part& p, const WWpart& item) {
  polyline pl = p.polylines.back();
  pl.generate_poly_broken(360);
  Ring r;
  for (const Pt& q : ring_of(pl.broken)) {
    double x = 0, y = 0;
    mov_rot_point(q.first, q.second, item.dx, item.dy, item.angle * NEST_DEG2RAD, item.cx, item.cy, &x, &y);
    r.emplace_back(x, y);
  }
  return r;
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
    const double tol = 0.05;
    std::vector<Ring> placed;
    std::vector<Box> boxes;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < plain_result.items.size(); ++i) {
      const WWpart& it = plain_result.items[i];
      if (it.status != "NESTED") continue;
      placed.push_back(true_outline(drw.parts[it.index], it));
      boxes.push_back(box_of(placed.back()));
      which.push_back(i);
      const Box& b = boxes.back();
      EXPECT_GE(b.x0, -tol) << "part " << i;
      EXPECT_GE(b.y0, -tol) << "part " << i;
      EXPECT_LE(b.x1, plain_result.W + tol) << "part " << i;
      EXPECT_LE(b.y1, plain_result.H + tol) << "part " << i;
    }
    for (std::size_t a = 0; a < placed.size(); ++a) {
      for (std::size_t b = a + 1; b < placed.size(); ++b) {
        const Box& p = boxes[a];
        const Box& q = boxes[b];
        if (p.x1 + s.gap < q.x0 || q.x1 + s.gap < p.x0 || p.y1 + s.gap < q.y0 || q.y1 + s.gap < p.y0) continue;
        EXPECT_GE(ring_distance(placed[a], placed[b]), s.gap - tol)
            << "parts " << which[a] << " and " << which[b];
      }
    }
  }
}
