// A contour is cut alike wherever it lies and in either unit: the holes the
// tool fits, drawn far from the origin or in an inch job, keep their paths,
// and the verdict on a figure within the texts' rounding of a limit is the
// same in both units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "model_fixtures.h"
#include "polyline.h"
#include "self_contact.h"

namespace {

const double PI = 3.14159265358979323846;

// One element drawn in millimetres about a local origin: a line from
// (x1, y1) to (x2, y2), or an arc about (x1, y1) of radius r from angle a1
// to a2 (degrees) in direction dir.
struct drawn {
  bool arc;
  double x1, y1, x2, y2, r, a1, a2;
  const char* dir;
};
drawn L(double x1, double y1, double x2, double y2) { return {false, x1, y1, x2, y2, 0, 0, 0, ""}; }
drawn A(double xc, double yc, double r, double a1, double a2, const char* dir) {
  return {true, xc, yc, 0, 0, r, a1, a2, dir};
}
using figure = std::vector<drawn>;

// The figure moved to (x0, y0) mm and written in the job's unit (six
// decimals each number, as a job holds it).
std::vector<entity> placed(const figure& f, double x0, double y0, bool inch) {
  const double u = inch ? 25.4 : 1;
  std::vector<entity> es;
  for (const drawn& d : f)
    es.push_back(d.arc ? fx::arc((d.x1 + x0) / u, (d.y1 + y0) / u, d.r / u, d.a1, d.a2, d.dir)
                       : fx::line((d.x1 + x0) / u, (d.y1 + y0) / u, (d.x2 + x0) / u, (d.y2 + y0) / u));
  // Every element starts where the one before it ends, as read.
  for (std::size_t i = 0; i < es.size(); ++i) {
    entity& b = es[(i + 1) % es.size()];
    const entity& a = es[i];
    if (b.type == "D" && (b.x1 != a.x2 || b.y1 != a.y2))
      b = fx::line(a.x2, a.y2, b.x2, b.y2);
  }
  return es;
}

// A keyhole about (0, 0): a circle of radius R whose stem w wide runs L down.
figure keyhole(double R, double w, double L_) {
  const double h = w / 2, y = -std::sqrt(R * R - h * h);
  const double a1 = std::atan2(y, h) * 180 / PI + 360, a2 = std::atan2(y, -h) * 180 / PI + 360;
  return {A(0, 0, R, a1, a2, "+"), L(-h, y, -h, y - L_), L(-h, y - L_, h, y - L_), L(h, y - L_, h, y)};
}

// A slot w wide and h high with square ends, its lower left corner at (0, 0).
figure slot(double w, double h) { return {L(0, 0, w, 0), L(w, 0, w, h), L(w, h, 0, h), L(0, h, 0, 0)}; }

// Two discs of radius R, their centres c apart on the x axis, joined by a
// neck n wide.
figure dumbbell(double R, double c, double n) {
  const double h = n / 2, b = std::asin(h / R) * 180 / PI;
  return {A(0, 0, R, b, 360 - b, "+"), L(R * std::cos(b * PI / 180), -h, c - R * std::cos(b * PI / 180), -h),
          A(c, 0, R, 180 + b, 540 - b, "+"), L(c - R * std::cos(b * PI / 180), h, R * std::cos(b * PI / 180), h)};
}

// A slot w wide with round ends, their centres L apart.
figure round_slot(double w, double L_) {
  const double h = w / 2;
  return {L(0, 0, L_, 0), A(L_, h, h, 270, 450, "+"), L(L_, w, 0, w), A(0, h, h, 90, 270, "+")};
}

// A disc of radius R about (0, 0) drawn as two half circles.
figure disc(double R) { return {A(0, 0, R, 0, 180, "+"), A(0, 0, R, 180, 360, "+")}; }

struct verdict {
  bool vanished = false, split = false;
  std::size_t elements = 0;
  std::string text;
};

// The path of the figure placed at (x0, y0) mm on `side` at kerf k mm.
verdict cut_at(const figure& f, const char* side, double k, double x0, double y0, bool inch) {
  TABLE_im = inch ? 0 : 1;
  setoptions2();
  const double u = inch ? 25.4 : 1;
  polyline pl;
  pl.cut_type = side;
  for (const entity& e : placed(f, x0, y0, inch)) pl.append(e);
  pl.findbestposition4lead();
  pl.generate_offset(false, k / u, k / u);
  verdict v;
  v.vanished = pl.offset_problem;
  v.split = pl.offset_split;
  v.elements = pl.offset_entities.size();
  for (const entity& e : pl.offset_entities) v.text += e.text + "\n";
  TABLE_im = 1;
  setoptions2();
  return v;
}

}  // namespace

class KerfPlaceTest : public fx::MmTest {};

