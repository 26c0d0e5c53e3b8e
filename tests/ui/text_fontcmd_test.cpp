// The main window's text command on a virtual screen: the text window
// renders a text with hb-view, frames it and adds it to the job, and the
// command cleans the added contours up when the window's box says so.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Radio_Button.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing.h"
#include "fontcanvas.h"
#include "fontcmd.h"
#include "fontwin.h"
#include "globals.h"
#include "glyphclip.h"
#include "job_cmds.h"
#include "jobfile.h"
#include "lang.h"
#include "mainwindow.h"
#include "outline_span.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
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

// The inside contours of each part of a job file, in file order: how many
// and their area together, from the lines of their entities.  The data
// line that follows a contour's label line names its cut side as its second
// item.
struct Insides {
  int count = 0;
  double area = 0;
};
std::vector<Insides> inside_contours_per_part(const std::string& path) {
  std::ifstream in(path);
  std::vector<Insides> parts;
  std::string line;
  int after_begin = -1;  // lines read since BEGINPOLYLINE
  bool inside = false;
  double twice_area = 0;
  while (std::getline(in, line)) {
    if (line == "BEGINPART") parts.emplace_back();
    if (line == "BEGINPOLYLINE") {
      after_begin = 0;
      twice_area = 0;
      continue;
    }
    if (line == "ENDPOLYLINE") {
      if (inside && !parts.empty()) {
        ++parts.back().count;
        parts.back().area += std::fabs(twice_area) / 2;
      }
      after_begin = -1;
      continue;
    }
    if (after_begin < 0) continue;
    std::istringstream items(line);
    std::vector<std::string> it;
    for (std::string w; items >> w;) it.push_back(w);
    if (++after_begin == 2) {
      inside = it.size() > 1 && it[1] == "INSIDE";
    } else if (after_begin > 2 && it.size() == 7 && it[6] == "D") {
      twice_area += std::stod(it[0]) * std::stod(it[4]) - std::stod(it[3]) * std::stod(it[1]);
    }
  }
  return parts;
}

// The glyph contours and the text's box scaled by k about the origin: the
// text as the renderer would draw it at k times its size.
void scale_text(double k) {
  for (font_data& e : fontdata) {
    std::string scaled;
    for (const std::string& piece : split(e.contour, '|')) {
      std::vector<std::string> it = split(piece, ' ');
      if (it.size() < 4) continue;
      for (std::size_t i = 0; i < 4; ++i) scaled += std::to_string(std::stod(it[i]) * k) + (i < 3 ? " " : "|");
    }
    e.contour = scaled;
    refreshminmax(e.contour, e.xmin, e.xmax, e.ymin, e.ymax, e.xc, e.yc);
  }
  fontXL *= k;
  fontXR *= k;
  fontYB *= k;
  fontYT *= k;
}

// A click of the canvas's polygon tool at font point (x, y).
void click(double x, double y) {
  FONTCanvas* c = winFONTS.canv;
  Fl::e_x = FONTSCALEX(x);
  Fl::e_y = FONTSCALEY(y);
  Fl::e_keysym = FL_Button + 1;
  c->handle(FL_PUSH);
  c->handle(FL_RELEASE);
}

