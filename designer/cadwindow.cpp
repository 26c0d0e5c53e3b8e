/*
 * Builds and runs the part designer window: six tab pages of inputs, lists and buttons beside a
 * CADCanvas, held by the one global CWinCAD. show() prepares the lists, builds the widgets and
 * copies the lists into the browsers. Each callback turns its user data back into the CWinCAD,
 * runs a designer operation on lists, then calls refresh(), which copies changed lists into the
 * browsers and redraws the canvas. A browser is rebuilt only when its list's version differs from
 * the one last shown. Cancel, the window's close box and OK on an empty part list go through
 * may_close, which asks before unsaved work is dropped; hide() tears the widgets down and nulls
 * their pointers.
 */
#include "cadwindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Radio_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <vector>

#include "filesave.h"
#include "cad_help.h"
#include "cadbuttons.h"
#include "cadcanvas.h"
#include "cadcontours.h"
#include "cadcorner.h"
#include "cadintersect.h"
#include "cadparts.h"
#include "cadprogram.h"
#include "cadunsaved.h"
#include "cadview.h"
#include "colors.h"
#include "dialog_style.h"
#include "globals.h"
#include "icons.h"
#include "lang.h"
#include "notice.h"
#include "numfield.h"
#include "numrange.h"
#include "platform.h"
#include "settings.h"

CWinCAD winCAD;

// Measures the label in the widget's own font and size, and allows for the box borders and a pad
// on each side. A widget with no label always fits. fl_font is set first because fl_measure uses
// the current font.
bool cad_label_fits(const Fl_Widget* w) {
  if (!w->label()) return true;
  fl_font(w->labelfont(), w->labelsize());
  int tw = 0, th = 0;
  fl_measure(w->label(), tw, th);
  return tw <= w->w() - Fl::box_dw(w->box()) - 2 * CAD_LABEL_PAD && th <= w->h();
}

void cad_fit_label(Fl_Widget* w) {
  // A language's text can be longer than the one the layout was made for.
  while (!cad_label_fits(w) && w->labelsize() > 8) w->labelsize(w->labelsize() - 1);
}

const char* const CAD_LINK_ADDRESS = "https://en.wikipedia.org/wiki/Computer-aided_design";

