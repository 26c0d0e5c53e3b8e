/*
 * Text transforms on entity strings and construction rows: moving entities and contours by an
 * offset, scaling the whole construction, and finding the part-list element end nearest a click.
 * Moved or scaled numbers are written back with numtext::f6, six decimals, and a result that is
 * not finite gives "" or false rather than a row. scale_all works in two passes so that no list
 * changes unless every row passes.
 */
#include "cadtext.h"

#include <cmath>

#include "cadrows.h"
#include "geom_points.h"
#include "geom_text.h"
#include "numtext.h"
#include "strutil.h"

namespace {

// Single blanks between numbers, the separator the rows are split at.
std::string join6(std::initializer_list<double> v) {
  std::string s;
  for (double d : v) {
    if (!s.empty()) s += " ";
    s += numtext::f6(d);
  }
  return s;
}

}  // namespace

std::string movedxdy(const std::string& s, double dx, double dy) {
  std::vector<std::string> w = split(s, ' ');
  // Arc: words 0, 1 and 7 to 10 move by the offset, words 2 to 5 are kept as numbers and word 6 is
  // copied unread.
  if (is_any(s, "A")) {
    double p[10];
    if (!entity_numbers(w, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}, p)) return std::string();
    double xc = p[0] + dx, yc = p[1] + dy, x1 = p[6] + dx, y1 = p[7] + dy, x2 = p[8] + dx,
           y2 = p[9] + dy;
    if (!all_finite({xc, yc, x1, y1, x2, y2})) return std::string();
    return join6({xc, yc, p[2], p[3], p[4], p[5]}) + " " + w[6] + " " + join6({x1, y1, x2, y2}) +
           " A";
  }
  // Line-type entity: words 0, 1 and 3, 4 move; words 2 and 5 are kept.
  if (is_any(s, "D")) {
    double p[6];
    if (!entity_numbers(w, {0, 1, 2, 3, 4, 5}, p)) return std::string();
    double x1 = p[0] + dx, y1 = p[1] + dy, x2 = p[3] + dx, y2 = p[4] + dy;
    if (!all_finite({x1, y1, x2, y2})) return std::string();
    return join6({x1, y1, p[2], x2, y2, p[5]}) + " D";
  }
  if (is_any(s, "K")) {
    // A full circle moves by its centre, so that a circle contour survives
    // the clipboard.
    double p[5];
    // Only words 0 and 1 move; word 5 is copied, so the circle needs six words.
    if (!entity_numbers(w, {0, 1, 2, 3, 4}, p) || w.size() < 6) return std::string();
    double xc = p[0] + dx, yc = p[1] + dy;
    if (!all_finite({xc, yc})) return std::string();
    return join6({xc, yc, p[2], p[3], p[4]}) + " " + w[5] + " K";
  }
  // Any other entity type gives "".
  return std::string();
}

std::string movepolydxdy(const std::string& s, double dx, double dy) {
  std::string out;
  // Each piece's result is followed by "|", so the output always ends with a separator and a piece
  // that cannot be moved leaves an empty field.
  for (const std::string& piece : split(s, '|')) out += movedxdy(piece, dx, dy) + "|";
  return out;
}

namespace {

// A construction row with fields 1 .. count times f, or false when the row
// cannot be read or a product is not finite.
bool scaled_row(const std::string& row, int count, double f, std::string& out) {
  std::vector<double> v;
  if (!cad_row_numbers(row, count, v)) return false;
  // The name word is kept as it was; only the numbers are scaled.
  out = split(row, ' ')[0];
  for (double d : v) {
    double p = d * f;
    if (!std::isfinite(p)) return false;
    out += " " + numtext::f6(p);
  }
  return true;
}

}  // namespace

bool scale_all(double f, cadlist& circles, cadlist& points, cadlist& lines) {
  if (!std::isfinite(f) || !(f > 0) || !std::isfinite(imageBOX * f)) return false;
  struct job {
    cadlist* list;
    int count;
  };
  // Numbers scaled per row: 3 for a circle, 4 for a line, 2 for a point or grid row.
  const job jobs[] = {{&circles, 3}, {&lines, 4}, {&points, 2}};
  // Every product is checked before any row changes, so the construction is
  // scaled whole or not at all.
  std::vector<std::vector<std::string>> rows;
  for (const job& j : jobs) {
    std::vector<std::string> r;
    for (const std::string& row : j.list->rows) {
      std::vector<double> v;
      std::string s;
      // Example with f = 2: "C3 1 2 0.5" becomes "C3 2.000000 4.000000 1.000000"; a row that
      // cannot be read is kept unchanged.
      if (scaled_row(row, j.count, f, s))
        r.push_back(s);
      else if (cad_row_numbers(row, j.count, v))
        return false;  // readable but overflowing
      else
        r.push_back(row);
    }
    rows.push_back(r);
  }
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t i = 0; i < rows[k].size(); ++i)
      jobs[k].list->replace(static_cast<int>(i + 1), rows[k][i]);
  // imageBOX is scaled with the rows so the background keeps its size against the construction.
  imageBOX = imageBOX * f;
  return true;
}

void tab2mouseklik(const cadlist& parts, double x, double y, std::string& type, int& row,
                   int& element, double& px, double& py, std::vector<entity>& entities) {
  // Only the end words of line pieces (3, 4) and arc pieces (9, 10) are candidates, and only those
  // closer than 100000; on equal distance the first found wins.
  double best = 100000.0;
  int best_row = -1, best_element = -1;
  double bx = 0, by = 0;
  for (int i = 1; i <= parts.size(); ++i) {
    std::vector<std::string> f = split(parts.text(i), '#');
    if (f.size() < 3) continue;
    std::vector<std::string> pieces = split(f[2], '|');
    for (std::size_t j = 0; j < pieces.size(); ++j) {
      std::vector<std::string> w = split(pieces[j], ' ');
      double p[2];
      bool offered = false;
      if (is_any(pieces[j], "D"))
        offered = entity_numbers(w, {3, 4}, p);
      else if (is_any(pieces[j], "A"))
        offered = entity_numbers(w, {9, 10}, p);
      if (!offered) continue;
      double d = calc_distance(x, y, p[0], p[1]);
      if (d < best) {
        best = d;
        bx = p[0];
        by = p[1];
        best_row = i;
        best_element = static_cast<int>(j);
      }
    }
  }
  // With no candidate, row and element are -1, entities is empty, and type, px and py are left as
  // they were.
  row = best_row;
  element = best_element;
  entities.clear();
  if (best_row < 0) return;
  px = bx;
  py = by;
  std::vector<std::string> f = split(parts.text(best_row), '#');
  // type is the row's cut field; entities holds every piece of the row, so element, counted from
  // 0, indexes into it.
  type = f[1];
  for (const std::string& piece : split(f[2], '|')) {
    entity e;
    e.fill_entity_from_string(piece);
    entities.push_back(e);
  }
}
