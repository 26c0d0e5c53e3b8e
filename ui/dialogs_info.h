// The job information window: pierces, area and cut length of every part
// with a totals row, also put on the clipboard as tab-separated text.
#pragma once

class Fl_Window;
class Fl_Button;
class Fl_Box;
class Fl_Text_Editor;
class Fl_Text_Buffer;
class Fl_Widget;

class CWinINFO {
 public:
  // Widgets: they exist only between show() and hide().
  Fl_Window* win = nullptr;
  Fl_Button* btn_cancel = nullptr;  // the close button
  Fl_Box* box = nullptr;
  Fl_Text_Editor* editor = nullptr;
  Fl_Text_Buffer* buffer = nullptr;

  CWinINFO() = default;
  CWinINFO(const CWinINFO&) = delete;
  CWinINFO& operator=(const CWinINFO&) = delete;

  // Builds the window with the report of the job `drw` (the parts' stored
  // lengths and counts, which the caller refreshes), selects the whole text,
  // copies it to the clipboard and shows the modal window; returns at once.
  void show();
  // Hides the window and destroys its widgets and the text buffer.
  void hide();
  bool shown() const;

  static void btn_cancel_cb(Fl_Widget* w, void* data);
};

extern CWinINFO wininfo;
