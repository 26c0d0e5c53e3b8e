// The sheet view: the table, the sheet and the job's parts.
#pragma once
#include <FL/Fl_Widget.H>

// Pixel rectangle of the sheet view; its world window is MAIN_xc, MAIN_yc,
// MAIN_left (settings) and the edges below.
extern int iCANVAS_x1, iCANVAS_y1, iCANVAS_w, iCANVAS_h;
extern double MAIN_xx1, MAIN_xx2, MAIN_yy1, MAIN_yy2;

class MainCanvas : public Fl_Widget {
 public:
  MainCanvas(int x, int y, int w, int h, const char* label = nullptr);
  void draw() override;
};

void WH(int x, int y, int w, int h);
void KALKSCALE(double xc, double yc, double half);
void ZOOMSQ(double x1, double x2, double y1, double y2);
int SCALEX(double x);
int SCALEY(double y);
double UNSCALEX(int px);
double UNSCALEY(int py);
