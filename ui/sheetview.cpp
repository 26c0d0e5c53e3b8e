#include "sheetview.h"

#include <FL/fl_draw.H>

#include "colors.h"
#include "settings.h"
#include "uiglobals.h"

int iCANVAS_x1 = 0, iCANVAS_y1 = 0, iCANVAS_w = 0, iCANVAS_h = 0;
double MAIN_xx1 = 0, MAIN_xx2 = 0, MAIN_yy1 = 0, MAIN_yy2 = 0;

MainCanvas::MainCanvas(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label) {}

void MainCanvas::draw() {
  WH(x(), y(), w(), h());
  fl_push_clip(x(), y(), w(), h());
  fl_color(gALARM ? Fl_Color(88) : (blackbackground ? FL_BLACK : FL_WHITE));
  fl_rectf(x(), y(), w(), h());
  fl_pop_clip();
}

void WH(int x, int y, int w, int h) {
  iCANVAS_x1 = x;
  iCANVAS_y1 = y;
  iCANVAS_w = w;
  iCANVAS_h = h;
}

void KALKSCALE(double xc, double yc, double half) {
  MAIN_xc = xc;
  MAIN_yc = yc;
  MAIN_left = half;
  MAIN_xx1 = xc - half;
  MAIN_xx2 = xc + half;
  double k = half * (static_cast<double>(iCANVAS_h) / static_cast<double>(iCANVAS_w));
  MAIN_yy1 = yc - k;
  MAIN_yy2 = yc + k;
}

void ZOOMSQ(double x1, double x2, double y1, double y2) {
  double m = (x1 + x2) / 2;
  KALKSCALE(m, (y1 + y2) / 2, m - x1);
}

int SCALEX(double x) {
  double x1 = iCANVAS_x1, w = iCANVAS_w;
  return static_cast<int>(x1 + (x - MAIN_xx1) * ((x1 + w) - x1) / (MAIN_xx2 - MAIN_xx1));
}

int SCALEY(double y) {
  double y1 = iCANVAS_y1, h = iCANVAS_h;
  return static_cast<int>((y1 + h) + (y - MAIN_yy1) * (y1 - (y1 + h)) / (MAIN_yy2 - MAIN_yy1));
}

double UNSCALEX(int px) {
  double f = static_cast<double>(iCANVAS_w) / (MAIN_xx2 - MAIN_xx1);
  return MAIN_xx1 + (px - iCANVAS_x1) / f;
}

double UNSCALEY(int py) {
  double g = -static_cast<double>(iCANVAS_h) / (MAIN_yy2 - MAIN_yy1);
  return MAIN_yy1 + (py - (iCANVAS_y1 + iCANVAS_h)) / g;
}
