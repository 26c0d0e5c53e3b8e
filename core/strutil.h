// Text and file-name utilities shared by every subsystem.  All texts are byte
// strings; nothing here knows a locale or keeps state.
#pragma once
#include <string>
#include <vector>

extern const std::string WHITESPACE;  // blank, LF, CR, tab, form feed, vertical tab

std::string ltrim(const std::string& s);
std::string rtrim(const std::string& s);
std::string trim(const std::string& s);
std::string ucase(const std::string& s);
std::string getString(char c);

// Pieces between separators, read as records each ended by c: adjacent
// separators give an empty piece, a trailing one gives no empty last piece,
// an empty text gives no piece.
std::vector<std::string> split(const std::string& s, char c);
std::vector<std::string> splitTSP(const std::string& s, char c);
std::vector<std::string> split2(const std::string& s, char c);
std::vector<std::string> split_string_by_newline(const std::string& s);
// The same rules for a separator text; an empty separator gives the whole
// text as one piece (it would never advance).
std::vector<std::string> split(const std::string& s, const std::string& t);

// The items of a list for a message, each after a line break.  A list of
// more than `most` items shows its first `shown` and then "and N more", so
// that a message box never grows taller than the screen.
std::string capped_lines(const std::vector<std::string>& items, std::size_t most = 12, std::size_t shown = 10);

// The pieces split(s, c) gives, handed one by one to f(first, length)
// without building the list.
template <class F>
void for_each_piece(const char* s, std::size_t n, char c, F f) {
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && s[end] != c) ++end;
    f(s + start, end - start);
    start = end + 1;
  }
}
// The first `count` pieces of split(text, c) into `out`; false when the text
// has fewer.
bool split_first(const char* s, std::size_t n, char c, std::string* out, int count);

std::string givemeleftof(const std::string& s, const std::string& t);
bool is_any(const std::string& s, const std::string& t);

// Replaces every `from` by `to`, going on behind each insertion.  An empty
// `from` replaces nothing.
void replaceAll(std::string& s, const std::string& from, const std::string& to);
std::string replaceAll2(const std::string& s, const std::string& from, const std::string& to);
void findAndReplaceAll_2(std::string& s, const std::string& from, const std::string& to);
std::string findAndReplaceAll_1(const std::string& s, const std::string& from, const std::string& to);
char* replace_char(char* s, char a, char b);
std::string replace_char_cpp(const std::string& s, char a, char b);

// Leading number of the text (white space skipped, rest ignored); 0 for an
// empty text and for a text that does not begin with a number.
double zebstod(const std::string& s);
// The same; every failure (no number, out of range, empty) gives 0.
double zebstod2(const std::string& s);
std::string double_to_string(double v, int p);
std::string int2string(int i);
int stoi1(const std::string& s);

std::string GetFileName(const std::string& path);
std::string GetFolderName(const std::string& path);
// Replaces the extension of the file-name part of `path` by `ext` (given
// without its dot), or appends "." + ext when that name has none.
std::string set_extention(const std::string& path, const std::string& ext);
std::string fileextension(const std::string& path);
bool folderexist(const std::string& path);
bool file_exist(const std::string& path);
void sleepcp(int milliseconds);
