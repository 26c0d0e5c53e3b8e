/*
 * Holds the two modal windows of machine setup: MACHINES, a list of machine folders from which the
 * user picks one, and winPP, which edits the current machine's head, start, end and foot templates
 * in four text editors. Both windows are built anew on each show and deleted in hide, which also
 * clears their widget pointers. winPP's btn_ok runs MACHINES in a nested event loop, writes the
 * pick to the machine file and reloads the editors. `loaded` keeps the four texts as read or last
 * saved, so that closing or switching machines can ask before typed edits are lost.
 * unit_save_agreed is the check run before a program is saved.
 */
#include "machinewin.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_ask.H>

#include "colors.h"
#include "dialog_style.h"
#include "discardquestion.h"
#include "lang.h"
#include "machines.h"
#include "notice.h"
#include "settings.h"

CMachine MACHINES;

std::function<bool(const std::string&)> ask_unit_save = [](const std::string& question) {
  return ask_risky(question, "Do not save", "Save anyway");
};

bool unit_save_agreed(const std::string& program_text, const std::string& machine) {
  const std::string question = unit_save_question(program_text, machine, TABLE_im);
  // With no unit conflict the save goes ahead without a question; when ask_unit_save holds no
  // function, a conflicting save is refused.
  return question.empty() || (ask_unit_save && ask_unit_save(question));
}

CwinPP winPP;

// ---- machine chooser ----

void CMachine::show() {
  if (window) hide();  // closed by its close box: build anew
  // Centred horizontally on the screen, 10 pixels from the top.
  window = new Fl_Double_Window((Fl::w() - 590) / 2, 10, 590, 600);
  window->label(L(239).c_str());
  window->color(col_win);
  grp_right = new Fl_Group(401, 10, 180, 580);
  grp_right->box(FL_GTK_UP_BOX);
  grp_right->color(col_grp);
  btn_ok = new Fl_Button(420, 360, 140, 40, L(240).c_str());
  btn_cancel = new Fl_Button(420, 460, 140, 40, L(241).c_str());
  for (Fl_Button* b : {btn_ok, btn_cancel}) {
    b->color(col_btn);
    b->labelfont(1);
    b->labelsize(16);
  }
  // `this` travels as the callback data, so the static callbacks reach this object.
  btn_ok->callback(btn_ok_cb, this);
  btn_cancel->callback(btn_cancel_cb, this);
  grp_right->end();
  grp_left = new Fl_Group(10, 10, 380, 580);
  grp_left->box(FL_GTK_UP_BOX);
  grp_left->color(col_grp);
  brw = new Fl_Hold_Browser(20, 20, 360, 560);
  brw->textfont(FL_COURIER);
  brw->textsize(22);
  brw->color(fl_rgb_color(255, 204, 255));
  brw->callback(brw_cb, this);
  grp_left->end();
  window->end();
  // While the chooser is shown, the application's other windows receive no input.
  window->set_modal();
  // The list is read from disk on every show, so machine folders added since the last show appear.
  for (const std::string& m : list_machines()) brw->add(m.c_str());
  make_readable(window);
  window->show();
}

void CMachine::hide() {
  if (!window) return;
  window->hide();
  delete window;  // deletes the groups, buttons and browser with it
  window = nullptr;
  // With every pointer cleared, a second hide returns at once and shown() reports 0.
  btn_ok = btn_cancel = nullptr;
  brw = nullptr;
  grp_left = grp_right = nullptr;
}

int CMachine::shown() const { return window ? window->shown() : 0; }

void CMachine::btn_ok_cb(Fl_Widget*, void* v) {
  CMachine* w = static_cast<CMachine*>(v);
  // value() is 0 when no line is selected; the refusal leaves the chooser open for another try.
  int line = w->brw->value();
  if (line <= 0) {
    show_refusal("No machine is picked: click a machine in the list, then press \"" + L(240) + "\" (\"" + L(241) +
                 "\" keeps the machine as it is).");
    return;
  }
  // The line's text is copied before hide deletes the browser that owns it.
  w->machine = w->brw->text(line);
  // CwinPP::btn_ok_cb reads `chosen` and `machine` after its wait loop ends.
  w->chosen = true;
  w->hide();
}

void CMachine::btn_cancel_cb(Fl_Widget*, void* v) {
  CMachine* w = static_cast<CMachine*>(v);
  // Clearing `chosen` stops the caller from reusing a pick made on an earlier show; `machine`
  // keeps its old value.
  w->chosen = false;
  w->hide();
}

