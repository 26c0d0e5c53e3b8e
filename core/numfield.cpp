#include "numfield.h"
#include "notice.h"

#include <memory>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

namespace numfield {

namespace {

void message_box(const std::string& text) { show_warning(text); }

struct late_refusal {
  std::unique_ptr<Fl_Widget_Tracker> field;
  std::string refused;  // the text that was refused
  std::string in_use;   // what the field goes back to
  std::string message;
  void (*tell)(const std::string&);
};

std::vector<late_refusal>& waiting() {
  static std::vector<late_refusal> w;
  return w;
}

void refuse(Fl_Input* in, const std::string& in_use, const std::string& message, void (*tell)(const std::string&)) {
  in->value(in_use.c_str());
  in->redraw();
  if (!tell) tell = report;
  if (tell) tell(message);
}

void run_waiting(void*) { settle(); }

}  // namespace

void (*report)(const std::string& text) = message_box;

void when_finished(Fl_Input* in) { in->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY); }

bool take(Fl_Input* in, const numrange::range& r, double& value, const std::string& in_use, bool now,
          void (*tell)(const std::string&)) {
  if (!in) return false;
  const std::string text = in->value();
  double v = 0;
  const std::string problem = numrange::check(text, r, v);
  if (problem.empty()) {
    value = v;
    in->value(numrange::shown(v, r).c_str());
    return true;
  }
  if (now) {
    refuse(in, in_use, problem, tell);
    return false;
  }
  waiting().push_back({std::make_unique<Fl_Widget_Tracker>(in), text, in_use, problem, tell});
  Fl::add_timeout(0.0, run_waiting);
  return false;
}

bool take_value(Fl_Input* in, const numrange::range& r, double& value, bool now, void (*tell)(const std::string&)) {
  const std::string in_use = numrange::shown(value, r);
  // The field still shows the value in use: reading it back changes
  // nothing, even where the text would read as another number.
  if (in && in_use == in->value()) return true;
  return take(in, r, value, in_use, now, tell);
}

void settle() {
  Fl::remove_timeout(run_waiting);
  std::vector<late_refusal> due;
  due.swap(waiting());
  for (late_refusal& l : due) {
    auto* in = static_cast<Fl_Input*>(l.field->widget());
    // A field closed with its window (Cancel) or changed meanwhile has
    // nothing left to refuse.
    if (!in || !in->visible_r() || l.refused != in->value()) continue;
    refuse(in, l.in_use, l.message, l.tell);
  }
}

}  // namespace numfield
