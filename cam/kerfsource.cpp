#include "kerfsource.h"

#include <map>

#include "settings.h"

namespace kerfsource {

namespace {

struct in_force {
  std::string source;
  double off = 0, dist = 0;  // the values recorded with the source
  bool typed = false;
};

in_force& state() {
  static in_force s;
  return s;
}

std::map<int, std::function<void()>>& watchers() {
  static std::map<int, std::function<void()>> w;
  return w;
}

void record(const std::string& source, bool by_user) {
  in_force& s = state();
  s.source = source;
  s.off = gOFF;
  s.dist = gDIST;
  s.typed = by_user;
  announce_kerf_values();
}

}  // namespace

const std::string& text() {
  in_force& s = state();
  if (s.source.empty()) s.source = preset_text(TABLE_im);
  return s.source;
}

bool typed() { return state().typed; }

void taken(const std::string& source) { record(source, false); }

bool note_typed() {
  const in_force& s = state();
  if (gOFF == s.off && gDIST == s.dist && !s.source.empty()) return false;
  record(TYPED, true);
  return true;
}

std::string preset_text(int table_im) { return "Preset for " + unit_word(table_im) + " (no parameter file taken)"; }

kerf_reading take_file_values(const std::string& path, int table_im, bool empty_is_zero, bool over_typed) {
  kerf_reading k;
  if (typed() && !over_typed) {
    k.source = text();
    return k;
  }
  k = take_kerf_values(path, table_im, empty_is_zero, text());
  if (!k.off_text.empty() || !k.dist_text.empty()) taken(k.source);
  k.source = text();
  return k;
}

std::string start(const std::string& path, int table_im) {
  taken(preset_text(table_im));
  const kerf_reading k = take_file_values(path, table_im, false, true);
  if (!k.params.found)
    return "The parameter file " + path + " could not be read; the kerf offset and lead distance are the " +
           unit_word(table_im) + " preset.";
  return k.params.problem;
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
