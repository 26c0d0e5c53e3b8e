#include "kerfsource.h"

#include <algorithm>
#include <map>

#include "numrange.h"
#include "numtext.h"
#include "settings.h"

namespace kerfsource {

namespace {

struct in_force {
  // Where each value came from; the two differ when a parameter file gave
  // one of them and not the other.
  std::string off_source, dist_source;
  double off = 0, dist = 0;  // the values recorded with the sources
  bool typed = false;
  std::string text;  // what the windows show
};

in_force& state() {
  static in_force s;
  return s;
}

std::map<int, std::function<void()>>& watchers() {
  static std::map<int, std::function<void()>> w;
  return w;
}

// A source as a part of the line that names both: "preset for mm",
// "typed", "from <file> (<unit>)".
std::string part_text(const std::string& source) {
  std::string t = source.substr(0, source.find(" (no parameter file"));
  if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z') t[0] = static_cast<char>(t[0] - 'A' + 'a');
  return t;
}

void record(const std::string& off_source, const std::string& dist_source, bool by_user) {
  in_force& s = state();
  s.off_source = off_source;
  s.dist_source = dist_source;
  s.text = off_source == dist_source ? off_source
                                     : "Offset " + part_text(off_source) + "; distance " + part_text(dist_source);
  s.off = gOFF;
  s.dist = gDIST;
  s.typed = by_user;
  announce_kerf_values();
}

}  // namespace

const std::string& text() {
  in_force& s = state();
  if (s.text.empty()) s.text = s.off_source = s.dist_source = preset_text(TABLE_im);
  return s.text;
}

bool typed() { return state().typed; }

void taken(const std::string& source) { record(source, source, false); }

bool note_typed() {
  const in_force& s = state();
  if (gOFF == s.off && gDIST == s.dist && !s.text.empty()) return false;
  record(TYPED, TYPED, true);
  return true;
}

std::string preset_text(int table_im) { return "Preset for " + unit_word(table_im) + " (no parameter file taken)"; }

kerf_reading take_file_values(const std::string& path, int table_im, bool empty_is_zero, bool over_typed) {
  kerf_reading k;
  if (typed() && !over_typed) {
    k.source = text();
    return k;
  }
  text();  // the sources in force, the preset when none was recorded
  const in_force before = state();
  k = take_kerf_values(path, table_im, empty_is_zero, text());
  // Each value names where it came from: a value the file did not give
  // keeps its own source.
  if (!k.off_text.empty() || !k.dist_text.empty())
    record(k.off_text.empty() ? before.off_source : k.source, k.dist_text.empty() ? before.dist_source : k.source,
           false);
  k.source = text();
  return k;
}

std::string take_for_program(const std::string& path, int table_im) {
  if (path.empty()) return "";
  const kerf_reading k = take_file_values(path, table_im, false, false);
  if (!k.params.found || !k.params.problem.empty() || typed()) return "";
  // A value the file does not give is cut as it stands: the notice names
  // it and where it comes from.
  std::string said;
  const in_force& s = state();
  for (const bool off : {true, false}) {
    const char* name = off ? "GOFF" : "GDIST";
    const bool given = std::any_of(k.params.pairs.begin(), k.params.pairs.end(),
                                   [&](const param_pair& p) { return p.name == name; });
    if (given) continue;
    const numrange::range r = off ? numrange::kerf_offset() : numrange::lead_distance();
    said += std::string(said.empty() ? "" : "\n") + "The parameter file " + path + " gives no " + name + ": the " +
            (off ? "kerf offset" : "lead distance") + " is " + numrange::shown(off ? gOFF : gDIST, r) + " " +
            r.unit + ", " + part_text(off ? s.off_source : s.dist_source) + ".";
  }
  return said;
}

std::string start(const std::string& path, int table_im) {
  taken(preset_text(table_im));
  const kerf_reading k = take_file_values(path, table_im, false, true);
  if (!k.params.found)
    return "The parameter file " + path + " could not be read; the kerf offset and lead distance are the " +
           unit_word(table_im) + " preset.";
  return k.params.problem;
}

std::string unit_changed(const std::string& path, int table_im) {
  const in_force before = state();
  std::string said = start(path, table_im);
  if (before.typed)
    said = "The kerf offset " + numtext::plain(before.off) + " and the lead distance " +
           numtext::plain(before.dist) + " you typed were in the other unit; they are dropped." +
           (said.empty() ? "" : "\n") + said;
  return said;
}

int watch(std::function<void()> f) {
  static int next = 0;
  watchers()[++next] = std::move(f);
  return next;
}

void unwatch(int id) { watchers().erase(id); }

}  // namespace kerfsource

void announce_kerf_values() {
  // A watcher may register or leave while being told: tell a copy.
  const std::map<int, std::function<void()>> now = kerfsource::watchers();
  for (const auto& w : now)
    if (w.second) w.second();
}
