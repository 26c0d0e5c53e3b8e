#include "gcodewin.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_ask.H>

#include "filesave.h"
#include "colors.h"
#include "cutparams.h"
#include "cutparamwin.h"
#include "dialog_style.h"
#include "drawing.h"
#include "gcodegen.h"
#include "gcodetable.h"
#include "globals.h"
#include "icons.h"
#include "jobguard.h"
#include "kerfsource.h"
#include "lang.h"
#include "machines.h"
#include "machinewin.h"
#include "newfile_dialog.h"
#include "notice.h"
#include "numfield.h"
#include "numrange.h"
#include "platform.h"
#include "programcheck.h"
#include "programwords.h"
#include "settings.h"
#include "sheetcheck.h"
#include "strutil.h"
#include "textfile.h"
#include "userfolder.h"

CWinGCode winGCODE;

namespace {
Fl_Group* make_group(int x, int y, int w, int h, const char* label) {
  Fl_Group* g = new Fl_Group(x, y, w, h, label);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  g->labelcolor(col_grp_fnt);
  return g;
}

Fl_Round_Button* make_radio(int x, int y, const char* label, bool on) {
  Fl_Round_Button* b = new Fl_Round_Button(x, y, 180, 20, label);
  b->type(FL_RADIO_BUTTON);
  b->color(45);
  b->selection_color(63);
  b->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_win));
  b->value(on ? 1 : 0);
  return b;
}

Fl_Input* make_input(int x, int y, const char* label, double value, const numrange::range& r, Fl_Callback* cb,
                           void* data) {
  Fl_Input* in = new Fl_Input(x, y, 80, 20, label);
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
  in->value(numrange::shown(value, r).c_str());
  numfield::when_finished(in);
  in->callback(cb, data);
  return in;
}

Fl_Button* make_button(int x, int y, int w, int h, const char* label, Fl_Color c, Fl_Callback* cb, void* data) {
  Fl_Button* b = new Fl_Button(x, y, w, h, label);
  b->color(c);
  b->labelcolor(col_btn_fnt);
  b->labelfont(1);
  b->labelsize(16);
  b->callback(cb, data);
  return b;
}

// A kerf field the user finished with (or that Generate reads, `now`): a
// number within its range becomes the value, anything else is refused and
// the field shows the value in use again.  A value that is not the one its
// source gave was typed: every window then shows it, and says so.
bool take_number(Fl_Widget* field, double& target, const numrange::range& r, bool now = false) {
  const bool taken = numfield::take_value(static_cast<Fl_Input*>(field), r, target, now);
  // A refused text waits in its field for its message: left alone.
  // Generate reads both fields first, then tells the other windows.
  if (taken && !now) kerfsource::note_typed();
  return taken;
}
}  // namespace

void CWinGCode::show() {
  if (window) hide();  // closed by its close box: build anew
  machine = findmachine();
  title = L(310) + g_param_filename + L(311) + machine;
  machine_templates p = template_paths(machine);
  head = p.head;
  start = p.start;
  end = p.end;
  foot = p.foot;
  generated = false;
  generated_for.clear();

  // On a screen narrower than the window the list gives up width: the
  // column of values and buttons on the right stays whole.
  const int W = std::min(1100, Fl::w()), H = 700;
  const int C = W - 220;  // the right column
  window = new Fl_Double_Window((Fl::w() - W) / 2, (Fl::h() - H) / 2, W - 10, H - 10);
  window->copy_label(title.c_str());
  window->color(col_win);
  table = new MyTable(10, 10, C - 20, H - 30);
  table->rr(0);
  btn_open_param = make_button(C, 410, 200, 80, L(312).c_str(), col_grp, btn_open_param_cb, this);
  btn_open_param->image(material_pixmap);
  btn_generate = make_button(C, 500, 200, 80, L(313).c_str(), col_grp, btn_generate1_cb, this);
  btn_generate->image(gcode_pixmap);
  btn_save = make_button(C, 590, 200, 40, L(314).c_str(), col_grp, btn_savegcode_cb, this);
  btn_cancel = make_button(C, 640, 200, 40, L(315).c_str(), fl_rgb_color(255, 153, 153), btn_cancel2_cb, this);
  btn_cancel->labelcolor(FL_FOREGROUND_COLOR);
  // The offset group sits high enough to leave three lines below it for
  // where its values come from: a parameter file's path and unit.
  grp_offset = make_group(C, 40, 200, 70, L(316).c_str());
  inp_off = make_input(C + 110, 50, L(317).c_str(), gOFF, numrange::kerf_offset(), inp_off_cb, this);
  inp_dist = make_input(C + 110, 80, L(318).c_str(), gDIST, numrange::lead_distance(), inp_dist_cb, this);
  grp_offset->end();
  box_source = new Fl_Box(C, 111, 200, 39);
  box_source->labelsize(10);
  box_source->labelcolor(col_grp_fnt);
  box_source->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  param_problem.clear();
  grp_leadin = make_group(C, 170, 200, 100, L(319).c_str());
  rb_in_line = make_radio(C + 10, 180, L(320).c_str(), true);
  rb_in_arc = make_radio(C + 10, 210, L(321).c_str(), false);
  rb_in_none = make_radio(C + 10, 240, L(322).c_str(), false);
  grp_leadin->end();
  grp_leadout = make_group(C, 300, 200, 100, L(323).c_str());
  rb_out_line = make_radio(C + 10, 310, L(324).c_str(), true);
  rb_out_arc = make_radio(C + 10, 340, L(325).c_str(), false);
  rb_out_none = make_radio(C + 10, 370, L(326).c_str(), false);
  grp_leadout->end();
  window->end();
  window->set_modal();
  // The values in force, from the parameter file unless the user typed
  // them; the fields follow every later change, wherever it is made.
  read_kerf_values(param_file, false, false);
  show_kerf_in_force(inp_off, inp_dist, box_source);
  kerf_watch = kerfsource::watch([this] {
    values_from = kerfsource::text();
    show_kerf_in_force(inp_off, inp_dist, box_source);
  });
  make_readable(window);
  window->show();
}

