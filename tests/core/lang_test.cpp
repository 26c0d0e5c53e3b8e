#include <gtest/gtest.h>

#include "lang.h"
#include "platform.h"
#include "testutil.h"

TEST(Lang, FirstStartCreatesChoiceFile) {
  platform::make_dirs("lang");
  std::string lines;
  for (int i = 0; i < LANG_COUNT; ++i) lines += "text " + std::to_string(i) + "\n";
  testutil::write_file("lang/l_english.txt", lines);
  std::remove("lang/lang.txt");
  EXPECT_EQ(readlang(), "");
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "l_english.txt\n");
  EXPECT_EQ(gLANG, "l_english.txt");
  EXPECT_EQ(L(292), "text 292");
  EXPECT_EQ(L(545), "text 545");
  EXPECT_EQ(L(546), "");
  EXPECT_EQ(L(-1), "");
}

TEST(Lang, ShortOrMissingFileFallsBackToBuiltInEnglish) {
  ASSERT_EQ(builtin_english().size(), static_cast<std::size_t>(LANG_COUNT));
  testutil::write_file("lang/lang.txt", "l_short.txt\r\n");
  testutil::write_file("lang/l_short.txt", "Datei\r\nOffen\r\n");
  EXPECT_FALSE(readlang().empty());
  EXPECT_EQ(gLANG, "l_short.txt");
  ASSERT_EQ(lang.size(), static_cast<std::size_t>(LANG_COUNT));
  EXPECT_EQ(L(0), "Datei");
  EXPECT_EQ(L(1), "Offen");
  EXPECT_EQ(L(2), builtin_english()[2]);
  testutil::write_file("lang/lang.txt", "l_missing.txt\n");
  EXPECT_FALSE(readlang().empty());
  EXPECT_EQ(L(0), builtin_english()[0]);
}

TEST(Lang, ShippedEnglishFileIsComplete) {
  testutil::copy_shipped_data();
  EXPECT_EQ(readlang(), "");
  EXPECT_EQ(gLANG, "l_english.txt");
  EXPECT_EQ(lang.size(), static_cast<std::size_t>(LANG_COUNT));
  for (int i = 0; i < LANG_COUNT; ++i) {
    EXPECT_EQ(lang[i], builtin_english()[i]) << i;
    EXPECT_EQ(lang[i].find('\r'), std::string::npos) << i;
  }
}
