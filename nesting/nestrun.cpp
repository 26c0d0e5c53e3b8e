#include "nestrun.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "clip_bridge.h"
#include "lang.h"
#include "nestplace.h"
#include "numtext.h"
#include "part.h"
#include "settings.h"
#include "strutil.h"
#include "work_pool.h"

namespace {

// The sheet cannot be used.
const char* const NEST_SHEET_REFUSED = "the sheet size cannot be used for nesting";

// The four orientations tried for every item, in this order.
constexpr double ORIENTATIONS[4] = {0, 90, 180, 270};

// A point at most this far from the origin in Clipper units fits 32 bits
// with room for every move onto a sheet that fits them too.
constexpr double CLIPPER_REACH = 1073741824.0;  // 2^30

// The placement of one item with the model's own steps.
void place_plain(WWdrw& w, NestNfpCache* cache) {
  w.PREPARE4FREERANGEAREA();
  for (double a : ORIENTATIONS) nest_free_range_area(w, a, cache);
  if (!w.clip_failure.empty()) {
    nest_give_up(w, w.clip_failure);
  } else if (!w.candidates.empty()) {
    w.TRY();
  } else {
    w.items[w.current].status = NEST_CANCELED;
    w.items[w.current].unplaced = NEST_NO_ROOM;
  }
}

// The same placement computed faster.  Each placed item's path is built
// once, when it is first needed after its placement (the plain form
// rebuilds it before every item, always to the same integers); the item's
// chords are read once; the no-fit sums of all orientations and the four
// differences run on the pool; the results are merged in orientation order.
class FastPlacer {
 public:
  FastPlacer(WWdrw& w, WorkPool& pool, NestNfpCache* cache)
      : w_(w), pool_(pool), cache_(cache), built_(w.items.size(), false), shapes_(w.items.size(), 0) {
    chords_.reserve(w.items.size());
    for (const WWpart& p : w.items) chords_.push_back(outline_chords(p.outline));
    if (cache_) find_recurring();
  }

