// Drawing helpers of the designer canvas: the world-coordinate primitives
// and the drawers of list rows, entity strings and segment strings.  They
// draw through the painter of the draw in progress.
#pragma once
#include <string>

#include "cadlists.h"

class CadPainter;

// Makes `p` the painter of the drawing helpers for the lifetime of this
// object.
class CadPainterScope {
 public:
  explicit CadPainterScope(CadPainter& p);
  ~CadPainterScope();
  CadPainterScope(const CadPainterScope&) = delete;
  CadPainterScope& operator=(const CadPainterScope&) = delete;

 private:
  CadPainter* previous_;
};

void CAD_draw_line(double x1, double y1, double x2, double y2);
void CAD_draw_point(const std::string& name, double x, double y);
void CAD_draw_big_point(const std::string& name, double x, double y);
void CAD_draw_big_point2(const std::string& name, double x, double y);
void CAD_draw_text_int(int px, int py, const std::string& s, int size);
// The hint of the tool or page on the canvas at (x, y), `w` wide: beside
// the coordinates, at x + 310, in 18 points where it fits; else on the
// line below them, made smaller (down to 10 points) as far as needed to
// fit the canvas.
void CAD_draw_hint(int x, int y, int w, const std::string& s);
void CAD_draw_poli(const std::string& segments);
void CAD_draw_image();

void drawD(const std::string& s);
void drawA(const std::string& s);
void drawK(const std::string& s);
void drawPOINTS(const cadlist& l);
void drawLINES(const cadlist& l);
void drawCIRCLES(const cadlist& l);
void drawPOLYLINES(const cadlist& l);
void draw_pp(const std::string& poly, unsigned color, int width);
void drawPARTS(const cadlist& l);
void drawPOLYLINEFROMSTRING(const std::string& poly, double x, double y);
// A circle drawn as the designer's circle rows are.
void CAD_draw_circle(double xc, double yc, double r);
