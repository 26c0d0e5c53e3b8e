#include "gcodegen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "programwords.h"
#include "cut_containment.h"
#include "drawing.h"
#include "kerf_path.h"
#include "kerf_reach.h"
#include "numtext.h"
#include "part_nearness.h"
#include "polyline.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"

namespace {

// A number as the program prints it: four decimals.
std::string printed(double v) { return numtext::fixed(v, 4); }

// Whether two printed numbers are one number to the machine that reads
// them: "-0.0000" is the "0.0000" of the other.
bool read_alike(const std::string& a, const std::string& b) {
  if (a == b) return true;
  bool ok_a = false, ok_b = false;
  const double va = numtext::to_double(a, &ok_a), vb = numtext::to_double(b, &ok_b);
  return ok_a && ok_b && va == vb;
}

const char* arc_word(const entity& e) { return e.dir == "+" ? "G03" : "G02"; }

// The same double, sign of a zero included: it prints the same.
bool same_double(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

struct point {
  double x, y;
};

// Where a circle's cut starts and ends: the point at its start angle.
point circle_start(const entity& e) {
  const double a = e.a0 * 3.14159265358979323846 / 180.0;
  return {e.xc + e.r * std::cos(a), e.yc + e.r * std::sin(a)};
}

// A point with its coordinates as the program prints them.
struct printed_point {
  double x, y;
  std::string px, py;
};

}  // namespace

bool whole_turn_arc(const entity& e) {
  return e.type == "A" && ends_print_alike(e) && whole_turn(e);
}

void whole_turn_middle(const entity& e, double& mx, double& my) {
  const double m = (e.a1 + arc_sweep_deg(e) / 2) * 3.14159265358979323846 / 180;
  mx = e.xc + e.r * std::cos(m);
  my = e.yc + e.r * std::sin(m);
}

bool points_print_alike(double xa, double ya, double xb, double yb) {
  return read_alike(printed(xa), printed(xb)) && read_alike(printed(ya), printed(yb));
}

bool ends_print_alike(const entity& e) { return points_print_alike(e.x1, e.y1, e.x2, e.y2); }

namespace {

// Appends the rows of one contour to `rows`; any number that is not finite
// spoils the whole contour (whoever collects takes the rows back out).
struct contour_rows {
  std::vector<gcodeline>& rows;
  bool finite = true;
  bool moved = false;  // a move row was added; `tool` is where it ended
  bool cut = false;    // a row of the contour itself was added
  printed_point tool{0, 0, "", ""};

  explicit contour_rows(std::vector<gcodeline>& out) : rows(out) {}

  // (x, y) printed; the tool's point is printed already.
  printed_point at(double x, double y) const {
    if (moved && same_double(x, tool.x) && same_double(y, tool.y)) return tool;
    return {x, y, printed(x), printed(y)};
  }

  // A move row to `to` whose text is the word, the printed end, for an arc
  // (centre I, J given) " I<I> J<J>", and the comment.
  void add(const char* tag, const char* cmd, const char* word, double x1, double y1, printed_point&& to,
           const char* comment, bool centre = false, double I = GC_NOVALUE, double J = GC_NOVALUE) {
    for (double v : {x1, y1, to.x, to.y, I, J})
      if (!std::isfinite(v)) finite = false;
    rows.emplace_back();
    gcodeline& r = rows.back();
    r.tag = tag;
    r.cmd = cmd;
    r.text.reserve(std::strlen(word) + to.px.size() + to.py.size() + std::strlen(comment) + (centre ? 36 : 4));
    r.text += word;
    r.text += " X";
    r.text += to.px;
    r.text += " Y";
    r.text += to.py;
    if (centre) {
      r.text += " I";
      numtext::append_fixed(r.text, I, 4);
      r.text += " J";
      numtext::append_fixed(r.text, J, 4);
    }
    r.text += comment;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = to.x;
    r.y2 = to.y;
    r.I = I;
    r.J = J;
    moved = true;
    if (tag[0] == 'B' || tag[0] == 'C' || tag[0] == 'A') cut = true;
    tool = std::move(to);
  }

