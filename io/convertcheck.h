// What the conversion dialog says of a job it wrote that the G-code would
// refuse: outlines and holes that cross or run along themselves, which have
// no side to cut on.
#pragma once
#include <string>

// The sided contours (OUTSIDE, INSIDE) of the job file at `job_path` that
// cross or run along themselves, by the G-code's own test (find_self_contact)
// and named as the G-code's notice names them ("PART: p POLY: q", q counted
// over the whole job); "" when there is none or the job cannot be read.
std::string crossing_report(const std::string& job_path);
