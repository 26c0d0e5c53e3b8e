// Point-order solver: a short closed tour through points on an integer grid.
// Used to order holes, contours and parts so that rapid moves stay short.
//
// Input text: "X Y id|X Y id|..." (integers; a leading integer is taken, so
// 12.7 reads as 12).  Result: the ids in tour order, each followed by "|".
//
// Heuristic: a nearest-neighbour tour from every start point, each improved
// by first-improvement 2-opt; the shortest wins (the lowest start among equal
// lengths) and is also written to "tavro_solution.txt" in the working folder.
//
// A run can be cut short by stop() (safe from a signal handler or another
// thread) or by a time limit; the stop flag is cleared when a run begins.
// A stopped run keeps the best tour found so far; the time limit always lets
// the first greedy tour finish, so a limited run over at least one point
// always gives an order.  found() tells whether the last run produced a
// tour; when it did not, `result` is empty and callers take the points in
// input order (order_or_input_order()).
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One point of the solver.
class city {
 public:
  int id;
  int x, y;
  int pos;   // set to the id at input
  bool flag; // false at input
  std::deque<city*> neighbours;
  int index = -1;  // position in the solver's input, -1 when none

  city(int id, int x, int y, int pos, bool flag);
  city(const city& o);
  city& operator=(const city&) = delete;

  // Distance in whole units: float square root of the float differences,
  // plus 0.5, rounded down.
  int dist(const city* other) const;
};

// Solution-file name, written in the working folder.
extern const char* const OUTPUT_FN;

// Tour length meaning "no tour"; a length at or above it never counts as an
// improvement.
constexpr int TSP_NO_TOUR = 9999999;

// Empties `target` (deleting the cities it holds) and fills it with new
// copies of the cities of `source`; returns the count.
int copy_city_deque(const std::deque<city*>& source, std::deque<city*>& target);

class tsp {
 public:
  std::string name;    // unused
  std::string result;  // best order found: ids each followed by "|"
  std::deque<city*> cities;  // input points in input order (owned)
  std::deque<city*> tour;    // tour being built or improved (owned copies)
  int n_cities = 0;

  tsp();
  ~tsp();
  tsp(const tsp&) = delete;
  tsp& operator=(const tsp&) = delete;

  // Replaces the points.  When some entry is not "X Y id" with integer
  // items, no point is loaded (n_cities 0, input_ok() false), so the next
  // run finds no tour and the caller keeps its own order.
  void SETINPUTSTRING(const std::string& s);
  bool input_ok() const { return input_ok_; }

  // Runs the heuristic.  Clears the stop flag, `result` and found() first;
  // returns the best closed length, TSP_NO_TOUR when no tour was found.
  // From 100 points the starts run on the machine's threads (up to 8), with
  // the tours taken in start order: the same result as on one thread.
  int nearest_neighbor();

  // Greedy tour from input position `start` into `tour`; returns its closed
  // length.
  int nearest_neighbor_basic(int start);
  // First-improvement 2-opt on `tour`, restarted after each move; position 0
  // and the closing edge never move.  Returns the closed length.
  int two_change();
  // Reverses the tour between positions a and b (inclusive).
  void swap_two(int a, int b);
  // Closed length of `tour`.
  int get_solution_distance() const;
  // Writes the tour to `file` (length, then one id a line) and sets `result`.
  void write_solution(const char* file);
  // Whether a run writes its improvements to the solution file (on unless
  // turned off).  Off, a run only keeps the text the file would hold at its
  // end, in solution_text(), for the caller to write once.
  void write_solution_file(bool on) { write_file_ = on; }
  // The solution-file text of the best tour of the last run that found one.
  const std::string& solution_text() const { return solution_; }

  // Asks the running search to stop at its next check.
  void stop() { done_.store(true); }
  bool stopped() const { return done_.load(); }
  // A question the run asks on the calling thread, between its starts and
  // between the rows of a 2-opt scan without tables (a long conversion's
  // stop button); true stops the run as stop() does.  None when empty.
  void set_stop_check(std::function<bool()> check) { stop_check_ = std::move(check); }
  // Limit for the whole run in seconds; 0 or less (or a day and more): no
  // limit.
  void set_time_limit(double seconds) { time_limit_s_ = seconds; }
  // Up to 3000 points the search keeps a distance table and every point's
  // others sorted by distance, which lets it pass over the moves that cannot
  // improve.  use_tables(false) makes it compute each distance as needed and
  // look at every move, as it does beyond that size: far slower, the same
  // tours.
  void use_tables(bool on) {
    tables_allowed_ = on;
    dist_table_.clear();
    near_.clear();
  }
  // True when the last run produced a tour (and so set `result`).
  bool found() const { return found_; }

