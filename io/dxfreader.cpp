#include "dxfreader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "chain_loops.h"
#include "contour_nesting.h"
#include "corner_join.h"
#include "endpoint_grid.h"
#include "gap_chain.h"
#include "geom_points.h"
#include "jobfile.h"
#include "kerf_path.h"
#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "textfile.h"
#include "work_pool.h"

namespace {

// Degrees to radians for the end points of DXF arcs.
constexpr double DXF_DEG2RAD = 0.017453292519944444;
// Every number of a contour the reader writes has the six decimals of the
// entity's own writer: a point shared by two elements then reads alike on
// both sides, whichever of them the clean-up rewrites, and the contour
// keeps its form when the program rewrites it.
constexpr int JOB_DECIMALS = 6;
std::string job_number(double v) { return numtext::fixed(v, JOB_DECIMALS); }

// The lines of [at, end) of a pass text, one after the other; `end` is the
// start of a line or the end of the text.  Each line comes without its
// line end (a carriage return before the line feed belongs to the line
// end).
struct LineCursor {
  const std::string& buf;
  std::size_t at, end;
  bool next(std::string_view& line) {
    if (at >= end) return false;
    std::size_t stop = buf.find('\n', at);
    if (stop == std::string::npos) stop = buf.size();
    std::size_t len = stop - at;
    if (len > 0 && buf[at + len - 1] == '\r') --len;
    line = std::string_view(buf.data() + at, len);
    at = stop + 1;
    return true;
  }
};

// The start of the first line that begins at or after `at`.
std::size_t line_start_from(const std::string& buf, std::size_t at) {
  if (at == 0 || at >= buf.size()) return std::min(at, buf.size());
  const std::size_t nl = buf.find('\n', at - 1);
  return nl == std::string::npos ? buf.size() : nl + 1;
}

// Where the `n` pieces of a pass text begin: at 0 and at the first record
// type line (one that `is_type` takes) after each even cut of the text;
// fewer where a piece would hold no such line.
template <class IsType>
std::vector<std::size_t> record_starts(const std::string& text, std::size_t n, IsType is_type) {
  std::vector<std::size_t> starts{0};
  for (std::size_t k = 1; k < n; ++k) {
    LineCursor c{text, line_start_from(text, std::max(starts.back() + 1, text.size() / n * k)), text.size()};
    std::size_t at = c.at;
    std::string_view l;
    bool found = false;
    while (c.next(l)) {
      if (is_type(l)) {
        found = true;
        break;
      }
      at = c.at;
    }
    if (!found) break;
    starts.push_back(at);
  }
  return starts;
}

// Runs f(k, lines of piece k) for every piece of `text` that begins at
// starts[k] and ends where the next begins, each piece on a thread of its
// own.
template <class F>
void run_pieces(const std::string& text, const std::vector<std::size_t>& starts, F f) {
  parallel_for(starts.size(), static_cast<unsigned>(starts.size()), 1, [&](std::size_t k) {
    f(k, LineCursor{text, starts[k], k + 1 == starts.size() ? text.size() : starts[k + 1]});
  });
}

bool is_white(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trim_view(std::string_view s) {
  while (!s.empty() && is_white(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_white(s.back())) s.remove_suffix(1);
  return s;
}

// A group line "code value" of the pass files: the code and everything
// after the first blank.
void split_group(std::string_view line, std::string_view& code, std::string_view& value) {
  std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos) {
    code = line;
    value = std::string_view();
  } else {
    code = line.substr(0, sp);
    value = line.substr(sp + 1);
  }
}

// The whole value as one finite number, times `factor`; false when it is no
// number or the product is not finite.
bool read_value(std::string_view value, double factor, double& out) {
  double v = 0;
  if (!numtext::parse_double_strict(std::string(value), v)) return false;
  v *= factor;
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

// Brings an angle in degrees into 0 <= a <= 360; angles already there
// (360 included: an arc from 0 to 360 is a full turn) stay exactly as they
// are.
double normal_degrees(double a) {
  if (a >= 0 && a <= 360) return a;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360) a = 0;
  return a;
}

// Ends of an arc closer than this lie on one point in the six decimals of
// the text the conversion writes.
const double ARC_GRAIN = 1e-6;

// End points of a DXF arc from its centre, radius and angles.
void arc_end_points(dxfseg& s) {
  s.x1 = s.xc + s.r * std::cos(s.a1 * DXF_DEG2RAD);
  s.y1 = s.yc + s.r * std::sin(s.a1 * DXF_DEG2RAD);
  s.x2 = s.xc + s.r * std::cos(s.a2 * DXF_DEG2RAD);
  s.y2 = s.yc + s.r * std::sin(s.a2 * DXF_DEG2RAD);
}

// Reads an extrusion group into (ex, ey, ez); true when `code` is one.
bool read_extrusion(std::string_view code, std::string_view value, double& ex, double& ey,
                    double& ez, bool& bad) {
  double* f = code == "210" ? &ex : code == "220" ? &ey : code == "230" ? &ez : nullptr;
  if (!f) return false;
  if (!read_value(value, 1.0, *f)) bad = true;
  return true;
}

// How a record with the extrusion (ex, ey, ez) lies in the drawing: 1 as
// drawn, -1 mirrored (seen from below: x turns into -x), 0 not in the plane
// of the drawing at all.  Writers leave rounding noise in the direction
// ((1e-16, 0, -1)): one that leans off the z axis by less than a millionth
// (which moves no point in the plane by more than 1e-12 of its distance
// from the origin) counts as the axis itself.
int extrusion_side(double ex, double ey, double ez) {
  const double lean = std::hypot(ex, ey);
  if (!std::isfinite(lean) || !std::isfinite(ez) || !(lean <= 1e-6 * std::fabs(ez))) return 0;
  return ez > 0 ? 1 : -1;
}

std::string text_with_lf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

// The group codes pass B keeps: 70, 10, 20, 30, 40, 11, 21, 31, 50, 51
// and 42.
bool is_kept_code(std::string_view c) {
  if (c.size() != 2) return false;
  switch (c[0]) {
    case '7':
      return c[1] == '0';
    case '1':
    case '2':
    case '3':
    case '5':
      return c[1] == '0' || c[1] == '1';
    case '4':
      return c[1] == '0' || c[1] == '2';
    default:
      return false;
  }
}

bool write_scratch(const std::string& path, const std::string& content) {
  return textfile::write_whole(path, content);
}

// The bytes of a file, nothing for a file that cannot be read.
std::string file_bytes(const std::string& path) {
  std::string buf;
  std::ifstream in(path, std::ios::binary);
  char chunk[1 << 16];
  while (in) {
    in.read(chunk, sizeof chunk);
    buf.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Bulge conversion

ARC::ARC() : pi(3.14159265359) {}

void ARC::bulge2xcycr() {
  const double b = bulge;
  if (b > 0) {
    sign = '+';
  } else if (b < 0) {
    sign = '-';
  } else {
    sign = '?';
    return;
  }
  chord = calc_distance(x1, y1, x2, y2);
  half_angle = 2 * std::atan(b);
  r = std::fabs(chord / (2 * std::sin(half_angle)));
  sagitta = chord * b / 2;
  if (x2 != x1) {
    chord_dir = std::atan((y2 - y1) / (x2 - x1));
    if (x1 > x2) chord_dir += pi;
  } else {
    chord_dir = (y1 <= y2) ? pi / 2 : -pi / 2;
  }
  double e;
  if (b >= -1 && b < 0) {
    centre_dist = r + sagitta;
    e = chord_dir + pi / 2;
  } else if (b > 0 && b <= 1) {
    centre_dist = r - sagitta;
    e = chord_dir - pi / 2;
  } else if (b > 1) {
    centre_dist = sagitta - r;
    e = chord_dir + pi / 2;
  } else {
    centre_dist = -(sagitta + r);
    e = chord_dir - pi / 2;
  }
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  xc = mx - centre_dist * std::cos(e);
  yc = my - centre_dist * std::sin(e);
}

void ARC::xy2angle() {
  a1 = ANGLE_DEG_2_POINTS(x1, y1, xc, yc);
  a2 = ANGLE_DEG_2_POINTS(x2, y2, xc, yc);
}

// ---------------------------------------------------------------------------
// Chaining of lines and arcs

namespace {

// The joints of a chain as its text reads back, element by element:
// whether any of them, the closing one (last end to first start) included,
// was bridged over a gap that the corner join works on (bridged_joint), or
// an end does not read back as a number.  A chain with none is one that
// join_at_corners passes on as it came.
class joint_watch {
 public:
  explicit joint_watch(double tol) : tol_(tol) {}
  // The next element, from (x1, y1) to (x2, y2) as its text says.
  void add(double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) bridged_ = true;
    if (!any_) {
      fx_ = x1;
      fy_ = y1;
      any_ = true;
    } else if (!bridged_ && (x1 != lx_ || y1 != ly_) && bridged_joint(lx_, ly_, x1, y1, tol_)) {
      // (Ends at one point, as most are, lie no distance apart.)
      bridged_ = true;
    }
    lx_ = x2;
    ly_ = y2;
  }
  bool bridged() const { return bridged_ || (any_ && bridged_joint(lx_, ly_, fx_, fy_, tol_)); }

 private:
  double tol_;
  double fx_ = 0, fy_ = 0, lx_ = 0, ly_ = 0;
  bool any_ = false, bridged_ = false;
};

// The text of a line or arc, as dxfseg_string gives it, appended to `t`;
// its ends as the text reads back go to `watch`.
void append_dxfseg(std::string& t, const dxfseg& s, bool reversed, joint_watch* watch = nullptr) {
  const int decimals = JOB_DECIMALS;
  auto num = [&](double v) {
    const double said = numtext::append_fixed(t, v, decimals);
    t += ' ';
    return said;
  };
  const double x1 = reversed ? s.x2 : s.x1, y1 = reversed ? s.y2 : s.y1;
  const double x2 = reversed ? s.x1 : s.x2, y2 = reversed ? s.y1 : s.y2;
  double said[4];
  if (s.type == 'A') {
    char d = s.dir;
    if (reversed) d = (d == '+') ? '-' : '+';
    num(s.xc);
    num(s.yc);
    t += "0 ";
    num(s.r);
    num(reversed ? s.a2 : s.a1);
    num(reversed ? s.a1 : s.a2);
    t += d;
    t += ' ';
    said[0] = num(x1);
    said[1] = num(y1);
    said[2] = num(x2);
    said[3] = numtext::append_fixed(t, y2, decimals);
    t += " A|";
  } else {
    said[0] = num(x1);
    said[1] = num(y1);
    t += "0 ";
    said[2] = num(x2);
    said[3] = numtext::append_fixed(t, y2, decimals);
    t += " 0 D|";
  }
  if (watch) watch->add(said[0], said[1], said[2], said[3]);
}

}  // namespace

std::string dxfseg_string(const dxfseg& s, bool reversed) {
  std::string t;
  t.reserve(s.type == 'A' ? 160 : 80);
  append_dxfseg(t, s, reversed);
  return t;
}

void reverse_dxfseg(dxfseg& s) {
  std::swap(s.x1, s.x2);
  std::swap(s.y1, s.y2);
  if (s.type == 'A') std::swap(s.a1, s.a2);
  if (s.type == 'A' || s.type == 'P') s.dir = (s.dir == '+') ? '-' : '+';
}

namespace {

// The first entry of [first, last) whose record is `rec` or later.
std::vector<EndPointGrid::Entry>::iterator first_from(std::vector<EndPointGrid::Entry>& v, std::size_t first,
                                                      std::size_t last, int rec) {
  return std::lower_bound(v.begin() + static_cast<std::ptrdiff_t>(first),
                          v.begin() + static_cast<std::ptrdiff_t>(last), rec,
                          [](const EndPointGrid::Entry& e, int x) { return e.rec < x; });
}

// One record of a chain, as it is travelled.
struct chain_link {
  int rec;
  bool reversed;
};

// The chain split into its loops where it comes back through a vertex it
// passed before (split_at_touching_vertices).
std::vector<std::vector<chain_link>> split_chain(const std::vector<dxfseg>& segs, const std::vector<chain_link>& links,
                                                 double tol) {
  std::vector<std::pair<double, double>> v;
  v.reserve(links.size() + 1);
  const dxfseg& first = segs[links[0].rec];
  v.emplace_back(links[0].reversed ? first.x2 : first.x1, links[0].reversed ? first.y2 : first.y1);
  for (const chain_link& l : links) {
    const dxfseg& s = segs[l.rec];
    v.emplace_back(l.reversed ? s.x1 : s.x2, l.reversed ? s.y1 : s.y2);
  }
  std::vector<std::vector<chain_link>> out;
  for (const std::vector<std::size_t>& loop : split_at_touching_vertices(v, tol)) {
    out.emplace_back();
    for (std::size_t i : loop) out.back().push_back(links[i]);
  }
  return out;
}

// The text of a record of a chain appended to `t`: a line or arc, or an
// open polyline's pieces (polylines[s.poly]).
void append_link(std::string& t, const dxfseg& s, bool reversed, const std::vector<std::vector<dxfseg>>& polylines,
                 joint_watch& watch) {
  if (s.type != 'P') {
    append_dxfseg(t, s, reversed, &watch);
    return;
  }
  const std::vector<dxfseg>& pieces = polylines[static_cast<std::size_t>(s.poly)];
  if (reversed == (s.dir == '-')) {
    for (const dxfseg& piece : pieces) append_dxfseg(t, piece, false, &watch);
  } else {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) append_dxfseg(t, *it, true, &watch);
  }
}

}  // namespace

std::vector<std::string> chain_dxfsegs(std::vector<dxfseg>& segs, double tol,
                                       const std::vector<std::vector<dxfseg>>& polylines,
                                       std::vector<unsigned char>* bridged) {
  std::vector<std::string> chains;
  if (bridged) bridged->clear();
  const int n = static_cast<int>(segs.size());
  // Nothing lies closer than a tolerance that is not positive.
  const bool can_touch = tol > 0 && std::isfinite(tol);
  // The records' used marks, close together for the walk (the records'
  // own marks are set as each chain is written).
  std::vector<unsigned char> used(segs.size());
  for (std::size_t i = 0; i < segs.size(); ++i) used[i] = segs[i].used != 0;

  // The grid reads the records where they are (both sides of the choice
  // name a table, so that neither is copied).
  const std::vector<dxfseg> no_records;
  EndPointGrid grid(can_touch ? tol : 1.0, can_touch ? segs : no_records);
  std::vector<EndPointGrid::Entry>& all = grid.all_entries();
  std::vector<EndPointGrid::Entry>& open = grid.open_entries();

  // Whether any later record, used or not, touches (x, y), an end with
  // `near` as its near ends.
  auto later_touches = [&](int q, std::uint32_t near, double x, double y) {
    if (!EndPointGrid::crowded(near)) return EndPointGrid::alone(near) && static_cast<int>(near / 2) > q;
    EndPointGrid::Around a;
    grid.look_up(a, near, x, y);
    for (int k = 0; k < a.count; ++k) {
      const EndPointGrid::Cell& c = *a.cells[k];
      const auto last = all.begin() + static_cast<std::ptrdiff_t>(c.end);
      for (auto it = first_from(all, c.begin, c.end, q + 1); it != last; ++it)
        if (calc_distance(x, y, it->x, it->y) < tol) return true;
    }
    return false;
  };

  // How near an end of a record lies to the open end, as the pick weighs
  // it: exact meetings 0, ends not closer than the tolerance infinitely far.
  auto weighed = [&](double ox, double oy, double x, double y) {
    const double d = calc_distance(ox, oy, x, y);
    if (!(d < tol)) return HUGE_VAL;
    return d < ARC_GRAIN ? 0.0 : d;
  };

  // Of the unused records after q with an end point closer than the
  // tolerance to (x, y), the one whose end lies nearest (ends closer than
  // ARC_GRAIN meet exactly); of records as near, the first in the order of
  // the scans: from `from` to the end of the table, then from q + 1 on.
  // n when there is none.  The cells around (x, y) are those of `near`.
  auto nearest_touching = [&](int q, int from, std::uint32_t near, double x, double y) {
    int best = n;
    double best_d = 0;
    long long best_order = 0;
    EndPointGrid::Around around;
    grid.look_up(around, near, x, y);
    for (int k = 0; k < around.count; ++k) {
      EndPointGrid::Cell& c = *around.cells[k];
      if (c.begin == c.open_end) continue;
      const auto last = open.begin() + static_cast<std::ptrdiff_t>(c.open_end);
      int stale = 0;
      for (int run = 0; run < 2; ++run) {
        const int lo = run == 0 ? from : q + 1, hi = run == 0 ? n : from;
        for (auto it = first_from(open, c.begin, c.open_end, lo); it != last && it->rec < hi; ++it) {
          if (used[it->rec]) {
            ++stale;
            continue;
          }
          const long long order = run == 0 ? it->rec - from : static_cast<long long>(n - from) + (it->rec - lo);
          // Nothing later in the order is nearer than an exact meeting.
          if (best < n && best_d == 0 && order >= best_order) break;
          const double d = weighed(x, y, it->x, it->y);
          if (d == HUGE_VAL) continue;
          if (best == n || d < best_d || (d == best_d && order < best_order)) {
            best = it->rec;
            best_d = d;
            best_order = order;
          }
        }
      }
      if (stale > 8) {
        auto first = open.begin() + static_cast<std::ptrdiff_t>(c.begin);
        auto kept = std::remove_if(first, last, [&](const EndPointGrid::Entry& e) { return used[e.rec] != 0; });
        c.open_end = static_cast<std::uint32_t>(kept - open.begin());
      }
    }
    return best;
  };

  std::vector<chain_link> links;
  for (int q = 0; q < n; ++q) {
    dxfseg& s = segs[q];
    if (used[q]) continue;
    const bool turned = !can_touch || !later_touches(q, grid.near_end(q, 1), s.x2, s.y2);
    if (turned) reverse_dxfseg(s);
    links.clear();
    links.push_back({q, false});
    if (can_touch) {
      // The chain grows while any later record touches its open end, end
      // `open_end` of record `open_rec` as the grid has them (q's open end
      // is its second as it now stands); the order of the scans goes on
      // from the record appended last.  The one near end of an end that
      // has one alone is the nearest; the walk reads the records' ends
      // only where the cells are looked through.
      int open_rec = q, open_end = turned ? 0 : 1;
      int from = q + 1;
      for (;;) {
        const std::uint32_t near = grid.near_end(open_rec, open_end);
        int p = n, joint = 0;  // joint: the end of p the chain joins
        if (EndPointGrid::alone(near)) {
          const int r = static_cast<int>(near / 2);
          if (r > q && !used[r]) {
            p = r;
            joint = static_cast<int>(near % 2);
          }
        } else if (EndPointGrid::crowded(near)) {
          const dxfseg& o = segs[open_rec];
          const bool second = open_rec == q || open_end == 1;
          const double ox = second ? o.x2 : o.x1, oy = second ? o.y2 : o.y1;
          p = nearest_touching(q, from, near, ox, oy);
          // The nearer end, the first where both are as near.
          if (p < n) joint = weighed(ox, oy, segs[p].x1, segs[p].y1) <= weighed(ox, oy, segs[p].x2, segs[p].y2) ? 0 : 1;
        }
        if (p >= n) break;
        used[p] = 1;
        links.push_back({p, joint == 1});
        open_rec = p;
        open_end = 1 - joint;
        from = p + 1;
      }
    }
    for (std::size_t i = 1; i < links.size(); ++i) segs[links[i].rec].used = 1;
    // An open polyline that meets nothing stands as it was drawn.
    if (links.size() == 1 && s.type == 'P') continue;
    for (const std::vector<chain_link>& loop : split_chain(segs, links, can_touch ? tol : 0)) {
      std::string chain;
      joint_watch watch(tol);
      for (const chain_link& l : loop) append_link(chain, segs[l.rec], l.reversed, polylines, watch);
      chains.push_back(std::move(chain));
      if (bridged) bridged->push_back(watch.bridged());
    }
    used[q] = 1;
    s.used = 1;
  }
  return chains;
}

// ---------------------------------------------------------------------------
// The reader

DXF::DXF() = default;
DXF::~DXF() = default;

DXF& DXF::prepare() {
  measure_extent = false;
  xmin = ymin = HUGE_VAL;
  xmax = ymax = -HUGE_VAL;
  scale = 1;
  return *this;
}

int DXF::first_passA(const std::string& path) {
  dxf_path = path;
  job_path = set_extention(path, "jb");
  // A drawing whose name already ends in ".jb" must not be overwritten by
  // its own job.
  if (job_path == path) job_path = path + ".jb";
  skipped_types.clear();
  unreadable.clear();
  file_opened = binary_file = entities_found = scratch_failed = read_done = job_failed = false;
  job_failed_text.clear();
  contours_written = parts_written = contours_left_out = contours_duplicate = lines_on_edges = chains_given_up = 0;
  cr_only_file = not_text = false;
  out_of_range.clear();
  open_polyline_lines_.clear();
  open_polylines_.clear();
  chained_polyline_lines_.clear();

  out1_path = "out1.txt";
  std::string out;
  n_lines = 0;
  file_opened = static_cast<bool>(std::ifstream(path, std::ios::binary));
  if (file_opened) {
    // A DXF file is a sequence of pairs: a group-code line, then its value
    // line.  The section markers are values of code 0 and 2, so text values
    // that read "ENTITIES" or "ENDSEC" never open or close the section.
    const std::string text = file_bytes(path);
    out.reserve(text.size());
    std::string_view line, code, prev_code, prev_value;
    bool copying = false, first = true;
    long long pos = 0;
    // The lines as the line reader gives them: cut at line feeds, a carriage
    // return before one dropped, no line after a final line feed.
    LineCursor lines{text, 0, text.size()};
    while (lines.next(line)) {
      if (first) {
        first = false;
        if (line.compare(0, 18, "AutoCAD Binary DXF") == 0) {
          binary_file = true;
          break;
        }
        if (!textfile::head_looks_like_text(text)) {
          not_text = true;
          break;
        }
        // Line ends of a carriage return alone leave the whole file (or a
        // long stretch of it) as one line with no section in it.
        if (textfile::has_bare_cr(line)) cr_only_file = true;
      }
      const bool is_value = (pos++ % 2) == 1;
      if (!is_value) {
        code = trim_view(line);
        if (copying) {
          out += line;
          out += '\n';
          ++n_lines;
        }
        continue;
      }
      if (copying) {
        if (code == "0" && line == "ENDSEC") {
          copying = false;
        } else {
          out += line;
          out += '\n';
          ++n_lines;
        }
      } else if (code == "2" && line == "ENTITIES" && prev_code == "0" && prev_value == "SECTION") {
        copying = true;
        entities_found = true;
        // A second ENTITIES section: the lone code line kept from the end of
        // the first would pair every following line wrongly.
        if (n_lines % 2 == 1) {
          const std::size_t cut = out.size() >= 2 ? out.rfind('\n', out.size() - 2) : std::string::npos;
          out.erase(cut == std::string::npos ? 0 : cut + 1);
          --n_lines;
        }
      }
      prev_code = code;
      prev_value = line;
    }
  }
  put_pass_text(out1_path, kept_out1_, std::move(out));
  return 1;
}

void DXF::put_pass_text(const std::string& path, std::string& kept, std::string&& text) {
  if (in_memory_) kept = std::move(text);
  else if (!write_scratch(path, text)) scratch_failed = true;
}

std::string DXF::take_pass_text(const std::string& path, const char* name, std::string& kept) {
  if (in_memory_) return std::move(kept);
  return file_bytes(path.empty() ? name : path);
}

void DXF::put_pass_lines(const std::string& path, std::vector<std::string>& kept,
                         std::vector<std::string>&& lines) {
  if (in_memory_) kept = std::move(lines);
  else if (!write_scratch(path, text_with_lf(lines))) scratch_failed = true;
}

namespace {

// What pass B makes of a run of group pairs: the record texts for "out2"
// and "out3", the box of the coordinates and the entity types it skips.
struct PassBPiece {
  std::string out2, out3;
  bool measure = false;  // grow the box below by what is drawn
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  std::map<std::string, int> skipped;
  void grow(double x, double y) {
    if (x > xmax) xmax = x;
    if (x < xmin) xmin = x;
    if (y > ymax) ymax = y;
    if (y < ymin) ymin = y;
  }
};

// The drawn extent of one entity, gathered from its group pairs: a line's
// ends, an arc's ends and the points of its circle it passes in the four
// axis directions, a circle's whole box, a light polyline's vertices and
// its bulges' arcs.  An arc, circle or polyline drawn mirrored (extrusion
// 0, 0, -1) has its x values mirrored, as the conversion reads it; an old
// polyline (its vertices are not read) and an arc of no sweep (left out)
// have no extent.
class EntityExtent {
 public:
  void start(std::string_view type) {
    kind_ = NONE;
    if (type == "LINE") kind_ = LINE;
    else if (type == "ARC") kind_ = ARC;
    else if (type == "CIRCLE") kind_ = CIRCLE;
    else if (type == "LWPOLYLINE") kind_ = POLY;
    x_ = y_ = x2_ = y2_ = r_ = a1_ = a2_ = 0;
    closed_ = mirrored_ = tilted_ = false;
    verts_.clear();
  }
  // A kept group pair of the entity (the 70 value already read as "1" for
  // closed or "0").
  void pair(std::string_view code, std::string_view value) {
    if (kind_ == NONE) return;
    int c = 0;
    for (char ch : code) c = c * 10 + (ch - '0');
    if (c == 70) {
      closed_ = value == "1";
      return;
    }
    double* to = nullptr;
    switch (c) {
      case 10: to = kind_ == POLY ? nullptr : &x_; break;
      case 20: to = kind_ == POLY ? nullptr : &y_; break;
      case 11: to = &x2_; break;
      case 21: to = &y2_; break;
      case 40: to = &r_; break;
      case 50: to = &a1_; break;
      case 51: to = &a2_; break;
      case 42: case 210: case 220: case 230: break;
      default: return;
    }
    double v = 0;
    if (!read_value(value, 1.0, v)) return;
    if (to) {
      *to = v;
    } else if (c == 210 || c == 220) {
      if (v != 0) tilted_ = true;
    } else if (c == 230) {
      mirrored_ = v < 0;
    } else if (c == 10) {
      verts_.push_back({v, 0, 0});
    } else if (c == 20 && !verts_.empty()) {
      verts_.back()[1] = v;
    } else if (c == 42 && kind_ == POLY && !verts_.empty()) {
      verts_.back()[2] = v;
    }
  }
  // Grows the box of `p` by the entity gathered, and forgets it.
  void finish(PassBPiece& p) {
    PassBPiece box;
    box.xmin = box.ymin = HUGE_VAL;
    box.xmax = box.ymax = -HUGE_VAL;
    const double deg = 3.14159265358979323846 / 180;
    switch (kind_) {
      case NONE: break;
      case LINE:
        box.grow(x_, y_);
        box.grow(x2_, y2_);
        break;
      case CIRCLE:
        box.grow(x_ - std::fabs(r_), y_ - std::fabs(r_));
        box.grow(x_ + std::fabs(r_), y_ + std::fabs(r_));
        break;
      case ARC: {
        if (angles_sweep_nothing(a1_, a2_)) break;
        double sweep = std::fmod(a2_ - a1_, 360.0);
        if (sweep <= 0) sweep += 360;
        arc(box, x_, y_, std::fabs(r_), a1_ * deg, sweep * deg);
        break;
      }
      case POLY:
        for (std::size_t i = 0; i < verts_.size(); ++i) {
          const auto& a = verts_[i];
          box.grow(a[0], a[1]);
          if (a[2] == 0 || (i + 1 == verts_.size() && !closed_)) continue;
          const auto& b = verts_[(i + 1) % verts_.size()];
          bulge(box, a[0], a[1], b[0], b[1], a[2]);
        }
        break;
    }
    if (box.xmin <= box.xmax) {
      if (mirrored_ && !tilted_ && kind_ != LINE) {
        const double x0 = box.xmin;
        box.xmin = -box.xmax;
        box.xmax = -x0;
      }
      p.grow(box.xmin, box.ymin);
      p.grow(box.xmax, box.ymax);
    }
    kind_ = NONE;
  }

 private:
  enum Kind { NONE, LINE, ARC, CIRCLE, POLY };
  static void arc(PassBPiece& box, double cx, double cy, double r, double a0, double s) {
    box.grow(cx + r * std::cos(a0), cy + r * std::sin(a0));
    box.grow(cx + r * std::cos(a0 + s), cy + r * std::sin(a0 + s));
    double xs[4], ys[4];
    const int n = arc_axis_points(cx, cy, r, a0, s, xs, ys);
    for (int i = 0; i < n; ++i) box.grow(xs[i], ys[i]);
  }
  // The arc of bulge b from (x1, y1) to (x2, y2), about the centre the
  // conversion reads it with: its included angle is 4 atan(b),
  // counter-clockwise for a positive bulge.
  static void bulge(PassBPiece& box, double x1, double y1, double x2, double y2, double b) {
    if (x1 == x2 && y1 == y2) return;
    ::ARC a;  // the reader's bulge arc, not this class's kind
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    a.bulge = b;
    a.bulge2xcycr();
    arc(box, a.xc, a.yc, a.r, std::atan2(y1 - a.yc, x1 - a.xc), 4 * std::atan(b));
  }
  Kind kind_ = NONE;
  double x_ = 0, y_ = 0, x2_ = 0, y2_ = 0, r_ = 0, a1_ = 0, a2_ = 0;
  bool closed_ = false, mirrored_ = false, tilted_ = false;
  std::vector<std::array<double, 3>> verts_;
};

// Pass B over the pairs of `lines` until the line numbered `end_line`
// (counting from `line`), the box growing from the one `p` holds.
void pass_b_pairs(LineCursor lines, std::size_t line, std::size_t end_line, PassBPiece& p) {
  std::string* target = nullptr;
  EntityExtent entity;
  for (; line + 2 <= end_line; line += 2) {
    std::string_view code_line, value_line;
    if (!lines.next(code_line) || !lines.next(value_line)) break;
    const std::string_view code = trim_view(code_line);
    std::string_view value = trim_view(value_line);
    if (code == "0") {
      if (p.measure) {
        entity.finish(p);
        entity.start(value);
      }
      if (value == "LWPOLYLINE" || value == "POLYLINE" || value == "CIRCLE") {
        target = &p.out2;
      } else if (value == "ARC" || value == "LINE") {
        target = &p.out3;
      } else {
        target = nullptr;
        // Parts of entities counted on their own: the vertices and end of an
        // old-style polyline, the attributes of a block reference.
        if (value != "VERTEX" && value != "SEQEND" && value != "ATTRIB")
          ++p.skipped[value.empty() ? std::string("(no name)") : std::string(value)];
        continue;
      }
      target->append(value);
      *target += '\n';
      continue;
    }
    if (code == "70") value = (value == "1" || value == "129") ? "1" : "0";
    if (!target) continue;
    bool keep = is_kept_code(code);
    // The extrusion direction stays with the record when it is not the
    // drawing's own (0, 0, 1): arcs, circles and polylines drawn mirrored
    // (extrusion 0, 0, -1) have their x values mirrored.
    if (code == "210" || code == "220" || code == "230") {
      double v = 0;
      keep = !read_value(value, 1.0, v) || v != (code == "230" ? 1 : 0);
    }
    if (!keep) continue;
    if (p.measure) entity.pair(code, value);
    target->append(code);
    *target += ' ';
    target->append(value);
    *target += '\n';
  }  if (p.measure) entity.finish(p);
}

}  // namespace

std::size_t DXF::pass_pieces(const std::string& text) const {
  return WorkPool::threads_for(text.size(), threads, pass_piece_bytes);
}

int DXF::first_passB() {
  out2_path = "out2.txt";
  out3_path = "out3.txt";
  const std::string text = take_pass_text(out1_path, "out1.txt", kept_out1_);
  // Lines of the text: one for each line feed, and one for a last line
  // without one.
  const std::size_t text_lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                                 (!text.empty() && text.back() != '\n' ? 1 : 0);
  std::size_t pairs = static_cast<std::size_t>(std::max(0, n_lines)) / 2;
  pairs = std::min(pairs, text_lines / 2);
  const std::size_t end_line = 2 * pairs;

  // Pieces that begin at a group pair of code 0 (a new entity, which sets
  // where the following pairs go), found from even cuts of the text: where
  // each begins, and the number of its first line.
  std::vector<std::size_t> starts{0}, start_lines{0};
  const std::size_t n = pass_pieces(text);
  std::size_t counted_at = 0, counted_lines = 0;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t at = line_start_from(text, std::max(counted_at, text.size() / n * k));
    counted_lines += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted_at),
                                                         text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    counted_at = at;
    std::size_t line = counted_lines;
    LineCursor c{text, at, text.size()};
    std::string_view l;
    if (line % 2 == 1 && c.next(l)) ++line;
    bool found = false;
    while (line + 2 <= end_line) {
      const std::size_t pair_at = c.at;
      std::string_view code_line, value_line;
      if (!c.next(code_line) || !c.next(value_line)) break;
      if (trim_view(code_line) == "0") {
        starts.push_back(pair_at);
        start_lines.push_back(line);
        found = true;
        break;
      }
      line += 2;
    }
    if (!found) break;
    counted_at = c.at;
    counted_lines = line + 2;
  }

