#include "convertcheck.h"

#include <vector>

#include "drawing.h"
#include "jobfile.h"
#include "self_contact.h"
#include "strutil.h"

std::string crossing_report(const std::string& job_path) {
  const drawing d = readfile(job_path);
  std::vector<std::string> crossing;
  int q = 0;
  for (std::size_t p = 0; p < d.parts.size(); ++p) {
    for (const polyline& pl : d.parts[p].polylines) {
      const bool sided = pl.cut_type == "OUTSIDE" || pl.cut_type == "INSIDE";
      if (sided && contour_crosses_itself(pl.entities))
        crossing.push_back("PART: " + int2string(static_cast<int>(p)) + " POLY: " + int2string(q));
      ++q;
    }
  }
  if (crossing.empty()) return "";
  std::string s = int2string(static_cast<int>(crossing.size())) +
                  " outline(s) or hole(s) cross or run along themselves and have no side to cut on; the G-code "
                  "will leave them out:";
  for (std::size_t i = 0; i < crossing.size(); ++i) s += (i ? "; " : " ") + crossing[i];
  return s + ".";
}