  void line(const char* tag, double x1, double y1, printed_point&& to, const char* comment) {
    add(tag, "G01", "G01", x1, y1, std::move(to), comment);
  }
  void line(const char* tag, double x1, double y1, double x2, double y2, const char* comment) {
    line(tag, x1, y1, at(x2, y2), comment);
  }

  // Whether two printed points are one point to the machine.
  static bool same_point(const printed_point& a, const printed_point& b) {
    return read_alike(a.px, b.px) && read_alike(a.py, b.py);
  }

  // An arc whose printed end reads as its printed start is no move at all
  // (a machine would cut a whole circle) and is left out.
  void arc(const char* tag, const char* g, double x1, double y1, double x2, double y2, double xc, double yc,
           const char* comment) {
    printed_point from = at(x1, y1), to = at(x2, y2);
    if (same_point(from, to)) return;
    // An arc must start where the tool is, or the controller turns it about
    // the wrong centre: a gap in the contour is closed by a straight move.
    if (moved && !same_point(tool, from)) line(tag, tool.x, tool.y, std::move(from), " ");
    const double r = std::hypot(x1 - xc, y1 - yc);
    if (r < least_arc_radius()) {
      // Too small for the four decimals of the rows (an interpreter takes
      // it for an arc of no radius): the tool goes round it on the lines
      // that touch it, a quarter turn at most each, that is by its mitre.
      const double a0 = std::atan2(y1 - yc, x1 - xc);
      double s = std::atan2(y2 - yc, x2 - xc) - a0;
      const double two_pi = 2 * 3.14159265358979323846;
      if (std::strcmp(g, "G03") == 0) {
        s = std::fmod(s + 2 * two_pi, two_pi);
      } else {
        s = -std::fmod(-s + 2 * two_pi, two_pi);
      }
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(s) / (two_pi / 4) - 1e-9)));
      const double step = s / pieces, reach = r / std::cos(step / 2);
      for (int i = 0; i < pieces; ++i) {
        const double a = a0 + (i + 0.5) * step;
        line(tag, tool.x, tool.y, xc + reach * std::cos(a), yc + reach * std::sin(a), comment);
      }
      line(tag, tool.x, tool.y, std::move(to), comment);
      return;
    }
    add(tag, g, g, x1, y1, std::move(to), comment, true, xc, yc);
  }

  // The least radius written as an arc: below it the printed centre and
  // ends no longer make an arc that an interpreter takes (0.00005 inch).
  static double least_arc_radius() { return TABLE_im != 0 ? 0.002 : 0.0001; }

  // An arc element.  One whose ends print alike is a whole turn when its
  // angles sweep more than half a turn between them (whole_turn): two
  // halves through the point opposite its ends; otherwise (equal angles
  // among them) it has no length and counts for nothing.
  void arc_element(const entity& e) {
    if (ends_print_alike(e)) {
      if (!whole_turn(e)) return;
      double mx = 0, my = 0;
      whole_turn_middle(e, mx, my);
      arc("C", arc_word(e), e.x1, e.y1, mx, my, e.xc, e.yc, " ");
      arc("C", arc_word(e), mx, my, e.x2, e.y2, e.xc, e.yc, " ");
      return;
    }
    arc("C", arc_word(e), e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, " ");
  }

  void templ(const std::vector<gcodeline>& lines) { rows.insert(rows.end(), lines.begin(), lines.end()); }

  // One contour element, tag "C".  A circle is cut from its start point as
  // two half circles.
  void element(const entity& e) {
    if (e.type == "D") {
      line("C", e.x1, e.y1, e.x2, e.y2, " ");
    } else if (e.type == "A") {
      arc_element(e);
    } else if (e.type == "K") {
      point s = circle_start(e);
      double ox = 2 * e.xc - s.x, oy = 2 * e.yc - s.y;
      arc("C", arc_word(e), s.x, s.y, ox, oy, e.xc, e.yc, " ");
      arc("C", arc_word(e), ox, oy, s.x, s.y, e.xc, e.yc, " ");
    }
  }
};

