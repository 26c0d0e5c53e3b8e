// Texts measured on the drawn windows: each window is shown on the virtual
// screen with the program's scheme, its pixels are read back, and every
// label's darkest or lightest glyph pixels are compared with the colour
// they stand on.  Both themes; buttons, the menu bar, tabs, the designer
// and the G-code table's rows.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadwindow.h"
#include "colors.h"
#include "dialogs_scale.h"
#include "drawing.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "gcodetable.h"
#include "gcodewin.h"
#include "globals.h"
#include "lang.h"
#include "mainwindow.h"
#include "sheetview.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "winconvert.h"

namespace {

// The pixels of a shown window, read back from the screen.
struct Shot {
  int w = 0, h = 0;
  std::unique_ptr<uchar[]> rgb;
  Fl_Color at(int x, int y) const {
    const uchar* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return fl_rgb_color(p[0], p[1], p[2]);
  }
};

Shot shoot(Fl_Window* win, const std::string& name) {
  win->show();
  win->redraw();
  for (int i = 0; i < 5; ++i) Fl::wait(0.02);
  Fl::flush();
  win->make_current();
  Shot s;
  s.w = win->w();
  s.h = win->h();
  s.rgb.reset(fl_read_image(nullptr, 0, 0, s.w, s.h));
  // Pictures for a person to look at, when asked for.
  if (const char* dir = std::getenv("VAD_SCREENSHOT_DIR")) {
    std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << s.w << " " << s.h << "\n255\n";
    out.write(reinterpret_cast<const char*>(s.rgb.get()), static_cast<std::streamsize>(s.w) * s.h * 3);
  }
  return s;
}

// The contrast of the text drawn in a rectangle of the shot: the rows are
// grouped by their commonest colour (a raised box is lighter in its upper
// half); in each group the colour standing out most from that ground,
// drawn in at least three pixels, is the text's.  The least of the groups
// that hold text; 21 when the rectangle holds none.
double text_contrast(const Shot& s, int x, int y, int w, int h, std::string* detail = nullptr) {
  std::map<Fl_Color, std::vector<int>> rows_by_ground;
  for (int r = std::max(0, y); r < std::min(s.h, y + h); ++r) {
    std::map<Fl_Color, int> count;
    for (int c = std::max(0, x); c < std::min(s.w, x + w); ++c) ++count[s.at(c, r)];
    Fl_Color mode = 0;
    int best = -1;
    for (const auto& [col, n] : count)
      if (n > best) best = n, mode = col;
    rows_by_ground[mode].push_back(r);
  }
  double least = 21;
  for (const auto& [ground, rows] : rows_by_ground) {
    std::map<Fl_Color, int> count;
    for (int r : rows)
      for (int c = std::max(0, x); c < std::min(s.w, x + w); ++c) ++count[s.at(c, r)];
    double most = 1;
    Fl_Color text = ground;
    for (const auto& [col, n] : count)
      if (n >= 3 && contrast_ratio(col, ground) > most) most = contrast_ratio(col, ground), text = col;
    // Rows of the ground alone, or of a box's edge shading, hold no text.
    if (most < 1.25 || rows.size() < 3) continue;
    if (most < least) {
      least = most;
      if (detail) {
        uchar r, g, b, tr, tg, tb;
        Fl::get_color(ground, r, g, b);
        Fl::get_color(text, tr, tg, tb);
        *detail = "text " + std::to_string(tr) + "," + std::to_string(tg) + "," + std::to_string(tb) + " on " +
                  std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
      }
    }
  }
  return least;
}

// Every labelled button of a window whose label is drawn inside it, with
// no image: measured inside its box, the bevel left out.
void expect_buttons_read(const Shot& s, Fl_Group* g, int ox, int oy, const std::string& where,
                         std::vector<std::string>* figures) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (!w->visible()) continue;
    const int wx = ox + w->x(), wy = oy + w->y();
    if (Fl_Group* sub = w->as_group()) {
      if (Fl_Tabs* tabs = dynamic_cast<Fl_Tabs*>(sub)) {
        if (Fl_Widget* v = tabs->value()) expect_buttons_read(s, v->as_group(), ox, oy, where, figures);
        continue;
      }
      if (!sub->as_window()) expect_buttons_read(s, sub, ox, oy, where, figures);
      continue;
    }
    Fl_Button* b = dynamic_cast<Fl_Button*>(w);
    if (!b || !b->label() || !*b->label() || b->image() || dynamic_cast<Fl_Light_Button*>(b)) continue;
    if (b->label()[0] == '@') continue;  // a symbol (arrow, undo), no text
    if (b->type() == FL_RADIO_BUTTON && b->box() == FL_NO_BOX) continue;
    const int dx = Fl::box_dx(b->box()) + 1, dy = Fl::box_dy(b->box()) + 1;
    std::string detail;
    const double ratio = text_contrast(s, wx + dx, wy + dy, b->w() - 2 * dx, b->h() - 2 * dy, &detail);
    EXPECT_GE(ratio, READABLE_CONTRAST) << where << " \"" << b->label() << "\": " << detail;
    if (figures && ratio < 21) figures->push_back(where + " \"" + b->label() + "\" " + std::to_string(ratio));
  }
}

