// The name-and-folder dialog under the test X server, driven through its
// own callbacks as the buttons would call them.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>

#include <cstdlib>
#include <string>
#include <vector>

#include "lang.h"
#include "newfile_dialog.h"
#include "platform.h"
#include "testutil.h"
#include "test_display.h"

// Fixture for the dialog: each test starts from the same proposed name and folder with an empty
// result, and every text the dialog reports is collected in messages instead of being shown, so
// tests can check it word for word.
class NewFileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_display()) GTEST_SKIP() << "no X display";
    // The static flag runs the data copy and readlang only in the first test of the process; later
    // tests use the language table that stays loaded, so L() gives the same labels throughout.
    static bool lang_read = false;
    if (!lang_read) {
      testutil::copy_shipped_data();
      readlang();
      lang_read = true;
    }
    d.name = "noname.jb";
    d.folder = "C:/vedova";
    d.result.clear();
    messages.clear();
    // report is shared by every CNewFile, and the lambda captures this fixture, so it is set again
    // in each SetUp to point at the current test's vector.
    CNewFile::report = [this](const std::string& t) { messages.push_back(t); };
  }
  void TearDown() override {
    d.hide();
    Fl::check();  // lets the toolkit delete the hidden window
  }
  CNewFile d;
  std::vector<std::string> messages;
};

TEST_F(NewFileDialog, ShowsTheProposedNameFolderAndFavourites) {
  testutil::write_file("favorites.txt", "/tmp\n/mnt/j@bs\n");
  d.show();
  ASSERT_TRUE(d.is_shown());
  EXPECT_STREQ(d.win->label(), "File name and folder");
  EXPECT_EQ(d.win->w(), 690);
  EXPECT_EQ(d.win->h(), 550);
  EXPECT_EQ(d.win->y(), 150);
  EXPECT_STREQ(d.inp_name->value(), "noname.jb");
  EXPECT_STREQ(d.out_folder->value(), "C:/vedova");
  // Each non-empty line of favorites.txt is one browser row, counted from 1: row 2 is the second
  // line.
  ASSERT_EQ(d.brw->size(), 2);
  EXPECT_STREQ(d.brw->text(2), "/mnt/j@bs");
  EXPECT_EQ(d.btn_ok->x(), 550);
  EXPECT_EQ(d.btn_cancel->y(), 500);
}

TEST_F(NewFileDialog, FavouriteRowFillsTheFolderAndOkReturnsNameAndFolder) {
  testutil::write_file("favorites.txt", "/tmp\n/mnt/j@bs\n");
  d.show();
  d.brw->value(2);
  // Setting the browser value alone fills nothing; the callback is called as a click would call
  // it, and it copies the row's text into the folder field.
  CNewFile::brw_cb(d.brw, &d);
  EXPECT_STREQ(d.out_folder->value(), "/mnt/j@bs");
  d.inp_name->value("plate.jb");
  CNewFile::btn_ok_cb(d.btn_ok, &d);
  EXPECT_FALSE(d.is_shown());
  EXPECT_EQ(d.result, "OK");
  EXPECT_EQ(d.name, "plate.jb");
  EXPECT_EQ(d.folder, "/mnt/j@bs");
}

TEST_F(NewFileDialog, CancelAndTheCloseBoxKeepTheCallersValues) {
  for (int close_box = 0; close_box < 2; ++close_box) {
    d.result = "OK";  // from an earlier use
    d.show();
    d.inp_name->value("typed.jb");
    d.out_folder->value("/elsewhere");
    // do_callback on the window is what the window's close box triggers; it must end exactly like
    // Cancel, leaving name and folder as set in SetUp.
    if (close_box)
      d.win->do_callback();
    else
      CNewFile::btn_cancel_cb(d.btn_cancel, &d);
    Fl::check();
    EXPECT_FALSE(d.is_shown());
    EXPECT_EQ(d.result, "CANCEL") << close_box;
    EXPECT_EQ(d.name, "noname.jb");
    EXPECT_EQ(d.folder, "C:/vedova");
  }
}

