#include "test_display.h"

// The test framework first: the X headers define macros (None, Bool) that
// clash with its names.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <cstdlib>
#include <thread>

bool test_display() {
  if (!std::getenv("DISPLAY")) return false;
  if (fl_display) return true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    if (Display* d = XOpenDisplay(nullptr)) {
      fl_open_display(d);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < until);
  ADD_FAILURE() << "the X display " << std::getenv("DISPLAY") << " could not be opened";
  return false;
}
