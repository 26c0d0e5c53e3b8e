// The drawing: totals and the large-contour flag, boxes, selection edits,
// order, and the free-position search of the nest-left and nest-down buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "job_fixtures.h"
#include "settings.h"

using jobfix::rect_part;

// max_entities is the size of the largest polyline, and big is set only above 1000. n_entities
// adds the chain, the three-line chain and the rectangle's four lines.
TEST(Drawing, BigMeansMoreThanAThousandEntitiesInOnePolyline) {
  for (int n : {1000, 1001}) {
    drawing d;
    part p;
    p.append(jobfix::chain(n));
    p.append(jobfix::chain(3));
    d.append(p);
    d.append(rect_part(0, 0, 1, 1));
    d.update_n_polies_and_ent();
    EXPECT_EQ(d.max_entities, n);
    EXPECT_EQ(d.big, n > 1000);
    EXPECT_EQ(d.n_parts, 2);
    EXPECT_EQ(d.n_polylines, 3);
    EXPECT_EQ(d.n_entities, n + 3 + 4);
  }
  drawing empty;
  empty.update_n_polies_and_ent();
  EXPECT_EQ(empty.max_entities, 0);
  EXPECT_FALSE(empty.big);
}

TEST(Drawing, BoxesOfAllAndOfTheSelectedParts) {
  drawing d;
  // With no parts the box keeps its marks, xmin 100000 and xmax -100000, and the centre stays 0.
  d.update_limits();
  EXPECT_DOUBLE_EQ(d.xmin, 100000);
  EXPECT_DOUBLE_EQ(d.xmax, -100000);
  EXPECT_DOUBLE_EQ(d.cx, 0);

  d.append(rect_part(0, 0, 2, 2));
  d.append(rect_part(10, -4, 12, 1));
  d.append(part());  // a part without polylines has no place
  d.parts[1].selected = true;
  // The box spans both rectangles and skips the empty part. The selected part alone spans y -4 to
  // 1, so sel_cy is -1.5.
  d.update_limits();
  EXPECT_DOUBLE_EQ(d.xmin, 0);
  EXPECT_DOUBLE_EQ(d.xmax, 12);
  EXPECT_DOUBLE_EQ(d.ymin, -4);
  EXPECT_DOUBLE_EQ(d.ymax, 2);
  EXPECT_DOUBLE_EQ(d.cx, 6);
  EXPECT_DOUBLE_EQ(d.sel_xmin, 10);
  EXPECT_DOUBLE_EQ(d.sel_cy, -1.5);

  d.deselect_all();
  d.update_limits();
  EXPECT_DOUBLE_EQ(d.sel_xmin, 100000);
  EXPECT_DOUBLE_EQ(d.sel_xmax, -100000);
  EXPECT_DOUBLE_EQ(d.sel_cx, 0);

  // Parts lying beyond the 100000 marks still give their real box.
  drawing far;
  far.append(rect_part(200000, 300000, 200010, 300020));
  far.update_limits();
  EXPECT_DOUBLE_EQ(far.xmin, 200000);
  EXPECT_DOUBLE_EQ(far.ymin, 300000);
  EXPECT_DOUBLE_EQ(far.cx, 200005);
  EXPECT_DOUBLE_EQ(far.cy, 300010);
}

TEST(Drawing, SelectionAndEditsOfTheSelectedParts) {
  drawing d;
  d.append(rect_part(0, 0, 2, 2));
  d.append(rect_part(10, 0, 12, 2));
  d.append(rect_part(20, 0, 22, 2));
  // The point (11, 1) lies only in part 1.
  d.select_only_one(11, 1, true);
  d.count_selected();
  EXPECT_EQ(d.n_selected, 1);
  EXPECT_EQ(d.find_first_selected(), 1);
  d.select_only_this(2);
  d.select_only_this(99);  // no such part: nothing happens
  // A selection centre of 16 spans x 10 to 22, so parts 1 and 2 are both selected here, and the
  // mirror, move and deletion below act on both.
  d.update_limits();
  EXPECT_DOUBLE_EQ(d.sel_cx, 16);

  d.mirrorV_selected();  // left to right about x = 16: x 10..12 becomes 20..22
  double lo = 1e9, hi = -1e9;
  for (const entity& e : d.parts[1].polylines[0].entities) {
    lo = std::min({lo, e.x1, e.x2});
    hi = std::max({hi, e.x1, e.x2});
  }
  EXPECT_NEAR(lo, 20, 1e-9);
  EXPECT_NEAR(hi, 22, 1e-9);
  d.move_selected(0, 5);
  EXPECT_NEAR(d.parts[2].polylines[0].entities[0].y1, 5, 1e-9);
  EXPECT_NEAR(d.parts[0].polylines[0].entities[0].y1, 0, 1e-9);
  // An index beyond the parts is ignored, so part 0 moves by 1 only once.
  d.move_by_index(0, 1, 0);
  d.move_by_index(7, 1, 0);
  EXPECT_NEAR(d.parts[0].polylines[0].entities[0].x1, 1, 1e-9);

  d.delete_selected();
  ASSERT_EQ(d.parts.size(), 1u);
  // With one part left, removing at -1 or at 1 does nothing.
  d.remove(-1);
  d.remove(1);
  EXPECT_EQ(d.parts.size(), 1u);
  EXPECT_EQ(drawing().find_first_selected(), 0);
}