  std::vector<PassBPiece> pieces(starts.size());
  for (PassBPiece& p : pieces) {
    p.measure = measure_extent;
    p.xmin = xmin;
    p.xmax = xmax;
    p.ymin = ymin;
    p.ymax = ymax;
  }
  run_pieces(text, starts, [&](std::size_t k, LineCursor lines) {
    pass_b_pairs(lines, start_lines[k], k + 1 == starts.size() ? end_line : start_lines[k + 1], pieces[k]);
  });

  std::string out2, out3;
  if (pieces.size() == 1) {
    out2 = std::move(pieces[0].out2);
    out3 = std::move(pieces[0].out3);
  } else {
    std::size_t size2 = 0, size3 = 0;
    for (const PassBPiece& p : pieces) size2 += p.out2.size(), size3 += p.out3.size();
    out2.reserve(size2);
    out3.reserve(size3);
    for (const PassBPiece& p : pieces) out2 += p.out2, out3 += p.out3;
  }
  // The box as one scan in file order grows it: of equal values the first
  // one met stays.
  for (PassBPiece& p : pieces) {
    if (p.xmax > xmax) xmax = p.xmax;
    if (p.xmin < xmin) xmin = p.xmin;
    if (p.ymax > ymax) ymax = p.ymax;
    if (p.ymin < ymin) ymin = p.ymin;
    for (const auto& kv : p.skipped) skipped_types[kv.first] += kv.second;
  }
  put_pass_text(out2_path, kept_out2_, std::move(out2));
  put_pass_text(out3_path, kept_out3_, std::move(out3));
  // A drawing without an extent (nothing drawn that is read) has no size.
  width = xmax >= xmin ? xmax - xmin : 0;
  height = ymax >= ymin ? ymax - ymin : 0;
  area = width * height;
  return 1;
}