namespace {

// Every callback in this file is registered with the CWinCAD as its user data, so this cast
// recovers it.
CWinCAD* win(void* d) { return static_cast<CWinCAD*>(d); }

std::string native_choice(const char* title, const char* filter, const std::string& folder,
                          Fl_Native_File_Chooser::Type type) {
  Fl_Native_File_Chooser chooser;
  chooser.title(title);
  chooser.filter(filter);
  chooser.directory(folder.c_str());
  chooser.type(type);
  // show() returns nonzero for a cancelled or failed choice, and that gives "" like a missing file
  // name. Callers treat "" as "nothing chosen".
  if (chooser.show() != 0) return "";
  const char* f = chooser.filename();
  return f ? f : "";
}

std::string pick_image() {
  // Image browsing starts in gcurfolder and the DXF save in gFOLDER.
  return native_choice("IMAGE file", "PNG Files\t*.{png}\n", gcurfolder, Fl_Native_File_Chooser::BROWSE_FILE);
}

std::string pick_dxf() {
  return native_choice("Save As DXF file", "DXF Files\t*.{dxf}\n", gFOLDER,
                       Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
}

// Widget builders with the designer's theme.
Fl_Group* page(int H, int text) {
  // Every page has the same rectangle below the tab row, 90 pixels shorter than the window.
  auto* g = new Fl_Group(10, 45, 400, H - 90);
  g->copy_label(L(text).c_str());
  g->labelfont(FL_HELVETICA_BOLD);
  // Six tab labels share the 400 pixels of the tab row.
  g->labelsize(13);
  g->color(col_tabs_grp);
  g->selection_color(col_tabs_grp_selection);
  // The label of a tab not shown stands on the tab's own colour.
  g->labelcolor(readable_on(col_grp_fnt, col_tabs_grp_selection));
  return g;
}

Fl_Group* framed(int x, int y, int w, int h, const char* label, int size) {
  // The new group becomes Fl_Group::current(), so the widgets made after it go inside it until the
  // caller ends it.
  auto* g = new Fl_Group(x, y, w, h);
  if (label) g->copy_label(label);
  g->box(FL_UP_FRAME);
  g->labelfont(FL_HELVETICA_BOLD);
  g->labelsize(size);
  g->color(col_grp);
  g->labelcolor(col_grp_fnt);
  return g;
}

Fl_Button* button(int x, int y, int w, int h, const std::string& label, int size) {
  auto* b = new Fl_Button(x, y, w, h);
  // The label is copied, so a temporary string from L() can be passed. cad_fit_label then shrinks
  // the size to fit.
  b->copy_label(label.c_str());
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(size);
  b->color(col_btn);
  b->labelcolor(col_btn_fnt);
  cad_fit_label(b);
  return b;
}

Fl_Button* icon_button(int x, int y, int w, int h, Fl_Pixmap* icon, const std::string& tip) {
  auto* b = new Fl_Button(x, y, w, h);
  b->image(icon);
  b->copy_tooltip(tip.c_str());
  b->color(col_btn);
  return b;
}

// Works for any input widget type with label and text attributes. Here it is used only with
// Fl_Input.
template <class I>
I* input(int x, int y, int w, int h, const std::string& label, const char* value, int size) {
  auto* in = new I(x, y, w, h);
  in->copy_label(label.c_str());
  in->labelfont(FL_HELVETICA_BOLD);
  in->labelsize(size);
  in->textfont(FL_COURIER_BOLD);
  in->textsize(size);
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
  in->value(value);
  return in;
}

Fl_Input_Choice* value_list(int x, int y, int w, int h, const std::string& label, int size,
                            const choicevalues& v) {
  auto* c = new Fl_Input_Choice(x, y, w, h);
  c->copy_label(label.c_str());
  c->labelfont(FL_HELVETICA_BOLD);
  c->labelsize(size);
  c->textfont(FL_COURIER_BOLD);
  c->textsize(size);
  c->color(col_inp);
  c->labelcolor(col_inp_lbfnt);
  c->input()->color(col_inp);
  c->input()->textcolor(col_inp_fnt);
  // Any earlier entries are removed before the values are added. v.shown then goes into the text
  // field, whether or not it is one of the values.
  c->clear();
  for (const std::string& s : v.values) c->add(s.c_str());
  c->value(v.shown.c_str());
  return c;
}

Fl_Hold_Browser* browser(int x, int y, int w, int h, const char* label, bool scroll) {
  auto* b = new Fl_Hold_Browser(x, y, w, h);
  if (label) b->copy_label(label);
  // format_char(0) turns off the browser's '@' formatting codes, so rows appear exactly as stored.
  b->format_char(0);
  b->textfont(FL_COURIER);
  b->textsize(18);
  b->color(col_brw);
  b->labelfont(FL_HELVETICA_BOLD);
  if (scroll) b->has_scrollbar(Fl_Browser_::VERTICAL_ALWAYS);
  return b;
}

// A list a few characters wide: a smaller text and a slimmer scroll bar, so
// that a row's name and the start of its first number show.
Fl_Hold_Browser* narrow_list(Fl_Hold_Browser* b) {
  b->textsize(12);
  b->scrollbar_size(12);
  return b;
}

// Indexed like tool_buttons: tool button i drives the flag at i. The order of the tools table in
// build() must match this one.
int* const TOOL_FLAGS[12] = {&vv_cb1, &vv_cb2, &vv_cb3, &vv_cb4, &vv_cb5, &vv_cb6,
                             &vv_cb7, &vv_cb8, &vv_cb9, &vv_cb0, &vv_cbA, &vv_cbB};

}  // namespace

// The file choosers, the message display and the discard question are reached through function
// pointers, so another function can be put in their place without changing any callback.
std::string (*CWinCAD::choose_image_file)() = pick_image;
std::string (*CWinCAD::choose_dxf_file)() = pick_dxf;
void (*CWinCAD::show_program_messages)(const std::string&) = [](const std::string& text) {
  show_notice(text);
};
// True only when the user picks CAD_DISCARD. CAD_GO_ON is offered first.
bool (*CWinCAD::ask_discard)(const std::string&) = [](const std::string& question) {
  // Minutes of drawing are lost by one press: only a click on the button
  // that says so discards.
  return ask_risky(question, CAD_GO_ON, CAD_DISCARD);
};

CWinCAD::~CWinCAD() {
  // The program's last moments: the toolkit may already be gone, so the
  // window is left to the end of the process.
}

// False before build and after hide, while windowCAD is null.
bool CWinCAD::shown() const { return windowCAD && windowCAD->shown(); }

void CWinCAD::show() {
  // Opening again first tears down any widgets left from before. cad_open then prepares the lists
  // before the browsers exist.
  if (windowCAD) hide();
  cad_open(lists);
  build();
  // Setting every shown version to ~0u makes mirror fill all seven browsers, whatever versions the
  // lists hold.
  for (unsigned& v : shown_version_) v = ~0u;
  mirror();
  // The view starts afresh: the background image is scaled for it again.
  zoomchanged = true;
  windowCAD->show();
  canvas->clear_tab_state();
  canvas->redraw();
}

void CWinCAD::hide() {
  // A second call returns at once, because the first one nulled windowCAD.
  if (!windowCAD) return;
  windowCAD->hide();
  // The editor does not own its buffer.
  if (editor) editor->buffer(nullptr);
  // Deferred: hide runs inside callbacks of the window's own buttons.
  Fl::delete_widget(windowCAD);
  // The buffer is deleted at once, after the editor has let go of it. The widgets themselves go
  // later.
  delete textbuf;
  clear_pointers();
}

bool CWinCAD::may_close(const std::string& reason) {
  if (!windowCAD) return true;
  std::string program;
  // Fl_Text_Buffer::text() returns a malloc'd copy, so it is freed once copied into program.
  if (textbuf) {
    char* text = textbuf->text();
    program = text ? text : "";
    free(text);
  }
  const std::string work = cad_unsaved_work(lists, program);
  // True with nothing to lose, or when the user agrees to discard. The question only comes up when
  // cad_unsaved_work finds something.
  return work.empty() || ask_discard(cad_discard_question(work, reason));
}

void CWinCAD::clear_pointers() {
  // Each widget pointer is nulled so the checks in shown, mirror, page_changed and may_close see
  // the window as gone.
  windowCAD = nullptr;
  canvas = nullptr;
  tabs = nullptr;
  tab_construction = tab_draw = tab_parts = tab_image = tab_program = tab_lists = nullptr;
  brw_points = brw_lines = brw_circles = brw_intersections = brw_circles2 = brw_polylines =
      brw_parts = nullptr;
  inp_X = inp_Y = inp_step = inp_angle = inp_dist = nullptr;
  inp_D = nullptr;
  inp_step1 = inp_step2 = inp_step3 = inp_grid = inp_size = btn_CCMD = nullptr;
  inp_X1 = inp_Y1 = inp_X2 = inp_Y2 = inp_XS = inp_YS = inp_LA = nullptr;
  inp_XC = inp_YC = inp_R = inp_radius = nullptr;
  btn_radius = btn_radius2 = nullptr;
  inp_image = nullptr;
  editor = nullptr;
  textbuf = nullptr;
  for (Fl_Radio_Button*& b : tool_buttons) b = nullptr;
}

void CWinCAD::build() {
  // The window is 100 pixels smaller than the screen in each direction. The canvas takes
  // everything right of the 400-pixel tab column and is the part that grows on resize.
  const int W = Fl::w() - 100, H = Fl::h() - 100;
  const bool inch = TABLE_im == 0;
  windowCAD = new Fl_Double_Window(50, 10, W, H, "REVUVU - Part Design");
  windowCAD->color(col_win);
  canvas = new CADCanvas(420, 10, W - 430, H - 20);
  windowCAD->resizable(canvas);

  // The tabs stop 50 pixels above the window bottom, leaving room for the Cancel and zoom row.
  tabs = new Fl_Tabs(10, 10, 400, H - 50);
  tabs->color(col_tabs);
  tabs->selection_color(col_tabs_sel);
  tabs->labelcolor(col_tabs_label);
  tabs->callback(tabs_cb, this);

  // Construction page.
  tab_construction = page(H, 359);
  {
    // Each frame opened by framed is closed with Fl_Group::current()->end(); otherwise the widgets
    // after it would land inside it.
    framed(295, 68, 109, 330, L(369).c_str(), 12);
    inp_X = input<Fl_Input>(325, 74, 40, 21, "X:", "0", 12);
    inp_Y = input<Fl_Input>(325, 97, 41, 21, "Y:", "0", 12);
    icon_button(369, 74, 30, 44, p16_pixmap, L(544))->callback(btn_XY_cb, this);
    // The arrow step starts at 1 in inch mode and at 10 in millimetre mode.
    inp_step = input<Fl_Input>(330, 160, 38, 19, "", inch ? "1" : "10", 12);
    struct Arrow {
      int x, y;
      const char* symbol;
      Fl_Callback* cb;
    };
    // Each arrow's callback passes cad_arrow a keypad digit: 8 for the top button, 6 right, 2
    // bottom, 4 left.
    const Arrow arrows[] = {{335, 129, "@+28>|", ar_888_cb},
                            {372, 156, "@+2>|", ar_666_cb},
                            {335, 183, "@+28|<", ar_222_cb},
                            {300, 156, "@+2|<", ar_444_cb}};
    for (const Arrow& a : arrows) {
      Fl_Button* b = button(a.x, a.y, 27, 27, a.symbol, 12);
      b->labelcolor(95);
      b->callback(a.cb, this);
    }
    icon_button(340, 240, 38, 38, p21_pixmap, L(374))->callback(btn_AA_cb, this);
    inp_angle = input<Fl_Input>(335, 290, 60, 22, L(370), "135", 12);
    inp_dist = input<Fl_Input>(335, 315, 60, 22, L(371), "10", 12);
    icon_button(315, 345, 38, 38, p19_pixmap, L(372))->callback(btn_L_cb, this);
    icon_button(355, 345, 38, 38, p20_pixmap, L(373))->callback(btn_R_cb, this);
    Fl_Group::current()->end();

    framed(15, 68, 277, 63, L(375).c_str(), 14);
    inp_step1 = value_list(65, 75, 80, 22, L(376), 14, choicesetSTEP1_values());
    inp_D = input<Fl_Input>(65, 103, 80, 22, "D:", "-3", 14);
    icon_button(180, 75, 50, 50, p9_pixmap, L(377))->callback(btn_H_cb, this);
    icon_button(234, 75, 50, 50, p10_pixmap, L(378))->callback(btn_V_cb, this);
    Fl_Group::current()->end();

    framed(15, 150, 277, 65, L(379).c_str(), 14);
    inp_X1 = input<Fl_Input>(45, 158, 50, 22, "X1:", "0", 14);
    inp_Y1 = input<Fl_Input>(45, 186, 50, 22, "Y1:", "0", 14);
    inp_X2 = input<Fl_Input>(125, 158, 50, 22, "X2:", "1", 14);
    inp_Y2 = input<Fl_Input>(125, 186, 50, 22, "Y2:", "1", 14);
    icon_button(235, 158, 50, 50, p12_pixmap, L(380))->callback(btn_LINE_cb, this);
    Fl_Group::current()->end();

    framed(15, 234, 277, 70, L(381).c_str(), 14);
    inp_XS = input<Fl_Input>(45, 246, 50, 22, "XS:", "0", 14);
    inp_YS = input<Fl_Input>(45, 274, 50, 22, "YS:", "0", 14);
    inp_LA = input<Fl_Input>(145, 246, 70, 22, L(382), "0", 14);
    inp_step2 = value_list(145, 274, 69, 22, L(383), 14, choicesetSTEP2_values());
    icon_button(234, 246, 50, 50, p11_pixmap, L(543))->callback(btn_LA_cb, this);
    Fl_Group::current()->end();

    framed(15, 325, 277, 70, L(384).c_str(), 14);
    inp_XC = input<Fl_Input>(55, 333, 57, 22, "XC:", "0", 14);
    inp_YC = input<Fl_Input>(55, 363, 59, 22, "YC:", "0", 14);
    inp_R = input<Fl_Input>(152, 333, 66, 22, "R:", "1.5", 14);
    // R_in_use holds the last accepted radius text, which take_radius puts back into the field
    // when an entry is refused.
    R_in_use = inp_R->value();
    numfield::when_finished(inp_R);
    inp_R->callback(inp_R_cb, this);
    inp_step3 = value_list(152, 363, 65, 22, L(385), 14, choicesetSTEP3_values());
    icon_button(232, 333, 50, 50, p13_pixmap, L(545))->callback(btn_C_cb, this);
    Fl_Group::current()->end();

    framed(15, 400, 390, 100, nullptr, 14);
    button(30, 410, 125, 20, L(387), 14)->callback(btn_clearconstruction_cb, this);
    button(30, 431, 125, 20, L(388), 14)->callback(btn_clear_lines_cb, this);
    button(30, 452, 125, 20, L(389), 14)->callback(btn_clear_circles_cb, this);
    button(30, 473, 125, 20, L(390), 14)->callback(btn_clear_Ppoints_cb, this);
    button(200, 410, 80, 20, L(391), 14)->callback(btn_basicconstruction_cb, this);
    button(300, 410, 100, 20, L(386), 14)->callback(btn_clear_points_cb, this);
    inp_grid = value_list(300, 435, 100, 25, L(392), 14, choiceset_GRID_values());
    inp_size = value_list(300, 465, 100, 25, L(393), 14, choiceset_SIZE_values());
    Fl_Group::current()->end();

    framed(15, 503, 390, 82, nullptr, 14);
    struct Tool {
      int x, y;
      Fl_Pixmap* icon;
      int tip;
    };
    // The twelfth tool sits under the eleventh. build() makes it the one selected at the start.
    const Tool tools[12] = {{18, 507, p1_pixmap, 395},  {53, 507, p2_pixmap, 396},
                            {88, 507, p3_pixmap, 397},  {123, 507, p4_pixmap, 398},
                            {158, 507, p5_pixmap, 399}, {193, 507, p6_pixmap, 400},
                            {228, 507, p7_pixmap, 401}, {263, 507, p8_pixmap, 402},
                            {298, 507, p15_pixmap, 403}, {333, 507, p17_pixmap, 404},
                            {368, 507, p18_pixmap, 405}, {368, 545, p16_pixmap, 406}};
    for (int i = 0; i < 12; ++i) {
      // Radio buttons in the same group release each other, so only one tool is down at a time.
      auto* b = new Fl_Radio_Button(tools[i].x, tools[i].y, 34, 34);
      b->box(FL_UP_BOX);
      b->selection_color(63);
      b->image(tools[i].icon);
      b->copy_tooltip(L(tools[i].tip).c_str());
      b->callback(tool_cb, this);
      tool_buttons[i] = b;
    }
    Fl_Group::current()->end();
  }
  tab_construction->end();

  // Drawing page.
  tab_draw = page(H, 361);
  {
    button(20, 60, 380, 40, L(412), 16)->callback(btn_convert2arc_cb, this);
    button(110, 120, 250, 30, L(408), 16)->callback(btn_copy_cb, this);
    button(110, 160, 250, 30, L(409), 16)->callback(btn_startover_cb, this);
    button(110, 200, 250, 30, L(410), 16)->callback(btn_doundo_cb, this);
    auto* note = new Fl_Box(110, 240, 250, 30);
    note->copy_label(L(411).c_str());
    note->box(FL_UP_BOX);
    note->labelfont(FL_HELVETICA_BOLD);
    note->labelsize(18);
    // Wide enough to show which circle a row is, up to the buttons beside.
    brw_circles2 = narrow_list(browser(20, 190, 85, 100, nullptr, false));
    brw_circles2->callback(brw_circles2_cb, this);
    Fl_Button* clear = button(110, 320, 250, 40, L(413), 16);
    clear->labelcolor(readable_on(248, col_btn));
    clear->callback(btn_clearclipboard_cb, this);
  }
  tab_draw->end();

  // Part-list page.
  tab_parts = page(H, 362);
  {
    brw_parts = browser(20, 60, 180, 240, nullptr, false);
    brw_parts->callback(brw_select_cb, this);
    Fl_Button* up = button(230, 60, 40, 40, "@+58->", 18);
    up->labelcolor(216);
    up->callback(btn_up_cb, this);
    Fl_Button* down = button(230, 110, 40, 40, "@+58<-", 18);
    down->labelcolor(216);
    down->callback(btn_down_cb, this);
    Fl_Button* clip = button(280, 80, 120, 40, L(416), 18);
    clip->labelcolor(readable_on(248, col_btn));
    clip->callback(btn_copyclipboard_cb, this);
    button(220, 160, 180, 40, L(417), 18)->callback(btn_remove_cb, this);
    button(220, 210, 180, 40, L(425), 18)->callback(btn_remove_all_cb, this);
    button(220, 260, 180, 40, L(418), 18)->callback(btn_invert_cb, this);
    button(20, 310, 380, 40, L(419), 18)->callback(btn_contour_cb, this);
    // The default corner radius is 0.375 when TABLE_inch is 1, and 10 otherwise.
    inp_radius = input<Fl_Input>(80, 420, 100, 25, L(420), TABLE_inch == 1 ? "0.375" : "10", 16);
    radius_in_use = inp_radius->value();
    numfield::when_finished(inp_radius);
    inp_radius->callback(inp_radius_cb, this);
    // Both radius buttons use one callback. It tells them apart by their label through
    // cad_label_rounds.
    btn_radius = button(190, 420, 100, 30, L(421), 18);
    btn_radius->callback(btn_radius_cb, this);
    btn_radius2 = button(300, 420, 100, 30, L(422), 18);
    btn_radius2->callback(btn_radius_cb, this);
    button(20, 470, 180, 40, L(423), 18)->callback(btn_ok_cb, this);
    button(230, 470, 170, 40, L(424), 18)->callback(btn_dxf_cb, this);
  }
  tab_parts->end();

  // Image page.
  tab_image = page(H, 363);
  {
    inp_image = input<Fl_Input>(75, 60, 320, 25, L(427), "", 16);
    button(25, 100, 180, 40, L(428), 18)->callback(btn_FILE1_cb, this);
    button(240, 100, 155, 40, L(429), 18)->callback(btn_FILE2_cb, this);
  }
  tab_image->end();

  // Program page.
  tab_program = page(H, 360);
  {
    framed(15, 70, 390, 520, L(432).c_str(), 16);
    textbuf = new Fl_Text_Buffer();
    textbuf->tab_distance(4);
    editor = new Fl_Text_Editor(25, 80, 300, 470);
    editor->buffer(textbuf);
    editor->color(39);
    editor->textcolor(FL_BLACK);
    editor->textfont(FL_COURIER_BOLD);
    editor->textsize(24);
    // The choice starts with no values and is filled with the command names. Reacting also on
    // FL_WHEN_NOT_CHANGED means picking the same command twice appends its template twice.
    btn_CCMD = value_list(125, 555, 200, 25, L(433), 14, choicevalues{});
    for (const std::string& name : cad_command_names()) btn_CCMD->add(name.c_str());
    btn_CCMD->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
    btn_CCMD->callback(btn_CCMD_cb, this);
    Fl_Button* run = button(330, 310, 60, 40, L(434), 16);
    run->tooltip("Run Program");
    run->callback(btn_RUN_cb, this);
    Fl_Button* clr = button(330, 360, 60, 40, L(435), 16);
    clr->tooltip("Clear Program");
    clr->callback(btn_CLR_cb, this);
    Fl_Button* hlp = button(330, 410, 60, 40, L(436), 16);
    hlp->copy_tooltip(L(436).c_str());
    hlp->callback(btn_HLP_cb, this);
    Fl_Group::current()->end();
  }
  tab_program->end();

  // Lists page.
  tab_lists = page(H, 364);
  {
    struct ListGroup {
      int gx, gw, lx;
      const char* label;
      Fl_Hold_Browser** slot;
    };
    // Each entry gives the frame's x and width, the list's x, the frame label, and the member that
    // receives the new browser.
    const ListGroup groups[] = {{15, 70, 20, "Points", &brw_points},
                                {95, 70, 100, "Lines", &brw_lines},
                                {175, 70, 180, "Circles", &brw_circles},
                                {255, 150, 260, "InterSections", &brw_intersections}};
    for (const ListGroup& g : groups) {
      framed(g.gx, 65, g.gw, 130, g.label, 14);
      *g.slot = narrow_list(browser(g.lx, 70, 60, 120, nullptr, true));
      (*g.slot)->callback(brw_select_cb, this);
      // Only the intersections frame, which is wider than the others, also holds the Generate
      // button.
      if (g.slot == &brw_intersections)
        button(330, 110, 70, 30, "Generate", 14)->callback(btn_generate_intersections_cb, this);
      Fl_Group::current()->end();
    }
    brw_polylines = browser(15, 200, 390, 100, "brwpolylines", false);
    brw_polylines->callback(brw_select_cb, this);
    Fl_Button* link = button(20, 520, 380, 50, "Computer-aided design on the web", 18);
    link->labelfont(FL_HELVETICA_BOLD_ITALIC);
    link->labeltype(FL_SHADOW_LABEL);
    link->callback(btn_box_cb, this);
  }
  tab_lists->end();
  tabs->end();

  // Bottom row.
  Fl_Button* cancel = button(10, H - 35, 70, 30, L(441), 16);
  style_cancel_button(cancel);
  cancel->callback(btn_cancel_cb, this);
  button(210, H - 35, 90, 30, L(442), 16)->callback(btn_zoomin_cb, this);
  button(310, H - 35, 100, 30, L(443), 16)->callback(btn_zoomout_cb, this);
  windowCAD->end();
  make_readable(windowCAD);
  // Modal: the program's other windows take no input while the designer is open.
  windowCAD->set_modal();
  windowCAD->callback(windowCAD_cb, this);

  // setonly does not run tool_cb, so the tool flags keep the values they already had.
  tool_buttons[11]->setonly();
  // The canvas works directly on this window's lists. After each of its events it calls
  // canvas_event_cb, so the browsers follow the changes it makes.
  canvas->lists = &lists;
  canvas->after_event = canvas_event_cb;
  canvas->after_event_data = this;
  // Cursor coordinates reported by the canvas go into the construction page's X and Y fields.
  canvas->show_xy = [this](const std::string& x, const std::string& y) {
    inp_Y->value(y.c_str());
    inp_X->value(x.c_str());
  };
  canvas->message = L(446);
  // The first view is taken from the canvas's final rectangle.
  cad_default_view(canvas->x(), canvas->y(), canvas->w(), canvas->h());
}

void CWinCAD::mirror() {
  if (!windowCAD) return;
  const std::pair<cadlist*, Fl_Hold_Browser*> pairs[7] = {
      {&lists.points, brw_points},       {&lists.lines, brw_lines},
      {&lists.circles, brw_circles},     {&lists.intersections, brw_intersections},
      {&lists.circles2, brw_circles2},   {&lists.polylines, brw_polylines},
      {&lists.parts, brw_parts}};
  for (int i = 0; i < 7; ++i) {
    cadlist& l = *pairs[i].first;
    Fl_Hold_Browser* b = pairs[i].second;
    // A list is copied only when its version changed since it was last shown. shown_version_ is
    // indexed in the same order as pairs.
    if (!b || shown_version_[i] == l.version) continue;
    b->clear();
    for (const std::string& row : l.rows) b->add(row.c_str());
    // Rows count from 1, so a selected value of 0 leaves nothing highlighted and skips the
    // scrolling.
    b->value(l.selected);
    if (l.selected > 0) b->middleline(l.selected);
    shown_version_[i] = l.version;
  }
}

void CWinCAD::refresh() {
  mirror();
  if (canvas) canvas->redraw();
}

void CWinCAD::page_changed() {
  if (!tabs || !canvas) return;
  // The page is known only by its label text, compared with the translated page titles. The Lists
  // page (364) is not in the table and leaves the canvas mode as it was.
  Fl_Widget* v = tabs->value();
  std::string label = v && v->label() ? v->label() : "";
  const int texts[5] = {359, 360, 361, 362, 363};
  // The modes are: construction 0, program 9, drawing 1, part list 2, image 8.
  const int modes[5] = {0, 9, 1, 2, 8};
  for (int i = 0; i < 5; ++i)
    if (label == L(texts[i])) canvas->mode = modes[i];
  // Every page change regenerates the derived lists and clears the canvas's per-page state before
  // showing them.
  cad_regenerate(lists);
  canvas->clear_tab_state();
  refresh();
}

void CWinCAD::canvas_event_cb(void* d) { win(d)->mirror(); }

// ---- Window frame ----

void CWinCAD::windowCAD_cb(Fl_Widget*, void* d) {
  // Only the close request hides the window, once the user lets its work
  // go; Escape and the rest are ignored.
  CWinCAD* w = win(d);
  // Only the frame window is hidden here; its widgets stay built until show() or hide() tears them
  // down.
  if (Fl::event() == FL_CLOSE && w->windowCAD && w->may_close()) w->windowCAD->hide();
}

void CWinCAD::tabs_cb(Fl_Widget*, void* d) { win(d)->page_changed(); }

void CWinCAD::btn_cancel_cb(Fl_Widget*, void* d) {
  if (win(d)->may_close()) win(d)->hide();
}

void CWinCAD::btn_zoomin_cb(Fl_Widget*, void* d) {
  // Zoom in divides the half width by 1.2 and zoom out multiplies it, so 6 becomes 5 and back to
  // 6. zoomchanged makes the background image scale again.
  CADKALKSCALE(CAD_xc, CAD_yc, CAD_left / 1.2);
  zoomchanged = true;
  win(d)->refresh();
}

void CWinCAD::btn_zoomout_cb(Fl_Widget*, void* d) {
  CADKALKSCALE(CAD_xc, CAD_yc, CAD_left * 1.2);
  zoomchanged = true;
  win(d)->refresh();
}

// ---- Construction page ----

namespace {
// Ends a button: a beep for a refused press, then the lists shown again.
void done(CWinCAD* w, bool ok) {
  // Every construction button ends here. A false result only beeps; the lists are shown again
  // either way.
  if (!ok) fl_beep();
  w->refresh();
}
}  // namespace

void CWinCAD::btn_XY_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_point_xy(w->lists, w->inp_X->value(), w->inp_Y->value()));
}

