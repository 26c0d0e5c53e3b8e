// The containment rule of the cut order: no contour after one that
// encloses it, the order given kept wherever it already keeps the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cut_containment.h"
#include "drawing.h"
#include "part.h"

namespace {

using Contour = std::vector<entity>;
using Order = std::vector<std::size_t>;

std::string n(double v) { return std::to_string(v); }

entity line(double x1, double y1, double x2, double y2) {
  return entity(n(x1) + " " + n(y1) + " 0 " + n(x2) + " " + n(y2) + " 0 D");
}

// A square of side a at (x, y): clockwise (an outline) or counter-clockwise.
Contour square(double x, double y, double a, bool ccw = false) {
  Contour c = {line(x, y, x, y + a), line(x, y + a, x + a, y + a), line(x + a, y + a, x + a, y), line(x + a, y, x, y)};
  if (ccw) {
    c = {line(x, y, x + a, y), line(x + a, y, x + a, y + a), line(x + a, y + a, x, y + a), line(x, y + a, x, y)};
  }
  return c;
}

Contour circle(double xc, double yc, double r) { return {entity(n(xc) + " " + n(yc) + " 0 " + n(r) + " 0 + K")}; }

// A slot of two lines and two half circles: 2 w long, 2 r high, round (x, y).
Contour slot(double x, double y, double w, double r) {
  return {line(x - w, y + r, x + w, y + r),
          entity(n(x + w) + " " + n(y) + " 0 " + n(r) + " 90 270 - " + n(x + w) + " " + n(y + r) + " " + n(x + w) +
                 " " + n(y - r) + " A"),
          line(x + w, y - r, x - w, y - r),
          entity(n(x - w) + " " + n(y) + " 0 " + n(r) + " 270 90 - " + n(x - w) + " " + n(y - r) + " " + n(x - w) +
                 " " + n(y + r) + " A")};
}

Order order_of(const std::vector<Contour>& cs, std::vector<containment_move>* moves = nullptr) {
  std::vector<const Contour*> refs;
  for (const Contour& c : cs) refs.push_back(&c);
  return containment_order(refs, moves);
}

}  // namespace

