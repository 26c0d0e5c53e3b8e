/*
 * Reads the text renderer's SVG output into glyph contours in fontdata. CF collects each symbol's
 * path data and each placed use of a symbol (identifier and x, y offset), joins them and hands the
 * list to dodo1. dodo1 cuts each use's path at every 'Z' into contours and turns each into a
 * segment string ("x1 y1 x2 y2|" per segment) through getpolyfromsvgpath, which samples the Bézier
 * curves. It then flags holes by nesting and moves every contour so that the box around all of
 * them is centred on the origin. dodo does the same for the path lines of tmp.txt, with no offset.
 */
#include "glyphreader.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "geom_bezier.h"
#include "geom_contour.h"
#include "geom_points.h"
#include "globals.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"

// One entry per contour; contours of one use share a glyph number, counted from 0 over the uses
// that have path data.
std::vector<font_data> fontdata;
font_data FD1;
// The text box of all contours, centred on the origin by dodo1; with no contour it stays inverted
// (left 100000, right -100000).
double fontXL = 100000, fontXR = -100000, fontYB = 100000, fontYT = -100000;
SVGLINE sl;
std::vector<SVGLINE> slines;
std::vector<SVGLINE> slines2;

namespace {

// Box starting values: any real coordinate replaces them on the first comparison.
constexpr double BOX_START_MIN = 100000;
constexpr double BOX_START_MAX = -100000;

// The renderer's point in font units: five per output unit, y turned up.
double font_x(double x, double dx) { return (x + dx) * 5 - 1000; }
// Example: y = 10, dy = 0 gives (-10 - 100) * 5 + 1000 = 450; x = 10, dx = 2 gives 12 * 5 - 1000 =
// -940.
double font_y(double y, double dy) { return (-(y + dy) - 100) * 5 + 1000; }

std::string seg(double x1, double y1, double x2, double y2, int decimals) {
  return double_to_string(x1, decimals) + " " + double_to_string(y1, decimals) + " " +
         double_to_string(x2, decimals) + " " + double_to_string(y2, decimals) + "|";
}

// The text between the first double quote after the first `attr` of the
// line and the next double quote; "" when either is missing.
std::string attribute(const std::string& line, const std::string& attr) {
  // The first place `attr` appears in the line is taken, wherever it stands.
  std::size_t a = line.find(attr);
  if (a == std::string::npos) return "";
  std::size_t q1 = line.find('"', a + attr.size());
  if (q1 == std::string::npos) return "";
  std::size_t q2 = line.find('"', q1 + 1);
  if (q2 == std::string::npos) return "";
  return line.substr(q1 + 1, q2 - q1 - 1);
}

// Numbers of a command's argument text, split at blanks; empty pieces (two
// blanks in a row) are no numbers.
std::vector<double> numbers_of(const std::string& args) {
  std::vector<double> out;
  for (const std::string& p : split(trim(args), ' '))
    if (!p.empty()) out.push_back(zebstod(p));
  return out;
}

// Samples of a curve at t = 0, dt, 2 dt, ... below 1, and its end point,
// joined.
template <class F>
std::string sampled(F point_at, double dt, point7 end) {
  // Example: dt = 0.25 samples t = 0, 0.25, 0.5, 0.75, and the end point closes the fourth
  // segment.
  std::string out;
  point7 prev = point_at(0.0);
  // The accumulated t of a step that divides 1 lands a rounding step below
  // 1; that sample is the end point and is taken as such.
  for (double t = dt; t < 1 - dt * 1e-6; t += dt) {
    point7 p = point_at(t);
    out += seg(prev.x, prev.y, p.x, p.y, 3);
    prev = p;
  }
  return out + seg(prev.x, prev.y, end.x, end.y, 3);
}

// Rejects NaN, infinities and steps below 1e-6, which would take more than a million samples.
bool usable_step(double dt) { return std::isfinite(dt) && dt >= 1e-6; }

}  // namespace

std::string hb_folder() { return gcurfolder + "/hb"; }

// Linear interpolation: t = 0 gives a, t = 1 gives b, t = 0.5 the middle.
double get_Pt(double a, double b, double t) { return a + (b - a) * t; }

point7 bezquadratic(double x0, double y0, double x1, double y1, double x2, double y2, double t) {
  // De Casteljau's construction: interpolate the control polygon until one point remains.
  double xa = get_Pt(x0, x1, t), ya = get_Pt(y0, y1, t);
  double xb = get_Pt(x1, x2, t), yb = get_Pt(y1, y2, t);
  return point7{get_Pt(xa, xb, t), get_Pt(ya, yb, t)};
}

