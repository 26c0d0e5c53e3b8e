#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom_contour.h"
#include "kerf_path.h"
#include "model_fixtures.h"
#include "polyline.h"

using fx::arc;
using fx::circle;
using fx::line;
using fx::polygon;

namespace {

// Each offset element ends where the next one starts.
void expect_closed_path(const polyline& pl, double tol = 1e-6) {
  const std::vector<entity>& o = pl.offset_entities;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const entity& a = o[i];
    const entity& b = o[(i + 1) % o.size()];
    EXPECT_NEAR(a.x2, b.x1, tol) << "joint after element " << i;
    EXPECT_NEAR(a.y2, b.y1, tol) << "joint after element " << i;
  }
}

// The pierce point and the ends of the lead lie in the scrap, at least the
// kerf offset k from the contour, and A on the path.
void expect_lead_in_scrap(const polyline& pl, double k) {
  EXPECT_GE(distance_to_elements(pl.entities, pl.lin_x, pl.lin_y), k - 1e-9);
  EXPECT_GE(distance_to_elements(pl.entities, pl.lout_x, pl.lout_y), k - 1e-9);
  EXPECT_NEAR(distance_to_elements(pl.entities, pl.ax, pl.ay), k, 1e-5);
  // With a lead, its pierce point also keeps k from the whole path, or, where
  // no lead allows that, lies as far from it as the contour says.
  const double from_path = distance_to_elements(pl.offset_entities, pl.lin_x, pl.lin_y);
  if (pl.pierce_shallow > 0) {
    EXPECT_FALSE(pl.lead_problem);
    EXPECT_NEAR(from_path, pl.pierce_shallow, 1e-9 * (1 + k));
    EXPECT_GT(from_path, 0.01 * k);
    EXPECT_LT(from_path, k);
  } else if (!pl.lead_problem) {
    EXPECT_GE(from_path, k * (1 - 1e-4) - 1e-9);
  }
  ASSERT_LT(pl.offset_lead, pl.offset_entities.size());
  double nx, ny;
  EXPECT_NEAR(pl.offset_entities[pl.offset_lead].distance2entity(pl.ax, pl.ay, 0.001, nx, ny), 0, 1e-9);
}

// Box of the offset path's end points.
void path_box(const polyline& pl, double& x0, double& x1, double& y0, double& y1) {
  x0 = y0 = 1e300;
  x1 = y1 = -1e300;
  for (const entity& e : pl.offset_entities) {
    for (double x : {e.x1, e.x2}) x0 = std::min(x0, x), x1 = std::max(x1, x);
    for (double y : {e.y1, e.y2}) y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
}

// Outside contour (clockwise) of an L: 10 x 10 less the quarter above
// (5, 5), with a fillet of radius fr in the inner corner.
polyline l_shape(double fr) {
  polyline pl;
  pl.cut_type = "OUTSIDE";
  pl.append(line(0, 0, 0, 10));
  pl.append(line(0, 10, 5, 10));
  pl.append(line(5, 10, 5, 5 + fr));
  pl.append(arc(5 + fr, 5 + fr, fr, 180, 270, "+"));
  pl.append(line(5 + fr, 5, 10, 5));
  pl.append(line(10, 5, 10, 0));
  pl.append(line(10, 0, 0, 0));
  return pl;
}

// Counter-clockwise w x h rectangle at the origin with corners rounded to r.
polyline rounded_ccw(double w, double h, double r, const std::string& cut) {
  polyline pl;
  pl.cut_type = cut;
  pl.append(line(r, 0, w - r, 0));
  pl.append(arc(w - r, r, r, 270, 0, "+"));
  pl.append(line(w, r, w, h - r));
  pl.append(arc(w - r, h - r, r, 0, 90, "+"));
  pl.append(line(w - r, h, r, h));
  pl.append(arc(r, h - r, r, 90, 180, "+"));
  pl.append(line(0, h - r, 0, r));
  pl.append(arc(r, r, r, 180, 270, "+"));
  return pl;
}

// The same contour run the other way.
polyline reversed(const polyline& src, const std::string& cut) {
  polyline pl;
  pl.cut_type = cut;
  for (std::size_t i = src.entities.size(); i-- > 0;) {
    entity e = src.entities[i];
    e.invert();
    pl.append(e);
  }
  return pl;
}

polyline square_ccw(const std::string& cut) {
  return polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, cut);
}

}  // namespace

