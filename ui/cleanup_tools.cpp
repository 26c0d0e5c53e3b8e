/*
 * Trims a drawing in a fixed order: contours of small area, then whole parts of small area, then
 * nodes. Node removal has two passes: remove_pointsCCC drops at most one node per contour at its
 * shortest chord, and remove_pointsAAA applies one rule (short side, near-straight or sharp
 * corner) per call. A node_shift_limit, when given, records each contour's start points before
 * node removal. It refuses any removal that would move the outline further than max_shift, and
 * keeps the largest shift allowed. run_chain gathers the three counts into a cleanup_counts.
 */
#include "cleanup_tools.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing.h"
#include "settings.h"

namespace {

// Straight distance from start to end, e.g. (0,0) to (3,4) gives 5.
double chord_length(const entity& e) { return std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1)); }

}  // namespace

// Each value picks a test in remove_pointsAAA: 0 is a short side, 1 a near-straight node (over
// 170°), 2 a sharp corner (under 70°); repeats run the pass again.
const std::vector<int> CLEANUP_RULES_IMPORT = {0, 0, 0, 1, 1, 2};
const std::vector<int> CLEANUP_RULES_TEXT = {0, 0, 0, 1, 1};

// Angle at q between the legs to p and to r; e.g. p=(0,0), q=(1,0), r=(2,0) gives c=-1, so 180°.
// The clamp keeps acos defined when rounding pushes c past ±1.
bool node_angle_deg(double px, double py, double qx, double qy, double rx, double ry, double& angle) {
  const double u = std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py));
  const double v = std::sqrt((rx - qx) * (rx - qx) + (ry - qy) * (ry - qy));
  if (!(u > 0) || !(v > 0)) return false;
  double c = ((px - qx) * (rx - qx) + (py - qy) * (ry - qy)) / (u * v);
  if (!std::isfinite(c)) return false;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  angle = std::acos(c) * 180.0 / M_PI;
  return true;
}

int remove_small_polylines22(double min, drawing& d) {
  int count = 0;
  for (part& p : d.parts) {
    // Starts at size-2, so each part's last contour is never removed; walking downwards keeps the
    // indices still to visit valid after a removal.
    for (int j = static_cast<int>(p.polylines.size()) - 2; j >= 0; --j) {
      if (std::fabs(p.polylines[j].area) < min) {
        p.remove(static_cast<unsigned>(j));
        ++count;
      }
    }
  }
  return count;
}

// One list of start points per contour, indexed like d.parts and their polylines, so it must be
// built after contours are removed and before nodes are.
node_shift_limit::node_shift_limit(const drawing& d, double shift) : max_shift(shift) {
  for (const part& p : d.parts) {
    outlines.emplace_back();
    for (const polyline& pl : p.polylines) {
      std::vector<std::pair<double, double>> v;
      for (const entity& e : pl.entities) v.emplace_back(e.x1, e.y1);
      outlines.back().emplace_back(std::move(v));
    }
  }
}

double node_shift_limit::distance(std::size_t part, std::size_t contour, const polyline& pl, unsigned i) const {
  // -1 marks an index out of range, or i == 0 where no entity precedes i; remove_node_within
  // treats it as "not allowed".
  if (part >= outlines.size() || contour >= outlines[part].size() || i < 1 || i >= pl.entities.size()) return -1;
  const entity& a = pl.entities[i - 1];
  const entity& b = pl.entities[i];
  return outlines[part][contour].replaced_distance(a.x1, a.y1, b.x2, b.y2);
}

namespace {

// Removes the node between entities i - 1 and i when the limit (if any)
// allows it; whether the contour lost it.
bool remove_node_within(polyline& pl, unsigned i, node_shift_limit* limit, std::size_t part, std::size_t contour) {
  double moved = 0;
  if (limit) {
    moved = limit->distance(part, contour, pl, i);
    if (moved < 0 || moved > limit->max_shift) return false;
  }
  const std::size_t n = pl.entities.size();
  pl.remove_node(i);
  // A call that left the size unchanged removed nothing, so it neither counts nor raises largest.
  if (pl.entities.size() == n) return false;
  if (limit) limit->largest = std::max(limit->largest, moved);
  return true;
}

}  // namespace

