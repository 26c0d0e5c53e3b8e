// Outlines of many elements for the kerf path's benchmark and records.
//
// A closed smooth curve fitted with arcs, the way a spline comes from a
// drawing program that writes arcs only: a wavy outline about the origin
// (three waves of seeded phases on a circle of radius R) sampled at evenly
// spaced angles, each span between two samples a biarc (two arcs meeting
// tangent, each tangent to the curve at its sample).  Every arc's numbers
// are written with six decimals, as a job holds them.  Where the curve
// turns from bending one way to the other, its arcs get huge radii.
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "entity.h"
#include "numtext.h"

namespace bench {

// The outline of `arcs` arcs (an even number; one more is taken for an odd
// one), counter-clockwise (a hole's way round) or clockwise (a part's).
inline std::vector<entity> arc_fitted_outline(int arcs, double R, unsigned seed, bool ccw) {
  const double pi = 3.14159265358979323846;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> phase(0, 2 * pi);
  const double amp[3] = {0.12, 0.05, 0.02};
  const int wave[3] = {5, 11, 23};
  const double ph[3] = {phase(rng), phase(rng), phase(rng)};
  struct pt {
    double x, y;
  };
  // The point of the curve at angle t and its unit tangent (counter-clockwise).
  auto at = [&](double t, pt& p, pt& d) {
    double r = R, dr = 0;
    for (int i = 0; i < 3; ++i) {
      r += R * amp[i] * std::sin(wave[i] * t + ph[i]);
      dr += R * amp[i] * wave[i] * std::cos(wave[i] * t + ph[i]);
    }
    p = {r * std::cos(t), r * std::sin(t)};
    d = {dr * std::cos(t) - r * std::sin(t), dr * std::sin(t) + r * std::cos(t)};
    const double l = std::hypot(d.x, d.y);
    d = {d.x / l, d.y / l};
  };
  auto deg = [&](double x, double y, double cx, double cy) {
    double a = std::atan2(y - cy, x - cx) * 180 / pi;
    return a < 0 ? a + 360 : a;
  };
  std::vector<entity> es;
  // The arc from p leaving along d to q (counter-clockwise travel).
  auto arc = [&](pt p, pt d, pt q) {
    const pt n{-d.y, d.x};  // the left of d
    const double vx = q.x - p.x, vy = q.y - p.y;
    const double s = (vx * vx + vy * vy) / (2 * (n.x * vx + n.y * vy));
    const double cx = p.x + s * n.x, cy = p.y + s * n.y;
    const bool left = s > 0;
    es.push_back(convert_from_string(numtext::f6(cx) + " " + numtext::f6(cy) + " 0 " + numtext::f6(std::fabs(s)) +
                                     " " + numtext::f6(deg(p.x, p.y, cx, cy)) + " " +
                                     numtext::f6(deg(q.x, q.y, cx, cy)) + " " + (left ? "+" : "-") + " " +
                                     numtext::f6(p.x) + " " + numtext::f6(p.y) + " " + numtext::f6(q.x) + " " +
                                     numtext::f6(q.y) + " A"));
  };
  const int spans = (arcs + 1) / 2;
  for (int i = 0; i < spans; ++i) {
    pt p0, t0, p1, t1;
    at(2 * pi * i / spans, p0, t0);
    at(2 * pi * (i + 1) / spans, p1, t1);
    if (i + 1 == spans) at(0, p1, t1);
    // The biarc whose two arcs leave and reach their samples along the
    // tangents, each as far from its sample to the joint's tangent line.
    const double vx = p1.x - p0.x, vy = p1.y - p0.y;
    const double vt = vx * (t0.x + t1.x) + vy * (t0.y + t1.y);
    const double one = 1 - (t0.x * t1.x + t0.y * t1.y);
    const double vv = vx * vx + vy * vy;
    const double d = one > 1e-12 ? (-vt + std::sqrt(vt * vt + 2 * one * vv)) / (2 * one) : vv / (2 * vt);
    const pt j{(p0.x + d * t0.x + p1.x - d * t1.x) / 2, (p0.y + d * t0.y + p1.y - d * t1.y) / 2};
    // The joint's position is what the texts hold: both arcs end there.
    const pt jr{numtext::f6_value(j.x), numtext::f6_value(j.y)};
    arc(p0, t0, jr);
    // The second arc ends tangent to t1 at p1: travelled back from p1
    // along -t1 to the joint, then turned round.
    arc(p1, {-t1.x, -t1.y}, jr);
    entity& e = es.back();
    e.invert();
  }
  if (!ccw) {
    std::vector<entity> r(es.rbegin(), es.rend());
    for (entity& e : r) e.invert();
    return r;
  }
  return es;
}

// A comb of `teeth` teeth 10 long and 1 wide, 1 apart, on a back 5 wide:
// every tooth's tip lies on the line x = 10, so the offset's parts there
// start at one x.  Counter-clockwise (a hole's way round) or clockwise (a
// part's); 4 teeth + 2 lines.
inline std::vector<entity> comb_outline(int teeth, bool ccw) {
  struct pt {
    double x, y;
  };
  std::vector<pt> p{{-5, 0}};
  for (int i = 0; i < teeth; ++i) {
    const double y = 2.0 * i;
    p.push_back({0, y});
    p.push_back({10, y});
    p.push_back({10, y + 1});
    p.push_back({0, y + 1});
  }
  p.push_back({-5, 2.0 * teeth});
  // As listed the points run counter-clockwise.
  if (!ccw) std::reverse(p.begin(), p.end());
  std::vector<entity> es;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const pt& a = p[i];
    const pt& b = p[(i + 1) % p.size()];
    es.push_back(convert_from_string(numtext::f6(a.x) + " " + numtext::f6(a.y) + " 0 " + numtext::f6(b.x) + " " +
                                     numtext::f6(b.y) + " 0 D"));
  }
  return es;
}

}  // namespace bench