  void place() {
    WWpart& S = w_.items[w_.current];
    placed_.clear();
    for (std::size_t k = 0; k < w_.items.size(); ++k) {
      if (w_.items[k].status != NEST_NESTED) continue;
      if (!built_[k]) {
        nest_placed_path(w_.items[k], chords_[k], w_.items[k].angle, 1, w_.items[k].path);
        built_[k] = true;
      }
      placed_.push_back(k);
    }
    w_.free_area.clear();
    w_.candidates.clear();
    w_.clip_failure.clear();

    ClipperLib::Path inv[4];
    NestBox box[4];
    for (int o = 0; o < 4; ++o) {
      nest_placed_path(S, chords_[w_.current], ORIENTATIONS[o], -1, inv[o]);
      nest_placed_box(S, chords_[w_.current], ORIENTATIONS[o], box[o]);
    }
    // No-fit sums: slot m of orientation o, the sheet's sum in the last
    // slot.  With reuse, the sums are looked up in slot order first, as the
    // plain form meets them: a stored pair is moved into its slot, the first
    // slot of a new pair is computed, and later slots of that pair take its
    // sum moved.  The computed sums run on the pool; the thread that fills
    // the last slot of an orientation goes on with its free region, so the
    // regions overlap the sums still running.
    const std::size_t per = placed_.size() + 1;
    const std::size_t slots = 4 * per;
    const auto other = [&](std::size_t t) -> const ClipperLib::Path& {
      const std::size_t m = t % per;
      return m < placed_.size() ? w_.items[placed_[m]].path : w_.sheet_path;
    };
    const auto mode_of = [&](std::size_t t) -> unsigned { return t % per < placed_.size() ? 0 : 1; };
    sums_.assign(slots, ClipperLib::Path());
    std::vector<std::string> sum_failures(slots);
    std::vector<std::size_t> todo;
    todo.reserve(slots);
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // slot computed, slot that takes its sum
    std::vector<std::uint64_t> keys(cache_ ? slots : 0);
    std::atomic<std::size_t> pending[4];
    for (auto& p : pending) p = per;
    std::uint32_t orbiting[4] = {0, 0, 0, 0};
    if (cache_) {
      for (int o = 0; o < 4; ++o) orbiting[o] = cache_->shape(inv[o]);
      std::unordered_map<std::uint64_t, std::size_t> first;
      for (std::size_t t = 0; t < slots; ++t) {
        const std::size_t o = t / per;
        keys[t] = NestNfpCache::key(orbiting[o], shape_of(t % per), mode_of(t));
        if (cache_->find(keys[t], inv[o], other(t), sums_[t])) {
          ++cache_->hits;
          --pending[o];
          continue;
        }
        const auto seen = keys[t] ? first.find(keys[t]) : first.end();
        if (seen != first.end()) {
          copies.emplace_back(seen->second, t);
          ++cache_->hits;
          continue;
        }
        if (keys[t]) first.emplace(keys[t], t);
        todo.push_back(t);
        ++cache_->misses;
      }
      std::sort(copies.begin(), copies.end());
    } else {
      for (std::size_t t = 0; t < slots; ++t) todo.push_back(t);
    }
    ClipperLib::Paths regions[4];
    std::string region_failures[4];
    std::vector<NFP> found[4];
    std::string free_area;
    const auto region = [&](std::size_t o) {
      regions[o] = nest_free_region(sums_[o * per + placed_.size()], &sums_[o * per], placed_.size(),
                                    region_failures[o]);
      found[o] = convertclippersolution2vectorofpoints(regions[o], ORIENTATIONS[o]);
      // What the last orientation leaves behind in the plain form.
      if (o == 3) free_area = convertclippersolution2polylinestring(regions[o]);
    };
    // Orientations whose slots are all filled already need only their region.
    std::vector<std::size_t> ready;
    for (std::size_t o = 0; o < 4; ++o) {
      if (pending[o] == 0) ready.push_back(o);
    }
    std::mutex store_lock;
    pool_.run(todo.size() + ready.size(), [&](std::size_t i) {
      if (i >= todo.size()) {
        region(ready[i - todo.size()]);
        return;
      }
      const std::size_t t = todo[i];
      const std::size_t o = t / per;
      sums_[t] = ZEB_NFP(inv[o], other(t), mode_of(t), sum_failures[t]);
      std::size_t done[4] = {0, 0, 0, 0};
      ++done[o];
      if (cache_) {
        // A sum the clipping library failed on is not kept: the plain form
        // meets its failure again at every slot of that pair.  Nor is the
        // sum of a moving shape that no other item has: nothing would ask
        // for it again.
        if (sum_failures[t].empty() && keys[t] && recurring_.count(orbiting[o])) {
          ClipperLib::Path kept = NestNfpCache::relative(inv[o], other(t), sums_[t]);
          std::lock_guard<std::mutex> lk(store_lock);
          cache_->keep(keys[t], std::move(kept));
        }
        auto c = std::lower_bound(copies.begin(), copies.end(), std::make_pair(t, std::size_t(0)));
        for (; c != copies.end() && c->first == t; ++c) {
          const std::size_t d = c->second;
          const std::size_t od = d / per;
          if (sum_failures[t].empty()) {
            // The stored sum moved from this pair's paths to the slot's.
            const ClipperLib::cInt dx = inv[od][0].X + other(d)[0].X - inv[o][0].X - other(t)[0].X;
            const ClipperLib::cInt dy = inv[od][0].Y + other(d)[0].Y - inv[o][0].Y - other(t)[0].Y;
            sums_[d] = nest_moved_path(sums_[t], dx, dy);
          } else {
            sum_failures[d] = sum_failures[t];
          }
          ++done[od];
        }
      }
      for (std::size_t k = 0; k < 4; ++k) {
        if (done[k] && pending[k].fetch_sub(done[k]) == done[k]) region(k);
      }
    });
    // The failure the plain form keeps: the last one in its order of work
    // (per orientation the placed items' sums, the sheet's, the region).
    for (std::size_t o = 0; o < 4; ++o) {
      for (std::size_t m = 0; m < per; ++m) {
        if (!sum_failures[o * per + m].empty()) w_.clip_failure = sum_failures[o * per + m];
      }
      if (!region_failures[o].empty()) w_.clip_failure = region_failures[o];
    }
    for (int o = 0; o < 4; ++o) w_.candidates.insert(w_.candidates.end(), found[o].begin(), found[o].end());
    // What the last orientation leaves behind in the plain form.
    S.angle = ORIENTATIONS[3];
    S.inv_path = inv[3];
    set_boxes(S, box[3]);
    w_.free_area = std::move(free_area);

    if (!w_.clip_failure.empty()) {
      nest_give_up(w_, w_.clip_failure);
      return;
    }
    if (w_.candidates.empty()) {
      S.status = NEST_CANCELED;
      S.unplaced = NEST_NO_ROOM;
      return;
    }
    nest_try_candidates(w_, [&](double angle) {
      S.angle = angle;
      for (int o = 0; o < 4; ++o) {
        if (ORIENTATIONS[o] == angle) {
          set_boxes(S, box[o]);
          return;
        }
      }
      w_.SELECTED_RECT();
    });
  }