// The rows of a template with the given tag, each line's text made by
// `text_of`.
template <class Text>
std::vector<gcodeline> template_rows(const char* tag, const std::string& templ, Text text_of) {
  std::vector<gcodeline> rows;
  for (const std::string& l : template_lines(templ)) rows.push_back(template_row(tag, text_of(l)));
  return rows;
}

std::vector<gcodeline> template_rows(const char* tag, const std::string& templ) {
  return template_rows(tag, templ, [](const std::string& l) { return l; });
}

// Angle swept from point (fx, fy) to (tx, ty) about (xc, yc) travelling in
// the arc's sense, in [0, 2 pi).
double sweep(const entity& e, double fx, double fy, double tx, double ty) {
  const double two_pi = 2 * 3.14159265358979323846;
  double d = std::atan2(ty - e.yc, tx - e.xc) - std::atan2(fy - e.yc, fx - e.xc);
  if (e.dir != "+") d = -d;
  d = std::fmod(d, two_pi);
  if (d < 0) d += two_pi;
  return d;
}

}  // namespace

bool keep_point_on_entity(const entity& e, double& ax, double& ay) {
  double sx = e.x1, sy = e.y1, ex = e.x2, ey = e.y2;
  bool outside = false;
  if (e.type == "D") {
    double dx = ex - sx, dy = ey - sy, len2 = dx * dx + dy * dy;
    if (len2 <= 0) return false;
    double t = ((ax - sx) * dx + (ay - sy) * dy) / len2;
    double tol = 1e-6 / std::sqrt(len2);
    outside = t < -tol || t > 1 + tol;
  } else if (e.type == "A") {
    double whole = sweep(e, sx, sy, ex, ey);
    double parts = sweep(e, sx, sy, ax, ay) + sweep(e, ax, ay, ex, ey);
    outside = (parts - whole) * e.r > 1e-6;
  }
  if (!outside) return false;
  if (std::hypot(ax - sx, ay - sy) <= std::hypot(ax - ex, ay - ey)) {
    ax = sx;
    ay = sy;
  } else {
    ax = ex;
    ay = ey;
  }
  return true;
}

namespace {

bool element_vanished(const entity& e) {
  return (e.type == "A" || e.type == "K") && !(e.r > 0);
}

}  // namespace

