// Window tests on the test run's shared X server (DISPLAY): the connection
// is opened here, for the toolkit, with retries.  Left to the toolkit, the
// first window opens it once and ends the process when the server does not
// answer at that moment, which on a busy machine it now and then does not.
#pragma once

// True when the toolkit holds a connection to the display named by DISPLAY
// (tried for up to a minute; a failure then is a test failure); false only
// when DISPLAY is not set, for runs without a server.
bool test_display();

#include <functional>
#include <string>

class Fl_Input;
class Fl_Widget;

// Types `text` into a field as the user does: the field takes the focus,
// its text is selected and replaced key by key (keys the field refuses are
// dropped, as on the keyboard; an empty text deletes the selection).
void type_into(Fl_Input* in, const std::string& text);
// A key pressed in the window of `w`, going to the widget that has the
// focus: FL_Tab moves the focus on, FL_Enter ends a field.
void press_key(Fl_Widget* w, int key);
// A left click in the middle of a widget: push and release.
void click(Fl_Widget* w);

// Where a modal window stood on the screen.
struct ShownWindow {
  int x = 0, y = 0, w = 0, h = 0;
  bool seen = false;
};
// Runs `show`, which opens a modal window and waits until it is closed: once
// the window is on the screen its place and size are taken (and a picture of
// the whole screen saved as `picture`.png, when VAD_SCREENSHOT_DIR names a
// folder), and Return closes it.
ShownWindow shown_modal(const std::function<void()>& show, const std::string& picture);
