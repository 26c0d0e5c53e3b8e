// The conversion dialog while a long conversion runs, under a real X
// display: the progress bar names the step, Cancel (and the window's close)
// stops the conversion instead of closing the dialog, and the dialog then
// says that no job file was written.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Tabs.H>

#include <string>
#include <vector>

#include "hatch_drawing.h"
#include "lang.h"
#include "platform.h"
#include "settings.h"
#include "test_display.h"
#include "testutil.h"
#include "textfile.h"
#include "winconvert.h"

namespace {

std::string hatch(int n) { return dxfdrawings::hatch(n, 60); }

// Watches the dialog while it converts, as a user looking at it: once the
// progress bar has named the ordering step a few times, presses the button
// (or closes the window).
struct User {
  CWinConvert* d = nullptr;
  bool by_close = false;
  int seen = 0;
  std::vector<std::string> labels;
  bool busy_while_running = false;
  static void look(void* data) {
    User* u = static_cast<User*>(data);
    if (u->d->running && u->d->progress && u->d->progress->visible()) {
      const std::string label = u->d->progress->label() ? u->d->progress->label() : "";
      if (u->labels.empty() || u->labels.back() != label) u->labels.push_back(label);
      u->busy_while_running = !u->d->tabs->active() && !u->d->btn_open->active();
      if (label.rfind("Ordering the cuts", 0) == 0 && ++u->seen == 3) {
        if (u->by_close) {
          u->d->window->do_callback();
        } else {
          u->d->btn_cancel->do_callback();
        }
        return;
      }
    }
    Fl::repeat_timeout(0.02, look, data);
  }
};

}  // namespace

TEST(ConvertDialogStop, CancelStopsALongConversionAndNothingIsWritten) {
  if (!test_display()) GTEST_SKIP() << "no X display";
  testutil::copy_shipped_data();
  readlang();
  TABLE_im = 1;
  setoptions2();
  const std::string dir = platform::current_dir();
  textfile::write_whole("big.dxf", hatch(3200));
  for (bool by_close : {false, true}) {
    textfile::write_whole("big.jb", "TAVRO\nOLD\n");
    CWinConvert d;
    std::vector<std::string> told;
    d.tell = [&told](const std::string& t) { told.push_back(t); };
    d.confirm = [](const std::string&) { return true; };
    d.choose = [&dir](const char*, const std::string&) { return dir + "/big.dxf"; };
    d.show();
    CWinConvert::btn_chooseDXF_cb(nullptr, &d);
    User u;
    u.d = &d;
    u.by_close = by_close;
    Fl::add_timeout(0.02, User::look, &u);
    CWinConvert::btn_DXF2JB_cb(nullptr, &d);
    Fl::remove_timeout(User::look, &u);
    EXPECT_EQ(u.seen, 3) << by_close;
    ASSERT_FALSE(u.labels.empty());
    EXPECT_EQ(u.labels.back(), "Ordering the cuts ... (" + L(162) + " stops the conversion)");
    EXPECT_TRUE(u.busy_while_running);
    // The dialog stays, says what happened, and offers nothing to open.
    EXPECT_TRUE(d.shown());
    EXPECT_FALSE(d.running);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The conversion was stopped: no job file was written. The job file " + dir +
                           "/big.jb is left as it was.");
    EXPECT_EQ(d.jb_name, "");
    EXPECT_EQ(textfile::read_whole("big.jb"), "TAVRO\nOLD\n");
    EXPECT_FALSE(d.progress->visible());
    EXPECT_TRUE(d.tabs->active());
    // Now Cancel closes the dialog again.
    CWinConvert::btn_cancel_cb(nullptr, &d);
    EXPECT_FALSE(d.shown());
    EXPECT_FALSE(d.result);
  }
}