namespace {

// gengcode_rows with the template rows made already.
std::string contour_rows_into(polyline& pl, const std::vector<gcodeline>& start, const std::vector<gcodeline>& end,
                              const std::string& lead_in, const std::string& lead_out, bool plain, double off,
                              double dist, std::vector<gcodeline>& out) {
  if (pl.entities.empty()) return "SKIPPED";
  pl.generate_offset(plain, off, dist);
  const std::vector<entity>& oe = pl.offset_entities;
  const bool leads = pl.cut_type == "OUTSIDE" || pl.cut_type == "INSIDE";
  if (oe.empty() || pl.offset_problem) return "SKIPPED";
  if (leads && pl.offset_lead >= oe.size()) return "SKIPPED";
  for (const entity& e : oe)
    if (element_vanished(e)) return "SKIPPED";

  double ax = pl.ax, ay = pl.ay;
  if (!leads && oe[0].type == "K") {
    // A centre cut enters a circle where the circle's own cut starts.
    point s = circle_start(oe[0]);
    ax = s.x;
    ay = s.y;
  }
  double px = leads ? pl.lin_x : ax, py = leads ? pl.lin_y : ay;
  double qx = pl.lout_x, qy = pl.lout_y;
  if (lead_in == "NONE") px = ax, py = ay;
  if (lead_out == "NONE") qx = ax, qy = ay;
  const double cx = pl.lcx, cy = pl.lcy;
  if (leads && keep_point_on_entity(oe[pl.offset_lead], ax, ay)) {
    if (lead_in == "NONE") px = ax, py = ay;
    if (lead_out == "NONE") qx = ax, qy = ay;
  }
  // A lead is cut as an arc only when both its ends lie on one circle about
  // C; otherwise (A moved onto the end of its entity) it is cut straight.
  auto on_lead_circle = [&](double x, double y) {
    return std::fabs(std::hypot(x - cx, y - cy) - std::hypot(ax - cx, ay - cy)) <= 1e-5;
  };
  const std::string in_word = (lead_in == "ARC" && !on_lead_circle(px, py)) ? "LINE" : lead_in;
  const std::string out_word = (lead_out == "ARC" && !on_lead_circle(qx, qy)) ? "LINE" : lead_out;

  // A circle drawn as a near-full arc closed by next to nothing is cut as
  // the whole turn it is: the closing elements' ends print like the arc's,
  // and cutting them after a whole turn would run across the contour.
  entity circle;
  const bool one_circle = whole_circle(oe, circle);
  const std::vector<entity> circle_path = one_circle ? std::vector<entity>{circle} : std::vector<entity>();
  const std::vector<entity>& path = one_circle ? circle_path : oe;

  const std::size_t first = out.size();
  contour_rows c(out);
  c.add("*", "G00", "G00", GC_OPENSTART, GC_OPENSTART, c.at(px, py), "(move to startpoint)");
  c.templ(start);
  if (leads) {
    if (in_word == "LINE")
      c.line("I", px, py, ax, ay, "(point A leadin)");
    else if (in_word == "ARC")
      c.arc("I", "G03", px, py, ax, ay, cx, cy, " (point A leadin)");

    const unsigned k = one_circle ? 0 : pl.offset_lead;
    const std::size_t n = path.size();
    const entity& e = path[k];
    double ox = e.x2, oy = e.y2, sx = e.x1, sy = e.y1;
    if (e.type == "K" || whole_turn_arc(e)) {
      ox = sx = 2 * e.xc - ax;
      oy = sy = 2 * e.yc - ay;
    }
    if (e.type == "D")
      c.line("B", ax, ay, ox, oy, " (bb)");
    else if (e.type == "A" || e.type == "K")
      c.arc("B", arc_word(e), ax, ay, ox, oy, e.xc, e.yc, " (bb)");
    for (std::size_t i = k + 1; i < n; ++i) c.element(path[i]);
    for (std::size_t i = 0; i < k; ++i) c.element(path[i]);
    if (e.type == "D")
      c.line("A", sx, sy, ax, ay, " (aa)");
    else if (e.type == "A" || e.type == "K")
      c.arc("A", arc_word(e), sx, sy, ax, ay, e.xc, e.yc, " (aa)");

    if (out_word == "LINE")
      c.line("O", ax, ay, qx, qy, "(leadout)");
    else if (out_word == "ARC")
      c.arc("O", "G03", ax, ay, qx, qy, cx, cy, " (leadout)");
  } else {
    for (const entity& e : path) c.element(e);
  }
  c.templ(end);
  // A contour whose path has no length is not cut: it is left out, and
  // named, rather than pierced for nothing.
  if (!c.finite || !c.cut) {
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    return "SKIPPED";
  }
  return "OK";
}

}  // namespace

std::string gengcode_rows(polyline& pl, const std::string& start, const std::string& end,
                          const std::string& lead_in, const std::string& lead_out, bool plain, double off,
                          double dist, std::vector<gcodeline>& out) {
  return contour_rows_into(pl, template_rows("S", start), template_rows("E", end), lead_in, lead_out, plain, off,
                           dist, out);
}

std::string gengcode4polylinenew(polyline& pl, const std::string& start, const std::string& end,
                                 const std::string& lead_in, const std::string& lead_out) {
  return gengcode_rows(pl, start, end, lead_in, lead_out, false, gOFF, gDIST, gcode_file);
}

namespace {

// Number and rapid start of the rows in one pass (the program is long:
// every pass over it costs), as number_rows and fill_rapid_starts give them.
struct row_finisher {
  char buf[LINE_NUMBER_CHARS];
  double x = 0, y = 0;  // where the last cutting move ended