void CWinCAD::ar_888_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_arrow(w->lists, 8, w->inp_step->value()));
}
void CWinCAD::ar_666_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_arrow(w->lists, 6, w->inp_step->value()));
}
void CWinCAD::ar_222_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_arrow(w->lists, 2, w->inp_step->value()));
}
void CWinCAD::ar_444_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_arrow(w->lists, 4, w->inp_step->value()));
}

void CWinCAD::btn_AA_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_angle_distance(w->lists, w->inp_angle->value(), w->inp_dist->value()));
}

void CWinCAD::btn_L_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_turn(w->lists, true, w->inp_angle->value(), w->inp_dist->value()));
}

void CWinCAD::btn_R_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_turn(w->lists, false, w->inp_angle->value(), w->inp_dist->value()));
}

void CWinCAD::btn_H_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  std::string next;
  // On success, cad_hline returns the next D value in next, and it replaces the field so repeated
  // presses step on. On failure the field keeps its text.
  bool ok = cad_hline(w->lists, w->inp_D->value(), w->inp_step1->value(), next);
  if (ok) w->inp_D->value(next.c_str());
  done(w, ok);
}

void CWinCAD::btn_V_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  std::string next;
  bool ok = cad_vline(w->lists, w->inp_D->value(), w->inp_step1->value(), next);
  if (ok) w->inp_D->value(next.c_str());
  done(w, ok);
}

