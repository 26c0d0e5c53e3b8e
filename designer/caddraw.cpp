/*
 * Turns the designer's world-coordinate data into calls on a CadPainter. A file-scoped painter
 * pointer, set by CadPainterScope, is used by every helper, and nothing is drawn while it is null.
 * Line entity strings are parsed from space-separated words. Arcs and circles are broken up by
 * BREAK_ARC or BREAK_CIRCLE (argument 24) into '|'-separated segment strings, which are drawn as
 * lines. CADCanvasCore::draw_to installs its painter, clips to the canvas and paints in a fixed
 * back-to-front order chosen by the page mode.
 */
#include "caddraw.h"

#include <cmath>
#include <vector>

#include "cadcanvas_core.h"
#include "cadcontours.h"
#include "cadpainter.h"
#include "cadtext.h"
#include "cadview.h"
#include "colors.h"
#include "geom_flatten.h"
#include "geom_intersect.h"
#include "globals.h"
#include "lang.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace {

// The painter of the draw in progress; it is null outside a CadPainterScope.
CadPainter* current = nullptr;

// Reads the number at word i, false when there is none.
bool num(const std::vector<std::string>& w, size_t i, double& v) {
  if (i >= w.size()) return false;
  // Infinite or NaN words count as missing, so a row holding such a coordinate is skipped rather
  // than drawn.
  return numtext::parse_double(w[i], v) && std::isfinite(v);
}

// A fixed toolkit palette colour or packed RGB value.
// Pure black packs to 0, the foreground index, so the toolkit gives it as
// its palette black.
unsigned rgb(unsigned r, unsigned g, unsigned b) {
  if (r == 0 && g == 0 && b == 0) return 56;
  // Each channel takes one byte, counting down from bit 24, and the low byte stays zero; for
  // example (0, 0, 51) packs to 0x3300.
  return (r << 24) | (g << 16) | (b << 8);
}

}  // namespace

// Scopes nest: each one remembers the previous painter and restores it on destruction, so an inner
// draw hands the pointer back to the outer one.
CadPainterScope::CadPainterScope(CadPainter& p) : previous_(current) { current = &p; }
CadPainterScope::~CadPainterScope() { current = previous_; }

void CAD_draw_line(double x1, double y1, double x2, double y2) {
  if (!current) return;
  current->line(CADSCALEX(x1), CADSCALEY(y1), CADSCALEX(x2), CADSCALEY(y2));
}

void CAD_draw_point(const std::string&, double x, double y) {
  if (!current) return;
  // A 5 by 5 filled square, 2 pixels on each side of the screen point; the name argument is not
  // drawn.
  current->rectf(CADSCALEX(x) - 2, CADSCALEY(y) - 2, 5, 5);
  current->font(0, 12);
}

void CAD_draw_big_point(const std::string&, double x, double y) {
  if (!current) return;
  // Same as the point above, but 9 by 9, with 4 pixels on each side.
  current->rectf(CADSCALEX(x) - 4, CADSCALEY(y) - 4, 9, 9);
  current->font(0, 12);
}

void CAD_draw_big_point2(const std::string&, double x, double y) {
  if (!current) return;
  int sx = CADSCALEX(x), sy = CADSCALEY(y);
  current->box(sx - 8, sy - 8, sx + 8, sy + 8);
  current->font(0, 12);
}

void CAD_draw_text_int(int px, int py, const std::string& s, int size) {
  if (!current) return;
  current->font(0, size);
  current->text(s, px, py);
}

void CAD_draw_hint(int x, int y, int w, const std::string& s) {
  if (!current) return;
  const int right = x + w - 10;
  int size = 18;
  current->font(0, size);
  // Width is measured at 18 points first. On a canvas at x = 0 and 800 wide, right is 790, so a
  // 400-pixel hint fits at 310 (710 ≤ 790), while a 500-pixel hint (810) moves to the line below.
  if (x + 310 + current->text_width(s) <= right) {
    current->text(s, x + 310, y + 20);
    return;
  }
  while (size > 10 && x + 10 + current->text_width(s) > right) current->font(0, --size);
  current->text(s, x + 10, y + 44);
}

void CAD_draw_poli(const std::string& segments) {
  // Each chord is "x1 y1 x2 y2"; a chord with a missing or non-numeric coordinate is skipped, and
  // the rest are still drawn.
  for (const std::string& chord : split(segments, '|')) {
    std::vector<std::string> w = split(chord, ' ');
    double x1, y1, x2, y2;
    if (!num(w, 0, x1) || !num(w, 1, y1) || !num(w, 2, x2) || !num(w, 3, y2)) continue;
    CAD_draw_line(x1, y1, x2, y2);
  }
}

