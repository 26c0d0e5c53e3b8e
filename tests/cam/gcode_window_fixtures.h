// Small jobs and G-code windows the window tests of the cutting code share.
#pragma once
#include <string>

#include "cutparams.h"
#include "drawing.h"
#include "gcodewin.h"
#include "machines.h"

namespace gcodewindow {

// A 10 x 10 square hole with its lead point in the middle of its first side.
inline drawing one_square_hole() {
  polyline p;
  p.cut_type = "INSIDE";
  for (const char* s : {"0 0 0 10 0 0 D", "10 0 0 10 10 0 D", "10 10 0 0 10 0 D", "0 10 0 0 0 0 D"})
    p.append(entity(s));
  p.lead_index = 0;
  p.lead_x = 5;
  p.lead_y = 0;
  part pa;
  pa.polylines.push_back(p);
  drawing d;
  d.parts.push_back(pa);
  return d;
}

// A G-code window (not shown) for the machine's templates and the parameter
// file, as the window sets them when it opens.
inline CWinGCode for_machine(const std::string& machine, const std::string& param_file = PARAMETER_FILE) {
  CWinGCode w;
  w.machine = machine;
  const machine_templates paths = template_paths(machine);
  w.head = paths.head;
  w.start = paths.start;
  w.end = paths.end;
  w.foot = paths.foot;
  w.param_file = param_file;
  return w;
}

}  // namespace gcodewindow
