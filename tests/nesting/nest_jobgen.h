// A generated millimetre job for the nesting tests and the nesting
// benchmark: rectangles, L-shapes and rings of 20 to 200 mm from a fixed
// seed with our own generator (the standard distributions differ between
// libraries), laid out in rows and parked above the sheet as the nesting
// command parks them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "entity.h"
#include "numtext.h"
#include "settings.h"

namespace nestgen {

// 64-bit linear congruential generator; uniform numbers from its top 53 bits.
struct Rng {
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed) {}
  double uniform(double a, double b) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * static_cast<double>(s >> 11) * (1.0 / 9007199254740992.0);
  }
};

inline std::string n6(double v) { return numtext::f6(v); }

// A closed contour of lines through the points.
inline polyline lines_contour(const std::vector<std::pair<double, double>>& pts, const std::string& cut) {
  polyline pl;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    pl.append(convert_from_string(n6(a.first) + " " + n6(a.second) + " 0 " + n6(b.first) + " " +
                                  n6(b.second) + " 0 D"));
  }
  pl.cut_type = cut;
  return pl;
}

inline polyline circle_contour(double xc, double yc, double r, const std::string& dir, const std::string& cut) {
  polyline pl;
  pl.append(convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " 0 " + dir + " K"));
  pl.cut_type = cut;
  return pl;
}

// The stored values the sheet view would leave: box, area, lead, counts.
inline void finish(part& p) {
  for (polyline& pl : p.polylines) {
    pl.update_n_entities();
    pl.compute_box_from_contour();
    pl.kalkarea();
    pl.findbestposition4lead();
  }
  p.update_limits();
}

// Outside contours run clockwise, holes counter-clockwise.
inline part rect_part(double x, double y, double w, double h) {
  part p;
  p.append(lines_contour({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}, "OUTSIDE"));
  finish(p);
  return p;
}

inline part l_part(double x, double y, double w, double h, double t) {
  part p;
  p.append(lines_contour({{x, y}, {x, y + h}, {x + t, y + h}, {x + t, y + t}, {x + w, y + t}, {x + w, y}},
                         "OUTSIDE"));
  finish(p);
  return p;
}

inline part ring_part(double x, double y, double d) {
  part p;
  const double r = d / 2;
  p.append(circle_contour(x + r, y + r, r * 0.5, "+", "INSIDE"));
  p.append(circle_contour(x + r, y + r, r, "-", "OUTSIDE"));
  finish(p);
  return p;
}

// Moves every part so that their common box starts at (x, y).
inline void park(drawing& d, double x, double y) {
  d.update_limits();
  const double mx = x - d.xmin, my = y - d.ymin;
  for (part& p : d.parts) {
    p.move_it(mx, my);
    finish(p);
  }
  d.update_limits();
}

