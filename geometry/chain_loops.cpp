#include "chain_loops.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "geom_points.h"

std::vector<std::vector<std::size_t>> split_at_touching_vertices(
    const std::vector<std::pair<double, double>>& vertices, double tol) {
  std::vector<std::vector<std::size_t>> out;
  const std::size_t n = vertices.empty() ? 0 : vertices.size() - 1;
  if (n < 3 || !(tol > 0) || !std::isfinite(tol)) {
    out.emplace_back();
    for (std::size_t i = 0; i < n; ++i) out.back().push_back(i);
    return out;
  }
  struct open_vertex {
    double x, y;
    std::int64_t kx, ky;
  };
  const double cell = 2 * tol;
  auto cell_of = [&](double v) {
    const double c = std::floor(v / cell);
    if (!(c > -4.0e18)) return static_cast<std::int64_t>(-4000000000000000000LL);
    if (!(c < 4.0e18)) return static_cast<std::int64_t>(4000000000000000000LL);
    return static_cast<std::int64_t>(c);
  };
  auto key = [](std::int64_t kx, std::int64_t ky) {
    return static_cast<std::uint64_t>(kx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(ky);
  };
  // The open vertices of the chain so far and the elements between them;
  // each cell lists the stack places of its vertices, lowest first.
  std::vector<open_vertex> stack;
  std::vector<std::size_t> kept;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  auto push = [&](double x, double y) {
    open_vertex v{x, y, cell_of(x), cell_of(y)};
    cells[key(v.kx, v.ky)].push_back(stack.size());
    stack.push_back(v);
  };
  auto pop = [&]() {
    const open_vertex& v = stack.back();
    cells[key(v.kx, v.ky)].pop_back();
    stack.pop_back();
  };
  push(vertices[0].first, vertices[0].second);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = vertices[i + 1].first, y = vertices[i + 1].second;
    kept.push_back(i);
    // The earliest open vertex the element comes back to (of several close
    // together, the one that makes the largest loop).
    std::size_t back = stack.size();
    const std::int64_t kx = cell_of(x), ky = cell_of(y);
    for (std::int64_t cx = kx - 1; cx <= kx + 1; ++cx)
      for (std::int64_t cy = ky - 1; cy <= ky + 1; ++cy) {
        auto it = cells.find(key(cx, cy));
        if (it == cells.end()) continue;
        for (std::size_t p : it->second) {
          const open_vertex& v = stack[p];
          if (v.kx != cx || v.ky != cy || calc_distance(x, y, v.x, v.y) >= tol) continue;
          back = std::min(back, p);
          break;  // the earliest in this cell
        }
      }
    const bool whole = back == 0 && i + 1 == n;
    // A loop that stays within a few tolerances of the vertex (a tight
    // curve's chords, a line drawn there and back) is no loop of its own.
    auto reaches_out = [&]() {
      for (std::size_t k = back; k < kept.size(); ++k)
        if (calc_distance(x, y, vertices[kept[k]].first, vertices[kept[k]].second) > 4 * tol) return true;
      return false;
    };
    // The chain really passes through the vertex only when it leaves it
    // again: at the same point the rest of the chain must have a length of
    // its own, at a point merely within the tolerance it must reach as far
    // out as a loop.  A small round hole whose start lies within the
    // tolerance of its last vertex but one comes back there only to close.
    auto rest_leaves = [&]() {
      const open_vertex& v = stack[back];
      const double r = calc_distance(x, y, v.x, v.y) <= SAME_POINT ? SAME_POINT : 4 * tol;
      for (std::size_t j = i + 2; j <= n; ++j)
        if (calc_distance(x, y, vertices[j].first, vertices[j].second) > r) return true;
      return false;
    };
    if (back < stack.size() && (whole || (kept.size() - back >= 2 && reaches_out() && rest_leaves()))) {
      out.emplace_back(kept.begin() + static_cast<std::ptrdiff_t>(back), kept.end());
      kept.resize(back);
      while (stack.size() > back + 1) pop();
    } else {
      push(x, y);
    }
  }
  if (!kept.empty()) out.push_back(kept);
  return out;
}
