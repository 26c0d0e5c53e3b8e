// The fixture of window tests that share one main window: shown once per
// suite on the private X server (1600 x 1000) after the shipped settings are
// loaded and the view state is reset, and closed after the suite.  `win`
// stays null when no server could be started; each test's SetUp skips then.
// Kept apart from ui_support.h so tests that never open the main window do
// not depend on it.
#pragma once
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include "mainwindow.h"
#include "ui_support.h"

class MainWindowSuite : public ::testing::Test {
 protected:
  inline static CMainWindow* win = nullptr;

  static void SetUpTestSuite() {
    if (!own_x_server(1600, 1000)) return;
    load_shipped_settings();
    reset_view_state();
    win = new CMainWindow();
    win->show();
    Fl::flush();
  }
  static void TearDownTestSuite() {
    delete win;
    win = nullptr;
  }
};
