// Contours whose texts hold arcs that real files bring: an arc of all but a
// whole turn, an arc of no length inside a chain, arcs whose ends lie a few
// micrometres off their written radius.  At every kerf each is either cut
// along its whole offset (a sound path of the length the offset has) or
// marked as a hole the kerf does not fit into, and then only when its true
// offset region is empty.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kerf_fixtures.h"
#include "model_fixtures.h"
#include "kerf_path.h"
#include "polyline.h"
#include "self_contact.h"

namespace {

const double PI = 3.14159265358979323846;

std::vector<entity> read(const std::vector<std::string>& texts) {
  std::vector<entity> es;
  for (const std::string& t : texts) es.push_back(convert_from_string(t));
  return es;
}

// An arc text about (xc, yc) of radius r from angle a1 to a2, its ends
// worked out with six decimals.
std::string arc_text(double xc, double yc, double r, double a1, double a2, const char* dir) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.6f %.6f 0 %.6f %.8f %.8f %s %.6f %.6f %.6f %.6f A", xc, yc, r, a1, a2, dir,
                xc + r * std::cos(a1 * PI / 180), yc + r * std::sin(a1 * PI / 180), xc + r * std::cos(a2 * PI / 180),
                yc + r * std::sin(a2 * PI / 180));
  return buf;
}

// A circle drawn as an arc that falls short of a whole turn by a gap of
// `chord`, the gap closed by a line: "-" runs clockwise (a disc), "+"
// counter-clockwise (a hole).
std::vector<entity> closed_by_a_line(double xc, double yc, double r, double chord, const char* dir) {
  const double half = std::asin(chord / (2 * r)) * 180 / PI;
  const bool cw = std::string(dir) == "-";
  const double a1 = cw ? 360 - half : half, a2 = cw ? half : 360 - half;
  const entity arc = convert_from_string(arc_text(xc, yc, r, a1, a2, dir));
  char line[160];
  std::snprintf(line, sizeof line, "%.6f %.6f 0 %.6f %.6f 0 D", arc.x2, arc.y2, arc.x1, arc.y1);
  return {arc, convert_from_string(line)};
}

}  // namespace

// The fixtures as drawn: `es` runs the way `side` cuts it.
struct degenerate_case {
  const char* name;
  std::vector<entity> es;
  const char* side;
};

std::vector<degenerate_case> degenerate_cases() {
  // The two circles' outer arcs about (20, -10) and (20, 10), radius as a
  // four-decimal text.
  const double lo1 = std::atan2(10, -20) * 180 / PI, lo2 = std::atan2(10, 20) * 180 / PI;
  const double up1 = std::atan2(-10, 20) * 180 / PI + 360, up2 = std::atan2(-10, -20) * 180 / PI + 360;
  char lower[160], upper[160];
  std::snprintf(lower, sizeof lower, "20 -10 0 22.3607 %.6f %.6f + 0 0 40 0 A", lo1, lo2);
  std::snprintf(upper, sizeof upper, "20 10 0 22.3607 %.6f %.6f + 40 0 0 0 A", up1, up2);
  const std::vector<std::string> rect_ccw = {"0 0 0 50 0 0 D", "50 0 0 50 30 0 D", "50 30 0 0 30 0 D",
                                             "0 30 0 0 0 0 D"};
  auto with_corner = [&](const char* arc) {
    std::vector<std::string> t = rect_ccw;
    t.insert(t.begin() + 1, arc);
    return read(t);
  };
  return {
      {"near-full arc hole", read({arc_text(7.5, 7.5, 1.04, 225, 224.99999427, "+")}), "INSIDE"},
      {"near-full arc disc", read({arc_text(7.5, 7.5, 1.04, 224.99999427, 225, "-")}), "OUTSIDE"},
      {"disc part", read({"40 10 0 2.5 270 270.000006 - 40 7.5 40 7.5 A"}), "OUTSIDE"},
      {"zero arc + at a corner", with_corner("50 5 0 5 270 270 + 50 0 50 0 A"), "INSIDE"},
      {"zero arc - at a corner", with_corner("50 5 0 5 270 270 - 50 0 50 0 A"), "INSIDE"},
      {"zero arc at a part's corner",
       read({"0 0 0 0 30 0 D", "0 30 0 50 30 0 D", "50 30 0 50 0 0 D", "50 5 0 5 270 270 - 50 0 50 0 A",
             "50 0 0 0 0 0 D"}),
       "OUTSIDE"},
      {"lens",
       read({"20 -20 0 36.055520 123.690068 56.309932 - 0 10 40 10 A",
             "20 40 0 36.055520 303.690068 236.309932 - 40 10 0 10 A"}),
       "OUTSIDE"},
      {"two-circle hole", read({lower, upper}), "INSIDE"},
      {"disc of a near-full arc closed by a line of 5e-6", closed_by_a_line(0, 0, 100, 5e-6, "-"), "OUTSIDE"},
      {"disc of a near-full arc closed by a line of 2e-4", closed_by_a_line(0, 0, 100, 2e-4, "-"), "OUTSIDE"},
      {"hole of a near-full arc closed by a line of 8e-5", closed_by_a_line(30, 20, 20, 8e-5, "+"), "INSIDE"},
      {"hole of a near-full arc closed by a line of 3.5e-4", closed_by_a_line(30, 20, 20, 3.5e-4, "+"), "INSIDE"},
  };
}

