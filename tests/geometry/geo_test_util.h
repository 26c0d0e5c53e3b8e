// Unit settings for geometry tests: the tolerances the geometry reads.
#pragma once
#include "settings.h"

namespace geo_test {

inline void units_inch() {
  TABLE_im = 0;
  setoptions2();
}

inline void units_mm() {
  TABLE_im = 1;
  setoptions2();
}

}  // namespace geo_test
