// Starts the real program under the X server of the test run, waits for its
// main window and closes it as a user would with the title bar's close box.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform.h"
#include "testutil.h"

namespace {

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }  // windows may vanish at any time

long window_pid(Display* d, Window w) {
  Atom prop = XInternAtom(d, "_NET_WM_PID", True);
  if (prop == None) return -1;
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data) {
    if (n == 1 && format == 32) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

// Windows of process `pid` titled `name` (tests run side by side on one server).
void find_named(Display* d, Window w, const std::string& name, long pid, std::vector<Window>& out) {
  char* wname = nullptr;
  if (XFetchName(d, w, &wname) && wname) {
    if (name == wname && window_pid(d, w) == pid) out.push_back(w);
    XFree(wname);
  }
  Window root, parent;
  Window* kids = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n; ++i) find_named(d, kids[i], name, pid, out);
    if (kids) XFree(kids);
  }
}

void send_close(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
}

// The exit question (window class "VadAdeDavExit") is answered with its
// first button, "exit without saving", clicked as a user would.
bool is_exit_question(Display* d, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  bool yes = hint.res_class && std::string(hint.res_class) == "VadAdeDavExit";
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
    ev.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    ev.xbutton.same_screen = True;
    XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
  }
  XFlush(d);
}

struct RunResult {
  bool window_seen = false;
  int exit_status = -100;
};

// Runs the program with `args` in the current folder; closes each of its
// windows (message boxes too) until it ends.
RunResult run_and_close(const std::vector<std::string>& args) {
  RunResult r;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return r;
  XSetErrorHandler(ignore_x_errors);
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string prog = VAD_PROGRAM;
    argv.push_back(&prog[0]);
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      r.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      XCloseDisplay(d);
      return r;
    }
    std::vector<Window> found;
    find_named(d, DefaultRootWindow(d), "VadAdeDav", pid, found);
    if (!found.empty()) {
      r.window_seen = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (Window w : found) {
        if (is_exit_question(d, w)) {
          click(d, w, 80, 100);
        } else {
          send_close(d, w);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  XCloseDisplay(d);
  return r;
}

}  // namespace

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  }
};

TEST_F(Startup, StartsWithShippedDataShowsWindowAndEndsCleanly) {
  testutil::copy_shipped_data();
  RunResult r = run_and_close({});
  EXPECT_TRUE(r.window_seen);
  EXPECT_EQ(r.exit_status, 0);
  // The default job folder is created so that saving there works.
  EXPECT_TRUE(platform::folder_exists("vedova"));
}

TEST_F(Startup, StartsWithAJobFileArgument) {
  testutil::copy_shipped_data();
  testutil::write_file("job.jb", "TAVRO\n");
  RunResult r = run_and_close({"job.jb"});
  EXPECT_TRUE(r.window_seen);
  EXPECT_EQ(r.exit_status, 0);
}

TEST_F(Startup, StartsWithoutSettingsOrLanguageFiles) {
  // Nothing in the working folder: the notice is shown, then the window.
  RunResult r = run_and_close({});
  EXPECT_TRUE(r.window_seen);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(testutil::read_file("lang/lang.txt"), "l_english.txt\n");
}
