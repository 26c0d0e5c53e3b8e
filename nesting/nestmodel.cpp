#include "nestmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "drawing.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "numtext.h"
#include "part.h"
#include "geom_points.h"
#include "geom_text.h"
#include "settings.h"
#include "strutil.h"

const char* const NEST_NEW = "NEW";
const char* const NEST_SELECTED = "SELECTED";
const char* const NEST_NESTED = "NESTED";
const char* const NEST_CANCELED = "CANCELED";

const char* const NEST_NO_ROOM = "no room on the sheet in any of the four orientations";
const char* const NEST_REFUSED =
    "its outline was refused (empty, unreadable, or beyond the reach of the clipping coordinates)";

WWpart wpart;
WWdrw wdrw, bestwdrw;
double nest_outline_offset = 0;
seg seg1;

namespace {

// Start values of every smallest / largest search of the nesting.
constexpr double BOX_LOW_START = 111111;
constexpr double BOX_HIGH_START = -111111;

// Outlines up to this many characters are never thinned.
constexpr std::size_t THIN_ABOVE = 3000;

}  // namespace

std::vector<seg> outline_chords(const std::string& s, bool* complete) {
  std::vector<seg> out;
  if (complete) *complete = true;
  for (const std::string& piece : split(s, '|')) {
    double v[4];
    if (!entity_numbers(entity_items(piece), {0, 1, 2, 3}, v)) {
      if (complete) *complete = false;
      continue;
    }
    out.push_back(seg{v[0], v[1], v[2], v[3]});
  }
  return out;
}

bool to_clipper_unit(double v, ClipperLib::cInt& out) {
  out = 0;
  const double p = v * clipperscale;
  // Truncation toward zero keeps every value above -2^31 - 1 and below 2^31.
  if (!std::isfinite(p) || p <= -2147483649.0 || p >= 2147483648.0) return false;
  out = static_cast<std::int32_t>(p);
  return true;
}

// ---------------------------------------------------------------- WWpart

void WWpart::place(double x, double y, double& ox, double& oy) const {
  mov_rot_point(x, y, dx, dy, angle * NEST_DEG2RAD, cx, cy, &ox, &oy);
}

void nest_placed_box(const WWpart& p, const std::vector<seg>& chords, double angle, NestBox& box) {
  box.xmin = box.ymin = BOX_LOW_START;
  box.xmax = box.ymax = BOX_HIGH_START;
  const double a = angle * NEST_DEG2RAD;
  for (const seg& c : chords) {
    double x = 0, y = 0;
    mov_rot_point(c.x2, c.y2, p.dx, p.dy, a, p.cx, p.cy, &x, &y);
    if (x < box.xmin) box.xmin = x;
    if (x > box.xmax) box.xmax = x;
    if (y < box.ymin) box.ymin = y;
    if (y > box.ymax) box.ymax = y;
  }
}

bool nest_placed_path(const WWpart& p, const std::vector<seg>& chords, double angle,
                      ClipperLib::cInt sign, ClipperLib::Path& out) {
  out.clear();
  out.reserve(chords.size());
  const double a = angle * NEST_DEG2RAD;
  for (const seg& c : chords) {
    double x = 0, y = 0;
    mov_rot_point(c.x1, c.y1, p.dx, p.dy, a, p.cx, p.cy, &x, &y);
    ClipperLib::cInt X = 0, Y = 0;
    if (!to_clipper_unit(x, X) || !to_clipper_unit(y, Y)) {
      out.clear();
      return false;
    }
    out.emplace_back(sign * X, sign * Y);
  }
  return true;
}

void WWpart::refresh_min_max() {
  NestBox b;
  nest_placed_box(*this, outline_chords(outline), angle, b);
  xmin = b.xmin;
  xmax = b.xmax;
  ymin = b.ymin;
  ymax = b.ymax;
}

// The placed start points in Clipper units into `out`, each coordinate
// multiplied by `sign` after the truncation; nothing for an outline with a
// chord that cannot be read.
static bool placed_clipper_path(const WWpart& p, ClipperLib::cInt sign, ClipperLib::Path& out) {
  bool complete = true;
  std::vector<seg> chords = outline_chords(p.outline, &complete);
  if (!complete) {
    out.clear();
    return false;
  }
  return nest_placed_path(p, chords, p.angle, sign, out);
}

