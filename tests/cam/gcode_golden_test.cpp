// Golden G-code programs of seeded jobs: squares and round holes as the
// speed measurement cuts them, rounded outlines, slots, circles, stars whose
// kerf path crosses itself many times, holes the tool does not fit into,
// slots without room for a lead, holes split by a neck, centre cuts, both
// lead kinds and none, both shipped machines, a millimetre and an inch job,
// a kerf offset to the right.  Each program text, every number of its rows
// and the notice are compared byte for byte with the fixture files, which
// were written by the generator before it was made faster.
//
// To write the fixtures anew (after a change that is meant to change the
// programs), run the test with VAD_GCODE_GOLDEN_OUT set to a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cutparams.h"
#include "drawing.h"
#include "gcode_jobs.h"
#include "gcodegen.h"
#include "machines.h"
#include "polyline.h"
#include "settings.h"
#include "testutil.h"
#include "kerf_path.h"
#include "text_hash.h"
#include "written_cut.h"

namespace {

const double PI = 3.14159265358979323846;

// A small generator of its own, so that the jobs are the same with every
// standard library.
class seeded {
 public:
  explicit seeded(std::uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  std::uint32_t next() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(s_ >> 33);
  }
  // A value in [lo, hi] on a grid of a thousandth.
  double in(double lo, double hi) {
    const int steps = static_cast<int>(std::lround((hi - lo) * 1000));
    return lo + static_cast<double>(next() % static_cast<std::uint32_t>(steps + 1)) / 1000;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint64_t s_;
};

std::string n6(double v) { return std::to_string(v); }

entity line(double x1, double y1, double x2, double y2) {
  return entity(n6(x1) + " " + n6(y1) + " 0 " + n6(x2) + " " + n6(y2) + " 0 D");
}

// An arc about (xc, yc) from angle a1 to a2 (degrees) in the sense dir.
entity arc(double xc, double yc, double r, double a1, double a2, const char* dir) {
  const double x1 = xc + r * std::cos(a1 * PI / 180), y1 = yc + r * std::sin(a1 * PI / 180);
  const double x2 = xc + r * std::cos(a2 * PI / 180), y2 = yc + r * std::sin(a2 * PI / 180);
  return entity(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) + " " + dir + " " + n6(x1) +
                " " + n6(y1) + " " + n6(x2) + " " + n6(y2) + " A");
}

entity circle(double xc, double yc, double r, double a0, const char* dir) {
  return entity(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a0) + " " + dir + " K");
}

// The lead on entity k at fraction t of it (of its sweep for an arc, of the
// turn from its start for a circle).
void lead_on(polyline& p, unsigned k, double t) {
  p.lead_index = k;
  if (k >= p.entities.size()) {
    p.lead_x = p.lead_y = 0;
    return;
  }
  const entity& e = p.entities[k];
  if (e.type == "D") {
    p.lead_x = e.x1 + t * (e.x2 - e.x1);
    p.lead_y = e.y1 + t * (e.y2 - e.y1);
  } else if (e.type == "A") {
    double s = e.a2 - e.a1;
    if (e.dir == "+") {
      s = std::fmod(s + 720, 360.0);
    } else {
      s = -std::fmod(-s + 720, 360.0);
    }
    const double a = (e.a1 + t * s) * PI / 180;
    p.lead_x = e.xc + e.r * std::cos(a);
    p.lead_y = e.yc + e.r * std::sin(a);
  } else {
    const double a = (e.a0 + t * 360) * PI / 180;
    p.lead_x = e.xc + e.r * std::cos(a);
    p.lead_y = e.yc + e.r * std::sin(a);
  }
}

polyline contour(const std::string& side, const std::vector<entity>& es) {
  polyline p;
  p.cut_type = side;
  for (const entity& e : es) p.append(e);
  return p;
}