  void number(gcodeline& r, std::size_t i) {
    if (is_percent_row(r.text)) r.N.clear();  // a delimiter row goes out as the template has it
    else r.N.assign(buf, line_number_chars(buf, i));
  }
  void rapid_start(gcodeline& r) {
    if (is_cutting_tag(r.tag)) {
      x = r.x2;
      y = r.y2;
    } else if (r.tag == "*") {
      r.x1 = x;
      r.y1 = y;
    }
  }
};

}  // namespace

void number_rows(std::vector<gcodeline>& rows) {
  row_finisher f;
  for (std::size_t i = 0; i < rows.size(); ++i) f.number(rows[i], i);
}

void substitute_rows(std::vector<gcodeline>& rows, const std::vector<param_pair>& pairs) {
  for (gcodeline& r : rows)
    if (r.tag == "H" || r.tag == "S" || r.tag == "E" || r.tag == "F") r.text = substitute(r.text, pairs);
}

void fill_rapid_starts(std::vector<gcodeline>& rows) {
  row_finisher f;
  for (gcodeline& r : rows) f.rapid_start(r);
}

namespace {

// The part other than `own` that the move of row r comes nearer than
// `keep` to; -1 when none does, or when the row is no move.
int move_reaches_part(const part_nearness& parts, const gcodeline& r, double keep, int own) {
  if (r.cmd == "G01") return parts.segment_near(r.x1, r.y1, r.x2, r.y2, keep, own);
  if (r.cmd == "G02" || r.cmd == "G03")
    return parts.arc_near(r.I, r.J, r.x1, r.y1, r.x2, r.y2, r.cmd == "G03", keep, own);
  return -1;
}

// The part other than `own` that the pierce point or a lead of the rows
// from `first` on comes nearer than `keep` to; -1 when none does.
int lead_reaches_part(const part_nearness& parts, const std::vector<gcodeline>& rows, std::size_t first,
                      double keep, int own) {
  for (std::size_t i = first; i < rows.size(); ++i) {
    const gcodeline& r = rows[i];
    int hit = -1;
    if (r.tag == "*")
      hit = parts.point_near(r.x2, r.y2, keep, own);
    else if (r.tag == "I" || r.tag == "O")
      hit = move_reaches_part(parts, r, keep, own);
    if (hit >= 0) return hit;
  }
  return -1;
}

// The same for the cut itself: every row of the kerf path (the contour's
// elements, the corners and mitres that join them, the lead entity's two
// pieces).
int cut_reaches_part(const part_nearness& parts, const std::vector<gcodeline>& rows, std::size_t first, double keep,
                     int own) {
  for (std::size_t i = first; i < rows.size(); ++i) {
    const gcodeline& r = rows[i];
    if (r.tag != "B" && r.tag != "C" && r.tag != "A") continue;
    const int hit = move_reaches_part(parts, r, keep, own);
    if (hit >= 0) return hit;
  }
  return -1;
}

}  // namespace

namespace {

// The pieces of a split region left uncut, as the notice names them: about
// how wide and high each is (the box of its loop of the path grown by the
// kerf offset) and where its middle lies.
std::string pieces_left_text(const std::vector<plane::box>& pieces) {
  std::string t = int2string(static_cast<int>(pieces.size())) + " piece(s) left uncut:";
  const int decimals = TABLE_im != 0 ? 3 : 4;
  const std::string unit = TABLE_im != 0 ? "mm" : "inch";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const plane::box& b = pieces[i];
    t += (i ? "; about " : " about ") + numtext::fixed(b.x1 - b.x0, decimals) + " x " +
         numtext::fixed(b.y1 - b.y0, decimals) + " " + unit + " at " +
         numtext::fixed((b.x0 + b.x1) / 2, decimals) + ", " + numtext::fixed((b.y0 + b.y1) / 2, decimals);
  }
  return t;
}