class OffsetTest : public fx::InchTest {};

TEST_F(OffsetTest, SquareHoleShrinksAndReversedOutsideGrows) {
  polyline in = square_ccw("INSIDE");
  in.lead_x = 5;
  in.generate_offset(false, 1, 0.5);
  ASSERT_EQ(in.offset_entities.size(), 4u);
  expect_closed_path(in);
  double x0, x1, y0, y1;
  path_box(in, x0, x1, y0, y1);
  EXPECT_NEAR(x0, 1, 1e-9);
  EXPECT_NEAR(x1, 9, 1e-9);
  EXPECT_NEAR(y0, 1, 1e-9);
  EXPECT_NEAR(y1, 9, 1e-9);

  polyline out = polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "OUTSIDE");  // clockwise
  out.lead_y = 5;
  out.generate_offset(false, 1, 0.5);
  expect_closed_path(out);
  path_box(out, x0, x1, y0, y1);
  EXPECT_NEAR(x0, -1, 1e-9);
  EXPECT_NEAR(x1, 11, 1e-9);
  EXPECT_NEAR(y0, -1, 1e-9);
  EXPECT_NEAR(y1, 11, 1e-9);
  EXPECT_EQ(out.poly_off, "");
  EXPECT_EQ(out.broken_off, "");
}

TEST_F(OffsetTest, CentreContourIsCopiedThroughTextWithEveryLeadPointAtItsStart) {
  polyline pl;
  pl.cut_type = "CENTRE";
  pl.append(convert_from_string("1 2 0 5 2 0 D"));
  pl.append(arc(5, 4, 2, 270, 90, "+"));
  pl.lead_x = 77;
  pl.generate_offset(false, 1, 1);
  ASSERT_EQ(pl.offset_entities.size(), 2u);
  EXPECT_EQ(pl.offset_entities[0].text, "1 2 0 5 2 0 D");
  EXPECT_EQ(pl.offset_entities[1].text, pl.entities[1].text);
  for (double x : {pl.lead_x, pl.ax, pl.lcx, pl.lin_x, pl.lout_x}) EXPECT_EQ(x, 1);
  for (double y : {pl.lead_y, pl.ay, pl.lcy, pl.lin_y, pl.lout_y}) EXPECT_EQ(y, 2);
}

// A circle cut on its line starts at its point at its start angle (its
// x1, y1 are not a point of it).
TEST_F(OffsetTest, CentreCircleStartsAtItsStartAngle) {
  polyline pl;
  pl.cut_type = "CENTRE";
  pl.append(circle(1, 2, 3, 90, "-"));
  pl.lead_index = 4;
  pl.generate_offset(false, 1, 1);
  EXPECT_EQ(pl.lead_index, 0u);
  for (double x : {pl.lead_x, pl.ax, pl.lcx, pl.lin_x, pl.lout_x}) EXPECT_NEAR(x, 1, 1e-9);
  for (double y : {pl.lead_y, pl.ay, pl.lcy, pl.lin_y, pl.lout_y}) EXPECT_NEAR(y, 5, 1e-9);
}

TEST_F(OffsetTest, PlainGivesAnExactCopyAndTheLeadOnTheContour) {
  polyline pl = polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "OUTSIDE");
  pl.lead_index = 1;
  pl.lead_x = 4;
  pl.lead_y = 10.5;
  pl.generate_offset(true, 1, 2);
  ASSERT_EQ(pl.offset_entities.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pl.offset_entities[i].text, pl.entities[i].text);
  EXPECT_XY(pl.ax, pl.ay, 4, 10, 1e-12);
  // Travel +x along y = 10: the lead goes to the left, up.
  EXPECT_XY(pl.lcx, pl.lcy, 4, 12, 1e-9);
}

