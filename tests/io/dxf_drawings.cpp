/*
 * Builds DXF text for the generated drawings: small helpers turn one entity into its group-code
 * records, squares and mixed collect those records in a vector, shuffle them with their own seeded
 * generator, and file wraps them in one ENTITIES section. Every random choice comes from the raw
 * mt19937 output in a fixed call order, so a seed always yields the same text.
 */
#include "dxf_drawings.h"

#include <random>
#include <utility>
#include <vector>

#include "numtext.h"

namespace dxfdrawings {
namespace {

std::string num(double v) { return numtext::general(v, 10); }

// Fisher-Yates on the raw generator output (std::shuffle's order is the
// library's own).
template <class T>
void shuffle(std::vector<T>& v, std::mt19937& rng) {
  // Walks i from the size down to 2, swapping v[i-1] with v[rng() % i]; for three records that is
  // v[2] with one of v[0..2], then v[1] with v[0] or v[1]; an empty or one-record vector is left
  // as it is.
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng() % i]);
}

std::string line(double x1, double y1, double x2, double y2) {
  return "0\nLINE\n8\n0\n10\n" + num(x1) + "\n20\n" + num(y1) + "\n30\n0\n11\n" + num(x2) + "\n21\n" +
         num(y2) + "\n31\n0\n";
}

std::string arc(double xc, double yc, double r, double a1, double a2) {
  return "0\nARC\n8\n0\n10\n" + num(xc) + "\n20\n" + num(yc) + "\n30\n0\n40\n" + num(r) + "\n50\n" +
         num(a1) + "\n51\n" + num(a2) + "\n";
}

std::string circle(double x, double y, double r) {
  return "0\nCIRCLE\n8\n0\n10\n" + num(x) + "\n20\n" + num(y) + "\n30\n0\n40\n" + num(r) + "\n";
}

struct V {
  double x, y, b;
};

// Group 90 carries the vertex count and 70 the closed flag (1 closed, 0 open).
std::string lwpolyline(const std::vector<V>& v, bool closed) {
  std::string s = "0\nLWPOLYLINE\n5\nA1\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n" +
                  std::to_string(v.size()) + "\n70\n" + (closed ? "1" : "0") + "\n";
  for (const V& p : v) {
    s += "10\n" + num(p.x) + "\n20\n" + num(p.y) + "\n";
    // A zero bulge is a straight side and writes no 42 group.
    if (p.b != 0) s += "42\n" + num(p.b) + "\n";
  }
  return s;
}

std::string file(const std::vector<std::string>& records) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (const std::string& r : records) s += r;
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

}  // namespace

std::string squares(int n_records, unsigned seed) {
  std::vector<std::string> recs;
  // Each plate takes eight lines (two squares of four), so a remainder is dropped: 100 records
  // give 12 plates and 96 lines.
  const int plates = n_records / 8;
  // The loop below leaves cols at the largest c with c*c <= plates and never below 1: 12 plates
  // give 3 columns.
  int cols = 1;
  while ((cols + 1) * (cols + 1) <= plates) ++cols;
  std::mt19937 rng(seed);
  auto square = [&](double x, double y, double s) {
    const double p[5][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
    for (int i = 0; i < 4; ++i) {
      // Each side is drawn forwards or backwards by a coin flip, so the lines do not run head to
      // tail.
      if (rng() % 2) recs.push_back(line(p[i + 1][0], p[i + 1][1], p[i][0], p[i][1]));
      else recs.push_back(line(p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]));
    }
  };
  for (int i = 0; i < plates; ++i) {
    // Plates sit 30 apart; the 20-wide outline holds a 10-wide hole inset by 5.
    const double x = (i % cols) * 30.0, y = (i / cols) * 30.0;
    square(x, y, 20);
    square(x + 5, y + 5, 10);
  }
  shuffle(recs, rng);
  return file(recs);
}

std::string mixed(int n_records, unsigned seed) {
  std::vector<std::string> recs;
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // About ten records a plate.
  const int plates = std::max(1, n_records / 10);
  int cols = 1;
  while ((cols + 1) * (cols + 1) <= plates) ++cols;
  auto add_line = [&](double x1, double y1, double x2, double y2) {
    if (pick(2)) recs.push_back(line(x2, y2, x1, y1));
    else recs.push_back(line(x1, y1, x2, y2));
  };
  // The size is checked only before each plate, which adds ten records plus up to two extra, so
  // the total can pass n_records; at most 4 * plates plates are drawn.
  for (int i = 0; static_cast<int>(recs.size()) < n_records && i < 4 * plates; ++i) {
    // The corner is nudged by 0 to 1.5 in steps of 0.25.
    const double x = (i % cols) * 60.0 + pick(7) * 0.25, y = (i / cols) * 60.0 + pick(7) * 0.25;
    const double w = 40 + pick(9), h = 30 + pick(11), r = 2 + pick(4) * 0.5;
    // Rounded outline: four lines and four quarter arcs.
    add_line(x + r, y, x + w - r, y);
    add_line(x + w, y + r, x + w, y + h - r);
    add_line(x + w - r, y + h, x + r, y + h);
    add_line(x, y + h - r, x, y + r);
    recs.push_back(arc(x + w - r, y + r, r, 270, 360));
    recs.push_back(arc(x + w - r, y + h - r, r, 0, 90));
    recs.push_back(arc(x + r, y + h - r, r, 90, 180));
    recs.push_back(arc(x + r, y + r, r, 180, 270));
    // A slot: two lines and two half turns, either way round.
    const double sx = x + 5, sy = y + 5, sl = 10 + pick(5), sw = 4;
    // A bulge of 1 or -1 makes each rounded end a half turn; the vertex order is chosen to match
    // the bulge's sign.
    const double b = pick(2) ? 1 : -1;
    if (b > 0)
      recs.push_back(lwpolyline({{sx, sy, 0}, {sx + sl, sy, b}, {sx + sl, sy + sw, 0}, {sx, sy + sw, b}}, true));
    else
      recs.push_back(lwpolyline({{sx, sy + sw, 0}, {sx + sl, sy + sw, b}, {sx + sl, sy, 0}, {sx, sy, b}}, true));
    // A bulged polygon: gentle, large and negative bulges.
    const double px = x + 22, py = y + 8;
    // The trailing 0.0 lets a side come out straight.
    const double bulges[] = {0.2, -0.3, 0.5, -1.0, -0.05, 0.0};
    recs.push_back(lwpolyline({{px, py, bulges[pick(6)]},
                               {px + 10, py, bulges[pick(6)]},
                               {px + 12, py + 8, bulges[pick(6)]},
                               {px + 3, py + 12, 0}},
                              true));
    // Cases 0 to 3 each come up one time in eight; in the other half of the plates no extra record
    // is added.
    switch (pick(8)) {
      case 0:  // a round hole
        recs.push_back(circle(x + 10, y + 20, 3 + pick(3) * 0.5));
        break;
      case 1:  // an island in the slot-free corner's hole
        recs.push_back(circle(x + 10, y + 22, 5));
        recs.push_back(circle(x + 10, y + 22, 2));
        break;
      case 2:  // the round hole drawn twice
        recs.push_back(circle(x + 9, y + 21, 3));
        recs.push_back(circle(x + 9, y + 21, 3));
        break;
      case 3:  // an open chain of a line and an arc
        add_line(x + 4, y + 16, x + 12, y + 16);
        recs.push_back(arc(x + 12, y + 19, 3, 270, 0));
        break;
      default:
        break;
    }
  }
  shuffle(recs, rng);
  return file(recs);
}

}  // namespace dxfdrawings