namespace {

// What pass C makes of a run of records: the lines for "out22" and the
// records it leaves out or skips, with their counts.
struct PassCPiece {
  std::vector<std::string> out;
  // The open polylines among them, by their index in `out`, with their
  // pieces.
  std::vector<std::pair<std::size_t, std::vector<dxfseg>>> open;
  std::map<std::string, int> unreadable, skipped;
  void note(const std::string& what) { ++unreadable[what]; }
};

// Pass C over `lines`, which begin at a record's type line (or at the
// start of the text).
void pass_c_records(LineCursor lines, double scale, double tol, PassCPiece& piece) {
  std::vector<circles> table;
  int current = -1;  // record the group lines belong to; -1 none
  int closed_flag = 0;
  std::string_view code, value;
  std::string_view line;
  while (lines.next(line)) {
    if (line == "CIRCLE" || line == "LWPOLYLINE") {
      table.emplace_back();
      table.back().kind = (line == "CIRCLE") ? 'C' : 'P';
      current = static_cast<int>(table.size()) - 1;
      closed_flag = 0;
      continue;
    }
    if (line == "POLYLINE") {
      // Old-style polylines keep their vertices in VERTEX entities, which
      // are not read: the polyline and its groups are left out.
      ++piece.skipped["POLYLINE"];
      current = -1;
      continue;
    }
    if (current < 0) continue;
    circles& rec = table[current];
    split_group(line, code, value);
    if (read_extrusion(code, value, rec.ex, rec.ey, rec.ez, rec.bad)) continue;
    if (rec.kind == 'P' && code == "70") closed_flag = (value == "1" || value == "129") ? 1 : 0;
    double v = 0;
    if (rec.kind == 'C') {
      if (code == "10" || code == "20" || code == "30" || code == "40") {
        if (!read_value(value, scale, v)) {
          rec.bad = true;
        } else if (code == "10") {
          rec.x = v;
        } else if (code == "20") {
          rec.y = v;
        } else if (code == "30") {
          rec.z = v;
        } else {
          rec.r = v;
        }
      }
    }
    if (code == "10") {
      lwpoint p;
      if (read_value(value, scale, v)) p.x = v;
      else rec.bad = true;
      rec.vertices.push_back(p);
    } else if (code == "20" && !rec.vertices.empty()) {
      if (read_value(value, scale, v)) rec.vertices.back().y = v;
      else rec.bad = true;
    } else if (code == "42" && !rec.vertices.empty()) {
      if (read_value(value, 1.0, v)) rec.vertices.back().bulge = v;
      else rec.bad = true;
    }
    if (rec.kind == 'P') rec.closed = closed_flag;
  }

  for (circles& rec : table) {
    const char* what = rec.kind == 'C' ? "CIRCLE" : "LWPOLYLINE";
    if (rec.bad) {
      piece.note(std::string(what) + " with a value that is not a number");
      continue;
    }
    const int side = extrusion_side(rec.ex, rec.ey, rec.ez);
    if (side == 0) {
      piece.note(std::string(what) + " not in the plane of the drawing");
      continue;
    }
    if (side < 0) {
      rec.x = -rec.x;
      for (lwpoint& p : rec.vertices) {
        p.x = -p.x;
        p.bulge = -p.bulge;
      }
    }
    if (rec.kind == 'C') {
      if (!(rec.r > 0)) {
        piece.note("CIRCLE with a radius that is not positive");
        continue;
      }
      piece.out.push_back(job_number(rec.x) + " " + job_number(rec.y) + " " + job_number(rec.z) + " " +
                    job_number(rec.r) + " 45.00 + K|");
      continue;
    }
    std::vector<lwpoint>& v = rec.vertices;
    if (v.size() < 2) {
      piece.note("LWPOLYLINE with fewer than two vertices");
      piece.out.emplace_back();
      continue;
    }
    // A polyline drawn closed stays closed, however short its closing
    // segment: a last vertex at the first one's point (as written with
    // six decimals) is that point, any other gets the closing segment.
    if (rec.closed == 1 && calc_distance(v.front().x, v.front().y, v.back().x, v.back().y) <= SAME_POINT) {
      v.back().x = v.front().x;
      v.back().y = v.front().y;
    } else if (rec.closed == 1) {
      lwpoint first = v.front();
      first.bulge = 0;
      v.push_back(first);
    }
    std::vector<dxfseg> pieces;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      const lwpoint& a = v[i];
      const lwpoint& b = v[i + 1];
      // A segment of no length (a repeated vertex) is nothing to cut.
      if (a.x == b.x && a.y == b.y) continue;
      dxfseg e;
      e.type = 'D';
      e.x1 = a.x;
      e.y1 = a.y;
      e.x2 = b.x;
      e.y2 = b.y;
      pieces.push_back(e);
      // A bulge of 0, or one so small that its arc lies on its chord to the
      // drawing's precision (the sagitta of a bulge is chord x bulge / 2),
      // is a straight segment.
      if (a.bulge == 0 || arc_flat_as_line(calc_distance(a.x, a.y, b.x, b.y) * a.bulge / 2)) continue;
      ARC arc;
      arc.x1 = a.x;
      arc.y1 = a.y;
      arc.x2 = b.x;
      arc.y2 = b.y;
      arc.bulge = a.bulge;
      arc.bulge2xcycr();
      arc.xy2angle();
      // An enormous bulge: the arc is all but a full circle of a vanishing
      // chord; cut the straight segment rather than write a broken arc.
      if (!std::isfinite(arc.xc) || !std::isfinite(arc.yc) || !std::isfinite(arc.r)) continue;
      dxfseg& arc_piece = pieces.back();
      arc_piece.type = 'A';
      arc_piece.xc = arc.xc;
      arc_piece.yc = arc.yc;
      arc_piece.r = arc.r;
      arc_piece.a1 = arc.a1;
      arc_piece.a2 = arc.a2;
      arc_piece.dir = arc.sign;
    }
    std::string s;
    joint_watch watch(tol);
    for (const dxfseg& e : pieces) append_dxfseg(s, e, false, &watch);
    // An open polyline whose ends do not meet already may meet lines, arcs
    // or other open polylines: pass D chains it with them.
    const bool meets_itself =
        !pieces.empty() && calc_distance(pieces.front().x1, pieces.front().y1, pieces.back().x2, pieces.back().y2) < tol;
    if (rec.closed != 1 && !pieces.empty() && !meets_itself)
      piece.open.emplace_back(piece.out.size(), std::move(pieces));
    // One closed over the gap between its ends closes at its corner.
    else if (rec.closed != 1 && meets_itself && watch.bridged())
      s = join_at_corners(s, tol);
    piece.out.push_back(std::move(s));
  }
}

}  // namespace