bool WWpart::convert2clipperpath() { return placed_clipper_path(*this, 1, path); }

bool WWpart::convert2clipperpathandinvert() { return placed_clipper_path(*this, -1, inv_path); }

void WWpart::convert2clipperBOTH() {
  if (status == NEST_NESTED) {
    convert2clipperpath();
  } else if (status == NEST_SELECTED) {
    convert2clipperpathandinvert();
  }
}

// ---------------------------------------------------------------- WWdrw model

void WWdrw::convert2clipperMAT() {
  sheet_path.clear();
  ClipperLib::cInt x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const double m = margin > 0 && std::isfinite(margin) ? margin : 0;
  if (!to_clipper_unit(m, x0) || !to_clipper_unit(m, y0) || !to_clipper_unit(W - m, x1) ||
      !to_clipper_unit(H - m, y1))
    return;
  // The margin rounds inward: never less than asked.
  if (static_cast<double>(x0) < m * clipperscale) {
    ++x0;
    ++y0;
  }
  if (x1 <= x0 || y1 <= y0) return;
  sheet_path.emplace_back(x0, y0);
  sheet_path.emplace_back(x0, y1);
  sheet_path.emplace_back(x1, y1);
  sheet_path.emplace_back(x1, y0);
}

void WWdrw::refreshclipperdata() {
  for (WWpart& p : items) p.convert2clipperBOTH();
}

void WWdrw::remove_all() { items.clear(); }

void WWdrw::append(const WWpart& p) { items.push_back(p); }

// ---------------------------------------------------------------- filling

namespace {

constexpr double PI = 3.14159265358979323846;

// One chord "x1 y1 x2 y2|" with six decimals.
std::string chord_text(double x1, double y1, double x2, double y2) {
  return numtext::f6(x1) + " " + numtext::f6(y1) + " " + numtext::f6(x2) + " " + numtext::f6(y2) + "|";
}

// The chain from angle t0 to t0 + span (radians, signed) about (xc, yc)
// that never comes inside the circle of radius r: it starts and ends on the
// circle, and its inner vertices are the corners of the tangents at the k + 1
// equally spaced points of the span, at radius r / cos(step / 2).  Every
// chord therefore touches the circle from outside.  k is the least count
// whose step is at most `h` (the flattening step) and at most a quarter
// turn.  "" when a point is not finite.
std::string tangent_chain(double xc, double yc, double r, double t0, double span, double h) {
  const double quarter = PI / 2;
  const double limit = h < quarter ? h : quarter;
  double pieces = std::ceil(std::fabs(span) / limit - 1e-9);
  if (!(pieces >= 1)) pieces = 1;
  if (pieces > 2 * FLATTEN_MAX_N) pieces = 2 * FLATTEN_MAX_N;
  const long k = static_cast<long>(pieces);
  const double step = span / static_cast<double>(k);
  const double R = r / std::cos(step / 2);
  std::vector<std::pair<double, double>> pts;
  pts.reserve(static_cast<std::size_t>(k) + 2);
  pts.emplace_back(xc + r * std::cos(t0), yc + r * std::sin(t0));
  for (long i = 0; i < k; ++i) {
    const double t = t0 + (static_cast<double>(i) + 0.5) * step;
    pts.emplace_back(xc + R * std::cos(t), yc + R * std::sin(t));
  }
  pts.emplace_back(xc + r * std::cos(t0 + span), yc + r * std::sin(t0 + span));
  std::string out;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[i + 1];
    if (!std::isfinite(a.first) || !std::isfinite(a.second) || !std::isfinite(b.first) || !std::isfinite(b.second))
      return "";
    out += chord_text(a.first, a.second, b.first, b.second);
  }
  return out;
}

// Directional span of an arc in radians: from a1 to a2 counter-clockwise
// for "+", clockwise (negative) for "-", within one turn; a span that comes
// out as zero is a whole turn only when the end points differ, which they
// do not, so it stays zero.
double arc_span(const entity& e) {
  const double deg = PI / 180;
  double s = std::fmod(e.a2 - e.a1, 360.0);
  if (e.dir == "-") {
    if (s > 0) s -= 360;
  } else if (s < 0) {
    s += 360;
  }
  return s * deg;
}

