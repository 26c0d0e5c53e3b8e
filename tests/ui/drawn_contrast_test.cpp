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
#include <FL/Fl_Browser.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadwindow.h"
#include "colors.h"
#include "cutparamwin.h"
#include "dialogs_info.h"
#include "dialogs_scale.h"
#include "dialogs_sheet.h"
#include "drawing.h"
#include "fontwin.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "gcodetable.h"
#include "gcodewin.h"
#include "globals.h"
#include "jobfile.h"
#include "lang.h"
#include "machinewin.h"
#include "mainwindow.h"
#include "nestwin.h"
#include "newfile_dialog.h"
#include "opendialog.h"
#include "options_dialog.h"
#include "orderwin.h"
#include "platform.h"
#include "readable.h"
#include "settings.h"
#include "sheetview.h"
#include "testutil.h"
#include "toolswin.h"
#include "uiglobals.h"
#include "ui_support.h"
#include "ui_support_window.h"
#include "winconvert.h"
#include "winoffset.h"
#include "zebwin.h"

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
  // A window shown again may be mapped a little later: until it is, the
  // screen holds what lies beneath it.
  for (int i = 0; i < 100 && !win->visible_r(); ++i) Fl::wait(0.02);
  win->wait_for_expose();
  for (int i = 0; i < 5; ++i) Fl::wait(0.02);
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
// Colours counted in a small flat list: a row of a widget holds few.
struct Counts {
  std::vector<std::pair<Fl_Color, int>> n;
  void add(Fl_Color c, int k = 1) {
    for (auto& e : n)
      if (e.first == c) {
        e.second += k;
        return;
      }
    n.push_back({c, k});
  }
};

double text_contrast(const Shot& s, int x, int y, int w, int h, std::string* detail = nullptr,
                     bool* found = nullptr) {
  std::vector<std::pair<Fl_Color, Counts>> groups;  // by ground: the counts of their rows
  std::vector<std::pair<Fl_Color, int>> rows_of;    // by ground: how many rows
  for (int r = std::max(0, y); r < std::min(s.h, y + h); ++r) {
    Counts row;
    for (int c = std::max(0, x); c < std::min(s.w, x + w); ++c) row.add(s.at(c, r));
    if (row.n.empty()) continue;
    Fl_Color mode = row.n.front().first;
    int best = -1;
    for (const auto& [col, k] : row.n)
      if (k > best) best = k, mode = col;
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == mode; });
    if (g == groups.end()) {
      groups.push_back({mode, Counts()});
      rows_of.push_back({mode, 0});
      g = groups.end() - 1;
    }
    for (const auto& [col, k] : row.n) g->second.add(col, k);
    ++rows_of[static_cast<std::size_t>(g - groups.begin())].second;
  }
  double least = 21;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Fl_Color ground = groups[i].first;
    double most = 1;
    Fl_Color text = ground;
    for (const auto& [col, n] : groups[i].second.n)
      if (n >= 3 && contrast_ratio(col, ground) > most) most = contrast_ratio(col, ground), text = col;
    // Rows of the ground alone, or of a box's edge shading, hold no text.
    if (most < 1.25 || rows_of[i].second < 3) continue;
    if (found) *found = true;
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

// ------------------------------------------------------------------------
// Every widget of a window that draws a text or a symbol, found by walking
// the widget tree, measured on the drawn pixels.


// A rectangle of a window where a widget draws one text or symbol.
struct Mark {
  std::string what;   // the widget's kind and text, for the messages
  std::string kind;   // the class of widget, for the figures
  int x, y, w, h;
  double need;
};

// Samples put into empty inputs, lists and editors so that their text
// colour shows on the screen; taken out again when the walk is done.
struct Samples {
  std::vector<std::function<void()>> undo;
  ~Samples() {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  }
};

constexpr const char* SAMPLE = "Wg 0.5";

bool label_outside(const Fl_Widget* w) {
  const Fl_Align a = w->align();
  return (a & 15) != 0 && !(a & FL_ALIGN_INSIDE);
}

