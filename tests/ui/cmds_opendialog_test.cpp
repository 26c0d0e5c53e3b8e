// The open-job dialog: the listing of a folder, the favourites, the part
// clipboard buttons, the preview's mapping and events, OK and the close box.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <gtest/gtest.h>

#include <cmath>

#include "cmds_fixtures.h"
#include "colors.h"
#include "drawing.h"
#include "favorites.h"
#include "jobfile.h"
#include "lang.h"
#include "notice.h"
#include "opendialog.h"
#include "openview.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "ui_support.h"

// list_job_files keeps only files whose extension matches the given one exactly, case included. It
// skips the folder named x.jb and the ".jb.bak" name, and sorts numbers by value, so job9 comes
// before job10.
TEST(OpenListing, OnlyExactJobNamesInNumericOrder) {
  const std::string dir = platform::current_dir() + "/listing";
  ASSERT_TRUE(platform::make_dirs(dir + "/x.jb"));
  for (const char* n : {"job10.jb", "b.JB", "job9.jb", "c.jb.bak", "a.jb", "d.txt", "job1.jb", "noext"})
    testutil::write_file(dir + "/" + n, "TAVRO\n");
  EXPECT_EQ(list_job_files(dir, ".jb"), (std::vector<std::string>{"a.jb", "job1.jb", "job9.jb", "job10.jb"}));
  EXPECT_EQ(list_job_files(dir, ".JB"), (std::vector<std::string>{"b.JB"}));
  // A folder that does not exist gives an empty list rather than a failure.
  EXPECT_TRUE(list_job_files(dir + "/none", ".jb").empty());
}

