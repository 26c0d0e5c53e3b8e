// The text window: one line of text in a TrueType font turned into cut
// contours and added to the job as one part.  The text renderer (hb-view)
// draws the text into an SVG file; the glyph reader turns it into glyph
// contours shown on the font canvas, where stencil bridges and a frame can
// be drawn; the add button combines glyphs and frame into a part of drw.
//
// Contract with the caller: show, wait while shown (), then read `added`.
#pragma once
#include <functional>
#include <string>
#include <vector>

class Fl_Double_Window;
class Fl_Button;
class Fl_Radio_Button;
class Fl_Check_Button;
class Fl_Group;
class Fl_Input;
class Fl_Widget;
class FONTCanvas;

// The renderer program, found on the PATH unless a path is given.
extern std::string gTEXTRENDERER;
// The font the text window starts with.
extern const char* const DEFAULT_FONT_FILE;

// The argument vector of one render: output file, font file and text, each
// exactly one argument (no shell ever sees them).
std::vector<std::string> renderer_command(const std::string& svg_out, const std::string& font,
                                          const std::string& text);

// Renders `text` in `font` to "hb/aaa.svg" below the working folder and
// reads it with the glyph reader (fontdata and the text box).  The old
// output is removed first, so a failed run never shows an earlier text.
// Returns "" or what went wrong, for the user.
std::string render_text(const std::string& font, const std::string& text);

class CWinFonts {
 public:
  Fl_Double_Window* window = nullptr;
  Fl_Button* btn_close = nullptr;
  Fl_Button* btn_plus = nullptr;
  Fl_Button *btn_inside = nullptr, *btn_outside = nullptr;
  FONTCanvas* canv = nullptr;
  Fl_Group *grp_close = nullptr, *grp_tools = nullptr, *grp_inout = nullptr, *grp_frame = nullptr,
           *grp_input = nullptr;
  Fl_Button* btn_sq1 = nullptr;
  Fl_Button *btn_up = nullptr, *btn_down = nullptr;
  Fl_Button* btn_stencil = nullptr;
  Fl_Button *btn_hplus = nullptr, *btn_hminus = nullptr, *btn_wplus = nullptr, *btn_wminus = nullptr;
  Fl_Radio_Button *rb_tool1 = nullptr, *rb_tool2 = nullptr, *rb_tool3 = nullptr, *rb_tool4 = nullptr;
  Fl_Input *inp_font = nullptr, *inp_text = nullptr;
  Fl_Button* btn_generate = nullptr;
  Fl_Button* btn_choosefont = nullptr;
  Fl_Check_Button* chk_cleanup = nullptr;
  bool added = false;  // an add with the clean-up box checked since show ()
  // Height of the letters of the last add, in job units; 0 without letters.
  // The clean-up of the added text scales its speck limit by it.
  double added_letter_height = 0;

  // How the window tells the user what went wrong; the toolkit's message
  // dialog unless replaced (tests).
  std::function<void(const std::string&)> tell;
  // Redraws the sheet view after an add; set by the main window.
  std::function<void()> sheet_redraw;

  CWinFonts();
  ~CWinFonts();
  CWinFonts(const CWinFonts&) = delete;
  CWinFonts& operator=(const CWinFonts&) = delete;

  void show();
  int shown();
  void hide();
  void visibiliti();
  // Makes `t` the active canvas tool, with its tool button.
  void set_tool(int t);

  static void btn_generate_cb(Fl_Widget* w, void* data);
  static void btn_choosefont_cb(Fl_Widget* w, void* data);
  static void btn_sq1_cb(Fl_Widget* w, void* data);
  static void btn_up_cb(Fl_Widget* w, void* data);
  static void btn_down_cb(Fl_Widget* w, void* data);
  static void btn_hplus_cb(Fl_Widget* w, void* data);
  static void btn_hminus_cb(Fl_Widget* w, void* data);
  static void btn_wplus_cb(Fl_Widget* w, void* data);
  static void btn_wminus_cb(Fl_Widget* w, void* data);
  static void btn_stencil_cb(Fl_Widget* w, void* data);
  static void btn_inside_cb(Fl_Widget* w, void* data);
  static void btn_outside_cb(Fl_Widget* w, void* data);
  static void btn_plus_cb(Fl_Widget* w, void* data);
  static void btn_close_cb(Fl_Widget* w, void* data);
  static void cb_XX_cb(Fl_Widget* w, void* data);
  static void btn_canv1_cb(Fl_Widget* w, void* data);
  static void windowFONT_cb(Fl_Widget* w, void* data);

 private:
  void redraw_canvas();
  void forget_widgets();
};

extern CWinFonts winFONTS;

// What the text window tells after an add that merged `letters` letters
// (glyphs) into the frame (`holes_cut`: contours marked as holes were cut
// out of it), and how to cut the letters out of the frame instead; "" for
// no letter.
std::string merged_letters_notice(int letters, bool holes_cut);

// Height of the box around every glyph contour, in job units (the add
// scales font units by 1 / FONT_UNITS_PER_JOB_UNIT); 0 with no glyph.
double letters_height();

// Frame edits of the text window's buttons, on tacke: every point moved up
// by s (negative: down); points above / below the middle of the points' y
// range moved apart by s (negative: together); the same on x.
void frame_move_y(double s);
void frame_grow_y(double s);
void frame_grow_x(double s);
// The closed rectangle around the text box with a margin of one hundredth
// of its width.
void frame_square();
