#include "nestplace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "clip_bridge.h"
#include "geom_points.h"
#include "part.h"
#include "settings.h"

namespace {

// Start values of the smallest / largest searches.
constexpr double BOX_LOW_START = 111111;
constexpr double BOX_HIGH_START = -111111;

// Score of a candidate whose box leaves the sheet.
constexpr double OFF_SHEET_QUALITY = 1000;

// Sums are kept for the orbiting shapes of this many items placed last.
constexpr std::size_t KEPT_ITEMS = 32;

// How wide, in Clipper units, the overlap of two placed outlines may be and
// still come from rounding alone: outlines that touch where the free
// region's vertices put them overlap by a unit at most.
constexpr double OVERLAP_UNITS = 3;

}  // namespace

ClipperLib::Path nest_moved_path(const ClipperLib::Path& p, ClipperLib::cInt dx, ClipperLib::cInt dy) {
  ClipperLib::Path out;
  out.reserve(p.size());
  for (const ClipperLib::IntPoint& v : p) out.emplace_back(v.X + dx, v.Y + dy);
  return out;
}

ClipperLib::Path ZEB_NFP(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode) {
  std::string ignored;
  return ZEB_NFP(A, B, mode, ignored);
}

namespace {

// What one thread keeps between sums: the parallelograms and the clipper
// with their memory, so that a sum allocates little beyond the clipper's
// own edges and output points.
struct SumBuffers {
  ClipperLib::Paths quads;
  ClipperLib::Paths sum;
  ClipperLib::Clipper clipper;
};

}  // namespace

void nest_minkowski_sum(const ClipperLib::Path& A, const ClipperLib::Path& B, ClipperLib::Paths& out) {
  thread_local SumBuffers buf;
  // One parallelogram per edge of B (outer) and edge of A (inner), both
  // closed, turned to positive orientation, then their union (non-zero).
  const std::size_t n = A.size(), m = B.size();
  buf.quads.resize(n * m);
  std::size_t k = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const ClipperLib::IntPoint b0 = B[i], b1 = B[(i + 1) % m];
    for (std::size_t j = 0; j < n; ++j) {
      const ClipperLib::IntPoint a0 = A[j], a1 = A[(j + 1) % n];
      ClipperLib::Path& q = buf.quads[k++];
      q.resize(4);
      q[0] = ClipperLib::IntPoint(b0.X + a0.X, b0.Y + a0.Y);
      q[1] = ClipperLib::IntPoint(b1.X + a0.X, b1.Y + a0.Y);
      q[2] = ClipperLib::IntPoint(b1.X + a1.X, b1.Y + a1.Y);
      q[3] = ClipperLib::IntPoint(b0.X + a1.X, b0.Y + a1.Y);
      if (!ClipperLib::Orientation(q)) ClipperLib::ReversePath(q);
    }
  }
  buf.clipper.Clear();
  buf.clipper.AddPaths(buf.quads, ClipperLib::ptSubject, true);
  buf.clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  buf.clipper.Clear();
}

ClipperLib::Path ZEB_NFP(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode,
                         std::string& failure) {
  if (A.empty() || B.empty()) return ClipperLib::Path();
  thread_local ClipperLib::Paths sum;
  try {
    nest_minkowski_sum(A, B, sum);
  } catch (const std::exception& e) {
    failure = std::string("Minkowski sum: ") + e.what();
    return ClipperLib::Path();
  }
  return nest_pick_path(sum, mode);
}

ClipperLib::Path nest_pick_path(const ClipperLib::Paths& sum, unsigned mode) {
  if (sum.size() == 1) return sum[0];
  if (mode > 1) return ClipperLib::Path();
  double best = mode == 0 ? -1000000.0 : 1000000.0;
  std::size_t pick = sum.size();
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const double score = ClipperLib::Area(sum[i]) / 1000;
    if (mode == 0 ? score > best : score < best) {
      best = score;
      pick = i;
    }
  }
  return pick < sum.size() ? sum[pick] : ClipperLib::Path();
}

// ---------------------------------------------------------------- reuse