void CAD_draw_image() {
  if (!current) return;
  int iw = 0, ih = 0;
  if (!current->image_size(iw, ih) || iw <= 0 || ih <= 0) return;
  double k = static_cast<double>(ih) / iw;
  double B = imageBOX;
  int left = CADSCALEX(-B), top = CADSCALEY(B * k), right = CADSCALEX(B), bottom = CADSCALEY(-B * k);
  int W = std::abs(right - left), H = std::abs(top - bottom);
  current->image(left, top, W, H, zoomchanged);
}

void drawD(const std::string& s) {
  std::vector<std::string> w = split(s, ' ');
  double x1, y1, x2, y2;
  // Words 2 and 5 are skipped, which matches the "x1 y1 0 x2 y2 0 D" form that cad_round_corner
  // writes.
  if (!num(w, 0, x1) || !num(w, 1, y1) || !num(w, 3, x2) || !num(w, 4, y2)) return;
  CAD_draw_line(x1, y1, x2, y2);
}

void drawA(const std::string& s) { CAD_draw_poli(BREAK_ARC(s, 24)); }

void drawK(const std::string& s) { CAD_draw_poli(BREAK_CIRCLE(s, 24)); }

void drawPOINTS(const cadlist& l) {
  // Rows are 1-based; word 0 is the name and words 1 and 2 the position.
  for (int i = 1; i <= l.size(); ++i) {
    std::vector<std::string> w = split(l.text(i), ' ');
    double x, y;
    if (!num(w, 1, x) || !num(w, 2, y)) continue;
    CAD_draw_point(w[0], x, y);
  }
}

void drawLINES(const cadlist& l) {
  for (int i = 1; i <= l.size(); ++i) {
    std::vector<std::string> w = split(l.text(i), ' ');
    double x1, y1, x2, y2;
    if (!num(w, 1, x1) || !num(w, 2, y1) || !num(w, 3, x2) || !num(w, 4, y2)) continue;
    CAD_draw_line(x1, y1, x2, y2);
  }
}

void CAD_draw_circle(double xc, double yc, double r) {
  CAD_draw_poli(BREAK_CIRCLE(cad_circle_string(xc, yc, r), 24));
}

void drawCIRCLES(const cadlist& l) {
  for (int i = 1; i <= l.size(); ++i) {
    std::vector<std::string> w = split(l.text(i), ' ');
    double xc, yc, r;
    // Circle rows hold the name, then the centre x and y, then the radius.
    if (!num(w, 1, xc) || !num(w, 2, yc) || !num(w, 3, r)) continue;
    CAD_draw_circle(xc, yc, r);
  }
}

void drawPOLYLINES(const cadlist& l) {
  if (!current) return;
  for (int i = 1; i <= l.size(); ++i) {
    // The row equal to the list's value() is drawn in the select colour; every other row uses the
    // polyline colour.
    current->color(i == l.value() ? COLOR_ZEB_SELECT : COLOR_ZEB_POLYLINE);
    current->line_style(CAD_SOLID, 4);
    std::string row = l.text(i);
    // A row is tested for both types independently; a row that is_any finds to be neither is not
    // drawn.
    if (is_any(row, "D")) drawD(row);
    if (is_any(row, "A")) drawA(row);
  }
}

void draw_pp(const std::string& poly, unsigned color, int width) {
  if (!current) return;
  current->color(color);
  current->line_style(CAD_SOLID | CAD_CAP_ROUND, width);
  for (const std::string& e : split(poly, '|')) {
    if (is_any(e, "D")) drawD(e);
    if (is_any(e, "A")) drawA(e);
    if (is_any(e, "K")) drawK(e);
  }
}

void drawPARTS(const cadlist& l) {
  int sel = l.value();
  for (int i = 1; i <= l.size(); ++i) {
    std::vector<std::string> f = split(l.text(i), '#');
    // Part rows read "n#cut#polyline". Missing fields give empty strings, and an unknown cut
    // leaves colour 0.
    std::string cut = f.size() > 1 ? f[1] : "";
    std::string poly = f.size() > 2 ? f[2] : "";
    unsigned c = 0;
    if (cut == "OUTSIDE CUT") c = COLOR_ZEB_OUTSIDE;
    else if (cut == "INSIDE CUT") c = COLOR_ZEB_INSIDE;
    else if (cut == "CENTRE CUT") c = COLOR_ZEB_CENTER;
    // The selected part is drawn 5 wide in its cut colour and then 1 wide in the select colour on
    // top, so the cut colour still shows on both sides.
    if (i == sel) {
      draw_pp(poly, c, 5);
      draw_pp(poly, COLOR_ZEB_SELECT, 1);
    } else {
      draw_pp(poly, c, 3);
    }
  }
}

