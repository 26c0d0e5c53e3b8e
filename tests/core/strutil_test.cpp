/*
 * Table tests for the string helpers: splitting, trimming, replacing, number parsing and printing,
 * and path pieces. The cases pin down edge behaviour such as empty input, empty separators,
 * trailing separators, non-ASCII bytes and a decimal-comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "strutil.h"

using V = std::vector<std::string>;

TEST(Split, CharacterSeparatorTable) {
  struct Case { const char* s; char c; V want; };
  // Both split and splitTSP drop only one trailing empty field: "a|" gives {"a"} and "|" gives
  // {""}. Leading and inner empty fields stay, and "" gives no fields.
  const Case cases[] = {
      {"", '|', {}},
      {"a|", '|', {"a"}},
      {"|a", '|', {"", "a"}},
      {"a|b|", '|', {"a", "b"}},
      {"a||b", '|', {"a", "", "b"}},
      {"|", '|', {""}},
      {"x  y", ' ', {"x", "", "y"}},
      {"abc", '|', {"abc"}},
      {"1 2 3 D", ' ', {"1", "2", "3", "D"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split(c.s, c.c), c.want) << c.s;
    EXPECT_EQ(splitTSP(c.s, c.c), c.want) << c.s;
  }
  // Only "\n" separates, so "a\r" keeps its CR, and nothing follows the final "b".
  EXPECT_EQ(split_string_by_newline("a\r\nb\n"), (V{"a\r", "b"}));
}

TEST(Split, TextSeparatorTable) {
  struct Case { const char* s; const char* t; V want; };
  // Separator text matches left to right without overlap: "a|||b" splits at the first "||" and
  // leaves "|b". A trailing separator again adds no empty field.
  const Case cases[] = {
      {"", " ", {}},
      {"a b", " ", {"a", "b"}},
      {" a", " ", {"", "a"}},
      {"a  b", " ", {"a", "", "b"}},
      {"a||b||", "||", {"a", "b"}},
      {"a|||b", "||", {"a", "|b"}},
      {"abc", "", {"abc"}},  // an empty separator must not loop
  };
  for (const auto& c : cases) EXPECT_EQ(split(std::string(c.s), std::string(c.t)), c.want) << c.s;
}

TEST(Text, TrimCaseAndSearch) {
  EXPECT_EQ(trim(" \t\r\n\f\v"), "");
  EXPECT_EQ(trim("  a b \r\n"), "a b");
  EXPECT_EQ(ltrim("  a "), "a ");
  EXPECT_EQ(rtrim("  a "), "  a");
  // Only ASCII letters change; the bytes of "ä" pass through as they are.
  EXPECT_EQ(ucase("abz-AZ09ä"), "ABZ-AZ09ä");
  EXPECT_EQ(getString('x'), "x");
  EXPECT_EQ(givemeleftof("abc", "x"), "");
  EXPECT_EQ(givemeleftof("abc", "b"), "a");
  // An empty result means either that the text is missing or that it sits at the start.
  EXPECT_EQ(givemeleftof("abc", "a"), "");
  EXPECT_TRUE(is_any("1 2 3 D", "D"));
  // An empty needle counts as found.
  EXPECT_TRUE(is_any("abc", ""));
  EXPECT_FALSE(is_any("abc", "K"));
}

TEST(Text, ReplaceNeverRereadsInsertions) {
  std::string s = "aaa";
  // Inserted text is skipped over, so replacing "a" with "aa" in "aaa" stops at six letters
  // instead of growing without end.
  replaceAll(s, "a", "aa");
  EXPECT_EQ(s, "aaaaaa");
  EXPECT_EQ(replaceAll2("x{P}y{P}", "{P}", "1.5"), "x1.5y1.5");
  std::string e = "abc";
  replaceAll(e, "", "z");  // an empty search text must not loop
  EXPECT_EQ(e, "abc");
  std::string f = "a.b.c";
  findAndReplaceAll_2(f, ".", "..");
  EXPECT_EQ(f, "a..b..c");
  EXPECT_EQ(findAndReplaceAll_1("a-b", "-", "+"), "a+b");
  char buf[] = "C:\\jobs\\a.jb";
  EXPECT_STREQ(replace_char(buf, '\\', '/'), "C:/jobs/a.jb");
  EXPECT_EQ(replace_char_cpp("a\\b", '\\', '/'), "a/b");
}

TEST(Numbers, ZebstodTable) {
  // The leading number is read and any trailing text is ignored, so "2.5mm" gives 2.5. No number,
  // or an out-of-range value such as 1e999, gives 0.
  struct Case { const char* s; double z; double z2; };
  const Case cases[] = {
      {"", 0, 0},       {"abc", 0, 0},  {"  7.5 mm", 7.5, 7.5}, {"2.5mm", 2.5, 2.5},
      {"-3", -3, -3},   {"1e999", 0, 0}, {"   ", 0, 0},         {".25", 0.25, 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(zebstod(c.s), c.z) << c.s;
    EXPECT_DOUBLE_EQ(zebstod2(c.s), c.z2) << c.s;
  }
}

TEST(Numbers, ToTextIgnoresLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
  // Tries locales that write a decimal comma; if none is installed, the checks run under the
  // current locale.
  for (const char* n : names)
    if (std::setlocale(LC_ALL, n)) break;
  // A dot is printed whatever the locale, rounded to the given places: 1.23456 to three places
  // gives "1.235", and -0.00004 keeps its sign as "-0.0000".
  EXPECT_EQ(double_to_string(2.5, 4), "2.5000");
  EXPECT_EQ(double_to_string(1.23456, 3), "1.235");
  EXPECT_EQ(double_to_string(7.0, 0), "7");
  EXPECT_EQ(double_to_string(-0.00004, 4), "-0.0000");
  EXPECT_DOUBLE_EQ(zebstod("1.5"), 1.5);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(int2string(-42), "-42");
  EXPECT_EQ(int2string(0), "0");
  EXPECT_EQ(stoi1("12x"), 12);
  // stoi1 reads the leading digits and gives 1 when there are none.
  EXPECT_EQ(stoi1("x"), 1);
}

TEST(FileNames, PartsOfPaths) {
  EXPECT_EQ(GetFileName("C:\\jobs\\a.jb"), "a.jb");
  // The file name is the text after the last slash of either kind. The folder comes back with
  // forward slashes and no trailing slash, and a bare name comes back unchanged.
  EXPECT_EQ(GetFileName("a/b/"), "");
  EXPECT_EQ(GetFileName("plain"), "plain");
  EXPECT_EQ(GetFolderName("C:\\jobs\\a.jb"), "C:/jobs");
  EXPECT_EQ(GetFolderName("C:/jobs/"), "C:/jobs");
  EXPECT_EQ(GetFolderName("name.jb"), "name.jb");
  EXPECT_EQ(fileextension("a/b.dxf"), "dxf");
  // A name with no dot gives "?".
  EXPECT_EQ(fileextension("ab"), "?");
}

TEST(FileNames, SetExtentionChangesOnlyTheNamesExtension) {
  struct Case { const char* path; const char* ext; const char* want; };
  const Case cases[] = {
      {"a/b.dxf", "jb", "a/b.jb"},
      {"a/b.jb", "CUT", "a/b.CUT"},
      {"a/b.jpeg", "jb", "a/b.jb"},
      {"dir.old/name", "jb", "dir.old/name.jb"},  // the dot of a folder is not the name's
      {"drawing", "jb", "drawing.jb"},            // no extension: one is appended
      {"C:\\x.y\\part", "jb", "C:\\x.y\\part.jb"},
      {"part.", "nc", "part.nc"},
  };
  // Only the text after the last dot of the final path part is replaced, so dots in folder names
  // stay. One is appended when there is none, and "part." becomes "part.nc".
  for (const auto& c : cases) EXPECT_EQ(set_extention(c.path, c.ext), c.want) << c.path;
}

TEST(FileNames, FolderAndFileTests) {
  EXPECT_FALSE(folderexist(""));
  EXPECT_TRUE(folderexist("."));
  EXPECT_FALSE(folderexist("no-such-folder"));
  {
    FILE* f = fopen("plain.txt", "w");
    fputs("x", f);
    fclose(f);
  }
  EXPECT_FALSE(folderexist("plain.txt"));
  EXPECT_TRUE(file_exist("plain.txt"));
  EXPECT_FALSE(file_exist("missing.txt"));
  EXPECT_FALSE(file_exist("."));
}
