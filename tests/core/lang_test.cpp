/*
 * Tests how readlang chooses and loads the program's texts. It reads a file name from
 * lang/lang.txt, loads that file from the folder lang line by line into lang, and sets gLANG; L(i)
 * then gives line i. readlang returns an empty string when all went well and a notice for the user
 * otherwise. The tests share files in the working folder, so each one writes the files it needs
 * before calling readlang.
 */
#include <gtest/gtest.h>

#include "lang.h"
#include "platform.h"
#include "testutil.h"

TEST(Lang, FirstStartCreatesChoiceFile) {
  platform::make_dirs("lang");
  std::string lines;
  for (int i = 0; i < LANG_COUNT; ++i) lines += "text " + std::to_string(i) + "\n";
  testutil::write_file("lang/l_english.txt", lines);
  // Without lang/lang.txt, readlang takes the first-start path: it writes the English file's name
  // there and gives no notice.
  std::remove("lang/lang.txt");
  EXPECT_EQ(readlang(), "");
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "l_english.txt\n");
  EXPECT_EQ(gLANG, "l_english.txt");
  EXPECT_EQ(L(292), "text 292");
  EXPECT_EQ(L(LANG_COUNT - 1), "text " + std::to_string(LANG_COUNT - 1));
  // An index outside 0 to LANG_COUNT - 1 gives an empty text, at either end.
  EXPECT_EQ(L(LANG_COUNT), "");
  EXPECT_EQ(L(-1), "");
}

TEST(Lang, ShortOrMissingFileFallsBackToBuiltInEnglish) {
  ASSERT_EQ(builtin_english().size(), static_cast<std::size_t>(LANG_COUNT));
  // With Windows line ends, the name and the texts come back without the carriage return.
  testutil::write_file("lang/lang.txt", "l_short.txt\r\n");
  testutil::write_file("lang/l_short.txt", "Datei\r\nOffen\r\n");
  EXPECT_FALSE(readlang().empty());
  EXPECT_EQ(gLANG, "l_short.txt");
  ASSERT_EQ(lang.size(), static_cast<std::size_t>(LANG_COUNT));
  EXPECT_EQ(L(0), "Datei");
  EXPECT_EQ(L(1), "Offen");
  // The two lines given are used, and from index 2 on the built-in English fills lang up to
  // LANG_COUNT.
  EXPECT_EQ(L(2), builtin_english()[2]);
  testutil::write_file("lang/lang.txt", "l_missing.txt\n");
  EXPECT_FALSE(readlang().empty());
  EXPECT_EQ(L(0), builtin_english()[0]);
}

// A name in "lang/lang.txt" that leaves the folder "lang" is not read: the
// built-in English texts are used and the user is told.
TEST(Lang, NameLeavingTheLanguageFolderIsRefused) {
  platform::make_dirs("lang");
  platform::make_dirs("sub");
  testutil::write_file("secret.txt", "geheim\n");
  testutil::write_file("sub/x.txt", "geheim\n");
  for (const char* name : {"../secret.txt", "..", ".", "/etc/passwd", "../sub/x.txt", "..\\secret.txt", "sub/../../secret.txt"}) {
    SCOPED_TRACE(name);
    testutil::write_file("lang/lang.txt", std::string(name) + "\n");
    const std::string notice = readlang();
    EXPECT_NE(notice.find(name), std::string::npos) << notice;
    EXPECT_NE(notice.find("English"), std::string::npos) << notice;
    EXPECT_EQ(gLANG, "l_english.txt");
    ASSERT_EQ(lang.size(), static_cast<std::size_t>(LANG_COUNT));
    EXPECT_EQ(L(0), builtin_english()[0]);
    // The refused name is left in lang/lang.txt as it was written.
    EXPECT_EQ(testutil::read_file("lang/lang.txt"), std::string(name) + "\n");
  }
  // Two dots inside a name, as in x..y.txt, are allowed. An empty name, "." or "..", and any name
  // with a slash or a backslash are refused.
  for (const char* name : {"l_english.txt", "l_deutsch.txt", "x..y.txt"}) EXPECT_TRUE(is_language_file_name(name)) << name;
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "/x", "../x"}) EXPECT_FALSE(is_language_file_name(name)) << name;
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