int CWinGCode::shown() const { return window ? window->shown() : 0; }

void CWinGCode::hide() {
  if (!window) return;
  kerfsource::unwatch(kerf_watch);
  kerf_watch = 0;
  window->hide();
  delete window;
  window = nullptr;
  btn_generate = btn_open_param = btn_save = btn_cancel = nullptr;
  table = nullptr;
  grp_leadin = grp_leadout = grp_offset = nullptr;
  rb_in_line = rb_in_arc = rb_out_line = rb_out_arc = rb_in_none = rb_out_none = nullptr;
  inp_off = inp_dist = nullptr;
  box_source = nullptr;
}

void CWinGCode::read_kerf_values(const std::string& path, bool empty_is_zero, bool over_typed) {
  const kerf_reading k = kerfsource::take_file_values(path, TABLE_im, empty_is_zero, over_typed);
  values_from = k.source;
  if (!k.params.found) return;
  param_problem = k.params.problem;
  show_kerf_reading(k, inp_off, inp_dist, box_source);
}

std::string CWinGCode::lead_in_word() const {
  if (rb_in_arc && rb_in_arc->value()) return "ARC";
  if (rb_in_none && rb_in_none->value()) return "NONE";
  return "LINE";
}

std::string CWinGCode::lead_out_word() const {
  if (rb_out_arc && rb_out_arc->value()) return "ARC";
  if (rb_out_none && rb_out_none->value()) return "NONE";
  return "LINE";
}

program_basis CWinGCode::basis_now() const {
  return basis_in_force(drw, lead_in_word(), lead_out_word(), param_file, {head, start, end, foot});
}

std::string CWinGCode::out_of_date() const { return changed_since(made_from, basis_now()); }

std::string CWinGCode::generate() {
  // Whatever this Generate gives, the program before it is gone.
  gcode_file.clear();
  generated = false;
  made_from = program_basis();
  generated_for = gFULLFILENAME;
  auto show_rows = [this] {
    if (!table) return;
    table->rr(static_cast<int>(gcode_file.size()));
    table->redraw();
  };
  show_rows();
  // The program is cut with what the kerf fields show: a field holding
  // anything else is refused (and shows the value in use) before anything
  // is generated.
  const bool fields_read = (!inp_off || take_number(inp_off, gOFF, numrange::kerf_offset(), true)) &&
                           (!inp_dist || take_number(inp_dist, gDIST, numrange::lead_distance(), true));
  kerfsource::note_typed();
  if (!fields_read) return "";
  if (!machine_exists(machine)) return machine_problem(machine);
  // Every value of the program from this moment: the kerf values too come
  // from the parameter file as it is now, unless they were typed.
  const std::string kerf_note = kerfsource::take_for_program(param_file, TABLE_im);
  // The rows receive the numbers read, each within the range of its name.
  std::vector<param_pair> pairs;
  const std::string problem = read_program_parameters(param_file, TABLE_im, pairs);
  if (!problem.empty()) return problem;
  // The job file is brought up to date first; a job that lost parts when
  // it was opened is written over its file only when the user agrees, and
  // the program is generated either way.
  if (jobguard::write_job(drw, gFULLFILENAME) == jobguard::result::failed)
    return job_not_saved_refusal(gFULLFILENAME, "G-code");
  const program_basis basis = basis_now();
  machine_templates t = {readwholefile(head), readwholefile(start), readwholefile(end), readwholefile(foot)};
  program_result r = build_program(drw, t, lead_in_word(), lead_out_word(), pairs, gOFF, gDIST);
  const std::string refusal = program_refusal(gcode_file, param_file);
  if (!refusal.empty()) gcode_file.clear();
  generated = refusal.empty();
  if (generated) made_from = basis;
  show_rows();
  if (!refusal.empty()) return refusal;
  // What the program leaves out, cuts near another part, off the plate or
  // out of the machine's reach is named before it can be saved.
  // A foot that ends no program, and a program without a cut, are named
  // here as the intermediate-code window names them.
  const std::string notice = with_program_notes(
      built_program_notice(drw, r, gcode_file, settings_sheet_limits(), unit_mismatch_warning(machine, t, TABLE_im)),
      machine, t.foot, program_holds_cut(nc_text(gcode_file)), "The G-code");
  return with_kerf_note(kerf_note, notice);
}