// n parts of 20 to 200 mm, parked above the sheet.
inline drawing make_job(unsigned n, std::uint64_t seed) {
  Rng rng(seed);
  drawing d;
  double x = 0, y = 0, row = 0;
  for (unsigned i = 0; i < n; ++i) {
    const double kind = rng.uniform(0, 3);
    const double w = rng.uniform(20, 200), h = rng.uniform(20, 200);
    const double size_x = kind < 2 ? w : h;
    if (x + size_x > 3000) {
      x = 0;
      y += row + 20;
      row = 0;
    }
    if (kind < 1) {
      d.append(rect_part(x, y, w, h));
    } else if (kind < 2) {
      d.append(l_part(x, y, w, h, std::min(w, h) * rng.uniform(0.25, 0.6)));
    } else {
      d.append(ring_part(x, y, h));
    }
    x += size_x + 20;
    row = std::max(row, h);
  }
  park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

// n parts that are copies of `kinds` generated parts (copy i of kind i %
// kinds), laid out in rows 20 apart and parked above the sheet, as a job of
// many equal parts is.
inline drawing make_copies_job(unsigned n, unsigned kinds, std::uint64_t seed) {
  const drawing originals = make_job(kinds, seed);
  drawing d;
  double x = 0, y = 0, row = 0;
  for (unsigned i = 0; i < n; ++i) {
    part p = originals.parts[i % kinds];
    const double w = p.xmax - p.xmin, h = p.ymax - p.ymin;
    if (x + w > 3000) {
      x = 0;
      y += row + 20;
      row = 0;
    }
    p.move_it(x - p.xmin, y - p.ymin);
    finish(p);
    d.append(p);
    x += w + 20;
    row = std::max(row, h);
  }
  park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

// A spur gear of `teeth` teeth round (xc, yc): outer radius r, root radius
// 0.8 r, each tooth of four lines (root, flank, tip, flank), clockwise, with
// a round bore of 0.2 r.
inline part gear_part(double xc, double yc, double r, int teeth) {
  constexpr double PI = 3.14159265358979323846;
  const double root = 0.8 * r;
  // Vertex angles within one tooth period: root start, flank start, tip
  // start, tip end (the next tooth's root start closes the period).
  const double at[4][2] = {{0, 1}, {0.35, 1}, {0.5, 0}, {0.75, 0}};
  std::vector<std::pair<double, double>> pts;
  for (int t = 0; t < teeth; ++t) {
    for (const auto& v : at) {
      const double a = -2 * PI * (t + v[0]) / teeth;
      const double rr = v[1] ? root : r;
      pts.emplace_back(xc + rr * std::cos(a), yc + rr * std::sin(a));
    }
  }
  part p;
  p.append(circle_contour(xc, yc, 0.2 * r, "+", "INSIDE"));
  p.append(lines_contour(pts, "OUTSIDE"));
  finish(p);
  return p;
}

// n gears of diameter dmin to dmax with 26 to 40 teeth (104 to 160 lines),
// in rows, parked above the sheet.
inline drawing make_gear_job(unsigned n, std::uint64_t seed, double dmin, double dmax) {
  Rng rng(seed);
  drawing d;
  double x = 0, y = 0, row = 0;
  for (unsigned i = 0; i < n; ++i) {
    const double dia = rng.uniform(dmin, dmax);
    const int teeth = 26 + static_cast<int>(rng.uniform(0, 15));
    if (x + dia > 3000) {
      x = 0;
      y += row + 20;
      row = 0;
    }
    d.append(gear_part(x + dia / 2, y + dia / 2, dia / 2, teeth));
    x += dia + 20;
    row = std::max(row, dia);
  }
  park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

// An arc element about (xc, yc) from angle a1 to a2 (degrees), "+"
// counter-clockwise or "-" clockwise.
inline entity arc_element(double xc, double yc, double r, double a1, double a2, const std::string& dir) {
  constexpr double PI = 3.14159265358979323846;
  const double x1 = xc + r * std::cos(a1 * PI / 180), y1 = yc + r * std::sin(a1 * PI / 180);
  const double x2 = xc + r * std::cos(a2 * PI / 180), y2 = yc + r * std::sin(a2 * PI / 180);
  return convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) + " " + dir + " " +
                             n6(x1) + " " + n6(y1) + " " + n6(x2) + " " + n6(y2) + " A");
}

// A clockwise rectangle w by h with corners rounded to radius rr (a slot
// when rr is half the height: its short sides vanish).
inline polyline rounded_rect_contour(double x, double y, double w, double h, double rr) {
  polyline pl;
  auto line = [&](double ax, double ay, double bx, double by) {
    if (std::hypot(bx - ax, by - ay) < 1e-9) return;
    pl.append(convert_from_string(n6(ax) + " " + n6(ay) + " 0 " + n6(bx) + " " + n6(by) + " 0 D"));
  };
  line(x, y + rr, x, y + h - rr);
  pl.append(arc_element(x + rr, y + h - rr, rr, 180, 90, "-"));
  line(x + rr, y + h, x + w - rr, y + h);
  pl.append(arc_element(x + w - rr, y + h - rr, rr, 90, 0, "-"));
  line(x + w, y + h - rr, x + w, y + rr);
  pl.append(arc_element(x + w - rr, y + rr, rr, 360, 270, "-"));
  line(x + w - rr, y, x + rr, y);
  pl.append(arc_element(x + rr, y + rr, rr, 270, 180, "-"));
  pl.cut_type = "OUTSIDE";
  return pl;
}

// One part of the mixed job, of kind 0 to 8, about `size` across, with its
// box's lower left corner at (x, y); `w` and `h` return its box.
inline part mixed_part(int kind, double size, Rng& rng, double x, double y, double& w, double& h) {
  constexpr double PI = 3.14159265358979323846;
  part p;
  w = h = size;
  switch (kind) {
    case 0:  // ring
      return ring_part(x, y, size);
    case 1:  // disc
      p.append(circle_contour(x + size / 2, y + size / 2, size / 2, "-", "OUTSIDE"));
      break;
    case 2: {  // plate with two to four round holes
      h = size * rng.uniform(0.5, 1);
      const int holes = 2 + static_cast<int>(rng.uniform(0, 3));
      const double r = std::min(size / (2.5 * holes), h / 5);
      for (int i = 0; i < holes; ++i)
        p.append(circle_contour(x + size * (i + 0.5) / holes, y + h / 2, r, "+", "INSIDE"));
      p.append(lines_contour({{x, y}, {x, y + h}, {x + size, y + h}, {x + size, y}}, "OUTSIDE"));
      break;
    }
    case 3: {  // star of five to eight points
      const int points = 5 + static_cast<int>(rng.uniform(0, 4));
      const double r = size / 2, inner = r * rng.uniform(0.4, 0.6);
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < 2 * points; ++i) {
        const double a = PI / 2 - PI * i / points, rr = i % 2 ? inner : r;
        pts.emplace_back(x + r + rr * std::cos(a), y + r + rr * std::sin(a));
      }
      p.append(lines_contour(pts, "OUTSIDE"));
      break;
    }
    case 4:  // L shape
      h = size * rng.uniform(0.5, 1);
      return l_part(x, y, size, h, std::min(size, h) * rng.uniform(0.25, 0.6));
    case 5:  // rounded rectangle
      h = size * rng.uniform(0.4, 1);
      p.append(rounded_rect_contour(x, y, size, h, std::min(size, h) * rng.uniform(0.1, 0.3)));
      break;
    case 6:  // slot
      h = size * rng.uniform(0.15, 0.35);
      p.append(rounded_rect_contour(x, y, size, h, h / 2));
      break;
    case 7: {  // plate with a notch in its upper side
      h = size * rng.uniform(0.5, 1);
      const double a = size * rng.uniform(0.2, 0.4), b = size * rng.uniform(0.6, 0.8), d = h * rng.uniform(0.2, 0.5);
      p.append(lines_contour({{x, y}, {x, y + h}, {x + a, y + h}, {x + a, y + h - d}, {x + b, y + h - d},
                              {x + b, y + h}, {x + size, y + h}, {x + size, y}},
                             "OUTSIDE"));
      break;
    }
    default:  // gear
      return gear_part(x + size / 2, y + size / 2, size / 2, 26 + static_cast<int>(rng.uniform(0, 15)));
  }
  finish(p);
  return p;
}