// Keys as a user gives them, typing in the name field: Return is OK (a file
// that exists is asked about after, with Cancel the default), Escape is
// Cancel.
TEST_F(NewFileDialog, ReturnInTheNameFieldIsOkAndEscapeIsCancel) {
  const struct {
    int key;
    const char* text;
    const char* result;
  } keys[] = {{FL_Enter, "\r", "OK"}, {FL_Escape, "\033", "CANCEL"}};
  for (const auto& k : keys) {
    d.result = "";
    d.show();
    d.inp_name->value("plate.jb");
    d.out_folder->value("/tmp");
    // Focus goes to the name field first so that the key, delivered through the window, reaches
    // that input as if typed there.
    d.inp_name->take_focus();
    Fl::e_keysym = k.key;
    Fl::e_text = const_cast<char*>(k.text);
    Fl::e_length = 1;
    Fl::e_state = 0;
    // The event globals set above (key symbol, its text, length and no modifiers) make up one key
    // press for Fl::handle.
    Fl::handle(FL_KEYBOARD, d.win);
    Fl::check();
    EXPECT_FALSE(d.is_shown()) << k.result;
    EXPECT_EQ(d.result, k.result);
    // Hidden before the next key so that show builds a fresh window.
    d.hide();
  }
  // Only Return returned a name; Escape left plate.jb from the Return pass untouched.
  EXPECT_EQ(d.name, "plate.jb");
}

TEST_F(NewFileDialog, AnEmptyNameOrFolderIsRefusedAndTheDialogStaysOpen) {
  platform::remove_file("favorites.txt");
  d.show();
  EXPECT_EQ(d.brw->size(), 0);  // no favorites.txt: an empty list
  // Each refusal says what is missing, naming the field or the button.
  for (const char* typed : {"", "   "}) {
    messages.clear();
    // A name of blanks only is refused like an empty one.
    d.inp_name->value(typed);
    CNewFile::btn_ok_cb(d.btn_ok, &d);
    EXPECT_TRUE(d.is_shown());
    EXPECT_EQ(d.result, "");
    EXPECT_EQ(d.name, "noname.jb");
    ASSERT_EQ(messages.size(), 1u) << '"' << typed << '"';
    EXPECT_NE(messages[0].find(L(111)), std::string::npos) << messages[0];
  }
  messages.clear();
  d.inp_name->value("a.jb");
  d.out_folder->value("");
  CNewFile::btn_ok_cb(d.btn_ok, &d);
  EXPECT_TRUE(d.is_shown());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("folder"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(L(113)), std::string::npos) << messages[0];
  messages.clear();
  // Backslashes become forward slashes in the field, and OK returns the folder in that form.
  d.set_folder_field("C:\\jobs\\steel");
  EXPECT_STREQ(d.out_folder->value(), "C:/jobs/steel");
  CNewFile::btn_ok_cb(d.btn_ok, &d);
  EXPECT_EQ(d.result, "OK");
  EXPECT_EQ(d.folder, "C:/jobs/steel");
  EXPECT_TRUE(messages.empty());
}

TEST_F(NewFileDialog, TheFolderChooserStartsInAnExistingFolder) {
  d.folder = ".";
  d.show();
  // "." exists, so the chooser opens there; a folder not found on the test machine is replaced by
  // some other, non-empty start.
  EXPECT_EQ(d.chooser_start(), ".");
  d.out_folder->value("C:/vedova");
  EXPECT_FALSE(d.chooser_start().empty());
  EXPECT_NE(d.chooser_start(), "C:/vedova");
}

TEST_F(NewFileDialog, ShowingAgainBuildsANewWindow) {
  d.show();
  CNewFile::btn_cancel_cb(d.btn_cancel, &d);
  Fl::check();
  d.name = "second.jb";
  // Cancel deleted the old window, so this show builds a new one that reads the current name.
  d.show();
  EXPECT_STREQ(d.inp_name->value(), "second.jb");
}

TEST_F(NewFileDialog, AFolderOfTheInstalledSystemIsRefusedWithTheReason) {
  d.show();
  d.inp_name->value("part.nc");
  // Each of these is refused with the full reason; the current directory below is accepted.
  for (const char* folder : {"/usr/share/librecad/library/misc", "/usr", "/"}) {
    messages.clear();
    d.set_folder_field(folder);
    CNewFile::btn_ok_cb(d.btn_ok, &d);
    EXPECT_TRUE(d.is_shown()) << folder;
    EXPECT_EQ(d.result, "") << folder;
    ASSERT_EQ(messages.size(), 1u) << folder;
    EXPECT_EQ(messages[0], std::string("The folder ") + folder +
                               " belongs to the installed system (a folder of its programs and packages). Choose a "
                               "folder of your own with \"" + L(113) + "\" or from the list.");
  }
  messages.clear();
  d.set_folder_field(platform::current_dir());
  CNewFile::btn_ok_cb(d.btn_ok, &d);
  EXPECT_EQ(d.result, "OK");
  EXPECT_TRUE(messages.empty());
}