TEST_F(OffsetTest, CircleHoleLeadGeometry) {
  polyline pl;
  pl.cut_type = "INSIDE";
  pl.append(circle(0, 0, 10, 0, "+"));
  pl.lead_x = 10;
  pl.lead_y = 0;
  pl.generate_offset(false, 1, 2);
  ASSERT_EQ(pl.offset_entities.size(), 1u);
  EXPECT_NEAR(pl.offset_entities[0].r, 9, 1e-12);
  EXPECT_XY(pl.ax, pl.ay, 9, 0, 1e-9);
  EXPECT_NEAR(std::hypot(pl.lcx, pl.lcy), 7, 1e-9);
  // Travel at A is +y; the lead-in starts behind, the lead-out ends ahead.
  EXPECT_XY(pl.lin_x, pl.lin_y, 7, -2, 1e-9);
  EXPECT_XY(pl.lout_x, pl.lout_y, 7, 2, 1e-9);
  EXPECT_FALSE(pl.offset_problem);
}

TEST_F(OffsetTest, LeadOnALineRunningInPlusX) {
  polyline pl = square_ccw("INSIDE");  // bottom side runs +x, offset to y = 1
  pl.lead_index = 0;
  pl.lead_x = 5;
  pl.lead_y = 0;
  pl.generate_offset(false, 1, 3);
  EXPECT_XY(pl.ax, pl.ay, 5, 1, 1e-9);
  EXPECT_XY(pl.lcx, pl.lcy, 5, 4, 1e-9);
  // The pierce point keeps exactly the kerf offset from the path's left side.
  EXPECT_XY(pl.lin_x, pl.lin_y, 2, 4, 1e-9);
  EXPECT_XY(pl.lout_x, pl.lout_y, 8, 4, 1e-9);
  // One unit further left it would lie on that side: the lead moves on
  // along the path to where its pierce point keeps the kerf from it.
  pl.lead_x = 4;
  pl.generate_offset(false, 1, 3);
  EXPECT_FALSE(pl.lead_problem);
  EXPECT_GE(distance_to_elements(pl.offset_entities, pl.lin_x, pl.lin_y), 1 - 1e-4);
  EXPECT_NEAR(pl.ay, 1, 1e-9);
  EXPECT_GT(pl.ax, 4);
}

TEST_F(OffsetTest, CircleAmongLinesIsOffsetButNotJoined) {
  polyline pl = square_ccw("INSIDE");
  pl.insertafter(1, circle(20, 20, 3, 0, "+"));
  pl.generate_offset(false, 1, 1);
  ASSERT_EQ(pl.offset_entities.size(), 5u);
  // The circle follows the path of the other elements.
  const entity& c = pl.offset_entities[4];
  EXPECT_EQ(c.type, "K");
  EXPECT_NEAR(c.r, 2, 1e-12);
  pl.offset_entities.pop_back();
  expect_closed_path(pl);
  double x0, x1, y0, y1;
  path_box(pl, x0, x1, y0, y1);
  EXPECT_XY(x0, y0, 1, 1, 1e-9);
  EXPECT_XY(x1, y1, 9, 9, 1e-9);
}

// Contours the program must survive without a crash or a NaN.
TEST_F(OffsetTest, DegenerateContoursStaySound) {
  std::vector<polyline> cases;
  for (const char* cut : {"OUTSIDE", "INSIDE", "CENTRE", ""}) {
    polyline empty;
    empty.cut_type = cut;
    cases.push_back(empty);
    polyline far_lead = square_ccw(cut);
    far_lead.lead_index = 7;
    cases.push_back(far_lead);
    polyline zero = polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, cut);
    zero.lead_index = 1;  // on the element of no length
    cases.push_back(zero);
    polyline unknown = square_ccw(cut);
    unknown.insertafter(0, entity("garbage"));
    unknown.lead_index = 1;
    cases.push_back(unknown);
    polyline one;
    one.cut_type = cut;
    one.append(line(0, 0, 10, 0));
    cases.push_back(one);
    polyline only_garbage;
    only_garbage.cut_type = cut;
    only_garbage.append(entity("1 2"));
    cases.push_back(only_garbage);
  }
  for (polyline& pl : cases) {
    for (bool plain : {false, true}) {
      polyline p = pl;
      p.generate_offset(plain, std::nan(""), HUGE_VAL);
      fx::expect_finite(p);
      p.generate_offset(plain, 1, 2);
      fx::expect_finite(p);
      EXPECT_LE(p.offset_entities.size(), 2 * p.entities.size() + 4);
      if (!p.offset_entities.empty()) {
        EXPECT_LT(p.offset_lead, p.offset_entities.size());
      }
      p.generate_poly_off();
      p.generate_poly_broken_off(24);
      EXPECT_EQ(p.poly_off.find("nan"), std::string::npos);
      EXPECT_EQ(p.broken_off.find("nan"), std::string::npos);
    }
  }
}

