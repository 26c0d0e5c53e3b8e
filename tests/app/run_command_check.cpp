// The README's run command, scripts/run.sh, started as a new user starts it
// on a fresh checkout: its install step, its Release build into build/, the
// working folder made from data/ (here a temporary VADADEDAV_HOME) and the
// program's start, under the X server of the test run.  scripts/test.sh runs
// it after the tests' build; ctest does not, since the Release build takes
// minutes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "jobfile.h"
#include "platform.h"
#include "testutil.h"
#include "x_windows.h"

namespace {

using clock_type = std::chrono::steady_clock;

const std::string SOURCE = VAD_SOURCE_DIR;
// The first start builds the whole program: minutes, more on a small machine.
constexpr auto BUILD_TIME = std::chrono::minutes(60);
constexpr auto END_TIME = std::chrono::seconds(60);

// The exit question's buttons: "exit without saving", "save and exit".
constexpr int EXIT_WITHOUT_SAVING_X = 80, SAVE_AND_EXIT_X = 237, BUTTON_Y = 100;

struct RunResult {
  bool window_seen = false;
  int windows_at_start = 0;    // windows titled "VadAdeDav" a second after the first
  bool asked = false;          // the exit question appeared after the close box
  int exit_status = -100;      // -1: ended by a signal; -100: did not end
  std::string log;             // what run.sh printed
};

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts `bash scripts/run.sh args` with VADADEDAV_HOME=home, waits for the
// main window, closes it with the title bar's close box, answers the exit
// question (if one comes) with the button at `answer_x` and waits for the
// end.  run.sh starts the program in its own process (exec), so the
// program's windows carry the process id of the started command.
RunResult run_and_close(const std::string& home, const std::vector<std::string>& args, int answer_x) {
  RunResult r;
  Display* d = xwin::open_display();
  if (!d) return r;
  const std::string log = "run.log";
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    setenv("VADADEDAV_HOME", home.c_str(), 1);
    std::vector<std::string> words = {"bash", SOURCE + "/scripts/run.sh"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    execv("/bin/bash", argv.data());
    _exit(127);
  }
  enum { starting, closing, answered } state = starting;
  auto deadline = clock_type::now() + BUILD_TIME;
  auto last_click = clock_type::now();
  int status = 0;
  while (clock_type::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      r.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    std::vector<Window> found = xwin::find_named(d, DefaultRootWindow(d), "VadAdeDav", pid);
    if (state == starting && !found.empty()) {
      r.window_seen = true;
      // A notice at start would show as a second window of the same title.
      sleep_ms(1000);
      found = xwin::find_named(d, DefaultRootWindow(d), "VadAdeDav", pid);
      r.windows_at_start = static_cast<int>(found.size());
      if (found.size() != 1) break;
      xwin::send_close(d, found.front());
      state = closing;
      deadline = clock_type::now() + END_TIME;
    } else if (state != starting) {
      for (Window w : found) {
        if (!xwin::has_class(d, w, "VadAdeDavExit")) continue;
        // Clicked again now and then, should a click come before the
        // dialog takes events.
        if (state == closing || clock_type::now() - last_click > std::chrono::seconds(3)) {
          r.asked = true;
          sleep_ms(300);
          xwin::click(d, w, answer_x, BUTTON_Y);
          last_click = clock_type::now();
          state = answered;
        }
      }
    }
    sleep_ms(200);
  }
  if (r.exit_status == -100) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  XCloseDisplay(d);
  r.log = testutil::read_file(log);
  return r;
}

// The last lines of run.sh's output, for a failure message.
std::string tail(const std::string& text, int lines = 40) {
  std::size_t pos = text.size();
  for (int n = 0; n <= lines; ++n) {
    if (pos == 0 || (pos = text.rfind('\n', pos - 1)) == std::string::npos) return text;
  }
  return text.substr(pos + 1);
}

long mtime_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_mtime) : -1;
}

class RunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  }
};

TEST_F(RunCommand, StartsTheProgramItsBuildMadeOnTheShippedData) {
  // A program left at the place of an earlier layout is never started.
  platform::make_dirs(SOURCE + "/build");
  testutil::write_file(SOURCE + "/build/vadadedav", "#!/bin/sh\necho stale program started\nexit 0\n");
  ASSERT_EQ(chmod((SOURCE + "/build/vadadedav").c_str(), 0755), 0);
  const std::string home = platform::current_dir() + "/home";
  RunResult r = run_and_close(home, {}, EXIT_WITHOUT_SAVING_X);
  ASSERT_TRUE(r.window_seen) << "no main window \"VadAdeDav\"; run.sh ended with " << r.exit_status
                             << ", its output ends:\n" << tail(r.log);
  EXPECT_EQ(r.windows_at_start, 1) << "a message was shown at start; run.sh's output ends:\n" << tail(r.log);
  EXPECT_EQ(r.exit_status, 0) << tail(r.log);
  // The working folder holds the shipped data, and the default job folder
  // the program makes.
  for (const char* f : {"lang/lang.txt", "gcodedefinition/general.dat"})
    EXPECT_EQ(testutil::read_file(home + "/" + f), testutil::read_file(SOURCE + "/data/" + f)) << f;
  EXPECT_TRUE(platform::folder_exists(home + "/vedova"));
}

TEST_F(RunCommand, OpensTheJobFileGivenAsArgument) {
  // A job with a part, named relative to the folder run.sh is started in,
  // with a blank in its name.
  const std::string fixture = SOURCE + "/tests/io/fixtures/dxf_square_hole.jb";
  const std::string job = "jobs/square hole.jb";
  // A blank line at its end, which the reader passes over and the writer
  // never makes: the job opened is not the file's text to the letter, so
  // Exit asks, and the answer shows where the job goes.
  testutil::write_file(job, testutil::read_file(fixture) + "\n");
  struct utimbuf old_time {978307200, 978307200};  // 2001-01-01
  ASSERT_EQ(utime(job.c_str(), &old_time), 0);
  const std::string home = platform::current_dir() + "/home";
  RunResult r = run_and_close(home, {job}, SAVE_AND_EXIT_X);
  ASSERT_TRUE(r.window_seen) << "no main window \"VadAdeDav\"; run.sh ended with " << r.exit_status
                             << ", its output ends:\n" << tail(r.log);
  EXPECT_EQ(r.windows_at_start, 1) << "a message was shown at start; run.sh's output ends:\n" << tail(r.log);
  // Saved at the exit question, the job goes back to the file it came from
  // (a job not opened would go to the default job name), part and hole as
  // they were.
  EXPECT_TRUE(r.asked);
  EXPECT_EQ(r.exit_status, 0) << tail(r.log);
  EXPECT_GT(mtime_of(job), 978307200L);
  EXPECT_EQ(testutil::read_file(job), job_file_text(readfile(fixture)));
  EXPECT_EQ(readfile(job).parts.size(), 1u);
}

}  // namespace