// Names contour `where`, cut as the loops `cut`, where a loop has no room
// for a lead (pierced on its cut) or pierces nearer than the kerf offset
// to its cut, and keeps the nearest such pierce.
void name_pierces(program_result& res, const std::string& where, const std::vector<const polyline*>& cut) {
  bool no_lead = false;
  double shallow = 0;
  for (const polyline* pl : cut) {
    no_lead = no_lead || pl->lead_problem;
    if (pl->pierce_shallow > 0 && (shallow == 0 || pl->pierce_shallow < shallow)) shallow = pl->pierce_shallow;
  }
  if (no_lead) res.no_lead.push_back(where);
  if (shallow > 0) {
    if (res.shallow.empty() || shallow < res.shallow_nearest) res.shallow_nearest = shallow;
    res.shallow.push_back(where);
  }
}

// The rows of a contour that touches itself, cut loop by loop (each loop
// on its own side, a loop inside another first); false, with no row
// added, when its loops cannot be told apart or one of them cannot be cut.
bool loop_rows_into(const polyline& pl, const std::vector<gcodeline>& start, const std::vector<gcodeline>& end,
                    const std::string& lead_in, const std::string& lead_out, double off, double dist,
                    std::vector<gcodeline>& out, const std::string& where, program_result& res) {
  std::vector<polyline> loops = touching_loops(pl);
  if (loops.empty()) return false;
  const std::size_t first = out.size();
  bool split = false;
  std::vector<const polyline*> cut;
  std::vector<plane::box> pieces;
  for (polyline& loop : loops) {
    if (contour_rows_into(loop, start, end, lead_in, lead_out, false, off, dist, out) != "OK") {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
      return false;
    }
    cut.push_back(&loop);
    split = split || loop.offset_split;
    pieces.insert(pieces.end(), loop.offset_pieces_left.begin(), loop.offset_pieces_left.end());
  }
  name_pierces(res, where, cut);
  if (split) {
    res.split.push_back(where);
    res.split_pieces.push_back(pieces_left_text(pieces));
  }
  return true;
}

}  // namespace

std::vector<std::string> cut_order_move_names(const drawing& d, const job_cut_order& order, bool count_over_job) {
  std::vector<std::string> names;
  int q = 0;
  for (std::size_t i = 0; i < d.parts.size() && i < order.contour_moves.size(); ++i) {
    const std::string part_name = "PART: " + int2string(static_cast<int>(i));
    for (const containment_move& m : order.contour_moves[i])
      names.push_back(part_name + " POLY: " + int2string(q + static_cast<int>(m.moved)) + " before " + part_name +
                      " POLY: " + int2string(q + static_cast<int>(m.before)));
    if (count_over_job) q += static_cast<int>(d.parts[i].polylines.size());
  }
  for (const containment_move& m : order.part_moves)
    names.push_back("PART: " + int2string(static_cast<int>(m.moved)) + " before PART: " +
                    int2string(static_cast<int>(m.before)));
  return names;
}

self_contact_kind sided_contact(const polyline& pl) {
  return pl.cut_type == "OUTSIDE" || pl.cut_type == "INSIDE" ? find_self_contact(pl.entities).kind
                                                              : self_contact_kind::none;
}

program_result build_program(const drawing& d, const machine_templates& t, const std::string& lead_in,
                             const std::string& lead_out, const std::vector<param_pair>& pairs, double off,
                             double dist) {
  std::vector<gcodeline> rows;
  program_result res = build_program_rows(d, t, lead_in, lead_out, pairs, off, dist, rows);
  gcode_file.swap(rows);
  return res;
}

