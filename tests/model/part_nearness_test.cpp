// The nearness of tool paths to the parts of a job, found through the trees
// of parts and elements, against the plain search that tries every part:
// on seeded jobs of parts packed close, overlapping and lying in each
// other's holes, every question gets the same answer, in any order of
// kerf values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model_fixtures.h"
#include "part.h"
#include "part_nearness.h"

namespace {

const double PI = 3.14159265358979323846;

struct seeded {
  std::mt19937 rng;
  explicit seeded(unsigned s) : rng(s) {}
  double in(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
};

// A closed outline of lines and arcs about (cx, cy), about r across:
// a star, a rounded square or a circle.
polyline outline(seeded& g, double cx, double cy, double r, const std::string& side) {
  polyline pl;
  pl.cut_type = side;
  switch (g.below(3)) {
    case 0: {
      const int n = 5 + g.below(30);
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < 2 * n; ++i) {
        const double a = PI * i / n, ri = i % 2 == 0 ? r : r * g.in(0.4, 0.9);
        pts.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
      }
      return fx::polygon(pts, side);
    }
    case 1: {
      const double h = r * 0.8, rr = g.in(0.1, 0.5) * h;
      pl.append(fx::line(cx - h, cy - h + rr, cx - h, cy + h - rr));
      pl.append(fx::arc(cx - h + rr, cy + h - rr, rr, 180, 90, "-"));
      pl.append(fx::line(cx - h + rr, cy + h, cx + h - rr, cy + h));
      pl.append(fx::arc(cx + h - rr, cy + h - rr, rr, 90, 0, "-"));
      pl.append(fx::line(cx + h, cy + h - rr, cx + h, cy - h + rr));
      pl.append(fx::arc(cx + h - rr, cy - h + rr, rr, 360, 270, "-"));
      pl.append(fx::line(cx + h - rr, cy - h, cx - h + rr, cy - h));
      pl.append(fx::arc(cx - h + rr, cy - h + rr, rr, 270, 180, "-"));
      return pl;
    }
    default:
      pl.append(fx::circle(cx, cy, r, g.in(0, 359), "-"));
      return pl;
  }
}

// Parts on a jittered grid 100 apart, 30 to 60 across: some far apart,
// some a little apart, some overlapping; some with holes, some of them
// holding a small part; and a part without contours.
std::vector<part> seeded_job(unsigned seed, int n) {
  seeded g(seed);
  std::vector<part> parts;
  for (int i = 0; i < n; ++i) {
    const double cx = (i % 8) * 100 + g.in(-15, 15), cy = (i / 8) * 100 + g.in(-15, 15);
    const double r = g.in(30, 60);
    part p;
    const int holes = g.below(3);
    for (int h = 0; h < holes; ++h)
      p.polylines.push_back(outline(g, cx + (h == 0 ? -r / 3 : r / 3), cy, r / 5, "INSIDE"));
    p.polylines.push_back(outline(g, cx, cy, r, "OUTSIDE"));
    parts.push_back(p);
    if (holes > 0 && g.below(2) == 0) {
      part inner;
      inner.polylines.push_back(outline(g, cx - r / 3 + g.in(-2, 2), cy + g.in(-2, 2), r / 12, "OUTSIDE"));
      parts.push_back(inner);
    }
  }
  parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(parts.size() / 2), part());
  return parts;
}

}  // namespace

