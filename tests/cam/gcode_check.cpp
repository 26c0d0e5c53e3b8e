/*
 * Checks generated G-code separately from the generator that wrote it. words_of strips
 * parenthesised comments and splits a row into letter-number words, and the other checks build on
 * that. check_rows compares each generated row's numbers with its own text and with where the
 * previous move ended. check_nc_text walks the written file line by line, tracking the current
 * position, to test each arc. move_points turns one row into sampled points, and run_interpreter
 * feeds a file to an installed rs274 interpreter under a shared lock for nc_file_problems and
 * interpreter_refusal.
 */
#include "gcode_check.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "testutil.h"
#include "textfile.h"

namespace gcodecheck {

namespace {
// Letter words of a G-code row, comments removed.  Blanks between a letter
// and its number are allowed, as interpreters allow them.
bool words_of(const std::string& text, std::map<char, double>& words, std::string& error) {
  // s keeps only the text outside comments, and depth counts open parentheses. A nested comment
  // (depth 2) or a stray ')' (depth -1) is refused at once, before the rest of the row is read.
  std::string s;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0) s += c;
    if (depth < 0 || depth > 1) {
      error = "bad comment";
      return false;
    }
  }
  if (depth != 0) {
    error = "comment not closed";
    return false;
  }
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      error = std::string("unexpected '") + c + "'";
      return false;
    }
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t used = 0;
    double v = 0;
    // used is the count of characters parse_double consumed, so i can skip past the number. A
    // letter with no number after it, or a number that is not finite, fails the whole row.
    if (!numtext::parse_double(s.substr(i), v, &used) || used == 0 || !std::isfinite(v)) {
      error = std::string("no number after ") + c;
      return false;
    }
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // G and M words are not stored under their letters. The G value goes under 'g', so a later G
    // word overwrites an earlier one, and M words are dropped: "G01 X1 Y2 M3" gives g=1, X=1, Y=2.
    if (u != 'G' && u != 'M') words[u] = v;
    if (u == 'G') words['g'] = v;  // the last G word of the row
    i += used;
  }
  return true;
}

// Every comparison below is done at four decimals, as the numbers are printed.
std::string fmt(double v) { return numtext::fixed(v, 4); }

// Whether two coordinates print as the same number, as a machine reads
// them: "-0.0000" is the "0.0000" of the other.
bool read_alike(double a, double b) { return numtext::to_double(fmt(a)) == numtext::to_double(fmt(b)); }
}  // namespace

std::vector<std::string> check_rows(const std::vector<gcodeline>& rows) {
  std::vector<std::string> out;
  bool have_prev = false;
  double px = 0, py = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const gcodeline& r = rows[i];
    const std::string where = "row " + std::to_string(i) + " \"" + r.text + "\": ";
    if (r.N != line_number(i)) out.push_back(where + "number " + r.N);
    for (double v : {r.x1, r.y1, r.x2, r.y2, r.I, r.J, r.z1, r.z2})
      if (!std::isfinite(v)) out.push_back(where + "number that is not finite");
    // A row without a command skips the move checks and leaves the previous end unchanged.
    if (r.cmd.empty()) continue;
    if (r.x1 == -777 || r.y1 == -777) out.push_back(where + "rapid start not filled in");
    // Rows tagged "*" are exempt from the continuity check, and the first move has nothing to
    // compare with.
    if (r.tag != "*" && have_prev && (!read_alike(r.x1, px) || !read_alike(r.y1, py)))
      out.push_back(where + "starts at " + fmt(r.x1) + "," + fmt(r.y1) + " but the previous move ended at " +
                    fmt(px) + "," + fmt(py));
    std::map<char, double> w;
    std::string err;
    if (!words_of(r.text, w, err)) {
      out.push_back(where + err);
      // A row whose text cannot be parsed does not update px and py, so the next row is compared
      // with the last good move.
      continue;
    }
    if (!w.count('X') || !w.count('Y') || fmt(w['X']) != fmt(r.x2) || fmt(w['Y']) != fmt(r.y2))
      out.push_back(where + "text does not end at the row's end point");
    if (r.cmd == "G02" || r.cmd == "G03") {
      if (read_alike(r.x1, r.x2) && read_alike(r.y1, r.y2)) out.push_back(where + "arc ends where it starts");
      double r1 = std::hypot(r.x1 - r.I, r.y1 - r.J), r2 = std::hypot(r.x2 - r.I, r.y2 - r.J);
      if (std::fabs(r1 - r2) > 1e-4) out.push_back(where + "radii " + fmt(r1) + " and " + fmt(r2));
      if (!w.count('I') || !w.count('J') || fmt(w['I']) != fmt(r.I) || fmt(w['J']) != fmt(r.J))
        out.push_back(where + "text has another centre");
    }
    px = r.x2;
    py = r.y2;
    have_prev = true;
  }
  return out;
}

