#include "zebwin.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_ask.H>

#include <cmath>

#include "filesave.h"
#include "colors.h"
#include "cutparams.h"
#include "cutparamwin.h"
#include "drawing.h"
#include "gcodewin.h"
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
#include "settings.h"
#include "strutil.h"
#include "textfile.h"
#include "userfolder.h"
#include "zebcanvas.h"
#include "zebcode.h"
#include "programwords.h"
#include "readable.h"

CgZEB winZEB;
Fl_Hold_Browser* brwZEBcode1 = nullptr;
Fl_Hold_Browser* brwGcode1 = nullptr;

namespace {

Fl_Hold_Browser* make_list(int x, int y, int w, int h, void* data) {
  auto* b = new Fl_Hold_Browser(x, y, w, h);
  b->textfont(FL_COURIER);
  b->textsize(18);
  b->color(col_brw);
  b->selection_color(static_cast<Fl_Color>(col_brw_pointer));
  b->callback(CgZEB::brwZEB_cb, data);
  return b;
}

Fl_Button* make_button(int x, int y, int w, int h, const char* label, Fl_Callback* cb, void* data) {
  auto* b = new Fl_Button(x, y, w, h);
  if (label) b->copy_label(label);
  b->color(col_grp);
  b->labelcolor(col_btn_fnt);
  b->labelfont(FL_BOLD);
  b->labelsize(16);
  b->callback(cb, data);
  return b;
}

Fl_Button* make_close(int x, int y, int w, int h, void* data) {
  Fl_Button* b = make_button(x, y, w, h, L(315).c_str(), CgZEB::btn_cancel1_cb, data);
  b->color(fl_rgb_color(255, 153, 153));
  b->labelcolor(FL_FOREGROUND_COLOR);
  return b;
}

Fl_Group* make_frame(int x, int y, int w, const char* label) {
  auto* g = new Fl_Group(x, y, w, 100);
  g->copy_label(label);
  g->box(FL_GTK_UP_BOX);
  g->color(col_grp);
  g->labelcolor(col_grp_fnt);
  return g;
}

Fl_Round_Button* make_radio(int x, int y, int w, const char* label, bool on) {
  auto* b = new Fl_Round_Button(x, y, w, 20);
  b->copy_label(label);
  b->type(FL_RADIO_BUTTON);
  b->color(45);
  b->selection_color(63);
  b->labelcolor(readable_on(FL_FOREGROUND_COLOR, col_win));
  b->value(on ? 1 : 0);
  return b;
}

Fl_Input* make_value(int x, int y, int w, const char* label, double value, const numrange::range& r,
                     Fl_Callback* cb, void* data) {
  auto* in = new Fl_Input(x, y, w, 20);
  in->copy_label(label);
  in->color(col_inp);
  in->labelcolor(col_inp_lbfnt);
  in->textcolor(col_inp_fnt);
  in->value(numrange::shown(value, r).c_str());
  numfield::when_finished(in);
  in->callback(cb, data);
  return in;
}

void fill(Fl_Hold_Browser* b, const std::vector<std::string>& lines) {
  if (!b) return;
  b->clear();
  for (const std::string& l : lines) b->add(l.c_str());
}

// A kerf field the user finished with (or that Generate reads, `now`): a
// number within its range becomes the value, anything else is refused and
// the field shows the value in use again.  A value that is not the one its
// source gave was typed: every window then shows it, and says so.
bool take_number(Fl_Widget* field, double& target, const numrange::range& r, bool now = false) {
  const bool taken = numfield::take_value(static_cast<Fl_Input*>(field), r, target, now, CgZEB::report);
  // A refused text waits in its field for its message: left alone.
  // Generate reads both fields first, then tells the other windows.
  if (taken && !now) kerfsource::note_typed();
  return taken;
}

void alert(const std::string& text) { show_warning(text); }

}  // namespace

