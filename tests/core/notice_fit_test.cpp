// The message windows show their whole text whenever the screen has room for
// it: on a small (1024 x 768) and a usual (1600 x 1000) screen, each notice
// the program gives is laid out in as many rows as it has lines, every row
// inside the box, without a scroll bar, and a path is never broken inside a
// name.  Only a text taller than the screen scrolls.  Built once for each
// screen size (SCREEN_W, SCREEN_H).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "notice.h"
#include "test_display.h"
#include "ui_support.h"

#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define NOTICE_SUITE CAT(NoticeFits, SCREEN_W)

namespace {

class NOTICE_SUITE : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { have_x = own_x_server(SCREEN_W, SCREEN_H); }
  static bool have_x;
  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
  }
};
bool NOTICE_SUITE::have_x = false;

bool vertical_scroll_bar(Fl_Text_Display* t) {
  for (int i = 0; i < t->children(); ++i)
    if (auto* s = dynamic_cast<Fl_Scrollbar*>(t->child(i)))
      if (s->type() == FL_VERTICAL && s->visible()) return true;
  return false;
}

int lines_of(const std::string& s) {
  int n = 1;
  for (char c : s) n += c == '\n';
  return n;
}

struct Notice {
  const char* what;
  std::string text;
  const char* b0;
  const char* b1;
  const char* b2;
};

// Notices of the kinds the program gives, at their real lengths.
std::vector<Notice> program_notices() {
  const std::string home = "/home/newcomer/vadadedav";
  std::string left_out;
  for (int i = 1; i <= 3; ++i)
    left_out += "\n  line " + std::to_string(40 * i) + ": a part whose BEGINPART line is damaged was left out";
  return {
      {"where-to-write question",
       "The folder /usr/share/librecad/library/misc is a system folder: it is not written into.\n"
       "The job cannot be written beside the drawing.\n\nWrite it to the working folder\n" +
           home + "/vedova\nor choose a folder?",
       "Cancel", "Write it there", "Choose a folder..."},
      {"damaged job", "Parts of the job file could not be read and were left out:" + left_out, nullptr, "Close",
       nullptr},
      {"G-code saved", "The G-code was saved to\n" + home + "/vedova/screw.nc", nullptr, "Close", nullptr},
      {"two lines", "The job was written.\nIts parts are on the sheet.", nullptr, "Close", nullptr},
      {"merged letters",
       "3 letters lie inside the frame or touch it: \"Add to frame\" merged them into the frame.\n"
       "The part is the frame, with only the letters' holes (their counters) cut out;\n"
       "no letter is cut on its own.\n\n"
       "To cut the letters out of the frame instead: Undo, open the text window again,\n"
       "render the text, press \"Holes\" and then \"Add to frame\": the frame becomes a plate\n"
       "with the letters cut out. The islands of letters such as O or A fall out;\n"
       "to keep one, first draw a narrow bridge across its letter with \"Bridge\".",
       nullptr, "Close", nullptr},
      {"unit warning",
       "Warning: the machine Plasma-1 selects G20 (inches), but this job is in millimetres: the machine would "
       "read every coordinate in the wrong unit. Choose a machine for millimetres before cutting.\n\n"
       "Save this program all the same?",
       "Cancel", "Save", nullptr},
  };
}

// The rows the text display lays the text out in, wrapped lines counted.
int rows_shown(Fl_Text_Display* t) {
  const int end = t->buffer()->length();
  int rows = 0;
  for (int pos = 0; pos < end; pos = t->skip_lines(pos, 1, true)) ++rows;
  return rows;
}

// The rows that fit the text display's box, whole.
int rows_room(Fl_Text_Display* t) {
  fl_font(t->textfont(), t->textsize());
  return (t->h() - Fl::box_dh(t->box()) - 2) / fl_height();
}

// Whether every line of the text fits the screen's width with room to spare.
bool lines_fit_screen(const std::string& text) {
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int w = 0, h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return w < Fl::w() - 150;
}

}  // namespace

TEST_F(NOTICE_SUITE, EveryNoticeShowsItsWholeTextWithoutAScrollBar) {
  for (const Notice& n : program_notices()) {
    auto m = build_message(n.text, "i", n.b0, n.b1, n.b2);
    m->win->show();
    Fl::check();
    const int rows = rows_shown(m->text);
    EXPECT_FALSE(vertical_scroll_bar(m->text)) << n.what;
    EXPECT_LE(rows, rows_room(m->text)) << n.what << ": " << rows << " rows in a box for " << rows_room(m->text);
    // A line that fits the screen's width is never broken.
    if (lines_fit_screen(n.text)) { EXPECT_EQ(rows, lines_of(n.text)) << n.what << ": a line was broken"; }
    EXPECT_LE(m->text->y() + m->text->h(), m->buttons[1]->y()) << n.what;
    EXPECT_LE(m->win->w(), Fl::w()) << n.what;
    EXPECT_LE(m->win->h(), Fl::h()) << n.what;
    save_picture(m->win, std::string(n.what) + "_" + std::to_string(SCREEN_W));
    m->win->hide();
    // As the program shows it, on the screen.
    const ShownWindow shown = shown_modal([&] { show_notice(n.text); }, std::string("notice_") + n.what);
    EXPECT_TRUE(shown.seen) << n.what;
    EXPECT_LE(shown.y + shown.h, Fl::h()) << n.what;
  }
}

TEST_F(NOTICE_SUITE, ALongLineWrapsAtWordsAndTheWholeTextIsShown) {
  std::string text = "The drawing's layers:";
  for (int i = 0; i < 40; ++i) text += " layer_" + std::to_string(i);
  text += "\nNone of them is cut.";
  auto m = build_message(text, "i", nullptr, "Close", nullptr);
  m->win->show();
  Fl::check();
  EXPECT_FALSE(vertical_scroll_bar(m->text));
  EXPECT_LE(rows_shown(m->text), rows_room(m->text));
  EXPECT_GT(rows_shown(m->text), 2) << "the long line is wrapped";
  m->win->hide();
}

TEST_F(NOTICE_SUITE, OnlyATextTallerThanTheScreenScrolls) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "open line " + std::to_string(i) + "\n";
  auto m = build_message(text, "i", nullptr, "Close", nullptr);
  m->win->show();
  Fl::check();
  EXPECT_TRUE(vertical_scroll_bar(m->text));
  EXPECT_LE(m->win->h(), Fl::h());
  m->win->hide();
}
