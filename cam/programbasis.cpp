/*
 * Records what a program was made from and says in words what has changed since. values_in_force
 * gathers gOFF, gDIST, TABLE_im, the lead types, the parameter file with its text and the template
 * paths with their texts, and basis_in_force adds the job. changes compares a made basis field by
 * field with a job and a current basis and joins the names of what differs. The one-argument
 * changed_since rebuilds the current values from the made basis's own choices and compares against
 * the job in drw.
 */
#include "programbasis.h"

#include <vector>

#include "settings.h"
#include "textfile.h"
#include "undodata.h"

namespace {

std::string templates_text(const machine_templates& p) {
  // With no template path at all no file is read and the text stays "", as for the intermediate
  // code.
  if (p.head.empty() && p.start.empty() && p.end.empty() && p.foot.empty()) return "";
  // Each text with its length, so that text moved from one template to the
  // next is a change too.
  std::string all;
  for (const std::string* path : {&p.head, &p.start, &p.end, &p.foot}) {
    const std::string t = readwholefile(*path);
    // Head "M3" and an empty start give "2:M30:", which differs from head "" and start "M3"
    // ("0:2:M3").
    all += std::to_string(t.size()) + ":" + t;
  }
  return all;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Three items give "the job, the unit and the kerf offset"; one item stands alone; none gives
    // "".
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

// The values in force, without the job.
program_basis values_in_force(const std::string& lead_in, const std::string& lead_out, const std::string& param_file,
                              const machine_templates& template_paths) {
  program_basis b;
  b.known = true;
  b.off = gOFF;
  b.dist = gDIST;
  b.unit = TABLE_im;
  b.lead_in = lead_in;
  b.lead_out = lead_out;
  b.param_file = param_file;
  // No path, no reading: the text stays "".
  b.param_text = param_file.empty() ? "" : textfile::read_whole(param_file);
  b.template_paths = template_paths;
  b.templates_text = templates_text(template_paths);
  return b;
}

// What changed from `made` to the job `job` with the values of `now`.
std::string changes(const program_basis& made, const drawing& job, const program_basis& now) {
  if (!made.known) return "";
  std::vector<std::string> changed;
  if (!same_job(made.job, job)) changed.push_back("the job");
  if (made.off != now.off) changed.push_back("the kerf offset");
  if (made.dist != now.dist) changed.push_back("the lead distance");
  if (made.unit != now.unit) changed.push_back("the unit");
  if (made.lead_in != now.lead_in) changed.push_back("the lead-in type");
  if (made.lead_out != now.lead_out) changed.push_back("the lead-out type");
  // The same path whose file now holds other text counts as changed too.
  if (made.param_file != now.param_file || made.param_text != now.param_text)
    changed.push_back("the cutting parameters");
  // Compared by content only, so a template moved to another path with the same text is no change.
  if (made.templates_text != now.templates_text) changed.push_back("the machine's templates");
  return joined(changed);
}

}  // namespace

program_basis basis_in_force(const drawing& job, const std::string& lead_in, const std::string& lead_out,
                             const std::string& param_file, const machine_templates& template_paths) {
  program_basis b = values_in_force(lead_in, lead_out, param_file, template_paths);
  b.job = job;
  return b;
}

std::string changed_since(const program_basis& made, const program_basis& now) { return changes(made, now.job, now); }

std::string changed_since(const program_basis& made) {
  // Returns before values_in_force, so a view with nothing made reads neither the parameter file
  // nor the templates.
  if (!made.known) return "";
  // Asked at every paint of the view: the job is compared, not copied.
  return changes(made, drw, values_in_force(made.lead_in, made.lead_out, made.param_file, made.template_paths));
}

std::string remade_note(const std::string& what, const std::string& changed, const std::string& then,
                        const std::string& more) {
  // remade_note("The G-code", "the unit", "It was made again.") gives "The G-code out of date: the
  // unit changed after it was made. It was made again."
  const std::string note = what + " out of date: " + changed + " changed after it was made. " + then;
  return more.empty() ? note : note + "\n\n" + more;
}
