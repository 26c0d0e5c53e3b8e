#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "contour_cleanup.h"
#include "contour_nesting.h"
#include "dxfreader.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_reverse.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"
#include "tsp_solver.h"

namespace {

// Chords per half turn of the flattening that measures and nests contours.
constexpr double NEST_CHORDS = 24;
// Time of the hole-order solver for all parts of a file, and the least
// time one part gets, in seconds.
constexpr double HOLE_ORDER_SECONDS = 5;
constexpr double HOLE_ORDER_MIN_SECONDS = 0.2;

}  // namespace

// ---------------------------------------------------------------------------
// Containment, orientation, hole order and the job file

namespace {

// The chords of a segment string as numbers; pieces that do not hold four
// numbers are passed over.
std::vector<std::array<double, 4>> read_segment_string(const std::string& broken) {
  std::vector<std::array<double, 4>> out;
  for (const std::string& piece : split(broken, '|')) {
    std::vector<std::string> it = split(piece, ' ');
    if (it.size() < 4) continue;
    std::array<double, 4> c{};
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) ok = numtext::parse_double_strict(it[k], c[k]);
    if (ok) out.push_back(c);
  }
  return out;
}

// Box of chords read whole (a chord with an unreadable number is left out
// entirely, as the containment test leaves it out).
ContourBox chords_box(const std::vector<std::array<double, 4>>& chords) {
  ContourBox b;
  for (const auto& c : chords) {
    b.take(c[0], c[1]);
    b.take(c[2], c[3]);
  }
  return b;
}

// Containment test of a point in a contour: the parity of the crossings of
// the contour's chords by the test ray, the contour read from its text the
// first few times and kept as numbers once it is asked often (an outline
// around many holes), so large outlines are not read again for every hole.
class ContainerTest {
 public:
  explicit ContainerTest(const std::vector<AAA>& contours)
      : contours_(contours), asked_(contours.size(), 0), chords_(contours.size()) {}

  int inside(int q, double x, double y) {
    if (++asked_[q] <= 2) return pip(contours_[q].broken, x, y);
    if (asked_[q] == 3) chords_[q] = read_segment_string(contours_[q].broken);
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    int count = 0;
    for (const auto& c : chords_[q]) count += INTERSEKT(x, y, c[0], c[1], c[2], c[3]);
    return count % 2;
  }

 private:
  const std::vector<AAA>& contours_;
  std::vector<int> asked_;
  std::vector<std::vector<std::array<double, 4>>> chords_;
};

}  // namespace

int DXF::readit() {
  final_path = "final.txt";
  polylines_path = "polylines.txt";
  contours.clear();
  read_done = true;
  std::vector<std::string> lines = textfile::read_lines(final_path);
  for (const std::string& line : lines) {
    scratch.line = line;
    scratch.first_entity = givemeleftof(line, "|");
    // A line without any entity (a polyline of fewer than two vertices)
    // has nothing to cut.
    if (trim(scratch.first_entity).empty()) continue;
    scratch.start_x = startX(scratch.first_entity);
    scratch.start_y = startY(scratch.first_entity);
    scratch.parent = -1;
    scratch.broken = BREAK_POLY(scratch.line, NEST_CHORDS);
    scratch.area = polyarea(scratch.broken);
    contours.push_back(scratch);
  }

  // Containment: the start point of each contour is tested against every
  // closed contour whose box holds it; the highest index wins.  An open
  // contour encloses nothing, and a point outside a contour's box cannot lie
  // inside it.  The boxes are found through a grid over the whole drawing.
  const int n = static_cast<int>(contours.size());
  std::vector<ContourBox> boxes(n);
  ContourBox all;
  for (int i = 0; i < n; ++i) {
    if (contours[i].area == 0) continue;
    boxes[i] = chords_box(read_segment_string(contours[i].broken));
    all.take(boxes[i]);
  }
  if (all.valid) {
    const int g = std::max(1, std::min(256, static_cast<int>(std::sqrt(static_cast<double>(n)))));
    const double cw = (all.xmax - all.xmin) / g, ch = (all.ymax - all.ymin) / g;
    auto col = [&](double x) {
      if (!(cw > 0) || !std::isfinite(cw)) return 0;
      double c = std::floor((x - all.xmin) / cw);
      return static_cast<int>(std::max(0.0, std::min(static_cast<double>(g - 1), c)));
    };
    auto row = [&](double y) {
      if (!(ch > 0) || !std::isfinite(ch)) return 0;
      double c = std::floor((y - all.ymin) / ch);
      return static_cast<int>(std::max(0.0, std::min(static_cast<double>(g - 1), c)));
    };
    // Boxes over many cells (outlines around whole drawings) are kept in one
    // list of their own instead of in every cell they cover.
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(g) * g);
    std::vector<int> big;
    for (int q = 0; q < n; ++q) {
      if (!boxes[q].valid) continue;
      const int cx0 = col(boxes[q].xmin), cx1 = col(boxes[q].xmax);
      const int cy0 = row(boxes[q].ymin), cy1 = row(boxes[q].ymax);
      if (static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
        big.push_back(q);
        continue;
      }
      for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy) grid[static_cast<std::size_t>(cx) * g + cy].push_back(q);
    }
    ContainerTest test(contours);
    for (int p = 0; p < n; ++p) {
      const double px = contours[p].start_x, py = contours[p].start_y;
      // The containment test casts its ray from a point shifted right and up.
      const double tx = px + gTENTHTAU, ty = py + gTENTHTAU;
      const std::vector<int>& cell = grid[static_cast<std::size_t>(col(tx)) * g + row(ty)];
      // Both lists ascend; the candidates are tried from the highest index
      // down, and the first that contains the point is the container.
      auto a = cell.crbegin();
      auto b = big.crbegin();
      while (a != cell.crend() || b != big.crend()) {
        int q;
        if (b == big.crend() || (a != cell.crend() && *a > *b)) q = *a++;
        else q = *b++;
        if (q == p) continue;
        const ContourBox& bx = boxes[q];
        const double margin = 1e-9 * (1 + std::fabs(bx.ymin) + std::fabs(bx.ymax));
        if (tx < bx.xmin || tx > bx.xmax || ty > bx.ymax + margin || ty < bx.ymin - margin) continue;
        if (test.inside(q, px, py) == 1) {
          contours[p].parent = q;
          break;
        }
      }
    }
  }

  // Orientation: outside contours clockwise, contained ones counter-clockwise.
  for (AAA& c : contours) {
    if (c.parent == -1 && c.area < 0) c.line = INVERT_POLY(c.line);
    else if (c.parent != -1 && c.area > 0) c.line = INVERT_POLY(c.line);
  }
  return 1;
}

