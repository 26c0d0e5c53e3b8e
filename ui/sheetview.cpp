#include "sheetview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>

#include "colors.h"
#include "readable.h"
#include "drawing.h"
#include "geom_points.h"
#include "lang.h"
#include "numtext.h"
#include "settings.h"
#include "sheetpainter.h"
#include "strutil.h"
#include "uiglobals.h"
#include "viewmap.h"

int iCANVAS_x1 = 0, iCANVAS_y1 = 0, iCANVAS_w = 0, iCANVAS_h = 0;
double MAIN_xx1 = 0, MAIN_xx2 = 0, MAIN_yy1 = 0, MAIN_yy2 = 0;

// ---------------------------------------------------------------- mapping

void WH(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  iCANVAS_x1 = x;
  iCANVAS_y1 = y;
  iCANVAS_w = w;
  iCANVAS_h = h;
}

void KALKSCALE(double xc, double yc, double half) {
  if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(half) || !(half > 0)) return;
  MAIN_xc = xc;
  MAIN_yc = yc;
  MAIN_left = half;
  MAIN_xx1 = xc - half;
  MAIN_xx2 = xc + half;
  // Before the view has a rectangle the world window is taken square.
  double k = iCANVAS_w > 0 ? half * (static_cast<double>(iCANVAS_h) / static_cast<double>(iCANVAS_w)) : half;
  MAIN_yy1 = yc - k;
  MAIN_yy2 = yc + k;
}

void ZOOMSQ(double x1, double x2, double y1, double y2) {
  double m = (x1 + x2) / 2;
  KALKSCALE(m, (y1 + y2) / 2, m - x1);
}

int SCALEX(double x) { return view_scale_x(x, iCANVAS_x1, iCANVAS_w, MAIN_xx1, MAIN_xx2); }

int SCALEY(double y) { return view_scale_y(y, iCANVAS_y1, iCANVAS_h, MAIN_yy1, MAIN_yy2); }

double UNSCALEX(int px) { return view_unscale_x(px, iCANVAS_x1, iCANVAS_w, MAIN_xx1, MAIN_xx2); }

double UNSCALEY(int py) { return view_unscale_y(py, iCANVAS_y1, iCANVAS_h, MAIN_yy1, MAIN_yy2); }

// ---------------------------------------------------------------- drawing helpers

void draw_line(double x1, double y1, double x2, double y2) {
  sheet_painter().line(SCALEX(x1), SCALEY(y1), SCALEX(x2), SCALEY(y2));
}

