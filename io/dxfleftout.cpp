#include "dxfleftout.h"

#include <cmath>
#include <fstream>
#include <map>
#include <unordered_map>

#include "numtext.h"
#include "strutil.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

// The values of one entity's group pairs that its ends follow from.
struct Entity {
  std::string type;
  int flags = 0;
  double nz = 1;                     // extrusion z: -1 draws it mirrored
  std::vector<double> xs, ys;        // control points (10/20), vertices
  std::vector<double> fit_x, fit_y;  // a spline's fit points (11/21)
  double ratio = 1, start = 0, end = TWO_PI;
};

bool read_number(const std::string& text, double& v) {
  bool ok = false;
  const double d = numtext::to_double(trim(text), &ok);
  if (ok && std::isfinite(d)) v = d;
  return ok;
}

void add(std::vector<LeftOutEnd>& out, const std::string& type, double x, double y) {
  if (std::isfinite(x) && std::isfinite(y)) out.push_back({type, x, y});
}

void spline_ends(const Entity& e, std::vector<LeftOutEnd>& out) {
  if (e.flags & 3) return;  // closed or periodic
  const bool fit = !e.fit_x.empty() && e.fit_x.size() == e.fit_y.size();
  const std::vector<double>& xs = fit ? e.fit_x : e.xs;
  const std::vector<double>& ys = fit ? e.fit_y : e.ys;
  if (xs.empty() || xs.size() != ys.size()) return;
  add(out, e.type, xs.front(), ys.front());
  add(out, e.type, xs.back(), ys.back());
}

// Centre (xs[0], ys[0]), the major axis's end relative to it (fit_x[0],
// fit_y[0]), the minor axis `ratio` of it, turned a quarter to the left
// about the extrusion; its points at the parameters `start` and `end`.
void ellipse_ends(const Entity& e, std::vector<LeftOutEnd>& out) {
  if (e.xs.empty() || e.fit_x.empty() || e.ys.empty() || e.fit_y.empty()) return;
  double sweep = std::fmod(e.end - e.start, TWO_PI);
  if (sweep < 0) sweep += TWO_PI;
  if (sweep < 1e-9 || TWO_PI - sweep < 1e-9) return;  // the whole ellipse
  const double cx = e.xs[0], cy = e.ys[0], mx = e.fit_x[0], my = e.fit_y[0];
  const double s = e.nz < 0 ? -1 : 1;
  const double nx = -my * e.ratio * s, ny = mx * e.ratio * s;
  for (double t : {e.start, e.end})
    add(out, e.type, cx + std::cos(t) * mx + std::sin(t) * nx, cy + std::cos(t) * my + std::sin(t) * ny);
}

void polyline_ends(const Entity& e, std::vector<LeftOutEnd>& out) {
  if ((e.flags & 1) || e.xs.empty() || e.xs.size() != e.ys.size()) return;
  // A two-dimensional polyline's vertices lie in its own plane: mirrored
  // with it.
  const double f = (e.nz < 0 && !(e.flags & 8)) ? -1 : 1;
  add(out, e.type, f * e.xs.front(), e.ys.front());
  add(out, e.type, f * e.xs.back(), e.ys.back());
}

void finish(const Entity& e, std::vector<LeftOutEnd>& out) {
  if (e.type == "SPLINE") spline_ends(e, out);
  else if (e.type == "ELLIPSE") ellipse_ends(e, out);
  else if (e.type == "POLYLINE") polyline_ends(e, out);
}

// A coordinate of a place named to the user: to three decimals.
std::string place_text(double v) { return numtext::general(std::round(v * 1000) / 1000); }

}  // namespace