TEST(Drawing, MirrorUpsideDownOfASelectionWithoutWidth) {
  drawing d;
  part p;
  polyline v = jobfix::chain(0);
  v.append(convert_from_string("3 0 0 3 1 0 D"));
  v.append(convert_from_string("3 1 0 3 4 0 D"));
  // The box is set by hand, zero wide, because chain sets none.
  v.xmin = v.xmax = 3;
  v.ymin = 0;
  v.ymax = 4;
  p.append(v);
  p.selected = true;
  d.append(p);
  d.update_limits();
  d.mirrorH_selected();  // about y = 2: the short piece (3, 0)-(3, 1) goes to the top
  const entity& e = d.parts[0].polylines[0].entities[0];
  EXPECT_NEAR(e.x1, 3, 1e-9);
  EXPECT_NEAR(e.x2, 3, 1e-9);
  EXPECT_NEAR(std::min(e.y1, e.y2), 3, 1e-9);
  EXPECT_NEAR(std::max(e.y1, e.y2), 4, 1e-9);
}

TEST(Drawing, RemoveSmallAreasScaleAllAndMoveRotateAll) {
  drawing d;
  d.append(rect_part(0, 0, 1, 1));
  d.append(rect_part(0, 0, 1, 1));
  d.append(rect_part(0, 0, 1, 1));
  d.parts[0].area = -0.5;
  d.parts[1].area = 1;
  d.parts[2].area = -3;
  // Parts go by size, not sign: -0.5 is removed, while 1 (at the limit) and -3 stay.
  d.removeallwithsmallarea(1);
  ASSERT_EQ(d.parts.size(), 2u);
  EXPECT_DOUBLE_EQ(d.parts[0].area, 1);

  d.update_limits();
  const std::string before = d.parts[0].polylines[0].entities[1].text;
  const double area = d.parts[0].area;
  d.scale_all(1);
  EXPECT_EQ(d.parts[0].polylines[0].entities[1].text, before);
  EXPECT_EQ(d.parts[0].area, area);
  d.scale_all(2);
  // The second line starts at (1, 0). Doubled about the centre (0.5, 0.5), it starts at x 1.5 and
  // the first line at -0.5.
  EXPECT_NEAR(d.parts[0].polylines[0].entities[1].x1, 1.5, 1e-9);  // about (0.5, 0.5)

  d.parts[1].dx = 4;
  // Each part is placed by its own dx, so only part 1 shifts by 4.
  d.move_rotate_all();
  EXPECT_NEAR(d.parts[1].polylines[0].entities[0].x1, -0.5 + 4, 1e-9);
  EXPECT_NEAR(d.parts[0].polylines[0].entities[0].x1, -0.5, 1e-9);
}

TEST(Drawing, OnlyACompletePermutationReordersTheParts) {
  drawing d;
  for (const char* t : {"a", "b", "c", "d"}) d.append(rect_part(0, 0, 1, 1, t));
  // The refused lists are one too short, one with a repeat, one naming a missing part, and one
  // with a negative and a non-number. Each leaves the order as it was.
  for (const char* order : {"0|1|2|", "0|1|2|2|", "0|1|2|9|", "3|2|1|-0|x|"}) {
    EXPECT_FALSE(d.order_it_this_way(order)) << order;
    EXPECT_EQ(d.parts[0].text, "a");
    EXPECT_EQ(d.parts[3].text, "d");
  }
  // Each place takes the part the list names, so old part 3 comes first.
  EXPECT_TRUE(d.order_it_this_way("3|2|0|1|"));
  EXPECT_EQ(d.parts[0].text, "d");
  EXPECT_EQ(d.parts[1].text, "c");
  EXPECT_EQ(d.parts[2].text, "a");
  EXPECT_EQ(d.parts[3].text, "b");
}