class KerfDegenerateTest : public fx::MmTest {};

TEST_F(KerfDegenerateTest, EveryContourIsCutAlongItsWholeOffsetOrHasNone) {
  for (const degenerate_case& c : degenerate_cases()) {
    for (double k : {0.001, 0.1, 1.0, 3.0, 5.0}) {
      SCOPED_TRACE(std::string(c.name) + " k " + std::to_string(k));
      polyline pl;
      pl.cut_type = c.side;
      for (const entity& e : c.es) pl.append(e);
      pl.findbestposition4lead();
      pl.generate_offset(false, k, k);
      // The region the tool centre may reach, by the independent offset.
      const double peer = kerf::peer_area(pl.entities, std::string(c.side) == "OUTSIDE" ? k : -k, k);
      if (pl.offset_problem) {
        EXPECT_LT(peer, 1e-6 * k * k) << "marked though its offset encloses " << peer;
        continue;
      }
      ASSERT_GT(peer, 0);
      EXPECT_EQ(kerf::path_faults(pl, k, 0.001), "");
      EXPECT_FALSE(pl.offset_split);
      // Every element has a length (no arc whose ends print alike), and
      // the path encloses the offset's area.
      for (const entity& e : pl.offset_entities)
        if (e.type == "A") {
          EXPECT_FALSE(fx::n6(e.x1) == fx::n6(e.x2) && fx::n6(e.y1) == fx::n6(e.y2)) << e.text;
        }
      const double area = std::fabs(kerf::path_area(pl.offset_entities));
      // (Mitred right angles, four at most, enclose k * k (1 - pi / 4) more each.)
      EXPECT_NEAR(area, peer, 2e-3 * peer + 0.9 * k * k) << c.name;
    }
  }
}

// A whole turn read from an arc of 359.999994 degrees is the full circle
// moved by the kerf, in two halves.
TEST_F(KerfDegenerateTest, NearFullArcIsTheFullCircle) {
  polyline pl;
  pl.cut_type = "OUTSIDE";
  pl.append(convert_from_string("40 10 0 2.5 270 270.000006 - 40 7.5 40 7.5 A"));
  pl.findbestposition4lead();
  pl.generate_offset(false, 1, 1);
  ASSERT_EQ(pl.offset_entities.size(), 2u);
  double length = 0;
  for (const entity& e : pl.offset_entities) {
    EXPECT_NEAR(e.r, 3.5, 1e-9);
    length += e.lng();
  }
  EXPECT_NEAR(length, 2 * PI * 3.5, 1e-4);
}

