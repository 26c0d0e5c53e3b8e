/*
 * Maps job-unit coordinates to preview pixels through the shared globals below, and draws
 * '|'-separated code records through whichever painter a ZebPainterScope made current. ZEBWH sets
 * the pixel rectangle and ZEBKALKSCALE the visible ranges; ZEBKALKSCALE reads the rectangle's
 * shape, so ZEBWH must come first. zeb_draw_preview fills the area, and draws the table and sheet
 * outlines and each record only when zeb_view_set holds. Every segment is mapped to pixels, cut to
 * a margin round the rectangle, then truncated to int. Wheel zoom and pan rebuild the view through
 * ZEBKALKSCALE.
 */
#include "zebpreview.h"

#include <algorithm>
#include <cmath>

#include "colors.h"
#include "geom_flatten.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

// zeb_view_set requires a positive width and height here before anything is drawn in job units.
int iZEBCANVAS_x1 = 0, iZEBCANVAS_y1 = 0, iZEBCANVAS_w = 0, iZEBCANVAS_h = 0;
double ZEB_xc = 0, ZEB_yc = 0, ZEB_left = 0, ZEB_xx1 = 0, ZEB_xx2 = 0, ZEB_yy1 = 0, ZEB_yy2 = 0;

namespace {

constexpr unsigned BLACK = 56;
constexpr unsigned BLUE = 216;
constexpr unsigned DARK_GREY = 39;
// How far outside the preview a chord may reach before it is cut off.
constexpr double MARGIN = 64;

class NoPainter : public ZebPainter {
 public:
  void color(unsigned) override {}
  void line_style(int, int) override {}
  void line(int, int, int, int) override {}
  void rectf(int, int, int, int) override {}
  void font(int, int) override {}
  void text(const std::string&, int, int) override {}
  void push_clip(int, int, int, int) override {}
  void pop_clip() override {}
};

NoPainter no_painter;
// Until a scope replaces it, every drawing call lands in the do-nothing painter.
ZebPainter* current = &no_painter;

double pixel_x(double x) {
  // Linear map. With ZEB_xx1 0, ZEB_xx2 100, x1 240 and w 500, x 50 gives 240 + 50 * 500 / 100 =
  // 490.
  return iZEBCANVAS_x1 + (x - ZEB_xx1) * iZEBCANVAS_w / (ZEB_xx2 - ZEB_xx1);
}

double pixel_y(double y) {
  // Flipped so that y grows upwards: ZEB_yy1 lands on the rectangle's bottom edge (y1 + h), and
  // ZEB_yy2 on its top.
  return (iZEBCANVAS_y1 + iZEBCANVAS_h) - (y - ZEB_yy1) * iZEBCANVAS_h / (ZEB_yy2 - ZEB_yy1);
}

// Truncation toward zero of a pixel value that may lie far away.
int to_pixel(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamping to ±1e9 keeps the cast within int's range. NaN and infinities give 0.
  return static_cast<int>(std::max(-1e9, std::min(1e9, v)));
}

// Cuts the segment to the preview's rectangle grown by MARGIN (Liang and
// Barsky); false when nothing of it is left.
bool clip_segment(double& x1, double& y1, double& x2, double& y2) {
  const double xmin = iZEBCANVAS_x1 - MARGIN, xmax = iZEBCANVAS_x1 + iZEBCANVAS_w + MARGIN;
  const double ymin = iZEBCANVAS_y1 - MARGIN, ymax = iZEBCANVAS_y1 + iZEBCANVAS_h + MARGIN;
  for (double v : {x1, y1, x2, y2})
    if (!std::isfinite(v)) return false;
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  // A point of the segment is start + t * (dx, dy). It is inside edge i (left, right, top, bottom)
  // while t * p[i] <= q[i].
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is wholly outside it when its start is.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Negative p enters the area and raises t0; positive p leaves it and lowers t1. With x1 -100,
    // x2 100 and xmin -64, t = -36 / -200 = 0.18, so x1 becomes -100 + 0.18 * 200 = -64.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The original start is kept because x1 and y1 are overwritten below.
  const double ox = x1, oy = y1;
  if (t1 < 1) x2 = ox + t1 * dx, y2 = oy + t1 * dy;
  if (t0 > 0) x1 = ox + t0 * dx, y1 = oy + t0 * dy;
  return true;
}

// A job-unit segment, mapped and cut to the preview.
void world_line(double x1, double y1, double x2, double y2) {
  double a = pixel_x(x1), b = pixel_y(y1), c = pixel_x(x2), d = pixel_y(y2);
  if (clip_segment(a, b, c, d)) zeb_painter().line(to_pixel(a), to_pixel(b), to_pixel(c), to_pixel(d));
}

void world_box(double x1, double y1, double x2, double y2) {
  world_line(x1, y1, x2, y1);
  world_line(x2, y1, x2, y2);
  world_line(x2, y2, x1, y2);
  world_line(x1, y2, x1, y1);
}

// The circle element text about (x, y) with radius r, start angle 45.
std::string ring_text(double x, double y, double r) {
  return numtext::fixed(x, 4) + " " + numtext::fixed(y, 4) + " 0 " + numtext::fixed(r, 4) + " " +
         numtext::fixed(45, 4) + " + K";
}

// Fields after the keyword, each split at blanks, when it has three items.
template <class F>
void for_each_triple(const std::vector<std::string>& f, F&& act) {
  for (std::size_t i = 1; i < f.size(); ++i) {
    std::vector<std::string> it = split(f[i], ' ');
    // Items with fewer than three words are skipped. Unparsable words go through zebstod as they
    // are.
    if (it.size() >= 3) act(zebstod(it[0]), zebstod(it[1]), zebstod(it[2]));
  }
}

void draw_record(const std::string& line) {
  std::vector<std::string> f = split(line, '|');
  if (f.empty()) return;
  ZebPainter& p = zeb_painter();
  const std::string& key = f[0];
  if (key == "MOVETO") {
    if (f.size() < 3) return;
    const double px = pixel_x(zebstod(f[1])), py = pixel_y(zebstod(f[2]));
    const double l = iZEBCANVAS_x1 - MARGIN, r = iZEBCANVAS_x1 + iZEBCANVAS_w + MARGIN;
    const double t = iZEBCANVAS_y1 - MARGIN, b = iZEBCANVAS_y1 + iZEBCANVAS_h + MARGIN;
    // Written as a negation so that a NaN pixel also skips the pierce mark.
    if (!(px >= l && px <= r && py >= t && py <= b)) return;
    p.color(BLUE);
    // A 4 by 4 square with its corner 2 pixels up and left of the point.
    p.rectf(to_pixel(px) - 2, to_pixel(py) - 2, 4, 4);
  } else if (key == "LI" || key == "LO" || key == "BBB" || key == "AAA" || key == "POLY") {
    p.color(BLUE);
    p.line_style(0, 1);
    // Lead and marker records draw only their first field; POLY draws each field.
    const std::size_t last = key == "POLY" ? f.size() : std::min<std::size_t>(f.size(), 2);
    for (std::size_t i = 1; i < last; ++i) crtaj_POLY(BREAK_ENTITY(f[i], 24));
  } else if (key == "ANG") {
    p.color(DARK_GREY);
    p.line_style(0, 1);
    // The first item is ignored; every ring has the same radius of 1.5 QUATERINCH.
    for_each_triple(f, [](double, double x, double y) { crtaj_POLY(BREAK_ENTITY(ring_text(x, y, 1.5 * QUATERINCH), 6)); });
  } else if (key == "CIR") {
    p.color(DARK_GREY);
    // Items are read as radius, x, y.
    for_each_triple(f, [](double r, double x, double y) { crtaj_POLY(BREAK_ENTITY(ring_text(x, y, r), 24)); });
  }
}

}  // namespace

