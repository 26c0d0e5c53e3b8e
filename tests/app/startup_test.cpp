// Starts the real program under the X server of the test run, waits for its
// main window and closes it as a user would with the title bar's close box.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform.h"
#include "testutil.h"
#include "x_windows.h"

namespace {

struct RunResult {
  bool window_seen = false;
  int exit_status = -100;
};

// Runs the program with `args` in the current folder; closes each of its
// windows (message boxes too) until it ends.  The exit question (window
// class "VadAdeDavExit") is answered with its first button, "exit without
// saving", clicked as a user would.  With `errors`, what the program
// writes to its error output goes to that file.
RunResult run_and_close(const std::vector<std::string>& args, const std::string& errors = "") {
  RunResult r;
  Display* d = xwin::open_display();
  if (!d) return r;
  pid_t pid = fork();
  if (pid == 0) {
    if (!errors.empty() && !std::freopen(errors.c_str(), "w", stderr)) _exit(126);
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
    std::vector<Window> found = xwin::find_named(d, DefaultRootWindow(d), "VadAdeDav", pid);
    if (!found.empty()) {
      r.window_seen = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (Window w : found) {
        if (xwin::has_class(d, w, "VadAdeDavExit")) {
          xwin::click(d, w, 80, 100);
        } else {
          xwin::send_close(d, w);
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

// A drawing given in place of a job opens nothing and says why, in the
// start-up warning (also written to the error output).
TEST_F(Startup, ADrawingArgumentIsRefusedInWords) {
  testutil::copy_shipped_data();
  testutil::write_file("screw.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  RunResult r = run_and_close({"screw.dxf"}, "errors.txt");
  EXPECT_TRUE(r.window_seen);
  EXPECT_EQ(r.exit_status, 0);
  const std::string said = testutil::read_file("errors.txt");
  EXPECT_NE(said.find("Job file screw.dxf:\nnothing was opened: only a job file, its name ending in \".jb\", is opened "
                      "at start; a drawing (DXF, SVG or BMP) is made into a job with File > Import DXF, SVG or BMP..."),
            std::string::npos)
      << said;
}

TEST_F(Startup, StartsWithoutSettingsOrLanguageFiles) {
  // Started in a folder that is no working folder: the notice is shown,
  // then the window, and nothing is written into the folder.
  RunResult r = run_and_close({});
  EXPECT_TRUE(r.window_seen);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(platform::file_exists("lang/lang.txt"));
  EXPECT_FALSE(platform::folder_exists("lang"));
  EXPECT_FALSE(platform::folder_exists("vedova"));
}
