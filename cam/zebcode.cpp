#include "zebcode.h"

#include <cmath>
#include <sstream>

#include "programwords.h"
#include "cut_containment.h"
#include "cutparams.h"
#include "drawing.h"
#include "gcodegen.h"
#include "geom_points.h"
#include "kerf_path.h"
#include "numtext.h"
#include "polyline.h"
#include "programcheck.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"

std::vector<std::string> paramfile1;
std::vector<std::string> paramfile2;

namespace {

std::string num(double v) { return double_to_string(v, 4); }

// Direction of a point seen from a centre, 0 <= a < 360 also as printed.
std::string angle_text(double x, double y, double xc, double yc) {
  std::string s = num(ANGLE_DEG_2_POINTS(x, y, xc, yc));
  return s == "360.0000" ? "0.0000" : s;
}

std::string dir_word(const entity& e) { return e.dir == "+" ? "+" : "-"; }

std::string line_text(double x1, double y1, double x2, double y2) {
  return num(x1) + " " + num(y1) + " 0 " + num(x2) + " " + num(y2) + " 0 D";
}

// An arc about (xc, yc) from (x1, y1) to (x2, y2); the radius is the one
// given, the angles those of the two points.
std::string arc_text(double xc, double yc, double r, const std::string& dir, double x1, double y1, double x2,
                     double y2) {
  return num(xc) + " " + num(yc) + " 0 " + num(r) + " " + angle_text(x1, y1, xc, yc) + " " +
         angle_text(x2, y2, xc, yc) + " " + dir + " " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) +
         " A";
}

// The element the cut starts and ends on: the lead element of a contour
// with leads; a centre cut starts at the start of its first element.
std::size_t lead_of(const polyline& pl) { return is_plava(pl) ? pl.offset_lead : 0; }

// Whether the lead arc about the lead-arc centre can run from (x, y) to A:
// both at one distance from the centre.
bool on_lead_circle(const polyline& pl, double x, double y) {
  return std::fabs(std::hypot(x - pl.lcx, y - pl.lcy) - std::hypot(pl.ax - pl.lcx, pl.ay - pl.lcy)) <= 1e-5;
}

// One lead record: "LINE" or "ARC" on a contour with leads, from (fx, fy)
// to (tx, ty); the arc turns counter-clockwise about the lead-arc centre
// with the radius of `rx, ry`.  An arc of no length is no lead; an arc
// whose ends are not on one circle is cut straight.
std::string lead_record(const std::string& key, const polyline& pl, const std::string& type, double fx, double fy,
                        double tx, double ty, double rx, double ry) {
  if (type == "NONE") return key + "|";
  if (!is_plava(pl)) return key + "||";
  if (type == "ARC") {
    // Ends that print alike: the arc would be read as a whole circle.
  if (points_print_alike(fx, fy, tx, ty)) return key + "||";
    if (on_lead_circle(pl, rx, ry))
      return key + "|" + arc_text(pl.lcx, pl.lcy, std::hypot(rx - pl.lcx, ry - pl.lcy), "+", fx, fy, tx, ty) + "|";
  } else if (type != "LINE") {
    return key + "||";
  }
  return key + "|" + line_text(fx, fy, tx, ty) + "|";
}

// Piece of the lead element between A and one of its ends: `from_a` from
// A to the element's end, otherwise from its start to A.  A circle is
// halved at A and at the point opposite.
std::string lead_piece(const std::string& key, const polyline& pl, bool from_a) {
  const std::size_t k = lead_of(pl);
  if (k >= pl.offset_entities.size()) return key + "||";
  const entity& e = pl.offset_entities[k];
  const double ax = pl.ax, ay = pl.ay;
  const bool round = e.type == "K" || whole_turn_arc(e);
  // A centre cut's A is the start of its first element: no piece before it.
  if (!from_a && !is_plava(pl) && !round) return key + "||";
  if (e.type == "D")
    return key + "|" + (from_a ? line_text(ax, ay, e.x2, e.y2) : line_text(e.x1, e.y1, ax, ay)) + "|";
  double fx = ax, fy = ay, tx = e.x2, ty = e.y2, r = 0;
  if (e.type == "A" && !round) {
    if (!from_a) fx = e.x1, fy = e.y1, tx = ax, ty = ay;
    r = std::hypot(fx - e.xc, fy - e.yc);
  } else if (round) {
    const double ox = 2 * e.xc - ax, oy = 2 * e.yc - ay;
    if (from_a) tx = ox, ty = oy;
    else fx = ox, fy = oy, tx = ax, ty = ay;
    r = e.r;
  } else {
    return key + "||";
  }
  // Ends that print alike: the arc would be read as a whole circle.
  if (points_print_alike(fx, fy, tx, ty)) return key + "||";
  return key + "|" + arc_text(e.xc, e.yc, r, dir_word(e), fx, fy, tx, ty) + "|";
}