// The rectangle an outside label is drawn in, from its measured size and
// its alignment, with a little room around it.
void outside_label_rect(const Fl_Widget* w, int& X, int& Y, int& W, int& H) {
  fl_font(w->labelfont(), w->labelsize());
  int lw = 0, lh = 0;
  fl_measure(w->label(), lw, lh, true);
  const Fl_Align a = w->align();
  if (a & FL_ALIGN_TOP || a & FL_ALIGN_BOTTOM) {
    X = (a & FL_ALIGN_LEFT) ? w->x() : (a & FL_ALIGN_RIGHT) ? w->x() + w->w() - lw : w->x() + (w->w() - lw) / 2;
    Y = (a & FL_ALIGN_TOP) ? w->y() - lh : w->y() + w->h();
  } else {
    X = (a & FL_ALIGN_LEFT) ? w->x() - 3 - lw : w->x() + w->w() + 3;
    Y = w->y() + (w->h() - lh) / 2;
  }
  X -= 4;
  W = lw + 8;
  Y -= 1;
  H = lh + 2;
}

std::string class_of(Fl_Widget* w) {
  if (dynamic_cast<Fl_Light_Button*>(w)) return "check box";
  if (dynamic_cast<Fl_Button*>(w)) return "button";
  if (dynamic_cast<Fl_Input_*>(w)) return "input/output";
  if (dynamic_cast<Fl_Browser_*>(w)) return "list";
  if (dynamic_cast<Fl_Text_Display*>(w)) return "editor";
  if (dynamic_cast<Fl_Choice*>(w)) return "choice";
  if (dynamic_cast<Fl_Menu_Button*>(w)) return "menu button";
  if (w->as_group()) return "group";
  return "box";
}

// The marks of one widget and, for a group, of its shown children.
void collect_marks(Fl_Widget* w, std::vector<Mark>& out, Samples& samples) {
  if (!w->visible() || !w->active_r()) return;  // hidden, or greyed out on purpose
  const std::string kind = class_of(w);
  const std::string name = kind + (w->label() ? std::string(" \"") + w->label() + "\"" : std::string());
  const int dx = Fl::box_dx(w->box()), dy = Fl::box_dy(w->box());
  const int ix = w->x() + dx, iy = w->y() + dy, iw = w->w() - Fl::box_dw(w->box()), ih = w->h() - Fl::box_dh(w->box());
  // A tab page's label is its tab, measured with the tab row.
  const bool tab_page = w->parent() && dynamic_cast<Fl_Tabs*>(w->parent());
  const bool has_label = w->label() && *w->label() && w->labeltype() != FL_NO_LABEL && !w->as_window() && !tab_page;
  const bool symbol = has_label && w->label()[0] == '@';
  if (has_label && (!w->image() || !symbol)) {
    const double need = symbol ? SYMBOL_CONTRAST : READABLE_CONTRAST;
    if (label_outside(w)) {
      int X, Y, W, H;
      outside_label_rect(w, X, Y, W, H);
      out.push_back({name + " label", kind + " label", X, Y, W, H, need});
    } else if (Fl_Light_Button* lb = dynamic_cast<Fl_Light_Button*>(w)) {
      const int room = lb->labelsize() + 2 * (dx + 2);
      out.push_back({name, kind, w->x() + room, iy + 1, w->w() - room - dx, ih - 2, need});
    } else if (!w->as_group() && !dynamic_cast<Fl_Input_*>(w) && !dynamic_cast<Fl_Browser_*>(w) &&
               !dynamic_cast<Fl_Text_Display*>(w)) {
      out.push_back({name, symbol ? "symbol" : kind, ix + 1, iy + 1, iw - 2, ih - 2, need});
    }
  }
  if (Fl_Input_* in = dynamic_cast<Fl_Input_*>(w)) {
    if (!in->value() || !*in->value()) {
      std::string was = in->value() ? in->value() : "";
      in->value(SAMPLE);
      samples.undo.push_back([in, was] { in->value(was.c_str()); });
    }
    if (in->type() != FL_HIDDEN_INPUT && in->textsize() > 0)
      out.push_back({name + " text", kind + " text", ix + 1, iy + 1, iw - 2, ih - 2, READABLE_CONTRAST});
  }
  if (Fl_Browser* b = dynamic_cast<Fl_Browser*>(w)) {
    if (b->size() == 0) {
      b->add(SAMPLE);
      samples.undo.push_back([b] { b->clear(); });
    }
    const int sb = Fl::scrollbar_size() + 2;
    out.push_back({name + " rows", "list rows", ix + 1, iy + 1, iw - 2 - sb, ih - 2 - sb, READABLE_CONTRAST});
  }
  if (Fl_Text_Display* t = dynamic_cast<Fl_Text_Display*>(w)) {
    if (t->buffer() && t->buffer()->length() == 0) {
      Fl_Text_Buffer* buf = t->buffer();
      buf->text(SAMPLE);
      samples.undo.push_back([buf] { buf->text(""); });
    }
    const int sb = Fl::scrollbar_size() + 2;
    out.push_back({name + " text", "editor text", ix + 1, iy + 1, iw - 2 - sb, ih - 2 - sb, READABLE_CONTRAST});
  }
  if (Fl_Choice* c = dynamic_cast<Fl_Choice*>(w)) {
    if (c->mvalue() && c->mvalue()->label())
      out.push_back({name + " value", "choice value", ix + 1, iy + 1, iw - 22, ih - 2, READABLE_CONTRAST});
  }
  if (Fl_Group* g = w->as_group()) {
    if (g->as_window() && g != g->top_window()) return;  // a subwindow draws apart
    if (dynamic_cast<Fl_Tabs*>(g)) {
      if (Fl_Widget* v = static_cast<Fl_Tabs*>(g)->value()) collect_marks(v, out, samples);
      return;
    }
    for (int i = 0; i < g->children(); ++i) collect_marks(g->child(i), out, samples);
  }
}