// Selecting a line only highlights it; nothing happens until OK.
void CMachine::brw_cb(Fl_Widget*, void*) {}

// ---- template editor ----

namespace {
// The buffer is handed back through `buf`; the caller owns it and deletes it after detaching the
// editor (CwinPP::hide).
Fl_Text_Editor* make_editor(int x, int y, int w, int h, Fl_Color bg, Fl_Color fg, Fl_Text_Buffer*& buf) {
  Fl_Text_Editor* ed = new Fl_Text_Editor(x, y, w, h);
  ed->color(bg);
  ed->textcolor(readable_on(fg, bg));  // the shade of the G-code table's rows
  ed->cursor_color(255);
  ed->textfont(FL_COURIER_BOLD);
  ed->textsize(24);
  buf = new Fl_Text_Buffer();
  buf->tab_distance(4);
  buf->text("");
  ed->buffer(buf);
  return ed;
}

Fl_Group* make_frame(int x, int y, int w, int h, const char* label) {
  Fl_Group* g = new Fl_Group(x, y, w, h, label);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  g->labelcolor(col_grp_fnt);
  g->labelfont(1);
  g->labelsize(16);
  return g;
}

// The text a buffer holds.
std::string buffer_text(const Fl_Text_Buffer* buf) {
  // Fl_Text_Buffer::text() returns a malloc'd copy that has to be freed; it is not a const member,
  // hence the const_cast.
  char* t = const_cast<Fl_Text_Buffer*>(buf)->text();
  std::string s(t ? t : "");
  free(t);
  return s;
}

// Fills a buffer with the file's bytes exactly as they are.
void load_buffer(Fl_Text_Buffer* buf, const std::string& path) {
  bool ok = false;
  std::string s = read_template_bytes(path, &ok);
  // A template that cannot be read shows as an empty editor, the same as an empty file.
  buf->text(ok ? s.c_str() : "");
}
}  // namespace

void CwinPP::show() {
  if (window) hide();  // closed by its close box: build anew
  // Centred on the screen.
  window = new Fl_Double_Window((Fl::w() - 970) / 2, (Fl::h() - 680) / 2, 970, 680);
  window->label(L(299).c_str());
  window->color(col_win);
  btn_ok = new Fl_Button(490, 480, 80, 40, L(300).c_str());
  btn_ok->color(col_btn);
  btn_ok->labelcolor(col_btn_fnt);
  btn_ok->labelfont(1);
  btn_ok->labelsize(16);
  btn_ok->callback(btn_ok_cb, this);
  btn_cancel = new Fl_Button(870, 620, 80, 40, L(301).c_str());
  style_cancel_button(btn_cancel);
  btn_cancel->labelfont(1);
  btn_cancel->labelsize(16);
  btn_cancel->callback(btn_cancel_cb, this);
  inp_machine = new Fl_Input(640, 485, 310, 30, L(302).c_str());
  inp_machine->color(col_inp);
  inp_machine->labelcolor(col_inp_lbfnt);
  inp_machine->textcolor(col_inp_fnt);
  btn_save = new Fl_Button(490, 620, 150, 40, L(303).c_str());
  btn_save->color(col_btn);
  btn_save->labelcolor(col_btn_fnt);
  btn_save->labelfont(1);
  btn_save->labelsize(16);
  btn_save->callback(btn_save1_cb, this);
  grp_head = make_frame(20, 20, 460, 292, "Head");
  ed_head = make_editor(30, 30, 440, 273, 56, 88, buf_head);
  grp_head->end();
  grp_start = make_frame(20, 330, 460, 330, "Start");
  ed_start = make_editor(30, 340, 440, 310, fl_rgb_color(55, 55, 55), 88, buf_start);
  grp_start->end();
  grp_end = make_frame(490, 20, 460, 230, "End");
  ed_end = make_editor(500, 30, 440, 206, fl_rgb_color(55, 55, 55), 63, buf_end);
  grp_end->end();
  grp_foot = make_frame(490, 270, 460, 180, "Foot");
  ed_foot = make_editor(500, 280, 440, 160, 56, 63, buf_foot);
  grp_foot->end();
  window->end();
  window->set_modal();
  // Escape and the close box ask before typed edits go, as Cancel does.
  window->callback([](Fl_Widget*, void* v) { static_cast<CwinPP*>(v)->close_asking(); }, this);
  // The machine named in the machine file is loaded before showing; the warning comes after show,
  // so it appears over the window.
  load_machine(findmachine1());
  make_readable(window);
  window->show();
  if (!machine_exists(machine_name)) show_warning(machine_problem(machine_name));
}

