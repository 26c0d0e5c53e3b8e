#include "endpoint_grid.h"

#include <algorithm>
#include <cmath>

#include "geom_points.h"

EndPointGrid::EndPointGrid(double tol, const std::vector<dxfseg>& segs) : tol_(tol), cell_(8 * tol) {
  struct Keyed {
    Key k;
    Entry e;
  };
  std::vector<Keyed> all;
  all.reserve(2 * segs.size());
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const int rec = static_cast<int>(i);
    all.push_back(Keyed{key(segs[i].x1, segs[i].y1), Entry{rec, 0, segs[i].x1, segs[i].y1}});
    all.push_back(Keyed{key(segs[i].x2, segs[i].y2), Entry{rec, 1, segs[i].x2, segs[i].y2}});
  }
  // By cell, and within a cell by record.
  std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    if (!(a.k == b.k)) return stored_before(a.k, b.k);
    return a.e.rec < b.e.rec;
  });
  entries_.reserve(all.size());
  std::size_t n_cells = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (i + 1 == all.size() || !(all[i + 1].k == all[i].k)) ++n_cells;
  keys_.reserve(n_cells);
  cells_.reserve(n_cells);
  std::size_t first = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    entries_.push_back(all[i].e);
    if (i + 1 == all.size() || !(all[i + 1].k == all[i].k)) {
      const auto end = static_cast<std::uint32_t>(i + 1);
      keys_.push_back(all[i].k);
      cells_.push_back(Cell{static_cast<std::uint32_t>(first), end, end});
      first = i + 1;
    }
  }
  // The open view takes the memory the keyed copy leaves, rather than
  // more memory still to be touched for the first time.
  std::vector<Keyed>().swap(all);
  list_near_ends();
  open_ = entries_;
}

std::int64_t EndPointGrid::cell_of(double v) const {
  double c = std::floor(v / cell_);
  // Far-away coordinates share the outermost cells; the exact distance
  // test still decides.
  if (!(c > -4.0e18)) return -4000000000000000000LL;
  if (!(c < 4.0e18)) return 4000000000000000000LL;
  return static_cast<std::int64_t>(c);
}

void EndPointGrid::look_up(Around& a, std::uint32_t near, double x, double y) {
  a.count = 0;
  if (near != BY_POINT) {
    const Columns& c = columns_[near - CELLS];
    for (int k = 0; k < 2; ++k)
      for (std::uint32_t i = 0; i < c.n[k]; ++i) a.cells[a.count++] = &cells_[c.first[k] + i];
    return;
  }
  const std::int64_t kx0 = cell_of(x - 2 * tol_), kx1 = cell_of(x + 2 * tol_);
  const std::int64_t ky0 = cell_of(y - 2 * tol_), ky1 = cell_of(y + 2 * tol_);
  for (std::int64_t kx = kx0; kx <= kx1; ++kx)
    for (std::int64_t ky = ky0; ky <= ky1; ++ky) {
      const Key k{kx, ky};
      const auto it = std::lower_bound(keys_.begin(), keys_.end(), k, stored_before);
      if (it != keys_.end() && *it == k && a.count < 9) a.cells[a.count++] = &cells_[it - keys_.begin()];
    }
}

// The cells around an end, those a query looks at, are found among the
// nine around its own without a search: the cells above and below lie
// beside it, and those of the columns on either side at cursors that only
// move on.  At most SCAN_MAX entries of them are scanned for an end: where
// more crowd together the end keeps its cells instead.
void EndPointGrid::list_near_ends() {
  constexpr int SCAN_MAX = 32;
  near_.assign(entries_.size(), NONE);
  // End numbers, and CELLS + the number of columns_, below BY_POINT.
  if (entries_.size() >= CELLS / 2) {
    std::fill(near_.begin(), near_.end(), BY_POINT);
    return;
  }
  std::size_t side[2] = {0, 0};  // in the columns kx - 1 and kx + 1
  for (std::size_t ci = 0; ci < cells_.size(); ++ci) {
    const Key k = keys_[ci];
    // The cells around, in the order stored.
    std::uint32_t around[9];
    int count = 0;
    auto column = [&](int s) {
      const std::int64_t kx = s == 0 ? k.kx - 1 : k.kx + 1;
      std::size_t& j = side[s];
      while (j < keys_.size() && stored_before(keys_[j], Key{kx, k.ky - 1})) ++j;
      for (std::size_t m = j; m < keys_.size() && keys_[m].kx == kx && keys_[m].ky <= k.ky + 1; ++m)
        around[count++] = static_cast<std::uint32_t>(m);
    };
    column(0);
    if (ci > 0 && keys_[ci - 1] == Key{k.kx, k.ky - 1}) around[count++] = static_cast<std::uint32_t>(ci - 1);
    around[count++] = static_cast<std::uint32_t>(ci);
    if (ci + 1 < keys_.size() && keys_[ci + 1] == Key{k.kx, k.ky + 1})
      around[count++] = static_cast<std::uint32_t>(ci + 1);
    column(1);
    for (std::uint32_t i = cells_[ci].begin; i < cells_[ci].end; ++i) {
      const Entry& e = entries_[i];
      std::uint32_t& near = near_[2 * static_cast<std::size_t>(e.rec) + static_cast<std::size_t>(e.end)];
      // The cells a query at the end looks at, as look_up finds them.
      const std::int64_t kx0 = cell_of(e.x - 2 * tol_), kx1 = cell_of(e.x + 2 * tol_);
      const std::int64_t ky0 = cell_of(e.y - 2 * tol_), ky1 = cell_of(e.y + 2 * tol_);
      if (kx0 < k.kx - 1 || kx1 > k.kx + 1 || ky0 < k.ky - 1 || ky1 > k.ky + 1 || kx1 - kx0 > 1 || ky1 - ky0 > 1) {
        near = BY_POINT;
        continue;
      }
      std::uint32_t listed = NONE;
      Columns columns{{0, 0}, {0, 0}};
      int n_columns = 0, scanned = 0;
      for (int a = 0; a < count; ++a) {
        const Key& ka = keys_[around[a]];
        if (ka.kx < kx0 || ka.kx > kx1 || ka.ky < ky0 || ka.ky > ky1) continue;
        if (n_columns == 0 || keys_[columns.first[n_columns - 1]].kx != ka.kx) columns.first[n_columns++] = around[a];
        ++columns.n[n_columns - 1];
        const Cell& c = cells_[around[a]];
        for (std::uint32_t m = c.begin; m < c.end && listed != CELLS; ++m) {
          const Entry& f = entries_[m];
          if (f.rec == e.rec) continue;
          const double d = calc_distance(e.x, e.y, f.x, f.y);
          if (++scanned > SCAN_MAX || (d < tol_ && listed != NONE)) {
            listed = CELLS;
          } else if (d < tol_) {
            listed = static_cast<std::uint32_t>(2 * f.rec + f.end);
          }
        }
      }
      if (listed == CELLS) {
        listed = CELLS + static_cast<std::uint32_t>(columns_.size());
        columns_.push_back(columns);
      }
      near = listed;
    }
  }
}
