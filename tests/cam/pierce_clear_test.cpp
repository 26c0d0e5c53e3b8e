// Where the written program pierces: a day's job of washers, a plate with
// round holes of 12 to 26 mm, flanges, brackets and gaskets, drawn as a DXF,
// converted into a millimetre and an inch job and written through the
// shipped machine at kerf offset 1.5 and lead 5.  The program is read back
// as a machine reads it, and every pierce is measured against its own cut:
// in the scrap, at least the kerf offset from the cut (the crater is wider
// than the kerf); or, where no lead allows that, the contour is named and
// pierced in the scrap as deep as its lead allows; or, where no lead fits
// at all, it is named as having no room for a lead and is pierced on its
// cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "both_units.h"
#include "cutparams.h"
#include "drawing.h"
#include "dxf_jobs.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "machines.h"
#include "polyline.h"
#include "settings.h"
#include "written_cut.h"

namespace {

using dxfjobs::dxf_circle;

const double PI = 3.14159265358979323846;

// A closed LWPOLYLINE of a w x h rectangle at (x, y) with corners rounded to
// r (r 0: square corners).
std::string rounded_rectangle(double x, double y, double w, double h, double r) {
  if (r <= 0) return dxfjobs::dxf_polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
  const double b = std::tan(PI / 8);  // a quarter turn counter-clockwise
  return dxfjobs::dxf_bulged_polyline({{x + r, y},
                                       {x + w - r, y},
                                       {x + w, y + r},
                                       {x + w, y + h - r},
                                       {x + w - r, y + h},
                                       {x + r, y + h},
                                       {x, y + h - r},
                                       {x, y + r}},
                                      {0, b, 0, b, 0, b, 0, b});
}

// The day's job, in millimetres.
std::string days_job() {
  std::string e;
  // 200 washers, 20 across with a hole of 10.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 10; ++j) e += dxf_circle(15 + 25 * i, 15 + 25 * j, 10) + dxf_circle(15 + 25 * i, 15 + 25 * j, 5);
  // A plate 460 x 60 with round holes of 12 to 26.
  e += rounded_rectangle(0, 300, 460, 60, 0);
  for (int d = 12; d <= 26; ++d) e += dxf_circle(20 + 30 * (d - 12), 330, d / 2.0);
  // Four flanges of 120 with a bore of 60 and six bolt holes of 11.
  for (int i = 0; i < 4; ++i) {
    const double x = 600 + 130 * i, y = 70;
    e += dxf_circle(x, y, 60) + dxf_circle(x, y, 30);
    for (int h = 0; h < 6; ++h) e += dxf_circle(x + 45 * std::cos(h * PI / 3), y + 45 * std::sin(h * PI / 3), 5.5);
  }
  // Six L brackets 80 x 60, legs 20 wide with a fillet of 5 in the inner
  // corner, a hole of 9 in one leg and of 14 in the other.
  for (int i = 0; i < 6; ++i) {
    const double x = 600 + 100 * i, y = 160;
    const double b = -std::tan(PI / 8);  // the fillet: a quarter turn clockwise
    e += dxfjobs::dxf_bulged_polyline(
        {{x, y}, {x + 80, y}, {x + 80, y + 20}, {x + 25, y + 20}, {x + 20, y + 25}, {x + 20, y + 60}, {x, y + 60}},
        {0, 0, 0, b, 0, 0, 0});
    e += dxf_circle(x + 60, y + 10, 4.5) + dxf_circle(x + 10, y + 42, 7);
  }
  // Three gaskets 150 x 100 with rounded corners, an opening of 110 x 60
  // and four bolt holes of 8.
  for (int i = 0; i < 3; ++i) {
    const double x = 600 + 170 * i, y = 260;
    e += rounded_rectangle(x, y, 150, 100, 10) + rounded_rectangle(x + 20, y + 20, 110, 60, 5);
    for (const auto& h : {std::make_pair(10, 10), std::make_pair(140, 10), std::make_pair(140, 90), std::make_pair(10, 90)})
      e += dxf_circle(x + h.first, y + h.second, 4);
  }
  return dxfjobs::dxf_file(e);
}

// One pierce as the written program makes it.
struct Pierce {
  std::string where;  // "PART: p POLY: q"
  std::string kind;   // what the contour is, by its side and drawn size
  double from_cut;    // millimetres from its own cut
  bool in_scrap;
  bool named;         // named as having no room for a lead
  bool shallow;       // named as pierced as deep as its lead allows
};

// The contour's kind: a round hole or outline by its drawn diameter, any
// other by its drawn box, in millimetres.
std::string kind_of(const polyline& pl, double mm) {
  const bool circle = pl.entities.size() == 1 && pl.entities[0].type == "K";
  char buf[64];
  if (circle) {
    std::snprintf(buf, sizeof buf, "%s d%g", pl.cut_type == "INSIDE" ? "hole" : "outline",
                  std::round(2 * pl.entities[0].r * mm * 10) / 10);
    return buf;
  }
  double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
  for (const entity& e : pl.entities)
    for (const auto& p : {std::make_pair(e.x1, e.y1), std::make_pair(e.x2, e.y2)}) {
      x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
      y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
    }
  std::snprintf(buf, sizeof buf, "%s %gx%g", pl.cut_type == "INSIDE" ? "hole" : "outline",
                std::round((x1 - x0) * mm), std::round((y1 - y0) * mm));
  return buf;
}

// The pierces of the program the shipped machine writes for job d at kerf
// offset k and lead `lead` (millimetres), read back from its text.
std::vector<Pierce> pierces_of(const drawing& d, int table_im, double k, double lead, std::string& nc,
                               std::string& notice) {
  const double u = table_im ? 1 : 1 / 25.4;
  const program_result r =
      build_program(d, read_templates(table_im ? "plasma_mm" : "plasma_inch"), "ARC", "ARC",
                    substitution_pairs(read_job_parameters(PARAMETER_FILE, table_im).pairs), k * u, lead * u);
  nc = nc_text(gcode_file);
  notice = program_notice(r);
  const writtencut::Program prog = writtencut::read(nc, 0.02);
  EXPECT_TRUE(prog.problems.empty()) << prog.problems.front();
  EXPECT_EQ(r.skipped, 0);
  std::vector<const polyline*> contours;
  for (const part& pa : d.parts)
    for (const polyline& pl : pa.polylines) contours.push_back(&pl);
  std::vector<Pierce> out;
  for (const writtencut::Block& b : prog.blocks) {
    if (b.poly < 0 || b.poly >= static_cast<int>(contours.size())) {
      ADD_FAILURE() << "a block of no contour: " << b.poly;
      continue;
    }
    const polyline& pl = *contours[static_cast<std::size_t>(b.poly)];
    const std::string where = "PART: " + std::to_string(b.part) + " POLY: " + std::to_string(b.poly);
    EXPECT_EQ(b.pierces.size(), 1u) << where;
    for (const writtencut::Pt& p : b.pierces)
      out.push_back({where, kind_of(pl, 1 / u), writtencut::distance_to_path(b, p),
                     writtencut::inside_path(b, p) == (pl.cut_type == "INSIDE"),
                     std::find(r.no_lead.begin(), r.no_lead.end(), where) != r.no_lead.end(),
                     std::find(r.shallow.begin(), r.shallow.end(), where) != r.shallow.end()});
  }
  return out;
}

}  // namespace

