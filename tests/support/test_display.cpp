#include "test_display.h"

// The test framework first: the X headers define macros (None, Bool) that
// clash with its names.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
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

namespace {

void key_event(Fl_Widget* w, int key, const char* text) {
  Fl::e_keysym = key;
  Fl::e_state = 0;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::string(text).size());
  Fl::handle(FL_KEYBOARD, w->window() ? w->window() : static_cast<Fl_Window*>(w));
}

}  // namespace

void type_into(Fl_Input* in, const std::string& text) {
  in->take_focus();
  in->position(in->size(), 0);  // all of the text selected
  if (text.empty()) key_event(in, FL_BackSpace, "");
  for (char c : text) {
    const char typed[2] = {c, 0};
    key_event(in, static_cast<unsigned char>(c), typed);
  }
}

void press_key(Fl_Widget* w, int key) {
  const char* text = key == FL_Enter ? "\r" : key == FL_Tab ? "\t" : "";
  key_event(w, key, text);
}

void click(Fl_Widget* w) {
  Fl_Window* win = w->window();
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
}