std::size_t NestNfpCache::ShapeHash::operator()(const ClipperLib::Path& p) const {
  std::uint64_t h = 1469598103934665603ULL;
  for (const ClipperLib::IntPoint& v : p) {
    h = (h ^ static_cast<std::uint64_t>(v.X)) * 1099511628211ULL;
    h = (h ^ static_cast<std::uint64_t>(v.Y)) * 1099511628211ULL;
  }
  return static_cast<std::size_t>(h);
}

std::uint32_t NestNfpCache::shape(const ClipperLib::Path& p) {
  if (p.empty()) return 0;
  ClipperLib::Path rel = nest_moved_path(p, -p[0].X, -p[0].Y);
  const auto it = shapes_.find(rel);
  if (it != shapes_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(shapes_.size() + 1);
  shapes_.emplace(std::move(rel), id);
  return id;
}

std::uint64_t NestNfpCache::key(std::uint32_t a, std::uint32_t b, unsigned mode) {
  if (a == 0 || b == 0) return 0;
  return static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint64_t>(b) << 2 | (mode & 3);
}

std::uint64_t NestNfpCache::key(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode) {
  if (A.empty() || B.empty()) return 0;
  return key(shape(A), shape(B), mode);
}

void NestNfpCache::begin_item() {
  ++item_;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    it = it->second.item + KEPT_ITEMS < item_ ? buckets_.erase(it) : std::next(it);
  }
}

NestNfpCache::Bucket* NestNfpCache::bucket(std::uint32_t orbiting, bool make) {
  auto it = buckets_.find(orbiting);
  if (it == buckets_.end()) {
    if (!make) return nullptr;
    it = buckets_.emplace(orbiting, Bucket()).first;
  }
  it->second.item = item_;
  return &it->second;
}

bool NestNfpCache::find(std::uint64_t key, const ClipperLib::Path& A, const ClipperLib::Path& B,
                        ClipperLib::Path& out) {
  if (key == 0) return false;
  Bucket* b = bucket(static_cast<std::uint32_t>(key >> 32), false);
  if (!b) return false;
  const auto it = b->sums.find(key);
  if (it == b->sums.end()) return false;
  out = nest_moved_path(it->second, A[0].X + B[0].X, A[0].Y + B[0].Y);
  return true;
}

void NestNfpCache::store(std::uint64_t key, const ClipperLib::Path& A, const ClipperLib::Path& B,
                         const ClipperLib::Path& sum) {
  if (key == 0) return;
  keep(key, relative(A, B, sum));
}

ClipperLib::Path NestNfpCache::relative(const ClipperLib::Path& A, const ClipperLib::Path& B,
                                        const ClipperLib::Path& sum) {
  return nest_moved_path(sum, -(A[0].X + B[0].X), -(A[0].Y + B[0].Y));
}

void NestNfpCache::keep(std::uint64_t key, ClipperLib::Path&& relative_sum) {
  if (key == 0) return;
  bucket(static_cast<std::uint32_t>(key >> 32), true)->sums[key] = std::move(relative_sum);
}

ClipperLib::Path NestNfpCache::sum(const ClipperLib::Path& A, const ClipperLib::Path& B, unsigned mode,
                                   std::string& failure) {
  return sum(key(A, B, mode), A, B, mode, failure);
}

ClipperLib::Path NestNfpCache::sum(std::uint64_t k, const ClipperLib::Path& A, const ClipperLib::Path& B,
                                   unsigned mode, std::string& failure) {
  ClipperLib::Path out;
  if (find(k, A, B, out)) {
    ++hits;
    return out;
  }
  ++misses;
  std::string failed;
  out = ZEB_NFP(A, B, mode, failed);
  // A sum the clipping library failed on is not kept: each use reports it.
  if (failed.empty()) {
    store(k, A, B, out);
  } else {
    failure = failed;
  }
  return out;
}

std::vector<NFP> convertclippersolution2vectorofpoints(const ClipperLib::Paths& paths, double angle) {
  std::vector<NFP> out;
  for (const ClipperLib::Path& p : paths) {
    for (const ClipperLib::IntPoint& v : p) {
      NFP c;
      c.x = static_cast<double>(v.X) / clipperscale;
      c.y = static_cast<double>(v.Y) / clipperscale;
      c.angle = angle;
      out.push_back(c);
    }
  }
  return out;
}

ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Paths& no_fit) {
  std::string ignored;
  return nest_free_region(inner_fit, no_fit, ignored);
}

ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Paths& no_fit,
                                   std::string& failure) {
  return nest_free_region(inner_fit, no_fit.data(), no_fit.size(), failure);
}

