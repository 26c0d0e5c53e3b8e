#include "contour_nesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "chain_loops.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "entity.h"
#include "geom_text.h"
#include "kerf_path.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "tolerances.h"
#include "work_pool.h"

void ContourBox::take(double x, double y) {
  if (!valid) {
    valid = true;
    xmin = xmax = x;
    ymin = ymax = y;
  } else {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
}

void ContourBox::take(const ContourBox& o) {
  if (!o.valid) return;
  if (!valid) {
    *this = o;
    return;
  }
  xmin = std::min(xmin, o.xmin);
  xmax = std::max(xmax, o.xmax);
  ymin = std::min(ymin, o.ymin);
  ymax = std::max(ymax, o.ymax);
}

int solver_coordinate(double v) {
  double h = std::trunc(v * 100);
  if (!(h > -1.0e9)) return -1000000000;
  if (!(h < 1.0e9)) return 1000000000;
  return static_cast<int>(h);
}

bool is_order_of(const std::string& order, std::vector<int> ids) {
  std::vector<int> got;
  for (const std::string& piece : split(order, '|')) {
    bool ok = false;
    int v = numtext::to_int(piece, &ok);
    if (!ok || piece.empty() || trim(piece) != piece) return false;
    got.push_back(v);
  }
  std::sort(got.begin(), got.end());
  std::sort(ids.begin(), ids.end());
  return got == ids;
}

// ---------------------------------------------------------------------------
// Duplicates and containers

namespace {

using Chord = FlatChord;
constexpr double kFar = std::numeric_limits<double>::infinity();

// The chords of a segment string; pieces without four finite numbers are
// passed over.
// Pieces and items are cut as split() cuts them (a separator at the very
// end starts no further piece), without building the lists.
std::vector<Chord> read_chords(const std::string& broken) {
  std::vector<Chord> out;
  out.reserve(static_cast<std::size_t>(std::count(broken.begin(), broken.end(), '|')) + 1);
  std::string items[4];
  for_each_piece(broken.data(), broken.size(), '|', [&](const char* piece, std::size_t len) {
    if (!split_first(piece, len, ' ', items, 4)) return;
    Chord c{};
    for (int k = 0; k < 4; ++k)
      if (!numtext::parse_double_strict(items[k], c[k])) return;
    out.push_back(c);
  });
  return out;
}

double segment_distance(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return calc_distance(x, y, x1 + t * dx, y1 + t * dy);
}

// A line, arc or circle of an entity string, read once for the distance
// tests; type 0 for a text that does not read.
struct Entity {
  char type = 0;  // 'D', 'K' or 'A'
  double v[9] = {};  // line x1 y1 x2 y2; circle xc yc r; arc xc yc r a1 a2 x1 y1 x2 y2
  std::string dir;   // of an arc
};

Entity read_entity(const std::string& e) {
  Entity r;
  const std::vector<std::string> it = entity_items(e);
  if (it.empty()) return r;
  const std::string& type = it.back();
  if (type == "D" && it.size() >= 7) {
    if (entity_numbers(it, {0, 1, 3, 4}, r.v)) r.type = 'D';
  } else if (type == "K" && it.size() >= 7) {
    if (entity_numbers(it, {0, 1, 3}, r.v)) r.type = 'K';
  } else if (type == "A" && it.size() >= 12) {
    if (entity_numbers(it, {0, 1, 3, 4, 5, 7, 8, 9, 10}, r.v)) {
      r.type = 'A';
      r.dir = it[6];
    }
  }
  return r;
}

// Distance from a point to a line, arc or circle; infinite for a text that
// did not read.
double entity_distance(const Entity& e, double x, double y) {
  const double* v = e.v;
  switch (e.type) {
    case 'D':
      return segment_distance(x, y, v[0], v[1], v[2], v[3]);
    case 'K':
      return std::fabs(calc_distance(x, y, v[0], v[1]) - std::fabs(v[2]));
    case 'A':
      if (IN_ANGLE(x, y, v[0], v[1], v[3], v[4], e.dir))
        return std::fabs(calc_distance(x, y, v[0], v[1]) - std::fabs(v[2]));
      return std::min(calc_distance(x, y, v[5], v[6]), calc_distance(x, y, v[7], v[8]));
  }
  return kFar;
}

// What the nesting knows of one contour.
struct Shape {
  const std::vector<Chord>* chords = nullptr;  // never null once read
  ContourBox box;
  double size = 0;      // the larger side of the box
  double abs_area = 0;  // of the flattening
  double length = 0;    // of the flattening
  bool closed = false;
};

// The shapes of the contours; chords that had to be read from their text
// are kept in `store`, which must outlive the shapes.
// Each contour is read on its own, on the threads of `pool`.
std::vector<Shape> read_shapes(const std::vector<NestContour>& c, std::vector<std::vector<Chord>>& store,
                               WorkPool& pool) {
  std::vector<Shape> out(c.size());
  store.assign(c.size(), std::vector<Chord>());
  pool.for_each(c.size(), [&](std::size_t i) {
    Shape& s = out[i];
    if (c[i].chords) {
      s.chords = c[i].chords;
    } else {
      if (c[i].broken) store[i] = read_chords(*c[i].broken);
      s.chords = &store[i];
    }
    for (const Chord& ch : *s.chords) {
      s.box.take(ch[0], ch[1]);
      s.box.take(ch[2], ch[3]);
      s.length += calc_distance(ch[0], ch[1], ch[2], ch[3]);
    }
    if (s.box.valid) s.size = std::max(s.box.xmax - s.box.xmin, s.box.ymax - s.box.ymin);
    // Coordinates too large to measure take no part in the nesting.
    if (!std::isfinite(s.size) || !std::isfinite(s.length)) s.box.valid = false;
    s.abs_area = std::fabs(c[i].area);
    s.closed = c[i].area != 0 && std::isfinite(c[i].area) && s.box.valid;
  });
  return out;
}

// The points of a contour that stand for it: every vertex of its
// flattening and the middle of every chord.
std::vector<std::array<double, 2>> sample_points(const Shape& s) {
  std::vector<std::array<double, 2>> pts;
  pts.reserve(2 * s.chords->size() + 1);
  for (const Chord& ch : *s.chords) {
    pts.push_back({ch[0], ch[1]});
    pts.push_back({(ch[0] + ch[2]) / 2, (ch[1] + ch[3]) / 2});
  }
  if (!s.chords->empty()) pts.push_back({s.chords->back()[2], s.chords->back()[3]});
  return pts;
}

// Whether points, asked one after the other, lie within tol of one of a
// contour's entities; the entity that took the last point is tried first.
class OnEntities {
 public:
  OnEntities(const std::vector<Entity>& entities, double tol) : e_(entities), tol_(tol) {}
  bool operator()(double x, double y) {
    if (e_.empty()) return false;
    if (entity_distance(e_[last_], x, y) <= tol_) return true;
    for (std::size_t k = 0; k < e_.size(); ++k)
      if (entity_distance(e_[k], x, y) <= tol_) {
        last_ = k;
        return true;
      }
    return false;
  }

 private:
  const std::vector<Entity>& e_;
  double tol_;
  std::size_t last_ = 0;
};

// Every vertex of a's flattening lies within tol of one of b's entities.
bool vertices_on(const Shape& a, const std::vector<Entity>& b_entities, double tol) {
  if (b_entities.empty()) return false;
  OnEntities on_b(b_entities, tol);
  for (const Chord& ch : *a.chords)
    if (!on_b(ch[0], ch[1]) || !on_b(ch[2], ch[3])) return false;
  return true;
}

// A closed contour's chords sorted into vertical strips, for the tests
// whether a point lies inside it or near its outline.
class Outline {
 public:
  explicit Outline(const Shape& s) : s_(&s) {
    const int n = static_cast<int>(s.chords->size());
    k_ = std::max(1, std::min(256, n / 4));
    w_ = (s.box.xmax - s.box.xmin) / k_;
    if (!(w_ > 0) || !std::isfinite(w_)) {
      k_ = 1;
      w_ = 1;
    }
    strips_.resize(k_);
    for (int i = 0; i < n; ++i) {
      const Chord& c = (*s.chords)[i];
      const int a = strip(std::min(c[0], c[2])), b = strip(std::max(c[0], c[2]));
      for (int k = a; k <= b; ++k) strips_[k].push_back(i);
    }
  }

  // Parity of the crossings of the upward ray from (x, y); a chord counts
  // over its x range with the lower end included and the upper excluded.
  bool inside(double x, double y) const {
    const ContourBox& b = s_->box;
    if (!(x >= b.xmin && x <= b.xmax && y <= b.ymax)) return false;
    int count = 0;
    for (int i : strips_[strip(x)]) {
      const Chord& c = (*s_->chords)[i];
      const double xa = std::min(c[0], c[2]), xb = std::max(c[0], c[2]);
      if (!(x >= xa && x < xb)) continue;
      const double yat = c[1] + (x - c[0]) * (c[3] - c[1]) / (c[2] - c[0]);
      if (yat > y) ++count;
    }
    return count % 2 == 1;
  }

  bool near(double x, double y, double tol) const {
    const ContourBox& b = s_->box;
    if (x < b.xmin - tol || x > b.xmax + tol || y < b.ymin - tol || y > b.ymax + tol) return false;
    for (int k = strip(x - tol); k <= strip(x + tol); ++k)
      for (int i : strips_[k]) {
        const Chord& c = (*s_->chords)[i];
        if (segment_distance(x, y, c[0], c[1], c[2], c[3]) <= tol) return true;
      }
    return false;
  }

 private:
  int strip(double x) const {
    const double f = std::floor((x - s_->box.xmin) / w_);
    if (!(f > 0)) return 0;
    if (f >= k_ - 1) return k_ - 1;
    return static_cast<int>(f);
  }

  const Shape* s_;
  int k_ = 1;
  double w_ = 1;
  std::vector<std::vector<int>> strips_;
};

// Box a lies within box b, with a margin.
bool box_within(const ContourBox& a, const ContourBox& b, double margin) {
  return a.xmin >= b.xmin - margin && a.xmax <= b.xmax + margin && a.ymin >= b.ymin - margin &&
         a.ymax <= b.ymax + margin;
}

// The closed contours in a grid of cells over the box `all` of the
// drawing, each in the cells its box (widened by tol) covers; boxes over
// many cells (outlines around whole drawings) are kept in one list of
// their own.  A closed contour whose box holds a point (within tol) is in
// the point's cell or in that list.
class ClosedGrid {
 public:
  ClosedGrid(const std::vector<Shape>& shapes, const ContourBox& all, double tol) : all_(all) {
    const int n = static_cast<int>(shapes.size());
    g_ = std::max(1, std::min(256, static_cast<int>(std::sqrt(static_cast<double>(n)))));
    cw_ = (all.xmax - all.xmin) / g_;
    ch_ = (all.ymax - all.ymin) / g_;
    cells_.resize(static_cast<std::size_t>(g_) * g_);
    for (int q = 0; q < n; ++q) {
      if (!shapes[q].closed) continue;
      const ContourBox& b = shapes[q].box;
      const int cx0 = cell(b.xmin - tol, all.xmin, cw_), cx1 = cell(b.xmax + tol, all.xmin, cw_);
      const int cy0 = cell(b.ymin - tol, all.ymin, ch_), cy1 = cell(b.ymax + tol, all.ymin, ch_);
      if (static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
        big_.push_back(q);
        continue;
      }
      for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy) cells_[static_cast<std::size_t>(cx) * g_ + cy].push_back(q);
    }
  }
  const std::vector<int>& at(double x, double y) const {
    return cells_[static_cast<std::size_t>(cell(x, all_.xmin, cw_)) * g_ + cell(y, all_.ymin, ch_)];
  }
  const std::vector<int>& big() const { return big_; }

 private:
  int cell(double v, double lo, double w) const {
    if (!(w > 0) || !std::isfinite(w)) return 0;
    const double f = std::floor((v - lo) / w);
    return static_cast<int>(std::max(0.0, std::min(static_cast<double>(g_ - 1), f)));
  }

  ContourBox all_;
  int g_ = 1;
  double cw_ = 0, ch_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<int> big_;
};

}  // namespace

