#include "mainwindow.h"

#include <FL/Fl.H>

#include "colors.h"
#include "lang.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"

CMainWindow::CMainWindow() {
  const int W = Fl::w();
  const int H = Fl::h() - 30;
  main_window = new win_overlay(W, H, "VadAdeDav");
  main_window->position(0, 0);
  main_window->color(col_win);
  main_window->callback(window_cb, this);

  canv1 = new MainCanvas(135, 80, W - 310, H - 107);
  Gcanv1 = canv1;

  box_file = new Fl_Box(5, H - 24, 690, 20, "File: ");
  box_file->box(FL_DOWN_BOX);
  box_file->labelfont(FL_COURIER_BOLD);
  box_file->labelsize(16);
  box_file->color(col_grp);
  box_file->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

  box_status = new Fl_Box(705, H - 24, W - 710, 20);
  box_status->copy_label(L(78).c_str());
  box_status->box(FL_DOWN_BOX);
  box_status->labelsize(16);
  box_status->color(col_grp);

  main_window->resizable(canv1);
  main_window->end();
}

CMainWindow::~CMainWindow() {
  if (Gcanv1 == canv1) Gcanv1 = nullptr;
  delete main_window;
}

void CMainWindow::show() {
  WH(canv1->x(), canv1->y(), canv1->w(), canv1->h());
  KALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 + TABLE_inch);
  main_window->show();
  canv1->redraw();
}

void CMainWindow::set_file_label(const std::string& path) {
  file_label_ = path;
  box_file->label(file_label_.c_str());
  box_file->redraw();
}

void CMainWindow::window_cb(Fl_Widget* w, void* data) {
  auto* self = static_cast<CMainWindow*>(data);
  self->main_window->hide();
}