// A narrow bridge drawn with the polygon tool straight down through the
// middle of glyph g, beyond its top and bottom, after zooming onto it: it
// cuts the apex and the bar of an "A", leaving its two legs.
void bridge_through(int g) {
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  for (const font_data& e : fontdata)
    if (e.glyph == g) {
      x0 = std::min(x0, e.xmin);
      x1 = std::max(x1, e.xmax);
      y0 = std::min(y0, e.ymin);
      y1 = std::max(y1, e.ymax);
    }
  const double xc = (x0 + x1) / 2, yc = (y0 + y1) / 2;
  const double half = std::min((x1 - x0) / 16, 100.0), over = (y1 - y0) / 10;
  FONTKALKSCALE(xc, yc, x1 - x0);
  winFONTS.rb_tool1->setonly();
  CWinFonts::cb_XX_cb(winFONTS.rb_tool1, &winFONTS);
  click(xc - half, y0 - over);
  click(xc + half, y0 - over);
  click(xc + half, y1 + over);
  click(xc - half, y1 + over);
  click(xc - half, y0 - over);  // on the first point: closes, narrow, so it is cut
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
    // Letters small enough for their curves' chords to be thinned within
    // a hundredth of a millimetre.
    scale_text(0.3);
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
  // It says how far the thinning moved an outline at most: within a
  // hundredth of a millimetre (0.00039 inch).
  EXPECT_EQ(reports[0], "The clean-up of the added text removed " + std::to_string(raw - entities_of(drw.parts[2])) +
                            " nodes of its curves, moving no outline by more than 0.00039 inch.\nIt takes only "
                            "specks below a square of 1/40 of the letter height (2.9 inch): an area below 0.00527 "
                            "in², a line shorter than 0.07261 inch; no letter, and no hole of a letter, is that "
                            "small.");

  // Closing without an add changes nothing and cleans nothing.
  const int kept = entities_of(drw.parts[1]);
  run([] { CWinFonts::btn_close_cb(winFONTS.btn_close, &winFONTS); });
  EXPECT_EQ(drw.parts.size(), 3u);
  EXPECT_FALSE(winFONTS.added);
  EXPECT_EQ(entities_of(drw.parts[1]), kept);
}

// A sign in DejaVu Sans through the text command, at the renderer's size
// (letters about 10 mm high in a millimetre job) and at 0.3, 3 and 10
// times that, with the clean-up box set and cleared: every letter reaches
// the job, counted from the job file as written.  With "All as holes" each
// letter is an inside contour of the plate; with the reader's flags the
// letters merge into the frame and their counters are the inside contours.
// A bridge down the middle of the "A" splits it in two legs, whether drawn
// before or after "All as holes" (and opens its counter).  What the
// clean-up says gives its limit in mm².
TEST_F(FontCommand, EveryLetterOfASignReachesTheJobAtAnyHeight) {
  TABLE_im = 1;
  setoptions2();
  clipperscale = 100;
  enum Bridge { NONE, BEFORE_HOLES, AFTER_HOLES };
  struct Case {
    const char* text;
    bool holes;
    Bridge bridge;
    int inside;  // inside contours of the added part
  } cases[] = {
      {"ACME 42", true, NONE, 6},           // A C M E 4 2
      {"ACME 42", true, BEFORE_HOLES, 7},   // the A in two legs
      {"ACME 42", true, AFTER_HOLES, 7},
      {"ACME 42", false, NONE, 2},          // the counters of A and 4
      {"ACME 42", false, BEFORE_HOLES, 1},  // the A's counter opened
      {"VADADEDAV", true, NONE, 9},
      {"VADADEDAV", false, NONE, 6},        // three A and three D counters
  };
  const std::string job = gcurfolder + "/sign.jb";
  static const Case* now = nullptr;
  static double scale = 1;
  static bool cleanup = true;
  double area_without = 0;
  for (const Case& c : cases)
    for (double k : {1.0, 0.3, 3.0, 10.0})
      for (bool on : {false, true}) {
        const std::string name = std::string(c.text) + (c.holes ? ", all as holes" : "") +
                                 (c.bridge == BEFORE_HOLES ? ", bridge first" : c.bridge == AFTER_HOLES ? ", bridge last" : "") +
                                 ", height x" + std::to_string(k) + (on ? ", clean-up" : "");
        SCOPED_TRACE(name);
        drw.remove_all();
        drw.append(square_with_hole(100, 100));
        reports.clear();
        now = &c;
        scale = k;
        cleanup = on;
        run([] {
          winFONTS.inp_font->value("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
          winFONTS.inp_text->value(now->text);
          CWinFonts::btn_generate_cb(winFONTS.btn_generate, &winFONTS);
          scale_text(scale);
          if (now->bridge == BEFORE_HOLES) bridge_through(0);
          if (now->holes) CWinFonts::btn_inside_cb(winFONTS.btn_inside, &winFONTS);
          if (now->bridge == AFTER_HOLES) bridge_through(0);
          CWinFonts::btn_sq1_cb(winFONTS.btn_sq1, &winFONTS);
          winFONTS.chk_cleanup->value(cleanup ? 1 : 0);
          CWinFonts::btn_plus_cb(winFONTS.btn_plus, &winFONTS);
        });
        ASSERT_TRUE(save2tavro(drw, job));
        const std::vector<Insides> parts = inside_contours_per_part(job);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].count, 1);
        EXPECT_EQ(parts[1].count, c.inside);
        // The clean-up keeps the letters' shapes: what they cut out of the
        // plate stays within 1% of the area without it.
        if (!on) area_without = parts[1].area;
        if (on) { EXPECT_NEAR(parts[1].area, area_without, area_without / 100); }
        EXPECT_LE(reports.size(), on ? 1u : 0u);  // nothing removed, nothing said
        for (const std::string& r : reports) EXPECT_NE(r.find(" mm²"), std::string::npos) << r;
      }
}