// The points of a part's contours, the arcs and circles by the corners of
// chains that run outside them (tangent_chain at step h), so that the
// polygon of any of these points that holds them all holds the contours.
std::vector<std::pair<double, double>> part_points(const part& p, double h) {
  std::vector<std::pair<double, double>> pts;
  for (const polyline& pl : p.polylines) {
    for (const entity& e : pl.entities) {
      std::string chords;
      if (e.type == "D") {
        chords = chord_text(e.x1, e.y1, e.x2, e.y2);
      } else if (e.type == "K" && e.r > 0 && std::isfinite(e.r)) {
        chords = tangent_chain(e.xc, e.yc, e.r, e.a0 * PI / 180, 2 * PI, h);
      } else if (e.type == "A" && e.r > 0 && std::isfinite(e.r)) {
        chords = tangent_chain(e.xc, e.yc, e.r, e.a1 * PI / 180, arc_span(e), h);
        if (chords.empty()) chords = chord_text(e.x1, e.y1, e.x2, e.y2);
      }
      for (const seg& c : outline_chords(chords)) {
        pts.emplace_back(c.x1, c.y1);
        pts.emplace_back(c.x2, c.y2);
      }
    }
  }
  return pts;
}

// The convex hull of the points, counter-clockwise, without repeated or
// collinear points (one point for points that all coincide).
std::vector<std::pair<double, double>> convex_hull(std::vector<std::pair<double, double>> pts) {
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  const auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                        const std::pair<double, double>& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> h(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// A part of lines cut along only: contours, none of them its outline.
bool lines_only(const part& p) { return !p.polylines.empty() && !part_has_outline(p); }

}  // namespace

double nest_tool_reach(double off, double dist) {
  const double o = std::fabs(off), d = std::fabs(dist);
  return std::max(std::hypot(o + d, d), 2 * o);
}

bool nest_line_part_box(const part& p, double& xmin, double& xmax, double& ymin, double& ymax) {
  xmin = ymin = BOX_LOW_START;
  xmax = ymax = BOX_HIGH_START;
  const auto take = [&](double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  for (const polyline& pl : p.polylines) {
    for (const entity& e : pl.entities) {
      const bool round = (e.type == "K" || e.type == "A") && e.r > 0 && std::isfinite(e.r);
      if (e.type == "D" || (e.type == "A" && !round)) {
        take(e.x1, e.y1);
        take(e.x2, e.y2);
      }
      if (!round) continue;
      // The ends of an arc and the points where it crosses the axis
      // directions; all four of them for a circle.
      const double t0 = e.type == "K" ? 0 : e.a1 * PI / 180;
      const double span = e.type == "K" ? 2 * PI : arc_span(e);
      const double lo = std::min(t0, t0 + span), hi = std::max(t0, t0 + span);
      take(e.xc + e.r * std::cos(t0), e.yc + e.r * std::sin(t0));
      take(e.xc + e.r * std::cos(t0 + span), e.yc + e.r * std::sin(t0 + span));
      for (long q = static_cast<long>(std::ceil(lo / (PI / 2))); q * (PI / 2) <= hi; ++q) {
        const long k = ((q % 4) + 4) % 4;
        take(e.xc + (k == 0 ? e.r : k == 2 ? -e.r : 0), e.yc + (k == 1 ? e.r : k == 3 ? -e.r : 0));
      }
    }
  }
  return xmin <= xmax && ymin <= ymax;
}

namespace {

// The part of a convex polygon on the inner side of one axis-parallel
// line: x >= v (axis 0, sign 1), x <= v (axis 0, sign -1), and likewise
// for y (axis 1).
std::vector<std::pair<double, double>> clip_convex(const std::vector<std::pair<double, double>>& poly, int axis,
                                                   double sign, double v) {
  std::vector<std::pair<double, double>> out;
  const auto coord = [axis](const std::pair<double, double>& q) { return axis == 0 ? q.first : q.second; };
  const std::size_t m = poly.size();
  for (std::size_t i = 0; i < m; ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % m];
    const double da = sign * (coord(a) - v), db = sign * (coord(b) - v);
    if (da >= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const double t = da / (da - db);
      std::pair<double, double> c{a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)};
      // On the line exactly, whatever the rounding of t.
      (axis == 0 ? c.first : c.second) = v;
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string nest_line_outline(const part& p, double off, int n) {
  if (n < 1) return "";
  const double h = PI / n;
  const std::vector<std::pair<double, double>> hull = convex_hull(part_points(p, h));
  if (hull.empty()) return "";
  double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  if (!nest_line_part_box(p, bx0, bx1, by0, by1)) return "";
  // Grown by at least a few clipping units, so that a lone straight line
  // still covers an area.
  const double unit = clipperscale > 0 && std::isfinite(clipperscale) ? 1 / clipperscale : 0;
  const double r = std::max(std::fabs(off), 4 * unit);
  // The hull grown by r with few chords: every edge moved out by r, and
  // the corner between two moved edges closed by the tangents of the
  // circle of radius r about the hull's vertex, a quarter turn at most
  // each (one mitre for a corner up to a quarter turn, two for the end of
  // a lone line, four about a lone point).  That holds every point within
  // r of the hull; the box of the lines grown by r holds them too and cuts
  // off the mitres' tips beyond it, so that the outline is no wider or
  // higher than the lines with r on every side.
  std::vector<std::pair<double, double>> ring;
  const std::size_t m = hull.size();
  for (std::size_t i = 0; i < m; ++i) {
    const auto& v = hull[i];
    double t_in = 0, span = 2 * PI;
    if (m > 1) {
      const auto& a = hull[(i + m - 1) % m];
      const auto& b = hull[(i + 1) % m];
      // Outward normal of a counter-clockwise edge: the direction turned right.
      t_in = std::atan2(-(v.first - a.first), v.second - a.second);
      const double t_out = std::atan2(-(b.first - v.first), b.second - v.second);
      span = std::fmod(t_out - t_in + 4 * PI, 2 * PI);
      if (span <= 0) span = 2 * PI;  // the two ends of a hull of two points
      if (m == 2) span = PI;
    }
    // The chain's inner vertices only: its ends lie on the moved edges,
    // between the corners' vertices.
    const std::vector<seg> chain = outline_chords(tangent_chain(v.first, v.second, r, t_in, span, PI / 2));
    for (std::size_t k = 1; k < chain.size(); ++k) ring.emplace_back(chain[k].x1, chain[k].y1);
  }
  ring = clip_convex(ring, 0, 1, bx0 - r);
  ring = clip_convex(ring, 0, -1, bx1 + r);
  ring = clip_convex(ring, 1, 1, by0 - r);
  ring = clip_convex(ring, 1, -1, by1 + r);
  // Clockwise, as the outlines of parts run.
  std::reverse(ring.begin(), ring.end());
  std::string out;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    if (a == b) continue;
    out += chord_text(a.first, a.second, b.first, b.second);
  }
  return out;
}

std::string nest_enclosing_outline(const polyline& pl, int n) {
  // The sense of the contour from a flattening fine enough to have an area
  // also when few chords would have none (a circle at one chord per half
  // turn).
  std::string fine;
  for (const entity& e : pl.offset_entities) fine += BREAK_ENTITY(e.text, 24);
  const double area = polyarea(fine);
  if (n < 1 || area == 0 || !std::isfinite(area)) return pl.broken_off;
  // The interior lies right of a clockwise contour (positive area): an arc
  // that turns the same way as the contour bulges outward, and its chords
  // must run outside it.  Chords of an arc that turns the other way lie on
  // the outer side already.
  const std::string bulging = area > 0 ? "-" : "+";
  const double h = PI / n;
  std::string out;
  for (const entity& e : pl.offset_entities) {
    std::string chords = e.chords(n);
    const bool round = (e.type == "A" && e.dir == bulging) || e.type == "K";
    if (round && e.r > 0 && std::isfinite(e.r)) {
      if (e.type == "K") {
        chords = tangent_chain(e.xc, e.yc, e.r, e.a0 * PI / 180, e.dir == "-" ? -2 * PI : 2 * PI, h);
      } else {
        const double span = arc_span(e);
        if (span != 0) chords = tangent_chain(e.xc, e.yc, e.r, e.a1 * PI / 180, span, h);
      }
      if (chords.empty()) chords = e.chords(n);
    }
    out += chords;
  }
  return out;
}

bool PREPARE_drw_for_nestig(int n, double off, double dist) {
  if (n < 1) return false;
  for (part& p : drw.parts) {
    for (polyline& pl : p.polylines) {
      pl.generate_offset(false, off, dist);
      pl.generate_poly();
      pl.generate_poly_broken(n);
      pl.generate_poly_off();
      pl.generate_poly_broken_off(n);
    }
    p.update_broken_polylines_for_outside_cut();
    // The chords on the offset arcs cut inside them by their sag; the
    // outline that nesting places runs outside them instead.  A part of
    // lines cut along has no outline of its own: the hull of its lines,
    // grown by the offset, takes its place.
    if (lines_only(p)) {
      p.outline_off = nest_line_outline(p, off, n);
    } else if (!p.polylines.empty()) {
      p.outline_off = nest_enclosing_outline(p.polylines.back(), n);
    }
  }
  nest_outline_offset = std::fabs(off);
  return true;
}

int nest_thinning_step(int max_entities) {
  if (max_entities <= 200) return 2;
  if (max_entities <= 300) return 4;
  if (max_entities <= 400) return 6;
  if (max_entities <= 500) return 8;
  if (max_entities <= 600) return 12;
  if (max_entities <= 700) return 14;
  return 20;
}

void COPYdrw2wdrw(const std::string& mode) {
  wdrw.items.clear();
  const int step = nest_thinning_step(drw.max_entities);
  for (std::size_t i = 0; i < drw.parts.size(); ++i) {
    const part& p = drw.parts[i];
    std::string text = p.outline_off;
    if (mode == "Yes" && text.size() > THIN_ABOVE) text = nest_thin_outline(text, step);
    wpart.status = NEST_NEW;
    wpart.unplaced.clear();
    wpart.index = static_cast<unsigned>(i);
    wpart.area = p.area;
    wpart.outline = text;
    wpart.cx = p.cx;
    wpart.cy = p.cy;
    wpart.xmin = p.xmin;
    wpart.xmax = p.xmax;
    wpart.ymax = p.ymax;
    wpart.ymin = p.ymin;
    if (lines_only(p)) {
      // Lines have no area of material: they are taken in the order of the
      // room their outline takes, and placed by the box of all of them.
      wpart.area = std::fabs(polyarea(text));
      double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      if (nest_line_part_box(p, x0, x1, y0, y1)) {
        wpart.xmin = x0;
        wpart.xmax = x1;
        wpart.ymin = y0;
        wpart.ymax = y1;
      }
    }
    wdrw.append(wpart);
  }
  wdrw.W = MATERIAL_w;
  wdrw.H = MATERIAL_h;
  wdrw.gap = QUATERINCH;
  // The tool path in force reaches beyond the contours: the parts keep that
  // much (and a clipping unit for the rounding) from the sheet's edges, the
  // outlines the rest of it beyond their own offset.
  const double unit = clipperscale > 0 && std::isfinite(clipperscale) ? 1 / clipperscale : 0;
  const double tool = nest_tool_reach(gOFF, gDIST);
  const double reach = tool > 0 ? tool + unit : 0;
  wdrw.margin = std::max(0.0, reach - nest_outline_offset);
  wdrw.first_edge = std::max(wdrw.gap / 2, reach);
  wdrw.convert2clipperMAT();
  wdrw.free_area.clear();
  wdrw.candidates.clear();
  wdrw.clip_failure.clear();
  wdrw.failures.clear();
  wdrw.NESTED_RECT();
  wdrw.done = false;
}

std::string shortenlongstring(const std::string& s, int step) {
  if (step < 1) step = 1;
  const std::vector<std::string> pieces = split(s, '|');
  std::vector<seg> kept;
  for (std::size_t i = 0; i < pieces.size(); i += static_cast<std::size_t>(step)) {
    double v[4];
    if (!entity_numbers(entity_items(pieces[i]), {0, 1, 2, 3}, v)) continue;
    seg1 = seg{v[0], v[1], v[2], v[3]};
    kept.push_back(seg1);
  }
  std::string out;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const seg& a = kept[k];
    const seg& b = kept[(k + 1) % kept.size()];
    out += double_to_string(a.x1, 4) + " " + double_to_string(a.y1, 4) + " " +
           double_to_string(b.x1, 4) + " " + double_to_string(b.y1, 4) + "|";
  }
  return out;
}

// ---------------------------------------------------------------- thinning

namespace {

using Pt2 = std::pair<double, double>;

// Distance of p from the segment a-b.
double segment_distance(const Pt2& p, const Pt2& a, const Pt2& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * vx - p.first, a.second + t * vy - p.second);
}

// Whether a vertex between the kept vertices a and b may be dropped: when
// it lies within eps of the chord a-b, or on the chord's inner side
// (inner = +1 when the polygon's inside lies left of its edges, -1 when
// right) and beside it.  The area between such vertices and the chord then
// joins the thinned polygon, and what it loses lies within eps of a chord.
bool droppable(const Pt2& p, const Pt2& a, const Pt2& b, double inner, double eps, double* cost) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double len2 = vx * vx + vy * vy;
  if (len2 > 0) {
    const double t = ((p.first - a.first) * vx + (p.second - a.second) * vy) / len2;
    const double cross = vx * (p.second - a.second) - vy * (p.first - a.first);
    if (t >= 0 && t <= 1 && cross * inner > 0) {
      if (cost) *cost = 0;
      return true;
    }
  }
  const double d = segment_distance(p, a, b);
  if (cost) *cost = d;
  return d <= eps;
}

// The vertices kept from the closed polygon: vertex `first`, then from
// each kept vertex the farthest one (at most max_run on) whose chord lets
// every vertex it skips be dropped.  Indices count from `first` and may
// pass n (vertex k is pts[k % n]).
std::vector<std::size_t> thin_vertices(const std::vector<Pt2>& pts, std::size_t first, double inner, double eps,
                                       std::size_t max_run) {
  const std::size_t n = pts.size();
  const std::size_t last = first + n;
  std::vector<std::size_t> keep{first};
  std::size_t i = first;
  for (;;) {
    std::size_t j = i + 1;
    while (j + 1 <= last && j + 1 - i <= max_run) {
      const std::size_t end = j + 1;
      const Pt2& a = pts[i % n];
      const Pt2& b = pts[end % n];
      bool ok = true;
      for (std::size_t k = i + 1; k < end && ok; ++k) ok = droppable(pts[k % n], a, b, inner, eps, nullptr);
      if (!ok) break;
      j = end;
    }
    if (j >= last) break;
    keep.push_back(j);
    i = j;
  }
  return keep;
}

// The growth the kept vertices need: the largest distance from its chord
// of a dropped vertex that does not lie on the chord's inner side.
double thin_deviation(const std::vector<Pt2>& pts, const std::vector<std::size_t>& keep, double inner) {
  const std::size_t n = pts.size();
  double d = 0;
  for (std::size_t q = 0; q < keep.size(); ++q) {
    const std::size_t a = keep[q];
    const std::size_t b = q + 1 < keep.size() ? keep[q + 1] : keep[0] + n;
    for (std::size_t k = a + 1; k < b; ++k) {
      double cost = 0;
      droppable(pts[k % n], pts[a % n], pts[b % n], inner, 0, &cost);
      d = std::max(d, cost);
    }
  }
  return d;
}

// The start points of a segment string's chords in Clipper units, as the
// nesting converts them; false when one does not fit.
bool clipper_ring(const std::vector<seg>& chords, ClipperLib::Path& out) {
  out.clear();
  for (const seg& c : chords) {
    ClipperLib::cInt x = 0, y = 0;
    if (!to_clipper_unit(c.x1, x) || !to_clipper_unit(c.y1, y)) return false;
    out.emplace_back(x, y);
  }
  return true;
}

// Clipper units added to the growth for the rounding of the thinned
// polygon, of the grown one and of both on their way into the nesting.
constexpr double THIN_MARGIN_UNITS = 3;

// Binary search steps for the smallest distance that thins enough.
constexpr int THIN_SEARCH_STEPS = 30;

// Starting vertices tried.
constexpr std::size_t THIN_STARTS = 4;

}  // namespace