ClipperLib::Paths nest_free_region(const ClipperLib::Path& inner_fit, const ClipperLib::Path* no_fit,
                                   std::size_t count, std::string& failure) {
  ClipperLib::Paths solution;
  if (inner_fit.empty()) return solution;
  try {
    ClipperLib::Clipper c;
    c.AddPath(inner_fit, ClipperLib::ptSubject, true);
    for (std::size_t i = 0; i < count; ++i) c.AddPath(no_fit[i], ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const std::exception& e) {
    failure = std::string("free region: ") + e.what();
    solution.clear();
  }
  return solution;
}

double nest_sheet_tolerance() { return 1.0 / std::fabs(clipperscale) + 1e-9; }

void nest_give_up(WWdrw& w, const std::string& failure) {
  if (w.current >= w.items.size()) return;
  WWpart& S = w.items[w.current];
  S.status = NEST_CANCELED;
  S.unplaced = "the polygon clipping failed (" + failure + ")";
  w.failures.push_back("Part " + part_number(S.index) + " was not placed: " + S.unplaced + ".");
}

// ---------------------------------------------------------------- steps

void WWdrw::NESTED_RECT() {
  xmin = ymin = BOX_LOW_START;
  xmax = ymax = BOX_HIGH_START;
  for (const WWpart& p : items) {
    if (p.status != NEST_NESTED) continue;
    if (p.xmin < xmin) xmin = p.xmin;
    if (p.xmax > xmax) xmax = p.xmax;
    if (p.ymin < ymin) ymin = p.ymin;
    if (p.ymax > ymax) ymax = p.ymax;
  }
}

void WWdrw::SELECTED_RECT() {
  if (current >= items.size()) return;
  WWpart& p = items[current];
  p.refresh_min_max();
  sel_xmin = p.xmin;
  sel_xmax = p.xmax;
  sel_ymin = p.ymin;
  sel_ymax = p.ymax;
}

void WWdrw::PREPARE4FREERANGEAREA() {
  refreshclipperdata();
  free_area.clear();
  candidates.clear();
  clip_failure.clear();
}

void WWdrw::FREERANGEAREA(double angle) { nest_free_range_area(*this, angle, nullptr); }

void nest_free_range_area(WWdrw& w, double angle, NestNfpCache* cache) {
  if (w.current >= w.items.size()) return;
  WWpart& S = w.items[w.current];
  S.angle = angle;
  S.convert2clipperpathandinvert();
  w.SELECTED_RECT();
  // The orbiting shape is looked up once for all placed items.
  const std::uint32_t orbiting = cache ? cache->shape(S.inv_path) : 0;
  const auto nfp = [&](const ClipperLib::Path& B, unsigned mode) {
    return cache ? cache->sum(NestNfpCache::key(orbiting, cache->shape(B), mode), S.inv_path, B, mode,
                              w.clip_failure)
                 : ZEB_NFP(S.inv_path, B, mode, w.clip_failure);
  };
  ClipperLib::Paths clips;
  for (const WWpart& p : w.items) {
    if (p.status == NEST_NESTED) clips.push_back(nfp(p.path, 0));
  }
  const ClipperLib::Path inner_fit = nfp(w.sheet_path, 1);
  const ClipperLib::Paths region = nest_free_region(inner_fit, clips, w.clip_failure);
  w.free_area = convertclippersolution2polylinestring(region);
  const std::vector<NFP> more = convertclippersolution2vectorofpoints(region, angle);
  w.candidates.insert(w.candidates.end(), more.begin(), more.end());
}

// Index of the item of largest absolute area among those not skipped:
// scanning in index order, strictly greater replaces, starting from
// -111111, so the first of equals wins; items.size() when there is none.
static std::size_t largest_item(const std::vector<WWpart>& items, bool skip_nested) {
  double best = -111111;
  std::size_t pick = items.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].status == NEST_CANCELED || (skip_nested && items[i].status == NEST_NESTED)) continue;
    const double a = std::fabs(items[i].area);
    if (a > best) {
      best = a;
      pick = i;
    }
  }
  return pick;
}

