#include "gap_chain.h"

#include <cstddef>

#include "chain_loops.h"
#include "corner_join.h"
#include "entity.h"
#include "geom_contour.h"
#include "geom_points.h"
#include "geom_text.h"
#include "self_contact.h"

namespace {

// Whether the polyline string crosses itself, by the G-code's own test.
bool chain_crosses_itself(const std::string& chain) {
  std::vector<entity> contour;
  for (const std::string& e : polyline_pieces(chain)) contour.push_back(convert_from_string(e));
  return contour_crosses_itself(contour);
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
    const double d = calc_distance(endX(e[i]), endY(e[i]), startX(next), startY(next));
    gap[i] = d > SAME_POINT && d < tol;
    gaps += gap[i];
  }
  // Every joint meets, or the chain stays open where it meets nothing:
  // there is no corner to close.
  if (gaps == 0) return false;
  const std::string joined = join_at_corners(chain, tol);
  const bool closes = calc_distance(startX(e.front()), startY(e.front()), endX(e.back()), endY(e.back())) < tol;
  if (gaps < 2 || !closes || !chain_crosses_itself(joined)) {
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
  chain = std::move(pieces.front());
  for (std::size_t k = 1; k < pieces.size(); ++k) more.push_back(std::move(pieces[k]));
  return true;
}
