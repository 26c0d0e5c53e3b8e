#include "nestmodel.h"

#include <cmath>
#include <cstdint>

#include "drawing.h"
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