void WWdrw::do_first() {
  const double tol = nest_sheet_tolerance();
  for (;;) {
    const std::size_t pick = largest_item(items, false);
    if (pick == items.size()) {
      done = true;
      return;
    }
    WWpart& p = items[pick];
    const double dx0 = p.dx, dy0 = p.dy, angle0 = p.angle;
    const double bx0 = p.xmin, bx1 = p.xmax, by0 = p.ymin, by1 = p.ymax;
    const double edge = first_edge < 0 ? gap / 2 : first_edge;
    const double m = margin > 0 ? margin : 0;
    for (double a : {0.0, 90.0, 180.0, 270.0}) {
      p.dx = dx0;
      p.dy = dy0;
      p.angle = a;
      if (a == angle0) {
        p.dx += edge - bx0;
        p.dy += edge - by0;
      } else {
        // The stored box turned with the item: its lower left corner.
        double lx = BOX_LOW_START, ly = BOX_LOW_START;
        for (double x : {bx0, bx1}) {
          for (double y : {by0, by1}) {
            double ox = 0, oy = 0;
            mov_rot_point(x, y, dx0, dy0, (a - angle0) * NEST_DEG2RAD, p.cx, p.cy, &ox, &oy);
            lx = std::min(lx, ox);
            ly = std::min(ly, oy);
          }
        }
        p.dx += edge - lx;
        p.dy += edge - ly;
      }
      p.refresh_min_max();
      if (p.xmax <= W - m + tol && p.ymax <= H - m + tol) {
        p.status = NEST_NESTED;
        return;
      }
    }
    // No orientation fits: the item stays where it waits, cancelled as TRY
    // cancels.
    p.dx = dx0;
    p.dy = dy0;
    p.angle = 270;
    p.refresh_min_max();
    p.status = NEST_CANCELED;
    p.unplaced = NEST_NO_ROOM;
  }
}

void WWdrw::find_next() {
  const std::size_t pick = largest_item(items, true);
  if (pick == items.size()) {
    done = true;
    return;
  }
  items[pick].status = NEST_SELECTED;
  current = static_cast<unsigned>(pick);
}

double WWdrw::fitnumberquality(double fitx, double fity) const {
  return std::sqrt(std::pow(fitx + 4, 4) + std::pow(fity + 4, 2));
}

void WWdrw::TRY() {
  nest_try_candidates(*this, [this](double angle) {
    items[current].angle = angle;
    SELECTED_RECT();
  });
}

namespace {

double perimeter(const ClipperLib::Path& p) {
  double s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const ClipperLib::IntPoint& a = p[i];
    const ClipperLib::IntPoint& b = p[(i + 1) % p.size()];
    s += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
  }
  return s;
}

// Whether the item S, moved by the candidate c, would lie over a placed
// item by more than rounding: the free region's clipping can leave a
// sliver a unit or so across deep inside one no-fit polygon, along the
// edge of another, and the sliver's vertices come as candidates like any
// other.  Each overlap is measured by its
// width, twice its area over its perimeter.  An overlap that cannot be
// measured counts as one.
bool lies_over_placed(const WWdrw& w, const WWpart& S, const NFP& c) {
  WWpart moved = S;
  moved.dx += c.x;
  moved.dy += c.y;
  moved.angle = c.angle;
  const std::vector<seg> chords = outline_chords(moved.outline);
  ClipperLib::Path mine;
  if (!nest_placed_path(moved, chords, moved.angle, 1, mine) || mine.empty()) return false;
  NestBox box;
  nest_placed_box(moved, chords, moved.angle, box);
  const double tol = nest_sheet_tolerance();
  for (const WWpart& p : w.items) {
    if (&p == &S || p.status != NEST_NESTED) continue;
    if (p.xmax < box.xmin - tol || box.xmax < p.xmin - tol || p.ymax < box.ymin - tol || box.ymax < p.ymin - tol)
      continue;
    ClipperLib::Path theirs;
    if (!nest_placed_path(p, outline_chords(p.outline), p.angle, 1, theirs) || theirs.empty()) continue;
    ClipperLib::Paths common;
    try {
      ClipperLib::Clipper clip;
      clip.AddPath(mine, ClipperLib::ptSubject, true);
      clip.AddPath(theirs, ClipperLib::ptClip, true);
      clip.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const std::exception&) {
      return true;
    }
    for (const ClipperLib::Path& q : common) {
      const double around = perimeter(q);
      if (around > 0 && 2 * std::fabs(ClipperLib::Area(q)) / around > OVERLAP_UNITS) return true;
    }
  }
  return false;
}

}  // namespace

