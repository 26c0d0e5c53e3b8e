#include "sheetpainter.h"

#include <FL/fl_draw.H>

void ToolkitPainter::color(unsigned c) { fl_color(static_cast<Fl_Color>(c)); }
void ToolkitPainter::line_style(int style, int width) { fl_line_style(style == 1 ? FL_DASH : FL_SOLID, width); }
void ToolkitPainter::line(int x1, int y1, int x2, int y2) { fl_line(x1, y1, x2, y2); }
void ToolkitPainter::rectf(int x, int y, int w, int h) { fl_rectf(x, y, w, h); }
void ToolkitPainter::font(int face, int size) { fl_font(static_cast<Fl_Font>(face), size); }
void ToolkitPainter::text(const std::string& s, int x, int y) { fl_draw(s.c_str(), static_cast<int>(s.size()), x, y); }
void ToolkitPainter::push_clip(int x, int y, int w, int h) { fl_push_clip(x, y, w, h); }
void ToolkitPainter::pop_clip() { fl_pop_clip(); }
void ToolkitPainter::overlay_rect(int x, int y, int w, int h) { fl_overlay_rect(x, y, w, h); }
void ToolkitPainter::overlay_clear() { fl_overlay_clear(); }

namespace {
ToolkitPainter toolkit_painter;
Painter* current = nullptr;
}  // namespace

Painter& sheet_painter() { return current ? *current : toolkit_painter; }

PainterScope::PainterScope(Painter& p) : previous_(current) { current = &p; }
PainterScope::~PainterScope() { current = previous_; }

int ToolkitPainter::text_width(const std::string& s) { return static_cast<int>(fl_width(s.c_str())); }
