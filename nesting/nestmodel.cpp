#include "nestmodel.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "numtext.h"
#include "geom_points.h"
#include "geom_text.h"
#include "settings.h"
#include "strutil.h"

const char* const NEST_NEW = "NEW";
const char* const NEST_SELECTED = "SELECTED";
const char* const NEST_NESTED = "NESTED";
const char* const NEST_CANCELED = "CANCELED";

WWpart wpart;
WWdrw wdrw, bestwdrw;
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
  ClipperLib::cInt w = 0, h = 0;
  if (!to_clipper_unit(W, w) || !to_clipper_unit(H, h)) return;
  sheet_path.emplace_back(0, 0);
  sheet_path.emplace_back(0, h);
  sheet_path.emplace_back(w, h);
  sheet_path.emplace_back(w, 0);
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

}  // namespace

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
    // outline that nesting places runs outside them instead.
    if (!p.polylines.empty()) p.outline_off = nest_enclosing_outline(p.polylines.back(), n);
  }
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
    if (mode == "Yes" && text.size() > THIN_ABOVE) text = shortenlongstring(text, step);
    wpart.status = NEST_NEW;
    wpart.index = static_cast<unsigned>(i);
    wpart.area = p.area;
    wpart.outline = text;
    wpart.cx = p.cx;
    wpart.cy = p.cy;
    wpart.xmin = p.xmin;
    wpart.xmax = p.xmax;
    wpart.ymax = p.ymax;
    wpart.ymin = p.ymin;
    wdrw.append(wpart);
  }
  wdrw.W = MATERIAL_w;
  wdrw.H = MATERIAL_h;
  wdrw.gap = QUATERINCH;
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
