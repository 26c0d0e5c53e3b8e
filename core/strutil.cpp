/*
 * Holds stateless helpers for byte strings: trimming, ASCII upper-casing, splitting, replacing,
 * number reading and taking paths apart. Several names (splitTSP, split2, split_string_by_newline,
 * and the replaceAll and findAndReplaceAll variants) only forward to one shared routine, so they
 * all behave the same. Number conversion goes through numtext, and the file checks and the sleep
 * go through platform.
 */
#include "strutil.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "numtext.h"
#include "platform.h"

const std::string WHITESPACE = " \n\r\t\f\v";

std::string ltrim(const std::string& s) {
  std::size_t start = s.find_first_not_of(WHITESPACE);
  // A text that is empty or all white space gives "".
  return start == std::string::npos ? std::string() : s.substr(start);
}

std::string rtrim(const std::string& s) {
  std::size_t end = s.find_last_not_of(WHITESPACE);
  // The + 1 keeps the last character that is not white space.
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string trim(const std::string& s) { return rtrim(ltrim(s)); }

std::string ucase(const std::string& s) {
  std::string r = s;
  // Only ASCII a to z change; bytes above 127 stay as they are.
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string getString(char c) { return std::string(1, c); }

std::vector<std::string> split(const std::string& s, char c) {
  std::vector<std::string> out;
  // The separator count + 1 is the most pieces the loop can produce.
  out.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), c)) + 1);
  std::size_t start = 0;
  // The loop stops when start reaches the end, so a trailing separator adds no empty piece:
  // "a,,b," gives "a", "", "b".
  while (start < s.size()) {
    std::size_t p = s.find(c, start);
    if (p == std::string::npos) {
      out.push_back(s.substr(start));
      break;
    }
    out.push_back(s.substr(start, p - start));
    start = p + 1;
  }
  return out;
}

bool split_first(const char* s, std::size_t n, char c, std::string* out, int count) {
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    // For "a,b" with count 3, the second piece leaves at = 4, which is not below n = 3, so the
    // call returns false.
    if (at >= n) return false;
    std::size_t end = at;
    while (end < n && s[end] != c) ++end;
    out[k].assign(s + at, end - at);
    at = end + 1;
  }
  return true;
}

std::vector<std::string> splitTSP(const std::string& s, char c) { return split(s, c); }
std::vector<std::string> split2(const std::string& s, char c) { return split(s, c); }
std::vector<std::string> split_string_by_newline(const std::string& s) { return split(s, '\n'); }

std::string capped_lines(const std::vector<std::string>& items, std::size_t most, std::size_t shown) {
  // With 15 items, most 12 and shown 10, the result has 10 lines plus "and 5 more"; 12 items show
  // all 12.
  const std::size_t n = items.size() > most ? std::min(shown, items.size()) : items.size();
  std::string out;
  for (std::size_t k = 0; k < n; ++k) out += "\n" + items[k];
  if (n < items.size()) out += "\nand " + std::to_string(items.size() - n) + " more";
  return out;
}

std::vector<std::string> split(const std::string& s, const std::string& t) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  if (t.empty()) {
    out.push_back(s);
    return out;
  }
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t p = s.find(t, start);
    if (p == std::string::npos) {
      out.push_back(s.substr(start));
      break;
    }
    out.push_back(s.substr(start, p - start));
    // The search moves past the whole separator, so "a--b" split on "--" gives "a" and "b".
    start = p + t.size();
  }
  return out;
}

std::string givemeleftof(const std::string& s, const std::string& t) {
  std::size_t p = s.find(t);
  // A missing t gives "", the same result as t found at the very start.
  if (p == std::string::npos) return std::string();
  return s.substr(0, p);
}

bool is_any(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  std::size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    // The search goes on after the inserted text, so replacing "a" by "aa" ends instead of growing
    // without end.
    p += to.size();
  }
}

std::string replaceAll2(const std::string& s, const std::string& from, const std::string& to) {
  std::string r = s;
  replaceAll(r, from, to);
  return r;
}

void findAndReplaceAll_2(std::string& s, const std::string& from, const std::string& to) {
  replaceAll(s, from, to);
}

std::string findAndReplaceAll_1(const std::string& s, const std::string& from, const std::string& to) {
  return replaceAll2(s, from, to);
}

char* replace_char(char* s, char a, char b) {
  if (!s) return s;
  for (char* p = s; *p; ++p)
    if (*p == a) *p = b;
  return s;
}

std::string replace_char_cpp(const std::string& s, char a, char b) {
  // Only the part before the first embedded zero byte is kept.
  std::string r = s.substr(0, s.find('\0'));
  for (char& c : r)
    if (c == a) c = b;
  return r;
}

double zebstod(const std::string& s) {
  if (s.empty()) return 0;
  return zebstod2(s);
}

double zebstod2(const std::string& s) {
  double v = 0;
  bool range = false;
  if (!numtext::parse_double(s, v, nullptr, &range)) return 0;
  // A result out of range or not finite gives 0, just like a text that is not a number.
  if (range || !std::isfinite(v)) return 0;
  return v;
}

std::string double_to_string(double v, int p) { return numtext::fixed(v, p); }

std::string int2string(int i) { return std::to_string(i); }

int stoi1(const std::string& s) {
  bool ok = false;
  int v = numtext::to_int(s, &ok);
  // A text that is not a whole number gives 1, not 0.
  return ok ? v : 1;
}

std::string GetFileName(const std::string& path) {
  std::size_t p = path.find_last_of("/\\");
  if (p == std::string::npos) return path;
  return path.substr(p + 1);
}

std::string GetFolderName(const std::string& path) {
  std::size_t p = path.find_last_of("/\\");
  // A path without a separator is returned whole; every backslash becomes a forward slash.
  std::string r = (p == std::string::npos) ? path : path.substr(0, p);
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string set_extention(const std::string& path, const std::string& ext) {
  std::size_t sep = path.find_last_of("/\\");
  std::size_t name_start = (sep == std::string::npos) ? 0 : sep + 1;
  std::size_t dot = path.find_last_of('.');
  // A dot before the name belongs to a folder, so "dir.v2/part" with ext "nc" gives
  // "dir.v2/part.nc", while "a/b.dxf" gives "a/b.nc".
  if (dot == std::string::npos || dot < name_start) return path + "." + ext;
  return path.substr(0, dot + 1) + ext;
}

std::string fileextension(const std::string& path) {
  std::size_t dot = path.find_last_of('.');
  // A path with no dot gives "?".
  if (dot == std::string::npos) return "?";
  return path.substr(dot + 1);
}

bool folderexist(const std::string& path) { return platform::folder_exists(path); }

bool file_exist(const std::string& path) { return platform::file_exists(path); }

void sleepcp(int milliseconds) { platform::sleep_ms(milliseconds); }