void drawPOLYLINEFROMSTRING(const std::string& poly, double x, double y) {
  for (const std::string& e : split(poly, '|')) {
    // Each element is shifted by (x, y) before drawing; draw_to passes the pointer position, so
    // the clipboard contour follows the mouse.
    std::string m = movedxdy(e, x, y);
    if (is_any(m, "D")) drawD(m);
    if (is_any(m, "A")) drawA(m);
  }
}

// The whole draw of the canvas.
void CADCanvasCore::draw_to(CadPainter& p, int x, int y, int w, int h) {
  // The scope lives for the whole draw, so every helper below reaches p; it is undone on return.
  CadPainterScope scope(p);
  auto style = [&](unsigned c, int s, int width) {
    p.color(c);
    p.line_style(s, width);
  };
  const int capped = CAD_SOLID | CAD_CAP_ROUND;
  // 1. Rectangle and clip.
  CADWH(x, y, w, h);
  // Paired with the pop_clip at the end of this method; an early return between them would leave
  // the clip pushed.
  p.push_clip(x, y, w, h);
  // 2. Background.
  unsigned bg = mode == 1 ? rgb(0, 0, 51) : mode == 2 ? 56u : rgb(0, 0, 0);
  style(bg, CAD_SOLID, 1);
  p.rectf(x, y, w, h);
  // 3. Background image.
  if (mode != 2 && !imagefilename.empty()) CAD_draw_image();
  // 4. Grid.
  style(rgb(20, 20, 20), CAD_SOLID, 1);
  // With TABLE_im == 1 the grid spans -100 to 100 in steps of 10, otherwise -6 to 6 in steps of 1.
  // The bound ge + 1 lets the line at ge be drawn despite rounding in the summed steps, giving for
  // example 21 lines each way in the first case.
  double gs = TABLE_im == 1 ? -100 : -6, ge = TABLE_im == 1 ? 100 : 6, step = TABLE_im == 1 ? 10 : 1;
  for (double v = gs; v < ge + 1; v += step) {
    CAD_draw_line(v, gs, v, ge);
    CAD_draw_line(gs, v, ge, v);
  }
  // 5. Origin cross.
  style(COLOR_ZEB_AXIS, CAD_SOLID, 1);
  CAD_draw_line(0, -QUATERINCH, 0, QUATERINCH);
  CAD_draw_line(-QUATERINCH, 0, QUATERINCH, 0);
  // 6. Clipboard at the pointer.
  if (mode == 1 && !clip_board.empty()) {
    style(248, CAD_SOLID, 4);
    drawPOLYLINEFROMSTRING(clip_board, mouse_x, mouse_y);
  }
  // 7. Construction.
  if (lists && (mode == 0 || mode == 1 || mode == 8 || mode == 9)) {
    style(COLOR_ZEB_CONSTRUCTION, CAD_SOLID, 1);
    drawPOINTS(lists->points);
    style(255, CAD_SOLID, 1);
    drawPOINTS(lists->intersections);
    style(COLOR_ZEB_CONSTRUCTION, CAD_SOLID, 1);
    drawLINES(lists->lines);
    style(COLOR_ZEB_CONSTRUCTION, CAD_SOLID, 1);
    drawCIRCLES(lists->circles);
    style(COLOR_ZEB_POLYLINE, CAD_SOLID, 2);
    drawPOLYLINES(lists->polylines);
    drawPARTS(lists->parts);
    // Three-point circle preview.
    style(COLOR_ZEB_POLYLINE, capped, 1);
    // kliks holds the clicks made so far. After one click there is a rubber line to the pointer;
    // after two, the circle through the second click's segment ends and the pointer.
    if (kliks.size() == 1) {
      CAD_draw_point("", kliks[0].px, kliks[0].py);
      CAD_draw_line(kliks[0].px, kliks[0].py, mouse_x, mouse_y);
    } else if (kliks.size() == 2) {
      CAD_draw_point("", kliks[0].px, kliks[0].py);
      CAD_draw_point("", kliks[1].x1, kliks[1].y1);
      CAD_draw_line(kliks[1].x1, kliks[1].y1, kliks[1].x2, kliks[1].y2);
      double cx = 0, cy = 0, r = 0;
      circle3p(kliks[1].x1, kliks[1].y1, kliks[1].x2, kliks[1].y2, mouse_x, mouse_y, cx, cy, r);
      CAD_draw_circle(cx, cy, r);
    }
    // Tool previews.
    style(COLOR_ZEB_POLYLINE, capped, 1);
    if (line_picked) CAD_draw_line(pick_x1, pick_y1, pick_x2, pick_y2);
    if (preview_line) CAD_draw_line(prev_x1, prev_y1, prev_x2, prev_y2);
    if (preview_circle) CAD_draw_circle(prev_cx, prev_cy, prev_r);
    if (circle_picked) CAD_draw_circle(pick_cx, pick_cy, pick_r);
    if (first_point) CAD_draw_point("", first_x, first_y);
  }
  // Computed once and shared by pages 0, 1 and 2.
  const std::string coords = cad_coordinate_text(mouse_x, mouse_y);
  // 8. Part-list page.
  if (mode == 2) {
    if (lists) drawPARTS(lists->parts);
    p.color(COLOR_ZEB_TEXTLABEL);
    CAD_draw_text_int(x + 10, y + 20, coords, 18);
    CAD_draw_big_point("", pick_x, pick_y);
  }
  // 9. Rubber band of the contour being drawn.
  if (mode == 1 && last_x > -10000) {
    style(COLOR_ZEB_SELECT, capped, 2);
    CAD_draw_line(last_x, last_y, mouse_x, mouse_y);
  }
  // 10. Drawing page coordinates.
  if (mode == 1) {
    p.color(COLOR_ZEB_TEXTLABEL);
    CAD_draw_text_int(x + 10, y + 20, coords, 18);
  }
  // 11. Construction page: coordinates and the hint of the tool.
  if (mode == 0) {
    p.color(COLOR_ZEB_TEXTLABEL);
    CAD_draw_text_int(x + 10, y + 20, coords, 18);
    // If no tool flag equals 1, this value stays and is drawn as the hint.
    message = "msg";
    struct Hint {
      int flag, text, busy_text;
      const bool* state;
    };
    // Tool flags are listed in order. The first flag equal to 1 gives the hint, and the busy text
    // replaces it while its preview state is set. Entries with a null state never read their -1
    // busy text.
    const Hint hints[] = {
        {vv_cb1, 459, 460, &preview_line}, {vv_cb2, 461, 462, &preview_line},
        {vv_cb3, 463, 464, &preview_line}, {vv_cb4, 465, 466, &preview_circle},
        {vv_cb5, 467, 468, &preview_line}, {vv_cb6, 469, -1, nullptr},
        {vv_cb7, 470, 471, &preview_circle}, {vv_cb8, 472, 473, &preview_line},
        {vv_cb9, 474, 475, &preview_line}, {vv_cbA, 476, 477, &preview_line},
        {vv_cbB, 478, -1, nullptr},
    };
    for (const Hint& hint : hints) {
      if (hint.flag != 1) continue;
      message = L(hint.text);
      if (hint.state && *hint.state) message = L(hint.busy_text);
      break;
    }
    CAD_draw_hint(x, y, w, message);
  }
  // 12. Drawing page with a contour in the clipboard.
  if (mode == 1 && !clip_board.empty()) {
    p.color(COLOR_ZEB_TEXTLABEL);
    message = L(480);
    CAD_draw_hint(x, y, w, message);
  }
  // 13. Image page.
  if (mode == 8) {
    p.color(COLOR_ZEB_TEXTLABEL);
    message = L(480);
    CAD_draw_hint(x, y, w, message);
  }
  // 14. The pen on the construction page.
  if (mode == 0) {
    style(COLOR_ZEB_CONSTRUCTION, CAD_SOLID, 1);
    CAD_draw_big_point2("", xpos, ypos);
    style(39, CAD_SOLID, 1);
    CAD_draw_line(prevx, prevy, xpos, ypos);
  }
  // 15. The pen on the program page.
  if (mode == 9) {
    style(COLOR_ZEB_CONSTRUCTION, CAD_SOLID, 1);
    // The line is drawn before the pen square here, so the square lies on top; on the construction
    // page the order is reversed.
    CAD_draw_line(prevx, prevy, xpos, ypos);
    CAD_draw_big_point2("", xpos, ypos);
    p.color(COLOR_ZEB_TEXTLABEL);
    message = L(483);
    CAD_draw_hint(x, y, w, message);
  }
  // 16. End.
  p.pop_clip();
  // Leaves the painter with a fixed colour and the default line style for whatever draws next.
  p.color(216);
  p.line_style(CAD_SOLID, 1);
  p.line_style(0, 0);
  // zoomchanged is passed to the image draw and cleared only after the whole draw.
  zoomchanged = false;
}