// Named (not anonymous): the view keeps these in a member.
namespace sheetview_kept {

// The chords of a segment string as crtaj_all reads them: the pieces with
// four readable finite numbers, each with its index among all pieces (the
// arrow goes on the middle piece, counted over every piece).
struct chord {
  double x1, y1, x2, y2;
  std::size_t k;
};

struct segment_chords {
  std::vector<chord> chords;
  std::size_t pieces = 0;
};

// The pieces and items are cut as split cuts them, without building the
// lists.
void read_chords(const std::string& s, segment_chords& out) {
  out.chords.clear();
  std::size_t pieces = 0;
  for_each_piece(s.data(), s.size(), '|', [&](const char*, std::size_t) { ++pieces; });
  out.chords.reserve(pieces);  // one block, of the size a job keeps
  std::string items[4];
  std::size_t k = 0;
  for_each_piece(s.data(), s.size(), '|', [&](const char* piece, std::size_t len) {
    const std::size_t index = k++;
    if (!split_first(piece, len, ' ', items, 4)) return;
    double v[4];
    bool good = true;
    for (int i = 0; i < 4 && good; ++i) {
      bool ok = false;
      v[i] = numtext::to_double(items[i], &ok);
      good = ok && std::isfinite(v[i]);
    }
    if (good) out.chords.push_back(chord{v[0], v[1], v[2], v[3], index});
  });
  out.pieces = k;
}

void draw_chords(const segment_chords& sc, double* xmin, double* xmax, double* ymin, double* ymax, bool arrows) {
  Painter& p = sheet_painter();
  const std::size_t m = sc.pieces / 2;
  *xmin = *ymin = 100000;
  *xmax = *ymax = -100000;
  for (const chord& c : sc.chords) {
    const double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    if (x2 < *xmin) *xmin = x2;
    if (x2 > *xmax) *xmax = x2;
    if (y2 < *ymin) *ymin = y2;
    if (y2 > *ymax) *ymax = y2;
    p.line(SCALEX(x1), SCALEY(y1), SCALEX(x2), SCALEY(y2));
    if (v_cb6 == 1) p.rectf(SCALEX(x1) - 2, SCALEY(y1) - 2, 4, 4);
    if (c.k == m && arrows) {
      const double L = calc_distance(x1, y1, x2, y2);
      if (L > QUATERINCH) {
        const double t = (L - QUATERINCH) / L;
        double px, py, rx, ry, lx, ly;
        PointOnLine2(x1, y1, x2, y2, t, QUATERINCH / 4, &px, &py, &rx, &ry, &lx, &ly, gTAU);
        draw_line(rx, ry, x2, y2);
        draw_line(lx, ly, x2, y2);
      }
    }
  }
}

// What the view keeps of each contour between paints, by the contour's
// place in the job (parts in order, their polylines in order).  The
// contour's own strings are rebuilt only when what they are made of has
// changed: `poly` when the entities have (their types and entity strings,
// by a hash), `broken` when the entities or the chords per half turn have.
// The stamps tell whether the strings are still the ones this entry was
// made from; anything else that rewrote them makes the entry start again.
// The kerf display's cut path of a contour as the paint last built it, with
// what it was built from.  The offset depends on the entities (kept in step
// with `poly`: its stamp), the cut side, the lead, the kerf values and the
// job's size; it also rewrites the lead index and, for a CENTRE contour, the
// lead point, so those are taken as the offset left them (building again
// from there gives the same path).  The contour's offset stamp tells that
// nothing else has rewritten the offset fields since.
// What the kerf display's path of a contour is built from: the contour's
// stamps, the values of the view and the contour's side and lead.
struct kerf_key {
  unsigned long poly_stamp = 0;
  unsigned long broken_stamp = 0;  // the plain copy of a large job copies `broken` too
  unsigned long offset_stamp = 0;  // 0: nothing built yet
  bool plain = false;
  double off = 0, dist = 0, tau = 0;
  int unit = 0;
  int n = 0;  // 0 for the plain copy, which takes no chords
  std::string side;
  unsigned lead_index = 0;
  double lead_x = 0, lead_y = 0;
};

struct kerf_entry {
  kerf_key key;
  segment_chords chords;  // the chords of broken_off (not for a large job)
};

struct contour_entry {
  unsigned long poly_stamp = 0;    // pl.poly_stamp when poly was current
  std::size_t poly_hash = 0;       // entities' hash poly was built from
  unsigned long broken_stamp = 0;  // pl.broken_stamp the chords were read at
  bool broken_known = false;       // broken built here from broken_hash, broken_n
  std::size_t broken_hash = 0;
  int broken_n = 0;
  segment_chords chords;           // the chords of pl.broken
  std::unique_ptr<kerf_entry> kerf;  // only while the kerf display is on
};

std::size_t entities_hash(const polyline& pl) {
  std::size_t h = pl.entities.size();
  const std::hash<std::string> hs;
  for (const entity& e : pl.entities) {
    // A type of one letter (every known one) is its own hash.
    const std::size_t ht = e.type.size() == 1 ? static_cast<unsigned char>(e.type[0]) : hs(e.type);
    h = h * 1000003u ^ ht;
    h = h * 1000003u ^ hs(e.text);
  }
  return h;
}

// pl.poly as generate_poly makes it.
void keep_poly_current(polyline& pl, contour_entry& c, std::size_t hash) {
  if (c.poly_stamp != 0 && c.poly_stamp == pl.poly_stamp && c.poly_hash == hash) return;
  pl.generate_poly();
  c.poly_stamp = pl.poly_stamp;
  c.poly_hash = hash;
}

// pl.broken as generate_poly_broken(n) makes it, and its chords.
void keep_broken_current(polyline& pl, contour_entry& c, std::size_t hash, int n) {
  if (c.broken_stamp != 0 && c.broken_stamp == pl.broken_stamp && c.broken_known && c.broken_hash == hash &&
      c.broken_n == n)
    return;
  pl.generate_poly_broken(n);
  read_chords(pl.broken, c.chords);
  c.broken_stamp = pl.broken_stamp;
  c.broken_known = true;
  c.broken_hash = hash;
  c.broken_n = n;
}

// The chords of pl.broken as it stands (no rebuild).
const segment_chords& chords_of(const polyline& pl, contour_entry& c) {
  if (c.broken_stamp == 0 || c.broken_stamp != pl.broken_stamp) {
    read_chords(pl.broken, c.chords);
    c.broken_stamp = pl.broken_stamp;
    c.broken_known = false;
  }
  return c.chords;
}

// The same value, bit for bit (a NaN included, and -0 told from 0).
bool same_value(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

kerf_key key_of(const polyline& pl, bool plain, double off, double dist, int n) {
  kerf_key k;
  k.poly_stamp = pl.poly_stamp;
  k.broken_stamp = pl.broken_stamp;
  k.offset_stamp = pl.offset_stamp;
  k.plain = plain;
  k.off = off;
  k.dist = dist;
  k.tau = gTAU;
  k.unit = TABLE_im;
  k.n = plain ? 0 : n;
  k.side = pl.cut_type;
  k.lead_index = pl.lead_index;
  k.lead_x = pl.lead_x;
  k.lead_y = pl.lead_y;
  return k;
}

// Whether a path built from `kept` still stands for `now`.
bool kerf_current(const kerf_key& kept, const kerf_key& now) {
  return kept.offset_stamp != 0 && kept.offset_stamp == now.offset_stamp && kept.poly_stamp == now.poly_stamp &&
         kept.broken_stamp == now.broken_stamp && kept.plain == now.plain && same_value(kept.off, now.off) &&
         same_value(kept.dist, now.dist) && same_value(kept.tau, now.tau) && kept.unit == now.unit &&
         kept.n == now.n && kept.side == now.side && kept.lead_index == now.lead_index &&
         same_value(kept.lead_x, now.lead_x) && same_value(kept.lead_y, now.lead_y);
}

// The kerf display's path of pl (the offset, its strings and, unless plain,
// the chords of broken_off) as the paint builds it, from what the view kept
// where nothing it depends on has changed.
const segment_chords* keep_kerf_current(polyline& pl, contour_entry& c, bool plain, double off, double dist,
                                        int n) {
  if (!c.kerf) c.kerf.reset(new kerf_entry);
  kerf_entry& k = *c.kerf;
  if (kerf_current(k.key, key_of(pl, plain, off, dist, n))) return plain ? nullptr : &k.chords;
  pl.generate_offset(plain, off, dist);
  if (!plain) {
    pl.generate_poly_off();
    pl.generate_poly_broken_off(n);
    read_chords(pl.broken_off, k.chords);
  } else {
    pl.poly_off = pl.poly;
    pl.broken_off = pl.broken;
    k.chords = segment_chords();
  }
  k.key = key_of(pl, plain, off, dist, n);
  return plain ? nullptr : &k.chords;
}

}  // namespace sheetview_kept

using namespace sheetview_kept;

void crtaj_all(const std::string& s, double* xmin, double* xmax, double* ymin, double* ymax, bool arrows) {
  segment_chords sc;
  read_chords(s, sc);
  draw_chords(sc, xmin, xmax, ymin, ymax, arrows);
}

int chords_for_arcs(int n_arcs, int current) {
  if (n_arcs == 1) return 24;
  if (n_arcs == 2) return 18;
  if (n_arcs > 2) return 12;
  return current;
}

unsigned sheet_background() {
  if (!blackbackground) return 255;
  return gALARM ? 88u : static_cast<unsigned>(fl_rgb_color(0, 0, 0));
}

unsigned contour_color(const std::string& cut_type, bool ignored, bool part_selected, bool part_problem) {
  unsigned c = FL_FOREGROUND_COLOR;
  if (cut_type == "INSIDE") c = COLOR_ZEB_INSIDE;
  if (cut_type == "OUTSIDE") c = COLOR_ZEB_OUTSIDE;
  if (cut_type == "CENTRE") c = COLOR_ZEB_CENTER;
  if (ignored) c = 39;
  if (part_selected) c = COLOR_ZEB_SELECT;
  if (part_problem) c = 248;
  return c;
}

// ---------------------------------------------------------------- the view

struct MainCanvas::contour_chords {
  std::vector<contour_entry> entries;
};

MainCanvas::MainCanvas(int x, int y, int w, int h, const char* label)
    : Fl_Widget(x, y, w, h, label), kept_(new contour_chords) {
  rubber_band = false;
  painting = false;
}


MainCanvas::~MainCanvas() = default;

void MainCanvas::draw() {
  ToolkitPainter p;
  paint(p, Fl::event_x(), Fl::event_y());
}

void MainCanvas::repaint_now() {
  const unsigned long before = paints_;
  redraw();
  Fl::flush();
  if (paints_ == before) {
    NullPainter p;
    paint(p, Fl::event_x(), Fl::event_y());
  }
}

void MainCanvas::paint(Painter& p, int pointer_x, int pointer_y) {
  if (painting) return;
  painting = true;
  ++paints_;
  PainterScope scope(p);
  const int vx = x(), vy = y(), vw = w(), vh = h();

  // 1. Start: erase the last rubber band, take the view's rectangle.
  p.overlay_clear();
  selected_count = 0;
  WH(vx, vy, vw, vh);
  p.push_clip(vx, vy, vw, vh);

  // 2. A rectangle drag repaints the whole view: the rubber band is drawn
  //    over the parts at the end (step 13).

  // 3. Background.
  const unsigned bg = sheet_background();
  p.color(bg);
  p.rectf(vx, vy, vw, vh);

  // 4. Busy text.
  // The sheet's own texts stand out from its background by at least 4.5:1
  // as drawn.
  if (gALARM) {
    p.color(readable_on(63, bg, READABLE_CONTRAST * CONTRAST_AIM));
    // Smaller where the view is too narrow for it whole.
    font_to_fit(p, 0, 100, 12, L(94), vw - 110);
    p.text(L(94), vx + 100, vy + 310);
  }

  // 5. Unit label.
  const Fl_Color text_colour = readable_on(39, bg, READABLE_CONTRAST * CONTRAST_AIM);
  p.color(text_colour);
  // Bold: thin strokes on the red of a busy sheet would blend into it.
  p.font(FL_HELVETICA_BOLD, 12);
  p.line_style(0, 1);
  // The notices along the top stay whole and clear of one another.
  NoticeRows notices(p, vx + 5, vx + vw - 10, 15);
  notices.text(TABLE_im == 0 ? "INCH" : "mm", vx + 15, vy + 15);

  // 6. Size warnings.
  const int wx = vx + vw / 2;
  if (TABLE_im == 0) {
    if (TABLE_w > 300 || TABLE_h > 300) notices.text(L(95), wx, vy + 15);
    if (MATERIAL_w > 300 || MATERIAL_h > 300) notices.text(L(96), wx, vy + 30);
  } else if (TABLE_im == 1) {
    if (TABLE_w < 300 || TABLE_h < 300) notices.text(L(97), wx, vy + 15);
    if (MATERIAL_w < 300 || MATERIAL_h < 300) notices.text(L(98), wx, vy + 30);
  }

  // 7. Grid, table box and sheet box.
  if (blackbackground) {
    p.color(fl_rgb_color(0, 44, 0));
    p.line_style(0, 1);
    const double s = TABLE_im == 0 ? 12 : 500;
    // A table of absurd size would otherwise keep the paint busy for ever.
    constexpr int max_lines = 100000;
    for (int k = 1; k <= max_lines && k * s < TABLE_w; ++k) draw_line(k * s, 0, k * s, TABLE_h);
    for (int k = 1; k <= max_lines && k * s < TABLE_h; ++k) draw_line(0, k * s, TABLE_w, k * s);
    p.color(COLOR_ZEB_AXIS);
    p.line_style(0, 1);
    auto box = [&p](double w, double h) {
      const int x1 = SCALEX(0), y1 = SCALEY(0), x2 = SCALEX(w), y2 = SCALEY(h);
      p.line(x1, y1, x2, y1);
      p.line(x2, y1, x2, y2);
      p.line(x2, y2, x1, y2);
      p.line(x1, y2, x1, y1);
    };
    box(TABLE_w, TABLE_h);
    box(MATERIAL_w, MATERIAL_h);
  }

  // 8. Job totals.
  drw.update_n_polies_and_ent();
  const bool big = drw.big;
  p.color(39);
  p.line_style(0, 1);

  // 9. Notices.
  p.color(text_colour);
  if (drw.max_entities > 100) notices.text(L(99) + int2string(drw.max_entities), vx + 300, vy + 15);
  // Inside the view however narrow the screen.
  notices.text(L(100) + int2string(static_cast<int>(drwcopy.parts.size())), vx + 700, vy + 15);
  p.color(39);

  // 10. The kerf display always regenerates.
  if (v_cb5 == 1) GPL = true;

  // 11. Parts.  The contours' strings and chords come from the view's
  // cache, rebuilt where they changed.
  std::size_t n_contours = 0;
  for (const part& prt : drw.parts) n_contours += prt.polylines.size();
  std::vector<contour_entry>& contour_cache = kept_->entries;
  contour_cache.resize(n_contours);
  std::size_t first_contour = 0;
  int i = 0;
  for (std::size_t pi = 0; pi < drw.parts.size(); ++pi) {
    part& prt_i = drw.parts[pi];
    prt_i.countarcscircles();
    p24 = chords_for_arcs(prt_i.n_arcs, p24);
    if (prt_i.outer_broken.empty()) GPL = true;
    std::size_t outer_hash = 0;
    if (GPL) {
      // part::generate_poly_broken(p24)
      if (prt_i.polylines.empty()) {
        prt_i.generate_poly_broken(p24);
      } else {
        polyline& outer = prt_i.polylines.back();
        outer_hash = entities_hash(outer);
        keep_broken_current(outer, contour_cache[first_contour + prt_i.polylines.size() - 1], outer_hash, p24);
        // The part's copy of the outer contour's strings and its area are
        // taken by update_limits below.
        prt_i.area = outer.area;
      }
    }
    prt_i.update_ison_material();
    int c = 0;
    if (prt_i.selected) ++selected_count;

    for (std::size_t li = 0; li < prt_i.polylines.size(); ++li) {
      polyline& pl = prt_i.polylines[li];
      contour_entry& entry = contour_cache[first_contour + li];
      const std::size_t hash =
          GPL && li + 1 == prt_i.polylines.size() ? outer_hash : entities_hash(pl);
      keep_poly_current(pl, entry, hash);
      if (GPL) keep_broken_current(pl, entry, hash, p24);

      unsigned col = contour_color(pl.cut_type, pl.ignore, prt_i.selected, prt_i.problem);
      if (!blackbackground) {
        p.color(56);
        p.line_style(0, 2);
      } else {
        p.color(col);
        p.line_style(0, 1);
      }

      double bx1, bx2, by1, by2;
      draw_chords(chords_of(pl, entry), &bx1, &bx2, &by1, &by2, v_cb7 == 1);

      if (v_cb5 == 1) {
        p.line_style(1, 1);
        const segment_chords* path = keep_kerf_current(pl, entry, big, gOFF, gDIST, p24);
        if (path) draw_chords(*path, &bx1, &bx2, &by1, &by2, false);
        draw_line(pl.ax, pl.ay, pl.lin_x, pl.lin_y);
        draw_line(pl.ax, pl.ay, pl.lout_x, pl.lout_y);
      } else {
        entry.kerf.reset();  // what the kerf display kept goes with it
      }

      p.line_style(0, 0);
      if (blackbackground) p.rectf(SCALEX(pl.lead_x) - 3, SCALEY(pl.lead_y) - 3, 6, 6);

      pl.xmin = bx1;
      pl.xmax = bx2;
      pl.ymin = by1;
      pl.ymax = by2;

      if (v_cb1 == 1) {
        p.color(readable_on(49, bg, READABLE_CONTRAST * CONTRAST_AIM));
        p.font(0, 18);
        p.text(int2string(c), SCALEX(pl.lead_x), SCALEY(pl.lead_y));
        ++c;
      }
      if (v_cb3 == 1 && li > 0) {
        const polyline& prev = prt_i.polylines[li - 1];
        p.color(39);
        draw_line(prev.lead_x, prev.lead_y, pl.lead_x, pl.lead_y);
      }
    }

    prt_i.update_limits();
    if (v_cb2 == 1) {
      p.color(readable_on(prt_i.problem ? 248 : 216, bg, READABLE_CONTRAST * CONTRAST_AIM));
      p.font(0, 30);
      p.text(part_number(static_cast<std::size_t>(i)), SCALEX(prt_i.cx), SCALEY(prt_i.cy));
    }
    if (v_cb4 == 1 && pi > 0 && !prt_i.polylines.empty()) {
      const part& prev = drw.parts[pi - 1];
      p.color(39);
      draw_line(prev.start_x, prev.start_y, prt_i.polylines[0].lead_x, prt_i.polylines[0].lead_y);
    }
    ++i;
    p.color(63);
    first_contour += prt_i.polylines.size();
  }

  // 12. The drawing's limits (every part's own limits are current) and
  // selected count.
  drw.update_limits_from_parts();
  drw.n_selected = selected_count;

  // 13. The rubber band of a rectangle drag, over the parts.
  if ((tb == 22 || tb == 44 || tb == 33) && rubber_band) {
    const int x1 = vx + press_x, y1 = vy + press_y;
    p.color(blackbackground ? 255u : 56u);
    p.line_style(1, 1);
    p.line(x1, y1, pointer_x, y1);
    p.line(pointer_x, y1, pointer_x, pointer_y);
    p.line(pointer_x, pointer_y, x1, pointer_y);
    p.line(x1, pointer_y, x1, y1);
  }
  p.pop_clip();
  p.line_style(0, 0);
  painting = false;
  GPL = true;
}
