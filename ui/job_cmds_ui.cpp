// The main window's side of the job commands: its callbacks, and the main
// window seen as the JobWindow the command bodies work through.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Bar.H>

#include "cutparamwin.h"
#include "globals.h"
#include "job_cmds.h"
#include "convertcmd.h"
#include "drawing.h"
#include "lang.h"
#include "machinewin.h"
#include "mainwindow.h"
#include "sheetview.h"
#include "uiglobals.h"

namespace {

// The JobWindow handed to each job command: it forwards every call to the main window it was made
// for and lives only as long as the command runs.
class MainJobWindow : public JobWindow {
 public:
  explicit MainJobWindow(CMainWindow* mw) : mw_(mw) {}
  // The status text follows the selection of the job as repainted.
  void refresh() override {
    mw_->canv1->repaint_now();
    mw_->statusmsg();
  }
  void redraw() override { mw_->canv1->redraw(); }
  void show_path() override { mw_->set_file_label(gFULLFILENAME); }
  void gcode_off() override { mw_->gcodemodeOFF(); }
  // Sets both the flag the sheet view reads and the check box, so the two agree; setting value()
  // does not run cb6_cb.
  void node_squares_on() override {
    v_cb6 = 1;
    mw_->cb6->value(1);
  }

 private:
  CMainWindow* mw_;
};

// One callback body per command: the template argument fixes the command, and data is the
// CMainWindow given with the menu item's callback.
template <void (*Command)(JobWindow&)>
void run(void* data) {
  MainJobWindow w(static_cast<CMainWindow*>(data));
  Command(w);
}

}  // namespace

// Called after a conversion; a null window, or a job that doesn't need the clean-up, returns
// without touching the drawing.
void import_cleanup_if_needed(CMainWindow* mw, bool loaded, bool cleanup_flag) {
  if (!mw || !needs_import_cleanup(drw, loaded, cleanup_flag)) return;
  MainJobWindow w(mw);
  cleanup_large_import(w);
}

void CMainWindow::new_job_cb(Fl_Widget*, void* d) { run<new_job>(d); }
void CMainWindow::open_job2_cb(Fl_Widget*, void* d) { run<open_job>(d); }
void CMainWindow::save_job_cb(Fl_Widget*, void* d) { run<save_job>(d); }
void CMainWindow::save_as_job_cb(Fl_Widget*, void* d) { run<save_as_job>(d); }
void CMainWindow::export_dxf_cb(Fl_Widget*, void* d) { run<export_dxf>(d); }
void CMainWindow::copy_cb(Fl_Widget*, void* d) { run<copy_parts>(d); }
void CMainWindow::paste_cb(Fl_Widget*, void* d) { run<paste_parts>(d); }
void CMainWindow::clear_cb(Fl_Widget*, void* d) { run<clear_clipboard>(d); }
void CMainWindow::blackwhite_cb(Fl_Widget*, void* d) { run<toggle_background>(d); }
void CMainWindow::tools_cb(Fl_Widget*, void* d) { run<open_tools>(d); }
void CMainWindow::cpt_cb(Fl_Widget*, void*) { winCUTPARAMTABLE.show(); }
void CMainWindow::pp_cb(Fl_Widget*, void*) { winPP.show(); }

void CMainWindow::wire_job_commands() {
  struct Item {
    int text;
    Fl_Callback* cb;
  };
  const Item items[] = {
      {0, new_job_cb}, {1, open_job2_cb}, {2, save_job_cb},   {3, save_as_job_cb},  {5, export_dxf_cb},
      {7, copy_cb},    {8, paste_cb},     {9, clear_cb},      {14, cpt_cb},         {15, pp_cb},
      {16, blackwhite_cb}, {17, tools_cb}, {20, gcode1_cb},   {21, gcode2_cb},
  };
  // Items are found by their language text, the same text the menu was built with; an item not
  // found is skipped, and each found one gets this window as its data and is made active again.
  for (const Item& it : items) {
    auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(it.text).c_str()));
    if (!m) continue;
    m->callback(it.cb, this);
    m->activate();
  }
  // The G-code button and the row list were greyed with the other pending widgets in the
  // constructor; wiring them here makes them active again.
  btn_GCODE->callback(btn_GCODE_cb, this);
  btn_GCODE->activate();
  brwGCODE->callback(brwGCODE_cb, this);
  brwGCODE->activate();
}