ZebPainter& zeb_painter() { return *current; }

// The previous painter is restored on destruction, so scopes nest, provided they end in reverse
// order.
ZebPainterScope::ZebPainterScope(ZebPainter& p) : previous_(current) { current = &p; }
ZebPainterScope::~ZebPainterScope() { current = previous_; }

void ZEBWH(int x, int y, int w, int h) {
  iZEBCANVAS_x1 = x;
  iZEBCANVAS_y1 = y;
  iZEBCANVAS_w = w;
  iZEBCANVAS_h = h;
}

void ZEBKALKSCALE(double xc, double yc, double half) {
  ZEB_xc = xc;
  ZEB_yc = yc;
  ZEB_left = half;
  ZEB_xx1 = xc - half;
  ZEB_xx2 = xc + half;
  // Keeps one job unit the same size on both axes. Take w 800, h 400 and half 100: x spans 200
  // units at 4 px each, y spans 100 units at 4 px each.
  const double shape = (iZEBCANVAS_w > 0 && iZEBCANVAS_h > 0)
                           ? static_cast<double>(iZEBCANVAS_h) / static_cast<double>(iZEBCANVAS_w)
                           : 1.0;
  ZEB_yy1 = yc - half * shape;
  ZEB_yy2 = yc + half * shape;
}