// The tab row of a tab group: each tab's stretch found with the group's own
// hit test, its label measured there and checked to fit.
void expect_tabs_read(const Shot& s, Fl_Tabs* tabs, const std::string& where, std::vector<std::string>* figures) {
  const int y = tabs->y() + 12;
  std::vector<std::pair<Fl_Widget*, std::pair<int, int>>> runs;
  for (int x = tabs->x(); x < tabs->x() + tabs->w(); ++x) {
    Fl_Widget* t = tabs->which(x, y);
    if (!t) continue;
    if (runs.empty() || runs.back().first != t) runs.push_back({t, {x, x}});
    runs.back().second.second = x;
  }
  ASSERT_EQ(runs.size(), static_cast<size_t>(tabs->children())) << where;
  for (const auto& [t, span] : runs) {
    const std::string name = where + " tab \"" + t->label() + "\"";
    fl_font(t->labelfont(), t->labelsize());
    EXPECT_LE(static_cast<int>(fl_width(t->label())) + 6, span.second - span.first + 1) << name << " is clipped";
    std::string detail;
    const double ratio = text_contrast(s, span.first + 3, tabs->y() + 4, span.second - span.first - 5, 17, &detail);
    EXPECT_GE(ratio, READABLE_CONTRAST) << name << ": " << detail;
    if (figures) figures->push_back(name + (t == tabs->value() ? " (selected) " : " ") + std::to_string(ratio));
  }
}

// The G-code table with its cell places open to the test.
struct OpenTable : MyTable {
  using MyTable::MyTable;
  using Fl_Table::find_cell;
};

class DrawnContrast : public MainWindowSuite {
 protected:
  void SetUp() override {
    if (!win) GTEST_SKIP() << "no virtual X server";
    Fl::scheme("gtk+");
  }
  void TearDown() override {
    setcolors2(0);
    Fl::scheme(nullptr);
  }
  // The figures measured, printed for the record.
  std::vector<std::string> figures;
  void print() {
    for (const std::string& f : figures) std::printf("%s\n", f.c_str());
  }
};

}  // namespace

TEST_F(DrawnContrast, MainWindowConversionAndScaleInBothThemes) {
  drw = drawing();
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " ";
    {
      win->canv1->repaint_now();
      winscale.show();
      const Shot s = shoot(winscale.win, "scale" + std::to_string(theme));
      expect_buttons_read(s, winscale.win, 0, 0, t + "scale", &figures);
      winscale.win->hide();
    }
    {
      CWinConvert d;
      d.show();
      const Shot s = shoot(d.window, "convert" + std::to_string(theme));
      expect_buttons_read(s, d.window, 0, 0, t + "conversion", &figures);
      expect_tabs_read(s, d.tabs, t + "conversion", &figures);
      d.hide();
    }
  }
  // The main window of each theme, built in it: the suite's own one for
  // theme 0, a new one for theme 1.
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " ";
    CMainWindow* m = theme == 0 ? win : new CMainWindow();
    if (m != win) win->main_window->hide();
    m->show();
    m->canv1->repaint_now();
    const Shot s = shoot(m->main_window, "main" + std::to_string(theme));
    expect_buttons_read(s, m->main_window, 0, 0, t + "main window", &figures);
    // The menu bar's items on the bar.
    std::string detail;
    const double menu = text_contrast(s, m->menu_bar->x() + 2, m->menu_bar->y() + 3, m->menu_bar->w() / 2,
                                      m->menu_bar->h() - 6, &detail);
    EXPECT_GE(menu, READABLE_CONTRAST) << t << "menu bar: " << detail;
    figures.push_back(t + "menu bar " + std::to_string(menu));
    if (m != win) {
      m->main_window->hide();
      delete m;
    }
  }
  drw = drawing();
  print();
}

TEST_F(DrawnContrast, DesignerButtonsAndTabsInBothThemes) {
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " designer";
    winCAD.show();
    ASSERT_NE(winCAD.windowCAD, nullptr);
    for (int page = 0; page < winCAD.tabs->children(); ++page) {
      winCAD.tabs->value(winCAD.tabs->child(page));
      const Shot s = shoot(winCAD.windowCAD, "designer" + std::to_string(theme) + "_" + std::to_string(page));
      expect_buttons_read(s, winCAD.windowCAD, 0, 0, t, &figures);
      if (page == 0) expect_tabs_read(s, winCAD.tabs, t, &figures);
    }
    winCAD.hide();
  }
  print();
}

TEST_F(DrawnContrast, GcodeTableRowsReadOnTheirColours) {
  // One row of every template tag and of the cutting rows.
  gcode_file.clear();
  for (const char* tag : {"H", "T", "t", "*", "S", "I", "B", "C", "A", "O", "E", "F"}) {
    gcodeline r = template_row(tag, "G00 X123.4567 Y89.0123");
    gcode_file.push_back(r);
  }
  number_rows(gcode_file);
  for (int theme : {0, 1}) {
    setcolors2(theme);
    Fl_Double_Window w(900, 400);
    OpenTable* table = new OpenTable(0, 0, 900, 400);
    w.end();
    table->rr(static_cast<int>(gcode_file.size()));
    const Shot s = shoot(&w, "gcode_table" + std::to_string(theme));
    for (std::size_t i = 0; i < gcode_file.size(); ++i) {
      int X, Y, W, H;
      table->find_cell(Fl_Table::CONTEXT_CELL, static_cast<int>(i), 1, X, Y, W, H);
      std::string detail;
      const double ratio = text_contrast(s, X + 1, Y + 1, W - 2, H - 2, &detail);
      const std::string name = "theme " + std::to_string(theme) + " G-code row " + gcode_file[i].tag;
      EXPECT_GE(ratio, READABLE_CONTRAST) << name << ": " << detail;
      figures.push_back(name + " " + std::to_string(ratio));
    }
    w.hide();
  }
  gcode_file.clear();
  print();
}
