// Running a check of converted drawings in a millimetre job and in an inch
// job, the unit put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include "settings.h"
#include "testutil.h"

namespace both_units {

// Puts the job unit back as it was when it goes out of scope.
struct UnitSetup {
  int unit = TABLE_im;
  ~UnitSetup() {
    TABLE_im = unit;
    setoptions2();
  }
};

// Runs check(table_im, u) in a millimetre job and in an inch job, with the
// shipped machines and parameters at hand; u is a millimetre in the unit.
template <class Check>
void in_both_units(Check check) {
  UnitSetup keep;
  testutil::copy_shipped_data();
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    check(table_im, table_im ? 1.0 : 1 / 25.4);
  }
}

}  // namespace both_units