point7 bezcubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                double y3, double t) {
  double xa = get_Pt(x0, x1, t), ya = get_Pt(y0, y1, t);
  double xb = get_Pt(x1, x2, t), yb = get_Pt(y1, y2, t);
  double xc = get_Pt(x2, x3, t), yc = get_Pt(y2, y3, t);
  double xm = get_Pt(xa, xb, t), ym = get_Pt(ya, yb, t);
  double xn = get_Pt(xb, xc, t), yn = get_Pt(yb, yc, t);
  return point7{get_Pt(xm, xn, t), get_Pt(ym, yn, t)};
}

std::string beziercubic2string(double x0, double y0, double x1, double y1, double x2, double y2,
                               double x3, double y3, double dt, bool verbose) {
  // Ends within 0.00001 of each other give no segment at all, however far the control points bow
  // out.
  if (calc_distance(x0, y0, x3, y3) < 0.00001) return "";
  double v1 = vektor(x0, y0, x1, y1, x3, y3);
  double v2 = vektor(x0, y0, x2, y2, x3, y3);
  if (verbose) std::cout << v1 << " " << v2 << "\n";
  // One segment only when both control points lie on the chord's line: a
  // curve with one handle retracted onto the chord still bends.  A step
  // that is no step would never reach t = 1: the chord is all there is.
  if ((std::fabs(v1) < 0.00001 && std::fabs(v2) < 0.00001) || !usable_step(dt))
    return seg(x0, y0, x3, y3, 6);
  return sampled([&](double t) { return bezcubic(x0, y0, x1, y1, x2, y2, x3, y3, t); }, dt, point7{x3, y3});
}

std::string bezierquadratic2string(double x0, double y0, double x1, double y1, double x2, double y2,
                                   double dt, bool verbose) {
  if (calc_distance(x0, y0, x2, y2) < 0.00001) return "";
  double v = vektor(x0, y0, x1, y1, x2, y2);
  if (verbose) std::cout << v << "\n";
  if (std::fabs(v) < 0.00001 || !usable_step(dt)) return seg(x0, y0, x2, y2, 6);
  return sampled([&](double t) { return bezquadratic(x0, y0, x1, y1, x2, y2, t); }, dt, point7{x2, y2});
}

void refreshminmax(const std::string& s, double& xmin, double& xmax, double& ymin, double& ymax,
                   double& xc, double& yc) {
  xmin = BOX_START_MIN;
  ymin = BOX_START_MIN;
  xmax = BOX_START_MAX;
  ymax = BOX_START_MAX;
  for (const std::string& piece : split(s, '|')) {
    std::vector<std::string> it = split(piece, ' ');
    double x = zebstod(it.size() > 0 ? it[0] : "");
    double y = zebstod(it.size() > 1 ? it[1] : "");
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  }
  xc = (xmin + xmax) / 2;
  yc = (ymin + ymax) / 2;
}