// A rectangle with corners rounded by rr (0: sharp), clockwise; a slot when
// rr is half its height.  Reversed (counter-clockwise) for a hole.
std::vector<entity> rounded(double x, double y, double w, double h, double rr, bool ccw) {
  std::vector<entity> es;
  auto side = [&](double x1, double y1, double x2, double y2) {
    if (std::hypot(x2 - x1, y2 - y1) > 1e-9) es.push_back(line(x1, y1, x2, y2));
  };
  auto corner = [&](double xc, double yc, double a1, double a2) {
    if (rr > 0) es.push_back(arc(xc, yc, rr, a1, a2, "-"));
  };
  side(x, y + rr, x, y + h - rr);
  corner(x + rr, y + h - rr, 180, 90);
  side(x + rr, y + h, x + w - rr, y + h);
  corner(x + w - rr, y + h - rr, 90, 0);
  side(x + w, y + h - rr, x + w, y + rr);
  corner(x + w - rr, y + rr, 360, 270);
  side(x + w - rr, y, x + rr, y);
  corner(x + rr, y + rr, 270, 180);
  if (ccw) {
    std::vector<entity> r(es.rbegin(), es.rend());
    for (entity& e : r) e.invert();
    return r;
  }
  return es;
}

std::vector<entity> polygon(const std::vector<std::pair<double, double>>& pts) {
  std::vector<entity> es;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    es.push_back(line(a.first, a.second, b.first, b.second));
  }
  return es;
}

// A star of n points about (cx, cy): long and short rays in turn, so that
// the kerf path of its inner corners crosses itself; clockwise unless ccw.
std::vector<entity> star(seeded& g, double cx, double cy, double r, int n, bool ccw) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const double a = (ccw ? 1 : -1) * PI * i / n;
    const double ri = (i % 2 == 0 ? r : r * g.in(0.3, 0.6));
    pts.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
  }
  return polygon(pts);
}

// A hole of two squares joined by a neck of width `neck` (counter-clockwise).
std::vector<entity> dumbbell(double x, double y, double s, double neck) {
  const double m = s / 2;
  return polygon({{x, y},
                  {x + s, y},
                  {x + s, y + m - neck / 2},
                  {x + 1.5 * s, y + m - neck / 2},
                  {x + 1.5 * s, y},
                  {x + 2.5 * s, y},
                  {x + 2.5 * s, y + s},
                  {x + 1.5 * s, y + s},
                  {x + 1.5 * s, y + m + neck / 2},
                  {x + s, y + m + neck / 2},
                  {x + s, y + s},
                  {x, y + s}});
}

// Seeded parts of every kind of contour, in millimetres for a kerf offset
// of 0.75 (a tool 1.5 wide).
drawing mixed_job(std::uint64_t seed, int parts) {
  seeded g(seed);
  drawing d;
  for (int i = 0; i < parts; ++i) {
    const double x = (i % 6) * 140.0, y = (i / 6) * 140.0;
    part pa;
    const int holes = g.below(5);
    for (int h = 0; h < holes; ++h) {
      const double hx = x + 15 + 30 * (h % 3), hy = y + 15 + 40 * (h / 3);
      polyline p;
      switch (g.below(9)) {
        case 0:
          p = contour("INSIDE", {circle(hx + 8, hy + 8, g.in(2, 8), g.in(0, 359), "+")});
          break;
        case 1:
          p = contour("INSIDE", rounded(hx, hy, g.in(5, 20), g.in(5, 20), 0, true));
          break;
        case 2: {
          const double hh = g.in(4, 12);
          p = contour("INSIDE", rounded(hx, hy, g.in(14, 24), hh, hh / 2, true));
          break;
        }
        case 3:
          p = contour("INSIDE", rounded(hx, hy, g.in(10, 20), g.in(10, 20), g.in(1, 4), true));
          break;
        case 4:  // smaller than the tool
          p = g.below(2) ? contour("INSIDE", {circle(hx + 3, hy + 3, g.in(0.2, 0.7), 90, "+")})
                         : contour("INSIDE", rounded(hx, hy, g.in(0.5, 1.4), g.in(0.5, 1.4), 0, true));
          break;
        case 5:  // barely wider than the tool: no room for a lead
          p = contour("INSIDE", rounded(hx, hy, g.in(15, 25), g.in(1.51, 1.6), 0, true));
          break;
        case 6:  // a neck narrower than the tool
          p = contour("INSIDE", dumbbell(hx, hy, g.in(6, 9), g.in(0.8, 1.4)));
          break;
        case 7:
          p = contour("INSIDE", star(g, hx + 10, hy + 10, g.in(6, 12), 5 + g.below(20), true));
          break;
        default:  // a centre cut: an open chain or a circle
          p = g.below(2) ? contour("CENTRE", {line(hx, hy, hx + 10, hy), arc(hx + 15, hy, 5, 180, 0, "-")})
                         : contour("CENTRE", {circle(hx + 5, hy + 5, g.in(1, 5), 0, "+")});
          break;
      }
      lead_on(p, static_cast<unsigned>(g.below(static_cast<int>(p.entities.size()))), g.in(0, 1));
      pa.polylines.push_back(p);
    }
    polyline out;
    switch (g.below(4)) {
      case 0:
        out = contour("OUTSIDE", rounded(x, y, 100, 100, 0, false));
        break;
      case 1:
        out = contour("OUTSIDE", rounded(x, y, 100, 100, g.in(2, 30), false));
        break;
      case 2:
        out = contour("OUTSIDE", {circle(x + 50, y + 50, 55, g.in(0, 359), "-")});
        break;
      default:
        out = contour("OUTSIDE", star(g, x + 50, y + 50, 60, 20 + g.below(60), false));
        break;
    }
    lead_on(out, static_cast<unsigned>(g.below(static_cast<int>(out.entities.size()))), g.in(0, 1));
    pa.polylines.push_back(out);
    if (g.below(3) == 0) {
      // A turned part: coordinates that are not round.
      const double a = g.in(0, 6.28);
      for (polyline& p : pa.polylines) p.rotate_it(a, x + 50, y + 50);
    }
    d.parts.push_back(pa);
  }
  // Contours that give nothing to cut or need their lead found: no
  // elements, a lead index past the end, an outline left open.
  part odd;
  odd.polylines.push_back(contour("OUTSIDE", {}));
  polyline far = contour("OUTSIDE", rounded(0, -200, 40, 30, 5, false));
  far.lead_index = 99;
  far.lead_x = 20;
  far.lead_y = -170;
  odd.polylines.push_back(far);
  polyline open = contour("OUTSIDE", {line(100, -200, 100, -160), line(100, -160, 140, -160), line(140, -160, 140, -200)});
  lead_on(open, 1, 0.5);
  odd.polylines.push_back(open);
  d.parts.push_back(odd);
  return d;
}

