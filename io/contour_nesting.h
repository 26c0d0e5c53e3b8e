// Pieces the importers share when they nest contours and order holes:
// boxes, solver coordinates, and the check of a solver tour.
#pragma once
#include <algorithm>
#include <string>
#include <cstddef>
#include <utility>
#include <vector>

#include "chain_loops.h"
#include "geom_flatten.h"

struct ContourBox {
  bool valid = false;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;

  // Grows the box to hold the point (x, y); the first point makes it valid.
  void take(double x, double y);
  // Grows the box to hold box `o`, if that is valid.
  void take(const ContourBox& o);
};

// Solver coordinate of a job-unit value: hundredths, truncated toward zero
// and kept inside the range of an int.
int solver_coordinate(double v);

// True when `order` (an order string) lists every id of `ids` exactly once
// and nothing else.
bool is_order_of(const std::string& order, std::vector<int> ids);

// A contour as the nesting reads it: its polyline string, the segment string
// of its flattening and the signed area of that flattening (0 for an open
// contour).  The strings are not copied and must outlive the call.
struct NestContour {
  const std::string* line = nullptr;
  const std::string* broken = nullptr;
  double area = 0;
  // The chords of `broken` as its text reads (flatten_chords), when they
  // were kept; `broken` is not read then.
  const std::vector<FlatChord>* chords = nullptr;
};

// The least contours a thread takes in the importers' work on each
// contour; fewer stay on the calling thread.
constexpr std::size_t CONTOURS_PER_THREAD = 256;

// For each contour, the index of an earlier contour that it repeats within
// `tol` (a contour drawn twice), else -1.  Two contours are one when both are
// closed or both open, every vertex of either's flattening lies within `tol`
// of the other's lines, arcs and circles, and their areas and lengths agree.
// The earliest of a group of equal contours is the one kept: every other
// one names it.
// The work runs on up to `threads` threads (0: the machine's); the answer
// is the same for every count.
std::vector<int> find_duplicate_contours(const std::vector<NestContour>& c, double tol, unsigned threads = 0);

// For each contour, whether it is an open contour drawn over the edge of a
// closed one (a side of an outline or hole drawn a second time as a line,
// or part of it, or an arc over an arc edge): every point of its lines and
// arcs lies within `tol` of the lines, arcs and circles of one closed
// contour, or of the straight bridge the cut takes over its closing gap
// where it closes within the joining tolerance but not onto its start.
// The importers ask it within edge_tolerance(): a line beside the edge,
// however near, is a cut of its own.  Its points are asked at most tol / 4
// apart along it, so that no point of it lies further than 1.125 tol from
// that contour's edge.  A
// line that runs on past the edge's end, or leaves it anywhere, is none:
// it is a cut of its own.  Threads as for find_duplicate_contours.
std::vector<char> find_lines_on_edges(const std::vector<NestContour>& c, double tol, unsigned threads = 0);

// How near an edge a line lies that is drawn over it, in the job's unit:
// the chord deviation (tolerances.h), within which the program takes a
// curve and its chords for one line (an arc path drawn over a circle's
// edge, each flattened on its own, stays that close to it).  The joining
// tolerance decides which ends meet, never how far a cut may stray: a
// slit drawn 0.05 mm inside an outline's edge is cut.
double edge_tolerance();

// What the user is told of the contours the nesting left out: those drawn
// twice, and the lines drawn over an outline's edge (within
// edge_tolerance() of it; "" when none), each a line ending in a line end.
std::string left_out_repeats_text(int repeats, int lines_on_edges);

// For each contour, its container: the closed contour of the smallest area
// that holds it wholly, else -1.  A contour lies in another when every
// vertex and chord middle of its flattening that is further than `tol` from
// the other's outline lies inside it, and at least one such point exists:
// a start point on the other's outline decides nothing, and shapes that
// only overlap are not inside each other.  A contour never lies in one of
// the same or a smaller area; open contours contain nothing.  The file
// order plays no part.  Threads as for find_duplicate_contours.
std::vector<int> find_containers(const std::vector<NestContour>& c, double tol, unsigned threads = 0);

// The chords a reader's record keeps of its flattening, or null when it
// keeps only the text in `broken`.  A record type that keeps them declares
// its own kept_chords beside it (found through the record's type).
template <class Record>
const std::vector<FlatChord>* kept_chords(const Record&) {
  return nullptr;
}

// The nesting's view of a reader's contour records (fields line, broken and
// area, and the kept chords).
template <class Record>
std::vector<NestContour> nest_view(const std::vector<Record>& records) {
  std::vector<NestContour> v(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    v[i].line = &records[i].line;
    v[i].broken = &records[i].broken;
    v[i].area = records[i].area;
    v[i].chords = kept_chords(records[i]);
  }
  return v;
}

// The nesting of a reader's contour records: the records that repeat an
// earlier one are taken out of `records` (find_duplicate_contours), then
// the open ones drawn over a closed one's edge (find_lines_on_edges,
// within edge_tolerance() and no farther than `tol`), and
// every other record's `parent` becomes its container (find_containers).
// Returns the number of repeats taken out; `on_edges` gets the number of
// lines over an edge.  Threads as for find_duplicate_contours.
template <class Record>
int nest_records(std::vector<Record>& records, double tol, unsigned threads, int& on_edges) {
  const std::vector<int> dup = find_duplicate_contours(nest_view(records), tol, threads);
  std::vector<Record> kept;
  kept.reserve(records.size());
  int repeats = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (dup[i] >= 0) ++repeats;
    else kept.push_back(std::move(records[i]));
  }
  records.swap(kept);
  const std::vector<char> on_edge = find_lines_on_edges(nest_view(records), std::min(tol, edge_tolerance()), threads);
  on_edges = static_cast<int>(std::count(on_edge.begin(), on_edge.end(), 1));
  if (on_edges > 0) {
    kept.clear();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!on_edge[i]) kept.push_back(std::move(records[i]));
    records.swap(kept);
  }
  const std::vector<int> container = find_containers(nest_view(records), tol, threads);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].parent = container[i];
  return repeats;
}
