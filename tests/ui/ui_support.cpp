/*
 * Test helpers for the main window and sheet view. RecordingPainter turns each draw call into a
 * PaintOp stamped with the colour, line style and font current at that moment, and tests then
 * filter the ops by kind, colour or text. Other helpers build a square part with a hole, reset the
 * globals the paint reads, and start one Xvfb per process with DISPLAY pointed at it, stopped at
 * exit. answer_modals drives modal dialogs with a 0.05 s timer that offers the top modal window to
 * scripted handlers in order. Small functions find labelled children, send keys and check that a
 * message window shows its text whole.
 */
#include "ui_support.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <string>

#include "colors.h"
#include "lang.h"
#include "settings.h"
#include "testutil.h"
#include "uiglobals.h"

// color, line_style and font only set cur_* fields and make no op of their own, so each recorded
// op carries the state set by the last of those calls.
void RecordingPainter::add(const char* kind, int a, int b, int c, int d, const std::string& t) {
  PaintOp op;
  op.kind = kind;
  op.a = a;
  op.b = b;
  op.c = c;
  op.d = d;
  op.text = t;
  op.color = cur_color;
  op.style = cur_style;
  op.width = cur_width;
  op.font_size = cur_font;
  ops.push_back(op);
}

// Copies are returned in draw order; a kind never drawn gives an empty vector.
std::vector<PaintOp> RecordingPainter::of(const std::string& kind) const {
  std::vector<PaintOp> out;
  for (const PaintOp& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// Only "line" ops count, and the colour is compared by exact value.
std::vector<PaintOp> RecordingPainter::lines_in(unsigned color) const {
  std::vector<PaintOp> out;
  for (const PaintOp& op : ops)
    if (op.kind == "line" && op.color == color) out.push_back(op);
  return out;
}

bool RecordingPainter::has_text(const std::string& s) const {
  for (const PaintOp& op : ops)
    if (op.kind == "text" && op.text == s) return true;
  return false;
}

namespace {
// std::to_string prints six decimals, so 5 becomes "5.000000".
std::string fx(double v) { return std::to_string(v); }
std::string line_text(double x1, double y1, double x2, double y2) {
  return fx(x1) + " " + fx(y1) + " 0 " + fx(x2) + " " + fx(y2) + " 0 D";
}
}  // namespace

part square_with_hole(double ox, double oy) {
  part p;
  polyline hole;
  hole.cut_type = "INSIDE";
  // The lead (ox + 7, oy + 5) lies on the hole, two units right of its centre (ox + 5, oy + 5).
  hole.append(entity(fx(ox + 5) + " " + fx(oy + 5) + " 0 2 0 + K"));
  hole.lead_x = ox + 7;
  hole.lead_y = oy + 5;
  polyline outside;
  outside.cut_type = "OUTSIDE";
  // Five corners close the square: entry i + 1 ends segment i, so the loop runs to 3 and the last
  // segment returns to (ox, oy).
  const double xs[] = {ox, ox, ox + 10, ox + 10, ox};
  const double ys[] = {oy, oy + 10, oy + 10, oy, oy};
  for (int i = 0; i < 4; ++i) outside.append(entity(line_text(xs[i], ys[i], xs[i + 1], ys[i + 1])));
  outside.lead_x = ox;
  outside.lead_y = oy + 5;
  p.append(hole);
  p.append(outside);
  return p;
}

void reset_view_state() {
  v_cb1 = v_cb2 = v_cb3 = v_cb4 = v_cb5 = v_cb6 = v_cb7 = 0;
  blackbackground = true;
  gALARM = false;
  GPL = true;
  p24 = 24;
  tb = 55;
}

// The shipped data is copied first, and the language, options and colours are then read in this
// order.
void load_shipped_settings() {
  testutil::copy_shipped_data();
  readlang();
  setoptions();
  setcolors(0);
}

namespace {
// -1 means this process has started no server.
pid_t xvfb_pid = -1;
void stop_x_server() {
  // Reaping with waitpid and resetting the pid makes a second call do nothing.
  if (xvfb_pid > 0) {
    kill(xvfb_pid, SIGTERM);
    waitpid(xvfb_pid, nullptr, 0);
    xvfb_pid = -1;
  }
}
}  // namespace

namespace {
// Starts Xvfb on display `number` and waits (up to a minute, for a busy
// machine) until it says it is ready.  False when it ended instead, as it
// does at once when the display is taken.
bool start_x_server(int number, int w, int h) {
  // With -displayfd, Xvfb writes its display number and a newline to the pipe's write end once it
  // is ready.
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string display = ":" + std::to_string(number);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // execlp returns only on failure; _exit skips the atexit handlers and stdio buffers the child
    // inherited from the test.
    _exit(127);
  }
  // With the write end closed here, read returns 0 as soon as the child ends without writing.
  close(fds[1]);
  std::string ready;
  pollfd pfd{fds[0], POLLIN, 0};
  // Each byte may take up to 60 s. For example, "1000\n" leaves ready as "1000".
  while (poll(&pfd, 1, 60000) > 0) {
    char ch;
    if (read(fds[0], &ch, 1) != 1 || ch == '\n') break;
    ready += ch;
  }
  close(fds[0]);
  // An empty result means the server ended or timed out; it is killed and reaped.
  if (ready.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
  }
  xvfb_pid = pid;
  // This runs only on success, and own_x_server returns early afterwards, so the handler is
  // registered once.
  std::atexit(stop_x_server);
  setenv("DISPLAY", (":" + ready).c_str(), 1);
  return true;
}
}  // namespace

// Every window test process starts its own server.  Left to pick a free
// display itself (-displayfd alone), each server tries :0, :1 ... in turn
// and waits seconds on the lock file of every one started at the same
// moment, so on a busy machine a start took longer than any wait and the
// window tests were skipped.  A display number of its own (from the process
// id, another one on a clash) starts at once.
bool own_x_server(int w, int h) {
  if (xvfb_pid > 0) return true;
  for (long attempt = 0; attempt < 20; ++attempt) {
    // For example, pid 2 on attempt 0 gives 1000 + 15838 = 16838. Numbers always lie in
    // 1000..50999.
    const int number = 1000 + static_cast<int>((static_cast<long>(getpid()) * 7919 + attempt * 104729) % 50000);
    if (start_x_server(number, w, h)) return true;
  }
  ADD_FAILURE() << "no private X server (Xvfb) could be started";
  return false;
}

void save_picture(Fl_Window* win, const std::string& name) {
  const char* dir = std::getenv("VAD_WINDOW_PICTURES");
  if (!dir) return;
  // Ten waits of 0.05 s give the window up to half a second to be mapped and exposed.
  for (int i = 0; i < 10; ++i) Fl::wait(0.05);  // mapped and exposed
  win->redraw();
  Fl::flush();
  win->make_current();
  // fl_read_image returns w × h RGB pixels, 3 bytes each, top row first, which is the P6 layout.
  std::unique_ptr<unsigned char[]> rgb(fl_read_image(nullptr, 0, 0, win->w(), win->h()));
  std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << win->w() << " " << win->h() << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.get()), static_cast<std::streamsize>(win->w()) * win->h() * 3);
}

