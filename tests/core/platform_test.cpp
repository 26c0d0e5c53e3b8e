/*
 * Checks the platform layer against the real file system and real processes, using paths relative
 * to the working folder: folder creation, listing and removal, then running programs from an
 * argument vector.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform.h"
#include "testutil.h"

TEST(Platform, FoldersAndListing) {
  EXPECT_FALSE(platform::current_dir().empty());
  ASSERT_TRUE(platform::make_dirs("a/b/c"));
  testutil::write_file("a/f.txt", "x");
  auto entries = platform::list_folder("a");
  ASSERT_EQ(entries.size(), 2u);
  // Entries are sorted by name so the checks do not hang on listing order; only the direct
  // children "b" and "f.txt" appear, not "a/b/c".
  std::sort(entries.begin(), entries.end(), [](auto& l, auto& r) { return l.name < r.name; });
  EXPECT_EQ(entries[0].name, "b");
  EXPECT_TRUE(entries[0].is_dir);
  EXPECT_EQ(entries[1].name, "f.txt");
  EXPECT_FALSE(entries[1].is_dir);
  EXPECT_TRUE(platform::list_folder("missing").empty());
  EXPECT_TRUE(platform::remove_file("a/f.txt"));
  EXPECT_FALSE(platform::file_exists("a/f.txt"));
}

TEST(Platform, RunProgramPassesArgumentsWithoutShell) {
  // A file name with shell metacharacters must reach the program unchanged.
  const std::string odd = "x; touch pwned $(id).txt";
  EXPECT_EQ(platform::run_program({"touch", odd}), 0);
  EXPECT_TRUE(platform::file_exists(odd));
  EXPECT_FALSE(platform::file_exists("pwned"));
  // The program's own exit status comes back (3 here). A program that cannot start gives nonzero,
  // and an empty vector gives -1.
  EXPECT_EQ(platform::run_program({"sh", "-c", "exit 3"}), 3);
  EXPECT_NE(platform::run_program({"no-such-program-xyz"}), 0);
  EXPECT_EQ(platform::run_program({}), -1);
}