std::string poly_from(const polyline& pl, std::size_t k) {
  std::string s = "POLY|";
  const std::size_t n = pl.offset_entities.size();
  for (std::size_t i = k + 1; i < n; ++i) s += gencode4entity(pl.offset_entities[i]);
  for (std::size_t i = 0; i < k && i < n; ++i) s += gencode4entity(pl.offset_entities[i]);
  return s;
}

bool finite_entity(const entity& e) {
  for (double v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.r, e.a1, e.a2, e.a0})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

bool is_plava(const polyline& pl) { return pl.cut_type == "INSIDE" || pl.cut_type == "OUTSIDE"; }

std::string genZEBcode4polyline_ANG(const polyline& pl) {
  std::string s = "ANG|";
  for (const entity& e : pl.entities) {
    if (e.corner_angle < 130)
      s += num(e.corner_angle) + " " + num(e.x2) + " " + num(e.y2) + "|";
    if (e.type == "K" && e.r <= QUATERINCH) s = "CIR|" + num(e.r) + " " + num(e.xc) + " " + num(e.yc) + "|";
  }
  return s;
}

std::string genZEBcode4polyline_MOVETO(const polyline& pl, const std::string& lead_in) {
  if (lead_in == "NONE") return "MOVETO|" + num(pl.ax) + "|" + num(pl.ay);
  return "MOVETO|" + num(pl.lin_x) + "|" + num(pl.lin_y);
}

std::string genZEBcode4polyline_LI(const polyline& pl, const std::string& lead_in) {
  return lead_record("LI", pl, lead_in, pl.lin_x, pl.lin_y, pl.ax, pl.ay, pl.lin_x, pl.lin_y);
}

std::string genZEBcode4polyline_LO(const polyline& pl, const std::string& lead_out) {
  return lead_record("LO", pl, lead_out, pl.ax, pl.ay, pl.lout_x, pl.lout_y, pl.lout_x, pl.lout_y);
}

std::string genZEBcode4polyline_BBB(const polyline& pl) { return lead_piece("BBB", pl, true); }

std::string genZEBcode4polyline_AAA(const polyline& pl) { return lead_piece("AAA", pl, false); }

std::string genZEBcode4polyline_POLY(const polyline& pl) {
  return is_plava(pl) ? genZEBcode4polyline_POLY_PLAVA(pl) : genZEBcode4polyline_POLY_NOTPLAVA(pl);
}

std::string genZEBcode4polyline_POLY_PLAVA(const polyline& pl) { return poly_from(pl, lead_of(pl)); }

// A centre cut: its first element is the BBB piece, the others follow in
// order, so that the whole contour is cut.
std::string genZEBcode4polyline_POLY_NOTPLAVA(const polyline& pl) { return poly_from(pl, 0); }

std::string gencode4entity(const entity& e) {
  if (e.type == "D") return line_text(e.x1, e.y1, e.x2, e.y2) + "|";
  if (e.type != "A") return "";
  if (ends_print_alike(e)) {
    if (!whole_turn(e)) return "";
    double mx = 0, my = 0;
    whole_turn_middle(e, mx, my);
    return arc_text(e.xc, e.yc, e.r, dir_word(e), e.x1, e.y1, mx, my) + "|" +
           arc_text(e.xc, e.yc, e.r, dir_word(e), mx, my, e.x2, e.y2) + "|";
  }
  return num(e.xc) + " " + num(e.yc) + " 0 " + num(e.r) + " " + num(e.a1) + " " + num(e.a2) + " " + dir_word(e) +
         " " + num(e.x1) + " " + num(e.y1) + " " + num(e.x2) + " " + num(e.y2) + " A|";
}