TEST(OpenFavorites, MissingRowAndBlankRowsAreDropped) {
  const std::vector<std::string> rows = {"/a", "  ", "/gone", "/b", "\t"};
  // favorites_without drops the row at the given index and every row that is only blanks. Index 2
  // removes "/gone", and "  " and "\t" go too, leaving {"/a", "/b"}. Removing the only row leaves
  // nothing.
  EXPECT_EQ(favorites_without(rows, 2), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(favorites_without(rows, 0), (std::vector<std::string>{"/gone", "/b"}));
  EXPECT_EQ(favorites_without({"/only"}, 0), std::vector<std::string>{});
}

TEST(OpenPreviewMapping, WheelAndRefusedViews) {
  // A wheel step of 0 keeps the half width; the test pins 1 to 10.5 and -2 to 10 / 2.1 for a half
  // of 10.
  EXPECT_DOUBLE_EQ(open_wheel_half(10, 0), 10);
  EXPECT_DOUBLE_EQ(open_wheel_half(10, 1), 10.5);
  EXPECT_DOUBLE_EQ(open_wheel_half(10, -2), 10 / 2.1);
  // A 200 by 100 pixel view centred on (50, 20) with half width 100 gives one unit per pixel. The
  // two later calls, with a zero width and NaN, must leave that mapping as it was.
  OPENWH(0, 0, 200, 100);
  OPENKALKSCALE(50, 20, 100);
  OPENKALKSCALE(1, 1, 0);    // no width: refused
  OPENKALKSCALE(1, 1, NAN);  // refused
  EXPECT_DOUBLE_EQ(OPEN_left, 100);
  EXPECT_DOUBLE_EQ(OPEN_yy2 - OPEN_yy1, 100);
  // Pixel 0 is x = 50 - 100 = -50, and the centre y of 20 sits on the middle row 50. Pixel row 100
  // maps down to 20 - 50 = -30, so pixel y grows as drawing y falls.
  EXPECT_EQ(OPENSCALEX(-50), 0);
  EXPECT_EQ(OPENSCALEY(20), 50);
  EXPECT_DOUBLE_EQ(OPENUNSCALEX(100), 50);
  EXPECT_DOUBLE_EQ(OPENUNSCALEY(100), -30);
}

namespace {

// Each test needs an X display; the dialog under test is the shared FOPEN, reset in SetUp and
// hidden in TearDown. The folder holds two.jb with two squares and plain.jb, which does not start
// with TAVRO.
class OpenDialogTest : public ::testing::Test {
 protected:
  // The virtual X server is started once for the whole suite; without it every test is skipped.
  static void SetUpTestSuite() { have_x = own_x_server(1600, 1000); }
  static bool have_x;
  std::string dir;
  std::vector<std::string> refusals;

  void SetUp() override {
    if (!have_x) GTEST_SKIP() << "no virtual X server";
    load_shipped_settings();
    refusals.clear();
    // Refusal messages are collected here instead of being shown, so the tests can check their
    // wording.
    refusal_hook = [this](const std::string& why) { refusals.push_back(why); };
    drwopen = drawing();
    drwcopy = drawing();
    dir = platform::current_dir() + "/opendialog";
    ASSERT_TRUE(platform::make_dirs(dir));
    drawing job;
    job.append(cmds_square(10, 10, 50));
    job.append(cmds_square(100, 10, 50));
    ASSERT_TRUE(save2tavro(job, dir + "/two.jb"));
    testutil::write_file(dir + "/plain.jb", "not a job\n");
    FOPEN.ext = ".jb";
    // FOPEN outlives each test, so a result, name or folder left by an earlier test would leak
    // into the next one.
    FOPEN.result = FOPEN.name = FOPEN.folder = "";
  }
  void TearDown() override { FOPEN.hide(); }
  std::vector<std::string> rows(Fl_Hold_Browser* b) {
    std::vector<std::string> r;
    // Browser lines are numbered from 1.
    for (int i = 1; i <= b->size(); ++i) r.push_back(b->text(i));
    return r;
  }
  void pick(Fl_Hold_Browser* b, int line) {
    // Selecting a line by code does not run the browser's callback, so it is fired by hand as a
    // click would.
    b->select(line);
    b->do_callback();
  }
};
bool OpenDialogTest::have_x = false;

}  // namespace

TEST_F(OpenDialogTest, StartsEmptyWithTheClipboardCountAndAUsablePreview) {
  // Zeroing the view puts it back in the state before any file click. show must still set a view
  // in which unscaling gives finite numbers.
  OPEN_left = 0;  // as before the first file click of the run
  OPEN_xx1 = OPEN_xx2 = OPEN_yy1 = OPEN_yy2 = 0;
  drwcopy.append(cmds_square(0, 0, 1));
  drwopen.append(cmds_square(0, 0, 1));
  favorites::rewrite({dir});
  FOPEN.show();
  ASSERT_TRUE(FOPEN.shown());
  EXPECT_STREQ(FOPEN.box_clip->label(), "ClipBoard:1");
  EXPECT_TRUE(drwopen.parts.empty());
  EXPECT_STREQ(FOPEN.inp_name->value(), "noname");
  EXPECT_STREQ(FOPEN.out_folder->value(), "");
  EXPECT_EQ(FOPEN.fbrw->size(), 0);
  EXPECT_EQ(rows(FOPEN.brw), std::vector<std::string>{dir});
  EXPECT_TRUE(open_view_is_set());
  EXPECT_TRUE(std::isfinite(OPENUNSCALEX(FOPEN.canv->x() + 5)));
  // The window is the screen less 100 in each direction. A screen 1600 wide gives W = 1500 and a
  // canvas 1030 wide.
  const int W = Fl::w() - 100, H = Fl::h() - 100;
  EXPECT_EQ(FOPEN.win->w(), W);
  EXPECT_EQ(FOPEN.win->h(), H);
  EXPECT_EQ(FOPEN.canv->w(), W - 470);
  EXPECT_EQ(FOPEN.fbrw->y(), (H - 100) / 2 + 45);
}

TEST_F(OpenDialogTest, FavouriteFileClickPreviewAndOk) {
  favorites::rewrite({dir});
  FOPEN.show();
  pick(FOPEN.brw, 1);
  EXPECT_STREQ(FOPEN.out_folder->value(), dir.c_str());
  EXPECT_EQ(rows(FOPEN.fbrw), (std::vector<std::string>{"plain.jb", "two.jb"}));

  // OK with the name "noname" keeps the dialog open, and says why.
  FOPEN.btn_ok->do_callback();
  EXPECT_TRUE(FOPEN.shown());
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], "No job is chosen: \"noname\" names no job file. Click a job file in the list, then press \"" +
                             L(129) + "\".");

  // plain.jb fills the name field but loads no parts into the preview.
  pick(FOPEN.fbrw, 1);  // not a job: empty preview
  EXPECT_STREQ(FOPEN.inp_name->value(), "plain.jb");
  EXPECT_TRUE(drwopen.parts.empty());
  pick(FOPEN.fbrw, 2);
  EXPECT_STREQ(FOPEN.inp_name->value(), "two.jb");
  ASSERT_EQ(drwopen.parts.size(), 2u);
  // The preview of two.jb is centred on the middle of the table, with a half width 3 percent above
  // half the table.
  EXPECT_DOUBLE_EQ(OPEN_xc, TABLE_w / 2);
  EXPECT_DOUBLE_EQ(OPEN_left, TABLE_w / 2 * 1.03);

  // The paint draws the parts in their colours.
  RecordingPainter rec;
  FOPEN.canv->paint(rec);
  EXPECT_TRUE(rec.has_text(L(119)));
  // Eight lines: four sides for each of the two squares.
  EXPECT_EQ(rec.lines_in(COLOR_ZEB_OUTSIDE).size(), 8u);

  // A left click in the first part selects it only; beside all deselects.
  const int inside_x = OPENSCALEX(30), inside_y = OPENSCALEY(30);
  FOPEN.canv->handle_event(FL_PUSH, FL_LEFT_MOUSE, inside_x, inside_y, 0);
  EXPECT_TRUE(drwopen.parts[0].selected);
  EXPECT_FALSE(drwopen.parts[1].selected);
  FOPEN.canv->handle_event(FL_PUSH, FL_LEFT_MOUSE, OPENSCALEX(80), OPENSCALEY(30), 0);
  EXPECT_FALSE(drwopen.parts[0].selected);

  // Wheel with dy = 0 keeps the view; right-button panning moves it.
  const double half = OPEN_left, xc = OPEN_xc;
  FOPEN.canv->handle_event(FL_MOUSEWHEEL, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(OPEN_left, half);
  // A 10 pixel right drag moves the centre to smaller x and keeps the zoom.
  FOPEN.canv->handle_event(FL_PUSH, FL_RIGHT_MOUSE, FOPEN.canv->x() + 100, FOPEN.canv->y() + 100, 0);
  FOPEN.canv->handle_event(FL_DRAG, FL_RIGHT_MOUSE, FOPEN.canv->x() + 110, FOPEN.canv->y() + 100, 0);
  EXPECT_LT(OPEN_xc, xc);
  EXPECT_DOUBLE_EQ(OPEN_left, half);

  // Clicking the favourite again puts the name back to "noname".
  pick(FOPEN.brw, 1);
  EXPECT_STREQ(FOPEN.inp_name->value(), "noname");
  pick(FOPEN.fbrw, 2);
  // With a real job named, OK hides the dialog and leaves the result, name and folder for the
  // caller.
  FOPEN.btn_ok->do_callback();
  EXPECT_FALSE(FOPEN.shown());
  EXPECT_EQ(FOPEN.result, "OK");
  EXPECT_EQ(FOPEN.name, "two.jb");
  EXPECT_EQ(FOPEN.folder, dir);
}

