#include "sheetcheck.h"

#include <algorithm>
#include <cmath>

#include "drawing.h"
#include "gcodegen.h"
#include "geom_points.h"
#include "numtext.h"
#include "polyline.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"

sheet_limits settings_sheet_limits() { return {MATERIAL_w, MATERIAL_h, TABLE_w, TABLE_h}; }

namespace {

// Rows print four decimals: a point nearer the edge than half the last of
// them is written on it.
constexpr double EDGE_TOLERANCE = 0.00005;

struct box {
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;

  void add(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  bool empty() const { return xmin > xmax; }
  // Whether anything of the box lies beyond the rectangle (0, 0)-(w, h).
  bool leaves(double w, double h) const {
    if (empty()) return false;
    return xmin < -EDGE_TOLERANCE || ymin < -EDGE_TOLERANCE || xmax > w + EDGE_TOLERANCE ||
           ymax > h + EDGE_TOLERANCE;
  }
};

// A number that is not finite lies nowhere on the sheet.
bool point_off(double x, double y, double w, double h) {
  if (!std::isfinite(x) || !std::isfinite(y)) return true;
  return x < -EDGE_TOLERANCE || y < -EDGE_TOLERANCE || x > w + EDGE_TOLERANCE || y > h + EDGE_TOLERANCE;
}

// Adds the arc about (cx, cy) from (ax, ay) to (bx, by), counter-clockwise
// when ccw: its ends and every point where it turns through an axis
// direction.  Ends that meet make a whole turn.
void add_arc(box& b, double cx, double cy, double ax, double ay, double bx, double by, bool ccw) {
  b.add(ax, ay);
  b.add(bx, by);
  const double two_pi = 2 * 3.14159265358979323846;
  const double r = std::hypot(ax - cx, ay - cy);
  const double a0 = std::atan2(ay - cy, ax - cx);
  double sweep = std::atan2(by - cy, bx - cx) - a0;
  if (!ccw) sweep = -sweep;
  sweep = std::fmod(sweep, two_pi);
  if (sweep <= 0) sweep += two_pi;
  double xs[4], ys[4];
  for (int k = 0, n = arc_axis_points(cx, cy, r, a0, ccw ? sweep : -sweep, xs, ys); k < n; ++k) b.add(xs[k], ys[k]);
}

// The box of a part's contours as drawn.
box part_box(const part& pa) {
  box b;
  for (const polyline& pl : pa.polylines) {
    for (const entity& e : pl.entities) {
      if (e.type == "D") {
        b.add(e.x1, e.y1);
        b.add(e.x2, e.y2);
      } else if (e.type == "A") {
        add_arc(b, e.xc, e.yc, e.x1, e.y1, e.x2, e.y2, e.dir == "+");
      } else if (e.type == "K") {
        b.add(e.xc - e.r, e.yc - e.r);
        b.add(e.xc + e.r, e.yc + e.r);
      }
    }
  }
  return b;
}

// Where the rows of one contour pierce and cut.
struct contour_reach {
  bool pierced = false;
  double px = 0, py = 0;  // the pierce point: where the rapid move ends
  box cut;                // every cutting move
};

contour_reach reach_of(const std::vector<gcodeline>& rows, std::size_t first, std::size_t last) {
  contour_reach c;
  for (std::size_t i = first; i < last && i < rows.size(); ++i) {
    const gcodeline& r = rows[i];
    if (r.tag == "*") {
      if (!c.pierced) {
        c.pierced = true;
        c.px = r.x2;
        c.py = r.y2;
      }
    } else if (is_cutting_tag(r.tag)) {
      if (r.cmd == "G02" || r.cmd == "G03") {
        add_arc(c.cut, r.I, r.J, r.x1, r.y1, r.x2, r.y2, r.cmd == "G03");
      } else {
        c.cut.add(r.x1, r.y1);
        c.cut.add(r.x2, r.y2);
      }
    }
  }
  return c;
}

// The check itself, fed one contour at a time.
class sheet_checker {
 public:
  sheet_checker(const drawing& d, const sheet_limits& lim)
      : sheet_(lim.sheet_w > 0 && lim.sheet_h > 0), table_(lim.table_w > 0 && lim.table_h > 0), lim_(lim),
        outside_(d.parts.size(), false) {
    if (!sheet_) return;
    for (std::size_t p = 0; p < d.parts.size(); ++p) {
      outside_[p] = part_box(d.parts[p]).leaves(lim.sheet_w, lim.sheet_h);
      if (outside_[p]) {
        f_.outside.push_back("PART: " + int2string(static_cast<int>(p)));
        named(static_cast<int>(p));
      }
    }
  }