drawing scaled(drawing d, double s) {
  for (part& p : d.parts)
    for (polyline& pl : p.polylines) pl.scale_it(s, 0, 0);
  return d;
}

// One golden case: a job, its unit, the machine (or the measurement's own
// templates), the lead kinds and the kerf values.
struct golden_case {
  const char* name;
  drawing (*job)();
  int table_im;
  const char* machine;  // "" for the templates of the speed measurement
  const char* in;
  const char* out;
  double off, dist;
  const char* rows;  // size and hash of every field of every row and the notice (rows_text)
};

drawing bench_parts() { return gcodejobs::measured_job(12); }
drawing mixed_a() { return mixed_job(1, 16); }
drawing mixed_b() { return mixed_job(2, 16); }
drawing mixed_inch() { return scaled(mixed_job(3, 14), 1 / 25.4); }

std::string size_and_hash(const std::string& s) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%zu %016llx", s.size(), static_cast<unsigned long long>(testutil::fnv1a(s)));
  return buf;
}

std::string g17(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Every field of every row, and the notice: kept as its size and hash,
// the program text itself as a fixture file.
std::string rows_text(const std::vector<gcodeline>& rows, const program_result& r) {
  std::string s = "contours " + std::to_string(r.contours) + " skipped " + std::to_string(r.skipped) + "\n" +
                  program_notice(r) + "\n";
  for (const gcodeline& l : rows) {
    s += l.N + " " + l.tag + " " + (l.cmd.empty() ? "-" : l.cmd) + " " + std::to_string(l.kind);
    for (double v : {l.x1, l.y1, l.z1, l.x2, l.y2, l.z2, l.I, l.J, l.area, l.angle}) s += " " + g17(v);
    s += "\n";
  }
  return s;
}

std::string fixture_path(const std::string& file) {
  return std::string(VAD_SOURCE_DIR) + "/tests/cam/fixtures/gcode_golden/" + file;
}

// The first line where two texts differ, for the failure message.
std::string first_difference(const std::string& got, const std::string& want) {
  std::size_t i = 0, line_no = 1;
  while (i < got.size() && i < want.size() && got[i] == want[i]) {
    if (got[i] == '\n') ++line_no;
    ++i;
  }
  auto line_at = [&](const std::string& s) {
    std::size_t b = s.rfind('\n', i == 0 ? 0 : i - 1);
    b = (b == std::string::npos || i == 0) ? 0 : b + 1;
    return s.substr(b, s.find('\n', b) - b);
  };
  return "line " + std::to_string(line_no) + ": got \"" + line_at(got) + "\", want \"" + line_at(want) + "\"";
}

}  // namespace

