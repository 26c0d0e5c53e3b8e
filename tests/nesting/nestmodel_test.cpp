#include <gtest/gtest.h>

#include "nestmodel.h"
#include "pointdata.h"

// The objects built before start-up hold empty texts and lists, zero
// numbers and cleared flags; nothing reads a file or a setting for them.
TEST(StartupObjects, NestingAndDesignerDefaults) {
  EXPECT_EQ(wdrw.percent, 0);
  EXPECT_FALSE(wdrw.done);
  EXPECT_TRUE(wdrw.free_area.empty());
  EXPECT_TRUE(wdrw.candidates.empty());
  EXPECT_TRUE(wdrw.sheet_path.empty());
  EXPECT_TRUE(wdrw.items.empty());
  EXPECT_EQ(bestwdrw.current, 0u);
  EXPECT_TRUE(wpart.status.empty());
  EXPECT_TRUE(wpart.outline.empty());
  EXPECT_TRUE(wpart.path.empty());
  EXPECT_TRUE(wpart.inv_path.empty());
  EXPECT_EQ(wpart.dx, 0);
  EXPECT_TRUE(lp.line.empty());
  EXPECT_TRUE(lp.name.empty());
  EXPECT_TRUE(all_pts.empty());
  WWdrw copy = wdrw;
  copy.items.push_back(wpart);
  copy.items[0].status = "NEW";
  WWdrw again = copy;
  EXPECT_EQ(again.items.size(), 1u);
  EXPECT_EQ(again.items[0].status, "NEW");
}