// The icons of a window's buttons: each drawn icon's outline, the pixels of
// the icon next to the button's own colour showing between them, has at
// least 3:1 against it.  The least of the outline's pairs after the
// poorest twentieth (the odd corner pixel).
struct IconMark {
  std::string what;
  Fl_Widget* button;
};

void collect_icons(Fl_Widget* w, std::vector<IconMark>& out) {
  if (!w->visible() || !w->active_r()) return;
  if (w->image() && dynamic_cast<Fl_Button*>(w))
    out.push_back({std::string("icon button") + (w->tooltip() ? std::string(" \"") + w->tooltip() + "\"" : ""), w});
  if (Fl_Group* g = w->as_group()) {
    if (g->as_window() && g != g->top_window()) return;
    if (dynamic_cast<Fl_Tabs*>(g)) {
      if (Fl_Widget* v = static_cast<Fl_Tabs*>(g)->value()) collect_icons(v, out);
      return;
    }
    for (int i = 0; i < g->children(); ++i) collect_icons(g->child(i), out);
  }
}

// The icon's outline contrast as drawn: its mask taken from the image, its
// place found where the drawn pixels match the image's own colours best.
double icon_contrast(const Shot& s, Fl_Widget* b, std::string* detail) {
  Fl_Image* img = b->image();
  std::unique_ptr<Fl_RGB_Image> rgba;
  const uchar* px = nullptr;
  int d = img->d(), iw = img->w(), ih = img->h();
  if (Fl_Pixmap* pm = dynamic_cast<Fl_Pixmap*>(img)) {
    rgba.reset(new Fl_RGB_Image(pm, FL_BLACK));
    px = reinterpret_cast<const uchar*>(rgba->data()[0]);
    d = rgba->d();
  } else if (img->count() == 1 && (d == 4 || d == 3)) {
    px = reinterpret_cast<const uchar*>(img->data()[0]);
  }
  if (!px || d != 4) return 21;  // an image without a mask: no outline to find
  auto opaque = [&](int x, int y) { return px[(y * iw + x) * 4 + 3] > 127; };
  // Centred, or (beside or above a label) anywhere inside the button.
  int opaque_count = 0;
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) opaque_count += opaque(x, y);
  int X0 = b->x() + (b->w() - iw) / 2, Y0 = b->y() + (b->h() - ih) / 2;
  int bx = X0, by = Y0, best = -1;
  int reach_x = 2, reach_y = 2;
  if (b->label() && *b->label()) {
    X0 = b->x() + b->w() / 2 - iw / 2, Y0 = b->y() + b->h() / 2 - ih / 2;
    reach_x = std::max(2, (b->w() - iw) / 2), reach_y = std::max(2, (b->h() - ih) / 2);
  }
  for (int oy = -reach_y; oy <= reach_y && best < opaque_count; ++oy)
    for (int ox = -reach_x; ox <= reach_x && best < opaque_count; ++ox) {
      int match = 0;
      for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) {
          if (!opaque(x, y)) continue;
          const int sx = X0 + ox + x, sy = Y0 + oy + y;
          if (sx < 0 || sy < 0 || sx >= s.w || sy >= s.h) continue;
          const uchar* q = &px[(y * iw + x) * 4];
          if (s.at(sx, sy) == fl_rgb_color(q[0], q[1], q[2])) ++match;
        }
      if (match > best) best = match, bx = X0 + ox, by = Y0 + oy;
    }
  std::vector<double> pairs;
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) {
      if (!opaque(x, y)) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= iw || ny[k] >= ih || opaque(nx[k], ny[k])) continue;
        // The button's own bevel, where the icon reaches it, is no ground.
        const int gx = bx + nx[k], gy = by + ny[k];
        if (gx < b->x() + Fl::box_dx(b->box()) || gx >= b->x() + b->w() - Fl::box_dx(b->box()) ||
            gy < b->y() + Fl::box_dy(b->box()) || gy >= b->y() + b->h() - Fl::box_dy(b->box()))
          continue;
        pairs.push_back(contrast_ratio(s.at(bx + x, by + y), s.at(bx + nx[k], by + ny[k])));
      }
    }
  if (pairs.empty()) return 21;
  std::sort(pairs.begin(), pairs.end());
  const double r = pairs[pairs.size() / 20];
  if (detail) *detail = std::to_string(pairs.size()) + " outline pixels, least " + std::to_string(pairs.front());
  return r;
}

