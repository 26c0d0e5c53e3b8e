#include "endpoint_grid.h"

#include <algorithm>
#include <cmath>

#include "geom_points.h"

namespace {

// An end (end e of record r as 2 r + e) and its cell as one number.
struct Ranked {
  std::uint64_t key;
  std::uint32_t end;
};

// `v` in increasing order of the low `bits` bits of their keys, those of
// equal keys in the order they came (a radix sort, as few passes as digits
// of up to 13 bits take, the digits alike).
void radix_sort(std::vector<Ranked>& v, int bits) {
  if (bits == 0) return;
  const int passes = (bits + 12) / 13, digit = (bits + passes - 1) / passes;
  const std::uint64_t MASK = (std::uint64_t{1} << digit) - 1;
  std::vector<Ranked> to(v.size());
  std::vector<std::size_t> at(std::size_t{1} << digit);
  for (int shift = 0; shift < bits; shift += digit) {
    std::fill(at.begin(), at.end(), 0);
    for (const Ranked& r : v) ++at[(r.key >> shift) & MASK];
    std::size_t sum = 0;
    for (std::size_t& a : at) {
      const std::size_t count = a;
      a = sum;
      sum += count;
    }
    for (const Ranked& r : v) to[at[(r.key >> shift) & MASK]++] = r;
    v.swap(to);
  }
}

// The bits that hold v.
int bit_width(std::uint64_t v) {
  int n = 0;
  for (; v; v >>= 1) ++n;
  return n;
}

}  // namespace

EndPointGrid::EndPointGrid(double tol, const std::vector<dxfseg>& segs) : tol_(tol), cell_(8 * tol) {
  // The ends in the order of the records, each record's first end first.
  const std::size_t n_ends = 2 * segs.size();
  std::vector<Entry> ends;
  std::vector<Key> keys;
  ends.reserve(n_ends);
  keys.reserve(n_ends);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const int rec = static_cast<int>(i);
    ends.push_back(Entry{rec, 0, segs[i].x1, segs[i].y1});
    ends.push_back(Entry{rec, 1, segs[i].x2, segs[i].y2});
    keys.push_back(key(segs[i].x1, segs[i].y1));
    keys.push_back(key(segs[i].x2, segs[i].y2));
  }
  // By cell, and within a cell by record: where the cells' keys, counted
  // from the least, fit in one number together, by that number in a sort
  // that keeps the order of the records (its time grows as their number
  // does); otherwise by comparing keys.
  std::vector<Ranked> order(n_ends);
  Key lo{0, 0}, hi{0, 0};
  if (n_ends > 0) lo = hi = keys[0];
  for (const Key& k : keys) {
    lo = Key{std::min(lo.kx, k.kx), std::min(lo.ky, k.ky)};
    hi = Key{std::max(hi.kx, k.kx), std::max(hi.ky, k.ky)};
  }
  const int bits_y = bit_width(static_cast<std::uint64_t>(hi.ky) - static_cast<std::uint64_t>(lo.ky));
  const int bits = bit_width(static_cast<std::uint64_t>(hi.kx) - static_cast<std::uint64_t>(lo.kx)) + bits_y;
  for (std::size_t i = 0; i < n_ends; ++i) {
    const std::uint64_t x = static_cast<std::uint64_t>(keys[i].kx) - static_cast<std::uint64_t>(lo.kx);
    const std::uint64_t y = static_cast<std::uint64_t>(keys[i].ky) - static_cast<std::uint64_t>(lo.ky);
    order[i] = Ranked{bits <= 64 ? (bits_y < 64 ? x << bits_y : 0) | y : 0, static_cast<std::uint32_t>(i)};
  }
  if (bits <= 64) {
    radix_sort(order, bits);
  } else {
    std::sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
      if (!(keys[a.end] == keys[b.end])) return stored_before(keys[a.end], keys[b.end]);
      return a.end < b.end;
    });
  }
  entries_.reserve(n_ends);
  for (std::size_t i = 0; i < n_ends; ++i) {
    const std::uint32_t e = order[i].end;
    entries_.push_back(ends[e]);
    if (i == 0 || !(keys[e] == keys_.back())) {
      if (i > 0) cells_.back().end = cells_.back().open_end = static_cast<std::uint32_t>(i);
      keys_.push_back(keys[e]);
      cells_.push_back(Cell{static_cast<std::uint32_t>(i), 0, 0});
    }
  }
  if (!cells_.empty()) cells_.back().end = cells_.back().open_end = static_cast<std::uint32_t>(n_ends);
  // The open view takes the memory the sort leaves, rather than more
  // memory still to be touched for the first time.
  std::vector<Ranked>().swap(order);
  std::vector<Key>().swap(keys);
  std::vector<Entry>().swap(ends);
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
