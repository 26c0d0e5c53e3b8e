/*
 * Forwards the Painter calls to the toolkit's drawing functions and lays out text over any
 * Painter. A file-scope pointer names the painter that the sheet view's helpers use. PainterScope
 * sets that pointer and restores the previous one when it ends, so scopes nest. With no scope
 * active, one shared ToolkitPainter is used.
 */
#include "sheetpainter.h"

#include <FL/fl_draw.H>

#include <algorithm>

void ToolkitPainter::color(unsigned c) { fl_color(static_cast<Fl_Color>(c)); }
// Style 1 is dashed; every other value draws solid.
void ToolkitPainter::line_style(int style, int width) { fl_line_style(style == 1 ? FL_DASH : FL_SOLID, width); }
void ToolkitPainter::line(int x1, int y1, int x2, int y2) { fl_line(x1, y1, x2, y2); }
void ToolkitPainter::rectf(int x, int y, int w, int h) { fl_rectf(x, y, w, h); }
void ToolkitPainter::font(int face, int size) { fl_font(static_cast<Fl_Font>(face), size); }
void ToolkitPainter::text(const std::string& s, int x, int y) { fl_draw(s.c_str(), static_cast<int>(s.size()), x, y); }
void ToolkitPainter::push_clip(int x, int y, int w, int h) { fl_push_clip(x, y, w, h); }
void ToolkitPainter::pop_clip() { fl_pop_clip(); }
void ToolkitPainter::overlay_rect(int x, int y, int w, int h) { fl_overlay_rect(x, y, w, h); }
void ToolkitPainter::overlay_clear() { fl_overlay_clear(); }

std::vector<std::string> lines_within(Painter& p, const std::string& text, int width) {
  if (p.text_width(text) <= width) return {text};
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    // The first word of a line is always taken, so a word too wide for the line still gets one of
    // its own.
    if (!line.empty() && p.text_width(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int font_to_fit(Painter& p, int face, int size, int least, const std::string& text, int width) {
  p.font(face, size);
  while (size > least && p.text_width(text) > width) p.font(face, --size);
  return size;
}

void NoticeRows::text(const std::string& t, int x, int y) {
  const int w = p_.text_width(t);
  // Example: left 5, right 390, width 100 and x 350 give 290. A text wider than the view starts at
  // left_.
  x = std::max(left_, std::min(x, right_ - w));
  auto clashes = [&] {
    for (const Placed& o : placed_)
      if (o.y == y && !(x + w <= o.x || o.x + o.w <= x)) return true;
    return false;
  };
  while (clashes()) y += line_;
  placed_.push_back({x, y, w});
  p_.text(t, x, y);
}

namespace {
ToolkitPainter toolkit_painter;
Painter* current = nullptr;
}  // namespace

Painter& sheet_painter() { return current ? *current : toolkit_painter; }

PainterScope::PainterScope(Painter& p) : previous_(current) { current = &p; }
PainterScope::~PainterScope() { current = previous_; }

int ToolkitPainter::text_width(const std::string& s) { return static_cast<int>(fl_width(s.c_str())); }