TEST(CutContainment, OrderTable) {
  struct Case {
    const char* name;
    std::vector<Contour> contours;
    Order order;
    std::vector<std::pair<std::size_t, std::size_t>> moves;  // moved, before
  };
  const std::vector<Case> cases = {
      {"holes before their outline: kept", {square(10, 10, 10, true), square(30, 10, 10, true), square(0, 0, 50)},
       {0, 1, 2}, {}},
      {"outline first", {square(0, 0, 50), square(10, 10, 10, true), square(30, 10, 10, true)}, {1, 2, 0},
       {{1, 0}, {2, 0}}},
      {"hole, island, outline", {square(10, 10, 30, true), square(15, 15, 10), square(0, 0, 50)}, {1, 0, 2}, {{1, 0}}},
      {"island in the second hole only",
       {square(0, 0, 100), square(10, 10, 20, true), square(50, 10, 40, true), square(60, 20, 10)}, {1, 3, 2, 0},
       {{1, 0}, {2, 0}, {3, 2}}},
      {"three deep from the outside in",
       {square(0, 0, 100), square(10, 10, 80, true), square(20, 20, 60), square(30, 30, 40, true), square(40, 40, 20)},
       {4, 3, 2, 1, 0}, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}},
      {"side by side, touching along a side", {square(0, 0, 10), square(10, 0, 10)}, {0, 1}, {}},
      {"alike: neither encloses the other", {square(0, 0, 10), square(0, 0, 10, true)}, {0, 1}, {}},
      {"overlapping", {square(0, 0, 20), square(10, 10, 20)}, {0, 1}, {}},
      {"a square in a circle", {circle(0, 0, 20), square(-5, -5, 10)}, {1, 0}, {{1, 0}}},
      {"a circle in a square", {square(-50, -50, 100), circle(0, 0, 20)}, {1, 0}, {{1, 0}}},
      {"a circle in a slot of arcs, by its round end", {slot(0, 0, 20, 10), circle(24, 0, 4)}, {1, 0}, {{1, 0}}},
      {"a circle beside the slot's round end", {slot(0, 0, 20, 10), circle(32, 8, 4)}, {0, 1}, {}},
      {"an open chain encloses nothing",
       {{line(0, 0, 0, 50), line(0, 50, 50, 50), line(50, 50, 50, 0)}, square(10, 10, 10)}, {0, 1}, {}},
      {"a contour without elements", {{}, square(0, 0, 10)}, {0, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<containment_move> moves;
    EXPECT_EQ(order_of(c.contours, &moves), c.order);
    std::vector<std::pair<std::size_t, std::size_t>> got;
    for (const containment_move& m : moves) got.emplace_back(m.moved, m.before);
    EXPECT_EQ(got, c.moves);
  }
}

// Seeded jobs of nested squares in a grid of cells (up to four deep, so
// that a contour encloses exactly the deeper ones of its cell), given in
// a shuffled order, up to a few hundred at a time: the result is a
// permutation in which no contour follows one enclosing it, a contour is
// moved exactly when an encloser came before it, and an order that keeps
// the rule is given back unchanged.
TEST(CutContainment, SeededNestsKeepTheRule) {
  std::uint64_t s = 12345;
  auto next = [&]() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(s >> 33);
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int cells = 1 + static_cast<int>(next() % (round < 20 ? 6 : 120));
    std::vector<Contour> cs;
    std::vector<int> cell, depth;
    for (int k = 0; k < cells; ++k) {
      const double x = 100.0 * (k % 12), y = 100.0 * (k / 12);
      const int deep = 1 + static_cast<int>(next() % 4);
      for (int d = 0; d < deep; ++d) {
        cs.push_back(square(x + 10 * d, y + 10 * d, 90 - 20 * d, d % 2 == 1));
        cell.push_back(k);
        depth.push_back(d);
      }
    }
    const std::size_t m = cs.size();
    Order given(m);
    for (std::size_t i = 0; i < m; ++i) given[i] = i;
    for (std::size_t i = m; i > 1; --i) std::swap(given[i - 1], given[next() % i]);
    std::vector<Contour> shuffled;
    for (std::size_t i : given) shuffled.push_back(cs[i]);
    auto encloses = [&](std::size_t a, std::size_t b) {  // places in the shuffled list
      return cell[given[a]] == cell[given[b]] && depth[given[a]] < depth[given[b]];
    };
    std::vector<containment_move> moves;
    const Order got = order_of(shuffled, &moves);
    ASSERT_EQ(got.size(), m);
    Order sorted = got;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < m; ++i) ASSERT_EQ(sorted[i], i);
    std::vector<std::size_t> place(m);
    for (std::size_t i = 0; i < m; ++i) place[got[i]] = i;
    std::size_t want_moves = 0;
    for (std::size_t b = 0; b < m; ++b) {
      bool earlier = false;
      for (std::size_t a = 0; a < m; ++a) {
        if (!encloses(a, b)) continue;
        EXPECT_LT(place[b], place[a]);
        earlier = earlier || a < b;
      }
      if (earlier) ++want_moves;
    }
    EXPECT_EQ(moves.size(), want_moves);
    for (const containment_move& mv : moves) EXPECT_TRUE(encloses(mv.before, mv.moved));
    // The result keeps the rule: given again, nothing moves.
    std::vector<Contour> again;
    for (std::size_t i : got) again.push_back(shuffled[i]);
    std::vector<containment_move> none;
    const Order kept = order_of(again, &none);
    for (std::size_t i = 0; i < m; ++i) EXPECT_EQ(kept[i], i);
    EXPECT_TRUE(none.empty());
  }
}

// A job's parts by their outlines, and a part's contours: a part lying in
// another's hole is moved, whole, before it; put_in_cut_order applies it.
TEST(CutContainment, PartsAndContoursOfAJob) {
  auto part_of = [](const std::vector<Contour>& cs) {
    part p;
    for (const Contour& c : cs) {
      polyline pl;
      pl.entities = c;
      p.append(pl);
    }
    return p;
  };
  drawing d;
  d.append(part_of({square(0, 0, 10)}));
  d.append(part_of({square(110, 10, 80, true), square(100, 0, 100)}));  // a plate with a hole
  d.append(part_of({square(130, 30, 40)}));                             // in its hole
  d.append(part_of({square(300, 0, 10)}));
  std::vector<containment_move> moves;
  EXPECT_EQ(part_cut_order(d, &moves), (Order{0, 2, 1, 3}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].moved, 2u);
  EXPECT_EQ(moves[0].before, 1u);
  EXPECT_TRUE(put_in_cut_order(d));
  EXPECT_EQ(d.parts[1].polylines.size(), 1u);  // the part from the hole
  EXPECT_FALSE(put_in_cut_order(d));           // in order now

  part p = part_of({square(0, 0, 100), square(10, 10, 80, true), square(20, 20, 10)});
  EXPECT_EQ(contour_cut_order(p), (Order{2, 1, 0}));
  EXPECT_TRUE(put_in_cut_order(p));
  EXPECT_EQ(p.polylines.back().entities[0].x2, 0);  // the outline is last
  EXPECT_EQ(p.polylines[0].entities[0].x1, 20);
}
