// The neighbour notice of a program ("... closer than the kerf offset to
// another part") held against a measure of material of the test's own:
// the closed contours of each part (the end of the last element back at
// the start of the first), filled even-odd, as polygons of the clipping
// library; open lines are no material.  On a sample of Debian's
// librecad-data line drawings at three kerf offsets every contour whose
// cutting moves (pierce, leads, kerf path, read from the program's text)
// come within the kerf of another part's material by this measure is
// named, and every name points at a part whose material they come within
// the kerf of (give or take a hundredth of the kerf for the sampling).
// And a small job: a plate's lead beside a line of another part, and two
// lines meeting at a point, is named nowhere, while a lead that reaches a
// plate is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "convertjob.h"
#include "cutparams.h"
#include "dxfreader.h"
#include "gcode_check.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "jobfile.h"
#include "platform.h"
#include "settings.h"
#include "textfile.h"
#include "true_geometry.h"

namespace {

using truegeo::Pt;

// Material of one part: the boundary segments and its box.
struct Material {
  std::vector<truegeo::Segment> edges;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;

  bool inside(const Pt& p) const {
    bool in = false;
    for (const auto& e : edges) {
      const Pt& a = e.first;
      const Pt& b = e.second;
      if ((a.second > p.second) != (b.second > p.second) &&
          p.first < a.first + (p.second - a.second) * (b.first - a.first) / (b.second - a.second))
        in = !in;
    }
    return in;
  }
  // Whether p lies in the material or nearer than `keep` to it.
  bool near(const Pt& p, double keep) const {
    if (edges.empty() || p.first < x0 - keep || p.first > x1 + keep || p.second < y0 - keep || p.second > y1 + keep)
      return false;
    for (const auto& e : edges)
      if (truegeo::point_segment(p, e.first, e.second) < keep) return true;
    return inside(p);
  }
};

const double SCALE = 1e5;  // clipping units per job unit

Material material_of(const part& p, double sag, double unit_tol) {
  ClipperLib::Paths loops;
  for (const polyline& pl : p.polylines) {
    const std::vector<truegeo::Segment> s = truegeo::contour_segments(pl, sag);
    if (s.empty()) continue;
    const Pt& start = s.front().first;
    const Pt& end = s.back().second;
    if (std::hypot(end.first - start.first, end.second - start.second) > unit_tol) continue;  // open: a line
    ClipperLib::Path path;
    for (const auto& seg : s)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(seg.first.first * SCALE)),
                        static_cast<ClipperLib::cInt>(std::llround(seg.first.second * SCALE)));
    loops.push_back(path);
  }
  ClipperLib::Paths filled;
  ClipperLib::Clipper c;
  c.AddPaths(loops, ClipperLib::ptSubject, true);
  c.Execute(ClipperLib::ctUnion, filled, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  Material m;
  for (const ClipperLib::Path& path : filled) {
    // A loop drawn back over itself leaves slivers of no width.
    if (std::fabs(ClipperLib::Area(path)) < 1e-6 * SCALE * SCALE) continue;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const ClipperLib::IntPoint& a = path[i];
      const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
      const Pt pa{a.X / SCALE, a.Y / SCALE}, pb{b.X / SCALE, b.Y / SCALE};
      m.edges.push_back({pa, pb});
      m.x0 = std::min({m.x0, pa.first, pb.first});
      m.x1 = std::max({m.x1, pa.first, pb.first});
      m.y0 = std::min({m.y0, pa.second, pb.second});
      m.y1 = std::max({m.y1, pa.second, pb.second});
    }
  }
  return m;
}

// The parts other than `own` whose material a contour's cutting moves
// come within `keep` of, read from the rows' texts.
std::set<int> parts_reached(const std::vector<Material>& mats, const std::vector<gcodeline>& rows,
                            const contour_span& span, double keep, double step) {
  std::set<int> out;
  double x = 0, y = 0;
  bool known = false;
  for (std::size_t r = span.first; r < span.last; ++r) {
    std::vector<Pt> pts;
    double x1 = 0, y1 = 0;
    if (!gcodecheck::move_points(rows[r].text, x, y, step, pts, x1, y1)) continue;
    const bool rapid = rows[r].text.compare(0, 3, "G00") == 0;
    if (!rapid && known)
      for (const Pt& q : pts)
        for (std::size_t k = 0; k < mats.size(); ++k)
          if (static_cast<int>(k) != span.part && !out.count(static_cast<int>(k)) && mats[k].near(q, keep))
            out.insert(static_cast<int>(k));
    if (rapid) {
      // The pierce point, where the rapid move ends.
      for (std::size_t k = 0; k < mats.size(); ++k)
        if (static_cast<int>(k) != span.part && mats[k].near({x1, y1}, keep)) out.insert(static_cast<int>(k));
    }
    x = x1;
    y = y1;
    known = true;
  }
  return out;
}

const machine_templates TEMPLATES{"G21\nG90\nG90.1\n", "M03\nG01 F100\n", "M05\n", "M30\n"};