int DXF::first_passC() {
  const std::string text = take_pass_text(out2_path, "out2.txt", kept_out2_);
  out22_path = "out22.txt";

  const std::vector<std::size_t> starts = record_starts(text, pass_pieces(text), [](std::string_view l) {
    return l == "CIRCLE" || l == "LWPOLYLINE" || l == "POLYLINE";
  });
  std::vector<PassCPiece> pieces(starts.size());
  run_pieces(text, starts, [&](std::size_t k, LineCursor lines) { pass_c_records(lines, scale, tol, pieces[k]); });
  std::vector<std::string> out;
  open_polyline_lines_.clear();
  open_polylines_.clear();
  chained_polyline_lines_.clear();
  for (PassCPiece& p : pieces) {
    for (auto& o : p.open) {
      open_polyline_lines_.push_back(out.size() + o.first);
      open_polylines_.push_back(std::move(o.second));
    }
    out.insert(out.end(), std::make_move_iterator(p.out.begin()), std::make_move_iterator(p.out.end()));
  }
  for (const PassCPiece& p : pieces) {
    for (const auto& kv : p.unreadable) unreadable[kv.first] += kv.second;
    for (const auto& kv : p.skipped) skipped_types[kv.first] += kv.second;
  }
  put_pass_lines(out22_path, kept_out22_, std::move(out));
  return 1;
}