void CgZEB::show() {
  if (window && window->shown()) {
    window->show();  // already open: raise it, the lists stay
    return;
  }
  hide();  // closed by its close box: build anew
  machine = findmachineI();
  const machine_templates paths = template_paths(machine);
  head = paths.head;
  start = paths.start;
  end = paths.end;
  foot = paths.foot;
  title = L(310) + g_param_filename + L(311) + machine;
  // The program's parameter file, as the G-code window takes it, so that
  // the templates receive their values without the parameters button.
  if (param_file.empty()) param_file = g_param_filename;

  const int W = Fl::w() - 100, H = Fl::h() - 100;
  window = new Fl_Double_Window((Fl::w() - W) / 2, (Fl::h() - H) / 2, W, H);
  window->copy_label(title.c_str());
  window->color(col_win);
  canvas = new ZEBCanvas(240, 130, W - 590, H - 140);
  ZEBWH(canvas->x(), canvas->y(), canvas->w(), canvas->h());
  brw_code = make_list(10, 10, 220, H - 70, this);
  btn_savecode = make_button(10, H - 50, 100, 40, L(314).c_str(), btn_savegcode1_cb, this);
  btn_close1 = make_close(120, H - 50, 100, 40, this);
  brw_gcode = make_list(W - 330, 130, 320, H - 190, this);
  btn_convert = make_button(W - 330, H - 50, 60, 40, nullptr, btn_generate2_cb, this);
  btn_convert->image(gcode_pixmap);
  btn_convert->tooltip("Convert the intermediate code of the list at the left into G-code, into the list above");
  btn_savegcode = make_button(W - 230, H - 50, 100, 40, L(314).c_str(), btn_savegcode2_cb, this);
  btn_close2 = make_close(W - 110, H - 50, 100, 40, this);
  // The row above the drawing and the G-code list: lead-in, lead-out, the
  // parameters, the kerf offset and Generate, each 200 wide where the
  // screen has room, narrowed towards what its texts need where it has not.
  const int row_x = 240, gap = 10;
  const int least[5] = {90, 90, 140, 180, 130};
  const int room = W - 10 - row_x - 4 * gap;
  int need = 0;
  for (int w : least) need += w;
  int wid[5], x[5];
  for (int i = 0, at = row_x; i < 5; ++i) {
    wid[i] = room >= 5 * 200 ? 200 : least[i] + std::max(0, (200 - least[i]) * (room - need) / (5 * 200 - need));
    x[i] = at;
    at += wid[i] + gap;
  }
  grp_leadin = make_frame(x[0], 20, wid[0], L(319).c_str());
  rb_in_line = make_radio(x[0] + 10, 30, wid[0] - 20, L(320).c_str(), true);
  rb_in_arc = make_radio(x[0] + 10, 60, wid[0] - 20, L(321).c_str(), false);
  rb_in_none = make_radio(x[0] + 10, 90, wid[0] - 20, L(322).c_str(), false);
  grp_leadin->end();
  grp_leadout = make_frame(x[1], 20, wid[1], L(323).c_str());
  rb_out_line = make_radio(x[1] + 10, 30, wid[1] - 20, L(324).c_str(), true);
  rb_out_arc = make_radio(x[1] + 10, 60, wid[1] - 20, L(325).c_str(), false);
  rb_out_none = make_radio(x[1] + 10, 90, wid[1] - 20, L(326).c_str(), false);
  grp_leadout->end();
  btn_open_param = make_button(x[2], 20, wid[2], 100, L(312).c_str(), btn_open_param_cb, this);
  btn_open_param->image(material_pixmap);
  btn_open_param->align(FL_ALIGN_CENTER | FL_ALIGN_WRAP);
  grp_offset = make_frame(x[3], 20, wid[3], L(316).c_str());
  // The fields at the frame's right, their labels to their left.
  const int field_x = x[3] + wid[3] - 75;
  // Below them, three lines of small print for where the values come
  // from: a parameter file's path wraps in a narrow frame.
  inp_off = make_value(field_x, 26, 70, L(317).c_str(), gOFF, numrange::kerf_offset(), inp_off_cb, this);
  inp_dist = make_value(field_x, 50, 70, L(318).c_str(), gDIST, numrange::lead_distance(), inp_dist_cb, this);
  box_source = new Fl_Box(x[3] + 5, 72, wid[3] - 10, 46);
  box_source->labelsize(10);
  box_source->labelcolor(col_grp_fnt);
  box_source->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  grp_offset->end();
  btn_generate = make_button(x[4], 20, wid[4], 100, L(313).c_str(), btn_generate1_cb, this);
  btn_generate->align(FL_ALIGN_CENTER | FL_ALIGN_WRAP);
  btn_generate->image(gcode_pixmap);
  btn_generate->tooltip("Make the job's intermediate code, into the list at the left; the G-code button below "
                        "the list at the right converts it into G-code");
  window->resizable(canvas);
  window->end();
  brwZEBcode1 = brw_code;
  brwGcode1 = brw_gcode;
  // The values in force, from the parameter file unless the user typed
  // them; the fields follow every later change, made here or in the main
  // window while this one stays open.
  values_from = kerfsource::take_file_values(param_file, TABLE_im, false, false).source;
  show_kerf_in_force(inp_off, inp_dist, box_source);
  kerf_watch = kerfsource::watch([this] {
    values_from = kerfsource::text();
    show_kerf_in_force(inp_off, inp_dist, box_source);
  });
  make_readable(window);
  window->show();
}