std::string getpolyfromsvgpath(const std::string& path, double dx, double dy) {
  slines.clear();
  for (char ch : path) {
    // Only M, L, Q and C start a command; any other character but Z, other letters among them,
    // joins the argument text of the command before it, and text before the first command is
    // dropped.
    if (ch == 'M' || ch == 'L' || ch == 'Q' || ch == 'C') {
      sl.cmd = ch;
      slines.push_back(sl);
    } else if (ch != 'Z' && !slines.empty()) {
      slines.back().args += ch;
    }
  }
  // Coordinates of every command; a command without the numbers it needs is
  // dropped rather than read past the numbers that are there.
  std::vector<SVGLINE> cmds;
  for (SVGLINE& c : slines) {
    std::vector<double> n = numbers_of(c.args);
    std::size_t need = (c.cmd == 'Q') ? 4 : (c.cmd == 'C') ? 6 : 2;
    if (n.size() < need) continue;
    if (c.cmd == 'M' || c.cmd == 'L') {
      c.x1 = font_x(n[0], dx);
      c.y1 = font_y(n[1], dy);
    } else if (c.cmd == 'Q') {
      c.c1x = font_x(n[0], dx);
      c.c1y = font_y(n[1], dy);
      // A quadratic keeps its one control point in both slots.
      c.c2x = c.c1x;
      c.c2y = c.c1y;
      c.x1 = font_x(n[2], dx);
      c.y1 = font_y(n[3], dy);
    } else {
      c.c1x = font_x(n[0], dx);
      c.c1y = font_y(n[1], dy);
      c.c2x = font_x(n[2], dx);
      c.c2y = font_y(n[3], dy);
      c.x1 = font_x(n[4], dx);
      c.y1 = font_y(n[5], dy);
    }
    cmds.push_back(c);
  }
  // Each command starts where the previous one ended; the first command (the opening M) only gives
  // that start and is then removed.
  for (std::size_t i = 1; i < cmds.size(); ++i) {
    cmds[i].x0 = cmds[i - 1].x1;
    cmds[i].y0 = cmds[i - 1].y1;
  }
  if (!cmds.empty()) cmds.erase(cmds.begin());
  slines = cmds;

  std::string out;
  for (SVGLINE& c : slines) {
    // An M inside the path lands in the last branch: it moves the start of the next command but
    // draws nothing.
    if (c.cmd == 'L') {
      c.result = seg(c.x0, c.y0, c.x1, c.y1, 3);
    } else if (c.cmd == 'Q') {
      // The step of the same curve as a cubic.
      const double dt = chord_step(c.x0, c.y0, c.x0 + 2 * (c.c1x - c.x0) / 3, c.y0 + 2 * (c.c1y - c.y0) / 3,
                                   c.x1 + 2 * (c.c1x - c.x1) / 3, c.y1 + 2 * (c.c1y - c.y1) / 3, c.x1, c.y1,
                                   TABLE_im, FONT_UNITS_PER_JOB_UNIT);
      c.result = bezierquadratic2string(c.x0, c.y0, c.c1x, c.c1y, c.x1, c.y1, dt, false);
    } else if (c.cmd == 'C') {
      const double dt =
          chord_step(c.x0, c.y0, c.c1x, c.c1y, c.c2x, c.c2y, c.x1, c.y1, TABLE_im, FONT_UNITS_PER_JOB_UNIT);
      c.result = beziercubic2string(c.x0, c.y0, c.c1x, c.c1y, c.c2x, c.c2y, c.x1, c.y1, dt, false);
    } else {
      c.result.clear();
    }
    out += c.result;
  }
  // The contour is closed by a segment from the last end back to the first start when they lie
  // more than 0.1 font units apart.
  if (!slines.empty()) {
    const SVGLINE& first = slines.front();
    const SVGLINE& last = slines.back();
    if (calc_distance(first.x0, first.y0, last.x1, last.y1) > 0.1)
      out += seg(last.x1, last.y1, first.x0, first.y0, 3);
  }
  return out;
}

void classify_glyph_contours(std::vector<font_data>& v, const std::vector<std::size_t>& idx,
                             std::vector<long>* parent) {
  // Outlines keep parent -1; only holes get the index, within idx, of a contour around them.
  if (parent) parent->assign(idx.size(), -1);
  for (std::size_t a = 0; a < idx.size(); ++a) {
    const std::string& ca = v[idx[a]].contour;
    std::vector<std::string> segs = split(ca, '|');
    // Only the first point of the first segment is tested, so a contour counts as inside another
    // when that one point is.
    std::vector<std::string> first = segs.empty() ? std::vector<std::string>() : split(segs[0], ' ');
    double px = zebstod(first.size() > 0 ? first[0] : "");
    double py = zebstod(first.size() > 1 ? first[1] : "");
    int depth = 0;
    long inner = -1;
    double inner_area = 0;
    for (std::size_t b = 0; b < idx.size(); ++b) {
      if (b == a || !pip(v[idx[b]].contour, px, py)) continue;
      ++depth;
      double area = std::fabs(polyarea(v[idx[b]].contour));
      // The smallest contour around the point is the nearest one, taken as the parent: in an "o",
      // the inner ring's point lies in the outer ring (depth 1, hole, parent the outer ring), and
      // the outer ring's point lies in none (depth 0, outline).
      if (inner < 0 || area < inner_area) {
        inner = static_cast<long>(b);
        inner_area = area;
      }
    }
    // Odd depth is a hole, so a contour inside a hole inside an outline (depth 2) is an outline
    // again.
    v[idx[a]].hole = (depth % 2 == 1) ? 1 : 0;
    if (parent && depth % 2 == 1) (*parent)[a] = inner;
  }
}

