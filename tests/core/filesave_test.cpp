// The one writer of the files the program saves: empty content refused by
// default, a failed write named with the system's reason, and the file
// already there kept byte for byte either way.
#include <gtest/gtest.h>

#include "filesave.h"
#include "platform.h"
#include "testutil.h"
#include "textfile.h"

TEST(FileSave, EmptyContentAndFailedWritesKeepTheOldFileAndSayWhy) {
  testutil::write_file("plate.nc", "N0000 G21\n");
  const struct {
    const char* path;
    std::string content;
    filesave::empty_content empty;
    const char* said;  // "" when written
  } cases[] = {
      {"plate.nc", "", filesave::empty_content::refused, "It holds nothing."},
      {"plate.nc", "", filesave::empty_content::allowed, ""},
      {"no/such/folder/plate.nc", "G21\n", filesave::empty_content::refused, "No such file or directory."},
      {"", "G21\n", filesave::empty_content::refused, "no file was named"},
      {"plate.nc", "N0000 G20\n", filesave::empty_content::refused, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " [" + c.content + "]");
    const std::string before = platform::file_exists("plate.nc") ? testutil::read_file("plate.nc") : "";
    const std::string msg = filesave::write("The G-code", c.path, c.content, c.empty);
    if (!*c.said) {
      EXPECT_EQ(msg, "");
      EXPECT_EQ(testutil::read_file(c.path), c.content);
      continue;
    }
    EXPECT_EQ(msg.rfind("The G-code", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.said), std::string::npos) << msg;
    EXPECT_EQ(testutil::read_file("plate.nc"), before);
    // Only a file that is there is said to be kept.
    EXPECT_EQ(msg.find("kept as it was") != std::string::npos, *c.path && platform::file_exists(c.path)) << msg;
  }
}
