#include "gap_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "chain_loops.h"
#include "corner_join.h"
#include "entity.h"
#include "geom_contour.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_text.h"
#include "self_contact.h"

namespace {

struct stroke {
  std::size_t at;  // the element's place in the chain
  double x1, y1, x2, y2, xmin, xmax;
};

// Whether the lines a and b, not neighbours in the chain, cross at a point
// inside both, farther than `snap` from each of their ends.
bool cross_inside(const stroke& a, const stroke& b, double snap) {
  double x, y;
  if (d_LL_(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y, snap) != 2) return false;
  for (const stroke* s : {&a, &b})
    if (calc_distance(x, y, s->x1, s->y1) <= snap || calc_distance(x, y, s->x2, s->y2) <= snap) return false;
  return true;
}

// Whether two lines of the drawn chain `e` that are not neighbours in it
// cross each other as drawn, at a point inside both: strokes drawn across
// each other.  A crossing that only the closing makes (a bridge over a gap,
// an end moved to its corner, an end touching another element) is none;
// neither is a crossing of neighbours, which meet at their corner, nor one
// of an arc.
bool strokes_cross(const std::vector<std::string>& e) {
  const std::size_t n = e.size();
  std::vector<stroke> lines;
  double size = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (entity_type_checked(e[i]) != "D") continue;
    stroke s{i, startX(e[i]), startY(e[i]), endX(e[i]), endY(e[i]), 0, 0};
    if (!std::isfinite(s.x1 + s.y1 + s.x2 + s.y2)) continue;
    s.xmin = std::min(s.x1, s.x2);
    s.xmax = std::max(s.x1, s.x2);
    size = std::max({size, std::fabs(s.x1), std::fabs(s.y1), std::fabs(s.x2), std::fabs(s.y2)});
    lines.push_back(s);
  }
  const double snap = std::max(SAME_POINT, 1e-6 * size);
  // A sweep along x: each line against the later ones that begin before it
  // ends.
  std::sort(lines.begin(), lines.end(), [](const stroke& a, const stroke& b) { return a.xmin < b.xmin; });
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size() && lines[j].xmin <= lines[i].xmax + snap; ++j) {
      const std::size_t p = lines[i].at, q = lines[j].at;
      const bool neighbours = p + 1 == q || q + 1 == p || (p + q == n - 1 && (p == 0 || q == 0));
      if (!neighbours && cross_inside(lines[i], lines[j], snap)) return true;
    }
  return false;
}

// Whether the polyline string crosses itself, by the G-code's own test.
bool chain_crosses_itself(const std::string& chain) {
  std::vector<entity> contour;
  for (const std::string& e : polyline_pieces(chain)) contour.push_back(convert_from_string(e));
  return contour_crosses_itself(contour);
}

// Whether the pieces of a chain, each on its own, are open contours: their
// ends lie farther apart than the tolerance, or the piece is one line
// (which closes nothing whatever its length).
bool all_open(const std::vector<std::string>& pieces, double tol) {
  for (const std::string& p : pieces) {
    const std::vector<std::string> e = polyline_pieces(p);
    const bool one_line = e.size() == 1 && entity_type_checked(e[0]) == "D";
    if (!one_line && !(calc_distance(startX(e.front()), startY(e.front()), endX(e.back()), endY(e.back())) > tol))
      return false;
  }
  return true;
}

}  // namespace

bool close_at_corners(std::string& chain, double tol, std::vector<std::string>& more) {
  const std::vector<std::string> e = polyline_pieces(chain);
  const std::size_t n = e.size();
  if (n < 2) return false;
  // gap[i]: the joint of element i with the next (the last one's with the
  // first) is bridged over a gap, its ends more than SAME_POINT but less
  // than the tolerance apart.
  std::vector<char> gap(n);
  std::size_t gaps = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& next = e[i + 1 < n ? i + 1 : 0];
    gap[i] = bridged_joint(endX(e[i]), endY(e[i]), startX(next), startY(next), tol);
    gaps += gap[i];
  }
  // Every joint meets, or the chain stays open where it meets nothing:
  // there is no corner to close.
  if (gaps == 0) return false;
  const std::string joined = join_at_corners(chain, tol);
  const bool closes = calc_distance(startX(e.front()), startY(e.front()), endX(e.back()), endY(e.back())) < tol;
  if (gaps < 2 || !closes || !chain_crosses_itself(joined) || !strokes_cross(e)) {
    chain = joined;
    return false;
  }
  // The pieces as drawn, each beginning after a gap: the first one at the
  // chain's first element when the closing joint is a gap, else after the
  // first gap inside the chain.
  std::size_t first = 0;
  while (!gap[(first + n - 1) % n]) ++first;
  std::vector<std::string> pieces(1);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (first + k) % n;
    pieces.back() += e[i] + "|";
    if (gap[i] && k + 1 < n) pieces.emplace_back();
  }
  // A piece that would close on itself is no open line: the chain stays.
  if (!all_open(pieces, tol)) {
    chain = joined;
    return false;
  }
  chain = std::move(pieces.front());
  for (std::size_t k = 1; k < pieces.size(); ++k) more.push_back(std::move(pieces[k]));
  return true;
}