TEST_F(OffsetTest, LeadIndexOutsideTheContourGoesToTheNearestElement) {
  polyline pl = square_ccw("INSIDE");
  pl.lead_index = 7;
  pl.lead_x = 10;
  pl.lead_y = 6;  // on the right side, element 1
  pl.generate_offset(false, 1, 1);
  EXPECT_EQ(pl.lead_index, 1u);
  EXPECT_XY(pl.ax, pl.ay, 9, 6, 1e-9);
}

TEST_F(OffsetTest, ElementOfNoLengthIsPassedOver) {
  polyline pl = polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, "INSIDE");
  pl.lead_index = 1;
  pl.generate_offset(false, 1, 2);
  // The path has no element for it: the square of side 8.
  ASSERT_EQ(pl.offset_entities.size(), 4u);
  expect_closed_path(pl);
  double x0, x1, y0, y1;
  path_box(pl, x0, x1, y0, y1);
  EXPECT_XY(x0, y0, 1, 1, 1e-9);
  EXPECT_XY(x1, y1, 9, 9, 1e-9);
  // A lead of radius 2 at that corner (9, 1) would pierce outside the hole:
  // it moves along the path to where it fits.
  EXPECT_FALSE(pl.lead_problem);
  expect_lead_in_scrap(pl, 1);
}

TEST_F(OffsetTest, HoleSmallerThanTheKerfIsMarkedNotCutWrong) {
  polyline pl;
  pl.cut_type = "INSIDE";
  pl.append(circle(5, 5, 0.5, 0, "+"));
  pl.generate_offset(false, 1, 0.2);
  ASSERT_EQ(pl.offset_entities.size(), 1u);
  EXPECT_TRUE(pl.offset_problem);
  EXPECT_EQ(pl.offset_entities[0].r, 0);
  EXPECT_EQ(pl.offset_entities[0].text, "5.000000 5.000000 0.000000 0.000000 0.000000 + K");
  fx::expect_finite(pl);
  // The flag belongs to the last offset only.
  pl.generate_offset(false, 0.1, 0.2);
  EXPECT_FALSE(pl.offset_problem);
}

// A fillet smaller than the kerf in the L's inner corner: the offset
// swallows it and the two sides meet directly.
TEST_F(OffsetTest, FilletSmallerThanTheKerfCollapses) {
  polyline pl = l_shape(0.5);
  pl.lead_x = 0;
  pl.lead_y = 5;
  pl.generate_offset(false, 1, 1);
  // Six lines: the fillet has no element on the path.
  ASSERT_EQ(pl.offset_entities.size(), 6u);
  expect_closed_path(pl);
  int at_corner = 0;
  for (const entity& e : pl.offset_entities) {
    EXPECT_EQ(e.type, "D");
    if (std::hypot(e.x2 - 6, e.y2 - 6) < 1e-9) ++at_corner;
  }
  EXPECT_EQ(at_corner, 1);
  EXPECT_FALSE(pl.offset_problem);

  // The lead on the swallowed fillet goes to the path beside it.
  pl.lead_index = 3;
  pl.generate_offset(false, 1, 1);
  expect_lead_in_scrap(pl, 1);
  expect_closed_path(pl);
}

// A line shorter than the intersection tolerance before an arc must not put
// the joint at the arc's centre.
TEST_F(OffsetTest, ShortLineBeforeAnArcJoinsOnTheArc) {
  polyline pl;
  pl.cut_type = "INSIDE";  // counter-clockwise "D" shape
  pl.append(line(0, 0, 9.9995, 0));
  pl.append(line(9.9995, 0, 10, 0));
  pl.append(arc(10, 5, 5, 270, 90, "+"));
  pl.append(line(10, 10, 0, 10));
  pl.append(line(0, 10, 0, 0));
  pl.lead_x = 0;
  pl.lead_y = 5;
  pl.generate_offset(false, 1, 1);
  ASSERT_EQ(pl.offset_entities.size(), 5u);
  expect_closed_path(pl, 1e-5);
  const entity& a = pl.offset_entities[2];
  EXPECT_NEAR(a.r, 4, 1e-12);
  EXPECT_XY(a.x1, a.y1, 10, 1, 1e-3);
  EXPECT_NEAR(pl.offset_entities[1].x1, 9.9995, 1e-6) << "the short line keeps its start";
}