std::string CWinGCode::save_refusal() const {
  if (!can_save()) return L(487);
  if (!program_holds_cut(nc_text(gcode_file))) return no_cut_refusal("The G-code");
  return "";
}

bool CWinGCode::can_save() const {
  return generated && generated_for == gFULLFILENAME && !gcode_file.empty();
}

std::string CWinGCode::nc_path(const std::string& folder, const std::string& name) {
  return set_extention(folder + "/" + name, "nc");
}

std::string CWinGCode::write_program(const std::string& path) {
  return filesave::write("The G-code", path, nc_text(gcode_file));
}

std::string CWinGCode::proposed_name(const std::string& job_path) {
  return set_extention(GetFileName(job_path), "nc");
}

std::string CWinGCode::saved_message(const std::string& path) { return "The G-code was saved to\n" + path; }

bool CWinGCode::ask_replace(const std::string& path) {
  return ask_risky("The file " + path + " exists. Replace it?", "Cancel", "Replace");
}

std::string CWinGCode::save_program(const std::string& path,
                                    const std::function<bool(const std::string&)>& confirm_replace,
                                    bool* written) {
  if (written) *written = false;
  if (platform::file_exists(path) && !confirm_replace(path)) return "";
  const std::string msg = write_program(path);
  if (written) *written = msg.empty();
  return msg;
}

void CWinGCode::btn_generate1_cb(Fl_Widget*, void* v) {
  CWinGCode* w = static_cast<CWinGCode*>(v);
  const std::string msg = w->generate();
  if (msg.empty()) return;
  if (w->tell) w->tell(msg);
  else show_warning(msg);
}

void CWinGCode::btn_savegcode_cb(Fl_Widget*, void* v) {
  CWinGCode* w = static_cast<CWinGCode*>(v);
  auto notice = [w](const std::string& msg) {
    if (w->tell) w->tell(msg);
    else show_notice(msg);
  };
  if (!w->can_save()) return notice(L(487));
  // A program older than what is in force is made again and shown; it is
  // written only by the next Save.
  const std::string changed = w->out_of_date();
  if (!changed.empty()) {
    const std::string said = w->generate();
    return notice(remade_note("Program", changed,
                              w->can_save() ? "It was generated again with the job and values in force: look at "
                                              "it, then Save again to write it."
                                            : "It could not be generated again: nothing was written.",
                              said));
  }
  // A program without a cut is no program: nothing goes to the disk.
  const std::string refused = w->save_refusal();
  if (!refused.empty()) return notice(refused);
  // A program in the other unit than the job's is saved only on the
  // user's word.
  if (!unit_save_agreed(nc_text(gcode_file), w->machine)) return;
  windownewfile.name = proposed_name(gFULLFILENAME);
  windownewfile.folder = userfolder::for_file_from(gFULLFILENAME);
  windownewfile.ext = ".nc";
  windownewfile.result.clear();
  windownewfile.show();
  while (windownewfile.is_shown()) Fl::wait();
  if (windownewfile.result != "OK") return;
  const std::string path = nc_path(windownewfile.folder, windownewfile.name);
  bool written = false;
  std::string msg = save_program(
      path,
      ask_replace, &written);
  if (written) msg = saved_message(path);
  if (msg.empty()) return;
  if (w->tell) w->tell(msg);
  else if (written) show_notice(msg);
  else show_warning(msg);
}

void CWinGCode::btn_open_param_cb(Fl_Widget*, void* v) {
  CWinGCode* w = static_cast<CWinGCode*>(v);
  winCUTPARAMTABLE.show();
  while (winCUTPARAMTABLE.shown()) Fl::wait();
  winCUTPARAMTABLE.hide();
  if (!winCUTPARAMTABLE.ok) return;
  w->param_file = g_param_filename;
  w->title = "Parameters Data File:  " + w->param_file;
  if (w->window) w->window->copy_label(w->title.c_str());
  w->read_kerf_values(w->param_file, true);
}

void CWinGCode::btn_cancel2_cb(Fl_Widget*, void* v) { static_cast<CWinGCode*>(v)->hide(); }

void CWinGCode::inp_off_cb(Fl_Widget* wd, void*) { take_number(wd, gOFF, numrange::kerf_offset()); }

void CWinGCode::inp_dist_cb(Fl_Widget* wd, void*) { take_number(wd, gDIST, numrange::lead_distance()); }