namespace {

// Pass D's table of the LINE and ARC records in `lines`, which begins at a
// record's type line (or at the start of the text).
void pass_d_records(LineCursor lines, double scale, std::vector<dxfseg>& table) {
  std::string_view code, value;

  // A record is complete at the next type line or at the end; an arc gets its
  // end points then, from whatever order its groups came in.
  auto finish = [&]() {
    if (table.empty()) return;
    dxfseg& s = table.back();
    if (s.type != 'A' || s.bad) return;
    // Start and end angle equal: no sweep at all, nothing to cut (as the
    // job, the G-code and other readers take such an arc).  A CIRCLE is
    // the record of a whole turn.
    if (angles_sweep_nothing(s.a1, s.a2)) {
      s.no_sweep = true;
      return;
    }
    if (extrusion_side(s.ex, s.ey, s.ez) < 0) {
      // Seen from below the arc runs clockwise from a1 to a2 about the
      // mirrored centre: the same points as counter-clockwise from
      // 180 - a2 to 180 - a1.
      s.xc = -s.xc;
      const double a1 = 180 - s.a2, a2 = 180 - s.a1;
      s.a1 = a1;
      s.a2 = a2;
    }
    const double a1 = normal_degrees(s.a1), a2 = normal_degrees(s.a2);
    // How far the ends of the arc lie apart along it, either way round.
    const double sweep = a2 - a1 < 0 ? a2 - a1 + 360 : a2 - a1;
    const double ahead = s.r * sweep * DXF_DEG2RAD, behind = s.r * (360 - sweep) * DXF_DEG2RAD;
    // (An arc with a radius that is not positive, or out of the plane, is
    // named later as not read.)
    const bool readable = s.r > 0 && std::isfinite(s.r) && extrusion_side(s.ex, s.ey, s.ez) != 0;
    if (readable && a1 != a2 && ahead < ARC_GRAIN) {
      // Ends one point within the six decimals of the text, with no sweep
      // between them: an arc of no length, nothing to cut.  It goes the way
      // of a line of no length.
      s.a1 = a1;
      arc_end_points(s);
      s.type = 'D';
      s.x2 = s.x1;
      s.y2 = s.y1;
      return;
    }
    // A whole turn that the angles cannot show once brought into range
    // (90 to 450, -90 to 270), or that falls short of it by less than the
    // six decimals of the text show, is kept as two half turns.
    if ((a1 == a2 && s.a1 != s.a2) || (readable && a1 != a2 && behind < ARC_GRAIN)) {
      s.a1 = a1;
      s.a2 = normal_degrees(a1 + 180);
      arc_end_points(s);
      dxfseg second = s;
      second.a1 = s.a2;
      second.a2 = a1;
      arc_end_points(second);
      table.push_back(second);
      return;
    }
    s.a1 = a1;
    s.a2 = a2;
    arc_end_points(s);
    // An arc whose middle lies on its chord to the drawing's precision is
    // that chord, as a bulge that flat is (pass C): however far off its
    // centre, it cuts as the line between its ends.
    const double sagitta = 2 * s.r * std::pow(std::sin(sweep * DXF_DEG2RAD / 4), 2);
    if (readable && arc_flat_as_line(sagitta)) {
      s.type = 'D';
      s.dir = '?';
    }
  };

  std::string_view line;
  while (lines.next(line)) {
    if (line == "LINE" || line == "ARC") {
      finish();
      table.emplace_back();
      dxfseg& s = table.back();
      s.type = (line == "LINE") ? 'D' : 'A';
      s.dir = (line == "LINE") ? '?' : '+';
      continue;
    }
    if (table.empty()) continue;
    dxfseg& s = table.back();
    split_group(line, code, value);
    if (s.type == 'A' && read_extrusion(code, value, s.ex, s.ey, s.ez, s.bad)) continue;
    double* field = nullptr;
    double factor = scale;
    if (s.type == 'D') {
      if (code == "10") field = &s.x1;
      else if (code == "20") field = &s.y1;
      else if (code == "11") field = &s.x2;
      else if (code == "21") field = &s.y2;
    } else {
      if (code == "10") field = &s.xc;
      else if (code == "20") field = &s.yc;
      else if (code == "40") field = &s.r;
      else if (code == "50") field = &s.a1, factor = 1;
      else if (code == "51") field = &s.a2, factor = 1;
    }
    if (!field) continue;
    double v = 0;
    if (read_value(value, factor, v)) *field = v;
    else s.bad = true;
  }
  finish();
}

}  // namespace