std::vector<LeftOutEnd> left_out_ends(const std::string& path) {
  std::vector<LeftOutEnd> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  std::string code_line, value;
  bool entities = false, section_name = false;
  Entity e;
  bool in_vertex = false;  // the pairs belong to a VERTEX of the polyline e
  while (std::getline(in, code_line) && std::getline(in, value)) {
    const std::string code = trim(code_line);
    value = trim(value);
    if (code == "0") {
      section_name = value == "SECTION";
      if (value == "ENDSEC") {
        finish(e, out);
        e = Entity();
        entities = false;
        continue;
      }
      if (!entities) continue;
      // A polyline's vertices follow it as entities of their own, up to
      // its SEQEND.
      if (e.type == "POLYLINE" && value == "VERTEX") {
        in_vertex = true;
        continue;
      }
      finish(e, out);
      e = Entity();
      in_vertex = false;
      e.type = value;
      continue;
    }
    if (section_name && code == "2") {
      entities = value == "ENTITIES";
      section_name = false;
      continue;
    }
    if (!entities || e.type.empty()) continue;
    double v = 0;
    if (!read_number(value, v)) continue;
    if (e.type == "POLYLINE") {
      if (in_vertex) {
        if (code == "10") e.xs.push_back(v);
        else if (code == "20") e.ys.push_back(v);
      } else if (code == "70") {
        e.flags = static_cast<int>(v);
      } else if (code == "230") {
        e.nz = v;
      }
      continue;
    }
    if (code == "10") e.xs.push_back(v);
    else if (code == "20") e.ys.push_back(v);
    else if (code == "11") e.fit_x.push_back(v);
    else if (code == "21") e.fit_y.push_back(v);
    else if (code == "70") e.flags = static_cast<int>(v);
    else if (code == "230") e.nz = v;
    else if (code == "40" && e.type == "ELLIPSE") e.ratio = v;
    else if (code == "41" && e.type == "ELLIPSE") e.start = v;
    else if (code == "42" && e.type == "ELLIPSE") e.end = v;
  }
  finish(e, out);
  return out;
}

std::vector<OpenAtLeftOut> find_open_at_left_out(
    const std::vector<LeftOutEnd>& ends, double scale,
    const std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>>& open_ends, double tol) {
  std::vector<OpenAtLeftOut> found;
  if (ends.empty() || open_ends.empty() || !(tol > 0)) return found;
  // The ends in square cells as wide as the tolerance: a contour's end
  // looks into the nine cells around its own.
  auto cell = [tol](double v) { return static_cast<long long>(std::floor(v / tol)); };
  auto key = [](long long kx, long long ky) { return (static_cast<unsigned long long>(kx) * 1000003ull) ^ static_cast<unsigned long long>(ky); };
  std::unordered_multimap<unsigned long long, std::size_t> cells;
  std::map<std::string, std::size_t> order;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    cells.emplace(key(cell(ends[i].x * scale), cell(ends[i].y * scale)), i);
    if (!order.count(ends[i].type)) {
      order[ends[i].type] = found.size();
      found.push_back({ends[i].type, 0, {}});
    }
  }
  auto near = [&](double x, double y) -> const LeftOutEnd* {
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        auto range = cells.equal_range(key(cell(x) + dx, cell(y) + dy));
        for (auto it = range.first; it != range.second; ++it) {
          const LeftOutEnd& e = ends[it->second];
          if (std::hypot(e.x * scale - x, e.y * scale - y) <= tol) return &e;
        }
      }
    return nullptr;
  };
  for (const auto& [a, b] : open_ends) {
    const LeftOutEnd* e = near(a.first, a.second);
    const auto* at = &a;
    if (!e) {
      e = near(b.first, b.second);
      at = &b;
    }
    if (!e) continue;
    OpenAtLeftOut& f = found[order[e->type]];
    ++f.contours;
    if (f.at.size() < LEFT_OUT_PLACES_NAMED) f.at.push_back(*at);
  }
  std::vector<OpenAtLeftOut> kept;
  for (OpenAtLeftOut& f : found)
    if (f.contours > 0) kept.push_back(std::move(f));
  return kept;
}

std::string open_at_left_out_text(const std::vector<OpenAtLeftOut>& found) {
  std::string s;
  for (const OpenAtLeftOut& f : found) {
    s += int2string(f.contours) + " open contour(s) end where a" + (f.type == "ELLIPSE" ? "n " : " ") + f.type +
         " was left out, at";
    for (std::size_t i = 0; i < f.at.size(); ++i)
      s += std::string(i ? ", " : " ") + "(" + place_text(f.at[i].first) + ", " + place_text(f.at[i].second) + ")";
    if (static_cast<std::size_t>(f.contours) > f.at.size()) s += " ...";
    s += ": they are cut as open lines, and the outline they belong to is not cut whole.\n";
  }
  return s;
}