int DXF::ORDER() {
  tsp solver;
  const int n = static_cast<int>(contours.size());
  std::vector<std::vector<int>> holes(n);
  for (int r = 0; r < n; ++r) {
    contours[r].index = int2string(r);
    contours[r].children.clear();
    contours[r].cut_order.clear();
    contours[r].area = polyarea(BREAK_POLY(contours[r].line, NEST_CHORDS));
    const int p = contours[r].parent;
    if (p >= 0 && p < n && contours[p].parent == -1) holes[p].push_back(r);
  }
  for (int r = 0; r < n; ++r) {
    if (contours[r].parent != -1) continue;
    for (int s : holes[r]) {
      contours[r].children += int2string(solver_coordinate(contours[s].start_x)) + " " +
                              int2string(solver_coordinate(contours[s].start_y)) + " " + int2string(s) + "|";
    }
  }
  // The solver's time is shared by the parts of the file: each part gets
  // what is left of the budget, but never less than a moment.
  const auto started = std::chrono::steady_clock::now();
  for (int r = 0; r < n; ++r) {
    if (contours[r].parent != -1 || contours[r].children.empty()) continue;
    if (holes[r].size() <= 2) {
      // One hole, or two: every tour is the input order (the first start
      // wins among tours of equal length), so the solver is spared.
      for (int s : holes[r]) contours[r].cut_order += int2string(s) + "|";
      continue;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    solver.set_time_limit(std::max(HOLE_ORDER_MIN_SECONDS, HOLE_ORDER_SECONDS - spent));
    solver.SETINPUTSTRING(contours[r].children);
    int len = solver.nearest_neighbor();
    // Only a tour through exactly this part's holes is taken; otherwise the
    // holes are cut in index order.
    if (len < TSP_NO_TOUR && is_order_of(solver.result, holes[r])) {
      contours[r].cut_order = solver.result;
    } else {
      std::string order;
      for (int s : holes[r]) order += int2string(s) + "|";
      contours[r].cut_order = order;
    }
  }
  return 1;
}

int DXF::FINAL() {
  const int n = static_cast<int>(contours.size());
  for (AAA& c : contours) {
    c.broken = BREAK_POLY(c.line, NEST_CHORDS);
    c.area = polyarea(c.broken);
    c.first_entity = givemeleftof(c.line, "|");
    if (c.area != 0) {
      c.start_x = middleX(c.first_entity);
      c.start_y = middleY(c.first_entity);
    } else {
      c.start_x = startX(c.first_entity);
      c.start_y = startY(c.first_entity);
    }
  }

  std::string out = "TAVRO\n";
  contours_written = 0;
  std::vector<char> written(n, 0);
  for (int q = 0; q < n; ++q) {
    if (contours[q].parent != -1) continue;
    std::string part = "BEGINPART\nPART_DATA\n";
    int in_part = 0;
    for (const std::string& item : split(contours[q].cut_order + contours[q].index + "|", '|')) {
      bool ok = false;
      const int e = numtext::to_int(item, &ok);
      if (!ok || e < 0 || e >= n) continue;
      const AAA& c = contours[e];
      if (!std::isfinite(c.area) || !std::isfinite(c.start_x) || !std::isfinite(c.start_y)) {
        note_unreadable("contour too large to measure");
        continue;
      }
      const char* side = c.area > 0 ? "OUTSIDE" : (c.area < 0 ? "INSIDE" : "CENTRE");
      const std::string xs = numtext::general(c.start_x), ys = numtext::general(c.start_y);
      part += "BEGINPOLYLINE\nPOLYLINE_DATA\n";
      part += numtext::general(c.area) + " " + side;
      for (int k = 0; k < 4; ++k) part += " " + xs + " " + ys;
      part += " 0\n";
      for (const std::string& ent : split(clean_polyline(c.line), '|')) {
        part += ent;
        part += '\n';
      }
      part += "ENDPOLYLINE\n";
      written[e] = 1;
      ++in_part;
    }
    part += "ENDPART\n";
    if (in_part == 0) continue;
    out += part;
    contours_written += in_part;
  }
  contours_left_out = 0;
  for (int i = 0; i < n; ++i)
    if (!written[i]) ++contours_left_out;
  job_failed = !textfile::write_whole(job_path, out);
  return 1;
}

int DXF::convert(const std::string& path) {
  first_passA(path);
  first_passB();
  first_passC();
  first_passD();
  cplusd();
  readit();
  ORDER();
  FINAL();
  removedebugfiles();
  return 1;
}