std::vector<int> find_duplicate_contours(const std::vector<NestContour>& c, double tol, unsigned threads) {
  const int n = static_cast<int>(c.size());
  std::vector<int> dup(n, -1);
  WorkPool pool(WorkPool::threads_for(c.size(), threads, CONTOURS_PER_THREAD) - 1);
  std::vector<std::vector<Chord>> store;
  const std::vector<Shape> shapes = read_shapes(c, store, pool);
  // The boxes of the flattenings of one shape differ at most by the depth
  // of a chord of an arc, below a hundredth of the size.
  auto box_tol = [&](const Shape& s) { return tol + 0.01 * s.size; };
  std::vector<int> order;
  for (int i = 0; i < n; ++i)
    if (shapes[i].box.valid) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return shapes[a].box.xmin < shapes[b].box.xmin || (shapes[a].box.xmin == shapes[b].box.xmin && a < b);
  });
  // Candidate pairs (later, earlier) whose boxes and measures agree, found
  // for each contour on its own from the measures laid out in that order.
  struct Measures {
    double xmin, xmax, ymin, ymax, box_tol, length, abs_area;
    bool closed;
  };
  std::vector<Measures> m(order.size());
  for (std::size_t a = 0; a < order.size(); ++a) {
    const Shape& s = shapes[order[a]];
    m[a] = {s.box.xmin, s.box.xmax, s.box.ymin, s.box.ymax, box_tol(s), s.length, s.abs_area, s.closed};
  }
  std::vector<std::vector<std::pair<int, int>>> found(order.size());
  pool.for_each(order.size(), [&](std::size_t a) {
    const Measures& s = m[a];
    const double window = 2 * s.box_tol + tol;
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      const Measures& t = m[b];
      if (t.xmin - s.xmin > window) break;
      const double bt = std::max(s.box_tol, t.box_tol);
      if (s.closed != t.closed || std::fabs(t.xmax - s.xmax) > bt || std::fabs(t.ymin - s.ymin) > bt ||
          std::fabs(t.ymax - s.ymax) > bt)
        continue;
      const double len = std::max(s.length, t.length);
      if (std::fabs(s.length - t.length) > tol + 0.002 * len) continue;
      if (std::fabs(s.abs_area - t.abs_area) > tol * len + 0.002 * std::max(s.abs_area, t.abs_area))
        continue;
      found[a].emplace_back(std::max(order[a], order[b]), std::min(order[a], order[b]));
    }
  });
  std::vector<std::pair<int, int>> pairs;
  for (const auto& f : found) pairs.insert(pairs.end(), f.begin(), f.end());
  std::sort(pairs.begin(), pairs.end());
  // The entities of every contour of a pair, each read on its own.
  std::vector<char> needed(n, 0);
  for (const auto& pr : pairs) needed[pr.first] = needed[pr.second] = 1;
  std::vector<std::vector<Entity>> entities(n);
  pool.for_each(c.size(), [&](std::size_t i) {
    if (needed[i] && c[i].line)
      for (const std::string& e : polyline_pieces(*c[i].line)) entities[i].push_back(read_entity(e));
  });
  // The pairs are taken in order; a pair with a contour already found to
  // repeat another is passed over.  The verdicts of the next pairs not yet
  // passed over are worked out side by side, a block at a time, then taken
  // in order with the same skips: a verdict depends on the two contours
  // alone.
  const std::size_t block_size = std::size_t{pool.size()} * 64;
  std::vector<std::size_t> block;
  std::vector<char> same;
  for (std::size_t next = 0; next < pairs.size();) {
    block.clear();
    for (; next < pairs.size() && block.size() < block_size; ++next)
      if (dup[pairs[next].first] == -1 && dup[pairs[next].second] == -1) block.push_back(next);
    same.assign(block.size(), 0);
    pool.for_each(block.size(), [&](std::size_t k) {
      const int j = pairs[block[k]].first, i = pairs[block[k]].second;
      same[k] = vertices_on(shapes[j], entities[i], tol) && vertices_on(shapes[i], entities[j], tol);
    });
    for (std::size_t k = 0; k < block.size(); ++k) {
      const int j = pairs[block[k]].first, i = pairs[block[k]].second;
      if (dup[j] != -1 || dup[i] != -1) continue;
      if (same[k]) dup[j] = i;
    }
  }
  return dup;
}

