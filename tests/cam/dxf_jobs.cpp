/*
 * Builds DXF text for test drawings entity by entity, wraps it in one ENTITIES section, and
 * converts it into a job the way the conversion dialog does, then reads the written job back. Most
 * numbers go through numtext::general. Lines take a chosen digit count, while arcs and bulged
 * polylines take 15 significant digits.
 */
#include "dxf_jobs.h"

#include <gtest/gtest.h>

#include "convertjob.h"
#include "dxfreader.h"
#include "jobfile.h"
#include "numtext.h"
#include "testutil.h"

namespace dxfjobs {

namespace {
// Answers every question the conversion asks with yes, so no prompt stops a test.
bool yes(const std::string&) { return true; }
// Fifteen significant digits, so arc and bulge numbers keep their digits in the file.
std::string all_digits(double v) { return numtext::general(v, 15); }
}  // namespace

std::string g(double v) { return numtext::general(v); }

std::string dxf_line(double x1, double y1, double x2, double y2, int digits) {
  const auto g = [digits](double v) { return numtext::general(v, digits); };
  return "0\nLINE\n8\n0\n10\n" + g(x1) + "\n20\n" + g(y1) + "\n30\n0\n11\n" + g(x2) + "\n21\n" + g(y2) + "\n31\n0\n";
}

std::string dxf_circle(double x, double y, double r) {
  return "0\nCIRCLE\n8\n0\n10\n" + g(x) + "\n20\n" + g(y) + "\n30\n0\n40\n" + g(r) + "\n";
}

std::string dxf_arc(double x, double y, double r, double a1, double a2) {
  const auto f = all_digits;
  return "0\nARC\n8\n0\n10\n" + f(x) + "\n20\n" + f(y) + "\n30\n0\n40\n" + f(r) + "\n50\n" + f(a1) + "\n51\n" + f(a2) +
         "\n";
}

std::string dxf_polyline(const std::vector<std::pair<double, double>>& points, bool closed) {
  // Group 90 carries the vertex count and 70 the closed flag (1 closed, 0 open), both written
  // before the vertices.
  std::string s = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(points.size()) + "\n70\n" + (closed ? "1" : "0") + "\n";
  for (const auto& p : points) s += "10\n" + g(p.first) + "\n20\n" + g(p.second) + "\n";
  return s;
}

std::string dxf_bulged_polyline(const std::vector<std::pair<double, double>>& points,
                                const std::vector<double>& bulges) {
  std::string s = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(points.size()) + "\n70\n1\n";
  for (std::size_t i = 0; i < points.size(); ++i) {
    s += "10\n" + all_digits(points[i].first) + "\n20\n" + all_digits(points[i].second) + "\n";
    // A zero bulge writes no group 42, leaving that edge straight, and a point past the end of
    // `bulges` counts as zero.
    if (i < bulges.size() && bulges[i] != 0) s += "42\n" + all_digits(bulges[i]) + "\n";
  }
  return s;
}

std::string dxf_file(const std::string& entities) {
  return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

drawing dxf_job(const std::string& name, const std::string& dxf, int table_im, std::string* message,
                std::pair<int, int>* open_no_area) {
  testutil::write_file(name + ".dxf", dxf);
  DXF reader;
  // A nonzero table_im passes the scale "1"; zero passes 1/25.4 (0.0393700787…).
  const ConvertResult r = convert_dxf(reader, name + ".dxf", table_im ? "1" : "0.03937007874015748", yes);
  EXPECT_TRUE(r.ok) << r.message;
  if (message) *message = r.message;
  if (open_no_area) *open_no_area = {r.open_contours, r.no_area};
  // A failed conversion returns an empty drawing, after EXPECT_TRUE has already marked the test
  // failed.
  return r.ok ? readfile(r.path) : drawing();
}

}  // namespace dxfjobs
