// The favourite-folder list: reading, both duplicate rules, rewriting.
#include <gtest/gtest.h>

#include "favorites.h"
#include "testutil.h"

using favorites::Added;
using favorites::Match;

TEST(Favorites, MissingFileIsAnEmptyListAndBlankLinesNameNoFolder) {
  EXPECT_TRUE(favorites::read("nofile.txt").empty());
  testutil::write_file("f1.txt", "/a\r\n\n/b c\n/@d\n");
  EXPECT_EQ(favorites::read("f1.txt"), (std::vector<std::string>{"/a", "/b c", "/@d"}));
}

TEST(Favorites, AddAppendsAsLastLineAndAvoidsDuplicatesByEachRule) {
  struct Case {
    const char* start;
    const char* folder;
    Match rule;
    Added expect;
    const char* after;
  };
  const Case cases[] = {
      {nullptr, "/home/u/jobs", Match::Exact, Added::Yes, "/home/u/jobs\n"},
      {"/a\n/b\n", "/c", Match::Exact, Added::Yes, "/a\n/b\n/c\n"},
      {"/a\n/b\n", "/b", Match::Exact, Added::NotNeeded, "/a\n/b\n"},
      // The open dialog compares exactly: a padded copy is a new row.
      {"/a\n", " /a", Match::Exact, Added::Yes, "/a\n /a\n"},
      // The conversion dialog compares trimmed texts.
      {"/a \n", " /a", Match::Trimmed, Added::NotNeeded, "/a \n"},
      {"/a\n", "/b", Match::Trimmed, Added::Yes, "/a\n/b\n"},
      // An empty folder is never written.
      {"/a\n", "", Match::Exact, Added::NotNeeded, "/a\n"},
      {"/a\n", "  ", Match::Trimmed, Added::NotNeeded, "/a\n"},
      // A last line without its line end gets one before the new row.
      {"/a", "/b", Match::Exact, Added::Yes, "/a\n/b\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "fav" + std::to_string(n++) + ".txt";
    if (c.start) testutil::write_file(path, c.start);
    EXPECT_EQ(favorites::add(c.folder, c.rule, path), c.expect) << path;
    EXPECT_EQ(testutil::read_file(path), c.start || c.expect == Added::Yes ? c.after : "") << path;
  }
}

TEST(Favorites, RewriteKeepsTheNonEmptyRowsInOrder) {
  ASSERT_TRUE(favorites::rewrite({"/x", "", "/y"}, "fr.txt"));
  EXPECT_EQ(testutil::read_file("fr.txt"), "/x\n/y\n");
  EXPECT_FALSE(favorites::rewrite({"/x"}, "no/such/folder/fr.txt"));
}