 private:
  // What SELECTED_RECT leaves: the item's box and the selected box.
  void set_boxes(WWpart& S, const NestBox& b) {
    S.xmin = b.xmin;
    S.xmax = b.xmax;
    S.ymin = b.ymin;
    S.ymax = b.ymax;
    w_.sel_xmin = b.xmin;
    w_.sel_xmax = b.xmax;
    w_.sel_ymin = b.ymin;
    w_.sel_ymax = b.ymax;
  }

  WWdrw& w_;
  WorkPool& pool_;
  NestNfpCache* cache_;
  std::vector<std::vector<seg>> chords_;
  // The shape number of placed slot m (the sheet's for m = placed count),
  // taken once per item: a placed item's path never changes.
  std::uint32_t shape_of(std::size_t m) {
    if (m == placed_.size()) {
      if (!sheet_shape_) sheet_shape_ = cache_->shape(w_.sheet_path);
      return sheet_shape_;
    }
    std::uint32_t& id = shapes_[placed_[m]];
    if (!id) id = cache_->shape(w_.items[placed_[m]].path);
    return id;
  }

  // The moving shapes (each item in each orientation, as it is moved while
  // it waits: items are moved only when placed) that more than one item
  // has.  Only their sums can be asked for again by a later item.
  void find_recurring() {
    std::unordered_map<std::uint32_t, std::size_t> first_item;
    ClipperLib::Path inv;
    for (std::size_t k = 0; k < w_.items.size(); ++k) {
      for (double a : ORIENTATIONS) {
        nest_placed_path(w_.items[k], chords_[k], a, -1, inv);
        const std::uint32_t id = cache_->shape(inv);
        if (!id) continue;
        const auto seen = first_item.emplace(id, k);
        if (!seen.second && seen.first->second != k) recurring_.insert(id);
      }
    }
  }

  std::unordered_set<std::uint32_t> recurring_;
  std::vector<bool> built_;
  std::vector<std::size_t> placed_;
  std::vector<std::uint32_t> shapes_;  // per item, 0 = not looked up yet
  std::uint32_t sheet_shape_ = 0;
  std::vector<ClipperLib::Path> sums_;
};

bool finite_all(std::initializer_list<double> v) {
  for (double d : v) {
    if (!std::isfinite(d)) return false;
  }
  return true;
}

}  // namespace

bool nest_item_usable(const WWpart& p) {
  if (!finite_all({p.area, p.cx, p.cy, p.xmin, p.ymin})) return false;
  bool complete = true;
  const std::vector<seg> chords = outline_chords(p.outline, &complete);
  if (!complete || chords.empty()) return false;
  double reach = 0;
  for (const seg& c : chords) {
    reach = std::max({reach, std::hypot(c.x1 - p.cx, c.y1 - p.cy), std::hypot(c.x2 - p.cx, c.y2 - p.cy)});
  }
  const double far = (std::max(std::fabs(p.cx), std::fabs(p.cy)) + reach) * std::fabs(clipperscale);
  return std::isfinite(far) && far < CLIPPER_REACH;
}

