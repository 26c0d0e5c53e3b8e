// The program's main window.
#pragma once
#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Overlay_Window.H>

class MainCanvas;

class win_overlay : public Fl_Overlay_Window {
 public:
  win_overlay(int w, int h, const char* title) : Fl_Overlay_Window(w, h, title) {}
  void resize(int x, int y, int w, int h) override { Fl_Overlay_Window::resize(x, y, w, h); }
  void draw_overlay() override {}
};

class CMainWindow {
 public:
  win_overlay* main_window = nullptr;
  MainCanvas* canv1 = nullptr;
  Fl_Box* box_status = nullptr;
  Fl_Box* box_file = nullptr;

  CMainWindow();
  ~CMainWindow();
  void show();
  // Puts a path into the status line's job field.
  void set_file_label(const std::string& path);

  static void window_cb(Fl_Widget* w, void* data);

 private:
  std::string file_label_;
};
