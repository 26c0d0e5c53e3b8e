/*
 * Finds and drives another process's X windows from outside. open_display installs a handler that
 * ignores every X error, so queries on windows that close meanwhile do not end the test.
 * find_named walks the window tree depth first from a given window and keeps those whose title and
 * _NET_WM_PID both match. send_close and click deliver synthetic events with XSendEvent and flush
 * at once, so the events reach the server before the caller waits.
 */
#include "x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace xwin {

namespace {

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }  // windows may vanish at any time

long window_pid(Display* d, Window w) {
  Atom prop = XInternAtom(d, "_NET_WM_PID", True);
  // With True, XInternAtom returns None instead of creating the atom; then no window can carry a
  // pid.
  if (prop == None) return -1;
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data) {
    // Xlib returns format-32 property data as an array of longs, hence the unsigned long read.
    if (n == 1 && format == 32) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

void collect_named(Display* d, Window w, const std::string& name, long pid, std::vector<Window>& out) {
  char* wname = nullptr;
  if (XFetchName(d, w, &wname) && wname) {
    // The pid is fetched only for windows whose title already matches.
    if (name == wname && window_pid(d, w) == pid) out.push_back(w);
    XFree(wname);
  }
  Window root, parent;
  Window* kids = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    // Children are searched even under unnamed windows, so titled windows nested at any depth are
    // found.
    for (unsigned i = 0; i < n; ++i) collect_named(d, kids[i], name, pid, out);
    if (kids) XFree(kids);
  }
}

}  // namespace

Display* open_display() {
  Display* d = XOpenDisplay(nullptr);
  if (d) XSetErrorHandler(ignore_x_errors);
  return d;
}

std::vector<Window> find_named(Display* d, Window top, const std::string& name, long pid) {
  std::vector<Window> out;
  collect_named(d, top, name, pid, out);
  return out;
}

void send_close(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  // WM_DELETE_WINDOW in the first data slot is what a window manager sends for the close box; the
  // receiving program decides what closing means.
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
}

bool has_class(Display* d, Window w, const std::string& res_class) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  bool yes = hint.res_class && res_class == hint.res_class;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return yes;
}

void click(Display* d, Window w, int x, int y) {
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent ev{};
    ev.xbutton.type = type;
    ev.xbutton.display = d;
    ev.xbutton.window = w;
    ev.xbutton.root = DefaultRootWindow(d);
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.button = Button1;
    // The release reports Button1 as held, as a real release event does.
    ev.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    ev.xbutton.same_screen = True;
    // With propagate True, the event is passed up to the first ancestor that selects this mask
    // when w does not.
    XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
  }
  XFlush(d);
}

}  // namespace xwin