// The same for a short line that crosses the arc's circle at an angle: the
// joint must lie on the offset arc, not at the foot of a perpendicular.
TEST_F(OffsetTest, ShortSlantedLineMeetsTheArcOnItsCircle) {
  const double h = 0.0005 / std::sqrt(2.0);
  polyline pl;
  pl.cut_type = "INSIDE";
  pl.append(line(5 - h, -h, 5, 0));
  pl.append(arc(0, 0, 5, 0, 90, "+"));
  pl.generate_offset(false, 0.3, 0.3);
  // The open contour is closed by a line from (0, 5) back to the start; the
  // short line lies within the kerf of the arc and has no part in the path.
  expect_closed_path(pl, 1e-5);
  int arcs = 0;
  for (const entity& a : pl.offset_entities) {
    if (a.type != "A") continue;
    ++arcs;
    EXPECT_NEAR(a.r, 4.7, 1e-9);
    EXPECT_NEAR(std::hypot(a.x1, a.y1), 4.7, 1e-5);
    EXPECT_NEAR(std::hypot(a.x2, a.y2), 4.7, 1e-5);
  }
  EXPECT_EQ(arcs, 1);
}

class OffsetMmTest : public fx::MmTest {};

// Millimetre tolerances are 25 times coarser; the same contours come out the
// same way.
TEST_F(OffsetMmTest, SquareAndSwallowedFilletInMillimetres) {
  polyline in = square_ccw("INSIDE");
  in.generate_offset(false, 3, 3);
  expect_closed_path(in);
  double x0, x1, y0, y1;
  path_box(in, x0, x1, y0, y1);
  EXPECT_NEAR(x0, 3, 1e-9);
  EXPECT_NEAR(x1, 7, 1e-9);

  polyline pl = l_shape(1);
  pl.generate_offset(false, 3, 3);
  expect_closed_path(pl);
  EXPECT_XY(pl.offset_entities[3].x1, pl.offset_entities[3].y1, 8, 8, 1e-9);
  fx::expect_finite(pl);
}

TEST_F(OffsetTest, RoundedRectangleGrowsOutsideAndShrinksInside) {
  struct Case {
    bool outside;
    double off, radius, lo, hi;
    std::size_t n;
  } cases[] = {
      {true, 1, 3, -1, 21, 8},   // arcs grow by the kerf
      {false, 1, 1, 1, 19, 8},   // arcs shrink by the kerf
      {false, 3, 0, 3, 17, 4},   // fillets swallowed: sharp corners
  };
  for (const Case& c : cases) {
    polyline ccw = rounded_ccw(20, 10, 2, "INSIDE");
    polyline pl = c.outside ? reversed(ccw, "OUTSIDE") : ccw;
    pl.lead_x = 10;
    pl.generate_offset(false, c.off, 1);
    ASSERT_EQ(pl.offset_entities.size(), c.n);
    expect_closed_path(pl, 1e-5);
    double x0, x1, y0, y1;
    path_box(pl, x0, x1, y0, y1);
    EXPECT_NEAR(x0, c.lo, 1e-5) << c.outside << c.off;
    EXPECT_NEAR(x1, c.hi, 1e-5) << c.outside << c.off;
    for (const entity& e : pl.offset_entities) {
      fx::expect_finite(e);
      if (e.type == "A") {
        EXPECT_NEAR(e.r, c.radius, 1e-9);
      }
      if (c.radius == 0) {
        EXPECT_NE(e.type, "A");
      }
    }
  }
}