// The rectangle of a text drawn by hand at (x, baseline) in a font.
Mark drawn_text(const std::string& what, const std::string& text, int x, int baseline, Fl_Font font, int size) {
  fl_font(font, size);
  const int w = static_cast<int>(fl_width(text.c_str()));
  return {what + " \"" + text + "\"", "drawn text", x - 2, baseline - fl_height() + fl_descent(), w + 4, fl_height(),
          READABLE_CONTRAST};
}

// Walks a shown window: every text and symbol, every icon, and the texts
// and symbols its canvases draw by hand (`drawn`).  The figures get the
// least contrast of each class of widget.
void expect_window_reads(Fl_Window* win, const std::string& where, std::map<std::string, double>* least,
                         const std::vector<Mark>& drawn = {}) {
  Samples samples;
  std::vector<Mark> marks = drawn;
  collect_marks(win, marks, samples);
  std::vector<IconMark> icons;
  collect_icons(win, icons);
  const Shot s = shoot(win, where);
  for (const Mark& m : marks) {
    std::string detail;
    bool found = false;
    double ratio = text_contrast(s, m.x, m.y, m.w, m.h, &detail, &found);
    if (!found) ratio = 1, detail = "no text stands out";
    EXPECT_GE(ratio, m.need) << where << ": " << m.what << " (" << m.x << "," << m.y << " " << m.w << "x" << m.h
                             << "): " << detail;
    if (least) {
      double& l = (*least)[m.kind];
      if (l == 0 || ratio < l) l = ratio;
    }
  }
  for (const IconMark& m : icons) {
    std::string detail;
    const double ratio = icon_contrast(s, m.button, &detail);
    EXPECT_GE(ratio, SYMBOL_CONTRAST) << where << ": " << m.what << ": " << detail;
    if (least) {
      double& l = (*least)["icon outline"];
      if (l == 0 || ratio < l) l = ratio;
    }
  }
}

// The G-code table with its cell places open to the test.
struct OpenTable : MyTable {
  using MyTable::MyTable;
  using Fl_Table::find_cell;
};

// A main window built in theme 1 beside the suite's own (built at the
// first call, with theme 1 set).  It is never deleted: deleting a main
// window frees the icons every main window shows.
CMainWindow* theme1_main_window() {
  static CMainWindow* m = new CMainWindow();
  return m;
}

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
    CMainWindow* m = theme == 0 ? win : theme1_main_window();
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
      win->show();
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