// Holes the tool fits, and an outline, drawn where they were found left out:
// each is cut at the origin, where it was drawn, and in an inch job.
TEST_F(KerfPlaceTest, ContoursTheToolFitsAreCutWhereverTheyLie) {
  const double kk = 2.6437, kd = 0.4506;
  struct Case {
    const char* name;
    figure f;
    const char* side;
    double k, x0, y0;
    bool split;
  } cases[] = {
      {"keyhole, 0.393 to spare", keyhole(kk + 0.393, 4, 6), "INSIDE", kk, 14259, -10208, false},
      {"slot 2.1 x 2.3, 0.05 to spare", slot(2.1, 2.3), "INSIDE", 1.0, 20000, 20000, false},
      {"dumbbell, lobes 0.087 to spare", dumbbell(kd + 0.087, 3, 0.6), "INSIDE", kd, -18778, 11560, true},
      {"disc part 0.08", disc(0.04), "OUTSIDE", 0.75, 18000, 18000, false},
      {"disc part 0.08 at 0.05", disc(0.04), "OUTSIDE", 0.05, 18000, 1000, false},
      {"slot 0.12 at 0.05", slot(0.12, 1.0), "INSIDE", 0.05, 0, 0, false},
      {"round-ended slot 0.1204 at 0.05", round_slot(0.1204, 1.0), "INSIDE", 0.05, 7000, -3000, false},
      {"dumbbell at 0.306, lobes 0.0101 to spare", dumbbell(0.306 + 0.0101, 1.5, 0.3), "INSIDE", 0.306, 2500, 800,
       true},
  };
  for (const Case& c : cases) {
    const verdict at_origin = cut_at(c.f, c.side, c.k, 0, 0, false);
    for (bool inch : {false, true})
      for (auto at : {std::make_pair(0.0, 0.0), std::make_pair(c.x0, c.y0)}) {
        const verdict v = cut_at(c.f, c.side, c.k, at.first, at.second, inch);
        // Lobes alike are told apart by where they lie along the contour:
        // the same one is cut.
        EXPECT_EQ(v.elements, at_origin.elements) << c.name << (inch ? " inch" : " mm") << " at " << at.first;
        EXPECT_FALSE(v.vanished) << c.name << (inch ? " inch" : " mm") << " at " << at.first << ", " << at.second;
        EXPECT_EQ(v.split, c.split) << c.name << (inch ? " inch" : " mm") << " at " << at.first << ", "
                                    << at.second;
      }
  }
}

// A room the tool exactly fills (a slot as wide as the tool, its path a
// line of no width) has no path in either unit, and one a hair wider than
// the texts' rounding has one in both.
TEST_F(KerfPlaceTest, RoomTheToolOnlyJustFillsIsDecidedAlikeInBothUnits) {
  struct Case {
    const char* name;
    figure f;
    double k;
    bool vanished;
  } cases[] = {
      {"slot 3.0 at 1.5", slot(3.0, 10), 1.5, true},
      {"round-ended slot 3.0 at 1.5", round_slot(3.0, 10), 1.5, true},
      {"slot 3.0006 at 1.5", slot(3.0006, 10), 1.5, false},
      {"slot 0.1 at 0.05", slot(0.1, 1), 0.05, true},
  };
  for (const Case& c : cases)
    for (bool inch : {false, true})
      for (auto at : {std::make_pair(0.0, 0.0), std::make_pair(12345.0, -17000.0)}) {
        const verdict v = cut_at(c.f, "INSIDE", c.k, at.first, at.second, inch);
        EXPECT_EQ(v.vanished, c.vanished) << c.name << (inch ? " inch" : " mm") << " at " << at.first;
        EXPECT_EQ(v.elements == 0, c.vanished) << c.name << (inch ? " inch" : " mm") << " at " << at.first;
      }
}

// A rounded rectangle whose top side runs out and back in a hairpin 6e-5
// long, its sides 8e-6 apart, crosses nothing: the outline is cut round it,
// in either unit and wherever it lies.
TEST_F(KerfPlaceTest, HairpinFarBelowTheToolLeavesTheOutlineCut) {
  const double W = 40, H = 20, r = 3, m = 20, gap = 8e-6, len = 6e-5;
  const figure f = {L(0, r, 0, H - r) , A(r, H - r, r, 180, 90, "-"), L(r, H, m, H), L(m, H, m, H + len),
                    L(m, H + len, m + gap, H + len), L(m + gap, H + len, m + gap, H), L(m + gap, H, W - r, H),
                    A(W - r, H - r, r, 90, 0, "-"), L(W, H - r, W, r), A(W - r, r, r, 0, -90, "-"),
                    L(W - r, 0, r, 0), A(r, r, r, 270, 180, "-")};
  for (bool inch : {false, true})
    for (auto at : {std::make_pair(0.0, 0.0), std::make_pair(-15000.0, 9000.0)}) {
      const std::string where = std::string(inch ? "inch" : "mm") + " at " + std::to_string(at.first);
      TABLE_im = inch ? 0 : 1;
      setoptions2();
      EXPECT_NE(find_self_contact(placed(f, at.first, at.second, inch)).kind, self_contact_kind::crosses) << where;
      TABLE_im = 1;
      setoptions2();
      const verdict v = cut_at(f, "OUTSIDE", 1.5, at.first, at.second, inch);
      EXPECT_FALSE(v.vanished) << where;
      EXPECT_GE(v.elements, 8u) << where;
    }
}