void dodo1(const std::vector<std::string>& uses) {
  fontdata.clear();
  int g = 0;
  for (const std::string& use : uses) {
    // A use reads "id|dx|dy|path data|"; a use with no path data is skipped and takes no glyph
    // number.
    std::vector<std::string> f = split(use, '|');
    double dx = zebstod(f.size() > 1 ? f[1] : "");
    double dy = zebstod(f.size() > 2 ? f[2] : "");
    std::string p = trim(f.size() > 3 ? f[3] : "");
    if (p.empty()) continue;
    std::vector<std::string> pieces = split(p, 'Z');
    std::vector<std::size_t> mine;
    // The text after the last 'Z' is no contour, so a path with no 'Z' gives none.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      font_data e;
      e.glyph = g;
      e.contour = getpolyfromsvgpath(trim(pieces[i]), dx, dy);
      refreshminmax(e.contour, e.xmin, e.xmax, e.ymin, e.ymax, e.xc, e.yc);
      mine.push_back(fontdata.size());
      fontdata.push_back(e);
    }
    classify_glyph_contours(fontdata, mine);
    ++g;
  }

  fontXL = BOX_START_MIN;
  fontYB = BOX_START_MIN;
  fontXR = BOX_START_MAX;
  fontYT = BOX_START_MAX;
  for (const font_data& e : fontdata) {
    if (e.xmin < fontXL) fontXL = e.xmin;
    if (e.xmax > fontXR) fontXR = e.xmax;
    if (e.ymin < fontYB) fontYB = e.ymin;
    if (e.ymax > fontYT) fontYT = e.ymax;
  }
  // Example: contours from x = 100 to 300 give cx = 200, and the box becomes -100 to 100.
  double cx = (fontXL + fontXR) / 2;
  double cy = (fontYB + fontYT) / 2;

  for (font_data& e : fontdata) {
    std::string moved;
    // Every segment is rewritten with both points shifted, so the contour text and its box stay in
    // step.
    for (const std::string& piece : split(e.contour, '|')) {
      std::vector<std::string> it = split(piece, ' ');
      auto num = [&](std::size_t k) { return zebstod(k < it.size() ? it[k] : ""); };
      moved += seg(num(0) - cx, num(1) - cy, num(2) - cx, num(3) - cy, 3);
    }
    e.contour = moved;
    e.xmin -= cx;
    e.xmax -= cx;
    e.xc -= cx;
    e.ymin -= cy;
    e.ymax -= cy;
    e.yc -= cy;
  }
  fontXL -= cx;
  fontXR -= cx;
  fontYB -= cy;
  fontYT -= cy;
}

void dodo() {
  std::vector<std::string> uses;
  // Each nonblank line is a whole path; its coordinates still go through the font-unit mapping,
  // with offset 0.
  for (const std::string& line : textfile::read_lines(gcurfolder + "/tmp.txt")) {
    if (trim(line).empty()) continue;
    uses.push_back("path|0|0|" + line + "|");
  }
  dodo1(uses);
}

void CF(const std::string& svgPath) {
  const std::string folder = hb_folder();
  platform::make_dirs(folder);
  std::string f1, f2;
  bool symbol_open = false;  // a symbol whose path line has not come yet
  bool ok = false;
  for (const std::string& line : textfile::read_lines(svgPath, &ok)) {
    // Each symbol appends "id|" to f1, completed by the path data of the path line that follows
    // it.
    if (line.find("<symbol overflow") != std::string::npos) {
      // A symbol without a path of its own gets empty path data, so that
      // the next symbol's identifier never reads as this one's outline.
      if (symbol_open) f1 += "|\n";
      f1 += attribute(line, "id=") + "|";
      symbol_open = true;
    }
    if (line.find("<path style") != std::string::npos) {
      f1 += attribute(line, "d=") + "|\n";
      symbol_open = false;
    }
    if (line.find("<use xlink:href") != std::string::npos) {
      std::string id = attribute(line, "href=");
      // The leading character of the reference (the '#' of "#id") is removed so the identifier
      // matches the symbol's.
      if (!id.empty()) id.erase(0, 1);
      f2 += id + "|" + attribute(line, "x=") + "|" + attribute(line, "y=") + "|\n";
    }
  }
  if (symbol_open) f1 += "|\n";
  // Both lists are also written out to the hb folder, made at the start.
  textfile::write_whole(folder + "/f1.txt", f1);
  textfile::write_whole(folder + "/f2.txt", f2);

  std::vector<std::string> symbols, uses;
  for (const std::string& l : split(f1, '\n'))
    if (!l.empty()) symbols.push_back(l);
  for (const std::string& l : split(f2, '\n'))
    if (!l.empty()) uses.push_back(l);

  // Each use gets the path data of every symbol with its identifier; a use that matches no symbol
  // keeps an empty fourth field, and dodo1 skips it.
  for (std::string& use : uses) {
    std::vector<std::string> uf = split(use, '|');
    const std::string id = uf.empty() ? "" : uf[0];
    for (const std::string& sym : symbols) {
      std::vector<std::string> sf = split(sym, '|');
      if (sf.empty() || sf[0] != id) continue;
      std::string d = sf.size() > 1 ? sf[1] : "";
      // The blank after each command letter is removed, so the letter runs straight into its first
      // number.
      findAndReplaceAll_2(d, "M ", "M");
      findAndReplaceAll_2(d, "L ", "L");
      findAndReplaceAll_2(d, "C ", "C");
      findAndReplaceAll_2(d, "Q ", "Q");
      use += d + "|";
    }
  }
  dodo1(uses);
}