void CwinPP::load_machine(const std::string& name) {
  machine_name = name;
  inp_machine->value(name.c_str());
  machine_templates p = template_paths(name);
  head = p.head;
  start = p.start;
  end = p.end;
  foot = p.foot;
  // For a name that is no machine, the editors start empty rather than reading paths built from
  // that name; save_all refuses such a name.
  bool usable = machine_exists(name);
  load_buffer(buf_head, usable ? head : "");
  load_buffer(buf_start, usable ? start : "");
  load_buffer(buf_end, usable ? end : "");
  load_buffer(buf_foot, usable ? foot : "");
  const Fl_Text_Buffer* bufs[4] = {buf_head, buf_start, buf_end, buf_foot};
  // `loaded` is taken back from the buffers rather than from the file bytes, so has_typed_edits
  // compares texts that went through the same buffer.
  for (int i = 0; i < 4; ++i) loaded[i] = buffer_text(bufs[i]);
}

bool CwinPP::has_typed_edits() const {
  const Fl_Text_Buffer* bufs[4] = {buf_head, buf_start, buf_end, buf_foot};
  for (int i = 0; i < 4; ++i)
    if (bufs[i] && buffer_text(bufs[i]) != loaded[i]) return true;
  return false;
}

void CwinPP::close_asking() {
  if (may_discard_edits(has_typed_edits(), "the templates")) hide();
}

std::string CwinPP::save_all() {
  // The check comes before any file is written, so a bad name leaves all four templates untouched.
  if (!machine_exists(machine_name)) return machine_problem(machine_name);
  const std::string* paths[4] = {&head, &start, &end, &foot};
  Fl_Text_Buffer* bufs[4] = {buf_head, buf_start, buf_end, buf_foot};
  std::string failed;
  for (int i = 0; i < 4; ++i) {
    const std::string content = buffer_text(bufs[i]);
    std::string why;
    // Each template is written on its own: one failure does not stop the others, and only written
    // texts update `loaded`, so a failed one still counts as an edit.
    if (write_template_bytes(*paths[i], content, &why)) loaded[i] = content;
    else failed += (failed.empty() ? "" : "\n\n") + why;
  }
  return failed;
}

void CwinPP::hide() {
  if (!window) return;
  window->hide();
  // The editors must let go of their buffers before these are deleted.
  for (Fl_Text_Editor* ed : {ed_head, ed_start, ed_end, ed_foot}) ed->buffer(nullptr);
  // Deleting the window deletes its child widgets, editors included; the buffers are not widgets
  // and are deleted separately.
  delete window;
  delete buf_head;
  delete buf_start;
  delete buf_end;
  delete buf_foot;
  window = nullptr;
  btn_ok = btn_cancel = btn_save = nullptr;
  inp_machine = nullptr;
  ed_head = ed_start = ed_end = ed_foot = nullptr;
  buf_head = buf_start = buf_end = buf_foot = nullptr;
  grp_head = grp_start = grp_end = grp_foot = nullptr;
}

int CwinPP::shown() const { return window ? window->shown() : 0; }

void CwinPP::btn_ok_cb(Fl_Widget*, void* v) {
  CwinPP* w = static_cast<CwinPP*>(v);
  // Another machine's templates replace what the editors show.
  if (!may_discard_edits(w->has_typed_edits(), "the templates")) return;
  // Runs the chooser modally in a nested event loop until its window is no longer shown.
  MACHINES.show();
  while (MACHINES.shown()) Fl::wait();
  // After OK or Cancel this hide returns at once; when the chooser's close box only hid the
  // window, this hide deletes it.
  MACHINES.hide();
  if (!MACHINES.chosen) return;
  const std::string m = MACHINES.machine;
  // A failed write of the machine file is reported, but the picked machine is still loaded into
  // the editors.
  if (!savemachine1(m)) show_warning((std::string("Could not write ") + MACHINE_FILE));
  w->load_machine(m);
}

void CwinPP::btn_save1_cb(Fl_Widget*, void* v) {
  std::string problem = static_cast<CwinPP*>(v)->save_all();
  // Every failed template appears in one warning.
  if (!problem.empty()) show_warning(problem);
}

void CwinPP::btn_cancel_cb(Fl_Widget*, void* v) { static_cast<CwinPP*>(v)->close_asking(); }
