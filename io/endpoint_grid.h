// The end points of the records the DXF reader chains (lines, arcs and
// open polylines), for finding the ends that lie closer than the joining
// tolerance to an end: sorted into square cells, and for each end the one
// end near it, where there is one alone.
//
// The chaining walks from end to end in the order of the records, which
// may be any, so that each step of a walk through cells found by their key
// touches memory at random and waits for it.  So the ends near each end are
// found once, cell after cell in the order the cells are stored, and kept
// with the end: a step of the walk then reads one place.  The cells stay
// for the ends where more crowd together.
#pragma once

#include <cstdint>
#include <vector>

#include "dxfreader.h"

class EndPointGrid {
 public:
  // An end point: end `end` (0 the record's first, x1 y1; 1 its second)
  // of record `rec`.
  struct Entry {
    int rec;
    int end;
    double x, y;
  };
  // A cell: its entries [begin, end) of all end points, [begin, open_end)
  // of the open view.
  struct Cell {
    std::uint32_t begin, end, open_end;
  };
  // The cells a query looks at: one to four (up to nine where the bounds
  // of cells far out round).
  struct Around {
    int count = 0;
    Cell* cells[9];
  };
  // What an end knows of the ends near it (closer than the tolerance,
  // calc_distance from the end), in one word: below CELLS the one end near
  // it (end e of record r as 2 r + e); NONE none; otherwise more crowd
  // together, or many ends lie in the cells around it, and the chaining
  // looks through the cells: CELLS + i, those of columns_[i]; BY_POINT,
  // those found by their keys (an end so far out that the bounds of cells
  // round).
  static constexpr std::uint32_t CELLS = 0x80000000u, BY_POINT = 0xfffffffeu, NONE = 0xffffffffu;
  static bool alone(std::uint32_t near) { return near < CELLS; }
  static bool crowded(std::uint32_t near) { return near >= CELLS && near != NONE; }

  // The ends of `segs` in cells eight times `tol` wide (tol > 0).  A query
  // looks at every cell that a square of four tolerances around the point
  // touches (one to four cells), so no end point closer than the tolerance
  // is missed, however the divisions round.
  EndPointGrid(double tol, const std::vector<dxfseg>& segs);

  std::uint32_t near_end(int rec, int end) const {
    return near_[2 * static_cast<std::size_t>(rec) + static_cast<std::size_t>(end)];
  }
  // The cells around a crowded end: (x, y) with `near` as near_end gives
  // it.
  void look_up(Around& a, std::uint32_t near, double x, double y);

  // Two views share the cells, each cell's entries in increasing record
  // order: all end points, and those of the records not yet used, from
  // which the chaining sweeps used ones out lazily (a copy of the entries
  // whose cells may shrink).
  std::vector<Entry>& all_entries() { return entries_; }
  std::vector<Entry>& open_entries() { return open_; }

 private:
  struct Key {
    std::int64_t kx, ky;
    bool operator==(const Key& o) const { return kx == o.kx && ky == o.ky; }
  };
  // The order the cells are stored in: by kx, then by ky.
  static bool stored_before(const Key& a, const Key& b) { return a.kx < b.kx || (a.kx == b.kx && a.ky < b.ky); }
  std::int64_t cell_of(double v) const;
  Key key(double x, double y) const { return Key{cell_of(x), cell_of(y)}; }
  void list_near_ends();

  double tol_, cell_;
  std::vector<Entry> entries_, open_;
  std::vector<Key> keys_;    // the cells' keys, in the order stored
  std::vector<Cell> cells_;  // the cells, in the same order
  std::vector<std::uint32_t> near_;  // end e of record r at 2 r + e
  // The cells around the ends of kind CELLS: in one or two columns of
  // cells lying side by side, from cells_[first[c]] on, n[c] of them.
  struct Columns {
    std::uint32_t first[2];
    std::uint8_t n[2];
  };
  std::vector<Columns> columns_;
};