void CWinCAD::btn_LINE_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_line2p(w->lists, w->inp_X1->value(), w->inp_Y1->value(), w->inp_X2->value(),
                     w->inp_Y2->value()));
}

void CWinCAD::btn_LA_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  std::string next;
  // As with the horizontal and vertical lines, a successful line leaves the next angle in the LA
  // field.
  bool ok = cad_line_angle(w->lists, w->inp_XS->value(), w->inp_YS->value(), w->inp_LA->value(),
                           w->inp_step2->value(), next);
  if (ok) w->inp_LA->value(next.c_str());
  done(w, ok);
}

namespace {
// A designer radius field, finished or read by its button (`now`): true
// when it holds a radius within the range, which it then keeps as the
// radius in use; otherwise refused (message, radius in use shown again).
bool take_radius(Fl_Input* in, std::string& in_use, bool now) {
  double r = 0;
  if (!numfield::take(in, numrange::design_radius(), r, in_use, now)) return false;
  // The field text itself is kept, not the parsed number, so a refused entry puts it back exactly
  // as it was typed.
  in_use = in->value();
  return true;
}
}  // namespace

// Finishing the field checks it with now false; the buttons that use the radius pass true.
void CWinCAD::inp_R_cb(Fl_Widget*, void* d) { take_radius(win(d)->inp_R, win(d)->R_in_use, false); }
void CWinCAD::inp_radius_cb(Fl_Widget*, void* d) {
  take_radius(win(d)->inp_radius, win(d)->radius_in_use, false);
}

