// Settings and small models for the nesting tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "drawing.h"
#include "nest_jobgen.h"
#include "nestmodel.h"
#include "numtext.h"
#include "settings.h"

namespace nestfix {

// Inch settings with a sheet of w by h (clipperscale 1000, gap 0.25), with
// neither kerf offset nor lead in force: the small placement models work on
// the outlines as given, and the sheet keeps no margin for a tool path.
inline void inch_sheet(double w, double h) {
  nestgen::unit_and_sheet(0, w, h);
  gOFF = 0;
  gDIST = 0;
}

// The segment string of the closed polygon through the points.
inline std::string ring_text(const std::vector<std::pair<double, double>>& pts) {
  std::string s;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    s += numtext::f6(a.first) + " " + numtext::f6(a.second) + " " + numtext::f6(b.first) + " " +
         numtext::f6(b.second) + "|";
  }
  return s;
}

inline std::string rect_text(double x0, double y0, double x1, double y1) {
  return ring_text({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

// A job part that holds only what filling the model reads: its nesting
// outline, area, box and centre (the outline is its own box here).
inline part outline_part(double x0, double y0, double x1, double y1) {
  part p;
  p.outline_off = rect_text(x0, y0, x1, y1);
  p.area = (x1 - x0) * (y1 - y0);
  p.xmin = x0;
  p.xmax = x1;
  p.ymin = y0;
  p.ymax = y1;
  p.cx = (x0 + x1) / 2;
  p.cy = (y0 + y1) / 2;
  return p;
}

// An item with a rectangular outline, its box refreshed.
inline WWpart rect_item(double x0, double y0, double x1, double y1, const std::string& status) {
  WWpart p;
  p.outline = rect_text(x0, y0, x1, y1);
  p.area = (x1 - x0) * (y1 - y0);
  p.cx = (x0 + x1) / 2;
  p.cy = (y0 + y1) / 2;
  p.status = status;
  p.refresh_min_max();
  return p;
}

// The placed outline of an item as a Clipper path.
inline ClipperLib::Path placed(const WWpart& p) {
  WWpart q = p;
  q.convert2clipperpath();
  return q.path;
}

// Area of the intersection of two paths, Clipper units squared.
inline double overlap_area(const ClipperLib::Path& a, const ClipperLib::Path& b) {
  ClipperLib::Clipper c;
  c.AddPath(a, ClipperLib::ptSubject, true);
  c.AddPath(b, ClipperLib::ptClip, true);
  ClipperLib::Paths sol;
  c.Execute(ClipperLib::ctIntersection, sol, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const auto& p : sol) area += std::fabs(ClipperLib::Area(p));
  return area;
}

inline double perimeter(const ClipperLib::Path& a) {
  double len = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& p = a[i];
    const auto& q = a[(i + 1) % a.size()];
    len += std::hypot(static_cast<double>(q.X - p.X), static_cast<double>(q.Y - p.Y));
  }
  return len;
}

}  // namespace nestfix
