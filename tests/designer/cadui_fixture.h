// Shared set-up of the designer canvas tests: a unit, fresh globals, a
// construction and a canvas core whose dialogs and beeps are scripted.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadcanvas_core.h"
#include "cadlogic.h"
#include "cadlogic_fixture.h"
#include "cadview.h"
#include "globals.h"
#include "settings.h"

class CanvasTest : public CadTest {
 protected:
  CADCanvasCore c;
  int beeps = 0;
  std::vector<std::string> answers;  // input dialog answers; "<cancel>" cancels
  std::vector<std::string> prompts;
  int choice = 0;
  std::string shown_x, shown_y;

  void SetUp() override { use_unit(0); }
  // The unit and fresh lists (CadTest), then a fresh canvas on them.
  void use_unit(int im) {
    CadTest::use_unit(im);
    c = CADCanvasCore();
    c.lists = &l;
    c.beep = [this] { ++beeps; };
    c.ask_input = [this](const std::string& prompt, std::string& a) {
      prompts.push_back(prompt);
      if (answers.empty()) return false;
      a = answers.front();
      answers.erase(answers.begin());
      return a != "<cancel>";
    };
    c.ask_choice = [this](const std::string&, const std::string&, const std::string&,
                          const std::string&) { return choice; };
    c.show_xy = [this](const std::string& x, const std::string& y) {
      shown_x = x;
      shown_y = y;
    };
    // 100 pixels a unit, the origin at pixel (500, 500).
    CADWH(0, 0, 1000, 1000);
    CADKALKSCALE(0, 0, 5);
  }
  // Only these snap points: point rows, then the intersections rebuilt.
  void points(const std::vector<std::pair<double, double>>& pts) {
    l.points.clear();
    for (auto& p : pts)
      l.points.add(l.points.next_name("P") + " " + std::to_string(p.first) + " " + std::to_string(p.second));
    generate_intersections(l);
  }
  static int px(double x) { return CADSCALEX(x); }
  static int py(double y) { return CADSCALEY(y); }
  int press(double x, double y, int button = 1, bool shift = false) {
    CadEvent e;
    e.kind = CadEvent::PUSH;
    e.button = button;
    e.x = px(x);
    e.y = py(y);
    e.shift = shift;
    return c.handle_event(e);
  }
  int move(double x, double y) {
    CadEvent e;
    e.kind = CadEvent::MOVE;
    e.x = px(x);
    e.y = py(y);
    return c.handle_event(e);
  }
  int key(int k) {
    CadEvent e;
    e.kind = CadEvent::KEYUP;
    e.key = k;
    return c.handle_event(e);
  }
  int wheel(int dy) {
    CadEvent e;
    e.kind = CadEvent::WHEEL;
    e.dy = dy;
    return c.handle_event(e);
  }
  void tool(int* flag) {
    for (int* f : {&vv_cb1, &vv_cb2, &vv_cb3, &vv_cb4, &vv_cb5, &vv_cb6, &vv_cb7, &vv_cb8, &vv_cb9,
                   &vv_cb0, &vv_cbA, &vv_cbB})
      *f = 0;
    *flag = 1;
  }
};
