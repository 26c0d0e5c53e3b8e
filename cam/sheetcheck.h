// Where a program cuts, held against the plate and the machine: the parts
// that lie outside the sheet (not placed by the nesting, or moved there),
// the contours pierced or cut off the sheet, and those pierced or cut beyond
// the table the machine can reach.  The sheet and the table both start at
// (0, 0).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "gcodeline.h"

class drawing;

struct sheet_limits {
  double sheet_w = 0, sheet_h = 0;  // the plate
  double table_w = 0, table_h = 0;  // the machine's reach
};
// The sheet and the table as the settings hold them.
sheet_limits settings_sheet_limits();

// The rows [first, last) of a program that cut contour `poly` (counted over
// the job) of part `part`, from its rapid move to its end template.
struct contour_span {
  int part = 0, poly = 0;
  std::size_t first = 0, last = 0;
};

struct sheet_findings {
  // "PART: p": parts with a contour that leaves the sheet.
  std::vector<std::string> outside;
  // "PART: p POLY: q" of the parts on the sheet: contours whose pierce
  // point lies off the sheet, and contours with a cutting move (lead, kerf
  // path) that leaves it.
  std::vector<std::string> pierced_off;
  std::vector<std::string> cut_off;
  // "PART: p POLY: q" of any part: contours pierced or cut beyond the table.
  std::vector<std::string> beyond_table;
  // Every part named above, ascending, once.
  std::vector<int> parts;

  bool empty() const { return parts.empty(); }
};

// The findings for the rows of a program whose contours `spans` names (the
// parts themselves are read from d).  A sheet or table without a positive
// size is not checked.  A point counts as off when it lies beyond the edge
// by more than the rows print (half of their last decimal).
sheet_findings check_sheet(const drawing& d, const std::vector<gcodeline>& rows,
                           const std::vector<contour_span>& spans, const sheet_limits& lim);

// The same for the job as the lead check sees it: every contour that a
// program would cut, with kerf offset `off`, lead distance `dist` and arc
// leads.  The job is not changed.
sheet_findings check_job_sheet(const drawing& d, double off, double dist, const sheet_limits& lim);

// What the G-code window and the lead check say about the findings, one
// section for each kind, each naming its parts or contours; "" when there
// are none.
std::string sheet_notice(const sheet_findings& f, const sheet_limits& lim);
