#include "geom_contour.h"

#include <cmath>
#include <vector>

#include "chain_loops.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "geom_text.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace {

using chord = FlatChord;

// The chords of a segment string; false when a non-empty piece has no four
// finite numbers.  Empty pieces (doubled bars) carry nothing.
// The pieces and items are cut as polyline_pieces and entity_items cut
// them, and read as entity_numbers reads them, without building the lists.
bool read_chords(const std::string& s, std::vector<chord>& out) {
  std::string items[4];
  bool good = true;
  for_each_piece(s.data(), s.size(), '|', [&](const char* piece, std::size_t len) {
    if (!good || len == 0) return;
    double v[4];
    good = split_first(piece, len, ' ', items, 4);
    for (int k = 0; k < 4 && good; ++k) {
      v[k] = numtext::to_double(items[k], &good);
      good = good && std::isfinite(v[k]);
    }
    if (good) out.push_back({v[0], v[1], v[2], v[3]});
  });
  return good;
}

// Type of an entity string for the end-point functions: whole items,
// circle, then line, then arc.
char end_type(const std::vector<std::string>& it) {
  if (it.size() > 6 && it[6] == "K") return 'K';
  if (it.size() > 6 && it[6] == "D") return 'D';
  if (it.size() > 11 && it[11] == "A") return 'A';
  return 0;
}

// Type for the middle-point functions: containment of "A", "D", "K" in
// this order.
char middle_type(const std::string& s) {
  if (is_any(s, "A")) return 'A';
  if (is_any(s, "D")) return 'D';
  if (is_any(s, "K")) return 'K';
  return 0;
}

// One coordinate of the start (want_end false) or end point, 0 for no known
// type or an item that is not a number.
double end_coord(const std::string& s, bool want_end, bool want_y) {
  std::vector<std::string> it = entity_items(s);
  double v[3];
  switch (end_type(it)) {
    case 'K':
      if (want_y) return entity_numbers(it, {1}, v) ? v[0] : 0;
      return entity_numbers(it, {0, 3}, v) && all_finite({v[0] + v[1]}) ? v[0] + v[1] : 0;
    case 'D':
      return entity_numbers(it, {(want_end ? 3 : 0) + (want_y ? 1 : 0)}, v) ? v[0] : 0;
    case 'A':
      return entity_numbers(it, {(want_end ? 9 : 7) + (want_y ? 1 : 0)}, v) ? v[0] : 0;
  }
  return 0;
}

// The middle point, or (0, 0).
std::pair<double, double> middle(const std::string& s) {
  std::vector<std::string> it = entity_items(s);
  double v[5];
  double x = 0, y = 0;
  switch (middle_type(s)) {
    case 'A': {
      if (it.size() < 7 || !entity_numbers(it, {0, 1, 3, 4, 5}, v)) return {0, 0};
      double m = arc_factor2angle(v[3], v[4], it[6], 0.5);
      x = v[0] + v[2] * std::cos(m * GEO_DEG2RAD);
      y = v[1] + v[2] * std::sin(m * GEO_DEG2RAD);
      break;
    }
    case 'D':
      if (!entity_numbers(it, {0, 1, 3, 4}, v)) return {0, 0};
      x = (v[0] + v[2]) / 2;
      y = (v[1] + v[3]) / 2;
      break;
    case 'K':
      if (!entity_numbers(it, {0, 1, 3, 4}, v)) return {0, 0};
      x = v[0] + v[2] * std::cos(v[3] * GEO_DEG2RAD);
      y = v[1] + v[2] * std::sin(v[3] * GEO_DEG2RAD);
      break;
  }
  if (!all_finite({x, y})) return {0, 0};
  return {x, y};
}

}  // namespace

double polyarea(std::string s) {
  std::vector<chord> c;
  if (!read_chords(s, c)) return 0;
  return chords_area(c);
}

double chords_area(const std::vector<FlatChord>& c) {
  if (c.empty()) return 0;
  if (calc_distance(c.front()[0], c.front()[1], c.back()[2], c.back()[3]) > gTENTAU) return 0;
  // The contour as it is cut: a gap between one chord's end and the next
  // chord's start (ends the chaining joined over its tolerance, or rounded
  // apart) is crossed straight, and so is the gap from the last end back
  // to the first start.  Left out, such a gap would shift the sum by its
  // width times its height above the x axis, far from the origin enough to
  // turn the sign.  Where the points agree the gap adds nothing.
  double sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const FlatChord& k = c[i];
    const FlatChord& next = c[i + 1 < c.size() ? i + 1 : 0];
    sum += (k[1] + k[3]) / 2 * (k[2] - k[0]);
    if (k[2] != next[0]) sum += (k[3] + next[1]) / 2 * (next[0] - k[2]);
  }
  return std::isfinite(sum) ? sum : 0;
}

bool chords_enclose_no_area(const std::vector<FlatChord>& c, double area) {
  if (c.empty() || !std::isfinite(area)) return false;
  double length = 0;
  for (const FlatChord& k : c) length += calc_distance(k[0], k[1], k[2], k[3]);
  if (area == 0)
    return length > 0 && calc_distance(c.front()[0], c.front()[1], c.back()[2], c.back()[3]) <= SAME_POINT;
  return 2 * std::fabs(area) < gTENTHTAU * length;
}

bool encloses_no_area(const std::string& s, double area) {
  std::vector<chord> c;
  return read_chords(s, c) && chords_enclose_no_area(c, area);
}

int pip(std::string s, double x, double y) {
  std::vector<chord> c;
  if (!std::isfinite(x) || !std::isfinite(y) || !read_chords(s, c)) return 0;
  int count = 0;
  for (const auto& k : c) count += INTERSEKT(x, y, k[0], k[1], k[2], k[3]);
  return count % 2;
}

// Half-open in x: each chord covers its lower x and not its upper x,
// whichever way it runs, so a ray through a vertex counts once where the
// contour passes across and twice or never where it turns back.
int INTERSEKT(double px, double py, double x1, double y1, double x2, double y2) {
  double X = px + gTENTHTAU, Y = py + gTENTHTAU;
  if (x2 == x1) return 0;
  bool covers = (x1 <= X && X < x2) || (x2 <= X && X < x1);
  if (!covers) return 0;
  double yi = y1 + (y2 - y1) * (X - x1) / (x2 - x1);
  return yi > Y ? 1 : 0;
}

double startX(std::string s) { return end_coord(s, false, false); }
double startY(std::string s) { return end_coord(s, false, true); }
double endX(std::string s) { return end_coord(s, true, false); }
double endY(std::string s) { return end_coord(s, true, true); }
double middleX(std::string s) { return middle(s).first; }
double middleY(std::string s) { return middle(s).second; }

std::pair<double, double> tackaatkoef(std::string s, double k) {
  std::vector<std::string> it = entity_items(s);
  double v[5];
  std::pair<double, double> p{0, 0};
  switch (middle_type(s)) {
    case 'A':
      if (it.size() < 7 || !entity_numbers(it, {0, 1, 3, 4, 5}, v)) return {0, 0};
      p = arc_factor2point(v[0], v[1], v[2], v[3], v[4], it[6], k);
      break;
    case 'D':
      if (!entity_numbers(it, {0, 1, 3, 4}, v)) return {0, 0};
      PointOnLine3(v[0], v[1], v[2], v[3], k, p.first, p.second);
      break;
    default:
      break;
  }
  if (!all_finite({p.first, p.second})) return {0, 0};
  return p;
}
