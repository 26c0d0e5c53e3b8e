// The main window's text command on a virtual screen: the text window
// renders a text with hb-view, frames it and adds it to the job, and the
// command cleans the added contours up when the window's box says so.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "fontcmd.h"
#include "fontwin.h"
#include "globals.h"
#include "glyphclip.h"
#include "job_cmds.h"
#include "lang.h"
#include "mainwindow.h"
#include "platform.h"
#include "settings.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "undodata.h"

namespace {

// Steps the text window takes while the command waits for it.
std::function<void()> window_steps;
void run_steps(void*) {
  if (!winFONTS.shown()) {
    Fl::repeat_timeout(0.05, run_steps);
    return;
  }
  window_steps();
}

int entities_of(const part& p) {
  int n = 0;
  for (const polyline& pl : p.polylines) n += static_cast<int>(pl.entities.size());
  return n;
}

class FontCommand : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    gcurfolder = platform::current_dir();
    TABLE_im = 0;
    setoptions2();
    clipperscale = 1000;
    drw.remove_all();
    drw.append(square_with_hole(100, 100));
    und.clear();
    tacke.clear();
    reports.clear();
    jobcmd::report = [](const std::string& t) { reports.push_back(t); };
    told.clear();
    winFONTS.tell = [](const std::string& t) { told.push_back(t); };
  }
  void TearDown() override { winFONTS.tell = nullptr; }
  inline static std::vector<std::string> reports, told;
  // Runs the command through its menu item with `steps` done in the window.
  void run(std::function<void()> steps) {
    window_steps = std::move(steps);
    Fl::add_timeout(0.05, run_steps);
    const Fl_Menu_Item* item = win->menu_bar->find_item(L(19).c_str());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->active());
    item->do_callback(win->menu_bar, item->user_data());
  }
  static void render_frame_add(bool cleanup) {
    winFONTS.inp_text->value("AB8");
    CWinFonts::btn_generate_cb(winFONTS.btn_generate, &winFONTS);
    CWinFonts::btn_sq1_cb(winFONTS.btn_sq1, &winFONTS);
    winFONTS.chk_cleanup->value(cleanup ? 1 : 0);
    CWinFonts::btn_plus_cb(winFONTS.btn_plus, &winFONTS);
  }
};

}  // namespace

TEST_F(FontCommand, AddedTextBecomesAPartAndIsCleanedUpOnRequest) {
  // The plate gets a second hole, small enough for the clean-up's limit
  // (area 0.031, the limit 0.0625 in inch).
  polyline small;
  small.cut_type = "INSIDE";
  small.append(entity("103 103 0 0.1 0 + K"));
  drw.parts[0].polylines.insert(drw.parts[0].polylines.begin(), small);
  drw.parts[0].selected = true;
  run([] { render_frame_add(false); });
  ASSERT_EQ(drw.parts.size(), 2u);
  EXPECT_FALSE(winFONTS.added);
  EXPECT_FALSE(drw.parts[0].selected);  // every part deselected
  EXPECT_FALSE(drw.parts[1].selected);
  EXPECT_EQ(drw.parts[1].polylines.size(), 6u);  // frame and five counters
  EXPECT_FALSE(ssss.empty());
  // The window said that the letters went into the frame.
  EXPECT_EQ(told, std::vector<std::string>{merged_letters_notice(3, true)});
  const int raw = entities_of(drw.parts[1]);
  // The undo history holds the job as it was before the command.
  ASSERT_FALSE(und.empty());
  drawing before = und.undo();
  EXPECT_EQ(before.parts.size(), 1u);

  EXPECT_TRUE(reports.empty());

  // With the clean-up box the command thins the short chords of the curves
  // of the text it adds, and of nothing else: the plate keeps its small
  // hole and the text added before keeps every node.  It says what it
  // removed.
  run([] { render_frame_add(true); });
  ASSERT_EQ(drw.parts.size(), 3u);
  EXPECT_TRUE(winFONTS.added);
  EXPECT_EQ(drw.parts[2].polylines.size(), 6u);
  EXPECT_LT(entities_of(drw.parts[2]), raw);
  EXPECT_GT(entities_of(drw.parts[2]), 20);
  EXPECT_EQ(drw.parts[0].polylines.size(), 3u);
  EXPECT_EQ(drw.parts[1].polylines.size(), 6u);
  EXPECT_EQ(entities_of(drw.parts[1]), raw);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "The clean-up of the added text removed " + std::to_string(raw - entities_of(drw.parts[2])) +
                            " nodes of its curves.");

  // Closing without an add changes nothing and cleans nothing.
  const int kept = entities_of(drw.parts[1]);
  run([] { CWinFonts::btn_close_cb(winFONTS.btn_close, &winFONTS); });
  EXPECT_EQ(drw.parts.size(), 3u);
  EXPECT_FALSE(winFONTS.added);
  EXPECT_EQ(entities_of(drw.parts[1]), kept);
}
