/*
 * Gives the toolkit a display connection opened with retries and drives widgets by fake input. Key
 * and click helpers set the toolkit's event globals and dispatch through Fl::handle to the
 * widget's window. shown_modal puts a timer on the event loop that the modal window's own loop
 * keeps running. The timer finds the modal window, records its geometry, optionally takes a
 * screenshot and sends Return to close it.
 */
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
#include <string>
#include <thread>

bool test_display() {
  if (!std::getenv("DISPLAY")) return false;
  // Already connected, so no second connection is opened.
  if (fl_display) return true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    if (Display* d = XOpenDisplay(nullptr)) {
      // Hands the open connection to the toolkit, so later windows reuse it instead of opening
      // their own.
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
  // Goes to the widget's window, or to the widget itself when it is a top-level window; the
  // toolkit then routes the key to the focused widget.
  Fl::handle(FL_KEYBOARD, w->window() ? w->window() : static_cast<Fl_Window*>(w));
}

}  // namespace

void type_into(Fl_Input* in, const std::string& text) {
  in->take_focus();
  // The cursor goes to the end and the mark to 0, so the first key typed replaces the whole text.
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
  // FL_Button + 1 names the left button.
  Fl::e_keysym = FL_Button + 1;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
}

namespace {

struct Watch {
  ShownWindow shown;
  std::string picture;
  int waited = 0;
};

// Looks for the modal window every tenth of a second, for up to five seconds.
void look_and_close(void* data) {
  auto* watch = static_cast<Watch*>(data);
  Fl_Window* w = Fl::first_window();
  if (!w || !w->visible() || !w->modal()) {
    // Fifty retries at a tenth of a second each, after the first look at 0.3 s.
    if (++watch->waited < 50) Fl::repeat_timeout(0.1, look_and_close, data);
    else ADD_FAILURE() << "no modal window was shown";
    return;
  }
  const char* dir = std::getenv("VAD_SCREENSHOT_DIR");
  if (dir && !watch->shown.seen) {
    // Drawn once the loop has taken its exposure: a look again a little later.
    watch->shown.seen = true;
    Fl::repeat_timeout(0.5, look_and_close, data);
    return;
  }
  watch->shown = {w->x(), w->y(), w->w(), w->h(), true};
  if (dir) {
    const std::string cmd = "import -window root " + std::string(dir) + "/" + watch->picture + ".png";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  press_key(w, FL_Enter);
}

}  // namespace

ShownWindow shown_modal(const std::function<void()>& show, const std::string& picture) {
  Watch watch;
  watch.picture = picture;
  Fl::add_timeout(0.3, look_and_close, &watch);
  show();
  // watch is a local, so any pending timer must be cancelled before it goes out of scope.
  Fl::remove_timeout(look_and_close, &watch);
  return watch.shown;
}
