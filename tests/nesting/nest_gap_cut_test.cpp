// Real nested sheets cut: a generated job nested at the gap the nesting
// window says the kerf and lead need is cut without a pierce point or lead
// that comes within the kerf of another part, while a smaller gap (for
// which the window warns) gives leads that the G-code notice names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cutparams.h"
#include "gcodegen.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "nestrun.h"

namespace {

// The job nested at `gap` as the nesting window nests it, its parts moved
// where the nesting put them as the window's save moves them, and the
// G-code program cut at kerf offset and lead distance k.
program_result nest_and_cut(double gap, double k, std::size_t& placed) {
  nestgen::unit_and_sheet(1, 3000, 1500);
  drw = nestgen::make_job(24, 7);
  EXPECT_TRUE(PREPARE_drw_for_nestig(6, gap, gap * 0.5));
  COPYdrw2wdrw("No");
  placed = NESTALL("No").nested;
  nest_apply(bestwdrw, drw);
  const machine_templates t{"G21\\nG90\\nG90.1\\n", "M03\\nG01 F FEEDRATE\\n", "M05\\n", "M30\\n"};
  const std::vector<param_pair> pairs{{"FEEDRATE", "2500"}};
  return build_program(drw, t, "ARC", "ARC", pairs, k, k);
}

TEST(NestGap, AtTheNeededGapNoPierceOrLeadReachesANeighbour) {
  const double k = 3;
  std::size_t placed = 0;
  nestgen::unit_and_sheet(1, 3000, 1500);
  const double need = nest_needed_gap(k, k);
  EXPECT_EQ(nest_gap_warning(need, k, k), "");
  const program_result enough = nest_and_cut(need, k, placed);
  EXPECT_EQ(placed, 24u);
  int drawn = 0;
  for (const part& p : drw.parts) drawn += static_cast<int>(p.polylines.size());
  EXPECT_EQ(enough.contours, drawn);
  EXPECT_TRUE(enough.near_part.empty()) << enough.near_part.size() << " named, the first: " << enough.near_part[0];

  // Half a millimetre less: the window warns, and the notice names leads.
  EXPECT_NE(nest_gap_warning(need - 0.5, k, k), "");
  const program_result tight = nest_and_cut(need - 0.5, k, placed);
  EXPECT_EQ(placed, 24u);
  EXPECT_FALSE(tight.near_part.empty());
}

// A lead right after a corner reaches farther from its part than one on a
// straight edge: the pierce point lies the lead distance back along the
// path and out from it, where nothing of the part is nearer than the
// corner.  Part 1's lead joins its left side 0.1 above its lower left
// corner (its first line, 0.2 long, runs up from the corner); part 2's
// upper right corner lies twice the gap from that corner, on the line
// through the pierce point.  At the gap the window asks for, the pierce
// point keeps the kerf from part 2; at the kerf and half the lead, enough
// for a straight edge, it does not, and the notice names it.
TEST(NestGap, ALeadRightAfterACornerKeepsTheKerfAtTheNeededGap) {
  const double k = 3;
  nestgen::unit_and_sheet(1, 3000, 1500);
  const machine_templates t{"G21\nG90\nG90.1\n", "M03\nG01 F FEEDRATE\n", "M05\n", "M30\n"};
  const std::vector<param_pair> pairs{{"FEEDRATE", "2500"}};
  // The pierce point, relative to the corner: the lead joins the path at
  // (-k, 0.1), its arc centre is k further out, and the pierce point k
  // back along the path.
  const double px = -2 * k, py = 0.1 - k, reach = std::hypot(px, py);
  auto near_names = [&](double gap) {
    drawing d;
    part one;
    one.append(nestgen::lines_contour({{0, 0}, {0, 0.2}, {0, 50}, {50, 50}, {50, 0}}, "OUTSIDE"));
    nestgen::finish(one);
    d.append(one);
    const double qx = 2 * gap * px / reach, qy = 2 * gap * py / reach;
    d.append(nestgen::rect_part(qx - 40, qy - 40, 40, 40));
    return build_program(d, t, "ARC", "ARC", pairs, k, k).near_part;
  };
  const double need = nest_needed_gap(k, k);
  EXPECT_NEAR(need, (k + reach) / 2, 0.06);  // the corner's reach, and a little more
  EXPECT_TRUE(near_names(need).empty()) << near_names(need)[0];
  const std::vector<std::string> named = near_names(k + k / 2 + 0.01);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0], "PART: 0 POLY: 0 near PART: 1");
}

}  // namespace
