// Small builders of entities and contours for the model tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "entity.h"
#include "numtext.h"
#include "polyline.h"
#include "settings.h"

// Both coordinates of a point near the expected ones.
#define EXPECT_XY(x, y, ex, ey, tol) \
  do {                               \
    EXPECT_NEAR(x, ex, tol);         \
    EXPECT_NEAR(y, ey, tol);         \
  } while (0)

namespace fx {

inline std::string n6(double v) { return numtext::f6(v); }

inline entity line(double x1, double y1, double x2, double y2) {
  return convert_from_string(n6(x1) + " " + n6(y1) + " 0 " + n6(x2) + " " + n6(y2) + " 0 D");
}

// Arc about (xc, yc) of radius r from angle a1 to a2 (degrees) in direction dir.
inline entity arc(double xc, double yc, double r, double a1, double a2, const std::string& dir) {
  const double k = 0.017453292519944444;
  return convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a1) + " " + n6(a2) +
                             " " + dir + " " + n6(xc + r * std::cos(a1 * k)) + " " +
                             n6(yc + r * std::sin(a1 * k)) + " " + n6(xc + r * std::cos(a2 * k)) +
                             " " + n6(yc + r * std::sin(a2 * k)) + " A");
}

inline entity circle(double xc, double yc, double r, double a0, const std::string& dir) {
  return convert_from_string(n6(xc) + " " + n6(yc) + " 0 " + n6(r) + " " + n6(a0) + " " + dir +
                             " K");
}

// Closed contour of lines through the points, in the given order.
inline polyline polygon(const std::vector<std::pair<double, double>>& pts,
                        const std::string& cut_type) {
  polyline pl;
  pl.cut_type = cut_type;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    pl.append(line(a.first, a.second, b.first, b.second));
  }
  return pl;
}

// Every number of the entity is finite.
inline void expect_numbers_finite(const entity& e) {
  for (double v : {e.sx, e.sy, e.ex, e.ey, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.a0, e.r, e.a1,
                   e.a2, e.corner_angle})
    EXPECT_TRUE(std::isfinite(v)) << e.text;
}

// ... and its text holds no "nan" or "inf".
inline void expect_finite(const entity& e) {
  expect_numbers_finite(e);
  EXPECT_EQ(e.text.find("nan"), std::string::npos) << e.text;
  EXPECT_EQ(e.text.find("inf"), std::string::npos) << e.text;
}

inline void expect_finite(const polyline& pl) {
  for (double v : {pl.lead_x, pl.lead_y, pl.ax, pl.ay, pl.lcx, pl.lcy, pl.lin_x, pl.lin_y,
                   pl.lout_x, pl.lout_y, pl.p1x, pl.p1y, pl.area, pl.length})
    EXPECT_TRUE(std::isfinite(v));
  for (const entity& e : pl.entities) expect_finite(e);
  for (const entity& e : pl.offset_entities) expect_finite(e);
}

// Inch settings (tolerances 0.0001, 0.001, 0.01) for every test.
class InchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TABLE_im = 0;
    setoptions2();
  }
};

class MmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TABLE_im = 1;
    setoptions2();
  }
  void TearDown() override {
    TABLE_im = 0;
    setoptions2();
  }
};

// The arc from (px, py) to (qx, qy) turning `dir` whose direction of travel
// at its start is the angle t (radians), with six decimals as a job holds
// it: a corner arc that leaves its neighbour tangent, or turned off tangent
// by as little as t says.
inline entity arc_leaving(double px, double py, double t, double qx, double qy, const std::string& dir) {
  const double pi = 3.14159265358979323846;
  const double s = dir == "+" ? 1 : -1;
  const double nx = -s * std::sin(t), ny = s * std::cos(t);  // towards the centre
  const double dx = qx - px, dy = qy - py;
  const double rho = (dx * dx + dy * dy) / (2 * (dx * nx + dy * ny));
  const double cx = px + rho * nx, cy = py + rho * ny;
  auto deg = [&](double x, double y) {
    const double a = std::atan2(y - cy, x - cx) * 180 / pi;
    return a < 0 ? a + 360 : a;
  };
  return convert_from_string(n6(cx) + " " + n6(cy) + " 0 " + n6(std::fabs(rho)) + " " + n6(deg(px, py)) + " " +
                             n6(deg(qx, qy)) + " " + dir + " " + n6(px) + " " + n6(py) + " " + n6(qx) + " " +
                             n6(qy) + " A");
}

// The direction of travel (radians) of a line or arc at its end (at_end)
// or at its start.
inline double direction_at(const entity& e, bool at_end) {
  const double pi = 3.14159265358979323846;
  if (e.type == "D") return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
  const double x = at_end ? e.x2 : e.x1, y = at_end ? e.y2 : e.y1;
  return std::atan2(y - e.yc, x - e.xc) + (e.dir == "+" ? pi / 2 : -pi / 2);
}

}  // namespace fx
