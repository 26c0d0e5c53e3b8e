// A combined part's program: the sizes of the drawn parts reach the
// written G-code, checked as the G-code tests check theirs and by rs274.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gcode_check.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "globals.h"
#include "nest_jobgen.h"
#include "nestcombine.h"
#include "textfile.h"

// A disc of 1,000 mm with a hole of 200 mm combined with a plate beside it
// keeps its size: the outline and the hole come back as circles, and the
// written program cuts them as arcs within 0.01 mm of the drawn size plus
// or minus the kerf offset; the program passes the checks and rs274.
TEST(CombineProgram, ADiscKeepsItsSizeThroughTheProgram) {
  nestgen::unit_and_sheet(1, 3000, 1500);
  part disc;
  disc.append(nestgen::circle_contour(500, 500, 100, "+", "INSIDE"));
  disc.append(nestgen::circle_contour(500, 500, 500, "-", "OUTSIDE"));
  nestgen::finish(disc);
  drw = drawing();
  drw.append(disc);
  drw.append(nestgen::rect_part(1100, 0, 300, 300));
  std::vector<CombineLoss> losses;
  drawing out = combine(drawing(), losses);
  EXPECT_TRUE(losses.empty());
  ASSERT_EQ(out.parts.size(), 1u);
  int circles = 0;
  for (const polyline& pl : out.parts[0].polylines) circles += pl.entities.size() == 1 && pl.entities[0].type == "K";
  EXPECT_EQ(circles, 2);

  const double off = 1, dist = 2;
  machine_templates t{"G21\nG90 G90.1\nG01 F 1500\n", "M03\n", "M05\n", "M30\n"};
  const program_result pr = build_program(out, t, "ARC", "ARC", {}, off, dist);
  EXPECT_EQ(pr.skipped, 0);
  EXPECT_EQ(pr.contours, 3);
  const double outer = 500 + off, hole = 100 - off;
  int on_outer = 0, on_hole = 0;
  for (const gcodeline& row : gcode_file) {
    // The contour's own rows (the leads have tags of their own).
    if (row.tag != "C" && row.tag != "B" && row.tag != "A") continue;
    const double d = std::hypot(row.x2 - 500, row.y2 - 500);
    const bool is_outer = std::fabs(d - outer) < 5, is_hole = std::fabs(d - hole) < 5;
    if (!is_outer && !is_hole) continue;
    const double want = is_outer ? outer : hole;
    (is_outer ? on_outer : on_hole)++;
    // Arc moves about the disc's centre, both ends on the cut circle.
    EXPECT_TRUE(row.cmd == "G02" || row.cmd == "G03") << row.text;
    EXPECT_NEAR(row.I, 500, 0.01) << row.text;
    EXPECT_NEAR(row.J, 500, 0.01) << row.text;
    EXPECT_NEAR(std::hypot(row.x1 - 500, row.y1 - 500), want, 0.01) << row.text;
    EXPECT_NEAR(d, want, 0.01) << row.text;
  }
  const std::string nc = nc_text(gcode_file);
  EXPECT_GE(on_outer, 1) << nc;
  EXPECT_LE(on_outer, 4) << nc;
  EXPECT_GE(on_hole, 1) << nc;
  EXPECT_LE(on_hole, 4) << nc;
  EXPECT_TRUE(gcodecheck::check_nc_text(nc).empty()) << ::testing::PrintToString(gcodecheck::check_nc_text(nc));
  ASSERT_TRUE(textfile::write_whole("disc.nc", nc));
  std::string log;
  const int rc = gcodecheck::run_interpreter("disc.nc", log);
  if (rc == -1) {
    ASSERT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
  } else {
    EXPECT_EQ(rc, 0) << log;
  }
}

