// Driving the real program's windows from outside, over the test run's X
// server, as a user and a window manager would: finding a process's windows
// by title, the title bar's close box, clicks on a window.
#pragma once
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace xwin {

// Opens the display named by DISPLAY (nullptr without one) and passes over
// errors about windows that vanished meanwhile.
Display* open_display();

// The windows below `top` titled `name` that process `pid` made (tests run
// side by side on one server).
std::vector<Window> find_named(Display* d, Window top, const std::string& name, long pid);

// The close box of the title bar: the window manager's WM_DELETE_WINDOW.
void send_close(Display* d, Window w);

// True when the window's class (WM_CLASS) is `res_class`.
bool has_class(Display* d, Window w, const std::string& res_class);

// A click of the first mouse button at (x, y) of the window.
void click(Display* d, Window w, int x, int y);

}  // namespace xwin