namespace {

// The largest distance of a vertex of `a` from the closed outline of `b`.
double vertices_from_outline(const polyline& a, const polyline& b) {
  double far = 0;
  for (const entity& p : a.entities) {
    double near = 1e300;
    for (const entity& e : b.entities)
      near = std::min(near, point_segment_distance(p.x1, p.y1, e.x1, e.y1, e.x2, e.y2));
    far = std::max(far, near);
  }
  return far;
}

// How far apart two outlines of lines are: the largest distance of a
// vertex of either from the other's outline (the outlines between vertices
// lie no farther).
double outline_distance(const polyline& a, const polyline& b) {
  return std::max(vertices_from_outline(a, b), vertices_from_outline(b, a));
}

}  // namespace

// The sign VADADEDAV, every letter a hole, added with and without the
// clean-up in a millimetre and an inch job at several heights: each
// letter's outline after the clean-up lies within a hundredth of a
// millimetre of the outline without it, and the message says the largest
// change, in the job's unit.  Prints each case's figures.
TEST_F(FontCommand, TheCleanUpKeepsEachLetterWithinAHundredthOfAMillimetre) {
  static double scale = 1;
  static bool cleanup = true;
  for (int im : {1, 0}) {
    TABLE_im = im;
    setoptions2();
    clipperscale = im ? 100 : 1000;
    const double limit = im ? 0.01 : 0.01 / 25.4;
    for (double k : {0.3, 1.0, 3.0, 10.0}) {
      SCOPED_TRACE((im ? "mm job, height x" : "inch job, height x") + std::to_string(k));
      std::vector<polyline> letters[2];
      int entities[2] = {0, 0};
      for (bool on : {false, true}) {
        drw.remove_all();
        drw.append(square_with_hole(100, 100));
        reports.clear();
        scale = k;
        cleanup = on;
        run([] {
          winFONTS.inp_font->value("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
          winFONTS.inp_text->value("VADADEDAV");
          CWinFonts::btn_generate_cb(winFONTS.btn_generate, &winFONTS);
          scale_text(scale);
          CWinFonts::btn_inside_cb(winFONTS.btn_inside, &winFONTS);
          CWinFonts::btn_sq1_cb(winFONTS.btn_sq1, &winFONTS);
          winFONTS.chk_cleanup->value(cleanup ? 1 : 0);
          CWinFonts::btn_plus_cb(winFONTS.btn_plus, &winFONTS);
        });
        ASSERT_EQ(drw.parts.size(), 2u);
        const part& added = drw.parts[1];
        ASSERT_EQ(added.polylines.size(), 10u);  // nine letters and the frame
        letters[on].assign(added.polylines.begin(), added.polylines.end() - 1);
        entities[on] = entities_of(added);
      }
      double largest = 0;
      std::string each;
      for (std::size_t i = 0; i < letters[0].size(); ++i) {
        const double d = outline_distance(letters[0][i], letters[1][i]);
        EXPECT_LE(d, limit * (1 + 1e-9)) << "letter " << i << " of VADADEDAV";
        largest = std::max(largest, d);
        each += " " + std::to_string(letters[0][i].entities.size()) + "->" +
                std::to_string(letters[1][i].entities.size());
      }
      std::printf("%s job, height x%g (%.4g %s): nodes %d -> %d, largest letter change %.3g %s (%.3g mm); per "
                  "letter%s\n",
                  im ? "mm" : "inch", k, winFONTS.added_letter_height, gUNITlabel.c_str(), entities[0], entities[1],
                  largest, gUNITlabel.c_str(), im ? largest : largest * 25.4, each.c_str());
      if (entities[1] < entities[0]) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("moving no outline by more than "), std::string::npos) << reports[0];
      }
    }
  }
}