NestRunReport NESTALL(const std::string& mode, const NestProgress& progress, const NestRunOptions& options) {
  NestRunReport report;
  wdrw.done = false;
  COPYdrw2wdrw(mode);
  const bool sheet_ok = !wdrw.sheet_path.empty() && wdrw.W > 0 && wdrw.H > 0 &&
                        wdrw.W * std::fabs(clipperscale) < CLIPPER_REACH &&
                        wdrw.H * std::fabs(clipperscale) < CLIPPER_REACH;
  for (WWpart& p : wdrw.items) {
    if (!sheet_ok) {
      p.status = NEST_CANCELED;
      p.unplaced = NEST_SHEET_REFUSED;
    } else if (!nest_item_usable(p)) {
      p.status = NEST_CANCELED;
      p.unplaced = NEST_REFUSED;
    }
  }
  if (progress) progress(wdrw, 2);

  unsigned threads = 1;
  if (options.method == NestMethod::Fast) {
    threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  }
  report.threads = threads;
  WorkPool pool(threads - 1);
  NestNfpCache store;
  NestNfpCache* cache = options.reuse ? &store : nullptr;
  std::unique_ptr<FastPlacer> fast;
  if (options.method == NestMethod::Fast) fast = std::make_unique<FastPlacer>(wdrw, pool, cache);

  wdrw.do_first();
  std::size_t first = wdrw.items.size();
  for (std::size_t i = 0; i < wdrw.items.size() && first == wdrw.items.size(); ++i) {
    if (wdrw.items[i].status == NEST_NESTED) first = i;
  }
  wdrw.NESTED_RECT();
  // Every pass selects one item and leaves it "NESTED" or "CANCELED", so
  // the loop ends after at most one pass per item.
  for (std::size_t pass = 0; !wdrw.done && pass <= wdrw.items.size(); ++pass) {
    wdrw.find_next();
    if (wdrw.done) break;
    wdrw.NESTED_RECT();
    wdrw.SELECTED_RECT();
    if (cache) cache->begin_item();
    if (fast) {
      fast->place();
    } else {
      place_plain(wdrw, cache);
    }
    wdrw.NESTED_RECT();
    wdrw.SELECTED_RECT();
    if (progress) progress(wdrw, wdrw.percent);
    if (options.stop && options.stop()) {
      // Stopped between two placements: the model keeps what was placed,
      // the result of the last finished run stays as it was.
      report.stopped = true;
      wdrw.candidates.clear();
      wdrw.free_area.clear();
      return report;
    }
  }
  wdrw.CALC_AREA();
  wdrw.candidates.clear();
  wdrw.free_area.clear();
  bestwdrw = wdrw;
  report.sums = store.misses;
  report.reused = store.hits;

  const double tol = 1.0 / std::fabs(clipperscale) + 1e-9;
  for (std::size_t i = 0; i < bestwdrw.items.size(); ++i) {
    const WWpart& p = bestwdrw.items[i];
    if (p.status == NEST_CANCELED) {
      ++report.canceled;
    } else if (p.status == NEST_NESTED) {
      ++report.nested;
      // The first item's outline may stick out left and below by design
      // (it is placed by the part's own box); the right and upper edges
      // count for every item.
      const bool low_out = i != first && (p.xmin < -tol || p.ymin < -tol);
      if (low_out || p.xmax > bestwdrw.W + tol || p.ymax > bestwdrw.H + tol) {
        ++report.off_sheet;
      }
    }
  }
  return report;
}

bool nest_larger_than_sheet(const WWdrw& w, const WWpart& p) {
  bool complete = true;
  const std::vector<seg> chords = outline_chords(p.outline, &complete);
  if (!complete || chords.empty()) return false;
  const double tol = nest_sheet_tolerance();
  const double m = w.margin > 0 ? 2 * w.margin : 0;
  for (double a : ORIENTATIONS) {
    NestBox b;
    nest_placed_box(p, chords, a, b);
    if (b.xmax - b.xmin <= w.W - m + tol && b.ymax - b.ymin <= w.H - m + tol) return false;
  }
  return true;
}