// Lines move by the size of the distance and arcs by its sign: a negative
// kerf offset moves every element the same way (to the right), and the
// leads stay on the scrap side.
TEST_F(OffsetTest, NegativeKerfOffsetKeepsThePathTogether) {
  polyline pl = rounded_ccw(20, 10, 2, "INSIDE");
  pl.lead_x = 10;
  pl.lead_y = 0;
  pl.generate_offset(false, -1, -2);
  expect_closed_path(pl, 1e-5);
  double x0, x1, y0, y1;
  path_box(pl, x0, x1, y0, y1);
  EXPECT_NEAR(x0, -1, 1e-5);
  EXPECT_NEAR(x1, 21, 1e-5);
  for (const entity& e : pl.offset_entities) {
    if (e.type == "A") {
      EXPECT_NEAR(e.r, 3, 1e-9);
    }
  }
  EXPECT_NEAR(pl.ay, -1, 1e-9);
  EXPECT_NEAR(pl.lcy, 1, 1e-9) << "lead arc centre 2 to the left of the path";
}

// An imported contour has its lead point at the start of its first
// element, a corner.  In a hole the joins cut the offset element back from
// that corner; A must follow onto the path instead of staying beyond the
// joint, where the cut would run into the part.
TEST_F(OffsetTest, LeadAtAnInnerCornerStaysOnThePath) {
  polyline in = square_ccw("INSIDE");
  in.lead_index = 0;
  in.lead_x = 0;
  in.lead_y = 0;
  in.generate_offset(false, 1, 1.5);
  // At the path's corner (1, 1) the pierce point would come 0.5 from the
  // wall: the lead moves along the path until it keeps the kerf from it.
  expect_lead_in_scrap(in, 1);
  EXPECT_FALSE(in.lead_problem);

  // At an outer corner the joins lengthen the element and A stays put.
  polyline out = polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "OUTSIDE");
  out.generate_offset(false, 1, 1.5);
  EXPECT_XY(out.ax, out.ay, -1, 0, 1e-9);
  EXPECT_NEAR(out.lcx, -2.5, 1e-9);
}

// Star-shaped contours of random corners, some repeated (elements of no
// length), some sides arcs, offset by random distances both ways: the path stays finite and
// closed whatever the geometry.
TEST_F(OffsetTest, RandomStarContoursGiveFiniteClosedPaths) {
  unsigned seed = 12345;
  auto rnd = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
  };
  for (int round = 0; round < 200; ++round) {
    int n = 3 + static_cast<int>(rnd() * 10);
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < n; ++k) {
      double a = 6.28318530718 * (k + 0.8 * rnd()) / n;
      double r = 1 + 9 * rnd();
      pts.push_back({r * std::cos(a), r * std::sin(a)});
      if (rnd() < 0.1) pts.push_back(pts.back());
    }
    polyline in = polygon(pts, "INSIDE");
    // Some sides become arcs bulging to either side.
    for (entity& e : in.entities) {
      double c = e.lng() / 2;
      if (c < 0.01 || rnd() > 0.4) continue;
      double sag = (rnd() - 0.5) * 0.8 * c;
      if (std::fabs(sag) < 0.01 * c) continue;
      double mx = (e.x1 + e.x2) / 2, my = (e.y1 + e.y2) / 2;
      double lx = -(e.y2 - e.y1) / (2 * c), ly = (e.x2 - e.x1) / (2 * c);  // left normal
      double rad = (c * c + sag * sag) / (2 * std::fabs(sag));
      double k = sag > 0 ? -(rad - sag) : (rad + sag);  // centre opposite the bulge
      double cx = mx + k * lx, cy = my + k * ly;
      double a1 = std::atan2(e.y1 - cy, e.x1 - cx) * 57.29577951307855;
      double a2 = std::atan2(e.y2 - cy, e.x2 - cx) * 57.29577951307855;
      e = arc(cx, cy, rad, a1 < 0 ? a1 + 360 : a1, a2 < 0 ? a2 + 360 : a2, sag > 0 ? "-" : "+");
    }
    polyline out = in;
    out.cut_type = "OUTSIDE";
    std::reverse(out.entities.begin(), out.entities.end());
    for (entity& e : out.entities) e.invert();
    for (polyline* pl : {&in, &out}) {
      pl->lead_index = static_cast<unsigned>(rnd() * (pl->entities.size() + 2));
      pl->lead_x = pts[0].first;
      pl->lead_y = pts[0].second;
      pl->generate_offset(false, 0.01 + 3 * rnd(), 0.5 * rnd());
      fx::expect_finite(*pl);
      expect_closed_path(*pl, 1e-5);
      if (!pl->offset_entities.empty()) {
        EXPECT_LT(pl->offset_lead, pl->offset_entities.size());
      }
      for (const entity& e : pl->offset_entities) {
        if (e.type == "A") {
          EXPECT_GT(e.r, 0);
        }
      }
    }
  }
}

