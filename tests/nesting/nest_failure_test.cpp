// A failure of the polygon clipping never reads as "no room on the sheet":
// the item it concerns is given up and the closing message names its part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nest_fixture.h"
#include "nestplace.h"
#include "nestrun.h"

namespace {

ClipperLib::Path square_at(ClipperLib::cInt x, ClipperLib::cInt y, ClipperLib::cInt a) {
  return {{x, y}, {x, y + a}, {x + a, y + a}, {x + a, y}};
}

}  // namespace

TEST(NestClipFailure, ReportedWithThePart) {
  // Coordinates beyond the library's range make it throw.
  std::string failure;
  const ClipperLib::cInt far = 4700000000000000000LL;
  EXPECT_TRUE(ZEB_NFP(square_at(far, 0, 10), square_at(0, 0, 10), 0, failure).empty());
  EXPECT_NE(failure, "");
  std::string none;
  EXPECT_FALSE(ZEB_NFP(square_at(0, 0, 10), square_at(20, 0, 10), 0, none).empty());
  EXPECT_EQ(none, "");
  std::string region_failure;
  EXPECT_TRUE(nest_free_region(square_at(far, 0, 10), {square_at(0, 0, 10)}, region_failure).empty());
  EXPECT_NE(region_failure, "");

  // An item whose free region failed is given up with its part named, even
  // when candidates were found, and the closing message says so.
  nestfix::inch_sheet(48, 24);
  WWdrw w;
  w.W = 48;
  w.H = 24;
  w.items.push_back(nestfix::rect_item(0, 0, 10, 10, "NESTED"));
  w.items.push_back(nestfix::rect_item(0, 0, 5, 5, "SELECTED"));
  w.items[1].index = 1;
  w.current = 1;
  w.NESTED_RECT();
  w.candidates.push_back(NFP{10, 0, 0, 0, 0, 0});
  w.clip_failure = failure;
  w.TRY();
  EXPECT_EQ(w.items[1].status, "CANCELED");
  EXPECT_EQ(w.items[1].dx, 0);
  ASSERT_EQ(w.failures.size(), 1u);
  EXPECT_NE(w.failures[0].find("Part 1 "), std::string::npos) << w.failures[0];
  EXPECT_NE(w.failures[0].find(failure), std::string::npos) << w.failures[0];
  const std::string message = nest_closing_message(w);
  const std::string tail = "\n" + w.failures[0] + "\n" + NEST_UNPLACED_PARKED;
  ASSERT_GT(message.size(), tail.size());
  EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
  // Filling the model forgets them; a step without a failure clears it.
  w.PREPARE4FREERANGEAREA();
  EXPECT_EQ(w.clip_failure, "");
  drw = drawing();
  drw.append(nestfix::outline_part(0, 0, 1, 1));
  wdrw = w;
  COPYdrw2wdrw("No");
  EXPECT_TRUE(wdrw.failures.empty());
}
