// Test entry: every test process works in a fresh temporary working folder,
// removed afterwards, so tests never see each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "testutil.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string dir = testutil::make_temp_dir("vadtest");
  if (dir.empty() || chdir(dir.c_str()) != 0) return 2;
  int rc = RUN_ALL_TESTS();
  if (chdir("/") == 0) testutil::remove_tree(dir);
  return rc;
}