int DXF::first_passD() {
  const std::string text = take_pass_text(out3_path, "out3.txt", kept_out3_);
  out33_path = "out33.txt";

  const std::vector<std::size_t> starts =
      record_starts(text, pass_pieces(text), [](std::string_view l) { return l == "LINE" || l == "ARC"; });
  std::vector<std::vector<dxfseg>> pieces(starts.size());
  run_pieces(text, starts, [&](std::size_t k, LineCursor lines) {
    pieces[k].reserve((lines.end - lines.at) / 64 + 1);  // a record takes some 70 bytes or more
    pass_d_records(lines, scale, pieces[k]);
  });
  // The records that can be cut, in file order, copied once into the table.
  std::size_t total = 0;
  for (const std::vector<dxfseg>& piece : pieces) total += piece.size();
  std::vector<dxfseg> table;
  table.reserve(total);
  for (const std::vector<dxfseg>& piece : pieces) {
    for (const dxfseg& s : piece) {
      const char* what = s.type == 'A' ? "ARC" : "LINE";
      if (s.bad) {
        note_unreadable(std::string(what) + " with a value that is not a number");
        continue;
      }
      if (s.type == 'A' && extrusion_side(s.ex, s.ey, s.ez) == 0) {
        note_unreadable("ARC not in the plane of the drawing");
        continue;
      }
      if (s.type == 'A' && !(s.r > 0)) {
        note_unreadable("ARC with a radius that is not positive");
        continue;
      }
      if (s.type == 'A' && s.no_sweep) {
        note_unreadable("ARC of no sweep (its start and end angle are equal): nothing to cut");
        continue;
      }
      if (s.type == 'A' && !(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                             std::isfinite(s.y2))) {
        note_unreadable("ARC with a value that is not a number");
        continue;
      }
      // A line of no length, or whose ends are one point in the six
      // decimals of the text, is nothing to cut and would only split chains
      // (or stand alone as a contour of a point).
      if (s.type == 'D' && !(std::hypot(s.x2 - s.x1, s.y2 - s.y1) >= ARC_GRAIN)) continue;
      table.push_back(s);
    }
  }
  std::vector<std::vector<dxfseg>>().swap(pieces);
  // The open polylines of pass C after the lines and arcs, in their order.
  const std::size_t first_polyline = table.size();
  for (std::size_t i = 0; i < open_polylines_.size(); ++i) {
    dxfseg s;
    s.type = 'P';
    s.dir = '+';
    s.poly = static_cast<int>(i);
    s.x1 = open_polylines_[i].front().x1;
    s.y1 = open_polylines_[i].front().y1;
    s.x2 = open_polylines_[i].back().x2;
    s.y2 = open_polylines_[i].back().y2;
    table.push_back(s);
  }
  std::vector<unsigned char> bridged;
  std::vector<std::string> chains = chain_dxfsegs(table, tol, open_polylines_, &bridged);
  // Ends the chaining joined over a gap meet at their corner; a chain closed
  // over gaps that then crosses itself is given up, its pieces kept open as
  // drawn, each where the chain stood (close_at_corners).  A chain whose
  // joints all meet goes on as it is.
  chains_given_up = 0;
  std::vector<std::string> closed, more;
  closed.reserve(chains.size());
  for (std::size_t i = 0; i < chains.size(); ++i) {
    if (bridged[i] && close_at_corners(chains[i], tol, more)) ++chains_given_up;
    closed.push_back(std::move(chains[i]));
    for (std::string& piece : more) closed.push_back(std::move(piece));
    more.clear();
  }
  chains.swap(closed);
  chained_polyline_lines_.clear();
  for (std::size_t i = first_polyline; i < table.size(); ++i)
    if (table[i].used) chained_polyline_lines_.push_back(open_polyline_lines_[i - first_polyline]);
  put_pass_lines(out33_path, kept_out33_, std::move(chains));
  return 1;
}