TEST_F(OpenDialogTest, ClipboardButtons) {
  favorites::rewrite({dir});
  FOPEN.show();
  pick(FOPEN.brw, 1);
  pick(FOPEN.fbrw, 2);
  FOPEN.btn_copy->do_callback();  // nothing selected
  EXPECT_TRUE(drwcopy.parts.empty());
  EXPECT_EQ(std::string(FOPEN.box_clip->label()), L(120) + "0");
  FOPEN.btn_selectall->do_callback();
  FOPEN.btn_copy->do_callback();
  // Each copy appends the selected parts again: 2 parts copied twice give 4.
  FOPEN.btn_copy->do_callback();  // copying twice copies twice
  EXPECT_EQ(drwcopy.parts.size(), 4u);
  EXPECT_EQ(std::string(FOPEN.box_clip->label()), L(120) + "4");
  FOPEN.btn_clear->do_callback();
  EXPECT_TRUE(drwcopy.parts.empty());
  EXPECT_EQ(std::string(FOPEN.box_clip->label()), L(120) + "0");
}

TEST_F(OpenDialogTest, FavouritesAddRemoveAndMissingFolders) {
  favorites::rewrite({dir, "   ", dir + "/gone", dir + "/../opendialog"});
  FOPEN.show();
  // A missing folder is dropped from the list and from the file, blank rows too.
  ASSERT_EQ(FOPEN.brw->size(), 4);
  pick(FOPEN.brw, 3);
  // The second spelling of the same folder is kept; rows are compared as text.
  EXPECT_EQ(favorites::read(), (std::vector<std::string>{dir, dir + "/../opendialog"}));
  EXPECT_EQ(rows(FOPEN.brw), (std::vector<std::string>{dir, dir + "/../opendialog"}));

  // The add button: "\" becomes "/", a folder listed already is not added twice.
  ASSERT_TRUE(platform::make_dirs(dir + "/more"));
  std::string chooser_title;
  CFileDia2::choose_folder = [&](const std::string&, const std::string& title) {
    chooser_title = title;
    // The chooser's answer has its backslash turned into "/" before it is stored.
    return dir + "\\more";
  };
  FOPEN.btn_plus->do_callback();
  EXPECT_EQ(chooser_title, L(121));
  EXPECT_STREQ(FOPEN.out_folder->value(), (dir + "/more").c_str());
  EXPECT_EQ(favorites::read().back(), dir + "/more");
  FOPEN.btn_plus->do_callback();
  // Adding the same folder again leaves three rows, and an empty answer from the chooser changes
  // nothing.
  EXPECT_EQ(favorites::read().size(), 3u);
  CFileDia2::choose_folder = [](const std::string&, const std::string&) { return std::string(); };
  FOPEN.btn_plus->do_callback();  // cancelled: nothing
  EXPECT_STREQ(FOPEN.out_folder->value(), (dir + "/more").c_str());

  // The remove button takes a row off the list only.
  FOPEN.brw->select(1);
  // Remove changes only the list; showing the dialog again reloads the three rows still in the
  // file.
  FOPEN.btn_minus->do_callback();
  EXPECT_EQ(FOPEN.brw->size(), 2);
  EXPECT_EQ(favorites::read().size(), 3u);
  FOPEN.hide();
  FOPEN.show();
  EXPECT_EQ(FOPEN.brw->size(), 3);
}

TEST_F(OpenDialogTest, CloseBoxAndCancelMeanCancel) {
  // The close box and Cancel both overwrite an earlier "OK" result with "CANCEL", and Cancel
  // leaves FOPEN.win null.
  FOPEN.result = "OK";
  FOPEN.name = "old.jb";
  FOPEN.show();
  FOPEN.win->do_callback();
  EXPECT_FALSE(FOPEN.shown());
  EXPECT_EQ(FOPEN.result, "CANCEL");
  FOPEN.show();
  FOPEN.btn_cancel->do_callback();
  EXPECT_EQ(FOPEN.result, "CANCEL");
  EXPECT_EQ(FOPEN.win, nullptr);
}
