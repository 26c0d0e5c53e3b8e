#include "cleanup_tools.h"

#include <algorithm>
#include <cmath>

#include "drawing.h"
#include "settings.h"

namespace {

double chord_length(const entity& e) { return std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1)); }

}  // namespace

const std::vector<int> CLEANUP_RULES_IMPORT = {0, 0, 0, 1, 1, 2};
const std::vector<int> CLEANUP_RULES_TEXT = {0, 0, 0, 1, 1};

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
    for (int j = static_cast<int>(p.polylines.size()) - 2; j >= 0; --j) {
      if (std::fabs(p.polylines[j].area) < min) {
        p.remove(static_cast<unsigned>(j));
        ++count;
      }
    }
  }
  return count;
}

int remove_pointsAAA(int rule, double d, drawing& job) {
  job.update_n_polies_and_ent();
  int count = 0;
  for (part& p : job.parts) {
    if (p.selected) continue;
    for (polyline& real : p.polylines) {
      // The scan reads a copy taken before it; removals walk downwards and
      // change only entities k - 1 and later, so the copy stays in step
      // with every entity still to be read.
      const polyline pln = real;
      const int n = static_cast<int>(pln.entities.size());
      if (n > 7) {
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
          if (hit) {
            real.remove_node(static_cast<unsigned>(k));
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

int remove_pointsCCC(drawing& d, double shortest_limit) {
  d.update_n_polies_and_ent();
  int count = 0;
  for (part& p : d.parts) {
    if (p.selected) continue;
    for (polyline& pl : p.polylines) {
      const int n = static_cast<int>(pl.entities.size());
      if (n <= 7) continue;
      int k_short = n - 2;
      double shortest = chord_length(pl.entities[n - 2]);
      double longest = shortest;
      for (int k = n - 3; k >= 3; --k) {
        const double len = chord_length(pl.entities[k]);
        if (len < shortest) {
          shortest = len;
          k_short = k;
        }
        if (len > longest) longest = len;
      }
      if (longest > 1.2 * shortest && shortest < shortest_limit) {
        pl.remove_node(static_cast<unsigned>(k_short));
        ++count;
      }
    }
  }
  d.update_n_polies_and_ent();
  return count;
}

double text_speck_side(double letter_height) {
  if (!(letter_height > 0) || !std::isfinite(letter_height)) return 0;
  return std::min(letter_height / TEXT_SPECK_SHARE, QUATERINCH / 2);
}

namespace {

// Contours and parts of less area than `area`, then the node rules with
// `length` for the short lines.
cleanup_counts run_chain(const std::vector<int>& rules, drawing& d, double area, double length) {
  cleanup_counts c;
  c.contours = remove_small_polylines22(area, d);
  const std::size_t parts = d.parts.size();
  d.removeallwithsmallarea(area);
  c.parts = static_cast<int>(parts - d.parts.size());
  d.update_n_polies_and_ent();
  const int entities = d.n_entities;
  remove_pointsCCC(d, length);
  for (int rule : rules) remove_pointsAAA(rule, length, d);
  c.nodes = entities - d.n_entities;
  return c;
}

}  // namespace

cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d) {
  const double q = QUATERINCH;
  return run_chain(rules, d, q * q, q / 2);
}

cleanup_counts cleanup_chain(const std::vector<int>& rules, drawing& d, double speck_side) {
  return run_chain(rules, d, speck_side * speck_side, speck_side);
}