namespace {

struct ModalScript {
  std::vector<ModalHandler> handlers;
  // next is the index of the handler to offer next.
  std::size_t next = 0;
};

void modal_tick(void* d) {
  auto* s = static_cast<ModalScript*>(d);
  // Once every handler is used, the timer is not rescheduled.
  if (s->next >= s->handlers.size()) return;
  if (Fl_Window* m = Fl::modal())
    if (s->handlers[s->next](m)) ++s->next;
  Fl::repeat_timeout(0.05, modal_tick, d);
}

}  // namespace

void answer_modals(const std::function<void()>& action, std::vector<ModalHandler> handlers) {
  // s lives on this stack; the timeout is removed before return. action must run the event loop
  // for ticks to fire.
  ModalScript s{std::move(handlers)};
  Fl::add_timeout(0.05, modal_tick, &s);
  action();
  Fl::remove_timeout(modal_tick, &s);
  EXPECT_EQ(s.next, s.handlers.size()) << "a window expected by the test did not appear";
}

Fl_Widget* labelled_child(Fl_Window* w, const std::string& label) {
  for (int i = 0; i < w->children(); ++i)
    if (w->child(i)->label() && label == w->child(i)->label()) return w->child(i);
  return nullptr;
}

void key_in_window(Fl_Window* w, int key) {
  Fl::e_keysym = key;
  Fl::e_state = 0;
  // Only Enter carries text ("\r"); other keys send none and no modifier state.
  Fl::e_text = const_cast<char*>(key == FL_Enter ? "\r" : "");
  Fl::e_length = key == FL_Enter ? 1 : 0;
  Fl::handle(FL_KEYBOARD, w);
}

// Without any Fl_Text_Display child the answer is false.
bool message_shows_whole(Fl_Window* w) {
  bool found = false;
  for (int i = 0; i < w->children(); ++i) {
    auto* t = dynamic_cast<Fl_Text_Display*>(w->child(i));
    if (!t) continue;
    found = true;
    for (int k = 0; k < t->children(); ++k)
      if (auto* b = dynamic_cast<Fl_Scrollbar*>(t->child(k)))
        if (b->visible()) return false;
    if (t->x() + t->w() > w->w() || t->y() + t->h() > w->h()) return false;
  }
  return found;
}
