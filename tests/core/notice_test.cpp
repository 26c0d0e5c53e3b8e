// The message windows on a small screen (1024 x 768): a notice far longer
// and wider than the screen stays inside its work area, its text wraps and
// scrolls, and its Close button is in reach; a short one stays small; a
// question answers with the index of the button pressed.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <functional>
#include <string>

#include "notice.h"
#include "test_display.h"
#include "ui_support.h"

namespace {

class NoticeWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { have_x = own_x_server(1024, 768); }
  static bool have_x;
  ShownWindow work;
  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
    Fl::screen_work_area(work.x, work.y, work.w, work.h);
  }

  // The window lies wholly on the screen's work area.
  void expect_on_screen(const ShownWindow& b, const std::string& what) const {
    EXPECT_TRUE(b.seen) << what;
    EXPECT_GE(b.x, work.x) << what;
    EXPECT_GE(b.y, work.y) << what;
    EXPECT_LE(b.x + b.w, work.x + work.w) << what << " is " << b.w << " wide";
    EXPECT_LE(b.y + b.h, work.y + work.h) << what << " is " << b.h << " tall";
  }
};
bool NoticeWindow::have_x = false;

// What a generation tells of a drawing with many open lines: hundreds of
// rows, and one row far wider than the screen.
std::string long_notice() {
  std::string text = "The drawing holds 600 open contours; they are not cut:\n";
  for (int i = 1; i <= 600; ++i)
    text += "  open line " + std::to_string(i) + " from (" + std::to_string(i * 3) + ".125, 40.5) to (" +
            std::to_string(i * 3 + 250) + ".875, 912.25) on layer CUT_OUTSIDE\n";
  for (int i = 0; i < 60; ++i) text += "layer_" + std::to_string(i) + " ";
  return text;
}

bool scrollbar_shown(Fl_Text_Display* t, bool vertical) {
  for (int i = 0; i < t->children(); ++i)
    if (auto* s = dynamic_cast<Fl_Scrollbar*>(t->child(i)))
      if ((s->type() == FL_VERTICAL) == vertical && s->visible()) return true;
  return false;
}

}  // namespace

TEST_F(NoticeWindow, LongNoticeFitsTheScreenItsTextScrollsAndCloseIsInReach) {
  const std::string text = long_notice();
  auto m = build_message(text, "i", nullptr, "Close", nullptr);
  m->win->show();
  Fl::check();
  expect_on_screen({m->win->x(), m->win->y(), m->win->w(), m->win->h(), true}, "the notice");
  // The text scrolls down, and wraps rather than scrolling sideways.
  EXPECT_TRUE(scrollbar_shown(m->text, true));
  EXPECT_FALSE(scrollbar_shown(m->text, false));
  EXPECT_GE(m->text->x(), m->icon->x() + m->icon->w());
  EXPECT_LE(m->text->x() + m->text->w(), m->win->w());
  EXPECT_LE(m->text->y() + m->text->h(), m->buttons[1]->y()) << "the text leaves the buttons free";
  // Close lies inside the window, below the text, and Return presses it.
  Fl_Button* close = m->buttons[1];
  ASSERT_NE(close, nullptr);
  EXPECT_STREQ(close->label(), "Close");
  EXPECT_GE(close->x(), 0);
  EXPECT_LE(close->x() + close->w(), m->win->w());
  EXPECT_LE(close->y() + close->h(), m->win->h());
  EXPECT_EQ(m->buttons[0], nullptr);
  EXPECT_EQ(m->buttons[2], nullptr);
  m->answer = -1;
  press_key(m->win, FL_Enter);
  EXPECT_EQ(m->answer, 1);
  EXPECT_FALSE(m->win->shown());

  // Shown and waited for as the program does, with its text all there.
  EXPECT_EQ(m->buffer->length(), static_cast<int>(text.size()));
  expect_on_screen(shown_modal([&] { show_notice(text); }, "long_notice"), "the notice shown");
  expect_on_screen(shown_modal([&] { show_warning(text); }, "long_warning"), "the warning shown");
  const ShownWindow q =
      shown_modal([&] { EXPECT_EQ(ask_question(text, "Cancel", "Replace", nullptr), 1); }, "long_question");
  expect_on_screen(q, "the question shown");
}

TEST_F(NoticeWindow, ShortNoticeStaysSmallWithoutScrollBars) {
  auto m = build_message("The job was written.", "i", nullptr, "Close", nullptr);
  m->win->show();
  Fl::check();
  EXPECT_FALSE(scrollbar_shown(m->text, true));
  EXPECT_FALSE(scrollbar_shown(m->text, false));
  EXPECT_LT(m->win->w(), 500);
  EXPECT_LT(m->win->h(), 150);
  expect_on_screen({m->win->x(), m->win->y(), m->win->w(), m->win->h(), true}, "the short notice");
  m->win->hide();
}

TEST_F(NoticeWindow, QuestionAnswersTheIndexOfItsButtonsAndZeroWhenClosed) {
  auto m = build_message("Replace the file?", "?", "Keep", "Cancel", "Replace");
  ASSERT_NE(m->buttons[0], nullptr);
  ASSERT_NE(m->buttons[1], nullptr);
  ASSERT_NE(m->buttons[2], nullptr);
  // b0 at the right, b2 at the left.
  EXPECT_GT(m->buttons[0]->x(), m->buttons[1]->x());
  EXPECT_GT(m->buttons[1]->x(), m->buttons[2]->x());
  for (int i = 0; i < 3; ++i) {
    m->win->show();
    m->answer = -1;
    m->buttons[i]->do_callback();
    EXPECT_EQ(m->answer, i);
    EXPECT_FALSE(m->win->shown());
  }
  m->win->show();
  m->answer = -1;
  m->win->do_callback();  // the close box, or Escape
  EXPECT_EQ(m->answer, 0);
  // A button without a text is left out.
  auto two = build_message("Go on?", "?", nullptr, "No", "");
  EXPECT_EQ(two->buttons[0], nullptr);
  EXPECT_NE(two->buttons[1], nullptr);
  EXPECT_EQ(two->buttons[2], nullptr);
}

// A warning or refusal is told apart from a notice at a glance: its own
// letter, black on amber, where a notice has a blue "i" on white.
TEST_F(NoticeWindow, WarningShowsItsOwnIconApartFromANotice) {
  auto notice = build_message("Saved.", "i", nullptr, "Close", nullptr);
  auto warning = build_message("The value must be a number.", WARNING_ICON, nullptr, "Close", nullptr);
  EXPECT_STREQ(notice->icon->label(), "i");
  EXPECT_STREQ(warning->icon->label(), "!");
  EXPECT_NE(warning->icon->color(), notice->icon->color());
  EXPECT_NE(warning->icon->labelcolor(), notice->icon->labelcolor());
}