int remove_pointsAAA(int rule, double d, drawing& job, node_shift_limit* limit) {
  job.update_n_polies_and_ent();
  int count = 0;
  for (std::size_t pi = 0; pi < job.parts.size(); ++pi) {
    part& p = job.parts[pi];
    // Selected parts are left untouched.
    if (p.selected) continue;
    for (std::size_t ci = 0; ci < p.polylines.size(); ++ci) {
      polyline& real = p.polylines[ci];
      // The scan reads a copy taken before it; removals walk downwards and
      // change only entities k - 1 and later, so the copy stays in step
      // with every entity still to be read.
      const polyline pln = real;
      const int n = static_cast<int>(pln.entities.size());
      if (n > 7) {
        // Tests every other node from the end, e.g. n=10 tests k=8, 6, 4; nodes below 4 are never
        // tested.
        for (int k = n - 2; k > 3; k -= 2) {
          const entity& a = pln.entities[k - 1];
          const entity& b = pln.entities[k];
          const double u = std::sqrt((b.x1 - a.x1) * (b.x1 - a.x1) + (b.y1 - a.y1) * (b.y1 - a.y1));
          double angle = 0;
          const bool has_angle = node_angle_deg(a.x1, a.y1, b.x1, b.y1, b.x2, b.y2, angle);
          bool hit = false;
          if (rule == 0) hit = u < d;
          if (rule == 1) hit = has_angle && angle > 170;
          if (rule == 2) hit = has_angle && angle < 70;
          if (hit && (!limit || remove_node_within(real, static_cast<unsigned>(k), limit, pi, ci))) {
            // With a limit, remove_node_within has already removed the node.
            if (!limit) real.remove_node(static_cast<unsigned>(k));
            ++count;
          }
        }
      }
      real.shake_it_baby();
    }
  }
  job.update_n_polies_and_ent();
  return count;
}

int remove_pointsCCC(drawing& d) { return remove_pointsCCC(d, QUATERINCH / 2); }

int remove_pointsCCC(drawing& d, double shortest_limit, node_shift_limit* limit) {
  d.update_n_polies_and_ent();
  int count = 0;
  for (std::size_t pi = 0; pi < d.parts.size(); ++pi) {
    part& p = d.parts[pi];
    if (p.selected) continue;
    for (std::size_t ci = 0; ci < p.polylines.size(); ++ci) {
      polyline& pl = p.polylines[ci];
      const int n = static_cast<int>(pl.entities.size());
      if (n <= 7) continue;
      int k_short = n - 2;
      double shortest = chord_length(pl.entities[n - 2]);
      double longest = shortest;
      // Entities 3 to n-2 only. Example: shortest 0.1, longest 0.5, limit 0.2 gives 0.5 > 0.12 and
      // 0.1 < 0.2, so that node goes.
      for (int k = n - 3; k >= 3; --k) {
        const double len = chord_length(pl.entities[k]);
        if (len < shortest) {
          shortest = len;
          k_short = k;
        }
        if (len > longest) longest = len;
      }
      if (longest > 1.2 * shortest && shortest < shortest_limit &&
          (!limit || remove_node_within(pl, static_cast<unsigned>(k_short), limit, pi, ci))) {
        if (!limit) pl.remove_node(static_cast<unsigned>(k_short));
        ++count;
      }
    }
  }
  d.update_n_polies_and_ent();
  return count;
}

double text_speck_side(double letter_height) {
  // Zero, negative, NaN or infinite heights give 0.
  if (!(letter_height > 0) || !std::isfinite(letter_height)) return 0;
  return std::min(letter_height / TEXT_SPECK_SHARE, QUATERINCH / 2);
}

namespace {

// Contours and parts of less area than `area`, then the node rules with
// `length` for the short lines, held to move no outline by more than
// `max_shift` when it is given (>= 0).
cleanup_counts run_chain(const std::vector<int>& rules, drawing& d, double area, double length,
                         double max_shift = -1) {
  cleanup_counts c;
  c.contours = remove_small_polylines22(area, d);
  const std::size_t parts = d.parts.size();
  d.removeallwithsmallarea(area);
  // Parts removed, counted as the drop in the number of parts.
  c.parts = static_cast<int>(parts - d.parts.size());
  d.update_n_polies_and_ent();
  const int entities = d.n_entities;
  std::unique_ptr<node_shift_limit> limit;
  if (max_shift >= 0) limit = std::make_unique<node_shift_limit>(d, max_shift);
  remove_pointsCCC(d, length, limit.get());
  for (int rule : rules) remove_pointsAAA(rule, length, d, limit.get());
  // Nodes removed, counted as entities lost across both node passes.
  c.nodes = entities - d.n_entities;
  if (limit) c.largest_shift = limit->largest;
  return c;
}

}  // namespace

cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d) {
  const double q = QUATERINCH;
  // Area limit a quarter inch squared, short-side limit half of it.
  return run_chain(rules, d, q * q, q / 2);
}

cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d, double speck_side) {
  return run_chain(rules, d, speck_side * speck_side, speck_side);
}

cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d, double speck_side, double max_shift) {
  return run_chain(rules, d, speck_side * speck_side, speck_side, max_shift);
}

// The same 0.01 divided by 25.4 when TABLE_im is not 1.
double text_max_shift() { return TABLE_im == 1 ? 0.01 : 0.01 / 25.4; }