void CWinCAD::btn_C_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  // A radius out of range stops the circle button before any list changes.
  if (!take_radius(w->inp_R, w->R_in_use, true)) return;
  std::string next;
  bool ok = cad_circle(w->lists, w->inp_XC->value(), w->inp_YC->value(), w->inp_R->value(),
                       w->inp_step3->value(), next);
  // The next radius returned by cad_circle becomes both the field text and the accepted value.
  if (ok) {
    w->inp_R->value(next.c_str());
    w->R_in_use = next;
  }
  done(w, ok);
}

void CWinCAD::btn_clearconstruction_cb(Fl_Widget*, void* d) {
  cad_clear_construction(win(d)->lists);
  win(d)->refresh();
}
void CWinCAD::btn_clear_lines_cb(Fl_Widget*, void* d) {
  cad_clear_lines(win(d)->lists);
  win(d)->refresh();
}
void CWinCAD::btn_clear_circles_cb(Fl_Widget*, void* d) {
  cad_clear_circles(win(d)->lists);
  win(d)->refresh();
}
void CWinCAD::btn_clear_Ppoints_cb(Fl_Widget*, void* d) {
  cad_clear_Ppoints(win(d)->lists);
  win(d)->refresh();
}
void CWinCAD::btn_clear_points_cb(Fl_Widget*, void* d) {
  cad_clear_grid_points(win(d)->lists);
  win(d)->refresh();
}