std::string nest_thin_outline(const std::string& s, int step) {
  if (step < 2) return s;
  bool complete = true;
  const std::vector<seg> chords = outline_chords(s, &complete);
  const std::size_t n = chords.size();
  if (!complete || n < 8 || !(clipperscale > 0) || !std::isfinite(clipperscale)) return s;
  std::vector<Pt2> pts;
  pts.reserve(n);
  double x0 = chords[0].x1, x1 = x0, y0 = chords[0].y1, y1 = y0;
  for (const seg& c : chords) {
    if (!std::isfinite(c.x1) || !std::isfinite(c.y1)) return s;
    pts.emplace_back(c.x1, c.y1);
    x0 = std::min(x0, c.x1);
    x1 = std::max(x1, c.x1);
    y0 = std::min(y0, c.y1);
    y1 = std::max(y1, c.y1);
  }
  ClipperLib::Path whole;
  if (!clipper_ring(chords, whole)) return s;

  double twice_area = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Pt2& a = pts[k];
    const Pt2& b = pts[(k + 1) % n];
    twice_area += a.first * b.second - b.first * a.second;
  }
  if (twice_area == 0 || !std::isfinite(twice_area)) return s;
  const double inner = twice_area > 0 ? 1 : -1;

  // For a few starting vertices within the first `step`, the least
  // distance (to the search's resolution) at which the greedy thinning
  // keeps no more than one vertex in `step`; of those the thinning that
  // needs the least growth.
  const std::size_t st = static_cast<std::size_t>(step);
  const std::size_t want = std::max<std::size_t>(4, (n + st - 1) / st);
  const std::size_t max_run = 4 * st;
  const std::size_t starts = std::min<std::size_t>(st, THIN_STARTS);
  std::vector<std::size_t> keep;
  double growth = 0;
  for (std::size_t s_i = 0; s_i < starts; ++s_i) {
    const std::size_t first = s_i * st / starts;
    double lo = 0, hi = std::hypot(x1 - x0, y1 - y0);
    std::vector<std::size_t> best = thin_vertices(pts, first, inner, hi, max_run);
    for (int i = 0; i < THIN_SEARCH_STEPS; ++i) {
      const double mid = (lo + hi) / 2;
      std::vector<std::size_t> k = thin_vertices(pts, first, inner, mid, max_run);
      if (k.size() <= want) {
        hi = mid;
        best = std::move(k);
      } else {
        lo = mid;
      }
    }
    const double d = thin_deviation(pts, best, inner);
    if (keep.empty() || d < growth) {
      keep = std::move(best);
      growth = d;
    }
  }
  if (keep.size() < 3 || keep.size() >= n) return s;
  const double grow = growth * clipperscale + THIN_MARGIN_UNITS;

  ClipperLib::Path thin;
  for (std::size_t q : keep) {
    const std::size_t k = q % n;
    const double X = std::round(pts[k].first * clipperscale), Y = std::round(pts[k].second * clipperscale);
    if (!(std::fabs(X) < 1e15 && std::fabs(Y) < 1e15)) return s;
    thin.emplace_back(static_cast<ClipperLib::cInt>(X), static_cast<ClipperLib::cInt>(Y));
  }
  ClipperLib::Paths grown;
  try {
    ClipperLib::ClipperOffset off;
    off.AddPath(thin, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    off.Execute(grown, grow);
  } catch (const std::exception&) {
    return s;
  }
  // Only the outer boundary: a hole the growth closed off is part of the
  // outline's inside.
  const ClipperLib::Path* outer = nullptr;
  for (const ClipperLib::Path& p : grown) {
    if (!outer || std::fabs(ClipperLib::Area(p)) > std::fabs(ClipperLib::Area(*outer))) outer = &p;
  }
  if (!outer || outer->size() < 3 || outer->size() >= n) return s;
  ClipperLib::Path ring = *outer;
  if (ClipperLib::Orientation(ring) != ClipperLib::Orientation(whole)) ClipperLib::ReversePath(ring);
  std::string out;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const ClipperLib::IntPoint& a = ring[k];
    const ClipperLib::IntPoint& b = ring[(k + 1) % ring.size()];
    out += chord_text(static_cast<double>(a.X) / clipperscale, static_cast<double>(a.Y) / clipperscale,
                      static_cast<double>(b.X) / clipperscale, static_cast<double>(b.Y) / clipperscale);
  }

  // The thinned outline as the nesting will read it must hold the whole
  // outline as the nesting reads it.
  ClipperLib::Path placed;
  if (!clipper_ring(outline_chords(out), placed)) return s;
  ClipperLib::Paths left;
  try {
    ClipperLib::Clipper c;
    c.AddPath(whole, ClipperLib::ptSubject, true);
    c.AddPath(placed, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctDifference, left, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const std::exception&) {
    return s;
  }
  double outside = 0;
  for (const ClipperLib::Path& p : left) outside += std::fabs(ClipperLib::Area(p));
  return outside < 1 ? out : s;
}