namespace {

std::vector<golden_case> golden_cases() {
  return {
      {"bench_arc_arc", bench_parts, 1, "", "ARC", "ARC", 0.75, 4, "42919 f33245ffb2a2f982"},
      {"mixed_a_arc_arc", mixed_a, 1, "plasma_mm", "ARC", "ARC", 0.75, 4, "145671 87e6ec4f027a4fd6"},
      {"mixed_a_line_none", mixed_a, 1, "plasma_mm", "LINE", "NONE", 0.75, 4, "139151 a419778fe9913f6b"},
      {"mixed_b_none_line", mixed_b, 1, "plasma_mm", "NONE", "LINE", 0.75, 2.5, "111779 a820fb75cb5c1675"},
      {"mixed_b_line_arc_right", mixed_b, 1, "plasma_mm", "LINE", "ARC", -0.75, 4, "125263 9abe3bada53eb2a0"},
      {"mixed_inch_arc_line", mixed_inch, 0, "plasma_inch", "ARC", "LINE", 0.0295, 0.1575, "163146 f1ef65fb9e282b64"},
      {"mixed_inch_line_line", mixed_inch, 0, "plasma_inch", "LINE", "LINE", 0.0295, 0.1575, "162548 721f69cacd54d2bd"},
  };
}

// The program of case c, written with the templates and parameters it
// names; the unit is left set to the case's.
program_result golden_program(const golden_case& c) {
  TABLE_im = c.table_im;
  setoptions2();
  machine_templates t{"G21\nG90\nG90.1\n", "M03\nG04 P PIERCEDELAY\nG01 F FEEDRATE\n", "M05\n", "M30\n"};
  std::vector<param_pair> pairs{{"FEEDRATE", "2500"}, {"PIERCEDELAY", "0.4"}};
  if (*c.machine) {
    t = read_templates(c.machine);
    pairs = substitution_pairs(read_job_parameters(PARAMETER_FILE, c.table_im).pairs);
  }
  return build_program(c.job(), t, c.in, c.out, pairs, c.off, c.dist);
}

}  // namespace

TEST(GcodeGolden, SeededJobsGiveTheSamePrograms) {
  const int unit = TABLE_im;
  const double off = gOFF, dist = gDIST;
  testutil::copy_shipped_data();
  const char* out_dir = std::getenv("VAD_GCODE_GOLDEN_OUT");
  for (const golden_case& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    const program_result r = golden_program(c);
    const std::string nc = nc_text(gcode_file);
    if (out_dir) {
      testutil::write_file(std::string(out_dir) + "/" + c.name + ".nc", nc);
      testutil::write_file(std::string(out_dir) + "/" + c.name + ".rows", rows_text(gcode_file, r));
    }
    const std::string want_nc = testutil::read_file(fixture_path(std::string(c.name) + ".nc"));
    ASSERT_FALSE(want_nc.empty());
    EXPECT_TRUE(nc == want_nc) << "program text differs at " << first_difference(nc, want_nc);
    EXPECT_EQ(size_and_hash(rows_text(gcode_file, r)), c.rows) << "row numbers or notice differ";
  }
  TABLE_im = unit;
  setoptions2();
  gOFF = off;
  gDIST = dist;
}