// Every window and dialog of the program, in both themes: each widget that
// draws a text (labels, inputs, outputs, lists, editors, status boxes,
// choices) or a symbol, and each icon, is measured where it is drawn.
TEST_F(DrawnContrast, EveryTextSymbolAndIconOfEveryWindowInBothThemes) {
  drw = drawing();
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  // A drawing to convert and a job to open: each window is measured with
  // the texts it holds once the user has used it.
  const std::string folder = platform::current_dir() + "/contrast";
  ASSERT_TRUE(platform::make_dirs(folder));
  testutil::write_file(folder + "/plate.dxf",
                       "0\nSECTION\n2\nENTITIES\n"
                       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n0\n"
                       "0\nLINE\n8\n0\n10\n100\n20\n0\n11\n100\n21\n60\n"
                       "0\nLINE\n8\n0\n10\n100\n20\n60\n11\n0\n21\n60\n"
                       "0\nLINE\n8\n0\n10\n0\n20\n60\n11\n0\n21\n0\n"
                       "0\nENDSEC\n0\nEOF\n");
  {
    drawing job;
    job.append(square_with_hole(20, 20));
    ASSERT_TRUE(save2tavro(job, folder + "/plate_job.jb"));
  }
  testutil::write_file("favorites.txt", folder + "\n");
  struct Window {
    const char* name;
    std::function<Fl_Window*()> show;
    std::function<void()> hide;
    std::function<std::vector<Mark>()> drawn = [] { return std::vector<Mark>(); };
  };
  CWinConvert convert;
  convert.choose = [&](const char*, const std::string&) { return folder + "/plate.dxf"; };
  convert.tell = [](const std::string&) {};
  convert.ask = [](const std::string&, const std::string&, const std::string&) { return 0; };
  convert.ask_scale = [](const std::string&, const std::string&, const std::string&, bool) { return false; };
  convert.ask_where = [](const std::string&) { return 0; };
  convert.confirm = [](const std::string&) { return true; };
  // The conversion dialog once a drawing is chosen, its units checked and
  // the job written: the path, unit and job boxes hold their texts.
  auto converted = [&] {
    convert.show();
    CWinConvert::btn_chooseDXF_cb(nullptr, &convert);
    CWinConvert::btn_checkDXFunit_cb(nullptr, &convert);
    CWinConvert::btn_DXF2JB_cb(nullptr, &convert);
    EXPECT_FALSE(convert.jb_name.empty()) << "the drawing was converted";
    for (Fl_Box* b : {convert.box_dxf_path, convert.box_unitA, convert.box_unitB, convert.box_dxf_job})
      EXPECT_TRUE(b->label() && *b->label()) << "a box of the conversion is filled";
    return convert.window;
  };
  // The open-job window with a favourite folder and a job picked: its lists,
  // fields and preview hold the job.
  auto opened = [] {
    FOPEN.ext = ".jb";
    FOPEN.show();
    FOPEN.brw->select(1);
    FOPEN.brw->do_callback();
    FOPEN.fbrw->select(1);
    FOPEN.fbrw->do_callback();
    EXPECT_FALSE(drwopen.parts.empty()) << "the job is shown";
    return static_cast<Fl_Window*>(FOPEN.win);
  };
  // The preview's hint, drawn on its black.
  auto open_hint = [] {
    const OPENCanvas* c = FOPEN.canv;
    return std::vector<Mark>{drawn_text("open preview", L(119), c->x() + 20, c->y() + 20, FL_HELVETICA, 18)};
  };
  const std::vector<Window> windows = {
      {"scale", [] { winscale.show(); return winscale.win; }, [] { winscale.win->hide(); }},
      {"conversion", converted, [&] { convert.hide(); }},
      {"kerf", [] { winoffset.show(); return static_cast<Fl_Window*>(winoffset.window); }, [] { winoffset.hide(); }},
      {"options", [] { winoptions.show(); return winoptions.win; }, [] { winoptions.hide(); }},
      {"name and folder", [] { windownewfile.show(); return static_cast<Fl_Window*>(windownewfile.win); },
       [] { windownewfile.hide(); }},
      {"sheet size", [] { winmaterial.show(); return winmaterial.win; }, [] { winmaterial.hide(); }},
      {"about", [] { winABOUT.show(); return winABOUT.win; }, [] { winABOUT.hide(); }},
      {"clean-up tools", [] { wintools.show(); return static_cast<Fl_Window*>(wintools.win); },
       [] { wintools.hide(); }},
      {"information", [] { wininfo.show(); return wininfo.win; }, [] { wininfo.hide(); }},
      {"text", [] { winFONTS.show(); return static_cast<Fl_Window*>(winFONTS.window); }, [] { winFONTS.hide(); }},
      {"G-code", [] { winGCODE.show(); return static_cast<Fl_Window*>(winGCODE.window); }, [] { winGCODE.hide(); }},
      {"open", opened, [] { FOPEN.hide(); }, open_hint},
      {"part order", [] { window3.show(); return static_cast<Fl_Window*>(window3.window); }, [] { window3.hide(); }},
      {"contour order", [] { window2.show(); return static_cast<Fl_Window*>(window2.window); },
       [] { window2.hide(); }},
      {"machines", [] { MACHINES.show(); return static_cast<Fl_Window*>(MACHINES.window); }, [] { MACHINES.hide(); }},
      {"cutting parameters", [] { winCUTPARAMTABLE.show(); return static_cast<Fl_Window*>(winCUTPARAMTABLE.window); },
       [] { winCUTPARAMTABLE.hide(); }},
      {"intermediate code", [] { winZEB.show(); return static_cast<Fl_Window*>(winZEB.window); }, [] { winZEB.hide(); }},
  };
  std::map<std::string, double> least;
  for (int theme : {0, 1}) {
    setcolors2(theme);
    const std::string t = "theme " + std::to_string(theme) + " ";
    win->canv1->repaint_now();
    for (const Window& w : windows) {
      Fl_Window* shown = w.show();
      ASSERT_NE(shown, nullptr) << w.name;
      expect_window_reads(shown, t + w.name, &least, w.drawn());
      w.hide();
      Fl::check();
    }
    // The designer, each of its pages.
    winCAD.show();
    for (int page = 0; page < winCAD.tabs->children(); ++page) {
      winCAD.tabs->value(winCAD.tabs->child(page));
      expect_window_reads(winCAD.windowCAD, t + "designer page " + std::to_string(page), &least);
    }
    winCAD.hide();
    // The main window built in this theme.
    CMainWindow* m = theme == 0 ? win : theme1_main_window();
    if (m != win) win->main_window->hide();
    m->show();
    m->canv1->repaint_now();
    // The move pad's centre cross, a symbol drawn by hand on its button.
    const Fl_Widget* pad = m->sbtnMOVE;
    const int bx = Fl::box_dx(pad->box()) + 1, by = Fl::box_dy(pad->box()) + 1;
    const Mark cross{"move pad centre cross", "drawn symbol", pad->x() + bx, pad->y() + by, pad->w() - 2 * bx,
                     pad->h() - 2 * by, SYMBOL_CONTRAST};
    expect_window_reads(m->main_window, t + "main window", &least, {cross});
    if (m != win) {
      m->main_window->hide();
      win->show();
    }
    for (const auto& [kind, ratio] : least) figures.push_back(t + kind + " least " + std::to_string(ratio));
    least.clear();
  }
  drw = drawing();
  print();
}