program_result build_program_rows(const drawing& d, const machine_templates& t, const std::string& lead_in,
                                  const std::string& lead_out, const std::vector<param_pair>& pairs, double off,
                                  double dist, std::vector<gcodeline>& rows) {
  program_result res;
  res.unit = gUNITlabel;
  // The template rows of every contour are alike: they are made and their
  // values substituted once.
  auto substituted = [&](const std::string& l) { return substitute(l, pairs); };
  const std::vector<gcodeline> start = template_rows("S", t.start, substituted);
  const std::vector<gcodeline> end = template_rows("E", t.end, substituted);
  rows = template_rows("H", t.head, substituted);
  std::size_t expected = rows.size();
  for (const part& pa : d.parts)
    for (const polyline& pl : pa.polylines) expected += 2 + 1 + start.size() + end.size() + pl.entities.size() + 8;
  rows.reserve(expected);
  // Rows are numbered and given their rapid starts as soon as they stay
  // (while they are at hand): a contour left out takes its rows back first.
  row_finisher f;
  std::size_t finished = 0;
  auto finish = [&]() {
    for (; finished < rows.size(); ++finished) {
      f.number(rows[finished], finished);
      f.rapid_start(rows[finished]);
    }
  };
  finish();
  // Parts and contours are cut in the containment order (nothing after a
  // contour that encloses it); each keeps its number in the job.
  const job_cut_order order = cut_order_of(d);
  res.reordered = cut_order_move_names(d, order, true);
  std::vector<int> first_q(d.parts.size(), 0);
  for (std::size_t i = 1; i < d.parts.size(); ++i)
    first_q[i] = first_q[i - 1] + static_cast<int>(d.parts[i - 1].polylines.size());
  std::unique_ptr<part_nearness> nearness;  // made when the first contour is cut
  for (std::size_t pi : order.parts) {
    const part& pa = d.parts[pi];
    const int p = static_cast<int>(pi);
    for (std::size_t ci : order.contours[pi]) {
      const polyline& original = pa.polylines[ci];
      const int q = first_q[pi] + static_cast<int>(ci);
      polyline pln = original;
      const std::string where = "PART: " + int2string(p) + " POLY: " + int2string(q);
      rows.push_back(comment_row("T", "(" + where + ")", pln.area));
      rows.push_back(comment_row("t", "(PLACEHOLDER)", pln.area));
      const bool sided = pln.cut_type == "OUTSIDE" || pln.cut_type == "INSIDE";
      const std::size_t first = rows.size();
      // One scan tells both a crossing (refused) and a touching (named if
      // its path splits).
      const self_contact_kind contact = sided_contact(pln);
      if (contact == self_contact_kind::crosses) {
        // Nothing of it is cut: any side taken would run into the part.
        ++res.skipped;
        res.crossing.push_back(where);
      } else if (contact == self_contact_kind::touches &&
                 loop_rows_into(pln, start, end, lead_in, lead_out, off, dist, rows, where, res)) {
        // Cut loop by loop.
        ++res.contours;
      } else if (contour_rows_into(pln, start, end, lead_in, lead_out, false, off, dist, rows) == "OK") {
        // Every contour is cut on its kerf path, however large the job.
        ++res.contours;
        name_pierces(res, where, {&pln});
        if (pln.offset_split) {
          if (sided ? contact == self_contact_kind::touches
                    : find_self_contact(pln.entities).kind == self_contact_kind::touches)
            res.touching.push_back(where);
          else {
            res.split.push_back(where);
            res.split_pieces.push_back(pieces_left_text(pln.offset_pieces_left));
          }
        }
        // A split path is named for its neck already.
        if (sided && !pln.offset_split && kerf_path_leaves_out(pln.entities, pln.offset_entities, off))
          res.narrow.push_back(where);
      } else {
        ++res.skipped;
        res.left_out.push_back(where);
      }
      if (rows.size() > first) {
        if (!nearness) nearness = std::make_unique<part_nearness>(d.parts);
        const int other = lead_reaches_part(*nearness, rows, first, std::fabs(off), p);
        if (other >= 0) res.near_part.push_back(where + " near PART: " + int2string(other));
        const int cut_into = cut_reaches_part(*nearness, rows, first, std::fabs(off), p);
        if (cut_into >= 0) res.cut_near.push_back(where + " near PART: " + int2string(cut_into));
        res.spans.push_back({p, q, first, rows.size()});
      }
      finish();
    }
  }
  for (gcodeline& r : template_rows("F", t.foot, substituted)) rows.push_back(std::move(r));
  finish();
  return res;
}

