/*
 * Reads a numbered G-code text back into per-contour blocks in millimetres, then measures points
 * against a block's kerf path. read walks the rows once and carries three things from row to row:
 * the current position in written units, the unit factor and the torch state. A contour comment
 * row opens a new block, and the pierces and torch-on moves that follow fill it. distance_to_path
 * and inside_path then treat that block's path as a closed loop.
 */
#include "written_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "gcode_check.h"

namespace writtencut {

namespace {

// Whether the row's words (comments left out) hold the word w, as "G21"
// or "M03", standing alone.
bool has_word(const std::string& text, const std::string& w) {
  // Drops parenthesised comment text, counting depth so that nested parentheses are dropped too,
  // then compares whole whitespace-separated words, so "G0" does not match inside "G01".
  std::string bare;
  int depth = 0;
  for (char c : text) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (depth == 0)
      bare += c;
  }
  std::istringstream in(bare);
  std::string t;
  while (in >> t)
    if (t == w) return true;
  return false;
}

}  // namespace

Program read(const std::string& nc, double step_mm) {
  Program prog;
  std::istringstream in(nc);
  std::string line;
  bool torch = false, started = false;
  double x = 0, y = 0;
  const std::regex contour(R"(\(PART: (\d+) POLY: (\d+)\))");
  while (std::getline(in, line)) {
    // Keeps the text after the first space, i.e. the row without its number; a row with no space
    // reads as empty.
    const std::size_t sp = line.find(' ');
    const std::string text = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::smatch m;
    if (std::regex_search(text, m, contour)) {
      prog.blocks.emplace_back();
      prog.blocks.back().part = std::stoi(m[1]);
      prog.blocks.back().poly = std::stoi(m[2]);
      // The contour comment row itself carries no move.
      continue;
    }
    if (has_word(text, "G20")) prog.mm = 25.4;
    if (has_word(text, "G21")) prog.mm = 1;
    if (has_word(text, "M03") || has_word(text, "M3")) {
      torch = true;
      // A pierce made before any contour comment belongs to no block and is dropped.
      if (!prog.blocks.empty()) prog.blocks.back().pierces.push_back({x * prog.mm, y * prog.mm});
    }
    if (has_word(text, "M05") || has_word(text, "M5")) torch = false;
    std::vector<std::pair<double, double>> pts;
    double x1 = x, y1 = y;
    // The step is passed in written units: under G20 a 0.5 mm step becomes 0.5/25.4 ≈ 0.0197 inch.
    // Rows that are not moves leave the position unchanged.
    if (!gcodecheck::move_points(text, x, y, prog.mm > 0 ? step_mm / prog.mm : 1, pts, x1, y1)) continue;
    if (!(prog.mm > 0)) prog.problems.push_back("a move before the unit: " + line);
    const bool rapid = has_word(text, "G00") || has_word(text, "G0");
    if (torch && !rapid && !prog.blocks.empty()) {
      Block& b = prog.blocks.back();
      // Any row whose text names leadin or leadout, comments included, counts toward torch_on
      // only.
      const bool lead = text.find("leadin") != std::string::npos || text.find("leadout") != std::string::npos;
      for (const auto& p : pts) {
        const Pt q{p.first * prog.mm, p.second * prog.mm};
        b.torch_on.push_back(q);
        // A move that ends where it began adds nothing to the path.
        if (!lead && (x1 != x || y1 != y)) b.path.push_back(q);
      }
      if (!lead && (x1 != x || y1 != y)) {
        // Only on the block's first path move does the path size equal this move's point count, so
        // path_start is the position before that move.
        if (b.path.size() == pts.size()) b.path_start = {x * prog.mm, y * prog.mm};
        b.path_end = {x1 * prog.mm, y1 * prog.mm};
      }
    } else if (torch && rapid) {
      prog.problems.push_back("a rapid move with the torch on: " + line);
    }
    x = x1;
    y = y1;
    started = true;
  }
  (void)started;
  return prog;
}

double distance_to_path(const Block& b, const Pt& p) {
  double best = HUGE_VAL;
  const std::size_t n = b.path.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Pt& a = b.path[i];
    // The index wraps so the last point joins back to the first. A zero-length segment gives t =
    // 0, the distance to its single point.
    const Pt& c = b.path[(i + 1) % n];
    const double vx = c.first - a.first, vy = c.second - a.second, ll = vx * vx + vy * vy;
    double t = ll > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / ll : 0;
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second));
  }
  return best;
}

bool inside_path(const Block& b, const Pt& p) {
  bool in = false;
  const std::size_t n = b.path.size();
  // j trails i, starting at the last point, so every edge is tested, the closing one included. The
  // division runs only when the edge crosses p's height, so its two y values differ.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt& a = b.path[i];
    const Pt& c = b.path[j];
    if ((a.second > p.second) != (c.second > p.second) &&
        p.first < (c.first - a.first) * (p.second - a.second) / (c.second - a.second) + a.first)
      in = !in;
  }
  return in;
}

}  // namespace writtencut