// The golden programs cut sound: every point of every kerf path, as its
// rows say, lies at least the kerf offset from the contour it cuts, less
// the rounding of the written numbers, so that no path runs into its part.
// A contour's block is known by its name; a centre cut runs on its line.
TEST(GcodeGolden, ProgramsKeepTheKerfOffsetFromTheContoursTheyCut) {
  const int unit = TABLE_im;
  testutil::copy_shipped_data();
  for (const golden_case& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    golden_program(c);
    const drawing d = c.job();
    const double to_job = c.table_im == 0 ? 1 / 25.4 : 1;  // millimetres to the job's unit
    const writtencut::Program prog = writtencut::read(nc_text(gcode_file), 0.05);
    ASSERT_TRUE(prog.problems.empty()) << prog.problems.front();
    std::vector<const polyline*> contours;
    for (const part& pa : d.parts)
      for (const polyline& pl : pa.polylines) contours.push_back(&pl);
    // Half a step of the four decimals in x and y, three times over for a
    // point of an arc; in the written unit.
    const double bound = 3 * 0.00005 * std::sqrt(2.0);
    const double k = std::fabs(c.off);
    int paths = 0;
    for (const writtencut::Block& b : prog.blocks) {
      ASSERT_TRUE(b.poly >= 0 && b.poly < static_cast<int>(contours.size()));
      const polyline& pl = *contours[static_cast<std::size_t>(b.poly)];
      if (pl.cut_type == "CENTRE" || b.path.empty()) continue;
      ++paths;
      contour_distance drawn(pl.entities);
      double nearest = HUGE_VAL;
      writtencut::Pt at{0, 0};
      for (const writtencut::Pt& q : b.path) {
        const double dq = drawn.distance(q.first * to_job, q.second * to_job);
        if (dq < nearest) nearest = dq, at = q;
      }
      EXPECT_GE(nearest, k - bound) << "PART: " << b.part << " POLY: " << b.poly << " comes " << nearest
                                    << " from its contour at (" << at.first * to_job << ", " << at.second * to_job
                                    << ")";
    }
    EXPECT_GT(paths, 10);
  }
  TABLE_im = unit;
  setoptions2();
}

// Every pierce of the golden programs lies in the scrap (inside a hole,
// outside an outline) at least the kerf offset from its own cut, so that
// its crater keeps off the part, less the rounding of the written numbers;
// a contour where no lead allows that is named for it and pierced in its
// scrap nearer than k, but no nearer than the notice says; a contour
// without room for any lead is named for it and pierced on its cut.  A
// kerf offset to the right and a lead-in of none pierce at A as asked.
// The figures are printed.
TEST(GcodeGolden, ProgramsPierceClearOfTheirCuts) {
  const int unit = TABLE_im;
  testutil::copy_shipped_data();
  for (const golden_case& c : golden_cases()) {
    if (c.off < 0 || std::string(c.in) == "NONE") continue;
    SCOPED_TRACE(c.name);
    const program_result r = golden_program(c);
    const drawing d = c.job();
    const writtencut::Program prog = writtencut::read(nc_text(gcode_file), 0.02);
    ASSERT_TRUE(prog.problems.empty()) << prog.problems.front();
    std::vector<const polyline*> contours;
    for (const part& pa : d.parts)
      for (const polyline& pl : pa.polylines) contours.push_back(&pl);
    const double k = std::fabs(c.off) * prog.mm, bound = 0.00005 * std::sqrt(2.0) * prog.mm;
    int pierces = 0, named = 0, shallow = 0;
    double nearest = HUGE_VAL, nearest_shallow = HUGE_VAL;
    for (const writtencut::Block& b : prog.blocks) {
      ASSERT_TRUE(b.poly >= 0 && b.poly < static_cast<int>(contours.size()));
      const polyline& pl = *contours[static_cast<std::size_t>(b.poly)];
      if (pl.cut_type == "CENTRE" || b.path.empty()) continue;
      const std::string where = "PART: " + std::to_string(b.part) + " POLY: " + std::to_string(b.poly);
      const bool no_lead = std::find(r.no_lead.begin(), r.no_lead.end(), where) != r.no_lead.end();
      named += no_lead;
      const bool is_shallow = std::find(r.shallow.begin(), r.shallow.end(), where) != r.shallow.end();
      shallow += is_shallow;
      for (const writtencut::Pt& p : b.pierces) {
        ++pierces;
        const double from_cut = writtencut::distance_to_path(b, p);
        if (no_lead && !is_shallow) {
          EXPECT_LT(from_cut, bound) << where << " is named as pierced on its cut";
          continue;
        }
        if (b.pierces.size() == 1) {
          EXPECT_EQ(writtencut::inside_path(b, p), pl.cut_type == "INSIDE") << where << " pierced off its scrap";
        }
        if (is_shallow) {
          nearest_shallow = std::min(nearest_shallow, from_cut);
          EXPECT_GT(from_cut, 0.01 * k - bound) << where << " pierced at (" << p.first << ", " << p.second << ")";
          EXPECT_LT(from_cut, k + bound) << where << " is named as pierced nearer than k";
          EXPECT_GE(from_cut, r.shallow_nearest * prog.mm - 2 * bound) << where << " pierced nearer than the notice says";
          continue;
        }
        nearest = std::min(nearest, from_cut);
        EXPECT_GE(from_cut, k * (1 - 1e-4) - bound) << where << " pierced at (" << p.first << ", " << p.second << ")";
        if (b.pierces.size() == 1) {
          EXPECT_EQ(writtencut::inside_path(b, p), pl.cut_type == "INSIDE") << where << " pierced off its scrap";
        }
      }
    }
    std::printf("%s: %d pierces, %d named without room for a lead, %d named as pierced as deep as the lead allows "
                "(the nearest %.4f mm from its cut), the nearest other %.4f mm from its cut (k %.4f)\n",
                c.name, pierces, named, shallow, nearest_shallow, nearest, k);
  }
  TABLE_im = unit;
  setoptions2();
}