// A near-full arc whose gap is closed by next to nothing is one whole
// circle, in millimetres and in inches: it meets itself nowhere and its
// kerf path is the whole circle moved by the kerf.  Contours that only look
// alike are not: a gap wider than the grain, an arc alone, no arc of more
// than half a turn, a gap closed by a spike, a circle among the elements.
TEST_F(KerfDegenerateTest, NearFullArcClosedByNextToNothingIsOneCircle) {
  auto with = [](std::vector<entity> es, const std::vector<std::string>& more) {
    for (const std::string& t : more) es.push_back(convert_from_string(t));
    return es;
  };
  auto lines_from_end = [](const std::vector<entity>& es, double dx, double dy) {
    const entity& a = es[0];
    char out[160], back[160];
    std::snprintf(out, sizeof out, "%.6f %.6f 0 %.6f %.6f 0 D", a.x2, a.y2, a.x2 + dx, a.y2 + dy);
    std::snprintf(back, sizeof back, "%.6f %.6f 0 %.6f %.6f 0 D", a.x2 + dx, a.y2 + dy, a.x1, a.y1);
    return std::vector<std::string>{out, back};
  };
  struct Case {
    const char* name;
    int table_im;
    std::vector<entity> es;
    bool one_circle;
    double r;  // of the circle, when it is one
  };
  const std::vector<entity> disc = closed_by_a_line(0, 0, 100, 2e-4, "-");
  const std::vector<entity> hole = closed_by_a_line(30, 20, 20, 8e-5, "+");
  const std::vector<entity> inch_hole = closed_by_a_line(4.33, 1.18, 0.787402, 1.4e-5, "+");
  const std::vector<Case> cases = {
      {"disc, gap 2e-4", 1, disc, true, 100},
      {"hole, gap 8e-5", 1, hole, true, 20},
      {"hole, gap closed by two lines", 1, with({hole[0]}, lines_from_end(hole, 1e-5, 1e-5)), true, 20},
      {"inch hole, gap 1.4e-5", 0, inch_hole, true, 0.787402},
      {"inch hole, gap 3e-4", 0, closed_by_a_line(4.33, 1.18, 0.787402, 3e-4, "+"), false, 0},
      {"hole, gap 3e-3", 1, closed_by_a_line(30, 20, 20, 3e-3, "+"), false, 0},
      {"an arc alone", 1, {hole[0]}, false, 0},
      {"two half turns and a short line", 1,
       read({"0 0 0 10 0.0001 180 + 10 0.000017 -10 0 A", "0 0 0 10 180 359.9999 + -10 0 10 -0.000017 A",
             "10 -0.000017 0 10 0.000017 0 D"}),
       false, 0},
      {"an arc of 200 degrees and its chord", 1,
       read({arc_text(0, 0, 10, 0, 200, "+"), "-9.396926 -3.420201 0 10 0 0 D"}), false, 0},
      {"gap closed by a spike", 1, with({hole[0]}, lines_from_end(hole, 1, 0)), false, 0},
      {"a circle among the elements", 1, with(hole, {"30 20 0 5 0 + K"}), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TABLE_im = c.table_im;
    setoptions2();
    entity circle;
    ASSERT_EQ(whole_circle(c.es, circle), c.one_circle);
    if (!c.one_circle) continue;
    EXPECT_EQ(find_self_contact(c.es).kind, self_contact_kind::none);
    EXPECT_EQ(circle.x2, circle.x1);
    EXPECT_EQ(circle.y2, circle.y1);
    EXPECT_NEAR(std::fabs(arc_sweep_deg(circle)), 360, 1e-12);
    const double k = 0.02 * c.r;
    const kerf_path kp = offset_closed_contour(c.es, k);
    ASSERT_FALSE(kp.vanished);
    const double want = c.es[0].dir == "-" ? c.r + k : c.r - k;
    double length = 0;
    for (const entity& e : kp.elements) {
      ASSERT_EQ(e.type, "A");
      EXPECT_NEAR(e.r, want, 1e-6);  // six decimals
      length += e.lng();
    }
    EXPECT_NEAR(length, 2 * PI * want, 1e-6 * c.r);
  }
}

// Dense outlines (chords of 0.01 to 0.02 at kerf 0.1) give slivers where
// neighbouring offsets cross at flat angles: they split nothing, and the
// whole outline is cut.  (The benchmark counts the loops left out of
// circles of 100,000 chords.)
TEST_F(KerfDegenerateTest, SliversOfDenseOutlinesSplitNothing) {
  std::mt19937 rng(5);
  struct dense {
    kerf::shape s;
    double k;
  };
  const dense cases[] = {{kerf::wavy_outline(3, rng), 0.1}, {kerf::wavy_outline(10, rng), 0.1}};
  for (const dense& d : cases)
    for (const char* side : {"OUTSIDE", "INSIDE"}) {
      SCOPED_TRACE(d.s.name + " " + side);
      polyline pl = kerf::contour_of(d.s, side, 0.3, 7);
      pl.findbestposition4lead();
      pl.generate_offset(false, d.k, d.k);
      EXPECT_FALSE(pl.offset_problem);
      EXPECT_FALSE(pl.offset_split);
      if (d.s.es.size() < 2000) {
        EXPECT_EQ(kerf::path_faults(pl, d.k, 0.001), "");
      }
    }
}
