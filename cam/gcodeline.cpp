/*
 * Builds G-code rows and checks whether a row reads as G-code. Template and comment rows are
 * marked by sentinel coordinates, and line numbers are written as "N" with at least four digits.
 * gcode_row_problem first refuses a row that is too long once its number is counted. Otherwise
 * row_reader removes blanks and comments, lowercases the row and keeps each character's original
 * place, then parses words, parameters and bracketed expressions recursively. Only the first fault
 * is kept, named by the piece of the row as written.
 */
#include "gcodeline.h"

#include <charconv>

#include "numtext.h"
#include "strutil.h"

std::vector<gcodeline> gcode_file;

gcodeline template_row(const std::string& tag, const std::string& text) {
  gcodeline r;
  r.tag = tag;
  r.text = text;
  // Every coordinate of a template row holds GC_TEMPLATE, which marks it apart from cutting rows;
  // kind, z1 and z2 are not set here.
  r.x1 = r.y1 = r.x2 = r.y2 = r.I = r.J = GC_TEMPLATE;
  return r;
}

gcodeline comment_row(const std::string& tag, const std::string& text, double area) {
  gcodeline r;
  r.kind = 7;
  r.tag = tag;
  r.text = text;
  // z1 is set to 0 after the chain, so it is the only coordinate that does not hold GC_COMMENT.
  r.x1 = r.y1 = r.x2 = r.y2 = r.z2 = r.I = r.J = GC_COMMENT;
  r.z1 = 0.0;
  r.area = area;
  return r;
}

bool is_cutting_tag(const std::string& tag) {
  // Only a one-character tag can match, so "" and "IB" both give false.
  if (tag.size() != 1) return false;
  const char c = tag[0];
  return c == 'I' || c == 'B' || c == 'C' || c == 'A' || c == 'O';
}

// Indexes the shared gcode_file with no bounds check, so i must be below its size.
bool is_IBCAO(unsigned i) { return is_cutting_tag(gcode_file[i].tag); }

// Example: i=7 gives "N0007" and i=12345 gives "N12345", never cut to four digits. No terminating
// zero is written, so callers use the returned length.
std::size_t line_number_chars(char* buf, std::size_t i) {
  // "N%04lu" written directly: the digits, with zeros in front up to four.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(i));
  const std::size_t n = static_cast<std::size_t>(r.ptr - digits);
  std::size_t at = 0;
  buf[at++] = 'N';
  for (std::size_t z = n; z < 4; ++z) buf[at++] = '0';
  for (std::size_t d = 0; d < n; ++d) buf[at++] = digits[d];
  return at;
}

std::string line_number(std::size_t i) {
  // The string is built from the returned length because buf holds no terminator.
  char buf[LINE_NUMBER_CHARS];
  return std::string(buf, line_number_chars(buf, i));
}

namespace {

// A row with its blanks and comments taken out, in lower case, each
// character with its place in the row as written.
struct squeezed_row {
  std::string s;
  // Holds one entry per character of s, so at[k] is the place in the original row of s[k].
  std::vector<std::size_t> at;
};

// The blank-separated piece of `row` around place i, comments left out.
std::string piece_at(const std::string& row, std::size_t i) {
  // A piece stops at blanks and comment marks, so a fault never names comment text.
  auto is_edge = [](char c) { return c == ' ' || c == '\t' || c == '(' || c == ')' || c == ';'; };
  if (row.empty()) return "";
  // A place past the end is moved to the last character, so a fault at the end of the row still
  // names the last piece.
  if (i >= row.size()) i = row.size() - 1;
  std::size_t b = i, e = i;
  while (b > 0 && !is_edge(row[b - 1])) --b;
  while (e < row.size() && !is_edge(row[e])) ++e;
  return row.substr(b, e - b);
}

class row_reader {
 public:
  explicit row_reader(const std::string& row) : row_(row) {}

  // A row that is only "%" is accepted, and one leading "/" is skipped. Parsing stops at the first
  // fault, and check_values runs only on a row that parsed.
  gcode_row_fault read() {
    if (!squeeze()) return fault_;
    std::size_t p = 0;
    const std::string& s = r_.s;
    if (s == "%") return {};
    if (p < s.size() && s[p] == '/') ++p;
    while (p < s.size() && fault_.ok()) {
      const char c = s[p];
      // An assignment "#n=value": the parameter, then "=", then any value.
      if (c == '#') {
        const std::size_t begin = p;
        if (!parameter(p)) break;
        if (p >= s.size() || s[p] != '=') {
          fail(begin, "a parameter stands alone; set it with \"=\"");
          break;
        }
        ++p;
        value(p, begin);
      } else if (std::string("abcdfghijklmnpqrstuvwxyz").find(c) != std::string::npos) {
        const std::size_t letter = p++;
        // A word is kept for check_values only when its value parses.
        if (value(p, letter)) words_.push_back({c, letter, p});
      } else if (c == 'e' || c == 'o') {
        fail(p, "holds an E or O word, which a cutting program does not use");
      } else if (c >= 'a' && c <= 'z') {
        fail(p, "is no G-code word");
      } else {
        fail(p, "is not a letter followed by a number");
      }
    }
    if (fault_.ok()) check_values();
    return fault_;
  }