int CgZEB::shown() const { return window ? window->shown() : 0; }

void CgZEB::hide() {
  if (!window) return;
  kerfsource::unwatch(kerf_watch);
  kerf_watch = 0;
  window->hide();
  delete window;
  window = nullptr;
  grp_leadin = grp_leadout = grp_offset = nullptr;
  inp_off = inp_dist = nullptr;
  rb_in_line = rb_in_arc = rb_out_line = rb_out_arc = rb_in_none = rb_out_none = nullptr;
  btn_generate = btn_open_param = btn_savecode = btn_close1 = btn_savegcode = btn_close2 = btn_convert = nullptr;
  canvas = nullptr;
  box_source = nullptr;
  brw_code = brw_gcode = nullptr;
  brwZEBcode1 = brwGcode1 = nullptr;
  code_notice.clear();
  code_basis = gcode_basis = program_basis();
  converted_code.clear();
}

std::string CgZEB::lead_in_word() const {
  if (rb_in_arc && rb_in_arc->value()) return "ARC";
  if (rb_in_none && rb_in_none->value()) return "NONE";
  return "LINE";
}

std::string CgZEB::lead_out_word() const {
  if (rb_out_arc && rb_out_arc->value()) return "ARC";
  if (rb_out_none && rb_out_none->value()) return "NONE";
  return "LINE";
}

void (*CgZEB::report)(const std::string& text) = alert;
void (*CgZEB::inform)(const std::string& text) = [](const std::string& text) { show_warning(text); };
bool (*CgZEB::confirm_replace)(const std::string& path) = CWinGCode::ask_replace;

std::string CgZEB::generate() {
  // The code is made with what the kerf fields show: a field holding
  // anything else is refused (and shows the value in use) first.
  const bool fields_read = (!inp_off || take_number(inp_off, gOFF, numrange::kerf_offset(), true)) &&
                           (!inp_dist || take_number(inp_dist, gDIST, numrange::lead_distance(), true));
  kerfsource::note_typed();
  if (!fields_read) return "";
  // Every value of the code from this moment: the kerf values too come
  // from the parameter file as it is now, unless they were typed.
  const std::string kerf_note = kerfsource::take_for_program(param_file, TABLE_im);
  // The job file is brought up to date first, as the G-code window does;
  // a job that cannot be written gives no code.
  if (!gFULLFILENAME.empty() && jobguard::write_job(drw, gFULLFILENAME) == jobguard::result::failed) {
    fill(brw_code, {});
    code_basis = program_basis();
    code_notice.clear();
    drop_gcode();
    if (canvas) canvas->redraw();
    return job_not_saved_refusal(gFULLFILENAME, "code");
  }
  std::string problem, notice;
  const std::string unit_warning = unit_mismatch_warning(machine, templates(), TABLE_im);
  std::vector<std::string> code =
      zeb_generate(drw, lead_in_word(), lead_out_word(), param_file, &problem, &notice, unit_warning);
  // Code that Convert would refuse is refused here, in the same words.
  if (problem.empty()) problem = code_refusal(code, templates(), param_file);
  if (!problem.empty()) code.clear();
  notice = with_kerf_note(kerf_note, notice);
  code_basis = code.empty() ? program_basis() : basis_in_force(drw, lead_in_word(), lead_out_word(), param_file);
  fill(brw_code, code);
  // A foot that ends no program, and code without a cut, are named here
  // as the G-code window names them.
  if (problem.empty() && !code.empty())
    notice = with_program_notes(notice, machine, templates().foot, code_holds_cut(code), "The code");
  code_notice = problem.empty() ? notice : "";
  // The G-code list shows the conversion of the code list, or nothing.
  if (code.empty() || code != converted_code) drop_gcode();
  ZEBKALKSCALE(TABLE_w / 2, TABLE_h / 2, TABLE_w / 2 * 1.03);
  if (canvas) canvas->redraw();
  return problem.empty() ? notice : problem;
}

