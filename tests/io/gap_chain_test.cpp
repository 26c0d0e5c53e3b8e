// Chains closed over gaps that cross themselves: given up, their pieces
// kept open as drawn, only where strokes drawn across each other were
// chained; every other chain stays the loop the corner join makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corner_join.h"
#include "dxfreader_testutil.h"
#include "gap_chain.h"

namespace {

// Four strokes of the cross-hatch of library/kinetics/kin24.dxf as the
// chaining joins them, each one over a gap: two at +45 degrees, two at
// -45, 0.2 apart, the second crossing the fourth.
const char* const L3 = "3.431663 3.431663 0 3.010958 3.852368 0 D";
const char* const L1 = "3.015640 3.823830 0 4 4.808190 0 D";
const char* const L4 = "3.904386 4.995418 0 3.004582 4.095614 0 D";
const char* const L2 = "3.009397 4.136771 0 3.573084 3.573084 0 D";

std::string chain_of(std::initializer_list<const char*> elements) {
  std::string s;
  for (const char* e : elements) s += std::string(e) + "|";
  return s;
}

}  // namespace

TEST(GapChain, StrokesDrawnAcrossEachOtherAreGivenUpIntoTheirPiecesAsDrawn) {
  dxftest::set_unit(1);
  std::string chain = chain_of({L3, L1, L4, L2});
  std::vector<std::string> more;
  EXPECT_TRUE(close_at_corners(chain, 0.254, more));
  EXPECT_EQ(chain, chain_of({L3}));
  EXPECT_EQ(more, (std::vector<std::string>{chain_of({L1}), chain_of({L4}), chain_of({L2})}));

  // Elements that meet stay together, across the closing joint too: the
  // first piece begins after the first gap.
  chain = chain_of({L1, L4, L2, L3, "3.010958 3.852368 0 3.015640 3.823830 0 D"});
  more.clear();
  EXPECT_TRUE(close_at_corners(chain, 0.254, more));
  EXPECT_EQ(chain, chain_of({L4}));
  EXPECT_EQ(more, (std::vector<std::string>{chain_of({L2}), chain_of({L3, "3.010958 3.852368 0 3.015640 3.823830 0 D", L1})}));
}

// Chains that stay loops, closed at their corners as join_at_corners closes
// them (and named as crossing further on, where they cross).
TEST(GapChain, EveryOtherChainStaysTheLoopTheCornerJoinMakes) {
  dxftest::set_unit(1);
  struct Case {
    const char* name;
    std::string chain;
  };
  const Case cases[] = {
      // A figure eight whose joints all meet as drawn.
      {"figure eight", "0 0 0 40 30 0 D|40 30 0 40 0 0 D|40 0 0 0 20 0 D|0 20 0 0 0 0 D|"},
      // The same closed over one gap: its one piece would close on itself.
      {"figure eight over one gap", "0 0 0 40 30 0 D|40 30 0 40 0 0 D|40 0 0 0 20 0 D|0 20 0 0.1 0.1 0 D|"},
      // An overshoot at two corners: closed at its corners, it is simple.
      {"rectangle of overshoots", "0 0 0 60.1 0 0 D|60 -0.1 0 60 40 0 D|60 40 0 0 40 0 D|0 40 0 0 -0.05 0 D|"},
      // Strokes across each other, closed over two gaps, but one of its
      // pieces (three lines whose ends lie 0.22 apart) would close on
      // itself: it stays, rather than become a sliver.
      {"piece that closes on itself",
       "0 0 0 4 0 0 D|4 0 0 4 4 0 D|4 4 0 0.2 0.1 0 D|0.3 0.2 0 5 2 0 D|5 2 0 -0.1 -0.1 0 D|"},
      // Open: its ends lie apart.
      {"open chain", chain_of({L3, L1, L4})},
  };
  for (const Case& c : cases) {
    std::string chain = c.chain;
    std::vector<std::string> more;
    EXPECT_FALSE(close_at_corners(chain, 0.254, more)) << c.name;
    EXPECT_EQ(chain, join_at_corners(c.chain, 0.254)) << c.name;
    EXPECT_TRUE(more.empty()) << c.name;
  }
}