  void contour(int p, int q, const contour_reach& c) {
    const std::string where = "PART: " + int2string(p) + " POLY: " + int2string(q);
    const bool on_sheet = p >= 0 && static_cast<std::size_t>(p) < outside_.size() && !outside_[p];
    // A contour pierced off the sheet is named once: its lead-in starts off
    // the sheet anyway.
    if (sheet_ && on_sheet) {
      if (c.pierced && point_off(c.px, c.py, lim_.sheet_w, lim_.sheet_h)) {
        f_.pierced_off.push_back(where);
        named(p);
      } else if (c.cut.leaves(lim_.sheet_w, lim_.sheet_h)) {
        f_.cut_off.push_back(where);
        named(p);
      }
    }
    if (table_ && ((c.pierced && point_off(c.px, c.py, lim_.table_w, lim_.table_h)) ||
                   c.cut.leaves(lim_.table_w, lim_.table_h))) {
      f_.beyond_table.push_back(where);
      named(p);
    }
  }

  sheet_findings result() {
    std::sort(f_.parts.begin(), f_.parts.end());
    f_.parts.erase(std::unique(f_.parts.begin(), f_.parts.end()), f_.parts.end());
    return f_;
  }

 private:
  void named(int p) { f_.parts.push_back(p); }

  bool sheet_, table_;
  sheet_limits lim_;
  std::vector<bool> outside_;
  sheet_findings f_;
};

}  // namespace

sheet_findings check_sheet(const drawing& d, const std::vector<gcodeline>& rows,
                           const std::vector<contour_span>& spans, const sheet_limits& lim) {
  sheet_checker check(d, lim);
  for (const contour_span& s : spans) check.contour(s.part, s.poly, reach_of(rows, s.first, s.last));
  return check.result();
}

sheet_findings check_job_sheet(const drawing& d, double off, double dist, const sheet_limits& lim) {
  sheet_checker check(d, lim);
  std::vector<gcodeline> rows;
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p) {
    for (const polyline& original : d.parts[p].polylines) {
      const int poly = q++;
      const bool sided = original.cut_type == "OUTSIDE" || original.cut_type == "INSIDE";
      // An outline or hole that crosses itself is not cut at all.
      if (sided && contour_crosses_itself(original.entities)) continue;
      polyline pl = original;
      rows.clear();
      if (gengcode_rows(pl, "", "", "ARC", "ARC", false, off, dist, rows) != "OK") continue;
      check.contour(static_cast<int>(p), poly, reach_of(rows, 0, rows.size()));
    }
  }
  return check.result();
}

std::string sheet_notice(const sheet_findings& f, const sheet_limits& lim) {
  const std::string sheet = numtext::general(lim.sheet_w) + " x " + numtext::general(lim.sheet_h);
  const std::string table = numtext::general(lim.table_w) + " x " + numtext::general(lim.table_h);
  std::string s;
  auto section = [&](const std::vector<std::string>& where, const std::string& text) {
    if (where.empty()) return;
    if (!s.empty()) s += "\n";
    s += int2string(static_cast<int>(where.size())) + text;
    for (const std::string& w : where) s += "\n  " + w;
  };
  section(f.outside, " part(s) lie outside the " + sheet +
                         " sheet, wholly or in part (not placed by the nesting, or moved there): what lies off "
                         "the sheet is pierced and cut where there is no plate:");
  section(f.pierced_off, " contour(s) have their pierce point off the " + sheet +
                             " sheet, where there is no plate (the part lies too near the sheet's edge for its "
                             "lead):");
  section(f.cut_off, " contour(s) are cut partly off the " + sheet +
                         " sheet (the part lies too near the sheet's edge for the kerf or the lead):");
  section(f.beyond_table,
          " contour(s) are pierced or cut beyond the " + table + " table, where the machine cannot reach:");
  return s;
}
