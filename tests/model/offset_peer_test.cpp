// The kerf offset of straight-sided contours checked against an independent
// polygon offsetter (the clipping library's): the areas enclosed by both
// tool paths agree.
#include <gtest/gtest.h>

#include <clipper.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom_contour.h"
#include "geom_text.h"
#include "model_fixtures.h"
#include "polyline.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

const double SCALE = 100000;

// Area enclosed by the peer's offset of the polygon by delta (positive grows).
double peer_area(const Pts& pts, double delta,
                 ClipperLib::JoinType join = ClipperLib::jtMiter, double mitre_limit = 1000) {
  ClipperLib::Path path;
  for (const auto& p : pts)
    path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.first * SCALE)),
                                        static_cast<ClipperLib::cInt>(std::llround(p.second * SCALE))));
  ClipperLib::ClipperOffset co(mitre_limit, 0.0001 * SCALE);
  co.AddPath(path, join, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  co.Execute(out, delta * SCALE);
  double a = 0;
  for (const ClipperLib::Path& p : out) a += ClipperLib::Area(p);
  return std::fabs(a) / (SCALE * SCALE);
}

Pts reversed_pts(Pts p) { return Pts(p.rbegin(), p.rend()); }

// The chord end points of a segment string.
Pts chord_points(const std::string& broken) {
  Pts pts;
  for (const std::string& chord : polyline_pieces(broken)) {
    double c[4];
    if (entity_numbers(entity_items(chord), {0, 1, 2, 3}, c)) pts.push_back({c[0], c[1]});
  }
  return pts;
}

}  // namespace

class OffsetPeerTest : public fx::InchTest {};

TEST_F(OffsetPeerTest, StraightContoursAgreeWithAMitredPolygonOffset) {
  // Counter-clockwise shapes: convex, concave (L, notch, arrow), skewed.
  // The first three have right angles only.
  std::vector<Pts> shapes = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
      {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}},
      {{0, 0}, {12, 0}, {12, 8}, {7, 8}, {7, 3}, {5, 3}, {5, 8}, {0, 8}},
      {{0, 0}, {9, 1}, {14, 6}, {8, 7}, {9, 12}, {2, 9}},
      {{0, 0}, {20, 3}, {11, 6}, {19, 13}, {1, 8}},
  };
  for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
    const Pts& ccw = shapes[shape];
    for (double off : {0.3, 0.8}) {
      // As a hole (counter-clockwise, INSIDE) the path shrinks; as an
      // outside contour (clockwise) it grows.
      for (bool outside : {false, true}) {
        Pts pts = outside ? reversed_pts(ccw) : ccw;
        polyline pl = fx::polygon(pts, outside ? "OUTSIDE" : "INSIDE");
        pl.generate_offset(false, off, 0.1);
        pl.generate_poly_broken_off(2000);
        double ours = std::fabs(polyarea(pl.broken_off));
        // Corners are mitred while the mitre reaches no more than twice the
        // offset from the corner, as the peer's mitre limit 2 does; sharper
        // ones go round the corner, which the peer squares off instead: the
        // path lies between its mitred and its round offset.
        double mitred = peer_area(ccw, outside ? off : -off, ClipperLib::jtMiter, 2);
        double round = peer_area(ccw, outside ? off : -off, ClipperLib::jtRound);
        EXPECT_GE(ours, std::min(mitred, round) * (1 - 1e-4) - 1e-6)
            << "shape " << pts.size() << " off " << off << (outside ? " outside" : " inside");
        EXPECT_LE(ours, std::max(mitred, round) * (1 + 1e-4) + 1e-6)
            << "shape " << pts.size() << " off " << off << (outside ? " outside" : " inside");
        // Shapes without corners sharper than the limit agree with the
        // mitred offset.
        if (shape < 3) { EXPECT_NEAR(ours, mitred, 1e-4 * mitred); }
      }
    }
  }
}

// Rounded corners: the peer offsets the finely flattened contour with round
// joins; ours grows or shrinks the arcs.
TEST_F(OffsetPeerTest, RoundedContoursAgreeWithARoundPolygonOffset) {
  for (double r : {1.0, 3.0}) {
    polyline ccw;
    ccw.cut_type = "INSIDE";
    ccw.append(fx::line(r, 0, 20 - r, 0));
    ccw.append(fx::arc(20 - r, r, r, 270, 0, "+"));
    ccw.append(fx::line(20, r, 20, 10 - r));
    ccw.append(fx::arc(20 - r, 10 - r, r, 0, 90, "+"));
    ccw.append(fx::line(20 - r, 10, r, 10));
    ccw.append(fx::arc(r, 10 - r, r, 90, 180, "+"));
    ccw.append(fx::line(0, 10 - r, 0, r));
    ccw.append(fx::arc(r, r, r, 180, 270, "+"));
    ccw.generate_poly_broken(2000);
    Pts fine = chord_points(ccw.broken);
    ASSERT_GT(fine.size(), 100u);
    for (double off : {0.5, 0.9}) {
      polyline in = ccw;
      in.generate_offset(false, off, 0.1);
      in.generate_poly_broken_off(2000);
      double peer_in = peer_area(fine, -off, ClipperLib::jtRound);
      EXPECT_NEAR(std::fabs(polyarea(in.broken_off)), peer_in, 1e-4 * peer_in) << r << " " << off;

      polyline out;
      out.cut_type = "OUTSIDE";
      for (std::size_t i = ccw.entities.size(); i-- > 0;) {
        entity e = ccw.entities[i];
        e.invert();
        out.append(e);
      }
      out.generate_offset(false, off, 0.1);
      out.generate_poly_broken_off(2000);
      double peer_out = peer_area(fine, off, ClipperLib::jtRound);
      EXPECT_NEAR(std::fabs(polyarea(out.broken_off)), peer_out, 1e-4 * peer_out) << r << " " << off;
    }
  }
}