void DXF::drop_chained_polylines(std::vector<std::string>& out22) const {
  std::size_t kept = 0, k = 0;
  for (std::size_t i = 0; i < out22.size(); ++i) {
    while (k < chained_polyline_lines_.size() && chained_polyline_lines_[k] < i) ++k;
    if (k < chained_polyline_lines_.size() && chained_polyline_lines_[k] == i) continue;
    if (kept != i) out22[kept] = std::move(out22[i]);
    ++kept;
  }
  out22.resize(kept);
}

int DXF::cplusd() {
  final_path = "final.txt";
  if (in_memory_) {
    // The lines as they would read back from the files: none holds a line
    // end.
    kept_final_ = std::move(kept_out22_);
    drop_chained_polylines(kept_final_);
    kept_final_.insert(kept_final_.end(), std::make_move_iterator(kept_out33_.begin()),
                       std::make_move_iterator(kept_out33_.end()));
    kept_out33_.clear();
    return 1;
  }
  std::vector<std::string> a = textfile::read_lines(out22_path.empty() ? "out22.txt" : out22_path);
  drop_chained_polylines(a);
  std::vector<std::string> b = textfile::read_lines(out33_path.empty() ? "out33.txt" : out33_path);
  a.insert(a.end(), b.begin(), b.end());
  if (!write_scratch(final_path, text_with_lf(a))) scratch_failed = true;
  return 1;
}

