// What the conversion dialog says of a job it wrote that the G-code would
// refuse: outlines and holes that cross or run along themselves, which have
// no side to cut on.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "entity.h"

// Whether a contour of a job, cut on the side `cut_type` with the entities
// the job reader makes of it, is one the G-code refuses: a sided contour
// (OUTSIDE, INSIDE) that crosses or runs along itself, by the G-code's own
// test (find_self_contact).
bool sided_contour_crosses(const std::string& cut_type, const std::vector<entity>& entities);

// The report of such contours, each given as (p, q): part p, contour q
// counted over the whole job; named as the G-code's notice names them
// ("PART: p POLY: q").  "" when there is none.
std::string crossing_text(const std::vector<std::pair<int, int>>& contours);

// crossing_text of the contours of the job file at `job_path` that
// sided_contour_crosses names; "" when there is none or the job cannot be
// read.
std::string crossing_report(const std::string& job_path);
