// What the program windows say about the program of a job before it can be
// saved or converted: one notice, made the same way for the G-code window
// and for the window that writes the intermediate code.
#pragma once
#include <string>
#include <vector>

#include "gcodegen.h"
#include "gcodeline.h"
#include "sheetcheck.h"

class drawing;

// The notice of a program built from `d` (build_program_rows: `r` and its
// `rows`): the containment moves, the contours left out or crossing
// themselves, cut without leads, in part or past a narrow feature, with
// leads or cuts near another part (program_notice), the parts and cuts off
// the sheet or beyond the table (check_sheet, sheet_notice), and
// `unit_warning`, the warning of a machine whose unit differs from the
// job's (unit_mismatch_warning), each on its own lines; "" when there is
// nothing to say.
std::string built_program_notice(const drawing& d, const program_result& r, const std::vector<gcodeline>& rows,
                                 const sheet_limits& lim, const std::string& unit_warning);
