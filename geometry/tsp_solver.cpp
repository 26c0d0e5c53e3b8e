#include "tsp_solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "nearest_index.h"
#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

const char* const OUTPUT_FN = "tavro_solution.txt";

namespace {

// Up to this many points the distances are computed once into a table and
// every point's others are sorted by distance (3000 points: 54 MB); beyond
// it the distances are computed as needed and the search looks at every
// pair.
constexpr int MAX_TABLE_POINTS = 3000;

// After a move, the earlier moves it may have made improving lie in the rows
// before it and the columns it touched.  Each row or column has a short list
// (the points nearer than its edge's other end) and a long one (the edges
// whose circles hold its point).  They are looked up row by row or column by
// column with both lists, or, when the rows and the columns each make up
// more than 1/SPLIT_FACTOR of the two together, with the short lists of
// every row and every column.
constexpr int SPLIT_FACTOR = 4;

// From this many points the starts of a search run on several threads, up
// to MAX_THREADS of them; below it a thread costs more than it saves.
constexpr int SIDE_BY_SIDE_FROM = 100;
constexpr unsigned MAX_THREADS = 8;

int clamp_length(long long v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

}  // namespace

city::city(int id_, int x_, int y_, int pos_, bool flag_)
    : id(id_), x(x_), y(y_), pos(pos_), flag(flag_) {}

city::city(const city& o)
    : id(o.id), x(o.x), y(o.y), pos(o.pos), flag(o.flag), neighbours(o.neighbours), index(o.index) {}

int city::dist(const city* other) const { return whole_unit_dist(x, y, other->x, other->y); }

int copy_city_deque(const std::deque<city*>& source, std::deque<city*>& target) {
  for (city* c : target) delete c;
  target.clear();
  for (const city* c : source) target.push_back(new city(*c));
  return static_cast<int>(target.size());
}

tsp::tsp() = default;

tsp::~tsp() {
  clear_owned(cities);
  clear_owned(tour);
}

void tsp::clear_owned(std::deque<city*>& d) {
  for (city* c : d) delete c;
  d.clear();
}

void tsp::SETINPUTSTRING(const std::string& s) {
  clear_owned(cities);
  clear_owned(tour);
  input_ok_ = true;
  std::vector<std::string> pieces = splitTSP(s, '|');
  for (const std::string& piece : pieces) {
    std::vector<std::string> items = split(piece, ' ');
    bool okx = false, oky = false, okid = false;
    int x = 0, y = 0, id = 0;
    if (items.size() >= 3) {
      x = numtext::to_int(items[0], &okx);
      y = numtext::to_int(items[1], &oky);
      id = numtext::to_int(items[2], &okid);
    }
    if (!(okx && oky && okid)) {
      input_ok_ = false;
      clear_owned(cities);
      break;
    }
    cities.push_back(new city(id, x, y, id, false));
    cities.back()->index = static_cast<int>(cities.size()) - 1;
  }
  n_cities = static_cast<int>(cities.size());
  dist_table_.clear();
}

void tsp::build_distance_table() {
  dist_table_.clear();
  near_.clear();
  if (n_cities > MAX_TABLE_POINTS || !tables_allowed_) return;
  const std::size_t n = static_cast<std::size_t>(n_cities);
  dist_table_.assign(n * n, 0);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      dist_table_[a * n + b] = dist_table_[b * n + a] = cities[a]->dist(cities[b]);
  if (n < 2) return;
  // Every point's others by distance, the lower input position first among
  // equal distances: the greedy tour takes the first one not yet visited,
  // and the points nearer than a given distance are a prefix.
  const std::size_t m = n - 1;
  near_.resize(n * m);
  for (std::size_t a = 0; a < n; ++a) {
    neighbour* row = &near_[a * m];
    std::size_t k = 0;
    for (std::size_t b = 0; b < n; ++b)
      if (b != a) row[k++] = neighbour{dist_table_[a * n + b], static_cast<int>(b)};
    std::sort(row, row + m, [](const neighbour& x, const neighbour& y) {
      return x.dist != y.dist ? x.dist < y.dist : x.id < y.id;
    });
  }
  nearest_.resize(n);
  for (std::size_t a = 0; a < n; ++a) nearest_[a] = near_[a * m].dist;
}

int tsp::d(const city* a, const city* b) const {
  if (!dist_table_.empty() && a->index >= 0 && a->index < n_cities && b->index >= 0 &&
      b->index < n_cities)
    return dist_table_[static_cast<std::size_t>(a->index) * static_cast<std::size_t>(n_cities) +
                       static_cast<std::size_t>(b->index)];
  return a->dist(b);
}

bool tsp::should_stop() const {
  if (done_.load()) return true;
  if (has_deadline_ && std::chrono::steady_clock::now() >= deadline_) {
    done_.store(true);
    return true;
  }
  return false;
}

bool tsp::ask_stop_check() {
  if (stop_check_ && !done_.load() && stop_check_()) done_.store(true);
  return done_.load();
}

int tsp::nearest_neighbor() {
  done_.store(false);
  found_ = false;
  result.clear();
  // No limit for 0, a negative or a not-a-number value, nor beyond a day.
  has_deadline_ = time_limit_s_ > 0 && time_limit_s_ < 86400;
  if (has_deadline_) {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(time_limit_s_));
  }
  clear_owned(tour);
  if (dist_table_.empty()) build_distance_table();
  if (has_tables() && n_cities >= SIDE_BY_SIDE_FROM) {
    const unsigned threads = std::min(std::thread::hardware_concurrency(), MAX_THREADS);
    if (threads > 1) return starts_side_by_side(threads);
  }
  int best = TSP_NO_TOUR;
  std::vector<int> t;
  for (int start = 0; start < n_cities; ++start) {
    if (start > 0) ask_stop_check();
    if (!may_start(start)) break;
    if (has_tables()) {
      take_start(t, run_start(scratch_, start, t), best);
      continue;
    }
    nearest_neighbor_basic(start);
    const int len = two_change();
    if (len < best) note_best(len, best);
  }
  // As after the search on city copies: `tour` holds the last start's tour.
  if (has_tables() && !t.empty()) set_tour_from(t);
  return best;
}