std::string nest_unplaced_reason(const WWdrw& w, const WWpart& p) {
  if (p.unplaced.empty() || p.unplaced == NEST_NO_ROOM) {
    if (w.W > 0 && w.H > 0 && nest_larger_than_sheet(w, p)) {
      std::string text = "it is larger than the " + numtext::general(w.W) + " x " + numtext::general(w.H) + " sheet";
      if (w.margin > 0)
        text += " less the edge distance the kerf and leads need (" + double_to_string(w.first_edge, 3) + ")";
      return text + " in all four orientations";
    }
    return NEST_NO_ROOM;
  }
  return p.unplaced;
}

std::string nest_used_length_text(double xmax) {
  const std::string x = double_to_string(xmax, 3) + " " + gUNITlabel;
  return "XR:" + x + ", the length of sheet used: the placed parts end at X = " + x + ".";
}

std::string nest_closing_message(const WWdrw& best) {
  bool placed = false;
  std::vector<const WWpart*> left;
  for (const WWpart& p : best.items) {
    if (p.status == NEST_CANCELED) left.push_back(&p);
    if (p.status == NEST_NESTED) placed = true;
  }
  // Without a placed part there is no used length to give.
  std::string text = L(493) + (placed || best.items.empty() ? nest_used_length_text(best.xmax)
                                                             : std::string("Nothing was placed on the sheet."));
  if (left.empty()) return text;
  text += "\nParts not placed on the sheet: " + std::to_string(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (i == NEST_LISTED_UNPLACED) {
      text += "\n... and " + std::to_string(left.size() - i) + " more.";
      break;
    }
    const WWpart& p = *left[i];
    text += "\nPart " + part_number(p.index) + " was not placed: " + nest_unplaced_reason(best, p) + ".";
  }
  return text + "\n" + NEST_UNPLACED_PARKED;
}

const char* const NEST_UNPLACED_PARKED =
    "Save leaves the parts not placed where the nesting parked them, above the sheet and unturned, as this "
    "window shows them.";

NestPlacement nest_saved_placement(const WWpart& item) {
  NestPlacement at;
  if (item.status == NEST_CANCELED) return at;
  at.dx = item.dx;
  at.dy = item.dy;
  at.angle = item.angle;
  return at;
}

void nest_apply(const WWdrw& best, drawing& d) {
  // An item that found no place carries only where the search stopped
  // (the last orientation tried): its part stays parked as it is, not even
  // turned by 0 (which rounds).
  std::vector<bool> parked(d.parts.size(), false);
  for (const WWpart& it : best.items) {
    if (it.index >= d.parts.size()) continue;
    part& p = d.parts[it.index];
    parked[it.index] = it.status == NEST_CANCELED;
    const NestPlacement at = nest_saved_placement(it);
    p.dx = at.dx;
    p.dy = at.dy;
    p.angle = at.angle;
    // The part turns about the point its item turned about, whatever a
    // repaint has stored as its centre since.
    p.cx = it.cx;
    p.cy = it.cy;
  }
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    if (!parked[i]) d.parts[i].MR();
  }
}

double nest_needed_gap(double off, double dist) {
  // Outlines are placed to whole Clipper units (their coordinates truncated
  // to them): one unit more keeps the leads clear however they fall.
  const double unit = clipperscale > 0 && std::isfinite(clipperscale) ? 1 / clipperscale : 0;
  // The neighbour keeps off beyond the farthest reach of the tool path.
  return (std::fabs(off) + nest_tool_reach(off, dist)) / 2 + unit;
}

std::string nest_gap_warning(double gap, double off, double dist) {
  if (!std::isfinite(gap)) return "";
  const double need = nest_needed_gap(off, dist);
  if (gap <= 0) {
    return "Gap 0: nested parts touch, and each cut takes material from its neighbour. The kerf offset " +
           double_to_string(off, 3) + " and lead distance " + double_to_string(dist, 3) + " need a gap of at least " +
           double_to_string(need, 3) + ".";
  }
  // Three decimals, as the values are shown: a gap equal to the need in
  // those is enough.
  if (std::round(gap * 1000) >= std::round(need * 1000)) return "";
  return "Gap " + double_to_string(gap, 3) + " is smaller than the kerf offset " + double_to_string(off, 3) +
         " and lead distance " + double_to_string(dist, 3) + " need (" + double_to_string(need, 3) +
         "): a cut or lead can reach the neighbouring part.";
}