// The sheet view's own texts: the unit, the clipboard count, the warning of
// a sheet smaller than 300 mm and the busy text, on the black, the white
// and the busy background.
TEST_F(DrawnContrast, SheetTextsReadOnEveryBackground) {
  const int unit = TABLE_im;
  const double mw = MATERIAL_w, mh = MATERIAL_h;
  TABLE_im = 1;
  MATERIAL_w = 200;
  MATERIAL_h = 100;
  drw = drawing();
  struct Background {
    const char* name;
    bool black, busy;
  } backgrounds[] = {{"black", true, false}, {"white", false, false}, {"busy", true, true}};
  for (const Background& b : backgrounds) {
    blackbackground = b.black;
    gALARM = b.busy;
    win->canv1->redraw();
    const Shot s = shoot(win->main_window, std::string("sheet_") + b.name);
    const int vx = win->canv1->x(), vy = win->canv1->y(), wx = vx + win->canv1->w() / 2;
    struct Text {
      std::string text;
      int x, baseline, size;
    };
    std::vector<Text> texts = {{"mm", vx + 15, vy + 15, 12},
                               {L(98), wx, vy + 30, 12},
                               {L(100) + "0", vx + 700, vy + 15, 12}};
    if (b.busy) texts.push_back({L(94), vx + 100, vy + 310, 100});
    for (const Text& t : texts) {
      fl_font(FL_HELVETICA_BOLD, t.size);
      const int w = static_cast<int>(fl_width(t.text.c_str()));
      std::string detail;
      bool found = false;
      double ratio = text_contrast(s, t.x - 2, t.baseline - fl_height() + fl_descent(), w + 4, fl_height(), &detail,
                                   &found);
      if (!found) ratio = 1, detail = "no text stands out";
      EXPECT_GE(ratio, READABLE_CONTRAST) << b.name << " sheet: \"" << t.text << "\": " << detail;
      figures.push_back(std::string(b.name) + " sheet \"" + t.text + "\" " + std::to_string(ratio));
    }
  }
  blackbackground = true;
  gALARM = false;
  TABLE_im = unit;
  MATERIAL_w = mw;
  MATERIAL_h = mh;
  win->canv1->redraw();
  print();
}