// Checks one job at kerf offset k (lead k too): returns how many contours
// were named.
int check_job(const drawing& job, double k, const std::string& what) {
  const program_result pr = build_program(job, TEMPLATES, "ARC", "ARC", {}, k, k);
  std::map<std::string, std::set<int>> named;
  for (const std::vector<std::string>* list : {&pr.near_part, &pr.cut_near})
    for (const std::string& n : *list) {
      const std::size_t at = n.find(" near PART: ");
      named[n.substr(0, at)].insert(std::stoi(n.substr(at + 12)));
    }
  const double sag = k / 400;
  std::vector<Material> mats;
  for (const part& p : job.parts) mats.push_back(material_of(p, sag, gTENTAU));
  const double eps = k / 100;
  for (const contour_span& s : pr.spans) {
    const std::string where = "PART: " + std::to_string(s.part) + " POLY: " + std::to_string(s.poly);
    const std::set<int> surely = parts_reached(mats, gcode_file, s, k - eps, k / 16);
    const std::set<int> maybe = parts_reached(mats, gcode_file, s, k + eps, k / 16);
    const auto it = named.find(where);
    if (!surely.empty()) {
      EXPECT_NE(it, named.end()) << what << ": " << where << " reaches part " << *surely.begin() << " unnamed";
    }
    if (it != named.end()) {
      for (int c : it->second) {
        EXPECT_TRUE(maybe.count(c)) << what << ": " << where << " named near part " << c
                                    << ", whose material it does not reach";
      }
    }
  }
  return static_cast<int>(named.size());
}

entity line_entity(double x1, double y1, double x2, double y2) {
  return convert_from_string(std::to_string(x1) + " " + std::to_string(y1) + " 0 " + std::to_string(x2) + " " +
                             std::to_string(y2) + " 0 D");
}

}  // namespace

TEST(NeighbourNotice, LinesAreNoMaterialAndEveryTrueCaseIsNamed) {
  TABLE_im = 1;
  setoptions2();
  // A plate whose lead-in starts beside a line of part 1 and a line of
  // part 2 meeting part 1's line at its end; part 3 a plate 1 beside the
  // first plate's left edge.
  drawing job;
  part plate;
  polyline outline;
  outline.cut_type = "OUTSIDE";
  for (const auto& s : std::vector<std::vector<double>>{{0, 0, 0, 50}, {0, 50, 80, 50}, {80, 50, 80, 0}, {80, 0, 0, 0}})
    outline.append(line_entity(s[0], s[1], s[2], s[3]));
  outline.lead_index = 1;
  outline.lead_x = 40;
  outline.lead_y = 50;
  plate.append(outline);
  job.append(plate);
  part line, other_line;
  polyline l1, l2;
  l1.cut_type = l2.cut_type = "CENTRE";
  l1.append(line_entity(10, 52, 70, 52));
  l2.append(line_entity(70, 52, 70, 90));
  line.append(l1);
  other_line.append(l2);
  job.append(line);
  job.append(other_line);
  part near_plate;
  polyline o2;
  o2.cut_type = "OUTSIDE";
  for (const auto& s :
       std::vector<std::vector<double>>{{-40, 0, -40, 50}, {-40, 50, -1, 50}, {-1, 50, -1, 0}, {-1, 0, -40, 0}})
    o2.append(line_entity(s[0], s[1], s[2], s[3]));
  o2.lead_index = 3;
  o2.lead_x = -20;
  o2.lead_y = 0;
  near_plate.append(o2);
  job.append(near_plate);
  for (part& p : job.parts)
    for (polyline& pl : p.polylines) pl.update_n_entities();
  const program_result pr = build_program(job, TEMPLATES, "ARC", "ARC", {}, 3, 3);
  std::vector<std::string> all = pr.near_part;
  all.insert(all.end(), pr.cut_near.begin(), pr.cut_near.end());
  for (const std::string& n : all) {
    EXPECT_EQ(n.find("near PART: 1"), std::string::npos) << n;
    EXPECT_EQ(n.find("near PART: 2"), std::string::npos) << n;
  }
  // The plates 1 apart: each cut takes material from the other.
  EXPECT_NE(std::find(pr.cut_near.begin(), pr.cut_near.end(), "PART: 0 POLY: 0 near PART: 3"), pr.cut_near.end());
  EXPECT_NE(std::find(pr.cut_near.begin(), pr.cut_near.end(), "PART: 3 POLY: 3 near PART: 0"), pr.cut_near.end());
  check_job(job, 3, "small job");
}

// Drawings of line work, centre lines and plates with holes.
TEST(NeighbourNotice, SampleOfLineDrawingsAgreesWithTheMaterialMeasured) {
  const char* const sample[] = {
      "library/elektro/antenna/ant15.dxf", "library/misc/screw.dxf",     "library/misc/t-part.dxf",
      "library/kinetics/kin47.dxf",        "library/kinetics/kin15.dxf", "library/kinetics/kin21.dxf",
      "library/algoritm/alg10.dxf",        "library/block/blk1.dxf",
  };
  const std::string root = "/usr/share/librecad/";
  if (!platform::file_exists(root + sample[0])) GTEST_SKIP() << "librecad-data is not installed";
  TABLE_im = 1;
  setoptions2();
  int named = 0;
  for (const char* name : sample) {
    const std::string local = std::string("neighbour_") + std::to_string(named) + "_" +
                              std::string(name).substr(std::string(name).rfind('/') + 1);
    ASSERT_TRUE(textfile::write_whole(local, textfile::read_whole(root + name))) << name;
    DXF reader;
    const ConvertResult r = convert_dxf(reader, local, "1", nullptr);
    ASSERT_TRUE(r.ok) << name << ": " << r.message;
    drawing job = readfile(r.path);
    ASSERT_TRUE(job.loaded) << name;
    for (double k : {0.1, 1.5, 3.0}) named += check_job(job, k, std::string(name) + " kerf " + std::to_string(k));
    platform::remove_file(local);
    platform::remove_file(r.path);
  }
  // True cases occur in the sample: the measure is not empty-handed.
  EXPECT_GT(named, 0);
}