machine_templates CgZEB::templates() const {
  return {readwholefileI(head), readwholefileI(start), readwholefileI(end), readwholefileI(foot)};
}

void CgZEB::drop_gcode() {
  fill(brw_gcode, {});
  gcode_basis = program_basis();
  converted_code.clear();
}

std::string CgZEB::out_of_date(bool gcode) const {
  if (gcode) return changed_since(gcode_basis, basis_in_force(drw, lead_in_word(), lead_out_word(), param_file,
                                                              {head, start, end, foot}));
  return changed_since(code_basis, basis_in_force(drw, lead_in_word(), lead_out_word(), param_file));
}

bool CgZEB::generate_again(std::string& said) {
  said = generate();
  return out_of_date(false).empty() && brw_code && brw_code->size() > 0;
}

std::string CgZEB::convert() {
  // Code older than the job and values in force is generated again first.
  const std::string changed = out_of_date(false);
  std::string said;
  if (!changed.empty() && !generate_again(said)) {
    drop_gcode();
    if (canvas) canvas->redraw();
    return remade_note("Code", changed, "It could not be generated again: nothing was converted.", said);
  }
  const std::vector<std::string> code = lines_of(brw_code);
  const std::string text = zeb_convert(code, templates()) + "\n";
  // The refusal Generate gives too (code_refusal).
  const std::string refusal = converted_refusal(text, param_file);
  if (!refusal.empty()) {
    // A row such as "G00 Z RAPIDCLEARANCE" would be refused by the machine.
    drop_gcode();
    if (canvas) canvas->redraw();
    return refusal;
  }
  // The scratch copy is written as before; the list shows the text just
  // converted even when the copy cannot be written.
  textfile::write_whole(ZEB_SCRATCH_FILE, text);
  fill(brw_gcode, zeb_number_rows(text));
  converted_code = code;
  gcode_basis = code.empty() ? program_basis()
                             : basis_in_force(drw, lead_in_word(), lead_out_word(), param_file, {head, start, end, foot});
  if (canvas) canvas->redraw();
  // The G-code is that of the code generated: what Generate said of it is
  // said again with it.
  const std::string notice = text.size() > 1 ? code_notice : "";
  if (changed.empty()) return notice;
  return remade_note("Code", changed, "It was generated again from the job and values in force before converting.",
                     notice);
}

bool CgZEB::code_holds_cut(const std::vector<std::string>& code) const {
  return program_holds_cut(zeb_convert_aside(code, templates()));
}

std::string CgZEB::save_refusal(bool gcode) const {
  const bool has_code = brw_code && brw_code->size() > 0;
  if (!gcode && !has_code) return "No code yet. Generate it first: nothing was written.";
  if (gcode && !(brw_gcode && brw_gcode->size() > 0))
    return has_code ? "No G-code yet. Convert the code first: nothing was written."
                    : "No G-code yet. Generate the code and convert it first: nothing was written.";
  const bool cuts = gcode ? program_holds_cut(lines_text(lines_of(brw_gcode))) : code_holds_cut(lines_of(brw_code));
  return cuts ? "" : no_cut_refusal(gcode ? "The G-code" : "The code");
}

std::string CgZEB::remake_out_of_date(bool gcode) {
  const std::string changed = out_of_date(gcode);
  if (changed.empty()) return "";
  std::string said;
  bool made = generate_again(said);
  if (made && gcode) {
    const std::string converted = convert();  // says again what Generate said
    if (!converted.empty()) said = converted;
    made = brw_gcode && brw_gcode->size() > 0;
  }
  const std::string then = !made ? "It could not be made again: nothing was written."
                           : gcode ? "The code was generated again from the job and values in force and converted: "
                                     "look at it, then Save again to write it."
                                   : "It was generated again from the job and values in force: look at it, then "
                                     "Save again to write it.";
  return remade_note(gcode ? "G-code" : "Code", changed, then, said);
}

