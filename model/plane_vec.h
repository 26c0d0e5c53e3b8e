// A small vector on the plane, for the kerf path and the self-contact check.
#pragma once
#include <cmath>

namespace plane {

struct vec {
  double x = 0, y = 0;
};
inline vec operator+(vec a, vec b) { return {a.x + b.x, a.y + b.y}; }
inline vec operator-(vec a, vec b) { return {a.x - b.x, a.y - b.y}; }
inline vec operator*(double s, vec a) { return {s * a.x, s * a.y}; }
inline double dot(vec a, vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(vec a, vec b) { return a.x * b.y - a.y * b.x; }
inline double norm(vec a) { return std::hypot(a.x, a.y); }

}  // namespace plane