  // `result` when the last run found a tour, otherwise the ids in input
  // order, each followed by "|".
  std::string order_or_input_order() const;

 private:
  bool should_stop() const;
  // Asks the stop check, on the calling thread only; sets the stop flag
  // when it says stop.  Returns the stop flag.
  bool ask_stop_check();
  // Sets `result` and solution_text() from the tour.
  void take_solution();
  static void clear_owned(std::deque<city*>& d);
  // Distance of two points, from the table when one is built.
  int d(const city* a, const city* b) const;
  void build_distance_table();

  // The search on input positions, used while the tables are built (see
  // the .cpp): greedy tour from `start` into `t`, and the 2-opt of `t`.
  bool has_tables() const { return !near_.empty(); }
  // What one search changes as it goes: the tables themselves are only
  // read, so searches from several starts can run side by side, each with
  // its own scratch.  For each point the position in the tour; the length
  // of the edge into each position; for each point x the tour edges (u, v)
  // with x strictly nearer to u than v is (entries of edges no longer in
  // the tour are dropped where they are met); the greedy tour's marks.
  struct scratch {
    std::vector<int> pos;
    std::vector<int> edge_len;
    std::vector<std::vector<std::pair<int, int>>> inside;
    std::vector<char> visited;
  };
  long long greedy_tour(scratch& s, int start, std::vector<int>& t) const;
  long long two_opt(scratch& s, std::vector<int>& t, long long len) const;
  // The starts 0.. of nearest_neighbor() on `threads` threads; the tours
  // are taken in start order, as one thread would take them.
  int starts_side_by_side(unsigned threads);
  // Whether the start may begin (the stop flag; the time limit from the
  // second start on), and its greedy tour improved by 2-opt into `t`.
  bool may_start(int start) const;
  int run_start(scratch& s, int start, std::vector<int>& t) const;
  // Takes the tour of one start: the best so far when it is shorter.
  void take_start(const std::vector<int>& t, int len, int& best);
  // A shorter tour than the best so far is in `tour`: keeps its length and
  // its solution.
  void note_best(int len, int& best);
  int dt(int a, int b) const {
    return dist_table_[static_cast<std::size_t>(a) * static_cast<std::size_t>(n_cities) +
                       static_cast<std::size_t>(b)];
  }
  // First j in [jlo, jhi] that makes (i, j) an improving move, -1 when none.
  int first_move_at(scratch& s, const std::vector<int>& t, int i, int jlo, int jhi) const;
  // The smallest improving move (i, j) with i < i_end and j in [jlo, jhi],
  // found from the positions jlo..jhi; false when there is none.
  bool first_move_into(scratch& s, const std::vector<int>& t, int i_end, int jlo, int jhi, int& mi, int& mj) const;
  // The same, from the points nearer to each row's a than its b and to
  // each column's e than its c.
  bool first_move_split(scratch& s, const std::vector<int>& t, int i_end, int jlo, int jhi, int& mi,
                        int& mj) const;
  void add_edge(scratch& s, int u, int v) const;
  template <class F>
  void scan_around(scratch& s, int x, int dir, int lo, const int& hi, F&& f) const;
  void set_tour_from(const std::vector<int>& t);

  std::vector<int> dist_table_;  // n_cities x n_cities, empty when not built
  // For each point the other points by distance (ties by input position):
  // near_[a * (n_cities - 1) + k] is a's k-th nearest and its distance.
  struct neighbour {
    int dist;
    int id;
  };
  std::vector<neighbour> near_;
  std::vector<int> nearest_;  // each point's distance to its nearest other one
  scratch scratch_;            // for the searches on this thread

  mutable std::atomic<bool> done_{false};
  std::function<bool()> stop_check_;
  double time_limit_s_ = 0;
  std::chrono::steady_clock::time_point deadline_{};
  bool has_deadline_ = false;
  bool found_ = false;
  bool write_file_ = true;
  std::string solution_;
  bool input_ok_ = true;
  bool tables_allowed_ = true;
};