std::string zeb_contour_problem(const polyline& pl) {
  const std::vector<entity>& oe = pl.offset_entities;
  if (pl.entities.empty() || oe.empty()) return "the contour has no elements";
  if (pl.offset_problem)
    return pl.entities.size() == 1 && pl.entities[0].type == "K" ? "a circle is smaller than the kerf"
                                                                 : "the kerf does not fit into the contour";
  if (lead_of(pl) >= oe.size()) return "its lead element does not exist";
  for (const entity& e : oe) {
    if ((e.type == "A" || e.type == "K") && !(e.r > 0)) return "an arc vanishes under the kerf offset";
    if (!finite_entity(e)) return "a coordinate is not a number";
  }
  for (double v : {pl.ax, pl.ay, pl.lcx, pl.lcy, pl.lin_x, pl.lin_y, pl.lout_x, pl.lout_y})
    if (!std::isfinite(v)) return "a coordinate is not a number";
  return "";
}

std::vector<std::string> zeb_contour_block(const polyline& contour, const std::string& where,
                                           const std::string& lead_in, const std::string& lead_out, bool plain,
                                           double off, double dist) {
  polyline pln = contour;
  std::string problem = "the contour has no elements";
  if (!pln.entities.empty()) {
    pln.generate_offset(plain, off, dist);
    if (is_plava(pln) && pln.offset_lead < pln.offset_entities.size())
      keep_point_on_entity(pln.offset_entities[pln.offset_lead], pln.ax, pln.ay);
    pln.calc_angles(QUATERINCH);
    problem = zeb_contour_problem(pln);
  }
  if (!problem.empty()) return {"SKIPPED|" + where + "|" + problem, ""};
  std::vector<std::string> b = {genZEBcode4polyline_ANG(pln),
                                genZEBcode4polyline_MOVETO(pln, lead_in),
                                "START|",
                                genZEBcode4polyline_LI(pln, lead_in),
                                genZEBcode4polyline_BBB(pln),
                                genZEBcode4polyline_POLY(pln),
                                genZEBcode4polyline_AAA(pln),
                                genZEBcode4polyline_LO(pln, lead_out),
                                "END|",
                                ""};
  // A path that leaves no element to cut is named rather than pierced for
  // nothing.
  if (b[4] == "BBB||" && b[5] == "POLY|" && b[6] == "AAA||")
    return {"SKIPPED|" + where + "|the cut path has no length", ""};
  return b;
}

std::string zeb_table_record() {
  return std::string("?|TABLE|") + (TABLE_im != 0 ? "MM|" : "INCH|") + num(TABLE_w) + " " + num(TABLE_h) + " " +
         num(MATERIAL_w) + " " + num(MATERIAL_h) + "|";
}

