// Every refusal of the windows in words: each case presses what a user
// presses, and the message window that appears must carry the warning icon
// and a reason of whole words, shown whole.  Nothing is hooked: the program's
// own message windows appear on the private X server.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "edit_ops.h"
#include "lang.h"
#include "machinewin.h"
#include "nestwin.h"
#include "opendialog.h"
#include "platform.h"
#include "sheetview.h"
#include "sheetview_input.h"
#include "testutil.h"
#include "ui_support_window.h"
#include "uiglobals.h"
#include "undodata.h"
#include "winconvert.h"

namespace {

// What a message window showed.
struct Shown {
  std::string icon, text;
  bool whole = false;
};

// Reads the message window on top and closes it with its Close button.
bool read_and_close(Fl_Window* w, Shown& out, const std::string& picture) {
  Fl_Text_Display* text = nullptr;
  Fl_Box* icon = nullptr;
  for (int i = 0; i < w->children(); ++i) {
    if (auto* t = dynamic_cast<Fl_Text_Display*>(w->child(i))) text = t;
    auto* b = dynamic_cast<Fl_Box*>(w->child(i));
    if (b && b->label() && std::string(b->label()).size() == 1) icon = b;
  }
  if (!text || !icon || !text->buffer()) return false;
  char* t = text->buffer()->text();
  out.text = t;
  std::free(t);
  out.icon = icon->label();
  out.whole = message_shows_whole(w);
  save_picture(w, picture);
  Fl_Widget* close = labelled_child(w, "Close");
  if (!close) return false;
  close->do_callback();
  return true;
}

// A reason in words: a sentence of several words, ending in a full stop.
bool in_words(const std::string& s) {
  int words = 0;
  bool in = false;
  for (char c : s) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter && !in) ++words;
    in = letter;
  }
  return words >= 6 && !s.empty() && s.back() == '.';
}

class Refusals : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    drw = drawing();
    und.clear();
  }
};

struct Case {
  const char* what;
  std::function<void()> press;   // shows the refusal and waits for it
  const char* says;              // a piece of the reason
  std::function<void()> after;   // closes what the case opened
};

}  // namespace

TEST_F(Refusals, EachRefusalShowsItsReasonInWordsWithTheWarningIcon) {
  const std::string dir = platform::current_dir();
  testutil::write_file("noise.dxf", std::string("0\r\x01\x02\x03") + std::string(1, '\0') + "\xff\xfe\x1b\x7f");
  const auto small_job = [] {
    drw = drawing();
    drw.append(square_with_hole(0, 0));
    drw.append(square_with_hole(20, 0));
    win->canv1->repaint_now();
  };
  const Case cases[] = {
      {"Choose machine: OK with no machine picked",
       [] {
         MACHINES.show();
         MACHINES.brw->value(0);
         CMachine::btn_ok_cb(MACHINES.btn_ok, &MACHINES);
       },
       "No machine is picked", [] { MACHINES.hide(); }},
      {"Array: letters in NX",
       [&] {
         small_job();
         drw.parts[0].selected = true;
         win->inp_nx->value("two");
         CMainWindow::grid1_cb(win->grid1, win);
         win->inp_nx->value("2");
       },
       "\"two\" is not one", [] {}},
      {"Remove contour tool in a job of short contours",
       [&] {
         small_job();
         remove_polyline_klik(5, 5);
       },
       "100 elements or more", [] {}},
      {"Remove contour tool on a part's outline",
       [&] {
         small_job();
         drw.max_entities = 100;  // as a traced drawing's
         remove_polyline_klik(10, 5);
       },
       "never the part's own outline", [] {}},
      {"Nesting: Apply with letters in Arc steps",
       [&] {
         small_job();
         winNEST.show();
         winNEST.inp_step->value("six");
         CWinNEST::btnreset_cb(winNEST.btnreset, &winNEST);
       },
       "\"six\" is not one", [] { winNEST.window->hide(); }},
      {"Nesting: Save before Nest all",
       [&] {
         small_job();
         winNEST.show();
         CWinNEST::btnsave_cb(winNEST.btnsave, &winNEST);
       },
       "Nothing to save yet", [] { winNEST.window->hide(); }},
      {"Open job: Open with the name noname",
       [] {
         FOPEN.show();
         FOPEN.inp_name->value("noname");
         FOPEN.btn_ok->do_callback();
       },
       "No job is chosen", [] { FOPEN.hide(); }},
      {"Conversion: Open before Convert",
       [] {
         winCONVERT.jb_name.clear();
         winCONVERT.show();
         CWinConvert::btn_open_cb(winCONVERT.btn_open, &winCONVERT);
       },
       "Nothing to open yet", [] { winCONVERT.hide(); }},
      {"Conversion: Check units of a file of random bytes",
       [&] {
         winCONVERT.show();
         winCONVERT.choose = [dir](const char*, const std::string&) { return dir + "/noise.dxf"; };
         CWinConvert::btn_chooseDXF_cb(winCONVERT.btn_chooseDXF, &winCONVERT);
         CWinConvert::btn_checkDXFunit_cb(winCONVERT.btn_checkDXFunit, &winCONVERT);
       },
       "it is not a text file", [] { winCONVERT.hide(); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    const std::string picture = "refusal_" + std::to_string(++n);
    answer_modals(c.press, {[&](Fl_Window* w) { return read_and_close(w, shown, picture); }});
    c.after();
    Fl::flush();
    EXPECT_EQ(shown.icon, "!") << shown.text;
    EXPECT_TRUE(shown.whole) << shown.text;
    EXPECT_TRUE(in_words(shown.text)) << shown.text;
    EXPECT_NE(shown.text.find(c.says), std::string::npos) << shown.text;
  }
}