bool tsp::may_start(int start) const {
  // The time limit cuts the improvement short but never the first greedy
  // tour, so that a limited run always has an order to give.
  return !(start == 0 ? done_.load() : should_stop());
}

int tsp::run_start(scratch& s, int start, std::vector<int>& t) const {
  return clamp_length(two_opt(s, t, clamp_length(greedy_tour(s, start, t))));
}

void tsp::note_best(int len, int& best) {
  best = len;
  if (write_file_) write_solution(OUTPUT_FN);
  else take_solution();
  found_ = true;
}

void tsp::take_start(const std::vector<int>& t, int len, int& best) {
  if (len >= best) return;
  set_tour_from(t);
  note_best(len, best);
}

int tsp::starts_side_by_side(unsigned threads) {
  // Each start's tour depends on the tables alone, so the threads take the
  // starts in turn and hand in their tours; this thread takes them in start
  // order, exactly as the loop on one thread does.  The time limit (once
  // passed it stays passed) is checked before each start, so the starts
  // that ran are always 0..k.  A thread runs at most AHEAD starts beyond
  // the oldest tour not taken yet, which bounds the tours held.
  struct handed_in {
    bool ready = false;
    bool ran = false;
    int len = 0;
    std::vector<int> t;
  };
  const int n = n_cities;
  const int ahead = static_cast<int>(threads) * 4;
  std::vector<handed_in> tours(static_cast<std::size_t>(n));
  std::mutex mu;
  std::condition_variable changed;
  int next = 0;   // the next start a thread takes
  int taken = 0;  // the starts before it are taken here
  bool quit = false;
  std::exception_ptr failure;

  auto work = [&]() {
    scratch s;
    std::vector<int> t;
    for (;;) {
      int start = 0;
      {
        std::unique_lock<std::mutex> lock(mu);
        changed.wait(lock, [&] { return quit || next >= n || next < taken + ahead; });
        if (quit || next >= n) return;
        start = next++;
      }
      handed_in h;
      try {
        h.ran = may_start(start);
        if (h.ran) {
          h.len = run_start(s, start, t);
          h.t = t;
        }
      } catch (...) {
        std::lock_guard<std::mutex> lock(mu);
        if (!failure) failure = std::current_exception();
        h.ran = false;
      }
      std::lock_guard<std::mutex> lock(mu);
      h.ready = true;
      tours[static_cast<std::size_t>(start)] = std::move(h);
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned k = 0; k < threads; ++k) pool.emplace_back(work);

  int best = TSP_NO_TOUR;
  std::vector<int> last;
  for (int start = 0; start < n; ++start) {
    if (start > 0) ask_stop_check();
    handed_in h;
    {
      std::unique_lock<std::mutex> lock(mu);
      changed.wait(lock, [&] { return tours[static_cast<std::size_t>(start)].ready; });
      h = std::move(tours[static_cast<std::size_t>(start)]);
      taken = start + 1;
      if (!h.ran) quit = true;
      changed.notify_all();
    }
    if (!h.ran) break;
    take_start(h.t, h.len, best);
    last = std::move(h.t);
  }
  {
    std::lock_guard<std::mutex> lock(mu);
    quit = true;
    changed.notify_all();
  }
  for (std::thread& th : pool) th.join();
  if (failure) std::rethrow_exception(failure);
  // As after the search on city copies: `tour` holds the last start's tour.
  if (!last.empty()) set_tour_from(last);
  return best;
}

int tsp::nearest_neighbor_basic(int start) {
  clear_owned(tour);
  if (start < 0 || start >= n_cities) return 0;
  if (dist_table_.empty()) build_distance_table();
  if (has_tables()) {
    std::vector<int> t;
    long long total = greedy_tour(scratch_, start, t);
    set_tour_from(t);
    return clamp_length(total);
  }
  // The remaining point nearest to the tour's last one, the first in input
  // order among equal distances, found in a spatial index of the remaining
  // points rather than by a look at each of them.
  std::vector<nearest_index::point> points;
  points.reserve(cities.size());
  for (const city* c : cities) points.push_back({c->x, c->y});
  nearest_index remaining(points);
  tour.push_back(new city(*cities[static_cast<std::size_t>(start)]));
  remaining.remove(start);
  long long total = 0;
  while (remaining.remaining() > 0) {
    const city* last = tour.back();
    int best_d = 0;
    const int best_i = remaining.nearest(last->x, last->y, best_d);
    total += best_d;
    tour.push_back(new city(*cities[static_cast<std::size_t>(best_i)]));
    remaining.remove(best_i);
  }
  total += d(tour.back(), tour.front());
  return clamp_length(total);
}

long long tsp::greedy_tour(scratch& s, int start, std::vector<int>& t) const {
  const int n = n_cities;
  const std::size_t m = static_cast<std::size_t>(n) - 1;
  t.clear();
  t.reserve(static_cast<std::size_t>(n));
  s.visited.assign(static_cast<std::size_t>(n), 0);
  t.push_back(start);
  s.visited[static_cast<std::size_t>(start)] = 1;
  long long total = 0;
  for (int k = 1; k < n; ++k) {
    const int last = t.back();
    const neighbour* row = &near_[static_cast<std::size_t>(last) * m];
    std::size_t q = 0;
    while (s.visited[static_cast<std::size_t>(row[q].id)]) ++q;
    const int next = row[q].id;
    total += dt(last, next);
    t.push_back(next);
    s.visited[static_cast<std::size_t>(next)] = 1;
  }
  total += dt(t.back(), t.front());
  return total;
}

void tsp::set_tour_from(const std::vector<int>& t) {
  clear_owned(tour);
  for (int k : t) tour.push_back(new city(*cities[static_cast<std::size_t>(k)]));
}

int tsp::two_change() {
  if (dist_table_.empty()) build_distance_table();
  if (has_tables() && static_cast<int>(tour.size()) == n_cities) {
    // The tour's points by input position; a tour that is not a
    // permutation of the input takes the search on the cities themselves.
    std::vector<city*> by_index(static_cast<std::size_t>(n_cities), nullptr);
    std::vector<int> t;
    bool whole = true;
    for (city* c : tour) {
      if (c->index < 0 || c->index >= n_cities || by_index[static_cast<std::size_t>(c->index)]) {
        whole = false;
        break;
      }
      by_index[static_cast<std::size_t>(c->index)] = c;
      t.push_back(c->index);
    }
    if (whole) {
      long long len = two_opt(scratch_, t, get_solution_distance());
      for (std::size_t k = 0; k < t.size(); ++k) tour[k] = by_index[static_cast<std::size_t>(t[k])];
      return clamp_length(len);
    }
  }
  // First improvement: each scan takes the first improving pair (i, j) in
  // the order i = 1.., j = i+1..n-2, makes the move and starts again.
  //
  // The scan runs on a plain copy of the tour.  A move reverses positions
  // i..j, so it changes only the two edges at its ends (distances are
  // symmetric) and the length follows by difference.  A pair (i', j') reads
  // positions i'-1, i', j', j'+1; every pair before the move's (i, j) was
  // found not improving, and for i' < i it still is unless j' lies in
  // i-1..j.  So the next scan, which finds the same first improving pair as
  // a scan from scratch, looks at only those j' for i' < i.
  std::vector<city*> t(tour.begin(), tour.end());
  const int n = static_cast<int>(t.size());
  long long len = get_solution_distance();
  int last_i = 0, last_j = 0;  // the last move, 0 before the first
  bool improved = true;
  while (improved && !should_stop()) {
    improved = false;
    for (int i = 1; i < n && !improved; ++i) {
      // A scan of a large tour takes long: the stop flag and the time limit
      // are also checked row by row.  A scan cut short has made no move, so
      // the tour is the one the scan began with.
      if (should_stop() || ask_stop_check()) break;
      int j_from = i + 1, j_to = n - 2;
      if (i < last_i) {
        j_from = std::max(j_from, last_i - 1);
        j_to = std::min(j_to, last_j);
      }
      for (int j = j_from; j <= j_to; ++j) {
        long long now = static_cast<long long>(d(t[i - 1], t[i])) + d(t[j], t[j + 1]);
        long long moved = static_cast<long long>(d(t[i - 1], t[j])) + d(t[i], t[j + 1]);
        if (moved < now) {
          std::reverse(t.begin() + i, t.begin() + j + 1);
          len += moved - now;
          last_i = i;
          last_j = j;
          improved = true;
          break;
        }
      }
    }
  }
  std::copy(t.begin(), t.end(), tour.begin());
  return clamp_length(len);
}

// The same first-improvement 2-opt on input positions, with the moves that
// cannot improve left out.  A move (i, j) with a = t[i-1], b = t[i],
// c = t[j], e = t[j+1] improves when d(a,c) + d(b,e) < d(a,b) + d(c,e);
// then d(a,c) < d(a,b) or d(b,e) < d(c,e): c is nearer to a than a's
// successor b is, or b is nearer to e than e's predecessor c is.  So the
// moves worth a look at position i come from the points nearer to a than b
// (a prefix of a's list by distance) and from the tour edges (e, c) whose
// "nearer than" set holds b, which `s.inside` keeps for every point.  Every
// move left out fails the test, so each scan still finds the first
// improving pair in the order i = 1.., j = i+1..n-2.
void tsp::add_edge(scratch& s, int u, int v) const {
  const std::size_t m = static_cast<std::size_t>(n_cities) - 1;
  const int duv = dt(u, v);
  for (int k = 0; k < 2; ++k) {
    const neighbour* row = &near_[static_cast<std::size_t>(u) * m];
    for (std::size_t q = 0; q < m && row[q].dist < duv; ++q)
      s.inside[static_cast<std::size_t>(row[q].id)].emplace_back(u, v);
    std::swap(u, v);
  }
}

// Drops from x's list the entries of edges that have left the tour, and
// calls f(u, v, pos v) for each entry (u, v) with pos v - pos u == dir and
// pos v in [lo, hi] (f may lower hi).  The list is packed in the same pass,
// with no branch on whether an entry stays.
template <class F>
void tsp::scan_around(scratch& s, int x, int dir, int lo, const int& hi, F&& f) const {
  std::vector<std::pair<int, int>>& in = s.inside[static_cast<std::size_t>(x)];
  std::pair<int, int>* d = in.data();
  const std::size_t size = in.size();
  std::size_t w = 0;
  for (std::size_t z = 0; z < size; ++z) {
    const std::pair<int, int> en = d[z];
    const int pu = s.pos[static_cast<std::size_t>(en.first)], pv = s.pos[static_cast<std::size_t>(en.second)];
    const int diff = pv - pu;
    d[w] = en;
    w += static_cast<std::size_t>((diff == 1) | (diff == -1));
    if ((diff == dir) & (pv >= lo) & (pv <= hi)) f(en.first, en.second, pv);
  }
  in.resize(w);
}

int tsp::first_move_at(scratch& s, const std::vector<int>& t, int i, int jlo, int jhi) const {
  const std::size_t m = static_cast<std::size_t>(n_cities) - 1;
  const std::size_t nn = static_cast<std::size_t>(n_cities);
  const int a = t[static_cast<std::size_t>(i) - 1], b = t[static_cast<std::size_t>(i)];
  const int* row_a = &dist_table_[static_cast<std::size_t>(a) * nn];
  const int* row_b = &dist_table_[static_cast<std::size_t>(b) * nn];
  const long long dab = s.edge_len[static_cast<std::size_t>(i)];
  int best = -1;
  // c nearer to a than b is
  const std::size_t base = static_cast<std::size_t>(a) * m;
  const std::size_t end = nearest_[static_cast<std::size_t>(a)] < dab ? base + m : base;
  for (std::size_t q = base; q < end && near_[q].dist < dab; ++q) {
    const int j = s.pos[static_cast<std::size_t>(near_[q].id)];
    if (j < jlo || j > jhi || (best >= 0 && j >= best)) continue;
    const int e = t[static_cast<std::size_t>(j) + 1];
    if (near_[q].dist + static_cast<long long>(row_b[e]) < dab + s.edge_len[static_cast<std::size_t>(j) + 1])
      best = j;
  }
  // b nearer to e than e's predecessor c is
  int j_to = best >= 0 ? best - 1 : jhi;
  scan_around(s, b, -1, jlo, j_to, [&](int e, int c, int j) {
    if (static_cast<long long>(row_a[c]) + row_b[e] < dab + s.edge_len[static_cast<std::size_t>(j) + 1]) {
      best = j;
      j_to = j - 1;
    }
  });
  return best;
}

bool tsp::first_move_split(scratch& s, const std::vector<int>& t, int i_end, int jlo, int jhi, int& mi,
                           int& mj) const {
  const std::size_t m = static_cast<std::size_t>(n_cities) - 1;
  const std::size_t nn = static_cast<std::size_t>(n_cities);
  bool found = false;
  // c nearer to a than b is, from the rows: the first row with a move ends it
  for (int i = 1; i < i_end && !found; ++i) {
    const int a = t[static_cast<std::size_t>(i) - 1], b = t[static_cast<std::size_t>(i)];
    if (nearest_[static_cast<std::size_t>(a)] >= s.edge_len[static_cast<std::size_t>(i)]) continue;
    const int* row_b = &dist_table_[static_cast<std::size_t>(b) * nn];
    const long long dab = s.edge_len[static_cast<std::size_t>(i)];
    const int j_from = std::max(i + 1, jlo);
    const std::size_t base = static_cast<std::size_t>(a) * m;
    for (std::size_t q = base; q < base + m && near_[q].dist < dab; ++q) {
      const int j = s.pos[static_cast<std::size_t>(near_[q].id)];
      if (j < j_from || j > jhi || (found && j >= mj)) continue;
      const int e = t[static_cast<std::size_t>(j) + 1];
      if (near_[q].dist + static_cast<long long>(row_b[e]) < dab + s.edge_len[static_cast<std::size_t>(j) + 1]) {
        mi = i;
        mj = j;
        found = true;
      }
    }
  }
  // b nearer to e than c is, from the columns: only moves before the one
  // found so far
  for (int j = jlo; j <= jhi; ++j) {
    const int c = t[static_cast<std::size_t>(j)], e = t[static_cast<std::size_t>(j) + 1];
    if (nearest_[static_cast<std::size_t>(e)] >= s.edge_len[static_cast<std::size_t>(j) + 1]) continue;
    const int* row_c = &dist_table_[static_cast<std::size_t>(c) * nn];
    const long long dce = s.edge_len[static_cast<std::size_t>(j) + 1];
    const int i_to = std::min(i_end - 1, j - 1);
    const std::size_t base = static_cast<std::size_t>(e) * m;
    for (std::size_t q = base; q < base + m && near_[q].dist < dce; ++q) {
      const int b = near_[q].id;
      const int i = s.pos[static_cast<std::size_t>(b)];
      if (i < 1 || i > i_to || (found && (i > mi || (i == mi && j >= mj)))) continue;
      const int a = t[static_cast<std::size_t>(i) - 1];
      if (static_cast<long long>(row_c[a]) + near_[q].dist < s.edge_len[static_cast<std::size_t>(i)] + dce) {
        mi = i;
        mj = j;
        found = true;
      }
    }
  }
  return found;
}

bool tsp::first_move_into(scratch& s, const std::vector<int>& t, int i_end, int jlo, int jhi, int& mi,
                          int& mj) const {
  const std::size_t m = static_cast<std::size_t>(n_cities) - 1;
  const std::size_t nn = static_cast<std::size_t>(n_cities);
  bool found = false;
  for (int j = jlo; j <= jhi; ++j) {
    const int c = t[static_cast<std::size_t>(j)], e = t[static_cast<std::size_t>(j) + 1];
    const int* row_c = &dist_table_[static_cast<std::size_t>(c) * nn];
    const int* row_e = &dist_table_[static_cast<std::size_t>(e) * nn];
    const long long dce = s.edge_len[static_cast<std::size_t>(j) + 1];
    // Only pairs (i, j) with 1 <= i < i_end, i < j, before the best so far.
    const int i_to = std::min(i_end - 1, j - 1);
    auto take = [&](int i, int a, int b) {
      if (i < 1 || i > i_to || (found && (i > mi || (i == mi && j >= mj)))) return;
      if (static_cast<long long>(row_c[a]) + row_e[b] < s.edge_len[static_cast<std::size_t>(i)] + dce) {
        mi = i;
        mj = j;
        found = true;
      }
    };
    // c nearer to a = t[i-1] than a's successor b is: only moves before the
    // best so far, which lies in an earlier column
    const int i_max = found ? std::min(i_to, mi - 1) : i_to;
    scan_around(s, c, 1, 1, i_max, [&](int a, int b, int i) { take(i, a, b); });
    // b = t[i] nearer to e than c is
    const std::size_t base = static_cast<std::size_t>(e) * m;
    for (std::size_t q = base; q < base + m && near_[q].dist < dce; ++q) {
      const int b = near_[q].id;
      const int i = s.pos[static_cast<std::size_t>(b)];
      if (i >= 1) take(i, t[static_cast<std::size_t>(i) - 1], b);
    }
  }
  return found;
}

long long tsp::two_opt(scratch& s, std::vector<int>& t, long long len) const {
  const int n = static_cast<int>(t.size());
  if (n < 4) {  // no pair (i, j) with 1 <= i < j <= n - 2
    should_stop();
    return len;
  }
  s.pos.assign(static_cast<std::size_t>(n_cities), -1);
  s.edge_len.assign(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) {
    s.pos[static_cast<std::size_t>(t[static_cast<std::size_t>(k)])] = k;
    if (k > 0) s.edge_len[static_cast<std::size_t>(k)] = dt(t[static_cast<std::size_t>(k) - 1], t[static_cast<std::size_t>(k)]);
  }
  s.inside.resize(static_cast<std::size_t>(n_cities));
  for (auto& in : s.inside) in.clear();
  for (int k = 1; k < n; ++k) add_edge(s, t[static_cast<std::size_t>(k) - 1], t[static_cast<std::size_t>(k)]);

  int last_i = 0, last_j = 0;  // the last move, 0 before the first
  while (!should_stop()) {
    int mi = -1, mj = -1;
    // Pairs before the last move's i were not improving, and still are not
    // unless their j lies in last_i-1..last_j: look at those row by row,
    // column by column, or with the short lists of both (see SPLIT_FACTOR).
    if (last_i > 1) {
      const int jlo = last_i - 1, jhi = std::min(last_j, n - 2);
      const int rows = last_i - 1, cols = jhi - jlo + 1;
      if (rows * SPLIT_FACTOR > rows + cols && cols * SPLIT_FACTOR > rows + cols) {
        first_move_split(s, t, last_i, jlo, jhi, mi, mj);
      } else if (rows <= cols) {
        for (int i = 1; i < last_i; ++i) {
          const int j = first_move_at(s, t, i, std::max(i + 1, jlo), jhi);
          if (j >= 0) {
            mi = i;
            mj = j;
            break;
          }
        }
      } else {
        first_move_into(s, t, last_i, jlo, jhi, mi, mj);
      }
    }
    if (mi < 0) {
      for (int i = std::max(1, last_i); i <= n - 3; ++i) {
        const int j = first_move_at(s, t, i, i + 1, n - 2);
        if (j >= 0) {
          mi = i;
          mj = j;
          break;
        }
      }
    }
    if (mi < 0) break;
    const int a = t[static_cast<std::size_t>(mi) - 1], b = t[static_cast<std::size_t>(mi)];
    const int c = t[static_cast<std::size_t>(mj)], e = t[static_cast<std::size_t>(mj) + 1];
    len += static_cast<long long>(dt(a, c)) + dt(b, e) - dt(a, b) - dt(c, e);
    // The entries of the two edges that go are dropped where they are met.
    int* tt = t.data();
    int* pos = s.pos.data();
    int lo = mi, hi = mj;
    for (; lo < hi; ++lo, --hi) {
      const int x = tt[lo], y = tt[hi];
      tt[lo] = y;
      tt[hi] = x;
      pos[y] = lo;
      pos[x] = hi;
    }
    if (lo == hi) pos[tt[lo]] = lo;
    // s.edge_len[k] is the edge into position k: the inner ones turn round
    std::reverse(s.edge_len.begin() + mi + 1, s.edge_len.begin() + mj + 1);
    s.edge_len[static_cast<std::size_t>(mi)] = dt(a, c);
    s.edge_len[static_cast<std::size_t>(mj) + 1] = dt(b, e);
    add_edge(s, a, c);
    add_edge(s, b, e);
    last_i = mi;
    last_j = mj;
  }
  return len;
}

void tsp::swap_two(int a, int b) {
  while (a < b) {
    std::swap(tour[a], tour[b]);
    ++a;
    --b;
  }
}

int tsp::get_solution_distance() const {
  const std::size_t n = tour.size();
  if (n == 0) return 0;
  long long total = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) total += d(tour[i], tour[i + 1]);
  total += d(tour[0], tour[n - 1]);
  return clamp_length(total);
}

void tsp::take_solution() {
  solution_ = int2string(get_solution_distance()) + "\n";
  result.clear();
  for (const city* c : tour) {
    const std::string id = int2string(c->id);
    solution_ += id + "\n";
    result += id + "|";
  }
}

void tsp::write_solution(const char* file) {
  take_solution();
  // A scratch file: a failed write is skipped, the result stands.
  textfile::write_whole(file, solution_);
}

std::string tsp::order_or_input_order() const {
  if (found_) return result;
  std::string out;
  for (const city* c : cities) out += int2string(c->id) + "|";
  return out;
}
