#include "tsp_solver.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

const char* const OUTPUT_FN = "tavro_solution.txt";

namespace {

// Distances and sums are kept far below INT_MAX so that no sum of a tour can
// overflow, whatever coordinates come in.
constexpr long long MAX_DIST = 1LL << 30;

// Up to this many points the distances are computed once into a table
// (2000 points: 16 MB); beyond it they are computed as needed.
constexpr int MAX_TABLE_POINTS = 2000;

int clamp_length(long long v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

}  // namespace

city::city(int id_, int x_, int y_, int pos_, bool flag_)
    : id(id_), x(x_), y(y_), pos(pos_), flag(flag_) {}

city::city(const city& o)
    : id(o.id), x(o.x), y(o.y), pos(o.pos), flag(o.flag), neighbours(o.neighbours), index(o.index) {}

int city::dist(const city* other) const {
  float dx = static_cast<float>(other->x) - static_cast<float>(x);
  float dy = static_cast<float>(other->y) - static_cast<float>(y);
  float d = std::floor(std::sqrt(dx * dx + dy * dy) + 0.5f);
  if (!(d < static_cast<float>(MAX_DIST))) return static_cast<int>(MAX_DIST);
  return static_cast<int>(d);
}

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
  if (n_cities > MAX_TABLE_POINTS) return;
  const std::size_t n = static_cast<std::size_t>(n_cities);
  dist_table_.assign(n * n, 0);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      dist_table_[a * n + b] = dist_table_[b * n + a] = cities[a]->dist(cities[b]);
}

int tsp::d(const city* a, const city* b) const {
  if (!dist_table_.empty() && a->index >= 0 && a->index < n_cities && b->index >= 0 &&
      b->index < n_cities)
    return dist_table_[static_cast<std::size_t>(a->index) * static_cast<std::size_t>(n_cities) +
                       static_cast<std::size_t>(b->index)];
  return a->dist(b);
}

bool tsp::should_stop() {
  if (done_.load()) return true;
  if (has_deadline_ && std::chrono::steady_clock::now() >= deadline_) {
    done_.store(true);
    return true;
  }
  return false;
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
  int best = TSP_NO_TOUR;
  for (int start = 0; start < n_cities; ++start) {
    // The time limit cuts the improvement short but never the first greedy
    // tour, so that a limited run always has an order to give.
    if (start == 0 ? done_.load() : should_stop()) break;
    nearest_neighbor_basic(start);
    int len = two_change();
    if (len < best) {
      best = len;
      write_solution(OUTPUT_FN);
      found_ = true;
    }
  }
  return best;
}

int tsp::nearest_neighbor_basic(int start) {
  clear_owned(tour);
  if (start < 0 || start >= n_cities) return 0;
  std::deque<city*> remaining;
  copy_city_deque(cities, remaining);
  tour.push_back(remaining[start]);
  remaining.erase(remaining.begin() + start);
  long long total = 0;
  while (!remaining.empty()) {
    const city* last = tour.back();
    std::size_t best_i = 0;
    int best_d = d(last, remaining[0]);
    for (std::size_t i = 1; i < remaining.size(); ++i) {
      int di = d(last, remaining[i]);
      if (di < best_d) {
        best_d = di;
        best_i = i;
      }
    }
    total += best_d;
    tour.push_back(remaining[best_i]);
    remaining.erase(remaining.begin() + static_cast<long>(best_i));
  }
  total += d(tour.back(), tour.front());
  return clamp_length(total);
}

int tsp::two_change() {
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

void tsp::write_solution(const char* file) {
  int len = get_solution_distance();
  std::string text = int2string(len) + "\n";
  result.clear();
  for (const city* c : tour) {
    text += int2string(c->id) + "\n";
    result += int2string(c->id) + "|";
  }
  // A scratch file: a failed write is skipped, the result stands.
  textfile::write_whole(file, text);
}

std::string tsp::order_or_input_order() const {
  if (found_) return result;
  std::string out;
  for (const city* c : cities) out += int2string(c->id) + "|";
  return out;
}
