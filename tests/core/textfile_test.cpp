#include <gtest/gtest.h>

#include <sstream>

#include "testutil.h"
#include "textfile.h"

TEST(TextFile, LineReaderDropsTrailingCR) {
  std::istringstream in("TAVRO\r\nBEGINPART\n\r\nlast");
  std::string line;
  std::vector<std::string> got;
  while (textfile::read_line(in, line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"TAVRO", "BEGINPART", "", "last"}));
}

TEST(TextFile, ReadWholeAndLines) {
  testutil::write_file("w.txt", "a\r\nb\rc\r\n");
  bool ok = false;
  EXPECT_EQ(textfile::read_whole("w.txt", &ok), "a\nb\rc\n");
  EXPECT_TRUE(ok);
  EXPECT_EQ(textfile::read_lines("w.txt"), (std::vector<std::string>{"a", "b\rc"}));
  textfile::read_lines("missing.txt", &ok);
  EXPECT_FALSE(ok);
}

TEST(TextFile, WriteReplacesWholeFile) {
  ASSERT_TRUE(textfile::write_lines("out.txt", {"1", "2"}));
  EXPECT_EQ(testutil::read_file("out.txt"), "1\n2\n");
  ASSERT_TRUE(textfile::write_whole("out.txt", "x"));
  EXPECT_EQ(testutil::read_file("out.txt"), "x");
  EXPECT_FALSE(textfile::write_whole("no/such/folder/out.txt", "x"));
}