std::vector<std::string> zeb_generate(const drawing& d, const std::string& lead_in, const std::string& lead_out,
                                      const std::string& param_file, std::string* problem, std::string* notice,
                                      const std::string& unit_warning) {
  std::vector<std::string> code;
  if (problem) problem->clear();
  if (notice) notice->clear();
  paramfile1.clear();
  paramfile2.clear();
  // The code carries the numbers read, each within the range of its name.
  std::vector<param_pair> values;
  const std::string refused = read_program_parameters(param_file, TABLE_im, values);
  if (!refused.empty()) {
    if (problem) *problem = refused;
    return code;
  }
  code.push_back(zeb_table_record());
  code.push_back("#|GOFF|" + num(gOFF));
  code.push_back("#|GDIST|" + num(gDIST));
  for (const param_pair& p : values) {
    paramfile1.push_back(p.name);
    paramfile2.push_back(p.value);
    code.push_back("#|" + p.name + "|" + p.value);
  }
  code.push_back("##|##|##");
  code.push_back("HEAD|");
  code.push_back("");
  // Every contour is cut on its kerf path, however large the job; parts
  // and contours in the containment order, a contour that touches itself
  // loop by loop, one that crosses itself left out, as in the G-code.
  // Contours are numbered over the job, as the G-code's comment rows and
  // the notice name them.
  const bool plain = false;
  const job_cut_order order = cut_order_of(d);
  if (notice) {
    // The notice is that of the G-code program of the same job and values.
    std::vector<gcodeline> rows;
    const program_result built = build_program_rows(d, machine_templates{}, lead_in, lead_out, values, gOFF, gDIST, rows);
    *notice = built_program_notice(d, built, rows, settings_sheet_limits(), unit_warning);
  }
  std::vector<std::size_t> first_q(d.parts.size(), 0);
  for (std::size_t i = 1; i < d.parts.size(); ++i) first_q[i] = first_q[i - 1] + d.parts[i - 1].polylines.size();
  for (std::size_t p : order.parts) {
    const part& pa = d.parts[p];
    for (std::size_t q : order.contours[p]) {
      const std::string where = "PART: " + std::to_string(p) + " POLY: " + std::to_string(first_q[p] + q);
      if (sided_contact(pa.polylines[q]) == self_contact_kind::crosses) {
        code.push_back("SKIPPED|" + where + "|the contour crosses or runs along itself");
        code.push_back("");
        continue;
      }
      std::vector<polyline> loops = touching_loops(pa.polylines[q]);
      if (loops.empty()) loops.push_back(pa.polylines[q]);
      for (const polyline& loop : loops)
        for (std::string& l : zeb_contour_block(loop, where, lead_in, lead_out, plain, gOFF, gDIST))
          code.push_back(std::move(l));
    }
  }
  code.push_back("FOOT|");
  return code;
}

// ---------------------------------------------------------------- conversion

std::string MOVE_ENT(const std::string& line) {
  std::vector<std::string> f = split(line, '|');
  if (f.size() < 3) return "";
  return "G00 X" + f[1] + " Y" + f[2] + "\n";
}

std::string ONE_ENT(const std::string& line) {
  std::vector<std::string> f = split(line, '|');
  if (f.size() < 2) return "";
  const std::string& el = f[1];
  std::vector<std::string> it = split(el, ' ');
  if (is_any(el, "A")) {
    if (it.size() < 11 || (it[6] != "+" && it[6] != "-")) return "";
    return std::string(it[6] == "+" ? "G03" : "G02") + " X" + it[9] + " Y" + it[10] + " I" + it[0] + " J" + it[1] +
           "\n";
  }
  if (is_any(el, "D")) {
    if (it.size() < 5) return "";
    return "G01 X" + it[3] + " Y" + it[4] + "\n";
  }
  return "";
}

std::string POLY_ENT(const std::string& line) {
  std::vector<std::string> f = split(line, '|');
  std::string s;
  for (std::size_t i = 1; i < f.size(); ++i) s += ONE_ENT("NA|" + f[i]);
  return s;
}

std::string REPLACEIT(const std::string& text) {
  std::string s = text;
  for (std::size_t i = 0; i < paramfile1.size() && i < paramfile2.size(); ++i) replaceAll(s, paramfile1[i], paramfile2[i]);
  return s;
}

namespace {

// Where the tool is while the rows are written, to enter every arc from
// its own start point.
struct tool_position {
  bool known = false;
  double x = 0, y = 0;

  void set(const std::string& xs, const std::string& ys) {
    known = numtext::parse_double_strict(xs, x) && numtext::parse_double_strict(ys, y);
  }

  // Rows of one element text: a straight move to an arc's start when the
  // tool is elsewhere, then the element's own row.
  std::string element(const std::string& el) {
    std::string row = ONE_ENT("NA|" + el);
    if (row.empty()) return "";
    std::vector<std::string> it = split(el, ' ');
    std::string s;
    if (row[2] != '1') {  // G02 / G03
      double sx = 0, sy = 0;
      if (known && numtext::parse_double_strict(it[7], sx) && numtext::parse_double_strict(it[8], sy) &&
          (std::fabs(sx - x) > 1e-9 || std::fabs(sy - y) > 1e-9))
        s += "G01 X" + it[7] + " Y" + it[8] + "\n";
      set(it[9], it[10]);
    } else {
      set(it[3], it[4]);
    }
    return s + row;
  }
};

}  // namespace