std::vector<int> find_containers(const std::vector<NestContour>& c, double tol, unsigned threads) {
  const int n = static_cast<int>(c.size());
  std::vector<int> container(n, -1);
  WorkPool pool(WorkPool::threads_for(c.size(), threads, CONTOURS_PER_THREAD) - 1);
  std::vector<std::vector<Chord>> store;
  const std::vector<Shape> shapes = read_shapes(c, store, pool);
  // Each closed contour's outline, made once, by the thread that first
  // tries it as a container.
  std::vector<int> outline_of(n, -1);
  ContourBox all;
  int closed = 0;
  for (int i = 0; i < n; ++i) {
    if (!shapes[i].closed) continue;
    outline_of[i] = closed++;
    all.take(shapes[i].box);
  }
  std::vector<std::unique_ptr<Outline>> outlines(closed);
  std::vector<std::once_flag> outline_made(closed);
  if (!all.valid) return container;

  const ClosedGrid grid(shapes, all, tol);

  // Each contour's container depends on the shapes alone.
  pool.for_each(c.size(), [&](std::size_t pi) {
    const int p = static_cast<int>(pi);
    const Shape& sp = shapes[p];
    if (!sp.box.valid) return;
    const std::vector<std::array<double, 2>> pts = sample_points(sp);
    std::vector<int> cand;
    const double x0 = pts[0][0], y0 = pts[0][1];
    for (const std::vector<int>* list : {&grid.at(x0, y0), &grid.big()})
      for (int q : *list)
        if (q != p && shapes[q].abs_area > sp.abs_area && box_within(sp.box, shapes[q].box, tol))
          cand.push_back(q);
    // Smallest first; among equal areas the lower index.
    std::sort(cand.begin(), cand.end(), [&](int a, int b) {
      return shapes[a].abs_area < shapes[b].abs_area || (shapes[a].abs_area == shapes[b].abs_area && a < b);
    });
    for (int q : cand) {
      const int k = outline_of[q];
      std::call_once(outline_made[k], [&] { outlines[k] = std::make_unique<Outline>(shapes[q]); });
      const Outline& o = *outlines[k];
      bool decided = false, holds = true;
      for (const auto& pt : pts) {
        if (o.near(pt[0], pt[1], tol)) continue;
        if (!o.inside(pt[0], pt[1])) {
          holds = false;
          break;
        }
        decided = true;
      }
      if (holds && decided) {
        container[p] = q;
        break;
      }
    }
  });
  return container;
}