 private:
  // A word of the row: its letter and where it lies in the squeezed row,
  // the letter at `begin`, the value up to `end`.
  struct word {
    char letter;
    std::size_t begin, end;
  };

  const std::string& row_;
  squeezed_row r_;
  gcode_row_fault fault_;
  // Counts nested value calls; past 64 the row fails, which bounds the recursion on rows like
  // "[[[[...".
  int depth_ = 0;
  std::vector<word> words_;

  // The value of a word written as a number with signs in front ("-100",
  // "--5", "0.4"); false for a parameter, an expression or a function.
  bool literal(const word& w, double& v) const {
    std::size_t p = w.begin + 1;
    bool minus = false;
    while (p < w.end && (r_.s[p] == '+' || r_.s[p] == '-')) minus ^= r_.s[p++] == '-';
    if (!numtext::read_number(r_.s.substr(p, w.end - p), v)) return false;
    if (minus) v = -v;
    return true;
  }

  // A fault named by the word as written, "F -100" rather than "F".
  void fail_word(const word& w, const char* why) {
    if (!fault_.ok()) return;
    // The text is taken from the unsqueezed row, so blanks inside the word stay: "F -100" rather
    // than "f-100".
    const std::size_t from = r_.at[w.begin], to = r_.at[w.end - 1];
    fault_.word = row_.substr(from, to - from + 1);
    fault_.why = why;
  }

  // The values an interpreter refuses although the row reads: a feed rate
  // of 0 or below (no feed move can run with it), a dwell without its time
  // or with a time below 0.
  void check_values() {
    const word* dwell = nullptr;
    const word* time = nullptr;
    for (const word& w : words_) {
      // time is set before the literal check, so "P#1" counts as a dwell time, but only a literal
      // time is tested for a value below 0. The last P and last G4 words win.
      if (w.letter == 'p') time = &w;
      double v = 0;
      if (!literal(w, v)) continue;
      // Example: "F0" and "F-100" fail, while "F#3" is skipped because it is not a literal.
      if (w.letter == 'f' && v <= 0) return fail_word(w, "is a feed rate of 0 or below; a feed move needs a feed above 0");
      if (w.letter == 'g' && v == 4) dwell = &w;
    }
    if (!dwell) return;
    double t = 0;
    if (!time) return fail_word(*dwell, "is a dwell without its time (a P word)");
    if (literal(*time, t) && t < 0) fail_word(*time, "is a dwell time below 0");
  }

  bool fail(std::size_t p, const char* why) {
    if (!fault_.ok()) return false;
    // Maps a squeezed place back to the row, clamping places past the end, which happens when a
    // number is missing at the end; an empty squeezed row uses place 0.
    const std::size_t place = r_.at.empty() ? 0 : r_.at[p < r_.at.size() ? p : r_.at.size() - 1];
    fault_.word = piece_at(row_, place);
    fault_.why = why;
    return false;
  }

  bool squeeze() {
    for (std::size_t i = 0; i < row_.size(); ++i) {
      const char c = row_[i];
      if (c == ' ' || c == '\t' || c == '\r') continue;
      // Everything after ";" is a comment.
      if (c == ';') break;
      if (c == ')') {
        fault_ = {piece_at(row_, i), "closes a comment that was not opened"};
        if (fault_.word.empty()) fault_.word = ")";
        return false;
      }
      if (c == '(') {
        std::size_t k = i + 1;
        while (k < row_.size() && row_[k] != ')' && row_[k] != '(') ++k;
        if (k >= row_.size() || row_[k] == '(') {
          // The named text runs from "(" through the offending "(", or to the end of the row when
          // the comment is never closed.
          fault_ = {row_.substr(i, k < row_.size() ? k - i + 1 : k - i),
                    k < row_.size() ? "opens a comment inside a comment" : "opens a comment that is not closed"};
          return false;
        }
        i = k;
        continue;
      }
      // Only ASCII capitals are lowered; at records the original place.
      r_.s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      r_.at.push_back(i);
    }
    return true;
  }