TEST(PartNearness, TheTreesAnswerAsTheSearchOfEveryPart) {
  const double keeps[] = {0, 0.6, 1, 3, 7, 1.5, 12};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<part> parts = seeded_job(seed, 40);
    const part_nearness indexed(parts), plain(parts, part_nearness::search::every_part);
    seeded g(seed * 7919);
    const int count = static_cast<int>(parts.size());
    int hits = 0, misses = 0, differ = 0;
    for (int q = 0; q < 1500; ++q) {
      const double keep = keeps[g.below(7)];
      const int own = g.below(count + 1) - 1;
      const double x = g.in(-80, 880), y = g.in(-80, 580);
      int a = -1, b = -1;
      switch (g.below(3)) {
        case 0:
          a = indexed.point_near(x, y, keep, own);
          b = plain.point_near(x, y, keep, own);
          break;
        case 1: {
          const double l = g.below(2) ? g.in(0, 10) : g.in(10, 120), t = g.in(0, 2 * PI);
          a = indexed.segment_near(x, y, x + l * std::cos(t), y + l * std::sin(t), keep, own);
          b = plain.segment_near(x, y, x + l * std::cos(t), y + l * std::sin(t), keep, own);
          break;
        }
        default: {
          const double r = g.below(2) ? g.in(0.5, 10) : g.in(10, 60), a0 = g.in(0, 2 * PI), a1 = g.in(0, 2 * PI);
          const bool ccw = g.below(2) == 0;
          const double ax = x + r * std::cos(a0), ay = y + r * std::sin(a0);
          const double bx = x + r * std::cos(a1), by = y + r * std::sin(a1);
          a = indexed.arc_near(x, y, ax, ay, bx, by, ccw, keep, own);
          b = plain.arc_near(x, y, ax, ay, bx, by, ccw, keep, own);
          break;
        }
      }
      if (a != b && ++differ <= 5) ADD_FAILURE() << "question " << q << ": trees " << a << ", every part " << b;
      (a >= 0 ? hits : misses)++;
    }
    EXPECT_EQ(differ, 0);
    // Both answers occur often: the questions reach parts and miss them.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
  }
}

// Points on the far side of a part's edge from its material, inside it,
// in a hole and in the part lying in that hole: the answers name the part
// whose material holds or comes near the point.
TEST(PartNearness, MaterialIsTheOutlineLessItsHoles) {
  part plate;
  plate.polylines.push_back(fx::polygon({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, "INSIDE"));
  plate.polylines.push_back(fx::polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, "OUTSIDE"));
  part island;
  island.polylines.push_back(fx::polygon({{40, 40}, {40, 60}, {60, 60}, {60, 40}}, "OUTSIDE"));
  const std::vector<part> parts{plate, island};
  struct Case {
    double x, y, keep;
    int own, want;
  } cases[] = {
      {10, 10, 1, -1, 0},   // in the plate's material
      {30, 30, 1, -1, -1},  // in the hole, clear of both
      {30, 30, 11, -1, 0},  // in the hole, within reach of its edge
      {50, 50, 1, -1, 1},   // in the island
      {50, 50, 1, 1, -1},   // the island's own material does not count
      {37, 50, 4, -1, 1},   // 3 from the island
      {37, 50, 3, -1, -1},  // exactly its distance: not nearer
      {-2, 50, 3, -1, 0},   // 2 outside the plate
      {-2, 50, 3, 0, -1},
  };
  for (auto how : {part_nearness::search::indexed, part_nearness::search::every_part}) {
    const part_nearness near(parts, how);
    for (const Case& c : cases)
      EXPECT_EQ(near.point_near(c.x, c.y, c.keep, c.own), c.want) << c.x << " " << c.y << " keep " << c.keep;
  }
}

// Lines cut along bound no material: a point on a part's centre line, or
// beside an engraved line inside a plate, is near only the plate's
// material, never the line.
TEST(PartNearness, LinesCutAlongAreNoMaterial) {
  part plate;
  polyline mark = fx::polygon({{20, 20}, {80, 20}, {80, 80}}, "CENTRE");
  mark.remove(2);  // open: two lines
  plate.polylines.push_back(mark);
  plate.polylines.push_back(fx::polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, "OUTSIDE"));
  part lines;
  lines.polylines.push_back(fx::polygon({{200, 0}, {200, 100}, {300, 100}, {300, 0}}, "CENTRE"));
  const std::vector<part> parts{plate, lines};
  for (auto how : {part_nearness::search::indexed, part_nearness::search::every_part}) {
    const part_nearness near(parts, how);
    EXPECT_EQ(near.point_near(200, 50, 1, -1), -1);   // on the closed centre line
    EXPECT_EQ(near.point_near(250, 50, 1, -1), -1);   // inside it
    EXPECT_EQ(near.point_near(201, 50, 5, -1), -1);
    EXPECT_EQ(near.segment_near(190, 50, 310, 50, 3, -1), -1);
    EXPECT_EQ(near.point_near(50, 20, 1, 1), 0);      // on the engraving: the plate's material
    EXPECT_EQ(near.point_near(50, 20, 1, 0), -1);     // the plate's own
    EXPECT_EQ(near.point_near(102, 50, 3, 1), 0);     // beside the plate's outline
  }
}