std::vector<std::string> check_nc_text(const std::string& nc) {
  std::vector<std::string> out;
  std::istringstream in(nc);
  std::string line;
  double cx = 0, cy = 0;
  int n = 0;
  while (std::getline(in, line)) {
    const std::string where = "line " + std::to_string(n) + " \"" + line + "\": ";
    // The line must begin with its exact line number followed by a space.
    if (line.compare(0, line_number(n).size() + 1, line_number(n) + " ") != 0)
      out.push_back(where + "does not begin with " + line_number(n));
    ++n;
    std::size_t sp = line.find(' ');
    std::string text = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::map<char, double> w;
    std::string err;
    if (!words_of(text, w, err)) {
      out.push_back(where + err);
      continue;
    }
    // A line without a G word does not move the tracked position, even if it has X or Y.
    if (!w.count('g')) continue;
    // The G value is scaled by ten and rounded, so G0..G3 become 0, 10, 20 and 30, while G90.1
    // (901) or G04 (40) are skipped.
    int g = static_cast<int>(std::lround(w['g'] * 10));
    if (g != 0 && g != 10 && g != 20 && g != 30) continue;
    double x = w.count('X') ? w['X'] : cx, y = w.count('Y') ? w['Y'] : cy;
    if (g == 20 || g == 30) {
      if (!w.count('I') || !w.count('J')) {
        out.push_back(where + "arc without I and J");
      } else {
        // The numbers as read: X-0.0000 ends where X0.0000 starts.
        if (x == cx && y == cy) out.push_back(where + "arc ends where it starts");
        // Each printed coordinate is rounded to 0.00005, so the two radii
        // of an exact arc may differ by up to sqrt(2) * 0.0001 as printed.
        double r1 = std::hypot(cx - w['I'], cy - w['J']), r2 = std::hypot(x - w['I'], y - w['J']);
        // 1.5e-4 lies just above sqrt(2) * 1e-4 ≈ 1.414e-4.
        if (std::fabs(r1 - r2) > 1.5e-4) out.push_back(where + "radii " + fmt(r1) + " and " + fmt(r2));
      }
    }
    cx = x;
    cy = y;
  }
  return out;
}

bool move_points(const std::string& text, double x0, double y0, double step,
                 std::vector<std::pair<double, double>>& points, double& x1, double& y1) {
  points.clear();
  std::map<char, double> w;
  std::string err;
  if (!words_of(text, w, err) || !w.count('g')) return false;
  const int g = static_cast<int>(std::lround(w['g'] * 10));
  if (g != 0 && g != 10 && g != 20 && g != 30) return false;
  x1 = w.count('X') ? w['X'] : x0;
  y1 = w.count('Y') ? w['Y'] : y0;
  // A non-positive or NaN step falls back to 1.
  if (!(step > 0)) step = 1;
  if (g == 0 || g == 10 || !w.count('I') || !w.count('J')) {
    // For length 2.5 and step 1, n = 3, giving points at t = 0, 1/3, 2/3 and 1 with both ends
    // included.
    const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / step)));
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      points.push_back({x0 + t * (x1 - x0), y0 + t * (y1 - y0)});
    }
    return true;
  }
  const double two_pi = 2 * 3.14159265358979323846;
  const double cx = w['I'], cy = w['J'];
  const double r = std::hypot(x0 - cx, y0 - cy);
  const double a0 = std::atan2(y0 - cy, x0 - cx);
  // The sweep in the arc's direction; an end that reads as the start is a
  // whole circle.
  double s = std::atan2(y1 - cy, x1 - cx) - a0;
  if (g == 30) {
    // G03 sweeps counter-clockwise in [0, 2π). Adding 4π makes the fmod argument positive, so a
    // start of 170° and an end of -170° give -340° + 720° = 380°, which becomes 20°.
    s = std::fmod(s + 2 * two_pi, two_pi);
    if (x1 == x0 && y1 == y0) s = two_pi;
  } else {
    // G02 gets the mirrored result, a clockwise sweep in (-2π, 0].
    s = -std::fmod(-s + 2 * two_pi, two_pi);
    if (x1 == x0 && y1 == y0) s = -two_pi;
  }
  // The count is arc length over step, with at least two segments so even a tiny arc bends.
  const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(s) * r / step)));
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + s * i / n;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return true;
}

std::string interpreter_refusal(const std::string& nc_path) {
  std::string log;
  const int rc = run_interpreter(nc_path, log);
  // A missing interpreter is reported only when the CI environment variable is set.
  if (rc == -1) return std::getenv("CI") ? "rs274 interpreter missing" : "";
  return rc == 0 ? "" : "exit status " + std::to_string(rc) + "\n" + log;
}

int run_interpreter(const std::string& nc_path, std::string& log) {
  const char* candidates[] = {"/usr/bin/rs274", "/usr/local/bin/rs274"};
  std::string prog;
  // The loop keeps the last existing candidate, so /usr/local/bin wins when both exist.
  for (const char* c : candidates)
    if (platform::file_exists(c)) prog = c;
  if (prog.empty()) return -1;
  // The canonical output and its ".log" are written next to the input file.
  std::string out = nc_path + ".canon";
  // The interpreter shares state between its runs on one machine and
  // crashes when two run at once: tests running in parallel take turns.
  int lock = open("/tmp/vad_rs274.lock", O_CREAT | O_RDWR, 0666);
  // If the lock file cannot be opened, the run goes ahead without the lock.
  if (lock >= 0) flock(lock, LOCK_EX);
  int rc = testutil::shell("'" + prog + "' -g '" + nc_path + "' '" + out + "' </dev/null >'" + out +
                           ".log' 2>&1");
  if (lock >= 0) {
    flock(lock, LOCK_UN);
    close(lock);
  }
  // log holds the captured output followed by the canonical output file.
  log = testutil::read_file(out + ".log") + testutil::read_file(out);
  return rc;
}

std::string nc_file_problems(const std::string& nc, const std::string& path, bool need_interpreter) {
  std::string out;
  for (const std::string& p : check_nc_text(nc)) out += p + "\n";
  // If the file cannot be written, the interpreter is not run.
  if (!textfile::write_whole(path, nc)) return out + "the file " + path + " could not be written\n";
  std::string log;
  const int rc = run_interpreter(path, log);
  // A nonzero exit status appends the interpreter's whole log.
  if (rc == -1 && need_interpreter) out += "rs274 interpreter missing\n";
  else if (rc != -1 && rc != 0) out += log + "\n";
  return out;
}

}  // namespace gcodecheck