std::string CgZEB::read_kerf_values(const std::string& path) {
  const kerf_reading k = kerfsource::take_file_values(path, TABLE_im, false, true);
  values_from = k.source;
  show_kerf_reading(k, inp_off, inp_dist, box_source);
  return k.params.problem;
}

std::string CgZEB::default_name(const std::string& job_path, const std::string& ext) {
  std::string name = GetFileName(job_path);
  if (name.empty()) name = DEFAULT_JOB_NAME;
  return set_extention(name, ext);
}

std::string CgZEB::lines_text(const std::vector<std::string>& lines) { return zeb_lines_text(lines); }

std::string CgZEB::save_lines(const std::string& path, const std::vector<std::string>& lines,
                              const std::string& what) {
  return filesave::write(what, path, lines_text(lines));
}

std::vector<std::string> CgZEB::lines_of(const Fl_Hold_Browser* b) {
  std::vector<std::string> lines;
  if (!b) return lines;
  for (int i = 1; i <= b->size(); ++i) {
    const char* t = b->text(i);
    lines.push_back(t ? t : "");
  }
  return lines;
}

void CgZEB::save_list(const Fl_Hold_Browser* list, const std::string& ext) {
  windownewfile.name = default_name(gFULLFILENAME, ext);
  windownewfile.folder = userfolder::for_file_from(gFULLFILENAME);
  windownewfile.ext = "." + ext;
  windownewfile.result.clear();
  windownewfile.show();
  while (windownewfile.is_shown()) Fl::wait();
  if (windownewfile.result != "OK") return;
  const std::string path = windownewfile.folder + "/" + windownewfile.name;
  if (platform::file_exists(path) && !confirm_replace(path)) return;
  const std::string msg = save_lines(path, lines_of(list), ext == "nc" ? "The G-code" : "The code");
  if (!msg.empty()) report(msg);
  if (canvas) canvas->redraw();
}

void CgZEB::inp_off_cb(Fl_Widget* w, void*) { take_number(w, gOFF, numrange::kerf_offset()); }
void CgZEB::inp_dist_cb(Fl_Widget* w, void*) { take_number(w, gDIST, numrange::lead_distance()); }
namespace {
void tell(const std::string& msg) {
  if (!msg.empty()) CgZEB::inform(msg);
}
}  // namespace

void CgZEB::btn_generate1_cb(Fl_Widget*, void* v) { tell(static_cast<CgZEB*>(v)->generate()); }
void CgZEB::btn_generate2_cb(Fl_Widget*, void* v) { tell(static_cast<CgZEB*>(v)->convert()); }
void CgZEB::btn_cancel1_cb(Fl_Widget*, void* v) { static_cast<CgZEB*>(v)->hide(); }
void CgZEB::brwZEB_cb(Fl_Widget*, void*) {}

void CgZEB::btn_savegcode1_cb(Fl_Widget*, void* v) {
  auto* self = static_cast<CgZEB*>(v);
  const std::string remade = self->remake_out_of_date(false);
  if (!remade.empty()) return report(remade);
  const std::string refused = self->save_refusal(false);
  if (!refused.empty()) return report(refused);
  self->save_list(self->brw_code, "CUT");
}

void CgZEB::btn_savegcode2_cb(Fl_Widget*, void* v) {
  auto* self = static_cast<CgZEB*>(v);
  const std::string remade = self->remake_out_of_date(true);
  if (!remade.empty()) return report(remade);
  const std::string refused = self->save_refusal(true);
  if (!refused.empty()) return report(refused);
  // A program in the other unit than the job's is saved only on the
  // user's word.
  if (!unit_save_agreed(lines_text(lines_of(self->brw_gcode)), self->machine)) return;
  self->save_list(self->brw_gcode, "nc");
}

void CgZEB::btn_open_param_cb(Fl_Widget*, void* v) {
  auto* self = static_cast<CgZEB*>(v);
  winCUTPARAMTABLE.show();
  while (winCUTPARAMTABLE.shown()) Fl::wait();
  winCUTPARAMTABLE.hide();
  if (!winCUTPARAMTABLE.ok) return;
  self->param_file = g_param_filename;
  self->title = "Parameters Data File:  " + self->param_file;
  if (self->window) self->window->copy_label(self->title.c_str());
  tell(self->read_kerf_values(self->param_file));
}
