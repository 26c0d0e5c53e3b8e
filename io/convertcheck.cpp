/*
 * Finds the sided contours of a written job that cross or run along themselves and words the
 * notice about them. crossing_report reads the job file, walks each part's polylines in order and
 * passes the (part, contour) pairs it finds to crossing_text.
 */
#include "convertcheck.h"

#include "drawing.h"
#include "jobfile.h"
#include "self_contact.h"
#include "strutil.h"

bool sided_contour_crosses(const std::string& cut_type, const std::vector<entity>& entities) {
  // Contours cut on any other side never reach the crossing test.
  const bool sided = cut_type == "OUTSIDE" || cut_type == "INSIDE";
  return sided && contour_crosses_itself(entities);
}

std::string crossing_text(const std::vector<std::pair<int, int>>& contours) {
  if (contours.empty()) return "";
  std::string s = int2string(static_cast<int>(contours.size())) +
                  " outline(s) or hole(s) cross or run along themselves and have no side to cut on; the G-code "
                  "will leave them out:";
  for (std::size_t i = 0; i < contours.size(); ++i)
    s += (i ? "; " : " ") + std::string("PART: ") + int2string(contours[i].first) +
         " POLY: " + int2string(contours[i].second);
  return s + ".";
}

std::string crossing_report(const std::string& job_path) {
  const drawing d = readfile(job_path);
  std::vector<std::pair<int, int>> crossing;
  // The contour number q is not reset for each part: after a first part of three polylines, the
  // second part's first one is numbered 3.
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p) {
    for (const polyline& pl : d.parts[p].polylines) {
      if (sided_contour_crosses(pl.cut_type, pl.entities)) crossing.emplace_back(static_cast<int>(p), q);
      ++q;
    }
  }
  return crossing_text(crossing);
}
