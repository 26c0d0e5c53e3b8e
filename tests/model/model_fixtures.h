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

}  // namespace fx