int DXF::removedebugfiles() {
  for (const char* f : {"out1.txt", "out2.txt", "out3.txt", "out22.txt", "out33.txt", "final.txt",
                        "polylines.txt"})
    platform::remove_file(f);
  return 1;
}

namespace {

// What stops a file from being read as a drawing at all, before its
// sections are looked at; empty when nothing does.
std::string unreadable_file(const DXF& d) {
  if (!d.file_opened) return "The DXF file could not be opened: " + d.dxf_path + "\n";
  if (d.binary_file) return "This is a binary DXF file; only text DXF files can be read.\n";
  if (d.not_text)
    return "The file " + d.dxf_path + " cannot be read: " + textfile::not_text_reason("DXF drawing") + ".\n";
  if (d.cr_only_file && !d.entities_found)
    return "The DXF file ends its lines in a carriage return alone (the old Macintosh form), which is not read; "
           "save it with line feeds and convert it again.\n";
  return "";
}

const char* const NO_ENTITIES = "The DXF file has no ENTITIES section; there is nothing to convert.\n";

}  // namespace

std::string DXF::not_a_drawing() const {
  const std::string why = unreadable_file(*this);
  if (!why.empty()) return why;
  return entities_found ? "" : NO_ENTITIES;
}

std::string DXF::notice() const {
  std::string s = unreadable_file(*this);
  if (!s.empty()) return s;
  if (scratch_failed) s += "The working folder could not be written; the conversion is incomplete.\n";
  if (!entities_found) s += NO_ENTITIES;
  else if (read_done && contours.empty())
    s += "The DXF file holds no LINE, ARC, CIRCLE or LWPOLYLINE that could be read; the job is empty.\n";
  if (!skipped_types.empty()) {
    s += "Not converted (only LINE, ARC, CIRCLE and LWPOLYLINE are read):";
    int shown = 0;
    for (const auto& kv : skipped_types) {
      if (shown == 12) {
        s += " ...";
        break;
      }
      s += (shown ? ", " : " ") + kv.first + " " + int2string(kv.second);
      ++shown;
    }
    s += ".\n";
  }
  s += open_at_left_out_text(open_at_left_out);
  if (skipped_types.count("INSERT") && open_written > 0)
    s += "Block references (INSERT) are not read: an outline drawn partly with one is left open, its other lines "
         "cut as open lines; look at the " + int2string(open_written) + " open contour(s).\n";
  for (const auto& kv : unreadable) s += "Left out: " + int2string(kv.second) + " " + kv.first + ".\n";
  s += left_out_repeats_text(contours_duplicate, lines_on_edges);
  if (chains_given_up > 0)
    s += int2string(chains_given_up) +
         " chain(s) of lines drawn across each other, whose ends only lie near one another, were not closed into "
         "loops (they would cross themselves): their lines stay open, as drawn, and are cut along their line.\n";
  if (contours_left_out > 0)
    s += int2string(contours_left_out) +
         " contour(s) lying inside a hole of a part were not written into the job.\n";
  if (!out_of_range.empty()) s += job_range_report(out_of_range) + "\n";
  if (job_failed) s += job_failed_text + "\n";
  return s;
}
