#include "programcheck.h"

std::string built_program_notice(const drawing& d, const program_result& r, const std::vector<gcodeline>& rows,
                                 const sheet_limits& lim, const std::string& unit_warning) {
  std::string msg = program_notice(r);
  auto add = [&msg](const std::string& section) {
    if (!section.empty()) msg += (msg.empty() ? "" : "\n") + section;
  };
  // What would be pierced or cut off the plate or out of the machine's
  // reach.
  add(sheet_notice(check_sheet(d, rows, r.spans, lim), lim));
  add(unit_warning);
  return msg;
}