// The deepest a quarter-circle lead of any radius pierces in a round hole
// of diameter `dia` at kerf offset k, measured from its cut, a circle of
// radius rho = dia/2 - k: a lead of radius d at A has its centre rho - d
// from the hole's centre and its pierce sqrt((rho - d)^2 + d^2) from it,
// nearest to the centre at d = rho/2.
double deepest_lead_pierce(double dia, double k) { return (dia / 2 - k) * (1 - std::sqrt(0.5)); }

// Every pierce of the day's job lies in the scrap at least the kerf offset
// from its own cut, or, in the holes of 13 and less, whose path leaves no
// room for a quarter-circle lead to end that deep inside it (the washers'
// holes among them), its contour is named and pierced as deep inside the
// hole as a lead can: the washers' holes 0.8 mm and more from their cut,
// in both units alike.  No contour of the job lacks room for a lead
// altogether.  Each kind of contour is printed with the nearest pierce.
TEST(PierceClear, DaysJobPiercesInTheScrapClearOfTheCut) {
  const double k = 1.5, lead = 5;
  std::vector<std::string> named[2], shallow[2];
  both_units::in_both_units([&](int table_im, double) {
    const drawing d = dxfjobs::dxf_job("days_job", days_job(), table_im);
    std::string nc, notice;
    const std::vector<Pierce> pierces = pierces_of(d, table_im, k, lead, nc, notice);
    EXPECT_EQ(notice.find(" contour(s) have no room for a lead in the scrap and are pierced on the cut path:"),
              std::string::npos)
        << notice;
    EXPECT_EQ(pierces.size(), 200u * 2 + 16 + 4 * 8 + 6 * 3 + 3 * 6);
    // The rounding of the written numbers.
    const double bound = 0.00005 * std::sqrt(2.0) * (table_im ? 1 : 25.4);
    struct Figures {
      int count = 0, named = 0, shallow = 0;
      double nearest = HUGE_VAL;
    };
    std::map<std::string, Figures> by_kind;
    double nearest_shallow = HUGE_VAL;
    for (const Pierce& p : pierces) {
      Figures& f = by_kind[p.kind];
      ++f.count;
      f.named += p.named;
      f.shallow += p.shallow;
      f.nearest = std::min(f.nearest, p.from_cut);
      EXPECT_FALSE(p.named && p.shallow) << p.where;
      if (p.named) {
        named[table_im].push_back(p.where);
        EXPECT_LT(p.from_cut, bound) << p.where << " (" << p.kind << ") is named as pierced on its cut";
        continue;
      }
      EXPECT_TRUE(p.in_scrap) << p.where << " (" << p.kind << ") pierced off its scrap";
      if (p.shallow) {
        shallow[table_im].push_back(p.where);
        nearest_shallow = std::min(nearest_shallow, p.from_cut);
        EXPECT_GT(p.from_cut, 0.01 * k) << p.where << " (" << p.kind << ")";
        double dia = 0;
        if (std::sscanf(p.kind.c_str(), "hole d%lf", &dia) == 1) {
          // As deep as the deepest quarter-circle lead, within the grain of
          // the radii tried (a thousandth of the cut's radius) and the
          // rounding of both the pierce and the written cut.
          const double deepest = deepest_lead_pierce(dia, k);
          EXPECT_GE(p.from_cut, deepest - 0.001 * (dia / 2 - k) - 2 * bound) << p.where << " (" << p.kind << ")";
          EXPECT_LE(p.from_cut, deepest + 2 * bound) << p.where << " (" << p.kind << ")";
        }
        continue;
      }
      EXPECT_GE(p.from_cut, k * (1 - 1e-4) - bound) << p.where << " (" << p.kind << ")";
    }
    for (const auto& [kind, f] : by_kind) {
      std::printf("%s %-22s %3d pierced, %3d named deep as the lead allows, %3d on the cut, nearest %.4f mm from the cut\n",
                  table_im ? "mm  " : "inch", kind.c_str(), f.count, f.shallow, f.named, f.nearest);
      // Only round holes of 13 and less lack the room for a pierce k clear.
      double dia = 0;
      const bool small_hole = std::sscanf(kind.c_str(), "hole d%lf", &dia) == 1 && dia <= 13;
      EXPECT_EQ(f.shallow, small_hole ? f.count : 0) << kind;
      EXPECT_EQ(f.named, 0) << kind;
    }
    // The washers' holes.
    EXPECT_GE(by_kind["hole d10"].nearest, 0.8);
    // The notice names the nearest of those pierces, in the job's unit.
    char nearest[96];
    if (table_im)
      std::snprintf(nearest, sizeof nearest, "(the nearest %.3f mm from its cut):", nearest_shallow);
    else
      std::snprintf(nearest, sizeof nearest, "(the nearest %.4f inch from its cut):", nearest_shallow / 25.4);
    EXPECT_NE(notice.find(std::to_string(shallow[table_im].size()) +
                          " contour(s) have no room to pierce a kerf offset clear of their cut, and are pierced as far "
                          "into the scrap as their lead allows " +
                          nearest),
              std::string::npos)
        << notice;
    EXPECT_EQ(gcodecheck::nc_file_problems(nc, "days_job.nc", std::getenv("CI") != nullptr), "");
  });
  EXPECT_EQ(named[0], named[1]);
  EXPECT_EQ(shallow[0], shallow[1]);
}