class FreePosition : public ::testing::Test {
 protected:
  // The search steps by QUATERINCH, a global, so each test sets it and puts it back.
  void SetUp() override {
    saved_ = QUATERINCH;
    QUATERINCH = 0.25;
  }
  void TearDown() override { QUATERINCH = saved_; }
  // The job: the given parts, the last one selected.
  static drawing job(std::initializer_list<part> parts) {
    drawing d;
    for (const part& p : parts) d.append(p);
    d.parts.back().selected = true;
    d.find_first_selected();
    return d;
  }
  double saved_ = 0;
};

TEST_F(FreePosition, StepsFromZeroTowardsThePart) {
  struct Case {
    const char* what;
    drawing d;
    bool in_y;
    double expect;
  };
  // The part's box is grown by 0.25, and its left (or bottom) edge is tried at 0 and then at each
  // step towards the part. The first free place gives the move. For B at x 10 the grown edge is
  // 9.75, so a free place at 0 gives -9.75. With A at x 0 to 3 the first free edge is 3, giving 3
  // - 9.75 = -6.75. A part at x -1 moves right by 1.25.
  Case cases[] = {
      {"free left of A", job({rect_part(5, 0, 7, 2), rect_part(10, 0, 12, 2)}), false, -9.75},
      {"alone", job({rect_part(10, 0, 12, 2)}), false, -9.75},
      // A fills x 0 to 9.8; the grown box of B starts at L = 9.85.  The step
      // at 9.75 still meets A, the next one, 10.0, is beyond L: the result
      // lies between 0 and Q.
      {"no place before the part", job({rect_part(0, 0, 9.8, 2), rect_part(10.1, 0, 12, 2)}), false, 0.15},
      // Touching A's right edge is free.
      {"blocked only in part", job({rect_part(0, 0, 3, 2), rect_part(10, 0, 12, 2)}), false, -6.75},
      {"other row does not block", job({rect_part(0, 5, 9, 7), rect_part(10, 0, 12, 2)}), false, -9.75},
      {"already at the edge", job({rect_part(-1, 0, 2, 2)}), false, 1.25},
      {"downwards", job({rect_part(0, 5, 2, 7), rect_part(0, 10, 2, 12)}), true, -9.75},
      {"downwards alone", job({rect_part(3, 4, 5, 6)}), true, -3.75},
  };
  for (Case& c : cases) {
    unsigned i = static_cast<unsigned>(c.d.parts.size() - 1);
    double got = c.in_y ? c.d.find_max_dy_selected(i) : c.d.find_max_dx_selected(i);
    EXPECT_NEAR(got, c.expect, 1e-9) << c.what;
    // The result is also kept in max_dx or max_dy.
    EXPECT_DOUBLE_EQ(c.in_y ? c.d.max_dy : c.d.max_dx, got) << c.what;
  }
}

TEST_F(FreePosition, AbsurdInputStaysPutAndEndsAtOnce) {
  // Each case must return 0 at once: coordinates too large to step through, a NaN box, an index
  // past the parts, a step of 0, and a part without polylines.
  auto start = std::chrono::steady_clock::now();
  drawing far = job({rect_part(1e17, 1e17, 1e17 + 1, 1e17 + 1)});
  EXPECT_DOUBLE_EQ(far.find_max_dx_selected(0), 0);
  EXPECT_DOUBLE_EQ(far.find_max_dy_selected(0), 0);
  drawing nan_box = job({rect_part(5, 0, 6, 1)});
  nan_box.parts[0].xmin = std::nan("");
  EXPECT_DOUBLE_EQ(nan_box.find_max_dx_selected(0), 0);
  drawing d = job({rect_part(5, 0, 6, 1)});
  EXPECT_DOUBLE_EQ(d.find_max_dx_selected(3), 0);  // no such part
  QUATERINCH = 0;                                   // no step
  EXPECT_DOUBLE_EQ(d.find_max_dx_selected(0), 0);
  drawing hollow = job({part()});
  EXPECT_DOUBLE_EQ(hollow.find_max_dx_selected(0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