// The job of the speed measurement itself, 1,000 parts: the program's size
// and hash as before the generator was made faster.
TEST(GcodeGolden, MeasuredJobGivesTheSameProgram) {
  machine_templates t{"G21\nG90\nG90.1\n", "M03\nG04 P PIERCEDELAY\nG01 F FEEDRATE\n", "M05\n", "M30\n"};
  std::vector<param_pair> pairs{{"FEEDRATE", "2500"}, {"PIERCEDELAY", "0.4"}};
  const program_result r = build_program(gcodejobs::measured_job(1000), t, "ARC", "ARC", pairs, 0.75, 4);
  EXPECT_EQ(size_and_hash(nc_text(gcode_file)), "2137366 f7ef249b0b740ba5");
  EXPECT_EQ(size_and_hash(rows_text(gcode_file, r)), "3758764 43094c3e5c9c135d");
}

namespace {

// Every field of the kerf path and lead of each contour, as the sheet view
// and the program take them from generate_offset.
std::string kerf_text(drawing d, double off, double dist) {
  std::string s;
  for (part& pa : d.parts)
    for (polyline& pl : pa.polylines) {
      pl.generate_offset(false, off, dist);
      s += std::to_string(pl.offset_lead) + " " + std::to_string(pl.offset_problem) + std::to_string(pl.lead_problem) +
           std::to_string(pl.offset_split) + " " + std::to_string(pl.lead_index);
      for (double v : {pl.ax, pl.ay, pl.lcx, pl.lcy, pl.lin_x, pl.lin_y, pl.lout_x, pl.lout_y, pl.lead_x, pl.lead_y})
        s += " " + g17(v);
      if (pl.pierce_shallow > 0) s += " pierced " + g17(pl.pierce_shallow) + " from the path";
      s += "\n";
      for (const entity& e : pl.offset_entities) {
        s += e.text + "|" + e.type + "|" + e.dir + "|" + e.broken;
        for (double v : {e.sx, e.sy, e.ex, e.ey, e.z1, e.z2, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.a0, e.r, e.a1, e.a2,
                         e.corner_angle})
          s += " " + g17(v);
        s += "\n";
      }
    }
  return s;
}

}  // namespace

// The kerf paths themselves, every field of every element: the sheet view
// shows them as they are.
TEST(GcodeGolden, SeededContoursGiveTheSameKerfPaths) {
  const int unit = TABLE_im;
  TABLE_im = 1;
  setoptions2();
  EXPECT_EQ(size_and_hash(kerf_text(mixed_a(), 0.75, 4)), "155847 c3d8fef3aea3e854");
  EXPECT_EQ(size_and_hash(kerf_text(mixed_b(), -0.75, 2.5)), "152046 15a0b3820329c732");
  EXPECT_EQ(size_and_hash(kerf_text(mixed_b(), 0, 2.5)), "122983 a154d7febf305839");
  EXPECT_EQ(size_and_hash(kerf_text(gcodejobs::measured_job(20), 0.75, 4)), "28250 ff4332c610f9749e");
  TABLE_im = 0;
  setoptions2();
  EXPECT_EQ(size_and_hash(kerf_text(mixed_inch(), 0.0295, 0.1575)), "209129 db1521c179699918");
  TABLE_im = unit;
  setoptions2();
}
