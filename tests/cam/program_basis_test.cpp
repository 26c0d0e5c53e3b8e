// The one rule of every program window: a program is current only while
// the job, the cutting values and the window's choices it was made from are
// all still in force.  Each of them, changed alone after the program was
// made, makes it out of date by its own name; changed back, current again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drawing.h"
#include "globals.h"
#include "platform.h"
#include "programbasis.h"
#include "settings.h"
#include "testutil.h"
#include "zeb_fixtures.h"

namespace {

const machine_templates PATHS = {"t/head.txt", "t/start.txt", "t/end.txt", "t/foot.txt"};

struct basis_case {
  const char* named;  // "" when the change leaves the program current
  std::function<void()> change;
};

}  // namespace

TEST(ProgramBasis, EveryThingAProgramIsMadeFromMakesItOutOfDateByName) {
  platform::make_dirs("t");
  for (const std::string* p : {&PATHS.head, &PATHS.start, &PATHS.end, &PATHS.foot})
    testutil::write_file(*p, "M03\n");
  testutil::write_file("p.dat", "FEEDRATE,2500\n");
  std::string lead_in, lead_out, param;
  drawing job;
  const basis_case cases[] = {
      {"", [] {}},
      {"the job", [&] { job.parts[0].move_it(0.5, 0); }},
      {"the job", [&] { job.parts[0].polylines[0].lead_x += 1; }},
      {"the kerf offset", [] { gOFF += 0.001; }},
      {"the lead distance", [] { gDIST = 7; }},
      {"the unit", [] { TABLE_im = 0; }},
      {"the lead-in type", [&] { lead_in = "ARC"; }},
      {"the lead-out type", [&] { lead_out = "NONE"; }},
      {"the cutting parameters", [] { testutil::write_file("p.dat", "FEEDRATE,1800\n"); }},
      {"the cutting parameters", [&] { param = "other.dat"; }},
      {"the machine's templates", [] { testutil::write_file(PATHS.end, "M05\n"); }},
      // Text moved from one template to the next is another program.
      {"the machine's templates", [] {
         testutil::write_file(PATHS.head, "M03\nM03\n");
         testutil::write_file(PATHS.start, "");
       }},
  };
  for (const basis_case& c : cases) {
    SCOPED_TRACE(c.named);
    TABLE_im = 1;
    gOFF = 0.75;
    gDIST = 4;
    lead_in = lead_out = "LINE";
    param = "p.dat";
    testutil::write_file("p.dat", "FEEDRATE,2500\n");
    for (const std::string* p : {&PATHS.head, &PATHS.start, &PATHS.end, &PATHS.foot})
      testutil::write_file(*p, "M03\n");
    job = zebfix::job_of({{zebfix::square_hole(), zebfix::outside_circle()}});
    const program_basis made = basis_in_force(job, lead_in, lead_out, param, PATHS);
    c.change();
    const program_basis now = basis_in_force(job, lead_in, lead_out, param, PATHS);
    EXPECT_EQ(changed_since(made, now), c.named);
    // The view's form: the job in force is drw, the choices are made's own.
    drw = job;
    const bool choice = std::string(c.named).find("type") != std::string::npos ||
                        (param != "p.dat");
    EXPECT_EQ(changed_since(made), choice ? "" : c.named);
  }
  // Nothing made: nothing out of date.  Several changes are named together.
  EXPECT_EQ(changed_since(program_basis(), basis_in_force(job, "LINE", "LINE", "", {})), "");
  const program_basis made = basis_in_force(job, "LINE", "LINE", "", {});
  gOFF = 2;
  gDIST = 5;
  job.parts[0].move_it(1, 1);
  EXPECT_EQ(changed_since(made, basis_in_force(job, "LINE", "LINE", "", {})),
            "the job, the kerf offset and the lead distance");
  drw = drawing();
}