// Parts laid out in rows 3000 wide and 20 apart: `start` moves to the next
// row when a part `w` wide does not fit in this one, `advance` goes past a
// part w by h.
struct RowLayout {
  double x = 0, y = 0, row = 0;
  void start(double w) {
    if (x + w > 3000) {
      x = 0;
      y += row + 20;
      row = 0;
    }
  }
  void advance(double w, double h) {
    x += w + 20;
    row = std::max(row, h);
  }
};

// n parts of 20 to `largest` mm of nine kinds in turn (ring, disc, plate
// with holes, star, L shape, rounded rectangle, slot, notched plate, gear),
// every fifth a copy of the one before, in rows, parked above the sheet;
// `area` returns the sum of their boxes' areas.
inline drawing make_mixed_job(unsigned n, std::uint64_t seed, double largest, double& area) {
  Rng rng(seed);
  drawing d;
  RowLayout rows;
  area = 0;
  int kind = 0;
  double size = 0;
  std::uint64_t state = 0;
  for (unsigned i = 0; i < n; ++i) {
    if (i % 5 == 4) {
      // A copy: the same kind, size and choices as the one before.
      rng.s = state;
    } else {
      kind = static_cast<int>(rng.uniform(0, 9));
      size = rng.uniform(20, largest);
      state = rng.s;
    }
    rows.start(size);
    double w = 0, h = 0;
    d.append(mixed_part(kind, size, rng, rows.x, rows.y, w, h));
    area += w * h;
    rows.advance(w, h);
  }
  park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

// Parts of lines cut along, for the nesting of line work: a straight line
// of length `size` at angle `a` (radians), an open arc of diameter `size`
// from a1 over `span` degrees counter-clockwise, a whole circle of diameter
// `size` cut along it (a ring of line), and for comparison plates of the
// same sizes: the box of the straight line, a strip 1 mm wide along it, and
// the disc of the circle.  Each starts near (x, y); `w` and `h` return its
// box.
enum class LineKind { Line, Arc, Ring, Plate, Strip, Disc };

inline part line_kind_part(LineKind kind, double size, Rng& rng, double x, double y, double& w, double& h) {
  constexpr double PI = 3.14159265358979323846;
  part p;
  polyline pl;
  pl.cut_type = "CENTRE";
  const double a = rng.uniform(0, PI);
  const double a1 = rng.uniform(0, 360), span = rng.uniform(30, 300);
  switch (kind) {
    case LineKind::Line: {
      const double c = std::fabs(std::cos(a)), s = std::sin(a);
      w = size * c;
      h = size * s;
      const double x0 = std::cos(a) < 0 ? x + w : x;
      pl.append(convert_from_string(n6(x0) + " " + n6(y) + " 0 " + n6(x0 + size * std::cos(a)) + " " +
                                    n6(y + size * s) + " 0 D"));
      break;
    }
    case LineKind::Arc:
      w = h = size;
      pl.append(arc_element(x + size / 2, y + size / 2, size / 2, a1, std::fmod(a1 + span, 360.0), "+"));
      break;
    case LineKind::Ring:
      w = h = size;
      pl = circle_contour(x + size / 2, y + size / 2, size / 2, "-", "CENTRE");
      break;
    case LineKind::Plate:
      w = size * std::fabs(std::cos(a));
      h = size * std::sin(a);
      w = std::max(w, 1.0);
      h = std::max(h, 1.0);
      return rect_part(x, y, w, h);
    case LineKind::Strip: {
      // Clockwise: up the left side first.
      const double c = std::cos(a), s = std::sin(a), x0 = c < 0 ? x - size * c : x;
      w = size * std::fabs(c);
      h = size * s;
      p.append(lines_contour({{x0, y}, {x0 - s, y + c}, {x0 - s + size * c, y + c + size * s}, {x0 + size * c, y + size * s}},
                             "OUTSIDE"));
      finish(p);
      return p;
    }
    case LineKind::Disc:
      w = h = size;
      pl = circle_contour(x + size / 2, y + size / 2, size / 2, "-", "OUTSIDE");
      break;
  }
  p.append(pl);
  finish(p);
  return p;
}

// n parts of one kind of line work, 20 to 200 mm across, in rows, parked
// above the sheet.
inline drawing make_line_job(LineKind kind, unsigned n, std::uint64_t seed) {
  Rng rng(seed);
  drawing d;
  RowLayout rows;
  for (unsigned i = 0; i < n; ++i) {
    const double size = rng.uniform(20, 200);
    rows.start(size);
    double w = 0, h = 0;
    d.append(line_kind_part(kind, size, rng, rows.x, rows.y, w, h));
    rows.advance(size, size);
  }
  park(d, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
  d.update_n_polies_and_ent();
  return d;
}

// Settings of the unit (0 inch, 1 millimetre) with a sheet of w by h on
// a table twice its size.
inline void unit_and_sheet(int unit, double w, double h) {
  TABLE_im = unit;
  setoptions2();
  clipperscale = unit == 0 ? 1000 : 100;
  MATERIAL_w = w;
  MATERIAL_h = h;
  TABLE_w = 2 * w;
  TABLE_h = 2 * h;
}

inline void millimetre_sheet(double w, double h) { unit_and_sheet(1, w, h); }

}  // namespace nestgen