std::string program_notice(const program_result& r) {
  std::string s;
  auto list = [](const std::vector<std::string>& where) {
    std::string l;
    for (const std::string& w : where) l += "\n  " + w;
    return l;
  };
  // One section of the notice: the count, what those contours have in
  // common, and their names.
  auto section = [&](const std::vector<std::string>& where, const char* text) {
    if (where.empty()) return;
    if (!s.empty()) s += "\n";
    s += int2string(static_cast<int>(where.size())) + text + list(where);
  };
  section(r.left_out,
          " contour(s) could not be cut and were left out of the program (no elements, no lead entity, "
          "a hole the kerf does not fit into, or an element that vanishes under the kerf offset). Their "
          "comment rows mark them:");
  section(r.no_lead, " contour(s) have no room for a lead in the scrap and are pierced on the cut path:");
  if (!r.shallow.empty()) {
    char nearest[64];
    if (r.unit == "inch")
      std::snprintf(nearest, sizeof nearest, "%.4f", r.shallow_nearest);
    else
      std::snprintf(nearest, sizeof nearest, "%.3f", r.shallow_nearest);
    const std::string text = " contour(s) have no room to pierce a kerf offset clear of their cut, and are pierced "
                             "as far into the scrap as their lead allows (the nearest " +
                             std::string(nearest) + (r.unit.empty() ? "" : " " + r.unit) + " from its cut):";
    section(r.shallow, text.c_str());
  }
  {
    // Each split contour with the pieces it leaves uncut.
    std::vector<std::string> split = r.split;
    for (std::size_t i = 0; i < split.size() && i < r.split_pieces.size(); ++i) split[i] += ": " + r.split_pieces[i];
    section(split, " contour(s) have a neck narrower than the tool: only the largest piece is cut, the rest stays uncut:");
  }
  section(r.touching,
          " contour(s) touch themselves at a point (loops drawn as one contour): only the largest loop is cut, "
          "the rest stays uncut:");
  section(r.crossing,
          " outline(s) or hole(s) cross or run along themselves and have no side to cut on: nothing of them is "
          "cut and they were left out of the program:");
  section(r.near_part, " contour(s) have a pierce point or lead closer than the kerf offset to another part:");
  section(r.reordered,
          " cut(s) were moved ahead of the contour or part that encloses them, so that nothing is cut from metal "
          "already cut free:");
  section(r.narrow,
          " contour(s) have a slot or neck narrower than the tool: the kerf path passes it by, and the part "
          "keeps the material there:");
  section(r.cut_near,
          " contour(s) are cut closer than the kerf offset to another part (along the contour, at a corner or "
          "a mitre): the cut takes material from it:");
  return s;
}

std::string nc_text(const std::vector<gcodeline>& rows) {
  std::size_t size = 0;
  for (const gcodeline& r : rows) size += r.N.size() + r.text.size() + 2;
  std::string s;
  s.reserve(size);
  for (const gcodeline& r : rows) {
    if (!r.N.empty()) {
      s += r.N;
      s += ' ';
    }
    s += r.text;
    s += '\n';
  }
  return s;
}

std::string program_refusal(const std::vector<gcodeline>& rows, const std::string& param_file) {
  for (const gcodeline& row : rows) {
    if (row.tag != "H" && row.tag != "S" && row.tag != "E" && row.tag != "F") continue;
    const std::string word = unreplaced_parameter(row.text);
    if (!word.empty()) return unreplaced_parameter_message(word, param_file);
  }
  for (const gcodeline& row : rows) {
    // The row as the file writes it: its number and a blank first.
    if (is_percent_row(row.text)) continue;
    const gcode_row_fault fault = gcode_row_problem(row.text, row.N.size() + 1);
    if (!fault.ok()) return unreadable_row_message(row.text, fault);
  }
  return "";
}