void nest_try_candidates(WWdrw& w, const std::function<void(double)>& set_sel_rect) {
  if (w.current >= w.items.size()) return;
  WWpart& S = w.items[w.current];
  if (!w.clip_failure.empty()) {
    // A free region computed without some no-fit polygon would let the
    // item overlap: it is given up, and the reason kept.
    nest_give_up(w, w.clip_failure);
    w.candidates.clear();
  }
  const double tol = nest_sheet_tolerance();
  double best = 111111;
  std::size_t pick = w.candidates.size();
  std::vector<char> usable_at(w.candidates.size(), 0);
  for (std::size_t i = 0; i < w.candidates.size(); ++i) {
    NFP& c = w.candidates[i];
    set_sel_rect(c.angle);
    const double fitx = (w.sel_xmax + c.x) / w.xmax;
    const double fity = (w.sel_ymax + c.y) / w.ymax;
    double quality = w.fitnumberquality(fitx, fity);
    bool usable = true;
    if (w.sel_xmin + c.x < 0 || w.sel_xmax + c.x > w.W || w.sel_ymin + c.y < 0 || w.sel_ymax + c.y > w.H) {
      quality = OFF_SHEET_QUALITY;
      // Beyond the rounding of Clipper's coordinates the item would leave
      // the sheet: such a candidate is scored but never applied.
      usable = w.sel_xmin + c.x >= -tol && w.sel_xmax + c.x <= w.W + tol && w.sel_ymin + c.y >= -tol &&
               w.sel_ymax + c.y <= w.H + tol;
    }
    c.fitx = fitx;
    c.fity = fity;
    c.quality = quality;
    usable_at[i] = usable;
    if (usable && quality < best) {
      best = quality;
      pick = i;
    }
  }
  // A candidate that would put the item over a placed one is passed over
  // for the best of the others.
  while (pick < w.candidates.size() && lies_over_placed(w, S, w.candidates[pick])) {
    usable_at[pick] = 0;
    best = 111111;
    pick = w.candidates.size();
    for (std::size_t i = 0; i < w.candidates.size(); ++i) {
      if (usable_at[i] && w.candidates[i].quality < best) {
        best = w.candidates[i].quality;
        pick = i;
      }
    }
  }
  if (pick < w.candidates.size()) {
    const NFP& c = w.candidates[pick];
    S.dx += c.x;
    S.dy += c.y;
    S.angle = c.angle;
    S.status = NEST_NESTED;
    S.refresh_min_max();
  } else {
    // No candidate scores at all (none, or none on the sheet below the
    // start value): the item stays where it is and is given up.
    S.status = NEST_CANCELED;
    if (S.unplaced.empty()) S.unplaced = NEST_NO_ROOM;
  }
  std::size_t fresh = 0;
  for (const WWpart& p : w.items) {
    if (p.status == NEST_NEW) ++fresh;
  }
  if (!w.items.empty()) {
    const double n = static_cast<double>(w.items.size());
    w.percent = (n - static_cast<double>(fresh)) / n * 100;
  }
  if (fresh == 0) w.done = true;
}

void WWdrw::CALC_AREA() {
  nested_area = 0;
  for (const WWpart& p : items) {
    if (p.status == NEST_NESTED) nested_area += p.area;
  }
  rect_area = (xmax - xmin) * (ymax - ymin);
  fill = rect_area != 0 ? nested_area / rect_area : 0;
}