  bool number(std::size_t& p) {
    const std::string& s = r_.s;
    const std::size_t begin = p;
    int digits = 0, points = 0;
    while (p < s.size() && ((s[p] >= '0' && s[p] <= '9') || s[p] == '.')) {
      if (s[p] == '.') ++points;
      else ++digits;
      ++p;
    }
    // Example: "." alone has no digits and fails; "1.2.3" fails on its two points.
    if (digits == 0) return fail(begin, "has no number");
    if (points > 1) return fail(begin, "is a number with more than one decimal point");
    return true;
  }

  // "#" and what follows it: digits, "<name>", or another value.
  bool parameter(std::size_t& p) {
    const std::string& s = r_.s;
    const std::size_t begin = p++;
    if (p < s.size() && s[p] == '<') {
      const std::size_t close = s.find('>', p);
      // "#<>" and a "<" with no ">" name no parameter. Otherwise "#" takes any value, as in "#5",
      // "##3" or "#[1+2]".
      if (close == std::string::npos || close == p + 1) return fail(begin, "names no parameter");
      p = close + 1;
      return true;
    }
    return value(p, begin);
  }

  bool value(std::size_t& p, std::size_t owner) {
    const std::string& s = r_.s;
    // owner is the word or bracket named when the value is missing.
    if (p >= s.size()) return fail(owner, "has no number");
    if (++depth_ > 64) return fail(p, "is nested too deeply");
    bool ok = false;
    const char c = s[p];
    if (c == '[') {
      ok = expression(p);
    } else if (c == '#') {
      ok = parameter(p);
    } else if (c == '+' || c == '-') {
      ++p;
      ok = value(p, owner);
    } else if (c == '.' || (c >= '0' && c <= '9')) {
      ok = number(p);
    } else if (c >= 'a' && c <= 'z') {
      const std::size_t begin = p;
      std::string name;
      while (p < s.size() && s[p] >= 'a' && s[p] <= 'z') name += s[p++];
      static const char* const functions[] = {"abs", "acos", "asin", "atan", "cos",  "exp",   "fix",
                                              "fup", "round", "ln",  "sin",  "sqrt", "tan", "exists"};
      bool known = false;
      for (const char* f : functions) known = known || name == f;
      // A function name must be in the list and directly followed by "["; atan must then have
      // "/[...]".
      if (!known || p >= s.size() || s[p] != '[') {
        ok = fail(begin, "is not a number");
      } else {
        ok = expression(p);
        if (ok && name == "atan") {
          if (p >= s.size() || s[p] != '/') ok = fail(begin, "needs a second value \"/[...]\"");
          else ok = expression(++p);
        }
      }
    } else {
      ok = fail(owner, "has no number");
    }
    --depth_;
    return ok;
  }

  // "[" value (operator value)* "]".
  bool expression(std::size_t& p) {
    const std::string& s = r_.s;
    const std::size_t begin = p++;
    if (!value(p, begin)) return false;
    static const char* const words[] = {"mod", "and", "xor", "or", "eq", "ne", "gt", "ge", "lt", "le"};
    while (true) {
      if (p >= s.size()) return fail(begin, "opens a bracket that is not closed");
      if (s[p] == ']') {
        ++p;
        return true;
      }
      // "**" is tested before "*", so a power is not read as two products.
      if (s.compare(p, 2, "**") == 0) {
        p += 2;
      } else if (s[p] == '*' || s[p] == '/' || s[p] == '+' || s[p] == '-') {
        ++p;
      } else {
        bool known = false;
        // The first matching operator word in the list wins, and "xor" comes before "or". Only the
        // shape is checked; precedence and values are not.
        for (const char* w : words)
          if (!known && s.compare(p, std::char_traits<char>::length(w), w) == 0) {
            p += std::char_traits<char>::length(w);
            known = true;
          }
        if (!known) return fail(p, "is no operator");
      }
      if (!value(p, begin)) return false;
    }
  }
};

}  // namespace

gcode_row_fault gcode_row_problem(const std::string& row, std::size_t number_chars) {
  // The limit includes the line number's characters; the longest blank-separated piece is named as
  // the cause.
  if (row.size() + number_chars > GCODE_LINE_MAX) {
    std::string longest;
    for (const std::string& piece : split(row, ' '))
      if (piece.size() > longest.size()) longest = piece;
    return {longest, "makes the row longer than the " + std::to_string(GCODE_LINE_MAX) +
                         " characters a machine reads in one line, its number included"};
  }
  return row_reader(row).read();
}

std::string unreadable_row_message(const std::string& row, const gcode_row_fault& fault) {
  // The row and its faulted word are quoted in the message shown to the user.
  return "The G-code row \"" + row + "\" cannot be read by a machine: \"" + fault.word + "\" " + fault.why +
         ". Correct the machine's templates or the parameter file; no G-code was made.";
}