void CWinCAD::btn_basicconstruction_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, cad_grid(w->lists, w->inp_grid->value(), w->inp_size->value()));
}

void CWinCAD::tool_cb(Fl_Widget* b, void* d) {
  CWinCAD* w = win(d);
  // All flags are reset and then only the pressed button's flag takes its value, so at most one
  // tool flag is set.
  for (int* flag : TOOL_FLAGS) *flag = 0;
  for (int i = 0; i < 12; ++i)
    if (w->tool_buttons[i] == b) *TOOL_FLAGS[i] = static_cast<Fl_Button*>(b)->value();
  w->refresh();
}

// ---- Drawing page ----

void CWinCAD::btn_convert2arc_cb(Fl_Widget*, void* d) {
  // Only off_circle counts as refused; every other arc_result passes without a beep.
  done(win(d), convert2arc(win(d)->lists.polylines) != arc_result::off_circle);
}

void CWinCAD::btn_copy_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  // The canvas's last drawing point is passed by address, so these polyline helpers can change it.
  kopi3(w->lists.polylines, w->lists.parts, &w->canvas->last_x);
  w->refresh();
}

void CWinCAD::btn_startover_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  startover(w->lists.polylines, &w->canvas->last_x);
  w->refresh();
}

void CWinCAD::btn_doundo_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  done(w, do_undo(w->lists.polylines, &w->canvas->last_x, &w->canvas->last_y));
}