int ZEBSCALEX(double x) { return to_pixel(pixel_x(x)); }
int ZEBSCALEY(double y) { return to_pixel(pixel_y(y)); }

// The inverse of pixel_x, untruncated.
double ZEBUNSCALEX(int px) { return ZEB_xx1 + (px - iZEBCANVAS_x1) * (ZEB_xx2 - ZEB_xx1) / iZEBCANVAS_w; }

double ZEBUNSCALEY(int py) {
  return ZEB_yy1 + ((iZEBCANVAS_y1 + iZEBCANVAS_h) - py) * (ZEB_yy2 - ZEB_yy1) / iZEBCANVAS_h;
}

void ZEBZOOMSQ(double x1, double x2, double y1, double y2) {
  // Half is (x2 - x1) / 2. The y values only place the centre; the height follows the rectangle's
  // shape.
  ZEBKALKSCALE((x1 + x2) / 2, (y1 + y2) / 2, (x1 + x2) / 2 - x1);
}

bool zeb_view_set() {
  const double w = ZEB_xx2 - ZEB_xx1, h = ZEB_yy2 - ZEB_yy1;
  // A NaN range fails these comparisons and counts as no view.
  return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && iZEBCANVAS_w > 0 && iZEBCANVAS_h > 0;
}

void ZEB_crtajbox(int x1, int y1, int x2, int y2) {
  ZebPainter& p = zeb_painter();
  p.line(x1, y1, x2, y1);
  p.line(x2, y1, x2, y2);
  p.line(x2, y2, x1, y2);
  p.line(x1, y2, x1, y1);
}

void crtaj_POLY(const std::string& segments) {
  for (const std::string& chord : split(segments, '|')) {
    std::vector<std::string> w = split(chord, ' ');
    if (w.size() < 4) continue;
    double v[4];
    bool ok = true;
    // One unparsable word skips the whole chord; words after the fourth are ignored.
    for (int k = 0; k < 4 && ok; ++k) ok = numtext::parse_double_strict(w[k], v[k]);
    if (ok) world_line(v[0], v[1], v[2], v[3]);
  }
}

void ZEB_draw_text_int(int x, int y, const std::string& text, int size) {
  ZebPainter& p = zeb_painter();
  p.font(0, size);
  p.text(text, x, y);
}

void zeb_draw_preview(const std::vector<std::string>& code, int x, int y, int w, int h) {
  ZebPainter& p = zeb_painter();
  // Only the rectangle changes here; the visible ranges stay those of the last ZEBKALKSCALE.
  ZEBWH(x, y, w, h);
  p.push_clip(x, y, w, h);
  p.color(BLACK);
  p.rectf(x, y, w, h);
  if (zeb_view_set()) {
    p.color(COLOR_ZEB_AXIS);
    world_box(0, 0, TABLE_w, TABLE_h);
    world_box(0, 0, MATERIAL_w, MATERIAL_h);
    p.color(BLUE);
    p.line_style(0, 1);
    for (const std::string& line : code) draw_record(line);
  }
  p.pop_clip();
  p.color(BLUE);
  // Resets the colour and line style for whatever the painter draws next.
  p.line_style(0, 0);
}

bool zeb_wheel(int dy) {
  if (dy == 0) return false;
  // dy 2 gives 2.1: a positive step widens the half width by that factor (zoom out), and a
  // negative one divides by it.
  const double step = std::abs(dy) * 1.05;
  ZEBKALKSCALE(ZEB_xc, ZEB_yc, dy > 0 ? ZEB_left * step : ZEB_left / step);
  return true;
}

void ZebPanState::press(int px, int py) {
  press_x = px;
  press_y = py;
  // The view at the press is the base of every drag, so moves do not add up.
  view_xc = ZEB_xc;
  view_yc = ZEB_yc;
  view_left = ZEB_left;
}

void ZebPanState::drag(int nx, int ny, int ox, int oy) {
  now_x = nx;
  now_y = ny;
  if (!zeb_view_set()) return;
  // Only the scale matters for the difference, and the pan keeps view_left, so the changing centre
  // does not skew it. Take 4 px per unit: a 10 px drag right gives dx 2.5, and the centre moves
  // 2.5 left.
  const double dx = ZEBUNSCALEX(now_x + ox) - ZEBUNSCALEX(press_x + ox);
  const double dy = ZEBUNSCALEY(now_y + oy) - ZEBUNSCALEY(press_y + oy);
  ZEBKALKSCALE(view_xc - dx, view_yc - dy, view_left);
}
