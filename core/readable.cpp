#include "readable.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>

#include "colors.h"

namespace {

// Whether a box type paints its whole inside (frames and no box do not).
bool fills(Fl_Boxtype b) {
  const Fl_Boxtype frames[] = {FL_NO_BOX,          FL_UP_FRAME,         FL_DOWN_FRAME,          FL_THIN_UP_FRAME,
                               FL_THIN_DOWN_FRAME, FL_ENGRAVED_FRAME,   FL_EMBOSSED_FRAME,      FL_BORDER_FRAME,
                               FL_SHADOW_FRAME,    FL_ROUNDED_FRAME,    FL_OVAL_FRAME,          FL_PLASTIC_UP_FRAME,
                               FL_PLASTIC_DOWN_FRAME, FL_GTK_UP_FRAME,  FL_GTK_DOWN_FRAME,      FL_GTK_THIN_UP_FRAME,
                               FL_GTK_THIN_DOWN_FRAME};
  return std::find(std::begin(frames), std::end(frames), b) == std::end(frames);
}

bool label_outside(const Fl_Widget* w) {
  const Fl_Align a = w->align();
  return (a & 15) != 0 && !(a & FL_ALIGN_INSIDE);
}

bool is_tab_page(const Fl_Widget* w) { return w->parent() && dynamic_cast<const Fl_Tabs*>(w->parent()); }

// Whether a widget shows a text that the program may set after the window
// is built: a box or a button, empty until then.
bool filled_later(const Fl_Widget* w) {
  return dynamic_cast<const Fl_Box*>(w) || dynamic_cast<const Fl_Button*>(w);
}

void shade_label(Fl_Widget* w) {
  const bool empty = !w->label() || !*w->label();
  if ((empty && !filled_later(w)) || w->labeltype() == FL_NO_LABEL || w->as_window() || is_tab_page(w)) return;
  // A label outside the widget stands on what surrounds it.
  const Fl_Widget* under = label_outside(w) && w->parent() ? w->parent() : w;
  // An empty box is shaded for a text: whatever it is given later reads.
  const double need = (!empty && w->label()[0] == '@' ? SYMBOL_CONTRAST : READABLE_CONTRAST) * CONTRAST_AIM;
  w->labelcolor(readable_on(w->labelcolor(), ground_of(under), need));
}

template <class T>
void shade_text(T* t) {
  t->textcolor(readable_on(t->textcolor(), t->color(), READABLE_CONTRAST * CONTRAST_AIM));
}

void shade(Fl_Widget* w) {
  shade_label(w);
  if (auto* in = dynamic_cast<Fl_Input_*>(w)) shade_text(in);
  if (auto* b = dynamic_cast<Fl_Browser_*>(w)) shade_text(b);
  if (auto* t = dynamic_cast<Fl_Text_Display*>(w)) shade_text(t);
  if (auto* m = dynamic_cast<Fl_Menu_*>(w); m && !dynamic_cast<Fl_Menu_Bar*>(w)) shade_text(m);
  if (auto* b = dynamic_cast<Fl_Button*>(w))
    if (auto* pm = dynamic_cast<Fl_Pixmap*>(b->image())) b->image(outlined_icon(pm, ground_of(b)));
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) shade(g->child(i));
}

std::map<std::pair<Fl_Pixmap*, unsigned>, std::unique_ptr<Fl_RGB_Image>>& outlined() {
  static std::map<std::pair<Fl_Pixmap*, unsigned>, std::unique_ptr<Fl_RGB_Image>> images;
  return images;
}

}  // namespace

unsigned ground_of(const Fl_Widget* w) {
  // A tab group paints the page it shows in the page's own colour.
  for (const Fl_Widget* p = w; p; p = p->parent())
    if (fills(p->box()) || const_cast<Fl_Widget*>(p)->as_window() || is_tab_page(p)) return p->color();
  return FL_BACKGROUND_COLOR;
}

void make_readable(Fl_Widget* root) {
  if (root) shade(root);
}

Fl_Image* outlined_icon(Fl_Pixmap* icon, unsigned ground) {
  auto& images = outlined();
  const auto key = std::make_pair(icon, ground);
  if (auto it = images.find(key); it != images.end()) return it->second.get();
  Fl_RGB_Image drawn(icon, static_cast<Fl_Color>(ground));
  const int w = drawn.w(), h = drawn.h(), d = drawn.d();
  if (d != 4 || drawn.count() != 1) return icon;
  const uchar* in = reinterpret_cast<const uchar*>(drawn.data()[0]);
  std::vector<uchar> px(in, in + static_cast<size_t>(w) * h * 4);
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  // A raised button is shaded from lighter at the top to darker at the
  // bottom: a part of the icon must stand out from the whole range.
  const Fl_Color range[] = {static_cast<Fl_Color>(ground), fl_color_average(ground, FL_WHITE, 0.7f),
                            fl_color_average(ground, FL_BLACK, 0.85f)};
  auto faint = [&](int x, int y) {
    const uchar* p = at(x, y);
    if (p[3] <= 127) return false;
    for (Fl_Color g : range)
      if (contrast_ratio(fl_rgb_color(p[0], p[1], p[2]), g) < SYMBOL_CONTRAST * CONTRAST_AIM) return true;
    return false;
  };
  const Fl_Color rim = contrast_ratio(FL_BLACK, ground) >= contrast_ratio(FL_WHITE, ground) ? FL_BLACK : FL_WHITE;
  uchar rr, rg, rb;
  Fl::get_color(rim, rr, rg, rb);
  std::vector<std::pair<int, int>> rim_at;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (at(x, y)[3] > 127) continue;
      bool next_to_faint = false;
      for (int dy = -1; dy <= 1 && !next_to_faint; ++dy)
        for (int dx = -1; dx <= 1 && !next_to_faint; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && faint(nx, ny)) next_to_faint = true;
        }
      if (next_to_faint) rim_at.push_back({x, y});
    }
  if (rim_at.empty()) return icon;
  for (const auto& [x, y] : rim_at) {
    uchar* p = at(x, y);
    p[0] = rr, p[1] = rg, p[2] = rb, p[3] = 255;
  }
  // The image owns its pixels.
  auto* owned = new uchar[px.size()];
  std::copy(px.begin(), px.end(), owned);
  auto* copy = new Fl_RGB_Image(owned, w, h, 4);
  copy->alloc_array = 1;
  images[key].reset(copy);
  return copy;
}

void free_outlined_icons() { outlined().clear(); }