namespace {

// Points along the lines, arcs and circles of a contour's text, at most
// `step` apart, ends included, each asked of `on` until it says no.  False
// when it said no, or when an element does not read or is too long to walk.
template <class F>
bool all_along(const std::string& line, double step, F on) {
  const double pi = 3.14159265358979323846;
  const double most = 1e7;  // points of one element
  for (const std::string& piece : polyline_pieces(line)) {
    const entity e = convert_from_string(piece);
    if (e.type == "D") {
      const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, n = std::ceil(std::hypot(dx, dy) / step);
      if (!(n < most)) return false;
      const long steps = std::max(1L, static_cast<long>(n));
      for (long i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (!on(e.x1 + t * dx, e.y1 + t * dy)) return false;
      }
      continue;
    }
    if (e.type != "A" && e.type != "K") return false;
    // An arc of no sweep is its start point; a circle, a whole turn from
    // its start angle.
    double a = 0, sweep = 2 * pi;
    if (e.type == "A") {
      a = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
      sweep = angles_sweep_nothing(e.a1, e.a2) ? 0 : arc_sweep_deg(e) * pi / 180;
    } else {
      a = e.a0 * pi / 180;
    }
    const double n = std::ceil(std::fabs(sweep) * e.r / step);
    if (!(n < most) || !std::isfinite(a)) return false;
    const long steps = std::max(1L, static_cast<long>(n));
    for (long i = 0; i <= steps; ++i) {
      const double t = a + sweep * i / steps;
      if (!on(e.xc + e.r * std::cos(t), e.yc + e.r * std::sin(t))) return false;
    }
  }
  return true;
}

// The lines, arcs and circles of a closed contour's edge as it is cut:
// its elements, and the straight bridge over the gap where it closes
// within the joining tolerance but not onto its start (a lens whose
// closing line was drawn beside its arcs runs along that line).
std::vector<Entity> edge_entities(const std::string& line) {
  std::vector<Entity> out;
  for (const std::string& e : polyline_pieces(line)) out.push_back(read_entity(e));
  if (out.size() < 2) return out;
  const Entity& first = out.front();
  const Entity& last = out.back();
  auto start = [](const Entity& e, double& x, double& y) {
    x = e.type == 'A' ? e.v[5] : e.v[0];
    y = e.type == 'A' ? e.v[6] : e.v[1];
    return e.type == 'D' || e.type == 'A';
  };
  auto end = [](const Entity& e, double& x, double& y) {
    x = e.type == 'A' ? e.v[7] : e.v[2];
    y = e.type == 'A' ? e.v[8] : e.v[3];
    return e.type == 'D' || e.type == 'A';
  };
  double x1, y1, x2, y2;
  if (!end(last, x1, y1) || !start(first, x2, y2) || !(calc_distance(x1, y1, x2, y2) > SAME_POINT)) return out;
  Entity bridge;
  bridge.type = 'D';
  bridge.v[0] = x1;
  bridge.v[1] = y1;
  bridge.v[2] = x2;
  bridge.v[3] = y2;
  out.push_back(bridge);
  return out;
}

}  // namespace