// The signed area of a contour as it is cut: clockwise positive, arcs and
// circles whole, gaps crossed straight, far from the origin as near it.
TEST_F(OffsetTest, ContourAreaOfTheClosedContour) {
  const double pi = 3.14159265358979323846;
  // Counter-clockwise, the top line stopping 0.2 short of its corner.
  polyline gapped;
  gapped.append(line(1000, 1000, 1010, 1000));
  gapped.append(line(1010, 1000, 1010, 1010));
  gapped.append(line(1010, 1010, 1000.2, 1010));
  gapped.append(line(1000, 1010, 1000, 1000));
  polyline halves;
  halves.append(arc(5, 5, 2, 0, 180, "+"));
  halves.append(arc(5, 5, 2, 180, 0, "+"));
  struct Case {
    const char* what;
    std::vector<entity> es;
    double want;
  } cases[] = {
      {"square counter-clockwise", square_ccw("").entities, -100},
      {"square clockwise", reversed(square_ccw(""), "").entities, 100},
      {"square at 1000 with a gap", gapped.entities, -100},
      {"gapped square reversed", reversed(gapped, "").entities, 100},
      {"rounded rectangle", rounded_ccw(20, 10, 2, "").entities, -(200 - (4 - pi) * 4)},
      {"circle +", {circle(0, 0, 3, 45, "+")}, -9 * pi},
      {"circle -", {circle(0, 0, 3, 45, "-")}, 9 * pi},
      {"two half arcs", halves.entities, -4 * pi},
      {"one line there and back", {line(0, 0, 5, 0.1)}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(contour_area(c.es), c.want, 1e-6) << c.what;
}

// A contour written the other way round (an outline counter-clockwise, a
// hole clockwise) is offset onto the scrap side all the same: the path
// runs outside an outline and inside a hole, the lead lies in the scrap,
// and the contour itself is left as it was.
TEST_F(OffsetTest, ContourWrittenTheOtherWayRoundIsOffsetOntoTheScrap) {
  // Clockwise, the top line starting 0.2 after its corner.
  polyline gapped;
  gapped.append(line(1000, 1000, 1000, 1010));
  gapped.append(line(1000.2, 1010, 1010, 1010));
  gapped.append(line(1010, 1010, 1010, 1000));
  gapped.append(line(1010, 1000, 1000, 1000));
  struct Case {
    const char* what;
    polyline pl;
    std::string side;
  } cases[] = {
      {"outline counter-clockwise", square_ccw("OUTSIDE"), "OUTSIDE"},
      {"hole clockwise", reversed(square_ccw(""), "INSIDE"), "INSIDE"},
      {"rounded outline counter-clockwise", rounded_ccw(20, 10, 2, "OUTSIDE"), "OUTSIDE"},
      {"circle outline counter-clockwise", polyline(), "OUTSIDE"},
      {"gapped hole at 1000 clockwise", gapped, "INSIDE"},
      {"outline clockwise", reversed(square_ccw(""), "OUTSIDE"), "OUTSIDE"},
      {"hole counter-clockwise", square_ccw("INSIDE"), "INSIDE"},
  };
  cases[3].pl.append(circle(5, 5, 4, 45, "+"));
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    polyline& pl = c.pl;
    pl.cut_type = c.side;
    pl.lead_index = 0;
    pl.lead_x = pl.entities[0].midX();
    pl.lead_y = pl.entities[0].midY();
    const std::vector<entity> before = pl.entities;
    pl.generate_poly_broken(24);
    const std::string drawn = pl.broken;
    for (bool plain : {false, true}) {
      pl.generate_offset(plain, 1, 1.5);
      ASSERT_FALSE(pl.offset_entities.empty());
      const double k = plain ? 0 : 1;
      for (const entity& e : pl.offset_entities) {
        const double mx = e.midX(), my = e.midY();
        EXPECT_NEAR(distance_to_elements(pl.entities, mx, my), k, 1e-5) << e.text;
        if (!plain) {
          EXPECT_EQ(pip(drawn, mx, my), c.side == "INSIDE") << e.text;
        }
      }
      // The pierce point lies in the scrap: outside an outline, in a hole.
      EXPECT_EQ(pip(drawn, pl.lin_x, pl.lin_y), c.side == "INSIDE") << pl.lin_x << " " << pl.lin_y;
      EXPECT_GT(distance_to_elements(pl.entities, pl.lin_x, pl.lin_y), k);
      if (!plain) expect_lead_in_scrap(pl, 1);
      ASSERT_EQ(pl.entities.size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pl.entities[i].text, before[i].text);
      EXPECT_EQ(pl.lead_index, 0u);
    }
  }
}

// Round holes of 8 to 26 mm at kerf offset 1.5 and lead 5, in millimetres
// and in inches: a hole whose quarter-circle lead can put its pierce point
// the kerf offset inside the path (a path radius of 1 + 1/(sqrt 2 - 1)
// offsets, a drawn diameter of about 13.3) gets a lead, shortened as it
// must be, whose pierce keeps k from the path and lies inside the hole.
// The smaller ones get the lead that pierces deepest inside the path (of
// radius rho, a lead of radius rho/2 pierces rho (1 - 1/sqrt 2) from it)
// and are marked with that distance; none is pierced on its cut.  The lead
// of radius 5 in the 13 mm hole has its centre at the hole's: its pierce
// lay on the path.
TEST_F(OffsetTest, PierceKeepsTheKerfFromThePathInEveryRoundHole) {
  for (double unit : {1.0, 1 / 25.4}) {
    SCOPED_TRACE(unit == 1 ? "mm" : "inch");
    const double k = 1.5 * unit, lead = 5 * unit;
    for (int d = 8; d <= 26; ++d) {
      SCOPED_TRACE("hole d" + std::to_string(d));
      polyline pl;
      pl.cut_type = "INSIDE";
      const double x = 40 * d * unit, y = 20 * unit, r = d / 2.0 * unit;
      pl.append(circle(x, y, r, 0, "+"));
      pl.lead_x = x + r;
      pl.lead_y = y;
      pl.generate_offset(false, k, lead);
      ASSERT_EQ(pl.offset_entities.size(), 1u);
      EXPECT_FALSE(pl.lead_problem);
      EXPECT_EQ(pl.pierce_shallow > 0, d <= 13);
      const double from_path = distance_to_elements(pl.offset_entities, pl.lin_x, pl.lin_y);
      if (d <= 13) {
        // As deep as a quarter-circle lead of any radius reaches, within
        // the grain of the radii tried.
        const double rho = r - k, deepest = rho * (1 - std::sqrt(0.5));
        EXPECT_LE(from_path, deepest + 1e-5 * rho);  // the path's texts' rounding
        EXPECT_GE(from_path, deepest - 0.001 * rho);
      } else {
        EXPECT_GE(from_path, k * (1 - 1e-4));
      }
      EXPECT_LT(std::hypot(pl.lin_x - x, pl.lin_y - y), r - k);
      expect_lead_in_scrap(pl, k);
    }
  }
}

// A lead shorter than the kerf offset cannot take its pierce point k from
// a straight stretch of the path: the lead of full length, which pierces
// deepest, is taken and the contour marked with its depth.  A lead too
// short to pierce a hundredth of k from the path is no lead: the contour
// is marked as without room and pierced at A.  Without a lead (distance 0)
// nothing is marked.
TEST_F(OffsetTest, LeadShorterThanTheKerfHasNoRoom) {
  const struct {
    double lead;
    bool no_room;
    double depth;
  } cases[] = {{0.5, false, 0.5}, {0.9, false, 0.9}, {0.005, true, 0}, {0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("lead " + std::to_string(c.lead));
    polyline pl = square_ccw("INSIDE");
    pl.lead_x = 5;
    pl.generate_offset(false, 1, c.lead);
    EXPECT_EQ(pl.lead_problem, c.no_room);
    EXPECT_NEAR(pl.pierce_shallow, c.depth, 1e-9);
    if (c.no_room || c.lead == 0) {
      EXPECT_XY(pl.lin_x, pl.lin_y, pl.ax, pl.ay, 0);
    }
    if (c.depth > 0) expect_lead_in_scrap(pl, 1);
  }
}