void CWinCAD::brw_circles2_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  // The circles2 browser has its own callback: picking a row selects that arc centre, and
  // cad_arc_centre_pick acts on it at once.
  w->lists.circles2.select(w->brw_circles2->value());
  cad_arc_centre_pick(w->lists);
  w->refresh();
}

void CWinCAD::btn_clearclipboard_cb(Fl_Widget*, void* d) {
  // The clipboard is global and outlives the window; only this button empties it.
  clip_board = "";
  win(d)->refresh();
}

void CWinCAD::brw_select_cb(Fl_Widget* b, void* d) {
  CWinCAD* w = win(d);
  // The browser that fired is found by pointer among these six pairs, and its list takes the
  // chosen row. A browser not listed here changes nothing.
  const std::pair<Fl_Hold_Browser*, cadlist*> pairs[] = {
      {w->brw_points, &w->lists.points},   {w->brw_lines, &w->lists.lines},
      {w->brw_circles, &w->lists.circles}, {w->brw_intersections, &w->lists.intersections},
      {w->brw_polylines, &w->lists.polylines}, {w->brw_parts, &w->lists.parts}};
  for (const auto& p : pairs)
    if (p.first == b) p.second->select(p.first->value());
  w->refresh();
}

// ---- Part-list page ----

void CWinCAD::btn_up_cb(Fl_Widget*, void* d) { done(win(d), cad_part_up(win(d)->lists.parts)); }
void CWinCAD::btn_down_cb(Fl_Widget*, void* d) { done(win(d), cad_part_down(win(d)->lists.parts)); }
void CWinCAD::btn_remove_cb(Fl_Widget*, void* d) {
  done(win(d), cad_part_remove(win(d)->lists.parts));
}