std::vector<char> find_lines_on_edges(const std::vector<NestContour>& c, double tol, unsigned threads) {
  const int n = static_cast<int>(c.size());
  std::vector<char> on_edge(n, 0);
  std::vector<int> open;
  for (int i = 0; i < n; ++i)
    if (c[i].area == 0 && c[i].line) open.push_back(i);
  if (open.empty() || !(tol > 0)) return on_edge;
  WorkPool pool(WorkPool::threads_for(c.size(), threads, CONTOURS_PER_THREAD) - 1);
  std::vector<std::vector<Chord>> store;
  const std::vector<Shape> shapes = read_shapes(c, store, pool);
  ContourBox all;
  for (const Shape& s : shapes)
    if (s.closed) all.take(s.box);
  if (!all.valid) return on_edge;
  const ClosedGrid grid(shapes, all, tol);
  // Each closed contour's entities, read once, by the thread that first
  // asks them.
  std::vector<std::vector<Entity>> entities(n);
  std::vector<std::once_flag> read(n);
  pool.for_each(open.size(), [&](std::size_t k) {
    const int p = open[k];
    const Shape& sp = shapes[p];
    if (!sp.box.valid || sp.chords->empty()) return;
    const Chord& first = sp.chords->front();
    for (const std::vector<int>* list : {&grid.at(first[0], first[1]), &grid.big()})
      for (int q : *list) {
        if (!c[q].line) continue;
        // The flattening of an arc lies within a hundredth of its size of it.
        if (!box_within(sp.box, shapes[q].box, tol + 0.01 * shapes[q].size)) continue;
        std::call_once(read[q], [&] { entities[q] = edge_entities(*c[q].line); });
        OnEntities on_q(entities[q], tol);
        if (all_along(*c[p].line, tol / 4, on_q)) {
          on_edge[p] = 1;
          return;
        }
      }
  });
  return on_edge;
}

double edge_tolerance() { return chord_deviation(); }

std::string left_out_repeats_text(int repeats, int lines_on_edges) {
  std::string s;
  if (repeats > 0)
    s += int2string(repeats) +
         " contour(s) drawn twice (identical to another one) were left out; each shape is cut once.\n";
  if (lines_on_edges > 0)
    s += int2string(lines_on_edges) +
         " line(s) drawn over an outline's edge were left out (each lies on the edge, within " +
         numtext::general(edge_tolerance()) + " " + gUNITlabel + " of it); each edge is cut once, with its outline.\n";
  return s;
}
