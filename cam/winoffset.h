// The kerf dialog: the job's kerf offset and lead distance, typed, zeroed,
// set from a process preset or from the cutting-parameter table.
#pragma once
#include <string>

#include "cutorder.h"

class Fl_Button;
class Fl_Double_Window;
class Fl_Input;
class Fl_Widget;

class CWinOffset {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_ok = nullptr;
  Fl_Button* btn_cancel = nullptr;
  Fl_Button *btnplasma = nullptr, *btnwaterjet = nullptr, *btnflame = nullptr, *btnlaser = nullptr;
  Fl_Button* btnparamfile = nullptr;
  Fl_Button *btnzerooffset = nullptr, *btnzerodistance = nullptr;
  Fl_Button* btnmindistance = nullptr;
  Fl_Input *inp_offset = nullptr, *inp_distance = nullptr;
  double offset = 0;    // kerf offset confirmed by OK
  double distance = 0;  // lead distance confirmed by OK
  bool ok = false;      // the dialog ended through OK

  CWinOffset() = default;
  CWinOffset(const CWinOffset&) = delete;
  CWinOffset& operator=(const CWinOffset&) = delete;

  // Builds and shows the modal dialog and returns at once; the caller waits
  // while shown() holds, then reads ok.  A window left from a close by the
  // title bar is deleted first.
  void show();
  // Hides the window and lets the toolkit delete it and its widgets once the
  // current callback has returned; no widget pointer is used afterwards.
  void hide();
  bool shown() const;

  // Shows a message to the user (a message box; tests replace it): the
  // fields, when the user finishes with them, and OK refuse an offset or a
  // lead distance that is no number within its range with one.
  static void (*report)(const std::string& text);

  static void btn_ok_cb(Fl_Widget* w, void* data);
  static void btn_cancel_cb(Fl_Widget* w, void* data);
  static void btnzerooffset_cb(Fl_Widget* w, void* data);
  static void btnzerodistance_cb(Fl_Widget* w, void* data);
  static void btnmindistance_cb(Fl_Widget* w, void* data);
  static void btnplasma_cb(Fl_Widget* w, void* data);
  static void btnwaterjet_cb(Fl_Widget* w, void* data);
  static void btnflame_cb(Fl_Widget* w, void* data);
  static void btnlaser_cb(Fl_Widget* w, void* data);
  static void btnparamfile_cb(Fl_Widget* w, void* data);
  // The offset and distance fields when the user finishes with them (Enter,
  // leaving): a refused text goes back to the value in use.
  static void inp_offset_cb(Fl_Widget* w, void* data);
  static void inp_distance_cb(Fl_Widget* w, void* data);

 private:
  void clear_pointers();
  void apply_preset(kerf_preset p);
};

extern CWinOffset winoffset;