std::string zeb_convert(const std::vector<std::string>& code, const machine_templates& templates) {
  paramfile1.clear();
  paramfile2.clear();
  machine_templates t = templates;
  std::string out;
  tool_position tool;
  for (const std::string& line : code) {
    if (line.empty()) continue;
    std::vector<std::string> f = split(line, '|');
    if (f.empty()) continue;
    const std::string& key = f[0];
    if (key == "#") {
      // The kerf records are no template words (is_template_word), as in
      // the G-code window.
      if (f.size() < 2 || !is_template_word(f[1])) continue;
      paramfile1.push_back(f[1]);
      paramfile2.push_back(f.size() > 2 ? f[2] : "");
    } else if (key == "##") {
      t.head = REPLACEIT(t.head);
      t.foot = REPLACEIT(t.foot);
      t.start = REPLACEIT(t.start);
      t.end = REPLACEIT(t.end);
    } else if (key == "HEAD") {
      out += t.head;
    } else if (key == "START") {
      out += t.start;
    } else if (key == "END") {
      out += t.end;
    } else if (key == "FOOT") {
      out += t.foot;
    } else if (key == "MOVETO") {
      std::string row = MOVE_ENT(line);
      if (!row.empty()) tool.set(f[1], f[2]);
      out += row;
    } else if (key == "LI" || key == "LO" || key == "BBB" || key == "AAA") {
      if (f.size() > 1) out += tool.element(f[1]);
    } else if (key == "POLY") {
      for (std::size_t i = 1; i < f.size(); ++i) out += tool.element(f[i]);
    }
  }
  return out;
}

std::string converted_refusal(const std::string& text, const std::string& param_file) {
  const std::string word = unreplaced_parameter(text);
  if (!word.empty()) return unreplaced_parameter_message(word, param_file);
  // Each row as the list numbers it (zeb_number_rows): its number and a
  // blank first.
  long counter = 0;
  for (const std::string& row : template_lines(text)) {
    if (is_percent_row(row)) continue;
    if (!row.empty()) counter += 5;
    const gcode_row_fault fault = gcode_row_problem(row, row.empty() ? 0 : zeb_row_number(counter).size() + 1);
    if (!fault.ok()) return unreadable_row_message(row, fault);
  }
  return "";
}

std::string zeb_convert_aside(const std::vector<std::string>& code, const machine_templates& templates) {
  // The parameter lists are generation's, whatever the trial conversion
  // puts into them.
  const std::vector<std::string> names = paramfile1, values = paramfile2;
  std::string text = zeb_convert(code, templates);
  paramfile1 = names;
  paramfile2 = values;
  return text;
}

std::string code_refusal(const std::vector<std::string>& code, const machine_templates& templates,
                         const std::string& param_file) {
  return converted_refusal(zeb_convert_aside(code, templates) + "\n", param_file);
}

std::string zeb_lines_text(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& l : rows) text += l + "\n";
  return text;
}

std::string zeb_row_number(long n) {
  std::string s = std::to_string(n);
  if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
  // The letter makes the number a line number a controller reads.
  return "N" + s;
}

std::vector<std::string> zeb_number_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  long counter = 0;
  while (textfile::read_line(in, line)) {
    if (line.empty()) continue;
    // A delimiter row goes out as the template has it, unnumbered.
    if (is_percent_row(line)) {
      rows.push_back(line);
      continue;
    }
    counter += 5;
    rows.push_back(zeb_row_number(counter) + " " + line);
  }
  return rows;
}

std::string findmachineI() { return findmachine1(); }
bool savemachineI(const std::string& name) { return savemachine1(name); }
std::string readwholefileI(const std::string& path) { return readwholefile(path); }