void CWinCAD::btn_remove_all_cb(Fl_Widget*, void* d) {
  // Removes every contour without asking.
  win(d)->lists.parts.clear();
  win(d)->refresh();
}

void CWinCAD::btn_invert_cb(Fl_Widget*, void* d) {
  cad_invert_selected(win(d)->lists.parts);
  win(d)->refresh();
}

void CWinCAD::btn_copyclipboard_cb(Fl_Widget*, void* d) {
  done(win(d), cad_copy_to_clipboard(win(d)->lists.parts));
}

void CWinCAD::btn_contour_cb(Fl_Widget*, void* d) {
  done(win(d), arangepart4contourcutting(win(d)->lists.parts));
}

void CWinCAD::btn_radius_cb(Fl_Widget* b, void* d) {
  CWinCAD* w = win(d);
  if (!take_radius(w->inp_radius, w->radius_in_use, true)) return;
  CADCanvas* c = w->canvas;
  // The corner is the one last picked on the canvas: its row, element, type and entities. Any
  // result other than done beeps, and too_big also shows a warning.
  corner_result r =
      cad_round_corner(w->lists.parts, c->pick_row, c->pick_element, c->pick_type, c->pick_entities,
                       w->inp_radius->value(), cad_label_rounds(b->label() ? b->label() : ""));
  if (r != corner_result::done) fl_beep();
  if (r == corner_result::too_big) show_warning(CORNER_TOO_BIG);
  w->refresh();
}

void CWinCAD::btn_ok_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  // With contours, cad_ok hands them to the job and the window closes without the discard
  // question.
  if (w->lists.parts.empty()) {
    // Nothing goes into the job, so whatever was drawn would be lost.
    fl_beep();
    if (w->may_close("The part list is empty: nothing is added to the job.")) w->hide();
    return;
  }
  cad_ok(w->lists.parts);
  w->hide();
}

void CWinCAD::btn_dxf_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  std::string chosen = choose_dxf_file();
  // A cancelled chooser returns "" and nothing happens. A failed write warns and keeps the window
  // open; only a written file closes it.
  if (chosen.empty()) return;
  if (!cad_write_dxf(w->lists.parts, chosen)) {
    show_warning(filesave::failed_text("The DXF file", cad_dxf_name(chosen)));
    return;
  }
  w->hide();
}

// ---- Image page ----

void CWinCAD::btn_FILE1_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  std::string path = choose_image_file();
  // imagefilename records the loaded image for the release button. Rescaling and refresh happen
  // even when the chooser was cancelled.
  if (!path.empty()) {
    w->inp_image->value(path.c_str());
    cad_load_image(path.c_str());
    imagefilename = path;
  }
  zoomchanged = true;
  w->refresh();
}

void CWinCAD::btn_FILE2_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  // Beeps when no image is recorded; otherwise it clears the field and the name and releases the
  // image.
  if (imagefilename.empty()) {
    fl_beep();
    return;
  }
  w->inp_image->value("");
  imagefilename = "";
  cad_release_image();
  zoomchanged = true;
  w->refresh();
}

// ---- Program page ----

void CWinCAD::btn_CCMD_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  const char* v = w->btn_CCMD->value();
  // Fl_Text_Buffer::append adds the command's template and a newline at the end of the program
  // text, not at the cursor.
  w->textbuf->append((cad_command_template(v ? v : "") + "\n").c_str());
}

void CWinCAD::btn_RUN_cb(Fl_Widget*, void* d) {
  CWinCAD* w = win(d);
  char* text = w->textbuf->text();
  std::string program = text ? text : "";
  free(text);
  std::vector<std::string> messages;
  // cad_run_program works on the lists directly, so refresh comes before the messages are shown.
  cad_run_program(w->lists, program, messages);
  w->refresh();
  if (!messages.empty()) {
    std::string all;
    // At most the first 12 messages are shown, followed by "..." when there are more. No notice
    // appears when the run gives none.
    for (size_t i = 0; i < messages.size() && i < 12; ++i) all += messages[i] + "\n";
    if (messages.size() > 12) all += "...";
    show_program_messages(all);
  }
}

void CWinCAD::btn_CLR_cb(Fl_Widget*, void* d) { win(d)->textbuf->text(""); }

void CWinCAD::btn_HLP_cb(Fl_Widget*, void*) {
  // Opens the help window on the designer's help page.
  winHELP.page = "hlp001.htm";
  winHELP.show();
}

// ---- Lists page ----

void CWinCAD::btn_generate_intersections_cb(Fl_Widget*, void* d) {
  // Rebuilds the derived lists, as a page change also does.
  cad_regenerate(win(d)->lists);
  win(d)->refresh();
}

void CWinCAD::btn_box_cb(Fl_Widget*, void*) {
  // Hands the link address to an external opener program through platform::run_program.
  platform::run_program({"xdg-open", CAD_LINK_ADDRESS});
}
